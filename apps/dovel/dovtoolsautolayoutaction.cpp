#include "dovtoolsautolayoutaction.h"

#include "autolayoutscenerectoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovconstactions.h"
#include "dovdocoperation.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "linkremoveextrapointsoperation.h"
#include "objectboundingboxoperation.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "dovtraversal.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/files.h"
#include "vexuicore/text.h"
#include "vexutil/temporaryfilestore.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <algorithm>

namespace {

constexpr int kNodeKinds = 0x7d;
constexpr int kAnnotationKinds = 0xc;
constexpr int kConnectionKinds = 0x300;
constexpr int kHostKinds = 0x71;
constexpr int kErrorTextLimit = 10000;

// Makes a bookmark sticky for the layout, so that its contents are written
// (and moved) with it. The layout makes the change itself before it writes
// the graph; this operation, chained to the layout's entry, makes it again
// on redo and puts back on undo exactly the stickiness, contents and box the
// bookmark had before.
class AutoLayoutBookmarkPickupOperation : public DovDocOperation<DovDoc>
{
public:
  AutoLayoutBookmarkPickupOperation(DovDoc* doc, const DovBookmarkNode* bookmark)
      : DovDocOperation<DovDoc>(doc), m_id(bookmark->id()), m_sticky(bookmark->sticky()),
        m_contents(bookmark->contents())
  {}

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  void doIt(DovDoc* doc) override
  {
    if (DovBookmarkNode* bookmark = find(doc)) {
      m_redoneRect = bookmark->boundingRect();
      bookmark->setSticky(true);
      bookmark->updateContents();
    }
  }

  void undoIt(DovDoc* doc) override
  {
    DovBookmarkNode* bookmark = find(doc);
    if (!bookmark)
      return;
    // updateContents may have grown the box in the do step.
    if (bookmark->boundingRect() != m_redoneRect)
      bookmark->setBoundingRect(m_redoneRect, true);
    bookmark->setSticky(m_sticky);
    bookmark->setContents(m_contents);
  }

  // Puts the bookmark back without history: the layout executed nothing.
  static void restore(DovDoc* doc, DovObjectID id, bool sticky, const QSet<DovObjectID>& contents,
                      const QRectF& rect)
  {
    auto* bookmark = doc ? dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(id)) : nullptr;
    if (!bookmark)
      return;
    if (bookmark->boundingRect() != rect)
      bookmark->setBoundingRect(rect, true);
    bookmark->setSticky(sticky);
    bookmark->setContents(contents);
  }

private:
  DovBookmarkNode* find(DovDoc* doc) const
  {
    return doc ? dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(m_id)) : nullptr;
  }

  DovObjectID m_id;
  bool m_sticky;
  QSet<DovObjectID> m_contents;
  QRectF m_redoneRect;
};

double area(const QRectF& r) { return r.width() * r.height(); }

// The host a free annotation travels with: the first candidate, replaced by
// a later one only when adding that one grows the annotation's rectangle
// strictly less.
DovNode* cheaperHost(const DovNode* annotation, DovNode* candidate, DovNode* chosen)
{
  if (!candidate)
    return chosen;
  if (!chosen)
    return candidate;
  const QRectF r = annotation->boundingRect();
  auto growth = [&](const DovNode* c) {
    const QRectF cr = c->boundingRect();
    return area(r | cr) - area(cr) - area(r);
  };
  return growth(chosen) > growth(candidate) ? candidate : chosen;
}

bool isSource(const DovNetworkNode* node)
{
  const QList<DovFeatPort*> inputs = node->inputs();
  return std::none_of(inputs.begin(), inputs.end(), [](const DovFeatPort* port) { return port->inUse(); });
}

QString keywordDescriptionOf(const DovNetworkNode* node)
{
  auto* record = dynamic_cast<const DovRecordNode*>(node);
  if (!record)
    return QString();
  auto* main = dynamic_cast<DovMainDoc*>(record->document());
  return main ? main->keywordDescription(record->keyword(), true, -1) : QString();
}

// -1 when a comes first in natural order, 1 when b does, 0 when neither.
int naturalOrder(const QString& a, const QString& b)
{
  if (ui::core::naturalStringCompare(a, b))
    return -1;
  if (ui::core::naturalStringCompare(b, a))
    return 1;
  return 0;
}

DovMainWindow* mainWindow() { return DovApp::mainWindow(); }

} // namespace

DovToolsAutolayoutAction::DovToolsAutolayoutAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("autolayout"), qvexres::Icon::kGenericApplyAutolayout,
                                  tr("Apply &Auto-Layout"), dovconst::kActToolsAutolayout, parent)
{
  setIconText(tr("Auto-Layout"));
  setToolTip(tr("Automatically layout nodes in the view"));
  setStatusTip(tr("Rearranges nodes in the view to equalize spacing and avoid connection crossings"));
}

DovToolsAutolayoutAction::~DovToolsAutolayoutAction() = default;

void DovToolsAutolayoutAction::updateState()
{
  DovMainWindow* window = mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  const bool enabled = view && !view->isStartPageCurrent() && !view->isCurrentCanvasLocked();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovToolsAutolayoutAction::onTriggered()
{
  QVEXScopedCursor cursor(Qt::WaitCursor);
  DovMainWindow* window = mainWindow();
  DovCanvas* canvas = window && window->tabWidget() ? window->tabWidget()->currentCanvas() : nullptr;
  if (canvas && beginRun(canvas)) {
    const DotResult result = runDot(m_graph);
    if (result.started && !result.timedOut && result.exitCode == 0 && !result.output.isEmpty())
      applyDotOutput(result.output);
    else
      failRun(result);
  }
  endRun();
  QVEXRestoreCursor();
}

// ---------------------------------------------------------------------------
// Order of nodes

// The rules: nodes at the same height go by name, the later name first;
// otherwise sources (no connected input) come first, sources by the
// description of their keyword (none first, then the later description
// first, then the later name first); other nodes by height, the higher
// first. Those rules alone are not transitive (the height rule and the
// source rule can contradict each other across three nodes), which sorting
// may not be given. So the rules are applied as a ranking: sources before
// the rest; the rest by height and then name; equal ranks by id.
bool DovToolsAutolayoutAction::nodeBefore(const DovNetworkNode* a, const DovNetworkNode* b)
{
  if (a == b)
    return false;
  const bool sourceA = isSource(a);
  const bool sourceB = isSource(b);
  if (sourceA != sourceB)
    return sourceA;
  if (sourceA) {
    const QString da = keywordDescriptionOf(a);
    const QString db = keywordDescriptionOf(b);
    if (da.isEmpty() != db.isEmpty())
      return da.isEmpty();
    if (const int order = naturalOrder(db, da))
      return order < 0;
  } else {
    const double ya = a->position().y();
    const double yb = b->position().y();
    if (ya != yb)
      return ya > yb;
  }
  if (const int order = naturalOrder(b->name(), a->name()))
    return order < 0;
  return a->id() < b->id();
}

// ---------------------------------------------------------------------------
// One run

QList<DovNode*> DovToolsAutolayoutAction::attachedAnnotations(const DovNode* node)
{
  QList<DovNode*> list;
  for (DovObject* object : node->attachedObjects())
    if (dovKindWithin(object->objectType(), kAnnotationKinds))
      if (auto* annotation = dynamic_cast<DovNode*>(object))
        list << annotation;
  return list;
}

QSizeF DovToolsAutolayoutAction::objectSize(const DovObject* object, bool ownStatement) const
{
  if (m_sceneController)
    if (DovGraphicsItem* item = m_sceneController->itemForObject(object->id())) {
      QGraphicsItem* sized = item;
      if (ownStatement)
        if (DovTopLevelGraphicsItem* top = item->topLevelItem())
          sized = top;
      return sized->boundingRect().size();
    }
  return object->boundingRect().size();
}

void DovToolsAutolayoutAction::chooseLayoutObjects(DovCanvas* canvas, DovDoc* doc, QList<DovNode*>& layout)
{
  QList<DovObjectID> selected;
  for (const DovObjProps* props : canvas->selectedObjects())
    if (props && !dovKindWithin(props->objectType(), kConnectionKinds))
      selected << props->objectId();

  if (selected.isEmpty()) {
    m_wholeDocument = true;
  } else if (selected.size() == 1) {
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(selected.first()));
    m_wholeDocument = !bookmark || bookmark->objectType() != DovObjProps::Bookmark || bookmark->isCollapsed();
  } else {
    m_wholeDocument = false;
  }

  m_origin = QPointF();
  if (m_wholeDocument) {
    layout = doc->getNodes(kNodeKinds);
    return;
  }
  QSet<DovNode*> listed;
  auto append = [&](DovNode* node) {
    if (node && !listed.contains(node)) {
      listed.insert(node);
      layout << node;
    }
  };
  bool first = true;
  for (DovObjectID id : std::as_const(selected)) {
    DovNode* node = doc->nodeWithID(id);
    if (!node || !dovKindWithin(node->objectType(), kNodeKinds))
      continue;
    append(node);
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(node);
    const bool expanded = bookmark && !bookmark->isCollapsed();
    const QPointF position = node->position();
    const double candidateY = expanded ? position.y() - node->size().height() : position.y();
    if (first) {
      m_origin = QPointF(position.x(), candidateY);
      first = false;
    } else {
      m_origin.setX(qMin(m_origin.x(), position.x()));
      m_origin.setY(qMin(m_origin.y(), candidateY));
    }
    if (expanded) {
      QList<DovNode*> contents;
      for (DovObject* object : bookmark->containedObjects())
        if (auto* member = dynamic_cast<DovNode*>(object))
          contents << member;
      // The contents are a set: written in id order, so that runs repeat.
      std::sort(contents.begin(), contents.end(),
                [](const DovNode* x, const DovNode* y) { return x->id() < y->id(); });
      for (DovNode* member : std::as_const(contents))
        append(member);
    }
  }
}

void DovToolsAutolayoutAction::assignFreeAnnotations(DovDoc* doc, QList<DovNode*>& layout)
{
  QList<DovNode*> annotations;
  layout.removeIf([&](DovNode* node) {
    if (!dovKindWithin(node->objectType(), kAnnotationKinds))
      return false;
    annotations << node;
    return true;
  });
  const QSet<DovNode*> layoutSet(layout.begin(), layout.end());

  for (DovNode* node : std::as_const(annotations)) {
    auto* annotation = dynamic_cast<DovAnnotationNode*>(node);
    // An attached annotation follows its anchor.
    if (!annotation || annotation->anchorID() != DovObject::INVALID_ID)
      continue;
    DovNode* host = nullptr;
    bool offered = false;
    for (DovBookmarkNode* bookmark : doc->bookmarksContaining(annotation->id())) {
      QList<DovNode*> candidates;
      for (DovObject* object : bookmark->containedObjects())
        if (auto* member = dynamic_cast<DovNode*>(object))
          if (dovKindWithin(member->objectType(), kHostKinds) && layoutSet.contains(member))
            candidates << member;
      std::sort(candidates.begin(), candidates.end(),
                [](const DovNode* x, const DovNode* y) { return x->id() < y->id(); });
      for (DovNode* candidate : std::as_const(candidates)) {
        host = cheaperHost(annotation, candidate, host);
        offered = true;
      }
    }
    if (!offered)
      for (DovNode* candidate : std::as_const(layout))
        if (doc->bookmarksContaining(candidate->id()).isEmpty())
          host = cheaperHost(annotation, candidate, host);
    m_annotationsByHost[host] << annotation;
  }
}

void DovToolsAutolayoutAction::pickUpBookmarks(DovDoc* doc, const QList<DovNode*>& layout)
{
  for (DovNode* node : layout) {
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(node);
    if (!bookmark || bookmark->objectType() != DovObjProps::Bookmark || bookmark->sticky())
      continue;
    auto* op = new AutoLayoutBookmarkPickupOperation(doc, bookmark);
    m_pickedUp.append({bookmark->id(), bookmark->sticky(), bookmark->contents(), bookmark->boundingRect()});
    // Made now, outside any operation, so that the graph is written from
    // the picked-up contents.
    bookmark->setSticky(true);
    bookmark->updateContents();
    m_compound->addExtraOperation(op);
  }
}

void DovToolsAutolayoutAction::restorePickedUpBookmarks()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  for (auto it = m_pickedUp.crbegin(); it != m_pickedUp.crend(); ++it)
    AutoLayoutBookmarkPickupOperation::restore(doc, it->id, it->sticky, it->contents, it->rect);
  m_pickedUp.clear();
}

bool DovToolsAutolayoutAction::beginRun(DovCanvas* canvas)
{
  endRun();
  if (!canvas || !canvas->document())
    return false;
  m_canvas = canvas;
  m_sceneController = canvas->sceneController();
  canvas->commitPendingEdits();
  DovDoc* doc = canvas->document();
  m_docTitle = doc->title();

  QList<DovNode*> layout;
  chooseLayoutObjects(canvas, doc, layout);
  assignFreeAnnotations(doc, layout);
  if (layout.size() < 2)
    return false;

  // Sources of the network, for the topological order.
  QList<DovNetworkNode*> start;
  for (DovNode* node : doc->getNodes(kNodeKinds)) {
    auto* network = dynamic_cast<DovNetworkNode*>(node);
    if (network && dovKindWithin(network->objectType(), kHostKinds) && !network->isHidden() &&
        isSource(network))
      start << network;
  }
  const QList<DovNetworkNode*> order = TopologicalSorter::sortedWith(
      DovNetworkVisitor::DepthFirst, DovNetworkNode::Downstream, DovNetworkNode::VisibleConnections,
      &DovToolsAutolayoutAction::nodeBefore, start);

  m_compound = std::make_unique<DovSuperDocCompoundOperation>(doc->parent());
  pickUpBookmarks(doc, layout);

  QSet<DovObject*> layoutSet;
  for (DovNode* node : std::as_const(layout))
    layoutSet.insert(node);
  QSet<DovObject*> levelSet;
  const QList<DovBookmarkNode*> bookmarks = topLevelBookmarks(layoutSet, levelSet);
  DeferredEdges deferred;
  QStringList lines{QStringLiteral("digraph G{rankdir=LR;ordering=in;")};
  lines << buildDotGraph(order, bookmarks, levelSet, deferred);
  lines << QStringLiteral("}") << QString();
  m_graph = lines.join(QLatin1Char('\n'));
  return true;
}

DovToolsAutolayoutAction::DotResult DovToolsAutolayoutAction::runDot(const QString& graph) const
{
  DotResult result;
  vexutil::ex::TemporaryFileStore store(ui::core::tempDir(), true, false);
  const QString path = store.makeTempFile(QStringLiteral("graph_XXXXXX"), QStringLiteral(".txt")).path();
  {
    // An unwritable file is not reported here: dot fails on it and that is.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
      file.write(graph.toLatin1());
      file.commit();
    }
  }

  QProcess process;
  process.start(QStringLiteral("dot"), {path}, QIODevice::ReadWrite);
  result.started = process.waitForStarted(-1);
  if (result.started) {
    process.closeWriteChannel();
    if (!process.waitForFinished(m_dotTimeoutMs) && process.state() != QProcess::NotRunning) {
      result.timedOut = true;
      process.kill();
      process.waitForFinished(-1);
    }
    // A crash counts as a failed run of dot, whatever its code.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAllStandardOutput());
  }
  result.errors = QString::fromUtf8(process.readAllStandardError()).left(kErrorTextLimit);
  QFile::remove(path);
  return result;
}

void DovToolsAutolayoutAction::failRun(const DotResult& result)
{
  // Nothing of the document may stay changed: the bookmarks picked up for
  // the graph are put back.
  restorePickedUpBookmarks();
  m_compound.reset();
  const bool readFailure = result.started && !result.timedOut && result.exitCode != 0;
  const QString title =
      readFailure ? tr("Auto-Layout Output Read Failure") : tr("Auto-Layout Processing Failure");
  bool checked = false;
  QVEXMessageBox::showMessageBox(
      m_canvas, QMessageBox::Critical, title, tr("Auto-Layout has failed. Please contact Tellmark Support."),
      result.errors, tr("Graphviz Input Data:\n\n ") + m_graph, QMessageBox::Ok, QMessageBox::Ok, 0, checked);
}

bool DovToolsAutolayoutAction::applyDotOutput(const QString& output)
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!m_compound || !doc || doc->title() != m_docTitle) {
    restorePickedUpBookmarks();
    m_compound.reset();
    return false;
  }
  GeometryMap positions;
  GeometryMap boxes;
  parseDotOutput(output, m_origin, positions, boxes);

  // Nothing to move: no entry, and the bookmarks picked up for the graph
  // are put back as they were.
  if (positions.isEmpty() && boxes.isEmpty()) {
    restorePickedUpBookmarks();
    m_compound.reset();
    return false;
  }
  // Fitted while the bookmarks still hold the contents picked up for the
  // graph.
  const GeometryMap fitted = fitBookmarkBoxes(doc, boxes, positions);
  // The bookmarks picked up for the graph are put back before the entry's
  // operations record the geometry they undo to: their pickup operations
  // run after the moves, in the first run as in every redo, so the first
  // run gives the same boxes as a redo (a sticky box would grow around its
  // contents where they were before the moves).
  restorePickedUpBookmarks();

  // Boxes before and after the bend points go, positions next. Applying a
  // box fits a sticky bookmark around its contents where they still are,
  // before the moves; the fitted boxes, applied last, take that back.
  if (m_wholeDocument)
    m_compound->addOperation(new AutoLayoutSceneRectOperation(m_canvas, false));
  m_compound->addOperation(new ObjectBoundingBoxOperation(doc, boxes));
  for (DovFeatLink* link : doc->featureLinks()) {
    const DovFeatPort* to = link->visibleToPort();
    const DovFeatPort* from = link->visibleFromPort();
    const bool moved = (to && to->parentNode() && positions.contains(to->parentNode()->id())) ||
                       (from && from->parentNode() && positions.contains(from->parentNode()->id()));
    if (moved && !link->points().isEmpty())
      m_compound->addOperation(new LinkRemoveExtraPointsOperation(doc, link->id()));
  }
  m_compound->addOperation(new ObjectBoundingBoxOperation(doc, boxes));
  m_compound->addOperation(new ObjectBoundingBoxOperation(doc, positions));
  if (!fitted.isEmpty())
    m_compound->addOperation(new ObjectBoundingBoxOperation(doc, fitted));
  const bool zoom = m_wholeDocument;
  // The history owns the entry from here on; it may drop an entry that
  // changed nothing, hence the guard.
  QPointer<DovSuperDocCompoundOperation> executed = m_compound.release();
  executed->execute(tr("Apply Auto-Layout"), false);
  if (zoom && m_canvas) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_canvas) {
      m_canvas->zoomToExtents();
      if (executed)
        executed->addOperation(new AutoLayoutSceneRectOperation(m_canvas, true));
    }
  }
  return true;
}

void DovToolsAutolayoutAction::endRun()
{
  if (m_compound) {
    restorePickedUpBookmarks();
    m_compound.reset();
  }
  m_pickedUp.clear();
  m_nodesById.clear();
  m_writtenIds.clear();
  m_rectsById.clear();
  m_annotationsByHost.clear();
  m_sceneController = nullptr;
  m_graph.clear();
}
