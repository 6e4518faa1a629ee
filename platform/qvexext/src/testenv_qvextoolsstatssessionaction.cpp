/*
 * Shows the current usage statistics session as plain text in a message box. sessionReport() looks
 * up the session and formats its state and its two records through describe(), and onTriggered()
 * displays the result. The report is built anew on each trigger and only reads from the session.
 */
#include "qvexext/testenv_qvextoolsstatssessionaction.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexusagestats.h"

#include <QStringList>

namespace {

// One indented line per entry in key order, such as "  cores: 8". An empty record gives "  -", so
// its heading in the report is never left bare.
QString describe(const QVariantMap& record)
{
  QStringList lines;
  for (auto it = record.cbegin(); it != record.cend(); ++it)
    lines << QStringLiteral("  %1: %2").arg(it.key(), it.value().toString());
  return lines.isEmpty() ? QStringLiteral("  -") : lines.join(QLatin1Char('\n'));
}

} // namespace

TESTENV_QVEXToolsStatsSessionAction::TESTENV_QVEXToolsStatsSessionAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Usage Statistics Session..."), QStringLiteral("ToolsStatsSession"),
                                  parent)
{
  setToolTip(tr("Show the usage statistics session"));
  setStatusTip(toolTip());
}

QString TESTENV_QVEXToolsStatsSessionAction::sessionReport()
{
  const IVEXUsageStatsSession* session = QVEXCurrentUsageStatsSession();
  if (!session)
    return tr("No usage statistics session was started.");
  // All three texts go into one arg() call, so a "%1" inside a recorded value is not taken for a
  // placeholder.
  return tr("Session: %1\nInstallation:\n%2\nMachine:\n%3")
      .arg(session->isEnded() ? tr("ended") : tr("running"), describe(session->installation()),
           describe(session->machine()));
}

void TESTENV_QVEXToolsStatsSessionAction::onTriggered()
{
  QVEXMessageBox::showInformation(ownerWidget(), sessionReport(), QString(), tr("Usage Statistics Session"));
}
