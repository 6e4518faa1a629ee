#pragma once
// "Upgrade Selected Transformers...": the upgradable transformers among the
// objects of a context menu of several objects.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QList>
#include <QPointer>

class DovDoc;
class DovSuperDoc;
class DovTransformerNode;

class BatchUpgradeSelectedTransformerAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  BatchUpgradeSelectedTransformerAction(DovDoc* document, const QList<DovObjectID>& ids, QObject* parent);
  ~BatchUpgradeSelectedTransformerAction() override;

  // Whether the selection holds an upgradable transformer (the menu adds
  // the entry only then).
  bool hasTransformers() const { return !m_nodes.isEmpty(); }

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QList<DovTransformerNode*> m_nodes;
  QPointer<DovSuperDoc> m_superDoc;
};
