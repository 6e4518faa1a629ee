#pragma once
// What the server keeps about a data-virtualization publication: its API
// name, namespace and version.

#include <QString>

namespace VEXVessenMetadata {

struct DataVirtualization
{
  QString a;
  QString b;
  QString c;
};

} // namespace VEXVessenMetadata
