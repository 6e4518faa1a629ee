#include "dovgraphicpopmoreaction.h"

#include "qvexres/qvexresourcemanager.h"

#include <QMenu>

DovGraphicPopMoreAction::DovGraphicPopMoreAction(qvexres::Icon icon, const QString& title, QObject* parent)
    : QAction(QVEXResourceManager::getResourceIcon(icon), title, parent), m_row(new QMenu)
{
  m_row->setTitle(title);
  setMenu(m_row);
  setToolTip(title);
}

DovGraphicPopMoreAction::~DovGraphicPopMoreAction() { delete m_row; }

void DovGraphicPopMoreAction::addAction(QAction* action) { m_row->addAction(action); }

void DovGraphicPopMoreAction::addSeparator() { m_row->addSeparator(); }

QList<QAction*> DovGraphicPopMoreAction::rowActions() const { return m_row->actions(); }
