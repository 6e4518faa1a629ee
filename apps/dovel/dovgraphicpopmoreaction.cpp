#include "dovgraphicpopmoreaction.h"

#include "qvexext/ivexupdatableaction.h"
#include "qvexres/qvexresourcemanager.h"

#include <QMenu>

DovGraphicPopMoreAction::DovGraphicPopMoreAction(qvexres::Icon icon, const QString& title, QObject* parent)
    : QAction(QVEXResourceManager::getResourceIcon(icon), title, parent), m_row(new QMenu)
{
  m_row->setTitle(title);
  setMenu(m_row);
  setToolTip(title);
  // The row's entries show their current state each time it opens.
  connect(m_row, &QMenu::aboutToShow, this, [this] {
    for (QAction* action : m_row->actions())
      if (auto* updatable = qobject_cast<IVEXUpdatableAction*>(action))
        updatable->updateState();
  });
}

DovGraphicPopMoreAction::~DovGraphicPopMoreAction() { delete m_row; }

void DovGraphicPopMoreAction::addAction(QAction* action) { m_row->addAction(action); }

void DovGraphicPopMoreAction::addSeparator() { m_row->addSeparator(); }

QList<QAction*> DovGraphicPopMoreAction::rowActions() const { return m_row->actions(); }
