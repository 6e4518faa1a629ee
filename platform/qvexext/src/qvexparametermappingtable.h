#pragma once
// A TABLE parameter shown in a table widget of its own: a conditional map
// when its columns are CONDITION and VALUE, a range table when they are
// FROM, TO and VALUE. The value is stored as a GUI-line table stores it:
// one line per row, the cells encoded and joined by blanks. The view
// registers the table widget under the parameter's name, so a comparison
// marks its cells.

#include "qvexext/qvexparameter.h"

class QVEXTableWidget;

class QVEXParameterMappingTable : public QVEXParameter
{
  Q_OBJECT
public:
  enum Kind
  {
    kNotAMapping = 0,
    kConditionalMap = 1,
    kRangeTable = 2
  };
  // Which table widget a TABLE parameter's columns ask for.
  static Kind kindFor(const ui::param::model::Parameter* parameter);

  QVEXParameterMappingTable(ui::param::model::Parameter* parameter, Kind kind, QWidget* parent = nullptr);

  QVEXTableWidget* table() const { return m_table; }
  QList<QPair<QWidget*, std::function<void(const QString&, const QColor&)>>> customEditors() const override;

protected:
  QString editorValue() const override;
  void showValue(const QString& value) override;
  bool check(const QString& value, QString& message) const override;
  void applyReadOnly(bool readOnly) override;

private:
  QVEXTableWidget* m_table = nullptr;
  bool m_filling = false;
};
