/*
 * Reads the index.json of an exchange folder into a list of items and keeps it, with two lookup
 * tables and the client objects, in one process-wide state. Installing reads the new index before
 * it drops the old state, so a failed read leaves the previous exchange in place. The lookups
 * answer from the tables, which are rebuilt whenever the items change. The fetch records live
 * beside the exchange under their own mutex and outlast an uninstall. The functions of
 * platform::seams at the end only forward to this state.
 */
#include "exchangestate.h"

#include "seams/exchange.h"
#include "seams/folders.h"
#include "seams/reset.h"
#include "vex/brelk_rest_api/remotepackagemanager.h"
#include "vex/brelk_rest_api/remotetemplatemanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"
#include "vexuicore/requiredbuild.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <limits>

namespace vex::brelk_rest_api {

namespace {

// Indexed by Cache::DocumentType, so the order must follow that enumeration. Each word names an
// array in index.json and also starts the identifiers generated below.
const char* const kListKeys[] = {"templates", "transformers", "formats", "packages", "webConnections"};
// Parallel to kListKeys: an entry without a numeric kind gets 4 in templates, 1 in transformers, 2
// in formats and 0 in the last two lists.
const int kDefaultKinds[] = {4, 1, 2, 0, 0};

// Rejects no entry: a missing or mistyped field reads as an empty string, zero or false.
Cache::Document documentFromJson(const QJsonObject& o, Cache::DocumentType list)
{
  Cache::Document d;
  auto text = [&o](const char* key) { return o.value(QLatin1String(key)).toString(); };
  d.name = text("name");
  d.identifier = text("identifier");
  d.identity = text("identity");
  d.title = text("title");
  d.displayName = text("displayName");
  d.category = text("category");
  d.htmlDescription = text("htmlDescription");
  d.markdownDescription = text("markdownDescription");
  d.helpUrl = text("helpUrl");
  d.pageLink = text("pageLink");
  d.downloadLink = text("downloadLink");
  d.authorName = text("authorName");
  d.authorLink = text("authorLink");
  d.publisherName = text("publisherName");
  d.downloadCount = int32_t(o.value(QStringLiteral("downloadCount")).toInt());
  d.trust = int8_t(o.value(QStringLiteral("trust")).toInt());
  d.kind = o.value(QStringLiteral("kind")).toInt(kDefaultKinds[list]);
  d.packageName = text("packageName");
  d.packageVersion = text("packageVersion");
  // An entry whose required build does not read as one is too new for any.
  const int requiredBuild = ui::core::requiredBuildNumber(o.value(QStringLiteral("requiredBuild")));
  d.requiredBuild = int32_t(requiredBuild < 0 ? std::numeric_limits<int32_t>::max() : requiredBuild);
  d.version = o.value(QStringLiteral("version")).toInt();
  d.templateDetail = text("templateDetail");
  d.packageDetail = text("packageDetail");
  d.usage = text("usage");
  d.history = text("history");
  d.lastSaveDate = text("lastSaveDate");
  d.lastSaveBuild = text("lastSaveBuild");
  d.hidden = o.value(QStringLiteral("hidden")).toBool();
  const QJsonObject contents = o.value(QStringLiteral("contents")).toObject();
  for (auto it = contents.begin(); it != contents.end(); ++it) {
    bool ok = false;
    const int key = it.key().toInt(&ok);
    // JSON keys are strings: "3" is filed under 3, while a key that is no integer is dropped with
    // its names instead of landing under 0.
    if (!ok)
      continue;
    QStringList names;
    for (const QJsonValue& v : it.value().toArray())
      names << v.toString();
    d.contents.insert(key, names);
  }
  // In the other lists an empty packageName stays empty; copyPayload uses that to tell a lone
  // transformer from one that belongs to a package.
  if (list == Cache::Packages && d.packageName.isEmpty())
    d.packageName = d.name;
  // Gives each entry an identifier to be found by. A transformer "Buffer" of version 3 becomes
  // "transformers/Buffer/3", while a package uses its version text, as in "packages/Buffer/1.2.0".
  // Equal name and version in one list give equal identifiers.
  if (d.identifier.isEmpty()) {
    const QString version = list == Cache::Packages ? d.packageVersion : QString::number(d.version);
    d.identifier = QLatin1String(kListKeys[list]) + QChar('/') + d.name + QChar('/') + version;
  }
  return d;
}

} // namespace

ExchangeState& ExchangeState::get()
{
  static ExchangeState state;
  // Runs once, on the first call. The lambdas use state directly, because calling get() here would
  // re-enter an initialisation still in progress.
  static const bool registered = [] {
    platform::seams::onReset([] {
      // Uninstalling comes first because installFromEnvironment returns early when the variable
      // asks for nothing, and the old exchange would then survive the reset.
      state.uninstall();
      state.resetFetchRecords();
      state.installFromEnvironment();
    });
    state.installFromEnvironment();
    return true;
  }();
  Q_UNUSED(registered);
  return state;
}

void ExchangeState::installFromEnvironment()
{
  // Empty or "0" installs nothing, "1" picks the default folder, and any other value is taken as
  // the folder itself.
  const QString value = qEnvironmentVariable("VEX_STANDIN_EXCHANGE");
  if (value.isEmpty() || value == QStringLiteral("0"))
    return;
  install(value == QStringLiteral("1") ? QString() : value);
}

bool ExchangeState::readIndex(const QString& folder, QList<ExchangeItem>& items) const
{
  QFile file(QDir(folder).filePath(QStringLiteral("index.json")));
  if (!file.open(QIODevice::ReadOnly))
    return false;
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
  // Every failure returns before the first append, so items is untouched when the result is false.
  if (error.error != QJsonParseError::NoError || !document.isObject())
    return false;
  const QJsonObject root = document.object();
  // Items are appended list by list, in index order within each. Searches over allItems() that
  // take the first match depend on this order. A list absent from the index counts as empty.
  for (int list = Cache::Templates; list <= Cache::WebConnections; ++list) {
    for (const QJsonValue& value : root.value(QLatin1String(kListKeys[list])).toArray()) {
      const QJsonObject o = value.toObject();
      ExchangeItem item;
      item.list = Cache::DocumentType(list);
      item.document = documentFromJson(o, item.list);
      item.payload = o.value(QStringLiteral("payload")).toString();
      item.fail = o.value(QStringLiteral("fail")).toBool();
      items << item;
    }
  }
  return true;
}

bool ExchangeState::install(const QString& folder)
{
  const QString path = QDir::cleanPath(
      folder.isEmpty() ? platform::seams::Folders::fixtureRoot() + QStringLiteral("/exchange") : folder);
  QList<ExchangeItem> items;
  if (!readIndex(path, items))
    return false;
  // The old cache must go through uninstall, which clears Cache::instance_; resetting cache_ alone
  // would leave that pointer on a deleted object for a while.
  uninstall();
  folder_ = path;
  items_ = items;
  splitByList();
  cache_.reset(new Cache());
  cache_->available = true;
  transformers_.reset(new RemoteTransformerFetcher());
  packages_.reset(new RemotePackageFetcher());
  templates_.reset(new RemoteTemplateFetcher());
  Cache::instance_ = cache_.get();
  return true;
}

void ExchangeState::uninstall()
{
  // Cleared before the cache is deleted, so the pointer never dangles. The client objects die here
  // too, so pointers from their instance() functions must not be kept across an uninstall.
  Cache::instance_ = nullptr;
  cache_.reset();
  transformers_.reset();
  packages_.reset();
  templates_.reset();
  items_.clear();
  splitByList();
  folder_.clear();
}

// Keeps the client objects, so pointers to them stay valid. When the index cannot be read, the old
// items stay.
bool ExchangeState::reload()
{
  if (!isInstalled())
    return false;
  QList<ExchangeItem> items;
  if (!readIndex(folder_, items))
    return false;
  items_ = items;
  splitByList();
  return true;
}

QList<ExchangeItem> ExchangeState::items(Cache::DocumentType list) const { return byList_.value(int(list)); }

QList<ExchangeItem> ExchangeState::itemsNamed(Cache::DocumentType list, const QString& name) const
{
  return byName_.value(qMakePair(int(list), name));
}

// Must run after every change of items_, or the tables would answer from the old index. Names are
// keyed together with their list, so a package and a transformer of one name do not mix.
void ExchangeState::splitByList()
{
  // Made once per index: a caller then gets a shared copy of its list.
  byList_.clear();
  byName_.clear();
  for (const ExchangeItem& item : std::as_const(items_)) {
    byList_[int(item.list)].append(item);
    byName_[qMakePair(int(item.list), item.document.name)].append(item);
  }
}

// Counts attempts: fetchItem calls this before any check, but noteFetched only after a finished
// copy, so the count can exceed the number of paths.
void ExchangeState::countFetch()
{
  QMutexLocker lock(&fetchMutex_);
  ++fetchCount_;
}

void ExchangeState::noteFetched(const QString& path)
{
  QMutexLocker lock(&fetchMutex_);
  fetchedPaths_ << path;
}

int ExchangeState::fetchCount() const
{
  QMutexLocker lock(&fetchMutex_);
  return fetchCount_;
}

QStringList ExchangeState::fetchedPaths() const
{
  QMutexLocker lock(&fetchMutex_);
  return fetchedPaths_;
}

void ExchangeState::resetFetchRecords()
{
  QMutexLocker lock(&fetchMutex_);
  fetchCount_ = 0;
  fetchedPaths_.clear();
}

} // namespace vex::brelk_rest_api

namespace platform::seams {

using vex::brelk_rest_api::ExchangeState;

bool Exchange::install(const QString& folder) { return ExchangeState::get().install(folder); }
void Exchange::uninstall() { ExchangeState::get().uninstall(); }
// The first call to any of these functions builds the state, so this can be true before any
// install call if the environment names an exchange.
bool Exchange::isInstalled() { return ExchangeState::get().isInstalled(); }
QString Exchange::folder() { return ExchangeState::get().folder(); }
int Exchange::fetchCount() { return ExchangeState::get().fetchCount(); }
// Clears the fetched paths as well as the count.
void Exchange::resetFetchCount() { ExchangeState::get().resetFetchRecords(); }
QStringList Exchange::fetchedPaths() { return ExchangeState::get().fetchedPaths(); }

} // namespace platform::seams
