// The remote transformer, package, format and template managers: views of
// the installed exchange's index.

#include "vex/brelk_rest_api/qvexstorefetcher.h"
#include "vex/brelk_rest_api/remoteformatmanager.h"
#include "vex/brelk_rest_api/remotepackagemanager.h"
#include "vex/brelk_rest_api/remotetemplatemanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"

#include "exchangestate.h"
#include "vexuicore/text.h"

#include <QSet>
#include <algorithm>
#include <memory>

namespace vex::brelk_rest_api {

// Transformers ---------------------------------------------------------------

RemoteTransformerManager* RemoteTransformerManager::instance()
{
  // Null while no exchange is installed. The fetcher is also the manager, and each install creates
  // a new one, so ask again instead of storing the pointer.
  return ExchangeState::get().transformerFetcher();
}

RemoteTransformerFetcher* RemoteTransformerFetcher::instance()
{
  return ExchangeState::get().transformerFetcher();
}

// A positive version must match exactly; zero or less asks for the newest. With versions 1, 3 and
// 2 in the index, 0 gives 3, 2 gives 2, and 4 returns false with document unchanged.
bool RemoteTransformerManager::transformer(const QString& name, int version, Cache::Document& document) const
{
  const ExchangeItem* best = nullptr;
  // The local list keeps the items alive while best points into it.
  const QList<ExchangeItem> items = ExchangeState::get().itemsNamed(Cache::Transformers, name);
  for (const ExchangeItem& item : items) {
    if (version > 0) {
      if (item.document.version == version) {
        best = &item;
        break;
      }
    } else if (!best || item.document.version > best->document.version) {
      // The strict comparison above keeps the first of equal versions in index order.
      best = &item;
    }
  }
  if (!best)
    return false;
  document = best->document;
  return true;
}

// Entries without a category add no tag. The set has no fixed order, hence the sort.
QStringList RemoteTransformerManager::tags() const
{
  QSet<QString> tags;
  for (const ExchangeItem& item : ExchangeState::get().items(Cache::Transformers))
    if (!item.document.category.isEmpty())
      tags.insert(item.document.category);
  QStringList sorted(tags.begin(), tags.end());
  sorted.sort();
  return sorted;
}

// The tag must match exactly, case included. An empty tag gives the transformers without a
// category, which tags() leaves out. A name that occurs in several versions is listed once.
QStringList RemoteTransformerManager::transformers(const QString& tag) const
{
  QStringList names;
  for (const ExchangeItem& item : ExchangeState::get().items(Cache::Transformers))
    if (item.document.category == tag && !names.contains(item.document.name))
      names << item.document.name;
  names.sort();
  return names;
}

// Holds one document per index entry, so several versions of a name all appear, and hidden entries
// are not filtered out.
QList<Cache::Document> RemoteTransformerManager::catalogue() const
{
  QList<Cache::Document> documents;
  for (const ExchangeItem& item : ExchangeState::get().items(Cache::Transformers))
    documents << item.document;
  return documents;
}

// Goes through the same path as every other download, so it is counted and recorded in the
// exchange state.
QString RemoteTransformerFetcher::fetch(const Cache::Document& document, QVEXDovelLogger* logger,
                                        QWidget* parent) const
{
  return QVEXStoreFetcher::fetch(document, logger, parent);
}

// Packages -------------------------------------------------------------------

RemotePackageManager* RemotePackageManager::instance() { return ExchangeState::get().packageFetcher(); }

RemotePackageFetcher* RemotePackageFetcher::instance() { return ExchangeState::get().packageFetcher(); }

QStringList RemotePackageManager::versions(const QString& name) const
{
  QStringList versions;
  for (const ExchangeItem& item : ExchangeState::get().items(Cache::Packages))
    if (item.document.name == name)
      versions << item.document.packageVersion;
  // Sorted oldest first by compareVersions, since plain text order would put "1.10" before "1.9".
  // newestVersion depends on this order.
  std::sort(versions.begin(), versions.end(),
            [](const QString& a, const QString& b) { return ui::core::compareVersions(a, b) < 0; });
  return versions;
}

// Empty when the index has no package of that name.
QString RemotePackageManager::newestVersion(const QString& name) const
{
  const QStringList all = versions(name);
  return all.isEmpty() ? QString() : all.last();
}

bool RemotePackageManager::package(const QString& name, const QString& version,
                                   Cache::Document& document) const
{
  // An empty version and "-1" both ask for the newest.
  const bool newest = version.isEmpty() || version == QStringLiteral("-1");
  const QString wanted = newest ? newestVersion(name) : version;
  if (wanted.isEmpty())
    return false;
  // The version is compared as text, so "1.0" does not find "1.0.0". The first match in index
  // order wins.
  for (const ExchangeItem& item : ExchangeState::get().items(Cache::Packages)) {
    if (item.document.name == name && item.document.packageVersion == wanted) {
      document = item.document;
      return true;
    }
  }
  return false;
}

QString RemotePackageFetcher::fetch(const Cache::Document& document, QVEXDovelLogger* logger,
                                    QWidget* parent) const
{
  return QVEXStoreFetcher::fetch(document, logger, parent);
}

// Formats --------------------------------------------------------------------

RemoteFormatManager* RemoteFormatManager::instance()
{
  // Unlike the other managers, this one is made on first use and exists without an exchange, so it
  // is never null; format() then finds nothing.
  static const std::unique_ptr<RemoteFormatManager> manager(new RemoteFormatManager());
  return manager.get();
}

// Ignores case, unlike the lookups by name above. A blank document means that no format matched.
Cache::Document RemoteFormatManager::format(const QString& name) const
{
  for (const ExchangeItem& item : ExchangeState::get().items(Cache::Formats))
    if (item.document.name.compare(name, Qt::CaseInsensitive) == 0)
      return item.document;
  return {};
}

// Templates ------------------------------------------------------------------

RemoteTemplateManager* RemoteTemplateManager::instance() { return ExchangeState::get().templateFetcher(); }

RemoteTemplateFetcher* RemoteTemplateFetcher::instance() { return ExchangeState::get().templateFetcher(); }

Cache::Document RemoteTemplateManager::templateDocument(const QString& path) const
{
  // Exchange templates are listed under their identifier plus ".vxw". For "templates/Report/3.vxw"
  // the keys are that text and "templates/Report/3", so such a path leads back to its entry.
  QStringList keys{path};
  if (path.endsWith(QStringLiteral(".vxw"), Qt::CaseInsensitive))
    keys << path.left(path.size() - 4);
  // Items form the outer loop, so the earliest entry that matches either key wins, even if a later
  // one matches the full path.
  for (const ExchangeItem& item : ExchangeState::get().items(Cache::Templates)) {
    const Cache::Document& d = item.document;
    for (const QString& key : keys) {
      // Many documents have an empty title or link, and an empty key would match the first of
      // them. The path ".vxw" alone produces such a key.
      if (key.isEmpty())
        continue;
      if (d.identifier == key || d.name == key || d.title == key || d.downloadLink == key)
        return d;
    }
  }
  return {};
}

QString RemoteTemplateFetcher::fetch(const Cache::Document& document, QVEXDovelLogger* logger,
                                     QWidget* parent) const
{
  return QVEXStoreFetcher::fetch(document, logger, parent);
}

} // namespace vex::brelk_rest_api
