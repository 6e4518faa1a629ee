/*
 * Offers one of two answers to a yes/no parameter of the primary document. Every instance reads
 * and writes the same parameter, and m_choice only decides which value it stands for. updateState
 * turns the stored value into the check mark, and onToggled writes the value and then refreshes
 * the window's panels.
 */
#include "dovrejectedfeathandlingaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"

namespace {

const QString kParameter = QStringLiteral("TERMINATE_REJECTED");

DovDoc* primaryDocument()
{
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  return superDoc ? superDoc->primaryDocument() : nullptr;
}

} // namespace

DovRejectedFeatHandlingAction::DovRejectedFeatHandlingAction(int choice, QObject* parent)
    : QVEXAbstractToggledAction(QStringLiteral("SetRejectedFeatureHandling"), parent), m_choice(choice)
{
  setText(choice == Terminate ? tr("Terminate") : tr("Continue"));
  setCheckable(true);
  updateState();
}

DovRejectedFeatHandlingAction::~DovRejectedFeatHandlingAction() = default;

void DovRejectedFeatHandlingAction::updateState()
{
  DovDoc* doc = primaryDocument();
  const bool terminate = doc && doc->parameterValue(kParameter, 2) == QLatin1String("YES");
  // Only the exact text YES means Terminate. Any other value, or having no document, checks the
  // Continue entry.
  setCheckedSilently(m_choice == Terminate ? terminate : !terminate);
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* tabs = window ? window->tabWidget() : nullptr;
  DovCanvas* canvas = tabs ? tabs->currentCanvas() : nullptr;
  setEnabled(canvas && !canvas->isLocked());
}

// The new check state is ignored: an entry writes its own choice whichever way it was toggled, so
// clicking Terminate twice writes YES twice.
void DovRejectedFeatHandlingAction::onToggled(bool)
{
  DovDoc* doc = primaryDocument();
  if (!doc)
    return;
  doc->setParameterValue(kParameter, m_choice == Terminate ? QStringLiteral("YES") : QStringLiteral("NO"),
                         true);
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
}
