/*
 * Turns a trigger into one ConnectTransformerOperation that inserts a Junction at the stored
 * point. The target is the one given at construction or, when that is invalid, the single selected
 * object; a feature type is then swapped for its port. The canvas is held by a QPointer and tested
 * before use, since it can be deleted before the action.
 */
#include "insertjunctionaction.h"

#include "connectports.h"
#include "connecttransformeroperation.h"
#include "dovcanvas.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovports.h"

namespace {
// True when kind has at least one bit and none outside the mask. With mask 6, kind 4 passes, 5
// fails because of bit 1, and 0 is refused outright.
bool kindWithin(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }
constexpr int kNodeKinds =
    DovObjProps::Bookmark | DovObjProps::SubDocIONode | DovObjProps::RecordNode | DovObjProps::Transformer;
} // namespace

InsertJunctionAction::InsertJunctionAction(DovCanvas* canvas, const QPointF& insertionPoint,
                                           DovObjectID target, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Insert &Junction"), QStringLiteral("PortInsertJunction"),
                                  parent ? parent : static_cast<QObject*>(canvas)),
      m_canvas(canvas), m_target(target), m_insertionPoint(insertionPoint)
{
  setShortcut(QKeySequence(tr("Ctrl+Shift+J")));
  updateState();
}

InsertJunctionAction::~InsertJunctionAction() = default;

void InsertJunctionAction::updateState()
{
  const bool enabled = canvasAcceptsEdits(m_canvas);
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void InsertJunctionAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  // Repeats the test of updateState, because the enabled state may be out of date by the time of
  // the trigger.
  if (!doc || !canvasAcceptsEdits(m_canvas))
    return;
  if (m_target == DovObject::INVALID_ID) {
    const QList<const DovObjProps*> selected = m_canvas->selectedObjects();
    if (selected.size() != 1 || !selected.first())
      return;
    const int kind = selected.first()->objectType();
    if (kindWithin(kind, kNodeKinds) || kind == DovObjProps::FeatureLink || kind == DovObjProps::FeaturePort)
      m_target = selected.first()->objectId();
  }
  // The operation is given the port's id in place of the feature type's; a feature type without a
  // port keeps its own id.
  if (m_target != DovObject::INVALID_ID) {
    DovObject* object = doc->objectWithID(m_target);
    if (object && object->objectType() == DovObjProps::FeatureType)
      if (auto* featureType = dynamic_cast<DovFeatureType*>(object); featureType && featureType->port())
        m_target = featureType->port()->id();
  }
  auto* op = new ConnectTransformerOperation(doc, QStringLiteral("Junction"), false, m_target, 2,
                                             QStringLiteral("Junction"), m_insertionPoint);
  // Once used, an instance built for one object follows the selection.
  m_target = DovObject::INVALID_ID;
  op->execute(tr("Insert Junction on port"), false);
}
