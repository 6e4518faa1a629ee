#pragma once
// Base of the commands: the start-page gate and setEnabled only on change.

#include "qvexext/qvexabstracttriggeredaction.h"

class VxtEditorWindow;

class VxtEditorAction : public QVEXAbstractTriggeredAction
{
public:
  using QVEXAbstractTriggeredAction::QVEXAbstractTriggeredAction;

protected:
  void setEnabledState(bool enabled)
  {
    if (isEnabled() != enabled)
      setEnabled(enabled);
  }
  static VxtEditorWindow* window();
  static bool editorShown();
};
