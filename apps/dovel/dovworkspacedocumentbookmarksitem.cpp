/*
 * Fills the bookmark branch of the navigator tree, along with the input, output and annotation
 * entries that a bookmark can list. The bookmark group, bookmark entries and input or output node
 * entries copy object ids when constructed and turn them back into objects only in createChildren,
 * so an id whose object has gone drops out. Until children exist, childCount answers from a live
 * count of those ids. The bookmark order is a flag on the parent super document: the sort action
 * writes it, a new group reads it, and showsSameAs lets a caller compare a shown group with a
 * fresh one.
 */
#include "dovworkspacedocumentbookmarksitem.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovviewexpandcollapseallaction.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentproxies.h"
#include "dovworkspacedocumenttransformersitem.h"
#include "editinputionodeaction.h"
#include "movebookmarkupdownaction.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/text.h"

#include <QMenu>
#include <QTextDocument>
#include <algorithm>

namespace {

// Sorts in place by natural string order. std::sort is not stable, so nodes with equal
// descriptions may end up in any relative order.
template <typename T>
void sortByDescription(QList<T*>& nodes)
{
  std::sort(nodes.begin(), nodes.end(), [](const T* a, const T* b) {
    return ui::core::naturalStringCompare(a->description(), b->description());
  });
}

// The enabled state is read once here, so a stored icon keeps its look until the entry that holds
// it is made again.
QIcon nodeIcon(const DovObject* object, qvexres::Icon key)
{
  return object->isEnabled() ? QVEXResourceManager::getResourceIcon(key)
                             : QVEXResourceManager::getDisabledResourceIcon(key);
}

} // namespace

// The document must not be null, as the initializers already dereference it. Its parent may be
// null, in which case the group falls back to alphabetical order. The order is a snapshot:
// changing the super document's flag later does not reorder this item.
DovWorkspaceDocumentBookmarksItem::DovWorkspaceDocumentBookmarksItem(DovDoc* document,
                                                                     DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document),
      m_sortProxy(std::make_unique<DovWorkspaceDocumentBookmarkSortProxy>()),
      m_documentOrder(document->parent() && document->parent()->bookmarkDocumentOrder),
      m_icon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericBookmark))
{
  for (const DovBookmarkNode* bookmark : document->bookmarks())
    m_bookmarks.append(bookmark->id());
}

DovWorkspaceDocumentBookmarksItem::~DovWorkspaceDocumentBookmarksItem() = default;

namespace {
// How many of the ids still name an object of the document.
int liveCount(const DovDoc* document, const QList<DovObjectID>& ids)
{
  // A null document counts as zero live objects. Only existence is tested, not the object's type.
  return int(std::count_if(ids.cbegin(), ids.cend(),
                           [document](DovObjectID id) { return document && document->objectWithID(id); }));
}
} // namespace

// Before the children are built, the count comes from the ids that still resolve, so the tree can
// show a number without creating any entries. With ids 3, 5 and 8 and object 5 deleted, it returns
// 2.
int DovWorkspaceDocumentBookmarksItem::childCount() const
{
  return builtChildCount() > 0 ? builtChildCount() : liveCount(m_document, m_bookmarks);
}

void DovWorkspaceDocumentBookmarksItem::createChildren()
{
  // Ids are resolved again here because objects may have been deleted since construction. The cast
  // of a missing object yields null, so that bookmark is left out.
  QList<DovBookmarkNode*> bookmarks;
  for (DovObjectID id : std::as_const(m_bookmarks))
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(m_document->objectWithID(id)))
      bookmarks.append(bookmark);
  if (m_documentOrder) {
    // Positions are looked up once per bookmark before sorting, so the comparator needs only hash
    // lookups. Every bookmark being sorted has an entry, so index[] in the comparator never
    // inserts one.
    QHash<const DovBookmarkNode*, int> index;
    for (const DovBookmarkNode* b : std::as_const(bookmarks))
      index.insert(b, m_document->indexOfBookmark(b->id()));
    std::sort(bookmarks.begin(), bookmarks.end(),
              [&index](const DovBookmarkNode* a, const DovBookmarkNode* b) { return index[a] < index[b]; });
  } else {
    std::sort(bookmarks.begin(), bookmarks.end(), [](const DovBookmarkNode* a, const DovBookmarkNode* b) {
      return ui::core::naturalStringCompare(a->name(), b->name());
    });
  }
  // The order flag doubles as the draggable argument: entries can be dragged, and get the move up
  // and down actions, only in document order. In alphabetical order a manual position would not
  // show.
  for (DovBookmarkNode* b : std::as_const(bookmarks))
    appendChild(new DovWorkspaceDocumentBookmarkItem(m_document, m_documentOrder, b, this));
}

QString DovWorkspaceDocumentBookmarksItem::name() const { return DovBookmarkNode::getContext(); }

QMenu* DovWorkspaceDocumentBookmarksItem::contextMenu()
{
  // A null menu means there is nothing to offer; a caller must allow for it.
  if (isReadOnly())
    return nullptr;
  // The menu has no parent, so nothing here deletes it. The actions below are its children and go
  // with it.
  auto* menu = new QMenu;
  auto* sort = new DovWorkspaceDocumentBookmarkSortAction(m_document, menu);
  menu->addAction(sort);
  // The proxy belongs to this item while the action belongs to the menu. Qt drops the connection
  // when either one is destroyed, so neither has to outlive the other.
  QObject::connect(sort, &QAction::toggled, m_sortProxy.get(),
                   &DovWorkspaceDocumentBookmarkSortProxy::sortToggled);
  menu->addSeparator();
  if (DovMainWindow* window = DovApp::mainWindow()) {
    // The order of the values sets the menu order: Collapse All first, then Expand All.
    for (bool expand : {false, true}) {
      auto* action = new DovViewExpandCollapseAllAction(1, expand, window);
      // The action is constructed with the main window; moving it under the menu ties its lifetime
      // to the menu, so actions do not pile up on the window each time a menu is requested.
      action->setParent(menu);
      action->setText(expand ? QObject::tr("Expand All") : QObject::tr("Collapse All"));
      action->updateState();
      menu->addAction(action);
    }
  }
  return menu;
}

// Without a draggable argument the entry is fixed in place.
DovWorkspaceDocumentBookmarkItem::DovWorkspaceDocumentBookmarkItem(DovDoc* document,
                                                                   DovBookmarkNode* bookmark,
                                                                   DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentBookmarkItem(document, false, bookmark, parent)
{}

// Sorts the bookmark's contents into five id lists, one per kind. The contents are read only here,
// so objects added to the bookmark later appear once a new entry is made. The bookmark and the
// document must not be null.
DovWorkspaceDocumentBookmarkItem::DovWorkspaceDocumentBookmarkItem(DovDoc* document, bool draggable,
                                                                   DovBookmarkNode* bookmark,
                                                                   DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_draggable(draggable),
      m_name(bookmark->name()), m_icon(nodeIcon(bookmark, qvexres::Icon::kGenericBookmark)),
      m_id(bookmark->id())
{
  QList<DovNode*> bookmarks, annotations, featureTypes, ioNodes, transformers;
  QSet<DovObject*> contents = bookmark->containedObjects();
  // Objects of a nested bookmark are listed under that bookmark only.
  const QSet<DovObject*> copy = contents;
  // The loop walks a copy because contents shrinks inside it, and changing a QSet while iterating
  // over it would invalidate the iteration. If this bookmark holds nested bookmark B and node n,
  // and B also holds n, {B, n} becomes {B}: B stays as an entry and n shows up beneath it.
  for (DovObject* object : copy)
    if (object->objectType() & DovObjProps::Bookmark)
      if (auto* nested = dynamic_cast<DovBookmarkNode*>(object))
        contents.subtract(nested->containedObjects());
  for (DovObject* object : std::as_const(contents)) {
    const int kind = object->objectType();
    // Objects with none of these kind bits are not listed, which spares them the node lookup.
    if (!(kind & 0x79))
      continue;
    // Only objects that the document also knows as nodes are kept, since the lists below hold
    // DovNode pointers.
    DovNode* node = document->nodeWithID(object->id());
    if (!node)
      continue;
    // Kinds are bit flags and the first match wins, so each node lands in at most one list. The
    // annotation test differs from the others: it needs all set bits to lie inside the mask, not
    // just one of them. A node with one bit inside the mask and one outside is no annotation and
    // goes on to the later tests.
    if (kind & DovObjProps::Bookmark)
      bookmarks.append(node);
    else if (kind && !(kind & ~DovObjProps::AnnotationMask))
      annotations.append(node);
    else if (kind & DovObjProps::RecordNode)
      featureTypes.append(node);
    else if (kind & DovObjProps::SubDocIONode)
      ioNodes.append(node);
    else if (kind & DovObjProps::Transformer)
      transformers.append(node);
  }
  // Pairs each temporary node list with the id member it fills. Nodes are needed for sorting by
  // description; only their ids are kept afterwards.
  const std::pair<QList<DovNode*>*, QList<DovObjectID>*> lists[] = {{&bookmarks, &m_bookmarks},
                                                                    {&annotations, &m_annotations},
                                                                    {&featureTypes, &m_featureTypes},
                                                                    {&ioNodes, &m_ioNodes},
                                                                    {&transformers, &m_transformers}};
  for (const auto& [nodes, ids] : lists) {
    // The sort also hides the arbitrary iteration order of the QSet the nodes came from.
    sortByDescription(*nodes);
    for (const DovNode* node : std::as_const(*nodes))
      ids->append(node->id());
  }
}

// Adds up the live ids of all five kinds until children are built, then trusts the number built.
int DovWorkspaceDocumentBookmarkItem::childCount() const
{
  if (builtChildCount() > 0)
    return builtChildCount();
  return liveCount(m_document, m_bookmarks) + liveCount(m_document, m_annotations) +
         liveCount(m_document, m_featureTypes) + liveCount(m_document, m_ioNodes) +
         liveCount(m_document, m_transformers);
}

// Appends the kinds in a fixed order: bookmarks, annotations, feature types, input and output
// nodes, transformers. Within a kind the sorted id order holds. An id that no longer resolves to
// the expected type is skipped.
void DovWorkspaceDocumentBookmarkItem::createChildren()
{
  // Nested bookmarks become entries of the same class, so each level lists its own contents when
  // its children are built. They are never draggable.
  for (DovObjectID id : std::as_const(m_bookmarks))
    if (auto* b = dynamic_cast<DovBookmarkNode*>(m_document->objectWithID(id)))
      appendChild(new DovWorkspaceDocumentBookmarkItem(m_document, false, b, this));
  for (DovObjectID id : std::as_const(m_annotations))
    if (DovNode* n = m_document->nodeWithID(id))
      appendChild(new DovWorkspaceDocumentAnnotationItem(n, this));
  for (DovObjectID id : std::as_const(m_featureTypes))
    if (auto* record = dynamic_cast<DovRecordNode*>(m_document->objectWithID(id)))
      appendChild(new DovWorkspaceDocumentRecordItem(record, this));
  for (DovObjectID id : std::as_const(m_ioNodes))
    if (auto* io = dynamic_cast<DovSubDocIONode*>(m_document->objectWithID(id)))
      appendChild(new DovWorkspaceDocumentIONodeItem(io, this));
  for (DovObjectID id : std::as_const(m_transformers))
    if (auto* t = dynamic_cast<DovTransformerNode*>(m_document->objectWithID(id)))
      appendChild(new DovWorkspaceDocumentTransformerItem(t, this));
}

// Adds dragging to the base flags; the group itself is what accepts drops.
Qt::ItemFlags DovWorkspaceDocumentBookmarkItem::flags() const
{
  Qt::ItemFlags f = DovWorkspaceDocumentItem::flags();
  if (m_draggable)
    f |= Qt::ItemIsDragEnabled;
  return f;
}

// Starts from the canvas's own menu for the object, so without a view or a current canvas there is
// no menu at all. Move actions are added only to draggable entries.
QMenu* DovWorkspaceDocumentBookmarkItem::contextMenu()
{
  DovSuperDocView* view = superDocView();
  DovCanvas* canvas = view ? view->currentCanvas() : nullptr;
  QMenu* menu = canvas ? canvas->createObjectContextMenu(m_id) : nullptr;
  if (!menu || !m_draggable)
    return menu;
  // Must be read before anything is inserted, as it marks where the original actions begin. For an
  // empty menu it is null, and insertAction with null appends.
  QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
  // Both insertions go before the same action, so they keep their order: a menu of [a, b] becomes
  // [up, down, separator, a, b].
  for (bool up : {true, false})
    menu->insertAction(first, new MoveBookmarkUpDownAction(m_document, m_id, up, menu));
  if (first)
    menu->insertSeparator(first);
  return menu;
}

// Returns false when the bookmark has been deleted since this entry was made. True says that the
// editor was run, not that anything was changed.
bool DovWorkspaceDocumentBookmarkItem::openEditor()
{
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(m_document->objectWithID(m_id));
  if (!bookmark)
    return false;
  DovDialogEditor editor(DovApp::dialogParent());
  editor.editBookmark(bookmark);
  return true;
}

DovWorkspaceDocumentBookmarkSortAction::DovWorkspaceDocumentBookmarkSortAction(DovDoc* document,
                                                                               QObject* parent)
    : QVEXAbstractToggledAction(tr("Sort Alphabetical"), QStringLiteral("bm sort"), parent),
      m_document(document)
{
  setCheckable(true);
  DovSuperDoc* super = document ? document->parent() : nullptr;
  // The box is the inverse of the stored flag: checked means alphabetical. Without a super
  // document it is checked, matching the group's fallback.
  setCheckedSilently(!(super && super->bookmarkDocumentOrder));
}

// The flag lives on the super document, so it applies to every document with that parent. The
// group item that offered this menu keeps the order it was built with.
void DovWorkspaceDocumentBookmarkSortAction::onToggled(bool checked)
{
  if (DovSuperDoc* super = m_document ? m_document->parent() : nullptr)
    super->bookmarkDocumentOrder = !checked;
}

DovWorkspaceDocumentIONodeItems::DovWorkspaceDocumentIONodeItems(const QList<DovSubDocIONode*>& nodes,
                                                                 const QString& label, qvexres::Icon iconKey,
                                                                 DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_label(label), m_icon(QVEXResourceManager::getResourceIcon(iconKey)),
      m_nodes(nodes)
{
  // Sorts the item's own list; the caller's list keeps its order.
  sortByDescription(m_nodes);
}

void DovWorkspaceDocumentIONodeItems::createChildren()
{
  for (DovSubDocIONode* n : m_nodes)
    appendChild(new DovWorkspaceDocumentIONodeItem(n, this));
}

DovWorkspaceDocumentInputIONodeItems::DovWorkspaceDocumentInputIONodeItems(
    DovDoc* document, const QList<DovSubDocIONode*>& nodes, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentIONodeItems(nodes, QObject::tr("Inputs"), qvexres::Icon::kCustomTransformerInput,
                                      parent),
      m_document(document)
{}

// The menu can come back empty but not null: an invisible action is left out, though as a child of
// the menu it is still deleted with it.
QMenu* DovWorkspaceDocumentInputIONodeItems::contextMenu()
{
  auto* menu = new QMenu;
  auto* expose = new EditInputIoNodeAction(m_document, menu);
  if (expose->isVisible())
    menu->addAction(expose);
  return menu;
}

DovWorkspaceDocumentOutputIONodeItems::DovWorkspaceDocumentOutputIONodeItems(
    DovDoc*, const QList<DovSubDocIONode*>& nodes, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentIONodeItems(nodes, QObject::tr("Outputs"), qvexres::Icon::kCustomTransformerOutput,
                                      parent)
{}

// Source nodes feed data in and so get the input icon; the others get the output icon.
DovWorkspaceDocumentIONodeItem::DovWorkspaceDocumentIONodeItem(DovSubDocIONode* node,
                                                               DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(node->document()), m_name(node->name()),
      m_icon(nodeIcon(node, node->isSourceNode() ? qvexres::Icon::kCustomTransformerInput
                                                 : qvexres::Icon::kCustomTransformerOutput)),
      m_id(node->id())
{
  // A node without a feature type simply has no attribute children.
  if (DovFeatureType* ft = node->featureType())
    for (const DovAttribute* attribute : ft->attributes())
      m_attributes.append(attribute->id());
}

int DovWorkspaceDocumentIONodeItem::childCount() const
{
  return builtChildCount() > 0 ? builtChildCount() : liveCount(m_document, m_attributes);
}

void DovWorkspaceDocumentIONodeItem::createChildren()
{
  // A node may have no document; then no children are made, and liveCount likewise gives zero.
  for (DovObjectID id : std::as_const(m_attributes))
    if (auto* a = m_document ? dynamic_cast<DovAttribute*>(m_document->objectWithID(id)) : nullptr)
      appendChild(new DovWorkspaceDocumentAttributeItem(a, this));
}

DovWorkspaceDocumentAnnotationItem::DovWorkspaceDocumentAnnotationItem(DovNode* annotation,
                                                                       DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_icon(nodeIcon(annotation, qvexres::Icon::kGenericAnnotation)),
      m_id(annotation->id())
{
  // Annotations hold rich text: the label is its plain first line.
  ui::core::SafeTextDocument text;
  // The name is parsed as HTML, so markup and entities do not reach the label.
  text.setHtml(annotation->name());
  // Trimming comes before the newline search, so leading blank lines cannot leave the label empty.
  // "<p>Road</p><p>Notes</p>" gives "Road\nNotes", newline at 4, and the label "Road ...
  // (multiline value)".
  const QString plain = text.toPlainText().trimmed();
  const int newline = plain.indexOf(QLatin1Char('\n'));
  m_label = newline < 0 ? plain : QObject::tr("%1 ... (multiline value)").arg(plain.left(newline).trimmed());
}

// Tells whether this item can stand in for a newly made one. Once entries are built the answer is
// no, because they hold names and contents copied earlier. Before that, equal document, order flag
// and id list are enough, since entries would be read afresh. The cast is unchecked: fresh must be
// of this same class.
bool DovWorkspaceDocumentBookmarksItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  // A bookmark's entry reads its members when made.
  const auto& f = static_cast<const DovWorkspaceDocumentBookmarksItem&>(fresh);
  return builtChildCount() == 0 && m_document == f.m_document && m_documentOrder == f.m_documentOrder &&
         m_bookmarks == f.m_bookmarks;
}
