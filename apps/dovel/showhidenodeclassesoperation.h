#pragma once
// Shows or hides every object of one kind in the workspace (attached or
// summary annotations). A redo that finds the kind already in the wanted
// state changes nothing, and its undo changes nothing either.

#include "dovobjprops.h"
#include "dovoperation.h"

class ShowHideNodeClassesOperation : public DovSuperDocOperation
{
public:
  ShowHideNodeClassesOperation(bool visible, DovObjProps::ObjectType kind);

  void redo() override;
  void undo() override;

private:
  bool m_visible;
  bool m_unchanged = false;
  DovObjProps::ObjectType m_kind;
};
