#pragma once
// The parameter-form context of one transformer node: user and deployment
// parameters of its document, attributes arriving on its inputs (with types
// converted for a target format), what feeds it upstream, the workspace's
// feature types as SQLite tables, and the feature caches on its inputs.
// It keeps the node's id, never the node: every answer finds the node
// again and falls back to an empty answer when it is gone.

#include "ui/xform/view/uicontext.h"

#include "dovobject.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

class DovDoc;
class DovMainDoc;
class DovNetworkNode;
class DovRecordNode;
class DovTransformerNode;

class DovTransformerUIContext : public ui::xform::view::UIContext
{
public:
  explicit DovTransformerUIContext(DovTransformerNode* node);
  ~DovTransformerUIContext() override;

  // The node, found again by id; null when it is gone.
  DovTransformerNode* transformerNode() const;
  DovDoc* document() const { return m_document; }
  // Deletes every converted type the caches hold and empties them.
  void clearTypeCaches() const;

  // The attribute names and types stored in the feature caches, in order
  // and each name once (the first file's type wins). Read once per set of
  // files as they are on disk: a cache rewritten by a later run (another
  // size or modification time) is read again.
  static QPair<QStringList, QStringList> readCachedSchemas(const QStringList& files);

  bool createUserParameter(QWidget* parent, ui::param::def::Parameter& parameter,
                           const QStringList& reservedNames) const override;
  const ui::param::def::Form* getUserParameterForm() const override;
  // The user parameters defined from the form's fields since the last
  // take; the form only refers to them, the edit that applies it adds them.
  QList<ui::param::def::Parameter> takeCreatedParameters() const;
  QStringList getDeploymentParameterNames() const override;
  QString windowTitle() const override;
  QMap<QString, QStringList> getSqliteFeatureTypeSchemas() const override;
  QList<vxw::AttributeDef> getInputAttributeList(const QString& inputTag) const override;
  std::vector<ui::param::def::InputFeatureCache> getInputFeatureCaches() const override;
  QPair<QStringList, QStringList> getInputCacheFileLists() const override;
  QPair<QStringList, QStringList>
  getCacheFileLists(const std::vector<ui::param::def::InputFeatureCache>& caches) const override;
  std::array<QStringList, 4>
  splitCacheFiles(const std::vector<ui::param::def::InputFeatureCache>& caches) const override;
  QList<vxw::AttributeDef> getTypedAttributeList(VEXDataTypeMgr* target) const override;
  QList<vxw::AttributeDef> getTypedInputAttributeList(const QString& inputTag,
                                                      VEXDataTypeMgr* target) const override;
  const AttributeType* getAttributeType(const QString& name) const override;
  const AttributeType* getInputAttributeType(const QString& inputTag, const QString& name) const override;
  int queryTransformerParameter(const QString& name, int argument, bool flag) const override;
  void getConnectionParameters(QString& first, QString& second, QString& third) const override;
  void getSourceReaderInfo(QString& format, QString& dataset, QStringList& featureTypes,
                           QStringList& parameters, bool& flag) const override;
  bool isTransformerContext() const override;
  QStringList getSourceAttributeNames() const override;
  QStringList getSourceAttributeNames(bool userAttributes, bool formatAttributes) const override;
  QHash<QString, QList<vxw::AttributeDef>> getSourceFeatureTypeAttributes() const override;
  QStringList getAllAttributeNames(bool userAttributes, bool formatAttributes) const override;
  QList<DovVEXFormat*> getDatasetFormats() const override;
  QString getTransformerChangeLog() const override;
  void logMessage(const QString& message, int severity) const override;
  QString getNamesEncoding() const override;
  QString getOmbrelmapCompatibility() const override;
  bool usesOmbrelReprojectionEngine() const override;
  QString getResolvedParameterValue(const QString& name,
                                    ui::param::def::ParamValueEncoding encoding) const override;
  const TransformerCfg* getTransformerCfg() const override;
  bool isParameterReference(const QString& parameterName, QString& referencedName) const override;

private:
  using TypeTable = QHash<QString, AttributeType*>;
  DovMainDoc* mainDocument() const;
  // The attribute names of the nodes' feature types (format attributes of
  // their datasets, user attributes of their own) plus the FeatureWriter
  // attributes downstream, sorted, each once.
  QStringList collectAttributeNames(const QList<DovRecordNode*>& nodes, bool userAttributes,
                                    bool formatAttributes) const;

  DovObjectID m_nodeId;
  DovDoc* m_document; // not owned
  mutable TypeTable m_attributeTypeCache;
  mutable QHash<QString, TypeTable> m_inputAttributeTypeCache;
  mutable QString m_typeCacheFormat;
  mutable QList<ui::param::def::Parameter> m_createdParameters;
};
