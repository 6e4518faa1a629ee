#pragma once
// Builds the navigator tree of one document from the event loop in passes
// of bounded time: the walk over the document's objects, the sort of the
// transformer groups, then the groups. Compare mode builds each side's tree
// so while the canvases load, and shows the tree once it is whole.

#include "dovnaturalsortkey.h"
#include "dovworkspacedocumentrootitem.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <memory>
#include <vector>

class DovDoc;
class QTimer;

class DovWorkspaceDocumentTreeBuilder : public QObject
{
  Q_OBJECT
public:
  // How long one pass runs at most, and how often the walk starts again
  // after the document changed under it before the rest is done at once.
  static constexpr qint64 kPassMilliseconds = 5;
  static constexpr int kRestartsBeforeWholeBuild = 3;

  // The tree of `document`, while `keeper` (the canvas showing it, the
  // super document holding it) lives: once it goes, the building ends with
  // no tree.
  DovWorkspaceDocumentTreeBuilder(DovDoc* document, QObject* keeper, QObject* parent);
  ~DovWorkspaceDocumentTreeBuilder() override;

  // Shorter passes for a test that changes the document between them.
  void setPassMilliseconds(qint64 milliseconds) { m_passMilliseconds = milliseconds; }
  // The first pass comes from the event loop.
  void start();
  // Does what is left now.
  void finishNow();
  bool isDone() const { return m_stage == Stage::Done; }
  DovDoc* document() const { return m_document; }
  // The whole tree once done (null before that, and once taken).
  std::unique_ptr<DovWorkspaceDocumentRootItem> take();
  int passes() const { return m_passes; }
  int restarts() const { return m_restarts; }

signals:
  void done();

private:
  enum class Stage
  {
    Walk,
    Sort,
    Groups,
    Done
  };
  void runPass();
  // One step of the current stage until the deadline; the document is
  // known to be as the walk saw it.
  void step(const QDeadlineTimer& deadline);
  void restartWalk();
  bool documentKept() const { return !m_keeper.isNull(); }
  // Until the root is made, the walk holds pointers to the objects.
  bool holdsObjects() const
  {
    return m_stage == Stage::Walk || m_stage == Stage::Sort || m_stage == Stage::Groups;
  }
  // Sorts the transformer groups' lists a part at a time: true once done.
  bool sortGroups(const QDeadlineTimer& deadline);
  void end();
  // A document gone (or its owner) ends the build without a tree: true then.
  bool endedWithTheDocument();

  QPointer<QObject> m_keeper;
  DovDoc* m_document = nullptr;
  QTimer* m_timer = nullptr;
  Stage m_stage = Stage::Walk;
  QList<DovObject*> m_objects;
  qsizetype m_next = 0;
  DovWorkspaceDocumentRootWalk m_walk;
  // The document's stamp when the last pass of the walk ended: any change
  // between passes may have deleted objects the walk still holds.
  quint64 m_seenStamp = 0;
  std::unique_ptr<DovWorkspaceDocumentRootItem> m_root;
  // The transformer group being sorted, its transformers and the keys made
  // so far.
  int m_sortedGroup = 0;
  QList<DovTransformerNode*> m_sorting;
  std::vector<std::pair<DovNaturalSortKey, int>> m_keys;
  qint64 m_passMilliseconds = kPassMilliseconds;
  int m_passes = 0;
  int m_restarts = 0;
};
