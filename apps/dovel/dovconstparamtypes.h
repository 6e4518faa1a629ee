/*
 * Gives names to the keywords that say what kind of value a parameter takes, so that code compares
 * against one spelling. Some texts are complete keywords, others are a prefix or suffix that is
 * joined to a complete one or cut from it. Several texts begin or end with another, so whole-text
 * comparison is the rule, and where parts are matched the longer text has to be tried first. Two
 * constants at the end repeat keywords from the main list under a second naming scheme, and both
 * sets must hold the same text.
 */
#pragma once

// Parameter type keywords of the parameter model, and the "_ENCODED" style
// type suffixes. Each including source file holds its own copies.

#include <QString>

namespace dovconst {

// Type keywords of parameter definitions, in the order the parameter model lists them.
static const QString kParamTypeTypeVarchar200 = QString::fromUtf8("TYPE:varchar(200)");
// Five characters that also begin the complete keyword above. Test for "TYPE:varchar(200)" first
// if it needs its own handling; cutting the prefix from it leaves "varchar(200)".
static const QString kParamTypeTypePrefix = QString::fromUtf8("TYPE:");
// Begins with "STRING", as do the next three, while plain "STRING" stands much further down. A
// prefix test with the short word would take these for plain strings.
static const QString kParamTypeStringOrChoice = QString::fromUtf8("STRING_OR_CHOICE");
static const QString kParamTypeStringOrNum = QString::fromUtf8("STRING_OR_NUM");
static const QString kParamTypeStringOrLookupChoice = QString::fromUtf8("STRING_OR_LOOKUP_CHOICE");
static const QString kParamTypeStringOrEncoding = QString::fromUtf8("STRING_OR_ENCODING");
// The shorter keyword comes before its longer form here, so walking the list in order with
// startsWith would stop too early on "ACTIVECHOICE_LOOKUP". Equality avoids this.
static const QString kParamTypeActivechoice = QString::fromUtf8("ACTIVECHOICE");
static const QString kParamTypeActivechoiceLookup = QString::fromUtf8("ACTIVECHOICE_LOOKUP");
static const QString kParamTypeActivecheck = QString::fromUtf8("ACTIVECHECK");
static const QString kParamTypeActivecheckWithlabel = QString::fromUtf8("ACTIVECHECK_WITHLABEL");
static const QString kParamTypeCheckbox = QString::fromUtf8("CHECKBOX");
static const QString kParamTypeCheckboxWithlabel = QString::fromUtf8("CHECKBOX_WITHLABEL");
static const QString kParamTypeActivegroup = QString::fromUtf8("ACTIVEGROUP");
static const QString kParamTypeActivedisclosuregroup = QString::fromUtf8("ACTIVEDISCLOSUREGROUP");
// Is also the end of "ACTIVEDISCLOSUREGROUP", so an endsWith test accepts both.
static const QString kParamTypeDisclosuregroup = QString::fromUtf8("DISCLOSUREGROUP");
static const QString kParamTypeChoice = QString::fromUtf8("CHOICE");
static const QString kParamTypeListbox = QString::fromUtf8("LISTBOX");
static const QString kParamTypeClassiclistbox = QString::fromUtf8("CLASSICLISTBOX");
static const QString kParamTypeSingleSelect = QString::fromUtf8("SINGLE_SELECT");
static const QString kParamTypeMultiSelect = QString::fromUtf8("MULTI_SELECT");
static const QString kParamTypeLookup = QString::fromUtf8("LOOKUP");
static const QString kParamTypeLookupChoice = QString::fromUtf8("LOOKUP_CHOICE");
static const QString kParamTypeLookupListbox = QString::fromUtf8("LOOKUP_LISTBOX");
static const QString kParamTypeColorPick = QString::fromUtf8("COLOR_PICK");
static const QString kParamTypeIconpick = QString::fromUtf8("ICONPICK");
static const QString kParamTypeCoordsys = QString::fromUtf8("COORDSYS");
static const QString kParamTypeDirname = QString::fromUtf8("DIRNAME");
static const QString kParamTypeDirnameSrc = QString::fromUtf8("DIRNAME_SRC");
static const QString kParamTypeFilename = QString::fromUtf8("FILENAME");
static const QString kParamTypeFloat = QString::fromUtf8("FLOAT");
static const QString kParamTypeFloatOrChoice = QString::fromUtf8("FLOAT_OR_CHOICE");
static const QString kParamTypeRangeSlider = QString::fromUtf8("RANGE_SLIDER");
// The long and the short spelling are two separate keywords; code that handles both alike has to
// check for each.
static const QString kParamTypeInteger = QString::fromUtf8("INTEGER");
static const QString kParamTypeInt = QString::fromUtf8("INT");
static const QString kParamTypeIntOrChoice = QString::fromUtf8("INT_OR_CHOICE");
static const QString kParamTypePassword = QString::fromUtf8("PASSWORD");
// Repeats the text of kParamTypeRangeSlider. In a list built from these constants the second entry
// adds no new keyword, and a forward search by text finds the first.
static const QString kParamTypeRangeSlider2 = QString::fromUtf8("RANGE_SLIDER");
static const QString kParamTypeText = QString::fromUtf8("TEXT");
static const QString kParamTypeString = QString::fromUtf8("STRING");
static const QString kParamTypeGroup = QString::fromUtf8("GROUP");
// Listed in full although "STRING" plus kParamTypeSuffixEncoded gives the same text. Code that
// strips suffixes before it looks up complete keywords would not reach this entry.
static const QString kParamTypeStringEncoded = QString::fromUtf8("STRING_ENCODED");
static const QString kParamTypeDivider = QString::fromUtf8("DIVIDER");
static const QString kParamTypeMessage = QString::fromUtf8("MESSAGE");
static const QString kParamTypeDynamicSingleSelect = QString::fromUtf8("DYNAMIC_SINGLE_SELECT");
static const QString kParamTypeDynamicMultiSelect = QString::fromUtf8("DYNAMIC_MULTI_SELECT");
static const QString kParamTypeFeatureTypes = QString::fromUtf8("FEATURE_TYPES");
static const QString kParamTypeFeatureTypesEncoded = QString::fromUtf8("FEATURE_TYPES_ENCODED");
static const QString kParamTypeListboxEncoded = QString::fromUtf8("LISTBOX_ENCODED");
static const QString kParamTypeAttr = QString::fromUtf8("ATTR");
static const QString kParamTypeEncoding = QString::fromUtf8("ENCODING");
static const QString kParamTypeMultifile = QString::fromUtf8("MULTIFILE");
static const QString kParamTypeMultidir = QString::fromUtf8("MULTIDIR");
static const QString kParamTypeFileOrUrl = QString::fromUtf8("FILE_OR_URL");
// Close to two keywords further down, "FILENAME_EXISTING" and "FILEMUSTEXIST". They are three
// different texts, and a check for one does not cover the others.
static const QString kParamTypeFilenameMustexist = QString::fromUtf8("FILENAME_MUSTEXIST");
static const QString kParamTypeTextEdit = QString::fromUtf8("TEXT_EDIT");
static const QString kParamTypeTextEditOrNum = QString::fromUtf8("TEXT_EDIT_OR_NUM");
static const QString kParamTypeGquery = QString::fromUtf8("GQUERY");
static const QString kParamTypeRangemap = QString::fromUtf8("RANGEMAP");
static const QString kParamTypeGuiLineTable = QString::fromUtf8("GUI_LINE_TABLE");
static const QString kParamTypeFilenameExisting = QString::fromUtf8("FILENAME_EXISTING");
static const QString kParamTypeNewAttr = QString::fromUtf8("NEW_ATTR");
static const QString kParamTypeNewAttrs = QString::fromUtf8("NEW_ATTRS");
static const QString kParamTypeOauth = QString::fromUtf8("OAUTH");
static const QString kParamTypeOrderedlist = QString::fromUtf8("ORDEREDLIST");
static const QString kParamTypeAuthenticator = QString::fromUtf8("AUTHENTICATOR");
static const QString kParamTypeNamedgroup = QString::fromUtf8("NAMEDGROUP");
static const QString kParamTypePcType = QString::fromUtf8("PC_TYPE");
static const QString kParamTypePcComponent = QString::fromUtf8("PC_COMPONENT");
static const QString kParamTypeUserDefinedList = QString::fromUtf8("USER_DEFINED_LIST");
static const QString kParamTypeUserDefinedArray = QString::fromUtf8("USER_DEFINED_ARRAY");
static const QString kParamTypeMapnikconfig = QString::fromUtf8("MAPNIKCONFIG");
static const QString kParamTypeColor = QString::fromUtf8("COLOR");
static const QString kParamTypeAttrlistCommas = QString::fromUtf8("ATTRLIST_COMMAS");
static const QString kParamTypeAttrlist = QString::fromUtf8("ATTRLIST");
static const QString kParamTypeDatetime = QString::fromUtf8("DATETIME");
// The name differs from kParamTypeDatetime only by the capital T, yet the texts differ too:
// "DATE_TIME" against "DATETIME". Picking the wrong one still compiles.
static const QString kParamTypeDateTime = QString::fromUtf8("DATE_TIME");
static const QString kParamTypeDate = QString::fromUtf8("DATE");
static const QString kParamTypeTextEditWebsocket = QString::fromUtf8("TEXT_EDIT_WEBSOCKET");
static const QString kParamTypeNamedConnection = QString::fromUtf8("NAMED_CONNECTION");
static const QString kParamTypeNamedDbConnection = QString::fromUtf8("NAMED_DB_CONNECTION");
static const QString kParamTypeUrl = QString::fromUtf8("URL");
static const QString kParamTypeMultiparamcontroller = QString::fromUtf8("MULTIPARAMCONTROLLER");
static const QString kParamTypeMultiparameter = QString::fromUtf8("MULTIPARAMETER");
static const QString kParamTypeRadioparametergroup = QString::fromUtf8("RADIOPARAMETERGROUP");
static const QString kParamTypeNamedmessage = QString::fromUtf8("NAMEDMESSAGE");
static const QString kParamTypeQuivelVersionList = QString::fromUtf8("QUIVEL_VERSION_LIST");
static const QString kParamTypeQuivelTVersionList = QString::fromUtf8("QUIVEL_T_VERSION_LIST");
static const QString kParamTypeTextEditSqlCfg = QString::fromUtf8("TEXT_EDIT_SQL_CFG");
static const QString kParamTypeListName = QString::fromUtf8("LIST_NAME");
static const QString kParamTypeListAttr = QString::fromUtf8("LIST_ATTR");
static const QString kParamTypeFontpick = QString::fromUtf8("FONTPICK");
// Ends in "_LIST_ATTR", so an endsWith test for kParamTypeSuffixOrAttr fails here, although the
// text contains both "_OR_" and "_ATTR".
static const QString kParamTypeAttrOrListAttr = QString::fromUtf8("ATTR_OR_LIST_ATTR");
static const QString kParamTypeQuivelHVersionList = QString::fromUtf8("QUIVEL_H_VERSION_LIST");
static const QString kParamTypeFeatureTypeProperties = QString::fromUtf8("FEATURE_TYPE_PROPERTIES");
static const QString kParamTypeVexControllerQueryFile = QString::fromUtf8("VEX_CONTROLLER_QUERY_FILE");
static const QString kParamTypeVexControllerChoice = QString::fromUtf8("VEX_CONTROLLER_CHOICE");
static const QString kParamTypeRegexpOrString = QString::fromUtf8("REGEXP_OR_STRING");
static const QString kParamTypeRegexp = QString::fromUtf8("REGEXP");
static const QString kParamTypeNumericRange = QString::fromUtf8("NUMERIC_RANGE");
static const QString kParamTypeSourceGeodatabaseCfg = QString::fromUtf8("SOURCE_GEODATABASE_CFG");
static const QString kParamTypeJoinKeysTable = QString::fromUtf8("JOIN_KEYS_TABLE");
static const QString kParamTypeWebfile = QString::fromUtf8("WEBFILE");
static const QString kParamTypeWebSelect = QString::fromUtf8("WEB_SELECT");
// A keyword of its own beside "MULTIDIR", which is the beginning of this word.
static const QString kParamTypeMultidirectory = QString::fromUtf8("MULTIDIRECTORY");
static const QString kParamTypeReaderprompt = QString::fromUtf8("READERPROMPT");
static const QString kParamTypeWriterprompt = QString::fromUtf8("WRITERPROMPT");
static const QString kParamTypeProjCoordsys = QString::fromUtf8("PROJ_COORDSYS");
static const QString kParamTypeGeometryPick = QString::fromUtf8("GEOMETRY_PICK");
static const QString kParamTypeGeometry = QString::fromUtf8("GEOMETRY");
// Written in lower case with hyphens. Code that turns a keyword into upper case before comparing
// would no longer match it.
static const QString kParamTypeAuthoringSystem = QString::fromUtf8("vex-authoring-system");
static const QString kParamTypeFilemustexist = QString::fromUtf8("FILEMUSTEXIST");
// Not a keyword by itself but an ending: "FLOAT" plus this text gives "FLOAT_OR_ATTR". The leading
// underscore belongs to the suffix and goes away with it.
static const QString kParamTypeSuffixOrAttr = QString::fromUtf8("_OR_ATTR");
static const QString kParamTypeSuffixEncoded = QString::fromUtf8("_ENCODED");
// Test this ending before "_ENCODED". "FLOAT_OR_ATTR_ENCODED" ends in both; cutting the 8
// characters of the short one leaves "FLOAT_OR_ATTR", while cutting the 16 of this text leaves
// "FLOAT".
static const QString kParamTypeSuffixOrAttrEncoded = QString::fromUtf8("_OR_ATTR_ENCODED");
static const QString kParamTypeDynparams = QString::fromUtf8("DYNPARAMS");
static const QString kParamTypeTextEditPython = QString::fromUtf8("TEXT_EDIT_PYTHON");
// Adds "_PARM" to the keyword above, so the shorter one is its prefix. The Tcl keyword below is
// listed only with that ending.
static const QString kParamTypeTextEditPythonParm = QString::fromUtf8("TEXT_EDIT_PYTHON_PARM");
static const QString kParamTypeTextEditTclParm = QString::fromUtf8("TEXT_EDIT_TCL_PARM");

// The type-keyword pair some programs include on its own.
static const QString kTypeKeywordTextEdit = QString::fromUtf8("TEXT_EDIT");
// A separate object with the same text as kParamTypeGquery; the names also differ in the case of
// the Q. A changed keyword has to be changed in both places, as with "TEXT_EDIT".
static const QString kTypeKeywordGQuery = QString::fromUtf8("GQUERY");

} // namespace dovconst
