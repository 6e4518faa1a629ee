#pragma once
// The button that shows when a transformer's parameters need attention; it
// hides itself while the parameters are in order. A click opens the object's
// properties.

#include "dovabstractcanvasbutton.h"

class DovParameterButton : public DovAbstractCanvasButton
{
  Q_OBJECT
public:
  explicit DovParameterButton(DovGraphicsItem* parent);

  Q_INVOKABLE void updateInfo(DovObjProps* info) override;
};
