#pragma once
// Hides or exposes one attribute; hiding removes its connections first, and
// undo puts them back.

#include "attributedisconnectoperation.h"
#include "dovdocoperation.h"

#include <memory>

class AttributeHideExposeOperation : public DovObjectOperation<DovAttribute>
{
public:
  // Takes ownership of `disconnect` (may be null).
  AttributeHideExposeOperation(DovDoc* doc, DovObjectID attributeId, bool expose,
                               AttributeDisconnectOperation* disconnect);
  ~AttributeHideExposeOperation() override;
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doItOnObject(DovAttribute* attribute) override;
  void undoItOnObject(DovAttribute* attribute) override;

private:
  bool m_expose;
  std::unique_ptr<AttributeDisconnectOperation> m_disconnect;
};
