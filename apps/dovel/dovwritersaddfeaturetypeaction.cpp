/*
 * Adds a feature type to a writer of the active main document and lets the user edit it before it
 * is recorded. onTriggered() creates the node first, runs the property dialog on it with the
 * operation stack frozen, then either deletes the node or hands it to a DatasetAddOperation.
 * updateState() enables the action from the state of the document, the main window and the current
 * canvas.
 */
#include "dovwritersaddfeaturetypeaction.h"

#include "datasetaddoperation.h"
#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/names.h"

#include <algorithm>

namespace {

// Returns null while no document is ready or active, so both callers test the result.
DovMainDoc* mainDocument()
{
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  return superDoc ? superDoc->mainDocument() : nullptr;
}

} // namespace

DovWritersAddFeatureTypeAction::DovWritersAddFeatureTypeAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kWriterFeatureTypeAdd, QString(),
                                  QStringLiteral("WritersAddFeatureType"), parent),
      IAddToToolBarAction(true)
{
  // The parent's type picks the wording: under a DovSuperDocView it is the menu bar entry,
  // otherwise the insert entry, which also takes its enabled state at once.
  const bool menuBar = qobject_cast<DovSuperDocView*>(parent) != nullptr;
  setText(menuBar ? tr("Add &Feature Type...") : tr("Insert &Writer Feature Type..."));
  setToolTip(tr("Add Writer Feature Type"));
  setStatusTip(tr("Add a new writer feature type"));
  setIconText(tr("Feature Type"));
  if (!menuBar)
    updateState();
}

void DovWritersAddFeatureTypeAction::updateState()
{
  DovMainDoc* doc = mainDocument();
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* tabs = window ? window->tabWidget() : nullptr;
  // A missing main window disables the action, while a missing tab widget merely counts as not
  // locked.
  const bool enabled = doc && doc->hasWriters() && window && !window->isTranslationRunning() &&
                       !(tabs && tabs->isCurrentCanvasLocked());
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovWritersAddFeatureTypeAction::onTriggered()
{
  DovMainDoc* doc = mainDocument();
  if (!doc)
    return;
  if (DovMainWindow* window = DovApp::mainWindow(); window && window->tabWidget())
    window->tabWidget()->setActiveDocument(doc);

  // The last writer that takes the feature type gets it.
  DovRecordNode* node = nullptr;
  const QStringList writers = doc->writers();
  // Walks backwards and stops at the first node created: with writers A, "" and B, B is tried
  // first, the empty name is skipped, and A is tried only if B yields null.
  for (auto it = writers.crbegin(); it != writers.crend() && !node; ++it) {
    if (it->isEmpty())
      continue;
    node = doc->addFeatureType(ui::core::formatFeatureTypeDefaultName(doc->keywordFormat(*it)), false, *it,
                               true, DovObject::INVALID_ID);
  }
  if (!node)
    return;
  doc->setAutoFanout(node);
  node->setAttributeDefinition(0);

  // What the property dialog changes belongs to the addition: its own
  // history entry is dropped, the addition records the node as it is then.
  DovSuperDocOperationStack* stack = doc->parent()->operationStack;
  stack->freezeStack();
  DovDialogEditor editor(DovApp::dialogParent());
  const bool accepted = node->edit(&editor);
  stack->thawStack();
  QString stashedText;
  // Done before the answer is looked at, so a cancelled edit leaves no stashed entry either. The
  // caller owns what takeStashedOps() returns.
  delete stack->takeStashedOps(stashedText);
  if (!accepted) {
    // No operation has taken the node yet, so it is deleted here.
    delete node;
    return;
  }

  // Dynamic schema numbering continues after the writer's other feature types.
  quint64 largest = 0;
  // Kept apart from largest because 0 can be a real ordinal: one other dynamic type at 0 gives the
  // new node 1, ordinals 0 and 4 give 5, and with no others the node keeps its own.
  bool numbered = false;
  for (DovRecordNode* other : doc->recordNodeMgr()->getList(node->keyword()))
    if (other != node && !other->isSourceNode() && other->dynamicSchema) {
      largest = std::max<quint64>(largest, other->dynamicSchemaInfo().ordinal);
      numbered = true;
    }
  if (numbered) {
    DynamicSchemaInfo info = node->dynamicSchemaInfo();
    info.ordinal = int(largest + 1);
    node->setDynamicSchemaInfo(info);
  }
  (new DatasetAddOperation(doc, {node}, QString(), QStringList(), QSet<QString>()))
      ->execute(tr("Add Writer Feature Type"), false);
}
