#pragma once
// An attribute edit that ends by showing the attribute's port, so that a
// cleared value can be fed by a connection ("Clear Attribute Value"). Undo
// hides the port again when the edit was what showed it.

#include "attributeeditoperation.h"

class AttributeShowPortOperation : public AttributeEditOperation
{
public:
  using AttributeEditOperation::AttributeEditOperation;
  ~AttributeShowPortOperation() override;

protected:
  void doItOnObject(DovAttribute* attribute) override;
  void undoItOnObject(DovAttribute* attribute) override;

private:
  bool m_wasExposed = true;
};
