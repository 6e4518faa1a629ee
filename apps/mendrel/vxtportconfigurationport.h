#pragma once
// The banner of one port in the port list: the port's display text and an
// icon of its direction.

#include "vxtbannerbase.h"

class VxtPortMgrWidget;

class VxtPortConfigurationPort : public VxtBannerBase
{
  Q_OBJECT
public:
  VxtPortConfigurationPort(QWidget* parent, VxtPortMgrWidget* list, bool isInput);
  bool isInput() const { return input_; }
  VxtPortMgrWidget* list() const { return list_; }

private:
  static QPixmap directionIcon(bool isInput);
  bool input_;
  VxtPortMgrWidget* list_;
};
