/*
 * Gets a named connection from the connection manager, turning failure into a message box and a
 * null result, and works out the database format from a connection's service.
 */
#include "namedconnectionfetch.h"

#include "dovapp.h"
#include "dovmainwindow.h"

#include "qvexext/qvexmessagebox.h"
#include "ui/param/model/formatutil.h"
#include "ui/param/model/namedconnection.h"
#include "ui/param/model/namedconnectionmgr.h"

#include <QCoreApplication>

namespace namedconnectionfetch {

std::unique_ptr<IVEXNamedConnection> fetchOrExplain(const QString& name)
{
  // Stays null both when the manager throws and when it returns nothing; just the exception fills
  // the error text, so the box may appear without a reason.
  std::unique_ptr<IVEXNamedConnection> connection;
  QString error;
  try {
    connection = NamedConnectionMgr::instance()->getNamedConnection(name, nullptr);
  } catch (const WebServiceException& e) {
    error = getWebServiceErrorMsg(e);
  }
  if (!connection) {
    QWidget* parent =
        DovApp::mainWindow() ? static_cast<QWidget*>(DovApp::mainWindow()) : DovApp::dialogParent();
    // The name goes in after translation, so the text looked up is the same for every connection.
    QVEXMessageBox::showError(
        parent,
        QCoreApplication::translate("NamedConnection", "Unable to retrieve connection '%0'.")
            .replace(QLatin1String("%0"), name),
        error);
  }
  return connection;
}

QString databaseFormatOf(const IVEXNamedConnection& connection)
{
  // A connection's service is its format, or the family of formats it
  // serves.
  const QString service = connection.service();
  const QString family =
      ui::param::model::getFormatProperty(service, QStringLiteral("FORMAT_FAMILY"), QString());
  // A service with a family of its own is already a format and is returned as it stands; otherwise
  // it is taken as a family name and the format for that family is looked up.
  if (!family.isEmpty())
    return service;
  return ui::param::model::getFormatForFamily(service);
}

} // namespace namedconnectionfetch
