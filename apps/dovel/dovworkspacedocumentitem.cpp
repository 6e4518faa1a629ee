/*
 * Gives every navigator node its shared behaviour: lazy children, its place among its siblings,
 * and settings looked up on the root. A parent owns its children through unique_ptr, while each
 * child holds a plain pointer back, which the walks up to the root follow. Child access builds the
 * list on first need, whereas the result searches compare childCount() with builtChildCount() and
 * pass over what is not built. Read-only state, search text and mode and the canvas view come from
 * the root, with neutral defaults when no ancestor is one.
 */
#include "dovworkspacedocumentitem.h"

#include "dovworkspacedocumentconnectionsitem.h"
#include "dovworkspacedocumentproxies.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumentsearchitem.h"

#include "vexuicore/text.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <iterator>

DovWorkspaceDocumentItem::DovWorkspaceDocumentItem(DovWorkspaceDocumentItem* parent) : m_parent(parent) {}

DovWorkspaceDocumentItem::~DovWorkspaceDocumentItem()
{
  // Menu actions connected to this node must not reach it once it is gone.
  for (const QMetaObject::Connection& c : m_connections)
    QObject::disconnect(c);
  m_connections.clear();
  // Destroyed here in the body, while this node's other base members still exist for child
  // destructors to reach through their parent pointer.
  m_children.clear();
}

bool DovWorkspaceDocumentItem::isReadOnly() const
{
  const DovWorkspaceDocumentRootItem* root = rootItem();
  return root ? root->isReadOnly() : false;
}

Qt::ItemFlags DovWorkspaceDocumentItem::flags() const
{
  // A disabled row keeps the selectable flag but loses ItemIsEnabled, without which Qt views do
  // not let the user interact with it.
  return m_enabled ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::ItemIsSelectable;
}

QString DovWorkspaceDocumentItem::displayText() const
{
  // The two-argument arg() fills both places in one pass, so a name that itself contains "%2"
  // stays as typed.
  return showCount() ? QStringLiteral("%1%2").arg(name(), countSuffix()) : name();
}

QString DovWorkspaceDocumentItem::countSuffix() const
{
  const int count = childCount();
  return count > 0 ? QStringLiteral(" (%1)").arg(count) : QString();
}

QString DovWorkspaceDocumentItem::toolTip() const
{
  return ui::core::truncateAddEllipsis(displayText(), 400);
}

QBrush DovWorkspaceDocumentItem::foreground() const
{
  return QGuiApplication::palette().brush(QPalette::Current, QPalette::Text);
}

bool DovWorkspaceDocumentItem::showsSameAs(const DovWorkspaceDocumentItem&) const { return false; }

bool DovWorkspaceDocumentItem::isOnResultPath() const
{
  if (dynamic_cast<const DovWorkspaceDocumentReferenceResourceItem*>(this) ||
      dynamic_cast<const DovWorkspaceDocumentResultSearchItem*>(this))
    return true;
  // Children never built are not searched.
  if (childCount() != builtChildCount())
    return false;
  for (const auto& c : m_children) {
    if (dynamic_cast<const DovWorkspaceDocumentReferenceResourceItem*>(c.get()) ||
        dynamic_cast<const DovWorkspaceDocumentResultSearchItem*>(c.get()) || c->isOnResultPath())
      return true;
  }
  return false;
}

DovSuperDocView* DovWorkspaceDocumentItem::superDocView() const
{
  const DovWorkspaceDocumentRootItem* root = rootItem();
  return root ? root->superDocView() : nullptr;
}

QString DovWorkspaceDocumentItem::searchText() const
{
  const DovWorkspaceDocumentRootItem* root = rootItem();
  return root ? root->searchText() : QString();
}

int DovWorkspaceDocumentItem::searchMode() const
{
  const DovWorkspaceDocumentRootItem* root = rootItem();
  return root ? root->searchMode() : 0;
}

void DovWorkspaceDocumentItem::setSearchMode(int mode)
{
  if (DovWorkspaceDocumentRootItem* root = rootItem())
    root->setSearchMode(mode);
}

// Slow path of child(), reached when the row is not among the built children. A node whose
// createChildren() adds nothing stays empty, so the next request calls it again.
DovWorkspaceDocumentItem* DovWorkspaceDocumentItem::buildChild(int row)
{
  if (row < 0)
    return nullptr;
  if (m_children.empty())
    createChildren();
  return row < int(m_children.size()) ? m_children[size_t(row)].get() : nullptr;
}

int DovWorkspaceDocumentItem::indexOfChild(const DovWorkspaceDocumentItem* item) const
{
  for (size_t i = 0; i < m_children.size(); ++i)
    if (m_children[i].get() == item)
      return int(i);
  return -1;
}

// A node with no children to show counts as built, since both counts are 0.
bool DovWorkspaceDocumentItem::childrenBuilt() const { return childCount() == builtChildCount(); }

// Can build the parent's children although it is const, and gives -1 when the node is not among
// the rows the parent counts.
int DovWorkspaceDocumentItem::row() const
{
  if (!m_parent)
    return 0;
  if (m_parent->m_children.empty())
    m_parent->createChildren();
  const auto& siblings = m_parent->m_children;
  const int count = std::min(m_parent->childCount(), int(siblings.size()));
  // Rows put in or taken out before it move it by a few places: looked
  // for outwards from where it stood.
  const int hint = std::clamp(m_rowHint, 0, std::max(count - 1, 0));
  // With a hint of 5 and the node now at 7, the rows tried are 5, 6, 4, 7. The loop ends only when
  // both sides have run out.
  for (int step = 0; hint - step >= 0 || hint + step < count; ++step) {
    if (hint + step < count && siblings[size_t(hint + step)].get() == this)
      return m_rowHint = hint + step;
    if (step > 0 && hint - step >= 0 && siblings[size_t(hint - step)].get() == this)
      return m_rowHint = hint - step;
  }
  return -1;
}

void DovWorkspaceDocumentItem::insertChildren(int row,
                                              std::vector<std::unique_ptr<DovWorkspaceDocumentItem>> items)
{
  row = std::clamp(row, 0, int(m_children.size()));
  // The items may have been built under another parent; row() and rootItem() follow this pointer,
  // so it must name the new owner.
  for (auto& item : items)
    item->m_parent = this;
  m_children.insert(m_children.begin() + row, std::make_move_iterator(items.begin()),
                    std::make_move_iterator(items.end()));
}

void DovWorkspaceDocumentItem::removeChildren(int row, int count)
{
  if (row < 0 || count <= 0 || row >= int(m_children.size()))
    return;
  // Cut to the end of the list: row 3 with count 5 among 6 children removes rows 3 to 5.
  const int end = std::min(row + count, int(m_children.size()));
  m_children.erase(m_children.begin() + row, m_children.begin() + end);
}

// Leaves this node's own state alone, and builds the whole subtree on the way, because child()
// creates what is missing.
void DovWorkspaceDocumentItem::setEnabledRecursive(bool enabled)
{
  const int count = childCount();
  for (int i = 0; i < count; ++i)
    if (DovWorkspaceDocumentItem* c = child(i)) {
      c->setEnabled(enabled);
      c->setEnabledRecursive(enabled);
    }
}

// The walk starts at the parent, so a root calling this does not find itself.
DovWorkspaceDocumentRootItem* DovWorkspaceDocumentItem::rootItem() const
{
  for (DovWorkspaceDocumentItem* p = m_parent; p; p = p->m_parent)
    if (auto* root = dynamic_cast<DovWorkspaceDocumentRootItem*>(p))
      return root;
  return nullptr;
}

void DovWorkspaceDocumentItem::updateShowParamRef(bool show, const QString& name, GlobalParameterKind kind)
{
  if (DovWorkspaceDocumentRootItem* root = rootItem())
    emit root->showResourceRefsProxy()->updateShowParamRef(show, name, kind);
}

void DovWorkspaceDocumentItem::updateShowConnRef(bool show, const QString& name)
{
  if (DovWorkspaceDocumentRootItem* root = rootItem())
    emit root->showResourceRefsProxy()->updateShowConnRef(show, name);
}

QString DovWorkspaceDocumentItem::pathFromRoot() const
{
  // Asked for every row on each rebuild: built back to front without lists.
  QString path = name();
  for (const DovWorkspaceDocumentItem* p = m_parent; p; p = p->m_parent) {
    // Nameless ancestors add no segment: "A" over "" over "B" gives "A.B".
    const QString n = p->name();
    if (!n.isEmpty())
      path.prepend(QLatin1Char('.')).prepend(n);
  }
  return path;
}

// Depth first, with a node listed ahead of its descendants; a partly built branch adds nothing
// from below it.
QList<DovWorkspaceDocumentItem*> DovWorkspaceDocumentItem::collectResultItems()
{
  QList<DovWorkspaceDocumentItem*> result;
  if (childCount() != builtChildCount())
    return result;
  for (const auto& c : m_children) {
    if (c->isOnResultPath())
      result.append(c.get());
    result.append(c->collectResultItems());
  }
  return result;
}

// Looks one level down only, building the direct children if needed.
QList<DovWorkspaceDocumentItem*> DovWorkspaceDocumentItem::childrenExpandedByDefault()
{
  QList<DovWorkspaceDocumentItem*> result;
  const int count = childCount();
  for (int i = 0; i < count; ++i)
    if (DovWorkspaceDocumentItem* c = child(i); c && c->isExpandedByDefault())
      result.append(c);
  return result;
}
