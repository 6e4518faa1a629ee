#pragma once
// The document of a custom transformer definition (embedded in the
// workspace, or the edited document of a custom transformer file); its
// input, output and loop nodes become the ports of its instances.

#include "dovdoc.h"

class DovSubDocIONode;

class DovSubDoc : public DovDoc
{
public:
  DovSubDoc(DovSuperDoc* parent, const QString& title);
  ~DovSubDoc() override;

  // 2 embedded custom transformer, 3 linked custom transformer.
  int subDocKind() const;
  void setSubDocKind(int kind);

  // 0 input (one output port), 1 output (one input port), 2 loop.
  DovSubDocIONode* addSubDocIONode(int ioType, DovObjectID id = 0);
  QList<DovSubDocIONode*> subDocNodes(bool inputs, bool outputs) const;
  QList<DovSubDocIONode*> getLoopIONodeList() const;
  int numLoopNodes() const;
  // Instances of this definition in the super document.
  int instanceCount() const;

private:
  int m_kind = 2;
};
