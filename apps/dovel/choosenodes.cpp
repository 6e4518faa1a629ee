#include "choosenodes.h"

#include "runparameterdialog.h"

#include "dovnodes.h"

#include <QMap>

namespace {
template <typename Node>
Node* chooseByName(const QString& title, const QString& label, const QList<Node*>& candidates)
{
  // QMap keeps the names in ascending case-sensitive order; a later
  // candidate of the same name replaces the earlier one.
  QMap<QString, Node*> byName;
  for (Node* node : candidates)
    if (node)
      byName.insert(node->displayName(), node);
  if (byName.isEmpty())
    return nullptr;
  QString chosen = byName.firstKey();
  if (!promptForChoice(title, label, byName.keys(), chosen, title))
    return nullptr;
  return byName.value(chosen, nullptr);
}
} // namespace

DovRecordNode* chooseFeatureType(const QString& title, const QString& label,
                                 const QList<DovRecordNode*>& candidates)
{
  return chooseByName(title, label, candidates);
}

DovTransformerNode* chooseTransformer(const QString& title, const QString& label,
                                      const QList<DovTransformerNode*>& candidates)
{
  return chooseByName(title, label, candidates);
}
