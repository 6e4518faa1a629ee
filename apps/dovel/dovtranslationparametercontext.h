#pragma once
// The parameter-form context of the translation parameter prompt. Every
// parameter of the prompt needs a name unique within its one form: user
// parameters keep their own names, every other parameter gets "MAC_<n>".
// The context remembers which owner and parameter each name stands for and
// answers the form's questions about it.

#include "ui/param/def/iuicontext.h"

#include <QString>

#include <vector>

class DovParameterOwner;
class GlobalParameterMgr;

struct TranslationParameterEntry
{
  DovParameterOwner* owner = nullptr; // not owned
  QString parameterName;
  QString promptName;
  bool localisable = true;
};

class DovTranslationParameterContext : public ui::param::def::IUIContext
{
public:
  // The manager of the primary document of the workspace being run; used
  // without a null test.
  explicit DovTranslationParameterContext(GlobalParameterMgr* parameterManager);
  ~DovTranslationParameterContext() override;

  // Registers the entry's owner, parameter name and localisable flag and
  // answers its prompt name; empty when that triple is registered already.
  QString addTranslationParameter(const TranslationParameterEntry& entry);
  const std::vector<TranslationParameterEntry>& entries() const { return m_entries; }
  GlobalParameterMgr* parameterManager() const { return m_parameterManager; }

  bool createUserParameter(QWidget* parent, ui::param::def::Parameter& parameter,
                           const QStringList& reservedNames) const override;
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
  // The attributes the owner of the named prompt parameter offers; true
  // in every case, the output untouched for a name that is no prompt name.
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
  // The localisable flag of the first entry with that prompt name; true
  // for a name that is no prompt name.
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
  const TranslationParameterEntry* entryWithPromptName(const QString& name) const;

  std::vector<TranslationParameterEntry> m_entries;
  GlobalParameterMgr* m_parameterManager = nullptr;
};
