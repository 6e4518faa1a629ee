#pragma once
// "Remove Row" / "Remove Column": the selected rows or columns, else the
// cursor cell's.

#include "dovgraphictexttableeditaction.h"

class DovGraphicTextTableEditRemoveAction : public DovGraphicTextTableEditAction
{
  Q_OBJECT
public:
  DovGraphicTextTableEditRemoveAction(DovGraphicsTextItem* item, bool rows, QObject* parent);

protected:
  void editTable(QTextTable* table, const QTextTableCell& cell, const QTextCursor& cursor) override;
};
