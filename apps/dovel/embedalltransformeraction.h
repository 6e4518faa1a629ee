#pragma once
// "Embed All Transformers...": every linked custom transformer of every
// document becomes an embedded one, as one history entry.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovMainWindow;

class EmbedAllTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit EmbedAllTransformerAction(DovMainWindow* window);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovMainWindow* m_window;
};
