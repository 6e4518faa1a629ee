#pragma once
// Writes a transformer's edited parameter values (and the item renames its
// parameter form reported); undo writes the earlier values back and brings
// back the connections the change removed. Stamps the transformer with the
// build of the edit.

#include "dovdocoperation.h"
#include "dovobjectsnapshot.h"

#include <QHash>
#include <QSizeF>
#include <QString>
#include <optional>

class TransformerEditParmsOperation : public NodeOperation<DovTransformerNode>
{
public:
  // `setThroughDefinition`: the values go through the definition's setter
  // (the details panel) instead of the transformer's (the dialog).
  TransformerEditParmsOperation(DovTransformerNode* node,
                                const std::optional<QHash<QString, QString>>& furtherValues,
                                const QHash<QString, QString>& oldValues,
                                const QHash<QString, QString>& newValues, bool setThroughDefinition,
                                const QHash<QString, QString>& secondRenameTable,
                                const QHash<QString, QString>& firstRenameTable);
  ~TransformerEditParmsOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  QHash<QString, QString> oldValues() const { return m_oldValues; }
  QHash<QString, QString> newValues() const { return m_newValues; }
  int previousBuild() const { return m_previousBuild; }

protected:
  void doOnNode(DovTransformerNode* node) override;
  void undoOnNode(DovTransformerNode* node) override;
  bool refreshesNode() const override { return true; }

private:
  void applyValues(DovTransformerNode* node, const QHash<QString, QString>& values,
                   bool throughDefinition) const;

  std::optional<QHash<QString, QString>> m_furtherValues;
  QHash<QString, QString> m_oldValues;
  QHash<QString, QString> m_newValues;
  DovObjectSnapshot m_snapshot;
  int m_previousBuild = 0;
  bool m_setThroughDefinition = false;
  QSizeF m_savedSize{-1, -1};
  QHash<QString, QString> m_secondRenameTable;
  QHash<QString, QString> m_firstRenameTable;
  // An instance of a custom transformer of the workspace stores only the
  // published parameters it was given: undo puts back its whole list, so a
  // parameter the edit added goes again.
  std::optional<QList<std::pair<QString, QString>>> m_instanceParameters;
};
