#pragma once
// The results list of the quick-add popup: the catalogue model and its
// filter proxy, always expanded, with the group rows as headers.

#include <QTreeView>

class DovTranslationComponentItem;
class DovTranslationComponentModel;
class DovTranslationComponentProxyModel;

class DovQuickAddResultsView : public QTreeView
{
  Q_OBJECT
public:
  explicit DovQuickAddResultsView(QWidget* parent);

  DovTranslationComponentModel* sourceModel() const { return m_model; }
  DovTranslationComponentProxyModel* proxyModel() const { return m_proxy; }

  int typeTrustFilter() const;
  void updateTypeTrustFilter(int filter);
  void updateCategoryFilter(const QString& category, bool accepted);
  void sortAlphabetical();
  void sortPopularity();
  void rebuildCatalogue();
  bool isFirstItemCurrent() const;
  bool isLastItemCurrent() const;
  void selectFirstItem();
  void selectLastItem();
  void resetSearch();
  void ensureItemSelected();
  // The item of the current row, or null.
  DovTranslationComponentItem* currentItem() const;

signals:
  // The current row became this item (null for a group row or none).
  void currentItemChanged(DovTranslationComponentItem* item);

protected:
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void showEvent(QShowEvent* event) override;

private:
  QModelIndex firstItem() const;
  QModelIndex lastItem() const;
  void selectIndex(const QModelIndex& index);
  // Every group stays open (after each filtering and each rebuild).
  void expandGroups();

  DovTranslationComponentModel* m_model;
  DovTranslationComponentProxyModel* m_proxy;
};
