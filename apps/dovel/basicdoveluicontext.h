#pragma once
// The basic answers to a parameter form's questions about the workspace:
// a title, the workspace's user and deployment parameters when a parameter
// manager is given, and the neutral answer everywhere else. Base of the
// global parameter, feature type, dataset and node contexts; the dialog
// runners make one from a title alone.

#include "ui/param/def/iuicontext.h"
#include "ui/param/def/parameter.h"

#include <QList>
#include <QString>

class GlobalParameterMgr;

class BasicDovelUIContext : public ui::param::def::IUIContext
{
public:
  // The flags are 5 with a parameter manager, 1 without.
  BasicDovelUIContext(const QString& title, GlobalParameterMgr* parameterManager);
  ~BasicDovelUIContext() override;

  GlobalParameterMgr* parameterManager() const { return m_parameterManager; }
  QString title() const { return m_title; }
  // For the caller that reports another kind of context (the breakpoint
  // editor); the flags are otherwise fixed at construction.
  void setContextFlags(int flags) { m_contextFlags = flags; }

  // Fills a definition from the user's dialog and keeps it: the caller adds
  // the kept definitions in the same history entry as the edit using them.
  bool createUserParameter(QWidget* parent, ui::param::def::Parameter& parameter,
                           const QStringList& reservedNames) const override;
  // The definitions made since the last call, oldest first.
  QList<ui::param::def::Parameter> takeCreatedParameters() const;
  const ui::param::def::Form* getUserParameterForm() const override;
  QStringList getDeploymentParameterNames() const override;
  int getContextFlags() const override;
  int getSupportedValueTypes(const QString& parameterName) const override;
  QString windowTitle() const override;
  QString filename() const override;
  QMap<QString, QStringList> getSqliteFeatureTypeSchemas() const override;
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
  QString unpackValue(const QString& value) const override;
  int getVersion() const override;
  QList<DovVEXFormat*> getDatasetFormats() const override;
  QString getTransformerChangeLog() const override;
  bool supportsLocalization(const QString& parameterName) const override;
  bool localizeWindowTitle() const override;
  void logMessage(const QString& message, int severity) const override;
  QString getNamesEncoding() const override;
  QString getOmbrelmapCompatibility() const override;
  bool usesOmbrelReprojectionEngine() const override;
  QString getResolvedParameterValue(const QString& name,
                                    ui::param::def::ParamValueEncoding encoding) const override;
  bool supportsWebSelectDisplayValue() const override;

private:
  GlobalParameterMgr* m_parameterManager = nullptr; // not owned
  QString m_title;
  int m_contextFlags = 1;
  mutable QList<ui::param::def::Parameter> m_createdParameters;
};
