/*
 * A thread-safe text index: objects are stored as case-folded text and found by the words they
 * contain. items_ holds the entries and positions_ maps an id to its place in items_, so both
 * change together under the write lock.
 */
#include "vexuicore/index.h"

#include <QReadLocker>
#include <QWriteLocker>

namespace ui::core {

void Index::add(const Indexible& object)
{
  Item item;
  item.id = object.id();
  item.secondaryId = object.secondaryId();
  // The line break keeps neighbouring texts apart: "ab" and "cd" do not match "bc". The object is
  // read before the lock is taken, which keeps the locked part short.
  item.folded = object.texts().join(QLatin1Char('\n')).toCaseFolded();
  QWriteLocker lock(&lock_);
  const auto it = positions_.constFind(item.id);
  if (it != positions_.constEnd()) {
    // A known id is replaced in place, so its position stays valid and ids stay unique.
    items_[*it] = item;
  } else {
    positions_.insert(item.id, int(items_.size()));
    items_.append(item);
  }
}

void Index::remove(quint64 id)
{
  QWriteLocker lock(&lock_);
  const auto it = positions_.constFind(id);
  if (it == positions_.constEnd())
    return;
  items_.removeAt(*it);
  // Removal shifts the later entries down by one, so all positions are rebuilt.
  positions_.clear();
  for (int i = 0; i < items_.size(); ++i)
    positions_.insert(items_.at(i).id, i);
}

void Index::clear()
{
  QWriteLocker lock(&lock_);
  items_.clear();
  positions_.clear();
}

int Index::size() const
{
  QReadLocker lock(&lock_);
  return int(items_.size());
}

void Index::find(const QString& text, IndexResultSet& results) const
{
  results.clear();
  const QStringList words = text.toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (words.isEmpty())
    return;
  QReadLocker lock(&lock_);
  for (const Item& item : items_) {
    bool all = true;
    for (const QString& w : words) {
      // Each word has to occur somewhere, in any order and also inside longer words. A blank query
      // returns no results.
      if (!item.folded.contains(w)) {
        all = false;
        break;
      }
    }
    if (all)
      results.append(IndexEntry(item.id, item.secondaryId));
  }
}

} // namespace ui::core
