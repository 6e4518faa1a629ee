/*
 * Copies a node's id, name, type and position, so that recreate needs no pointer to the old node,
 * which may be gone by then. capture must run first and needs a non-null node.
 */
#include "ionoderecord.h"

#include "dovnodes.h"
#include "dovsubdoc.h"

void IONodeRecord::capture(const DovSubDocIONode* node)
{
  nodeId = node->id();
  name = node->name();
  ioType = quint8(node->ioType());
  position = node->position();
}

DovObjectID IONodeRecord::recreate(DovSubDoc* subDoc) const
{
  if (!subDoc)
    return 0;
  DovSubDocIONode* node = subDoc->addSubDocIONode(ioType, nodeId);
  if (!node)
    return 0;
  node->setName(name);
  node->setPosition(position);
  return node->id();
}
