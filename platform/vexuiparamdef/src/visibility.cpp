/*
 * Picks the state or value in force: the first clause whose condition holds wins, so clause order
 * matters. With no match, the else entry applies if it is set, and the default otherwise.
 */
#include "ui/param/def/visibility.h"

namespace ui::param::def {

VisibilityProperty defaultVisibilityProperty() { return VisibilityProperty{}; }

int ConditionalVisibility::evaluate(const std::function<QString(const QString&)>& valueOf) const
{
  for (const Clause& clause : clauses)
    if (ui::condexpr::evaluate(clause.condition, valueOf))
      return clause.state;
  return elseState.value_or(defaultState);
}

QString ConditionalValue::evaluate(const std::function<QString(const QString&)>& valueOf) const
{
  for (const Clause& clause : clauses)
    if (ui::condexpr::evaluate(clause.condition, valueOf))
      return clause.value;
  return elseValue.value_or(defaultValue);
}

} // namespace ui::param::def
