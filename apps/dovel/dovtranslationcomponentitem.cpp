/*
 * Implements the nodes of the catalogue tree: child ownership, row lookup, lazily made
 * descriptions, popularity ranks and publisher details. A node owns its children and points back
 * to its parent without owning it. Description text goes from Markdown to HTML on the first
 * request and is then kept, with its headings demoted once per text. The greatest ranks per kind
 * are shared by all items, so setting them changes the rank of every leaf that has none of its
 * own.
 */
#include "dovtranslationcomponentitem.h"

#include "qvexext/qvexthemesettings.h"
#include "ui/param/model/formatutil.h"
#include "vex/brelk_rest_api/cache.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/text.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <climits>

namespace {
// INT_MAX stands for a kind without known ranks; popularityRank() then returns 2147483640 for its
// unranked leaves, because it rounds down to a multiple of ten.
int s_transformerMax = INT_MAX;
int s_readerMax = INT_MAX;
int s_writerMax = INT_MAX;

const QString kMaker = QStringLiteral("Tellmark");
} // namespace

DovTranslationComponentItem::DovTranslationComponentItem(DovTranslationComponentItem* parent)
    : m_parent(parent)
{}

DovTranslationComponentItem::~DovTranslationComponentItem() = default;

Qt::ItemFlags DovTranslationComponentItem::flags() const { return Qt::ItemIsSelectable | Qt::ItemIsEnabled; }
QString DovTranslationComponentItem::name() const { return QString(); }
bool DovTranslationComponentItem::isAvailable() const { return true; }
int DovTranslationComponentItem::typeFlags() const { return 0; }
bool DovTranslationComponentItem::isGroup() const { return false; }
int DovTranslationComponentItem::groupKind() const { return 0; }
QStringList DovTranslationComponentItem::errors() const { return {}; }

QStringList DovTranslationComponentItem::warnings() const
{
  return m_exchange ? packageUpdateNotice(m_exchange->packageName) : QStringList();
}

QFont DovTranslationComponentItem::font() const
{
  QFont font;
  // isAvailable() is virtual, so a derived class gets the italic font just by overriding that
  // method.
  if (!isAvailable())
    font.setItalic(true);
  return font;
}

QString DovTranslationComponentItem::description()
{
  // HTML wins over Markdown: the conversion runs only while there is no HTML, so its cost falls on
  // the first request and not on building the tree.
  if (m_descriptionHtml.isEmpty() && !m_descriptionMarkdown.isEmpty()) {
    // Works on a copy, because the tidying edits its argument and the stored Markdown should
    // remain the source text.
    QString markdown = m_descriptionMarkdown;
    prepareDescriptionMarkdown(markdown, displayName());
    ui::core::SafeTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownFeatures(0x4F0C));
    m_descriptionHtml = document.toHtml();
    // The new HTML has not been through demoteHeadings() yet, even if an earlier text of this item
    // has.
    m_headingsDemoted = false;
  }
  // Demotion must run once per text. A second run would turn an h1 that has already become h3 into
  // h4.
  if (!m_headingsDemoted && !m_descriptionHtml.isEmpty()) {
    demoteHeadings(m_descriptionHtml);
    m_headingsDemoted = true;
  }
  return m_descriptionHtml;
}

DovTranslationComponentItem* DovTranslationComponentItem::child(int row) const
{
  // A row out of range gives null, which the model's index() turns into an invalid index.
  return row >= 0 && row < childCount() ? m_children[static_cast<size_t>(row)].get() : nullptr;
}

int DovTranslationComponentItem::childCount() const { return static_cast<int>(m_children.size()); }

// Searches the parent's children from the start, so the cost grows with the number of siblings. An
// item without a parent reports row 0, and one that its parent does not hold reports -1.
int DovTranslationComponentItem::row() const
{
  if (!m_parent)
    return 0;
  const auto& siblings = m_parent->m_children;
  for (size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this)
      return static_cast<int>(i);
  return -1;
}

void DovTranslationComponentItem::appendChildren(
    std::vector<std::unique_ptr<DovTranslationComponentItem>> items)
{
  for (auto& item : items)
    appendChild(std::move(item));
}

void DovTranslationComponentItem::appendChild(std::unique_ptr<DovTranslationComponentItem> item)
{
  // A null item is dropped, so m_children never holds null through this path. The item's parent
  // pointer is not set here: it must have been constructed with this node as parent, or its row()
  // will search the wrong list.
  if (item)
    m_children.push_back(std::move(item));
}

bool DovTranslationComponentItem::isExchangeItem() const { return !isGroup() && m_exchange.has_value(); }

void DovTranslationComponentItem::setDescriptionMarkdown(const QString& markdown)
{
  m_descriptionMarkdown = markdown;
  // Clearing the HTML makes description() convert the new text. An empty text leaves the present
  // HTML and its rendered form in place.
  if (!markdown.isEmpty()) {
    m_descriptionHtml.clear();
    m_renderedDescription.clear();
  }
}

void DovTranslationComponentItem::setDescriptionHtml(const QString& html)
{
  m_descriptionHtml = html;
  // Each HTML text set here counts as new, so the next description() call demotes its headings
  // again.
  m_headingsDemoted = false;
  m_renderedDescription.clear();
}

void DovTranslationComponentItem::setRankMaxima(int transformers, int readers, int writers)
{
  s_transformerMax = transformers;
  s_readerMax = readers;
  s_writerMax = writers;
}

int DovTranslationComponentItem::popularityRank() const
{
  // A rank of the item's own is returned exactly. Otherwise the greatest rank of its kind is
  // rounded down to a multiple of ten: with a maximum of 1237 an unranked transformer gets 1230,
  // slightly ahead of the least popular one. An item of no kind gets INT_MAX.
  if (m_rank)
    return *m_rank;
  const int flags = typeFlags();
  int maximum = INT_MAX;
  if (flags & DovQuickAddFilters::Transformer)
    maximum = s_transformerMax;
  else if (flags & DovQuickAddFilters::Reader)
    maximum = s_readerMax;
  else if (flags & DovQuickAddFilters::Writer)
    maximum = s_writerMax;
  else
    return INT_MAX;
  return maximum / 10 * 10;
}

int DovTranslationComponentItem::downloadCount() const { return m_exchange ? m_exchange->downloadCount : 0; }

QString DovTranslationComponentItem::pageLink() const
{
  return m_exchange ? m_exchange->pageLink : QString();
}

void DovTranslationComponentItem::packageInfo(QString& name, QString& version) const
{
  // Without an exchange record both arguments keep the caller's values, so the caller should pass
  // them in already initialised.
  if (m_exchange) {
    name = m_exchange->packageName;
    version = m_exchange->packageVersion;
  }
}

void DovTranslationComponentItem::publisher(QString& name, QString& link) const
{
  // The cases are tried in order: exchange record, group or root, the user's own definition,
  // custom leaf, and last the official ones. Groups, the root and custom leaves return without
  // touching the arguments.
  if (m_exchange) {
    const int code = m_exchange->trustCode;
    name = (code == 2 || code == 4 || code == 5) ? kMaker : m_exchange->publisherName;
    link = m_exchange->publisherLink;
    return;
  }
  if (isGroup() || !m_parent)
    return;
  if (m_usersOwn) {
    name = QCoreApplication::translate("DovTranslationComponentItem", "You (your own transformer)");
    link.clear();
    return;
  }
  // A leaf of no trust is a custom transformer: the maker did not publish it.
  if (!(typeFlags() & DovQuickAddFilters::TrustMask))
    return;
  // The maker's own page, once the exchange's cache knows it.
  static QString makerLink;
  // The link is shared by all items and kept once found. While it is empty, each call that gets
  // this far searches again, so a cache filled later is still picked up.
  if (makerLink.isEmpty()) {
    if (auto* cache = vex::brelk_rest_api::Cache::instance_) {
      const auto documents = cache->definition(vex::brelk_rest_api::Cache::DocumentType(3));
      for (const auto& document : documents)
        if (document.trust == 5) {
          makerLink = document.authorLink;
          break;
        }
    }
  }
  name = kMaker;
  link = makerLink;
}

QStringList DovTranslationComponentItem::localizedCategories() const
{
  QStringList list;
  for (const QString& category : m_categories)
    list << ui::param::model::Catagories::instance()->localizedName(category);
  // The categories come from a QSet, which has no defined order; sorting the localized names gives
  // a steady list in the reader's language.
  std::sort(list.begin(), list.end(), ui::core::naturalStringCompare);
  return list;
}

QStringList packageUpdateNotice(const QString& package)
{
  // An empty package name returns before the package manager is asked.
  if (package.isEmpty() || !QVEXPackageManager::instance()->updateAvailable(package))
    return {};
  QUrl url(QStringLiteral("vex://upgrade"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("package"), package);
  url.setQuery(query);
  static const QString pattern = QStringLiteral("<p><b>%1</b><a href=\"%2\">%3 v%4</a></p>");
  // The four-argument arg() fills all places in one pass, so a percent sign in the link or version
  // is not taken for another placeholder. The link and version are escaped because they go into
  // markup.
  return {pattern.arg(QCoreApplication::translate("QObject", "New Package Version Available:"),
                      url.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                      QCoreApplication::translate("QObject", "Update to"),
                      QVEXPackageManager::instance()->currentVersion(package).toHtmlEscaped())};
}

// ---- Groups -------------------------------------------------------------

Qt::ItemFlags DovTranslationComponentGroupItem::flags() const { return Qt::ItemIsEnabled; }

QFont DovTranslationComponentGroupItem::font() const
{
  // Starts from the base font, so a group would still turn italic if it became unavailable.
  QFont font = DovTranslationComponentItem::font();
  font.setWeight(QFont::Weight(600));
  return font;
}

QColor DovTranslationComponentGroupItem::headerColor() const
{
  return QVEXThemeSettings::instance()->quickAddHeaderColor().toQColor();
}

QString DovTranslationComponentOfficialTransformersItem::displayName() const
{
  return QCoreApplication::translate("DovTranslationComponentOfficialTransformersItem",
                                     "Official Transformers");
}
QString DovTranslationComponentCustomItem::displayName() const
{
  return QCoreApplication::translate("DovTranslationComponentCustomItem", "Custom");
}
QString DovTranslationComponentOfficialReadersItem::displayName() const
{
  return QCoreApplication::translate("DovTranslationComponentOfficialReadersItem", "Official Readers");
}
QString DovTranslationComponentOfficialWritersItem::displayName() const
{
  return QCoreApplication::translate("DovTranslationComponentOfficialWritersItem", "Official Writers");
}
QString DovTranslationComponentVerifiedItem::displayName() const
{
  return QCoreApplication::translate("DovTranslationComponentVerifiedItem", "Brelk Verified");
}
QString DovTranslationComponentCommunityItem::displayName() const
{
  return QCoreApplication::translate("DovTranslationComponentCommunityItem", "Brelk Community");
}

// ---- Description tidying ------------------------------------------------

void demoteHeadings(QString& html)
{
  // The order matters: h3 has to move to h4 before h2 and h1 become h3, or those would be moved
  // twice. The first replacement matches the tag without its closing bracket, so an opening tag
  // with attributes is changed too; the second catches the closing tag. For example, <h1>A</h1>
  // becomes <h3>A</h3>.
  static const std::pair<const char*, const char*> pairs[] = {{"h3", "h4"}, {"h2", "h3"}, {"h1", "h3"}};
  for (const auto& [from, to] : pairs) {
    html.replace(QLatin1String("<") + QLatin1String(from), QLatin1String("<") + QLatin1String(to));
    html.replace(QLatin1String(from) + QLatin1String(">"), QLatin1String(to) + QLatin1String(">"));
  }
}

void prepareDescriptionMarkdown(QString& markdown, const QString& name)
{
  // Removes a title that repeats the item's name, then lowers the remaining headings one level.
  // With the name Clip, a text of "## Clip", a blank line, "Cuts." and "# Use" ends as "Cuts."
  // followed by "## Use".
  const QString bold = QStringLiteral("**") + name + QStringLiteral("**");
  const QString heading = QStringLiteral("## ") + name;
  if (markdown.startsWith(bold))
    markdown.remove(bold);
  else if (markdown.startsWith(heading))
    markdown.remove(heading);
  if (markdown.startsWith(QLatin1Char('#'))) {
    // A heading line goes; a one-line text is all the description there is.
    const int lineBreak = markdown.indexOf(QLatin1Char('\n'));
    if (lineBreak >= 0)
      markdown = markdown.mid(lineBreak);
    markdown = markdown.trimmed();
  }
  // Deepest level first, so that no heading is lowered twice: in the reverse order a "# " line
  // would end as "#### ". The leading line break limits the match to the start of a line.
  markdown.replace(QStringLiteral("\n### "), QStringLiteral("\n#### "));
  markdown.replace(QStringLiteral("\n## "), QStringLiteral("\n### "));
  markdown.replace(QStringLiteral("\n# "), QStringLiteral("\n## "));
  QStringList lines = markdown.split(QLatin1Char('\n'));
  // Removing the title can leave blank lines at the top; they go, while those between paragraphs
  // stay.
  while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
    lines.removeFirst();
  markdown = lines.join(QLatin1Char('\n'));
}
