#include "enabledisablebookmarkaction.h"

#include "dovcanvas.h"
#include "dovfileactions.h"
#include "enabledisableaction.h"

#include "dovnodes.h"
#include "qvexres/qvexresourcemanager.h"

#include <algorithm>

EnableDisableBookmarkAction::EnableDisableBookmarkAction(DovBookmarkNode* bookmark, DovCanvas* canvas,
                                                         QObject* parent)
    : QVEXAbstractToggledAction(QStringLiteral("bookmarkEnDis"), parent), m_bookmark(bookmark),
      m_canvas(canvas)
{
  setCheckable(true);
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericEnableDisable));
  setIconVisibleInMenu(true);
  updateState();
}

void EnableDisableBookmarkAction::updateState()
{
  if (!m_bookmark)
    return;
  const bool holdsEnabled = m_bookmark->containsEnabledObject(false);
  const QString label = m_bookmark->displayName();
  setText(holdsEnabled ? tr("Disable All Objects in '%1'").arg(label)
                       : tr("Enable All Objects in '%1'").arg(label));
  setCheckedSilently(!holdsEnabled);
  dovfileactions::setEnabledIfChanged(this, m_bookmark->canBeEnabled());
}

void EnableDisableBookmarkAction::onToggled(bool)
{
  if (!m_bookmark)
    return;
  const bool enable = !m_bookmark->containsEnabledObject(false);
  QList<DovObjectID> ids;
  if (m_bookmark->sticky()) {
    // A sticky bookmark acts on what it holds, not on what its rectangle
    // covers.
    const QSet<DovObjectID> held = m_bookmark->contents();
    ids = QList<DovObjectID>(held.cbegin(), held.cend());
  } else {
    for (DovObject* object : m_bookmark->containedObjects())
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
