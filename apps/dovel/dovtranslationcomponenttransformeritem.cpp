/*
 * Turns installed definitions, exchange records and embedded subdocuments into catalogue leaves.
 * The constructors copy the texts, categories and search text they need, so a leaf does not hold
 * on to its source. An exchange leaf keeps its record in m_exchange, and icon() and typeFlags()
 * branch on whether that is set. Icons come from one cache shared by all leaves.
 */
#include "dovtranslationcomponenttransformeritem.h"

#include "qvextgutilities.h"
#include "usertransformerfolderwatcher.h"

#include "dovdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "transformercfg.h"
#include "transformermgr.h"

#include <QCoreApplication>
#include <QHash>

// The key is a qvexres::Icon value as an int. The first request for a key loads the icon and later
// ones return a cheap, implicitly shared copy. The cache has no lock, so calls must stay on one
// thread.
QIcon quickAddSharedIcon(int key)
{
  static QHash<int, QIcon> icons;
  auto found = icons.find(key);
  if (found == icons.end())
    found = icons.insert(key, QVEXResourceManager::getResourceIcon(static_cast<qvexres::Icon>(key)));
  return *found;
}

namespace {
QIcon sharedIcon(qvexres::Icon key) { return quickAddSharedIcon(static_cast<int>(key)); }

DovTranslationComponentItem::ExchangeRecord recordOf(const vex::brelk_rest_api::Cache::Document& document)
{
  DovTranslationComponentItem::ExchangeRecord record;
  record.packageName = document.packageName;
  record.packageVersion = document.packageVersion;
  // Narrowed to eight bits; the root creates leaves only for codes 1 to 5, which fit.
  record.trustCode = static_cast<std::uint8_t>(document.trust);
  record.publisherName = document.publisherName;
  record.publisherLink = document.authorLink;
  record.pageLink = document.pageLink;
  record.downloadCount = document.downloadCount;
  return record;
}

// Uses the bands of levelOf in the root item's source, but answers a filter bit: 4 gives Verified,
// 2 gives Community. An unknown code adds no bit.
int trustBit(std::uint8_t code)
{
  if (code == 5)
    return DovQuickAddFilters::Official;
  if (code == 3 || code == 4)
    return DovQuickAddFilters::Verified;
  if (code == 1 || code == 2)
    return DovQuickAddFilters::Community;
  return 0;
}
} // namespace

DovTranslationComponentTransformerItem::DovTranslationComponentTransformerItem(
    const TransformerCfg& definition, DovTranslationComponentItem* parent)
    : DovTranslationComponentItem(parent), m_displayName(definition.displayName()), m_name(definition.name())
{
  const QStringList categories = definition.categories();
  m_categories = QSet<QString>(categories.begin(), categories.end());
  m_aliases = definition.aliases();
  // An unmet dependency does not remove the leaf: it stays in the catalogue, marked unavailable
  // and with the reason in errors().
  if (!definition.dependenciesMet()) {
    m_errors << QCoreApplication::translate("DovTranslationComponentTransformerItem",
                                            "This transformer has unmet dependencies.");
    m_available = false;
  }
  // Name, aliases and display name are all searchable: name "Clip", alias "Cut" and display name
  // "Clipper" give "Clip Cut Clipper".
  m_searchText = QStringLiteral("%0 %1").arg(m_name, m_aliases.join(QLatin1Char(' ')));
  if (!m_displayName.isEmpty())
    m_searchText += QLatin1Char(' ') + m_displayName;
  setUsersOwn(UserTransformerFolderWatcher::holds(definition.filePath()));
}

DovTranslationComponentTransformerItem::DovTranslationComponentTransformerItem(
    const vex::brelk_rest_api::Cache::Document& record, DovTranslationComponentItem* parent)
    : DovTranslationComponentItem(parent), m_displayName(record.title), m_name(record.name)
{
  m_exchange = recordOf(record);
  m_categories = {record.category};
  // A packaged name is expected to start with the package name and one separator character, which
  // are cut off for display: with package "pkg", "pkg.Clip" becomes mid(4), "Clip". m_name keeps
  // the full form because lookups need it.
  if (!record.packageName.isEmpty())
    m_displayName = m_name.mid(record.packageName.size() + 1);
  // Records the state at construction only, and needs the utilities instance to exist already.
  m_installed = QVEXTgUtilities::instance()->transformer(m_name) != nullptr;
  if (!record.markdownDescription.isEmpty())
    setDescriptionMarkdown(record.markdownDescription);
  else
    setDescriptionHtml(record.htmlDescription);
  // Set after the package prefix is cut, so the search sees the short name and not the package.
  m_searchText = m_displayName;
}

// Looks the transformer up on every call, so an exchange transformer installed after the leaf was
// built changes from a remote or packaged icon to that of its definition's kind. A kind outside 0
// to 3 gives an empty icon.
QIcon DovTranslationComponentTransformerItem::icon() const
{
  if (!m_exchange)
    return sharedIcon(qvexres::Icon::kTransformerNative);
  if (const TransformerCfg* definition = QVEXTgUtilities::instance()->transformer(m_name)) {
    switch (definition->kind()) {
    case 2:
      return sharedIcon(qvexres::Icon::kTransformerEmbedded);
    case 3:
      return sharedIcon(qvexres::Icon::kTransformerLinked);
    case 0:
    case 1:
      return sharedIcon(qvexres::Icon::kTransformerNative);
    default:
      return QIcon();
    }
  }
  const bool packaged = !m_exchange->packageName.isEmpty();
  if (m_exchange->trustCode == 5)
    return sharedIcon(packaged ? qvexres::Icon::kTransformerPackagedOfficial
                               : qvexres::Icon::kTransformerRemoteOfficial);
  return sharedIcon(packaged ? qvexres::Icon::kTransformerPackaged : qvexres::Icon::kTransformerRemote);
}

// The user's own transformers carry no trust bit, although they are installed definitions. Other
// installed ones count as Official; exchange ones get the bit of their trust code.
int DovTranslationComponentTransformerItem::typeFlags() const
{
  if (isUsersOwn())
    return DovQuickAddFilters::Transformer;
  return DovQuickAddFilters::Transformer |
         (m_exchange ? trustBit(m_exchange->trustCode) : int(DovQuickAddFilters::Official));
}

DovTranslationComponentCustomTransformerItem::DovTranslationComponentCustomTransformerItem(
    const TransformerCfg& definition, DovTranslationComponentItem* parent)
    : DovTranslationComponentItem(parent), m_displayName(definition.displayName()), m_name(definition.name())
{
  const QStringList categories = definition.categories();
  m_categories = QSet<QString>(categories.begin(), categories.end());
  // Only kind 2 marks the leaf as embedded and only kind 3 sets a description here. A kind outside
  // 0 to 3 keeps the null icon.
  switch (definition.kind()) {
  case 2:
    m_icon = sharedIcon(qvexres::Icon::kTransformerEmbedded);
    m_isEmbedded = true;
    break;
  case 3:
    // The name is shown as text; the description lines are the
    // definition's own HTML.
    setDescriptionHtml(QStringLiteral("<h3>%1</h3>").arg(m_displayName.toHtmlEscaped()) +
                       definition.descriptionLines().join(QString()));
    m_icon = sharedIcon(qvexres::Icon::kTransformerLinked);
    break;
  case 0:
  case 1:
    m_icon = sharedIcon(qvexres::Icon::kTransformerNative);
    break;
  default:
    break;
  }
  m_searchText = m_displayName;
  setUsersOwn(UserTransformerFolderWatcher::holds(definition.filePath()));
}

// Serves subdocuments without an installed definition, so the title is both name and display name.
// The document is read here and its pointer not kept.
DovTranslationComponentCustomTransformerItem::DovTranslationComponentCustomTransformerItem(
    DovDoc* subDocument, DovTranslationComponentItem* parent)
    : DovTranslationComponentItem(parent), m_displayName(subDocument->title()), m_name(subDocument->title()),
      m_icon(sharedIcon(qvexres::Icon::kTransformerEmbedded)), m_isEmbedded(true)
{
  const QString category = subDocument->parameterValue(QStringLiteral("CATEGORY"), 2);
  // The test keeps an empty string from becoming a category; the set stays empty instead.
  if (!category.isEmpty())
    m_categories = {category};
  // The text goes to a setter that expects HTML, so it is escaped: a "<" in the description would
  // otherwise start a tag.
  setDescriptionHtml(subDocument->parameterValue(QStringLiteral("DESCRIPTION"), 2).toHtmlEscaped());
  m_searchText = m_displayName;
}
