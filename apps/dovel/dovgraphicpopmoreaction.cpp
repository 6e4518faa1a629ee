/*
 * Toggles a second tool bar from one checkable entry: a trigger flips the kept open flag, and the
 * first opening builds the row from the actions gathered so far, after which it is only shown or
 * hidden.
 */
#include "dovgraphicpopmoreaction.h"

#include "dovgraphicstoolbarproxy.h"
#include "qvexseparatoraction.h"

#include "qvexext/ivexupdatableaction.h"

#include <QToolBar>

DovGraphicPopMoreAction::DovGraphicPopMoreAction(qvexres::Icon icon, const QString& text, QObject* parent)
    : QVEXAction(icon, text, text, parent)
{
  setCheckable(true);
  setIconVisibleInMenu(false);
  setToolTip(text);
  connect(this, &QAction::triggered, this, &DovGraphicPopMoreAction::onTriggered);
}

DovGraphicPopMoreAction::~DovGraphicPopMoreAction() = default;

void DovGraphicPopMoreAction::setProxy(DovGraphicsToolbarProxy* owner)
{
  m_ownerToolbar = owner;
  setParent(owner ? owner->toolBar() : nullptr);
}

void DovGraphicPopMoreAction::addAction(QAction* action)
{
  if (!action)
    return;
  action->setParent(this);
  m_actions << action;
}

void DovGraphicPopMoreAction::addSeparator() { m_actions << new QVEXSeparatorAction(this); }

void DovGraphicPopMoreAction::onTriggered(bool checked)
{
  Q_UNUSED(checked);
  // Qt has already flipped the check mark by now; m_open decides, and setChecked brings the mark
  // back in line with it.
  m_open = !m_open;
  setChecked(m_open);
  onToggled(m_open);
}

void DovGraphicPopMoreAction::onToggled(bool on)
{
  if (!m_ownerToolbar)
    return;
  if (!on) {
    if (m_subToolbar)
      m_subToolbar->hide();
    return;
  }
  if (!m_subToolbar)
    createSubToolbar();
  // The entries show their current state each time the row opens.
  for (QAction* action : std::as_const(m_actions))
    if (auto* entry = static_cast<IVEXUpdatableAction*>(action->qt_metacast("IVEXUpdatableAction")))
      entry->updateState();
  m_subToolbar->show();
}

void DovGraphicPopMoreAction::createSubToolbar()
{
  m_subToolbar = new DovGraphicsToolbarProxy(m_ownerToolbar, QPointF(0, 0), m_ownerToolbar);
  for (QAction* action : std::as_const(m_actions))
    m_subToolbar->addAction(action);
  // Directly above the owner tool bar, left edges aligned.
  m_subToolbar->resize(m_subToolbar->widget()->sizeHint());
  // Item y grows downward, so a row 30 high goes to y -30 and ends at the owner's top edge; the
  // resize must come first because the height is read here.
  m_subToolbar->setPos(0, -m_subToolbar->size().height());
}
