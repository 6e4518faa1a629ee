/*
 * Duplicates either a fixed set of objects or whatever is selected when the command fires. The
 * constructor reduces the given records to ids, since only ids are kept, and also decides
 * visibility. updateState and onTriggered use those ids and turn to the canvas selection when
 * there are none.
 */
#include "duplicateaction.h"

#include "dovcanvas.h"
#include "objectduplicateoperation.h"
#include "restrictedfeaturetypes.h"

#include "dovdoc.h"

#include <QGraphicsScene>
#include <QKeySequence>

namespace {

// Kinds the duplicate copies: nodes and feature connections.
constexpr int kDuplicatedKinds = DovObjProps::NodeMask | DovObjProps::FeatureLink;

} // namespace

DuplicateAction::DuplicateAction(DovCanvas* canvas, const QList<const DovObjProps*>& objectRecords,
                                 QObject* owner)
    : QVEXAbstractTriggeredAction(tr("Dup&licate"), QStringLiteral("NodeDuplicate"), owner), m_canvas(canvas)
{
  // Visibility and the id list are decided separately. A record for a connection adds its id but
  // does not make the action visible; a node among the records does, and then both are copied.
  bool visible = objectRecords.isEmpty();
  for (const DovObjProps* record : objectRecords) {
    if (!record)
      continue;
    const int kind = record->objectType();
    // A reader feature type offers output ports: it is not duplicated here.
    if (kind == DovObjProps::RecordNode && record->property(DovObjProps::PropHasOutputSide).toBool())
      continue;
    if (dovKindWithin(kind, kDuplicatedKinds))
      m_ids << record->objectId();
    if (dovKindWithin(kind, DovObjProps::NodeMask))
      visible = true;
  }
  setShortcut(QKeySequence(tr("Ctrl+D")));
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // Only an action built without records depends on the selection, so only that one needs to hear
  // of its changes.
  if (m_canvas && m_canvas->scene() && objectRecords.isEmpty())
    m_selectionConnection =
        connect(m_canvas->scene(), &QGraphicsScene::selectionChanged, this, &DuplicateAction::updateState);
  setVisible(visible);
  updateState();
}

void DuplicateAction::updateState()
{
  const bool enable = m_canvas && !m_canvas->isLocked() && (!m_ids.isEmpty() || m_canvas->hasSelection());
  if (enable != isEnabled())
    setEnabled(enable);
  if (enable)
    updateRestrictedState(m_canvas, m_ids, this, RestrictedDuplicate);
}

void DuplicateAction::onTriggered()
{
  if (!m_canvas || !m_canvas->document() || m_canvas->isLocked())
    return;
  QList<DovObjectID> ids = m_ids;
  // The selection is read at the moment of the trigger, not when the action was last updated.
  if (ids.isEmpty())
    for (const DovObjProps* record : m_canvas->selectedObjects())
      ids << record->objectId();
  if (ids.isEmpty())
    return;
  m_canvas->commitPendingEdits();
  filterRestrictedFeatureTypes(m_canvas, ids, RestrictedDuplicate);
  auto* op = new ObjectDuplicateOperation(m_canvas->document(), ids);
  op->execute(tr("Duplicate Selected Objects"), false);
}
