/*
 * Accepts a transformer name when the shared name check finds nothing and it has no dot; the
 * message is appended to, so callers clear it first.
 */
#include "vxttransformernamevalidatefunc.h"

#include "vxtportid.h"

#include <QCoreApplication>

bool VxtTransformerNameValidateFunc::validate(const QString& value, QString& message) const
{
  QString problem = vxtnames::nameProblem(value, QCoreApplication::translate("general", "transformer name"));
  if (problem.isEmpty() && value.contains(QLatin1Char('.')))
    problem = QCoreApplication::translate(
        "general", "The transformer name must not contain a \".\"; the package name comes before it.");
  message += problem;
  return problem.isEmpty();
}
