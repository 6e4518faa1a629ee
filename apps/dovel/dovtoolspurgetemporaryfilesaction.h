#pragma once
// Tools > Purge Temporary Files: removes what earlier runs and closed
// documents left in the temporary folders, without asking; the files of a
// run under way stay.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsPurgeTemporaryFilesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovToolsPurgeTemporaryFilesAction(QObject* parent);

public slots:
  void onTriggered() override;
};
