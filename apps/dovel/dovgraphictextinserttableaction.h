#pragma once
// "Insert Table": asks for rows and columns and puts a table at the cursor,
// the cursor in its first cell. Disabled while the cursor is in a table.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextInsertTableAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextInsertTableAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
