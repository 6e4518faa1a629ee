/*
 * Works on condition trees: it compares them, evaluates them, lists the parameters they mention,
 * cuts a parameter out of them and converts them to and from JSON. A Term wraps a variant whose
 * leaves compare operands and whose inner nodes hold further terms, so these operations recurse
 * over the same shape. Operands are parameter names or literals, and values are texts fetched
 * through a callback at evaluation time. Empty stands for "no condition": it evaluates to true,
 * and both removal and JSON reading fall back to it.
 */
#include "ui/condexpr.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

namespace ui::condexpr {

namespace {

// Merges several lambdas into one visitor with an overload for each. The visits below have no
// catch-all, so a new alternative in Term fails to compile until each of them handles it.
template <class... Ts>
struct Overloaded : Ts...
{
  using Ts::operator()...;
};
// Lets the template arguments be deduced from the lambdas in the braces, whose types cannot be
// written out.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Without a callback a parameter reads as an empty text, so evaluation works but treats parameters
// as unset. A literal is returned as it stands.
QString valueOfOperand(const Operand& operand, const std::function<QString(const QString&)>& valueOf)
{
  if (const auto* p = std::get_if<ParameterName>(&operand))
    return valueOf ? valueOf(p->name) : QString();
  return std::get<Literal>(operand).text;
}

// Adds a name only once and ignores literals, so the list keeps the order of first mention.
void addName(const Operand& operand, QStringList& names)
{
  if (const auto* p = std::get_if<ParameterName>(&operand))
    if (!names.contains(p->name))
      names << p->name;
}

bool names(const Operand& operand, const QString& name)
{
  const auto* p = std::get_if<ParameterName>(&operand);
  return p && p->name == name;
}

QJsonObject operandToJson(const Operand& operand)
{
  if (const auto* p = std::get_if<ParameterName>(&operand))
    return {{"parameter", p->name}};
  return {{"literal", std::get<Literal>(operand).text}};
}

// The "parameter" key wins if both keys are present. A missing or malformed operand becomes an
// empty literal instead of an error.
Operand operandFromJson(const QJsonValue& value)
{
  const QJsonObject o = value.toObject();
  if (o.contains("parameter"))
    return ParameterName{o.value("parameter").toString()};
  return Literal{o.value("literal").toString()};
}

QJsonArray termsToJson(const QList<Term>& terms)
{
  QJsonArray a;
  for (const Term& t : terms)
    a.append(toJson(t));
  return a;
}

QList<Term> termsFromJson(const QJsonValue& value)
{
  QList<Term> terms;
  for (const QJsonValue& v : value.toArray())
    terms << termFromJson(v);
  return terms;
}

} // namespace

bool operator==(const Equal& a, const Equal& b) { return a.left == b.left && a.right == b.right; }
bool operator==(const NotEqual& a, const NotEqual& b) { return a.left == b.left && a.right == b.right; }
bool operator==(const Contains& a, const Contains& b) { return a.left == b.left && a.right == b.right; }
bool operator==(const Matches& a, const Matches& b)
{
  // Includes the regex source, since evaluation prefers it to the right operand and two terms can
  // differ in it alone.
  return a.left == b.left && a.right == b.right && a.regexSource == b.regexSource;
}
bool operator==(const IsSet& a, const IsSet& b) { return a.operand == b.operand; }
bool operator==(const AllOf& a, const AllOf& b) { return a.terms == b.terms; }
bool operator==(const AnyOf& a, const AnyOf& b) { return a.terms == b.terms; }
// Compares the negated terms themselves, not the shared pointers, so separately built trees can be
// equal. A null pointer counts as a default-constructed Term.
bool operator==(const Not& a, const Not& b)
{
  const Term empty;
  return (a.term ? *a.term : empty) == (b.term ? *b.term : empty);
}
// Recurses through the operators above: the variant checks the alternative first, then the list
// and negation operators come back here for their children.
bool operator==(const Term& a, const Term& b) { return a.variant() == b.variant(); }

// Values are compared as texts, case-sensitively, so "1" and "1.0" are not equal. IsSet means "not
// empty", which leaves a parameter set to an empty text indistinguishable from one without a
// value. A Not without a term gives false, the same as negating Empty.
bool evaluate(const Term& term, const std::function<QString(const QString&)>& valueOf)
{
  auto v = [&](const Operand& o) { return valueOfOperand(o, valueOf); };
  return std::visit(Overloaded{
                        [&](const Equal& t) { return v(t.left) == v(t.right); },
                        [&](const NotEqual& t) { return v(t.left) != v(t.right); },
                        [&](const Contains& t) { return v(t.left).contains(v(t.right)); },
                        [&](const Matches& t) {
                          // A stored regex source takes precedence; only when it is empty does the
                          // right operand supply the pattern, which may then come from a
                          // parameter.
                          const QString pattern = t.regexSource.isEmpty() ? v(t.right) : t.regexSource;
                          // Anchoring demands a match of the whole text: the pattern a|b accepts
                          // "a" but not "ab". It also groups the pattern, so the anchors apply to
                          // both branches.
                          const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
                          // An invalid pattern counts as no match, so a NotEqual-style reading
                          // needs an explicit Not around the term.
                          return re.isValid() && re.match(v(t.left)).hasMatch();
                        },
                        [&](const IsSet& t) { return !v(t.operand).isEmpty(); },
                        [&](const AllOf& t) {
                          // Stops at the first false term, so later ones do not call back for
                          // values; an empty list is true.
                          for (const Term& sub : t.terms)
                            if (!evaluate(sub, valueOf))
                              return false;
                          return true;
                        },
                        [&](const AnyOf& t) {
                          // Stops at the first true term; an empty list is false.
                          for (const Term& sub : t.terms)
                            if (evaluate(sub, valueOf))
                              return true;
                          return false;
                        },
                        [&](const Not& t) { return t.term ? !evaluate(*t.term, valueOf) : false; },
                        [&](const Empty&) { return true; },
                    },
                    term.variant());
}

QStringList referencedParameters(const Term& term)
{
  QStringList result;
  // A std::function rather than a plain lambda, because the walk has to call itself by name.
  std::function<void(const Term&)> walk = [&](const Term& t) {
    std::visit(Overloaded{
                   [&](const Equal& x) {
                     addName(x.left, result);
                     addName(x.right, result);
                   },
                   [&](const NotEqual& x) {
                     addName(x.left, result);
                     addName(x.right, result);
                   },
                   [&](const Contains& x) {
                     addName(x.left, result);
                     addName(x.right, result);
                   },
                   [&](const Matches& x) {
                     addName(x.left, result);
                     addName(x.right, result);
                   },
                   [&](const IsSet& x) { addName(x.operand, result); },
                   [&](const AllOf& x) {
                     for (const Term& s : x.terms)
                       walk(s);
                   },
                   [&](const AnyOf& x) {
                     for (const Term& s : x.terms)
                       walk(s);
                   },
                   [&](const Not& x) {
                     if (x.term)
                       walk(*x.term);
                   },
                   [&](const Empty&) {},
               },
               t.variant());
  };
  walk(term);
  return result;
}

// Returns a new tree without the conditions that mention the name and leaves the given one
// unchanged. A leaf that names the parameter on either side becomes Empty, and the enclosing node
// then decides what to do with it. Removing A from allOf(A = 1, B = 2) gives allOf(B = 2).
Term removeParameter(const Term& term, const QString& name)
{
  auto filtered = [&](const QList<Term>& terms) {
    QList<Term> kept;
    for (const Term& t : terms) {
      // Terms that do not mention the name are kept untouched. Without this test an Empty that was
      // in the list from the start would be dropped as well.
      if (referencedParameters(t).contains(name)) {
        const Term reduced = removeParameter(t, name);
        // A term that has shrunk to nothing leaves the list instead of staying behind as a
        // placeholder.
        if (!std::holds_alternative<Empty>(reduced.variant()))
          kept << reduced;
      } else {
        kept << t;
      }
    }
    return kept;
  };
  return std::visit(
      Overloaded{
          [&](const Equal& x) -> Term {
            return names(x.left, name) || names(x.right, name) ? Term(Empty{}) : Term(x);
          },
          [&](const NotEqual& x) -> Term {
            return names(x.left, name) || names(x.right, name) ? Term(Empty{}) : Term(x);
          },
          [&](const Contains& x) -> Term {
            return names(x.left, name) || names(x.right, name) ? Term(Empty{}) : Term(x);
          },
          [&](const Matches& x) -> Term {
            return names(x.left, name) || names(x.right, name) ? Term(Empty{}) : Term(x);
          },
          [&](const IsSet& x) -> Term { return names(x.operand, name) ? Term(Empty{}) : Term(x); },
          [&](const AllOf& x) -> Term { return AllOf{filtered(x.terms)}; },
          [&](const AnyOf& x) -> Term { return AnyOf{filtered(x.terms)}; },
          [&](const Not& x) -> Term {
            if (!x.term)
              return Empty{};
            const Term inner = removeParameter(*x.term, name);
            // Negating an Empty would give false and turn a vanished condition into one that never
            // holds, so the whole Not vanishes.
            if (std::holds_alternative<Empty>(inner.variant()))
              return Empty{};
            // The reduced term gets its own allocation, since writing through the old pointer
            // would alter other terms that share it.
            return Not{std::make_shared<Term>(inner)};
          },
          [&](const Empty&) -> Term { return Empty{}; },
      },
      term.variant());
}

// Writes an object whose "op" names the kind; termFromJson() matches the same strings, so the two
// must be changed together. A Not without a term is written with a default term inside, which
// compares equal to it after reading back.
QJsonValue toJson(const Term& term)
{
  auto binary = [](const char* op, const Operand& l, const Operand& r) {
    return QJsonObject{{"op", op}, {"left", operandToJson(l)}, {"right", operandToJson(r)}};
  };
  return std::visit(
      Overloaded{
          [&](const Equal& x) -> QJsonValue { return binary("equal", x.left, x.right); },
          [&](const NotEqual& x) -> QJsonValue { return binary("notEqual", x.left, x.right); },
          [&](const Contains& x) -> QJsonValue { return binary("contains", x.left, x.right); },
          [&](const Matches& x) -> QJsonValue {
            QJsonObject o = binary("matches", x.left, x.right);
            o.insert("regex", x.regexSource);
            return o;
          },
          [&](const IsSet& x) -> QJsonValue {
            return QJsonObject{{"op", "isSet"}, {"operand", operandToJson(x.operand)}};
          },
          [&](const AllOf& x) -> QJsonValue {
            return QJsonObject{{"op", "allOf"}, {"terms", termsToJson(x.terms)}};
          },
          [&](const AnyOf& x) -> QJsonValue {
            return QJsonObject{{"op", "anyOf"}, {"terms", termsToJson(x.terms)}};
          },
          [&](const Not& x) -> QJsonValue {
            return QJsonObject{{"op", "not"}, {"term", x.term ? toJson(*x.term) : toJson(Term())}};
          },
          [&](const Empty&) -> QJsonValue {
            return QJsonObject{{"op", "empty"}};
          },
      },
      term.variant());
}

// Never fails: a value that is not an object, or an op that is not known, ends as Empty and
// therefore as a condition that is true.
Term termFromJson(const QJsonValue& value)
{
  const QJsonObject o = value.toObject();
  const QString op = o.value("op").toString();
  // Read for all kinds before the op is examined; where the keys are absent these are just unused
  // empty literals.
  const Operand l = operandFromJson(o.value("left"));
  const Operand r = operandFromJson(o.value("right"));
  if (op == "equal")
    return Equal{l, r};
  if (op == "notEqual")
    return NotEqual{l, r};
  if (op == "contains")
    return Contains{l, r};
  if (op == "matches")
    return Matches{l, r, o.value("regex").toString()};
  if (op == "isSet")
    return IsSet{operandFromJson(o.value("operand"))};
  if (op == "allOf")
    return AllOf{termsFromJson(o.value("terms"))};
  if (op == "anyOf")
    return AnyOf{termsFromJson(o.value("terms"))};
  if (op == "not")
    return Not{std::make_shared<Term>(termFromJson(o.value("term")))};
  return Empty{};
}

} // namespace ui::condexpr
