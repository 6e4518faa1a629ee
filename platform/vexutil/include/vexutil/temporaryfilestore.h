#pragma once
// A folder of temporary files and folders owned by one user of it.

#include "vexfile.h"

#include <QString>

namespace vexutil::ex {

class TemporaryFileStore
{
public:
  // A plain name ("dovrun") gives <temporary folder>/<name>_<pid>_<6 random>;
  // a folder path gives <folder>/store_<pid>_<6 random>.
  TemporaryFileStore(const QString& nameOrFolder, bool removeOnDestroy = true, bool perProcess = true);
  ~TemporaryFileStore();
  TemporaryFileStore(const TemporaryFileStore&) = delete;
  TemporaryFileStore& operator=(const TemporaryFileStore&) = delete;

  QString baseFolder() const { return base_; }
  // A new folder <base>/<prefix><6 random>; "" on failure.
  QString makeTempDir(const QString& prefix = QStringLiteral("vextmp_"));
  // A new empty file in the base folder (see vexutil::tempFileName).
  VEXFile makeTempFile(const QString& nameTemplate, const QString& suffix = {});
  // Removes everything in the base folder that is not locked.
  void removeTempObjects();

private:
  QString base_;
  bool removeOnDestroy_;
};

// Removes, in every store of this process that is open, everything that is
// not locked (removeTempObjects of each); the folders of runs under way stay.
void removeTempObjects();

} // namespace vexutil::ex
