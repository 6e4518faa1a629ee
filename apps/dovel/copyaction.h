#pragma once
// Copy: puts the objects on the clipboard (workspace XML, header lines,
// text); changes nothing and adds no history entry. Works on a locked
// canvas too. Bound to a canvas, to the main
// window's current canvas, or given the objects of a context menu.

#include "iaddtotoolbaraction.h"

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class DovCanvas;

class CopyAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  // The context is a canvas (bound for good) or the main window (follows
  // its current canvas); on any other object the action stays invisible.
  CopyAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner = nullptr);

  DovCanvas* canvas() const { return m_canvas; }

public slots:
  void updateState() override;
  void onTriggered() override;

private slots:
  void changeCanvas(DovCanvas* canvas);

private:
  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
  QMetaObject::Connection m_selectionConnection;
};
