#include "connectobjectsaction.h"

#include "autoinsertoperation.h"
#include "dovcanvas.h"
#include "objectkinddisplayname.h"
#include "quickconnectoperation.h"

#include "dovdoc.h"
#include "dovports.h"

namespace {

constexpr int kPortBits = DovObjProps::FeaturePort | DovObjProps::AttributePort;

// The object when it is a port, else null (an object of another kind
// counts as absent).
DovPort* portWithId(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  if (!object || (object->objectType() & ~DovObjProps::PortMask) != 0 || object->objectType() == 0)
    return nullptr;
  return dynamic_cast<DovPort*>(object);
}

} // namespace

ConnectObjectsAction::ConnectObjectsAction(DovCanvas* canvas, const DovObjProps* fromObject,
                                           const DovObjProps* toObject, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ConnectObjects"), parent), m_canvas(canvas)
{
  if (fromObject) {
    m_fromId = fromObject->objectId();
    m_fromKind = fromObject->objectType();
  }
  m_fromKindName = objectKindDisplayName(fromObject);
  if (toObject) {
    m_toId = toObject->objectId();
    m_toKind = toObject->objectType();
  }
  updateState();
}

ConnectObjectsAction::~ConnectObjectsAction() = default;

void ConnectObjectsAction::updateState()
{
  const bool enabled = m_canvas && !m_canvas->isLocked();
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void ConnectObjectsAction::onTriggered()
{
  // Triggered directly by the scene controller whatever its enabled state:
  // the lock is checked here, so that no path connects on a locked canvas.
  if (!m_canvas || m_canvas->isLocked())
    return;
  DovDoc* doc = m_canvas->document();
  if (!doc)
    return;
  const QString text = tr("Connect %1").arg(m_fromKindName);
  if ((m_fromKind & m_toKind & kPortBits) != 0) {
    auto* op = new QuickConnectOperation(doc, portWithId(doc, m_fromId), portWithId(doc, m_toId));
    op->execute(text, false);
    return;
  }
  auto* op = new AutoInsertOperation(doc, m_fromId, {m_toId});
  op->execute(text, false);
}
