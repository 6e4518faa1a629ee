#pragma once
// "Delete" of a schema reader: the document controller asks first and
// records one undo step. Built by the navigator for a resource item's menu.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovMainDoc;

class SchemaReaderDeleteAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  SchemaReaderDeleteAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovMainDoc* m_mainDoc;
  QString m_keyword;
};
