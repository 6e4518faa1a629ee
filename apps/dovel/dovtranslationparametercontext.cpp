/*
 * Keeps the list of prompt parameters and answers the form's queries from it.
 * addTranslationParameter assigns each entry its prompt name; getAttributeList and
 * supportsLocalization later find the entry by that name, so registration has to come before the
 * form asks. User parameters and deployment names are fetched from the parameter manager. Nearly
 * all other answers are fixed neutral values: empty, zero, false or null.
 */
#include "dovtranslationparametercontext.h"

#include "dovparameters.h"

#include "ui/param/model/form.h"

DovTranslationParameterContext::DovTranslationParameterContext(GlobalParameterMgr* parameterManager)
    : m_parameterManager(parameterManager)
{}

// Deletes neither the parameter manager nor the entries' owners; both are borrowed and must
// outlive the context's use of them.
DovTranslationParameterContext::~DovTranslationParameterContext() = default;

// Any promptName in the argument is overwritten, so callers must use the returned one. Entries are
// only ever appended, which keeps the generated numbers from repeating. Registering user parameter
// A, then B and C of another owner, gives "A", "MAC_1" and "MAC_2": A uses up number 0 although it
// keeps its own name.
QString DovTranslationParameterContext::addTranslationParameter(const TranslationParameterEntry& entry)
{
  // The flag is part of the key: the same owner and parameter with the other localisable value is
  // registered as a second entry.
  for (const TranslationParameterEntry& held : m_entries)
    if (held.owner == entry.owner && held.parameterName == entry.parameterName &&
        held.localisable == entry.localisable)
      return QString();
  TranslationParameterEntry added = entry;
  // The number counts every entry before this one, of whatever kind.
  added.promptName = entry.owner == static_cast<DovParameterOwner*>(m_parameterManager)
                         ? entry.parameterName
                         : QStringLiteral("MAC_") + QString::number(m_entries.size());
  // Must follow the naming above, which reads the size before this entry is counted. Growing the
  // vector may also move the entries, so pointers to them become invalid.
  m_entries.push_back(added);
  return added.promptName;
}

// Returns the first match or null. The pointer leads into m_entries and holds only until the next
// addTranslationParameter call.
const TranslationParameterEntry*
DovTranslationParameterContext::entryWithPromptName(const QString& name) const
{
  for (const TranslationParameterEntry& entry : m_entries)
    if (entry.promptName == name)
      return &entry;
  return nullptr;
}

// Refuses each request and leaves the parameter untouched, so no user parameter can be created
// from within the prompt.
bool DovTranslationParameterContext::createUserParameter(QWidget*, ui::param::def::Parameter&,
                                                         const QStringList&) const
{
  return false;
}

const ui::param::def::Form* DovTranslationParameterContext::getUserParameterForm() const
{
  // The form belongs to the manager's query; the caller gets a borrowed pointer and must not
  // delete it.
  return &m_parameterManager->getQuery(0)->definition();
}

QStringList DovTranslationParameterContext::getDeploymentParameterNames() const
{
  return m_parameterManager->getParameters(2);
}

int DovTranslationParameterContext::getContextFlags() const { return 0xf0001; }

int DovTranslationParameterContext::getSupportedValueTypes(const QString&) const { return 0; }

QString DovTranslationParameterContext::windowTitle() const { return QString(); }

QString DovTranslationParameterContext::filename() const { return QString(); }

QMap<QString, QStringList> DovTranslationParameterContext::getSqliteFeatureTypeSchemas() const { return {}; }

// This overload is always empty; attributes are offered only through the overload that takes a
// parameter name.
QList<vxw::AttributeDef> DovTranslationParameterContext::getAttributeList() const { return {}; }

QList<vxw::AttributeDef> DovTranslationParameterContext::getInputAttributeList(const QString&) const
{
  return {};
}

std::vector<ui::param::def::InputFeatureCache> DovTranslationParameterContext::getInputFeatureCaches() const
{
  return {};
}

QPair<QStringList, QStringList> DovTranslationParameterContext::getInputCacheFileLists() const { return {}; }

QPair<QStringList, QStringList>
DovTranslationParameterContext::getCacheFileLists(const std::vector<ui::param::def::InputFeatureCache>&) const
{
  return {};
}

// The empty braces still give an array of four lists, each of them empty.
std::array<QStringList, 4>
DovTranslationParameterContext::splitCacheFiles(const std::vector<ui::param::def::InputFeatureCache>&) const
{
  return {};
}

QList<vxw::AttributeDef> DovTranslationParameterContext::getTypedAttributeList(VEXDataTypeMgr*) const
{
  return {};
}

QList<vxw::AttributeDef> DovTranslationParameterContext::getTypedInputAttributeList(const QString&,
                                                                                    VEXDataTypeMgr*) const
{
  return {};
}

// Callers have to cope with null, which is the answer for every attribute name.
const AttributeType* DovTranslationParameterContext::getAttributeType(const QString&) const
{
  return nullptr;
}

const AttributeType* DovTranslationParameterContext::getInputAttributeType(const QString&,
                                                                           const QString&) const
{
  return nullptr;
}

int DovTranslationParameterContext::queryTransformerParameter(const QString&, int, bool) const { return 0; }

// The three outputs keep whatever the caller put in them.
void DovTranslationParameterContext::getConnectionParameters(QString&, QString&, QString&) const {}

// A known name whose entry has no owner clears the output, while an unknown name leaves it alone.
// As the result is true in both cases, it cannot be used to tell whether the name was found.
bool DovTranslationParameterContext::getAttributeList(const QString& name, const ui::param::def::Parameter&,
                                                      QList<vxw::AttributeDef>& out) const
{
  if (const TranslationParameterEntry* entry = entryWithPromptName(name))
    out =
        entry->owner ? entry->owner->attributeDefinitions(entry->parameterName) : QList<vxw::AttributeDef>();
  return true;
}

QStringList DovTranslationParameterContext::getInputTags() const { return {}; }

// As with the connection parameters, no output is written, so callers should initialise them.
void DovTranslationParameterContext::getSourceReaderInfo(QString&, QString&, QStringList&, QStringList&,
                                                         bool&) const
{}

bool DovTranslationParameterContext::reservedQuery() const { return false; }

bool DovTranslationParameterContext::isTransformerContext() const { return false; }

QString DovTranslationParameterContext::transformerName() const { return QString(); }

QStringList DovTranslationParameterContext::getSourceAttributeNames() const { return {}; }

QStringList DovTranslationParameterContext::getSourceAttributeNames(bool, bool) const { return {}; }

QHash<QString, QList<vxw::AttributeDef>>
DovTranslationParameterContext::getSourceFeatureTypeAttributes() const
{
  return {};
}

QStringList DovTranslationParameterContext::getAllAttributeNames(bool, bool) const { return {}; }

// The value passes through unchanged; no decoding takes place in this context.
QString DovTranslationParameterContext::unpackValue(const QString& value) const { return value; }

int DovTranslationParameterContext::getVersion() const { return 0; }

QList<DovVEXFormat*> DovTranslationParameterContext::getDatasetFormats() const { return {}; }

QString DovTranslationParameterContext::getTransformerChangeLog() const { return QString(); }

// A user parameter registered with both flag values has two entries under one prompt name, and the
// one registered first decides: true then false answers true.
bool DovTranslationParameterContext::supportsLocalization(const QString& parameterName) const
{
  const TranslationParameterEntry* entry = entryWithPromptName(parameterName);
  return entry ? entry->localisable : true;
}

bool DovTranslationParameterContext::localizeWindowTitle() const { return false; }

// Messages from the form are dropped, whatever their severity.
void DovTranslationParameterContext::logMessage(const QString&, int) const {}

QString DovTranslationParameterContext::getNamesEncoding() const { return QString(); }

QString DovTranslationParameterContext::getOmbrelmapCompatibility() const { return QString(); }

bool DovTranslationParameterContext::usesOmbrelReprojectionEngine() const { return false; }

// Answers an empty string for every name, including registered prompt names, so an empty result
// says nothing about the parameter's value.
QString DovTranslationParameterContext::getResolvedParameterValue(const QString&,
                                                                  ui::param::def::ParamValueEncoding) const
{
  return QString();
}

bool DovTranslationParameterContext::supportsWebSelectDisplayValue() const { return false; }
