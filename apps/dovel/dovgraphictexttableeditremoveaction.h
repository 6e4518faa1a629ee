#pragma once
// "Remove Row" / "Remove Column": the selected rows or columns, else the
// cursor cell's. Enabled while the cursor is on a cell of a table.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextTableEditRemoveAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextTableEditRemoveAction(DovGraphicsTextItem* item, bool rows, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
  bool m_rows;
};
