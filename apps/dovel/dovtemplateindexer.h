#pragma once
// The template browser's filter: the texts of the templates' document
// properties in a text index, filled on a thread of its own, and the proxy
// that hides the category rows without a match.

#include "vex/brelk_rest_api/templateinfo.h"
#include "vexuicore/index.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QThread>

#include <atomic>
#include <memory>

namespace vex::brelk_rest_api {
class TemplateLists;
}

class DovTemplateIndexible : public ui::core::Indexible
{
public:
  DovTemplateIndexible(const vex::brelk_rest_api::TemplateInfo& info, int id);
  quint64 id() const override { return quint64(m_id); }
  quint64 secondaryId() const override { return quint64(m_id); }
  QStringList texts() const override { return m_texts; }

private:
  int m_id;
  QStringList m_texts;
};

class DovTemplateIndexer : public QThread
{
  Q_OBJECT
public:
  DovTemplateIndexer(const vex::brelk_rest_api::TemplateInfoDict& catalogue, QObject* parent);
  ~DovTemplateIndexer() override;

  // The records filed under the key whose texts match the query, in the
  // order they were first indexed.
  QList<vex::brelk_rest_api::TemplateInfo> search(const QString& key, const QString& text);
  // Records indexed so far.
  int indexedCount() const { return m_indexed.load(); }

public slots:
  void update(const vex::brelk_rest_api::TemplateInfoDict& catalogue);

protected:
  void run() override;

private:
  QString m_lastQuery;
  vex::brelk_rest_api::TemplateInfoDict m_initial;
  std::unique_ptr<ui::core::Index> m_index;
  std::unique_ptr<ui::core::IndexResultSet> m_results;
  QHash<QString, QSet<quint64>> m_keys;
  QHash<int, vex::brelk_rest_api::TemplateInfo> m_records;
  // Each catalogue key keeps one index id, whichever source lists it.
  QHash<QString, int> m_ids;
  QMutex m_mutex;
  std::atomic<int> m_indexed{0};
};

class DovTemplateBrowserFilterProxyModel : public QSortFilterProxyModel
{
  Q_OBJECT
public:
  // extra: records beyond the catalogue's (the new-workspace entries).
  DovTemplateBrowserFilterProxyModel(vex::brelk_rest_api::TemplateLists* catalogue,
                                     const QList<vex::brelk_rest_api::TemplateInfo>& extra, QObject* parent);

  void setFilterText(const QString& text);
  QString filterText() const { return m_filterText; }
  DovTemplateIndexer* indexer() const { return m_indexer; }

protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
  QString m_filterText;
  DovTemplateIndexer* m_indexer;
};
