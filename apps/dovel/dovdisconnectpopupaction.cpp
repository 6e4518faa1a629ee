/*
 * Reverses an automatic insertion by running a DovReverseOperation on the insertion's own
 * workspace, and checks at trigger time that the insertion still exists and is applied.
 */
#include "dovdisconnectpopupaction.h"

#include "autoinsertoperation.h"
#include "dovreverseoperation.h"

DovDisconnectPopupAction::DovDisconnectPopupAction(AutoInsertOperation* insertion, QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kDisconnect, QString(), QStringLiteral("disconnect"),
                                  parent),
      m_insertion(insertion)
{
  setShortcut(QKeySequence(Qt::Key_Space));
  setShortcutContext(Qt::WidgetShortcut);
  setToolTip(tr("Undo Automatic Connections"));
}

DovDisconnectPopupAction::~DovDisconnectPopupAction() = default;

AutoInsertOperation* DovDisconnectPopupAction::insertion() const { return m_insertion.data(); }

void DovDisconnectPopupAction::onTriggered()
{
  // One reversal, of connections that are in place.
  if (m_used || !m_insertion || !m_insertion->isApplied())
    return;
  // Set before the operation runs, so that a second trigger arriving during execute stops at the
  // test above instead of reversing twice.
  m_used = true;
  (new DovReverseOperation(m_insertion->superDoc(), m_insertion.data()))
      ->execute(tr("Undo Automatic Connection(s)"), false);
  setVisible(false);
}
