#pragma once
// Paints the change summary's rows as cards: one group card per component
// type and one leaf card per changed component, with hover, expand and a
// "Details" link. Cards live for one delegate call; what must outlive a
// call (hovered card and link, pending presses) is shared process-wide.

#include <QItemSelectionModel>
#include <QObject>
#include <QStyledItemDelegate>

#include "dovdiffsummaryitem.h"

class QAbstractItemModel;

class DovDiffAbstractCard : public QObject
{
  Q_OBJECT
public:
  explicit DovDiffAbstractCard(const QModelIndex& index);

  virtual void paint(QPainter* painter, const QStyleOptionViewItem& option) = 0;
  virtual QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) = 0;
  virtual bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                           const QModelIndex& index) = 0;
  virtual bool hoverEvent(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index) = 0;
  // The text the card shows.
  QString name() const { return m_name; }

signals:
  void overviewTextClicked(QModelIndex index);
  void update(QModelIndex index);
  void toggleExpandState(QModelIndex index);
  void itemSelected(QModelIndex index, QItemSelectionModel::SelectionFlags flags);
  void cardClicked(QModelIndex index);

protected:
  QString m_name;
  DovDiffSummaryItem::ComponentType m_componentType;
  DovDiffSummaryItem::ChangeType m_changeType;
};

class DovDiffGroupCard : public DovDiffAbstractCard
{
  Q_OBJECT
public:
  using DovDiffAbstractCard::DovDiffAbstractCard;
  void paint(QPainter* painter, const QStyleOptionViewItem& option) override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool hoverEvent(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index) override;
};

class DovDiffLeafCard : public DovDiffAbstractCard
{
  Q_OBJECT
public:
  DovDiffLeafCard(const QModelIndex& index, int emptyChangeType);
  void paint(QPainter* painter, const QStyleOptionViewItem& option) override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  bool hoverEvent(QEvent* event, const QStyleOptionViewItem& option, const QModelIndex& index) override;

signals:
  void propertyHoverChanged(bool isHovering);

private:
  QRect linkRect(const QRect& rect, const QModelIndex& index) const;

  int m_emptyChangeType;
};

class DovDiffSummaryCardDelegate : public QStyledItemDelegate
{
  Q_OBJECT
public:
  // emptyChangeType: the change type whose components have no counterpart
  // on the side this view shows (1 for the before side, 3 for the after
  // side, 0 for a view of both).
  DovDiffSummaryCardDelegate(int emptyChangeType, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
  // Hover events of the host's viewport, with the index under the event
  // and its rectangle.
  bool hoverEvent(QEvent* event, QWidget* view, const QModelIndex& index, const QRect& rect);
  void setCheckable(bool checkable, QAbstractItemModel* model);
  bool isCheckable() const { return m_checkable; }

signals:
  void overviewTextClicked(QModelIndex index);
  void update(QModelIndex index);
  void toggleExpandState(QModelIndex index);
  void itemSelected(QModelIndex index, QItemSelectionModel::SelectionFlags flags);
  void propertyHoverChanged(bool isHovering);
  void cardClicked(QModelIndex index);

private:
  DovDiffAbstractCard* createCard(const QModelIndex& index) const;

  bool m_checkable = false;
  int m_emptyChangeType;
};

void setCheckStateRecursive(QAbstractItemModel* model, const QModelIndex& index, int state);
void updateGroupCheckState(QAbstractItemModel* model, const QModelIndex& index);
void updateGroupCheckStates(QAbstractItemModel* model);
