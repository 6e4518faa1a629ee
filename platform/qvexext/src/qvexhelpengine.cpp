#include "qvexext/qvexhelpengine.h"

#include "seams/folders.h"
#include "seams/reset.h"
#include "vexlocalchannel.h"
#include "vexuicore/settingsmanager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace {
QPointer<QVEXHelpEngine>& current()
{
  static QPointer<QVEXHelpEngine> engine;
  return engine;
}
} // namespace

QVEXHelpEngine* QVEXHelpEngine::instance()
{
  if (!current()) {
    static const bool registered = [] {
      // A fresh engine after a reset re-reads the fixture and announces
      // itself again, as at start-up.
      platform::seams::onReset([] {
        delete current().data();
        current() = nullptr;
      });
      return true;
    }();
    Q_UNUSED(registered);
    current() = new QVEXHelpEngine;
    // Destroyed with the application object.
    current()->setParent(QCoreApplication::instance());
  }
  return current();
}

QVEXHelpEngine::QVEXHelpEngine()
{
  setObjectName(QStringLiteral("helpEngine"));
  loadKeywords();
  QTimer::singleShot(0, this, [this] {
    initializing_ = false;
    emit helpInitialized(isHelpAvailable());
  });
}

void QVEXHelpEngine::loadKeywords()
{
  helpFolder_ = QDir(platform::seams::Folders::fixtureRoot()).filePath(QStringLiteral("help"));
  keywords_.clear();
  QFile file(QDir(helpFolder_).filePath(QStringLiteral("keywords.json")));
  if (!file.open(QIODevice::ReadOnly))
    return;
  QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  // Either the keyword map itself or the map under "keywords".
  if (root.value(QStringLiteral("keywords")).isObject())
    root = root.value(QStringLiteral("keywords")).toObject();
  for (auto it = root.constBegin(); it != root.constEnd(); ++it)
    if (it.value().isString())
      keywords_.insert(it.key(), it.value().toString());
}

QString QVEXHelpEngine::keywordData(const QString& keyword, bool flag1, bool flag2) const
{
  Q_UNUSED(flag1);
  Q_UNUSED(flag2);
  const QString page = keywords_.value(keyword);
  if (page.isEmpty())
    return {};
  return QUrl::fromLocalFile(QDir(helpFolder_).filePath(page)).toString();
}

void QVEXHelpEngine::addKeywordForHtml(const QString& keyword, const QString& html)
{
  htmlKeywords_.insert(keyword, html);
}

bool QVEXHelpEngine::isKeywordForHtml(const QString& keyword) const
{
  return htmlKeywords_.contains(keyword);
}

QString QVEXHelpEngine::htmlForKeyword(const QString& keyword) const { return htmlKeywords_.value(keyword); }

bool QVEXHelpEngine::isHelpAvailable() const
{
  return QFile::exists(QDir(helpFolder_).filePath(QStringLiteral("keywords.json")));
}

QString QVEXHelpStatusMessage(bool available)
{
  return available ? QObject::tr("Help is available.")
                   : QObject::tr("Help is not installed; help topics cannot be shown.");
}

bool QVEXUseOfflineHelp()
{
  return ui::core::SettingsManager::instance()->getSettingBool(QStringLiteral("UseOnlyLocalHelp"), false,
                                                               ui::core::kValue);
}

void QVEXSetUseOfflineHelp(bool offline)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kValue, QStringLiteral("UseOnlyLocalHelp"),
                                                  offline);
}

QString QVEXHelpAppSocketName()
{
  // The folder is the user's own (mode 0700, owner checked), so no other
  // user can reach the viewer or squat on its name.
  const QString folder = vexipc::privateFolder(platform::seams::Folders::tempFolder());
  if (folder.isEmpty())
    return {};
  QString user = qEnvironmentVariable("USER");
  if (user.isEmpty())
    user = qEnvironmentVariable("LOGNAME");
  if (user.isEmpty())
    user = QStringLiteral("user");
  return folder + QStringLiteral("/vexhelp-") + user;
}
