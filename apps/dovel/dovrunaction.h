#pragma once
// The one action behind every command that runs the open workspace: the
// whole workspace, a rerun, and the partial runs from, to, just and between
// the selected objects. It works out which nodes and connections run, widens
// the set by stale upstream caches, asks the main window about the number of
// cached outputs, warns about a variable retriever without its setter and
// hands the objects to DovMainWindow::runTranslation. The same computation,
// cached, tells the objects-to-run highlighter what to mark.

#include "iaddtotoolbaraction.h"

#include "dovdocappnotifier.h"
#include "dovobjprops.h"
#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>
#include <QSet>

class DovBookmarkNode;
class DovCanvas;
class DovDoc;
class DovFeatPort;
class DovMainWindow;
class DovNetworkNode;
class DovObject;

class DovRunAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  enum RunKind
  {
    RunFrom = 0,
    RunTo = 1,
    RunJust = 2,
    RunBetween = 3,
    RunWorkspace = 4,
    RerunWorkspace = 5
  };
  // Where the instance is shown: the menu text, whether a shortcut is set
  // and whether the stale-upstream prompt is shown depend on it.
  enum Placement
  {
    NoPlacement = 0,
    ContextMenu = 1,
    MainMenu = 2,
    ObjectToolBar = 3
  };
  // Connection flags of the graph walks: every connection, or enabled ones.
  enum
  {
    AllConnections = 0,
    EnabledConnections = 2
  };

  DovRunAction(RunKind kind, DovDoc* document, const QList<DovObjectID>& ids, Placement placement,
               DovMainWindow* mainWindow, QObject* parent);
  // The same with the application's main window.
  DovRunAction(RunKind kind, DovDoc* document, const QList<DovObjectID>& ids, Placement placement,
               QObject* parent);
  // No document and no ids: follows the current canvas's selection.
  DovRunAction(RunKind kind, Placement placement, DovMainWindow* mainWindow, QObject* parent);
  ~DovRunAction() override;

  RunKind kind() const { return m_kind; }
  Placement placement() const { return m_placement; }
  DovMainWindow* mainWindow() const { return m_mainWindow; }
  DovCanvas* followedCanvas() const;
  const QList<DovObjectID>& objectIds() const { return m_ids; }

  // Attaches the objects-to-run highlighter while the action is enabled on a
  // main document's canvas, detaches it otherwise. Whoever adds the action
  // to a menu or tool bar calls it right after.
  void updateRunHighlighter();
  // The objects to run that the followed canvas shows (the highlighter's set).
  QSet<DovObject*> visibleObjectsToRun();
  // The workspace objects (nodes and feature links) this action would run:
  // flags 0 the real run, flags 2 the cached preview (enabled connections,
  // no outgoing links of the last nodes).
  QSet<DovObject*> objectsToRun(int flags);
  // The enabled nodes the run starts from (selection or fixed ids, a
  // bookmark also through its contents).
  QList<DovNetworkNode*> collectRunNodes();
  QList<DovObjectID> objectIdsToRun(DovDoc* document);
  // Widens the objects by the stale upstream nodes (asks unless a workspace
  // run); false when the user cancels.
  bool checkUpstreamCaches(QSet<DovObject*>& objects);
  // Asks when a VariableRetriever runs without any VariableSetter; false
  // when the user cancels.
  bool checkPartialRun(const QSet<DovObject*>& objects);

  // A bookmark offers run commands only when it holds a node with ports.
  static bool hasRunnableContents(DovBookmarkNode* bookmark);

  // Graph walks over the workspace model: sets of nodes and feature links.
  static QSet<DovObject*> downstreamLinks(DovNetworkNode* node, int flags);
  static QSet<DovObject*> upstreamLinks(DovNetworkNode* node, int flags);
  static QSet<DovObject*> downstreamObjects(const QList<DovNetworkNode*>& nodes, int flags);
  static QSet<DovObject*> upstreamObjects(const QList<DovNetworkNode*>& nodes, int flags);
  // The objects of a custom transformer's sub-document and the ones nested in
  // it, each sub-document once per computation.
  static QSet<DovObject*> subDocumentObjects(DovDoc* subDocument, int flags, QSet<DovDoc*>& visitedDocuments);
  // The run kinds a single node offers: 1 or 2, then 0 when it has outputs.
  static QList<int> runKindsFor(DovNetworkNode* node);
  static QList<DovNetworkNode*> nodesForIds(DovDoc* document, const QList<DovObjectID>& ids);
  static QList<DovObject*> canvasObjectsForIds(DovDoc* document, const QList<DovObjectID>& ids);

public slots:
  void onTriggered() override;
  void updateState() override;
  void onModification(DovDocAppNotifier::ModificationSet modifications);
  void refreshDocFromCanvas(DovCanvas* canvas);
  void invalidateObjectsToRun();

protected:
  DovDoc* document() const { return m_document; }
  bool isObjectsToRunInvalid() const { return m_objectsToRunInvalid; }

private:
  void construct();
  // The start nodes and everything downstream of them, in run order.
  static QList<DovNetworkNode*> workspaceOrder(const QList<DovNetworkNode*>& start);
  // The stale nodes upstream of the start nodes (InvalidUpstreamCacheSearcher).
  static QList<DovNetworkNode*> staleUpstreamNodes(const QList<DovNetworkNode*>& start);
  static bool isCacheUpToDate(const DovFeatPort* port);
  void disconnectFollowedDocument();

  DovMainWindow* m_mainWindow = nullptr;
  RunKind m_kind;
  DovDoc* m_document = nullptr;
  QList<DovObjectID> m_ids;
  Placement m_placement;
  QPointer<DovCanvas> m_canvas;
  QSet<DovObject*> m_cachedObjectsToRun;
  bool m_objectsToRunInvalid = true;
};
