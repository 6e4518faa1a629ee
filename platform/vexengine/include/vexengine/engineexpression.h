#pragma once
// The expressions of the Tester's clauses and the Calculator: `@Value(name)`
// for an attribute, numbers, 'quoted' or bare words as text, `$(name)` and
// `@Variable(name)` for a variable, + - * / % ( ), the comparisons = != < >
// <= >= and the words Contains, "Begins With", "Ends With", "Matches Regex",
// "Attribute Has A Value", "Attribute Is Missing", joined by AND, OR, NOT.
// Numbers compare as numbers, everything else as text.

#include "vexengine/enginefeature.h"

#include <QHash>
#include <QString>
#include <QVariant>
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
  // text, division by zero) and stays empty when one was.
  QVariant evaluate(const EngineFeature& feature, const QHash<QString, QVariant>& variables,
                    QString* error) const;
  bool test(const EngineFeature& feature, const QHash<QString, QVariant>& variables) const;

  struct Node;

private:
  std::unique_ptr<Node> root_;
};
