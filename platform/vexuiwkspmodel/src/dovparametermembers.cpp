// Parameter owners: the definition-based members callers use beside the
// plain name/value ones, the global parameter manager's definition forms,
// queries and clipboard records, and IO feature types as owners.

#include "dovparameters.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmodeltypes.h"
#include "dovnodes.h"

#include <QRegularExpression>

using ui::param::def::Parameter;
using ui::param::def::guitype::Type;

namespace {
QString definitionGuiLine(const Parameter& definition)
{
  return definition.guiType ? definition.guiType->getAsString() : definition.toGuiLine(false);
}

QString definitionDefault(const Parameter& definition)
{
  // A definition without a default gives a null string, which compares equal to an empty one, so
  // an empty value does not count as changed against it.
  return definition.defaultValue ? definition.defaultValue->toString() : QString();
}
} // namespace

// ---------------------------------------------------------------------------
// DovParameterOwner

QList<vxw::AttributeDef> DovParameterOwner::attributeDefinitions(const QString&) const { return {}; }
QString DovParameterOwner::parameterIconKey(const QString&) const { return QString(); }

Type DovParameterOwner::parameterType(const QString& name) const
{
  // The definition's GUI type wins; without one the type is parsed back from the definition's
  // line. An unknown name gives a default Type.
  const std::optional<Parameter> definition = parameterDefinition(name);
  if (!definition)
    return Type();
  if (definition->guiType)
    return *definition->guiType;
  return Type::fromGuiLine(definition->toGuiLine(false), true);
}

// Keeps a copy of the definition in m_definitionPtrs so that a plain pointer can be returned. The
// pointer holds only until the next call for the same name on this owner, which replaces or
// removes that copy; callers that need it longer must copy the definition.
const Parameter* DovParameterOwner::parameterDefinitionPtr(const QString& name) const
{
  std::optional<Parameter> definition = parameterDefinition(name);
  if (!definition) {
    m_definitionPtrs.remove(name);
    return nullptr;
  }
  auto kept = std::make_shared<Parameter>(std::move(*definition));
  m_definitionPtrs.insert(name, kept);
  return kept.get();
}

void DovParameterOwner::getParameterGuiLines(const QString& name, QString& defaultLine, QString& guiLine,
                                             QString& leadingLine, int level, int* changeFlag, bool) const
{
  // The outputs are reset before the name is checked, so an unknown parameter yields empty lines
  // and a flag of 0 instead of what the caller's variables held before.
  defaultLine.clear();
  guiLine.clear();
  leadingLine.clear();
  if (changeFlag)
    *changeFlag = 0;
  if (!includesParameter(name))
    return;
  const QString value = parameterValue(name, level);
  // The two-argument form of arg fills both places in one pass, so a "%1" or "%2" inside the value
  // stays as it is.
  defaultLine = QStringLiteral("DEFAULT_MACRO %1 %2").arg(name, value);
  const std::optional<Parameter> definition = parameterDefinition(name);
  if (definition)
    guiLine = definitionGuiLine(*definition);
  // Global parameters inside a group are led by their group's line.
  if (const auto* gpm = dynamic_cast<const GlobalParameterMgr*>(this)) {
    QString group, after;
    if (gpm->getParameterGroupLocation(name, group, after) && !group.isEmpty()) {
      // One pass over the records looks for the group's own line and gathers its members in record
      // order. With members A and B in group G and no line, the result is "GUI GROUP A,B G".
      QStringList members;
      for (const GlobalParameterRecord& r : gpm->records()) {
        if (r.name == group)
          leadingLine = r.guiLine;
        else if (r.group == group)
          members << r.name;
      }
      // A group made without a GUI line gets one that lists its members.
      if (leadingLine.isEmpty())
        leadingLine = QStringLiteral("GUI GROUP %1 %2").arg(members.join(QLatin1Char(',')), group);
    }
  }
  if (changeFlag) {
    // The flag compares the stored value, whatever level was asked for. A value that is a
    // reference therefore counts as changed even if it resolves to the same text as the default.
    QString defaultValue = definition ? definitionDefault(*definition) : QString();
    // Global parameters keep their default beside the definition.
    if (const auto* gpm = dynamic_cast<const GlobalParameterMgr*>(this))
      for (const GlobalParameterRecord& r : gpm->records())
        if (r.name == name)
          defaultValue = r.defaultValue;
    *changeFlag = parameterValue(name, UnpackStored) != defaultValue ? 1 : 0;
  }
}

// ---------------------------------------------------------------------------
// GlobalParameterMgr: definition forms

QString GlobalParameterMgr::addGlobalParameter(DovParameterOwner*, const QString& name, const Type& type,
                                               const QString& value, int scope, DatasetMgr*)
{
  // A given name keeps its case; only the fallback to the type's own name is put in upper case.
  const QString wanted = name.isEmpty() ? type.getName().toUpper() : name;
  const QString finalName = validateParameterName(wanted, getInvalidNames());
  // The GUI line is written from the type and carries its name, so the copy is renamed first.
  // Otherwise the line would name a different parameter than the record.
  Type named = type;
  named.setName(finalName);
  return addGlobalParameter(finalName, named.getAsString(), value, scope);
}

// The shared path of the overloads that take a definition. The final name is settled first and
// written to both the definition and its GUI type, because the line and the kept definition are
// made from them. Returns the name under which the parameter or group was added.
QString GlobalParameterMgr::addWithDefinition(const QString& key, const QString& group, int position,
                                              const Parameter& definition, int scope)
{
  Parameter named = definition;
  const QString wanted = key.isEmpty() ? definition.name.toUpper() : key;
  named.name = validateParameterName(wanted, getInvalidNames());
  if (named.guiType)
    named.guiType->setName(named.name);
  if (std::holds_alternative<ui::param::def::GroupSettings>(named.settings)) {
    // A group: its members are added as parameters of their own and moved
    // into it; the group keeps its title in its line.
    const QString added = addGroup(named.name, group);
    // The record is looked up by the name addGroup returned, since that is the name the group
    // really has.
    const int r = indexOf(added);
    m_records[r].scope = scope;
    m_records[r].guiLine = QStringLiteral("GUI NAMEDGROUP %1  %2").arg(added, named.prompt);
    changed(false);
    return added;
  }
  // The definition's default becomes the starting value of the new parameter.
  const QString value = definitionDefault(named);
  const QString added =
      addGlobalParameter(named.name, definitionGuiLine(named), value, scope, group, position);
  // The whole definition (conditions, choices) is what callers read back.
  setParameterDefinition(named);
  return added;
}

QString GlobalParameterMgr::addGlobalParameter(DovParameterOwner*, const QString& key, const QString& group,
                                               int position, const Parameter& definition, int scope,
                                               DatasetMgr*)
{
  return addWithDefinition(key, group, position, definition, scope);
}

QString GlobalParameterMgr::addParameterToDefaultLocation(DovParameterOwner* owner, const QString& name,
                                                          const Type& type, const QString& value, int scope,
                                                          DatasetMgr* dataset)
{
  return addGlobalParameter(owner, name, type, value, scope, dataset);
}

QString GlobalParameterMgr::addParameterToDefaultLocation(DovParameterOwner*, const QString& key,
                                                          const Parameter& definition, int scope, DatasetMgr*)
{
  // An empty group and position -1 stand for the default location.
  return addWithDefinition(key, QString(), -1, definition, scope);
}

// Replaces the GUI line of the parameter that the type is named after; unknown names and groups
// are left alone. Line and kept definition have to change together: getParameterType prefers the
// definition's GUI type, so a leftover definition would go on reporting the old type.
void GlobalParameterMgr::updateGuiType(const Type& type, bool notify)
{
  const int i = indexOf(type.getName());
  if (i < 0 || m_records[i].isGroup)
    return;
  m_records[i].guiLine = type.getAsString();
  // The kept definition described the old type.
  m_definitions.remove(type.getName());
  m_querySources.clear();
  // Without notify nothing is announced here, and telling the listeners is left to the caller.
  if (notify)
    changed(m_records[i].kind == DeploymentParameterKind);
}

void GlobalParameterMgr::parameterValueChanged(const QString& name, const QString& oldValue,
                                               const QString& newValue)
{
  const int i = indexOf(name);
  if (i < 0 || oldValue == newValue)
    return;
  // The record may already hold the new value when this is called. The change is announced all the
  // same, because only equal old and new values mean that nothing happened.
  if (m_records[i].value != newValue)
    m_records[i].value = newValue;
  changed(m_records[i].kind == DeploymentParameterKind);
}

QString GlobalParameterMgr::getParameterValueForMappingFile(const QString& name, const tmk::ex::Encoding&,
                                                            const tmk::ex::Encoding&, int level) const
{
  // Values are texts; the writer of the mapping file encodes them.
  return parameterValue(name, level);
}

Type GlobalParameterMgr::getParameterType(const QString& name) const
{
  const int i = indexOf(name);
  if (i < 0 || m_records[i].isGroup)
    return Type();
  // The line is parsed only if no kept definition supplies a GUI type. Groups and unknown names
  // have already returned a default Type.
  const auto kept = m_definitions.constFind(name);
  if (kept != m_definitions.cend() && kept->guiType)
    return *kept->guiType;
  return Type::fromGuiLine(m_records[i].guiLine, true);
}

bool GlobalParameterMgr::isAutogeneratedParameterType(const QString& name) const
{
  // Types the user cannot type a value into are generated by the system.
  const Type t = getParameterType(name);
  // Validity is tested first because unknown names and groups come back from getParameterType as a
  // default Type.
  return t.isValid() && (t.isNoEdit() || t.typeCode() == Type::kListboxDynamic);
}

bool GlobalParameterMgr::supportsLocalization(const QString& name) const
{
  // Only the types listed here support localization; a type added later counts as not localizable
  // until it gets a case.
  switch (getParameterType(name).typeCode()) {
  case Type::kText:
  case Type::kString:
  case Type::kTextEditOrNum:
  case Type::kMessage:
  case Type::kNamedMessage:
    return true;
  default:
    return false;
  }
}

bool GlobalParameterMgr::getIsStandAlone(const QString& name) const
{
  // A parameter outside every group.
  const int i = indexOf(name);
  return i >= 0 && !m_records[i].isGroup && m_records[i].group.isEmpty();
}

DatasetMgr* GlobalParameterMgr::getDatasetManagerForParameter(const QString& name,
                                                              const QString& linkedParameter) const
{
  // Datasets are reached through a main document; for a manager of another kind of document the
  // answer is null.
  const auto* main = dynamic_cast<const DovMainDoc*>(m_document);
  if (!main)
    return nullptr;
  // The stored value is searched, not the resolved one, since resolving would replace the very
  // references looked for. The first dataset whose parameter refers to the name wins.
  const QString parameter = linkedParameter.isEmpty() ? QStringLiteral("FEATURE_TYPES") : linkedParameter;
  for (DatasetMgr* ds : main->datasets())
    if (getGlobalParameterReferences(ds->parameterValue(parameter, UnpackStored)).contains(name))
      return ds;
  return nullptr;
}

bool GlobalParameterMgr::isParmFeatureTypesToRead(const QString& name) const
{
  // The empty linked name selects FEATURE_TYPES.
  return getDatasetManagerForParameter(name, QString()) != nullptr;
}

bool GlobalParameterMgr::ownerIsReferenced(const QString& name, const QSet<DovParameterOwner*>& owners) const
{
  // One owner from the set is enough; an empty set or a parameter without owners gives false.
  for (const DovParameterOwnerEntry& e : getOwners(name))
    if (owners.contains(e.owner))
      return true;
  return false;
}

bool GlobalParameterMgr::anyOwnerEnabled(const QString& name) const
{
  // One enabled owner is enough, and a parameter without owners gives false. An owner that is a
  // DovObject is judged by that state before the dataset test is tried.
  for (const DovParameterOwnerEntry& e : getOwners(name)) {
    if (const auto* object = dynamic_cast<const DovObject*>(e.owner)) {
      if (object->isEnabled())
        return true;
    } else if (const auto* ds = dynamic_cast<const DatasetMgr*>(e.owner)) {
      if (ds->isEnabled())
        return true;
    } else {
      return true; // documents and managers are always on
    }
  }
  return false;
}

void GlobalParameterMgr::rebuildParameterPropertyReferences(const QString& name)
{
  // Only owners that are DovObjects are notified; datasets and other owners are passed over.
  for (const DovParameterOwnerEntry& e : getOwners(name))
    if (auto* object = dynamic_cast<DovObject*>(e.owner))
      object->notifyOfChange(DovObjProps::ModGeneral);
}

// ---------------------------------------------------------------------------
// GlobalParameterMgr: clipboard records

QList<GlobalParameterMgr::ParameterMimeData> GlobalParameterMgr::toMimeData(const QStringList& names) const
{
  QList<ParameterMimeData> list;
  // The records keep the order of this list, and addFromMimeData adds them in the same order.
  // Groups are left out, so a pasted parameter gets its group from the place it is dropped on.
  for (const QString& name : getMinimalDependencyTree(names)) {
    const int i = indexOf(name);
    if (i < 0 || m_records[i].isGroup)
      continue;
    ParameterMimeData data;
    data.guiType = getParameterType(name);
    // A parameter without a definition gets one built from its type, so the receiver always finds
    // one. The name is then set explicitly for both cases.
    data.definition = parameterDefinition(name).value_or(Parameter::fromGuiType(data.guiType));
    data.definition.name = name;
    data.value = m_records[i].value;
    // text2 carries the default value; addFromMimeData reads it back as such.
    data.text2 = m_records[i].defaultValue;
    list << data;
  }
  return list;
}

QStringList GlobalParameterMgr::addFromMimeData(const QList<ParameterMimeData>& parameters,
                                                const QString& after)
{
  QString group, previous;
  // An empty or unknown name leaves both group and previous empty, so the paste has no anchor.
  if (!after.isEmpty() && indexOf(after) >= 0) {
    if (getIsGroupParameter(after)) {
      group = after; // dropped on a group: first members of it
    } else {
      QString ignored;
      getParameterGroupLocation(after, group, ignored);
      previous = after;
    }
  }
  // Names first, so that references between the pasted parameters follow
  // their renames.
  QHash<QString, QString> renames;
  QStringList finalNames;
  // Starts with the names already ruled out and grows with each name given here. Without that, two
  // pasted parameters that want the same name could both receive it.
  QSet<QString> taken = getInvalidNames();
  for (const ParameterMimeData& p : parameters) {
    const QString wanted = p.definition.name.isEmpty() ? p.guiType.getName() : p.definition.name;
    const QString finalName = validateParameterName(wanted, taken);
    taken.insert(finalName);
    finalNames << finalName;
    if (finalName != wanted)
      renames.insert(wanted, finalName);
  }
  // Swaps whole references, not bare names, so ordinary text that happens to contain a parameter's
  // name is left alone. It is used only after the loop above has seen all parameters, which lets a
  // value refer to one that comes later in the list.
  auto rewrite = [&renames, this](QString text) {
    for (auto it = renames.cbegin(); it != renames.cend(); ++it)
      text.replace(getParameterReference(it.key()), getParameterReference(it.value()));
    return text;
  };
  QStringList added;
  for (int i = 0; i < parameters.size(); ++i) {
    const ParameterMimeData& p = parameters[i];
    // A record without a valid type gets one parsed from its definition's line. Either way the
    // type takes the final name before its line is written.
    Type type = p.guiType.isValid() ? p.guiType : Type::fromGuiLine(definitionGuiLine(p.definition), true);
    type.setName(finalNames[i]);
    const QString name =
        addGlobalParameter(finalNames[i], type.getAsString(), rewrite(p.value), PublishedScope);
    // The index is looked up after the add, by the name that was returned, because the record did
    // not exist before. References in the default follow the renames just as those in the value
    // do.
    const int r = indexOf(name);
    m_records[r].defaultValue = rewrite(p.text2);
    Parameter definition = p.definition;
    definition.name = name;
    if (definition.guiType)
      definition.guiType->setName(name);
    setParameterDefinition(definition);
    // Each parameter is anchored to the one before it, which keeps the pasted order: A and B
    // dropped on X are moved with the anchors X and A, giving X, A, B. Anchoring both to X would
    // put B ahead of A.
    moveParameter(name, group, previous);
    previous = name;
    added << name;
  }
  if (!added.isEmpty())
    changed(false);
  return added;
}

// ---------------------------------------------------------------------------
// Feature types of transformer ports and IO nodes

DovTransformerNode* DovServiceFeat::node() const { return dynamic_cast<DovTransformerNode*>(parentObject()); }

// The owner is keyed by the parent's id, while displayName shows the parent's name. A feature type
// without a parent uses its own id and name.
QString IOFeatureType::ownerName() const
{
  return QStringLiteral("io:%1").arg(parentObject() ? parentObject()->id() : id());
}

QString IOFeatureType::displayName() const { return parentObject() ? parentObject()->name() : name(); }
QStringList IOFeatureType::parameterNames() const { return attributeNames(); }

QString IOFeatureType::parameterValue(const QString& name, int level) const
{
  const DovAttribute* a = attribute(name);
  if (!a)
    return QString();
  // Only the attribute's first value is read. References are resolved from level UnpackResolved
  // up, and only if a parameter manager can be reached; otherwise the stored text is returned.
  QString value = a->value(0);
  if (level >= UnpackResolved && globalParameterMgr())
    value = globalParameterMgr()->resolveParameterReferences(value);
  return value;
}

void IOFeatureType::setParameterValue(const QString& name, const QString& value, bool)
{
  // An unknown name is ignored; no attribute is created for it.
  if (DovAttribute* a = attribute(name))
    a->setValue(value);
}

GlobalParameterMgr* IOFeatureType::globalParameterMgr() const
{
  // Null while the feature type has no document, which is why parameterValue tests the manager
  // before using it.
  return document() ? document()->globalParameterMgr() : nullptr;
}
