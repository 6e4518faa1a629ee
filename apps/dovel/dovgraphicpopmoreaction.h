#pragma once
// A tool-bar button that opens a further row of actions (a group of the
// in-canvas formatting tool bar).

#include "qvexres/qvexres.h"

#include <QAction>

class QMenu;

class DovGraphicPopMoreAction : public QAction
{
  Q_OBJECT
public:
  DovGraphicPopMoreAction(qvexres::Icon icon, const QString& title, QObject* parent);
  ~DovGraphicPopMoreAction() override;

  void addAction(QAction* action);
  void addSeparator();
  QList<QAction*> rowActions() const;

private:
  QMenu* m_row = nullptr;
};
