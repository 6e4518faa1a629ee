#pragma once
// The combined Run / Pause / Continue command of the Run menu and tool bar:
// pauses a running translation, continues a paused one or one waiting at a
// breakpoint, and otherwise runs the workspace (with feature caching, only
// what is not up to date; nothing when every cache is).

#include "dovrunaction.h"

class DovRunPauseWorkspaceAction : public DovRunAction
{
  Q_OBJECT
public:
  // What the command shows.
  enum DisplayState
  {
    NothingShown = 0,
    ShowsPause = 1,
    ShowsContinue = 2,
    ShowsCachesUpToDate = 3,
    ShowsRun = 4
  };

  DovRunPauseWorkspaceAction(DovMainWindow* mainWindow, QObject* parent);

  int displayState() const { return m_displayState; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  void showContinue();
  // Feature caching is on and the workspace holds nodes.
  bool cachingRunOfNodes() const;

  int m_displayState = NothingShown;
};
