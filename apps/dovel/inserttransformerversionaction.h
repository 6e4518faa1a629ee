#pragma once
// Inserts one transformer into the current canvas: its newest version at
// once ("Insert"), or, in the deprecated form, a version the user picks from
// the older ones the catalogue still holds ("Insert Deprecated Version...").
// Gallery rows, their context menus and quick add run it.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QStringList>

class InsertTransformerVersionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  InsertTransformerVersionAction(const QString& name, int version, bool insertCurrent, QObject* parent);

  // "Current" followed by the older versions, newest first.
  QStringList versions() const { return m_versions; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QString m_name;
  bool m_insertCurrent;
  QStringList m_versions;
};
