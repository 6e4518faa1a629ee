#include "vexpackage/qvexpackagemanager.h"

#include "seams/folders.h"
#include "seams/reset.h"
#include "vex/brelk_rest_api/remotepackagemanager.h"
#include "vexsafepath.h"
#include "vexuicore/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <memory>

namespace {

// The item name a package file provides: the file name without its
// definition suffix.
QString itemNameOfFile(const QString& file)
{
  QString name = QFileInfo(file).fileName();
  for (const char* suffix : {".vxdef.json", ".vxt", ".vxtj", ".vds"}) {
    if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
      return name.left(name.size() - int(qstrlen(suffix)));
  }
  return name;
}

} // namespace

QVEXPackageManager* QVEXPackageManager::instance()
{
  static const std::unique_ptr<QVEXPackageManager> manager = [] {
    std::unique_ptr<QVEXPackageManager> m(new QVEXPackageManager());
    QVEXPackageManager* raw = m.get();
    platform::seams::onReset([raw] { raw->reload(); });
    return m;
  }();
  return manager.get();
}

QVEXPackageManager::QVEXPackageManager() = default;

QString QVEXPackageManager::packageFolder(const QString& name)
{
  return VEXSafePath::join(platform::seams::Folders::userResourceFolder() + QStringLiteral("/packages"), name)
      .path();
}

void QVEXPackageManager::reload()
{
  loaded_ = false;
  packages_.clear();
}

void QVEXPackageManager::ensureLoaded() const
{
  if (loaded_)
    return;
  loaded_ = true;
  packages_.clear();
  const QDir root(platform::seams::Folders::userResourceFolder() + QStringLiteral("/packages"));
  for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
    QFile file(root.filePath(folder + QStringLiteral("/package.json")));
    if (!file.open(QIODevice::ReadOnly))
      continue;
    const QJsonObject description = QJsonDocument::fromJson(file.readAll()).object();
    const QString name = description.value(QStringLiteral("name")).toString();
    if (!name.isEmpty())
      packages_.insert(name, description);
  }
}

QStringList QVEXPackageManager::installedPackages() const
{
  ensureLoaded();
  QStringList names = packages_.keys();
  names.sort();
  return names;
}

QList<vex::internal::_v0::pkg::PackageInfo> QVEXPackageManager::installedPackageInfos() const
{
  QList<vex::internal::_v0::pkg::PackageInfo> infos;
  for (const QString& name : installedPackages()) {
    const QJsonObject d = packageDescription(name);
    infos << vex::internal::_v0::pkg::PackageInfo(name, d.value(QStringLiteral("displayName")).toString(),
                                                  d.value(QStringLiteral("version")).toString());
  }
  return infos;
}

QJsonObject QVEXPackageManager::packageDescription(const QString& name) const
{
  ensureLoaded();
  return packages_.value(name);
}

QString QVEXPackageManager::installedVersion(const QString& name) const
{
  return packageDescription(name).value(QStringLiteral("version")).toString();
}

QString QVEXPackageManager::packageVersion(const QString& name) const { return installedVersion(name); }

bool QVEXPackageManager::packageExists(const QString& name, const QString& version) const
{
  ensureLoaded();
  if (!packages_.contains(name))
    return false;
  if (version.isEmpty() || version == QStringLiteral("-1"))
    return true;
  return installedVersion(name) == version;
}

QString QVEXPackageManager::currentVersion(const QString& name) const
{
  const QString installed = installedVersion(name);
  if (!installed.isEmpty())
    return installed;
  if (auto* remote = vex::brelk_rest_api::RemotePackageManager::instance())
    return remote->newestVersion(name);
  return {};
}

bool QVEXPackageManager::updateAvailable(const QString& name) const
{
  const QString installed = installedVersion(name);
  auto* remote = vex::brelk_rest_api::RemotePackageManager::instance();
  if (installed.isEmpty() || !remote)
    return false;
  const QString newest = remote->newestVersion(name);
  return !newest.isEmpty() && ui::core::compareVersions(newest, installed) > 0;
}

QString QVEXPackageManager::packageName(const QString& itemName, int resourceKind) const
{
  ensureLoaded();
  const QString key =
      resourceKind == FormatResource ? QStringLiteral("formats") : QStringLiteral("transformers");
  const Qt::CaseSensitivity cs = resourceKind == FormatResource ? Qt::CaseInsensitive : Qt::CaseSensitive;
  for (const QString& name : installedPackages()) {
    for (const QJsonValue& file : packages_.value(name).value(key).toArray())
      if (itemNameOfFile(file.toString()).compare(itemName, cs) == 0)
        return name;
  }
  return {};
}

bool QVEXPackageManager::isPackageTransformer(const QString& itemName) const
{
  return !packageName(itemName, TransformerResource).isEmpty();
}

QString QVEXPackageManager::markDownHelpText(const QString& name, int resourceKind,
                                             const QString& itemName) const
{
  Q_UNUSED(resourceKind);
  Q_UNUSED(itemName);
  const QString help = packageDescription(name).value(QStringLiteral("help")).toString();
  if (help.isEmpty())
    return {};
  const QString folder = packageFolder(name);
  const VEXSafePath path = VEXSafePath::join(folder, QFileInfo(help).fileName());
  if (folder.isEmpty() || !path.ok())
    return {};
  QFile file(path.path());
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return QString::fromUtf8(file.readAll());
}

QString QVEXPackageManager::remoteHelpUrl(const QString& name, const QString& itemName) const
{
  Q_UNUSED(itemName);
  auto* remote = vex::brelk_rest_api::RemotePackageManager::instance();
  vex::brelk_rest_api::Cache::Document document;
  if (!remote || !remote->package(name, QString(), document))
    return {};
  return document.helpUrl;
}
