#pragma once
// The keyboard's zoom keys (Ctrl++ and Ctrl+-, as the desktop binds its
// standard zoom keys): one step of the tool bar's zoom control on the
// current canvas. Built by the main window for their keys only.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovMainWindow;

class DovViewZoomStepAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovViewZoomStepAction(bool zoomIn, DovMainWindow* window);

public slots:
  void onTriggered() override;

private:
  bool m_zoomIn;
  DovMainWindow* m_window;
};
