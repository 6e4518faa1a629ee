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

  // The catalogue holds a newer version of the custom transformer this
  // embedded copy came from (its "VEX_LINKED_TRANSFORMER_VERSION" is older
  // than the catalogue's newest). With `ask`, an upgradable copy is offered
  // to the delegate (upgradeEmbeddedTransformer), and the answer is whether
  // the copy is still older after that.
  bool isUpgradable(bool ask) const;
  // Replaces the content with the catalogue's newest version; IO nodes whose
  // name and kind survive keep their ids, so that the instances keep their
  // ports and connections. Instances lose the ports of vanished IO nodes and
  // gain the new ones. Does nothing when the catalogue has no such version
  // or its text cannot be read.
  void upgrade();

private:
  int m_kind = 2;
};
