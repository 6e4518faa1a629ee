/*
 * Passes the form's questions on to the caller's context and falls back on the UIContext base,
 * which works from the definition, when there is no such context. The choice is made anew in each
 * method but depends only on pointers set in the constructor, so one object keeps the same source
 * for its whole life. getTransformerCfg and isParameterReference need the inner context as a
 * UIContext and test the second pointer instead. createUserParameter has no fallback and is the
 * one method that changes state here.
 */
#include "recordingcontext.h"

namespace ui::xform::view {

// The cast gives null both for a null inner context and for one that is not a UIContext. In the
// second case m_inner is still set, so general questions go to the inner context while the
// definition and the reference test come from the base.
RecordingContext::RecordingContext(const ui::param::def::IUIContext* inner, const TransformerCfg* definition)
    : UIContext(definition), m_inner(inner), m_innerTransformer(dynamic_cast<const UIContext*>(inner))
{}

RecordingContext::~RecordingContext() = default;

// The inner context does the creating; without one nothing can be created and the answer is false.
// Only a successful creation is recorded, and the holder is built after the inner call, from the
// parameter as that call left it.
bool RecordingContext::createUserParameter(QWidget* parent, ui::param::def::Parameter& parameter,
                                           const QStringList& reservedNames) const
{
  if (!m_inner || !m_inner->createUserParameter(parent, parameter, reservedNames))
    return false;
  // The caller adds the new user parameter to the workspace when the whole
  // edit is accepted.
  m_created.append(ui::param::def::ParamHolder(parameter));
  return true;
}

// The inner context's definition takes precedence over the one given to the constructor. The
// fallback names UIContext explicitly, here and in the methods below, because an unqualified call
// would enter this override again and recurse without end.
const TransformerCfg* RecordingContext::getTransformerCfg() const
{
  return m_innerTransformer ? m_innerTransformer->getTransformerCfg() : UIContext::getTransformerCfg();
}

// referencedName is written, if at all, by the context that answers; nothing is preset or cleared
// here.
bool RecordingContext::isParameterReference(const QString& parameterName, QString& referencedName) const
{
  return m_innerTransformer ? m_innerTransformer->isParameterReference(parameterName, referencedName)
                            : UIContext::isParameterReference(parameterName, referencedName);
}

// Parameters recorded by createUserParameter are not merged into this answer; it is what the inner
// context reports by itself.
const ui::param::def::Form* RecordingContext::getUserParameterForm() const
{
  return m_inner ? m_inner->getUserParameterForm() : UIContext::getUserParameterForm();
}

QStringList RecordingContext::getDeploymentParameterNames() const
{
  return m_inner ? m_inner->getDeploymentParameterNames() : UIContext::getDeploymentParameterNames();
}

// With an inner context the flags member of this object has no effect, since only the base's
// answer reads it.
int RecordingContext::getContextFlags() const
{
  return m_inner ? m_inner->getContextFlags() : UIContext::getContextFlags();
}

// The inner context's answer replaces the base's choice between 55 and 1 altogether; the two are
// not combined.
int RecordingContext::getSupportedValueTypes(const QString& parameterName) const
{
  return m_inner ? m_inner->getSupportedValueTypes(parameterName)
                 : UIContext::getSupportedValueTypes(parameterName);
}

QString RecordingContext::windowTitle() const
{
  return m_inner ? m_inner->windowTitle() : UIContext::windowTitle();
}

QString RecordingContext::filename() const { return m_inner ? m_inner->filename() : UIContext::filename(); }

QMap<QString, QStringList> RecordingContext::getSqliteFeatureTypeSchemas() const
{
  return m_inner ? m_inner->getSqliteFeatureTypeSchemas() : UIContext::getSqliteFeatureTypeSchemas();
}

// The base would list only the definition's own input attributes; the inner context can answer
// from the workspace around the transformer.
QList<vxw::AttributeDef> RecordingContext::getAttributeList() const
{
  return m_inner ? m_inner->getAttributeList() : UIContext::getAttributeList();
}

QList<vxw::AttributeDef> RecordingContext::getInputAttributeList(const QString& inputTag) const
{
  return m_inner ? m_inner->getInputAttributeList(inputTag) : UIContext::getInputAttributeList(inputTag);
}

std::vector<ui::param::def::InputFeatureCache> RecordingContext::getInputFeatureCaches() const
{
  return m_inner ? m_inner->getInputFeatureCaches() : UIContext::getInputFeatureCaches();
}

QPair<QStringList, QStringList> RecordingContext::getInputCacheFileLists() const
{
  return m_inner ? m_inner->getInputCacheFileLists() : UIContext::getInputCacheFileLists();
}

// The caches passed in usually come from getInputFeatureCaches, and both calls reach the same
// context because m_inner does not change after construction.
QPair<QStringList, QStringList>
RecordingContext::getCacheFileLists(const std::vector<ui::param::def::InputFeatureCache>& caches) const
{
  return m_inner ? m_inner->getCacheFileLists(caches) : UIContext::getCacheFileLists(caches);
}

// The four lists are returned in the order the answering context gives them.
std::array<QStringList, 4>
RecordingContext::splitCacheFiles(const std::vector<ui::param::def::InputFeatureCache>& caches) const
{
  return m_inner ? m_inner->splitCacheFiles(caches) : UIContext::splitCacheFiles(caches);
}

QList<vxw::AttributeDef> RecordingContext::getTypedAttributeList(VEXDataTypeMgr* target) const
{
  return m_inner ? m_inner->getTypedAttributeList(target) : UIContext::getTypedAttributeList(target);
}

QList<vxw::AttributeDef> RecordingContext::getTypedInputAttributeList(const QString& inputTag,
                                                                      VEXDataTypeMgr* target) const
{
  return m_inner ? m_inner->getTypedInputAttributeList(inputTag, target)
                 : UIContext::getTypedInputAttributeList(inputTag, target);
}

// The pointer is handed on without a null test and without taking ownership, so callers depend on
// the answering context for its lifetime.
const AttributeType* RecordingContext::getAttributeType(const QString& name) const
{
  return m_inner ? m_inner->getAttributeType(name) : UIContext::getAttributeType(name);
}

const AttributeType* RecordingContext::getInputAttributeType(const QString& inputTag,
                                                             const QString& name) const
{
  return m_inner ? m_inner->getInputAttributeType(inputTag, name)
                 : UIContext::getInputAttributeType(inputTag, name);
}

int RecordingContext::queryTransformerParameter(const QString& name, int argument, bool flag) const
{
  return m_inner ? m_inner->queryTransformerParameter(name, argument, flag)
                 : UIContext::queryTransformerParameter(name, argument, flag);
}

// Exactly one context gets the three references, so values from the two sources are never mixed.
void RecordingContext::getConnectionParameters(QString& first, QString& second, QString& third) const
{
  if (m_inner)
    m_inner->getConnectionParameters(first, second, third);
  else
    UIContext::getConnectionParameters(first, second, third);
}

// This overload is overridden along with the one without arguments: overriding just one would hide
// the other from calls made through RecordingContext.
bool RecordingContext::getAttributeList(const QString& name, const ui::param::def::Parameter& parameter,
                                        QList<vxw::AttributeDef>& out) const
{
  return m_inner ? m_inner->getAttributeList(name, parameter, out)
                 : UIContext::getAttributeList(name, parameter, out);
}

QStringList RecordingContext::getInputTags() const
{
  return m_inner ? m_inner->getInputTags() : UIContext::getInputTags();
}

void RecordingContext::getSourceReaderInfo(QString& format, QString& dataset, QStringList& featureTypes,
                                           QStringList& parameters, bool& flag) const
{
  if (m_inner)
    m_inner->getSourceReaderInfo(format, dataset, featureTypes, parameters, flag);
  else
    UIContext::getSourceReaderInfo(format, dataset, featureTypes, parameters, flag);
}

bool RecordingContext::reservedQuery() const
{
  return m_inner ? m_inner->reservedQuery() : UIContext::reservedQuery();
}

// A plain inner context may answer false although this object itself derives from
// TransformerModelContext.
bool RecordingContext::isTransformerContext() const
{
  return m_inner ? m_inner->isTransformerContext() : UIContext::isTransformerContext();
}

// A name given to this object by setName counts only without an inner context; otherwise the inner
// context's name wins, including one set there by setName.
QString RecordingContext::transformerName() const
{
  return m_inner ? m_inner->transformerName() : UIContext::transformerName();
}

QStringList RecordingContext::getSourceAttributeNames() const
{
  return m_inner ? m_inner->getSourceAttributeNames() : UIContext::getSourceAttributeNames();
}

QStringList RecordingContext::getSourceAttributeNames(bool userAttributes, bool formatAttributes) const
{
  return m_inner ? m_inner->getSourceAttributeNames(userAttributes, formatAttributes)
                 : UIContext::getSourceAttributeNames(userAttributes, formatAttributes);
}

QHash<QString, QList<vxw::AttributeDef>> RecordingContext::getSourceFeatureTypeAttributes() const
{
  return m_inner ? m_inner->getSourceFeatureTypeAttributes() : UIContext::getSourceFeatureTypeAttributes();
}

QStringList RecordingContext::getAllAttributeNames(bool userAttributes, bool formatAttributes) const
{
  return m_inner ? m_inner->getAllAttributeNames(userAttributes, formatAttributes)
                 : UIContext::getAllAttributeNames(userAttributes, formatAttributes);
}

// Decoding is left to the inner context, so values are unpacked by the same source that answers
// the form's other questions.
QString RecordingContext::unpackValue(const QString& value) const
{
  return m_inner ? m_inner->unpackValue(value) : UIContext::unpackValue(value);
}

int RecordingContext::getVersion() const { return m_inner ? m_inner->getVersion() : UIContext::getVersion(); }

QList<DovVEXFormat*> RecordingContext::getDatasetFormats() const
{
  return m_inner ? m_inner->getDatasetFormats() : UIContext::getDatasetFormats();
}

QString RecordingContext::getTransformerChangeLog() const
{
  return m_inner ? m_inner->getTransformerChangeLog() : UIContext::getTransformerChangeLog();
}

bool RecordingContext::supportsLocalization(const QString& parameterName) const
{
  return m_inner ? m_inner->supportsLocalization(parameterName)
                 : UIContext::supportsLocalization(parameterName);
}

bool RecordingContext::localizeWindowTitle() const
{
  return m_inner ? m_inner->localizeWindowTitle() : UIContext::localizeWindowTitle();
}

// A message goes to one place only. The source "xformview" is attached on the fallback path; an
// inner context logs in its own way.
void RecordingContext::logMessage(const QString& message, int severity) const
{
  if (m_inner)
    m_inner->logMessage(message, severity);
  else
    UIContext::logMessage(message, severity);
}

QString RecordingContext::getNamesEncoding() const
{
  return m_inner ? m_inner->getNamesEncoding() : UIContext::getNamesEncoding();
}

QString RecordingContext::getOmbrelmapCompatibility() const
{
  return m_inner ? m_inner->getOmbrelmapCompatibility() : UIContext::getOmbrelmapCompatibility();
}

bool RecordingContext::usesOmbrelReprojectionEngine() const
{
  return m_inner ? m_inner->usesOmbrelReprojectionEngine() : UIContext::usesOmbrelReprojectionEngine();
}

// References are resolved by the inner context where there is one, so its parameter values apply
// rather than those of the constructor's definition; the requested encoding is passed on
// unchanged.
QString RecordingContext::getResolvedParameterValue(const QString& name,
                                                    ui::param::def::ParamValueEncoding encoding) const
{
  return m_inner ? m_inner->getResolvedParameterValue(name, encoding)
                 : UIContext::getResolvedParameterValue(name, encoding);
}

bool RecordingContext::supportsWebSelectDisplayValue() const
{
  return m_inner ? m_inner->supportsWebSelectDisplayValue() : UIContext::supportsWebSelectDisplayValue();
}

} // namespace ui::xform::view
