#pragma once
// Tools > Options: the family's options dialog with the paths and the two
// named-connection pages.

#include "vxteditoraction.h"

class VxtEditorToolsOptionsAction : public VxtEditorAction
{
public:
  explicit VxtEditorToolsOptionsAction(QObject* parent);
  void onTriggered() override;
};
