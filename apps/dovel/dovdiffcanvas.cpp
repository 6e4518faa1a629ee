#include "dovdiffcanvas.h"

#include "dovcanvasscenecontroller.h"
#include "dovdiffblankcanvas.h"
#include "dovdifftabbar.h"
#include "dovdoc.h"
#include "dovobject.h"
#include "dovobjprops.h"
#include "dovtoplevelgraphicsitem.h"
#include "qvexext/qvexthemesettings.h"

DovDiffCanvas::DovDiffCanvas(DovDoc* document, QWidget* parent) : DovCanvas(document, parent)
{
  setObjectName(QStringLiteral("DovDiffCanvas"));
  if (DovCanvasSceneController* controller = sceneController()) {
    // A large scene makes its items in slices, the region in view first:
    // each item gets its mark as it comes, so that no mark waits for the
    // rest of the scene and none is missed.
    connect(controller, &DovCanvasSceneController::topLevelItemMade, this, &DovDiffCanvas::markArrived);
    // Items changed in place by an edit get their marks again.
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

void DovDiffCanvas::updateFilteredObjects(const QList<DovObjectID>& filtered,
                                          const QList<DovObjectID>& unfiltered)
{
  QSet<DovObjectID> hidden = m_filtered;
  for (DovObjectID id : unfiltered)
    hidden.remove(id);
  for (DovObjectID id : filtered)
    hidden.insert(id);
  setFilteredObjects(hidden);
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
// The top-level item of an object, only if the scene has made it: marking
// never makes items (a large scene makes them in slices, and marks follow).
DovTopLevelGraphicsItem* topLevelOf(DovCanvasSceneController* controller, DovObjectID id)
{
  DovGraphicsItem* item = controller ? controller->existingItemForObject(id) : nullptr;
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

int DovDiffCanvas::wantedMark(DovObjectID id) const
{
  const int type = m_changes.value(id, 0);
  return type && m_filtered.contains(id) ? filteredForm(type) : type;
}

void DovDiffCanvas::markChanges()
{
  DovCanvasSceneController* controller = sceneController();
  if (!controller)
    return;
  // Marks of objects no longer changed (or changed otherwise) go first.
  for (auto it = m_marked.begin(); it != m_marked.end();) {
    if (wantedMark(it.key()) == it.value()) {
      ++it;
      continue;
    }
    if (auto* item = topLevelOf(controller, it.key()))
      item->setDiffHighlight(0);
    it = m_marked.erase(it);
  }
  // Items an edit changed in place show theirs again; objects whose items
  // are not made yet are marked when they come.
  for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it)
    if (auto* item = topLevelOf(controller, it.key())) {
      const int mark = wantedMark(it.key());
      item->setDiffHighlight(mark);
      m_marked.insert(it.key(), mark);
    }
}

void DovDiffCanvas::markArrived(DovObjectID id)
{
  auto* item = topLevelOf(sceneController(), id);
  if (!item)
    return;
  // A new item shows nothing yet; one kept and brought back shows what it
  // showed when it went.
  if (const int mark = wantedMark(id)) {
    item->setDiffHighlight(mark);
    m_marked.insert(id, mark);
  } else if (m_marked.remove(id)) {
    item->setDiffHighlight(0);
  }
}

int DovDiffCanvas::highlightOf(DovObjectID id)
{
  // What the item shows, not what was asked for; an object still waiting
  // for its slice is made now, with its mark.
  DovCanvasSceneController* controller = sceneController();
  if (controller && !controller->existingItemForObject(id))
    controller->itemForObject(id);
  auto* item = topLevelOf(controller, id);
  const int wanted = m_marked.value(id, 0);
  return item && wanted && item->highlightStack().contains(wanted) ? wanted : 0;
}

bool DovDiffCanvas::acceptsObjectInteraction(DovObjectID objectId) const
{
  if (isLocked())
    return true;
  DovDoc* doc = document();
  DovObject* object = doc ? doc->objectWithID(objectId) : nullptr;
  if (!object)
    return false;
  // The marks are kept by top-level object: a port or an attribute of a
  // changed transformer belongs to the change.
  const DovObject* top = object->topLevel();
  return m_changes.value(objectId, 0) != 0 || (top && m_changes.value(top->id(), 0) != 0);
}

void DovDiffCanvas::showPropertyView(DovObjectID objectId)
{
  DovDoc* doc = document();
  DovObject* object = doc ? doc->objectWithID(objectId) : nullptr;
  if (!object)
    return;
  emit showPropertyView(object->persistentID(), doc);
}

DovDiffSuperDocView::DovDiffSuperDocView(DovSuperDoc* superDoc, bool readOnly, QWidget* parent)
    : DovSuperDocView(false, superDoc, readOnly, parent), m_readOnly(readOnly)
{
  setTabBar(new DovDiffTabBar(this));
  connect(this, &QTabWidget::currentChanged, this, &DovDiffSuperDocView::removeBlankCanvas);
  const QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  setCanvasBackground(QBrush(
      (readOnly ? theme->diffReadOnlyCanvasBackgroundColour() : theme->diffEditableCanvasBackgroundColour())
          .toQColor()));
}

DovCanvas* DovDiffSuperDocView::createCanvas(DovDoc* doc)
{
  auto* canvas = new DovDiffCanvas(doc, this);
  connect(canvas, qOverload<const DovObjPersistentID&, const DovDoc*>(&DovDiffCanvas::showPropertyView), this,
          &DovDiffSuperDocView::showPropertyView);
  return canvas;
}

void DovDiffSuperDocView::setComparison(const ui::wksp::diff::Workspace* comparison)
{
  if (auto* bar = qobject_cast<DovDiffTabBar*>(tabBar()))
    bar->setComparison(comparison);
}

void DovDiffSuperDocView::addBlankCanvas(const QString& title)
{
  if (m_blankIndex >= 0)
    return;
  auto* blank = new DovDiffBlankCanvas(title, this);
  m_blankIndex = addTab(blank, blank->name());
  setCurrentIndex(m_blankIndex);
}

void DovDiffSuperDocView::removeBlankCanvas(int index)
{
  if (m_blankIndex <= 0 || index == m_blankIndex)
    return;
  QWidget* blank = widget(m_blankIndex);
  m_blankIndex = -1;
  removeTab(indexOf(blank));
  blank->deleteLater();
}

void DovDiffSuperDocView::selectTabByTitle(const QString& title)
{
  for (int i = 0; i < count(); ++i)
    if (auto* canvas = qobject_cast<DovCanvas*>(widget(i));
        canvas && canvas->document() && canvas->document()->title() == title)
      setCurrentIndex(i);
}
