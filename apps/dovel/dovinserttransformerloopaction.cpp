/*
 * Inserts a loop node into a custom transformer, with questions before and after that depend on
 * blocking transformers and existing loops. onTriggered() replaces the base sequence completely,
 * because it needs the operation afterwards to find the new node and open its dialog;
 * createOperation() therefore returns null. The state of the definition is read before the
 * insertion, so the new loop does not count as an existing one.
 */
#include "dovinserttransformerloopaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovdialogeditor.h"
#include "dovfileactions.h"
#include "subdocioinsertoperation.h"

#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexres/qvexresourcemanager.h"

#include <QCoreApplication>

namespace {

// True only for Yes; closing the box any other way counts as refusal. The value left in checked is
// not used.
bool askAboutLooping(const QString& text)
{
  bool checked = false;
  return QVEXMessageBox::showMessageBox(
             DovApp::dialogParent(), QMessageBox::Question, DovApp::applicationDisplayName(), text, QString(),
             QString(), QString(), QStringLiteral("dov_looping_with_blocking_transformer"), QString(),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked) == QMessageBox::Yes;
}

} // namespace

DovInsertTransformerLoopAction::DovInsertTransformerLoopAction(QObject* target, const QPointF& insertPosition,
                                                               QObject* parent)
    : DovInsertTransformerIOAction(
          QVEXResourceManager::getResourceIcon(qvexres::Icon::kCustomTransformerLoop),
          tr("Insert Transformer &Loop"), dovconst::kActInsertTransformerLoop, target, insertPosition, parent,
          2)
{
  setToolTip(tr("Insert Transformer Loop"));
  setStatusTip(tr("Insert a Custom Transformer Loop"));
  updateState();
}

void DovInsertTransformerLoopAction::onTriggered()
{
  auto* definition = dynamic_cast<DovSubDoc*>(m_canvas ? m_canvas->document() : nullptr);
  // The base onTriggered() is not called, so its lock check has to be repeated here.
  if (!definition || m_canvas->isLocked())
    return;
  const bool blocking = definition->network() && definition->network()->containsBlockingTransformers();
  const bool fileDocument = definition->parent() && definition->parent()->documentType() == 3;
  const bool blockedLooping =
      definition->parameterValue(QStringLiteral("BLOCKED_LOOPING"), 0).toLower() == QLatin1String("yes");
  const bool hasLoop = !definition->getLoopIONodeList().isEmpty();
  // The first loop still passes when BLOCKED_LOOPING is yes; only a further one is refused, before
  // anything has changed.
  if (blockedLooping && hasLoop) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("Loop could not be added."),
                              tr("Only one loop is supported for looping over blocking transformers."),
                              DovApp::applicationDisplayName());
    return;
  }
  // Remembers that a question was already put, so one trigger never asks twice. With blocking
  // transformers and a loop present, the user is asked before the insertion; with no loop yet,
  // only the export question can follow it.
  bool asked = false;
  if (blocking && hasLoop) {
    asked = true;
    if (!askAboutLooping(QCoreApplication::translate(
            "QObject",
            "Adding a loop to custom transformer that already contains a loop and one or more blocking "
            "transformer.\nOnly one loop per custom transformer is supported for looping over blocking "
            "transformers. See help for more information.\n\nContinue adding the loop?")))
      return;
  }
  auto* operation = new SubDocIOInsertOperation(definition, 2);
  operation->execute(tr("Insert Custom Transformer Loop"), false);
  // The node can be looked up only after execute(). Whatever edit() does, the export question
  // below is still considered.
  if (DovNode* loop = operation->insertedNode(definition)) {
    DovDialogEditor editor(DovApp::dialogParent());
    loop->edit(&editor);
  }
  // The question stands last in the condition, so short-circuiting shows it only when the other
  // three tests hold.
  if (!fileDocument && blocking && !asked &&
      askAboutLooping(QCoreApplication::translate(
          "QObject",
          "Adding a loop to custom transformer that contains one or more blocking transformers.\nIn "
          "order for looping to work current custom transformer needs to be exported to a separate .vxt "
          "file. See help for more information.\n\nContinue with export?"))) {
    // Lives on the stack without a parent, so it is destroyed at the end of this block.
    DovFileExportCustomTransformerAction exportAction(definition, nullptr);
    exportAction.activate(QAction::Trigger);
  }
}
