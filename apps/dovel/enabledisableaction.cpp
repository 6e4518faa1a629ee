/*
 * Switches canvas objects on or off in two forms that share one trigger path. The canvas form
 * keeps no ids and reads the selection at the click; the list form filters its ids at construction
 * and carries a fixed mode. onTriggered sorts the objects into an enabled and a disabled set,
 * derives the direction from the mode and those sets, and passes only the objects that need
 * changing to one operation. Bookmarks are not switched themselves: a selected one stands for its
 * contents.
 */
#include "enabledisableaction.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovenabledisableobjectoperation.h"
#include "dovfileactions.h"
#include "dovgraphicsitem.h"
#include "restrictedfeaturetypes.h"

#include "dovdoc.h"
#include "dovnodes.h"

#include <QKeySequence>

#include <QSet>
#include <algorithm>

EnableDisableAction::EnableDisableAction(DovCanvas* canvas)
    : QVEXAbstractTriggeredAction(QStringLiteral("ToggleEnableDisableObjects"), canvas), m_canvas(canvas)
{
  setShortcut(QKeySequence(tr("Ctrl+E")));
  updateState();
}

EnableDisableAction::EnableDisableAction(DovCanvas* canvas, const QList<DovObjectID>& ids, int kindMask,
                                         bool enable, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("EnableDisableObjects"), parent), m_canvas(canvas),
      m_mode(enable ? Enable : Disable)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  bool dropped = false;
  for (DovObjectID id : ids) {
    DovObject* object = doc ? doc->objectWithID(id) : nullptr;
    // Missing objects, objects that cannot be switched and bookmarks are passed over without
    // counting as dropped, so they do not affect the wording below.
    if (!object || !object->canBeEnabled() || object->objectType() == DovObjProps::Bookmark)
      continue;
    // Dropped means the object could be switched but is already in the wanted state or outside the
    // mask. Enabling 4 (disabled) and 7 (enabled) keeps 4 and sets dropped, so the text becomes
    // "Enable Objects" or "Enable Connections" and the shortcut is left off.
    if (object->isEnabled() == enable || !dovKindWithin(object->objectType(), kindMask)) {
      dropped = true;
      continue;
    }
    m_ids << id;
  }
  // Hiding matters here: with no ids, onTriggered would take the selection instead of a list.
  if (m_ids.isEmpty()) {
    setVisible(false);
    return;
  }
  bool withShortcut = true;
  // The bookmark wording is tested first, so it applies, with its shortcut, even when some
  // contents were dropped.
  if (kindMask == kBookmarkContentsMask) {
    setText(enable ? tr("E&nable All Objects in Bookmark") : tr("D&isable All Objects in Bookmark"));
  } else if (dropped) {
    withShortcut = false;
    if (kindMask & (DovObjProps::FeatureLink | DovObjProps::AttributeLink))
      setText(enable ? tr("Enable Connections") : tr("Disable Connections"));
    else
      setText(enable ? tr("Enable Objects") : tr("Disable Objects"));
  } else {
    setText(enable ? tr("E&nable") : tr("D&isable"));
  }
  if (withShortcut)
    setShortcut(QKeySequence(tr("Ctrl+E")));
  updateState();
}

void EnableDisableAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
  if (m_canvas && m_canvas->document() && m_canvas->document()->isDataVirtualizationWorkspace())
    updateRestrictedState(m_canvas, m_ids, this, RestrictedDisable);
}

void EnableDisableAction::onTriggered()
{
  if (!m_canvas || m_canvas->isLocked())
    return;
  DovDoc* doc = m_canvas->document();
  if (!doc)
    return;
  QSet<DovObjectID> enabledSet;
  QSet<DovObjectID> disabledSet;
  // The present state is read at the click. An object of the list form that reached the wanted
  // state since the menu was built lands in the other set and is left out.
  auto sortObject = [&](DovObject* object) {
    if (object && object->canBeEnabled())
      (object->isEnabled() ? enabledSet : disabledSet).insert(object->id());
  };
  const QList<const DovObjProps*> selected = m_canvas->selectedObjects();
  if (!m_ids.isEmpty()) {
    for (DovObjectID id : std::as_const(m_ids))
      sortObject(doc->objectWithID(id));
  } else {
    for (const DovObjProps* record : selected) {
      const DovObjectID id = record->objectId();
      // An object may already have been sorted as part of a selected bookmark; it is not examined
      // again.
      if (enabledSet.contains(id) || disabledSet.contains(id))
        continue;
      if (record->objectType() == DovObjProps::Bookmark) {
        QList<DovObject*> contents;
        // A sticky bookmark lists its contents by id in the record, while for others the node is
        // asked what it contains. Ids that no longer resolve give null entries, which the loop
        // below skips.
        if (record->property(DovObjProps::PropSticky).toBool()) {
          const auto held = record->property(DovObjProps::PropContents).value<QList<DovObjectID>>();
          for (DovObjectID heldId : held)
            contents << doc->objectWithID(heldId);
        } else if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(id))) {
          const QSet<DovObject*> contained = bookmark->containedObjects();
          contents = QList<DovObject*>(contained.cbegin(), contained.cend());
        }
        // A bookmark inside a bookmark is skipped, and its own contents are not followed.
        for (DovObject* object : std::as_const(contents))
          if (object && object->objectType() != DovObjProps::Bookmark)
            sortObject(object);
        continue;
      }
      if (record->property(DovObjProps::PropSwitchable).toBool())
        (record->property(DovObjProps::PropEnabled).toBool() ? enabledSet : disabledSet).insert(id);
    }
  }
  // In toggle mode one disabled object is enough to enable. With 3 and 5 enabled and 8 disabled,
  // only 8 is passed on; with all three enabled, the direction is to disable them.
  const bool enable = m_mode == Enable || (m_mode == Toggle && !disabledSet.isEmpty());
  QList<DovObjectID> ids;
  if (enable) {
    ids = QList<DovObjectID>(disabledSet.cbegin(), disabledSet.cend());
  } else {
    // The filter for restricted feature types applies to disabling only, and may take ids out of
    // the set before the list is made.
    filterRestrictedFeatureTypeSet(m_canvas, enabledSet, RestrictedDisable);
    ids = QList<DovObjectID>(enabledSet.cbegin(), enabledSet.cend());
  }
  // Sets iterate in no fixed order; ids in ascending order keep the
  // history's operations the same from run to run.
  std::sort(ids.begin(), ids.end());
  (new DovEnableDisableObjectOperation(doc, ids, enable))
      ->execute(enable ? tr("Enable Objects") : tr("Disable Objects"), false);

  // Bookmarks show whether they hold enabled objects.
  for (const DovObjProps* record : m_canvas->selectedObjects())
    if (record->objectType() == DovObjProps::Bookmark && doc->nodeWithID(record->objectId()))
      if (DovGraphicsItem* item = m_canvas->sceneController()->itemForObject(record->objectId()))
        item->announceInfo(item->objectInfo());
}
