#pragma once
// Bring to Front / Send to Back of the selected (or listed) objects.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <QList>
#include <QPointer>

class DovCanvas;
class DovMainWindow;

class ChangeZOrderAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  // Context-menu form, bound to one canvas.
  ChangeZOrderAction(bool toFront, DovCanvas* canvas, const QList<DovObjectID>& ids, QObject* parent);
  // Edit-menu form, following the main window's current canvas.
  ChangeZOrderAction(bool toFront, DovMainWindow* window);

public slots:
  void updateState() override;
  void onTriggered() override;

private slots:
  void changeCanvas(DovCanvas* canvas);

private:
  void setUp();

  QPointer<DovCanvas> m_canvas;
  QList<DovObjectID> m_ids;
  bool m_toFront;
};
