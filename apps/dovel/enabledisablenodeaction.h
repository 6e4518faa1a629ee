#pragma once
// The enable/disable button of one node's pop-up tool bar: checked while
// the node is disabled; toggling switches the node.

#include "qvexext/qvexabstracttoggledaction.h"

class DovNetworkNode;

class EnableDisableNodeAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  EnableDisableNodeAction(DovNetworkNode* node, QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  DovNetworkNode* m_node;
};
