/*
 * Lets the user add a reader to the main document by passing a request to the active document's
 * controller. updateState works out from the current document, window and tab whether that is
 * possible, and onTriggered repeats the check before it acts. No document or window pointer is
 * kept between calls, so each call looks up what is active at that moment.
 */
#include "dovreadersaddreaderaction.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"

#include <QKeySequence>

DovReadersAddReaderAction::DovReadersAddReaderAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kReader, tr("&Add Reader..."),
                                  dovconst::kActReadersAddReader, parent),
      IAddToToolBarAction(true)
{
  setShortcut(QKeySequence(tr("Ctrl+Alt+R")));
  setIconText(tr("Reader"));
  setToolTip(tr("Add Reader (Ctrl+Alt+R)"));
  setStatusTip(tr("Add a new reader"));
  updateState();
}

void DovReadersAddReaderAction::updateState()
{
  // The active document is asked for only when the application reports one ready; otherwise doc
  // stays null and the action ends up disabled.
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* tabs = window ? window->tabWidget() : nullptr;
  // The null tests must stay in front: tabs is non-null only when window is, so the later calls
  // need no test of their own.
  const bool enabled = main && tabs && tabs->isMainDocumentCurrent() && !window->isTranslationRunning() &&
                       !tabs->isCurrentCanvasLocked();
  dovfileactions::setEnabledIfChanged(this, enabled);
}

void DovReadersAddReaderAction::onTriggered()
{
  // A shortcut that reaches a disabled action does nothing.
  updateState();
  if (!isEnabled())
    return;
  DocumentController* controller = DovApp::activeDocumentController();
  DovSuperDoc* doc = controller ? controller->superDoc() : nullptr;
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  if (!main)
    return;
  controller->addDataset(main, QString(), QStringLiteral("READER"), true);
}
