#pragma once
// Conditions over parameter values: the visibility and value conditions of
// parameter definitions. A term compares operands that are either the value
// of a parameter (by name) or a literal text.

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <variant>

namespace ui::condexpr {

struct ParameterName
{
  QString name;
};
struct Literal
{
  QString text;
};
inline bool operator==(const ParameterName& a, const ParameterName& b) { return a.name == b.name; }
inline bool operator!=(const ParameterName& a, const ParameterName& b) { return !(a == b); }
inline bool operator==(const Literal& a, const Literal& b) { return a.text == b.text; }
inline bool operator!=(const Literal& a, const Literal& b) { return !(a == b); }

using Operand = std::variant<ParameterName, Literal>;

struct Term;

struct Equal
{
  Operand left, right;
}; // 0
struct NotEqual
{
  Operand left, right;
}; // 1
struct Contains
{
  Operand left, right;
}; // 2: left's value contains right's
struct Matches
{
  Operand left, right;
  QString regexSource;
}; // 3: whole value matches
struct IsSet
{
  Operand operand;
}; // 4: value not empty
struct AllOf
{
  QList<Term> terms;
}; // 5: true when empty
struct AnyOf
{
  QList<Term> terms;
}; // 6: false when empty
struct Not
{
  std::shared_ptr<Term> term;
}; // 7: a null term counts as Empty
struct Empty
{}; // 8: always true

using TermVariant = std::variant<Equal, NotEqual, Contains, Matches, IsSet, AllOf, AnyOf, Not, Empty>;

// The variant itself, as a named type so that terms can nest.
struct Term : TermVariant
{
  using TermVariant::TermVariant;
  Term() : TermVariant(Empty{}) {}
  const TermVariant& variant() const { return *this; }
};

bool operator==(const Equal&, const Equal&);
bool operator==(const NotEqual&, const NotEqual&);
bool operator==(const Contains&, const Contains&);
bool operator==(const Matches&, const Matches&);
bool operator==(const IsSet&, const IsSet&);
bool operator==(const AllOf&, const AllOf&);
bool operator==(const AnyOf&, const AnyOf&);
bool operator==(const Not&, const Not&);
inline bool operator==(const Empty&, const Empty&) { return true; }
bool operator==(const Term&, const Term&);
inline bool operator!=(const Term& a, const Term& b) { return !(a == b); }

// valueOf answers a parameter's current value by name.
bool evaluate(const Term& term, const std::function<QString(const QString&)>& valueOf);

// The parameter names the term reads, each once, in first-use order.
QStringList referencedParameters(const Term& term);
// The term without the clauses that read the parameter: a comparison naming
// it becomes Empty, lists drop such members.
Term removeParameter(const Term& term, const QString& name);

// JSON form used by the definition files: {"op": "equal", "left": {...}, ...}.
QJsonValue toJson(const Term& term);
// Unknown or malformed input reads as Empty.
Term termFromJson(const QJsonValue& value);

} // namespace ui::condexpr
