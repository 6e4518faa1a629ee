#pragma once
// The parameter context of one transformer definition: every question a
// transformer's form asks is answered from the definition alone (its file,
// ports, input attributes, version, change log). Base of the transformer
// contexts of the programs, which know the workspace around a transformer
// and answer more.

#include "ui/param/def/iuicontext.h"

class TransformerCfg;

class TransformerModelContext : public ui::param::def::IUIContext
{
public:
  // The definition is not owned and may be null (then every answer is empty).
  explicit TransformerModelContext(const TransformerCfg* definition = nullptr);
  ~TransformerModelContext() override;

  // What getContextFlags answers; creators may overwrite it.
  int flags = 1;

  bool createUserParameter(QWidget* parent, ui::param::def::Parameter& parameter,
                           const QStringList& reservedNames) const override;
  const ui::param::def::Form* getUserParameterForm() const override;
  QStringList getDeploymentParameterNames() const override;
  int getContextFlags() const override;
  // 55 (literals, attribute values, references, expressions, conditionals)
  // for a parameter of the definition that accepts references, else 1.
  int getSupportedValueTypes(const QString& parameterName) const override;
  QString windowTitle() const override;
  // The definition's file ("" for definitions built in code).
  QString filename() const override;
  QMap<QString, QStringList> getSqliteFeatureTypeSchemas() const override;
  // The definition's input attributes over all its input tags (tag order,
  // first occurrence of a name wins).
  QList<vxw::AttributeDef> getAttributeList() const override;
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
  bool getAttributeList(const QString& name, const ui::param::def::Parameter& parameter,
                        QList<vxw::AttributeDef>& out) const override;
  // The keys of the definition's input attributes, sorted.
  QStringList getInputTags() const override;
  void getSourceReaderInfo(QString& format, QString& dataset, QStringList& featureTypes,
                           QStringList& parameters, bool& flag) const override;
  bool reservedQuery() const override;
  bool isTransformerContext() const override;
  QString transformerName() const override;
  QStringList getSourceAttributeNames() const override;
  QStringList getSourceAttributeNames(bool userAttributes, bool formatAttributes) const override;
  QHash<QString, QList<vxw::AttributeDef>> getSourceFeatureTypeAttributes() const override;
  QStringList getAllAttributeNames(bool userAttributes, bool formatAttributes) const override;
  // The value decoded from its parsable form.
  QString unpackValue(const QString& value) const override;
  int getVersion() const override;
  QList<DovVEXFormat*> getDatasetFormats() const override;
  QString getTransformerChangeLog() const override;
  bool supportsLocalization(const QString& parameterName) const override;
  bool localizeWindowTitle() const override;
  // Into the log manager with the source "xformview".
  void logMessage(const QString& message, int severity) const override;
  QString getNamesEncoding() const override;
  QString getOmbrelmapCompatibility() const override;
  bool usesOmbrelReprojectionEngine() const override;
  // The definition's value of the parameter with its references resolved.
  QString getResolvedParameterValue(const QString& name,
                                    ui::param::def::ParamValueEncoding encoding) const override;
  bool supportsWebSelectDisplayValue() const override;

  // The definition the answers come from; the programs' contexts answer
  // their node's current definition.
  virtual const TransformerCfg* getTransformerCfg() const;

private:
  const TransformerCfg* m_definition = nullptr;
};
