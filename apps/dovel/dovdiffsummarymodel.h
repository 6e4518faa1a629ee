#pragma once
// The change summary of one compared document pair as a Qt item model, the
// card model that flattens it into component-type groups of cards, and the
// proxy that filters, sorts and counts the cards.

#include "dovdiffsummaryitem.h"

#include "qvexext/qvexnaturalsortproxymodel.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class DovDiffSummaryModel : public QAbstractItemModel
{
  Q_OBJECT
public:
  // Builds the whole tree at once; the comparison result must outlive the
  // model. `viewSource` answers the canvas that shows a connection.
  DovDiffSummaryModel(const ui::wksp::diff::DocumentRef& documentRef,
                      std::function<DovCanvas*(DovFeatLink*)> viewSource, QObject* parent = nullptr);
  ~DovDiffSummaryModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  DovDiffSummaryItem* itemFromIndex(const QModelIndex& index) const;
  // The index of the item whose canvas object this is.
  QModelIndex indexOf(const DovObjPersistentID& id, const DovDoc* document) const;
  // The first item, last children first, of this component type and key.
  QModelIndex findIndex(const QString& searchKey, DovDiffSummaryItem::ComponentType type) const;
  // 2 for a custom transformer pair, 1 for the main documents.
  int documentKind() const;
  const ui::wksp::diff::DocumentRef& documentRef() const { return m_documentRef; }

private:
  template <typename Visit>
  QModelIndex walk(Visit visit) const;

  ui::wksp::diff::DocumentRef m_documentRef;
  std::unique_ptr<DovDiffSummaryCombinedRootItem> m_root;
  mutable std::optional<QHash<DovObjPersistentID, QModelIndex>> m_objectIndexes;
};

class DovDiffSummaryCardModel : public QAbstractItemModel
{
public:
  using ChangeCount = std::pair<int, int>; // (cards passing the filters, all cards)

  explicit DovDiffSummaryCardModel(DovDiffSummaryModel* source);
  ~DovDiffSummaryCardModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  DovDiffSummaryItem* itemFromIndex(const QModelIndex& index) const;
  DovDiffSummaryModel* sourceModel() const { return m_source; }
  QModelIndex mapToSource(const QModelIndex& cardIndex) const;
  QModelIndex cardIndexOf(const QModelIndex& sourceIndex) const;
  QModelIndex findObjectIndex(const DovObjPersistentID& id, const DovDoc* document) const;
  QModelIndex findCardIndex(const QString& searchKey, DovDiffSummaryItem::ComponentType type) const;
  // The unchanged component with this identity; null without a document.
  DovDiffSummaryItem* findIdenticalItem(const DovObjPersistentID& id, const DovDoc* document) const;
  const QList<DovDiffSummaryItem*>& identicalItems() const { return m_identicalItems; }
  void setCheckable(bool checkable);
  bool isCheckable() const { return m_checkable; }

private:
  void buildCards();
  void setCheckableBelow(DovDiffSummaryItem* item);

  DovDiffSummaryModel* m_source;
  DovDiffSummaryCardRootItem* m_rootPointer;
  DovDiffSummaryCardRootItem m_root;
  QHash<QModelIndex, QModelIndex> m_cardMap;
  bool m_checkable = false;
  QList<DovDiffSummaryItem*> m_identicalItems;
};

Q_DECLARE_METATYPE(DovDiffSummaryCardModel::ChangeCount)

class DovDiffSummaryCardProxyModel : public QVEXNaturalSortProxyModel
{
  Q_OBJECT
public:
  DovDiffSummaryCardProxyModel(DovDiffSummaryCardModel* cardModel, QObject* parent = nullptr);

  void setNameFilter(const QString& text);
  void setComponentTypeFilter(const std::vector<DovDiffSummaryItem::ComponentType>& types);
  const std::vector<DovDiffSummaryItem::ComponentType>& componentTypeFilter() const
  {
    return m_acceptedTypes;
  }
  const QString& nameFilter() const { return m_nameFilter; }
  void refreshChangeCounts();
  DovDiffSummaryCardModel* cardModel() const { return m_cardModel; }

signals:
  void updateTotalCount(int totalCount, int filteredCount);
  void restoreExpandedGroups();

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
  DovDiffSummaryCardModel* m_cardModel;
  std::vector<DovDiffSummaryItem::ComponentType> m_acceptedTypes;
  QString m_nameFilter;
};
