/*
 * Keeps a workspace document's global parameters as one flat, ordered list of records, where a
 * group is a record too and its members point to it by name. Values refer to other parameters as
 * $(NAME) text, so lookup, resolving, renaming and removal of unused parameters all work by
 * scanning stored strings. Owners expose their values through a common interface, which lets the
 * manager find and rewrite references outside its own list. Edited definitions are held beside the
 * records by name, and forms built from both are cached per kind until the records or definitions
 * change.
 */
#include "dovparameters.h"

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

#include <QRegularExpression>
#include <functional>

#include "doveditor.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"

namespace {
// "$(NAME)" references; NAME is a parameter identifier.
const QRegularExpression& referencePattern()
{
  // The function-local static compiles the expression once, on first use. The name is captured
  // alone, so "$(OUT_DIR)" yields "OUT_DIR", while a name with a hyphen or a space does not match
  // at all.
  static const QRegularExpression re(QStringLiteral(R"(\$\(([A-Za-z0-9_]+)\))"));
  return re;
}
// The two other forms getGlobalParameterReferences recognises.
const QRegularExpression& macroValuesPattern()
{
  // Each form has its own capture group, so after a match one of the two is empty and the reader
  // has to take the other.
  static const QRegularExpression re(
      QStringLiteral(R"(VEX_MacroValues(?:\['([A-Za-z0-9_]+)'\]|\(([A-Za-z0-9_]+)\)))"));
  return re;
}
constexpr int kMaxDepth = 16;
// The longest a resolved value grows to, in characters: parameters that
// name others twice over double at every level.
constexpr qsizetype kMaxResolvedSize = 16'000'000;
} // namespace

// getQuery compares whole record lists with this to decide whether a cached form still holds. A
// field added to the record must be added here as well, or a change to it would leave an old form
// in use.
bool GlobalParameterRecord::operator==(const GlobalParameterRecord& o) const
{
  return name == o.name && kind == o.kind && scope == o.scope && group == o.group && isGroup == o.isGroup &&
         guiLine == o.guiLine && defaultValue == o.defaultValue && value == o.value &&
         localOverride == o.localOverride && uid == o.uid && condition == o.condition;
}

// The document is held as a plain pointer and may be null; the methods that reach through it check
// it first.
GlobalParameterMgr::GlobalParameterMgr(DovDoc* document) : DovObject(0, nullptr), m_document(document) {}
GlobalParameterMgr::~GlobalParameterMgr() = default;

DovDoc* GlobalParameterMgr::document() const { return m_document; }
QString GlobalParameterMgr::name() const { return displayName(); }

void GlobalParameterMgr::writeProperties(DovObjPropsSetter* setter) const
{
  if (!setter)
    return;
  fillCommon(setter);
  setter->setVisible(false);
}

// A linear search that returns the first match, or -1. The index holds only until the list is next
// inserted into, removed from or reordered, so callers look it up again after such a change.
int GlobalParameterMgr::indexOf(const QString& name) const
{
  for (int i = 0; i < m_records.size(); ++i)
    if (m_records[i].name == name)
      return i;
  return -1;
}

QStringList GlobalParameterMgr::getParameters(int kind) const
{
  QStringList names;
  for (const GlobalParameterRecord& r : m_records)
    if (!r.isGroup && r.kind == kind)
      names << r.name;
  return names;
}

QStringList GlobalParameterMgr::getGroupParameters() const
{
  QStringList names;
  for (const GlobalParameterRecord& r : m_records)
    if (r.isGroup)
      names << r.name;
  return names;
}

bool GlobalParameterMgr::getIsGroupParameter(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 && m_records[i].isGroup;
}

bool GlobalParameterMgr::getIsParameter(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 && !m_records[i].isGroup;
}

int GlobalParameterMgr::getParameterKind(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 ? m_records[i].kind : -1;
}

int GlobalParameterMgr::getScope(const QString& name) const
{
  const int i = indexOf(name);
  return i >= 0 ? m_records[i].scope : -1;
}

// Gives the position in the form moveParameter takes: the group and the sibling just before. With
// records G, a (in G), b, asking for b gives an empty group and after = "G", because a belongs to
// another group and is passed over. An empty after means first in its group. For an unknown name
// the outputs are left untouched.
bool GlobalParameterMgr::getParameterGroupLocation(const QString& name, QString& group, QString& after) const
{
  const int i = indexOf(name);
  if (i < 0)
    return false;
  group = m_records[i].group;
  after.clear();
  for (int j = i - 1; j >= 0; --j) {
    if (m_records[j].group == group) {
      after = m_records[j].name;
      break;
    }
  }
  return true;
}

// The level decides how much is done to the stored text, each step adding to the one before: the
// raw text, then the default in place of an empty value, then references replaced. Code that looks
// for or rewrites references must ask for UnpackStored, as higher levels may no longer contain
// them.
QString GlobalParameterMgr::parameterValue(const QString& name, int level) const
{
  const int i = indexOf(name);
  if (i < 0)
    return QString();
  const GlobalParameterRecord& r = m_records[i];
  // A local override wins whenever it is set, even when it holds an empty string. From UnpackShown
  // on, such an empty override shows the default, not the value beneath it.
  QString value = r.localOverride ? *r.localOverride : r.value;
  if (level >= UnpackShown && value.isEmpty())
    value = r.defaultValue;
  if (level >= UnpackResolved)
    value = resolve(value, 1);
  return value;
}

// Writes the value beneath any local override, which stays as it is. Setting the same value again
// returns early, so nothing is announced for it.
void GlobalParameterMgr::setParameterValue(const QString& name, const QString& value, bool notify)
{
  const int i = indexOf(name);
  if (i < 0 || m_records[i].value == value)
    return;
  m_records[i].value = value;
  if (notify)
    changed(m_records[i].kind == DeploymentParameterKind);
}

// Tells up to two listeners: the document's notifier, if reports are on and this manager has been
// given an id, and the super document's delegate when a deployment parameter is concerned. Each
// pointer on the way may be null, for instance in a document without a parent.
void GlobalParameterMgr::changed(bool deployment)
{
  // The details panel shows the manager as an object of its own.
  if (m_document && m_document->reportsEnabled() && id() != INVALID_ID)
    m_document->appNotifier()->onObjectModified(this, DovObjProps::ModGeneral);
  if (deployment && m_document && m_document->parent() && m_document->parent()->delegate())
    m_document->parent()->delegate()->notifyDeploymentParametersUpdated(m_document);
}

std::optional<ui::param::def::Parameter> GlobalParameterMgr::parameterDefinition(const QString& name) const
{
  const int i = indexOf(name);
  if (i < 0)
    return std::nullopt;
  // An edited definition takes precedence over the one parsed from the GUI line, since
  // setParameterDefinition leaves the line of an ordinary parameter as it was.
  const auto kept = m_definitions.constFind(name);
  if (kept != m_definitions.cend())
    return *kept;
  if (m_records[i].guiLine.isEmpty())
    return std::nullopt;
  return ui::param::def::Parameter::fromGuiType(
      ui::param::def::guitype::Type::fromGuiLine(m_records[i].guiLine, true));
}

// Takes effect for a parameter that already has a record under the definition's name; otherwise
// the call does nothing.
void GlobalParameterMgr::setParameterDefinition(const ui::param::def::Parameter& definition)
{
  const int i = indexOf(definition.name);
  if (i < 0)
    return;
  if (m_records[i].isGroup) {
    // A group keeps only its title, in its line; the members are records.
    const QString title =
        m_records[i].guiLine.isEmpty()
            ? m_records[i].name
            : ui::param::def::guitype::Type::fromGuiLine(m_records[i].guiLine, true).getDescription();
    // The line is rewritten only for a real change of title, so that storing an unedited
    // definition back leaves the record's text exactly as it was.
    if (!definition.prompt.isEmpty() && definition.prompt != title)
      m_records[i].guiLine = QStringLiteral("GUI NAMEDGROUP %1  %2").arg(definition.name, definition.prompt);
    m_querySources.clear();
    return;
  }
  // The records do not change here, so comparing them could not reveal the new definition to
  // getQuery. Clearing the remembered sources is what forces the rebuild.
  m_definitions.insert(definition.name, definition);
  // The forms of getQuery are built again with it.
  m_querySources.clear();
}

void GlobalParameterMgr::deleteParameter(const QString& name)
{
  const int i = indexOf(name);
  if (i < 0)
    return;
  // These are copied out before the removal, because afterwards index i refers to the next record
  // or lies past the end.
  const bool deployment = m_records[i].kind == DeploymentParameterKind;
  const bool group = m_records[i].isGroup;
  const QString parent = m_records[i].group;
  m_records.removeAt(i);
  // A later parameter of that name starts from its own GUI line.
  m_definitions.remove(name);
  if (group) // members move up to the group's parent
    for (GlobalParameterRecord& r : m_records)
      if (r.group == name)
        r.group = parent;
  changed(deployment);
}

QString GlobalParameterMgr::getParameterReference(const QString& name) const
{
  return QStringLiteral("$(") + name + QLatin1Char(')');
}

// True only when the whole string is one reference to a known parameter that is not a group.
// "$(A)" passes; "$(A)/x" and "$(A)$(B)" fail, because the first match covers 4 characters and not
// the full length. The name output is written on success alone.
bool GlobalParameterMgr::getIsParameterReference(const QString& value, QString* name) const
{
  const QRegularExpressionMatch m = referencePattern().match(value);
  if (!m.hasMatch() || m.capturedStart() != 0 || m.capturedLength() != value.size())
    return false;
  if (!getIsParameter(m.captured(1)))
    return false;
  if (name)
    *name = m.captured(1);
  return true;
}

QString GlobalParameterMgr::getParameterName(const QString& value) const
{
  QString name;
  return getIsParameterReference(value, &name) ? name : QString();
}

// Lists each name once, with the $(NAME) forms first and the macro forms after them, whatever
// their order in the text: "VEX_MacroValues['A'] $(B)" gives B, A. Names are not checked against
// the records, so unknown ones are returned too. Both flags are ignored.
QStringList GlobalParameterMgr::getGlobalParameterReferences(const QString& value, bool, bool) const
{
  QStringList names;
  auto add = [&](const QString& n) {
    if (!n.isEmpty() && !names.contains(n))
      names << n;
  };
  for (auto it = referencePattern().globalMatch(value); it.hasNext();)
    add(it.next().captured(1));
  for (auto it = macroValuesPattern().globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    add(m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
  }
  return names;
}

bool GlobalParameterMgr::getContainsParameterReference(const QString& value, bool a, bool b) const
{
  return !getGlobalParameterReferences(value, a, b).isEmpty();
}

QString GlobalParameterMgr::resolveParameterReferences(const QString& value, bool) const
{
  return resolve(value, 1);
}

// Replaces references recursively, innermost first. With A = "$(B)/x" and B = "data", "$(A)"
// becomes "data/x". The depth limit is what ends a cycle: for A = "x$(A)", asking for the resolved
// value of A gives 17 times "x" followed by an unresolved "$(A)".
QString GlobalParameterMgr::resolve(const QString& value, int depth) const
{
  if (depth > kMaxDepth || !value.contains(QLatin1String("$(")))
    return value;
  QString out;
  int last = 0;
  for (auto it = referencePattern().globalMatch(value); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    out += value.mid(last, m.capturedStart() - last);
    const QString name = m.captured(1);
    if (getIsParameter(name)) {
      const int i = indexOf(name);
      const GlobalParameterRecord& r = m_records[i];
      QString v = r.localOverride ? *r.localOverride : r.value;
      // An empty value falls back to the default here at every depth, so a nested reference gives
      // the same text as asking for that parameter's own resolved value.
      if (v.isEmpty())
        v = r.defaultValue;
      // The reference into the record list stays valid across this call, because resolving is
      // const and never changes the list.
      const QString resolved = resolve(v, depth + 1);
      // Past the bound a reference stays as written, as past the depth limit.
      out += out.size() + resolved.size() > kMaxResolvedSize ? m.captured(0) : resolved;
    } else {
      out += m.captured(0); // unknown names stay as written
    }
    last = m.capturedEnd();
  }
  out += value.mid(last);
  return out;
}

QList<GlobalParameterRecord> GlobalParameterMgr::records() const { return m_records; }
// Replaces the whole list without announcing it. Cached forms need no clearing for the records'
// sake, as getQuery compares the records it was built from.
void GlobalParameterMgr::setRecords(const QList<GlobalParameterRecord>& records)
{
  m_records = records;
  // Kept definitions of parameters that are gone would come back with a
  // later parameter of the same name.
  for (auto it = m_definitions.begin(); it != m_definitions.end();)
    it = indexOf(it.key()) < 0 ? m_definitions.erase(it) : std::next(it);
}

// Takes the record as given, without changing its name or notifying anyone. Refusing empty and
// duplicate names keeps lookups by name unambiguous.
bool GlobalParameterMgr::addRecord(const GlobalParameterRecord& record)
{
  if (record.name.isEmpty() || indexOf(record.name) >= 0)
    return false;
  m_records.append(record);
  return true;
}

// ---------------------------------------------------------------------------
// Owner interface, names, references across owners

QString GlobalParameterMgr::ownerName() const { return QStringLiteral("gpm"); }
QString GlobalParameterMgr::displayName() const { return QStringLiteral("User Parameters"); }
QStringList GlobalParameterMgr::parameterNames() const
{
  QStringList names;
  for (const GlobalParameterRecord& r : m_records)
    if (!r.isGroup)
      names << r.name;
  return names;
}
// The owner interface hands out a mutable manager from a const method; for the manager itself that
// means casting away its own constness.
GlobalParameterMgr* GlobalParameterMgr::globalParameterMgr() const
{
  return const_cast<GlobalParameterMgr*>(this);
}

// Group names count as taken as well, because groups and parameters share one list and are looked
// up by the same name search.
QSet<QString> GlobalParameterMgr::getInvalidNames(const QSet<QString>& extra) const
{
  QSet<QString> names = extra;
  for (const GlobalParameterRecord& r : m_records)
    names.insert(r.name);
  return names;
}

// Turns any text into a name that the reference pattern can match and that is not in seen. "my
// param" becomes "my_param", "2x" becomes "_2x", and an empty string becomes "PARAMETER". If
// "my_param" is taken, the result is "my_param_2", then "my_param_3" and so on.
QString GlobalParameterMgr::validateParameterName(const QString& name, const QSet<QString>& seen) const
{
  QString valid;
  // The limit of 128 matters because isLetterOrNumber also accepts letters outside ASCII, which
  // the reference pattern would not match.
  for (QChar c : name)
    valid += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_') ? c : QLatin1Char('_');
  if (valid.isEmpty())
    valid = QStringLiteral("PARAMETER");
  if (valid.at(0).isDigit())
    valid.prepend(QLatin1Char('_'));
  if (!seen.contains(valid))
    return valid;
  for (int n = 2;; ++n) {
    const QString candidate = QStringLiteral("%1_%2").arg(valid).arg(n);
    if (!seen.contains(candidate))
      return candidate;
  }
}

void GlobalParameterMgr::validateName(QString& name, const QSet<QString>& avoid) const
{
  name = validateParameterName(name, getInvalidNames(avoid));
}

void GlobalParameterMgr::validateName(ui::param::def::Parameter& definition, const QSet<QString>& avoid) const
{
  validateName(definition.name, avoid);
}

// Returns the name actually stored, which can differ from the one asked for; callers must use the
// returned one for later lookups. An unknown group puts the parameter at the top level, and the
// initial value also becomes the default.
QString GlobalParameterMgr::addGlobalParameter(const QString& name, const QString& guiLine,
                                               const QString& value, int scope, const QString& group,
                                               int position)
{
  GlobalParameterRecord r;
  r.name = validateParameterName(name, getInvalidNames());
  r.scope = scope;
  r.group = getIsGroupParameter(group) ? group : QString();
  r.guiLine = guiLine;
  r.value = value;
  r.defaultValue = value;
  int insertAt = int(m_records.size());
  // The position counts siblings, not records. With G, a (in G), b (in G), position 1 in G is the
  // place of b, index 2 in the list. A negative position, or one past the last sibling, appends at
  // the end of the list.
  if (position >= 0) {
    int seen = 0;
    for (int i = 0; i < m_records.size(); ++i)
      if (m_records[i].group == r.group) {
        if (seen == position) {
          insertAt = i;
          break;
        }
        ++seen;
      }
  }
  // A new parameter never inherits the definition of an earlier namesake.
  m_definitions.remove(r.name);
  m_records.insert(insertAt, r);
  changed(false);
  return r.name;
}

QString GlobalParameterMgr::addParameterToDefaultLocation(const QString& name, const QString& guiLine,
                                                          const QString& value, int scope)
{
  // Without a name, the second word of the GUI line is used in upper case: "GUI TEXT foo foo:"
  // gives "TEXT", which is then made unique like any other name.
  return addGlobalParameter(name.isEmpty() ? guiLine.section(QLatin1Char(' '), 1, 1).toUpper() : name,
                            guiLine, value, scope);
}

// As with parameters, the name may be altered to be valid and unique, so the returned one counts.
// An unknown parent puts the group at the top level. The group goes to the end of the list, and no
// change is announced.
QString GlobalParameterMgr::addGroup(const QString& name, const QString& parentGroup)
{
  GlobalParameterRecord r;
  r.name = validateParameterName(name, getInvalidNames());
  r.isGroup = true;
  r.group = getIsGroupParameter(parentGroup) ? parentGroup : QString();
  m_records.append(r);
  return r.name;
}

// Moves one record and announces nothing. A group's members keep their places in the list and go
// on pointing to it by name. Naming a group as its own parent is refused.
void GlobalParameterMgr::moveParameter(const QString& name, const QString& group, const QString& after)
{
  const int i = indexOf(name);
  if (i < 0 || name == group)
    return;
  // The record is taken out first, so the positions of the group and of the sibling are looked up
  // in the shortened list, the one it is inserted into.
  GlobalParameterRecord r = m_records.takeAt(i);
  r.group = getIsGroupParameter(group) ? group : QString();
  int insertAt = -1;
  if (after.isEmpty()) {
    const int g = indexOf(r.group);
    insertAt = g + 1; // first in the group (0 for the top level)
  } else {
    const int a = indexOf(after);
    // An unknown sibling sends the record to the end. With G, a (in G) and b moved behind G, the
    // first guess is index 1; the loop then steps over a to index 2.
    insertAt = a < 0 ? int(m_records.size()) : a + 1;
    // Behind the members of a group it follows, so that a group's members
    // stay right after it and a move back restores the order exactly.
    if (a >= 0)
      while (insertAt < m_records.size() && isWithinGroup(m_records[insertAt].group, after))
        ++insertAt;
  }
  m_records.insert(qBound(0, insertAt, int(m_records.size())), r);
}

// Walks up the parents by name, starting with the given group itself, so a direct member counts as
// well as a nested one. The step limit ends the walk if groups contain each other, and the answer
// is then false.
bool GlobalParameterMgr::isWithinGroup(const QString& group, const QString& ancestor) const
{
  QString g = group;
  for (int depth = 0; !g.isEmpty() && depth <= kMaxDepth; ++depth) {
    if (g == ancestor)
      return true;
    const int i = indexOf(g);
    if (i < 0)
      return false;
    g = m_records[i].group;
  }
  return false;
}

namespace {
// All documents of the workspace, or just the given one when it has no parent; an empty list for
// null.
QList<DovDoc*> documentsOf(const DovDoc* doc)
{
  if (doc && doc->parent())
    return doc->parent()->documents();
  return doc ? QList<DovDoc*>{const_cast<DovDoc*>(doc)} : QList<DovDoc*>{};
}
} // namespace

// Lists the parameters in this document whose stored text refers to the name. A parameter that
// mentions itself is left out, since otherwise it would keep itself in use for good.
QList<DovParameterOwnerEntry> GlobalParameterMgr::getOwners(const QString& name) const
{
  QList<DovParameterOwnerEntry> entries;
  if (!m_document)
    return entries;
  // Owners of this document; other global parameters count as owners too.
  for (DovParameterOwner* owner : m_document->parameterOwners())
    for (const QString& p : owner->parameterNames()) {
      if (owner == this && p == name)
        continue;
      if (getGlobalParameterReferences(owner->parameterValue(p, UnpackStored)).contains(name))
        entries.append({owner, m_document, p});
    }
  return entries;
}

bool GlobalParameterMgr::hasOwners(const QString& name, int) const { return !getOwners(name).isEmpty(); }
bool GlobalParameterMgr::isActive(const QString& name) const { return hasOwners(name); }

// Only published user parameters qualify: groups, deployment parameters and those of another scope
// are left out even if nothing refers to them.
QStringList GlobalParameterMgr::getUnreferencedParameters() const
{
  QStringList names;
  for (const GlobalParameterRecord& r : m_records)
    if (!r.isGroup && r.kind == UserParameterKind && r.scope == PublishedScope && !hasOwners(r.name))
      names << r.name;
  return names;
}

bool GlobalParameterMgr::removeUnreferencedParameter(const QString& name)
{
  if (!getIsParameter(name) || hasOwners(name) || getScope(name) != PublishedScope)
    return false;
  deleteParameter(name);
  return true;
}

void GlobalParameterMgr::removeAllUnreferencedParameters()
{
  // Removing one parameter can leave another unreferenced.
  for (;;) {
    // With A = "$(B)" and nothing using A, the first pass removes A and the second removes B. Two
    // parameters that name each other both stay, as each is an owner of the other. Each pass
    // removes at least one record, so the loop ends.
    const QStringList names = getUnreferencedParameters();
    if (names.isEmpty())
      return;
    for (const QString& n : names)
      deleteParameter(n);
  }
}

// Puts dependencies before what needs them: for A = "$(B)" and B = "$(C)", asking for A gives C,
// B, A. Names without a record are dropped, and each name appears once.
QStringList GlobalParameterMgr::getMinimalDependencyTree(const QStringList& names, bool) const
{
  QStringList result;
  std::function<void(const QString&, int)> visit = [&](const QString& n, int depth) {
    if (depth > kMaxDepth || result.contains(n) || indexOf(n) < 0)
      return;
    const GlobalParameterRecord& r = m_records[indexOf(n)];
    // Both the value and the default are searched, as either may be the one in effect. The space
    // keeps the end of one from joining the start of the other into a reference that neither
    // contains.
    for (const QString& dep : getGlobalParameterReferences(r.value + QLatin1Char(' ') + r.defaultValue))
      if (dep != n)
        visit(dep, depth + 1);
    // Checked again because a cycle may already have added this name during the visits above.
    if (!result.contains(n))
      result << n;
  };
  for (const QString& n : names)
    visit(n, 0);
  return result;
}

// Rewrites references in all documents of the workspace, not just this one. The new name is not
// adjusted here, so it must already be a valid identifier, as validateName produces, or its
// references would not be recognised later.
bool GlobalParameterMgr::renameParameter(const QString& oldName, const QString& newName)
{
  const int i = indexOf(oldName);
  if (i < 0 || newName.isEmpty() || indexOf(newName) >= 0)
    return false;
  const QString oldRef = getParameterReference(oldName);
  const QString newRef = getParameterReference(newName);
  for (DovDoc* doc : documentsOf(m_document))
    for (DovParameterOwner* owner : doc->parameterOwners())
      for (const QString& p : owner->parameterNames()) {
        const QString v = owner->parameterValue(p, UnpackStored);
        // Searching for the complete "$(OLD)" with its closing bracket leaves a longer name such
        // as "$(OLDER)" alone.
        if (v.contains(oldRef))
          owner->setParameterValue(p, QString(v).replace(oldRef, newRef), true);
      }
  m_records[i].name = newName;
  for (GlobalParameterRecord& r : m_records)
    if (r.group == oldName)
      r.group = newName;
  // Definitions are stored by name and also carry it inside, so both have to change together for
  // later lookups to find them.
  if (m_definitions.contains(oldName)) {
    ui::param::def::Parameter definition = m_definitions.take(oldName);
    definition.name = newName;
    m_definitions.insert(newName, definition);
  }
  changed(m_records[i].kind == DeploymentParameterKind);
  return true;
}

// Returns true when a new record was made. The name is used exactly as given, since it has to
// match the server's.
bool GlobalParameterMgr::addOrUpdateDeploymentParameter(const DeploymentParameterStruct& parameter,
                                                        bool notify)
{
  const int i = indexOf(parameter.name);
  bool added = false;
  if (i < 0) {
    GlobalParameterRecord r;
    r.name = parameter.name;
    r.kind = DeploymentParameterKind;
    r.scope = PublishedScope;
    if (parameter.local)
      r.localOverride = parameter.value.value_or(QString());
    else
      r.value = parameter.value.value_or(QString());
    m_records.append(r);
    added = true;
  } else {
    // A local update without a value clears the override, so the stored value shows again; a
    // server update without a value leaves the stored one alone.
    if (parameter.local)
      m_records[i].localOverride = parameter.value;
    else if (parameter.value)
      m_records[i].value = *parameter.value;
  }
  if (notify)
    changed(true);
  return added;
}

// Passing no value removes the override and brings the stored value back into effect, whereas an
// empty string is itself an override.
void GlobalParameterMgr::setDeploymentParameterOverride(const QString& name,
                                                        const std::optional<QString>& value)
{
  const int i = indexOf(name);
  if (i < 0)
    return;
  m_records[i].localOverride = value;
  changed(true);
}

// ---------------------------------------------------------------------------
// DovParameterOwner defaults, DovParameterOwnerEntry

DovParameterOwner::~DovParameterOwner() = default;
QString DovParameterOwner::displayName() const { return QString(); }
bool DovParameterOwner::includesParameter(const QString& name) const
{
  return parameterNames().contains(name);
}
bool DovParameterOwner::canEditParameter(const QString& name) const { return includesParameter(name); }
bool DovParameterOwner::editParameter(DovEditor* editor, const QString& name)
{
  return editor && editor->editParameters(this, name);
}
bool DovParameterOwner::canLinkParameter(const QString& name) const { return includesParameter(name); }

// "out dir" suggests "OUT_DIR", or "OUT_DIR_2" if that is taken. Without a manager there is
// nothing to compare with, and the upper-case text is returned as it stands.
QString DovParameterOwner::suggestedUserParameterName(const QString& name) const
{
  GlobalParameterMgr* gpm = globalParameterMgr();
  return gpm ? gpm->validateParameterName(name.toUpper(), gpm->getInvalidNames()) : name.toUpper();
}

int DovParameterOwner::parameterKind(const QString&) const { return 0; }
std::optional<ui::param::def::Parameter> DovParameterOwner::parameterDefinition(const QString&) const
{
  return std::nullopt;
}
void DovParameterOwner::setParameterDefinition(const ui::param::def::Parameter&) {}
bool DovParameterOwner::ownerAllows() const { return true; }
QString DovParameterOwner::parameterCategory(const QString&) const { return QString(); }
bool DovParameterOwner::showsInNavigator(const QString& name) const { return includesParameter(name); }
bool DovParameterOwner::isParameterEditable(const QString& name) const { return includesParameter(name); }
// The default accepts whatever the owner lists and gives no message; it does not look at the
// value.
bool DovParameterOwner::validateParameter(const QString& name, QString& message) const
{
  message.clear();
  return includesParameter(name);
}
DovDoc* DovParameterOwner::ownerDocument() const
{
  GlobalParameterMgr* gpm = globalParameterMgr();
  return gpm ? gpm->document() : nullptr;
}

// Colons inside a part are escaped so that they differ from the separators: document "a:b", owner
// "gpm" and parameter "X" give "a\:b:gpm:X".
QString DovParameterOwnerEntry::getUniqueName() const
{
  auto esc = [](QString s) { return s.replace(QLatin1Char(':'), QLatin1String("\\:")); };
  return esc(documentName()) + QLatin1Char(':') + esc(owner ? owner->ownerName() : QString()) +
         QLatin1Char(':') + esc(parameterName);
}

void DovParameterOwnerEntry::setValue(const QString& value)
{
  if (owner)
    owner->setParameterValue(parameterName, value, true);
}

QString DovParameterOwnerEntry::documentName() const { return document ? document->title() : QString(); }
QString DovParameterOwnerEntry::description() const
{
  // The parameter's prompt; its name when it has no definition.
  const std::optional<ui::param::def::Parameter> definition =
      owner ? owner->parameterDefinition(parameterName) : std::nullopt;
  return definition && !definition->prompt.isEmpty() ? definition->prompt : parameterName;
}
QString DovParameterOwnerEntry::decodedValue(int level) const
{
  return owner ? owner->parameterValue(parameterName, level) : QString();
}
bool DovParameterOwnerEntry::isEncoded() const { return decodedValue(0).contains(QLatin1Char('<')); }
bool DovParameterOwnerEntry::isParameterReference() const
{
  GlobalParameterMgr* gpm = owner ? owner->globalParameterMgr() : nullptr;
  return gpm && gpm->getIsParameterReference(decodedValue(0));
}
// Returns 1 for a parameter in use and 0 otherwise. Datasets and other objects count while they
// are enabled. The global manager is an object too, but it is excluded from that test, so its
// parameters count regardless of its enabled state.
int DovParameterOwnerEntry::getUsage() const
{
  if (!owner || !owner->includesParameter(parameterName))
    return 0;
  if (auto* dataset = dynamic_cast<DatasetMgr*>(owner))
    return dataset->isEnabled() ? 1 : 0;
  if (auto* object = dynamic_cast<DovObject*>(owner); object && !dynamic_cast<GlobalParameterMgr*>(owner))
    return object->isEnabled() ? 1 : 0;
  return 1;
}

bool ServerParameterMgr::isEmpty() const
{
  return m_properties.isEmpty() && m_publicationServer.isEmpty() && m_publicationRepository.isEmpty() &&
         m_dvApiName.isEmpty() && m_dvNamespace.isEmpty() && m_dvVersion.isEmpty() &&
         m_substitutions.isEmpty() && sharedResources.isEmpty();
}

// Assigning a fresh object resets every member, including ones added later; isEmpty lists its
// members by hand and has to be extended for each new one.
void ServerParameterMgr::clear() { *this = ServerParameterMgr(); }

// ---------------------------------------------------------------------------
// Forms, server checks and kept definitions

namespace {

// Builds a group as the form model expects it: the members nested in the settings, and their names
// joined with a percent sign in the GUI type, as in "A%B%C".
ui::param::def::Parameter groupDefinition(const QString& name, const QString& title,
                                          const QList<ui::param::def::ParamHolder>& members)
{
  ui::param::def::GroupSettings group;
  group.groupType = ui::param::def::GroupSettings::kPlain;
  group.members = members;
  QStringList names;
  for (const ui::param::def::ParamHolder& m : members)
    names << m.parameter().name;
  ui::param::def::Parameter p(name, title, ui::param::def::kGroupKind, group);
  p.guiType = ui::param::def::guitype::Type(QStringLiteral("NAMEDGROUP"), {}, name,
                                            names.join(QLatin1Char('%')), title, false);
  return p;
}

} // namespace

// Returns the cached form for a kind, or builds it anew. The manager keeps ownership, and a
// rebuild replaces the stored form, so callers should ask again after a change instead of holding
// on to the pointer.
ui::param::model::Form* GlobalParameterMgr::getQuery(int kind)
{
  QList<GlobalParameterRecord> source;
  for (const GlobalParameterRecord& r : std::as_const(m_records))
    if (r.kind == kind)
      source << r;
  auto kept = m_queries.constFind(kind);
  // After the sources have been cleared, the lookup yields an empty list, which differs from any
  // kind that has records and so leads to a rebuild.
  if (kept != m_queries.cend() && m_querySources.value(kind) == source)
    return kept->get();

  // Groups hold their members in manager order; a member whose group is not
  // of this kind stands at the top level.
  QSet<QString> groups;
  for (const GlobalParameterRecord& r : std::as_const(source))
    if (r.isGroup)
      groups.insert(r.name);
  QHash<QString, QString> values;
  // Returns the direct members of one group and calls itself for nested groups, filling values
  // along the way. An empty group name stands for the top level.
  std::function<QList<ui::param::def::ParamHolder>(const QString&, int)> level = [&](const QString& group,
                                                                                     int depth) {
    QList<ui::param::def::ParamHolder> list;
    for (const GlobalParameterRecord& r : std::as_const(source)) {
      const QString parent = groups.contains(r.group) ? r.group : QString();
      if (parent != group)
        continue;
      if (r.isGroup) {
        // Depth guard against a group recorded inside itself.
        const auto members =
            depth < kMaxDepth ? level(r.name, depth + 1) : QList<ui::param::def::ParamHolder>();
        const QString title =
            r.guiLine.isEmpty()
                ? r.name
                : ui::param::def::guitype::Type::fromGuiLine(r.guiLine, true).getDescription();
        list << ui::param::def::ParamHolder(
            groupDefinition(r.name, title.isEmpty() ? r.name : title, members));
        continue;
      }
      std::optional<ui::param::def::Parameter> def = parameterDefinition(r.name);
      // A parameter with neither a kept definition nor a GUI line still needs a field, so it gets
      // a plain text one labelled with its own name.
      if (!def)
        def = ui::param::def::Parameter::fromGuiType(
            ui::param::def::guitype::Type::fromGuiLine(QStringLiteral("GUI TEXT %1 %1:").arg(r.name), true));
      // A default already in the definition is kept; the record's default just fills a gap.
      if (!def->defaultValue && !r.defaultValue.isEmpty())
        def->defaultValue = QVariant(r.defaultValue);
      // A deployment parameter's default is the server's value; its value is
      // the workspace's local one while it has one.
      if (r.kind == DeploymentParameterKind)
        def->defaultValue = QVariant(r.value);
      list << ui::param::def::ParamHolder(*def);
      // With a server value "/srv" and an override "/home", the field shows "/home" and has "/srv"
      // as its default.
      values.insert(r.name, r.kind == DeploymentParameterKind ? r.localOverride.value_or(r.value) : r.value);
    }
    return list;
  };
  ui::param::def::Form definition;
  definition.parameters = level(QString(), 0);
  auto form = std::make_shared<ui::param::model::Form>(definition);
  form->setValues(values);
  m_queries.insert(kind, form);
  m_querySources.insert(kind, source);
  return form.get();
}

// A name held by a user parameter is never missing. Any other name, with or without a record, must
// be among the connected server's parameters; with no delegate to ask, it counts as missing.
bool GlobalParameterMgr::isMissingDeploymentParameter(const QString& name) const
{
  const int i = indexOf(name);
  if (i >= 0 && m_records[i].kind != DeploymentParameterKind)
    return false;
  DovSuperDoc* super = m_document ? m_document->parent() : nullptr;
  DovSuperDocDelegate* delegate = super ? super->delegate() : nullptr;
  if (!delegate)
    return true;
  const auto server = delegate->connectedServerInfo();
  for (const ui::param::def::ParamHolder& p : server.second)
    if (p.parameter().name == name)
      return false;
  return true;
}

// Follows the order of the records, which the map of definitions does not keep, and leaves out
// parameters without an edited definition.
QList<ui::param::def::Parameter> GlobalParameterMgr::keptDefinitions() const
{
  QList<ui::param::def::Parameter> list;
  for (const GlobalParameterRecord& r : m_records) {
    auto it = m_definitions.constFind(r.name);
    if (it != m_definitions.cend())
      list << *it;
  }
  return list;
}
