#pragma once
// Expands or collapses one node (a transformer, a feature type, a custom
// transformer input or output node), optionally bringing it to the front.
// Bookmarks fold their contents through their own collapse and expansion,
// which this operation does not run: a bookmark id is left as it is.

#include "dovdocoperation.h"

class NodeExpandCollapseOperation : public DovObjectOperation<DovObject>
{
public:
  NodeExpandCollapseOperation(DovDoc* doc, DovObjectID id, bool collapse, bool bringToFront);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  bool collapses() const { return m_collapse; }

protected:
  void doItOnObject(DovObject* object) override;
  void undoItOnObject(DovObject* object) override;

private:
  bool m_collapse;
  bool m_bringToFront;
  // The node's z value before and the document's front value, both read at
  // construction.
  double m_oldZ = 0;
  double m_frontZ = 0;
  // Whether the last apply changed the node: a node that already was in the
  // wanted state is left alone by the undo too.
  bool m_changed = false;
};
