/*
 * Holds the texts for workspace header keywords and their values, with a pattern that detects
 * wildcard characters. It shares the namespace dovconst with the transformer keywords, so a name
 * added here must not be taken there if one source file is to include both. In the wildcard
 * pattern the closing bracket has to come right after the opening one, where it counts as a member
 * of the set; moved further back, it would end the set early. The pattern is not anchored, so one
 * such character anywhere in a text, as in "road*", is enough for a match.
 */
#pragma once

// Workspace header keywords and values, custom transformer keywords and the
// partner GIS compatibility values. Each including source file holds its own copies.

#include <QRegularExpression>
#include <QString>

namespace dovconst {

// Workspace header keywords, then their fixed values.
static const QString kWkspHdrLogFile = QString::fromUtf8("LOG_FILE");
static const QString kWkspHdrWorkspaceDescription = QString::fromUtf8("WORKSPACE_DESCRIPTION");
static const QString kWkspHdrSwizzleType = QString::fromUtf8("SWIZZLE_TYPE");
static const QString kWkspHdrSource = QString::fromUtf8("SOURCE");
static const QString kWkspHdrDestination = QString::fromUtf8("DESTINATION");
// Starts with the whole of SOURCE, as the DESTINATION_ROUTING keywords do with DESTINATION, so a
// prefix test for the short keyword would also take these lines.
static const QString kWkspHdrSourceRoutingDir = QString::fromUtf8("SOURCE_ROUTING_DIR");
static const QString kWkspHdrSourceRoutingFile = QString::fromUtf8("SOURCE_ROUTING_FILE");
static const QString kWkspHdrDestinationRoutingDir = QString::fromUtf8("DESTINATION_ROUTING_DIR");
static const QString kWkspHdrDestinationRoutingFile = QString::fromUtf8("DESTINATION_ROUTING_FILE");
static const QString kWkspHdrAssociateExtensions = QString::fromUtf8("ASSOCIATE_EXTENSIONS");
static const QString kWkspHdrInheritSpatialConstraints = QString::fromUtf8("INHERIT_SPATIAL_CONSTRAINTS");
static const QString kWkspHdrProvideSchemaFeatures = QString::fromUtf8("PROVIDE_SCHEMA_FEATURES");
static const QString kWkspHdrIgnoreReaderFailure = QString::fromUtf8("IGNORE_READER_FAILURE");
static const QString kWkspHdrSaveOnPromptAndRun = QString::fromUtf8("SAVE_ON_PROMPT_AND_RUN");
static const QString kWkspHdrMultiWriterDatasetOrder = QString::fromUtf8("MULTI_WRITER_DATASET_ORDER");
static const QString kWkspHdrBeginPython = QString::fromUtf8("BEGIN_PYTHON");
// Closes what BEGIN_PYTHON opens; the Tcl pair below has the same form, and the two end texts
// differ, so one cannot close the other's block.
static const QString kWkspHdrEndPython = QString::fromUtf8("END_PYTHON");
static const QString kWkspHdrBeginTcl = QString::fromUtf8("BEGIN_TCL");
static const QString kWkspHdrEndTcl = QString::fromUtf8("END_TCL");
static const QString kWkspHdrMaxLogFeatures = QString::fromUtf8("MAX_LOG_FEATURES");
static const QString kWkspHdrLogMaxRecordedFeatures = QString::fromUtf8("LOG_MAX_RECORDED_FEATURES");
static const QString kWkspHdrRedirectTerminators = QString::fromUtf8("REDIRECT_TERMINATORS");
static const QString kWkspHdrAutoPublish = QString::fromUtf8("AUTO_PUBLISH");
static const QString kWkspHdrTerminateRejected = QString::fromUtf8("TERMINATE_REJECTED");
static const QString kWkspHdrVexViewerApp = QString::fromUtf8("VEX_VIEWER_APP");
// The values mix capitalized words such as "Classic" with upper-case ones such as "NONE", so the
// case must be kept when they are compared or written.
static const QString kWkspHdrValueClassic = QString::fromUtf8("Classic");
static const QString kWkspHdrValueRich = QString::fromUtf8("Rich");
static const QString kWkspHdrValueEnhanced = QString::fromUtf8("Enhanced");
static const QString kWkspHdrValueNone = QString::fromUtf8("NONE");
static const QString kWkspHdrValueVxs = QString::fromUtf8("VXS");
// The four letters NULL, not a null QString: isNull() and isEmpty() both return false for it.
static const QString kWkspHdrValueNull = QString::fromUtf8("NULL");
static const QString kWkspHdrValueVisualizer = QString::fromUtf8("VISUALIZER");
static const QString kWkspHdrValueById = QString::fromUtf8("BY_ID");
static const QString kWkspHdrValueByInput = QString::fromUtf8("BY_INPUT");
// Any one of the characters [ ] { } * ?.
static const QRegularExpression kWildcardCharsPattern(QString::fromUtf8("[][{}*?]"));

// Custom transformer keywords.
static const QString kVxtKwCategory = QString::fromUtf8("CATEGORY");
static const QString kVxtKwDescription = QString::fromUtf8("DESCRIPTION");
static const QString kVxtKwInsertMode = QString::fromUtf8("VXT_INSERT_MODE");

// Values of the partner GIS compatibility keyword "OMBRELMAP_COMPATIBILITY".
static const QString kOmbrelmapNotSet = QStringLiteral("OMBRELMAP_NOT_SET");
// The prefix is part of the value, so this does not equal the plain "AUTO" of the transformer
// keywords. The not-set value above is likewise real text, which isEmpty() does not detect.
static const QString kOmbrelmapAuto = QStringLiteral("OMBRELMAP_AUTO");
// Has neither the OMBRELMAP prefix nor an underscore, so a test for that prefix would miss this
// value.
static const QString kOmbrelDesk = QStringLiteral("OMBRELDESK");
static const QString kOmbrelmapPro = QStringLiteral("OMBRELMAPPRO");

} // namespace dovconst
