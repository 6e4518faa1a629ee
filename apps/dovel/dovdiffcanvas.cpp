#include "dovdiffcanvas.h"

#include "dovcanvasscenecontroller.h"
#include "dovobjprops.h"
#include "dovtoplevelgraphicsitem.h"
#include "qvexext/qvexthemesettings.h"

#include <QTimer>

DovDiffCanvas::DovDiffCanvas(DovDoc* document, QWidget* parent) : DovCanvas(document, parent)
{
  setObjectName(QStringLiteral("DovDiffCanvas"));
  // Items made while the scene loads, or made again for a changed object,
  // get their marks when the scene has caught up.
  if (DovCanvasSceneController* controller = sceneController()) {
    connect(controller, &DovCanvasSceneController::loadingChanged, this, [this](bool loading) {
      if (!loading && m_shown)
        markChanges();
    });
    connect(controller, &DovCanvasSceneController::updatesDone, this, [this] {
      if (m_shown)
        markChanges();
    });
  }
}

void DovDiffCanvas::setChanges(const QHash<DovObjectID, int>& changes)
{
  m_changes = changes;
  if (m_shown)
    markChanges();
}

void DovDiffCanvas::setFilteredObjects(const QSet<DovObjectID>& hidden)
{
  if (hidden == m_filtered)
    return;
  m_filtered = hidden;
  if (m_shown)
    markChanges();
}

void DovDiffCanvas::showEvent(QShowEvent* event)
{
  DovCanvas::showEvent(event);
  if (!m_shown) {
    m_shown = true;
    markChanges();
  }
}

namespace {
DovTopLevelGraphicsItem* topLevelOf(DovCanvasSceneController* controller, DovObjectID id)
{
  DovGraphicsItem* item = controller ? controller->itemForObject(id) : nullptr;
  return item ? item->topLevelItem() : nullptr;
}

int filteredForm(int type)
{
  switch (type) {
  case DovObjProps::DiffAddition:
    return DovObjProps::DiffAdditionFiltered;
  case DovObjProps::DiffDeletion:
    return DovObjProps::DiffDeletionFiltered;
  case DovObjProps::DiffModification:
    return DovObjProps::DiffModificationFiltered;
  default:
    return type;
  }
}
} // namespace

void DovDiffCanvas::markChanges()
{
  DovCanvasSceneController* controller = sceneController();
  if (!controller)
    return;
  QHash<DovObjectID, int> wanted;
  for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it)
    wanted.insert(it.key(), m_filtered.contains(it.key()) ? filteredForm(it.value()) : it.value());
  // Marks of objects no longer changed go first.
  for (auto it = m_marked.cbegin(); it != m_marked.cend(); ++it)
    if (!wanted.contains(it.key()))
      if (auto* item = topLevelOf(controller, it.key()))
        item->setDiffHighlight(0);
  m_marked.clear();
  int missing = 0;
  for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
    if (auto* item = topLevelOf(controller, it.key())) {
      item->setDiffHighlight(it.value());
      m_marked.insert(it.key(), it.value());
    } else {
      ++missing;
    }
  }
  // The scene makes its items from the event loop after the first show:
  // the marks follow once they are there.
  if (missing > 0 && m_retries < 100 && !m_retryPending) {
    ++m_retries;
    m_retryPending = true;
    QTimer::singleShot(50, this, [this] {
      m_retryPending = false;
      markChanges();
    });
  } else if (missing == 0) {
    m_retries = 0;
  }
}

int DovDiffCanvas::highlightOf(DovObjectID id)
{
  // What the item shows, not what was asked for.
  auto* item = topLevelOf(sceneController(), id);
  const int wanted = m_marked.value(id, 0);
  return item && wanted && item->highlightStack().contains(wanted) ? wanted : 0;
}

DovDiffSuperDocView::DovDiffSuperDocView(DovSuperDoc* superDoc, bool readOnly, QWidget* parent)
    : DovSuperDocView(false, superDoc, readOnly, parent), m_readOnly(readOnly)
{
  const QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  setCanvasBackground(QBrush(
      (readOnly ? theme->diffReadOnlyCanvasBackgroundColour() : theme->diffEditableCanvasBackgroundColour())
          .toQColor()));
}

DovCanvas* DovDiffSuperDocView::createCanvas(DovDoc* doc) { return new DovDiffCanvas(doc, this); }
