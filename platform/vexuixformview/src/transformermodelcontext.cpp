/*
 * Answers a parameter form's questions about its surroundings from a transformer definition alone,
 * with no workspace or source data behind it. Most answers are read from the definition at the
 * time of the call, and a null definition gives a neutral result such as an empty text, 0 or
 * literal-only. Attribute questions build on each other: the sorted input tags fix the order in
 * which the attributes are merged, and the name lists are taken from that merged list. Questions
 * about caches, datasets or source readers get fixed empty answers.
 */
#include "ui/xform/view/transformermodelcontext.h"

#include "qvexlog/qvexlogmanager.h"
#include "transformercfg.h"
#include "ui/param/def/guitype.h"
#include "vexuicore/text.h"

#include <QSet>

#include <algorithm>

using ui::param::def::guitype::Type;

// The definition may be null. It is kept, not copied, and read again by later calls, so it must
// stay alive as long as the context is in use.
TransformerModelContext::TransformerModelContext(const TransformerCfg* definition) : m_definition(definition)
{}

TransformerModelContext::~TransformerModelContext() = default;

const TransformerCfg* TransformerModelContext::getTransformerCfg() const { return m_definition; }

bool TransformerModelContext::createUserParameter(QWidget*, ui::param::def::Parameter&,
                                                  const QStringList&) const
{
  // A definition alone has no user parameters to add to.
  return false;
}

const ui::param::def::Form* TransformerModelContext::getUserParameterForm() const { return nullptr; }

QStringList TransformerModelContext::getDeploymentParameterNames() const { return {}; }

int TransformerModelContext::getContextFlags() const { return flags; }

// Gives the kinds of value a parameter accepts as a set of bits. Literal is part of every answer,
// so an unknown parameter or one without a GUI type can still be edited as plain text.
int TransformerModelContext::getSupportedValueTypes(const QString& parameterName) const
{
  const TransformerCfg* cfg = getTransformerCfg();
  const ui::param::def::Parameter* def = cfg ? cfg->form().findParameterDefinition(parameterName) : nullptr;
  if (!def || !def->guiType)
    return ui::param::def::Parameter::kLiteral;
  const int code = def->guiType->typeCode();
  // Messages and groups only lay out the form and hold no value of their own. A new GUI type of
  // that sort has to be added here, or it falls through to the full set of value kinds below.
  const bool takesValue = code != Type::kMessage && code != Type::kNamedMessage && code != Type::kGroup &&
                          code != Type::kNamedGroup && code != Type::kActiveGroup &&
                          code != Type::kDisclosureGroup && code != Type::kActiveDisclosureGroup;
  if (!takesValue || def->guiType->isLiteral())
    return ui::param::def::Parameter::kLiteral;
  return ui::param::def::Parameter::kLiteral | ui::param::def::Parameter::kAttributeValue |
         ui::param::def::Parameter::kParameterReference | ui::param::def::Parameter::kExpression |
         ui::param::def::Parameter::kConditional;
}

QString TransformerModelContext::windowTitle() const
{
  const TransformerCfg* cfg = getTransformerCfg();
  return cfg ? cfg->displayName() : QString();
}

QString TransformerModelContext::filename() const
{
  const TransformerCfg* cfg = getTransformerCfg();
  return cfg ? cfg->filePath() : QString();
}

QMap<QString, QStringList> TransformerModelContext::getSqliteFeatureTypeSchemas() const { return {}; }

// Merges the attributes of all inputs into one list without repeated names. If input A has id and
// name, and input B has id and area, the result is id, name, area, with id as A declares it.
QList<vxw::AttributeDef> TransformerModelContext::getAttributeList() const
{
  QList<vxw::AttributeDef> result;
  QSet<QString> seen;
  const TransformerCfg* cfg = getTransformerCfg();
  if (!cfg)
    return result;
  const QHash<QString, QList<vxw::AttributeDef>> byTag = cfg->getInputAttributes();
  // The tags come sorted, so the first input in that order decides the definition of a shared
  // name. Walking the hash directly would let that choice and the order of the list vary.
  for (const QString& tag : getInputTags())
    for (const vxw::AttributeDef& attribute : byTag.value(tag))
      if (!seen.contains(attribute.name)) {
        // Names are compared exactly, so ID and id both stay in the list.
        seen.insert(attribute.name);
        result.append(attribute);
      }
  return result;
}

// Unlike the merged list, this is one input's list just as the definition gives it. An unknown tag
// yields an empty list.
QList<vxw::AttributeDef> TransformerModelContext::getInputAttributeList(const QString& inputTag) const
{
  const TransformerCfg* cfg = getTransformerCfg();
  return cfg ? cfg->getInputAttributes().value(inputTag) : QList<vxw::AttributeDef>();
}

std::vector<ui::param::def::InputFeatureCache> TransformerModelContext::getInputFeatureCaches() const
{
  return {};
}

QPair<QStringList, QStringList> TransformerModelContext::getInputCacheFileLists() const { return {}; }

QPair<QStringList, QStringList>
TransformerModelContext::getCacheFileLists(const std::vector<ui::param::def::InputFeatureCache>&) const
{
  return {};
}

std::array<QStringList, 4>
TransformerModelContext::splitCacheFiles(const std::vector<ui::param::def::InputFeatureCache>&) const
{
  return {};
}

QList<vxw::AttributeDef> TransformerModelContext::getTypedAttributeList(VEXDataTypeMgr*) const
{
  // A definition knows no target format: the types stay as declared.
  return getAttributeList();
}

// As with the merged list, the type manager is ignored and the declared types are returned.
QList<vxw::AttributeDef> TransformerModelContext::getTypedInputAttributeList(const QString& inputTag,
                                                                             VEXDataTypeMgr*) const
{
  return getInputAttributeList(inputTag);
}

const AttributeType* TransformerModelContext::getAttributeType(const QString&) const { return nullptr; }

const AttributeType* TransformerModelContext::getInputAttributeType(const QString&, const QString&) const
{
  return nullptr;
}

int TransformerModelContext::queryTransformerParameter(const QString& name, int argument, bool flag) const
{
  const TransformerCfg* cfg = getTransformerCfg();
  if (!cfg)
    return 0;
  // The name is looked up in its encoded form. A query without a result gives 0, which callers
  // cannot tell from a real result of 0.
  return cfg->queryParameter(ui::core::vexParsableTextEncode(name), argument, flag, nullptr).value_or(0);
}

void TransformerModelContext::getConnectionParameters(QString& first, QString& second, QString& third) const
{
  const TransformerCfg* cfg = getTransformerCfg();
  if (!cfg)
    return;
  // The three texts are written together or not at all. Without a definition or connection
  // parameters they keep what the caller put in them.
  if (const auto parameters = cfg->getConnectionParameters()) {
    first = (*parameters)[0];
    second = (*parameters)[1];
    third = (*parameters)[2];
  }
}

bool TransformerModelContext::getAttributeList(const QString&, const ui::param::def::Parameter&,
                                               QList<vxw::AttributeDef>&) const
{
  // The list passed in is left as it was; false tells the caller that nothing was supplied.
  return false;
}

QStringList TransformerModelContext::getInputTags() const
{
  const TransformerCfg* cfg = getTransformerCfg();
  if (!cfg)
    return {};
  QStringList tags = cfg->getInputAttributes().keys();
  // The keys of a QHash have no dependable order. Sorting keeps the tags, and the attribute lists
  // built from them, the same from call to call.
  std::sort(tags.begin(), tags.end());
  return tags;
}

// Leaves all five outputs untouched, so callers must set them beforehand.
void TransformerModelContext::getSourceReaderInfo(QString&, QString&, QStringList&, QStringList&, bool&) const
{}

bool TransformerModelContext::reservedQuery() const { return false; }

bool TransformerModelContext::isTransformerContext() const { return true; }

QString TransformerModelContext::transformerName() const
{
  const TransformerCfg* cfg = getTransformerCfg();
  return cfg ? cfg->name() : QString();
}

QStringList TransformerModelContext::getSourceAttributeNames() const
{
  QStringList names;
  // Takes over the order and the removal of repeated names from the merged list.
  for (const vxw::AttributeDef& attribute : getAttributeList())
    names << attribute.name;
  return names;
}

QStringList TransformerModelContext::getSourceAttributeNames(bool, bool) const
{
  // Both flags are ignored, as they are in getAllAttributeNames, so the three name queries agree.
  return getSourceAttributeNames();
}

QHash<QString, QList<vxw::AttributeDef>> TransformerModelContext::getSourceFeatureTypeAttributes() const
{
  return {};
}

QStringList TransformerModelContext::getAllAttributeNames(bool, bool) const
{
  return getSourceAttributeNames();
}

QString TransformerModelContext::unpackValue(const QString& value) const
{
  return ui::core::vexParsableTextDecode(value);
}

int TransformerModelContext::getVersion() const
{
  const TransformerCfg* cfg = getTransformerCfg();
  // Here 0 also means that there is no definition.
  return cfg ? cfg->version() : 0;
}

QList<DovVEXFormat*> TransformerModelContext::getDatasetFormats() const { return {}; }

QString TransformerModelContext::getTransformerChangeLog() const
{
  const TransformerCfg* cfg = getTransformerCfg();
  return cfg ? TransformerCfg::transformerChangeLog(cfg) : QString();
}

bool TransformerModelContext::supportsLocalization(const QString&) const { return true; }

bool TransformerModelContext::localizeWindowTitle() const { return true; }

void TransformerModelContext::logMessage(const QString& message, int severity) const
{
  // The log manager takes the severity before the text, the reverse of this method's order.
  QVEXLogManager::instance()->message(severity, message, QStringLiteral("xformview"));
}

QString TransformerModelContext::getNamesEncoding() const { return QString(); }

QString TransformerModelContext::getOmbrelmapCompatibility() const
{
  const TransformerCfg* cfg = getTransformerCfg();
  return cfg ? cfg->ombrelmapValue() : QString();
}

bool TransformerModelContext::usesOmbrelReprojectionEngine() const { return false; }

QString TransformerModelContext::getResolvedParameterValue(const QString& name,
                                                           ui::param::def::ParamValueEncoding) const
{
  const TransformerCfg* cfg = getTransformerCfg();
  // The requested encoding is not used. An empty result can mean no definition, an unknown
  // parameter or a value that is itself empty.
  return cfg && cfg->hasParameter(name) ? cfg->parameterValue(name, 2) : QString();
}

bool TransformerModelContext::supportsWebSelectDisplayValue() const { return false; }
