// Installing what the command line or a drop names: packages, custom
// transformers and custom formats.

#include "dovapp.h"

#include "dovplatform.h"

void DovApp::installPackage(const QString& path) {
  QVEXMessageBox::showError(dialogParent(),
                            QObject::tr("Packages cannot be installed by this build: %1").arg(path),
                            QString(), applicationDisplayName(), QString(), QString());
}
