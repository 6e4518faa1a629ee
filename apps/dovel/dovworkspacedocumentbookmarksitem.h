/*
 * Declares tree items that share one pattern: the constructor copies label and icon so that name()
 * and icon() are plain reads, childCount() answers before any child exists, and createChildren()
 * makes the entries on demand. Items for a single object also report its id through objectId().
 * The sort action is separate from the tree and works through the document's parent. Because
 * labels and icons are copies, a change in the document shows only after an item is made again.
 */
#pragma once
// Bookmarks in the navigator: the group (alphabetical or document order,
// collapse and expand all), one entry per bookmark listing what lies inside
// it, and the entries shared with custom transformer documents: input and
// output nodes and annotations.

#include "dovworkspacedocumentitem.h"

#include "qvexext/qvexabstracttoggledaction.h"
#include "qvexres/qvexres.h"

#include <memory>

class DovDoc;
class DovBookmarkNode;
class DovSubDocIONode;
class DovNode;
class DovAttribute;
class DovWorkspaceDocumentBookmarkSortProxy;

class DovWorkspaceDocumentBookmarksItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentBookmarksItem(DovDoc* document, DovWorkspaceDocumentItem* parent);
  // Defined in the source file because the proxy is only forward declared here, and unique_ptr
  // needs the complete type where it is destroyed.
  ~DovWorkspaceDocumentBookmarksItem() override;

  // What is still there; once made, the entries made.
  int childCount() const override;
  void createChildren() override;
  // Drops are accepted whatever the sort order, while the entries can be dragged only in document
  // order.
  Qt::ItemFlags flags() const override { return DovWorkspaceDocumentItem::flags() | Qt::ItemIsDropEnabled; }
  QString name() const override;
  QIcon icon() const override { return m_icon; }
  QMenu* contextMenu() override;
  bool showsSameAs(const DovWorkspaceDocumentItem& fresh) const override;

  // Owned by this item, so the pointer is valid only as long as the item lives.
  DovWorkspaceDocumentBookmarkSortProxy* sortProxy() const { return m_sortProxy.get(); }
  DovDoc* document() const { return m_document; }

private:
  DovDoc* m_document;
  std::unique_ptr<DovWorkspaceDocumentBookmarkSortProxy> m_sortProxy;
  // The order at construction time. It is compared in showsSameAs, so a changed sort setting makes
  // the old group differ from a fresh one.
  bool m_documentOrder = false;
  QIcon m_icon;
  // Ids, looked up when the entries are made: undo frees objects.
  QList<DovObjectID> m_bookmarks;
};

class DovWorkspaceDocumentBookmarkItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentBookmarkItem(DovDoc* document, DovBookmarkNode* bookmark,
                                   DovWorkspaceDocumentItem* parent);
  // The draggable flag also decides whether the context menu offers moving the bookmark up and
  // down.
  DovWorkspaceDocumentBookmarkItem(DovDoc* document, bool draggable, DovBookmarkNode* bookmark,
                                   DovWorkspaceDocumentItem* parent);

  int childCount() const override;
  void createChildren() override;
  Qt::ItemFlags flags() const override;
  QString name() const override { return m_name; }
  QIcon icon() const override { return m_icon; }
  // The id stays valid to hold after the bookmark is deleted; users look it up again and handle a
  // failed lookup.
  DovObjectID objectId() const override { return m_id; }
  QMenu* contextMenu() override;
  bool openEditor() override;

private:
  DovDoc* m_document;
  bool m_draggable;
  QString m_name;
  QIcon m_icon;
  DovObjectID m_id;
  // What lies inside, by kind, each sorted by description.
  QList<DovObjectID> m_bookmarks;
  QList<DovObjectID> m_annotations;
  QList<DovObjectID> m_featureTypes;
  QList<DovObjectID> m_ioNodes;
  QList<DovObjectID> m_transformers;
};

// "Sort Alphabetical" of the bookmarks group's menu.
class DovWorkspaceDocumentBookmarkSortAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovWorkspaceDocumentBookmarkSortAction(DovDoc* document, QObject* parent);
  // Nothing to refresh: the check state is read at construction, and the group's menu makes a new
  // action each time.
  void updateState() override {}

public slots:
  void onToggled(bool checked) override;

private:
  // May be null; the action then shows as checked and toggling it stores nothing.
  DovDoc* m_document;
};

// Common base of the input and output groups, which differ in label, icon and menu.
class DovWorkspaceDocumentIONodeItems : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentIONodeItems(const QList<DovSubDocIONode*>& nodes, const QString& label,
                                  qvexres::Icon iconKey, DovWorkspaceDocumentItem* parent);
  // The list is fixed at construction, so the count is the same before and after the children are
  // built.
  int childCount() const override { return int(m_nodes.size()); }
  void createChildren() override;
  QString name() const override { return m_label; }
  QIcon icon() const override { return m_icon; }

private:
  QString m_label;
  QIcon m_icon;
  QList<DovSubDocIONode*> m_nodes;
};

class DovWorkspaceDocumentInputIONodeItems : public DovWorkspaceDocumentIONodeItems
{
public:
  DovWorkspaceDocumentInputIONodeItems(DovDoc* document, const QList<DovSubDocIONode*>& nodes,
                                       DovWorkspaceDocumentItem* parent);
  // "Expose External Attribute..." while the custom transformer can expose.
  QMenu* contextMenu() override;

private:
  DovDoc* m_document;
};

class DovWorkspaceDocumentOutputIONodeItems : public DovWorkspaceDocumentIONodeItems
{
public:
  DovWorkspaceDocumentOutputIONodeItems(DovDoc* document, const QList<DovSubDocIONode*>& nodes,
                                        DovWorkspaceDocumentItem* parent);
};

// One input or output node, with the attributes of its feature type as children.
class DovWorkspaceDocumentIONodeItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentIONodeItem(DovSubDocIONode* node, DovWorkspaceDocumentItem* parent);
  int childCount() const override;
  void createChildren() override;
  bool showCount() const override { return false; }
  QString name() const override { return m_name; }
  QIcon icon() const override { return m_icon; }
  DovObjectID objectId() const override { return m_id; }

private:
  DovDoc* m_document;
  QString m_name;
  QIcon m_icon;
  DovObjectID m_id;
  // Ids in the order the feature type lists its attributes; unlike the bookmark contents they are
  // not sorted.
  QList<DovObjectID> m_attributes;
};

class DovWorkspaceDocumentAnnotationItem : public DovWorkspaceDocumentItem
{
public:
  DovWorkspaceDocumentAnnotationItem(DovNode* annotation, DovWorkspaceDocumentItem* parent);
  // A leaf: the whole annotation is reduced to its label.
  int childCount() const override { return 0; }
  void createChildren() override {}
  QString name() const override { return m_label; }
  QIcon icon() const override { return m_icon; }
  DovObjectID objectId() const override { return m_id; }

private:
  QIcon m_icon;
  DovObjectID m_id;
  QString m_label;
};
