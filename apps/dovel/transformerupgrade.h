#pragma once
// The two procedures behind the upgrade commands: one transformer (with a
// review of its parameters) and a batch (silently reviewed, one history
// entry). Both confirm with the user, can back the workspace up first,
// show the results and can write a report.

#include <QList>
#include <QString>

class DovSuperDoc;
class DovTransformerNode;

namespace transformerupgrade {

// Upgradable: a newer version exists or the transformer is deprecated.
bool isUpgradable(DovTransformerNode* node);
// The upgrade type name: the transformer it becomes.
QString upgradeTypeName(const DovTransformerNode* node);

// The upgradable nodes of a list, in list order (null entries skipped);
// with a type name only those that become that type.
QList<DovTransformerNode*> upgradableTransformers(const QList<DovTransformerNode*>& nodes,
                                                  const QString& typeName = QString());
// The nodes in topological order.
QList<DovTransformerNode*> orderForUpgrade(const QList<DovTransformerNode*>& nodes);

void upgradeSingleTransformer(DovTransformerNode* node, DovSuperDoc* superDoc, const QString& scopeLabel);
void upgradeTransformers(const QList<DovTransformerNode*>& nodes, DovSuperDoc* superDoc,
                         const QString& scopeLabel);

} // namespace transformerupgrade
