#pragma once
// Tools > Apply Auto-Layout: hands the network of the current canvas (or of
// the selected part of it) to the Graphviz "dot" program and moves every
// node to the place dot computes, as one undoable entry. The run chooses
// the nodes, gives free annotations a host to travel with, writes the graph
// in the dot language (dovtoolsautolayoutaction_graph.cpp), runs dot on a
// temporary file, and reads the node centres and bookmark boxes back
// (dovtoolsautolayoutaction_read.cpp). A failing dot leaves the document as
// it was and shows what dot said together with the graph it was given.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <memory>

class DovBookmarkNode;
class DovCanvas;
class DovCanvasSceneController;
class DovDoc;
class DovNetworkNode;
class DovNode;
class DovObject;
class DovSuperDocCompoundOperation;

class DovToolsAutolayoutAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  using GeometryMap = QHash<DovObjectID, QVariant>;
  using DeferredEdges = QHash<DovNetworkNode*, QList<DovNetworkNode*>>;

  // How dot ended: started at all, its exit code, what it wrote, and whether
  // it was stopped for running past the time limit.
  struct DotResult
  {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    QString output;
    QString errors;
  };

  explicit DovToolsAutolayoutAction(QObject* parent);
  ~DovToolsAutolayoutAction() override;

  // dot is stopped after this many milliseconds (60 s unless a test sets
  // less); a stopped dot counts as a processing failure.
  int dotTimeout() const { return m_dotTimeoutMs; }
  void setDotTimeout(int milliseconds) { m_dotTimeoutMs = milliseconds; }

  // The steps of one run, public for tests and the benchmark; onTriggered
  // runs them in order. beginRun chooses the objects, picks up bookmarks
  // and writes the graph; false when there is nothing to lay out (the run
  // is over then). runDot runs dot on the graph. applyDotOutput reads the
  // output and executes the layout; false when nothing was executed (the
  // picked-up bookmarks are put back). endRun empties the run's tables.
  bool beginRun(DovCanvas* canvas);
  QString graphText() const { return m_graph; }
  DotResult runDot(const QString& graph) const;
  bool applyDotOutput(const QString& output);
  void failRun(const DotResult& result);
  void endRun();

  // The order in which nodes are written: a strict weak order (see the
  // .cpp for how it keeps the given rules and stays transitive).
  static bool nodeBefore(const DovNetworkNode* a, const DovNetworkNode* b);

  // Reads dot's node centres and cluster boxes (document coordinates,
  // shifted by `origin`) into the two tables; lines that do not parse and
  // ids this run did not write are skipped.
  void parseDotOutput(const QString& text, const QPointF& origin, GeometryMap& positions,
                      GeometryMap& boxes) const;
  // The boxes of the bookmarks dot drew as clusters, fitted to where their
  // contents go: each member's drawn rectangle (attribute rows and all) at
  // its new place with the model's margin around it and the header band
  // above. A cluster's own box is wider (dot's nodes are larger than the
  // canvas's, and its label band is taller than the header); a bookmark
  // without members keeps dot's box.
  GeometryMap fitBookmarkBoxes(DovDoc* doc, const GeometryMap& boxes, const GeometryMap& positions) const;

  // The graph writer's pieces (each writes only objects of the level set).
  QString nodeStatement(DovNode* node, const QRectF& rect);
  static QString edgeStatement(const DovNode* from, const DovNode* to);
  void writeNodeChain(QList<DovNode*> nodes, QStringList& out);
  static QList<DovBookmarkNode*> topLevelBookmarks(const QSet<DovObject*>& objects,
                                                   QSet<DovObject*>& levelSet);
  QStringList writeNodesAndEdges(const QList<DovNetworkNode*>& order, DovBookmarkNode* bookmark,
                                 const QSet<DovObject*>& levelSet, DeferredEdges& deferred);
  static void writeDeferredEdges(DeferredEdges& deferred, const QSet<DovObject*>& set, QStringList& out);
  QStringList buildDotGraph(const QList<DovNetworkNode*>& order, const QList<DovBookmarkNode*>& bookmarks,
                            const QSet<DovObject*>& levelSet, DeferredEdges& deferred);

  // Scratch tables of the current run (empty between runs).
  const QHash<DovObjectID, DovNode*>& nodesById() const { return m_nodesById; }
  const QHash<DovObjectID, QRectF>& rectsById() const { return m_rectsById; }
  const QHash<DovNode*, QList<DovNode*>>& annotationsByHost() const { return m_annotationsByHost; }
  bool wholeDocument() const { return m_wholeDocument; }
  QPointF layoutOrigin() const { return m_origin; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  // A bookmark made sticky for the run, with what it had before.
  struct PickedUpBookmark
  {
    DovObjectID id;
    bool sticky;
    QSet<DovObjectID> contents;
    QRectF rect;
  };

  // Size of an object on the canvas: of its top-level item when it gets a
  // node statement of its own, of its own item when it widens another
  // node's statement; the model's size without an item.
  QSizeF objectSize(const DovObject* object, bool ownStatement) const;
  static QList<DovNode*> attachedAnnotations(const DovNode* node);
  void chooseLayoutObjects(DovCanvas* canvas, DovDoc* doc, QList<DovNode*>& layout);
  void assignFreeAnnotations(DovDoc* doc, QList<DovNode*>& layout);
  void pickUpBookmarks(DovDoc* doc, const QList<DovNode*>& layout);
  // Puts the picked-up bookmarks back as they were (nothing was executed).
  void restorePickedUpBookmarks();

  int m_dotTimeoutMs = 60000;
  bool m_wholeDocument = true;
  DovCanvasSceneController* m_sceneController = nullptr;
  QHash<DovObjectID, DovNode*> m_nodesById;
  QSet<DovObjectID> m_writtenIds;
  QHash<DovObjectID, QRectF> m_rectsById;
  QHash<DovNode*, QList<DovNode*>> m_annotationsByHost;

  // The run under way.
  QPointer<DovCanvas> m_canvas;
  QString m_docTitle;
  QPointF m_origin;
  QString m_graph;
  std::unique_ptr<DovSuperDocCompoundOperation> m_compound;
  QList<PickedUpBookmark> m_pickedUp;
};
