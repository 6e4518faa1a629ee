/*
 * Answers the whole IUIContext interface with fixed values, so a derived test context compiles and
 * runs after overriding just the questions it needs. Nothing is stored, and no answer depends on
 * an earlier call. Lists, maps and strings come back empty, pointers null, numbers zero and yes/no
 * questions false. Two answers differ: literal values are reported as supported, and unpackValue
 * hands its input back. Methods that report through reference arguments leave them as the caller
 * set them.
 */
#pragma once
// A parameter-form context that knows nothing: no attributes, no user
// parameters, literal values only. Tests and benchmarks derive from it and
// answer only the questions they are about.

#include "ui/param/def/iuicontext.h"

namespace paramtest {

namespace def = ui::param::def;

// The overrides cover two overloads of getAttributeList and three of getSourceAttributeNames. A
// derived class that overrides one of them hides the others from calls made through its own type;
// calls through IUIContext still reach them all.
class EmptyUIContext : public def::IUIContext
{
public:
  // False means that no parameter was created; the definition passed in by reference keeps its
  // name.
  bool createUserParameter(QWidget*, def::Parameter&, const QStringList&) const override { return false; }
  const def::Form* getUserParameterForm() const override { return nullptr; }
  QStringList getDeploymentParameterNames() const override { return {}; }
  int getContextFlags() const override { return 0; }
  int getSupportedValueTypes(const QString&) const override { return def::Parameter::kLiteral; }
  QString windowTitle() const override { return {}; }
  QString filename() const override { return {}; }
  QMap<QString, QStringList> getSqliteFeatureTypeSchemas() const override { return {}; }
  QList<vxw::AttributeDef> getAttributeList() const override { return {}; }
  QList<vxw::AttributeDef> getInputAttributeList(const QString&) const override { return {}; }
  std::vector<def::InputFeatureCache> getInputFeatureCaches() const override { return {}; }
  QPair<QStringList, QStringList> getInputCacheFileLists() const override { return {}; }
  QPair<QStringList, QStringList> getCacheFileLists(const std::vector<def::InputFeatureCache>&) const override
  {
    return {};
  }
  // The empty braces still give an array of four lists, so a caller may index 0 to 3 without a
  // check.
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
  // The three strings keep what the caller put in them, so a caller must set them before the call
  // if it reads them afterwards.
  void getConnectionParameters(QString&, QString&, QString&) const override {}
  // False comes with an untouched output list, which is not cleared: entries from an earlier call
  // would still be there.
  bool getAttributeList(const QString&, const def::Parameter&, QList<vxw::AttributeDef>&) const override
  {
    return false;
  }
  QStringList getInputTags() const override { return {}; }
  void getSourceReaderInfo(QString&, QString&, QStringList&, QStringList&, bool&) const override {}
  bool reservedQuery() const override { return false; }
  bool isTransformerContext() const override { return false; }
  QString transformerName() const override { return {}; }
  QStringList getSourceAttributeNames() const override { return {}; }
  QStringList getSourceAttributeNames(bool, bool) const override { return {}; }
  QHash<QString, QList<vxw::AttributeDef>> getSourceFeatureTypeAttributes() const override { return {}; }
  QStringList getAllAttributeNames(bool, bool) const override { return {}; }
  QString unpackValue(const QString& value) const override { return value; }
  int getVersion() const override { return 0; }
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

} // namespace paramtest
