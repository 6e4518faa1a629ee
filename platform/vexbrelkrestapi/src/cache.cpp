/*
 * Answers queries about exchange items and holds the switch that turns the cache on and off. The
 * Cache object stores no documents: each query asks ExchangeState for the items of one type and
 * works on copies. The switch is shared by the whole process and does not affect the queries here.
 */
#include "vex/brelk_rest_api/cache.h"

#include "exchangestate.h"

#include "seams/calls.h"
#include "seams/reset.h"

#include <atomic>

namespace vex::brelk_rest_api {

Cache* Cache::instance_ = nullptr;

namespace {

std::atomic<bool>& enabledFlag()
{
  static std::atomic<bool> flag{false};
  // The static initialiser runs once, on first use of the flag, so the reset handler is registered
  // a single time however often the flag is read. A reset switches the cache off again.
  static const bool registered = [] {
    platform::seams::onReset([] { flag = false; });
    return true;
  }();
  Q_UNUSED(registered);
  return flag;
}

} // namespace

void Cache::enable()
{
  // A process told to use an exchange installs it here at the latest.
  ExchangeState::get();
  enabledFlag() = true;
  platform::seams::Calls::record(QStringLiteral("vexbrelkrestapi"), QStringLiteral("Cache::enable"));
}

void Cache::disable()
{
  enabledFlag() = false;
  platform::seams::Calls::record(QStringLiteral("vexbrelkrestapi"), QStringLiteral("Cache::disable"));
}

bool Cache::isEnabled() { return enabledFlag(); }

Cache::Cache(QObject* parent) : QObject(parent) {}

QList<Cache::Document> Cache::definition(DocumentType type) const
{
  QList<Document> documents;
  for (const ExchangeItem& item : ExchangeState::get().items(type))
    documents << item.document;
  return documents;
}

QStringList Cache::transformerNames() const
{
  QStringList names;
  for (const Document& d : definition(Transformers))
    names << d.name;
  names.sort();
  return names;
}

namespace {

// An empty text matches every document. Sorting is case-sensitive, so "Zip" comes before "area",
// although the matching ignores case.
QStringList search(const QList<Cache::Document>& documents, const QString& text)
{
  QStringList names;
  for (const Cache::Document& d : documents) {
    if (d.name.contains(text, Qt::CaseInsensitive) || d.title.contains(text, Qt::CaseInsensitive) ||
        d.htmlDescription.contains(text, Qt::CaseInsensitive) ||
        d.markdownDescription.contains(text, Qt::CaseInsensitive))
      names << d.name;
  }
  names.sort();
  return names;
}

} // namespace

QStringList Cache::searchTransformers(const QString& text) const
{
  return search(definition(Transformers), text);
}

QStringList Cache::searchFormats(const QString& text) const { return search(definition(Formats), text); }

} // namespace vex::brelk_rest_api
