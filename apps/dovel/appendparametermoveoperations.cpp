/*
 * Walks the parameter tree depth first and adds each parameter's move before those of its members,
 * so that a group is moved before anything is moved into it.
 */
#include "appendparametermoveoperations.h"

#include "dovsuperdoccompoundoperation.h"
#include "globalparametermoveoperation.h"

void appendParameterMoveOperations(DovSuperDocCompoundOperation* compound, DovDoc* document,
                                   const QString& group, const QList<ui::param::def::ParamHolder>& parameters)
{
  QString predecessor;
  for (const ui::param::def::ParamHolder& holder : parameters) {
    const ui::param::def::Parameter& parameter = holder.parameter();
    compound->addOperation(new GlobalParameterMoveOperation(document, parameter.name, group, predecessor));
    predecessor = parameter.name;
    // The recursion has its own predecessor. A group G with members A and B, followed by C, gives
    // G, A first in G, B after A, then C after G.
    if (const auto* members = std::get_if<ui::param::def::GroupSettings>(&parameter.settings))
      appendParameterMoveOperations(compound, document, parameter.name, members->members);
  }
}
