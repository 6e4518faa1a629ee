#pragma once
// Gives a feature type node the attributes (names and types) and the
// non-GUI definition-line parameter that its dataset now reports for a
// feature type of the same name. The attributes the new schema drops are
// removed with everything that brings them back (value, port, connections,
// id); the attributes it adds keep the ids of the first apply; a revert
// takes the added ones away, puts the dropped ones back and restores the
// old types and parameter.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QStringList>

class AttributeDeleteOperation;
class DovRecordNode;
namespace ui::cmd {
struct SchemaResult;
}

class SchemaUpdateOperation : public NodeOperation<DovRecordNode>
{
public:
  struct SchemaSnapshot
  {
    QStringList attributeNames;
    QStringList attributeTypes; // one per name
    QString deflineParameter;
  };

  // `definition`: the dataset's schema of the feature type of the node's name.
  SchemaUpdateOperation(DovRecordNode* node, const ui::cmd::SchemaResult& definition);
  ~SchemaUpdateOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  bool refreshesNode() const override { return true; }
  const SchemaSnapshot& oldSchema() const { return m_oldSchema; }
  const SchemaSnapshot& newSchema() const { return m_newSchema; }

  // Writes a snapshot's names and types and its parameter into the node.
  static void applySchema(DovRecordNode* node, const SchemaSnapshot& snapshot);

protected:
  void doOnNode(DovRecordNode* node) override;
  void undoOnNode(DovRecordNode* node) override;

private:
  void clearDeletions();

  SchemaSnapshot m_oldSchema;
  SchemaSnapshot m_newSchema;
  // The attributes the last apply dropped, in the order they went.
  QList<AttributeDeleteOperation*> m_deletions;
  // Name -> id of each attribute an apply added.
  QHash<QString, DovObjectID> m_addedIds;
  QList<DovObjectID> m_addedByLastApply;
};
