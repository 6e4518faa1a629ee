#pragma once
// View > Grid and Guides...: opens a new, modeless Grid and Guides dialog
// each time; the dialog deletes itself when it is closed.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovViewGridGuidesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovViewGridGuidesAction(QObject* parent);

public slots:
  void onTriggered() override;
};
