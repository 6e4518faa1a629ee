#include "dovdiffloader.h"

#include "dovdiffdocumentdelegate.h"
#include "dovdoc.h"
#include "dovdoccanvasnotifier.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdoccompoundoperation.h"
#include "linkmovepointoperation.h"
#include "objectboundingboxoperation.h"
#include "qvexext/qvexmessagebox.h"
#include "tmk/exceptions.h"
#include "ui/wksp/diff/internalcheck.h"
#include "vxwutil/document.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <utility>

namespace {
QString fileNameOf(const QString& path) { return QFileInfo(path).fileName(); }

// The text of an exception that ended a comparison, for the error box.
QString reasonOf(const tmk::ex::Throwable& error)
{
  QStringList messages = error.messages();
  messages.removeAll(QString());
  return messages.join(QLatin1Char('\n'));
}
} // namespace

DovDiffLoader::State::State() = default;

DovDiffLoader::State::~State()
{
  // Results first, then the documents before the delegates they address.
  baseRightComparison.reset();
  baseLeftComparison.reset();
  comparison.reset();
  leftDocument.reset();
  rightDocument.reset();
  baseDocument.reset();
}

DovDiffLoader::DovDiffLoader(QObject* parent, QWidget* dialogParent)
    : QObject(parent), m_dialogParent(dialogParent), m_guiThread(QThread::currentThread()),
      m_state(std::make_unique<State>())
{
  setObjectName(QStringLiteral("DovDiffLoader"));
}

DovDiffLoader::~DovDiffLoader()
{
  // The task must never read a document that is gone.
  waitForTask();
  delete m_watcher;
  m_watcher = nullptr;
  m_previous.reset();
  m_madeBaseRightComparison.reset();
  m_madeBaseLeftComparison.reset();
  m_madeComparison.reset();
  m_state.reset();
}

void DovDiffLoader::waitForTask()
{
  if (!m_threadPool)
    return;
  // The task may be waiting for an answer of the GUI thread (the closed
  // tabs question): keep serving events until it is done.
  while (!m_threadPool->waitForDone(20))
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void DovDiffLoader::compare(const QString& left, const QString& right,
                            const std::optional<QString>& leftTitle, const std::optional<QString>& rightTitle,
                            const std::optional<QString>& base, const std::optional<QString>& baseTitle,
                            const std::optional<QString>& mergeTarget, bool keepPrevious)
{
  if (keepPrevious) {
    // Nothing may still read the documents kept aside.
    waitForTask();
    m_previous = std::exchange(m_state, std::make_unique<State>());
  }
  m_state->leftTitle = leftTitle;
  m_state->rightTitle = rightTitle;
  m_state->baseTitle = baseTitle;
  m_state->mergeTarget = mergeTarget;
  compareImpl(left, right, base, false);
}

void DovDiffLoader::releaseState()
{
  // The titles asked for stay with the loader; all else goes, in the
  // order State's end gives.
  auto fresh = std::make_unique<State>();
  fresh->leftTitle = m_state->leftTitle;
  fresh->rightTitle = m_state->rightTitle;
  fresh->baseTitle = m_state->baseTitle;
  fresh->mergeTarget = m_state->mergeTarget;
  m_state = std::move(fresh);
}

void DovDiffLoader::restorePrevious()
{
  if (!m_previous)
    return;
  waitForTask();
  // What the failed load left goes; the comparison shown before comes back.
  m_state = std::move(m_previous);
}

void DovDiffLoader::dropPrevious() { m_previous.reset(); }

void DovDiffLoader::recompare()
{
  const QString left = leftPath();
  const QString right = rightPath();
  std::optional<QString> base;
  if (m_state->baseDocument && m_state->baseDocument->doc())
    base = m_state->baseDocument->doc()->filePath;
  compareImpl(left, right, base, true);
}

void DovDiffLoader::preparePassword(const QString& path, DovDiffDocumentDelegate* delegate)
{
  const std::optional<QString> password = DovDiffDocumentDelegate::askWorkspacePassword(path, m_dialogParent);
  delegate->setPassword(password.value_or(QString()));
}

void DovDiffLoader::compareImpl(const QString& left, const QString& right, const std::optional<QString>& base,
                                bool recompare)
{
  m_errorText.clear();
  if (!recompare) {
    // Nothing may still read the documents of the comparison they replace.
    waitForTask();
    releaseState();
    m_state->leftDelegate = std::make_unique<DovDiffDocumentDelegate>(true);
    m_state->rightDelegate = std::make_unique<DovDiffDocumentDelegate>(true);
    m_state->baseDelegate = std::make_unique<DovDiffDocumentDelegate>(true);
    preparePassword(left, m_state->leftDelegate.get());
    preparePassword(right, m_state->rightDelegate.get());
    if (base)
      preparePassword(*base, m_state->baseDelegate.get());
  }
  emit comparisonStarted(recompare);
  if (!m_threadPool)
    m_threadPool = new QThreadPool(this);

  QFuture<void> future =
      QtConcurrent::run(m_threadPool, [this, left, right, base] { runTask(left, right, base); });

  // The GUI thread serves events (the progress dialog paints) for up to
  // 600 ms while the task runs; a quick comparison ends the wait early.
  {
    QEventLoop loop;
    QFutureWatcher<void> early;
    connect(&early, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    early.setFuture(future);
    QTimer::singleShot(600, &loop, &QEventLoop::quit);
    if (!future.isFinished())
      loop.exec();
  }

  delete m_watcher;
  m_watcher = new QFutureWatcher<void>();
  connect(m_watcher, &QFutureWatcher<void>::finished, this, &DovDiffLoader::onTaskFinished);
  m_watcher->setFuture(future);
}

std::unique_ptr<vxwutil::ex::Document> DovDiffLoader::loadOne(const QString& path,
                                                              DovDiffDocumentDelegate* delegate)
{
  auto document = std::make_unique<vxwutil::ex::Document>(delegate, true, true);
  document->load(tmk::ex::UString<>(path));
  document->doc()->setPathName(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), true);
  return document;
}

void DovDiffLoader::runTask(const QString& left, const QString& right, const std::optional<QString>& base)
{
  emit enableAutoRecompare();
  struct Request
  {
    const QString* path;
    std::unique_ptr<vxwutil::ex::Document>* document;
    DovDiffDocumentDelegate* delegate;
  };
  std::vector<Request> requests{{&left, &m_state->leftDocument, m_state->leftDelegate.get()},
                                {&right, &m_state->rightDocument, m_state->rightDelegate.get()}};
  if (base)
    requests.push_back({&*base, &m_state->baseDocument, m_state->baseDelegate.get()});
  try {
    for (Request& request : requests) {
      std::unique_ptr<vxwutil::ex::Document>& current = *request.document;
      if (current && current->doc() && current->doc()->filePath == *request.path)
        continue;
      request.delegate->takeWarnings();
      std::unique_ptr<vxwutil::ex::Document> loaded = loadOne(*request.path, request.delegate);
      // The password served its one load; it is not kept.
      request.delegate->setPassword(QString());
      connect(request.delegate, &DovDiffDocumentDelegate::operationStarted, this,
              &DovDiffLoader::operationStarted, Qt::UniqueConnection);
      connect(request.delegate, &DovDiffDocumentDelegate::operationEnded, this,
              &DovDiffLoader::onOperationEnded, Qt::UniqueConnection);
      // Kept also when it is refused below: the load has posted events
      // about it to the GUI thread, and the loader is emptied there.
      current = std::move(loaded);
      // A custom transformer the reader had to leave out (a second one of
      // the same title) would be missing from the comparison without a
      // word: such a file is not compared.
      for (const QString& warning : request.delegate->takeWarnings())
        if (warning.startsWith(QLatin1String("SUBDOCUMENT"))) {
          m_madeComparison.reset();
          m_errorText = tr("'%1' cannot be compared: %2.").arg(fileNameOf(*request.path), warning);
          return;
        }
    }
  } catch (const vxwutil::ex::DocumentException& error) {
    m_madeComparison.reset();
    m_errorText = error.text().toQString();
    return;
  }

  try {
    DovSuperDoc* leftDoc = m_state->leftDocument->doc();
    DovSuperDoc* rightDoc = m_state->rightDocument->doc();
    // Only files of one kind compare: a custom transformer file against a
    // workspace would show every component as changed.
    auto kindName = [](const DovSuperDoc* doc) { return doc->documentTypeName(); };
    for (const auto& [doc, path] : {std::pair{rightDoc, right},
                                    std::pair{m_state->baseDocument ? m_state->baseDocument->doc() : nullptr,
                                              base.value_or(QString())}}) {
      if (doc && doc->documentType() != leftDoc->documentType()) {
        m_errorText = tr("'%1' is a %2 and '%3' a %4: only files of one kind can be compared.")
                          .arg(fileNameOf(left), kindName(leftDoc), fileNameOf(path), kindName(doc));
        return;
      }
    }
    for (DovDoc* doc : leftDoc->documents())
      doc->generateDiffForm();
    for (DovDoc* doc : rightDoc->documents())
      doc->generateDiffForm();
    openClosedCustomTransformers();
    m_madeComparison = std::make_unique<ui::wksp::diff::Workspace>(*leftDoc, *rightDoc);
    if (m_state->baseDocument) {
      DovSuperDoc* baseDoc = m_state->baseDocument->doc();
      for (DovDoc* doc : baseDoc->documents())
        doc->generateDiffForm();
      m_madeBaseLeftComparison = std::make_unique<ui::wksp::diff::Workspace>(*baseDoc, *leftDoc);
      m_madeBaseRightComparison = std::make_unique<ui::wksp::diff::Workspace>(*baseDoc, *rightDoc);
    }
  } catch (const tmk::ex::Throwable& error) {
    m_madeComparison.reset();
    m_madeBaseLeftComparison.reset();
    m_madeBaseRightComparison.reset();
    m_errorText = tr("'%1' and '%2' could not be compared: %3")
                      .arg(fileNameOf(left), fileNameOf(right), reasonOf(error));
  }
}

void DovDiffLoader::openClosedCustomTransformers()
{
  QList<DovSuperDoc*> flagged;
  QList<DovSuperDoc*> sides{m_state->leftDocument->doc(), m_state->rightDocument->doc()};
  if (m_state->baseDocument)
    sides << m_state->baseDocument->doc();
  for (DovSuperDoc* side : sides)
    for (DovSubDoc* sub : side->subDocuments())
      if (!sub->isVisible()) {
        flagged << side;
        break;
      }
  if (flagged.isEmpty())
    return;
  emit hideProgressDialog();
  // The question and the documents belong to the GUI thread; the task
  // waits for the answer there.
  auto ask = [this, flagged] {
    const bool open = QVEXMessageBox::showWarning(
        m_dialogParent, tr("Detected Closed Custom Transformers."),
        tr("The selected workspaces contain embedded custom transformers with closed definition tabs. "
           "Contents "
           "in closed tabs cannot be compared. To ensure a full comparison, we recommend you open all tabs."),
        QString(), QString(), QString(), true, false, tr("Do you want to open all tabs automatically?\n"));
    if (open)
      for (DovSuperDoc* side : flagged)
        for (DovSubDoc* sub : side->subDocuments())
          if (!sub->isVisible())
            sub->setVisible(true);
  };
  if (QThread::currentThread() == m_guiThread)
    ask();
  else
    QMetaObject::invokeMethod(this, ask, Qt::BlockingQueuedConnection);
  emit showProgressDialog();
}

void DovDiffLoader::onTaskFinished()
{
  // The views read the results shown until the new ones replace them:
  // those go only once everyone has heard of the new ones.
  std::unique_ptr<ui::wksp::diff::Workspace> shown = std::move(m_state->comparison);
  std::unique_ptr<ui::wksp::diff::Workspace> shownBaseLeft = std::move(m_state->baseLeftComparison);
  std::unique_ptr<ui::wksp::diff::Workspace> shownBaseRight = std::move(m_state->baseRightComparison);
  m_state->comparison = std::move(m_madeComparison);
  m_state->baseLeftComparison = std::move(m_madeBaseLeftComparison);
  m_state->baseRightComparison = std::move(m_madeBaseRightComparison);
  const bool success = m_state->baseDocument ? (m_state->baseLeftComparison && m_state->baseRightComparison)
                                             : m_state->comparison != nullptr;
  emit comparisonFinished(success);
}

void DovDiffLoader::resetWatcher()
{
  if (m_watcher && m_watcher->isFinished()) {
    m_watcher->deleteLater();
    m_watcher = nullptr;
  }
}

void DovDiffLoader::clear()
{
  waitForTask();
  m_previous.reset();
  m_madeBaseRightComparison.reset();
  m_madeBaseLeftComparison.reset();
  m_madeComparison.reset();
  releaseState();
}

DovSuperDoc* DovDiffLoader::leftSuperDoc() const
{
  return m_state->leftDocument ? m_state->leftDocument->doc() : nullptr;
}
DovSuperDoc* DovDiffLoader::rightSuperDoc() const
{
  return m_state->rightDocument ? m_state->rightDocument->doc() : nullptr;
}
DovSuperDoc* DovDiffLoader::baseSuperDoc() const
{
  return m_state->baseDocument ? m_state->baseDocument->doc() : nullptr;
}

QString DovDiffLoader::leftPath() const
{
  const DovSuperDoc* doc = leftSuperDoc();
  return doc ? doc->filePath : QString();
}

QString DovDiffLoader::rightPath() const
{
  const DovSuperDoc* doc = rightSuperDoc();
  return doc ? doc->filePath : QString();
}

const ui::wksp::diff::Workspace& DovDiffLoader::comparison() const
{
  VEX_DIFF_CHECK(m_state->comparison != nullptr);
  return *m_state->comparison;
}

QString DovDiffLoader::leftLabel() const
{
  if (m_state->leftTitle)
    return *m_state->leftTitle;
  return m_state->baseDocument ? tr("Ours") : tr("Editable");
}

QString DovDiffLoader::rightLabel() const
{
  if (m_state->rightTitle)
    return *m_state->rightTitle;
  return m_state->baseDocument ? tr("Theirs") : tr("Read-Only");
}

QString DovDiffLoader::baseLabel() const { return m_state->baseTitle ? *m_state->baseTitle : tr("Base"); }

QString DovDiffLoader::leftName() const
{
  if (m_state->leftTitle)
    return *m_state->leftTitle;
  return fileNameOf(comparison().fileNameBefore());
}

QString DovDiffLoader::rightName() const
{
  if (m_state->rightTitle)
    return *m_state->rightTitle;
  return fileNameOf(comparison().fileNameAfter());
}

QString DovDiffLoader::baseName() const
{
  if (m_state->baseTitle)
    return *m_state->baseTitle;
  if (m_state->baseLeftComparison)
    return fileNameOf(m_state->baseLeftComparison->fileNameBefore());
  return tr("Base");
}

void DovDiffLoader::holdCanvasDelivery()
{
  if (DovSuperDoc* doc = leftSuperDoc())
    for (DovDoc* document : doc->documents())
      if (auto* notifier = qobject_cast<DovDocCanvasNotifier*>(document->appNotifier()))
        notifier->suspendBatchTimer();
}

void DovDiffLoader::resumeCanvasDelivery()
{
  if (DovSuperDoc* doc = leftSuperDoc())
    for (DovDoc* document : doc->documents())
      if (auto* notifier = qobject_cast<DovDocCanvasNotifier*>(document->appNotifier()))
        notifier->resumeBatchTimer();
}

void DovDiffLoader::deliverHeldCanvasChanges()
{
  // Resuming alone leaves what an operation changed waiting for the next
  // change; the canvases would go on showing the workspace from before.
  if (DovSuperDoc* doc = leftSuperDoc())
    for (DovDoc* document : doc->documents())
      if (auto* notifier = qobject_cast<DovDocCanvasNotifier*>(document->appNotifier()))
        if (notifier->isBatchTimerEnabled() && notifier->hasPendingChanges())
          notifier->beginBatchUpdate();
}

bool DovDiffLoader::saveMergedWorkspace()
{
  DovSuperDoc* doc = leftSuperDoc();
  if (!doc || !m_state->leftDelegate)
    return false;
  const QString target =
      m_state->mergeTarget && !m_state->mergeTarget->isEmpty() ? *m_state->mergeTarget : doc->filePath;
  return m_state->leftDelegate->saveContentTo(target);
}

void DovDiffLoader::showComparisonError()
{
  QVEXMessageBox::showError(m_dialogParent, tr("Unable to compare workspaces."), m_errorText,
                            tr("Workspace Comparison Error"), QString(), QString());
}

bool DovDiffLoader::callsForRecomparison(const DovSuperDocOperation* operation)
{
  auto onlyGeometry = [](const DovSuperDocOperation* op) {
    return dynamic_cast<const ObjectBoundingBoxOperation*>(op) ||
           dynamic_cast<const LinkMovePointOperation*>(op);
  };
  // Undo and redo of a bracketed edit report no operation: the documents
  // did change, so they are compared again. (Loads, which also report
  // none, happen before the loader listens.)
  if (!operation)
    return true;
  if (auto* compound = dynamic_cast<const DovSuperDocCompoundOperation*>(operation)) {
    for (const DovSuperDocOperation* child : compound->operations())
      if (!child || !onlyGeometry(child))
        return true;
    return false;
  }
  return !onlyGeometry(operation);
}

void DovDiffLoader::onOperationEnded(const DovSuperDocOperation* operation)
{
  emit operationFinished(callsForRecomparison(operation));
}
