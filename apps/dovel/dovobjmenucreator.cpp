#include "dovobjmenucreator.h"

#include "addannotationnodeaction.h"
#include "addoreditattributeaction.h"
#include "addservicefeatattraction.h"
#include "attachtobookmarknodeaction.h"
#include "attachtofeaturelinkaction.h"
#include "attachtorecordnodeaction.h"
#include "attachtotransformeraction.h"
#include "autoconnectlinkaction.h"
#include "autoconnecttransformeraction.h"
#include "batchupgradeselectedtransformeraction.h"
#include "batchupgradetypedtransformeraction.h"
#include "bookmarkstickyaction.h"
#include "breakpointaction.h"
#include "changezorderaction.h"
#include "clearattributevalueaction.h"
#include "connectsingletransformeraction.h"
#include "connecttransformersaction.h"
#include "convertinfonodesaction.h"
#include "copyaction.h"
#include "copyattributesfromfeaturetypeaction.h"
#include "copyattributesfromtransformeraction.h"
#include "createcustomtransformeraction.h"
#include "createtunnelaction.h"
#include "cutaction.h"
#include "deleteaction.h"
#include "deleteattributeaction.h"
#include "detachcommentnodeaction.h"
#include "dovapp.h"
#include "dovbookmarkgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdiffcanvas.h"
#include "dovgraphicsitem.h"
#include "dovinsertbookmarkaction.h"
#include "dovinsertinspectoraction.h"
#include "dovinserttransformerinputaction.h"
#include "dovinserttransformerloopaction.h"
#include "dovinserttransformeroutputaction.h"
#include "dovinspectionallaction.h"
#include "dovlayoutalignaction.h"
#include "dovlayoutsizeaction.h"
#include "dovlayoutspreadaction.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovrejectedfeathandlingaction.h"
#include "dovrunaction.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovviewannotationsaction.h"
#include "dovviewexpandcollapseallaction.h"
#include "dovwritersaddfeaturetypeaction.h"
#include "duplicateaction.h"
#include "duplicatenodatasetaction.h"
#include "editbreakpointaction.h"
#include "editdatasetparametersaction.h"
#include "editpropertiesaction.h"
#include "edittransformeraction.h"
#include "embedtransformeraction.h"
#include "enabledisableaction.h"
#include "enablethisfeaturetypeonlyaction.h"
#include "exposeattributeaction.h"
#include "exposelistelementsaction.h"
#include "followattachednodenodeaction.h"
#include "insertjunctionaction.h"
#include "linkaddpointaction.h"
#include "linkbreakpointoperation.h"
#include "linkremoveextrapointsaction.h"
#include "linkremovepointaction.h"
#include "linktransformeraction.h"
#include "moveattributeaction.h"
#include "movefeaturetypeaction.h"
#include "multicommentcoloraction.h"
#include "nodeexpandcollapseaction.h"
#include "opencustomtransformerfolderaction.h"
#include "openworkspacefolderaction.h"
#include "pasteaction.h"
#include "renameobjectaction.h"
#include "replacelinkwithtransformeraction.h"
#include "selectobjectsaction.h"
#include "setcreatororderaction.h"
#include "setlinkorderaction.h"
#include "setlinkpropertiesaction.h"
#include "showhidefeaturelinkaction.h"
#include "showhideinfonodesaction.h"
#include "showtransformerchangesaction.h"
#include "sortattributesaction.h"
#include "transformerupgrade.h"
#include "updatecustomtransformeraction.h"
#include "updatefeaturetypesaction.h"
#include "upgradetransformeraction.h"
#include "visualizeaction.h"
#include "wordwrapcommentaction.h"
#include "zoomtoobjectaction.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovports.h"

#include "qvexext/qvexstockactions.h"
#include "vexuicore/settingsmanager.h"

#include <QMenu>

#include <algorithm>

namespace {

bool isKind(const DovObjProps* info, int kind) { return info && info->objectType() == kind; }

// Converts a scene point to the document's coordinates (y reversed).
QPointF toDocument(const QPointF& scenePoint) { return QPointF(scenePoint.x(), -scenePoint.y()); }

bool hasVisibleEntry(const QMenu* menu)
{
  const auto entries = menu->actions();
  return std::any_of(entries.begin(), entries.end(),
                     [](const QAction* entry) { return entry->isVisible() && !entry->isSeparator(); });
}

} // namespace

DovObjMenuCreator::DovObjMenuCreator(DovCanvas* canvas) : QObject(canvas), m_canvas(canvas) {}

QMenu* DovObjMenuCreator::newMenu() const
{
  auto* menu = new QMenu(m_canvas);
  // The entries add separators freely; adjacent, leading and trailing ones
  // collapse.
  menu->setSeparatorsCollapsible(true);
  return menu;
}

DovDoc* DovObjMenuCreator::document() const { return m_canvas ? m_canvas->document() : nullptr; }

bool DovObjMenuCreator::isLocked() const { return m_canvas && m_canvas->isLocked(); }

QString DovObjMenuCreator::helpTopic(DovObjectID id) const
{
  DovDoc* doc = document();
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  return object ? object->helpContext() : QString();
}

void DovObjMenuCreator::addHelpEntry(QMenu* menu, const QString& topic) const
{
  menu->addAction(new QVEXHelpAction(tr("&Help"), QString(), topic, menu));
}

// ---- Dispatch ---------------------------------------------------------------

QMenu* DovObjMenuCreator::createContextMenu(const QList<DovGraphicsItem*>& items, const QPointF& scenePos)
{
  Request request;
  request.scenePos = scenePos;
  for (DovGraphicsItem* item : items) {
    const DovObjProps* info = item ? item->objectInfo() : nullptr;
    if (!info)
      continue;
    request.items.append(item);
    request.ids.append(item->objectId());
    request.infos.append(info);
    request.kinds |= info->objectType();
  }

  QMenu* menu = newMenu();
  if (request.items.isEmpty())
    return menu;
  if (isLocked()) {
    addLockedEntries(menu, request);
    return menu;
  }
  const int kinds = request.kinds;
  if (kinds & NodeKinds)
    addNodeEntries(menu, request);
  else if (kinds & ConnectionKinds)
    addConnectionEntries(menu, request);
  else if (kinds & DovObjProps::Breakpoint)
    addBreakpointEntries(menu, request.first());
  else if (kinds & PortKinds)
    addPortEntries(menu, request);
  else if (kinds & ComponentKinds)
    addComponentEntries(menu, request);
  return menu;
}

QMenu* DovObjMenuCreator::createCanvasMenu(const QPointF& scenePos)
{
  QMenu* menu = newMenu();
  addCanvasEntries(menu, scenePos, false);
  return menu;
}

// ---- Locked canvas and run entries ------------------------------------------

void DovObjMenuCreator::addLockedEntries(QMenu* menu, const Request& request) const
{
  // Only what reads the workspace: copy, zoom and help.
  menu->addAction(new CopyAction(m_canvas, request.ids, menu));
  menu->addAction(new ZoomToObjectAction(m_canvas, request.first(), menu));
  menu->addSeparator();
  addHelpEntry(menu, helpTopic(request.ids.first()));
  // A comparison side is read, not edited: its properties entry opens the
  // property comparison, whatever the locked canvas says of editing.
  if (!qobject_cast<DovDiffCanvas*>(m_canvas))
    return;
  QAction* properties = nullptr;
  if (request.kinds & ComparedNodeKinds)
    properties = new EditPropertiesAction(m_canvas, request.first(), menu);
  else if (request.kinds & DovObjProps::FeatureLink)
    properties = new SetLinkPropertiesAction(m_canvas, request.ids, menu);
  if (!properties)
    return;
  properties->setEnabled(true);
  menu->addAction(properties);
}

void DovObjMenuCreator::addRunEntries(QMenu* menu, int kinds, const QList<DovObjectID>& ids) const
{
  if (!(kinds & NodesWithPorts))
    return;
  // Partial runs start from the main document only.
  if (auto* mainDoc = dynamic_cast<DovMainDoc*>(document())) {
    QMenu* run = menu->addMenu(tr("&Run"));
    for (DovRunAction::RunKind kind :
         {DovRunAction::RunFrom, DovRunAction::RunJust, DovRunAction::RunTo, DovRunAction::RunBetween}) {
      auto* action = new DovRunAction(kind, mainDoc, ids, DovRunAction::ContextMenu, run);
      run->addAction(action);
      action->updateRunHighlighter();
    }
  }
  menu->addSeparator();
  // Custom transformers' documents too: their ports keep caches of a run.
  menu->addAction(VisualizeAction::createForObjects(m_canvas, ids, menu));
  menu->addSeparator();
}

// ---- Nodes --------------------------------------------------------------------

void DovObjMenuCreator::addNodeEntries(QMenu* menu, const Request& request) const
{
  if (request.ids.isEmpty())
    return;
  const DovObjProps* first = request.first();
  const int n = request.count();
  const int kinds = request.kinds;
  const bool collapsed = first->property(DovObjProps::PropCollapsed).toBool();

  // A click inside an open bookmark's content area is about that area.
  if (kinds == DovObjProps::Bookmark && n == 1 && !collapsed) {
    if (auto* bookmark = dynamic_cast<DovBookmarkGraphicsItem*>(request.items.first())) {
      const QPainterPath content = bookmark->mapToScene(bookmark->contentPath(false));
      if (content.contains(request.scenePos)) {
        addBookmarkBodyEntries(menu, request);
        return;
      }
    }
  }

  // An object hidden on the canvas can only be found again.
  if (!first->isVisible()) {
    menu->addAction(new ZoomToObjectAction(m_canvas, first, menu));
    menu->addSeparator();
    addHelpEntry(menu, helpTopic(request.ids.first()));
    return;
  }

  addRunEntries(menu, kinds, request.ids);
  const bool oneTransformer = n == 1 && isKind(first, DovObjProps::Transformer);
  if (oneTransformer) {
    menu->addAction(new EditTransformerAction(m_canvas, first->objectId(), menu));
    menu->addAction(new OpenCustomTransformerFolderAction(m_canvas, first->objectId(), menu));
    menu->addAction(new LinkTransformerAction(m_canvas, first->objectId(), menu));
    menu->addAction(new EmbedTransformerAction(m_canvas, first->objectId(), menu));
    menu->addAction(new UpdateCustomTransformerAction(m_canvas, first->objectId(), menu));
    menu->addSeparator();
  }
  if (n == 1 && isKind(first, DovObjProps::Bookmark))
    addBookmarkEntries(menu, first);
  addEditingEntries(menu, request);

  const auto& ids = request.ids;
  if (kinds & (DovObjProps::Transformer | DovObjProps::RecordNode)) {
    menu->addAction(new EnableDisableAction(m_canvas, ids, NodeKinds, true, menu));
    menu->addAction(new EnableDisableAction(m_canvas, ids, NodeKinds, false, menu));
  }
  if (oneTransformer)
    menu->addAction(new MoveFeatureTypeAction(m_canvas, first, MoveFeatureTypeAction::ClearOrder, menu));
  // Bookmarks, custom transformer nodes, feature types and transformers:
  // their connections shown or hidden.
  if (kinds & 0x71) {
    menu->addAction(new ShowHideFeatureLinkAction(m_canvas, request.infos, false, menu));
    menu->addAction(new ShowHideFeatureLinkAction(m_canvas, request.infos, true, menu));
  }
  // Connections selected with the nodes.
  if (kinds & ConnectionKinds) {
    menu->addAction(new EnableDisableAction(m_canvas, ids, ConnectionKinds, true, menu));
    menu->addAction(new EnableDisableAction(m_canvas, ids, ConnectionKinds, false, menu));
  } else if (kinds == DovObjProps::RecordNode) {
    menu->addAction(new EnableThisFeatureTypeOnlyAction(m_canvas, request.infos, menu));
    menu->addAction(new UpdateFeatureTypesAction(request.ids, menu));
  }

  if (kinds & (DovObjProps::Transformer | DovObjProps::RecordNode)) {
    menu->addSeparator();
    menu->addAction(
        new ConnectTransformersAction(QStringLiteral("Inspector"), m_canvas, ids, QPointF(), menu));
    menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), m_canvas, ids, QPointF(), menu));
    auto* junction = new ConnectSingleTransformerAction(QStringLiteral("Junction"), m_canvas, ids, menu);
    junction->setText(tr("Connect Junction"));
    menu->addAction(junction);
  }

  menu->addSeparator();
  // Notes for bookmarks, custom transformer nodes, feature types,
  // transformers and connections.
  if (kinds & 0x171) {
    menu->addAction(new AddAnnotationNodeAction(m_canvas, request.infos, menu, -1.0));
    menu->addAction(new ShowHideInfoNodesAction(m_canvas, request.infos, menu));
  }
  // A bookmark's contents become a custom transformer through its own
  // entry, which takes what the bookmark holds.
  if (kinds & DovObjProps::Transformer)
    menu->addAction(new CreateCustomTransformerAction(m_canvas, ids, menu));
  if (kinds & NodeKinds)
    menu->addAction(new DovInsertBookmarkAction(m_canvas, ids, menu));
  if (oneTransformer)
    menu->addAction(new AutoConnectTransformerAction(m_canvas, first->objectId(), menu));

  menu->addSeparator();
  if (n == 1 && kinds == DovObjProps::RecordNode) {
    const DovObjectID id = first->objectId();
    menu->addAction(new AddOrEditAttributeAction(m_canvas, id, menu));
    menu->addAction(new CopyAttributesFromFeatureTypeAction(m_canvas, id, menu));
    menu->addAction(new CopyAttributesFromTransformerAction(m_canvas, id, menu));
    menu->addAction(new ExposeAttributeAction(m_canvas, id, menu));
    menu->addAction(new SortAttributesAction(m_canvas, id, menu));
  }
  menu->addSeparator();
  menu->addAction(new ChangeZOrderAction(true, m_canvas, ids, menu));
  menu->addAction(new ChangeZOrderAction(false, m_canvas, ids, menu));
  if (n == 1)
    menu->addAction(new ZoomToObjectAction(m_canvas, first, menu));
  addLayoutEntries(menu, request);

  addTailEntries(menu, request);
}

void DovObjMenuCreator::addEditingEntries(QMenu* menu, const Request& request) const
{
  const auto& ids = request.ids;
  const int n = request.count();
  if (request.kinds & ~DovObjProps::SummaryAnnotation) {
    menu->addAction(new CutAction(m_canvas, ids, menu));
    menu->addAction(new CopyAction(m_canvas, ids, menu));
    menu->addAction(new DeleteAction(m_canvas, ids, menu));
    // A collapsed bookmark first in the selection is duplicated through its
    // own commands only.
    const bool collapsed = request.first()->property(DovObjProps::PropCollapsed).toBool();
    if (!(collapsed && (request.kinds & DovObjProps::Bookmark)))
      menu->addAction(new DuplicateAction(m_canvas, request.infos, menu));
    if (request.kinds & DovObjProps::RecordNode) {
      bool outputSides = true;
      for (const DovObjProps* info : request.infos)
        outputSides = outputSides && info->property(DovObjProps::PropHasOutputSide).toBool();
      if (outputSides)
        addDuplicateOnWriterEntries(menu, request);
    }
    if (n == 1)
      menu->addAction(new RenameObjectAction(request.items.first(), menu));
    return;
  }
  // Only summary annotations: one can be copied or hidden.
  if (n != 1)
    return;
  menu->addAction(new CopyAction(m_canvas, ids, menu));
  auto* hide = new DeleteAction(m_canvas, ids, menu);
  hide->setText(tr("&Hide"));
  menu->addAction(hide);
  if (isKind(request.first(), DovObjProps::SummaryAnnotation)) {
    menu->addSeparator();
    menu->addAction(new ConvertInfoNodesAction(m_canvas, request.first(), menu));
  }
}

void DovObjMenuCreator::addBookmarkEntries(QMenu* menu, const DovObjProps* info) const
{
  // What the bookmark holds: its own list when it moves its contents, else
  // whatever its rectangle covers.
  QList<DovObjectID> contents;
  if (info->property(DovObjProps::PropSticky).toBool()) {
    contents = info->property(DovObjProps::PropContents).value<QList<DovObjectID>>();
  } else if (DovDoc* doc = document()) {
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(info->objectId())))
      for (DovObject* object : bookmark->containedObjects())
        contents.append(object->id());
  }
  menu->addAction(new NodeExpandCollapseAction(m_canvas, {info}, menu));
  if (!info->property(DovObjProps::PropCollapsed).toBool()) {
    DovCanvasSceneController* controller = m_canvas ? m_canvas->sceneController() : nullptr;
    if (DovGraphicsItem* item = controller ? controller->itemForObject(info->objectId()) : nullptr)
      menu->addAction(new BookmarkStickyAction(m_canvas, item, menu));
    menu->addAction(new SelectObjectsAction(m_canvas, contents, menu));
  }
  menu->addAction(new EnableDisableAction(m_canvas, contents, DovObjProps::NavigableMask, true, menu));
  menu->addAction(new EnableDisableAction(m_canvas, contents, DovObjProps::NavigableMask, false, menu));
  menu->addAction(new CreateCustomTransformerAction(m_canvas, contents, menu));
  menu->addSeparator();
}

void DovObjMenuCreator::addBookmarkBodyEntries(QMenu* menu, const Request& request) const
{
  const DovObjProps* info = request.first();
  addRunEntries(menu, DovObjProps::Bookmark, request.ids);
  menu->addSeparator();
  addBookmarkEntries(menu, info);
  menu->addAction(new ZoomToObjectAction(m_canvas, info, menu));
  addCanvasEntries(menu, request.scenePos, true);
}

void DovObjMenuCreator::addLayoutEntries(QMenu* menu, const Request& request) const
{
  // The layout actions act on the objects the menu was opened for; they
  // only read their records.
  QList<DovObjProps*> infos;
  for (const DovObjProps* info : request.infos)
    infos << const_cast<DovObjProps*>(info);
  const bool several = infos.size() > 1;
  if (several) {
    QMenu* align = menu->addMenu(tr("Alig&n"));
    for (int kind : {0x01, 0x80, 0x02, 0x20, 0x04, 0x40})
      align->addAction(new DovLayoutAlignAction(kind, m_canvas, align, infos));
  }
  QMenu* size = menu->addMenu(tr("Si&ze"));
  for (int kind : {1, 2})
    size->addAction(new DovLayoutSizeAction(kind, m_canvas, size, infos));
  if (several) {
    QMenu* spread = menu->addMenu(tr("&Spread"));
    for (int kind : {1, 2})
      spread->addAction(new DovLayoutSpreadAction(kind, m_canvas, spread, infos));
  }
}

void DovObjMenuCreator::addTailEntries(QMenu* menu, const Request& request) const
{
  const int n = request.count();
  const int kinds = request.kinds;
  const QString topic = helpTopic(request.ids.first());
  if (n > 1) {
    if (kinds & DovObjProps::Bookmark) {
      if (!topic.isEmpty()) {
        menu->addSeparator();
        addHelpEntry(menu, topic);
      }
    } else if (kinds & DovObjProps::Annotation) {
      menu->addSeparator();
      menu->addAction(new MultiCommentColorAction(m_canvas, request.infos, menu));
    } else if (kinds & DovObjProps::Transformer) {
      auto* upgrade = new BatchUpgradeSelectedTransformerAction(document(), request.ids, menu);
      if (upgrade->hasTransformers()) {
        menu->addSeparator();
        menu->addAction(upgrade);
      } else {
        delete upgrade;
      }
    }
    return;
  }
  menu->addSeparator();
  if (kinds == DovObjProps::Transformer || kinds == DovObjProps::RecordNode) {
    const DovObjectID id = request.first()->objectId();
    menu->addAction(VisualizeAction::createForCanvas(m_canvas, id, menu));
    menu->addAction(new OpenWorkspaceFolderAction(m_canvas, id, menu));
    menu->addSeparator();
    if (kinds == DovObjProps::RecordNode)
      menu->addAction(new EditDataSetParametersAction(m_canvas, id, menu));
  }
  if (kinds == DovObjProps::Transformer)
    menu->addAction(new SetCreatorOrderAction(document(), menu));
  if (!topic.isEmpty())
    addHelpEntry(menu, topic);
  // Every node kind but the summary annotation has a property editor.
  if (kinds & 0x79)
    menu->addAction(new EditPropertiesAction(m_canvas, request.first(), menu));
  const DovObjProps* first = request.first();
  if (kinds == DovObjProps::Transformer) {
    const DovObjectID id = first->objectId();
    menu->addAction(new UpgradeTransformerAction(m_canvas, id, menu));
    // Beside the upgrade: what the newer version changes.
    DovNode* node = document() ? document()->nodeWithID(id) : nullptr;
    if (node && node->objectType() == DovObjProps::Transformer &&
        transformerupgrade::isUpgradable(static_cast<DovTransformerNode*>(node)))
      menu->addAction(new ShowTransformerChangesAction(document(), id, menu));
    menu->addAction(new BatchUpgradeTypedTransformerAction(document(), id, false, menu));
  }
  if (isKind(first, DovObjProps::Annotation))
    menu->addAction(new WordWrapCommentAction(m_canvas, first, menu));
  if (kinds & DovObjProps::AnnotationMask)
    menu->addAction(new FollowAttachedNodeNodeAction(m_canvas, first, menu));
  if (isKind(first, DovObjProps::Annotation)) {
    const DovObjectID id = first->objectId();
    menu->addSeparator();
    menu->addAction(new AttachToRecordNodeAction(m_canvas, id, menu));
    menu->addAction(new AttachToTransformerAction(m_canvas, id, menu));
    menu->addAction(new AttachToFeatureLinkAction(m_canvas, id, menu));
    menu->addAction(new AttachToBookmarkNodeAction(m_canvas, id, menu));
    menu->addAction(new DetachCommentNodeAction(m_canvas, first, menu));
  }
}

// ---- Connections, ports and components ---------------------------------------

void DovObjMenuCreator::addConnectionEntries(QMenu* menu, const Request& request) const
{
  const auto& ids = request.ids;
  addCachedFeaturesEntry(menu, ids);
  menu->addAction(new DeleteAction(m_canvas, ids, menu));
  // Attribute connections alone can only be deleted.
  if (!(request.kinds & DovObjProps::FeatureLink))
    return;
  menu->addAction(new EnableDisableAction(m_canvas, ids, ConnectionKinds, true, menu));
  menu->addAction(new EnableDisableAction(m_canvas, ids, ConnectionKinds, false, menu));
  menu->addSeparator();
  menu->addAction(new ShowHideFeatureLinkAction(m_canvas, request.infos, false, menu));
  menu->addAction(new ShowHideFeatureLinkAction(m_canvas, request.infos, true, menu));
  if (request.count() == 1)
    menu->addAction(new CreateTunnelAction(m_canvas, request.first()->objectId(), menu));
  menu->addSeparator();
  if (request.count() > 1) {
    menu->addAction(new AutoConnectLinkAction(m_canvas, ids, menu));
    menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), m_canvas, ids, QPointF(), menu));
    menu->addSeparator();
    menu->addAction(new SetLinkPropertiesAction(m_canvas, featureLinkIds(request), menu));
    return;
  }
  addSingleConnectionEntries(menu, request);
  menu->addSeparator();
  menu->addAction(new SetLinkPropertiesAction(m_canvas, featureLinkIds(request), menu));
}

QList<DovObjectID> DovObjMenuCreator::featureLinkIds(const Request& request)
{
  QList<DovObjectID> ids;
  for (const DovObjProps* info : request.infos)
    if (info && info->objectType() == DovObjProps::FeatureLink)
      ids << info->objectId();
  return ids;
}

void DovObjMenuCreator::addSingleConnectionEntries(QMenu* menu, const Request& request) const
{
  const DovObjProps* first = request.first();
  const DovObjectID id = first->objectId();
  const QPointF documentPos = toDocument(request.scenePos);

  // Where on the line the click was: the segment and vertex under it.
  int segment = -1;
  int vertex = -1;
  double fraction = -1;
  if (auto* line = dynamic_cast<DovLinkComponentGraphicsItem*>(request.items.first())) {
    const QPointF local = line->mapFromScene(request.scenePos);
    segment = line->segmentAt(local);
    vertex = line->nearestVertexIndex(local);
    fraction = line->percentAtPoint(local);
  }

  menu->addAction(new BreakpointAction(m_canvas, first, LinkBreakpointOperation::Add, menu));
  // The commands of the breakpoint the connection carries; a connection
  // without one gets no submenu rather than an empty one.
  auto* breakpoint = new QMenu(tr("Breakpoint"), menu);
  breakpoint->setSeparatorsCollapsible(true);
  addBreakpointEntries(breakpoint, first);
  if (hasVisibleEntry(breakpoint))
    menu->addMenu(breakpoint);
  else
    delete breakpoint;

  menu->addAction(new AutoConnectLinkAction(m_canvas, request.ids, menu));
  menu->addAction(
      new ConnectTransformersAction(QStringLiteral("Logger"), m_canvas, request.ids, documentPos, menu));
  menu->addAction(new InsertJunctionAction(m_canvas, documentPos, id, menu));
  menu->addAction(new ReplaceLinkWithTransformerAction(m_canvas, id, menu));
  menu->addSeparator();
  menu->addAction(new LinkAddPointAction(m_canvas, id, segment, documentPos, menu));
  menu->addAction(new LinkRemoveExtraPointsAction(m_canvas, first, menu));
  menu->addAction(new LinkRemovePointAction(m_canvas, first, vertex, menu));
  menu->addSeparator();
  // The annotation is attached where the connection was clicked.
  menu->addAction(new AddAnnotationNodeAction(m_canvas, {first}, menu, fraction));
  menu->addAction(new SetLinkOrderAction(document(), id, menu));
  menu->addSeparator();
  menu->addAction(new ZoomToObjectAction(m_canvas, first, menu));
}

void DovObjMenuCreator::addBreakpointEntries(QMenu* menu, const DovObjProps* info) const
{
  if (!info)
    return;
  for (int change :
       {LinkBreakpointOperation::Remove, LinkBreakpointOperation::Disable, LinkBreakpointOperation::Enable})
    menu->addAction(new BreakpointAction(m_canvas, info, change, menu));
  menu->addSeparator();
  menu->addAction(new EditBreakpointAction(m_canvas, info->objectId(), menu));
  if ((info->objectType() & DovObjProps::Breakpoint) ||
      info->property(DovObjProps::PropHasBreakpoint).toBool()) {
    menu->addSeparator();
    for (int kind : {DovInspectionAllAction::EnableAll, DovInspectionAllAction::DisableAll,
                     DovInspectionAllAction::RemoveAll})
      menu->addAction(new DovInspectionAllAction(kind, menu));
  }
}

void DovObjMenuCreator::addPortEntries(QMenu* menu, const Request& request) const
{
  const DovObjProps* info = request.first();
  const QList<DovObjectID> port{info->objectId()};
  const bool output = info->property(DovObjProps::PropPortType).toInt() & DovObjProps::OutputPort;
  if (output) {
    addCachedFeaturesEntry(menu, port);
    menu->addAction(
        new ConnectTransformersAction(QStringLiteral("Inspector"), m_canvas, port, QPointF(), menu));
    menu->addAction(new ConnectTransformersAction(QStringLiteral("Logger"), m_canvas, port, QPointF(), menu));
  }
  menu->addAction(new InsertJunctionAction(m_canvas, QPointF(), port.first(), menu));
  menu->addSeparator();
  menu->addAction(new ShowHideFeatureLinkAction(m_canvas, {info}, false, menu));
  menu->addAction(new ShowHideFeatureLinkAction(m_canvas, {info}, true, menu));
  if (output) {
    menu->addSeparator();
    menu->addAction(new SetLinkOrderAction(document(), port.first(), menu));
  }
}

void DovObjMenuCreator::addRejectedFeatureEntries(QMenu* menu) const
{
  menu->addSeparator();
  QMenu* handling = menu->addMenu(tr("Workspace: Rejected Feature Handling"));
  handling->addAction(new DovRejectedFeatHandlingAction(DovRejectedFeatHandlingAction::Continue, handling));
  handling->addAction(new DovRejectedFeatHandlingAction(DovRejectedFeatHandlingAction::Terminate, handling));
}

void DovObjMenuCreator::addComponentEntries(QMenu* menu, const Request& request) const
{
  const DovObjProps* info = request.first();
  DovGraphicsItem* item = request.items.first();
  if (request.kinds & DovObjProps::FeatureType) {
    const DovObjectID id = info->objectId();
    DovObject* object = document() ? document()->objectWithID(id) : nullptr;
    // A feature type a bookmark passes through opens and closes that bookmark.
    if (object && object->objectType() == DovObjProps::BookmarkFeatureType)
      if (DovTopLevelGraphicsItem* top = item->topLevelItem(); top && top->objectInfo()) {
        menu->addAction(new NodeExpandCollapseAction(m_canvas, {top->objectInfo()}, menu));
        menu->addSeparator();
      }
    // Banner components of kinds 1, 5 and 6 are edited in place.
    const int banner = info->property(DovObjProps::PropEditBehaviour).toInt();
    if (banner == 1 || banner == 5 || banner == 6) {
      menu->addAction(new RenameObjectAction(item, menu));
      menu->addSeparator();
    }
    const bool output = info->property(DovObjProps::PropPortType).toInt() & DovObjProps::OutputPort;
    const QList<DovObjectID> featureType{id};
    if (output) {
      menu->addAction(VisualizeAction::createForObjects(m_canvas, featureType, menu));
      menu->addSeparator();
    }
    // The order of a node's ports and its attributes.
    menu->addAction(new MoveFeatureTypeAction(m_canvas, info, MoveFeatureTypeAction::MoveUp, menu));
    menu->addAction(new MoveFeatureTypeAction(m_canvas, info, MoveFeatureTypeAction::MoveDown, menu));
    menu->addSeparator();
    menu->addAction(new MoveFeatureTypeAction(m_canvas, info, MoveFeatureTypeAction::ClearOrder, menu));
    menu->addSeparator();
    if (output) {
      menu->addAction(new AddServiceFeatAttrAction(m_canvas, info, menu));
      menu->addSeparator();
      menu->addAction(
          new ConnectTransformersAction(QStringLiteral("Inspector"), m_canvas, featureType, QPointF(), menu));
      menu->addAction(
          new ConnectTransformersAction(QStringLiteral("Logger"), m_canvas, featureType, QPointF(), menu));
      menu->addAction(new InsertJunctionAction(m_canvas, QPointF(), id, menu));
      menu->addSeparator();
      menu->addAction(new ShowHideFeatureLinkAction(m_canvas, {info}, false, menu));
      menu->addAction(new ShowHideFeatureLinkAction(m_canvas, {info}, true, menu));
    }
    menu->addSeparator();
    menu->addAction(new OpenWorkspaceFolderAction(m_canvas, id, menu));
    menu->addAction(VisualizeAction::createForCanvas(m_canvas, id, menu));
    if (auto* type = dynamic_cast<DovFeatureType*>(object);
        type && type->objectType() != 0 && (type->objectType() & ~0xc000) == 0 && type->isRejected())
      addRejectedFeatureEntries(menu);
    return;
  }
  if (request.kinds & DovObjProps::AttributeMask) {
    menu->addAction(new EditPropertiesAction(m_canvas, info, menu));
    menu->addAction(new ClearAttributeValueAction(m_canvas, info, menu));
    menu->addSeparator();
    menu->addAction(new RenameObjectAction(item, menu));
    menu->addAction(new DeleteAttributeAction(m_canvas, info, menu));
    menu->addSeparator();
    menu->addAction(new ExposeListElementsAction(m_canvas, info, menu));
    menu->addSeparator();
    menu->addAction(new MoveAttributeAction(m_canvas, info, true, menu));
    menu->addAction(new MoveAttributeAction(m_canvas, info, false, menu));
    menu->addSeparator();
    menu->addAction(new AddOrEditAttributeAction(m_canvas, info->objectId(), menu));
  }
}

// ---- The feature-cache popup -----------------------------------------------------

QMenu* DovObjMenuCreator::createFeatureCacheMenu(DovGraphicsItem* item) const
{
  DovDoc* doc = document();
  DovObject* object = doc && item ? doc->objectWithID(item->objectId()) : nullptr;
  if (!object)
    return nullptr;
  // The port whose cache the item stands for.
  DovFeatPort* port = nullptr;
  const int kind = object->objectType();
  if (kind == DovObjProps::FeaturePort)
    port = dynamic_cast<DovFeatPort*>(object);
  else if (kind == DovObjProps::FeatureLink)
    port = static_cast<DovFeatLink*>(object)->fromPort();
  else if (auto* type = dynamic_cast<DovFeatureType*>(object);
           type && (kind & ~DovObjProps::FeatureTypeMask) == 0)
    port = type->port();
  else if (auto* node = dynamic_cast<DovNetworkNode*>(object); node && kind == DovObjProps::RecordNode)
    port = node->outputs().value(0);
  if (!port)
    return nullptr;
  QMenu* menu = nullptr;
  if (port->direction() == DovObjProps::OutputPort) {
    menu = new QMenu;
    menu->setSeparatorsCollapsible(true);
    menu->addAction(VisualizeAction::createForObjects(m_canvas, {port->id()}, menu));
    menu->addSeparator();
  }
  // A connection's popup is about its cache only.
  if (kind == DovObjProps::FeatureLink)
    return menu;
  auto* owner = dynamic_cast<DovFeatureType*>(port->owner());
  if (!owner || !owner->isRejected())
    return menu;
  if (!menu) {
    menu = new QMenu;
    menu->setSeparatorsCollapsible(true);
  }
  addRejectedFeatureEntries(menu);
  return menu;
}

QMenu* DovObjMenuCreator::createCachePopupMenu(DovGraphicsItem* item) const
{
  return createFeatureCacheMenu(item);
}

// ---- Feature type nodes ------------------------------------------------------

void DovObjMenuCreator::addDuplicateOnWriterEntries(QMenu* menu, const Request& request) const
{
  auto* mainDoc = dynamic_cast<DovMainDoc*>(document());
  if (!mainDoc)
    return;
  const QStringList writers = mainDoc->writers();
  if (writers.size() == 1) {
    menu->addAction(new DuplicateNoDatasetAction(
        m_canvas, request.ids, writers.first(),
        tr("Duplicate on '%0'")
            .replace(QStringLiteral("%0"), mainDoc->keywordDescription(writers.first(), true, 50)),
        menu));
    return;
  }
  QMenu* duplicate = menu->addMenu(tr("Duplicate on Writer"));
  duplicate->setEnabled(!writers.isEmpty());
  for (const QString& writer : writers)
    duplicate->addAction(new DuplicateNoDatasetAction(
        m_canvas, request.ids, writer, mainDoc->keywordDescription(writer, true, -1), duplicate));
}

// ---- The empty canvas -----------------------------------------------------------

void DovObjMenuCreator::addCanvasEntries(QMenu* menu, const QPointF& scenePos, bool insideBookmark) const
{
  if (isLocked() || !m_canvas)
    return;
  // New objects go to the clicked point, snapped to a pixel of the view.
  const QPointF point = m_canvas->sceneToDocument(scenePos);
  menu->addSeparator();
  menu->addAction(new PasteAction(m_canvas, point, menu));
  menu->addSeparator();
  menu->addAction(new AddAnnotationNodeAction(m_canvas, true, point, menu));
  menu->addAction(new DovInsertBookmarkAction(m_canvas, false, point, menu));
  menu->addAction(new DovWritersAddFeatureTypeAction(menu));
  menu->addAction(new DovInsertInspectorAction(m_canvas, point, menu));
  menu->addSeparator();
  menu->addAction(new DovInsertTransformerInputAction(m_canvas, point, menu));
  menu->addAction(new DovInsertTransformerOutputAction(m_canvas, point, menu));
  menu->addAction(new DovInsertTransformerLoopAction(m_canvas, point, menu));
  // Inside a bookmark the bookmark's own entries stand in for the rest.
  if (insideBookmark)
    return;
  menu->addSeparator();
  menu->addAction(new CreateCustomTransformerAction(m_canvas, {}, menu));
  menu->addSeparator();
  menu->addAction(new DovViewAnnotationsAction(menu));
  if (DovMainWindow* window = DovApp::mainWindow()) {
    menu->addSeparator();
    for (bool expand : {false, true}) {
      auto* all = new DovViewExpandCollapseAllAction(1, expand, window);
      all->setParent(menu);
      all->setText(expand ? tr("&Expand All Bookmarks") : tr("Co&llapse All Bookmarks"));
      menu->addAction(all);
    }
  }
}

void DovObjMenuCreator::addCachedFeaturesEntry(QMenu* menu, const QList<DovObjectID>& ids) const
{
  // Offered while runs keep caches; the action itself hides when the
  // objects have none to show.
  if (!ui::core::SettingsManager::instance()->getRunWithFeatureCaching())
    return;
  menu->addAction(VisualizeAction::createForObjects(m_canvas, ids, menu));
  menu->addSeparator();
}
