#include "qvexext/qvexhelpassistant.h"

#include "qvexext/qvexhelpengine.h"
#include "qvexlog/qvexlogmanager.h"
#include "runvexcommand.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/reset.h"
#include "vexlocalchannel.h"

#include <QFileInfo>

QVEXHelpAssistant* QVEXHelpAssistant::instance()
{
  static QVEXHelpAssistant* assistant = [] {
    static QVEXHelpAssistant a;
    platform::seams::onReset([] { a.clearRequests(); });
    return &a;
  }();
  return assistant;
}

bool QVEXHelpAssistant::hasKeyword(const QString& keyword) const
{
  QVEXHelpEngine* engine = QVEXHelpEngine::instance();
  return !engine->keywordData(keyword).isEmpty() || engine->isKeywordForHtml(keyword);
}

void QVEXHelpAssistant::showHelp(const QString& topic, bool flag)
{
  showHelp(QStringList{QStringLiteral("VEX_KEYWORD"), topic}, flag);
}

void QVEXHelpAssistant::showHelp(const QStringList& request, bool flag)
{
  Q_UNUSED(flag);
  requests_.append(request);
  if (!deliver(request))
    emit viewerUnavailable(request);
}

bool QVEXHelpAssistant::deliver(const QStringList& request)
{
  // A running viewer answers its socket at once; a failed connection to a
  // local socket does not wait.
  const QString socket = QVEXHelpAppSocketName();
  if (!socket.isEmpty() && vexipc::send(socket, request.join(QStringLiteral("%%")).toUtf8(), 500, 2000) ==
                               vexipc::SendResult::Written)
    return true;
  const QString program = platform::seams::Folders::installFolder() + QStringLiteral("vexhelp");
  if (platform::seams::Launcher::isRecording())
    return RunCommandline(program, request);
  // A test that does not record launches must not leave viewers behind.
  if (!qEnvironmentVariableIsEmpty("VEX_STANDIN_TESTSUITE"))
    return false;
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable()) {
    QVEXLogManager::instance()->message(6, QObject::tr("The help viewer '%1' is missing.").arg(program));
    return false;
  }
  return RunCommandline(program, request);
}
