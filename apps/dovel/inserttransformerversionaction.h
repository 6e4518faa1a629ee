#pragma once
// Inserts one transformer of the catalogue into the current canvas: the
// newest version at once ("Insert"). Quick add and the activation of a
// gallery row run it directly.

#include "qvexext/qvexabstracttriggeredaction.h"

class InsertTransformerVersionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  InsertTransformerVersionAction(const QString& name, int version, bool insertCurrent, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QString m_name;
  int m_version;
  bool m_insertCurrent;
};
