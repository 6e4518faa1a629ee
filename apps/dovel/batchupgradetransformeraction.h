#pragma once
// Upgrades every upgradable transformer of one document: "Upgrade
// Transformer..." for one, "Upgrade All Transformers..." for several.
// Built by the navigator's menu of a document's transformer group.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

class DovDoc;
class DovSuperDoc;
class DovTransformerNode;

class BatchUpgradeTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  BatchUpgradeTransformerAction(DovDoc* document, QObject* parent);
  ~BatchUpgradeTransformerAction() override;

  QList<DovTransformerNode*> transformers() const { return m_nodes; }

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QList<DovTransformerNode*> m_nodes;
  QPointer<DovSuperDoc> m_superDoc;
};
