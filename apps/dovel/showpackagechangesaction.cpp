/*
 * Opens the help viewer at the history section of a package's page. The page address is looked up
 * from the stored package name at each trigger, and the "#history" fragment is appended to it.
 */
#include "showpackagechangesaction.h"

#include "qvexext/qvexhelpassistant.h"
#include "vexpackage/qvexpackagemanager.h"

ShowPackageChangesAction::ShowPackageChangesAction(DovDoc* document, const QString& packageName,
                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Show Changes"), QStringLiteral("ShowPackageChangesAction"), parent),
      m_document(document), m_packageName(packageName)
{}

void ShowPackageChangesAction::onTriggered()
{
  const QString url = QVEXPackageManager::instance()->remoteHelpUrl(m_packageName, QString());
  QVEXHelpAssistant::instance()->showHelp(
      QStringList{QStringLiteral("VEX_URL"), url + QStringLiteral("#history")}, true);
}
