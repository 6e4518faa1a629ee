#pragma once
// "Insert Row" / "Insert Column": a row below the cursor's cell or a column
// to its right.

#include "dovgraphictexttableeditaction.h"

class DovGraphicTextTableEditInsertAction : public DovGraphicTextTableEditAction
{
  Q_OBJECT
public:
  DovGraphicTextTableEditInsertAction(DovGraphicsTextItem* item, bool rows, QObject* parent);

protected:
  void editTable(QTextTable* table, const QTextTableCell& cell, const QTextCursor& cursor) override;
};
