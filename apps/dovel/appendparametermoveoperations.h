#pragma once
// Appends one move per user parameter of a tree to a compound, so that the
// document's user parameters take the tree's order and groups: each after
// the one before it in its group, group members after their group.

#include "ui/param/def/parameter.h"

#include <QList>
#include <QString>

class DovDoc;
class DovSuperDocCompoundOperation;

void appendParameterMoveOperations(DovSuperDocCompoundOperation* compound, DovDoc* document,
                                   const QString& group,
                                   const QList<ui::param::def::ParamHolder>& parameters);
