#pragma once
// A text index: objects are found by case-insensitive substring match of
// every blank-separated word of a query. One writer and concurrent finders.

#include <QHash>
#include <QList>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace ui::core {

class Indexible
{
public:
  virtual ~Indexible() = default;
  virtual quint64 id() const = 0;
  virtual quint64 secondaryId() const = 0;
  virtual QStringList texts() const = 0;
};

class IndexEntry
{
public:
  IndexEntry() = default;
  IndexEntry(quint64 id, quint64 secondaryId) : id_(id), secondaryId_(secondaryId) {}
  quint64 id() const { return id_; }
  quint64 secondaryId() const { return secondaryId_; }

private:
  quint64 id_ = 0;
  quint64 secondaryId_ = 0;
};

class IndexResultSet
{
public:
  void clear() { entries_.clear(); }
  int numObjects() const { return int(entries_.size()); }
  const IndexEntry& objectAtIndex(int index) const { return entries_.at(index); }
  void append(const IndexEntry& entry) { entries_.append(entry); }

private:
  QList<IndexEntry> entries_;
};

class Index
{
public:
  // Keeps the texts under the id; a later add with the same id replaces.
  void add(const Indexible& object);
  void remove(quint64 id);
  void clear();
  int size() const;
  // Results in the order the ids were first added; an empty query finds nothing.
  void find(const QString& text, IndexResultSet& results) const;

private:
  struct Item
  {
    quint64 id = 0;
    quint64 secondaryId = 0;
    QString folded; // the texts, lower-cased, joined by "\n"
  };
  mutable QReadWriteLock lock_;
  QList<Item> items_;
  QHash<quint64, int> positions_;
};

} // namespace ui::core
