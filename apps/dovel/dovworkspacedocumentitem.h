#pragma once
// One node of a navigator tree: the plain base of every group and entry.
// Children are built lazily on the first request for one; a node is known
// across rebuilds of the tree by its path of names, never by its address.

#include "dovmodeltypes.h"
#include "dovobject.h"
#include "dovobjprops.h"

#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <memory>
#include <vector>

class DovSuperDocView;
class DovWorkspaceDocumentItem;
class DovWorkspaceDocumentRootItem;
class QMenu;

// Told about each change of a built tree while it is updated in place, so
// that the model can announce it to its views (rows are children of the
// given item; first and last included).
class DovWorkspaceDocumentRowNotifier
{
public:
  virtual ~DovWorkspaceDocumentRowNotifier() = default;
  virtual void beginInsert(DovWorkspaceDocumentItem* parent, int first, int last) = 0;
  virtual void endInsert() = 0;
  virtual void beginRemove(DovWorkspaceDocumentItem* parent, int first, int last) = 0;
  virtual void endRemove() = 0;
  virtual void changed(DovWorkspaceDocumentItem* item) = 0;
};

class DovWorkspaceDocumentItem
{
public:
  explicit DovWorkspaceDocumentItem(DovWorkspaceDocumentItem* parent);
  virtual ~DovWorkspaceDocumentItem();
  DovWorkspaceDocumentItem(const DovWorkspaceDocumentItem&) = delete;
  DovWorkspaceDocumentItem& operator=(const DovWorkspaceDocumentItem&) = delete;

  // Answered without building the children.
  virtual int childCount() const = 0;
  virtual void createChildren() = 0;
  virtual bool isReadOnly() const;
  virtual Qt::ItemFlags flags() const;
  virtual QString displayText() const;
  virtual QString countSuffix() const;
  virtual bool showCount() const { return true; }
  virtual QString name() const { return {}; }
  virtual QString toolTip() const;
  // True when toolTip is HTML; a plain tool tip is shown as typed, even
  // when it looks like markup.
  virtual bool toolTipIsHtml() const { return false; }
  virtual QIcon icon() const { return {}; }
  virtual QFont font() const { return {}; }
  virtual QBrush foreground() const;
  virtual DovObjectID objectId() const { return DovObject::INVALID_ID; }
  virtual QString datasetKeyword() const { return {}; }
  virtual QString parameterName() const { return {}; }
  virtual DovObjectID ownerObjectId() const { return DovObject::INVALID_ID; }
  // Selecting or zooming on the canvas uses ownerObjectId instead.
  virtual bool selectsOwnerObject() const { return false; }
  virtual bool needsReveal() const { return false; }
  virtual void reveal() {}
  virtual bool isExpandedByDefault() const { return false; }
  virtual bool isOnResultPath() const;
  // A new menu the caller owns, or null.
  virtual QMenu* contextMenu() { return nullptr; }
  virtual void onSelected() {}
  virtual void onClicked() {}
  virtual void onDoubleClicked() {}
  virtual void deleteObject() {}
  // True when deleteObject is the row's whole rule for the Delete key: its
  // id then names a part (an attribute, a breakpoint) that a plain object
  // delete must not touch.
  virtual bool deletesItself() const { return false; }
  // True when the node copied itself; otherwise its text is copied.
  virtual bool copyToClipboard() { return false; }
  // True when the node opened an editor for its object (Return key).
  virtual bool openEditor() { return false; }
  virtual DovSuperDocView* superDocView() const;
  virtual QString searchText() const;
  virtual int searchMode() const;
  virtual void setSearchMode(int mode);
  virtual QString helpTopic() const { return {}; }
  virtual bool isInCollapsedBookmark() const { return false; }
  // Whether `fresh`, a node of the same class made anew for the same place
  // from the document as it is now, holds what this one holds, so that the
  // children either would build are the same: a refresh then keeps this
  // node and what the view shows of it. Kinds that cannot tell answer no.
  virtual bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const;

  // Asked for every open row each time the tree lays its rows out: a
  // built child is answered inline.
  DovWorkspaceDocumentItem* child(int row)
  {
    return row >= 0 && size_t(row) < m_children.size() ? m_children[size_t(row)].get() : buildChild(row);
  }
  int indexOfChild(const DovWorkspaceDocumentItem* item) const;
  bool childrenBuilt() const;
  DovWorkspaceDocumentItem* parent() const { return m_parent; }
  int columnCount() const { return 1; }
  int row() const;
  bool isEnabled() const { return m_enabled; }
  void setEnabled(bool enabled) { m_enabled = enabled; }
  void setEnabledRecursive(bool enabled);
  void enableChildren() { setEnabledRecursive(true); }
  void disableChildren() { setEnabledRecursive(false); }
  bool isExpanded() const { return m_expanded; }
  void setExpanded(bool expanded) { m_expanded = expanded; }
  DovWorkspaceDocumentRootItem* rootItem() const;
  void updateShowParamRef(bool show, const QString& name, GlobalParameterKind kind);
  void updateShowConnRef(bool show, const QString& name);
  QString pathFromRoot() const;
  QList<DovWorkspaceDocumentItem*> collectResultItems();
  QList<DovWorkspaceDocumentItem*> childrenExpandedByDefault();
  void addConnection(const QMetaObject::Connection& connection) { m_connections.append(connection); }
  int builtChildCount() const { return int(m_children.size()); }

  // Updating a built tree in place (the model announces each change to the
  // views around these calls): children are put in or taken out at a row;
  // a taken child is destroyed.
  void insertChildren(int row, std::vector<std::unique_ptr<DovWorkspaceDocumentItem>> items);
  void removeChildren(int row, int count);

protected:
  void appendChild(DovWorkspaceDocumentItem* item) { m_children.emplace_back(item); }

private:
  DovWorkspaceDocumentItem* buildChild(int row);

  DovWorkspaceDocumentItem* m_parent;
  std::vector<std::unique_ptr<DovWorkspaceDocumentItem>> m_children;
  bool m_enabled = true;
  bool m_expanded = false;
  // Where the node stood among its siblings when last asked: groups of tens
  // of thousands of entries answer row() without walking them.
  mutable int m_rowHint = -1;
  QList<QMetaObject::Connection> m_connections;
};
