#pragma once
// A conditional map: rows of a condition ("If") and the value it gives
// ("Then"), tried in order. The editor of a form's value-mapping
// parameters; a comparison marks its cells through tableModel().

#include "qvexext/qvextablewidget.h"

#include <QStringList>

class QStandardItemModel;

class QVEXConditionalMap : public QVEXTableWidget
{
  Q_OBJECT
public:
  // The column titles, when given, replace "If" and "Then".
  QVEXConditionalMap(const QString& name, QWidget* parent = nullptr, const QStringList& titles = {});

  QAbstractItemModel* tableModel() const;

private:
  QStandardItemModel* m_rows = nullptr;
};
