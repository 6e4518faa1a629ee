#pragma once
// The interface by which a main window finds the actions it polls.

#include <QtPlugin>

class IVEXUpdatableAction
{
public:
  virtual ~IVEXUpdatableAction() = default;
  virtual void updateState() = 0;
};

Q_DECLARE_INTERFACE(IVEXUpdatableAction, "IVEXUpdatableAction")
