#pragma once
// Everything a comparison is made of: the compared workspaces (editable,
// read-only and, for a three-way merge, the common base), each read into a
// super document of its own with its own delegate, and the comparison
// results. Loading and comparing run on a worker thread while the GUI
// thread keeps serving events; the outcome comes back through signals.

#include "ui/wksp/diff/workspace.h"

#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class DovDiffDocumentDelegate;
class DovSuperDoc;
class DovSuperDocOperation;
class QThread;
class QThreadPool;
class QWidget;
namespace vxwutil::ex {
class Document;
}

class DovDiffLoader : public QObject
{
  Q_OBJECT
public:
  DovDiffLoader(QObject* parent, QWidget* dialogParent);
  ~DovDiffLoader() override;

  // With keepPrevious the comparison shown now is kept aside until the new
  // one is made: restorePrevious brings it back when the new one failed,
  // dropPrevious lets it go once nothing shows it any more.
  void compare(const QString& left, const QString& right, const std::optional<QString>& leftTitle,
               const std::optional<QString>& rightTitle, const std::optional<QString>& base,
               const std::optional<QString>& baseTitle, const std::optional<QString>& mergeTarget,
               bool keepPrevious = false);
  bool hasPrevious() const { return m_previous != nullptr; }
  void restorePrevious();
  void dropPrevious();
  // Compares the workspaces already loaded, as they are edited now.
  void recompare();
  void compareImpl(const QString& left, const QString& right, const std::optional<QString>& base,
                   bool recompare);
  // Waits for a running task, then drops results, delegates and documents.
  void clear();

  DovSuperDoc* leftSuperDoc() const;
  // The editable side's delegate (it asks its save question).
  DovDiffDocumentDelegate* leftDelegate() const { return m_state->leftDelegate.get(); }
  DovSuperDoc* rightSuperDoc() const;
  DovSuperDoc* baseSuperDoc() const;
  QString leftPath() const;
  QString rightPath() const;
  const ui::wksp::diff::Workspace& comparison() const;
  // Null unless a three-way comparison was made. The results stay where
  // they were made while they last: the views keep their addresses.
  const ui::wksp::diff::Workspace* baseLeftComparison() const { return m_state->baseLeftComparison.get(); }
  const ui::wksp::diff::Workspace* baseRightComparison() const { return m_state->baseRightComparison.get(); }
  bool hasComparisonResult() const { return m_state->comparison != nullptr; }

  QString leftLabel() const;
  QString rightLabel() const;
  QString baseLabel() const;
  QString leftName() const;
  QString rightName() const;
  QString baseName() const;
  bool isThreeWay() const { return m_state->baseLeftComparison && m_state->baseRightComparison; }
  bool isPlainTwoWay() const { return !m_state->baseDocument && !m_state->leftTitle && !m_state->rightTitle; }
  bool hasBase() const { return m_state->baseDocument != nullptr; }
  std::optional<QString> mergeTarget() const { return m_state->mergeTarget; }
  QString errorText() const { return m_errorText; }

  void holdCanvasDelivery();
  void resumeCanvasDelivery();
  // Delivers to the editable side's canvases what changed while delivery
  // was held; only while no comparison task reads the documents.
  void deliverHeldCanvasChanges();
  // Writes the editable workspace to the merge target (its own path when
  // there is none); false when it could not be written.
  bool saveMergedWorkspace();
  void showComparisonError();
  void resetWatcher();
  // Whether an operation changes more than positions and sizes (an edit
  // that names no operation always does).
  static bool callsForRecomparison(const DovSuperDocOperation* operation);

  Q_INVOKABLE void onOperationEnded(const DovSuperDocOperation* operation);

signals:
  void comparisonStarted(bool recomparing);
  void comparisonFinished(bool success);
  void showProgressDialog();
  void hideProgressDialog();
  void operationStarted();
  void operationFinished(bool recompare);
  void enableAutoRecompare();

private:
  // The compared workspaces, their delegates and the results made of them:
  // kept aside and given back as one.
  struct State
  {
    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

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
  };

  // Lets the comparison and everything it is made of go.
  void releaseState();
  void runTask(const QString& left, const QString& right, const std::optional<QString>& base);
  std::unique_ptr<vxwutil::ex::Document> loadOne(const QString& path, DovDiffDocumentDelegate* delegate);
  void openClosedCustomTransformers();
  void onTaskFinished();
  void preparePassword(const QString& path, DovDiffDocumentDelegate* delegate);
  void waitForTask();

  QWidget* m_dialogParent = nullptr;
  QThread* m_guiThread = nullptr;
  // The comparison shown now and everything it is made of.
  std::unique_ptr<State> m_state;
  // What the running task makes; they replace the results above when it
  // has ended, on the window's thread.
  std::unique_ptr<ui::wksp::diff::Workspace> m_madeComparison;
  std::unique_ptr<ui::wksp::diff::Workspace> m_madeBaseLeftComparison;
  std::unique_ptr<ui::wksp::diff::Workspace> m_madeBaseRightComparison;
  QFutureWatcher<void>* m_watcher = nullptr;
  QThreadPool* m_threadPool = nullptr;
  QString m_errorText;
  // The comparison kept aside while another one is made.
  std::unique_ptr<State> m_previous;
};
