#pragma once
// Duplicate (Ctrl+D): inserts a copy of the objects next to them as one
// history entry ("Duplicate Selected Objects"). A context menu passes its
// object records: connections are duplicated only with nodes, and a menu on
// connections or reader feature types alone hides the action.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class DovCanvas;

class DuplicateAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The canvas may be null; an empty record list acts on the selection.
  DuplicateAction(DovCanvas* canvas, const QList<const DovObjProps*>& objectRecords, QObject* owner);

  QList<DovObjectID> objectIds() const { return m_ids; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
  QMetaObject::Connection m_selectionConnection;
};
