/*
 * Supplies the answers that parameter code asks of its surroundings through the IUIContext
 * interface. The smaller classes build on VxtDefaultContext and replace just the answers they can
 * give: a file path, a target form or a list of test attributes. Other questions fall through to
 * the base, so a caller holding an IUIContext need not know which of them it has. The base
 * declares no data; the path and the form pointer are the state here. For a preview, setTarget()
 * has to come before the context is handed on, as the form is null until then.
 */
#pragma once
// The parameter contexts of the transformer design program. A definition is
// designed on its own, without a workspace around it: almost every question
// gets a fixed, empty answer (VxtDefaultContext). OldVxtContext answers the
// reading of an older ".vxt" file; the builder contexts answer the
// parameter GUI builder and its preview.

#include "ui/param/def/iuicontext.h"

#include <QString>

// Every method is marked override, so a changed signature in IUIContext stops the build here
// instead of leaving a method that is no longer called.
class VxtDefaultContext : public ui::param::def::IUIContext
{
public:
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
  // Reports through out and a bool, unlike the overload without arguments. A subclass that
  // declares just one getAttributeList hides the other for callers using the subclass type, so the
  // two are best overridden together.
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
};

// The context of reading one older ".vxt" file: it knows the file's path.
class OldVxtContext : public VxtDefaultContext
{
public:
  explicit OldVxtContext(const QString& fileName) : fileName_(fileName) {}
  QString filename() const override { return fileName_; }

private:
  // Set at construction and not changed afterwards, so filename() gives the same answer for as
  // long as the context lives.
  QString fileName_;
};

// The parameter GUI builder's context: answers for its target form.
class VxtGuiBuilderContext : public VxtDefaultContext
{
public:
  void setTarget(const ui::param::def::Form* form) { target_ = form; }
  const ui::param::def::Form* getUserParameterForm() const override { return target_; }

private:
  // Not owned: nothing here deletes the form, so it has to outlive the context or be replaced
  // through setTarget(). While no form is set, getUserParameterForm() returns null.
  const ui::param::def::Form* target_ = nullptr;
};

// The preview's context: offers test attributes, so that attribute-based
// parameters can be tried.
class VxtGuiBuilderTestContext : public VxtGuiBuilderContext
{
public:
  // Static, as the list depends on no target form and can be had without a context object.
  static QList<vxw::AttributeDef> testAttributes();
  QList<vxw::AttributeDef> getAttributeList() const override { return testAttributes(); }
  bool getAttributeList(const QString& name, const ui::param::def::Parameter& parameter,
                        QList<vxw::AttributeDef>& out) const override;
};
