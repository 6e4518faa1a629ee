#pragma once
// What the transformer properties pane edits, as one value: the pane shows
// it, its undo step stores it before and after.

#include "ui/xform/def/transformer.h"

#include <QString>
#include <QStringList>

#include <optional>

struct VxtTransformerPropertiesState
{
  // The name without its package; the package is chosen once, at creation.
  QString name;
  QStringList aliases;
  QStringList categories;
  QStringList comments;
  std::optional<ui::xform::def::DecorationInfo> decoration;

  bool operator==(const VxtTransformerPropertiesState& other) const
  {
    return name == other.name && aliases == other.aliases && categories == other.categories &&
           comments == other.comments && decoration == other.decoration;
  }
  bool operator!=(const VxtTransformerPropertiesState& other) const { return !(*this == other); }
};
