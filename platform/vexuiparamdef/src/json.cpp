/*
 * Writes a form to JSON and reads it back, with one helper pair for each nested piece. A parameter
 * with a GUI type is stored as its GUI line, and further keys hold what the line does not. On
 * reading, the line is parsed first and the keys are laid over the result, so that order matters.
 * Groups recurse through their members in both directions. Problems are appended to the caller's
 * error list while reading goes on, so a returned form can be partial.
 */
#include "ui/param/def/json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ui::param::def::json {

namespace {

QJsonObject visibilityToJson(const ConditionalVisibility& v)
{
  QJsonArray clauses;
  // Clause order must survive, because evaluation stops at the first clause that holds.
  for (const auto& c : v.clauses)
    clauses.append(QJsonObject{{"condition", ui::condexpr::toJson(c.condition)}, {"state", c.state}});
  QJsonObject o{{"defaultState", v.defaultState}, {"clauses", clauses}};
  // The presence of the key tells a set else state from an unset one, so a state of 0 is written
  // too.
  if (v.elseState)
    o.insert("elseState", *v.elseState);
  return o;
}

ConditionalVisibility visibilityFromJson(const QJsonObject& o)
{
  ConditionalVisibility v;
  // A missing or non-numeric default state reads as shown, whereas a clause without a state reads
  // as 0.
  v.defaultState = o.value("defaultState").toInt(VisibilityProperty::kShown);
  for (const QJsonValue& c : o.value("clauses").toArray())
    v.clauses << ConditionalVisibility::Clause{ui::condexpr::termFromJson(c.toObject().value("condition")),
                                               c.toObject().value("state").toInt()};
  if (o.contains("elseState"))
    v.elseState = o.value("elseState").toInt();
  return v;
}

QJsonObject valueToJson(const ConditionalValue& v)
{
  QJsonArray clauses;
  for (const auto& c : v.clauses)
    clauses.append(QJsonObject{{"condition", ui::condexpr::toJson(c.condition)}, {"value", c.value}});
  QJsonObject o{{"defaultValue", v.defaultValue}, {"clauses", clauses}};
  if (v.elseValue)
    o.insert("elseValue", *v.elseValue);
  return o;
}

ConditionalValue valueFromJson(const QJsonObject& o)
{
  ConditionalValue v;
  v.defaultValue = o.value("defaultValue").toString();
  // Missing texts read as empty strings, so a clause without a value yields an empty value when
  // its condition holds.
  for (const QJsonValue& c : o.value("clauses").toArray())
    v.clauses << ConditionalValue::Clause{ui::condexpr::termFromJson(c.toObject().value("condition")),
                                          c.toObject().value("value").toString()};
  if (o.contains("elseValue"))
    v.elseValue = o.value("elseValue").toString();
  return v;
}

QJsonObject parameterToJson(const Parameter& p)
{
  QJsonObject o{{"name", p.name}, {"prompt", p.prompt}, {"type", p.type}};
  // The line goes without its default, which has a key of its own below. There a number can stay a
  // number, while a line would turn it into text.
  if (p.guiType)
    o.insert("guiLine", p.toGuiLine(false));
  if (p.defaultValue)
    o.insert("default", QJsonValue::fromVariant(*p.defaultValue));
  if (p.visibility)
    o.insert("visibility", p.visibility->state);
  if (p.condition)
    o.insert("condition", visibilityToJson(*p.condition));
  if (p.conditionalValue)
    o.insert("conditionalValue", valueToJson(*p.conditionalValue));
  if (!p.dynamicProperties.isEmpty())
    o.insert("dynamicProperties", QJsonObject::fromVariantMap(p.dynamicProperties));
  // Zero is left out because the reader turns a missing kind into 0; the prompt number works the
  // same way.
  if (p.kind != 0)
    o.insert("kind", p.kind);
  if (p.isPrivate)
    o.insert("private", true);
  // An explicit false is written as well, since false and unset are different states here.
  if (p.required)
    o.insert("required", *p.required);
  if (!p.acceptedKinds.isEmpty())
    o.insert("acceptedKinds", QJsonArray::fromStringList(p.acceptedKinds));
  if (p.promptNumber != 0)
    o.insert("promptNumber", p.promptNumber);
  // Members a GUI line cannot carry, written only when set so that forms
  // read from lines keep their short form.
  if (p.kindOverride)
    o.insert("kindOverride", *p.kindOverride);
  if (p.guarded)
    o.insert("guarded", true);
  if (p.yesNo)
    o.insert("yesNo", *p.yesNo);
  if (p.autoPublish)
    o.insert("autoPublish", *p.autoPublish);
  if (p.valueSource)
    o.insert("valueSource", QJsonObject{{"mode", p.valueSource->mode}, {"source", p.valueSource->source}});
  if (p.presentationFlagA)
    o.insert("presentationFlagA", true);
  if (p.presentationFlagB)
    o.insert("presentationFlagB", true);
  // The encoding is written only where it differs from what the reader will derive from the line.
  // An encoded type with encoded content needs no key, but the same type set to plain does.
  const ParamValueEncoding lineEncoding =
      p.guiType && p.guiType->valueIsEncoded() ? ParamValueEncoding::Encoded : ParamValueEncoding::Plain;
  if (p.encoding != lineEncoding)
    o.insert("encoding", int(p.encoding));
  // Extras that are set but hold nothing still produce an empty object, so that reading gives back
  // set extras and not absent ones.
  if (p.extras) {
    QJsonObject extras;
    if (p.extras->texts)
      extras.insert("texts", QJsonArray::fromStringList(*p.extras->texts));
    if (p.extras->a)
      extras.insert("a", *p.extras->a);
    if (p.extras->b)
      extras.insert("b", *p.extras->b);
    if (p.extras->c)
      extras.insert("c", *p.extras->c);
    if (p.extras->d)
      extras.insert("d", *p.extras->d);
    o.insert("extras", extras);
  }
  // The GUI line of a group only names its members; their full definitions go here, nested groups
  // included.
  const QList<ParamHolder> members = p.groupMembers();
  if (!members.isEmpty()) {
    QJsonArray a;
    for (const ParamHolder& m : members)
      a.append(parameterToJson(m.parameter()));
    o.insert("members", a);
  }
  return o;
}

// Builds the parameter from its GUI line, then overrides it key by key. The error list is shared
// with the recursive calls for members, so nested problems reach the same caller.
Parameter parameterFromJson(const QJsonObject& o, QStringList& errors)
{
  Parameter p;
  const QString guiLine = o.value("guiLine").toString();
  if (!guiLine.isEmpty()) {
    const guitype::Type t = guitype::Type::fromGuiLine(guiLine);
    // An unreadable line is reported but does not end the reading: the keys below then fill a
    // default parameter.
    if (t.isValid())
      p = Parameter::fromGuiType(t);
    else
      errors << QStringLiteral("unreadable GUI line: %1").arg(guiLine);
  }
  // The fallback argument keeps the name taken from the line when the key is missing or not a
  // string; the prompt does the same.
  p.name = o.value("name").toString(p.name);
  p.prompt = o.value("prompt").toString(p.prompt);
  if (o.contains("type"))
    p.type = o.value("type").toInt();
  if (o.contains("default"))
    p.defaultValue = o.value("default").toVariant();
  if (o.contains("visibility"))
    p.visibility = VisibilityProperty{o.value("visibility").toInt()};
  if (o.contains("condition"))
    p.condition = visibilityFromJson(o.value("condition").toObject());
  if (o.contains("conditionalValue"))
    p.conditionalValue = valueFromJson(o.value("conditionalValue").toObject());
  // No presence test is needed for plain members: a missing key gives an empty map, 0 or false,
  // which are the values the writer leaves out.
  p.dynamicProperties = o.value("dynamicProperties").toObject().toVariantMap();
  p.kind = o.value("kind").toInt();
  p.isPrivate = o.value("private").toBool();
  if (o.contains("required"))
    p.required = o.value("required").toBool();
  for (const QJsonValue& k : o.value("acceptedKinds").toArray())
    p.acceptedKinds << k.toString();
  p.promptNumber = o.value("promptNumber").toInt();
  if (o.contains("kindOverride"))
    p.kindOverride = o.value("kindOverride").toInt();
  p.guarded = o.value("guarded").toBool();
  if (o.contains("yesNo"))
    p.yesNo = o.value("yesNo").toBool();
  if (o.contains("autoPublish"))
    p.autoPublish = o.value("autoPublish").toBool();
  if (o.value("valueSource").isObject()) {
    const QJsonObject v = o.value("valueSource").toObject();
    p.valueSource = ValueSource{v.value("mode").toInt(), v.value("source").toString()};
  }
  p.presentationFlagA = o.value("presentationFlagA").toBool();
  p.presentationFlagB = o.value("presentationFlagB").toBool();
  if (o.contains("encoding")) {
    // The fallback of -1 sends a non-numeric entry into the error branch; a fallback of 0 would
    // pass as a valid encoding. The upper bound has to follow the enumeration if it grows. Without
    // the key, the encoding derived from the line stays.
    const int encoding = o.value("encoding").toInt(-1);
    if (encoding >= 0 && encoding <= 2)
      p.encoding = ParamValueEncoding(encoding);
    else
      errors << QStringLiteral("unknown value encoding of %1").arg(p.name);
  }
  if (o.value("extras").isObject()) {
    const QJsonObject e = o.value("extras").toObject();
    ExtraSettings extras;
    if (e.contains("texts")) {
      QStringList texts;
      for (const QJsonValue& t : e.value("texts").toArray())
        texts << t.toString();
      extras.texts = texts;
    }
    if (e.contains("a"))
      extras.a = e.value("a").toBool();
    if (e.contains("b"))
      extras.b = e.value("b").toBool();
    if (e.contains("c"))
      extras.c = e.value("c").toInt();
    if (e.contains("d"))
      extras.d = e.value("d").toInt();
    p.extras = extras;
  }
  if (auto* group = std::get_if<GroupSettings>(&p.settings)) {
    if (o.contains("members")) {
      // The line has already put in name-only placeholders. Without clearing, a group of A and B
      // would end up with four members.
      group->members.clear();
      for (const QJsonValue& m : o.value("members").toArray())
        group->members << ParamHolder(parameterFromJson(m.toObject(), errors));
    }
  }
  // Messages and groups may go unnamed. Other parameters are reported but still returned.
  if (p.name.isEmpty() && p.type != kMessageKind && p.type != kGroupKind)
    errors << QStringLiteral("parameter without name");
  return p;
}

} // namespace

QByteArray toJsonByteArray(const Form& form, int indent)
{
  QJsonObject root;
  if (form.title)
    root.insert("title", *form.title);
  QJsonArray parameters;
  for (const ParamHolder& holder : form.parameters)
    parameters.append(parameterToJson(holder.parameter()));
  root.insert("parameters", parameters);
  // Only the sign of the indent counts: 2 and 8 give the same indented text, 0 and below the
  // compact one.
  return QJsonDocument(root).toJson(indent > 0 ? QJsonDocument::Indented : QJsonDocument::Compact);
}

Form fromJsonByteArray(const QByteArray& bytes, QStringList& errors)
{
  Form form;
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  // Without a root object there is nothing to read, so the caller gets an empty form and one more
  // error.
  if (doc.isNull() || !doc.isObject()) {
    errors << QStringLiteral("not a definition form: %1").arg(error.errorString());
    return form;
  }
  const QJsonObject root = doc.object();
  // A null title is an absent one.
  if (root.value("title").isString())
    form.title = root.value("title").toString();
  for (const QJsonValue& v : root.value("parameters").toArray()) {
    if (!v.isObject()) {
      errors << QStringLiteral("parameter entry is not an object");
      // One bad entry costs only itself; the entries after it are still read.
      continue;
    }
    form.parameters << ParamHolder(parameterFromJson(v.toObject(), errors));
  }
  return form;
}

} // namespace ui::param::def::json
