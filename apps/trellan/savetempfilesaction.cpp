/*
 * Sets up a checkable command without a handler of its own: the checked state is its whole result.
 */
#include "savetempfilesaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

SaveTempFilesAction::SaveTempFilesAction(QObject* parent) : QAction(parent)
{
  TrellanActionSupport::setTexts(
      this, tr("Sa&ve Temporary Files"), tr("Sa&ve Temporary"),
      tr("Toggle deletion of temporary mapping files generated during translations"),
      QKeySequence(tr("Ctrl+Shift+T")));
  // Each trigger flips the state, starting from off; other code can read isChecked() or listen to
  // toggled().
  setCheckable(true);
  setChecked(false);
}
