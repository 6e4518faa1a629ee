// The document controller's side of a run with breakpoints: a stop's
// arrival on the GUI thread and breakpoint changes sent to the engine.

#include "documentcontroller.h"

#include "dovapp.h"
#include "doveldebugger.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "qvexfeatureinspector.h"
#include "qvexstring.h"
#include "qvexstringarray.h"

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "dovlinks.h"
#include "dovsuperdoc.h"
#include "vexcomm/vexcommclient.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"
#include "vexuicore/valuetypes.h"

#include <QTextCodec>

DovelDebugger* DocumentController::ensureDebugger()
{
  if (!m_debugger) {
    DovMainWindow* window = DovApp::mainWindow();
    m_debugger = new DovelDebugger(window ? window->featureInspector() : nullptr);
  }
  return m_debugger;
}

void DocumentController::showBreakpointHit()
{
  DovSuperDoc* doc = superDoc();
  DovMainWindow* window = DovApp::mainWindow();
  QVEXFeatureInspector* inspector = window ? window->featureInspector() : nullptr;
  if (!m_debugger) {
    if (inspector)
      inspector->resumeVEX();
    return;
  }

  if (doc) {
    if (DovFeatLink* previous = doc->linkFromBreakpointId(doc->stoppedBreakpointId))
      previous->setBreakpointHit(false);
    const VEXObsoleteStringImp id = m_debugger->messageTextString();
    doc->stoppedBreakpointId = QTextCodec::codecForLocale()->toUnicode(id.bytes());
    if (DovFeatLink* link = doc->linkFromBreakpointId(doc->stoppedBreakpointId)) {
      link->setBreakpointHit(true);
      DovDoc* linkDoc = link->document();
      if (linkDoc && !linkDoc->isVisible()) {
        // A stop in a definition without a tab never waits for the user.
        if (inspector)
          inspector->setContinue();
        return;
      }
      DovSuperDocView* tabs = window ? window->tabWidget() : nullptr;
      if (linkDoc && (!tabs || tabs->currentDocument() != linkDoc))
        notifyActiveDocChanged(linkDoc);
      if (linkDoc && linkDoc->appNotifier())
        linkDoc->appNotifier()->requestScrollTo(link->id());
      if (window)
        window->setStatus(false, tr("Translation paused at breakpoint"), false, 0);
    }
  }

  if (!inspector)
    return;
  QVEXString featureText;
  m_debugger->copyMessageText(featureText);
  QVEXString definitionName;
  QVEXStringArray definitionArguments;
  m_debugger->copyMessageArguments(definitionName, definitionArguments);
  inspector->showDebuggingFeature(featureText, m_debugger->sidecarBaseName(), definitionName,
                                  definitionArguments);
  if (window && !ui::core::SettingsManager::instance()->testEnvironment)
    window->showFeatureInspector();
  if (window)
    window->updateToolBarActions();
}

QString DocumentController::rewriteBreakpointTestClause(DovFeatLink* link, const QString& clause)
{
  DovDoc* doc = link ? link->document() : nullptr;
  const QString id = link ? link->breakpointId() : QString();
  QStringList lines = clause.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    QStringList words = ui::core::stringToList(line, QStringLiteral(" "), true, true, false, false);
    for (int index : {1, 3}) {
      if (index >= words.size())
        continue;
      QString word = doc ? doc->unpackValue(words.at(index), 2) : words.at(index);
      if (word.contains(QLatin1String("<at>")))
        word = QStringLiteral("@EvaluateExpression(FDIV,STRING_ENCODED,%1,BREAKPOINT_%2)").arg(word, id);
      words[index] = word;
    }
    line = ui::core::listToString(words, QStringLiteral(" "), false, false);
  }
  return lines.join(QLatin1Char('\n'));
}

QPair<QString, QStringList>
DocumentController::breakpointUpdateRequest(DovFeatLink* link, bool enable,
                                            const QList<QPair<QString, QString>>& changes)
{
  // A breakpoint just removed has no id of its own any more: the engine
  // knows it by its connection's id, and is told to stop there no more.
  QString id = link ? link->breakpointId() : QString();
  if (id.isEmpty() && link)
    id = QString::number(link->id());
  if (changes.isEmpty())
    return {QStringLiteral("STATE"), {id, enable ? QStringLiteral("ENABLE") : QStringLiteral("DISABLE")}};

  QStringList arguments{QStringLiteral("ID"), id};
  QString testClause;
  for (const auto& change : changes) {
    if (change.first == Breakpoint::kParmBreakpointTestClause) {
      testClause = change.second;
      continue;
    }
    if (change.second == ui::core::Core::kInactiveString)
      continue;
    arguments << change.first << change.second;
  }
  Breakpoint* breakpoint = link ? link->breakpoint() : nullptr;
  const QString condition =
      breakpoint ? breakpoint->parmValue(Breakpoint::kParmBreakpointCondition) : QString();
  if (condition.compare(QLatin1String("no"), Qt::CaseInsensitive) != 0 && !testClause.isEmpty())
    arguments << Breakpoint::kParmBreakpointTestClause << rewriteBreakpointTestClause(link, testClause);
  return {QStringLiteral("UPDATE"), arguments};
}

bool DocumentController::sendBreakpointUpdate(DovFeatLink* link, bool enable,
                                              const QList<QPair<QString, QString>>& changes)
{
  DocumentController* active = DovApp::activeDocumentController();
  if (!active)
    active = this;
  DovelDebugger* debugger = active->debugger();
  if (!link || !debugger)
    return false;
  // An engine stopped by the user's pause answers nothing until it runs
  // again: the change waits and goes out when it is resumed, as does one
  // made before the engine has connected back.
  DovMainWindow* window = DovApp::mainWindow();
  const bool engineFrozen = window && window->isTranslationPaused();
  const QPair<QString, QStringList> request = breakpointUpdateRequest(link, enable, changes);
  QList<QByteArray> arguments;
  for (const QString& argument : request.second)
    arguments << argument.toLocal8Bit();
  return debugger->deliverOrHold(request.first.toLatin1(), arguments, engineFrozen) ==
         VEXCommRequestProtocol::SuccessResult;
}

void DocumentController::sendHeldBreakpointUpdates()
{
  if (m_debugger)
    m_debugger->sendHeldRequests();
}
