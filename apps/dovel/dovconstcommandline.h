#pragma once

// Command-line option keys of vexdovel. The system also writes them itself
// when it starts a further copy of the program (see dovconstchildargs.h).
// Each including source file holds its own copies.

#include <QString>

namespace dovconst {

// Option keys, upper case; typed after one or two dashes and matched upper-cased.
static const QString kCmdLineEditingEtlTool = QString::fromUtf8("EDITING-ETL-TOOL");
static const QString kCmdLineVdsDescription = QString::fromUtf8("VDS-DESCRIPTION");
static const QString kCmdLineVdsFormatName = QString::fromUtf8("VDS-FORMAT-NAME");
static const QString kCmdLineVxtSubdoc = QString::fromUtf8("VXT-SUBDOC");
static const QString kCmdLineVxtCategory = QString::fromUtf8("VXT-CATEGORY");
static const QString kCmdLineVxtInsertMode = QString::fromUtf8("VXT-INSERT-MODE");
static const QString kCmdLineVxtLocation = QString::fromUtf8("VXT-LOCATION");
static const QString kCmdLineVxtTransformerName = QString::fromUtf8("VXT-TRANSFORMER-NAME");
static const QString kCmdLineGuiPassthru = QString::fromUtf8("GUI_PASSTHRU");
static const QString kCmdLineOpenAsVds = QString::fromUtf8("OPEN-AS-VDS");
static const QString kCmdLineTitleOverride = QString::fromUtf8("TITLE-OVERRIDE");
static const QString kCmdLineCompare = QString::fromUtf8("COMPARE");
static const QString kCmdLineCompareBase = QString::fromUtf8("COMPARE-BASE");
static const QString kCmdLineCompareBaseTitle = QString::fromUtf8("COMPARE-BASE-TITLE");
static const QString kCmdLineCompareTitle1 = QString::fromUtf8("COMPARE-TITLE1");
static const QString kCmdLineCompareTitle2 = QString::fromUtf8("COMPARE-TITLE2");
static const QString kCmdLineMergeTarget = QString::fromUtf8("MERGE-TARGET");
static const QString kCmdLineExitcodeDumpfile = QString::fromUtf8("EXITCODE-DUMPFILE");
static const QString kCmdLineVexTemp = QString::fromUtf8("VEX-TEMP");
static const QString kCmdLineImmediateShutdown = QString::fromUtf8("IMMEDIATE-SHUTDOWN");
static const QString kCmdLineConvertToVds = QString::fromUtf8("CONVERT-TO-VDS");
static const QString kCmdLineConvertToVxt = QString::fromUtf8("CONVERT-TO-VXT");
static const QString kCmdLineDontQueryOnInstall = QString::fromUtf8("DONT_QUERY_ON_INSTALL");
static const QString kCmdLineVxtEnableBlockedLooping = QString::fromUtf8("VXT-ENABLE-BLOCKED-LOOPING");
static const QString kCmdLineVxtOpenExported = QString::fromUtf8("VXT-OPEN-EXPORTED");
static const QString kCmdLineForceOpen = QString::fromUtf8("FORCE_OPEN");
static const QString kCmdLineNewEtlTool = QString::fromUtf8("NEW-ETL-TOOL");
static const QString kCmdLineOpenTemp = QString::fromUtf8("OPEN-TEMP");
static const QString kCmdLineForceRecoveryFile = QString::fromUtf8("FORCE-RECOVERY-FILE");
static const QString kCmdLineVexVersion = QString::fromUtf8("VEX_VERSION");

} // namespace dovconst
