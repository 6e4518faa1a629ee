#include "nodeexpandcollapseoperation.h"

#include "dovapp.h"
#include "dovbookmarkgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovnodes.h"

#include <utility>

NodeExpandCollapseOperation::NodeExpandCollapseOperation(DovDoc* doc, DovObjectID id, bool collapse,
                                                         bool bringToFront)
    : DovObjectOperation<DovObject>(doc, id), m_collapse(collapse), m_bringToFront(bringToFront)
{
  if (!doc || !bringToFront)
    return;
  if (DovNode* node = doc->nodeWithID(id)) {
    m_oldZ = node->zPosition();
    m_frontZ = doc->frontZValue();
  } else {
    m_bringToFront = false;
  }
}

NodeExpandCollapseOperation::~NodeExpandCollapseOperation() { clearSubOperations(); }

void NodeExpandCollapseOperation::clearSubOperations()
{
  qDeleteAll(m_subOperations);
  m_subOperations.clear();
}

void NodeExpandCollapseOperation::setCanvas(DovCanvas* canvas) { m_canvas = canvas; }

DovCanvas* NodeExpandCollapseOperation::canvas() const
{
  if (m_canvas)
    return m_canvas;
  DovMainWindow* window = DovApp::mainWindow();
  return window ? window->currentCanvas() : nullptr;
}

QSizeF NodeExpandCollapseOperation::itemSize(DovObjectID id) const
{
  DovCanvas* c = canvas();
  DovCanvasSceneController* controller = c ? c->sceneController() : nullptr;
  // Another document's canvas has no item of this one's objects.
  if (!controller || c->document() != document())
    return QSizeF();
  DovTopLevelGraphicsItem* item = DovGraphicsItem::topLevelItemFor(controller, id);
  if (!item)
    return QSizeF();
  // A collapsed bookmark is measured as its box even while the canvas still
  // draws the frame (its updates come later than the model's change, as
  // after an undo followed at once by a redo).
  auto* bookmark = qobject_cast<DovBookmarkGraphicsItem*>(item->mainComponent());
  DovObject* object = bookmark && document() ? document()->objectWithID(id) : nullptr;
  if (object && object->isCollapsed())
    return item->boundingRect().size() - bookmark->componentSize() + bookmark->collapsedSize();
  return item->boundingRect().size();
}

void NodeExpandCollapseOperation::noteUnsetContentSizes(DovBookmarkNode* bookmark)
{
  // A bookmark opened with its contents never drawn (saved collapsed): the
  // canvas fills their unset sizes once it draws them, as it does for any
  // node shown first, without an edit of its own. The expansion owns that
  // fill, so that its undo gives back the document it found.
  DovDoc* doc = document();
  m_unsetContentSizes.clear();
  const QSet<DovObjectID> contents = bookmark->contents();
  for (DovObjectID id : contents) {
    const DovObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
      continue;
    const QSizeF size = object->size();
    if (size.width() < 0 || size.height() < 0)
      m_unsetContentSizes.insert(id);
  }
}

void NodeExpandCollapseOperation::restoreDrawnContentSizes()
{
  // The items kept their drawing while the box was closed: shown again they
  // report no new size, so the sizes drawn after an earlier expansion come
  // back from here (this operation's own record, else what the canvas
  // filled in last).
  DovDoc* doc = document();
  auto* notifier = doc ? qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
  for (DovObjectID id : std::as_const(m_unsetContentSizes)) {
    DovObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
      continue;
    QSizeF drawn = m_drawnContentSizes.value(id);
    if (!drawn.isValid() && notifier)
      drawn = notifier->filledSize(id);
    if (drawn.isValid() && !drawn.isEmpty())
      object->setSize(drawn, false);
  }
}

void NodeExpandCollapseOperation::unsetDrawnContentSizes()
{
  DovDoc* doc = document();
  for (DovObjectID id : std::as_const(m_unsetContentSizes)) {
    DovObject* object = doc ? doc->objectWithID(id) : nullptr;
    if (!object)
      continue;
    const QSizeF size = object->size();
    if (size.width() < 0 || size.height() < 0)
      continue;
    m_drawnContentSizes.insert(id, size);
    object->setSize(QSizeF(-1, -1), false);
  }
}

void NodeExpandCollapseOperation::doItOnObject(DovObject* object)
{
  m_changed = false;
  if (object->isCollapsed() == m_collapse) {
    setNoChange(true);
    return;
  }
  setNoChange(false);
  m_changed = true;
  clearSubOperations();
  if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(object)) {
    m_positionWhenApplied = bookmark->position();
    m_bookmarkBefore = {bookmark->position(), bookmark->size(), bookmark->sticky(), bookmark->contents()};
    if (DovSuperDoc* sd = superDoc(); sd && sd->operationStack) {
      // The registry as it was, so that undo hands the next redo the same
      // starting point.
      const QString title = documentTitle();
      m_registryBefore = {sd->operationStack->getBookmarkExpandOperation(title, bookmark->id()),
                          sd->operationStack->getBookmarkCollapseOperation(title, bookmark->id())};
    }
    if (m_collapse) {
      collapseBookmark(bookmark);
    } else {
      // An expanded bookmark never changes its z value.
      m_bringToFront = false;
      noteUnsetContentSizes(bookmark);
      restoreDrawnContentSizes();
      expandBookmark(bookmark);
    }
  } else {
    object->setCollapsed(m_collapse);
  }
  if (m_bringToFront && dovKindWithin(object->objectType(), DovObjProps::NodeMask))
    if (auto* node = dynamic_cast<DovNode*>(object))
      node->setZPosition(m_frontZ);
}

void NodeExpandCollapseOperation::undoItOnObject(DovObject* object)
{
  // A node that already was in the wanted state is left alone by the undo too.
  if (!m_changed)
    return;
  m_changed = false;
  if (m_bringToFront && dovKindWithin(object->objectType(), DovObjProps::NodeMask))
    if (auto* node = dynamic_cast<DovNode*>(object))
      node->setZPosition(m_oldZ);
  object->setCollapsed(!m_collapse);
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(object);
  if (!m_collapse && bookmark && m_savedFeatureTypes.count() > 0)
    m_savedFeatureTypes.applyToBookmarkNode(bookmark, {});
  if (!m_collapse && bookmark)
    unsetDrawnContentSizes();
  // The side effects come off in the reverse of the order they were made,
  // so that each finds the state it left.
  for (int i = int(m_subOperations.size()) - 1; i >= 0; --i)
    m_subOperations.at(i)->undo();
  if (bookmark) {
    bookmark->setPosition(m_bookmarkBefore.position);
    bookmark->setSize(m_bookmarkBefore.size, true);
    bookmark->setSticky(m_bookmarkBefore.sticky);
    bookmark->setContents(m_bookmarkBefore.contents);
    if (DovSuperDoc* sd = superDoc(); sd && sd->operationStack) {
      DovSuperDocOperationStack* stack = sd->operationStack;
      const QString title = documentTitle();
      stack->removeBookmarkExpandOperation(title, bookmark->id());
      stack->removeBookmarkCollapseOperation(title, bookmark->id());
      if (m_registryBefore.first)
        stack->addBookmarkExpandOperation(title, bookmark->id(), m_registryBefore.first);
      if (m_registryBefore.second)
        stack->addBookmarkCollapseOperation(title, bookmark->id(), m_registryBefore.second);
    }
  }
}
