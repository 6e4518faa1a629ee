/*
 * One command class acts as cut, copy or paste, as its kind says.
 */
#pragma once
// Cut (0), copy (1) and paste (2).

#include "vxteditoraction.h"

class VXTEditorClipboardAction : public VxtEditorAction
{
public:
  VXTEditorClipboardAction(int kind, QObject* parent);
  void updateState() override;
  void onTriggered() override;

private:
  int kind_;
};
