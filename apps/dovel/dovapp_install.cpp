// Installing what the command line or a drop names: packages. The custom
// transformer and custom format attempts of install mode are the
// CommandLineInstaller's.

#include "dovapp.h"

#include "dovplatform.h"
#include "vexpackage/qvexpackageinstaller.h"

bool DovApp::installPackage(const QString& path)
{
  // The installer reports its outcome itself, over the dialog parent.
  QString packageName;
  const bool installed = QVEXPackageInstaller::install(path, packageName, true, dialogParent());
  // New transformers of the package are to show up in quick add; quick add
  // reads the catalogue afresh on its next opening, and in install mode no
  // canvas (and so no quick add) exists.
  return installed;
}
