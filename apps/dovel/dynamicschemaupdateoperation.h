#pragma once
// Takes the keywords of removed readers out of the schema-source lists of
// the writer feature types that take their schema dynamically; a feature
// type whose list becomes empty stops being dynamic. The change is made when
// the operation is built (its creator removed the readers); the owning
// delete operation calls doIt and undoIt at its redos and undos.

#include "dovdocoperation.h"

#include <QList>
#include <QStringList>

class DynamicSchemaUpdateOperation : public DovDocOperation<DovMainDoc>
{
public:
  DynamicSchemaUpdateOperation(DovMainDoc* doc, const QStringList& keywords);
  ~DynamicSchemaUpdateOperation() override;

  bool isExecutable() const override { return false; }
  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  QStringList keywords() const { return m_keywords; }
  QList<DovObjectID> featureTypeIds() const;

  void doIt(DovMainDoc* doc) override;
  void undoIt(DovMainDoc* doc) override;

private:
  // What one changed feature type had before the removal, so that undo
  // restores exactly that.
  struct Before
  {
    DovObjectID id = 0;
    QStringList sources;
    bool dynamic = false;
    int attributeDefinition = 0;
    QString name;
  };
  void remove(DovRecordNode* node) const;

  QStringList m_keywords;
  QList<Before> m_featureTypes;
};
