#pragma once
// The transformer's banner at the top of the port list.

#include "vxtbannerbase.h"

class VxtPortConfigurationHeader : public VxtBannerBase
{
  Q_OBJECT
public:
  explicit VxtPortConfigurationHeader(QWidget* parent);
};
