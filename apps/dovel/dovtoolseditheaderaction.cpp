/*
 * Hands the main document's header to a code dialog as text and turns an accepted answer into an
 * undoable operation. updateState and onTriggered both look up the active document afresh, so
 * nothing is kept between calls.
 */
#include "dovtoolseditheaderaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovtoolsactionstate.h"
#include "mfstringbuffer.h"
#include "updateheaderoperation.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcodedialog.h"

DovToolsEditHeaderAction::DovToolsEditHeaderAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Edit &Header..."), dovconst::kActToolsEditHeader, parent)
{
  setToolTip(tr("Edit Header"));
  setStatusTip(tr("Edit the workspace header"));
  updateState();
}

void DovToolsEditHeaderAction::updateState()
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  dovfileactions::setEnabledIfChanged(this, dovtoolsstate::usualRuleAllows() && superDoc &&
                                                superDoc->mainDocument());
}

void DovToolsEditHeaderAction::onTriggered()
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  // Checked again although updateState requires a main document too: the slot can be called
  // directly.
  DovMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
  if (!main)
    return;
  // Has to come before writeHeader, because the text shown and kept as the old header is read
  // right after it.
  main->writeMacrosToHeader();
  MFStringBuffer buffer;
  main->headerMgr()->writeHeader(buffer, {}, false, true);
  // Used twice: as the dialog's starting text and as the previous text given to the operation.
  const QString oldHeader = QString::fromUtf8(buffer.bytes());

  QVEXCodeDialog dialog(0, DovApp::dialogParent(), {});
  dialog.setHelpContext(QStringLiteral("dov_edit_header"));
  QString newHeader;
  if (!QVEXCodeDialog::prompt(dialog, oldHeader, tr("Workspace Header"), newHeader, true))
    return;
  // An unchanged text is still one entry: the user asked for the edit.
  (new UpdateHeaderOperation(main, newHeader, oldHeader))->execute(tr("Edit Workspace Header"), false);
}
