#pragma once
// The expressions of the Tester's clauses and the Calculator: `@Value(name)`
// for an attribute, numbers, 'quoted' or bare words as text (a doubled quote
// inside quotes stands for one), `$(name)` and `@Variable(name)` for a
// variable, + - * / % ( ), the comparisons = != < > <= >= and the words
// Contains, "Begins With", "Ends With", "Matches Regex", "Attribute Has A
// Value", "Attribute Is Missing", joined by AND, OR, NOT.
// Values compare as numbers when both are written as numbers ("NAN" or "inf"
// are words), as text when both are words; a number and a word are never
// equal nor ordered. A missing value (absent, null or empty) passes no
// ordering and no comparison with a number, and NOT of such a comparison
// passes neither. Nesting is bounded; a long flat sum or AND chain is not.

#include "vexengine/enginefeature.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <limits>
#include <memory>

class EngineExpression
{
public:
  EngineExpression();
  ~EngineExpression();
  EngineExpression(EngineExpression&&) noexcept;
  EngineExpression& operator=(EngineExpression&&) noexcept;

  // False with the reason when the text is not an expression.
  bool parse(const QString& text, QString* error);
  QVariant evaluate(const EngineFeature& feature, const QHash<QString, QVariant>& variables) const;
  // The same; error takes why no value could be computed (arithmetic on
  // text, division by zero), and the value is then none; error is empty
  // when a value was computed.
  QVariant evaluate(const EngineFeature& feature, const QHash<QString, QVariant>& variables,
                    QString* error) const;
  // The longest text a value may grow to, in characters; a value that would
  // pass it is none, with the reason in error and boundReached set. Without
  // error, the value is the one evaluate(feature, variables) gives.
  void setValueBound(qint64 characters) { valueBound_ = characters; }
  QVariant evaluate(const EngineFeature& feature, const QHash<QString, QVariant>& variables, QString* error,
                    bool* boundReached) const;
  // A condition's answer. A comparison a missing or uncomputable value takes
  // part in has none, nor has NOT of it; AND and OR answer when the parts
  // that have one decide ("a OR b" is true when b is true).
  enum class Truth
  {
    False,
    True,
    Unknown
  };
  Truth truth(const EngineFeature& feature, const QHash<QString, QVariant>& variables) const;
  // True only when the answer is true.
  bool test(const EngineFeature& feature, const QHash<QString, QVariant>& variables) const;

  struct Node;

private:
  std::unique_ptr<Node> root_;
  qint64 valueBound_ = std::numeric_limits<qint64>::max();
};
