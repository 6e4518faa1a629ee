#pragma once
// A parameter-form context for the form view tests: attributes of the
// transformer and of its inputs, a user-parameter form, references
// accepted, and user parameters created as the test scripts.

#include "ui/param/def/form.h"
#include "ui/param/def/iuicontext.h"

#include <QStringList>

namespace queryviewtest {

namespace def = ui::param::def;

class TestContext : public def::IUIContext
{
public:
  QList<vxw::AttributeDef> attributes;
  QHash<QString, QList<vxw::AttributeDef>> inputAttributes;
  def::Form userParameters;
  int supportedValueTypes = def::Parameter::kLiteral | def::Parameter::kParameterReference;
  // createUserParameter answers with this name (empty: the user cancels).
  QString nameForNewUserParameter;
  mutable QStringList createdUserParameters;
  mutable QStringList reservedNamesSeen;
  mutable int attributeQueries = 0;

  bool createUserParameter(QWidget*, def::Parameter& parameter, const QStringList& reserved) const override
  {
    reservedNamesSeen = reserved;
    if (nameForNewUserParameter.isEmpty())
      return false;
    parameter.name = nameForNewUserParameter;
    createdUserParameters << parameter.name;
    return true;
  }
  const def::Form* getUserParameterForm() const override { return &userParameters; }
  QStringList getDeploymentParameterNames() const override { return {}; }
  int getContextFlags() const override { return 0; }
  int getSupportedValueTypes(const QString&) const override { return supportedValueTypes; }
  QString windowTitle() const override { return QStringLiteral("Test Context"); }
  QString filename() const override { return {}; }
  QMap<QString, QStringList> getSqliteFeatureTypeSchemas() const override { return {}; }
  QList<vxw::AttributeDef> getAttributeList() const override
  {
    ++attributeQueries;
    return attributes;
  }
  QList<vxw::AttributeDef> getInputAttributeList(const QString& tag) const override
  {
    ++attributeQueries;
    return inputAttributes.value(tag);
  }
  std::vector<def::InputFeatureCache> getInputFeatureCaches() const override { return {}; }
  QPair<QStringList, QStringList> getInputCacheFileLists() const override { return {}; }
  QPair<QStringList, QStringList> getCacheFileLists(const std::vector<def::InputFeatureCache>&) const override
  {
    return {};
  }
  std::array<QStringList, 4> splitCacheFiles(const std::vector<def::InputFeatureCache>&) const override
  {
    return {};
  }
  QList<vxw::AttributeDef> getTypedAttributeList(VEXDataTypeMgr*) const override { return {}; }
  QList<vxw::AttributeDef> getTypedInputAttributeList(const QString&, VEXDataTypeMgr*) const override
  {
    return {};
  }
  const AttributeType* getAttributeType(const QString&) const override { return nullptr; }
  const AttributeType* getInputAttributeType(const QString&, const QString&) const override
  {
    return nullptr;
  }
  int queryTransformerParameter(const QString&, int, bool) const override { return 0; }
  void getConnectionParameters(QString&, QString&, QString&) const override {}
  bool getAttributeList(const QString&, const def::Parameter&, QList<vxw::AttributeDef>&) const override
  {
    return false;
  }
  QStringList getInputTags() const override { return inputAttributes.keys(); }
  void getSourceReaderInfo(QString&, QString&, QStringList&, QStringList&, bool&) const override {}
  bool reservedQuery() const override { return false; }
  bool isTransformerContext() const override { return true; }
  QString transformerName() const override { return QStringLiteral("EveryGuiType"); }
  QStringList getSourceAttributeNames() const override { return {}; }
  QStringList getSourceAttributeNames(bool, bool) const override { return {}; }
  QHash<QString, QList<vxw::AttributeDef>> getSourceFeatureTypeAttributes() const override { return {}; }
  QStringList getAllAttributeNames(bool, bool) const override { return {}; }
  QString unpackValue(const QString& value) const override { return value; }
  int getVersion() const override { return 1; }
  QList<DovVEXFormat*> getDatasetFormats() const override { return {}; }
  QString getTransformerChangeLog() const override { return {}; }
  bool supportsLocalization(const QString&) const override { return false; }
  bool localizeWindowTitle() const override { return false; }
  void logMessage(const QString&, int) const override {}
  QString getNamesEncoding() const override { return {}; }
  QString getOmbrelmapCompatibility() const override { return {}; }
  bool usesOmbrelReprojectionEngine() const override { return false; }
  QString getResolvedParameterValue(const QString&, def::ParamValueEncoding) const override { return {}; }
  bool supportsWebSelectDisplayValue() const override { return false; }
};

} // namespace queryviewtest
