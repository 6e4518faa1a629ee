#pragma once
// What each row of a tree view looked like when it was last drawn. After
// its model changed rows in place, only the rows on screen that now look
// different are drawn again: drawing every row of a full dock after each
// edit cost more than the edit itself.

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QVariant>
#include <utility>

class QModelIndex;
class QTreeView;

class DovTreeRowLooks
{
public:
  explicit DovTreeRowLooks(const QTreeView* view) : m_view(view) {}

  // Called as the row of `index` is drawn in `row`.
  void noteDrawn(const QModelIndex& index, const QRect& row);
  // The rows on screen, full width, that were never drawn where they are
  // or look different now.
  QList<QRect> changedRows() const;

private:
  struct Look
  {
    int top = 0;
    QString text;
    qint64 icon = 0;
    QVariant font;
    QVariant foreground;
    QVariant background;
    bool hasChildren = false;
    bool expanded = false;
    bool selected = false;
    bool current = false;
    bool operator==(const Look& o) const
    {
      return top == o.top && icon == o.icon && hasChildren == o.hasChildren && expanded == o.expanded &&
             selected == o.selected && current == o.current && text == o.text && font == o.font &&
             foreground == o.foreground && background == o.background;
    }
  };
  Look lookOf(const QModelIndex& index, int top) const;

  const QTreeView* m_view;
  // By the index's pointer (never dereferenced) and row: rows that left
  // the screen or went stay until the records outgrow a few screens' worth.
  using Key = std::pair<const void*, int>;
  static Key keyOf(const QModelIndex& index);
  QHash<Key, Look> m_drawn;
};
