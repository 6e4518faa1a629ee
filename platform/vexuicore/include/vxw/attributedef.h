#pragma once
// An attribute as the model, the parameter contexts, the feature-type
// editors and the transformer design program share it.

#include <QString>

namespace vxw {

struct AttributeDef
{
  QString name;
  QString type;
  QString formatName;
  QString formatType;

  bool operator==(const AttributeDef& o) const
  {
    return name == o.name && type == o.type && formatName == o.formatName && formatType == o.formatType;
  }
  bool operator!=(const AttributeDef& o) const { return !(*this == o); }
};

} // namespace vxw
