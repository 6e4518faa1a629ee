#pragma once
// Rerun Entire Workspace: runs the whole workspace, caches disregarded.

#include "dovrunaction.h"

class DovRunFullTranslationAction : public DovRunAction
{
  Q_OBJECT
public:
  DovRunFullTranslationAction(DovMainWindow* mainWindow, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
