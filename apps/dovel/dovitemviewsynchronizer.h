#pragma once
// Makes two tree views of a comparison move together: scrolling one
// scrolls the other; for two navigator trees, and for two change-card
// lists, expanding or collapsing an entry does the same in the other; for
// two change-card lists the hovered card shows hovered in both.

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>

class QTreeView;

class DovItemViewSynchronizer : public QObject
{
public:
  DovItemViewSynchronizer(QTreeView* first, QTreeView* second, QObject* parent);

  void connectViews();
  void disconnectViews();
  QTreeView* firstView() const { return m_first; }
  QTreeView* secondView() const { return m_second; }

private:
  void linkHover(bool connecting);
  void linkScrollBars(bool connecting);
  void linkExpansion(bool connecting);
  void drop(QList<QMetaObject::Connection>& connections);

  QPointer<QTreeView> m_first;
  QPointer<QTreeView> m_second;
  QList<QMetaObject::Connection> m_hover;
  QList<QMetaObject::Connection> m_scroll;
  QList<QMetaObject::Connection> m_expansion;
};
