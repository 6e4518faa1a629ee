#pragma once

// Clipboard and drag-and-drop data types, names of transformers treated apart,
// dataset-description keys and parameter-detail keys. Each including source file holds
// its own copies. The widget prefixes "qcb" and the parameter menu-button style sheet are
// QVEXCheckBox::kObjectNamePrefix and QVEXParameter::kMenuButtonStyleSheet of the widget
// library; the two empty parameter definitions are in dovconstparamdefs.h.

#include <QString>

namespace dovconst {

// Data types of published parameters on the clipboard and in drag and drop.
static const QString kMimePublishedParameterV2 =
    QString::fromUtf8("application/x-vex-published-parameter_v2");
static const QString kMimePublishedParameterV3 =
    QString::fromUtf8("application/x-vex-published-parameter_v3");

// Transformers the authoring program treats apart.
static const QString kXformNameInspector = QString::fromUtf8("Inspector");
static const QString kXformNamePythonCaller = QString::fromUtf8("PythonCaller");
static const QString kXformNamePythonCreator = QString::fromUtf8("PythonCreator");
static const QString kXformNameLogger = QString::fromUtf8("Logger");
static const QString kXformNameTerminator = QString::fromUtf8("Terminator");
static const QString kXformNameJunction = QString::fromUtf8("Junction");

// A key.
static const QString kKeySupportIf = QString::fromUtf8("SUPPORT_IF");

// Keys of a dataset description.
static const QString kDatasetDescPath = QString::fromUtf8("PATH");
static const QString kDatasetDescFormat = QString::fromUtf8("FORMAT");
static const QString kDatasetDescFormatName = QString::fromUtf8("FORMAT");
static const QString kDatasetDescDataset = QString::fromUtf8("DATASET");
static const QString kDatasetDescRuntimeMacros = QString::fromUtf8("RUNTIME_MACROS");

// Further keys and an indentation of four non-breaking spaces.
static const QString kKeyFeatureTypes = QString::fromUtf8("FEATURE_TYPES");
static const QString kKeyCoordSys = QString::fromUtf8("COORDSYS");
static const QString kKeyNewAttributes = QStringLiteral("NEW_ATTRIBUTES");
static const QString kHtmlIndent = QString::fromUtf8("&nbsp;&nbsp;&nbsp;&nbsp;");

// Data type of a conditional parameter value on the clipboard.
static const QString kMimeParameterConditional = QString::fromUtf8("application/x-vex-parameter-conditional");

// The one parameter of the dialog that picks a parameter from a list.
static const QString kSelectParameterName = QString::fromUtf8("SELECT_PARAMETER");

// Parameter-detail keys and geometry-type values.
static const QString kParmDetailRange = QString::fromUtf8("RANGE:");
static const QString kParmDetailPrecision = QString::fromUtf8("PRECISION:");
static const QString kParmDetailSupportedFonts = QStringLiteral("SUPPORTEDFONTS:");
static const QString kParmDetailIncludeSize = QStringLiteral("INCLUDE_SIZE");
static const QString kParmDetailIncludeStyle = QStringLiteral("INCLUDE_STYLE");
static const QString kParmDetailIncludeEffects = QStringLiteral("INCLUDE_EFFECTS");
static const QString kParmDetailGeomType = QString::fromUtf8("GEOM_TYPE:");
static const QString kGeomTypePolygon = QString::fromUtf8("POLYGON");
static const QString kGeomTypeBox = QString::fromUtf8("BOX");
static const QString kGeomTypeLine = QString::fromUtf8("LINE");
static const QString kGeomTypePoint = QString::fromUtf8("POINT");
static const QString kParmDetailInitialBounds = QString::fromUtf8("INITIAL_BOUNDS:");

// Key names.
static const QString kKeyClientId = QStringLiteral("clientID");
static const QString kKeyClientSecret = QStringLiteral("clientSecret");
static const QString kKeyClientState = QStringLiteral("clientState");
static const QString kKeyName = QStringLiteral("name");
static const QString kKeyValue = QStringLiteral("value");
static const QString kSeparatorText = QString::fromUtf8("separator");

} // namespace dovconst
