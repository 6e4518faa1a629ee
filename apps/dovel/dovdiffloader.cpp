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

struct DovDiffLoader::State
{
  std::unique_ptr<DovDiffDocumentDelegate> leftDelegate;
  std::unique_ptr<vxwutil::ex::Document> leftDocument;
  std::unique_ptr<DovDiffDocumentDelegate> rightDelegate;
  std::unique_ptr<vxwutil::ex::Document> rightDocument;
  std::unique_ptr<DovDiffDocumentDelegate> baseDelegate;
  std::unique_ptr<vxwutil::ex::Document> baseDocument;
  std::unique_ptr<ui::wksp::diff::Workspace> comparison;
  std::unique_ptr<ui::wksp::diff::Workspace> baseLeftComparison;
  std::unique_ptr<ui::wksp::diff::Workspace> baseRightComparison;
  std::optional<QString> leftTitle;
  std::optional<QString> rightTitle;
  std::optional<QString> baseTitle;
  std::optional<QString> mergeTarget;

  ~State()
  {
    // Results first, then the documents before the delegates they address.
    baseRightComparison.reset();
    baseLeftComparison.reset();
    comparison.reset();
    leftDocument.reset();
    rightDocument.reset();
    baseDocument.reset();
  }
};

DovDiffLoader::DovDiffLoader(QObject* parent, QWidget* dialogParent)
    : QObject(parent), m_dialogParent(dialogParent), m_guiThread(QThread::currentThread())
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
  m_baseRightComparison.reset();
  m_baseLeftComparison.reset();
  m_comparison.reset();
  m_baseDocument.reset();
  m_baseDelegate.reset();
  m_rightDocument.reset();
  m_rightDelegate.reset();
  m_leftDocument.reset();
  m_leftDelegate.reset();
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
    m_previous = std::make_unique<State>();
    moveStateTo(*m_previous);
  }
  m_leftTitle = leftTitle;
  m_rightTitle = rightTitle;
  m_baseTitle = baseTitle;
  m_mergeTarget = mergeTarget;
  compareImpl(left, right, base, false);
}

void DovDiffLoader::moveStateTo(State& to)
{
  to.leftDelegate = std::move(m_leftDelegate);
  to.leftDocument = std::move(m_leftDocument);
  to.rightDelegate = std::move(m_rightDelegate);
  to.rightDocument = std::move(m_rightDocument);
  to.baseDelegate = std::move(m_baseDelegate);
  to.baseDocument = std::move(m_baseDocument);
  to.comparison = std::move(m_comparison);
  to.baseLeftComparison = std::move(m_baseLeftComparison);
  to.baseRightComparison = std::move(m_baseRightComparison);
  to.leftTitle = m_leftTitle;
  to.rightTitle = m_rightTitle;
  to.baseTitle = m_baseTitle;
  to.mergeTarget = m_mergeTarget;
}

void DovDiffLoader::takeStateFrom(State& from)
{
  m_leftDelegate = std::move(from.leftDelegate);
  m_leftDocument = std::move(from.leftDocument);
  m_rightDelegate = std::move(from.rightDelegate);
  m_rightDocument = std::move(from.rightDocument);
  m_baseDelegate = std::move(from.baseDelegate);
  m_baseDocument = std::move(from.baseDocument);
  m_comparison = std::move(from.comparison);
  m_baseLeftComparison = std::move(from.baseLeftComparison);
  m_baseRightComparison = std::move(from.baseRightComparison);
  m_leftTitle = from.leftTitle;
  m_rightTitle = from.rightTitle;
  m_baseTitle = from.baseTitle;
  m_mergeTarget = from.mergeTarget;
}

void DovDiffLoader::releaseState()
{
  State gone;
  moveStateTo(gone);
}

void DovDiffLoader::restorePrevious()
{
  if (!m_previous)
    return;
  waitForTask();
  // What the failed load left goes; the comparison shown before comes back.
  releaseState();
  takeStateFrom(*m_previous);
  m_previous.reset();
}

void DovDiffLoader::dropPrevious() { m_previous.reset(); }

void DovDiffLoader::recompare()
{
  const QString left = leftPath();
  const QString right = rightPath();
  std::optional<QString> base;
  if (m_baseDocument && m_baseDocument->doc())
    base = m_baseDocument->doc()->filePath;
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
    m_baseRightComparison.reset();
    m_baseLeftComparison.reset();
    m_comparison.reset();
    m_baseDocument.reset();
    m_rightDocument.reset();
    m_leftDocument.reset();
    m_leftDelegate = std::make_unique<DovDiffDocumentDelegate>(true);
    m_rightDelegate = std::make_unique<DovDiffDocumentDelegate>(true);
    m_baseDelegate = std::make_unique<DovDiffDocumentDelegate>(true);
    preparePassword(left, m_leftDelegate.get());
    preparePassword(right, m_rightDelegate.get());
    if (base)
      preparePassword(*base, m_baseDelegate.get());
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
  std::vector<Request> requests{{&left, &m_leftDocument, m_leftDelegate.get()},
                                {&right, &m_rightDocument, m_rightDelegate.get()}};
  if (base)
    requests.push_back({&*base, &m_baseDocument, m_baseDelegate.get()});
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
    DovSuperDoc* leftDoc = m_leftDocument->doc();
    DovSuperDoc* rightDoc = m_rightDocument->doc();
    // Only files of one kind compare: a custom transformer file against a
    // workspace would show every component as changed.
    auto kindName = [](const DovSuperDoc* doc) { return doc->documentTypeName(); };
    for (const auto& [doc, path] :
         {std::pair{rightDoc, right},
          std::pair{m_baseDocument ? m_baseDocument->doc() : nullptr, base.value_or(QString())}}) {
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
    if (m_baseDocument) {
      DovSuperDoc* baseDoc = m_baseDocument->doc();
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
  QList<DovSuperDoc*> sides{m_leftDocument->doc(), m_rightDocument->doc()};
  if (m_baseDocument)
    sides << m_baseDocument->doc();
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
  std::unique_ptr<ui::wksp::diff::Workspace> shown = std::move(m_comparison);
  std::unique_ptr<ui::wksp::diff::Workspace> shownBaseLeft = std::move(m_baseLeftComparison);
  std::unique_ptr<ui::wksp::diff::Workspace> shownBaseRight = std::move(m_baseRightComparison);
  m_comparison = std::move(m_madeComparison);
  m_baseLeftComparison = std::move(m_madeBaseLeftComparison);
  m_baseRightComparison = std::move(m_madeBaseRightComparison);
  const bool success =
      m_baseDocument ? (m_baseLeftComparison && m_baseRightComparison) : m_comparison != nullptr;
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
  m_baseRightComparison.reset();
  m_baseLeftComparison.reset();
  m_comparison.reset();
  // Documents go before the delegates they address.
  m_leftDocument.reset();
  m_rightDocument.reset();
  m_baseDocument.reset();
  m_leftDelegate.reset();
  m_rightDelegate.reset();
  m_baseDelegate.reset();
}

DovSuperDoc* DovDiffLoader::leftSuperDoc() const { return m_leftDocument ? m_leftDocument->doc() : nullptr; }
DovSuperDoc* DovDiffLoader::rightSuperDoc() const
{
  return m_rightDocument ? m_rightDocument->doc() : nullptr;
}
DovSuperDoc* DovDiffLoader::baseSuperDoc() const { return m_baseDocument ? m_baseDocument->doc() : nullptr; }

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
  VEX_DIFF_CHECK(m_comparison != nullptr);
  return *m_comparison;
}

QString DovDiffLoader::leftLabel() const
{
  if (m_leftTitle)
    return *m_leftTitle;
  return m_baseDocument ? tr("Ours") : tr("Editable");
}

QString DovDiffLoader::rightLabel() const
{
  if (m_rightTitle)
    return *m_rightTitle;
  return m_baseDocument ? tr("Theirs") : tr("Read-Only");
}

QString DovDiffLoader::baseLabel() const { return m_baseTitle ? *m_baseTitle : tr("Base"); }

QString DovDiffLoader::leftName() const
{
  if (m_leftTitle)
    return *m_leftTitle;
  return fileNameOf(comparison().fileNameBefore());
}

QString DovDiffLoader::rightName() const
{
  if (m_rightTitle)
    return *m_rightTitle;
  return fileNameOf(comparison().fileNameAfter());
}

QString DovDiffLoader::baseName() const
{
  if (m_baseTitle)
    return *m_baseTitle;
  if (m_baseLeftComparison)
    return fileNameOf(m_baseLeftComparison->fileNameBefore());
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
  if (!doc || !m_leftDelegate)
    return false;
  const QString target = m_mergeTarget && !m_mergeTarget->isEmpty() ? *m_mergeTarget : doc->filePath;
  return m_leftDelegate->saveContentTo(target);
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
