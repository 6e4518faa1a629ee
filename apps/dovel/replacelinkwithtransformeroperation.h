#pragma once
// Replaces one feature connection by an AttributeManager placed halfway
// between the two nodes: old source to its first input, its first output to
// the old destination. Attribute connections that rename become rows of its
// ATTR_TABLE ("RENAME_SET_VALUE"). The transformer and both connections keep
// their ids over undo and redo.

#include "dovdocoperation.h"

#include <QString>
#include <memory>

class DovFeatLink;
class ObjectDeleteOperation;
class TransformerInsertOperation;

class ReplaceLinkWithTransformerOperation : public DovDocOperation<DovDoc>
{
public:
  // A null connection makes an operation that changes nothing.
  ReplaceLinkWithTransformerOperation(DovDoc* doc, DovFeatLink* link);
  ~ReplaceLinkWithTransformerOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  QString attributeTable() const { return m_attributeTable; }
  DovObjectID transformerId() const;
  DovObjectID firstLinkId() const { return m_firstLinkId; }
  DovObjectID secondLinkId() const { return m_secondLinkId; }

  // One ATTR_TABLE row per (source name, destination name, source type) that
  // renames; rows of equal names are left out.
  static QString attributeTableFor(const DovFeatLink* link);

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  std::unique_ptr<ObjectDeleteOperation> m_deleteOperation;
  std::unique_ptr<TransformerInsertOperation> m_insertOperation;
  DovObjectID m_firstLinkId = DovObject::INVALID_ID;
  DovObjectID m_secondLinkId = DovObject::INVALID_ID;
  DovObjectID m_sourcePortId = DovObject::INVALID_ID;
  DovObjectID m_destinationPortId = DovObject::INVALID_ID;
  QString m_attributeTable;
};
