#include "dovdiffmanager.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovdiffcanvas.h"
#include "dovdiffdocselect.h"
#include "dovdiffsummaryitem.h"
#include "dovdiffsummaryview.h"
#include "dovdifftoolbar.h"
#include "dovdiffview.h"
#include "dovdiffworkspaceview.h"
#include "dovmainwindow.h"
#include "dovsuperdoc.h"
#include "dovsuperdocview.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexprogressdialog.h"
#include "qvexext/qvexutils.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTimer>

namespace {
const QString kCompareTitle() { return QCoreApplication::translate("DovDiffManager", "Compare Workspaces"); }
} // namespace

DovDiffManager::DovDiffManager(DovMainWindow* window)
    : QObject(window), m_mainWindow(window), m_loader(this, window)
{
  setObjectName("DovDiffManager");
  connect(&m_loader, &DovDiffLoader::hideProgressDialog, this, &DovDiffManager::hideProgressDialog);
  connect(&m_loader, &DovDiffLoader::showProgressDialog, this, &DovDiffManager::showProgressDialog);
  connect(
      this, &DovDiffManager::hideProgressDialog, this,
      [this] {
        if (m_progressDialog)
          m_progressDialog->hide();
      },
      Qt::DirectConnection);
  connect(
      this, &DovDiffManager::showProgressDialog, this,
      [this] {
        if (m_progressDialog)
          m_progressDialog->show();
      },
      Qt::DirectConnection);
  connect(&m_loader, &DovDiffLoader::comparisonStarted, this, &DovDiffManager::onComparisonStarted);
  connect(&m_loader, &DovDiffLoader::comparisonFinished, this, &DovDiffManager::onComparisonFinished);
  connect(&m_loader, &DovDiffLoader::operationStarted, this, &DovDiffManager::onOperationStarted);
  connect(&m_loader, &DovDiffLoader::operationFinished, this, &DovDiffManager::onOperationFinished);
  connect(&m_loader, &DovDiffLoader::enableAutoRecompare, this, [this] { m_autoRecompare = true; });
}

DovDiffManager::~DovDiffManager()
{
  // The window is going: compare mode goes without telling it.
  m_destroying = true;
  holdWindowInput(false);
  blockSignals(true);
  closeDiff();
  if (m_comparisonsStarted == 0)
    return;
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  const QString key = QStringLiteral("WorkspaceComparisonNumCompareSessions");
  bool ok = false;
  const uint stored = settings->value(key, 0, ui::core::kValue).toUInt(&ok);
  // The count is bookkeeping: the window's items, half gone by now, must
  // not hear of it.
  const QSignalBlocker quiet(settings->notifier());
  if (ok)
    settings->setValue(key, stored + m_comparisonsStarted, ui::core::kValue);
}

bool DovDiffManager::isCompareActive() const { return m_tabWidget && m_compareActive; }

DovSuperDoc* DovDiffManager::activeDocument() const
{
  if (m_savingMerge)
    return m_loader.leftSuperDoc();
  if (!m_tabWidget)
    return nullptr;
  DovDiffView* view = m_tabWidget->currentView();
  return view ? view->leftDocument() : nullptr;
}

DovSuperDocView* DovDiffManager::activeSuperDocView() const
{
  DovDiffView* view = m_tabWidget ? m_tabWidget->currentView() : nullptr;
  return view ? view->workspaceView()->leftView() : nullptr;
}

DovCanvas* DovDiffManager::currentCanvas() const
{
  DovSuperDocView* view = activeSuperDocView();
  return view ? view->currentCanvas() : nullptr;
}

bool DovDiffManager::checkPaths(const QString& left, const QString& right, const std::optional<QString>& base)
{
  auto same = [](const QString& a, const QString& b) {
    const QFileInfo x(a);
    const QFileInfo y(b);
    const QString cx = x.canonicalFilePath();
    return !cx.isEmpty() ? cx == y.canonicalFilePath() : x.absoluteFilePath() == y.absoluteFilePath();
  };
  QString reason;
  if (left.isEmpty() || right.isEmpty())
    reason = tr("Two workspace files are needed.");
  else if (same(left, right))
    reason =
        tr("'%1' was chosen for both sides; choose two different files.").arg(QFileInfo(left).fileName());
  if (reason.isEmpty())
    for (const QString& path : {left, right, base.value_or(QString())})
      if (!path.isEmpty() && !QFileInfo(path).isFile()) {
        reason = tr("'%1' does not exist.").arg(path);
        break;
      }
  if (reason.isEmpty())
    return true;
  QVEXMessageBox::showError(DovApp::dialogParent(), tr("Unable to compare workspaces."), reason,
                            tr("Workspace Comparison Error"), QString(), QString());
  return false;
}

void DovDiffManager::compareFiles(const QString& firstPath, const QString& secondPath,
                                  const std::optional<QString>& firstTitle,
                                  const std::optional<QString>& secondTitle,
                                  const std::optional<QString>& basePath,
                                  const std::optional<QString>& baseTitle,
                                  const std::optional<QString>& mergeTarget)
{
  m_recomparing = false;
  // Another pair asked for from a comparison shown now (a header, Swap)
  // replaces it only once it is made: a pair that cannot be compared
  // leaves compare mode and its edits as they were.
  const bool replacing = isCompareActive() && !basePath && !hasComparison();
  if (basePath)
    m_threeWayRequested = true;
  if (replacing) {
    if (!checkPaths(firstPath, secondPath, basePath)) {
      showComparedPaths();
      return;
    }
    m_compareActive = false;
    m_replacing = true;
    m_comparing = true;
    m_loader.compare(firstPath, secondPath, firstTitle, secondTitle, basePath, baseTitle, mergeTarget, true);
    return;
  }
  if (isCompareActive()) {
    m_compareActive = false;
    m_tabWidget->removeAllTabs();
    m_loader.clear();
    m_recomparing = false;
    emit diffClosed();
  }
  if (!checkPaths(firstPath, secondPath, basePath)) {
    // Nothing was loaded; a tab widget emptied above goes as well.
    if (m_tabWidget)
      closeDiffRemains();
    if (basePath)
      endFailedMerge();
    return;
  }
  m_comparing = true;
  m_loader.compare(firstPath, secondPath, firstTitle, secondTitle, basePath, baseTitle, mergeTarget);
}

void DovDiffManager::showComparedPaths()
{
  if (DovDiffView* view = m_tabWidget ? m_tabWidget->currentView() : nullptr)
    view->workspaceView()->showPaths(m_loader.leftPath(), m_loader.rightPath());
}

bool DovDiffManager::startCompare(const std::optional<QString>& firstPath,
                                  const std::optional<QString>& secondPath,
                                  const std::optional<QString>& firstTitle,
                                  const std::optional<QString>& secondTitle)
{
  DovDiffDocSelect dialog(m_mainWindow);
  dialog.setDocs(firstPath && !firstPath->isEmpty() ? *firstPath : m_lastLeftPath,
                 secondPath && !secondPath->isEmpty() ? *secondPath : m_lastRightPath);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  QString left;
  QString right;
  dialog.docs(left, right);
  // A cancelled save question keeps what is open (compare mode with its
  // edits, or the workspace) exactly as it was.
  if (isCompareActive() || m_replacing) {
    DocumentController* controller = DovApp::activeDocumentController();
    if (controller && !controller->closeDocument(false))
      return false;
  } else if (!DovApp::reopenMainDocument()) {
    return false;
  }
  m_mainWindow->rememberStartPageShown();
  // A three-way merge ends the program when its editable side is closed.
  if (hasComparison())
    return true;
  compareFiles(left, right, firstTitle, secondTitle);
  m_lastLeftPath = left;
  m_lastRightPath = right;
  return true;
}

void DovDiffManager::onComparisonStarted(bool recomparing)
{
  const QString text = recomparing ? tr("Re-comparing...") : tr("Comparing...");
  if (m_progressDialog && m_progressLabel) {
    m_progressLabel->setText(text);
    m_progressLabel->setIconVisible(recomparing);
  } else {
    m_progressLabel = new DovDiffLabel(qvexres::Icon::kGenericRefresh, recomparing, text, m_mainWindow);
    m_progressDialog = new QVEXProgressDialog(tr("Workspace Comparison"), m_progressLabel, m_mainWindow);
    m_progressDialog->setObjectName(QStringLiteral("DiffProgressDialog"));
    m_progressDialog->removeCancelButton();
    // Not modal and shown without taking the keyboard: a modal dialog
    // deactivates the window, and Qt tells every item of both canvases,
    // twice per comparison. The window takes no input meanwhile instead.
    m_progressDialog->setWindowModality(Qt::NonModal);
    m_progressDialog->setAttribute(Qt::WA_ShowWithoutActivating);
    QFont font;
    font.setWeight(QFont::Medium);
    font.setPointSize(qvex::adjustedFontSize(5));
    m_progressDialog->setFont(font);
    m_progressDialog->installEventFilter(this);
  }
  if (!m_progressDialog->isVisible())
    m_windowHadKeyboard = m_mainWindow->isActiveWindow();
  m_progressDialog->show();
  holdWindowInput(true);
}

void DovDiffManager::holdWindowInput(bool hold)
{
  if (hold == m_holdingInput)
    return;
  m_holdingInput = hold;
  if (hold)
    qApp->installEventFilter(this);
  else
    qApp->removeEventFilter(this);
}

bool DovDiffManager::eventFilter(QObject* watched, QEvent* event)
{
  // Where the platform hands the keyboard to the dialog although it shows
  // without activating, the hand-over may arrive after the dialog was
  // hidden again: the keyboard goes back to the window, or no window
  // would have it.
  if (watched == m_progressDialog && event->type() == QEvent::WindowActivate &&
      !m_progressDialog->isVisible() && m_mainWindow->isVisible()) {
    m_mainWindow->activateWindow();
    return false;
  }
  // While a comparison reads the documents, the window's own widgets take
  // no input (boxes asked meanwhile are windows of their own).
  switch (event->type()) {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::ShortcutOverride:
  case QEvent::Shortcut:
  case QEvent::Drop:
  case QEvent::ContextMenu:
    if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == m_mainWindow) {
      // An accepted override keeps the window's shortcuts from firing.
      event->accept();
      return true;
    }
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

void DovDiffManager::onComparisonFinished(bool success)
{
  m_comparing = false;
  holdWindowInput(false);
  if (m_discardResult) {
    m_discardResult = false;
  } else if (success) {
    m_compareActive = true;
    if (m_recomparing)
      setUpdatesOn(true);
    // The edit that called for this comparison reaches the canvases now
    // that nothing reads the documents any more.
    m_loader.deliverHeldCanvasChanges();
    if (m_replacing) {
      // The views of the comparison replaced go before its documents.
      m_replacing = false;
      if (m_tabWidget)
        m_tabWidget->removeAllTabs();
      m_loader.dropPrevious();
    }
    if (!m_tabWidget) {
      m_tabWidget = new DovDiffTabWidget(m_mainWindow);
      connect(m_tabWidget, &DovDiffTabWidget::comparisonDocsChanged, this,
              &DovDiffManager::onComparisonDocsChanged);
      connect(m_tabWidget, &DovDiffTabWidget::confirmResolved, this, &DovDiffManager::onConfirmResolved);
      connect(this, &DovDiffManager::diffComplete, m_tabWidget,
              &DovDiffTabWidget::incrementRecomparisonCount);
      m_mainWindow->showComparisonView(m_tabWidget);
    }
    DovDiffTabWidget::Pending pending;
    pending.left = m_loader.leftSuperDoc();
    pending.right = m_loader.rightSuperDoc();
    pending.leftLabel = m_loader.leftLabel();
    pending.rightLabel = m_loader.rightLabel();
    pending.leftName = m_loader.leftName();
    pending.rightName = m_loader.rightName();
    pending.comparison = &m_loader.comparison();
    if (m_loader.isThreeWay()) {
      pending.base = m_loader.baseSuperDoc();
      pending.baseLabel = m_loader.baseLabel();
      pending.baseName = m_loader.baseName();
      pending.baseLeftComparison = m_loader.baseLeftComparison();
      pending.baseRightComparison = m_loader.baseRightComparison();
    }
    pending.plainTitle = m_loader.isPlainTwoWay();
    m_tabWidget->setComparison(pending);
    m_tabWidget->applyComparison();
    m_tabWidget->restoreCurrentIndex();
    m_tabWidget->restoreViewState();
    if (!m_recomparing)
      ++m_comparisonsStarted;
    m_recomparing = false;
    emit diffComplete();
    reopenPendingPropertyView();
  } else if (m_replacing) {
    // The comparison shown before comes back, as it was.
    m_replacing = false;
    m_recomparing = false;
    m_loader.restorePrevious();
    m_compareActive = true;
    showComparedPaths();
    m_mainWindow->setUpdatesEnabled(true);
    m_loader.showComparisonError();
  } else {
    m_recomparing = false;
    m_compareActive = false;
    const bool threeWay = m_loader.hasBase();
    closeDiffRemains();
    m_mainWindow->setUpdatesEnabled(true);
    m_loader.showComparisonError();
    if (threeWay)
      endFailedMerge();
  }
  if (m_progressDialog) {
    const bool hadKeyboard = m_progressDialog->isActiveWindow();
    m_progressDialog->hide();
    // The window-modal dialog took the keyboard from the main window; it
    // goes back there, also where no window manager hands it back (the
    // canvas's keys would otherwise reach nothing until another window
    // is activated).
    // The dialog's own activation may still be on its way when it is
    // hidden (the comparison was quick): the window had the keyboard
    // before, so it asks for it again, after that activation.
    if ((hadKeyboard || m_windowHadKeyboard || !QApplication::activeWindow()) && m_mainWindow->isVisible())
      m_mainWindow->activateWindow();
    m_windowHadKeyboard = false;
  }
  m_loader.resetWatcher();
}

void DovDiffManager::closeDiffRemains()
{
  holdWindowInput(false);
  if (m_tabWidget) {
    DovDiffTabWidget* tabs = m_tabWidget;
    m_tabWidget.clear();
    tabs->hide();
    // The pages go: their document views must not follow the documents the
    // loader deletes now (switching tabs, making canvases and navigator
    // trees), least of all while the window itself is taken down.
    for (DovSuperDocView* view : tabs->findChildren<DovSuperDocView*>())
      view->blockSignals(true);
    tabs->deleteLater();
  }
  m_loader.clear();
  m_recomparing = false;
  emit diffClosed();
  if (!m_destroying)
    m_mainWindow->onCompareModeClosed();
}

void DovDiffManager::setUpdatesOn(bool on)
{
  if (on) {
    if (m_tabWidget) {
      m_tabWidget->setUpdatesEnabled(true);
      m_tabWidget->update();
    }
    m_mainWindow->setUpdatesEnabled(true);
    m_mainWindow->update();
  } else {
    m_mainWindow->setUpdatesEnabled(false);
    if (m_tabWidget)
      m_tabWidget->setUpdatesEnabled(false);
  }
}

void DovDiffManager::onOperationStarted()
{
  if (m_tabWidget)
    setUpdatesOn(false);
  m_loader.holdCanvasDelivery();
}

void DovDiffManager::onOperationFinished(bool recompare)
{
  const bool recomparing = recompare && m_autoRecompare && isCompareActive();
  if (recomparing)
    startRecomparison();
  else
    setUpdatesOn(true);
  m_loader.resumeCanvasDelivery();
  // While a re-comparison reads the documents the canvases wait for its end.
  if (!recomparing)
    m_loader.deliverHeldCanvasChanges();
}

void DovDiffManager::startRecomparison()
{
  m_recomparing = true;
  m_tabWidget->saveCurrentIndex();
  m_tabWidget->saveViewState(false);
  m_compareActive = false;
  m_comparing = true;
  m_loader.recompare();
}

void DovDiffManager::recompareNow()
{
  if (!isCompareActive())
    return;
  startRecomparison();
}

void DovDiffManager::setPendingPropertyView(const DovDoc* document, const DovObjPersistentID& persistentId)
{
  m_pendingPropertyView = PendingPropertyView();
  m_pendingPropertyView.document = document;
  m_pendingPropertyView.persistentId = persistentId;
}

void DovDiffManager::setPendingPropertyView(const DovDoc* document, const DovDiffSummaryItem& item)
{
  m_pendingPropertyView = PendingPropertyView();
  m_pendingPropertyView.document = document;
  m_pendingPropertyView.uniqueIdentifier = item.searchKey();
  m_pendingPropertyView.componentType = int(item.componentType());
}

void DovDiffManager::clearPendingPropertyView() { m_pendingPropertyView = PendingPropertyView(); }

void DovDiffManager::reopenPendingPropertyView()
{
  if (!isCompareActive() || !m_pendingPropertyView.document)
    return;
  // Posted: the dialog runs its own loop, which must not run inside the
  // delivery of the comparison's outcome.
  QTimer::singleShot(0, this, [this] {
    DovDiffView* view = m_tabWidget && isCompareActive() ? m_tabWidget->viewAt(0) : nullptr;
    const PendingPropertyView pending = m_pendingPropertyView;
    if (!view || !pending.document)
      return;
    if (pending.persistentId)
      view->summaryView()->showPropertyView(*pending.persistentId, pending.document);
    else
      view->summaryView()->showPropertyView(pending.uniqueIdentifier,
                                            DovDiffSummaryItem::ComponentType(pending.componentType),
                                            pending.document);
  });
}

void DovDiffManager::onComparisonDocsChanged(const QString& left, const QString& right)
{
  // Posted: the request comes from inside the header or the action whose
  // tab the new comparison replaces.
  QTimer::singleShot(0, this, [this, left, right] {
    if (!isCompareActive())
      return;
    if (m_tabWidget && left == m_loader.rightPath() && right == m_loader.leftPath())
      m_tabWidget->saveViewState(true);
    compareFiles(left, right);
  });
}

void DovDiffManager::onConfirmResolved()
{
  m_resolving = true;
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->closeDocument(false);
  m_resolving = false;
}

void DovDiffManager::closeDiff()
{
  if (!m_destroying && !m_mainWindow->updatesEnabled())
    m_mainWindow->setUpdatesEnabled(true);
  if (m_recomparing || m_replacing)
    m_discardResult = true;
  else if (!m_compareActive)
    return;
  m_replacing = false;
  m_compareActive = false;
  closeDiffRemains();
}

bool DovDiffManager::confirmExitCompare(const QString& question)
{
  if (!isCompareActive())
    return true;
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, kCompareTitle(), tr("Exit Compare Mode?"), question,
      QString(), QString(), QString(), QStringLiteral("ExitCompare"), QMessageBox::Yes | QMessageBox::No,
      QMessageBox::Yes, 1, &checked, {}, false, false);
  return answer == QMessageBox::Yes;
}

int DovDiffManager::exitStatus(int loopResult) const
{
  if (m_threeWayRequested && !m_mergeSaved && loopResult == kMergeSaved)
    return kMergeNotSaved;
  return loopResult;
}

void DovDiffManager::endFailedMerge()
{
  // The program was started for this merge: the tool that started it
  // learns at once that nothing was merged. Posted, so that it also works
  // before the event loop runs.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(kMergeNotSaved); });
}

bool DovDiffManager::finishThreeWayMerge()
{
  const QString ours = m_loader.leftLabel();
  const QString theirs = m_loader.rightLabel();
  const QString base = m_loader.baseLabel();
  QMessageBox::StandardButton answer = QMessageBox::Cancel;
  if (m_resolving) {
    bool checked = false;
    answer = QVEXMessageBox::showMessageBox(
        DovApp::dialogParent(), QMessageBox::Warning, kCompareTitle(),
        tr("Save changes to '%1' as the final merged workspace?").arg(ours),
        tr("Any changes to '%1' or '%2' will not be saved. Do you want to continue?").arg(theirs, base),
        QString(), QMessageBox::Yes | QMessageBox::Cancel, QMessageBox::Yes, 0, checked);
  } else {
    answer = QVEXMessageBox::showYesNoCancelQuestion(
        DovApp::dialogParent(), tr("Save changes to '%1' as the final merged workspace.").arg(ours),
        tr("Any changes to '%1' or '%2' will not be saved. If you select 'No', any changes made to temporary "
           "files will be lost. Do you want to continue?")
            .arg(theirs, base),
        kCompareTitle());
  }
  if (answer == QMessageBox::Yes) {
    m_savingMerge = true;
    const bool saved = m_loader.saveMergedWorkspace();
    m_savingMerge = false;
    if (!saved) {
      // The version-control tool must not take an unwritten merge for a
      // resolved one: the session stays so that the user can try again.
      QVEXMessageBox::showError(DovApp::dialogParent(), tr("The merged workspace could not be saved."),
                                m_loader.mergeTarget().value_or(m_loader.leftPath()), kCompareTitle(),
                                QString(), QString());
      return false;
    }
    m_mergeSaved = true;
    closeDiff();
    QCoreApplication::exit(kMergeSaved);
    return true;
  }
  if (answer == QMessageBox::No) {
    closeDiff();
    QCoreApplication::exit(kMergeNotSaved);
    return true;
  }
  return false;
}
