/*
 * Keeps a tree of parameter definitions and, made from it, a flat depth-first list of live
 * Parameter objects. Lines are read into the tree; structure edits change the tree and then call
 * rebuild(), which deletes and recreates the live objects, so Parameter pointers do not outlast an
 * edit. Each edit therefore saves the stored values by name first and hands them to rebuild().
 * Value changes arrive in parameterChanged(), which signals them and recomputes visibility, or
 * leaves that to the end of an open batch.
 */
#include "ui/param/model/form.h"

#include "ui/param/model/parameter.h"
#include "ui/param/model/stringvalidator.h"
#include "ui/param/model/tooltip.h"
#include "ui/param/model/validatefields.h"

#include <QRegularExpression>
#include <QSet>

namespace ui::param::model {

namespace def = ui::param::def;
using def::guitype::Type;

namespace {

// Decides what toDict() reports and which parameters get default lines. Messages have no value,
// and of the groups only the two active kinds do; a group without a GUI type counts as a named
// group and so has none.
bool carriesValue(const def::Parameter& p)
{
  if (p.settings.index() == def::kMessageKind)
    return false;
  if (p.settings.index() == def::kGroupKind) {
    const int code = p.guiType ? p.guiType->typeCode() : Type::kNamedGroup;
    return code == Type::kActiveGroup || code == Type::kActiveDisclosureGroup;
  }
  return true;
}

// Every parameter that carries a value checks its text through the form's validator.
void addFieldValidators(ValidateFields* validator, const QList<Parameter*>& parameters)
{
  for (Parameter* p : parameters) {
    // Active groups carry a value but are left out here, since theirs is not a text to check.
    if (!carriesValue(p->definition()) || p->isGroup())
      continue;
    SingleStringValidator* v = p->literalValidator();
    v->setText(p->value());
    validator->add(v);
  }
}

// Builds a parameter with the full definitions of its group members taken
// (moved) from pool; a member already placed elsewhere, or a group listing
// itself or its ancestors, is left out.
def::Parameter resolve(const QString& name, QHash<QString, def::Parameter>& pool, QSet<QString>& placed)
{
  // Taking the definition out of the pool ensures that it is placed once. The name must be in the
  // pool, which the callers check first. If A lists B and B lists A, starting at A gives A holding
  // B, and B's mention of A is dropped.
  def::Parameter p = pool.take(name);
  placed.insert(name);
  if (auto* group = std::get_if<def::GroupSettings>(&p.settings)) {
    QList<def::ParamHolder> members;
    for (const def::ParamHolder& m : group->members) {
      // Only the name is used from the listed member; its full definition comes from the pool. A
      // listed name without a GUI line is therefore left out.
      const QString memberName = m.parameter().name;
      if (placed.contains(memberName) || !pool.contains(memberName))
        continue;
      members << def::ParamHolder(resolve(memberName, pool, placed));
    }
    group->members = members;
  }
  return p;
}

// Searches depth first for the list that directly holds the name, at the top or in a group, and
// gives its position there. Returns null and leaves index alone when the name is not found. The
// pointer leads into the tree, so it must be used before the tree is changed elsewhere.
QList<def::ParamHolder>* listHolding(QList<def::ParamHolder>& list, const QString& name, int* index)
{
  for (int i = 0; i < list.size(); ++i) {
    if (list[i].parameter().name == name) {
      *index = i;
      return &list;
    }
    if (auto* g = std::get_if<def::GroupSettings>(&list[i].parameter().settings))
      if (auto* found = listHolding(g->members, name, index))
        return found;
  }
  return nullptr;
}

// Rewrites each group's member list in its GUI type from the members it really holds, so members A
// and B give "A%B". Names listed but not yet read are lost by this; parseGuiLine() still needs
// them and so does not call it.
void syncGroupConfigs(QList<def::ParamHolder>& list)
{
  for (def::ParamHolder& h : list) {
    def::Parameter& p = h.parameter();
    if (auto* g = std::get_if<def::GroupSettings>(&p.settings)) {
      syncGroupConfigs(g->members);
      if (p.guiType && p.guiType->isGroupType()) {
        QStringList names;
        for (const def::ParamHolder& m : g->members)
          names << m.parameter().name;
        p.guiType->setConfigToken(names.join(QLatin1Char('%')));
      }
    }
  }
}

// A value as one word of a POSIX shell, so the line can be pasted as it
// is: inside single quotes nothing is expanded ($(...), backticks, $NAME,
// newlines), and a single quote itself closes, is given escaped, and
// opens again.
QString quoted(const QString& value)
{
  QString escaped = value;
  // The value it's becomes 'it'\''s'.
  escaped.replace(QLatin1Char('\''), QLatin1String("'\\''"));
  return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// A parameter name stays as it is when a shell reads it as one plain word
// (every name the program makes); any other is quoted like a value.
QString shellWord(const QString& name)
{
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.,:/@%+=-]+$"));
  // An empty name does not match the pattern and comes out as a pair of quotes, so it still counts
  // as a word.
  return plain.match(name).hasMatch() ? name : quoted(name);
}

} // namespace

// Works in two stages: all lines are first collected flat in the pool, then groups take their
// members out of it. A group may thus stand before or after the lines of its members.
def::Form Form::definitionFromLines(const QStringList& lines, QStringList* rejected)
{
  QStringList order;
  QHash<QString, def::Parameter> pool;
  // Inserting again replaces the entry, which makes the last default line of a name win.
  QHash<QString, def::guitype::DefaultLine> defaults;
  int groupCount = 0, messageCount = 0;
  for (const QString& line : lines) {
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
      continue;
    def::guitype::DefaultLine d;
    if (def::guitype::DefaultLine::parse(line, d)) {
      defaults.insert(d.name, d);
      continue;
    }
    Type t = Type::fromGuiLine(line, true);
    if (!t.isValid()) {
      if (rejected)
        *rejected << line;
      continue;
    }
    // These two types get a generated name, as the pool is keyed by name: the first two groups
    // become "__GROUP_1" and "__GROUP_2".
    if (t.typeCode() == Type::kGroup)
      t.setName(QStringLiteral("__GROUP_%1").arg(++groupCount));
    else if (t.typeCode() == Type::kMessage)
      t.setName(QStringLiteral("__MESSAGE_%1").arg(++messageCount));
    if (pool.contains(t.getName())) { // a name is defined once
      if (rejected)
        *rejected << line;
      continue;
    }
    order << t.getName();
    pool.insert(t.getName(), def::Parameter::fromGuiType(t));
  }
  // Defaults are applied once all GUI lines are known, so their place among the lines does not
  // matter. Those without a GUI line are passed over here; the constructor keeps them as macros.
  for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
    if (pool.contains(it.key()))
      pool[it.key()].defaultValue = QVariant(it.value().value);

  // Members of groups are placed inside their group; the rest is top level.
  QSet<QString> memberNames;
  // Collects the names that some other group lists. A group listing itself is not counted, or it
  // would never be taken as top level. For lines G (listing A and B), A, B and C this gives A and
  // B, so G and C are placed at the top, in reading order.
  for (const QString& name : order)
    for (const def::ParamHolder& m : pool.value(name).groupMembers())
      if (m.parameter().name != name)
        memberNames.insert(m.parameter().name);
  def::Form form;
  QSet<QString> placed;
  for (const QString& name : order)
    if (!memberNames.contains(name) && pool.contains(name))
      form.parameters << def::ParamHolder(resolve(name, pool, placed));
  // Members of cycles that no top-level group reached stay top level.
  for (const QString& name : order)
    if (pool.contains(name))
      form.parameters << def::ParamHolder(resolve(name, pool, placed));
  return form;
}

Form::Form(const QStringList& lines, const def::IUIContext* context, QObject* parent)
    : QObject(parent), context_(context)
{
  definition_ = definitionFromLines(lines, &rejectedLines_);
  // Default lines of names without a GUI line are the form's default
  // macros; they are kept so that the lines print back whole.
  for (const QString& line : lines) {
    def::guitype::DefaultLine d;
    if (!def::guitype::DefaultLine::parse(line, d) || definition_.findParameterDefinition(d.name))
      continue;
    const auto known = std::find_if(defaultMacros_.begin(), defaultMacros_.end(),
                                    [&d](const def::guitype::DefaultLine& m) { return m.name == d.name; });
    if (known != defaultMacros_.end())
      *known = d; // the last one for a name wins
    else
      defaultMacros_ << d;
  }
  // There are no earlier values to keep, so each parameter starts with what its constructor gives
  // it.
  rebuild({});
}

Form::Form(const def::Form& definition, const def::IUIContext* context, QObject* parent)
    : QObject(parent), definition_(definition), context_(context)
{
  rebuild({});
}

Form::Form(const def::IUIContext* context, QObject* parent) : QObject(parent), context_(context) {}

Form::~Form() = default;

bool Form::parseGuiLine(const QString& line)
{
  const QString trimmed = line.trimmed();
  if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
    return true;
  def::guitype::DefaultLine d;
  if (def::guitype::DefaultLine::parse(line, d)) {
    // For a parameter that already exists, the default line also replaces its current value.
    if (definition_.findParameterDefinition(d.name)) {
      setDefaultValue(d.name, d.value);
      return true;
    }
    const auto known = std::find_if(defaultMacros_.begin(), defaultMacros_.end(),
                                    [&d](const def::guitype::DefaultLine& m) { return m.name == d.name; });
    if (known != defaultMacros_.end())
      *known = d;
    else
      defaultMacros_ << d;
    return true;
  }
  Type t = Type::fromGuiLine(line, true);
  if (t.isValid() && (t.typeCode() == Type::kGroup || t.typeCode() == Type::kMessage)) {
    const QString prefix =
        t.typeCode() == Type::kGroup ? QStringLiteral("__GROUP_") : QStringLiteral("__MESSAGE_");
    // Takes the lowest free number, since the form may already hold generated names: with
    // "__GROUP_1" and "__GROUP_3" present the new group becomes "__GROUP_2".
    int n = 1;
    while (definition_.findParameterDefinition(prefix + QString::number(n)))
      ++n;
    t.setName(prefix + QString::number(n));
  }
  if (!t.isValid() || definition_.findParameterDefinition(t.getName())) {
    rejectedLines_ << line;
    return false;
  }
  // The raw values are saved, with disclosure markers, so that groups keep their open or closed
  // state over the rebuild.
  QHash<QString, QString> values;
  for (const Parameter* p : std::as_const(parameters_))
    values.insert(p->name(), p->storedValue());

  def::Parameter parameter = def::Parameter::fromGuiType(t);
  // A default line read earlier for this name now becomes the parameter's default and leaves the
  // macro list. The loop must stop after takeAt(), which shifts the later entries.
  for (int i = 0; i < defaultMacros_.size(); ++i) {
    if (defaultMacros_[i].name == parameter.name) {
      parameter.defaultValue = QVariant(defaultMacros_.takeAt(i).value);
      break;
    }
  }
  // A group takes in the members it lists that are already at the top.
  if (auto* group = std::get_if<def::GroupSettings>(&parameter.settings)) {
    QList<def::ParamHolder> members;
    // Going through the listed names in their order gives the members that order, whatever order
    // they had at the top. Members that already sit in another group stay there.
    for (const QString& member : t.groupMembers()) {
      for (int i = 0; i < definition_.parameters.size(); ++i) {
        if (definition_.parameters[i].parameter().name == member) {
          members << definition_.parameters.takeAt(i);
          break;
        }
      }
    }
    group->members = members;
  }
  // A group read earlier that lists the name receives it, after the listed
  // members already present.
  std::function<bool(QList<def::ParamHolder>&)> place = [&](QList<def::ParamHolder>& list) {
    for (def::ParamHolder& h : list) {
      def::Parameter& g = h.parameter();
      auto* settings = std::get_if<def::GroupSettings>(&g.settings);
      if (!settings)
        continue;
      // The GUI type still lists names that have not been read yet, while settings->members has
      // only those present; comparing the two gives the place.
      const QStringList declared = g.guiType ? g.guiType->groupMembers() : QStringList();
      const int at = int(declared.indexOf(parameter.name));
      if (at >= 0) {
        // The new member goes behind the last present one that is listed before it. With A, B and
        // C listed and A and C present, B has position 1: A (0) moves index to 1, C (2) does not,
        // and B lands between them. A present member that is not listed gives -1 and so also
        // counts as earlier.
        int index = 0;
        for (int i = 0; i < settings->members.size(); ++i)
          if (declared.indexOf(settings->members[i].parameter().name) < at)
            index = i + 1;
        settings->members.insert(index, def::ParamHolder(parameter));
        return true;
      }
      if (place(settings->members))
        return true;
    }
    return false;
  };
  // The first group found that lists the name takes it; without one it goes to the end of the top
  // level.
  if (!place(definition_.parameters))
    definition_.parameters << def::ParamHolder(parameter);
  rebuild(values);
  emit definitionChanged();
  return true;
}

// Recreates all live parameters from the definition tree. keepValues maps names to raw stored
// values; names no longer in the form are ignored, and a kept value wins over the new definition's
// default even when it is empty.
void Form::rebuild(const QHash<QString, QString>& keepValues)
{
  // Reasons set from outside survive structure edits; condition and group
  // reasons are computed again below.
  constexpr int kLasting = Parameter::kUser | Parameter::kContext | Parameter::kOwner | Parameter::kCaller;
  QHash<QString, int> reasons;
  for (const Parameter* p : std::as_const(parameters_))
    if (const int r = p->hiddenReasons_ & kLasting)
      reasons.insert(p->name(), r);
  // The validator set stays the same object (callers hold it); the old
  // parameters' validators leave it as they are destroyed.
  qDeleteAll(parameters_);
  parameters_.clear();
  std::function<void(const QList<def::ParamHolder>&)> add = [&](const QList<def::ParamHolder>& list) {
    for (const def::ParamHolder& h : list) {
      auto* p = new Parameter(h.parameter(), this);
      if (keepValues.contains(p->name()))
        p->setStoredValue(keepValues.value(p->name()));
      // A name without saved reasons gives 0, that is, not hidden.
      p->hiddenReasons_ = reasons.value(p->name());
      parameters_ << p;
      // Adding members right after their group gives the depth-first order, which
      // applyConditions() and removeUnreferencedHiddenParameters() need.
      add(h.parameter().groupMembers());
    }
  };
  add(definition_.parameters);
  applyConditions();
  // If nobody has asked for the validator yet, there is nothing to fill; validator() does it on
  // first use.
  if (validator_)
    addFieldValidators(validator_, parameters_);
}

// Without includeGroups the name of a group gives null, just like an unknown name. Code that must
// reach each parameter, such as the value setters, passes true.
Parameter* Form::parameterByName(const QString& name, bool includeGroups) const
{
  for (Parameter* p : parameters_)
    if (p->name() == name)
      return (!includeGroups && p->isGroup()) ? nullptr : p;
  return nullptr;
}

QStringList Form::parameterNames() const { return definition_.parameterNames(); }

QStringList Form::rootParameterNames() const
{
  QStringList names;
  for (const def::ParamHolder& h : definition_.parameters)
    names << h.parameter().name;
  return names;
}

int Form::count() const { return parameters_.size(); }

QHash<QString, QString> Form::toDict(bool includeHidden) const
{
  QHash<QString, QString> dict;
  for (const Parameter* p : parameters_) {
    if (!carriesValue(p->definition()))
      continue;
    // A shown "__" field is an answer like any other; only hidden ones stay out.
    if (!includeHidden && p->hidden())
      continue;
    // value() leaves out the disclosure markers, which are meant for the stored form only.
    dict.insert(p->name(), p->value());
  }
  return dict;
}

// The batch makes conditions run once, after the last value, so they do not see a half-set form.
// Names the form does not have are ignored; groups are included because active groups carry a
// value.
void Form::setValues(const QHash<QString, QString>& values)
{
  beginBatchUpdate();
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    if (Parameter* p = parameterByName(it.key(), true))
      p->setValue(it.value());
  endBatchUpdate();
}

void Form::setDefaultValue(const QString& name, const QString& value)
{
  // The definition exists twice, in the form's tree and as a copy in the live parameter. Both must
  // change: the next rebuild() reads only the tree, while current readers use the copy.
  if (def::Parameter* d = definition_.findParameterDefinition(name))
    d->defaultValue = QVariant(value);
  if (Parameter* p = parameterByName(name, true)) {
    def::Parameter d = p->definition();
    d.defaultValue = QVariant(value);
    p->setDefinition(d);
    p->setValue(value);
  }
}

void Form::setDefaultMacroValue(const QString& name, const QString& value)
{
  if (definition_.findParameterDefinition(name)) {
    setDefaultValue(name, value);
    return;
  }
  for (def::guitype::DefaultLine& m : defaultMacros_) {
    if (m.name == name) {
      // An entry that came from a "DEFAULT_VALUE" line turns into a macro here and is printed as
      // one from now on.
      m.isMacro = true;
      m.value = value;
      return;
    }
  }
  defaultMacros_ << def::guitype::DefaultLine{true, name, value};
}

QHash<QString, QString> Form::defaultMacroValues() const
{
  QHash<QString, QString> values;
  for (const def::guitype::DefaultLine& m : defaultMacros_)
    values.insert(m.name, m.value);
  return values;
}

void Form::setAnnotation(const QString& name, const Annotation& annotation)
{
  annotations_.insert(name, annotation);
}

void Form::updateUserParametersOrAttributesFromQuery(const def::IUIContext* context)
{
  // A context passed in goes before the form's own; with neither, the choices stay as they are.
  const def::IUIContext* ctx = context ? context : context_;
  if (!ctx)
    return;
  QList<def::ChoiceElement> attributes;
  for (const vxw::AttributeDef& a : ctx->getAttributeList()) {
    def::ChoiceElement e;
    e.value = a.name;
    attributes << e;
  }
  for (Parameter* p : std::as_const(parameters_)) {
    const int code = p->definition().guiType ? p->definition().guiType->typeCode() : 0;
    if (code != Type::kAttr && code != Type::kAttrList)
      continue;
    def::Parameter d = p->definition();
    if (!d.choiceSettings)
      d.choiceSettings = def::ChoiceSettings{};
    d.choiceSettings->entries = attributes;
    p->setDefinition(d);
    // The tree gets the same choices, or the next rebuild() would bring back the old ones.
    if (def::Parameter* inForm = definition_.findParameterDefinition(d.name))
      *inForm = d;
  }
}

// Created on first use and owned by the form. Later rebuilds add the new parameters' validators to
// this same object, so callers can keep the pointer.
ValidateFields* Form::validator()
{
  if (!validator_) {
    validator_ = new ValidateFields(this);
    addFieldValidators(validator_, parameters_);
  }
  return validator_;
}

// Values are carried over by name: a parameter in both definitions keeps its value, one that is
// only in the new definition starts with its own.
void Form::updateDefinition(const def::Form& definition)
{
  QHash<QString, QString> values;
  for (const Parameter* p : std::as_const(parameters_))
    values.insert(p->name(), p->storedValue());
  definition_ = definition;
  rebuild(values);
  emit definitionChanged();
}

QStringList Form::toStringList(bool withDefaults) const
{
  QStringList lines;
  // Group member lists are synchronised on a copy, because the form's own lists may still name
  // parameters that parseGuiLine() has yet to receive.
  def::Form copy = definition_;
  syncGroupConfigs(copy.parameters);
  std::function<void(const QList<def::ParamHolder>&)> write = [&](const QList<def::ParamHolder>& list) {
    for (const def::ParamHolder& h : list) {
      const def::Parameter& d = h.parameter();
      const Parameter* p = parameterByName(d.name, true);
      // Groups are looked up too, since an active group can have a value. The raw value is
      // written, so a disclosure group's state survives printing and reading back.
      if (withDefaults && p && carriesValue(d) && !p->storedValue().isEmpty())
        lines << def::guitype::DefaultLine{false, d.name, p->storedValue()}.toString();
      lines << d.toGuiLine(false);
      write(d.groupMembers());
    }
  };
  write(copy.parameters);
  // Macros follow at the end, where the constructor reads them back as macros. One whose name has
  // since become a parameter, for instance through insertParameter(), is not written.
  if (withDefaults)
    for (const def::guitype::DefaultLine& m : defaultMacros_)
      if (!definition_.findParameterDefinition(m.name))
        lines << m.toString();
  return lines;
}

bool Form::hasVisibleParameters() const
{
  // Groups and "__" helpers do not count even when shown; a visible message does.
  for (const Parameter* p : parameters_)
    if (!p->hidden() && !p->name().startsWith(QLatin1String("__")) && !p->isGroup())
      return true;
  return false;
}

void Form::insertParameter(const def::Parameter& parameter, const QString& afterName, int position,
                           bool inGroup)
{
  QHash<QString, QString> values;
  for (const Parameter* p : std::as_const(parameters_))
    values.insert(p->name(), p->storedValue());
  if (definition_.findParameterDefinition(parameter.name))
    return; // a name is defined once
  QList<def::ParamHolder>* list = &definition_.parameters;
  int index = -1;
  // afterName has two meanings. With inGroup it names the group that receives the parameter, and
  // position is the place among its members; an unknown name or one that is no group changes
  // nothing. Otherwise it names the parameter to insert behind, in whichever list holds that one.
  if (inGroup) {
    def::Parameter* group = definition_.findParameterDefinition(afterName);
    auto* settings = group ? std::get_if<def::GroupSettings>(&group->settings) : nullptr;
    if (!settings)
      return;
    list = &settings->members;
    index = position;
  } else if (!afterName.isEmpty()) {
    int at = -1;
    // If afterName is not in the form, list and index keep their first values and the parameter
    // goes to the end of the top level.
    if (auto* holding = listHolding(definition_.parameters, afterName, &at)) {
      list = holding;
      index = at + 1;
    }
  } else {
    index = position;
  }
  // The default position of -1 means the end, and so does a position that is too large: in a list
  // of three both -1 and 7 become 3.
  if (index < 0 || index > list->size())
    index = list->size();
  list->insert(index, def::ParamHolder(parameter));
  syncGroupConfigs(definition_.parameters);
  rebuild(values);
  emit definitionChanged();
}

void Form::removeParameter(const QString& name)
{
  int at = -1;
  auto* list = listHolding(definition_.parameters, name, &at);
  if (!list)
    return;
  QHash<QString, QString> values;
  for (const Parameter* p : std::as_const(parameters_))
    values.insert(p->name(), p->storedValue());
  // A group's members are stored inside its definition, so removing a group removes them as well.
  list->removeAt(at);
  std::function<void(QList<def::ParamHolder>&)> clean = [&](QList<def::ParamHolder>& l) {
    for (def::ParamHolder& h : l)
      h.parameter().removeDependenciesOnParameter(name);
  };
  clean(definition_.parameters);
  syncGroupConfigs(definition_.parameters);
  annotations_.remove(name);
  rebuild(values);
  emit definitionChanged();
}

void Form::removeUnreferencedHiddenParameters()
{
  constexpr int kLasting = Parameter::kUser | Parameter::kContext | Parameter::kOwner | Parameter::kCaller;
  // Condition and group reasons do not count here, since a changed value can lift them. A "__"
  // name that carries a value and is no group counts by its name alone.
  const auto hiddenForGood = [](const Parameter* p) {
    const def::Parameter& d = p->definition();
    if (d.visibility && d.visibility->isHidden())
      return true;
    if (p->hiddenReasons_ & kLasting)
      return true;
    return p->name().startsWith(QLatin1String("__")) && carriesValue(d) && !p->isGroup();
  };
  // What a parameter refers to: "$(NAME)" in its value or default, and the
  // names its conditions test.
  const auto refersTo = [](const Parameter* p, const QString& name) {
    // The closing bracket belongs to the searched text, so a value with "$(AB)" is not taken for a
    // reference to A.
    const QString reference = QStringLiteral("$(%1)").arg(name);
    const def::Parameter& d = p->definition();
    if (p->storedValue().contains(reference) ||
        (d.defaultValue && d.defaultValue->toString().contains(reference)))
      return true;
    if (d.condition)
      for (const auto& clause : d.condition->clauses)
        if (ui::condexpr::referencedParameters(clause.condition).contains(name))
          return true;
    // A conditional value can refer to the parameter in two ways: in the condition that selects it
    // and in the text it supplies.
    if (d.conditionalValue)
      for (const auto& clause : d.conditionalValue->clauses)
        if (ui::condexpr::referencedParameters(clause.condition).contains(name) ||
            clause.value.contains(reference))
          return true;
    if (const auto* group = std::get_if<def::GroupSettings>(&d.settings); group && group->groupCondition)
      for (const auto& clause : group->groupCondition->clauses)
        if (ui::condexpr::referencedParameters(clause.condition).contains(name))
          return true;
    return false;
  };
  // Removing one parameter may leave another unreferenced: repeat until
  // nothing more goes.
  for (bool removed = true; removed;) {
    removed = false;
    // A member of a group hidden for good is hidden for good (groups come
    // before their members).
    QSet<QString> candidates;
    for (const Parameter* p : std::as_const(parameters_)) {
      const Parameter* group = groupContainingParameter(p->name());
      if (hiddenForGood(p) || (group && candidates.contains(group->name())))
        candidates.insert(p->name());
    }
    const auto referenced = [&](const Parameter* p) {
      // A parameter's mention of itself does not keep it, but two hidden parameters that refer to
      // each other both stay.
      for (const Parameter* other : std::as_const(parameters_))
        if (other != p && refersTo(other, p->name()))
          return true;
      // Form-level macros can use a parameter as well, and they outlast its removal.
      for (const def::guitype::DefaultLine& m : std::as_const(defaultMacros_))
        if (m.value.contains(QStringLiteral("$(%1)").arg(p->name())))
          return true;
      return false;
    };
    // A group goes only with every member (its members leave with it).
    std::function<bool(const Parameter*)> removable = [&](const Parameter* p) {
      // The same test runs for each member, down through nested groups: one member that is still
      // referenced keeps the whole group.
      if (!candidates.contains(p->name()) || referenced(p))
        return false;
      for (const QString& member : p->memberNames()) {
        const Parameter* m = parameterByName(member, true);
        if (m && !removable(m))
          return false;
      }
      return true;
    };
    for (const Parameter* p : std::as_const(parameters_)) {
      if (!removable(p))
        continue;
      removeParameter(p->name()); // rebuilds parameters_: start over
      removed = true;
      break;
    }
  }
}

void Form::appendGroup(const QString& name, const QString& title, const QStringList& members)
{
  QHash<QString, QString> values;
  for (const Parameter* p : std::as_const(parameters_))
    values.insert(p->name(), p->storedValue());
  def::GroupSettings group;
  group.groupType = def::GroupSettings::kPlain;
  // Members are moved in the order given, out of whatever list holds them now. Unknown names are
  // skipped, and so is a repeated one, which has left the tree by its second turn.
  for (const QString& member : members) {
    int at = -1;
    if (auto* list = listHolding(definition_.parameters, member, &at)) {
      group.members << list->at(at);
      list->removeAt(at);
    }
  }
  def::Parameter p(name, title, def::kGroupKind, group);
  p.guiType = Type(QStringLiteral("NAMEDGROUP"), {}, name, members.join(QLatin1Char('%')), title, false);
  definition_.parameters << def::ParamHolder(p);
  // The GUI type was built with all requested names; this cuts its list down to the members that
  // were found.
  syncGroupConfigs(definition_.parameters);
  rebuild(values);
  emit definitionChanged();
}

void Form::appendMessage(const QString& name, const QString& text)
{
  def::MessageSettings message;
  message.text = text;
  def::Parameter p(name, text, def::kMessageKind, message);
  p.guiType = Type(QStringLiteral("NAMEDMESSAGE"), {}, name, QString(), text, false);
  // An empty afterName with position -1 means the end of the top level. If the name is already
  // taken, insertParameter() leaves the form unchanged.
  insertParameter(p, QString(), -1, false);
}

bool Form::parameterGroupLocation(const QString& name, QString& group, QString& predecessor) const
{
  // Carries the name of the enclosing group down the recursion, starting with an empty one for the
  // top level. group and predecessor are written only on a match, so they keep their old content
  // when the result is false.
  std::function<bool(const QList<def::ParamHolder>&, const QString&)> search =
      [&](const QList<def::ParamHolder>& list, const QString& owner) {
        for (int i = 0; i < list.size(); ++i) {
          const def::Parameter& p = list[i].parameter();
          if (p.name == name) {
            group = owner;
            predecessor = i > 0 ? list[i - 1].parameter().name : QString();
            return true;
          }
          if (search(p.groupMembers(), p.name))
            return true;
        }
        return false;
      };
  return search(definition_.parameters, QString());
}

Parameter* Form::groupContainingParameter(const QString& name) const
{
  QString group, predecessor;
  // Null has two meanings here: the name is unknown, or the parameter is at the top level.
  if (!parameterGroupLocation(name, group, predecessor) || group.isEmpty())
    return nullptr;
  return parameterByName(group, true);
}

void Form::beginBatchUpdate() { ++batchDepth_; }

void Form::endBatchUpdate()
{
  // An end without a matching begin is ignored, so the depth cannot fall below zero.
  if (batchDepth_ == 0)
    return;
  // Batches nest: going from depth 2 to 1 does nothing, and only the step to 0 runs the conditions
  // and signals, provided that a value changed in between.
  if (--batchDepth_ == 0 && batchChanged_) {
    // Cleared before the signal, so that a slot opening its own batch starts without an old
    // change.
    batchChanged_ = false;
    applyConditions();
    emit valuesChanged();
  }
}

void Form::parameterChanged(const QString& name, const QString& value)
{
  // This signal is sent at once even within a batch, when the visibility still reflects the values
  // from before it.
  emit parameterValueChanged(name, value);
  if (batchDepth_ > 0) {
    batchChanged_ = true;
    return;
  }
  applyConditions();
  emit valuesChanged();
}

// Works out the condition and group reasons of all parameters from the current values. Conditions
// see values only, not visibility, and a name that is not in the form reads as empty text.
void Form::applyConditions()
{
  const auto valueOf = [this](const QString& n) {
    const Parameter* p = parameterByName(n, true);
    return p ? p->value() : QString();
  };
  for (Parameter* p : std::as_const(parameters_)) {
    const def::Parameter& d = p->definition();
    bool hidden = d.visibility && d.visibility->isHidden();
    // A condition, where there is one, decides alone and replaces the fixed visibility read above.
    if (d.condition) {
      const int state = d.condition->evaluate(valueOf);
      hidden = state == def::VisibilityProperty::kHidden || state == def::VisibilityProperty::kHiddenLegacy;
    }
    p->setHidden(hidden, Parameter::kCondition);
    // Groups come before their members in parameters_, so the group's state is already up to date
    // and one pass is enough: a hidden outer group hides the inner group, and that in turn hides
    // its members.
    Parameter* group = groupContainingParameter(p->name());
    p->setHidden(group && group->hidden(), Parameter::kGroup);
  }
}

QString Form::toolTip(const QString& name, const QStringList& extra) const
{
  const Parameter* p = parameterByName(name, true);
  if (!p)
    return QString();
  auto generator = ToolTip::createTooltipGenerator(p);
  return generator->htmlDescription(QString(), extra.join(QStringLiteral("<br>")));
}

void Form::setHelpContexts(const QVEXStringPairList& contexts) { helpContexts_ = contexts; }

void Form::setTitle(const QString& title) { definition_.title = title; }

QString Form::title() const { return definition_.title.value_or(QString()); }

QStringList Form::commandLinesForForm(const Form& form, const QString& context, const QString& path,
                                      const QHash<QString, QString>& overrides, const QString& indent,
                                      bool includeHidden)
{
  QStringList lines;
  if (!context.isEmpty())
    lines << indent + QStringLiteral("--") + context + QLatin1Char(' ') + quoted(path);
  const QHash<QString, QString> values = form.toDict(includeHidden);
  // The hash has no order, so the lines follow parameterNames(); the hash only tells which names
  // are written.
  for (const QString& name : form.parameterNames()) {
    if (!values.contains(name))
      continue;
    // An override replaces a value that would be written anyway; for a hidden or unknown name it
    // adds no line. With the default indent, parameter A with value "x y" gives four blanks, then
    // A 'x y'.
    lines << indent + shellWord(name) + QLatin1Char(' ') + quoted(overrides.value(name, values.value(name)));
  }
  return lines;
}

} // namespace ui::param::model
