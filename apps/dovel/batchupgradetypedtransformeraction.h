#pragma once
// Upgrades every upgradable transformer of one document that becomes the
// same type as the clicked one: "Upgrade %0 Transformer..." or "Upgrade
// All %0 Transformers...". A list of one shows only where the menu asks
// for it (the navigator), not beside "Upgrade Transformer..." on the canvas.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QList>
#include <QPointer>

class DovDoc;
class DovSuperDoc;
class DovTransformerNode;

class BatchUpgradeTypedTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  BatchUpgradeTypedTransformerAction(DovDoc* document, DovObjectID id, bool showWhenSingle, QObject* parent);
  ~BatchUpgradeTypedTransformerAction() override;

  QList<DovTransformerNode*> transformers() const { return m_nodes; }

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QList<DovTransformerNode*> m_nodes;
  QPointer<DovSuperDoc> m_superDoc;
};
