#pragma once
// The frame of the table edits of an annotation's text: enabled while the
// cursor is on a cell of a table; the edit itself gets the table and the
// cursor's cell, then the text keeps the keyboard.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;
class QTextCursor;
class QTextTable;
class QTextTableCell;

class DovGraphicTextTableEditAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextTableEditAction(DovGraphicsTextItem* item, bool rows, qvexres::Icon icon, const QString& text,
                                const QString& id, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

protected:
  virtual void editTable(QTextTable* table, const QTextTableCell& cell, const QTextCursor& cursor) = 0;
  bool rows() const { return m_rows; }

private:
  QPointer<DovGraphicsTextItem> m_item;
  bool m_rows;
};
