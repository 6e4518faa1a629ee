#pragma once
// Base of the batch-upgrade actions that work on one list of transformers
// made when the action is built: triggered, the list is upgraded in the
// upgrade order under the action's scope label, with its report and backup.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>
#include <QPointer>

class DovDoc;
class DovSuperDoc;
class DovTransformerNode;

class BatchUpgradeListAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ~BatchUpgradeListAction() override;

  QList<DovTransformerNode*> transformers() const { return m_nodes; }
  // Whether the list holds an upgradable transformer.
  bool hasTransformers() const { return !m_nodes.isEmpty(); }

public slots:
  void updateState() override {}
  void onTriggered() override;

protected:
  BatchUpgradeListAction(const QString& identifier, DovDoc* document, QObject* parent);
  void setTransformers(const QList<DovTransformerNode*>& nodes) { m_nodes = nodes; }
  // Names the upgrade in the report and the backup ("All", "Selection", a
  // type name).
  virtual QString scopeLabel() const = 0;

private:
  QList<DovTransformerNode*> m_nodes;
  QPointer<DovSuperDoc> m_superDoc;
};
