/*
 * Defines a menu action that shows three datum transformations, written out here as translated
 * text, through TrellanActionSupport::showList() when triggered.
 */
#include "browsetransformationsaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

BrowseTransformationsAction::BrowseTransformationsAction(QObject* parent)
    : QAction(tr("Browse &Transformations..."), parent)
{
  setObjectName(QStringLiteral("browseTransformations"));
  // The list is built inside the lambda, so tr() runs at each trigger and follows the translator
  // installed at that moment.
  connect(this, &QAction::triggered, this, [this] {
    TrellanActionSupport::showList(this->parent(), tr("Datum Transformations"),
                                   {tr("NAD83_to_WGS84 (no shift)"), tr("NAD27_to_NAD83 (grid shift)"),
                                    tr("ED50_to_WGS84 (seven parameters)")});
  });
}
