// The shared constants that are stored or cross a process, checked against
// checked-in lists; the search patterns by behaviour; the argument list of a
// further copy of vexdovel.

#include "dovconstactions.h"
#include "dovconstchildargs.h"
#include "dovconstclipboard.h"
#include "dovconstcommandline.h"
#include "dovconstcommon.h"
#include "dovconstcomparison.h"
#include "dovconstdatasetparams.h"
#include "dovconstdoccontroller.h"
#include "dovconstdocumentkeywords.h"
#include "dovconstfilesuffixes.h"
#include "dovconsthelpconfig.h"
#include "dovconsthelptopics.h"
#include "dovconstparamdefs.h"
#include "dovconstparamtypes.h"
#include "dovconstsettings.h"
#include "dovconsttransformerkeywords.h"
#include "dovconstworkspacedoc.h"
#include "dovconstworkspaceheader.h"

#include "seams/seamstest.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace dovconst;

using KeyValues = QList<QPair<QString, QString>>;
// Lets a KeyValues list travel through QVariant, which is how QTest stores a data column and hands
// it back in QFETCH. The alias is needed here: written out, the type has a comma between the two
// QString arguments, and the preprocessor would take that as two macro arguments. The macro
// specialises a Qt template, so it has to stay at global scope, outside the unnamed namespace
// below.
Q_DECLARE_METATYPE(KeyValues)

namespace {

// Reads one expected list, one entry per line, in file order. The position in the returned list is
// what the comparison relies on, so nothing is sorted, trimmed or filtered. A file that cannot be
// opened does not stop the test here; it comes back as a one-entry list that cannot match and so
// fails in the caller.
QStringList readGoldenList(const QString& fileName)
{
  // The directory comes from the build as a macro. It must expand to a plain string literal,
  // because it is joined to "/" by literal concatenation at compile time, before QStringLiteral
  // sees it.
  QFile file(QStringLiteral(DOVELCONST_GOLDEN_DIR "/") + fileName);
  // The file is opened without QIODevice::Text, so line ends are not translated. A list saved with
  // CRLF line ends would give entries that end in a carriage return, and these would differ from
  // the constants. On failure the path goes into the single returned entry, so the caller's
  // message for entry 1 shows which file could not be read. An empty list would show only as a
  // difference in size.
  if (!file.open(QIODevice::ReadOnly))
    return {QStringLiteral("<cannot read %1>").arg(file.fileName())};
  // split() keeps empty parts, so a blank line in the middle of a file counts as an entry and the
  // numbers in failure messages stay equal to line numbers in the file.
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  // A file that ends in a newline gives one extra empty part: "a\nb\n" splits into "a", "b" and
  // "". Just that one part is dropped, so an entry that is really empty at the end survives:
  // "a\n\n" still gives "a" and "". An empty file splits into a single empty part and ends up as
  // an empty list.
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

} // namespace

// Addresses of the same constants as seen from another source file (otherunit.cpp).
const QString* dovelConstOtherUnitDataVirtualization();
const QString* dovelConstOtherUnitDiffChangeAdd();
// Returns an address and not the text, because the text would be equal for a shared object and for
// a separate copy. This constant is the one expected to be a separate copy in each source file,
// unlike the two above.
const QString* dovelConstOtherUnitEngineProgramName();

// QTest finds the private slots by name through the meta-object. A slot called X_data is run first
// to fill a table, and then slot X runs once for each row of it; a slot without such a partner
// runs once. The link is the name alone, so a test and its _data slot must be renamed together.
// The rows hold the inputs and expected results, while the test slots hold the checks.
class TestDovelConst : public QObject
{
  Q_OBJECT

private slots:
  // QTest calls init() before each run of a test function, which for table-driven tests means
  // before each row. The name is what QTest looks for: under another name this slot would be run
  // as a test of its own, and the set-up would no longer happen.
  void init() { VEX_SEAMS_INIT(); }
  // Runs after each row or test function, also when a check in it has failed, since a failing
  // QVERIFY or QCOMPARE just returns from the test function. Each init() is therefore paired with
  // one cleanup().
  void cleanup() { VEX_SEAMS_CHECK(); }

  void storedConstantsMatchGoldenLists_data();
  void storedConstantsMatchGoldenLists();
  void patterns_data();
  void patterns();
  void listIndexReplacement();
  void urlMatchExtent_data();
  void urlMatchExtent();
  void formatAttributeExclusion_data();
  void formatAttributeExclusion();
  void singleInstanceAndAliases();
  void childCommandLine_data();
  void childCommandLine();
};

// Each row pairs the name of a golden file with the constants expected in it, in the same order as
// the lines of that file. Only constants written in these rows are checked, so a new one takes
// part once it is added both here and to the file, at the same position. The lists name the
// constants and not their texts, so a changed text in a header shows up as a difference from the
// file.
void TestDovelConst::storedConstantsMatchGoldenLists_data()
{
  // The column names are plain strings which the QFETCH lines of the test must repeat exactly,
  // with the same types. A mismatch is not found by the compiler; it stops the test at run time.
  QTest::addColumn<QString>("goldenFile");
  QTest::addColumn<QStringList>("constants");
  // Two groups share one file: the action identifiers come first and the dock names follow
  // directly after kActToolsDeleteDatabaseTypes. A new action placed at the end of its group
  // therefore goes before the line of kDockNavigator in the file, not at the end of the file.
  QTest::newRow("action identifiers and dock names")
      << QStringLiteral("actions.txt")
      << QStringList{kActRenameNodeAction,
                     kActConnectTransformerAction,
                     kActShowHideSummaryAnnotationAction,
                     kActEditSummaryAnnotationAction,
                     kActCreateCustomTransformerAction,
                     kActZoomToObjectAction,
                     kActFileNew,
                     kActFileOpen,
                     kActFileClose,
                     kActFileSave,
                     kActFileSaveAs,
                     kActFilePageSetup,
                     kActFilePrint,
                     kActFilePrintPreview,
                     kActFileExit,
                     kActFileGenerate,
                     kActFileTemplate,
                     kActEditUndo,
                     kActEditRedo,
                     kActEditPaste,
                     kActToolsVEXOptions,
                     kActFileServerPublish,
                     kActFileServerRepublish,
                     kActFileServerDownload,
                     kActFileDVDownload,
                     kActFileServerDeploymentAction,
                     kActFileSaveAsTemplate,
                     kActFileExportMappingFile,
                     kActFileExportCustomTransformer,
                     kActFileExportCustomFormat,
                     kActFileRun,
                     kActFilePromptAndRun,
                     kActFileRerun,
                     kActFileRunFrom,
                     kActFileRunTo,
                     kActFileRunBetween,
                     kActFileRunThis,
                     kActInspectionRunWithFullInspection,
                     kActInspectionOnSelection,
                     kActInspectionRunTranslationWithInspection,
                     kActFileStop,
                     kActFileBatchDeploy,
                     kActFileSendTo,
                     kActFileCompare,
                     kActToggleMerge,
                     kActEditSelectAll,
                     kActEditNodeCut,
                     kActEditNodeCopy,
                     kActEditNodeDelete,
                     kActEditSendToFront,
                     kActEditSendToBack,
                     kActViewShowGrid,
                     kActViewSnapToGrid,
                     kActViewGridSettings,
                     kActViewPageBreaks,
                     kActViewExpandCollapseAll,
                     kActViewAnnotations,
                     kActViewSummaryAnnotations,
                     kActViewBookmarks,
                     kActViewActionMode,
                     kActViewPanMode,
                     kActViewZoomInMode,
                     kActViewZoomOutMode,
                     kActViewZoomExtents,
                     kActViewZoomLevel,
                     kActViewMaximizeCanvas,
                     kActViewFullScreen,
                     kActViewFeatureCounts,
                     kActViewWindowsStartTab,
                     kActViewWindowBrelkBrowser,
                     kActViewToolbar,
                     kActViewWindowsStatusBar,
                     kActInsertConstant,
                     kActInsertParameterReference,
                     kActNodeAddAnnotationNode,
                     kActInsertInspector,
                     kActInsertBookmark,
                     kActInsertTransformerInput,
                     kActInsertTransformerOutput,
                     kActInsertTransformerLoop,
                     kActInsertTransformer,
                     kActReadersAddReader,
                     kActImportFeatureTypes,
                     kActReadersUpdateFeatureTypes,
                     kActReadersEnableDisableFeatureTypes,
                     kActReadersRemoveFeatureTypes,
                     kActReadersRemoveReader,
                     kActReadersAddReaderAsResource,
                     kActWritersAddWriter,
                     kActWritersAddFeatureType,
                     kActWritersUpdateFeatureTypes,
                     kActWritersEnableDisableFeatureTypes,
                     kActWritersRemoveFeatureTypes,
                     kActWritersRemoveWriter,
                     kActWritersMoveFeatureTypes,
                     kActWritersRedirectToInspectorApplication,
                     kActTransformersAddTransformer,
                     kActInspectionToggleInspectionPoint,
                     kActInspectionEnableInspectionPoint,
                     kActInspectionDisableInspectionPoint,
                     kActInspectionAllInspectionPoints,
                     kActInspectionEditInspectionPoint,
                     kActToolsRemoveUnattached,
                     kActToolsRemoveInspectors,
                     kActToolsRemoveLoggers,
                     kActToolsEditParameters,
                     kActToolsEditHeader,
                     kActToolsPurgeTemporaryFiles,
                     kActToolsBrowseCoordinateSystems,
                     kActToolsBrowseTransformations,
                     kActToolsBrowseReadersAndWriters,
                     kActToolsAlignLeft,
                     kActToolsAlignRight,
                     kActToolsAlignTop,
                     kActToolsAlignBottom,
                     kActToolsAlignCentersHorizontally,
                     kActToolsAlignCentersVertically,
                     kActToolsSpreadHorizontally,
                     kActToolsSpreadVertically,
                     kActToolsSizeToText,
                     kActToolsSizeFixed,
                     kActToolsLaunchInspector,
                     kActToolsDragAndInsertTransformer,
                     kActToolsAutolayout,
                     kActToolsDumpWorkspaceInJSON,
                     kActToolsExpressLinkLoadingAction,
                     kActToolsDeleteRepositories,
                     kActToolsDeleteRepositoryItems,
                     kActToolsDeleteDeploymentParams,
                     kActToolsDeleteWebConnections,
                     kActToolsDeleteDatabaseConnections,
                     kActToolsDeleteDatabaseTypes,
                     kDockNavigator,
                     kDockTransformerGallery,
                     kDockTranslationLog,
                     kDockOverview,
                     kDockFeatureTypeConnections,
                     kDockAttributeConnections,
                     kDockFeatureInspector,
                     kDockUndoView,
                     kDockLkDisplayView,
                     kDockParameterEditor,
                     kDockTransformerDescription,
                     kDockSchemaPreview,
                     kDockVisualPreviewFeatureInfo};
  // The names are laid out three to a line but are read from left to right, so entry 4 is
  // kCmdLineVxtSubdoc, the first name on the second line. The keys are held without a leading
  // dash; childCommandLine() adds it, as the rows of childCommandLine_data() show. Some keys are
  // spelled with underscores and others with hyphens, and the golden file fixes that spelling.
  QTest::newRow("command-line keys")
      << QStringLiteral("commandline.txt")
      << QStringList{kCmdLineEditingEtlTool,  kCmdLineVdsDescription,     kCmdLineVdsFormatName,
                     kCmdLineVxtSubdoc,       kCmdLineVxtCategory,        kCmdLineVxtInsertMode,
                     kCmdLineVxtLocation,     kCmdLineVxtTransformerName, kCmdLineGuiPassthru,
                     kCmdLineOpenAsVds,       kCmdLineTitleOverride,      kCmdLineCompare,
                     kCmdLineCompareBase,     kCmdLineCompareBaseTitle,   kCmdLineCompareTitle1,
                     kCmdLineCompareTitle2,   kCmdLineMergeTarget,        kCmdLineExitcodeDumpfile,
                     kCmdLineVexTemp,         kCmdLineImmediateShutdown,  kCmdLineConvertToVds,
                     kCmdLineConvertToVxt,    kCmdLineDontQueryOnInstall, kCmdLineVxtEnableBlockedLooping,
                     kCmdLineVxtOpenExported, kCmdLineForceOpen,          kCmdLineNewEtlTool,
                     kCmdLineOpenTemp,        kCmdLineForceRecoveryFile,  kCmdLineVexVersion};
  // Keys and the values stored under them stand in one list, for example kSettingProxySetting as
  // well as kSettingUseSystemProxy and kSettingNoProxy. The order is that of the file and has no
  // other meaning for the test. In a list this long, a constant inserted on one side only shifts
  // everything after it, so the first reported entry marks the place of the insertion and the
  // later ones need no separate fix.
  QTest::newRow("settings keys and values") << QStringLiteral("settings.txt")
                                            << QStringList{kSettingVexMendrel,
                                                           kSettingProxy,
                                                           kSettingWriters,
                                                           kSettingVexTrellan,
                                                           kSettingReaders,
                                                           kSettingCoordSys,
                                                           kSettingProjCoordSys,
                                                           kSettingGTrans,
                                                           kSettingQuickAdd,
                                                           kSettingWindowStates,
                                                           kSettingRecentTemplateList,
                                                           kSettingStats,
                                                           kSettingReproject,
                                                           kSettingBackgroundMap,
                                                           kSettingConcurrency,
                                                           kSettingDisplayProperty,
                                                           kSettingFilterFeatures,
                                                           kSettingGraphicsView,
                                                           kSettingLocationMarkerWidget,
                                                           kSettingLog,
                                                           kSettingStatusBar,
                                                           kSettingTabBar,
                                                           kSettingAddAnnotationOnNew,
                                                           kSettingAllowAreaFilling,
                                                           kSettingAllowSourceFeatureTypeEditing,
                                                           kSettingAnimatedSplashScreen,
                                                           kSettingAnnotationFont,
                                                           kSettingAppendLogFile,
                                                           kSettingBackgroundColor,
                                                           kSettingBackgroundMapCoordSysReading,
                                                           kSettingBackgroundMapRendering,
                                                           kSettingBackgroundMapSchemaReading,
                                                           kSettingBreakpointRunMode,
                                                           kSettingBufferGroup,
                                                           kSettingConnectAfterQuickAdd,
                                                           kSettingCreateSummaryAnnotations,
                                                           kSettingDatasetRendering,
                                                           kSettingDataAwareAuthoringEnabled,
                                                           kSettingDataAwareMaximumUniqueValues,
                                                           kSettingDataAwareMaximumValueLength,
                                                           kSettingDataAwareMaximumFeaturesToRead,
                                                           kSettingDefaultAnnotationColorLight,
                                                           kSettingDefaultAnnotationColorDark,
                                                           kSettingDefaultCoordSys,
                                                           kSettingUseTempRendererOnly,
                                                           kSettingDefaultNodeSize,
                                                           kSettingLookrin,
                                                           kSettingDialogIDsToSkip,
                                                           kSettingDisableUpdates,
                                                           kSettingDisplayFullPrecision,
                                                           kSettingDragAndInsertTransformer,
                                                           kSettingEmbeddedWorkspaceSearch,
                                                           kSettingEnableAutoHideShowOnMouseOver,
                                                           kSettingEnabled,
                                                           kSettingQuickConnect,
                                                           kSettingFilledBookmarks,
                                                           kSettingVexServerHost,
                                                           kSettingVexServerPort,
                                                           kSettingVexServerUser,
                                                           kSettingVexServerRepository,
                                                           kSettingVexServerPassword,
                                                           kSettingVexServerConnection,
                                                           kSettingVexServerConnectionInfo,
                                                           kSettingVexServerDisconnected,
                                                           kSettingFormat,
                                                           kSettingFullInspectionMode,
                                                           kSettingGridEnable,
                                                           kSettingGridShow,
                                                           kSettingGridColor,
                                                           kSettingGridSizeH,
                                                           kSettingGridSizeV,
                                                           kSettingGridGravity,
                                                           kSettingGuideEnable,
                                                           kSettingGuideShow,
                                                           kSettingGuideColor,
                                                           kSettingGuideSensitivity,
                                                           kSettingGuideGravity,
                                                           kSettingHelpWindowPosition,
                                                           kSettingHelpPin,
                                                           kSettingHelpUrlUpdateInterval,
                                                           kSettingHelpUrlTesterTimeoutInterval,
                                                           kSettingHelpZoomFactor,
                                                           kSettingHideTourExercises,
                                                           kSettingInspectionTrigger,
                                                           kSettingInputPortSelection,
                                                           kSettingDefaultSaveDirectoryTypeForNewWorkspaces,
                                                           kSettingLevel,
                                                           kSettingLocationGroup,
                                                           kSettingLogCounts,
                                                           kSettingLogDebugInformation,
                                                           kSettingLogTransformerContext,
                                                           kSettingLogDisplaySavedState,
                                                           kSettingLogErrors,
                                                           kSettingLogFont,
                                                           kSettingLogInformation,
                                                           kSettingLogStatistics,
                                                           kSettingLogTimestampInformation,
                                                           kSettingLogWarnings,
                                                           kSettingEditorCommand,
                                                           kSettingMainWindowPosition,
                                                           kSettingMainWindowSavedBuild,
                                                           kSettingMainWindowLayout,
                                                           kSettingMainWindowFullLayout,
                                                           kSettingRestoringWindowState,
                                                           kSettingMarkCoordinates,
                                                           kSettingMarkInsertionPoints,
                                                           kSettingMarkEndNodes,
                                                           kSettingAutomaticallyMatchBookmarkColor,
                                                           kSettingAnnotationMatchConnectionColor,
                                                           kSettingMaxFeaturesToLog,
                                                           kSettingMaxFeaturesToRecord,
                                                           kSettingMaxMru,
                                                           kSettingMaxRecentFiles,
                                                           kSettingMaxRecentMenuItems,
                                                           kSettingMaxNumFeaturesReadForAttributeNames,
                                                           kSettingMaximumNumberOfRenderingProcesses,
                                                           kSettingMinimumNumberOfRenderingProcesses,
                                                           kSettingNad2783DatumShift,
                                                           kSettingObjectConnectionStyle,
                                                           kSettingOutputPortSelection,
                                                           kSettingPromptWhenOldWorkspaces,
                                                           kSettingPopupAttrs,
                                                           kSettingPreferAdvancedStringBuilder,
                                                           kSettingPreferAdvancedGQueryEditor,
                                                           kSettingPromptOnRun,
                                                           kSettingProxyAuthenticationMethod,
                                                           kSettingProxyServerRequireAuthentication,
                                                           kSettingCustomProxyMap,
                                                           kSettingProxyPassword,
                                                           kSettingProxySetting,
                                                           kSettingUseHklm,
                                                           kSettingProxyUsername,
                                                           kSettingEnableOpenGLForWebview,
                                                           kSettingRecentTemplates,
                                                           kSettingRecoveryFileSaveTime,
                                                           kSettingReservedProcessForBackgroundMapEnabled,
                                                           kSettingReprojectDataset,
                                                           kSettingSaveLogFile,
                                                           kSettingSaveOnRun,
                                                           kSettingSaveParameterValuesOnPromptAndRun,
                                                           kSettingShowStartPage,
                                                           kSettingStartPageDynamicContent,
                                                           kSettingShowToolButtonText,
                                                           kSettingShowTransformerVersion,
                                                           kSettingShowTransformerFileName,
                                                           kSettingShowUnexpectedInputDialog,
                                                           kSettingShowWelcomePage,
                                                           kSettingStartPageUrl,
                                                           kSettingVexStrokingTolerance,
                                                           kSettingSymbolGroup,
                                                           kSettingToolbar2016Plus,
                                                           kSettingToolbar2023Plus,
                                                           kSettingDovelToolbarLayout,
                                                           kSettingEnabledLowerCase,
                                                           kSettingTranslationPriority,
                                                           kSettingTextEditor,
                                                           kSettingTextGroup,
                                                           kSettingTextTruncationMethod,
                                                           kSettingTerminateOnRejectedFeatures,
                                                           kSettingTriedLinkStyleUpdate,
                                                           kSettingTriedLinkStyleUpdate240,
                                                           kSettingTransparentAnnotations,
                                                           kSettingUseClassicRubberbandSelection,
                                                           kSettingUseOnlyLocalHelp,
                                                           kSettingVisible,
                                                           kSettingVisibility,
                                                           kSettingWorldCoordinateReprojection,
                                                           kSettingCurrentDovelTheme,
                                                           kSettingCustomBookmarkPalette,
                                                           kSettingLinkStyles,
                                                           kSettingBookmarkPalette,
                                                           kSettingReplaceSpacesWithTabs,
                                                           kSettingWorkspaceFont,
                                                           kSettingSpaceCountWhenReplaceTabs,
                                                           kSettingWebFileCacheSize,
                                                           kSettingQuickAddTrustFilter,
                                                           kSettingShowQuickAddCategoryFilter,
                                                           kSettingQuickAddSortMode,
                                                           kSettingEnableAiAssist,
                                                           kSettingQuickAddSearchMode,
                                                           kSettingOmbrel,
                                                           kSettingOmbrelmapPro,
                                                           kSettingVersion,
                                                           kSettingOmbrelOmbrelmapCompatibility,
                                                           kSettingSelection,
                                                           kSettingUser,
                                                           kSettingEmbedded,
                                                           kSettingExternal,
                                                           kSettingCustom,
                                                           kSettingFirstPort,
                                                           kSettingFirstUnusedPort,
                                                           kSettingAllPorts,
                                                           kSettingTrue,
                                                           kSettingFalse,
                                                           kSettingYes,
                                                           kSettingNo,
                                                           kSettingWorkspace,
                                                           kSettingData,
                                                           kSettingNormal,
                                                           kSettingHigh,
                                                           kSettingLow,
                                                           kSettingLeft,
                                                           kSettingRight,
                                                           kSettingCenter,
                                                           kSettingCanadaOnly,
                                                           kSettingUsaOnly,
                                                           kSettingDefault,
                                                           kSettingDarkMode,
                                                           kSettingDeuteranopia,
                                                           kSettingUseSystemProxy,
                                                           kSettingNoProxy,
                                                           kSettingShape,
                                                           kSettingStatistics,
                                                           kSettingPlatform,
                                                           kSettingProduct,
                                                           kSettingNamedConnectionDbUseHklm,
                                                           kSettingShowAttributesWhenConnectingToWriter,
                                                           kSettingCsMap,
                                                           kSettingProj,
                                                           kSettingNetworking,
                                                           kSettingNetworkingEnabled,
                                                           kSettingGridCacheMaximumSize,
                                                           kSettingCdnEndpoint,
                                                           kSettingUseDeprecatedOpenGLWidget,
                                                           kSettingWorkspaceComparisonNumCompareSessions};
  // The parameter types carry their version in the constant's name, and V2 and V3 are both listed,
  // so both texts have to stay as they are. The list ends with the two Ombrel types, in the same
  // file.
  QTest::newRow("clipboard and drag-and-drop types")
      << QStringLiteral("clipboard.txt")
      << QStringList{kMimePublishedParameterV2, kMimePublishedParameterV3, kMimeParameterConditional,
                     kOmbrelNamesClipboardMime, kOmbrelLayersClipboardMime};
  // Six short texts in a file of their own. As in the other rows, swapping two of them fails the
  // test even though the set of texts is unchanged, because entries are compared by position.
  QTest::newRow("help request kinds")
      << QStringLiteral("helprequests.txt")
      << QStringList{kHelpRequestBringToFront, kHelpRequestHtml, kHelpRequestNoHomeLoad,
                     kHelpRequestKeyword,      kHelpRequestUrl,  kHelpRequestHomeUrl};
}

// Every group is compared entry by entry, so a changed, missing or moved
// constant shows with its position.
void TestDovelConst::storedConstantsMatchGoldenLists()
{
  // QFETCH declares a local variable with the name of the column and fills it from the current
  // row, so the names here have to be those given to addColumn().
  QFETCH(QString, goldenFile);
  QFETCH(QStringList, constants);
  const QStringList golden = readGoldenList(goldenFile);
  // The loop runs to the shorter of the two lists, which keeps both at() calls in range when the
  // sizes differ. QVERIFY2 returns at the first difference, so one entry is reported per row,
  // counted from 1. If the third constant were left out of the code, the message for entry 3 would
  // show the fourth constant against the third line. The two texts go through one arg() call, so a
  // percent sign followed by a digit in the first is not taken for a place marker.
  for (int i = 0; i < qMin(golden.size(), constants.size()); ++i)
    QVERIFY2(constants.at(i) == golden.at(i), qPrintable(QStringLiteral("entry %1: \"%2\", expected \"%3\"")
                                                             .arg(i + 1)
                                                             .arg(constants.at(i), golden.at(i))));
  // Catches entries that are extra or missing at the end, which the loop does not reach: with five
  // constants against six lines, five comparisons pass and this one fails with 5 against 6. It
  // comes after the loop on purpose, since a missing entry in the middle is easier to find from
  // the differing texts than from two counts.
  QCOMPARE(constants.size(), golden.size());
}

// Each row tries one pattern on one text and says whether a match is expected somewhere in it. The
// rows come in groups by pattern, with at least one accepted and one refused text for each
// pattern, and a refused text mostly differs from an accepted one in a single detail. That way a
// failing row points to the part of the pattern that changed.
void TestDovelConst::patterns_data()
{
  // The compiled QRegularExpression itself is the column value, so the tests use the very options
  // set on the constant, such as case handling, and not just its pattern text.
  QTest::addColumn<QRegularExpression>("pattern");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("matches");

  // This pattern asks for at least one digit between the braces: "attr{12}" matches, while
  // "attr{}" and "attr{a}" do not.
  QTest::newRow("index: digits") << kListIndexPattern << "attr{12}" << true;
  QTest::newRow("index: empty braces") << kListIndexPattern << "attr{}" << false;
  QTest::newRow("index: letter") << kListIndexPattern << "attr{a}" << false;
  QTest::newRow("index: no braces") << kListIndexPattern << "attr12" << false;
  // The optional variant differs from the one above in accepting "{}" too. A letter between the
  // braces is still refused, so "optional" covers a missing index, not an arbitrary one.
  QTest::newRow("optional index: empty braces") << kOptionalListIndexPattern << "attr{}" << true;
  QTest::newRow("optional index: digits") << kOptionalListIndexPattern << "attr{0}" << true;
  QTest::newRow("optional index: letter") << kOptionalListIndexPattern << "attr{a}" << false;
  // The call stands after other text, which shows that the pattern is searched for and not tied to
  // the start. The next row ends right after the parenthesis and has a dot in the name, so neither
  // a closing parenthesis nor a plain word is required.
  QTest::newRow("call: @Value(") << kFunctionCallPattern << "x @Value(a)" << true;
  QTest::newRow("call: dotted") << kFunctionCallPattern << "@ReplaceString.v2(" << true;
  // Both parts are needed: "@(a)" has the parenthesis but no name, and "@Value" has the name but
  // no parenthesis. Without these two rows a pattern that finds any at sign would pass.
  QTest::newRow("call: no name") << kFunctionCallPattern << "@(a)" << false;
  QTest::newRow("call: no parenthesis") << kFunctionCallPattern << "@Value" << false;
  // The address follows ordinary words and has a dot and a plus sign before the at sign, so the
  // pattern must allow both characters and must not demand that the whole text is an address.
  QTest::newRow("mail: address") << kEmailAddressPattern << "write to a.b+c@mail.example.org" << true;
  // The last label has one letter, and that alone makes the text fail; "org" in the row above has
  // three.
  QTest::newRow("mail: one-letter top level") << kEmailAddressPattern << "a@example.c" << false;
  QTest::newRow("mail: no at sign") << kEmailAddressPattern << "a.example.org" << false;
  QTest::newRow("url: https") << kUrlPattern << "see https://example.org/x" << true;
  // The scheme is matched without regard to case, and a query part does no harm. How far the match
  // reaches is a separate question, which urlMatchExtent() answers.
  QTest::newRow("url: capital scheme") << kUrlPattern << "HTTP://host/a?b=c" << true;
  QTest::newRow("url: sftp") << kUrlPattern << "sftp://host:22/p" << true;
  QTest::newRow("url: other scheme") << kUrlPattern << "gopher://host/" << false;
  QTest::newRow("url: no host part") << kUrlPattern << "http:// x" << false;
  QTest::newRow("reference: $(NAME)") << kXformParameterReferencePattern << "a$(NAME)b" << true;
  // "$($(A))" contains the complete reference "$(A)", and a search finds it at whatever position
  // it starts. "$(A$B)" in the next row contains none, because a dollar sign between the
  // parentheses spoils the reference. The two rows together keep the pattern from running across a
  // nested reference.
  QTest::newRow("reference: nested") << kXformParameterReferencePattern << "$($(A))" << true;
  QTest::newRow("reference: dollar inside") << kXformParameterReferencePattern << "$(A$B)" << false;
  QTest::newRow("reference: no parenthesis") << kXformParameterReferencePattern << "$NAME" << false;
  // Each of these five rows has a single special character in it, so that one missing from the
  // pattern's set fails its own row.
  QTest::newRow("wildcards: ]") << kWildcardCharsPattern << "a]b" << true;
  QTest::newRow("wildcards: [") << kWildcardCharsPattern << "a[b" << true;
  QTest::newRow("wildcards: {") << kWildcardCharsPattern << "{" << true;
  QTest::newRow("wildcards: *") << kWildcardCharsPattern << "road*" << true;
  QTest::newRow("wildcards: ?") << kWildcardCharsPattern << "road?" << true;
  // Underscore, parentheses and dot are special in regular expressions or common in names, but
  // they are not wildcards here. The row guards against a set that is too wide.
  QTest::newRow("wildcards: none") << kWildcardCharsPattern << "road_(1).x" << false;
}

// Runs one row of patterns_data(). The result is a plain yes or no; where a match starts and ends
// is checked elsewhere, in listIndexReplacement() and urlMatchExtent().
void TestDovelConst::patterns()
{
  QFETCH(QRegularExpression, pattern);
  QFETCH(QString, text);
  QFETCH(bool, matches);
  // This has to come before the match. An invalid QRegularExpression gives a result without a
  // match, so a broken pattern would pass each row that expects false and hide among them.
  QVERIFY(pattern.isValid());
  QCOMPARE(pattern.match(text).hasMatch(), matches);
}

// Checks the extent of the index pattern, which a yes or no cannot show: the match must cover the
// braces and the digits and nothing else. If it took in part of the name, that part would
// disappear in the replacement.
void TestDovelConst::listIndexReplacement()
{
  QString names = QStringLiteral("attr{0},attr{12},attr{},attr{a}");
  // replace() changes every match in the text. "attr{0}" and "attr{12}" become "attr{}", "attr{}"
  // has no digits and is left alone, and "attr{a}" is no index and keeps its letter. The three
  // commas stay, so four names go in and four come out.
  names.replace(kListIndexPattern, QStringLiteral("{}"));
  QCOMPARE(names, QStringLiteral("attr{},attr{},attr{},attr{a}"));
}

// Each row gives a text and the exact part of it that must be taken as the URL. The rows fix which
// characters end a URL and which belong to it.
void TestDovelConst::urlMatchExtent_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("url");
  QTest::newRow("whole text") << "HTTP://host/a?b=c"
                              << "HTTP://host/a?b=c";
  QTest::newRow("ends at space") << "go to ftp://h/p now"
                                 << "ftp://h/p";
  // The escaped quotes are part of the text, as in a piece of HTML. The URL must stop before the
  // closing quote, or the quote would become part of the address.
  QTest::newRow("ends at quote") << "href=\"https://h/a\""
                                 << "https://h/a";
  // Angle brackets around a URL are left out on both sides. The row also shows that the file
  // scheme is accepted with a third slash straight after the first two, so with no host name in
  // between.
  QTest::newRow("ends at angle bracket") << "<file:///tmp/x.vxw>"
                                         << "file:///tmp/x.vxw";
  // These characters do not end a URL, even though some of them are brackets like the ones in the
  // row above. The text is the URL as a whole, so a pattern that stops early at any of them fails
  // here.
  QTest::newRow("keeps brackets and braces") << "http://h/a[1]{2}~^`#|"
                                             << "http://h/a[1]{2}~^`#|";
}

void TestDovelConst::urlMatchExtent()
{
  QFETCH(QString, text);
  QFETCH(QString, url);
  // The URL is read from capture group 1, not from the whole match, so the pattern must keep the
  // URL in its first group; another capturing group placed before it would shift the number. If
  // there is no match, captured(1) is a null string, which differs from the expected URL and fails
  // the row.
  QCOMPARE(kUrlPattern.match(text).captured(1), url);
}

// "allowed" is true for a name that is not reserved, and so for one on which the negative
// look-ahead succeeds. The rows lie close to the borders of the reserved set, where a small slip
// in the pattern would show.
void TestDovelConst::formatAttributeExclusion_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("allowed");
  QTest::newRow("reserved name") << "vex_feature_type" << false;
  QTest::newRow("last reserved name") << "vex_trim_keys" << false;
  QTest::newRow("geometry") << "vex_geometry" << false;
  // The geometry name is reserved with an index as well as without one. Empty braces count as
  // reserved, and so does index 11, while index 12 is allowed. A change to the upper limit in the
  // pattern has to move these two rows along with it.
  QTest::newRow("geometry, empty index") << "vex_geometry{}" << false;
  QTest::newRow("geometry, index 11") << "vex_geometry{11}" << false;
  QTest::newRow("geometry, index 12") << "vex_geometry{12}" << true;
  // Names are compared as a whole. "vex_feature_type_alias" begins with a reserved name and
  // "vex_feature" is the beginning of one, and both are allowed. Without an end anchor in the
  // pattern the first of them would be refused.
  QTest::newRow("longer name") << "vex_feature_type_alias" << true;
  QTest::newRow("prefix of a name") << "vex_feature" << true;
  // Case counts: a name in capitals is not treated as reserved.
  QTest::newRow("other case") << "VEX_COLOR" << true;
  QTest::newRow("user attribute") << "road_name" << true;
}

// Tried at the start of a text, the look-ahead succeeds exactly when the whole
// text is not a reserved name.
void TestDovelConst::formatAttributeExclusion()
{
  QFETCH(QString, name);
  QFETCH(bool, allowed);
  // rfind() with position 0 can only find the text at the very start, so this is a "starts with"
  // test on a std::string. It fixes the form of the pattern: a negative look-ahead with the start
  // anchor inside it. The check further down depends on that form.
  QVERIFY(kFormatAttributeExclusionPattern.rfind("(?!^(", 0) == 0);
  // The constant is a std::string and is compiled here, unlike the other patterns, which are
  // ready-made QRegularExpression objects. The validity check that follows is needed for the same
  // reason as in patterns(): an invalid expression would pass as "no match".
  const QRegularExpression exclusion(QString::fromStdString(kFormatAttributeExclusionPattern));
  QVERIFY(exclusion.isValid());
  // The match must be tied to offset 0. The start anchor stands inside the look-ahead, so at
  // offset 1 the inner part cannot match and the negative look-ahead succeeds. A free search on
  // "vex_feature_type" would fail at offset 0, move on to offset 1 and report a match, and
  // reserved names would seem allowed.
  const auto match = exclusion.match(name, 0, QRegularExpression::NormalMatch,
                                     QRegularExpression::AnchorAtOffsetMatchOption);
  // For an allowed name the match is empty, since a look-ahead consumes no characters. hasMatch()
  // is still true then, so the test must not look at the captured text or its length.
  QCOMPARE(match.hasMatch(), allowed);
}

// The program-wide constants are one object; the dataset parameter names
// share the buffer of the workspace keywords they copy.
void TestDovelConst::singleInstanceAndAliases()
{
  // Pointers are compared, not texts. Equal addresses mean that both source files refer to one
  // object; two objects with equal text would fail here.
  QCOMPARE(dovelConstOtherUnitDataVirtualization(), &kDataVirtualizationFormatName);
  QCOMPARE(dovelConstOtherUnitDiffChangeAdd(), &kDiffChangeAdd);
  // The opposite is required for this constant: each source file has its own object, and the next
  // line makes sure that the copies hold the same text. Turning it into a program-wide constant
  // would make this check fail, so the test would have to change with it.
  QVERIFY(dovelConstOtherUnitEngineProgramName() != &kEngineProgramName);
  QCOMPARE(*dovelConstOtherUnitEngineProgramName(), kEngineProgramName);

  // QString shares its buffer between copies until one of them is changed, so equal data pointers
  // show that one constant was made by copying the other. The same text typed in a second time
  // would normally have a buffer of its own. constData() is used because it does not detach the
  // string, whereas data() could make a separate buffer.
  QCOMPARE(kDatasetParmFanoutPrefix.constData(), kWsKwFanoutPrefix.constData());
  // isNull() is stricter than isEmpty(). QString("") is empty but not null, and operator== treats
  // the two as equal, so the comparison on the next line alone could not tell them apart.
  QVERIFY(kEmptyString.isNull());
  QCOMPARE(kEmptyString, QString(""));
}

// A row gives the file and the key-value pairs that go in, and the argument list that must come
// out. errorNames decides which kind of row it is: if empty, the call must succeed; otherwise the
// list must be empty and the error text must contain errorNames. For a bad value that is the key
// it belongs to, so the reader learns which entry to correct.
void TestDovelConst::childCommandLine_data()
{
  QTest::addColumn<QString>("file");
  QTest::addColumn<KeyValues>("keyValues");
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("errorNames");

  const QString file = QStringLiteral("/tmp/dov-save/roads.vxw");
  const QString flag; // a null value: the key stands alone

  // The file comes first, and then each pair in the given order. A null value adds one argument
  // and any other value adds two, so these four pairs give 1 + 1 + 2 + 2 + 1 = 7 arguments. "Road
  // centre lines" stays one argument with its spaces and without quotes, because the result is a
  // list and not a shell line.
  QTest::newRow("custom format") << file
                                 << KeyValues{{kCmdLineConvertToVds, flag},
                                              {kCmdLineVdsFormatName, "ROADS"},
                                              {kCmdLineVdsDescription, "Road centre lines"},
                                              {kCmdLineForceOpen, flag}}
                                 << QStringList{file,         "-CONVERT-TO-VDS",  "-VDS-FORMAT-NAME",
                                                "ROADS",      "-VDS-DESCRIPTION", "Road centre lines",
                                                "-FORCE_OPEN"}
                                 << QString();
  // Nine pairs, five with a value and four without, give 1 + 5 * 2 + 4 = 15 arguments. The same
  // value may occur under two keys, and nothing is merged or reordered. "Data - Quality" is
  // accepted because its dash is not the first character.
  QTest::newRow("custom transformer") << file
                                      << KeyValues{{kCmdLineConvertToVxt, flag},
                                                   {kCmdLineVxtSubdoc, "Cleaner"},
                                                   {kCmdLineVxtTransformerName, "Cleaner"},
                                                   {kCmdLineVxtCategory, "Data - Quality"},
                                                   {kCmdLineVxtInsertMode, "Linked by Default"},
                                                   {kCmdLineVxtLocation, "/home/u/x"},
                                                   {kCmdLineForceOpen, flag},
                                                   {kCmdLineVxtOpenExported, flag},
                                                   {kCmdLineVxtEnableBlockedLooping, flag}}
                                      << QStringList{file,
                                                     "-CONVERT-TO-VXT",
                                                     "-VXT-SUBDOC",
                                                     "Cleaner",
                                                     "-VXT-TRANSFORMER-NAME",
                                                     "Cleaner",
                                                     "-VXT-CATEGORY",
                                                     "Data - Quality",
                                                     "-VXT-INSERT-MODE",
                                                     "Linked by Default",
                                                     "-VXT-LOCATION",
                                                     "/home/u/x",
                                                     "-FORCE_OPEN",
                                                     "-VXT-OPEN-EXPORTED",
                                                     "-VXT-ENABLE-BLOCKED-LOOPING"}
                                      << QString();
  // The version is passed as text. Both keys here contain an underscore, and it is kept: the
  // function puts a dash in front of a key and does not change the key itself.
  QTest::newRow("edit with version") << QStringLiteral("/u/t.vxt")
                                     << KeyValues{{kCmdLineForceOpen, flag}, {kCmdLineVexVersion, "3"}}
                                     << QStringList{"/u/t.vxt", "-FORCE_OPEN", "-VEX_VERSION", "3"}
                                     << QString();
  // An empty value is not the same as a null one. It becomes an argument of its own, so the key is
  // still followed by a value; if it were dropped, whatever came next would move into its place.
  QTest::newRow("empty value is kept") << file << KeyValues{{kCmdLineVdsDescription, ""}}
                                       << QStringList{file, "-VDS-DESCRIPTION", ""} << QString();
  // With no file there is no placeholder at the front, and the list starts with the first key.
  QTest::newRow("no file") << QString() << KeyValues{{kCmdLineForceOpen, flag}} << QStringList{"-FORCE_OPEN"}
                           << QString();
  // In the finished list a value with a leading dash looks just like a key, so it is refused. The
  // two pairs before it are valid, but the result is empty all the same: the call gives the
  // complete list or nothing, never a shortened one. The error has to name the description key.
  QTest::newRow("description begins with dash") << file
                                                << KeyValues{{kCmdLineConvertToVds, flag},
                                                             {kCmdLineVdsFormatName, "ROADS"},
                                                             {kCmdLineVdsDescription, "-lines of roads"}}
                                                << QStringList() << kCmdLineVdsDescription;
  // Two dashes are refused like one, even though what follows them spells an existing key. A lone
  // dash, in the next row, is refused too, so the rule looks at the first character only and not
  // at what comes after it.
  QTest::newRow("name is a double dash") << file << KeyValues{{kCmdLineVxtTransformerName, "--FORCE_OPEN"}}
                                         << QStringList() << kCmdLineVxtTransformerName;
  QTest::newRow("category is a lone dash")
      << file << KeyValues{{kCmdLineVxtCategory, "-"}} << QStringList() << kCmdLineVxtCategory;
  // The counterpart of the refused rows: a dash later in the value is harmless, and "a-b" passes
  // unchanged.
  QTest::newRow("dash inside a value is fine") << file << KeyValues{{kCmdLineVxtLocation, "a-b"}}
                                               << QStringList{file, "-VXT-LOCATION", "a-b"} << QString();
  // The rule for values holds for the file as well. No key belongs to it, so the error must
  // contain the file name itself.
  QTest::newRow("file begins with dash") << QStringLiteral("-x.vxw") << KeyValues{{kCmdLineForceOpen, flag}}
                                         << QStringList() << QStringLiteral("-x.vxw");
  // An empty key would leave a bare dash in the list. As there is no name to show, the error must
  // contain a pair of quotes with nothing between them, and the column holds just these two
  // characters.
  QTest::newRow("empty key") << file << KeyValues{{QString(), "v"}} << QStringList() << QString("\"\"");
  // Keys are passed without their dash. One that brings its own is refused and not repaired, as
  // adding the usual dash would give "--FORCE_OPEN".
  QTest::newRow("key with its own dash")
      << file << KeyValues{{"-FORCE_OPEN", flag}} << QStringList() << QStringLiteral("-FORCE_OPEN");
}

// Runs one row of childCommandLine_data() and checks the list and the error text together. The
// slot has the same name as the function it tests, which matters for the way the call is written.
void TestDovelConst::childCommandLine()
{
  QFETCH(QString, file);
  QFETCH(KeyValues, keyValues);
  QFETCH(QStringList, arguments);
  QFETCH(QString, errorNames);

  // The error text starts out filled so that an accepted row proves that the function clears it.
  // Starting from an empty string, a function that never touches the text on success would pass as
  // well.
  QString error = QStringLiteral("stale");
  // The namespace must be written out here in spite of the using directive at the top. Inside the
  // class, the plain name finds this test slot first and hides the function.
  QCOMPARE(dovconst::childCommandLine(file, keyValues, &error), arguments);
  if (errorNames.isEmpty()) {
    QVERIFY(error.isEmpty());
  } else {
    // Only the name has to occur in the message, so its wording can change freely. The whole text
    // is printed if the check fails.
    QVERIFY2(error.contains(errorNames), qPrintable(error));
    // Without an error text the refusal is the same.
    QVERIFY(dovconst::childCommandLine(file, keyValues).isEmpty());
  }
}

// Creates a main() with a QCoreApplication, so the test runs without a display; the types used
// here need no GUI. The .moc file is included after it because the Q_OBJECT class is defined in a
// .cpp file, and its generated code needs the full class definition above it.
QTEST_GUILESS_MAIN(TestDovelConst)
#include "test_dovelconst.moc"
