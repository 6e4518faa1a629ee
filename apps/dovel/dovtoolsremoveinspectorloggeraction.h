#pragma once
// Tools > Remove > Inspectors... and Loggers...: lists the current
// document's Inspector (or Logger) transformers and deletes the chosen ones
// as one history entry; Loggers are deleted with reconnection around them.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsRemoveInspectorLoggerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovToolsRemoveInspectorLoggerAction(bool removeLoggers, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  const bool m_removeLoggers;
};
