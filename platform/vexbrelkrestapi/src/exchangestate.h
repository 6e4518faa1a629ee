#pragma once
// The installed exchange: its index, the client objects that exist while it
// is installed, and the fetch records.

#include "vex/brelk_rest_api/cache.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <memory>

namespace vex::brelk_rest_api {

class RemoteTransformerFetcher;
class RemotePackageFetcher;
class RemoteTemplateFetcher;

struct ExchangeItem
{
  Cache::Document document;
  Cache::DocumentType list = Cache::Transformers;
  QString payload; // relative to the exchange folder
  bool fail = false;
};

class ExchangeState
{
public:
  static ExchangeState& get();

  bool install(const QString& folder);
  void uninstall();
  bool isInstalled() const { return cache_ != nullptr; }
  QString folder() const { return folder_; }
  // Re-reads the index of the installed exchange.
  bool reload();

  QList<ExchangeItem> items(Cache::DocumentType list) const;
  QList<ExchangeItem> allItems() const { return items_; }
  // The items of one list with that name, in index order.
  QList<ExchangeItem> itemsNamed(Cache::DocumentType list, const QString& name) const;

  RemoteTransformerFetcher* transformerFetcher() const { return transformers_.get(); }
  RemotePackageFetcher* packageFetcher() const { return packages_.get(); }
  RemoteTemplateFetcher* templateFetcher() const { return templates_.get(); }

  // Fetch records.
  void countFetch();
  void noteFetched(const QString& path);
  int fetchCount() const;
  QStringList fetchedPaths() const;
  void resetFetchRecords();

private:
  ExchangeState() = default;
  void installFromEnvironment();
  bool readIndex(const QString& folder, QList<ExchangeItem>& items) const;

  QString folder_;
  void splitByList();

  QList<ExchangeItem> items_;
  QHash<int, QList<ExchangeItem>> byList_;
  QHash<QPair<int, QString>, QList<ExchangeItem>> byName_;
  std::unique_ptr<Cache> cache_;
  std::unique_ptr<RemoteTransformerFetcher> transformers_;
  std::unique_ptr<RemotePackageFetcher> packages_;
  std::unique_ptr<RemoteTemplateFetcher> templates_;
  mutable QMutex fetchMutex_;
  int fetchCount_ = 0;
  QStringList fetchedPaths_;
};

} // namespace vex::brelk_rest_api
