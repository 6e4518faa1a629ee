/*
 * Fixes the words under which the programs store and find their settings: names of groups, keys,
 * and values that are compared as text. Several keys are short general words whose meaning depends
 * on the group they are read from. A changed text still compiles but no longer finds what was
 * stored under the old one. QStringLiteral places the characters in the binary that includes the
 * file, so building these strings needs no conversion, and a copy must not outlive a library that
 * is unloaded.
 */
#pragma once

// Settings group names, setting keys and fixed setting values shared by every
// program of the suite. Stored by users: never change a text. Static 16-bit texts, one
// copy per including source file.

#include <QString>

namespace dovconst {

// Names of settings objects, groups and lists.
static const QString kSettingVexMendrel = QStringLiteral("VEX Mendrel");
// The same word also begins keys further down, as in "Proxy Username". It cannot be dropped from
// them as a repetition, since the full key text is what was stored.
static const QString kSettingProxy = QStringLiteral("Proxy");
static const QString kSettingWriters = QStringLiteral("Writers");
static const QString kSettingVexTrellan = QStringLiteral("VEX Trellan");
static const QString kSettingReaders = QStringLiteral("Readers");
static const QString kSettingCoordSys = QStringLiteral("CoordSys");
// Ends in "CoordSys", which is a name of its own above, and "DefaultCoordSys" among the keys ends
// the same way. Match these names whole.
static const QString kSettingProjCoordSys = QStringLiteral("ProjCoordSys");
static const QString kSettingGTrans = QStringLiteral("GTrans");
// Group names follow no single pattern: "Quick Add" and "Window States" have spaces,
// "BackgroundMap" and "StatusBar" have none. Use the constant rather than deriving the text from
// its name.
static const QString kSettingQuickAdd = QStringLiteral("Quick Add");
static const QString kSettingWindowStates = QStringLiteral("Window States");
static const QString kSettingRecentTemplateList = QStringLiteral("Recent Template List");
// Not the same as kSettingStatistics, whose text is "Statistics" and which stands among the values
// below.
static const QString kSettingStats = QStringLiteral("Stats");
static const QString kSettingReproject = QStringLiteral("Reproject");
// Also the beginning of three keys below, such as "BackgroundMapRendering". A prefix test with
// this name would accept those as well.
static const QString kSettingBackgroundMap = QStringLiteral("BackgroundMap");
static const QString kSettingConcurrency = QStringLiteral("Concurrency");
static const QString kSettingDisplayProperty = QStringLiteral("DisplayProperty");
static const QString kSettingFilterFeatures = QStringLiteral("FilterFeatures");
static const QString kSettingGraphicsView = QStringLiteral("GraphicsView");
static const QString kSettingLocationMarkerWidget = QStringLiteral("LocationMarkerWidget");
// A short name that also begins a run of keys such as "Log Counts" and "Log Warnings". A prefix
// search for it over mixed names would return the group and those keys together.
static const QString kSettingLog = QStringLiteral("Log");
static const QString kSettingStatusBar = QStringLiteral("StatusBar");
static const QString kSettingTabBar = QStringLiteral("TabBar");

// Setting keys.
static const QString kSettingAddAnnotationOnNew = QStringLiteral("Add Annotation on New");
// Has no spaces, while the next key, "Allow Source Feature Type Editing", has them. Making the
// spelling uniform would cut users off from values they have already stored.
static const QString kSettingAllowAreaFilling = QStringLiteral("AllowAreaFilling");
static const QString kSettingAllowSourceFeatureTypeEditing =
    QStringLiteral("Allow Source Feature Type Editing");
static const QString kSettingAnimatedSplashScreen = QStringLiteral("Animated Splash Screen");
static const QString kSettingAnnotationFont = QStringLiteral("Annotation Font");
// Only the first word is capitalised, as in "Save log file" and "Prompt on run". In a store that
// distinguishes case, "Append Log File" would be a different entry.
static const QString kSettingAppendLogFile = QStringLiteral("Append log file");
static const QString kSettingBackgroundColor = QStringLiteral("BackgroundColor");
static const QString kSettingBackgroundMapCoordSysReading = QStringLiteral("BackgroundMapCoordSysReading");
static const QString kSettingBackgroundMapRendering = QStringLiteral("BackgroundMapRendering");
static const QString kSettingBackgroundMapSchemaReading = QStringLiteral("BackgroundMapSchemaReading");
static const QString kSettingBreakpointRunMode = QStringLiteral("Breakpoint Run Mode");
static const QString kSettingBufferGroup = QStringLiteral("BufferGroup");
static const QString kSettingConnectAfterQuickAdd = QStringLiteral("Connect After Quick Add");
static const QString kSettingCreateSummaryAnnotations = QStringLiteral("Create Summary Annotations");
static const QString kSettingDatasetRendering = QStringLiteral("DatasetRendering");
static const QString kSettingDataAwareAuthoringEnabled = QStringLiteral("DataAware Authoring Enabled");
// The first of three limits with similar texts: unique values, value length and features to read.
// "Maximum" is spelt out here, while "Max Features to Log" shortens it, so the form cannot be
// guessed.
static const QString kSettingDataAwareMaximumUniqueValues = QStringLiteral("DataAware Maximum Unique Values");
static const QString kSettingDataAwareMaximumValueLength = QStringLiteral("DataAware Maximum Value Length");
static const QString kSettingDataAwareMaximumFeaturesToRead =
    QStringLiteral("DataAware Maximum Features to Read");
// Light and dark have a key each. Code that writes only one of them leaves the other color as it
// was.
static const QString kSettingDefaultAnnotationColorLight = QStringLiteral("Default Annotation Color Light");
static const QString kSettingDefaultAnnotationColorDark = QStringLiteral("Default Annotation Color Dark");
static const QString kSettingDefaultCoordSys = QStringLiteral("DefaultCoordSys");
static const QString kSettingUseTempRendererOnly = QStringLiteral("UseTempRendererOnly");
static const QString kSettingDefaultNodeSize = QStringLiteral("Default Node Size");
static const QString kSettingLookrin = QStringLiteral("Lookrin");
static const QString kSettingDialogIDsToSkip = QStringLiteral("Dialog IDs to Skip");
static const QString kSettingDisableUpdates = QStringLiteral("DisableUpdates");
static const QString kSettingDisplayFullPrecision = QStringLiteral("DisplayFullPrecision");
static const QString kSettingDragAndInsertTransformer = QStringLiteral("Drag And Insert Transformer");
static const QString kSettingEmbeddedWorkspaceSearch = QStringLiteral("Embedded Workspace Search");
static const QString kSettingEnableAutoHideShowOnMouseOver =
    QStringLiteral("Enable AutoHide Show On Mouse Over");
// A general word that must be read inside the right group. kSettingNetworkingEnabled has the same
// text, and kSettingEnabledLowerCase differs only in its first letter.
static const QString kSettingEnabled = QStringLiteral("Enabled");
static const QString kSettingQuickConnect = QStringLiteral("Quick Connect");
static const QString kSettingFilledBookmarks = QStringLiteral("Filled Bookmarks");
// Host, port, user, repository and password have a key each, so a reader can find some present and
// others absent. Code that treats them as one connection has to deal with a missing part.
static const QString kSettingVexServerHost = QStringLiteral("VEX Server Host");
static const QString kSettingVexServerPort = QStringLiteral("VEX Server Port");
static const QString kSettingVexServerUser = QStringLiteral("VEX Server User");
static const QString kSettingVexServerRepository = QStringLiteral("VEX Server Repository");
// The text is the name of an entry, not a password. What is stored under it is secret, so keep the
// value out of any log when tracing settings.
static const QString kSettingVexServerPassword = QStringLiteral("VEX Server Password");
// Is the beginning of "VEX Server Connection Info", so compare it whole. "VEX Server Disconnected"
// is a key of its own, not merely the absence of this one.
static const QString kSettingVexServerConnection = QStringLiteral("VEX Server Connection");
static const QString kSettingVexServerConnectionInfo = QStringLiteral("VEX Server Connection Info");
static const QString kSettingVexServerDisconnected = QStringLiteral("VEX Server Disconnected");
static const QString kSettingFormat = QStringLiteral("Format");
static const QString kSettingFullInspectionMode = QStringLiteral("Full Inspection Mode");
// Grid and guide have matching keys for enabling, showing, color and gravity. Enabling and showing
// are separate entries, so one can be on while the other is off.
static const QString kSettingGridEnable = QStringLiteral("GridEnable");
static const QString kSettingGridShow = QStringLiteral("GridShow");
static const QString kSettingGridColor = QStringLiteral("GridColor");
// The size is kept in two entries that differ only in the last letter, H or V. Writing one leaves
// the other unchanged.
static const QString kSettingGridSizeH = QStringLiteral("GridSizeH");
static const QString kSettingGridSizeV = QStringLiteral("GridSizeV");
static const QString kSettingGridGravity = QStringLiteral("GridGravity");
static const QString kSettingGuideEnable = QStringLiteral("GuideEnable");
static const QString kSettingGuideShow = QStringLiteral("GuideShow");
static const QString kSettingGuideColor = QStringLiteral("GuideColor");
// Guides have a sensitivity where the grid has its two sizes. A loop that only swaps "Grid" for
// "Guide" in the key text would ask for entries such as "GuideSizeH", for which there is no
// constant here.
static const QString kSettingGuideSensitivity = QStringLiteral("GuideSensitivity");
static const QString kSettingGuideGravity = QStringLiteral("GuideGravity");
static const QString kSettingHelpWindowPosition = QStringLiteral("Help Window Position");
static const QString kSettingHelpPin = QStringLiteral("HelpPin");
static const QString kSettingHelpUrlUpdateInterval = QStringLiteral("HelpUrlUpdateInterval");
// Like the update interval above, the text names no unit. Reader and writer have to agree on it,
// and a change of unit would give a new meaning to numbers that users have already stored.
static const QString kSettingHelpUrlTesterTimeoutInterval = QStringLiteral("HelpUrlTesterTimeoutInterval");
static const QString kSettingHelpZoomFactor = QStringLiteral("Help Zoom Factor");
static const QString kSettingHideTourExercises = QStringLiteral("HideTourExercises");
static const QString kSettingInspectionTrigger = QStringLiteral("Inspection Trigger");
static const QString kSettingInputPortSelection = QStringLiteral("Input Port Selection");
static const QString kSettingDefaultSaveDirectoryTypeForNewWorkspaces =
    QStringLiteral("Default Save Directory Type For New Workspaces");
// Needs its group for its meaning, as do "Enabled", "Format" and "Visible".
static const QString kSettingLevel = QStringLiteral("Level");
static const QString kSettingLocationGroup = QStringLiteral("LocationGroup");
static const QString kSettingLogCounts = QStringLiteral("Log Counts");
static const QString kSettingLogDebugInformation = QStringLiteral("Log Debug Information");
static const QString kSettingLogTransformerContext = QStringLiteral("Log Transformer Context");
static const QString kSettingLogDisplaySavedState = QStringLiteral("Log Display Saved State");
static const QString kSettingLogErrors = QStringLiteral("Log Errors");
static const QString kSettingLogFont = QStringLiteral("Log Font");
static const QString kSettingLogInformation = QStringLiteral("Log Information");
static const QString kSettingLogStatistics = QStringLiteral("Log Statistics");
static const QString kSettingLogTimestampInformation = QStringLiteral("Log Timestamp Information");
static const QString kSettingLogWarnings = QStringLiteral("Log Warnings");
static const QString kSettingEditorCommand = QStringLiteral("Editor Command");
static const QString kSettingMainWindowPosition = QStringLiteral("Main Window Position");
static const QString kSettingMainWindowSavedBuild = QStringLiteral("Main Window Saved Build");
static const QString kSettingMainWindowLayout = QStringLiteral("Main Window Layout");
// A separate entry from "Main Window Layout". The word "Full" stands in the middle, so neither
// text is a prefix of the other.
static const QString kSettingMainWindowFullLayout = QStringLiteral("Main Window Full Layout");
// The underscores at both ends are part of the key. Trimming them, or adding the spaces its
// neighbours use, would name another entry.
static const QString kSettingRestoringWindowState = QStringLiteral("_RestoringWindowState_");
static const QString kSettingMarkCoordinates = QStringLiteral("MarkCoordinates");
static const QString kSettingMarkInsertionPoints = QStringLiteral("MarkInsertionPoints");
static const QString kSettingMarkEndNodes = QStringLiteral("MarkEndNodes");
static const QString kSettingAutomaticallyMatchBookmarkColor =
    QStringLiteral("Automatically Match Bookmark Color");
static const QString kSettingAnnotationMatchConnectionColor =
    QStringLiteral("Annotation Match Connection Color");
static const QString kSettingMaxFeaturesToLog = QStringLiteral("Max Features to Log");
static const QString kSettingMaxFeaturesToRecord = QStringLiteral("Max Features to Record");
// Three limits sound alike: "Max MRU", "Max Recent Files" and "Max Recent Menu Items". They are
// separate entries, and setting one does not alter the others.
static const QString kSettingMaxMru = QStringLiteral("Max MRU");
static const QString kSettingMaxRecentFiles = QStringLiteral("Max Recent Files");
static const QString kSettingMaxRecentMenuItems = QStringLiteral("Max Recent Menu Items");
static const QString kSettingMaxNumFeaturesReadForAttributeNames =
    QStringLiteral("MaxNumFeaturesReadForAttributeNames");
// Forms a pair with the minimum below. Since the two are stored separately, the settings can hold
// a minimum above the maximum; code that reads both has to settle that before using them as a
// range.
static const QString kSettingMaximumNumberOfRenderingProcesses =
    QStringLiteral("MaximumNumberOfRenderingProcesses");
static const QString kSettingMinimumNumberOfRenderingProcesses =
    QStringLiteral("MinimumNumberOfRenderingProcesses");
static const QString kSettingNad2783DatumShift = QStringLiteral("NAD2783 Datum Shift");
static const QString kSettingObjectConnectionStyle = QStringLiteral("Object Connection Style");
static const QString kSettingOutputPortSelection = QStringLiteral("Output Port Selection");
static const QString kSettingPromptWhenOldWorkspaces = QStringLiteral("Prompt when old workspaces");
static const QString kSettingPopupAttrs = QStringLiteral("Popup attrs");
static const QString kSettingPreferAdvancedStringBuilder = QStringLiteral("Prefer Advanced String Builder");
static const QString kSettingPreferAdvancedGQueryEditor = QStringLiteral("Prefer Advanced GQuery Editor");
static const QString kSettingPromptOnRun = QStringLiteral("Prompt on run");
static const QString kSettingProxyAuthenticationMethod = QStringLiteral("Proxy Authentication Method");
static const QString kSettingProxyServerRequireAuthentication =
    QStringLiteral("Proxy Server Require Authentication");
static const QString kSettingCustomProxyMap = QStringLiteral("Custom Proxy Map");
// As with the server password, this is only the entry's name. User name and password are separate
// entries, so one may be present without the other.
static const QString kSettingProxyPassword = QStringLiteral("Proxy Password");
static const QString kSettingProxySetting = QStringLiteral("Proxy Setting");
// A general key; the named database connections have their own, "Named Connection Db Use HKLM",
// defined near the end. HKLM is the machine-wide part of the Windows registry, so the word has its
// meaning on Windows.
static const QString kSettingUseHklm = QStringLiteral("Use HKLM");
static const QString kSettingProxyUsername = QStringLiteral("Proxy Username");
static const QString kSettingEnableOpenGLForWebview = QStringLiteral("Enable OpenGL For Webview");
static const QString kSettingRecentTemplates = QStringLiteral("Recent Templates");
static const QString kSettingRecoveryFileSaveTime = QStringLiteral("Recovery File Save Time");
static const QString kSettingReservedProcessForBackgroundMapEnabled =
    QStringLiteral("ReservedProcessForBackgroundMapEnabled");
static const QString kSettingReprojectDataset = QStringLiteral("ReprojectDataset");
static const QString kSettingSaveLogFile = QStringLiteral("Save log file");
static const QString kSettingSaveOnRun = QStringLiteral("Save on run");
static const QString kSettingSaveParameterValuesOnPromptAndRun =
    QStringLiteral("Save Parameter Values On Prompt And Run");
static const QString kSettingShowStartPage = QStringLiteral("Show Start Page");
static const QString kSettingStartPageDynamicContent = QStringLiteral("Start Page Dynamic Content");
static const QString kSettingShowToolButtonText = QStringLiteral("Show Tool Button Text");
static const QString kSettingShowTransformerVersion = QStringLiteral("Show Transformer Version");
static const QString kSettingShowTransformerFileName = QStringLiteral("Show Transformer File Name");
static const QString kSettingShowUnexpectedInputDialog = QStringLiteral("Show Unexpected Input Dialog");
static const QString kSettingShowWelcomePage = QStringLiteral("Show Welcome Page");
static const QString kSettingStartPageUrl = QStringLiteral("Start Page Url");
static const QString kSettingVexStrokingTolerance = QStringLiteral("VEX Stroking Tolerance");
static const QString kSettingSymbolGroup = QStringLiteral("SymbolGroup");
// The year is part of the key. The 2016 and 2023 texts are separate entries, so a value stored
// under one is not found under the other.
static const QString kSettingToolbar2016Plus = QStringLiteral("Toolbar2016Plus");
static const QString kSettingToolbar2023Plus = QStringLiteral("Toolbar2023Plus");
static const QString kSettingDovelToolbarLayout = QStringLiteral("DovelToolbarLayout");
// QString treats "enabled" and "Enabled" as unequal, whereas the Windows registry ignores case in
// its names. There, this key and kSettingEnabled would meet in one entry if used in the same
// group.
static const QString kSettingEnabledLowerCase = QStringLiteral("enabled");
static const QString kSettingTranslationPriority = QStringLiteral("Translation Priority");
static const QString kSettingTextEditor = QStringLiteral("Text Editor");
static const QString kSettingTextGroup = QStringLiteral("TextGroup");
static const QString kSettingTextTruncationMethod = QStringLiteral("Text Truncation Method");
static const QString kSettingTerminateOnRejectedFeatures = QStringLiteral("Terminate On Rejected Features");
static const QString kSettingTriedLinkStyleUpdate = QStringLiteral("TriedLinkStyleUpdate");
// The text has a dot that the constant's name cannot show: it ends in "24.0", not "240". It also
// begins with the whole of the key above, and a value under one says nothing about the other.
static const QString kSettingTriedLinkStyleUpdate240 = QStringLiteral("TriedLinkStyleUpdate24.0");
static const QString kSettingTransparentAnnotations = QStringLiteral("Transparent Annotations");
static const QString kSettingUseClassicRubberbandSelection =
    QStringLiteral("Use Classic Rubberband Selection");
static const QString kSettingUseOnlyLocalHelp = QStringLiteral("UseOnlyLocalHelp");
static const QString kSettingVisible = QStringLiteral("Visible");
// Close to "Visible" above but a different key; the two agree only in their first five letters.
static const QString kSettingVisibility = QStringLiteral("Visibility");
static const QString kSettingWorldCoordinateReprojection = QStringLiteral("WorldCoordinateReprojection");
static const QString kSettingCurrentDovelTheme = QStringLiteral("Current Dovel Theme");
static const QString kSettingCustomBookmarkPalette = QStringLiteral("Custom Bookmark Palette");
static const QString kSettingLinkStyles = QStringLiteral("Link Styles");
// Is also the end of "Custom Bookmark Palette" above, so a contains() test with this text would
// match both keys.
static const QString kSettingBookmarkPalette = QStringLiteral("Bookmark Palette");
static const QString kSettingReplaceSpacesWithTabs = QStringLiteral("Replace Spaces With Tabs");
static const QString kSettingWorkspaceFont = QStringLiteral("Workspace Font");
static const QString kSettingSpaceCountWhenReplaceTabs = QStringLiteral("Space Count When Replace Tabs");
static const QString kSettingWebFileCacheSize = QStringLiteral("Web File Cache Size");
// Starts with the words "Quick Add", as do the sort mode and search mode keys, but the category
// filter puts "Show" first. A scan by prefix would miss that one, and "Connect After Quick Add" as
// well.
static const QString kSettingQuickAddTrustFilter = QStringLiteral("Quick Add Trust Filter");
static const QString kSettingShowQuickAddCategoryFilter = QStringLiteral("Show Quick Add Category Filter");
static const QString kSettingQuickAddSortMode = QStringLiteral("Quick Add Sort Mode");
static const QString kSettingEnableAiAssist = QStringLiteral("Enable AI Assist");
static const QString kSettingQuickAddSearchMode = QStringLiteral("Quick Add Search Mode");

// Mostly fixed setting values.
static const QString kSettingOmbrel = QStringLiteral("OMBREL");
static const QString kSettingOmbrelmapPro = QStringLiteral("OmbrelmapPro");
static const QString kSettingVersion = QStringLiteral("Version");
static const QString kSettingOmbrelOmbrelmapCompatibility = QStringLiteral("OMBREL Ombrelmap Compatibility");
static const QString kSettingSelection = QStringLiteral("Selection");
static const QString kSettingUser = QStringLiteral("User");
static const QString kSettingEmbedded = QStringLiteral("Embedded");
static const QString kSettingExternal = QStringLiteral("External");
static const QString kSettingCustom = QStringLiteral("Custom");
// Compare these port values in full, spaces included. "First Port" and "First Unused Port" share
// their first word, so a test on the beginning cannot tell them apart.
static const QString kSettingFirstPort = QStringLiteral("First Port");
static const QString kSettingFirstUnusedPort = QStringLiteral("First Unused Port");
static const QString kSettingAllPorts = QStringLiteral("All Ports");
// A text, not a bool. It matches what Qt gives when a QVariant holding true is turned into a
// string, in lower case; an exact comparison with "True" fails.
static const QString kSettingTrue = QStringLiteral("true");
static const QString kSettingFalse = QStringLiteral("false");
static const QString kSettingYes = QStringLiteral("YES");
// Has to be compared as text. QVariant::toBool() takes a string as false only when it is empty,
// "0" or "false" in some mix of case, so "NO" would come out as true. For the same reason the YES
// and NO pair cannot stand in for the true and false pair above.
static const QString kSettingNo = QStringLiteral("NO");
static const QString kSettingWorkspace = QStringLiteral("Workspace");
static const QString kSettingData = QStringLiteral("Data");
// The three levels are plain words without a rank. Sorted as text they come out as "High", "Low",
// "Normal", so code that needs an order has to supply its own.
static const QString kSettingNormal = QStringLiteral("Normal");
static const QString kSettingHigh = QStringLiteral("High");
static const QString kSettingLow = QStringLiteral("Low");
static const QString kSettingLeft = QStringLiteral("Left");
static const QString kSettingRight = QStringLiteral("Right");
static const QString kSettingCenter = QStringLiteral("Center");
// Lower case throughout, the country included, as in the next value; an exact comparison with
// "Canada Only" fails.
static const QString kSettingCanadaOnly = QStringLiteral("canada only");
static const QString kSettingUsaOnly = QStringLiteral("usa only");
static const QString kSettingDefault = QStringLiteral("Default");
// One word without a space, whereas the proxy values below are written with spaces.
static const QString kSettingDarkMode = QStringLiteral("DarkMode");
static const QString kSettingDeuteranopia = QStringLiteral("Deuteranopia");
static const QString kSettingUseSystemProxy = QStringLiteral("Use System Proxy");
static const QString kSettingNoProxy = QStringLiteral("No Proxy");
// The capitals matter when this is compared with ==. Where the other side may use a different
// case, compare with Qt::CaseInsensitive rather than changing this text.
static const QString kSettingShape = QStringLiteral("SHAPE");
static const QString kSettingStatistics = QStringLiteral("Statistics");
// Begins with a small letter, like "product" below and unlike the values just above. Both are
// matched as written.
static const QString kSettingPlatform = QStringLiteral("platform");
static const QString kSettingProduct = QStringLiteral("product");

// Further setting keys.
static const QString kSettingNamedConnectionDbUseHklm = QStringLiteral("Named Connection Db Use HKLM");
static const QString kSettingShowAttributesWhenConnectingToWriter =
    QStringLiteral("Show Attributes When Connecting To Writer");
// CS-Map and PROJ are two coordinate system libraries, and these texts keep the libraries' own
// spelling, hyphen and capitals included. "PROJ" is therefore not the "Proj" that begins
// "ProjCoordSys".
static const QString kSettingCsMap = QStringLiteral("CS-Map");
static const QString kSettingProj = QStringLiteral("PROJ");
static const QString kSettingNetworking = QStringLiteral("Networking");
// Repeats the text of kSettingEnabled. The constant's name ties it to networking, but the key
// itself is only "Enabled", so reading it in the wrong group may return some other switch.
static const QString kSettingNetworkingEnabled = QStringLiteral("Enabled");
// The text gives no unit for the size, so the code that writes the number and the code that reads
// it must use the same one.
static const QString kSettingGridCacheMaximumSize = QStringLiteral("Grid Cache Maximum Size");
static const QString kSettingCdnEndpoint = QStringLiteral("CDN Endpoint");
static const QString kSettingUseDeprecatedOpenGLWidget = QStringLiteral("Use deprecated OpenGL widget");
// One unbroken word, unlike the spaced key before it. Here the constant's name is the text with
// kSetting in front, but that does not hold for keys in general, as "TriedLinkStyleUpdate24.0"
// shows.
static const QString kSettingWorkspaceComparisonNumCompareSessions =
    QStringLiteral("WorkspaceComparisonNumCompareSessions");

} // namespace dovconst
