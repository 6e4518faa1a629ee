#pragma once
// Opens a menu (the port menu or the Add Parameter menu) under its button.

#include "vxteditoraction.h"

class VXTEditorMenuOpenerAction : public VxtEditorAction
{
public:
  VXTEditorMenuOpenerAction(qvexres::Icon icon, const QString& text, const QString& id, QObject* parent);
  void updateState() override { setEnabledState(editorShown()); }
  void onTriggered() override {}
};
