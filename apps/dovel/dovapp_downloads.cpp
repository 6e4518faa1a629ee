// Transformers and packages fetched from the online exchange on demand, with
// the build check and the memory of failed package versions.

#include "dovapp.h"
#include "dovcanvas.h"
#include "qvexquicksearch.h"

#include "dovelcallback.h"
#include "dovmainwindow.h"
#include "qvextgnotifier.h"

#include "dovplatform.h"
#include "vex/brelk_rest_api/brelk_rest_api.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexpackage/qvexpackagemanager.h"
#include "vexuicore/text.h"

#include <memory>

namespace {

using vex::brelk_rest_api::Cache;

// The quick-add catalogue is one per process and is rebuilt on its next use
// once marked stale. Before the popup exists no catalogue was ever built,
// so there is nothing to mark.
void invalidateQuickAddCatalogue()
{
  if (QVEXQuickSearch* popup = DovCanvas::existingQuickAddPopup())
    popup->invalidateCatalogue();
}

} // namespace

QString DovApp::downloadFailureKey(const QString& name, const QString& version)
{
  return name + QLatin1Char('-') + version;
}

QHash<QString, QString>& DovApp::downloadFailures()
{
  static QHash<QString, QString> withoutApplication;
  return s_instance ? s_instance->m_downloadFailures : withoutApplication;
}

namespace {
// The lowest log level a download logger passes on: information and up.
constexpr int kDownloadLoggerLevel = 3;
} // namespace

QVEXDovelLogger* DovApp::createDownloadLogger()
{
  DovelCallback* callback = dovelCallback();
  if (!callback)
    return nullptr;
  return new QVEXDovelLogger(callback, kDownloadLoggerLevel, dialogParent());
}

void DovApp::logDownloadMessage(QVEXDovelLogger* logger, const QString& text, int level)
{
  // The download levels as the program's log counts them.
  const int logLevel = level <= 1 ? 4 : level == 2 ? 6 : 7;
  if (logger)
    logger->message(text, logLevel);
  else
    log(text, logLevel);
}

bool DovApp::downloadPackage(const QString& name, const QString& version, QString& error)
{
  QVEXPackageManager* packages = QVEXPackageManager::instance();
  if (packages->packageExists(name, version))
    return true;

  const QString effectiveVersion = version == QLatin1String("-1") ? packages->currentVersion(name) : version;
  const QString key = downloadFailureKey(name, effectiveVersion);
  QHash<QString, QString>& failures = downloadFailures();
  if (failures.contains(key)) {
    error = failures.value(key);
    return false;
  }

  vex::brelk_rest_api::RemotePackageFetcher* fetcher = vex::brelk_rest_api::RemotePackageFetcher::instance();
  if (!fetcher)
    return false; // no exchange client: nothing is remembered, a later request tries again

  const std::unique_ptr<QVEXDovelLogger> logger(createDownloadLogger());
  Cache::Document document{};
  if (!fetcher->package(name, effectiveVersion, document)) {
    error = QObject::tr("Package named %1 (version %2) was not found on Brelk").arg(name, effectiveVersion);
    failures.insert(key, error);
    return false;
  }

  if (document.requiredBuild > ui::core::programBuildNumber()) {
    const QString build = QString::number(document.requiredBuild);
    QVEXMessageBox::showError(
        mainWindow(), QObject::tr("Package used by workspace requires build %1.").arg(build),
        QObject::tr("Please upgrade to the required build in order to use the package."),
        QObject::tr("Unable to download package"), QString(), QString());
    error = QObject::tr("Package used by workspace requires build %1 or newer").arg(build);
    failures.insert(key, error);
    return false;
  }

  const QString path = fetcher->fetch(document, logger.get(), dialogParent());
  if (path.isEmpty()) {
    error = QObject::tr("Package %1 (version: %2) download failed").arg(name, effectiveVersion);
    failures.insert(key, error);
    return false;
  }

  QString installerError;
  const bool installed = QVEXPackageInstaller::install(path, installerError, false, dialogParent());
  if (!installed)
    error = QObject::tr("Package %1 (version %2) install failed").arg(name, effectiveVersion);
  invalidateQuickAddCatalogue();
  if (installed)
    return true;
  failures.insert(key, error);
  return false;
}

TransformerCfg* DovApp::downloadTransformer(const QString& name, int version, bool upgrade)
{
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  TransformerCfg* existing = catalogue->getTransformer(name, version);
  // Definitions of other origins (shipped, installed by the user) are never
  // replaced by a download.
  if (existing && !existing->fromExchange())
    return existing;

  vex::brelk_rest_api::RemoteTransformerFetcher* fetcher =
      vex::brelk_rest_api::RemoteTransformerFetcher::instance();
  if (!fetcher)
    return nullptr;
  Cache::Document document{};
  if (!fetcher->transformer(name, version, document))
    return nullptr;

  if (document.requiredBuild > ui::core::programBuildNumber()) {
    // Not remembered: every request shows the box again.
    QVEXMessageBox::showError(
        mainWindow(), QObject::tr("Transformer requires build %1.").arg(document.requiredBuild),
        QObject::tr("Please upgrade to the required build in order to use the transformer."),
        QObject::tr("Unable to download transformer"), QString(), QString());
    return nullptr;
  }

  const bool inPackage = !document.packageName.isEmpty();
  if (existing) {
    // The installed version of the item's own package is what a newer
    // package on the exchange is compared with.
    const bool newerPackage =
        upgrade && inPackage &&
        ui::core::compareVersions(document.packageVersion,
                                  QVEXPackageManager::instance()->packageVersion(document.packageName)) > 0;
    bool keep = false;
    if (inPackage && document.identity.isEmpty())
      keep = !newerPackage;
    else if (document.identity != existing->getIdentifier())
      keep = false;
    else
      keep = !newerPackage;
    if (keep)
      return existing;
  }

  const std::unique_ptr<QVEXDovelLogger> logger(createDownloadLogger());
  const QString packageKey = downloadFailureKey(document.packageName, document.packageVersion);
  QHash<QString, QString>& failures = downloadFailures();
  if (failures.contains(packageKey))
    return nullptr;

  const QString path = fetcher->fetch(document, logger.get(), dialogParent());
  const bool fetched = !path.isEmpty();
  if (fetched) {
    if (inPackage)
      catalogue->loadTransformersFromSubdirs(path);
    else
      catalogue->loadRemoteTransformer(path, version);
    reportLoadErrors();
    emit QVEXTgNotifier::instance()->brelkTransformerDownloaded(name);
  }

  // Loading may have replaced the definition found before; look again.
  TransformerCfg* current = catalogue->getTransformer(name, version);
  // A package's download folder is read like any folder of definitions;
  // what came from it came from the exchange all the same, so a later
  // request compares it with the exchange instead of keeping it for good.
  if (fetched && inPackage && current)
    current->setFromExchange(true);
  if (current && !fetched)
    logDownloadMessage(logger.get(),
                       QObject::tr("There was an error downloading the latest version of %1.  "
                                   "Using already downloaded version instead.")
                           .arg(name),
                       2);
  if (inPackage && (!fetched || !current))
    failures.insert(packageKey,
                    QObject::tr("There was problem downloading transformer '%1', which part of package "
                                "'%2 (version: %3)'")
                        .arg(name, document.packageName, document.packageVersion));
  return current;
}
