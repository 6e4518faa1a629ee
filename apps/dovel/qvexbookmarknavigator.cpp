/*
 * Lists the current document's bookmarks by number and moves the canvas to the one chosen. refresh
 * rebuilds the list when the widget is shown, the canvas changes or the document's operation stack
 * moves. The buttons and the text box both end in goTo, which updates the list, the buttons and
 * the canvas. m_current carries the chosen id across rebuilds, with the invalid id meaning the
 * whole workspace, the entry at index 0. listedBookmarks decides what appears and uses a grid so
 * that few pairs need the exact containment test.
 */
#include "qvexbookmarknavigator.h"

#include "dovcanvas.h"
#include "dovcanvastracker.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/connect.h"
#include "vexuicore/text.h"

#include <QHBoxLayout>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <vector>

QVEXBookmarkNavigator::QVEXBookmarkNavigator(QObject* documentSource, QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("QVEXBookmarkNavigator"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(5, 0, 0, 0);
  m_previous = new QToolButton(this);
  m_previous->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarPrev));
  m_previous->setToolTip(tr("Previous bookmark"));
  m_previous->setFixedSize(20, 20);
  m_previous->setStyleSheet(QStringLiteral("border-radius: 10px"));
  connect(m_previous, &QToolButton::clicked, this, &QVEXBookmarkNavigator::onPrev);
  m_list = new QVEXComboBox(QStringLiteral("slider"), this);
  m_list->setEditable(true);
  // onTextOrIndexChanged matches typed text against the entries itself, so no completer may alter
  // what is typed.
  m_list->setCompleter(nullptr);
  ui::core::timedConnect(m_list, SIGNAL(textOrIndexChanged(QString)), this, SLOT(onTextOrIndexChanged()),
                         250);
  m_next = new QToolButton(this);
  m_next->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarNext));
  m_next->setStyleSheet(QStringLiteral("border-radius: 10px"));
  m_next->setFixedSize(20, 20);
  m_next->setToolTip(tr("Next bookmark"));
  connect(m_next, &QToolButton::clicked, this, &QVEXBookmarkNavigator::onNext);
  layout->addWidget(m_previous);
  layout->addWidget(m_list);
  layout->addWidget(m_next);
  m_tracker = new DovDocTracker(documentSource, this);
  connect(m_tracker, &DovCanvasTracker::currentCanvasChanged, this, &QVEXBookmarkNavigator::refresh);
  m_previous->setEnabled(false);
  m_next->setEnabled(false);
}

namespace {

// Counts the exact containsNode tests of all calls together; nothing here resets it, so compare
// two readings.
qint64 s_containmentChecks = 0;

// A grid cell's key: the level and the cell's column and row on it.
quint64 cellKey(int level, qint64 column, qint64 row)
{
  // Column and row take 29 bits each and the level the six bits above them, enough for levels
  // below 64. The mask also gives negative indexes their own keys: -1 becomes 0x1fffffff.
  return (quint64(level) << 58) ^ ((quint64(column) & 0x1fffffff) << 29) ^ (quint64(row) & 0x1fffffff);
}

qint64 cellIndex(qreal coordinate, qreal cell)
{
  // Far-out coordinates share the outermost cells; containment is checked
  // exactly for every candidate anyway.
  const qreal index = std::floor(coordinate / cell);
  // The limit of 1e8 either way fits the 29 bits that cellKey keeps, so different indexes on one
  // level cannot share a key. A coordinate that is not finite goes to cell 0.
  return std::isfinite(index) ? qint64(std::clamp<qreal>(index, -1e8, 1e8)) : 0;
}

// The ids of the bookmarks that another bookmark of the list contains, as
// `DovBookmarkNode::containsNode` decides it: held in its contents, or its
// rectangle inside the other's. A bookmark that contains another also
// contains the other's centre, so each bookmark is checked only against
// those whose rectangles cover its centre: every bookmark goes into the
// cells it covers on a grid level whose cells are about its size, and each
// centre looks in one cell of every level.
QSet<DovObjectID> bookmarksInsideOthers(const QList<DovBookmarkNode*>& bookmarks)
{
  QSet<DovObjectID> inside;
  QSet<DovObjectID> listed;
  for (DovBookmarkNode* bookmark : bookmarks)
    listed.insert(bookmark->id());
  // Contents can name nodes that are not in this list, so only listed ids count. Bookmarks found
  // here are skipped by the geometric search below.
  for (DovBookmarkNode* bookmark : bookmarks)
    for (DovObjectID id : bookmark->contents())
      if (id != bookmark->id() && listed.contains(id))
        inside.insert(id);

  std::vector<QRectF> rects;
  rects.reserve(size_t(bookmarks.size()));
  std::vector<qreal> sizes;
  for (DovBookmarkNode* bookmark : bookmarks) {
    rects.push_back(bookmark->boundingRect());
    // An empty rectangle neither affects the cell size nor enters the grid, but its bookmark is
    // still tested as a possible inner one.
    if (rects.back().isValid())
      sizes.push_back(std::max(rects.back().width(), rects.back().height()));
  }
  if (sizes.empty())
    return inside;
  // The finest cells are as large as the middle bookmark; each level's
  // cells are eight times those of the level below, and a bookmark goes to
  // the level whose cells are at least its size (four cells at most).
  std::nth_element(sizes.begin(), sizes.begin() + qsizetype(sizes.size() / 2), sizes.end());
  // nth_element puts only the middle value in its place, which is all that is read: of 10, 20, 30,
  // 400 and 9000 it gives 30, so one huge bookmark does not coarsen the grid. The lower bound
  // keeps the later divisions away from zero.
  const qreal finest = std::max<qreal>(sizes[sizes.size() / 2], 1e-6);
  constexpr qreal kLevelStep = 8;
  constexpr int kLevels = 24;
  auto cellOf = [finest](int level) { return finest * std::pow(kLevelStep, level); };
  // (cell key, bookmark index), sorted by key once filled.
  std::vector<std::pair<quint64, int>> cells;
  cells.reserve(rects.size() * 4);
  // Bookmarks beyond the coarsest level (of absurd sizes) are candidates
  // for every centre.
  QList<int> everywhere;
  std::array<bool, kLevels> used{};
  for (int i = 0; i < int(rects.size()); ++i) {
    const QRectF& area = rects[size_t(i)];
    if (!area.isValid())
      continue;
    const qreal extent = std::max(area.width(), area.height());
    int level = 0;
    // With a finest cell of 100 the levels have cells of 100, 800, 6400 and so on, so a bookmark
    // 500 wide goes to level 1. Being no larger than a cell, it touches at most two columns and
    // two rows.
    while (level + 1 < kLevels && extent > cellOf(level))
      ++level;
    const qreal cell = cellOf(level);
    const qint64 left = cellIndex(area.left(), cell);
    const qint64 right = cellIndex(area.right(), cell);
    const qint64 top = cellIndex(area.top(), cell);
    const qint64 bottom = cellIndex(area.bottom(), cell);
    if ((right - left + 1) * (bottom - top + 1) > 4) {
      everywhere.append(i);
      continue;
    }
    used[size_t(level)] = true;
    for (qint64 column = left; column <= right; ++column)
      for (qint64 row = top; row <= bottom; ++row)
        cells.emplace_back(cellKey(level, column, row), i);
  }
  std::sort(cells.begin(), cells.end());
  for (int i = 0; i < int(rects.size()); ++i) {
    DovBookmarkNode* bookmark = bookmarks.at(i);
    if (inside.contains(bookmark->id()))
      continue;
    const QPointF centre = rects[size_t(i)].normalized().center();
    auto containedByOne = [&](int other) {
      if (other == i)
        return false;
      ++s_containmentChecks;
      return bookmarks.at(other)->containsNode(bookmark);
    };
    // The grid only proposes candidates; containsNode decides. Those too large for the grid are
    // tried first, and the search stops at the first container found.
    bool found = std::any_of(everywhere.cbegin(), everywhere.cend(), containedByOne);
    for (int level = 0; level < kLevels && !found; ++level) {
      if (!used[size_t(level)])
        continue;
      const qreal cell = cellOf(level);
      // One cell per level is enough, because a rectangle covering the centre was entered in every
      // cell it touches, including this one.
      const quint64 key = cellKey(level, cellIndex(centre.x(), cell), cellIndex(centre.y(), cell));
      // Pairs sort by key and then by index, so searching with INT_MIN lands on the first entry of
      // this cell.
      auto it = std::lower_bound(cells.cbegin(), cells.cend(), std::make_pair(key, INT_MIN));
      for (; it != cells.cend() && it->first == key && !found; ++it)
        found = containedByOne(it->second);
    }
    if (found)
      inside.insert(bookmark->id());
  }
  return inside;
}

} // namespace

qint64 QVEXBookmarkNavigator::containmentChecks() { return s_containmentChecks; }

QList<DovObjectID> QVEXBookmarkNavigator::listedBookmarks(DovDoc* doc)
{
  QList<DovObjectID> candidates;
  if (!doc)
    return candidates;
  // Include is always listed, Exclude never, Default when no other bookmark
  // contains it; in the document's order.
  const QList<DovBookmarkNode*> bookmarks = doc->bookmarks();
  // Computed from all bookmarks, so an excluded one still hides the Default bookmarks inside it.
  const QSet<DovObjectID> contained = bookmarksInsideOthers(bookmarks);
  QMap<DovObjectID, QString> names;
  for (DovBookmarkNode* bookmark : bookmarks) {
    const int choice = bookmark->behaviour();
    // names also serves as the record of ids already taken, so a repeated id is listed once.
    if (choice == 2 || names.contains(bookmark->id()))
      continue;
    if (choice == 1 || !contained.contains(bookmark->id())) {
      candidates << bookmark->id();
      names.insert(bookmark->id(), bookmark->name());
    }
  }
  if (doc->parent() && doc->parent()->bookmarkDocumentOrder)
    return candidates;
  QStringList sorted = names.values();
  // Each name must appear once, since the last loop adds all ids of a name together. With 4 named
  // B, 7 named A and 9 named B, and A sorted first, the result is 7, 4, 9; a second B would add 4
  // and 9 again.
  sorted.removeDuplicates();
  ui::core::sortStringList(sorted, 1);
  // Equal names keep ascending id order (the map is ordered by id).
  QHash<QString, QList<DovObjectID>> idsByName;
  for (auto it = names.cbegin(); it != names.cend(); ++it)
    idsByName[it.value()].append(it.key());
  QList<DovObjectID> ordered;
  ordered.reserve(candidates.size());
  for (const QString& name : std::as_const(sorted))
    ordered.append(idsByName.value(name));
  return ordered;
}

void QVEXBookmarkNavigator::refresh()
{
  // Work is skipped while hidden, and showEvent catches up later.
  if (!isVisible())
    return;
  const DovObjectID remembered = m_current;
  // Clearing and refilling would otherwise signal a text change, and the slot could move the
  // canvas.
  const QSignalBlocker blockList(m_list);
  m_list->clear();
  DovDoc* doc = m_tracker->currentDocument();
  // Comes before the early return, so that a document without bookmarks is already followed when
  // its first one is added.
  followHistory(doc);
  if (!doc || doc->bookmarks().isEmpty()) {
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    return;
  }
  // The workspace entry carries the invalid id, so goTo finds it with findData like the others. It
  // also means a bookmark's index is at least 1, which the test of found relies on.
  m_list->addItem(tr("Show Workspace"), QVariant::fromValue<qulonglong>(DovObject::INVALID_ID));
  int found = -1;
  int number = 1;
  for (DovObjectID id : listedBookmarks(doc)) {
    DovNode* node = doc->nodeWithID(id);
    m_list->addItem(QStringLiteral("%1: %2").arg(number++).arg(node ? node->name() : QString()),
                    QVariant::fromValue<qulonglong>(id));
    if (id == remembered)
      found = m_list->count() - 1;
  }
  QLineEdit* edit = m_list->lineEdit();
  const QSignalBlocker blockEdit(edit);
  if (found > 0) {
    m_list->setCurrentIndex(found);
    m_previous->setEnabled(true);
    m_next->setEnabled(found != m_list->count() - 1);
  } else {
    // The remembered bookmark is no longer listed, so the choice returns to the workspace without
    // moving the canvas.
    m_current = DovObject::INVALID_ID;
    m_list->setCurrentIndex(0);
    if (edit)
      edit->setText(tr("All"));
    m_previous->setEnabled(false);
    m_next->setEnabled(m_list->count() > 1);
  }
  m_list->recomputeMinimumPopupWidth();
}

void QVEXBookmarkNavigator::followHistory(DovDoc* doc)
{
  DovSuperDocOperationStack* stack = doc && doc->parent() ? doc->parent()->operationStack : nullptr;
  // With the same stack the existing connection stays; connecting again would make each change
  // refresh twice.
  if (m_history == stack)
    return;
  disconnect(m_historyConnection);
  m_history = stack;
  // The queued connection runs refresh from the event loop, after the code that changed the stack
  // has returned. A null stack leaves nothing connected.
  if (stack)
    m_historyConnection = connect(stack, &DovSuperDocOperationStack::currentItemChanged, this,
                                  &QVEXBookmarkNavigator::refresh, Qt::QueuedConnection);
}

void QVEXBookmarkNavigator::updateButtons(int index)
{
  // An index of -1 disables both buttons, and index 0 leaves only Next, if a bookmark follows.
  m_previous->setEnabled(index > 0);
  m_next->setEnabled(index >= 0 && index != m_list->count() - 1);
}

void QVEXBookmarkNavigator::goTo(DovObjectID id)
{
  if (m_list->count() == 0)
    return;
  const int index = m_list->findData(QVariant::fromValue<qulonglong>(id));
  // An id that is not listed changes neither the list nor m_current.
  if (index < 0)
    return;
  {
    // Blocked so that setting the index does not come back here through onTextOrIndexChanged. The
    // scope ends the block before the canvas moves.
    const QSignalBlocker blockList(m_list);
    m_list->setCurrentIndex(index);
    updateButtons(index);
    if (index == 0 && m_list->lineEdit()) {
      const QSignalBlocker blockEdit(m_list->lineEdit());
      m_list->lineEdit()->setText(tr("All"));
    }
  }
  // Remembered even without a canvas, so the next refresh can select it again.
  m_current = id;
  DovCanvas* canvas = m_tracker->currentCanvas();
  if (!canvas)
    return;
  if (id == DovObject::INVALID_ID) {
    canvas->zoomToExtents();
    return;
  }
  canvas->zoomToObject(id, 230);
  canvas->selectObject(id);
}

void QVEXBookmarkNavigator::onNext()
{
  const int index = m_list->findData(QVariant::fromValue<qulonglong>(m_current));
  // If the current id is not listed, this goes to the last entry. From the last entry the target
  // is one past the end, which leads back to the workspace.
  const int target = index < 0 ? m_list->count() - 1 : index + 1;
  // Past the end reads as id 0, the whole workspace's entry.
  const QVariant data = m_list->itemData(target);
  goTo(data.isValid() ? data.toULongLong() : DovObject::INVALID_ID);
}

void QVEXBookmarkNavigator::onPrev()
{
  const int index = m_list->findData(QVariant::fromValue<qulonglong>(m_current));
  // If the current id is not listed, this goes to the first bookmark, at index 1. From the
  // workspace the target is -1, which has no data and so gives the workspace again.
  const int target = index < 0 ? 1 : index - 1;
  const QVariant data = m_list->itemData(target);
  goTo(data.isValid() ? data.toULongLong() : DovObject::INVALID_ID);
}

void QVEXBookmarkNavigator::onTextOrIndexChanged()
{
  const QString text = m_list->currentText();
  // Every entry starts with an empty text, so without this test clearing the box would jump to the
  // workspace.
  if (text.isEmpty())
    return;
  for (int i = 0; i < m_list->count(); ++i) {
    // The first match wins, and entries begin with their number, so typing 1 goes to bookmark 1
    // even when there is a 10.
    if (m_list->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
      goTo(m_list->itemData(i).toULongLong());
      return;
    }
  }
}

void QVEXBookmarkNavigator::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, such as when a minimised window is restored,
  // and need no rebuild.
  if (!event->spontaneous())
    refresh();
}
