#pragma once
// One row of the schema preview's tree: its column values, whether it is
// drawn bold (the group rows), and the rows under it, which it owns.

#include <QList>
#include <QVariant>

class SchemaTreeItem
{
public:
  SchemaTreeItem(const QList<QVariant>& values, SchemaTreeItem* parent, bool bold = false);
  ~SchemaTreeItem();
  SchemaTreeItem(const SchemaTreeItem&) = delete;
  SchemaTreeItem& operator=(const SchemaTreeItem&) = delete;

  // Takes ownership.
  void appendChild(SchemaTreeItem* child);
  SchemaTreeItem* child(int row) const;
  int childCount() const { return int(m_children.size()); }
  int row() const;
  int columnCount() const { return int(m_values.size()); }
  QVariant data(int column) const;
  SchemaTreeItem* parentItem() const { return m_parent; }
  bool isBold() const { return m_bold; }
  void removeChildren();

private:
  QList<SchemaTreeItem*> m_children;
  QList<QVariant> m_values;
  SchemaTreeItem* m_parent;
  bool m_bold;
};
