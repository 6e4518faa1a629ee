// Hover marks of the objects a run would run.

#include "dovobjectstorunhighlighter.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcomponentgraphicsitem.h"
#include "dovgraphicsitem.h"
#include "dovrunaction.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovobject.h"

#include <QEvent>
#include <QMenu>
#include <QToolButton>

DovObjectsToRunHighlighter* DovObjectsToRunHighlighter::s_active = nullptr;

DovObjectsToRunHighlighter::DovObjectsToRunHighlighter(DovCanvas* canvas, DovRunAction* action,
                                                       QWidget* widget)
    : QObject(widget), m_canvas(canvas), m_widget(widget), m_action(action)
{
  widget->installEventFilter(this);
}

DovObjectsToRunHighlighter::DovObjectsToRunHighlighter(DovCanvas* canvas, DovRunAction* action, QMenu* menu)
    : QObject(menu), m_canvas(canvas), m_widget(menu), m_menu(menu), m_action(action)
{
  menu->installEventFilter(this);
  connect(menu, &QMenu::hovered, this, &DovObjectsToRunHighlighter::onHovered);
}

DovObjectsToRunHighlighter::~DovObjectsToRunHighlighter() { unhighlight(); }

DovCanvas* DovObjectsToRunHighlighter::canvas() const { return m_canvas.data(); }

DovRunAction* DovObjectsToRunHighlighter::action() const { return m_action.data(); }

void DovObjectsToRunHighlighter::markObject(DovObjectID id, bool on)
{
  if (!m_canvas)
    return;
  DovCanvasSceneController* controller = m_canvas->sceneController();
  DovGraphicsItem* item = controller ? controller->itemForObject(id) : nullptr;
  if (!item)
    return;
  if (!(item->flags() & QGraphicsItem::ItemIsSelectable)) {
    item = item->topLevelItem();
    if (!item)
      return;
  }
  if (auto* topLevel = dynamic_cast<DovTopLevelGraphicsItem*>(item)) {
    if (on)
      topLevel->pushHighlight(DovObjProps::IncludeInRun);
    else
      topLevel->popHighlight();
  } else if (auto* component = dynamic_cast<DovComponentGraphicsItem*>(item)) {
    if (on)
      component->pushHighlight(DovObjProps::IncludeInRun);
    else
      component->popHighlight();
  }
}

void DovObjectsToRunHighlighter::highlight()
{
  if (isActive())
    return;
  if (s_active)
    s_active->unhighlight();
  m_highlightedIds.clear();
  if (m_action)
    for (DovObject* object : m_action->visibleObjectsToRun())
      m_highlightedIds << object->id();
  for (DovObjectID id : std::as_const(m_highlightedIds))
    markObject(id, true);
  s_active = this;
}

void DovObjectsToRunHighlighter::unhighlight()
{
  if (!isActive())
    return;
  for (DovObjectID id : std::as_const(m_highlightedIds))
    markObject(id, false);
  s_active = nullptr;
}

void DovObjectsToRunHighlighter::refresh()
{
  if (m_action && m_action->isEnabled() && isActive()) {
    unhighlight();
    highlight();
  }
}

void DovObjectsToRunHighlighter::onHovered(QAction* action)
{
  if (!m_armed)
    return;
  if (action && action == m_action.data())
    highlight();
  else
    unhighlight();
}

bool DovObjectsToRunHighlighter::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == m_widget) {
    if (m_menu) {
      if (event->type() == QEvent::Enter) {
        m_armed = true;
      } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
        unhighlight();
        m_armed = false;
      }
    } else if (event->type() == QEvent::Enter) {
      highlight();
    } else if (event->type() == QEvent::Leave) {
      unhighlight();
    } else if (event->type() == QEvent::EnabledChange && !m_widget->isEnabled()) {
      unhighlight();
    }
  }
  return QObject::eventFilter(watched, event);
}

namespace {

QList<DovObjectsToRunHighlighter*> highlightersOf(QObject* widget, DovRunAction* action)
{
  QList<DovObjectsToRunHighlighter*> found;
  for (DovObjectsToRunHighlighter* highlighter : widget->findChildren<DovObjectsToRunHighlighter*>())
    if (highlighter->action() == action)
      found << highlighter;
  return found;
}

} // namespace

void DovObjectsToRunHighlighter::attachToAction(DovCanvas* canvas, DovRunAction* action)
{
  if (!action)
    return;
  for (QObject* object : action->associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
      continue;
    bool found = false;
    for (DovObjectsToRunHighlighter* highlighter : highlightersOf(widget, action)) {
      if (highlighter->canvas() != canvas) {
        delete highlighter;
        continue;
      }
      found = true;
      if (action->isEnabled() && highlighter->isActive())
        highlighter->refresh();
    }
    if (found)
      continue;
    if (auto* menu = qobject_cast<QMenu*>(widget)) {
      new DovObjectsToRunHighlighter(canvas, action, menu);
      return;
    }
    if (qobject_cast<QToolButton*>(widget))
      new DovObjectsToRunHighlighter(canvas, action, widget);
  }
}

void DovObjectsToRunHighlighter::detachFromAction(DovRunAction* action)
{
  if (!action)
    return;
  for (QObject* object : action->associatedObjects())
    if (auto* widget = qobject_cast<QWidget*>(object))
      qDeleteAll(highlightersOf(widget, action));
}
