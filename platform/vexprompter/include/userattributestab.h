#pragma once
// The "User Attributes" tab of a feature type's property form: one row per
// user attribute (name, type). A comparison styles its attribute
// definition or its attributes to read (the table's heading takes the
// colour) and marks differing cells (role 307, painted in their colour);
// each styling is kept.

#include <QColor>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTableWidget>

class UserAttributesTab : public QTableWidget
{
  Q_OBJECT
public:
  explicit UserAttributesTab(QWidget* parent = nullptr);

  QAbstractItemModel* tableModel() const { return model(); }
  void styleAttributeDefinition(const QStringList& changes, const QColor& colour);
  void styleAttributeToRead(const QStringList& changes, const QColor& colour);
  // The rows of these attributes get the colour as their background.
  void styleAttributes(const QStringList& names, const QColor& colour);
  QList<QPair<QString, QColor>> styledProperties() const { return m_styled; }

private:
  void markHeader(const QColor& colour);

  QList<QPair<QString, QColor>> m_styled;
};
