#include "qvexext/qvexstockactions.h"

#include "qvexext/qvexapplication.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexmainwindow.h"

#include "qvexlog/qvexlogmanager.h"
#include "seams/launcher.h"
#include "vexuicore/text.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>

void QVEXOpenUrl(const QUrl& url)
{
  // Handed to the desktop only: web pages, mail, and folders to show. Any
  // other scheme (a page or a local peer may name one) could start a
  // program of its own.
  const QString scheme = url.scheme().toLower();
  const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                   scheme == QLatin1String("mailto");
  if (!web && !(url.isLocalFile() && QFileInfo(url.toLocalFile()).isDir())) {
    QVEXLogManager::instance()->logWarning(
        QStringLiteral("Not opened: '%1' is not a web address or a folder.").arg(url.toString()));
    return;
  }
  platform::seams::LaunchRecord launch;
  launch.via = QStringLiteral("openUrl");
  launch.program = url.toString();
  if (platform::seams::Launcher::intercept(launch))
    return;
  QDesktopServices::openUrl(url);
}

QVEXExitAction::QVEXExitAction(QObject* parent) : QVEXAction(tr("E&xit"), QStringLiteral("exit"), parent)
{
  setShortcut(QKeySequence::Quit);
  setMenuRole(QAction::QuitRole);
}

QVEXAboutAction::QVEXAboutAction(QObject* parent)
    : QVEXAction(tr("&About..."), QStringLiteral("about"), parent)
{
  setMenuRole(QAction::AboutRole);
}

QVEXCheckForUpdatesAction::QVEXCheckForUpdatesAction(QObject* parent)
    : QVEXAction(tr("Check for &Updates..."), QStringLiteral("checkForUpdates"), parent)
{}

QVEXStopAction::QVEXStopAction(QObject* parent)
    : QVEXAction(qvexres::Icon::kGenericStop, tr("&Stop"), QStringLiteral("stop"), parent)
{}

QVEXHelpPageAction::QVEXHelpPageAction(const QString& text, const QString& id, const QString& keyword,
                                       QObject* parent)
    : QVEXAbstractTriggeredAction(text, id, parent), keyword_(keyword)
{}

void QVEXHelpPageAction::onTriggered() { QVEXHelpAssistant::instance()->showHelp(keyword_); }

// The training and the knowledge base are pages of the installed help: the
// suite never goes on line.
QVEXGoToTrainingResourcesAction::QVEXGoToTrainingResourcesAction(QObject* parent)
    : QVEXHelpPageAction(tr("&Training Resources"), QStringLiteral("trainingResources"),
                         QStringLiteral("training_resources"), parent)
{}

QVEXContactTellmarkSupportAction::QVEXContactTellmarkSupportAction(QObject* parent)
    : QVEXHelpPageAction(tr("&Contact Support"), QStringLiteral("contactSupport"),
                         QStringLiteral("support_center"), parent)
{}

void QVEXContactTellmarkSupportAction::onTriggered() { showContactSupportPage(); }

QVEXKnowledgeBaseAction::QVEXKnowledgeBaseAction(QObject* parent)
    : QVEXHelpPageAction(tr("&Knowledge Base"), QStringLiteral("knowledgeBase"),
                         QStringLiteral("knowledge_base"), parent)
{}

QVEXResetWindowsAction::QVEXResetWindowsAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Reset Windows"), QStringLiteral("resetWindows"), parent)
{}

QVEXMainWindow* QVEXResetWindowsAction::mainWindow() const
{
  // The main window the action lives in, else the application's one.
  for (QObject* o = parent(); o; o = o->parent())
    if (auto* window = qobject_cast<QVEXMainWindow*>(o))
      return window;
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* window = qobject_cast<QVEXMainWindow*>(widget))
      return window;
  return nullptr;
}

void QVEXResetWindowsAction::onTriggered() { resetWindows(); }

QVEXOpenFolderAction::QVEXOpenFolderAction(const QString& id, const QString& text, QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kResourceFolder, text, id, parent)
{}

void QVEXOpenFolderAction::setTargets(const QStringList& folders) { targets_ = folders; }

void QVEXOpenFolderAction::setTargetsFromDatasetString(const QString& datasets)
{
  QStringList folders;
  for (const QString& path : ui::core::pathSplitter(datasets, QLatin1Char(' '), QLatin1Char('"'))) {
    if (path.isEmpty())
      continue;
    const QFileInfo info(path);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    if (!folders.contains(folder))
      folders << folder;
  }
  targets_ = folders;
}

void QVEXOpenFolderAction::onTriggered()
{
  for (const QString& folder : std::as_const(targets_))
    QVEXOpenUrl(QUrl::fromLocalFile(folder));
}

QVEXCopyPathAction::QVEXCopyPathAction(const QString& path, QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kGenericCopy, tr("Copy &Path"), QStringLiteral("copyPath"),
                                  parent),
      path_(path)
{}

void QVEXCopyPathAction::onTriggered() { QApplication::clipboard()->setText(path_); }

// Help topics.

namespace {
struct CommonHelpTopic
{
  const char* text;
  const char* description;
  const char* helpId;
};
constexpr CommonHelpTopic kCommonHelpTopics[] = {
    {QT_TRANSLATE_NOOP("QVEXHelpAction", "&Getting Started"),
     QT_TRANSLATE_NOOP("QVEXHelpAction", "Show the getting started guide"), "getting_started"},
    {QT_TRANSLATE_NOOP("QVEXHelpAction", "&Help Contents"),
     QT_TRANSLATE_NOOP("QVEXHelpAction", "Show the help contents"), "help_contents"},
    {QT_TRANSLATE_NOOP("QVEXHelpAction", "&Transformer Reference"),
     QT_TRANSLATE_NOOP("QVEXHelpAction", "Show the transformer reference"), "transformer_reference"},
    {QT_TRANSLATE_NOOP("QVEXHelpAction", "What's &New"),
     QT_TRANSLATE_NOOP("QVEXHelpAction", "Show what is new in this release"), "whats_new"},
    {QT_TRANSLATE_NOOP("QVEXHelpAction", "&Readers and Writers Reference"),
     QT_TRANSLATE_NOOP("QVEXHelpAction", "Show the reader and writer reference"), "formats_reference"},
    {QT_TRANSLATE_NOOP("QVEXHelpAction", "T&utorials"),
     QT_TRANSLATE_NOOP("QVEXHelpAction", "Show the tutorials"), "tutorials"},
    {QT_TRANSLATE_NOOP("QVEXHelpAction", "&Index"),
     QT_TRANSLATE_NOOP("QVEXHelpAction", "Show the help index"), "help_index"},
};
const CommonHelpTopic& commonHelpTopic(int topic)
{
  const int count = int(sizeof(kCommonHelpTopics) / sizeof(kCommonHelpTopics[0]));
  return kCommonHelpTopics[(topic >= 0 && topic < count) ? topic : 1];
}
} // namespace

QVEXHelpAction::QVEXHelpAction(const QString& topicOrText, const QString& description, const QString& helpId,
                               QObject* parent)
    : QVEXAbstractTriggeredAction(topicOrText, QStringLiteral("help_") + helpId, parent), helpId_(helpId)
{
  setToolTipAndStatusTip(description);
}

QVEXHelpAction::QVEXHelpAction(int commonTopic, QObject* parent)
    : QVEXHelpAction(tr(commonHelpTopic(commonTopic).text), tr(commonHelpTopic(commonTopic).description),
                     QString::fromLatin1(commonHelpTopic(commonTopic).helpId), parent)
{}

void QVEXHelpAction::onTriggered() { QVEXHelpAssistant::instance()->showHelp(helpId_); }
