/*
 * Mirrors hover, scrolling and expansion between two tree views. Each aspect has its own link
 * method, which either makes the connections and stores them or drops the stored ones. What gets
 * linked depends on the classes of the views: scroll bars for any pair, hover and groups for two
 * diff summaries, item expansion for two workspace document views.
 */
#include "dovitemviewsynchronizer.h"

#include "dovcanvas.h"
#include "dovdiffsummaryview.h"
#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentview.h"

#include <QScrollBar>
#include <QTreeView>

DovItemViewSynchronizer::DovItemViewSynchronizer(QTreeView* first, QTreeView* second, QObject* parent)
    : QObject(parent), m_first(first), m_second(second)
{}

// Calling this twice without disconnectViews in between would store a second set of connections,
// and signals would then arrive twice.
void DovItemViewSynchronizer::connectViews()
{
  if (!m_first || !m_second)
    return;
  linkHover(true);
  linkScrollBars(true);
  linkExpansion(true);
}

void DovItemViewSynchronizer::disconnectViews()
{
  linkHover(false);
  linkScrollBars(false);
  linkExpansion(false);
}

void DovItemViewSynchronizer::drop(QList<QMetaObject::Connection>& connections)
{
  // as_const keeps the loop from detaching the list. Clearing it afterwards lets a later
  // connectViews start afresh, and an empty list makes this a no-op, so disconnecting views that
  // were never linked does nothing.
  for (const QMetaObject::Connection& connection : std::as_const(connections))
    QObject::disconnect(connection);
  connections.clear();
}

void DovItemViewSynchronizer::linkHover(bool connecting)
{
  if (!connecting) {
    drop(m_hover);
    return;
  }
  // For a view of another class the cast gives null, and hover stays unlinked.
  auto* a = qobject_cast<DovDiffSummaryView*>(m_first);
  auto* b = qobject_cast<DovDiffSummaryView*>(m_second);
  if (!a || !b)
    return;
  m_hover << connect(a, &DovDiffSummaryView::indexHovered, b, &DovDiffSummaryView::onIndexHovered);
  m_hover << connect(b, &DovDiffSummaryView::indexHovered, a, &DovDiffSummaryView::onIndexHovered);
}

void DovItemViewSynchronizer::linkScrollBars(bool connecting)
{
  if (!connecting) {
    drop(m_scroll);
    return;
  }
  using Bar = QScrollBar* (QAbstractScrollArea::*)() const;
  // Pointers to the two getters let one loop body serve both directions.
  for (Bar bar :
       {Bar(&QAbstractScrollArea::verticalScrollBar), Bar(&QAbstractScrollArea::horizontalScrollBar)}) {
    QScrollBar* first = (m_first->*bar)();
    QScrollBar* second = (m_second->*bar)();
    if (!first || !second)
      continue;
    // The receiving bar clamps the value; the equality test ends the echo.
    m_scroll << connect(first, &QScrollBar::valueChanged, this, [second](int value) {
      if (second->value() != value)
        second->setValue(value);
    });
    m_scroll << connect(second, &QScrollBar::valueChanged, this, [first](int value) {
      // Moving the first bar to 120 sets the second, whose signal arrives here with 120; the first
      // already has that value, so nothing more is set.
      if (first->value() != value)
        first->setValue(value);
    });
  }
}

void DovItemViewSynchronizer::linkExpansion(bool connecting)
{
  if (!connecting) {
    drop(m_expansion);
    return;
  }
  auto* summaryA = qobject_cast<DovDiffSummaryView*>(m_first);
  auto* summaryB = qobject_cast<DovDiffSummaryView*>(m_second);
  // A mixed pair matches neither this case nor the next, so each of its views expands on its own.
  if (summaryA && summaryB) {
    m_expansion << connect(summaryA, &DovDiffSummaryView::expandGroup, summaryB, &QTreeView::expand);
    m_expansion << connect(summaryA, &DovDiffSummaryView::collapseGroup, summaryB, &QTreeView::collapse);
    m_expansion << connect(summaryB, &DovDiffSummaryView::expandGroup, summaryA, &QTreeView::expand);
    m_expansion << connect(summaryB, &DovDiffSummaryView::collapseGroup, summaryA, &QTreeView::collapse);
    return;
  }
  auto* treeA = qobject_cast<DovWorkspaceDocumentView*>(m_first);
  auto* treeB = qobject_cast<DovWorkspaceDocumentView*>(m_second);
  if (treeA && treeB) {
    m_expansion << connect(treeA, &DovWorkspaceDocumentView::itemExpanded, treeB,
                           &DovWorkspaceDocumentView::onSyncExpanded);
    m_expansion << connect(treeA, &DovWorkspaceDocumentView::itemCollapsed, treeB,
                           &DovWorkspaceDocumentView::onSyncCollapsed);
    m_expansion << connect(treeB, &DovWorkspaceDocumentView::itemExpanded, treeA,
                           &DovWorkspaceDocumentView::onSyncExpanded);
    m_expansion << connect(treeB, &DovWorkspaceDocumentView::itemCollapsed, treeA,
                           &DovWorkspaceDocumentView::onSyncCollapsed);
  }
}
