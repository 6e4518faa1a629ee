#pragma once
// "Rename..." of a schema reader (a reader used as a resource): renames it
// undoably through the document controller. Built by the navigator for a
// resource item's menu.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovMainDoc;

class SchemaReaderRenameAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  SchemaReaderRenameAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovMainDoc* m_mainDoc;
  QString m_keyword;
};
