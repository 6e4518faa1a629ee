/*
 * Builds and owns the tree of rows behind the transformer gallery. The root's static builders ask
 * the utilities singleton for names, turn them into rows and hand these to folders, which delete
 * them in the end. A container sets the parent pointer of what it takes in, so the tree can be
 * walked both ways. The root keeps plain pointers to folders that change later; its fill methods
 * swap their rows without telling any view, so a model has to announce the change.
 */
#include "qvextgitem.h"

#include "dovapp.h"
#include "qvextgtransformeritem.h"
#include "qvextgutilities.h"

#include "transformermgr.h"

#include <QCoreApplication>
#include <QHash>
#include <QPair>

namespace {
QString trGallery(const char* text) { return QCoreApplication::translate("QVEXTransformerGallery", text); }
} // namespace

// The base defaults describe an enabled, childless row with plain style and no type or source.
// searchText() and toolTip() go through the virtual text(), so a subclass that overrides text()
// alone changes all three.
QVEXTgItem::~QVEXTgItem() = default;
int QVEXTgItem::childCount() const { return 0; }
QVEXTgItem* QVEXTgItem::child(int) const { return nullptr; }
int QVEXTgItem::indexOf(const QVEXTgItem*) const { return -1; }
QString QVEXTgItem::text() const { return QString(); }
QString QVEXTgItem::searchText() const { return text(); }
QString QVEXTgItem::name() const { return QString(); }
int QVEXTgItem::type() const { return NoType; }
int QVEXTgItem::source() const { return NoSource; }
bool QVEXTgItem::isEnabled() const { return true; }
QString QVEXTgItem::toolTip() const { return text(); }
QString QVEXTgItem::toolTipMarkdown() const { return QString(); }
void QVEXTgItem::showDescription() const {}
void QVEXTgItem::trigger(Action) {}
QList<QAction*> QVEXTgItem::actions() const { return {}; }
int QVEXTgItem::textStyle() const { return PlainStyle; }

QVEXTgContainerItem::QVEXTgContainerItem(const QList<QVEXTgItem*>& children) { appendChildren(children); }

// Deletes the whole subtree, as child containers do the same in turn. A destroyed child does not
// take itself out of this list, so deleting one on its own leaves a dangling pointer here.
QVEXTgContainerItem::~QVEXTgContainerItem() { qDeleteAll(m_children); }

int QVEXTgContainerItem::childCount() const { return int(m_children.size()); }

QVEXTgItem* QVEXTgContainerItem::child(int row) const
{
  return row >= 0 && row < m_children.size() ? m_children.at(row) : nullptr;
}

int QVEXTgContainerItem::indexOf(const QVEXTgItem* item) const
{
  return int(m_children.indexOf(const_cast<QVEXTgItem*>(item)));
}

void QVEXTgContainerItem::setChildren(const QList<QVEXTgItem*>& children)
{
  // The old rows are gone before the new ones are taken, so the list passed in must not hold a
  // current child.
  qDeleteAll(m_children);
  m_children.clear();
  appendChildren(children);
}

// Takes ownership but does not detach the item from a former container: an item held by two
// containers, or twice by one, would be deleted twice.
void QVEXTgContainerItem::appendChild(QVEXTgItem* item)
{
  if (!item)
    return;
  item->m_parent = this;
  m_children.append(item);
}

void QVEXTgContainerItem::appendChildren(const QList<QVEXTgItem*>& items)
{
  for (QVEXTgItem* item : items)
    appendChild(item);
}

QVEXTgFolderItem::QVEXTgFolderItem(const QString& name, const QList<QVEXTgItem*>& children, int type)
    : QVEXTgContainerItem(children), m_name(name), m_type(type)
{}

QString QVEXTgFolderItem::text() const
{
  int transformers = 0;
  bool message = false;
  for (int row = 0; row < childCount(); ++row) {
    const int kind = child(row)->type();
    // Relies on the transformer kinds being contiguous in the enum, 1 to 6. Three transformer rows
    // and a sub-folder in "All" give "All (3)", as the sub-folder is not counted; a lone message
    // row gives a count of 0.
    if (kind >= Transformer && kind <= BrelkCommunityTransformer)
      ++transformers;
    else if (kind == Information)
      message = true;
  }
  if (transformers > 0 || message)
    return QStringLiteral("%1 (%2)").arg(m_name).arg(transformers);
  return m_name;
}

QString QVEXTgFolderItem::toolTip() const
{
  if (m_type == TransformerFolder) {
    TransformerMgr* catalogue = DovApp::transformerManager();
    // The folder knows just its displayed name, so the category is found by mapping that name
    // back. Without a description the tip falls through to text().
    const QString category = catalogue->getCategoryNameFromLocalizedCategoryName(m_name);
    const QString description = catalogue->getLocalizedCategoryDesc(category);
    if (!description.isEmpty()) {
      // Our own markup around the catalogue's texts, which are escaped.
      QString name = m_name.toHtmlEscaped();
      // Done after the escaping, which would otherwise turn the ampersand of the entity into
      // visible text.
      name.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
      return QStringLiteral("<b>") + name + QStringLiteral("</b>:&nbsp;<br>") + description.toHtmlEscaped();
    }
  }
  return text();
}

void QVEXTgFolderItem::showDescription() const
{
  QVEXTgUtilities::instance()->showCategoryHelp(m_name, false);
}

int QVEXTgFolderItem::textStyle() const { return m_type == BrelkBrowseLink ? LinkStyle : PlainStyle; }

QVEXTgRootItem::QVEXTgRootItem(const QList<QVEXTgItem*>& folders) : QVEXTgContainerItem(folders) {}

// The caller owns the returned root. Just the rows under "All" get the callback, so rows in the
// other folders are not reported to it.
QVEXTgRootItem* QVEXTgRootItem::build(const OptCatAddFunc& addToCategory)
{
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  auto* all = new QVEXTgFolderItem(
      trGallery("All"), createTransformerItems(utilities->visibleTransformerNames(), true, addToCategory),
      TransformerFolder);
  QVEXTgFolderItem* categorized = buildCategorizedFolder(trGallery("Categorized"));
  auto* embedded = new QVEXTgFolderItem(trGallery("Embedded Transformers"), {}, EmbeddedFolder);
  auto* recent = new QVEXTgFolderItem(trGallery("Recent"),
                                      createTransformerItems(utilities->recentTransformers(), false, {}),
                                      TransformerFolder);
  auto* search = new QVEXTgFolderItem(trGallery("Search Results"), {}, SearchFolder);
  QList<QVEXTgItem*> folders{all, categorized, embedded, recent, search};
  QVEXTgFolderItem* brelk = nullptr;
  const QList<QVEXTgItem*> content = buildBrelkContent();
  if (!content.isEmpty()) {
    brelk = new QVEXTgFolderItem(trGallery("Brelk"), content, BrelkFolder);
    // Position 3 lies after the embedded folder and before "Recent". Without content the root's
    // pointer stays null, and the fill method creates no folder later; that takes a new build.
    folders.insert(3, brelk);
  }
  auto* root = new QVEXTgRootItem(folders);
  root->embeddedFolder = embedded;
  root->recentFolder = recent;
  root->searchFolder = search;
  root->brelkFolder = brelk;
  return root;
}

QVEXTgFolderItem* QVEXTgRootItem::buildCategorizedFolder(const QString& text)
{
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  auto* top = new QVEXTgFolderItem(text, {}, TransformerFolder);
  // Keyed by part and parent folder: "Import/Text" and "Export/Text" get separate "Text" folders,
  // while "Import/Text" and "Import/Table" share one "Import".
  QHash<QPair<QString, QVEXTgFolderItem*>, QVEXTgFolderItem*> folders;
  QList<QPair<QString, QVEXTgFolderItem*>> categories;
  // Every folder first, so that within a folder its sub-folders come before
  // its rows.
  for (const QString& category : utilities->transformerCategories()) {
    QVEXTgFolderItem* current = top;
    for (const QString& part : category.split(QLatin1Char('/'))) {
      const QPair<QString, QVEXTgFolderItem*> key(part, current);
      QVEXTgFolderItem* next = folders.value(key);
      if (!next) {
        next = new QVEXTgFolderItem(part, {}, TransformerFolder);
        current->appendChild(next);
        folders.insert(key, next);
      }
      current = next;
    }
    categories.append({category, current});
  }
  for (const auto& entry : categories)
    entry.second->appendChildren(
        createTransformerItems(utilities->categoryTransformers(entry.first), true, {}));
  return top;
}

// The caller owns the returned rows and must hand them to a container or delete them. An empty
// list means the exchange is not available, since otherwise the browse link is there at least.
QList<QVEXTgItem*> QVEXTgRootItem::buildBrelkContent()
{
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  QList<QVEXTgItem*> content;
  if (!utilities->isBrelkAvailable())
    return content;
  content << new QVEXTgFolderItem(trGallery("Browse Brelk..."), {}, BrelkBrowseLink);
  QList<QVEXTgItem*> qualityFolders;
  const QHash<qint8, QStringList> byQuality = utilities->brelkTransformersByQuality();
  for (auto it = byQuality.constBegin(); it != byQuality.constEnd(); ++it) {
    QList<QVEXTgItem*> rows;
    for (const QString& name : it.value())
      if (QVEXTgItem* row = createBrelkTransformerItem(name, {}))
        rows << row;
    QString text = trGallery("Unknown");
    int type = NoType;
    // A quality outside 1 to 5 keeps "Unknown" and NoType, for which the model shows no icon; 4,
    // for example, gives "Verified".
    if (it.key() == 5) {
      text = trGallery("Official");
      type = OfficialFolder;
    } else if (it.key() == 3 || it.key() == 4) {
      text = trGallery("Verified");
      type = VerifiedFolder;
    } else if (it.key() == 1 || it.key() == 2) {
      text = trGallery("Community");
      type = CommunityFolder;
    }
    qualityFolders << new QVEXTgFolderItem(text, rows, type);
  }
  content << new QVEXTgFolderItem(trGallery("All"), qualityFolders, BrelkFolder);
  for (const QString& tag : utilities->brelkTags()) {
    QList<QVEXTgItem*> rows;
    for (const QString& name : utilities->brelkTagTransformers(tag))
      if (QVEXTgItem* row = createBrelkTransformerItem(name, {}))
        rows << row;
    content << new QVEXTgFolderItem(utilities->localizedCategoryName(tag), rows, BrelkFolder);
  }
  return content;
}

void QVEXTgRootItem::fillEmbeddedFolder()
{
  if (embeddedFolder)
    embeddedFolder->setChildren(createSubDocumentItems(QVEXTgUtilities::instance()->subDocuments(), {}));
}

void QVEXTgRootItem::fillRecentFolder()
{
  if (recentFolder)
    recentFolder->setChildren(
        createTransformerItems(QVEXTgUtilities::instance()->recentTransformers(), false, {}));
}

void QVEXTgRootItem::fillBrelkFolder()
{
  // Built before the old rows are touched: when the exchange yields nothing, the folder keeps what
  // it shows. Rows that find no folder are deleted below, as nothing else owns them.
  QList<QVEXTgItem*> content = buildBrelkContent();
  if (brelkFolder && !content.isEmpty())
    brelkFolder->setChildren(content);
  else
    qDeleteAll(content);
}
