#pragma once
// The enable/disable button of one node's pop-up tool bar: checked while
// the node is disabled; toggling switches the node. The node is held by id
// and found again each time: the tool bar may outlive it (an undo removes
// it while the tool bar is still shown).

#include "qvexext/qvexabstracttoggledaction.h"

#include "dovobject.h"

#include <QPointer>
#include <QString>

class DovNetworkNode;
class DovSuperDoc;

class EnableDisableNodeAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  EnableDisableNodeAction(DovNetworkNode* node, QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  DovNetworkNode* node() const;

  QPointer<DovSuperDoc> m_superDoc;
  QString m_documentTitle;
  DovObjectID m_nodeId = DovObject::INVALID_ID;
};
