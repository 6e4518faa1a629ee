#pragma once
// A definition form: an optional title and the top-level parameters (groups
// hold their members).

#include "ui/param/def/parameter.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ui::param::def {

struct Form
{
  std::optional<QString> title;
  QList<ParamHolder> parameters;

  // Names depth-first, group members after their group.
  QStringList parameterNames() const;
  // Searches groups too; null when absent.
  const Parameter* findParameterDefinition(const QString& name) const;
  Parameter* findParameterDefinition(const QString& name);

  bool operator==(const Form& o) const { return title == o.title && parameters == o.parameters; }
  bool operator!=(const Form& o) const { return !(*this == o); }
};

} // namespace ui::param::def
