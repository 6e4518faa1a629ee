/*
 * Inserts a transformer on one port or connection, kept as an id, and names the new node once the
 * base insertion has made it.
 */
#include "connecttransformeroperation.h"

#include "transformermgr.h"

ConnectTransformerOperation::ConnectTransformerOperation(DovDoc* doc, const QString& name, bool embedded,
                                                         DovObjectID target, int connectMode,
                                                         const QString& nodeName,
                                                         const QPointF& connectionPoint)
    : TransformerInsertOperation(doc, name, embedded, ITransformerMgr::NEWEST_VERSION, {target},
                                 connectionPoint),
      m_target(target), m_nodeName(nodeName)
{
  setConnectMode(connectMode);
}

ConnectTransformerOperation::~ConnectTransformerOperation() = default;

DovNode* ConnectTransformerOperation::createNode(DovDoc* doc, DovLayout* layout)
{
  // The id is resolved when the node is made, not at construction, so a target deleted in between
  // gives null before anything is inserted.
  DovObject* target = doc->objectWithID(m_target);
  if (!target)
    return nullptr;
  DovNode* node = TransformerInsertOperation::createNode(doc, layout);
  if (!node)
    return nullptr;
  // The target may be gone now (the insertion does not delete it, but stay safe).
  target = doc->objectWithID(m_target);
  // A given name wins; otherwise a port named "Roads" names the node "Roads", while a connection
  // leaves the name the insertion gave.
  if (!m_nodeName.isEmpty())
    node->setName(m_nodeName);
  else if (target && !(target->objectType() & (DovObjProps::FeatureLink | DovObjProps::AttributeLink)))
    node->setName(target->name());
  return node;
}
