#pragma once
// Collapses or expands several objects in one step: the object menus' and
// pop-up tool bar's "Collapse"/"Expand" entry, and the scene controller's
// expand-collapse request. Collapses when any of them is expanded.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

class DovCanvas;

class NodeExpandCollapseAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  NodeExpandCollapseAction(DovCanvas* canvas, const QList<const DovObjProps*>& objects, QObject* parent);

  QList<DovObjectID> objectIds() const { return m_ids; }
  bool collapses() const { return m_collapse; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
  bool m_collapse = false;
};
