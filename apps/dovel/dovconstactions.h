/*
 * Defines the texts that name actions and docks, in three runs: canvas actions, main window
 * actions and docks. The constants have internal linkage and are built during static
 * initialisation, in the order written here. A static object defined after the include in the same
 * source file can therefore use them, but one in another file can't count on this file's copies
 * being ready. Compare them by text, never by address, as each copy is a separate QString. The
 * compiler checks neither spelling nor uniqueness of a text, so a new one has to be compared with
 * the list by hand.
 */
#pragma once

// Action identifiers (action object names) and dock names of the authoring program.
// Each including source file holds its own copies.

#include <QString>

namespace dovconst {

// Identifiers of canvas actions; each equals the name of a class (not always the one using it).
static const QString kActRenameNodeAction = QString::fromUtf8("RenameNodeAction");
// In both action runs the constant's name is kAct followed by the text, letter for letter, so a
// search for the text finds the constant and its uses too. Keep to this when adding one.
static const QString kActConnectTransformerAction = QString::fromUtf8("ConnectTransformerAction");
static const QString kActShowHideSummaryAnnotationAction =
    QString::fromUtf8("ShowHideSummaryAnnotationAction");
static const QString kActEditSummaryAnnotationAction = QString::fromUtf8("EditSummaryAnnotationAction");
static const QString kActCreateCustomTransformerAction = QString::fromUtf8("CreateCustomTransformerAction");
static const QString kActZoomToObjectAction = QString::fromUtf8("ZoomToObjectAction");

// Identifiers of the main window's actions. Stored with the user's tool bar layout:
// never change a text.
static const QString kActFileNew = QString::fromUtf8("FileNew");
// What gets stored is the quoted text, not the C++ name: renaming a constant leaves saved layouts
// readable, while changing its text leaves their old entry without a matching action.
static const QString kActFileOpen = QString::fromUtf8("FileOpen");
static const QString kActFileClose = QString::fromUtf8("FileClose");
// Some texts begin with another whole text: "FileSave" starts both "FileSaveAs" and
// "FileSaveAsTemplate", and "FilePrint" starts "FilePrintPreview". Compare whole texts, since a
// startsWith() test would mix them up.
static const QString kActFileSave = QString::fromUtf8("FileSave");
static const QString kActFileSaveAs = QString::fromUtf8("FileSaveAs");
static const QString kActFilePageSetup = QString::fromUtf8("FilePageSetup");
static const QString kActFilePrint = QString::fromUtf8("FilePrint");
static const QString kActFilePrintPreview = QString::fromUtf8("FilePrintPreview");
static const QString kActFileExit = QString::fromUtf8("FileExit");
static const QString kActFileGenerate = QString::fromUtf8("FileGenerate");
static const QString kActFileTemplate = QString::fromUtf8("FileTemplate");
static const QString kActEditUndo = QString::fromUtf8("EditUndo");
static const QString kActEditRedo = QString::fromUtf8("EditRedo");
static const QString kActEditPaste = QString::fromUtf8("EditPaste");
// The place in this list says nothing about the group: this Tools entry stands between Edit and
// File ones. Only the text counts, so entries can be moved within the run without effect on stored
// layouts.
static const QString kActToolsVEXOptions = QString::fromUtf8("ToolsVEXOptions");
static const QString kActFileServerPublish = QString::fromUtf8("FileServerPublish");
static const QString kActFileServerRepublish = QString::fromUtf8("FileServerRepublish");
static const QString kActFileServerDownload = QString::fromUtf8("FileServerDownload");
static const QString kActFileDVDownload = QString::fromUtf8("FileDVDownload");
// Ends in "Action" like the canvas identifiers, as "ToolsExpressLinkLoadingAction" does further
// down, so that ending can't be used to tell the two runs apart.
static const QString kActFileServerDeploymentAction = QString::fromUtf8("FileServerDeploymentAction");
static const QString kActFileSaveAsTemplate = QString::fromUtf8("FileSaveAsTemplate");
static const QString kActFileExportMappingFile = QString::fromUtf8("FileExportMappingFile");
static const QString kActFileExportCustomTransformer = QString::fromUtf8("FileExportCustomTransformer");
static const QString kActFileExportCustomFormat = QString::fromUtf8("FileExportCustomFormat");
// Also the beginning of "FileRunFrom", "FileRunTo", "FileRunBetween" and "FileRunThis", but not of
// "FileRerun" or "FilePromptAndRun". Neither a prefix test nor a search for "Run" picks out
// exactly one kind of run.
static const QString kActFileRun = QString::fromUtf8("FileRun");
static const QString kActFilePromptAndRun = QString::fromUtf8("FilePromptAndRun");
static const QString kActFileRerun = QString::fromUtf8("FileRerun");
static const QString kActFileRunFrom = QString::fromUtf8("FileRunFrom");
static const QString kActFileRunTo = QString::fromUtf8("FileRunTo");
static const QString kActFileRunBetween = QString::fromUtf8("FileRunBetween");
static const QString kActFileRunThis = QString::fromUtf8("FileRunThis");
// The runs with inspection carry the prefix "Inspection", not "File", so code that handles all
// runs has to name them separately.
static const QString kActInspectionRunWithFullInspection =
    QString::fromUtf8("InspectionRunWithFullInspection");
static const QString kActInspectionOnSelection = QString::fromUtf8("InspectionOnSelection");
static const QString kActInspectionRunTranslationWithInspection =
    QString::fromUtf8("InspectionRunTranslationWithInspection");
static const QString kActFileStop = QString::fromUtf8("FileStop");
static const QString kActFileBatchDeploy = QString::fromUtf8("FileBatchDeploy");
static const QString kActFileSendTo = QString::fromUtf8("FileSendTo");
static const QString kActFileCompare = QString::fromUtf8("FileCompare");
// Has no group prefix such as "File" or "Edit"; code that sorts actions by the first word of the
// text needs a case for it.
static const QString kActToggleMerge = QString::fromUtf8("ToggleMerge");
static const QString kActEditSelectAll = QString::fromUtf8("EditSelectAll");
// Cut, copy and delete have "Node" in their texts while "EditPaste" and "EditSelectAll" do not. A
// text put together from "Edit" and a verb would miss these three.
static const QString kActEditNodeCut = QString::fromUtf8("EditNodeCut");
static const QString kActEditNodeCopy = QString::fromUtf8("EditNodeCopy");
static const QString kActEditNodeDelete = QString::fromUtf8("EditNodeDelete");
static const QString kActEditSendToFront = QString::fromUtf8("EditSendToFront");
static const QString kActEditSendToBack = QString::fromUtf8("EditSendToBack");
static const QString kActViewShowGrid = QString::fromUtf8("ViewShowGrid");
static const QString kActViewSnapToGrid = QString::fromUtf8("ViewSnapToGrid");
static const QString kActViewGridSettings = QString::fromUtf8("ViewGridSettings");
static const QString kActViewPageBreaks = QString::fromUtf8("ViewPageBreaks");
static const QString kActViewExpandCollapseAll = QString::fromUtf8("ViewExpandCollapseAll");
// Differs from the next text only by the word "Summary", and both are separate from the canvas
// run's "ShowHideSummaryAnnotationAction".
static const QString kActViewAnnotations = QString::fromUtf8("ViewAnnotations");
static const QString kActViewSummaryAnnotations = QString::fromUtf8("ViewSummaryAnnotations");
static const QString kActViewBookmarks = QString::fromUtf8("ViewBookmarks");
// The four texts from here to "ViewZoomOutMode" end in "Mode"; "ViewZoomExtents" and
// "ViewZoomLevel", which follow, do not.
static const QString kActViewActionMode = QString::fromUtf8("ViewActionMode");
static const QString kActViewPanMode = QString::fromUtf8("ViewPanMode");
static const QString kActViewZoomInMode = QString::fromUtf8("ViewZoomInMode");
static const QString kActViewZoomOutMode = QString::fromUtf8("ViewZoomOutMode");
static const QString kActViewZoomExtents = QString::fromUtf8("ViewZoomExtents");
static const QString kActViewZoomLevel = QString::fromUtf8("ViewZoomLevel");
static const QString kActViewMaximizeCanvas = QString::fromUtf8("ViewMaximizeCanvas");
static const QString kActViewFullScreen = QString::fromUtf8("ViewFullScreen");
static const QString kActViewFeatureCounts = QString::fromUtf8("ViewFeatureCounts");
static const QString kActViewWindowsStartTab = QString::fromUtf8("ViewWindowsStartTab");
// Written with "Window" where the entries before and after have "Windows". The difference is part
// of the stored text, so it has to stay.
static const QString kActViewWindowBrelkBrowser = QString::fromUtf8("ViewWindowBrelkBrowser");
static const QString kActViewToolbar = QString::fromUtf8("ViewToolbar");
static const QString kActViewWindowsStatusBar = QString::fromUtf8("ViewWindowsStatusBar");
static const QString kActInsertConstant = QString::fromUtf8("InsertConstant");
static const QString kActInsertParameterReference = QString::fromUtf8("InsertParameterReference");
// The only text with the prefix "Node", though it stands among the Insert entries.
static const QString kActNodeAddAnnotationNode = QString::fromUtf8("NodeAddAnnotationNode");
static const QString kActInsertInspector = QString::fromUtf8("InsertInspector");
static const QString kActInsertBookmark = QString::fromUtf8("InsertBookmark");
// This text and the next two begin with the whole of "InsertTransformer", defined just after them,
// so here too only a comparison of whole texts tells them apart.
static const QString kActInsertTransformerInput = QString::fromUtf8("InsertTransformerInput");
static const QString kActInsertTransformerOutput = QString::fromUtf8("InsertTransformerOutput");
static const QString kActInsertTransformerLoop = QString::fromUtf8("InsertTransformerLoop");
static const QString kActInsertTransformer = QString::fromUtf8("InsertTransformer");
static const QString kActReadersAddReader = QString::fromUtf8("ReadersAddReader");
// Stands among the reader entries without their "Readers" prefix, so a filter on that prefix
// passes it by.
static const QString kActImportFeatureTypes = QString::fromUtf8("ImportFeatureTypes");
static const QString kActReadersUpdateFeatureTypes = QString::fromUtf8("ReadersUpdateFeatureTypes");
static const QString kActReadersEnableDisableFeatureTypes =
    QString::fromUtf8("ReadersEnableDisableFeatureTypes");
static const QString kActReadersRemoveFeatureTypes = QString::fromUtf8("ReadersRemoveFeatureTypes");
static const QString kActReadersRemoveReader = QString::fromUtf8("ReadersRemoveReader");
// Extends "ReadersAddReader" by a suffix; a prefix test for the shorter text matches this one as
// well.
static const QString kActReadersAddReaderAsResource = QString::fromUtf8("ReadersAddReaderAsResource");
static const QString kActWritersAddWriter = QString::fromUtf8("WritersAddWriter");
// Singular "FeatureType", unlike the update, enable, remove and move texts around it, which are
// plural.
static const QString kActWritersAddFeatureType = QString::fromUtf8("WritersAddFeatureType");
static const QString kActWritersUpdateFeatureTypes = QString::fromUtf8("WritersUpdateFeatureTypes");
static const QString kActWritersEnableDisableFeatureTypes =
    QString::fromUtf8("WritersEnableDisableFeatureTypes");
static const QString kActWritersRemoveFeatureTypes = QString::fromUtf8("WritersRemoveFeatureTypes");
static const QString kActWritersRemoveWriter = QString::fromUtf8("WritersRemoveWriter");
// Readers and writers are not mirror images: this text and "WritersRedirectToInspectorApplication"
// have no Readers counterpart here. Swapping the prefix of one text does not always give another
// valid one.
static const QString kActWritersMoveFeatureTypes = QString::fromUtf8("WritersMoveFeatureTypes");
static const QString kActWritersRedirectToInspectorApplication =
    QString::fromUtf8("WritersRedirectToInspectorApplication");
// Not interchangeable with "InsertTransformer" or "ToolsDragAndInsertTransformer": these are three
// identifiers, and an action found by one is not found by the others.
static const QString kActTransformersAddTransformer = QString::fromUtf8("TransformersAddTransformer");
static const QString kActInspectionToggleInspectionPoint =
    QString::fromUtf8("InspectionToggleInspectionPoint");
static const QString kActInspectionEnableInspectionPoint =
    QString::fromUtf8("InspectionEnableInspectionPoint");
static const QString kActInspectionDisableInspectionPoint =
    QString::fromUtf8("InspectionDisableInspectionPoint");
// Plural and without a verb, where the toggle, enable, disable and edit texts around it speak of a
// single inspection point.
static const QString kActInspectionAllInspectionPoints = QString::fromUtf8("InspectionAllInspectionPoints");
static const QString kActInspectionEditInspectionPoint = QString::fromUtf8("InspectionEditInspectionPoint");
static const QString kActToolsRemoveUnattached = QString::fromUtf8("ToolsRemoveUnattached");
static const QString kActToolsRemoveInspectors = QString::fromUtf8("ToolsRemoveInspectors");
static const QString kActToolsRemoveLoggers = QString::fromUtf8("ToolsRemoveLoggers");
static const QString kActToolsEditParameters = QString::fromUtf8("ToolsEditParameters");
static const QString kActToolsEditHeader = QString::fromUtf8("ToolsEditHeader");
static const QString kActToolsPurgeTemporaryFiles = QString::fromUtf8("ToolsPurgeTemporaryFiles");
static const QString kActToolsBrowseCoordinateSystems = QString::fromUtf8("ToolsBrowseCoordinateSystems");
static const QString kActToolsBrowseTransformations = QString::fromUtf8("ToolsBrowseTransformations");
static const QString kActToolsBrowseReadersAndWriters = QString::fromUtf8("ToolsBrowseReadersAndWriters");
static const QString kActToolsAlignLeft = QString::fromUtf8("ToolsAlignLeft");
static const QString kActToolsAlignRight = QString::fromUtf8("ToolsAlignRight");
static const QString kActToolsAlignTop = QString::fromUtf8("ToolsAlignTop");
static const QString kActToolsAlignBottom = QString::fromUtf8("ToolsAlignBottom");
// The two centre alignments name a direction, where the four before them name an edge. The
// spelling "Centers" belongs to the stored text.
static const QString kActToolsAlignCentersHorizontally = QString::fromUtf8("ToolsAlignCentersHorizontally");
static const QString kActToolsAlignCentersVertically = QString::fromUtf8("ToolsAlignCentersVertically");
static const QString kActToolsSpreadHorizontally = QString::fromUtf8("ToolsSpreadHorizontally");
static const QString kActToolsSpreadVertically = QString::fromUtf8("ToolsSpreadVertically");
static const QString kActToolsSizeToText = QString::fromUtf8("ToolsSizeToText");
static const QString kActToolsSizeFixed = QString::fromUtf8("ToolsSizeFixed");
static const QString kActToolsLaunchInspector = QString::fromUtf8("ToolsLaunchInspector");
static const QString kActToolsDragAndInsertTransformer = QString::fromUtf8("ToolsDragAndInsertTransformer");
static const QString kActToolsAutolayout = QString::fromUtf8("ToolsAutolayout");
// QString compares case-sensitively by default, so the capitals of "JSON" matter:
// "ToolsDumpWorkspaceInJson" would be a different action.
static const QString kActToolsDumpWorkspaceInJSON = QString::fromUtf8("ToolsDumpWorkspaceInJSON");
static const QString kActToolsExpressLinkLoadingAction = QString::fromUtf8("ToolsExpressLinkLoadingAction");
static const QString kActToolsDeleteRepositories = QString::fromUtf8("ToolsDeleteRepositories");
static const QString kActToolsDeleteRepositoryItems = QString::fromUtf8("ToolsDeleteRepositoryItems");
// Shortened to "Params", whereas "ToolsEditParameters" above spells the word out; copy the text
// rather than typing it from memory.
static const QString kActToolsDeleteDeploymentParams = QString::fromUtf8("ToolsDeleteDeploymentParams");
static const QString kActToolsDeleteWebConnections = QString::fromUtf8("ToolsDeleteWebConnections");
static const QString kActToolsDeleteDatabaseConnections = QString::fromUtf8("ToolsDeleteDatabaseConnections");
static const QString kActToolsDeleteDatabaseTypes = QString::fromUtf8("ToolsDeleteDatabaseTypes");

// Dock names: the object names of the main window's dock widgets (stored with the
// window layout).
static const QString kDockNavigator = QString::fromUtf8("navigator");
// Dock names are lower-case words with spaces, so unlike an action text they can't be had by
// cutting the prefix off the constant's name. Use the constant, as a name such as
// "TransformerGallery" would match no dock.
static const QString kDockTransformerGallery = QString::fromUtf8("transformer gallery");
static const QString kDockTranslationLog = QString::fromUtf8("translation log");
static const QString kDockOverview = QString::fromUtf8("overview");
// QMainWindow::restoreState() finds a dock by its object name, so the name has to be set before
// the layout is restored. A saved entry whose name no longer exists is not applied to any dock.
static const QString kDockFeatureTypeConnections = QString::fromUtf8("feature type connections");
static const QString kDockAttributeConnections = QString::fromUtf8("attribute connections");
static const QString kDockFeatureInspector = QString::fromUtf8("feature inspector");
static const QString kDockUndoView = QString::fromUtf8("undo view");
static const QString kDockLkDisplayView = QString::fromUtf8("lk display view");
static const QString kDockParameterEditor = QString::fromUtf8("parameter editor");
static const QString kDockTransformerDescription = QString::fromUtf8("transformer description");
static const QString kDockSchemaPreview = QString::fromUtf8("schema preview");
// A new dock needs a text that no other dock uses: two docks with the same object name can't be
// told apart in a saved layout.
static const QString kDockVisualPreviewFeatureInfo = QString::fromUtf8("visual preview feature info");

} // namespace dovconst
