/*
 * Builds the operation that inserts a bookmark, sized to surround a set of canvas objects when
 * there are any. The set comes from the ids given at construction or else from the selection; it
 * is widened by attachments, then cut down to nodes that have an item on the canvas. The united
 * scene rectangle of those items, plus margins, gives the size. The position travels separately,
 * through m_insertPosition, which the base onTriggered() reads once createOperation() has
 * returned.
 */
#include "dovinsertbookmarkaction.h"

#include "bookmarkinsertoperation.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexres/qvexresourcemanager.h"

#include <QKeySequence>

#include <algorithm>

DovInsertBookmarkAction::DovInsertBookmarkAction(QObject* target, bool useSelection,
                                                 const QPointF& insertPosition, QObject* parent)
    : DovInsertNodeAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericBookmark),
                          tr("Insert &Bookmark"), dovconst::kActInsertBookmark, target, insertPosition,
                          parent),
      m_useSelection(useSelection ? 1 : 0)
{
  setIconText(tr("Bookmark"));
  setToolTip(tr("Insert Bookmark (Ctrl+B)"));
  setStatusTip(tr("Insert a bookmark"));
  setShortcut(QKeySequence(tr("Ctrl+B")));
  setShortcutContext(Qt::WidgetShortcut);
}

DovInsertBookmarkAction::DovInsertBookmarkAction(DovCanvas* canvas, const QList<DovObjectID>& ids,
                                                 QObject* parent)
    : DovInsertBookmarkAction(canvas, false, QPointF(), parent)
{
  // The history text stays "Insert Bookmark".
  setText(tr("Create &Bookmark"));
  // The delegated constructor gets useSelection false, so an empty id list makes a free-standing
  // bookmark and does not fall back to the selection.
  m_memberIds = QSet<DovObjectID>(ids.cbegin(), ids.cend());
}

void DovInsertBookmarkAction::onTriggered()
{
  // Every trigger starts from the constructor's position.
  const QPointF saved = m_insertPosition;
  DovInsertNodeAction::onTriggered();
  m_insertPosition = saved;
}

DovSuperDocOperation* DovInsertBookmarkAction::createOperation()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc)
    return nullptr;
  QSet<DovObjectID> members = m_memberIds;
  // Ids given at construction win; the selection is read only when there are none.
  if (members.isEmpty() && m_useSelection)
    for (const DovObjProps* record : m_canvas->selectedObjects())
      members.insert(record->objectId());

  // Annotations go with what they are attached to, and the other way round.
  const QSet<DovObjectID> collected = members;
  // Walks a copy, because inserting into members while iterating over it would invalidate the
  // iterators. Objects added here are not searched for attachments of their own.
  for (DovObjectID id : collected) {
    DovObject* object = doc->objectWithID(id);
    if (!object)
      continue;
    for (DovObject* attached : object->attachedObjects())
      members.insert(attached->id());
    const int kind = object->objectType();
    if (kind == DovObjProps::SummaryAnnotation || kind == DovObjProps::Annotation)
      if (auto* annotation = dynamic_cast<DovAnnotationNode*>(object))
        if (annotation->anchorID() != DovObject::INVALID_ID)
          members.insert(annotation->anchorID());
  }

  DovGraphicsItemDelegate* delegate = m_canvas->itemDelegate();
  QRectF frame;
  // erase() returns the next iterator, so the loop advances by itself only when a member is kept.
  // Without a delegate each item is null and the set ends up empty.
  for (auto it = members.begin(); it != members.end();) {
    DovGraphicsItem* item = delegate ? delegate->itemForObject(*it) : nullptr;
    DovTopLevelGraphicsItem* top = item ? item->topLevelItem() : nullptr;
    const DovObjProps* info = item ? item->objectInfo() : nullptr;
    if (!top || !info || !dovKindWithin(info->objectType(), DovObjProps::NodeMask)) {
      it = members.erase(it);
      continue;
    }
    frame = frame.united(top->sceneBoundingRect());
    ++it;
  }
  double width = 0;
  double height = 0;
  // A non-empty frame also proves that delegate is not null, since only members with an item
  // extend it. Otherwise the size stays 0 by 0 and the insert position is left alone.
  if (frame.width() > 0 && frame.height() > 0) {
    DovGUITheme* theme = delegate->theme();
    const double horizontal = theme ? theme->layoutHorizontalSpace() : 100;
    const double vertical = theme ? theme->layoutVerticalSpace() : 30;
    const double banner = theme ? theme->bannerHeight(DovObjProps::Bookmark) : 60;
    // With the fallback values, a 200 by 50 frame at (0, 0) grows to 300 by 170 with its top left
    // at (-50, -90).
    frame.adjust(-horizontal / 2, -(banner + vertical), horizontal / 2, vertical);
    m_insertPosition = delegate->sceneToDocument(frame.topLeft());
    width = frame.width();
    height = frame.height();
  }
  QList<DovObjectID> ids(members.cbegin(), members.cend());
  // QSet iterates in no defined order; sorting gives the operation the same id list for the same
  // members.
  std::sort(ids.begin(), ids.end());
  return new BookmarkInsertOperation(doc, ids, width, height);
}
