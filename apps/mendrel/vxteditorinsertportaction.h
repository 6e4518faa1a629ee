#pragma once
// The tool bar's Port button: it opens its menu and does nothing itself.

#include "vxteditoraction.h"

class VXTEditorInsertPortAction : public VxtEditorAction
{
public:
  explicit VXTEditorInsertPortAction(QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override {}
};
