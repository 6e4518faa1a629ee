/*
 * Picks the form widget for a parameter from the type code of its GUI type. Several codes often
 * share one widget class, and the class may read the code again to settle the details, as
 * QVEXParameterFile does for folders. Two cases look past the code: tables, which may be mapping
 * tables, and the default, where the parameter decides between one line and several.
 */
#include "qvexext/qvexparameterfactory.h"

#include "qvexext/qvexparameterauthenticator.h"
#include "qvexext/qvexparametercheckbox.h"
#include "qvexext/qvexparameterchoice.h"
#include "qvexext/qvexparameterformatprompt.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvexparametermessage.h"
#include "qvexext/qvexparametermultiparam.h"
#include "qvexext/qvexparameterpassword.h"
#include "qvexext/qvexparameterxmlflattenoptions.h"
#include "qvexparameterattributelist.h"
#include "qvexparametercode.h"
#include "qvexparametercolour.h"
#include "qvexparameterfile.h"
#include "qvexparameterlistbox.h"
#include "qvexparametermappingtable.h"
#include "qvexparameternumber.h"
#include "qvexparameterslider.h"
#include "qvexparametertext.h"
#include "qvexparametertextedit.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"

using ui::param::def::guitype::Type;

// Gives a new widget on each call, created with the given parent, or null for a null parameter. A
// new type code needs a case here; without one it is edited as plain text.
QVEXParameter* QVEXParameterFactory::createParameter(ui::param::model::Parameter* parameter, QWidget* parent)
{
  // QVEXParameterFile and QVEXParameterGroup read the parameter in their constructors without
  // testing it, so a null one has to stop here.
  if (!parameter)
    return nullptr;
  switch (parameter->guiType().typeCode()) {
  case Type::kPassword:
  case Type::kPasswordConfirm:
    return new QVEXParameterPassword(parameter, parent);
  // All of these let the user pick one value, whatever the source of the list, so they share the
  // choice widget.
  case Type::kChoice:
  case Type::kChoiceEncoded:
  case Type::kLookupChoice:
  case Type::kStringOrLookupChoice:
  case Type::kActiveChoiceLookup:
  case Type::kCoordsys:
  case Type::kEncoding:
  case Type::kAttr:
  case Type::kNamedDbConnection:
  case Type::kNamedConnection:
    return new QVEXParameterChoice(parameter, parent);
  case Type::kAttrList:
    return new QVEXParameterAttributeList(parameter, parent);
  case Type::kListbox:
  case Type::kListboxDynamic:
    return new QVEXParameterListBox(parameter, parent);
  case Type::kCheckbox:
    return new QVEXParameterCheckBox(parameter, parent);
  case Type::kColor:
  case Type::kColorEncoded:
    return new QVEXParameterColour(parameter, parent);
  case Type::kRangeSlider:
    return new QVEXParameterSlider(parameter, parent);
  case Type::kInteger:
  case Type::kFloat:
    return new QVEXParameterNumber(parameter, parent);
  case Type::kDirname:
  case Type::kDirnameSrc:
  case Type::kFilename:
  case Type::kFileMustExist:
    return new QVEXParameterFile(parameter, parent);
  case Type::kMessage:
  case Type::kNamedMessage:
    return new QVEXParameterMessage(parameter, parent);
  // QVEXParameterGroup checks the code again: the disclosure codes add an arrow, the active codes
  // a check box in place of the plain title.
  case Type::kGroup:
  case Type::kNamedGroup:
  case Type::kActiveGroup:
  case Type::kDisclosureGroup:
  case Type::kActiveDisclosureGroup:
    return new QVEXParameterGroup(parameter, parent);
  case Type::kTextEditPython:
  case Type::kTextEditSql:
    return new QVEXParameterCode(parameter, parent);
  case Type::kTable:
    // A table for which kindFor yields no kind falls through to the general row editor, whose
    // columns come from the definition.
    if (const auto kind = QVEXParameterMappingTable::kindFor(parameter))
      return new QVEXParameterMappingTable(parameter, kind, parent);
    return new QVEXParameterGuiLineTable(parameter, parent);
  case Type::kMultiParameter:
    return new QVEXParameterMultiParam(parameter, parent);
  case Type::kAuthenticator:
    return new QVEXParameterAuthenticator(parameter, parent);
  case Type::kXmlFlattenOptions:
    return new QVEXParameterXmlFlattenOptions(parameter, parent);
  case Type::kReaderPrompt:
  case Type::kWriterPrompt:
    return new QVEXParameterFormatPrompt(parameter, parent);
  // An unknown type still gets a widget, so its value can be seen and edited as text.
  default:
    // Text kinds, TREE and any type this build does not know.
    if (QVEXParameterTextEdit::wantsSeveralLines(parameter))
      return new QVEXParameterTextEdit(parameter, parent);
    return new QVEXParameterText(parameter, parent);
  }
}
