// The canvas's keys, its context menu and the drops of transformers from the
// transformer gallery.

#include "dovcanvas.h"
#include "qvexquicksearch.h"

#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovinserttransformeraction.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "transformermgr.h"

#include <qvexext/ivexupdatableaction.h>
#include <qvexext/qvexutils.h>

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDataStream>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedPointer>
#include <algorithm>

namespace {

const QString kGalleryFormat = QStringLiteral("Transformer Gallery Drag and Drop Item");

// One dragged gallery entry: kind 2 marks a custom transformer.
struct GalleryEntry
{
  int kind = 0;
  QString name;
};

// The whole list, or nothing when the stream fails on any entry.
QList<GalleryEntry> readGalleryEntries(const QByteArray& data)
{
  QDataStream stream(data);
  qint32 count = 0;
  stream >> count;
  QList<GalleryEntry> entries;
  if (stream.status() != QDataStream::Ok || count < 0)
    return {};
  for (qint32 i = 0; i < count; ++i) {
    GalleryEntry entry;
    qint32 kind = 0;
    stream >> kind >> entry.name;
    if (stream.status() != QDataStream::Ok)
      return {};
    entry.kind = kind;
    entries.append(entry);
  }
  return entries;
}

} // namespace

void DovCanvas::keyPressEvent(QKeyEvent* event)
{
  event->ignore();
  QWidget::keyPressEvent(event);
  if (event->isAccepted())
    return;

  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (event->key() == Qt::Key_Escape) {
    // Left unaccepted, so that a parent may react to it too.
    if (scene())
      DovCanvasSceneController::changeSelection(scene(), [this] { scene()->clearSelection(); });
    return;
  }
  if (event->key() == Qt::Key_Backspace && (modifiers & Qt::ControlModifier)) {
    event->accept();
    zoomToExtents();
    return;
  }
  if (event->key() == Qt::Key_0 && (modifiers & Qt::ControlModifier)) {
    event->accept();
    setZoomLevel(true, 100);
    return;
  }

  // Shortcuts of the canvas actions that are not added to the widget.
  for (QAction* action :
       {m_insertBookmarkAction.data(), m_visualizeAction.data(), m_linkPropertiesAction.data(),
        m_addAnnotationAction.data(), m_showHideInfoAction.data()}) {
    if (!action)
      continue;
    const auto shortcuts = action->shortcuts();
    for (const QKeySequence& shortcut : shortcuts) {
      if (!isKeyEventEquiv(event, shortcut))
        continue;
      if (auto* updatable = dynamic_cast<IVEXUpdatableAction*>(action))
        updatable->updateState();
      if (action->isEnabled()) {
        action->trigger();
        event->accept();
        return;
      }
    }
  }

  if ((modifiers & (Qt::ControlModifier | Qt::AltModifier)) || event->key() < 32 || event->key() > 90) {
    if ((event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help) && sceneController()) {
      // One selected object: its own help when the help knows it; anything
      // else the program's (id 0 is no object).
      const QList<const DovObjProps*> selected = selectedObjects();
      const bool own = selected.size() == 1 && sceneController()->showHelp(selected.first()->objectId());
      if (own || sceneController()->showHelp(0))
        event->accept();
    }
    return;
  }

  if (isQuickAddKey(event)) {
    const bool slash = event->key() == Qt::Key_Slash;
    if (!m_locked)
      showQuickAdd(slash);
    // The typed character starts the search.
    QVEXQuickSearch* popup = existingQuickAddPopup();
    if (!slash && popup && popup->focusProxy())
      QCoreApplication::sendEvent(popup->focusProxy(), event);
    event->accept();
    return;
  }
  // Any other key stays unaccepted.
}

void DovCanvas::keyReleaseEvent(QKeyEvent* event) { QWidget::keyReleaseEvent(event); }

void DovCanvas::contextMenuEvent(QContextMenuEvent* event)
{
  DovCanvasSceneController* controller = sceneController();
  if (!controller)
    return;
  QPointF position = m_view->mapToScene(m_view->viewport()->mapFrom(this, event->pos()));
  QMenu* menu = nullptr;

  if (event->reason() == QContextMenuEvent::Keyboard && scene()) {
    // The keyboard opens the menu of the first selected object that has one.
    for (QGraphicsItem* item : scene()->selectedItems()) {
      auto* graphicsItem = qobject_cast<DovGraphicsItem*>(item->toGraphicsObject());
      if (!graphicsItem)
        continue;
      QPointF itemPosition(item->scenePos().x() + 0.9 * item->boundingRect().width(), item->scenePos().y());
      if (auto* link = qobject_cast<DovLinkComponentGraphicsItem*>(graphicsItem)) {
        const QList<QPointF> points = link->visiblePoints();
        if (!points.isEmpty())
          itemPosition = points.first();
      }
      menu = controller->createContextMenu(graphicsItem, itemPosition);
      if (menu) {
        position = itemPosition;
        break;
      }
    }
  }
  if (!menu) {
    menu = controller->createContextMenu(nullptr, position);
    if (scene())
      controller->changeSelection([this] { scene()->clearSelection(); });
  }
  if (!menu)
    return;
  // A menu without a visible entry (a locked canvas) opens nothing, not a
  // stray empty frame.
  const auto entries = menu->actions();
  if (std::none_of(entries.begin(), entries.end(),
                   [](QAction* entry) { return entry->isVisible() && !entry->isSeparator(); })) {
    menu->deleteLater();
    return;
  }
  menu->setObjectName(QStringLiteral("CanvasContextMenu"));
  menu->exec(m_view->viewport()->mapToGlobal(m_view->mapFromScene(position)));
  menu->deleteLater();
}

void DovCanvas::acceptGalleryDrag(QDropEvent* event)
{
  if (!m_locked && event->mimeData() && event->mimeData()->hasFormat(kGalleryFormat))
    event->acceptProposedAction();
  else
    event->ignore();
}

void DovCanvas::dragEnterEvent(QDragEnterEvent* event) { acceptGalleryDrag(event); }

void DovCanvas::dragMoveEvent(QDragMoveEvent* event) { acceptGalleryDrag(event); }

void DovCanvas::dropEvent(QDropEvent* event)
{
  if (m_locked || !event->mimeData())
    return;
  const QList<GalleryEntry> entries = readGalleryEntries(event->mimeData()->data(kGalleryFormat));
  if (entries.isEmpty())
    return;
  const QPointF documentPosition =
      m_view->mapToDocument(m_view->viewport()->mapFrom(this, event->position().toPoint()));
  // Each entry is one insertion, one history entry, all at the drop point.
  for (const GalleryEntry& entry : entries) {
    DovInsertTransformerAction insert(entry.name, entry.kind == 2, this, ITransformerMgr::NEWEST_VERSION,
                                      documentPosition, nullptr);
    insert.onTriggered();
  }
  event->acceptProposedAction();
}
