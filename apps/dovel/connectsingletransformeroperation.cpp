/*
 * Feeds several output ports into one new transformer: the constructor hands the middle port to
 * the base insertion through m_selection, and createNode queues a quick connection from each
 * remaining port to the new transformer's first input.
 */
#include "connectsingletransformeroperation.h"

#include "quickconnectoperation.h"

#include "dovports.h"
#include "transformermgr.h"

ConnectSingleTransformerOperation::ConnectSingleTransformerOperation(DovDoc* doc, const QString& name,
                                                                     bool embedded,
                                                                     const QList<DovObjectID>& ports,
                                                                     int connectMode)
    : TransformerInsertOperation(doc, name, embedded, ITransformerMgr::NEWEST_VERSION, {}),
      m_furtherPorts(ports)
{
  setConnectMode(connectMode);
  // The port is taken out of the list, so createNode does not connect it a second time: of the
  // ports A, B, C, index 3 / 2 = 1 picks B and leaves A and C. An empty list leaves m_selection as
  // it was.
  if (!m_furtherPorts.isEmpty())
    m_selection = {m_furtherPorts.takeAt(m_furtherPorts.size() / 2)};
}

ConnectSingleTransformerOperation::~ConnectSingleTransformerOperation() = default;

DovNode* ConnectSingleTransformerOperation::createNode(DovDoc* doc, DovLayout* layout)
{
  DovNode* node = TransformerInsertOperation::createNode(doc, layout);
  auto* transformer = dynamic_cast<DovNetworkNode*>(node);
  if (!transformer)
    return node;
  const QList<DovFeatPort*> inputs = transformer->inputs();
  if (inputs.isEmpty() || !inputs.first())
    return node;
  for (DovObjectID id : std::as_const(m_furtherPorts)) {
    DovObject* object = doc->objectWithID(id);
    if (!object || !dovKindWithin(object->objectType(), DovObjProps::PortMask))
      continue;
    if (auto* port = dynamic_cast<DovFeatPort*>(object))
      addExtraOperation(new QuickConnectOperation(doc, port, inputs.first(), {}));
  }
  return node;
}
