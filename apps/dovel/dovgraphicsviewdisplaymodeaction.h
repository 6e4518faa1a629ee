#pragma once
// A shortcut-only action of the visual preview that switches its graphics
// pane to one display mode (2D, 3D, slide show), or switches the pane off
// when it already shows that mode.

#include <lk.h>
#include <qvexext/qvexabstracttriggeredaction.h>

#include <QPointer>

class QVEXLKController;

class DovGraphicsViewDisplayModeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicsViewDisplayModeAction(QAction* graphicsToggle, QVEXLKController* controller,
                                   LK::DisplayMode mode, const QString& id, QObject* parent);
  LK::DisplayMode mode() const { return m_mode; }

public slots:
  void onTriggered() override;

private:
  QPointer<QAction> m_graphicsToggle;
  QPointer<QVEXLKController> m_controller;
  LK::DisplayMode m_mode;
};
