#include "qvexseparatoraction.h"

QVEXSeparatorAction::QVEXSeparatorAction(QObject* parent) : QVEXAction(QStringLiteral("separator"), parent)
{
  setSeparator(true);
}
