#pragma once
// What a user parameter manager run did to a document's user parameters,
// worked out from the edited form and the rename map: the deleted names,
// the surviving parameters with their current names, the added definitions
// and the changed definitions (new and old, pairwise). Groups count as user
// parameters.

#include "ui/param/def/form.h"
#include "ui/param/def/parameter.h"

#include <QHash>
#include <QList>
#include <QStringList>

class GlobalParameterMgr;

struct UserParameterManagerResult
{
  QStringList deleted;
  // Old name -> current name, manager order.
  QList<QPair<QString, QString>> survivors;
  QList<ui::param::def::Parameter> added;
  QList<ui::param::def::Parameter> newDefinitions;
  QList<ui::param::def::Parameter> oldDefinitions;

  static UserParameterManagerResult compute(GlobalParameterMgr* manager, const ui::param::def::Form& edited,
                                            const QHash<QString, QString>& renameMap);
  // Whether the renames can be made; false with the user's message.
  bool check(const GlobalParameterMgr* manager, QString* message) const;
};
