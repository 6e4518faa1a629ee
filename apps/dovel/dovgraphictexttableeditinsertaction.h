#pragma once
// "Insert Row" / "Insert Column": a row below the cursor's cell or a column
// to its right. Enabled while the cursor is on a cell of a table.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextTableEditInsertAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextTableEditInsertAction(DovGraphicsTextItem* item, bool rows, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
  bool m_rows;
};
