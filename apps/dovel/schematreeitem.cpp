/*
 * Builds an owning tree in which deleting a row deletes everything under it.
 */
#include "schematreeitem.h"

SchemaTreeItem::SchemaTreeItem(const QList<QVariant>& values, SchemaTreeItem* parent, bool bold)
    : m_values(values), m_parent(parent), m_bold(bold)
{}

SchemaTreeItem::~SchemaTreeItem() { qDeleteAll(m_children); }

void SchemaTreeItem::appendChild(SchemaTreeItem* child) { m_children.append(child); }

SchemaTreeItem* SchemaTreeItem::child(int row) const
{
  return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

int SchemaTreeItem::row() const
{
  // The constructor does not append to the parent, so this gives -1 until appendChild() has been
  // called there.
  return m_parent ? int(m_parent->m_children.indexOf(const_cast<SchemaTreeItem*>(this))) : 0;
}

QVariant SchemaTreeItem::data(int column) const
{
  return column >= 0 && column < m_values.size() ? m_values.at(column) : QVariant();
}

void SchemaTreeItem::removeChildren()
{
  qDeleteAll(m_children);
  // Without the clear, the destructor would delete the same children again.
  m_children.clear();
}
