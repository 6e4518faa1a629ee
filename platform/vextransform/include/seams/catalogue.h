#pragma once
// Test seam of the transformer catalogue.

#include <QByteArray>
#include <QStringList>

namespace platform::seams {

class Catalogue
{
public:
  // Replaces the search path and reloads.
  static void useFolders(const QStringList& folders);
  // Adds one "*.vxdef.json" definition in memory when its name is missing.
  static bool addDefinition(const QByteArray& json);
};

} // namespace platform::seams
