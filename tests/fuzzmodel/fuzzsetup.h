#pragma once
// Shared set-up of the model's fuzz entries: one application object, the
// starter catalogue, a scratch folder.

#include "dovmodeltesthooks.h"

#include "seams/catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstddef>
#include <cstdint>

namespace fuzzmodel {

inline void ensureApplication()
{
  static int argc = 1;
  static char name[] = "fuzzmodel";
  static char* argv[] = {name, nullptr};
  static QCoreApplication* app = [] {
    // An entry that needs a GUI application makes its own first.
    QCoreApplication* created =
        QCoreApplication::instance() ? QCoreApplication::instance() : new QCoreApplication(argc, argv);
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
    return created;
  }();
  Q_UNUSED(app);
}

inline QString scratchFile(const QString& name)
{
  const QString folder =
      QDir::tempPath() + QStringLiteral("/vex-fuzzmodel-%1").arg(QCoreApplication::applicationPid());
  QDir().mkpath(folder);
  return folder + QLatin1Char('/') + name;
}

// Refusals are expected on hostile input; keep the list from growing.
inline void forgetErrors() { DovModelTestHooks::clearErrors(); }

} // namespace fuzzmodel
