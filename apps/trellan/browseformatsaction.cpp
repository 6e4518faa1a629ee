/*
 * Defines a menu action that lists the formats held by the format registry, reading them afresh on
 * every trigger.
 */
#include "browseformatsaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

BrowseFormatsAction::BrowseFormatsAction(QObject* parent) : QAction(tr("Browse &Formats..."), parent)
{
  setObjectName(QStringLiteral("browseFormats"));
  connect(this, &QAction::triggered, this, [this] {
    QStringList entries;
    // A format with long name "Road Data" and name "ROAD" is listed as "Road Data (ROAD)"; without
    // a long name it is just "ROAD".
    for (const vex::FormatInfo& f : vex::FormatRegistry::instance().formats())
      entries << (f.longName.isEmpty() ? f.name : QStringLiteral("%1 (%2)").arg(f.longName, f.name));
    TrellanActionSupport::showList(this->parent(), tr("Formats"), entries);
  });
}
