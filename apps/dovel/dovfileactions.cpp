/*
 * Implements File commands as small actions that read shared state and pass the work on. The
 * updateState() methods look at the main window, the tab view and the active document through the
 * helpers below, which give a fixed answer when one of these is missing. New, Open and Generate
 * ask confirmExitCompare() before they go on, so a refusal leaves the comparison as it is. The
 * onTriggered() methods fetch their controller, window or holder afresh and do nothing with it
 * when it is null; only Stop keeps the window it was built with.
 */
#include "dovfileactions.h"

#include "customtransformerexport.h"
#include "dovfilesaveastemplateactioncreationcontroller.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovdiffmanager.h"
#include "dovmainwindow.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"
#include "filedialogfilter.h"

#include "dovoperation.h"
#include "dovplatform.h"
#include "dovsubdoc.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexres/qvexresourcemanager.h"
#include "vessenconnectionwidget.h"
#include "vexuicore/settingsmanager.h"

#include <QLabel>

QString pipeFilterToQtFilter(const QString& spec) { return dialogFilterFromDescription(spec); }

namespace dovfileactions {

void setEnabledIfChanged(QAction* action, bool enabled)
{
  if (action->isEnabled() != enabled)
    action->setEnabled(enabled);
}

// A missing window or tab widget counts as the start page, which keeps the save and export
// commands that ask this disabled while there is nothing to show.
bool isStartPageCurrent()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  return !view || view->isStartPageCurrent();
}

bool isThreeWayComparison()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->diffManager() && window->diffManager()->hasComparison();
}

// Without a main window nothing counts as running, so Open and Close are not held back by this
// test.
bool isTranslationRunning()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->isTranslationRunning();
}

// Portable text gives the same spelling on every platform and in every language, so Ctrl+N turns
// "Create Workspace (%0)" into "Create Workspace (Ctrl+N)".
QString tipWithShortcut(const QString& tip, const QKeySequence& keys)
{
  return tip.arg(keys.toString(QKeySequence::PortableText), 0, QLatin1Char(' '));
}

} // namespace dovfileactions

using namespace dovfileactions;

namespace {

DovDiffManager* diffManager()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window ? window->diffManager() : nullptr;
}

// Returns true when the caller may go on. Without a diff manager there is no comparison to leave,
// so no question is asked.
bool confirmExitCompare(const QString& question)
{
  DovDiffManager* manager = diffManager();
  return !manager || manager->confirmExitCompare(question);
}

// Null while no document is ready. The updateState() methods that use it treat null as a reason to
// disable the action.
DovSuperDoc* activeDocument() { return DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr; }

void setTips(QAction* action, const QString& tip, const QString& statusTip)
{
  action->setToolTip(tip);
  action->setStatusTip(statusTip);
}

} // namespace

// New

DovFileNewAction::DovFileNewAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("document-new"), qvexres::Icon::kGenericNew, tr("&New..."),
                                  dovconst::kActFileNew, parent),
      IAddToToolBarAction(true)
{
  // The shortcut must be set before the tips, because the next line reads shortcut() to fill in
  // the tool tip. The tip is plain text from then on, so a later change of shortcut does not reach
  // it.
  setShortcut(QKeySequence::New);
  setTips(this, tipWithShortcut(tr("Create Workspace (%0)"), shortcut()), tr("Create a new workspace"));
}

void DovFileNewAction::updateState()
{
  setVisible(DovApp::notEditingEtlTool());
  setEnabledIfChanged(this, !isThreeWayComparison());
}

void DovFileNewAction::onTriggered()
{
  // onTriggered() is public and can be called directly, so the disabled state is checked here as
  // well.
  if (!isEnabled())
    return;
  // Asked before the document is touched, so that answering no leaves everything as it was.
  if (!confirmExitCompare(tr("Opening a file exits the Compare Workspaces tool. Do you want to continue?")))
    return;
  DovApp::reopenMainDocument();
}

// Open

DovFileOpenAction::DovFileOpenAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("document-open"), qvexres::Icon::kGenericOpen,
                                  tr("&Open..."), dovconst::kActFileOpen, parent),
      IAddToToolBarAction(true)
{
  setShortcut(QKeySequence::Open);
  setTips(this, tipWithShortcut(tr("Open (%0)"), shortcut()), tr("Open an existing workspace"));
}

void DovFileOpenAction::updateState()
{
  // Visibility has to be set first, since the enabled state on the next line depends on
  // isVisible(). A hidden Open is therefore disabled too.
  setVisible(DovApp::notEditingEtlTool());
  setEnabledIfChanged(this, isVisible() && !isTranslationRunning() && !isThreeWayComparison());
}

QString DovFileOpenAction::openFilter()
{
  // Two pairs of description and patterns give two filter entries, the program's own files first.
  // The static is filled on the first call, so its texts stay in the language in force at that
  // moment.
  static const QString filter = pipeFilterToQtFilter(
      tr("VEX Dovel Files") +
      QStringLiteral(" (*.vxw *.vds *.vxt *.vxwt *.vxtj *.vpkg)|*.vxw *.vds *.vxt *.vxwt *.vxtj *.vpkg|") +
      tr("All Files") + QStringLiteral(" (*)|*"));
  return filter;
}

void DovFileOpenAction::onTriggered()
{
  if (!isEnabled())
    return;
  if (!confirmExitCompare(
          QObject::tr("Opening a file will result in exiting Compare mode. Do you want to continue?")))
    return;
  QWidget* parent = ownerWidget();
  const QString path = QVEXSelectFileToOpen(parent, tr("Open"), QString(), openFilter());
  // An empty path means that the dialog was cancelled.
  if (path.isEmpty())
    return;
  if (DovSuperDocHolder* holder = DovApp::superDocHolder())
    holder->openFile(path, -1);
}

// Generate

DovFileGenerateAction::DovFileGenerateAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kWorkspaceGenerate, tr("&Generate Workspace..."),
                                  dovconst::kActFileGenerate, parent),
      IAddToToolBarAction(true)
{
  setShortcut(QKeySequence(tr("Ctrl+Shift+N")));
  setTips(this, tr("Automatically generates a new workspace based on the selected reader and writer dataset"),
          tr("Generate workspace"));
  // The short label is what tool buttons show, while the menu entry keeps the full text.
  setIconText(tr("Generate"));
}

void DovFileGenerateAction::updateState()
{
  setVisible(DovApp::notEditingEtlTool());
  setEnabledIfChanged(this, !isThreeWayComparison());
}

void DovFileGenerateAction::onTriggered()
{
  // The question comes before the holder is fetched, so a refusal starts no generation.
  if (!confirmExitCompare(
          tr("Generating a workspace will result in exiting Compare mode. Do you want to continue?")))
    return;
  if (DovSuperDocHolder* holder = DovApp::superDocHolder())
    holder->generateWorkspace(QString());
}

// Template

DovFileTemplateAction::DovFileTemplateAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kWorkspaceFromTemplate, tr("Wor&kspace from Template..."),
                                  dovconst::kActFileTemplate, parent),
      IAddToToolBarAction(false)
{
  setTips(this, tr("Creates a workspace from a template file or Brelk template"),
          tr("Workspace from template"));
  setIconText(tr("Template"));
}

void DovFileTemplateAction::updateState()
{
  setVisible(DovApp::notEditingEtlTool());
  setEnabledIfChanged(this, !isThreeWayComparison());
}

void DovFileTemplateAction::onTriggered() { DovApp::showTemplateBrowser(); }

// Close

DovFileCloseAction::DovFileCloseAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Close"), dovconst::kActFileClose, parent)
{
  setTips(this, tr("Close"), tr("Close the current workspace"));
}

void DovFileCloseAction::updateState()
{
  setVisible(DovApp::notEditingEtlTool());
  // Closing is held back while a translation runs, and also while the action is hidden.
  setEnabledIfChanged(this, isVisible() && !isTranslationRunning());
}

void DovFileCloseAction::onTriggered()
{
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->closeDocument(false);
}

// Save

DovFileSaveAction::DovFileSaveAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("document-save"), qvexres::Icon::kGenericSave, tr("&Save"),
                                  dovconst::kActFileSave, parent),
      IAddToToolBarAction(true)
{
  setShortcut(QKeySequence::Save);
  setTips(this, tipWithShortcut(tr("Save (%0)"), shortcut()), tr("Save the active workspace"));
}

void DovFileSaveAction::updateState()
{
  // Starts from disabled, so the start page needs no branch of its own. Save does not touch its
  // visibility, unlike Save As.
  bool enabled = false;
  if (!isStartPageCurrent()) {
    DovSuperDoc* doc = activeDocument();
    // A document without an operation stack, or with an unmodified one, is not the end of the
    // matter: control falls to the canvas test below. An unchanged workspace with a text still
    // being edited in place thus enables Save.
    if (doc && doc->operationStack && doc->operationStack->isModified()) {
      enabled = true;
    } else if (DovMainWindow* window = DovApp::mainWindow()) {
      // An in-place edit not yet committed counts as a change to save.
      DovCanvas* canvas = window->tabWidget() ? window->tabWidget()->currentCanvas() : nullptr;
      enabled = canvas && canvas->hasPendingEdits();
    }
  }
  setEnabledIfChanged(this, enabled);
}

void DovFileSaveAction::onTriggered()
{
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->save();
  // The title is refreshed after the save and whatever its outcome, since no result is read here.
  if (DovMainWindow* window = DovApp::mainWindow())
    window->updateFrameTitle();
}

// Save As

DovFileSaveAsAction::DovFileSaveAsAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Save &As..."), dovconst::kActFileSaveAs, parent)
{
  // Themed icon only: no resource icon of its own.
  setIcon(QIcon::fromTheme(QStringLiteral("document-save-as")));
  setShortcut(QKeySequence::SaveAs);
  setTips(this, tipWithShortcut(tr("Save As (%0)"), shortcut()),
          tr("Save the active workspace with a new name"));
}

void DovFileSaveAsAction::updateState()
{
  setVisible(DovApp::notEditingEtlTool());
  DovSuperDoc* doc = activeDocument();
  // The -1 for a missing document fails the range test below, so no separate null test is needed.
  // Types 0, 1 and 2 can be saved under a new name; a type of 3 would leave the action disabled.
  const int type = doc ? doc->documentType() : -1;
  setEnabledIfChanged(this, isVisible() && !isStartPageCurrent() && type >= 0 && type <= 2);
}

void DovFileSaveAsAction::onTriggered()
{
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->saveAs();
  if (DovMainWindow* window = DovApp::mainWindow())
    window->updateFrameTitle();
}

// Save As Template

DovFileSaveAsTemplateAction::DovFileSaveAsTemplateAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Save As Te&mplate..."), dovconst::kActFileSaveAsTemplate, parent),
      IAddToToolBarAction(true)
{
  setTips(this, tr("Save As Template"), tr("Save the active document as a template"));
  setIconText(tr("Template"));
}

void DovFileSaveAsTemplateAction::updateState()
{
  setVisible(DovApp::notEditingEtlTool());
  setEnabledIfChanged(this, isVisible() && !isStartPageCurrent());
}

void DovFileSaveAsTemplateAction::onTriggered()
{
  DovSuperDoc* workspace = DovApp::activeDocument();
  if (!workspace)
    return;
  // The controller is a local, so it is gone once this method returns.
  DovFileSaveAsTemplateActionCreationController controller;
  workspace->fileSaveAsTemplate(controller);
}

// Export As Custom Transformer

DovFileExportCustomTransformerAction::DovFileExportCustomTransformerAction(QObject* parent)
    : DovFileExportCustomTransformerAction(nullptr, parent)
{}

DovFileExportCustomTransformerAction::DovFileExportCustomTransformerAction(DovDoc* document, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Export As Custom &Transformer..."),
                                  dovconst::kActFileExportCustomTransformer, parent),
      m_document(document)
{
  // A null document, as passed by the menu's constructor, makes the action follow the current tab.
  // A given document is held as a plain pointer and not owned, so it must outlive the action.
  setTips(this, tr("Export As Custom Transformer"), tr("Export the active document as a custom transformer"));
}

// The fixed document wins over the current tab. The result is null when there is neither, and both
// callers pass it through a dynamic_cast, which accepts null.
DovDoc* DovFileExportCustomTransformerAction::target() const
{
  if (m_document)
    return m_document;
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->tabWidget() ? window->tabWidget()->currentDocument() : nullptr;
}

void DovFileExportCustomTransformerAction::updateState()
{
  // The cast yields null for a missing document as well as for one that is not a DovSubDoc, such
  // as a main document, and either disables the export.
  setEnabledIfChanged(this, dynamic_cast<DovSubDoc*>(target()) != nullptr);
}

void DovFileExportCustomTransformerAction::onTriggered()
{
  // The current tab may have changed since the last poll, so the state is brought up to date
  // before isEnabled() is relied on.
  updateState();
  if (auto* sub = dynamic_cast<DovSubDoc*>(target()); sub && isEnabled())
    exportCustomTransformer(sub);
}

// Export As Custom Format

DovFileExportCustomFormatAction::DovFileExportCustomFormatAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Export As C&ustom Format..."), dovconst::kActFileExportCustomFormat,
                                  parent)
{
  setTips(this, tr("Export As Custom Format"), tr("Export this workspace as a custom format"));
}

void DovFileExportCustomFormatAction::updateState()
{
  bool enabled = false;
  DovSuperDoc* doc = activeDocument();
  if (doc && !isStartPageCurrent()) {
    const int type = doc->documentType();
    DovMainDoc* main = doc->mainDocument();
    // Needs at least one reader and at most one writer. Two readers with one writer pass, and so
    // do readers with no writer, but two writers do not. Type 1 is refused here although Save As
    // accepts it.
    enabled = (type == 0 || type == 2) && main && !main->readers().isEmpty() && main->writers().size() <= 1;
  }
  setEnabledIfChanged(this, enabled);
}

void DovFileExportCustomFormatAction::onTriggered()
{
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->exportCustomFormat();
}

// Server

DovFileServerPublishAction::DovFileServerPublishAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kVessenPublish, tr("Publish to &Vessen..."),
                                  dovconst::kActFileServerPublish, parent),
      IAddToToolBarAction(true)
{
  setTips(this, tr("Publish to Vessen"), tr("Publish content to Vessen"));
  setIconText(tr("Publish"));
}

void DovFileServerPublishAction::updateState()
{
  // Shown on every poll, without the notEditingEtlTool() test that hides New, Open and others.
  // Only the enabled state varies, and the window decides it.
  setVisible(true);
  DovMainWindow* window = DovApp::mainWindow();
  setEnabledIfChanged(this, window && window->canPublishToServer());
}

void DovFileServerPublishAction::onTriggered()
{
  if (DovMainWindow* window = DovApp::mainWindow())
    window->publishToServer();
}

DovFileServerRepublishAction::DovFileServerRepublishAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kVessenRepublish, tr("Republ&ish to Vessen"),
                                  dovconst::kActFileServerRepublish, parent),
      IAddToToolBarAction(true)
{
  setTips(this, tr("Republish to Vessen"), tr("Publish this workspace to Vessen (without prompting)"));
  setIconText(tr("Republish"));
}

void DovFileServerRepublishAction::updateState()
{
  setVisible(true);
  DovSuperDoc* doc = activeDocument();
  // Republishing asks nothing, so it is offered only for a document already marked as published.
  setEnabledIfChanged(this, doc && doc->publishedToServer);
}

void DovFileServerRepublishAction::onTriggered()
{
  if (DovMainWindow* window = DovApp::mainWindow())
    window->republishToServer();
}

DovFileServerDownloadAction::DovFileServerDownloadAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kVessenDownload, tr("Do&wnload from Vessen..."),
                                  dovconst::kActFileServerDownload, parent),
      IAddToToolBarAction(true)
{
  setTips(this, tr("Download from Vessen"), tr("Download content from Vessen"));
  setIconText(tr("Download"));
}

// Leaves the enabled state alone: downloading needs no open document, so only the visibility is
// kept on.
void DovFileServerDownloadAction::updateState() { setVisible(true); }

void DovFileServerDownloadAction::onTriggered()
{
  // The window does the download, and dialogParent() supplies the parent for what it shows.
  if (DovMainWindow* window = DovApp::mainWindow())
    window->downloadFromServer(DovApp::dialogParent());
}

DovFileDataVirtualizationAction::DovFileDataVirtualizationAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kDataVirtualization,
                                  tr("Download from Vessen Data Virtualization..."),
                                  dovconst::kActFileDVDownload, parent),
      IAddToToolBarAction(true)
{
  setTips(this, tr("Download from Vessen"), tr("Download content from Vessen"));
  setIconText(tr("DV Download"));
}

void DovFileDataVirtualizationAction::updateState() { setVisible(true); }

void DovFileDataVirtualizationAction::onTriggered()
{
  // Follows the same path as the ordinary download but through the window's separate data
  // virtualization call.
  if (DovMainWindow* window = DovApp::mainWindow())
    window->downloadFromServerDataVirtualization(DovApp::dialogParent());
}

// Send To

DovFileSendToAction::DovFileSendToAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Sen&d To..."), dovconst::kActFileSendTo, parent)
{
  setIcon(QIcon::fromTheme(QStringLiteral("mail-send")));
  setTips(this, tr("Send To"), tr("Send this workspace via email"));
  // Hidden from the start. The class has no updateState() of its own, so nothing in it makes the
  // action visible again.
  setVisible(false);
}

void DovFileSendToAction::onTriggered()
{
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->sendByMail();
}

// Exit

DovFileExitAction::DovFileExitAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("E&xit"), dovconst::kActFileExit, parent)
{
  setIcon(QIcon::fromTheme(QStringLiteral("application-exit")));
  setShortcut(QKeySequence(tr("Ctrl+Q")));
  // Quits from any of the program's windows (the welcome box, a floating
  // panel), not only while the main window is the active one; a modal
  // dialog still holds it back.
  setShortcutContext(Qt::ApplicationShortcut);
  // The tip spells out Ctrl+Q itself instead of reading shortcut(), so a change of the shortcut
  // above must be repeated here.
  setTips(this, tr("Exit (Ctrl+Q)"), tr("Quit VEX Dovel"));
}

void DovFileExitAction::onTriggered()
{
  // The main window's close handling decides about quitting.
  if (QWidget* window = DovApp::dialogParent())
    window->close();
}

// Server connection widget

DovFileVEXServerAction::DovFileVEXServerAction(QObject* parent)
    : QVEXWidgetAction(dovconst::kActFileServerDeploymentAction, parent), IAddToToolBarAction(true)
{
  setText(tr("Vessen Connection"));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kVessenConnectionRest));
}

QWidget* DovFileVEXServerAction::createWidget(QWidget* parent)
{
  // Each call builds a separate connection widget under the given parent, and the action keeps no
  // pointer to it.
  return new VessenConnectionWidget(0, parent);
}

// Stop

DovFileStopAction::DovFileStopAction(DovMainWindow* window)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kGenericStop, tr("Stop Translation"), dovconst::kActFileStop,
                                  window),
      IAddToToolBarAction(true), m_window(window)
{
  setTips(this, tr("Stop Translation"), tr("Stop the currently running translation"));
  setIconText(tr("Stop"));
  // Sets the state at construction, so Stop starts out disabled when no translation is running.
  // m_window is read here and is already set by the initialiser list.
  updateState();
}

void DovFileStopAction::updateState()
{
  // Asks the window given at construction, not DovApp::mainWindow(). That window is also the
  // action's parent, so the action is destroyed with it at the latest.
  setEnabledIfChanged(this, m_window && m_window->isTranslationRunning());
}

void DovFileStopAction::onTriggered()
{
  if (m_window)
    m_window->stopTranslation();
}
