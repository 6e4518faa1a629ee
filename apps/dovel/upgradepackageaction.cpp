#include "upgradepackageaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "qvextgnotifier.h"

#include "qvexext/qvexmessagebox.h"
#include "ui/param/model/formatutil.h"
#include "vex/brelk_rest_api/qvexstorefetcher.h"
#include "vex/brelk_rest_api/remotepackagemanager.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexuicore/services.h"

#include <QUrl>
#include <QUrlQuery>

#include <limits>

namespace {

bool currentCanvasLocked()
{
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->tabWidget() && window->tabWidget()->isCurrentCanvasLocked();
}

} // namespace

bool UpgradePackageAction::handleUpgradeLink(const QUrl& url, DovDoc* document)
{
  if (url.scheme() != QLatin1String("vex") || url.host() != QLatin1String("upgrade"))
    return false;
  const QString package = QUrlQuery(url).queryItemValue(QStringLiteral("package"), QUrl::FullyDecoded);
  if (package.isEmpty())
    return false;
  UpgradePackageAction upgrade(document, package);
  upgrade.updateState();
  if (upgrade.isEnabled())
    upgrade.onTriggered();
  return true;
}

UpgradePackageAction::UpgradePackageAction(DovDoc* document, const QString& packageName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Upgrade Package"), QStringLiteral("UpgradePackageAction"), parent),
      m_document(document), m_packageName(packageName)
{
  setEnabled(!currentCanvasLocked());
}

void UpgradePackageAction::updateState() { setEnabled(!currentCanvasLocked()); }

void UpgradePackageAction::onTriggered()
{
  auto* client = vex::brelk_rest_api::RemotePackageFetcher::instance();
  vex::brelk_rest_api::Cache::Document entry{};
  if (!client || !client->package(m_packageName, QString(), entry))
    return;

  QWidget* parent = DovApp::dialogParent();
  if (entry.requiredBuild > ui::core::programBuildNumber()) {
    // A listing whose build does not read as one is too new for any build;
    // the user is not shown a number the exchange never gave.
    const bool unreadable = entry.requiredBuild == std::numeric_limits<int32_t>::max();
    QVEXMessageBox::showError(parent,
                              unreadable ? tr("VEX Package requires a later build.")
                                         : tr("VEX Package requires build %0.").arg(entry.requiredBuild),
                              tr("Please upgrade to the required build in order to use the package."),
                              tr("Unable to download package"), QString(), QString());
    return;
  }

  const QString path = QVEXStoreFetcher::fetch(entry, nullptr, parent);
  if (path.isEmpty()) {
    QVEXMessageBox::showError(parent, tr("The package %1 could not be downloaded.").arg(m_packageName),
                              tr("Nothing was installed."), tr("Download Failed"));
    return;
  }
  // The installer writes nothing unless the whole package is sound, and
  // tells the user how the installation went.
  QString nameOrError;
  if (!QVEXPackageInstaller::install(path, nameOrError, true, parent))
    return;

  // New transformers and formats of the package are offered at once.
  ui::param::model::FormatUtil::instance()->setReloadFormats(true);
  emit QVEXTgNotifier::instance()->transformerReloadRequested();
  if (DovMainWindow* window = DovApp::mainWindow()) {
    if (DovCanvas* canvas = window->currentCanvas())
      canvas->invalidateQuickAdd();
    window->refreshDocumentPanels();
  }
}
