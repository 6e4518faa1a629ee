#pragma once
// The tool bar's Parameter button: it opens its menu and does nothing itself.

#include "vxteditoraction.h"

class VXTEditorAddParameterAction : public VxtEditorAction
{
public:
  explicit VXTEditorAddParameterAction(QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override {}
};
