#include "qvexext/qvexhelpassistant.h"

#include "qvexext/qvexhelpengine.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/reset.h"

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
  // Handing the request to the help viewer comes with the viewer's socket.
  if (qEnvironmentVariableIsEmpty("VEX_STANDIN_TESTSUITE"))
    qvexLogStandInStub(QStringLiteral("QVEXHelpAssistant::showHelp (help viewer)"));
  emit viewerUnavailable(request);
}
