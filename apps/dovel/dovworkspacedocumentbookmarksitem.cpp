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
#include "vexuicore/text.h"

#include <QMenu>
#include <QTextDocument>
#include <algorithm>

namespace {

template <typename T>
void sortByDescription(QList<T*>& nodes)
{
  std::sort(nodes.begin(), nodes.end(), [](const T* a, const T* b) {
    return ui::core::naturalStringCompare(a->description(), b->description());
  });
}

QIcon nodeIcon(const DovObject* object, qvexres::Icon key)
{
  return object->isEnabled() ? QVEXResourceManager::getResourceIcon(key)
                             : QVEXResourceManager::getDisabledResourceIcon(key);
}

} // namespace

DovWorkspaceDocumentBookmarksItem::DovWorkspaceDocumentBookmarksItem(DovDoc* document,
                                                                     DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document),
      m_sortProxy(std::make_unique<DovWorkspaceDocumentBookmarkSortProxy>()),
      m_documentOrder(document->parent() && document->parent()->bookmarkDocumentOrder),
      m_icon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericBookmark)),
      m_bookmarks(document->bookmarks())
{}

DovWorkspaceDocumentBookmarksItem::~DovWorkspaceDocumentBookmarksItem() = default;

void DovWorkspaceDocumentBookmarksItem::createChildren()
{
  if (m_documentOrder) {
    QHash<const DovBookmarkNode*, int> index;
    for (const DovBookmarkNode* b : m_bookmarks)
      index.insert(b, m_document->indexOfBookmark(b->id()));
    std::sort(m_bookmarks.begin(), m_bookmarks.end(),
              [&index](const DovBookmarkNode* a, const DovBookmarkNode* b) { return index[a] < index[b]; });
  } else {
    std::sort(m_bookmarks.begin(), m_bookmarks.end(), [](const DovBookmarkNode* a, const DovBookmarkNode* b) {
      return ui::core::naturalStringCompare(a->name(), b->name());
    });
  }
  for (DovBookmarkNode* b : m_bookmarks)
    appendChild(new DovWorkspaceDocumentBookmarkItem(m_document, m_documentOrder, b, this));
}

QString DovWorkspaceDocumentBookmarksItem::name() const { return DovBookmarkNode::getContext(); }

QMenu* DovWorkspaceDocumentBookmarksItem::contextMenu()
{
  if (isReadOnly())
    return nullptr;
  auto* menu = new QMenu;
  auto* sort = new DovWorkspaceDocumentBookmarkSortAction(m_document, menu);
  menu->addAction(sort);
  QObject::connect(sort, &QAction::toggled, m_sortProxy.get(),
                   &DovWorkspaceDocumentBookmarkSortProxy::sortToggled);
  menu->addSeparator();
  if (DovMainWindow* window = DovApp::mainWindow()) {
    for (bool expand : {false, true}) {
      auto* action = new DovViewExpandCollapseAllAction(1, expand, window);
      action->setParent(menu);
      action->setText(expand ? QObject::tr("Expand All") : QObject::tr("Collapse All"));
      action->updateState();
      menu->addAction(action);
    }
  }
  return menu;
}

DovWorkspaceDocumentBookmarkItem::DovWorkspaceDocumentBookmarkItem(DovDoc* document,
                                                                   DovBookmarkNode* bookmark,
                                                                   DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentBookmarkItem(document, false, bookmark, parent)
{}

DovWorkspaceDocumentBookmarkItem::DovWorkspaceDocumentBookmarkItem(DovDoc* document, bool draggable,
                                                                   DovBookmarkNode* bookmark,
                                                                   DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_bookmark(bookmark), m_draggable(draggable),
      m_name(bookmark->name()), m_icon(nodeIcon(bookmark, qvexres::Icon::kGenericBookmark)),
      m_id(bookmark->id())
{
  QSet<DovObject*> contents = bookmark->containedObjects();
  // Objects of a nested bookmark are listed under that bookmark only.
  const QSet<DovObject*> copy = contents;
  for (DovObject* object : copy)
    if (object->objectType() & DovObjProps::Bookmark)
      if (auto* nested = dynamic_cast<DovBookmarkNode*>(object))
        contents.subtract(nested->containedObjects());
  for (DovObject* object : std::as_const(contents)) {
    const int kind = object->objectType();
    if (!(kind & 0x79))
      continue;
    DovNode* node = document->nodeWithID(object->id());
    if (!node)
      continue;
    if (kind & DovObjProps::Bookmark)
      m_bookmarks.append(node);
    else if (kind && !(kind & ~DovObjProps::AnnotationMask))
      m_annotations.append(node);
    else if (kind & DovObjProps::RecordNode)
      m_featureTypes.append(node);
    else if (kind & DovObjProps::SubDocIONode)
      m_ioNodes.append(node);
    else if (kind & DovObjProps::Transformer)
      m_transformers.append(node);
  }
  for (QList<DovNode*>* list : {&m_bookmarks, &m_annotations, &m_featureTypes, &m_ioNodes, &m_transformers})
    sortByDescription(*list);
}

int DovWorkspaceDocumentBookmarkItem::childCount() const
{
  return int(m_bookmarks.size() + m_annotations.size() + m_featureTypes.size() + m_ioNodes.size() +
             m_transformers.size());
}

void DovWorkspaceDocumentBookmarkItem::createChildren()
{
  for (DovNode* n : m_bookmarks)
    appendChild(
        new DovWorkspaceDocumentBookmarkItem(m_document, false, static_cast<DovBookmarkNode*>(n), this));
  for (DovNode* n : m_annotations)
    appendChild(new DovWorkspaceDocumentAnnotationItem(n, this));
  for (DovNode* n : m_featureTypes)
    if (auto* record = dynamic_cast<DovRecordNode*>(n))
      appendChild(new DovWorkspaceDocumentRecordItem(record, this));
  for (DovNode* n : m_ioNodes)
    if (auto* io = dynamic_cast<DovSubDocIONode*>(n))
      appendChild(new DovWorkspaceDocumentIONodeItem(io, this));
  for (DovNode* n : m_transformers)
    if (auto* t = dynamic_cast<DovTransformerNode*>(n))
      appendChild(new DovWorkspaceDocumentTransformerItem(t, this));
}

Qt::ItemFlags DovWorkspaceDocumentBookmarkItem::flags() const
{
  Qt::ItemFlags f = DovWorkspaceDocumentItem::flags();
  if (m_draggable)
    f |= Qt::ItemIsDragEnabled;
  return f;
}

QMenu* DovWorkspaceDocumentBookmarkItem::contextMenu()
{
  DovSuperDocView* view = superDocView();
  DovCanvas* canvas = view ? view->currentCanvas() : nullptr;
  QMenu* menu = canvas ? canvas->createObjectContextMenu(m_id) : nullptr;
  if (!menu || !m_draggable)
    return menu;
  QAction* first = menu->actions().isEmpty() ? nullptr : menu->actions().first();
  for (bool up : {true, false})
    menu->insertAction(first, new MoveBookmarkUpDownAction(m_document, m_id, up, menu));
  if (first)
    menu->insertSeparator(first);
  return menu;
}

bool DovWorkspaceDocumentBookmarkItem::openEditor()
{
  DovDialogEditor editor(DovApp::dialogParent());
  editor.editBookmark(m_bookmark);
  return true;
}

DovWorkspaceDocumentBookmarkSortAction::DovWorkspaceDocumentBookmarkSortAction(DovDoc* document,
                                                                               QObject* parent)
    : QVEXAbstractToggledAction(tr("Sort Alphabetical"), QStringLiteral("bm sort"), parent),
      m_document(document)
{
  setCheckable(true);
  DovSuperDoc* super = document ? document->parent() : nullptr;
  setCheckedSilently(!(super && super->bookmarkDocumentOrder));
}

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

DovWorkspaceDocumentIONodeItem::DovWorkspaceDocumentIONodeItem(DovSubDocIONode* node,
                                                               DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_name(node->name()),
      m_icon(nodeIcon(node, node->isSourceNode() ? qvexres::Icon::kCustomTransformerInput
                                                 : qvexres::Icon::kCustomTransformerOutput)),
      m_id(node->id())
{
  if (DovFeatureType* ft = node->featureType())
    m_attributes = ft->attributes();
}

void DovWorkspaceDocumentIONodeItem::createChildren()
{
  for (DovAttribute* a : m_attributes)
    appendChild(new DovWorkspaceDocumentAttributeItem(a, this));
}

DovWorkspaceDocumentAnnotationItem::DovWorkspaceDocumentAnnotationItem(DovNode* annotation,
                                                                       DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_icon(nodeIcon(annotation, qvexres::Icon::kGenericAnnotation)),
      m_id(annotation->id())
{
  // Annotations hold rich text: the label is its plain first line.
  QTextDocument text;
  text.setHtml(annotation->name());
  const QString plain = text.toPlainText().trimmed();
  const int newline = plain.indexOf(QLatin1Char('\n'));
  m_label = newline < 0 ? plain : QObject::tr("%1 ... (multiline value)").arg(plain.left(newline).trimmed());
}
