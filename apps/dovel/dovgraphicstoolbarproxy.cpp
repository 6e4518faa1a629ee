#include "dovgraphicstoolbarproxy.h"

#include "dovgraphicsitem.h"

#include "seams/reset.h"

#include <QAction>
#include <QToolBar>

namespace {
// The tool bar floats above every canvas item.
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
} // namespace

void DovGraphicsToolbarProxy::setBuildFunctionForTests(BuildFunction build)
{
  buildOverride() = std::move(build);
}

DovGraphicsToolbarProxy::DovGraphicsToolbarProxy(QGraphicsItem* parent) : QGraphicsProxyWidget(parent)
{
  m_toolBar = new QToolBar;
  m_toolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  setWidget(m_toolBar);
  setZValue(kToolBarZ);
}

DovGraphicsToolbarProxy::~DovGraphicsToolbarProxy() = default;

DovGraphicsToolbarProxy* DovGraphicsToolbarProxy::buildForSelection(const Builder& builder,
                                                                    DovGraphicsItem* item)
{
  if (const BuildFunction& build = buildOverride())
    return build(builder, item);
  // The actions offered by object kind are not built yet: no object has a
  // tool bar.
  return nullptr;
}

void DovGraphicsToolbarProxy::addSeparator() { m_toolBar->addSeparator(); }

void DovGraphicsToolbarProxy::addAction(QAction* action)
{
  if (action)
    m_toolBar->addAction(action);
}

bool DovGraphicsToolbarProxy::hasVisibleActions() const
{
  for (QAction* action : m_toolBar->actions())
    if (action->isVisible() && !action->isSeparator())
      return true;
  return false;
}

QList<QAction*> DovGraphicsToolbarProxy::actions() const { return m_toolBar->actions(); }

void DovGraphicsToolbarProxy::setAnchorItem(QGraphicsObject* item)
{
  m_anchor = item;
  updatePosition();
}

void DovGraphicsToolbarProxy::updatePosition()
{
  if (!m_anchor)
    return;
  const QRectF anchorRect = m_anchor->sceneBoundingRect();
  const QSizeF own = size();
  setPos(anchorRect.left(), anchorRect.top() - own.height());
}
