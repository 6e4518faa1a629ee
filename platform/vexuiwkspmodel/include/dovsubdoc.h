#pragma once
// The document of a custom transformer definition (embedded in the
// workspace, or the edited document of a custom transformer file); its
// input, output and loop nodes become the ports of its instances.

#include "dovdoc.h"

#include <memory>

class DovSubDocIONode;
class DovSubDoc;

// The definition's network settings.
class SubDocNetwork
{
public:
  explicit SubDocNetwork(DovSubDoc* doc) : m_doc(doc) {}
  // Number of instances in the super document.
  int getInstances() const;
  bool noInputAttributeExposure = false;
  // Some transformer of the definition is flagged blocking in the catalogue.
  bool containsBlockingTransformers() const;
  // "BLOCKED_LOOPING" is yes.
  bool blockedLooping() const;

private:
  DovSubDoc* m_doc;
};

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
  SubDocNetwork* network() const { return m_network.get(); }

  // Brackets an export (recorded).
  void prepareForExport();
  void doneExport();
  bool isExporting() const { return m_exporting; }
  // Publishes parameters of the definition whose GUI line carries the
  // automatic publication mark (user parameters of scope 1).
  void autoPublishParameters();
  // name -> value of the definition's deployment parameters, published
  // (local overrides) and values.
  void publishDeploymentParameters(QHash<QString, QString>& published, QHash<QString, QString>& values);
  // Asks the delegate for the definition's password and compares it (D16);
  // true when there is none or it matches (then passwordCleared()).
  bool promptPassword();
  bool passwordCleared() const { return m_passwordCleared; }
  // Name, category, description or a parameter value contains the query
  // (case-insensitive).
  bool searchText(const QString& query) const;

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
  bool m_exporting = false;
  bool m_passwordCleared = false;
  std::unique_ptr<SubDocNetwork> m_network;
};
