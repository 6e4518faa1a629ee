/*
 * Carries transformer definitions between the records, ".vxtj" JSON, the ".vxt" container and the
 * catalogue's JSON. The small readers and writers for ports, upgrade data and versions share key
 * names, so a key changed on one side has to change on the other. toTransformer fills the records,
 * checks them and converts form 1 upgrade mappings to form 2, because toStream writes form 2 only
 * and the catalogue export reads mappings in that sense. Version pointers taken from a Transformer
 * are compared by address, so its version list must stay put while they are in use.
 */
#include "ui/xform/def/transformer.h"

#include "ui/param/def/json.h"
#include "ui/param/model/form.h"
#include "ui/xform/def/vxtfile.h"
#include "vexuicore/jsonstreamer.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <algorithm>

namespace ui::xform::def {

namespace {

QJsonArray toArray(const QStringList& list)
{
  QJsonArray a;
  for (const QString& s : list)
    a.append(s);
  return a;
}

// A value that is missing or not an array gives an empty list. An entry that is not a string
// becomes an empty string instead of being dropped, so the other entries keep their positions.
QStringList toStringList(const QJsonValue& value)
{
  QStringList out;
  for (const QJsonValue& v : value.toArray())
    out << v.toString();
  return out;
}

// A missing key, a null and a value of another type all read as absent, while an empty string
// counts as present. putOptional keeps the same distinction when writing, so absent and empty
// survive a save and a reload as different values.
std::optional<QString> optionalString(const QJsonObject& o, const char* key)
{
  const QJsonValue v = o.value(QLatin1String(key));
  if (!v.isString())
    return std::nullopt;
  return v.toString();
}

void putOptional(QJsonObject& o, const char* key, const std::optional<QString>& value)
{
  if (value)
    o.insert(QLatin1String(key), *value);
}

QJsonObject inputPortJson(const InputPort& p)
{
  QJsonObject o;
  o.insert(QStringLiteral("name"), p.name);
  putOptional(o, "displayName", p.displayName);
  putOptional(o, "description", p.description);
  putOptional(o, "condition", p.condition);
  putOptional(o, "executionTemplateId", p.executionTemplateId);
  return o;
}

// The four lists are written even when empty; only the two optional texts can be missing from the
// object.
QJsonObject outputPortJson(const OutputPort& p)
{
  QJsonObject o;
  o.insert(QStringLiteral("name"), p.name);
  putOptional(o, "displayName", p.displayName);
  putOptional(o, "description", p.description);
  QJsonArray added;
  for (const OutputPort::Attribute& a : p.attributesAdded)
    added.append(QJsonObject{{QStringLiteral("name"), a.name}, {QStringLiteral("type"), a.type}});
  o.insert(QStringLiteral("attributesAdded"), added);
  QJsonArray preserved;
  for (const OutputPort::Preserve& pr : p.preservedAttributes)
    preserved.append(QJsonObject{{QStringLiteral("inputs"), toArray(pr.inputs)},
                                 {QStringLiteral("preserve"), pr.preserve},
                                 {QStringLiteral("prefix"), pr.prefix}});
  o.insert(QStringLiteral("preservedAttributes"), preserved);
  o.insert(QStringLiteral("geometryAdded"), toArray(p.geometryAdded));
  QJsonArray geometry;
  for (const OutputPort::PreserveGeometry& g : p.preservedGeometry)
    geometry.append(
        QJsonObject{{QStringLiteral("inputs"), toArray(g.inputs)}, {QStringLiteral("preserve"), g.preserve}});
  o.insert(QStringLiteral("preservedGeometry"), geometry);
  return o;
}

// Only the name is required, and it may be an empty string. On false the port is left as it was
// passed in.
bool readInputPort(const QJsonValue& value, InputPort& p)
{
  const QJsonObject o = value.toObject();
  if (!value.isObject() || !o.value(QStringLiteral("name")).isString())
    return false;
  p.name = o.value(QStringLiteral("name")).toString();
  p.displayName = optionalString(o, "displayName");
  p.description = optionalString(o, "description");
  p.condition = optionalString(o, "condition");
  p.executionTemplateId = optionalString(o, "executionTemplateId");
  return true;
}

// The attribute and geometry entries are appended to what the port already holds, so the caller
// has to pass a fresh port, as toOutputPorts does for each entry.
bool readOutputPort(const QJsonValue& value, OutputPort& p)
{
  const QJsonObject o = value.toObject();
  if (!value.isObject() || !o.value(QStringLiteral("name")).isString())
    return false;
  p.name = o.value(QStringLiteral("name")).toString();
  p.displayName = optionalString(o, "displayName");
  p.description = optionalString(o, "description");
  for (const QJsonValue& a : o.value(QStringLiteral("attributesAdded")).toArray())
    p.attributesAdded.append({a.toObject().value(QStringLiteral("name")).toString(),
                              a.toObject().value(QStringLiteral("type")).toString()});
  for (const QJsonValue& a : o.value(QStringLiteral("preservedAttributes")).toArray()) {
    // A missing "preserve" reads as true, the same default the Preserve and PreserveGeometry
    // records have.
    const QJsonObject po = a.toObject();
    p.preservedAttributes.append({toStringList(po.value(QStringLiteral("inputs"))),
                                  po.value(QStringLiteral("preserve")).toBool(true),
                                  po.value(QStringLiteral("prefix")).toString()});
  }
  p.geometryAdded = toStringList(o.value(QStringLiteral("geometryAdded")));
  for (const QJsonValue& a : o.value(QStringLiteral("preservedGeometry")).toArray()) {
    const QJsonObject po = a.toObject();
    p.preservedGeometry.append({toStringList(po.value(QStringLiteral("inputs"))),
                                po.value(QStringLiteral("preserve")).toBool(true)});
  }
  return true;
}

QJsonObject upgradeJson(const UpgradeData& u)
{
  QJsonObject o;
  if (u.replacedBy) {
    QJsonObject r{{QStringLiteral("name"), u.replacedBy->transformerName}};
    if (u.replacedBy->version)
      r.insert(QStringLiteral("version"), *u.replacedBy->version);
    o.insert(QStringLiteral("replacedBy"), r);
  }
  QJsonArray mappings;
  for (const PortMapping& m : u.portMappings) {
    QJsonObject mo{{QStringLiteral("current"), m.currentPort}, {QStringLiteral("new"), m.newPort}};
    // The direction is stored as its enum number, 0 for In and 1 for Out, so renumbering
    // PortDirection would change the meaning of saved files. An unset direction writes no key,
    // which keeps it apart from In.
    if (m.direction)
      mo.insert(QStringLiteral("direction"), int(*m.direction));
    mappings.append(mo);
  }
  o.insert(QStringLiteral("portMappings"), mappings);
  o.insert(QStringLiteral("further"), toArray(u.further));
  return o;
}

UpgradeData readUpgrade(const QJsonObject& o)
{
  UpgradeData u;
  if (o.value(QStringLiteral("replacedBy")).isObject()) {
    const QJsonObject r = o.value(QStringLiteral("replacedBy")).toObject();
    ReplacedBy by;
    by.transformerName = r.value(QStringLiteral("name")).toString();
    // The version stays unset unless the file holds a number, so "no version named" does not turn
    // into version 0.
    if (r.value(QStringLiteral("version")).isDouble())
      by.version = r.value(QStringLiteral("version")).toInt();
    u.replacedBy = by;
  }
  for (const QJsonValue& v : o.value(QStringLiteral("portMappings")).toArray()) {
    const QJsonObject mo = v.toObject();
    PortMapping m;
    m.currentPort = mo.value(QStringLiteral("current")).toString();
    m.newPort = mo.value(QStringLiteral("new")).toString();
    // 0 reads as In and any other number as Out. Without a number the direction stays unset, which
    // hasPortOfKind takes as "either kind".
    if (mo.value(QStringLiteral("direction")).isDouble())
      m.direction =
          mo.value(QStringLiteral("direction")).toInt() == 0 ? PortDirection::In : PortDirection::Out;
    u.portMappings.append(m);
  }
  u.further = toStringList(o.value(QStringLiteral("further")));
  return u;
}

QJsonObject versionJson(const TransformerVersion& v)
{
  QJsonObject o;
  o.insert(QStringLiteral("version"), v.number);
  o.insert(QStringLiteral("developerComments"), toArray(v.developerComments));
  o.insert(QStringLiteral("whatChanged"), toArray(v.whatChanged));
  o.insert(QStringLiteral("execution"), toArray(v.executionLines));
  // An index of 0 is written too; only an unset index leaves the key out.
  if (v.featureHoldingIndex)
    o.insert(QStringLiteral("featureHolding"), *v.featureHoldingIndex);
  putOptional(o, "upgradeWarning", v.upgradeWarning);
  // The parameter form has its own JSON writer that yields bytes. They are parsed again here so
  // that the form becomes a nested object of the version and not a string holding JSON.
  o.insert(QStringLiteral("parameters"),
           QJsonDocument::fromJson(ui::param::def::json::toJsonByteArray(v.parameters)).object());
  QJsonArray inputs;
  for (const InputPort& p : v.inputPorts)
    inputs.append(inputPortJson(p));
  o.insert(QStringLiteral("inputPorts"), inputs);
  QJsonArray outputs;
  for (const OutputPort& p : v.outputPorts)
    outputs.append(outputPortJson(p));
  o.insert(QStringLiteral("outputPorts"), outputs);
  if (v.upgrade)
    o.insert(QStringLiteral("upgrade"), upgradeJson(*v.upgrade));
  return o;
}

template <typename Port>
void checkPortNames(const QList<Port>& ports, const QString& kind, int version, QStringList& errors)
{
  QSet<QString> seen;
  for (const Port& p : ports) {
    if (p.name.isEmpty())
      continue; // a new template's input port starts without a name
    // Each repeat is reported, so three ports of one name give two messages. Input and output
    // ports are checked in separate calls, which lets an input and an output share a name.
    if (seen.contains(p.name))
      errors << QStringLiteral("Version %1 has two %2 ports named \"%3\".").arg(version).arg(kind, p.name);
    seen.insert(p.name);
  }
}

template <typename Port>
bool hasPort(const QList<Port>& ports, const QString& name)
{
  return std::any_of(ports.begin(), ports.end(), [&name](const Port& p) { return p.name == name; });
}

// Goes by the number and not by the place in the list, so the versions may be in any order. Among
// versions of one number the first listed wins, since only a greater number replaces it. The
// result is null without versions and otherwise points into t.versions; callers compare it with
// the address of a version to recognise the newest one.
const TransformerVersion* newestVersion(const Transformer& t)
{
  const TransformerVersion* newest = nullptr;
  for (const TransformerVersion& v : t.versions)
    if (!newest || v.number > newest->number)
      newest = &v;
  return newest;
}

// Without a direction a port of either kind will do. With Out only the output ports are searched,
// with In only the input ports.
bool hasPortOfKind(const TransformerVersion& v, const QString& port, std::optional<PortDirection> direction)
{
  const bool out = direction && *direction == PortDirection::Out;
  const bool in = direction && *direction == PortDirection::In;
  return (!out && hasPort(v.inputPorts, port)) || (!in && hasPort(v.outputPorts, port));
}

// The versions by ascending number; versions of one number keep their order.
template <typename T, typename Versions>
QList<T*> ascendingVersions(Versions& versions)
{
  // The pointers refer to the elements of the caller's list itself, which lets
  // migrateFormOneMappings write through them. They hold only as long as that list is neither
  // resized nor reallocated. T has to be named at the call, because it cannot be deduced from the
  // argument.
  QList<T*> ascending;
  ascending.reserve(versions.size());
  for (T& v : versions)
    ascending.append(&v);
  std::stable_sort(ascending.begin(), ascending.end(),
                   [](const T* a, const T* b) { return a->number < b->number; });
  return ascending;
}

// Form 1 kept on each version the mapping from the next older version's
// ports onto its own ports.
QStringList checkFormOneMappings(const Transformer& t)
{
  QStringList errors;
  const QList<const TransformerVersion*> ascending = ascendingVersions<const TransformerVersion>(t.versions);
  // The next older version of each: the first listed of the greatest number below its own.
  QHash<const TransformerVersion*, const TransformerVersion*> olderOf;
  const TransformerVersion* older = nullptr;
  const TransformerVersion* groupFirst = nullptr;
  // A new number closes the group before it, and that group's first version becomes the older one
  // for the whole new group. For the numbers 1, 2, 2, 3 the version 1 gets null, both versions 2
  // get version 1, and version 3 gets the first listed version 2.
  for (const TransformerVersion* v : ascending) {
    if (!groupFirst || groupFirst->number != v->number) {
      older = groupFirst;
      groupFirst = v;
    }
    olderOf.insert(v, older);
  }
  for (const TransformerVersion& v : t.versions) {
    if (!v.upgrade)
      continue;
    // The lookup by address works because the ascending list points at the very elements this loop
    // runs over. Walking t.versions again, and not the sorted list, gives the messages in the
    // order of the file.
    const TransformerVersion* previous = olderOf.value(&v);
    for (const PortMapping& m : v.upgrade->portMappings) {
      if (!hasPortOfKind(v, m.newPort, m.direction))
        errors << QStringLiteral("The upgrade mapping of version %1 names the port \"%2\", which version %1 "
                                 "does not have.")
                      .arg(v.number)
                      .arg(m.newPort);
      // The oldest version has no previous one, so the old side of its mappings goes unchecked;
      // the new side is checked for every version.
      if (previous && !hasPortOfKind(*previous, m.currentPort, m.direction))
        errors << QStringLiteral("The upgrade mapping of version %1 names the port \"%2\", which version %3 "
                                 "does not have.")
                      .arg(v.number)
                      .arg(m.currentPort)
                      .arg(previous->number);
    }
  }
  return errors;
}

// Form 2 keeps on each older version the mapping of its own ports onto the
// newest version's. A port's way up from a version is followed version by
// version: through a form 1 mapping where the next version has one, by its
// name where that version has a port of the name; where neither holds the
// port has no successor. A mapping of the oldest version led from nowhere
// and had no effect; it is dropped.
// The ways are found from the newest version down, each version's from the
// next one's, so that reading takes time linear in the versions.
void migrateFormOneMappings(Transformer& t)
{
  // Worked example: version 1 has port A, version 2 maps A to B, version 3 maps B to C. Version 3
  // starts with C leading to C. Version 2 finds the step B to C, and version 1 finds A to B and
  // takes over where B leads. The result is A to C on version 1 and B to C on version 2, with no
  // mapping left on version 3.
  const QList<TransformerVersion*> ascending = ascendingVersions<TransformerVersion>(t.versions);
  const auto names = [](const TransformerVersion& v, PortDirection kind) {
    QStringList out;
    if (kind == PortDirection::In)
      for (const InputPort& p : v.inputPorts)
        out << p.name;
    else
      for (const OutputPort& p : v.outputPorts)
        out << p.name;
    return out;
  };
  // Where a port of a version ends on the newest version, and whether a
  // mapping took it there; a port that is lost on the way has no entry.
  struct Way
  {
    QString name;
    bool mapped = false;
    bool lost = false;
  };
  constexpr int kKinds = 2;
  const auto index = [](PortDirection kind) { return kind == PortDirection::In ? 0 : 1; };
  const qsizetype count = ascending.size();
  QList<QList<PortMapping>> migrated(count);
  // Needed before the code below asks for the last version of the list.
  if (count == 0)
    return;
  QHash<QString, Way> ways[kKinds]; // of the version above the one at hand
  QSet<QString> newestNames[kKinds];
  // On the newest version each port leads to itself without a mapping. This is the starting point
  // from which the loop works downwards.
  for (PortDirection kind : {PortDirection::In, PortDirection::Out})
    for (const QString& name : names(*ascending.last(), kind)) {
      ways[index(kind)].insert(name, Way{name, false, false});
      newestNames[index(kind)].insert(name);
    }
  // Starts at the second newest version; with a single version the body does not run. The results
  // are collected in migrated and not written to the versions yet, because the round for the next
  // lower version still reads this version's form 1 mappings.
  for (qsizetype u = count - 2; u >= 0; --u) {
    const TransformerVersion& v = *ascending[u];
    const TransformerVersion& next = *ascending[u + 1];
    // Both kinds are gathered before either is handled, because deciding whether a mapping needs a
    // direction takes the names of both.
    QStringList own[kKinds] = {names(v, PortDirection::In), names(v, PortDirection::Out)};
    const QSet<QString> ownIn(own[0].begin(), own[0].end());
    const QSet<QString> ownOut(own[1].begin(), own[1].end());
    QHash<QString, Way> mine[kKinds];
    for (PortDirection kind : {PortDirection::In, PortDirection::Out}) {
      const int k = index(kind);
      // The first of next's mappings that takes a name onto one of its ports.
      QHash<QString, const PortMapping*> steps;
      // A mapping without a direction serves each kind for which next really has the target port.
      // When several mappings start from one name, the first listed is used and the later ones are
      // ignored.
      if (next.upgrade)
        for (const PortMapping& m : next.upgrade->portMappings)
          if ((!m.direction || *m.direction == kind) && ways[k].contains(m.newPort) &&
              !steps.contains(m.currentPort))
            steps.insert(m.currentPort, &m);
      // ways[k] holds every port of next of this kind, lost ones included.
      for (const QString& start : std::as_const(own[k])) {
        if (mine[k].contains(start))
          continue;
        const PortMapping* step = steps.value(start);
        // A mapping takes precedence over a port that merely kept its name. If version 2 maps A to
        // B and also has a new port A, the A of version 1 follows the mapping to B.
        const auto above = ways[k].constFind(step ? step->newPort : start);
        // A port once lost stays lost. If version 1 and version 3 have a port A but version 2 has
        // none and no mapping for it, the A of version 1 gets no way to the A of version 3.
        if (above == ways[k].constEnd() || above->lost) {
          mine[k].insert(start, Way{QString(), false, true});
          continue;
        }
        // The flag stays set once any step on the way was a mapping. A port that kept its name all
        // the way stays unmapped.
        mine[k].insert(start, Way{above->name, above->mapped || step != nullptr, false});
      }
      // Runs over the port list and not over the hash, so the mappings come out in the order of
      // the ports. Ports that only kept their name are skipped, as the equal name already tells
      // where they go.
      for (const QString& start : std::as_const(own[k])) {
        const Way way = mine[k].value(start);
        if (way.lost || !way.mapped)
          continue;
        PortMapping m;
        m.currentPort = start;
        m.newPort = way.name;
        // The direction is recorded only when a name alone would be ambiguous, that is when either
        // end exists both as an input and as an output. With an input A and an output A on this
        // version, a mapping from A must say which one it means.
        if ((ownIn.contains(start) && ownOut.contains(start)) ||
            (newestNames[0].contains(way.name) && newestNames[1].contains(way.name)))
          m.direction = kind;
        migrated[u].append(m);
      }
    }
    // This version now takes the part of the version above for the next round.
    for (int k = 0; k < kKinds; ++k)
      ways[k] = std::move(mine[k]);
  }
  for (qsizetype u = 0; u < count; ++u) {
    TransformerVersion& v = *ascending[u];
    // A version without upgrade data gets some only when there is a mapping to store.
    if (!v.upgrade && migrated[u].isEmpty())
      continue;
    UpgradeData data = v.upgrade.value_or(UpgradeData());
    // Replaces the form 1 list as a whole and keeps replacedBy and further. The newest version's
    // list is empty here, so its old mappings vanish; left in place they would be taken for
    // mappings onto the replacing transformer.
    data.portMappings = migrated[u];
    v.upgrade = data;
    // Upgrade data that held nothing but dropped mappings is removed, so no empty "upgrade" object
    // is written later.
    if (data.isEmpty())
      v.upgrade.reset();
  }
}
} // namespace

QString Transformer::packageName() const
{
  // Only the last dot separates: "a.b.Tiler" has the package "a.b" and the plain name "Tiler".
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.left(dot);
}

QString Transformer::plainName() const
{
  const int dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? name : name.mid(dot + 1);
}

namespace {

QStringList checkVersions(const Transformer& t)
{
  QStringList errors;
  QSet<int> numbers;
  for (const TransformerVersion& v : t.versions) {
    if (numbers.contains(v.number))
      errors << QStringLiteral("Version %1 is defined twice.").arg(v.number);
    numbers.insert(v.number);
    checkPortNames(v.inputPorts, QStringLiteral("input"), v.number, errors);
    checkPortNames(v.outputPorts, QStringLiteral("output"), v.number, errors);
  }
  return errors;
}

QStringList checkMappings(const Transformer& t)
{
  QStringList errors;
  // Null only for a transformer without versions, and then the loop below does not run, so newest
  // can be dereferenced inside it.
  const TransformerVersion* newest = newestVersion(t);
  for (const TransformerVersion& v : t.versions) {
    if (!v.upgrade)
      continue;
    // A version's ports map onto the newest version's; the newest version's
    // own ports map onto the replacing transformer's, which is not here.
    for (const PortMapping& m : v.upgrade->portMappings) {
      // A mapping with one side still blank is passed over without a message.
      if (m.currentPort.isEmpty() || m.newPort.isEmpty())
        continue;
      if (!hasPortOfKind(v, m.currentPort, m.direction))
        errors << QStringLiteral("The upgrade mapping of version %1 names the port \"%2\", which version %1 "
                                 "does not have.")
                      .arg(v.number)
                      .arg(m.currentPort);
      if (&v != newest && !hasPortOfKind(*newest, m.newPort, m.direction))
        errors << QStringLiteral("The upgrade mapping of version %1 names the port \"%2\", which version %3 "
                                 "does not have.")
                      .arg(v.number)
                      .arg(m.newPort)
                      .arg(newest->number);
    }
  }
  return errors;
}

} // namespace

QStringList checkTransformer(const Transformer& t) { return checkVersions(t) + checkMappings(t); }

bool toTransformer(const QByteArray& json, Transformer& out, QStringList& errors)
{
  // The caller may hand in a list that already has messages; success is judged by whether this
  // call added any.
  const int before = errors.size();
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    errors << QStringLiteral("The file is not valid JSON: %1 at offset %2.")
                  .arg(parseError.errorString())
                  .arg(parseError.offset);
    return false;
  }
  if (!doc.isObject()) {
    errors << QStringLiteral("The file does not hold a transformer definition object.");
    return false;
  }
  const QJsonObject o = doc.object();
  const QJsonValue form = o.value(QStringLiteral("vxtj"));
  // isDouble is Qt's test for any JSON number, whole numbers included. Up to the form check below,
  // a refusal returns before out is touched.
  if (!form.isDouble()) {
    errors << QStringLiteral("The file does not say which form of transformer definition it holds.");
    return false;
  }
  if (form.toInt() > kVxtjFormVersion) {
    errors << QStringLiteral("The file is in the newer definition form %1; this program reads form %2.")
                  .arg(form.toInt())
                  .arg(kVxtjFormVersion);
    return false;
  }
  out.name = o.value(QStringLiteral("name")).toString();
  out.aliases = toStringList(o.value(QStringLiteral("aliases")));
  out.categories = toStringList(o.value(QStringLiteral("categories")));
  out.comments = toStringList(o.value(QStringLiteral("comments")));
  // An out that held another definition must not keep its decoration or versions, so both are
  // cleared before the file's own are read.
  out.decoration.reset();
  if (o.value(QStringLiteral("decoration")).isObject()) {
    const QJsonObject d = o.value(QStringLiteral("decoration")).toObject();
    out.decoration = DecorationInfo{d.value(QStringLiteral("name")).toString(),
                                    d.value(QStringLiteral("left")).toBool(true)};
  }
  out.versions.clear();
  if (!o.value(QStringLiteral("versions")).isArray() ||
      o.value(QStringLiteral("versions")).toArray().isEmpty())
    errors << QStringLiteral("The definition has no versions.");
  for (const QJsonValue& vv : o.value(QStringLiteral("versions")).toArray()) {
    const QJsonObject vo = vv.toObject();
    // Only this entry is skipped; the versions after it are still read, though the message makes
    // the whole call return false.
    if (!vo.value(QStringLiteral("version")).isDouble()) {
      errors << QStringLiteral("A version has no version number.");
      continue;
    }
    TransformerVersion v;
    v.number = vo.value(QStringLiteral("version")).toInt();
    v.developerComments = toStringList(vo.value(QStringLiteral("developerComments")));
    v.whatChanged = toStringList(vo.value(QStringLiteral("whatChanged")));
    v.executionLines = toStringList(vo.value(QStringLiteral("execution")));
    if (vo.value(QStringLiteral("featureHolding")).isDouble())
      v.featureHoldingIndex = vo.value(QStringLiteral("featureHolding")).toInt();
    v.upgradeWarning = optionalString(vo, "upgradeWarning");
    // The form's reader takes bytes, so the nested object is turned back into compact JSON. Its
    // messages know nothing of versions and get the number put in front here, as the port messages
    // do below.
    if (vo.value(QStringLiteral("parameters")).isObject()) {
      QStringList formErrors;
      v.parameters = ui::param::def::json::fromJsonByteArray(
          QJsonDocument(vo.value(QStringLiteral("parameters")).toObject()).toJson(QJsonDocument::Compact),
          formErrors);
      for (const QString& e : std::as_const(formErrors))
        errors << QStringLiteral("Version %1: %2").arg(v.number).arg(e);
    }
    QList<QString> portErrors;
    v.inputPorts = toInputPorts(vo, portErrors);
    v.outputPorts = toOutputPorts(vo, portErrors);
    for (const QString& e : std::as_const(portErrors))
      errors << QStringLiteral("Version %1: %2").arg(v.number).arg(e);
    if (vo.value(QStringLiteral("upgrade")).isObject())
      v.upgrade = readUpgrade(vo.value(QStringLiteral("upgrade")).toObject());
    out.versions.append(v);
  }
  errors << checkVersions(out);
  // Form 1 mappings are checked while they still have their old meaning, from the next older
  // version onto the version itself. They are converted only when all of them name existing ports.
  // Otherwise they stay as read and the call returns false, so such a result must not be saved:
  // toStream would label it form 2.
  if (form.toInt() < 2) {
    const QStringList mappingErrors = checkFormOneMappings(out);
    errors << mappingErrors;
    if (mappingErrors.isEmpty())
      migrateFormOneMappings(out);
  }
  // A mapping of form 2 that names a port a later edit removed does not
  // keep the file from opening: the designer reports it on its version,
  // and an upgrade finds no port for it.
  return errors.size() == before;
}

void toStream(const Transformer& t, ui::core::JSONStreamer& s)
{
  s.startObject();
  // The current form number is written whatever form the definition was read from, which is
  // correct only for mappings in the form 2 sense.
  s.write(QStringLiteral("vxtj"), kVxtjFormVersion);
  s.write(QStringLiteral("name"), t.name);
  s.write(QStringLiteral("aliases"), toArray(t.aliases));
  s.write(QStringLiteral("categories"), toArray(t.categories));
  s.write(QStringLiteral("comments"), toArray(t.comments));
  if (t.decoration)
    s.write(QStringLiteral("decoration"), QJsonObject{{QStringLiteral("name"), t.decoration->name},
                                                      {QStringLiteral("left"), t.decoration->left}});
  s.startArray(QStringLiteral("versions"));
  for (const TransformerVersion& v : t.versions)
    s.writeValue(versionJson(v));
  s.endArray();
  s.endObject();
}

QByteArray toVxtjBytes(const Transformer& transformer)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  ui::core::JSONStreamer streamer(&buffer);
  // Set before the first write so that the indentation covers the whole object.
  streamer.setFormatting(ui::core::JSONStreamer::Indented);
  toStream(transformer, streamer);
  return bytes;
}

void toStream(const QString& key, const QList<InputPort>& ports, ui::core::JSONStreamer& s)
{
  QJsonArray a;
  for (const InputPort& p : ports)
    a.append(inputPortJson(p));
  s.write(key, a);
}

void toStream(const QString& key, const QList<OutputPort>& ports, ui::core::JSONStreamer& s)
{
  QJsonArray a;
  for (const OutputPort& p : ports)
    a.append(outputPortJson(p));
  s.write(key, a);
}

QList<InputPort> toInputPorts(const QJsonObject& object, QList<QString>& errors)
{
  QList<InputPort> out;
  for (const QJsonValue& v : object.value(QStringLiteral("inputPorts")).toArray()) {
    InputPort p;
    if (readInputPort(v, p))
      out.append(p);
    else
      errors << QStringLiteral("An input port is not an object with a name.");
  }
  return out;
}

QList<OutputPort> toOutputPorts(const QJsonObject& object, QList<QString>& errors)
{
  QList<OutputPort> out;
  for (const QJsonValue& v : object.value(QStringLiteral("outputPorts")).toArray()) {
    OutputPort p;
    if (readOutputPort(v, p))
      out.append(p);
    else
      errors << QStringLiteral("An output port is not an object with a name.");
  }
  return out;
}

// An empty list comes back only when readVxtFile reports failure. Problems found by
// checkTransformer are added to errors while the transformer is still returned, so a caller has to
// look at errors as well as at the list. No upgrade data is set here, which leaves the version
// numbers and port names as what the check can object to.
QList<Transformer> readVXTTransformersFromFile(const QString& path, const ui::param::def::IUIContext& context,
                                               QStringList& errors, bool strict)
{
  Q_UNUSED(strict)
  VxtFile file;
  if (!readVxtFile(path, file, errors))
    return {};
  Transformer t;
  t.name = file.name;
  const auto split = [](const QString& text) {
    QStringList parts;
    // "A, B,,C" gives A, B and C: the empty part is skipped and the spaces around the names are
    // trimmed.
    for (const QString& p : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
      parts << p.trimmed();
    return parts;
  };
  t.aliases = split(file.header.value(QStringLiteral("ALIASES")));
  t.categories = split(file.header.value(QStringLiteral("CATEGORY")));
  const QString description = file.header.value(QStringLiteral("DESCRIPTION"));
  // Splitting an empty text would give a list with one empty line and not an empty list.
  if (!description.isEmpty())
    t.comments = description.split(QLatin1Char('\n'));
  for (const VxtVersion& vv : std::as_const(file.versions)) {
    TransformerVersion v;
    v.number = vv.number;
    if (!vv.text.isEmpty())
      v.whatChanged << vv.text;
    for (const QString& name : vv.inputs)
      v.inputPorts.append(InputPort(name));
    for (const QString& name : vv.outputs)
      v.outputPorts.append(OutputPort(name));
    ui::param::model::Form form(vv.parameterLines, &context);
    v.parameters = form.definition();
    // Sets the index explicitly to None; left unset, the version would compare unequal to one that
    // stores 0.
    v.featureHoldingIndex = 0;
    t.versions.append(v);
  }
  errors << checkTransformer(t);
  return {t};
}

QJsonObject toCatalogueDefinition(const Transformer& t)
{
  QJsonObject d;
  d.insert(QStringLiteral("vexdef"), 1);
  d.insert(QStringLiteral("name"), t.name);
  d.insert(QStringLiteral("displayName"), t.plainName());
  d.insert(QStringLiteral("kind"), 0);
  d.insert(QStringLiteral("package"), t.packageName());
  d.insert(QStringLiteral("aliases"), toArray(t.aliases));
  d.insert(QStringLiteral("categories"), toArray(t.categories));
  d.insert(QStringLiteral("description"), toArray(t.comments));
  if (t.versions.size() > 0) {
    // The name comes from the first listed version that names a replacement, whichever version
    // that is. The "deprecated" mark further down depends on the newest version alone, so
    // "upgradeName" can appear without it.
    for (const TransformerVersion& v : t.versions)
      if (v.upgrade && v.upgrade->replacedBy) {
        d.insert(QStringLiteral("upgradeName"), v.upgrade->replacedBy->transformerName);
        break;
      }
  }
  const TransformerVersion* newest = newestVersion(t);
  // A transformer whose newest version names its replacement is upgraded
  // to that one.
  if (newest && newest->upgrade && newest->upgrade->replacedBy)
    d.insert(QStringLiteral("deprecated"), true);
  QJsonArray versions;
  for (const TransformerVersion& v : t.versions) {
    QJsonObject o;
    o.insert(QStringLiteral("version"), v.number);
    o.insert(QStringLiteral("changeLog"), toArray(v.whatChanged));
    o.insert(QStringLiteral("upgradeNotice"), v.upgradeWarning.value_or(QString()));
    QJsonArray inputs, outputs;
    for (const InputPort& p : v.inputPorts)
      inputs.append(QJsonObject{{QStringLiteral("name"), p.name}});
    for (const OutputPort& p : v.outputPorts)
      outputs.append(QJsonObject{{QStringLiteral("name"), p.name},
                                 {QStringLiteral("rejected"), p.name == QLatin1String("<REJECTED>")}});
    o.insert(QStringLiteral("inputs"), inputs);
    o.insert(QStringLiteral("outputs"), outputs);
    QJsonArray lines;
    // The text of one parameter can span several lines; each becomes an entry of its own and blank
    // ones are dropped.
    for (const ui::param::def::ParamHolder& h : v.parameters.parameters)
      for (const QString& line : h.parameter().toGuiLine(true).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        lines.append(line);
    o.insert(QStringLiteral("parameters"), lines);
    // Every older version's mapping leads onto the newest version, the one
    // an upgrade reaches.
    QJsonArray mappings;
    // Only the newest version's entry collects mappings; the other entries carry an empty array.
    if (&v == newest)
      for (const TransformerVersion& older : t.versions) {
        if (&older == newest || !older.upgrade)
          continue;
        for (const PortMapping& m : older.upgrade->portMappings) {
          if (m.currentPort.isEmpty() || m.newPort.isEmpty())
            continue;
          // A stored direction decides. Without one the old port counts as an input if the older
          // version has such an input, unless only the output reading fits both ends. With an
          // input A and an output A on the older version and only an output B on the newest, A to
          // B becomes an output mapping; if the newest also has an input B, it stays an input
          // mapping.
          bool output = !hasPort(older.inputPorts, m.currentPort);
          if (m.direction)
            output = *m.direction == PortDirection::Out;
          else if (hasPort(older.outputPorts, m.currentPort) && hasPort(newest->outputPorts, m.newPort))
            output = !(hasPort(older.inputPorts, m.currentPort) && hasPort(newest->inputPorts, m.newPort));
          mappings.append(QJsonObject{{QStringLiteral("fromVersion"), older.number},
                                      {QStringLiteral("from"), m.currentPort},
                                      {QStringLiteral("to"), QJsonArray{m.newPort}},
                                      {QStringLiteral("output"), output}});
        }
      }
    o.insert(QStringLiteral("portMappings"), mappings);
    // Where this version's ports go in the replacing transformer: the newest
    // version maps onto it, an older one through its mapping (or a kept
    // name) onto the newest version first.
    if (newest && newest->upgrade && newest->upgrade->replacedBy) {
      QJsonArray replacement;
      for (const PortMapping& m : newest->upgrade->portMappings) {
        if (m.currentPort.isEmpty() || m.newPort.isEmpty())
          continue;
        const bool output =
            m.direction ? *m.direction == PortDirection::Out : !hasPort(newest->inputPorts, m.currentPort);
        QString from = m.currentPort;
        // An older version reaches the replacement in two steps. If it maps A to B and the newest
        // version maps B to C, its entry reads A to C.
        if (&v != newest) {
          from.clear();
          bool movedAway = false;
          if (v.upgrade)
            for (const PortMapping& own : v.upgrade->portMappings) {
              const bool ownOutput = own.direction ? *own.direction == PortDirection::Out
                                                   : !hasPort(v.inputPorts, own.currentPort);
              // Inputs and outputs may share names, so a mapping of the other kind must not supply
              // or block this port.
              if (ownOutput != output)
                continue;
              if (own.newPort == m.currentPort)
                from = own.currentPort;
              else if (own.currentPort == m.currentPort)
                movedAway = true;
            }
          // The kept name counts only if the older port was not mapped elsewhere. If the older
          // version maps its B to D, the newest version's B is a different port, and joining the
          // two by name would send the old B to the wrong place.
          if (from.isEmpty() && !movedAway &&
              (output ? hasPort(v.outputPorts, m.currentPort) : hasPort(v.inputPorts, m.currentPort)))
            from = m.currentPort;
        }
        // An empty name means that this version has no port leading here, so no entry is written
        // for it.
        if (!from.isEmpty())
          replacement.append(QJsonObject{{QStringLiteral("from"), from},
                                         {QStringLiteral("to"), QJsonArray{m.newPort}},
                                         {QStringLiteral("output"), output}});
      }
      o.insert(QStringLiteral("replacementMappings"), replacement);
    }
    versions.append(o);
  }
  d.insert(QStringLiteral("versions"), versions);
  return d;
}

ui::param::def::Parameter transformerNameParameterDef()
{
  ui::param::def::Parameter p(QStringLiteral("XFORMER_NAME"), QStringLiteral("Transformer Name"), 0);
  p.guiType =
      ui::param::def::guitype::Type::fromGuiLine(QStringLiteral("GUI TEXT XFORMER_NAME Transformer Name"));
  return p;
}

QList<OutputPort::Attribute> createRejectedAttributesAdded()
{
  return {{QStringLiteral("vex_rejection_code"), QStringLiteral("vex_char(200)")},
          {QStringLiteral("vex_rejection_message"), QStringLiteral("vex_char(200)")}};
}

QString outputPortAttributeTypeAsString(const OutputPort::Attribute& attribute) { return attribute.type; }

void stringToOutputPortAttributeType(const QString& text, OutputPort::Attribute& attribute,
                                     const QString& fallback)
{
  // A text of blanks counts as empty and gives the fallback, which is stored as passed in; any
  // other text is stored trimmed.
  const QString t = text.trimmed();
  attribute.type = t.isEmpty() ? fallback : t;
}

QString changeToCamelCase(const QString& text)
{
  QString out;
  // Only the first letter of a word is changed, so "output PORT" becomes "OutputPORT". Repeated
  // spaces add nothing.
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    out += word.left(1).toUpper() + word.mid(1);
  return out;
}

} // namespace ui::xform::def
