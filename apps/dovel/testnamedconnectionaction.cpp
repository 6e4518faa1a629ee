#include "testnamedconnectionaction.h"

#include "dovapp.h"
#include "namedconnectionfetch.h"

#include "qvexext/qvexdatabaseconnectiondlg.h"
#include "ui/param/model/namedconnection.h"
#include "vexuicore/safetextdocument.h"

TestNamedConnectionAction::TestNamedConnectionAction(const QString& connectionName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Test Connection..."), QStringLiteral("TestNamedConnection"), parent),
      m_connectionName(connectionName)
{
  setToolTip(
      ui::core::plainToolTip(tr("Test connection \"%1\"").replace(QLatin1String("%1"), connectionName)));
  setStatusTip(
      tr("Test the settings of existing connection \"%1\"").replace(QLatin1String("%1"), connectionName));
  setEnabled(!connectionName.isEmpty());
}

void TestNamedConnectionAction::onTriggered()
{
  std::unique_ptr<IVEXNamedConnection> connection = namedconnectionfetch::fetchOrExplain(m_connectionName);
  if (!connection || connection->type() != QLatin1String("database"))
    return;
  const QString format = namedconnectionfetch::databaseFormatOf(*connection);
  if (format.isEmpty())
    return;
  QVEXDatabaseConnectionDlg dialog(format, DovApp::dialogParent());
  dialog.setNamedConnection(std::move(connection), true);
  dialog.onTest();
}
