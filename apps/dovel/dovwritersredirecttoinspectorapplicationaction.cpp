/*
 * Shows the DESTINATION parameter of the primary document as a checkable command and turns a
 * user's toggle into an undoable operation. updateState only reads the parameter, while onToggled
 * captures its present value and passes it to the operation. Redo and undo of that operation both
 * go through write, which sets the parameter and refreshes the main window.
 */
#include "dovwritersredirecttoinspectorapplicationaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"

namespace {

const QString kDestination = QStringLiteral("DESTINATION");
const QString kVisualizer = QStringLiteral("VISUALIZER");
const QString kNone = QStringLiteral("NONE");

DovDoc* primaryDocument()
{
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  return superDoc ? superDoc->primaryDocument() : nullptr;
}

} // namespace

DovWritersRedirectToInspectorApplicationAction::DovWritersRedirectToInspectorApplicationAction(
    QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kLookrinRedirect, QString(),
                                QStringLiteral("WritersRedirectToInspectorApplication"), parent),
      IAddToToolBarAction(false)
{
  setCheckable(true);
  setIconText(tr("Redirect"));
  updateState();
}

void DovWritersRedirectToInspectorApplicationAction::updateState()
{
  DovDoc* doc = primaryDocument();
  const bool enabled = doc && doc->parameterNames().contains(kDestination);
  if (enabled != isEnabled())
    setEnabled(enabled);
  // Without a document or without the parameter, enabled is false, so the value is not read and
  // the check mark is cleared.
  setCheckedSilently(enabled && doc->parameterValue(kDestination, 2) == kVisualizer);
  const QString program = tr("VEX Lookrin");
  QString plain = program;
  // The ampersand marks a shortcut letter in menu text but would show up literally in the tool tip
  // and status tip.
  plain.remove(QLatin1Char('&'));
  setText(tr("&Redirect to %0").arg(program));
  setToolTip(tr("Redirect to %0").arg(plain));
  setStatusTip(tr("Redirect all output to %0").arg(plain));
}

void DovWritersRedirectToInspectorApplicationAction::onToggled(bool checked)
{
  DovDoc* doc = primaryDocument();
  if (!doc || !doc->parameterNames().contains(kDestination))
    return;
  const QString previous = doc->parameterValue(kDestination, 2);
  // A toggle that already agrees with the document leaves no history entry. With "VISUALIZER"
  // stored and checked true, both sides are true and the method returns; with "NONE" stored, false
  // differs from true and the operation runs.
  if ((previous == kVisualizer) == checked)
    return;
  (new RedirectToInspectorOperation(DovApp::activeDocument(), checked, previous))
      ->execute(checked ? tr("Redirect Writers to Lookrin") : tr("Un-Redirect Writers to Lookrin"));
}

RedirectToInspectorOperation::RedirectToInspectorOperation(DovSuperDoc* superDoc, bool redirect,
                                                           const QString& previous)
    : DovSuperDocOperation(superDoc), m_redirect(redirect), m_previous(previous)
{}

void RedirectToInspectorOperation::write(const QString& value)
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (DovDoc* doc = superDoc ? superDoc->primaryDocument() : nullptr)
    doc->setParameterValue(kDestination, value, true);
  if (DovMainWindow* window = DovApp::mainWindow()) {
    window->refreshDocumentPanels();
    window->updateFrameTitle();
  }
}

void RedirectToInspectorOperation::redo()
{
  // The value is written before the extra operations run; undo goes the opposite way, reverting
  // the extra operations first and the value last.
  write(m_redirect ? kVisualizer : kNone);
  doExtraOperations();
}

void RedirectToInspectorOperation::undo()
{
  undoExtraOperations();
  // The value that stood before comes back, so undo is exact also for a
  // workspace whose destination was neither of the two.
  write(m_previous);
}
