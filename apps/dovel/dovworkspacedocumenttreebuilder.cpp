#include "dovworkspacedocumenttreebuilder.h"

#include "dovworkspacedocumenttransformersitem.h"

#include "dovdoc.h"
#include "dovnodes.h"

#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>

DovWorkspaceDocumentTreeBuilder::DovWorkspaceDocumentTreeBuilder(DovDoc* document, QObject* keeper,
                                                                 QObject* parent)
    : QObject(parent), m_keeper(keeper), m_document(keeper ? document : nullptr), m_timer(new QTimer(this))
{
  m_timer->setSingleShot(true);
  m_timer->setInterval(0);
  connect(m_timer, &QTimer::timeout, this, &DovWorkspaceDocumentTreeBuilder::runPass);
  restartWalk();
}

DovWorkspaceDocumentTreeBuilder::~DovWorkspaceDocumentTreeBuilder() = default;

void DovWorkspaceDocumentTreeBuilder::start()
{
  if (!isDone())
    m_timer->start();
}

void DovWorkspaceDocumentTreeBuilder::restartWalk()
{
  m_stage = Stage::Walk;
  m_root.reset();
  m_sorting.clear();
  m_keys.clear();
  m_walk = DovWorkspaceDocumentRootWalk();
  m_objects.clear();
  m_next = 0;
  if (!m_document)
    return;
  m_walk.picture.stamp = m_document->changeStamp();
  m_objects = m_document->getAllObjects();
  m_seenStamp = m_walk.picture.stamp;
}

void DovWorkspaceDocumentTreeBuilder::end()
{
  m_stage = Stage::Done;
  m_timer->stop();
  m_objects.clear();
  emit done();
}

bool DovWorkspaceDocumentTreeBuilder::endedWithTheDocument()
{
  if (m_document && documentKept())
    return false;
  m_root.reset();
  end();
  return true;
}

void DovWorkspaceDocumentTreeBuilder::runPass()
{
  if (isDone() || endedWithTheDocument())
    return;
  ++m_passes;
  // The walk holds the document's objects: a change between passes (an
  // edit, an undo) may have deleted some, and the walk starts again. One
  // that keeps changing gets its tree at once.
  if (holdsObjects() && m_document->changeStamp() != m_seenStamp) {
    if (++m_restarts > kRestartsBeforeWholeBuild) {
      finishNow();
      return;
    }
    restartWalk();
  }
  step(QDeadlineTimer(m_passMilliseconds));
  if (holdsObjects())
    m_seenStamp = m_document->changeStamp();
  if (m_stage == Stage::Done)
    end();
  else
    m_timer->start();
}

void DovWorkspaceDocumentTreeBuilder::step(const QDeadlineTimer& deadline)
{
  switch (m_stage) {
  case Stage::Walk:
    while (m_next < m_objects.size()) {
      DovWorkspaceDocumentRootItem::walkObject(m_document, m_objects.at(m_next++), m_walk);
      if (m_next % 64 == 0 && deadline.hasExpired())
        return;
    }
    m_objects.clear();
    m_root = std::make_unique<DovWorkspaceDocumentRootItem>(m_document, DovWorkspaceDocumentRootOptions(),
                                                            std::move(m_walk));
    m_sortedGroup = AllTransformers;
    m_sorting = m_root->groupTransformers(m_sortedGroup);
    m_keys.clear();
    m_stage = Stage::Sort;
    if (deadline.hasExpired())
      return;
    [[fallthrough]];
  case Stage::Sort:
    if (!sortGroups(deadline))
      return;
    m_stage = Stage::Groups;
    if (deadline.hasExpired())
      return;
    [[fallthrough]];
  case Stage::Groups:
    // Nothing of the document is held past this point but what the groups
    // keep anyway.
    // Every pass makes one group at least.
    if (!m_root->createChildrenUntil(deadline))
      return;
    // The groups of transformers start closed: their rows are made when
    // they are opened.
    m_stage = Stage::Done;
    return;
  case Stage::Done:
    return;
  }
}

bool DovWorkspaceDocumentTreeBuilder::sortGroups(const QDeadlineTimer& deadline)
{
  while (m_sortedGroup <= DisabledTransformers) {
    // One key per transformer, a part at a time; then one sort by the keys.
    while (m_keys.size() < size_t(m_sorting.size())) {
      const int i = int(m_keys.size());
      m_keys.emplace_back(DovNaturalSortKey(m_sorting.at(i)->description()), i);
      if (i % 64 == 63 && deadline.hasExpired())
        return false;
    }
    const bool exact =
        std::all_of(m_keys.begin(), m_keys.end(), [](const auto& key) { return key.first.isExact(); });
    // Texts the keys cannot stand for are left to the group to sort.
    if (exact) {
      std::sort(m_keys.begin(), m_keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      QList<DovTransformerNode*> sorted;
      sorted.reserve(m_sorting.size());
      for (const auto& key : m_keys)
        sorted.append(m_sorting.at(key.second));
      m_root->setSortedGroupTransformers(m_sortedGroup, std::move(sorted));
    }
    m_keys.clear();
    ++m_sortedGroup;
    m_sorting = m_sortedGroup <= DisabledTransformers ? m_root->groupTransformers(m_sortedGroup)
                                                      : QList<DovTransformerNode*>();
    if (deadline.hasExpired() && m_sortedGroup <= DisabledTransformers)
      return false;
  }
  return true;
}

void DovWorkspaceDocumentTreeBuilder::finishNow()
{
  if (isDone() || endedWithTheDocument())
    return;
  if (holdsObjects() && m_document->changeStamp() != m_seenStamp)
    restartWalk();
  step(QDeadlineTimer(QDeadlineTimer::Forever));
  end();
}

std::unique_ptr<DovWorkspaceDocumentRootItem> DovWorkspaceDocumentTreeBuilder::take()
{
  return isDone() ? std::move(m_root) : nullptr;
}
