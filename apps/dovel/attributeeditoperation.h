#pragma once
// Changes one attribute's definition and value together. A rename goes
// through the feature type's name rules once and the accepted name is kept,
// so undo and later redos work with it. An attribute with an input port
// loses its incoming attribute connections first and gets them back on
// undo; published parameters nothing refers to any more are cleaned up
// after the change.

#include "dovdocoperation.h"

#include "vxw/attributedef.h"

#include <memory>

class AttributeDisconnectOperation;
class DeleteUnreferencedPublishedParametersOperation;

class AttributeEditOperation : public DovObjectOperation<DovAttribute>
{
public:
  // The attribute must exist.
  AttributeEditOperation(DovDoc* doc, DovObjectID attributeId, const vxw::AttributeDef& newDefinition,
                         const QString& newValue);
  ~AttributeEditOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  vxw::AttributeDef newDefinition() const { return m_newDefinition; }
  bool hadInputPort() const { return m_hadInputPort; }

protected:
  void doItOnObject(DovAttribute* attribute) override;
  void undoItOnObject(DovAttribute* attribute) override;

private:
  QString m_newValue;
  QString m_oldValue;
  vxw::AttributeDef m_oldDefinition;
  vxw::AttributeDef m_newDefinition;
  std::unique_ptr<AttributeDisconnectOperation> m_disconnect;
  std::unique_ptr<DeleteUnreferencedPublishedParametersOperation> m_cleanup;
  bool m_hadInputPort = false;
};
