#pragma once
// Adds one attribute with a name, type and value to a port feature type
// and opens the feature type so the attribute shows; undo removes it and
// folds the feature type back as it was. Only the first redo asks the canvas
// to bring the new attribute into view.

#include "dovdocoperation.h"

class DovAttribute;

class AttributeAddOperation : public DovDocOperation<DovDoc>
{
public:
  AttributeAddOperation(DovDoc* doc, DovObjectID featureTypeId, const QString& name, const QString& value,
                        const QString& type);
  ~AttributeAddOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  // The attribute the last redo made; INVALID_ID before the first.
  virtual DovObjectID attributeId() const { return m_attributeId; }
  virtual DovAttribute* attribute(DovDoc* doc) const;

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  DovObjectID m_attributeId = DovObject::INVALID_ID;
  DovObjectID m_featureTypeId;
  bool m_savedCollapsed = false;
  QString m_name;
  QString m_value;
  QString m_type;
};
