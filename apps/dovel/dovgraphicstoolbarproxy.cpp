#include "dovgraphicstoolbarproxy.h"

#include "dovgraphicpopmoreaction.h"
#include "dovgraphicsitem.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexutils.h"
#include "seams/reset.h"

#include <QAction>
#include <QActionGroup>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QToolBar>

namespace {
// The tool bar floats above every canvas item, raised ones (1e32) included.
constexpr double kToolBarZ = 2e32;

DovGraphicsToolbarProxy::BuildFunction& buildOverride()
{
  static DovGraphicsToolbarProxy::BuildFunction build;
  static const bool registered = [] {
    platform::seams::onReset([] { buildOverride() = nullptr; });
    return true;
  }();
  Q_UNUSED(registered);
  return build;
}

IVEXUpdatableAction* updatable(QAction* action)
{
  return action ? static_cast<IVEXUpdatableAction*>(action->qt_metacast("IVEXUpdatableAction")) : nullptr;
}
} // namespace

void DovGraphicsToolbarProxy::setBuildFunctionForTests(BuildFunction build)
{
  buildOverride() = std::move(build);
}

DovGraphicsToolbarProxy::DovGraphicsToolbarProxy(QGraphicsItem* target, const QPointF& placement,
                                                 QGraphicsItem* parent)
    : QGraphicsProxyWidget(parent), m_placement(placement), m_moreGroup(new QActionGroup(this)),
      m_target(target), m_targetObject(target ? target->toGraphicsObject() : nullptr),
      m_targetIsObject(m_targetObject)
{
  setZValue(kToolBarZ);
  m_toolBar = new QToolBar(QStringLiteral("tmp:"));
  m_toolBar->setObjectName(QStringLiteral("canvasToolbar"));
  m_toolBar->setFloatable(false);
  m_toolBar->setIconSize(QSize(16, 16));
  setWidget(m_toolBar);
  // Only an opaque theme colour replaces the tool bar's own background.
  const QColor background =
      DovGUITheme::instance() ? DovGUITheme::instance()->canvasPopupToolbarColor() : QColor();
  if (background.isValid() && background.alpha() == 255) {
    QPalette palette = m_toolBar->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(background));
    m_toolBar->setPalette(palette);
  }
  hide();
}

DovGraphicsToolbarProxy::~DovGraphicsToolbarProxy() { hide(); }

DovGraphicsToolbarProxy* DovGraphicsToolbarProxy::buildForSelection(const Builder& builder,
                                                                    DovGraphicsItem* item)
{
  if (const BuildFunction& build = buildOverride())
    return build(builder, item);
  return buildByKind(builder, item);
}

void DovGraphicsToolbarProxy::addSeparator() { m_toolBar->addSeparator(); }

void DovGraphicsToolbarProxy::addAction(QAction* action)
{
  if (!action)
    return;
  if (auto* more = qobject_cast<DovGraphicPopMoreAction*>(action)) {
    more->setProxy(this);
    m_moreGroup->addAction(more);
  }
  m_toolBar->addAction(action);
  if (QWidget* button = m_toolBar->widgetForAction(action))
    createProxyForChildWidget(button);
  if (!action->isSeparator())
    connect(action, &QAction::changed, this, &DovGraphicsToolbarProxy::onActionChanged);
}

bool DovGraphicsToolbarProxy::hasVisibleActions() const
{
  for (QAction* action : m_toolBar->actions())
    if (action->isVisible() && !action->isSeparator())
      return true;
  return false;
}

QList<QAction*> DovGraphicsToolbarProxy::actions() const { return m_toolBar->actions(); }

void DovGraphicsToolbarProxy::updatePosition()
{
  QPointF anchor;
  if (!parentItem()) {
    QGraphicsItem* target = this->target();
    if (!target)
      return;
    // The object's top-level item, not Qt's root item: a node item may hang
    // in a tile of the scene, whose own place is no object's.
    const QGraphicsItem* top = target;
    if (auto* item = dynamic_cast<DovGraphicsItem*>(target))
      if (const QGraphicsItem* owner = item->topLevelItem())
        top = owner;
    anchor = top->scenePos();
  }
  const qreal height = m_toolBar->sizeHint().height();
  setPos(anchor.x() + m_placement.x(), anchor.y() + m_placement.y() - height * scale());
}

void DovGraphicsToolbarProxy::updateSeparators()
{
  const QList<QAction*> all = m_toolBar->actions();
  for (QAction* action : all)
    if (action->isSeparator())
      action->setVisible(true);
  QAction* first = nullptr;
  QAction* last = nullptr;
  for (QAction* action : all) {
    if (!action->isVisible())
      continue;
    if (!first)
      first = action;
    if (action->isSeparator() && last && last->isSeparator()) {
      action->setVisible(false);
      continue;
    }
    last = action;
  }
  if (first && first->isSeparator())
    first->setVisible(false);
  if (last && last->isSeparator())
    last->setVisible(false);
}

void DovGraphicsToolbarProxy::onActionChanged()
{
  if (hasVisibleActions()) {
    updateSeparators();
    // Only a bar its owner shows comes back: one hidden with its
    // selection (kept for a reselection or an undo) stays hidden when its
    // entries change, as a run or an undo changes them.
    if (m_shownByOwner)
      show();
  } else {
    const QScopedValueRollback<bool> emptied(m_hidingEmpty, true);
    hide();
  }
  m_toolBar->setMinimumSize(m_toolBar->sizeHint());
  adjustSize();
}

QAction* DovGraphicsToolbarProxy::actionForKeyEvent(const QKeyEvent& event) const
{
  auto matches = [&event](QAction* action) {
    for (const QKeySequence& sequence : action->shortcuts())
      if (isKeyEventEquiv(event, sequence))
        return true;
    return false;
  };
  for (QAction* action : m_toolBar->actions()) {
    if (auto* more = qobject_cast<DovGraphicPopMoreAction*>(action)) {
      for (QAction* inner : more->rowActions())
        if (matches(inner))
          return inner;
    } else if (matches(action)) {
      return action;
    }
  }
  return nullptr;
}

void DovGraphicsToolbarProxy::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                    QWidget* widget)
{
  QGraphicsProxyWidget::paint(painter, option, widget);
  const ui::core::Colour<int> border = QVEXThemeSettings::instance()->canvasPopupBorderColor();
  const QColor colour = border.isValid() ? DovGUITheme::toColor(border) : QColor();
  if (!colour.isValid())
    return;
  painter->save();
  painter->setPen(QPen(colour, 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(boundingRect());
  painter->restore();
}

void DovGraphicsToolbarProxy::releasePointer()
{
  // A hidden item is sent no hover events, and a removed one none either:
  // the button under the pointer would never hear that the pointer left.
  // It would stay drawn hovered, and what its Enter started (the marks of
  // what a run button would run) would stay on the canvas.
  QGraphicsScene* scene = this->scene();
  if (!scene || !isVisible())
    return;
  QGraphicsSceneHoverEvent leave(QEvent::GraphicsSceneHoverLeave);
  const QList<QGraphicsItem*> children = childItems();
  for (QGraphicsItem* child : children)
    if (auto* buttonProxy = qgraphicsitem_cast<QGraphicsProxyWidget*>(child);
        buttonProxy && child->isVisible())
      scene->sendEvent(buttonProxy, &leave);
  scene->sendEvent(this, &leave);
}

QVariant DovGraphicsToolbarProxy::itemChange(GraphicsItemChange change, const QVariant& value)
{
  if (change == ItemVisibleChange && !m_hidingEmpty)
    m_shownByOwner = value.toBool();
  if ((change == ItemVisibleChange && !value.toBool()) ||
      (change == ItemSceneChange && value.value<QGraphicsScene*>() != scene()))
    releasePointer();
  if (change == ItemVisibleChange && value.toBool()) {
    // Each entry refreshes with its change signal held back, so the tool
    // bar is tidied and resized once per show.
    for (QAction* action : m_toolBar->actions()) {
      if (IVEXUpdatableAction* entry = updatable(action)) {
        disconnect(action, &QAction::changed, this, &DovGraphicsToolbarProxy::onActionChanged);
        entry->updateState();
        connect(action, &QAction::changed, this, &DovGraphicsToolbarProxy::onActionChanged);
      }
    }
    // With nothing to offer the tool bar stays hidden.
    if (!hasVisibleActions())
      return QVariant(false);
  }
  return QGraphicsProxyWidget::itemChange(change, value);
}

void DovGraphicsToolbarProxy::showEvent(QShowEvent* event)
{
  updateSeparators();
  m_toolBar->setMinimumSize(m_toolBar->sizeHint());
  updatePosition();
  QGraphicsProxyWidget::showEvent(event);
}

void DovGraphicsToolbarProxy::keyPressEvent(QKeyEvent* event)
{
  if (QAction* action = actionForKeyEvent(*event)) {
    // A hidden or disabled entry, or one inside a hidden or disabled more
    // entry, is not there for the user: its shortcut does nothing.
    bool available = action->isVisible() && action->isEnabled();
    if (auto* more = qobject_cast<DovGraphicPopMoreAction*>(action->parent()))
      available = available && more->isVisible() && more->isEnabled();
    if (available)
      action->activate(QAction::Trigger);
    event->accept();
  }
  QGraphicsProxyWidget::keyPressEvent(event);
}
