#include "enabledisablebookmarkaction.h"

#include "dovcanvas.h"
#include "dovfileactions.h"
#include "enabledisableaction.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexres/qvexresourcemanager.h"

#include <algorithm>

EnableDisableBookmarkAction::EnableDisableBookmarkAction(DovBookmarkNode* bookmark, DovCanvas* canvas,
                                                         QObject* parent)
    : QVEXAbstractToggledAction(QStringLiteral("bookmarkEnDis"), parent),
      m_bookmarkId(bookmark ? bookmark->id() : DovObject::INVALID_ID), m_canvas(canvas)
{
  setCheckable(true);
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericEnableDisable));
  setIconVisibleInMenu(true);
  updateState();
}

DovBookmarkNode* EnableDisableBookmarkAction::bookmark() const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovNode* node = doc ? doc->nodeWithID(m_bookmarkId) : nullptr;
  return node && node->objectType() == DovObjProps::Bookmark ? static_cast<DovBookmarkNode*>(node) : nullptr;
}

void EnableDisableBookmarkAction::updateState()
{
  DovBookmarkNode* target = bookmark();
  if (!target)
    return;
  const bool holdsEnabled = target->containsEnabledObject(false);
  const QString label = target->displayName();
  setText(holdsEnabled ? tr("Disable All Objects in '%1'").arg(label)
                       : tr("Enable All Objects in '%1'").arg(label));
  setCheckedSilently(!holdsEnabled);
  dovfileactions::setEnabledIfChanged(this, target->canBeEnabled());
}

void EnableDisableBookmarkAction::onToggled(bool)
{
  DovBookmarkNode* target = bookmark();
  if (!target)
    return;
  const bool enable = !target->containsEnabledObject(false);
  QList<DovObjectID> ids;
  if (target->sticky()) {
    // A sticky bookmark acts on what it holds, not on what its rectangle
    // covers.
    const QSet<DovObjectID> held = target->contents();
    ids = QList<DovObjectID>(held.cbegin(), held.cend());
  } else {
    for (DovObject* object : target->containedObjects())
      ids << object->id();
  }
  std::sort(ids.begin(), ids.end());
  {
    EnableDisableAction action(m_canvas, ids, EnableDisableAction::kBookmarkContentsMask, enable, nullptr);
    if (action.isVisible())
      action.activate(QAction::Trigger);
  }
  updateState();
}
