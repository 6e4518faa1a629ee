/*
 * Turns GUI types into parameters with typed settings, turns them back into GUI lines, and
 * compares and edits them. The type code picks the settings alternative, and the configuration
 * text fills it. A group keeps its member names twice, in its settings and in the configuration of
 * its GUI type, so code that changes members has to keep both in step. Members and table columns
 * are parameters themselves, which makes much of the work recursive. Holders copy deeply, so a
 * copied parameter never shares members with its source.
 */
#include "ui/param/def/parameter.h"

#include "vexuicore/text.h"

#include <QRegularExpression>

namespace ui::param::def {

using guitype::Type;

namespace {

// Gathers references to the fields that decide equivalence, so nothing is copied but the parameter
// must outlive the result. A field added to the parameter is ignored by comparisons until it is
// listed here.
auto tieParameter(const Parameter& p)
{
  return std::tie(p.name, p.prompt, p.type, p.settings, p.choiceSettings, p.extras, p.defaultValue, p.guiType,
                  p.encoding, p.visibility, p.condition, p.conditionalValue, p.dynamicProperties, p.kind,
                  p.kindOverride, p.guarded, p.acceptedKinds, p.required, p.yesNo, p.autoPublish,
                  p.valueSource, p.isPrivate, p.presentationFlagA, p.presentationFlagB, p.promptNumber);
}

// Group members reduced to their names.
Parameter withShallowGroup(const Parameter& p)
{
  // The copy clones its members too, so reducing them below leaves the original untouched. Names
  // and order remain and still count in a comparison.
  Parameter copy = p;
  if (auto* group = std::get_if<GroupSettings>(&copy.settings))
    for (ParamHolder& member : group->members)
      member = Parameter(member.parameter().name, QString(), 0);
  return copy;
}

QList<FileFilter> parseFileFilters(const QString& config)
{
  // "Desc_with_underscores(*.a)|*.a|All_Files(*)|*": description, pattern pairs.
  QList<FileFilter> filters;
  const QStringList parts = config.split(QLatin1Char('|'));
  // The loop takes parts in twos, and a last part without a partner is dropped.
  // "Text_Files|*.txt;*.csv" gives one filter, "Text Files", with two patterns; an empty text
  // gives none.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    FileFilter filter;
    filter.description = QString(parts[i]).replace(QLatin1Char('_'), QLatin1Char(' '));
    filter.patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
    filters << filter;
  }
  return filters;
}

// Chooses and fills the settings alternative for a type. Fields are read by position, and a
// position past the end yields an empty string, so a short configuration leaves the later settings
// unset instead of failing.
Settings settingsFor(const Type& type)
{
  const QString config = type.getConfigToken();
  const QStringList fields = config.split(QLatin1Char('%'));
  switch (type.typeCode()) {
  case Type::kPassword:
  case Type::kPasswordConfirm: {
    PasswordSettings s;
    s.confirm = type.typeCode() == Type::kPasswordConfirm;
    return s;
  }
  case Type::kChoice:
  case Type::kChoiceEncoded:
  case Type::kLookupChoice:
  case Type::kStringOrLookupChoice:
  case Type::kActiveChoiceLookup:
  case Type::kCoordsys:
  case Type::kEncoding:
  case Type::kAttr:
  case Type::kAttrList:
  case Type::kNamedDbConnection:
  case Type::kNamedConnection: {
    DropdownSettings s;
    if (type.typeCode() == Type::kStringOrLookupChoice)
      s.editable = true;
    if (type.typeCode() == Type::kActiveChoiceLookup)
      s.active = true;
    return s;
  }
  case Type::kListbox:
  case Type::kListboxDynamic: {
    ListboxSettings s;
    s.separator = QStringLiteral(" ");
    return s;
  }
  case Type::kCheckbox: {
    CheckboxSettings s;
    // With no configuration both values stay unset. "YES%NO" gives YES for checked and NO for
    // unchecked.
    if (!config.isEmpty()) {
      s.checkedValue = QVariant(fields.value(0));
      s.uncheckedValue = QVariant(fields.value(1));
    }
    return s;
  }
  case Type::kColor:
  case Type::kColorEncoded: {
    ColorSettings s;
    s.withAlpha = fields.value(1) == QLatin1String("RGBA");
    return s;
  }
  case Type::kRangeSlider: {
    RangeSettings s;
    bool ok = false;
    // The condition tests the conversion flag and not the number, so a limit of 0 is accepted and
    // an empty field leaves the limit unset.
    if (double v = fields.value(0).toDouble(&ok); ok)
      s.minimum = v;
    if (double v = fields.value(1).toDouble(&ok); ok)
      s.maximum = v;
    if (int v = fields.value(2).toInt(&ok); ok)
      s.decimals = v;
    // The step is found by its prefix and not by position; the 5 below is the length of that
    // prefix. "0%100%2%INCR,5" gives minimum 0, maximum 100, 2 decimals and step 5.
    for (const QString& f : fields)
      if (f.startsWith(QLatin1String("INCR,")))
        if (double v = f.mid(5).toDouble(&ok); ok)
          s.step = v;
    return s;
  }
  case Type::kInteger:
  case Type::kFloat: {
    NumberSettings s;
    s.integer = type.typeCode() == Type::kInteger;
    bool ok = false;
    if (double v = fields.value(0).toDouble(&ok); ok)
      s.minimum = v;
    if (double v = fields.value(1).toDouble(&ok); ok)
      s.maximum = v;
    return s;
  }
  case Type::kDirname:
  case Type::kDirnameSrc:
  case Type::kFilename:
  case Type::kFileMustExist: {
    FileSettings s;
    s.folder = type.typeCode() == Type::kDirname || type.typeCode() == Type::kDirnameSrc;
    if (type.typeCode() == Type::kFileMustExist)
      s.mustExist = true;
    // Folder types never get filters, even when they carry a configuration.
    if (!s.folder && !config.isEmpty())
      s.filters = parseFileFilters(config);
    return s;
  }
  case Type::kMessage:
  case Type::kNamedMessage: {
    MessageSettings s;
    s.text = type.getDescription();
    return s;
  }
  case Type::kGroup:
  case Type::kNamedGroup:
  case Type::kActiveGroup:
  case Type::kDisclosureGroup:
  case Type::kActiveDisclosureGroup: {
    GroupSettings s;
    // The style and the switchable flag together say whether the group holds
    // an on/off value of its own (active and active disclosure groups); the
    // workspace comparison reads exactly these two to decide what to compare.
    static const int styles[] = {GroupSettings::kPlain, GroupSettings::kPlain, GroupSettings::kActive,
                                 GroupSettings::kDisclosure, GroupSettings::kActiveDisclosure};
    // The index is the distance from the first group code, so the five group codes must stay
    // consecutive and in the order of the table. A disclosure group, three after the first, gets
    // the fourth entry.
    s.groupType = styles[type.typeCode() - Type::kGroup];
    s.switchable = type.typeCode() == Type::kActiveGroup || type.typeCode() == Type::kActiveDisclosureGroup;
    // Members as name-only placeholders; a form puts the full definitions in.
    for (const QString& member : type.groupMembers())
      s.members << ParamHolder(Parameter(member, QString(), 0));
    return s;
  }
  case Type::kTable: {
    TableSettings s;
    // Written in double quotes, the columns' prompts may hold blanks.
    QString columns = config;
    // The size test keeps a single quote character, which matches at both ends, from counting as a
    // pair.
    if (columns.size() >= 2 && columns.startsWith(QLatin1Char('"')) && columns.endsWith(QLatin1Char('"')))
      columns = columns.mid(1, columns.size() - 2);
    // A column is NAME:TYPE:prompt; a type that takes a configuration
    // carries it in parentheses, its entries separated by "|" (the "%" of a
    // GUI line separates the columns): ACTION:CHOICE(RENAME|COPY):Action.
    static const QRegularExpression configured(QStringLiteral("\\A([A-Z_]+)\\((.*)\\)\\z"));
    for (const QString& column : columns.split(QLatin1Char('%'))) {
      const QStringList parts = column.split(QLatin1Char(':'));
      // A column needs a name and a type. This also skips the one empty entry that an empty
      // configuration splits into.
      if (parts.size() < 2 || parts[0].isEmpty())
        continue;
      QString type = parts[1];
      QString columnConfig;
      if (const QRegularExpressionMatch m = configured.match(type); m.hasMatch()) {
        type = m.captured(1);
        // Back to "%", the separator that the settings of the column's own type expect:
        // "RENAME|COPY" becomes "RENAME%COPY".
        columnConfig = m.captured(2).replace(QLatin1Char('|'), QLatin1Char('%'));
      }
      // Joining the remaining parts again keeps colons inside a prompt: "A:TEXT:From: here" has
      // the prompt "From: here".
      const Type columnType(type, {}, parts[0], columnConfig, parts.mid(2).join(QLatin1Char(':')), false);
      s.columns << Parameter::fromGuiType(columnType);
    }
    return s;
  }
  case Type::kTree:
    return TreeSettings{};
  case Type::kMultiParameter:
    return MultiSettings{};
  default: {
    TextSettings s;
    if (type.typeCode() == Type::kTextEditOrNum)
      s.editorType = TextSettings::kTextOrNumberEditor;
    // Code is several lines (its editor is the code editor of the form).
    if (type.typeCode() == Type::kTextEditPython || type.typeCode() == Type::kTextEditSql)
      s.multiLine = true;
    return s;
  }
  }
}

// Gives the choice settings of types that offer choices, and nothing for all others. The result is
// kept beside the main settings, so a coordinate system type has both dropdown settings and this.
std::optional<ChoiceSettings> choiceSettingsFor(const Type& type)
{
  ChoiceSettings c;
  switch (type.typeCode()) {
  case Type::kCoordsys:
    c.kind = CoordinateSystemSettings{};
    break;
  case Type::kEncoding:
    c.kind = EncodingSettings{};
    break;
  case Type::kAttr:
    c.kind = AttributeSettings{};
    break;
  case Type::kAttrList: {
    AttributeSettings a;
    a.multiple = true;
    c.kind = a;
    break;
  }
  case Type::kNamedDbConnection:
    c.kind = DbConnectionSettings{};
    break;
  case Type::kNamedConnection:
    c.kind = WebConnectionSettings{};
    break;
  case Type::kChoice:
  case Type::kChoiceEncoded:
  case Type::kLookupChoice:
  case Type::kStringOrLookupChoice:
  case Type::kActiveChoiceLookup:
  case Type::kListbox:
  case Type::kListboxDynamic:
    // Plain lists need no special kind; their entries come from the type below.
    break;
  default:
    return std::nullopt;
  }
  const QList<ChoiceElement> elements = type.choices();
  // Entries stay unset when the type lists none, which differs from a list that is set but empty.
  if (!elements.isEmpty())
    c.entries = elements;
  return c;
}

// The type keyword for a definition built without a GUI type.
QString keywordForKind(const Parameter& p)
{
  // The position of the alternative in the settings variant serves as the kind, so the kind
  // constants must follow the order of the variant.
  switch (p.settings.index()) {
  case kCheckboxKind:
    return QStringLiteral("CHECKBOX");
  case kColorKind:
    return QStringLiteral("COLOR");
  case kDropdownKind:
    return QStringLiteral("CHOICE");
  case kFileKind:
    return std::get<FileSettings>(p.settings).folder ? QStringLiteral("DIRNAME") : QStringLiteral("FILENAME");
  case kGroupKind:
    return QStringLiteral("NAMEDGROUP");
  case kListboxKind:
    return QStringLiteral("LISTBOX");
  case kMessageKind:
    return QStringLiteral("NAMEDMESSAGE");
  case kNumberKind:
    // A number whose integer flag was never set counts as a float.
    return std::get<NumberSettings>(p.settings).integer.value_or(false) ? QStringLiteral("INTEGER")
                                                                        : QStringLiteral("FLOAT");
  case kPasswordKind:
    return QStringLiteral("PASSWORD");
  case kRangeKind:
    return QStringLiteral("RANGE_SLIDER");
  case kTableKind:
    return QStringLiteral("TABLE");
  case kTreeKind:
    return QStringLiteral("TREE");
  default:
    return QStringLiteral("TEXT");
  }
}

} // namespace

Parameter::Parameter(const QString& name, const QString& prompt, int typeCode, Settings settings)
    : name(name), prompt(prompt), type(typeCode), settings(std::move(settings))
{}

// Every part is derived from the type except the default value, which the type does not carry and
// the caller passes in.
Parameter Parameter::fromGuiType(const Type& guiType, const std::optional<QVariant>& defaultValue)
{
  Parameter p(guiType.getName(), guiType.getDescription(), guiType.settingsKind(), settingsFor(guiType));
  p.guiType = guiType;
  p.choiceSettings = choiceSettingsFor(guiType);
  p.encoding = guiType.valueIsEncoded() ? ParamValueEncoding::Encoded : ParamValueEncoding::Plain;
  p.isPrivate = guiType.isPrivate();
  // Only an optional type sets this. For other types it stays unset and does not become true.
  if (guiType.isOptional())
    p.required = false;
  p.defaultValue = defaultValue;
  return p;
}

// Compares the listed fields one by one, members of groups included.
bool Parameter::isEquivalent(const Parameter& other) const
{
  return tieParameter(*this) == tieParameter(other);
}

// Compares two parameters while ignoring how group members are defined. Two groups with members A
// and B are equal even if the prompts of A differ, but not if one lists B before A.
bool Parameter::equalsExcludingGroupChildren(const Parameter& other) const
{
  return withShallowGroup(*this).isEquivalent(withShallowGroup(other));
}

// Removes a parameter's name from whatever refers to it here: conditions, group members and the
// GUI type's configuration. A clause goes entirely if it mentions the name at all, since a
// condition cannot be cut in part.
void Parameter::removeDependenciesOnParameter(const QString& parameterName)
{
  if (condition) {
    QList<ConditionalVisibility::Clause> kept;
    for (const auto& clause : condition->clauses)
      if (!ui::condexpr::referencedParameters(clause.condition).contains(parameterName))
        kept << clause;
    // The condition itself stays even with no clauses left; evaluation then gives the else state
    // or the default.
    condition->clauses = kept;
  }
  if (conditionalValue) {
    QList<ConditionalValue::Clause> kept;
    for (const auto& clause : conditionalValue->clauses)
      if (!ui::condexpr::referencedParameters(clause.condition).contains(parameterName))
        kept << clause;
    conditionalValue->clauses = kept;
  }
  if (auto* group = std::get_if<GroupSettings>(&settings)) {
    QList<ParamHolder> kept;
    for (ParamHolder& member : group->members) {
      if (member.parameter().name == parameterName)
        continue;
      // This must run before the member is added to the kept list, because adding it makes a
      // separate copy that later changes would not reach.
      member.parameter().removeDependenciesOnParameter(parameterName);
      kept << member;
    }
    group->members = kept;
    if (group->groupCondition) {
      QList<ConditionalVisibility::Clause> clauses;
      for (const auto& clause : group->groupCondition->clauses)
        if (!ui::condexpr::referencedParameters(clause.condition).contains(parameterName))
          clauses << clause;
      group->groupCondition->clauses = clauses;
    }
    // Keeps the configuration in step with the members: removing B turns "A%B%C" into "A%C". When
    // the last member goes, the text must be emptied here, because writing the GUI line keeps a
    // non-empty configuration if there are no members.
    if (guiType && guiType->isGroupType()) {
      QStringList names;
      for (const ParamHolder& m : group->members)
        names << m.parameter().name;
      guiType->setConfigToken(names.join(QLatin1Char('%')));
    }
  }
}

// Replaces the configuration of the GUI type, creating that type first if the parameter has none.
// Without reparsing, the settings stay as they were; with it, they are rebuilt from the new text.
void Parameter::setConfigString(const QString& config, bool reparse)
{
  Type t = guiType.value_or(Type(keywordForKind(*this), {}, name, QString(), prompt, false));
  t.setConfigToken(config);
  guiType = t;
  if (!reparse)
    return;
  // Taken before the settings are replaced, since the members live inside them.
  const QList<ParamHolder> oldMembers = groupMembers();
  settings = settingsFor(t);
  choiceSettings = choiceSettingsFor(t);
  // Keep the full definitions of members that stay in the group.
  if (auto* group = std::get_if<GroupSettings>(&settings))
    for (ParamHolder& member : group->members)
      for (const ParamHolder& old : oldMembers)
        if (old.parameter().name == member.parameter().name)
          member = old;
}

// Works on a copy of the GUI type, so the parameter is not changed. Name and prompt are taken from
// the parameter, as they may have been edited since the type was read.
QString Parameter::toGuiLine(bool withDefault) const
{
  Type t = guiType.value_or(Type(keywordForKind(*this), {}, name, QString(), prompt, false));
  t.setName(name);
  t.setDescription(prompt);
  if (t.isGroupType()) {
    QStringList names;
    for (const ParamHolder& m : groupMembers())
      names << m.parameter().name;
    // Members win over the stored configuration, but a group without members keeps whatever text
    // the type already has.
    if (!names.isEmpty() || t.getConfigToken().isEmpty())
      t.setConfigToken(names.join(QLatin1Char('%')));
  }
  QString line = t.getAsString();
  // The default goes on a line of its own before the GUI line; an unset or null default adds
  // nothing.
  if (withDefault && defaultValue && !defaultValue->isNull()) {
    guitype::DefaultLine d{false, name, defaultValue->toString()};
    line = d.toString() + QLatin1Char('\n') + line;
  }
  return line;
}

bool Parameter::hasAcceptedKind(int acceptedKind) const
{
  // Kinds are kept as decimal text, so 7 matches "7" but not "07".
  return acceptedKinds.contains(QString::number(acceptedKind));
}

// Returns a copy, empty for anything but a group. Changes to it do not reach the parameter;
// editing members has to go through the settings.
QList<ParamHolder> Parameter::groupMembers() const
{
  if (const auto* group = std::get_if<GroupSettings>(&settings))
    return group->members;
  return {};
}

// Clears the properties at every depth, since members may be groups with members of their own.
void clearDynamicProperties(Parameter& parameter)
{
  parameter.dynamicProperties.clear();
  if (auto* group = std::get_if<GroupSettings>(&parameter.settings))
    for (ParamHolder& member : group->members)
      clearDynamicProperties(member.parameter());
}

bool TableSettings::operator==(const TableSettings& o) const
{
  return columns == o.columns && valueRequired == o.valueRequired;
}

namespace {
// Builds a disclosure group around finished members. Settings and GUI type are filled by hand from
// the same list, so that names and order agree in both.
ParamHolder templateGroup(const QString& name, const QString& title, const QList<Parameter>& members)
{
  QStringList names;
  GroupSettings group;
  group.groupType = GroupSettings::kDisclosure;
  for (const Parameter& m : members) {
    names << m.name;
    group.members << ParamHolder(m);
  }
  Parameter p(name, title, kGroupKind, group);
  p.guiType = Type(QStringLiteral("DISCLOSUREGROUP"), {}, name, names.join(QLatin1Char('%')), title, false);
  return ParamHolder(p);
}
} // namespace

// The default NO is the value paired with the first choice. Blanks within a choice are written as
// "<space>", since plain blanks separate the parts of a line.
ParamHolder createGroupProcessingGroup()
{
  return templateGroup(
      QStringLiteral("GROUP_PROCESSING_GRP"), QStringLiteral("Group Processing"),
      {Parameter::fromGuiType(Type::fromGuiLine(QStringLiteral("GUI OPTIONAL ATTRLIST GROUP_BY  Group By:"))),
       Parameter::fromGuiType(
           Type::fromGuiLine(QStringLiteral("GUI LOOKUP_CHOICE COMPLETE_GROUPS "
                                            "When<space>All<space>Features<space>Received,NO%When<space>"
                                            "Group<space>Changes,YES Complete Groups:")),
           QVariant(QStringLiteral("NO")))});
}

ParamHolder createOutputAttributeNameGroup()
{
  return templateGroup(QStringLiteral("OUTPUT_ATTRIBUTE_NAME_GRP"), QStringLiteral("Output Attribute Name"),
                       {Parameter::fromGuiType(Type::fromGuiLine(
                           QStringLiteral("GUI TEXT OUTPUT_ATTRIBUTE_NAME Output Attribute Name:")))});
}

// An empty holder still owns a default parameter, so there is no null state to test for after
// construction.
ParamHolder::ParamHolder() : parameter_(std::make_shared<Parameter>()) {}

ParamHolder::ParamHolder(const Parameter& parameter) : parameter_(std::make_shared<Parameter>(parameter)) {}

// Clones the parameter instead of sharing the pointer; otherwise editing a member in one copy of a
// group would change the others.
ParamHolder::ParamHolder(const ParamHolder& other)
    : parameter_(std::make_shared<Parameter>(other.parameter()))
{}

ParamHolder& ParamHolder::operator=(const ParamHolder& other)
{
  if (this != &other)
    parameter_ = std::make_shared<Parameter>(other.parameter());
  return *this;
}

ParamHolder::~ParamHolder() = default;

bool ParamHolder::operator==(const ParamHolder& other) const { return parameter() == other.parameter(); }

} // namespace ui::param::def
