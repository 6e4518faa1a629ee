#pragma once
// Remembers the attribute connections at one attribute's port and removes
// them or puts them back under their recorded ids. A building block: the
// owning operations call doIt and undoIt from their own steps.

#include "attributelinkrecord.h"
#include "dovdocoperation.h"

#include <QList>

class AttributeDisconnectOperation : public DovDocOperation<DovDoc>
{
public:
  explicit AttributeDisconnectOperation(DovAttribute* attribute);
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  QList<AttributeLinkRecord> records() const { return m_records; }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QList<AttributeLinkRecord> m_records;
};
