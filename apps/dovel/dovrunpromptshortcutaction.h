#pragma once
// Ctrl+R: runs the workspace with the parameter prompt, with breakpoints
// and feature caching switched off; the prompt setting returns to what it
// was. While a translation runs and can be paused, it pauses it.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovRunPromptShortCutAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovRunPromptShortCutAction(QObject* parent);

public slots:
  void onTriggered() override;
};
