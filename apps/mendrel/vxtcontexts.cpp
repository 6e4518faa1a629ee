/*
 * Supplies two contexts: a default one that answers each query with a fixed neutral result, and a
 * test one that offers a fixed list of attributes. The default keeps no state and mostly returns
 * empty lists, zero, false or null. Callers therefore have to cope with null pointers and with
 * output arguments that were never written.
 */
#include "vxtcontexts.h"

bool VxtDefaultContext::createUserParameter(QWidget*, ui::param::def::Parameter&, const QStringList&) const
{
  // False, with the parameter left as it was passed in.
  return false;
}
// Null stands for no form, so the result needs a test before use.
const ui::param::def::Form* VxtDefaultContext::getUserParameterForm() const { return nullptr; }
QStringList VxtDefaultContext::getDeploymentParameterNames() const { return {}; }
int VxtDefaultContext::getContextFlags() const { return 0; }
int VxtDefaultContext::getSupportedValueTypes(const QString&) const { return 0; }
QString VxtDefaultContext::windowTitle() const { return {}; }
QString VxtDefaultContext::filename() const { return {}; }
QMap<QString, QStringList> VxtDefaultContext::getSqliteFeatureTypeSchemas() const { return {}; }
QList<vxw::AttributeDef> VxtDefaultContext::getAttributeList() const { return {}; }
QList<vxw::AttributeDef> VxtDefaultContext::getInputAttributeList(const QString&) const { return {}; }
std::vector<ui::param::def::InputFeatureCache> VxtDefaultContext::getInputFeatureCaches() const { return {}; }
QPair<QStringList, QStringList> VxtDefaultContext::getInputCacheFileLists() const { return {}; }
QPair<QStringList, QStringList>
VxtDefaultContext::getCacheFileLists(const std::vector<ui::param::def::InputFeatureCache>&) const
{
  return {};
}
std::array<QStringList, 4>
VxtDefaultContext::splitCacheFiles(const std::vector<ui::param::def::InputFeatureCache>&) const
{
  // The empty braces give an array of four empty lists, so indexes 0 to 3 are valid.
  return {};
}
QList<vxw::AttributeDef> VxtDefaultContext::getTypedAttributeList(VEXDataTypeMgr*) const { return {}; }
QList<vxw::AttributeDef> VxtDefaultContext::getTypedInputAttributeList(const QString&, VEXDataTypeMgr*) const
{
  return {};
}
const AttributeType* VxtDefaultContext::getAttributeType(const QString&) const { return nullptr; }
const AttributeType* VxtDefaultContext::getInputAttributeType(const QString&, const QString&) const
{
  return nullptr;
}
int VxtDefaultContext::queryTransformerParameter(const QString&, int, bool) const { return 0; }
// The three strings are output arguments and stay untouched: what the caller put in them is what
// it finds afterwards.
void VxtDefaultContext::getConnectionParameters(QString&, QString&, QString&) const {}
bool VxtDefaultContext::getAttributeList(const QString&, const ui::param::def::Parameter&,
                                         QList<vxw::AttributeDef>&) const
{
  // The list is not touched, not even cleared; false is the only sign that nothing was supplied.
  return false;
}
QStringList VxtDefaultContext::getInputTags() const { return {}; }
// As with the connection parameters, no argument is written, so the caller should initialise the
// flag before the call.
void VxtDefaultContext::getSourceReaderInfo(QString&, QString&, QStringList&, QStringList&, bool&) const {}
bool VxtDefaultContext::reservedQuery() const { return false; }
bool VxtDefaultContext::isTransformerContext() const { return false; }
QString VxtDefaultContext::transformerName() const { return {}; }
QStringList VxtDefaultContext::getSourceAttributeNames() const { return {}; }
QStringList VxtDefaultContext::getSourceAttributeNames(bool, bool) const { return {}; }
QHash<QString, QList<vxw::AttributeDef>> VxtDefaultContext::getSourceFeatureTypeAttributes() const
{
  return {};
}
QStringList VxtDefaultContext::getAllAttributeNames(bool, bool) const { return {}; }
// The value passes through unchanged; an empty result here would lose the caller's text.
QString VxtDefaultContext::unpackValue(const QString& value) const { return value; }
// The version is -1 and not 0, unlike the other numbers returned by this class.
int VxtDefaultContext::getVersion() const { return -1; }
QList<DovVEXFormat*> VxtDefaultContext::getDatasetFormats() const { return {}; }
QString VxtDefaultContext::getTransformerChangeLog() const { return {}; }
// This and the next answer are true, unlike the other yes or no queries here.
bool VxtDefaultContext::supportsLocalization(const QString&) const { return true; }
bool VxtDefaultContext::localizeWindowTitle() const { return true; }
// Messages are dropped without a trace in this context.
void VxtDefaultContext::logMessage(const QString&, int) const {}
QString VxtDefaultContext::getNamesEncoding() const { return {}; }
QString VxtDefaultContext::getOmbrelmapCompatibility() const { return {}; }
bool VxtDefaultContext::usesOmbrelReprojectionEngine() const { return false; }
QString VxtDefaultContext::getResolvedParameterValue(const QString& name,
                                                     ui::param::def::ParamValueEncoding) const
{
  // The result is the name itself and not an empty string: a query for "WIDTH" returns "WIDTH",
  // whatever the encoding.
  return name;
}
bool VxtDefaultContext::supportsWebSelectDisplayValue() const { return false; }

QList<vxw::AttributeDef> VxtGuiBuilderTestContext::testAttributes()
{
  QList<vxw::AttributeDef> out;
  // Seven names cover the shapes an attribute can take here: plain, list, list with items, and
  // both kinds of list nested in another. They share one type, and the last two members of each
  // entry stay empty.
  for (const char* name :
       {"testAttr", "testListAttr{}", "testStructuredListAttr{}.item1", "testStructuredListAttr{}.item2",
        "testNestedListAttr{}.nestedList{}", "testNestedListAttr{}.nestedStructuredList{}.item1",
        "testNestedListAttr{}.nestedStructuredList{}.item2"})
    out.append({QString::fromLatin1(name), QStringLiteral("vex_char(200)"), {}, {}});
  return out;
}

bool VxtGuiBuilderTestContext::getAttributeList(const QString&, const ui::param::def::Parameter&,
                                                QList<vxw::AttributeDef>& out) const
{
  // The attributes are added after whatever the list already holds, so a second call with the same
  // list leaves 14 entries. The name and the parameter have no influence on the result.
  out.append(testAttributes());
  return true;
}
