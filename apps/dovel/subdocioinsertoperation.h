#pragma once
// Adds an input, an output or a loop node to a custom transformer's
// definition; a new input takes over the attributes of the definition's
// published input. Built by the Insert menu's input, output and loop actions.

#include "nodeinsertoperation.h"

class SubDocIOInsertOperation : public NodeInsertOperation
{
public:
  // 0 input, 1 output, 2 loop.
  SubDocIOInsertOperation(DovDoc* doc, int ioType);
  ~SubDocIOInsertOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  int ioType() const { return m_ioType; }

protected:
  DovNode* createNode(DovDoc* doc, DovLayout* layout) override;
  bool startsNameEdit() const override { return m_ioType != 2; }

private:
  int m_ioType;
};
