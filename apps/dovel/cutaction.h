#pragma once
// Cut: copies the objects to the clipboard and deletes them as one history
// entry ("Cut Objects to Clipboard"). Bound to a canvas, to the main
// window's current canvas, or given the objects of a context menu.

#include "iaddtotoolbaraction.h"

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class DovCanvas;

class CutAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  // The context is a canvas (bound for good) or the main window (follows
  // its current canvas); on any other object the action stays invisible.
  CutAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner = nullptr);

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
