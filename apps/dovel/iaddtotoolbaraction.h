#pragma once
// Second base of actions that may sit on the main tool bar. The main window
// registers every such action of a menu with the tool-bar manager and puts
// those that belong on the default tool bar on it.

class IAddToToolBarAction
{
public:
  explicit IAddToToolBarAction(bool onDefaultToolBar) : m_onDefaultToolBar(onDefaultToolBar) {}
  virtual ~IAddToToolBarAction() = default;

  // Whether the action may be placed on a tool bar.
  virtual bool canAddToToolBar() const { return true; }
  // Whether the action is on the tool bar of a new user.
  virtual bool isOnDefaultToolBar() const { return m_onDefaultToolBar; }

private:
  bool m_onDefaultToolBar;
};
