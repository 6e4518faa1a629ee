/*
 * Opens custom transformer definitions for design, in one of two forms fixed at construction: a
 * new transformer, or the one selected on the canvas. The selected form looks for a definition
 * file first and for an embedded definition second; a file goes to the external design program, an
 * embedded definition to its tab in the main window. Both lookups read the current selection
 * afresh, so nothing about it is stored between calls.
 */
#include "dovtoolsdesigntransformeraction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdesignfile.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "runvexcommand.h"
#include "transformercfg.h"

#include "dovsubdoc.h"
#include "dovsuperdocview.h"

#include <QFileInfo>

namespace {

// The embedded custom transformer selected alone on the canvas: its
// definition lives in the workspace, designed on its own tab.
DovSubDoc* selectedEmbeddedDefinition()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovCanvas* canvas = window ? window->currentCanvas() : nullptr;
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  if (!canvas || !doc)
    return nullptr;
  // Exactly one object must be selected; none or several give no definition.
  const QList<const DovObjProps*> selected = canvas->selectedObjects();
  if (selected.size() != 1 || !selected.first())
    return nullptr;
  // The selection gives only properties with an id, so the node itself is fetched from the
  // document that owns it.
  DovDoc* owner = doc->documentOfObject(selected.first()->objectId());
  auto* node =
      owner ? dynamic_cast<DovTransformerNode*>(owner->objectWithID(selected.first()->objectId())) : nullptr;
  return node && node->transformerType() == 2 ? node->subDocument() : nullptr;
}

} // namespace

DovToolsDesignTransformerAction::DovToolsDesignTransformerAction(bool selected, QObject* parent)
    : QVEXAbstractTriggeredAction(selected ? tr("&Design Selected Transformer in VEX Mendrel...")
                                           : tr("New &Transformer in VEX Mendrel..."),
                                  selected ? QStringLiteral("ToolsDesignSelectedTransformer")
                                           : QStringLiteral("ToolsDesignNewTransformer"),
                                  parent),
      m_selected(selected)
{
  setStatusTip(selected ? tr("Open the selected custom transformer's definition in VEX Mendrel")
                        : tr("Design a new custom transformer in VEX Mendrel"));
  // Needs m_selected, which the initializer list has set by now.
  updateState();
}

// Gives the path only for a single selected transformer whose definition is a design file present
// on disk. In every other case the result is empty, which the callers take as no file to open.
QString DovToolsDesignTransformerAction::selectedDefinitionFile()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovCanvas* canvas = window ? window->currentCanvas() : nullptr;
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  if (!canvas || !doc)
    return QString();
  const QList<const DovObjProps*> selected = canvas->selectedObjects();
  if (selected.size() != 1 || !selected.first())
    return QString();
  DovDoc* owner = doc->documentOfObject(selected.first()->objectId());
  auto* node =
      owner ? dynamic_cast<DovTransformerNode*>(owner->objectWithID(selected.first()->objectId())) : nullptr;
  const TransformerCfg* definition = node ? node->transformerCfg() : nullptr;
  const QString path = definition ? definition->filePath() : QString();
  return dovIsDesignFile(path) && QFileInfo(path).isFile() ? path : QString();
}

void DovToolsDesignTransformerAction::updateState()
{
  // The form for a new transformer is enabled without any lookup, as the test stops at
  // !m_selected. The other needs a file or an embedded definition.
  dovfileactions::setEnabledIfChanged(this, !m_selected || !selectedDefinitionFile().isEmpty() ||
                                                selectedEmbeddedDefinition() != nullptr);
}

void DovToolsDesignTransformerAction::onTriggered()
{
  // The selection or the file on disk may have changed since the last update, so the state is
  // worked out again before it is trusted.
  updateState();
  if (!isEnabled())
    return;
  // An embedded definition is no designer file: it opens on its tab here,
  // where it is designed.
  if (DovSubDoc* embedded =
          m_selected && selectedDefinitionFile().isEmpty() ? selectedEmbeddedDefinition() : nullptr) {
    if (DovMainWindow* window = DovApp::mainWindow(); window && window->tabWidget()) {
      window->tabWidget()->setActiveDocument(embedded);
      window->setStatus(tr("%1 is embedded in this workspace: its definition is designed on its own tab.")
                            .arg(embedded->title()));
    }
    // Returns even when there was no tab widget to switch, as the design program would otherwise
    // be started with an empty path.
    return;
  }
  // The designer opens the selected definition, or begins a new one (not
  // only its start page).
  const QStringList arguments{m_selected ? selectedDefinitionFile() : QStringLiteral("--new-transformer")};
  // For the selected form the path was found non-empty above: an enabled action without a file has
  // an embedded definition and has already returned. A true result means there is nothing to
  // report.
  if (RunVEXCommand(kVEXDesignProgram, arguments))
    return;
  QVEXMessageBox::showError(
      DovApp::dialogParent(), tr("VEX Mendrel could not be started."),
      tr("The program '%1' is missing or cannot run.").arg(VEXCommandProgramPath(kVEXDesignProgram)),
      DovApp::applicationDisplayName());
}
