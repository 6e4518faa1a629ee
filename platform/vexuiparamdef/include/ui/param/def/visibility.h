/*
 * Describes how a parameter's visibility, or a text value, follows from the values of other
 * parameters. The conditional types keep an ordered list of clauses, each pairing a condition from
 * condexpr with a result, plus a default and an optional else. Evaluation gets parameter values
 * through a callback, so these types hold no link to a form.
 */
#pragma once
// Visibility of a parameter: a fixed state or one chosen by conditions.

#include "ui/condexpr.h"

#include <QList>
#include <QString>

#include <optional>

namespace ui::param::def {

struct VisibilityProperty
{
  enum State
  {
    kHidden = 0,
    kShown = 1,
    kShownReadOnly = 2,
    kHiddenLegacy = 3
  };
  int state = kShown; // callers treat 0 and 3 as hidden

  // Tests two numbers: 0 and 3 are hidden, while 1, 2 and a number outside the enum are not.
  bool isHidden() const { return state == kHidden || state == kHiddenLegacy; }
  bool operator==(const VisibilityProperty& o) const { return state == o.state; }
  bool operator!=(const VisibilityProperty& o) const { return !(*this == o); }
};

VisibilityProperty defaultVisibilityProperty();

struct ConditionalVisibility
{
  struct Clause
  {
    ui::condexpr::Term condition;
    int state = VisibilityProperty::kShown;
    bool operator==(const Clause& o) const { return condition == o.condition && state == o.state; }
    bool operator!=(const Clause& o) const { return !(*this == o); }
  };
  int defaultState = VisibilityProperty::kShown;
  QList<Clause> clauses;
  // Stays unset when there is no else branch, which is different from an else that gives kShown.
  std::optional<int> elseState;

  // The state of the first clause whose condition holds, else the else
  // state, else the default state.
  int evaluate(const std::function<QString(const QString&)>& valueOf) const;

  // Compares what is written, not what it yields: swapping two clauses makes the objects unequal
  // even if their conditions never hold together.
  bool operator==(const ConditionalVisibility& o) const
  {
    return defaultState == o.defaultState && clauses == o.clauses && elseState == o.elseState;
  }
  bool operator!=(const ConditionalVisibility& o) const { return !(*this == o); }
};

struct ConditionalValue
{
  struct Clause
  {
    ui::condexpr::Term condition;
    QString value;
    bool operator==(const Clause& o) const { return condition == o.condition && value == o.value; }
    bool operator!=(const Clause& o) const { return !(*this == o); }
  };
  QString defaultValue;
  QList<Clause> clauses;
  std::optional<QString> elseValue;

  QString evaluate(const std::function<QString(const QString&)>& valueOf) const;

  bool operator==(const ConditionalValue& o) const
  {
    return defaultValue == o.defaultValue && clauses == o.clauses && elseValue == o.elseValue;
  }
  bool operator!=(const ConditionalValue& o) const { return !(*this == o); }
};

} // namespace ui::param::def
