#pragma once
// Delete: removes the objects with what hangs on them as one history entry
// ("Delete Selected Objects"), reconnecting around deleted transformers
// unless Shift alone is held. Bound to a canvas, to the main
// window's current canvas, or given the objects of a context menu.

#include "iaddtotoolbaraction.h"

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class DovCanvas;

class DeleteAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  // The context is a canvas (bound for good) or the main window (follows
  // its current canvas); on any other object the action stays invisible.
  DeleteAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner = nullptr);

  DovCanvas* canvas() const { return m_canvas; }

public slots:
  void updateState() override;
  void onTriggered() override;

private slots:
  void changeCanvas(DovCanvas* canvas);

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
  bool m_smartDelete = true;
  QMetaObject::Connection m_selectionConnection;
};
