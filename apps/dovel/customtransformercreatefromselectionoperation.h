#pragma once
// Turns the objects selected on a canvas into a new custom transformer as
// one history entry: a new definition (sub-document) holding copies of the
// objects, one input or output node per inner port that a connection
// crossing the selection's edge reaches, one instance where the objects were,
// connected to the outside ports (each connection with the breakpoint of the
// crossing connection it stands for), and the objects deleted from the
// document.
// The whole change is made while the operation is built; undo takes the
// instance and its definition away and brings the objects back, redo builds
// it all again from records, under the same ids.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <memory>
#include <vector>

class DovFeatPort;
class DovSubDoc;
class FeatureLinkRecord;
class IONodeRecord;
class ObjectDeleteOperation;
class PasteOperation;

class CustomTransformerCreateFromSelectionOperation : public DovDocOperation<DovDoc>
{
public:
  // publish: the definition's parameters are published and the instance's
  // parameters that carry them refer to deployment parameters.
  // properties: the creation dialog's answers ("TITLE" names the definition).
  CustomTransformerCreateFromSelectionOperation(DovDoc* doc, bool publish,
                                                const QHash<QString, QString>& properties,
                                                const QList<DovObjectID>& selection);
  ~CustomTransformerCreateFromSelectionOperation() override;

  // The change is in place once built: the first application skips redo.
  bool isExecutable() const override { return false; }
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  DovObjectID transformerId() const { return m_transformerId; }
  // Title of the definition made (may differ from "TITLE" when that is taken).
  QString definitionTitle() const { return m_definitionTitle; }
  QPointF position() const { return m_position; }
  // Ids of the input and output nodes and of the connections made.
  QList<DovObjectID> ioNodeIds() const;
  QList<DovObjectID> innerConnectionIds() const;
  QList<DovObjectID> outerConnectionIds() const;

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  // Every node on a downstream path between two members, and every
  // connection between two members, becomes a member.
  bool closeOverPaths(DovObject* node, QSet<DovObject*>& visited);
  bool collectConnections(DovObject* node, QSet<DovObject*>& visited);
  // With the publish flag: publishes the definition's parameters and fills
  // the tables (deployment parameter -> instance parameter, name -> value).
  void publishParameters(DovSubDoc* sub, QHash<QString, QString>& published,
                         QHash<QString, QString>& values) const;
  // The instance catches up with its definition and takes the published
  // parameters; the definition's nodes refresh.
  static void finish(DovSubDoc* sub, DovTransformerNode* instance, const QHash<QString, QString>& published,
                     const QHash<QString, QString>& values);
  static void refreshSubDocumentNodes(DovSubDoc* sub);
  static void applyDeploymentParameters(const QHash<QString, QString>& published,
                                        const QHash<QString, QString>& values, DovTransformerNode* instance);
  DovSubDoc* activateNewDefinition(DovSuperDoc* superDoc);

  QHash<QString, QString> m_properties;
  DovObjectID m_transformerId = DovObject::INVALID_ID;
  QString m_transformerKey;
  QHash<DovObjectID, QString> m_keys;
  // Owned as an extra operation.
  DovSuperDocOperation* m_metadataEdit = nullptr;
  QPointF m_position;
  std::vector<std::unique_ptr<FeatureLinkRecord>> m_outerConnections;
  std::vector<std::unique_ptr<FeatureLinkRecord>> m_innerConnections;
  std::vector<std::unique_ptr<IONodeRecord>> m_ioNodes;
  std::unique_ptr<ObjectDeleteOperation> m_deleteOperation;
  std::unique_ptr<PasteOperation> m_pasteOperation;
  bool m_publish = false;
  QSet<DovObject*> m_moved;
  QString m_definitionTitle;
  QString m_definitionKey;
};
