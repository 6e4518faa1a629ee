// The dialog editor's transformer parameter edit: a snapshot of the
// transformer, the transformer editor, and one compound operation for what
// the user changed.

#include "dovdialogeditor.h"

#include "deleteunreferencedpublishedparametersoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtransformeruicontext.h"
#include "publishedparamaddoperation.h"
#include "restoreexposedbookmarkfeaturetypesoperation.h"
#include "runparameterdialog.h"
#include "transformereditannotationsoperation.h"
#include "transformereditparmsoperation.h"
#include "transformermarkeditedoperation.h"
#include "updatealltofloating.h"

#include "dovdoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexparametereditor.h"
#include "transformercfg.h"
#include "ui/xform/view/editparms.h"
#include "vexformat.h"
#include "vexobj/isession.h"

#include <QCoreApplication>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

// The parameter that holds a transformer's name. A change to it is carried out as a rename as well
// as a value change.
const QString kNameParameter = QStringLiteral("XFORMER_NAME");
// Transformers last edited in this build or before divided integers.
constexpr int kLastIntegerDivisionBuild = 15178;

using Annotations = QHash<QString, ui::param::model::Annotation>;

// What one edit leaves behind: the definition copied before the editor opened, the closing step
// that takes it over, and the result code. Code 4, the default, is what the early exits return
// when no editor was shown; 0 means accepted and 1 cancelled.
struct TransformerEditResult
{
  std::unique_ptr<TransformerCfg> savedDefinition;
  // Starts as a function that does nothing, so it can be called even on a result from an early
  // exit.
  std::function<void(std::unique_ptr<TransformerCfg>)> finish = [](std::unique_ptr<TransformerCfg>) {};
  DovSuperDocCompoundOperation* operation = nullptr;
  int code = 4;
};

QString tr(const char* text) { return QCoreApplication::translate("DovDialogEditor", text); }

// The model keeps a transformer's values (and annotations) apart from its
// definition, while the editor edits the definition: the definition takes
// the transformer's values before the editor opens.
void loadDefinitionFromNode(DovTransformerNode* node, TransformerCfg* cfg)
{
  // Parameters the definition does not know are skipped, and equal values are not written again.
  for (const auto& [name, value] : node->parameterList())
    if (cfg->hasParameter(name) && cfg->parameterValue(name, 0) != value)
      cfg->setParameterValue(name, value, false);
  QHash<QString, QString> texts;
  for (const auto& [name, text] : node->parameterAnnotations)
    texts.insert(name, text);
  // Annotations the transformer no longer has are cleared first, so text left in the definition
  // does not show up in the editor. The loop walks a copy, because the definition changes during
  // it.
  const Annotations current = cfg->getParameterAnnotations();
  for (auto it = current.cbegin(); it != current.cend(); ++it)
    if (!texts.contains(it.key()))
      cfg->setParameterAnnotation(it.key(), {});
  for (auto it = texts.cbegin(); it != texts.cend(); ++it)
    cfg->setParameterAnnotation(it.key(), {it.value(), true});
}

// A parameter's value as the edit sees it: the definition's when the
// definition has the parameter (the editor writes there), else the node's.
QString editedValue(DovTransformerNode* node, const QString& name)
{
  TransformerCfg* cfg = node->transformerCfg();
  if (cfg && cfg->hasParameter(name))
    return cfg->parameterValue(name, 0);
  return node->parameterValue(name, 0);
}

// The name the history entry shows: the definition's identifier, else the
// transformer's name.
QString identifierOf(DovTransformerNode* node)
{
  const TransformerCfg* cfg = node->transformerCfg();
  const QString identifier = cfg ? cfg->getIdentifier() : QString();
  return identifier.isEmpty() ? node->name() : identifier;
}

// An instance of a custom transformer of the workspace has no catalogue
// definition: its form holds the parameters its definition publishes, with
// the instance's values (the definition's where the instance sets none).
int editCustomTransformerInstance(DovTransformerNode* node, DovSubDoc* definition)
{
  const QStringList names = DovDialogEditor::customTransformerParameters(definition);
  if (names.isEmpty())
    return 4;
  // Not checked for null: customTransformerParameters returns an empty list when the definition
  // has no manager, and that case has already returned.
  GlobalParameterMgr* published = definition->globalParameterMgr();
  QStringList defaults;
  QStringList guiLines;
  QHash<QString, QString> oldValues;
  for (const QString& name : names) {
    QString defaultLine, guiLine, leadingLine;
    published->getParameterGuiLines(name, defaultLine, guiLine, leadingLine, UnpackStored);
    if (guiLine.isEmpty())
      continue;
    // Both the instance value and the fallback are read in the same unpacked form, so the
    // comparison after the form closes is like with like.
    const QString value = node->includesParameter(name) ? node->parameterValue(name, UnpackStored)
                                                        : published->parameterValue(name, UnpackStored);
    // Each default line carries the value shown at the start: WIDTH with value 10 gives
    // "DEFAULT_MACRO WIDTH 10".
    oldValues.insert(name, value);
    defaults << QStringLiteral("DEFAULT_MACRO %1 %2").arg(name, value);
    guiLines << guiLine;
  }
  if (guiLines.isEmpty())
    return 4;
  QHash<QString, QString> values;
  if (!runParameterDialog(tr("%0 Parameters").arg(node->name()), defaults, guiLines, values, node->name()))
    return 1;
  QHash<QString, QString> before;
  QHash<QString, QString> after;
  // Only parameters whose value changed are recorded, so the instance does not take on the
  // definition's values for those the user left alone.
  for (auto it = oldValues.cbegin(); it != oldValues.cend(); ++it)
    if (values.contains(it.key()) && values.value(it.key()) != it.value()) {
      before.insert(it.key(), it.value());
      after.insert(it.key(), values.value(it.key()));
    }
  // Accepted without a change: the code is still 0, but the history gets no entry and the instance
  // is not marked as edited.
  if (after.isEmpty())
    return 0;
  // The history of the workspace that holds the instance.
  auto* compound = new DovSuperDocCompoundOperation(node->document()->parent());
  compound->addOperation(new TransformerMarkEditedOperation(node));
  compound->addOperation(new TransformerEditParmsOperation(node, std::nullopt, before, after, false, {}, {}));
  compound->execute(tr("Update Parameters for '%0'").arg(node->name()), false);
  return 0;
}

// Runs in a fixed order: snapshot, editor, then either one compound operation or a restore from
// the snapshot, and last the finish step. An instance without a catalogue definition branches off
// early to its own form.
TransformerEditResult editTransformerParametersImpl(DovTransformerNode* node, const QString& text,
                                                    unsigned long parentWindow, bool upgrade, bool batch)
{
  TransformerEditResult result;
  // Text still being edited on the canvas is committed first, so the snapshot below already
  // includes it.
  DovDialogEditor::commitCanvasEdits();
  // A batch only upgrades; upgrading is not offered by this editor.
  if (batch || upgrade)
    return result;
  if (DovSubDoc* definition = node && !node->transformerCfg() ? node->subDocument() : nullptr) {
    result.code = editCustomTransformerInstance(node, definition);
    return result;
  }
  TransformerCfg* cfg = node ? node->transformerCfg() : nullptr;
  DovDoc* doc = node ? node->document() : nullptr;
  if (!cfg || !doc)
    return result;

  // Snapshot.
  loadDefinitionFromNode(node, cfg);
  QStringList names = cfg->getParameterNames();
  const QString oldName = node->name();
  QHash<QString, QString> oldValues;
  // Taken after the definition was loaded from the node and before the editor opens. These values
  // serve the comparison, the undo and the restore on cancel.
  for (const QString& name : names)
    oldValues.insert(name, editedValue(node, name));
  const Annotations oldAnnotations = cfg->getParameterAnnotations();
  // A copy is needed because the editor may replace the live definition; it is put back if that
  // happens and the user then cancels.
  result.savedDefinition.reset(cfg->copy());

  // The limit itself is included: build 15178 prompts, build 15179 does not.
  const bool promptForFloat = node->lastEditBuild() <= kLastIntegerDivisionBuild;
  // These are static flags shared by all parameter editors, so they are set anew for each edit and
  // read again after the editor returns.
  QVEXParameterEditor::promptForFloatDivision = promptForFloat;
  QVEXParameterEditor::updateAllTransformersToFloat = false;
  // Paired with endItemRenameTracking at the end. No return may be added between the two, or
  // tracking would stay on.
  VEXFormat::beginItemRenameTracking();

  DovTransformerUIContext context(node);
  ui::xform::view::EditParamsInput input;
  input.parentWindow = parentWindow;
  input.session = DovApp::session();
  input.parameterNames = names;
  input.context = &context;
  input.current = cfg;
  input.text = text;
  ui::xform::view::EditParamsOutput output;
  const int answer = ui::xform::view::editParms(input, output, !batch);
  // Editor answers 0 and 1 keep their number, 2 becomes 3, and the rest become 4.
  result.code = answer == 0 ? 0 : answer == 1 ? 1 : answer == 2 ? 3 : 4;
  // The editor may have put another definition in place (another version
  // of the type): every value is then recorded, and the entry returns to
  // the saved definition on undo.
  const bool replaced = cfg->definitionReplaced != 0;

  bool recorded = false;
  if (result.code == 0) {
    DovApp::reportRenamedNames();
    auto* compound = new DovSuperDocCompoundOperation(DovApp::activeDocument());
    if (!output.createdParameters.isEmpty()) {
      ui::param::def::Form created;
      created.parameters = output.createdParameters;
      appendPublishedParamAddOperation(doc, created, compound);
    }
    // The name is read from the definition, where the editor wrote it, and the rename goes through
    // the document's manager. It happens before the compound is executed.
    const QString newName = editedValue(node, kNameParameter);
    if (cfg->hasParameter(kNameParameter) && newName != oldName) {
      cfg->setIdentifier(oldName);
      if (TransformerNodeMgr* manager = doc->transformerNodeMgr())
        manager->rename(node, newName);
    }
    // The union of the names before and after: a replaced definition may have dropped some
    // parameters and added others. An added one has an empty old value; a dropped one is read from
    // the node.
    QSet<QString> compared(names.begin(), names.end());
    for (const QString& name : cfg->getParameterNames())
      compared.insert(name);
    QHash<QString, QString> before;
    QHash<QString, QString> after;
    for (const QString& name : compared) {
      const QString value = editedValue(node, name);
      const QString old = oldValues.value(name);
      if (value != old || replaced) {
        before.insert(name, old);
        after.insert(name, value);
      }
    }
    // Added even when no value changed, so accepting the editor is in itself recorded as an edit.
    compound->addOperation(new TransformerMarkEditedOperation(node));
    // A changed answer to the division prompt needs the operation too, even with no parameter
    // value to record.
    if (!before.isEmpty() || QVEXParameterEditor::promptForFloatDivision != promptForFloat)
      compound->addOperation(new TransformerEditParmsOperation(node, std::nullopt, before, after, false,
                                                               output.map1, output.map2));
    // Two passes are needed: the first finds annotations removed or changed, the second those
    // added. The set keeps a name found by both only once.
    const Annotations newAnnotations = cfg->getParameterAnnotations();
    QSet<QString> annotated;
    for (auto it = oldAnnotations.cbegin(); it != oldAnnotations.cend(); ++it)
      if (newAnnotations.value(it.key()) != it.value())
        annotated.insert(it.key());
    for (auto it = newAnnotations.cbegin(); it != newAnnotations.cend(); ++it)
      if (oldAnnotations.value(it.key()) != it.value())
        annotated.insert(it.key());
    if (!annotated.isEmpty())
      compound->addOperation(
          new TransformerEditAnnotationsOperation(node, oldAnnotations, newAnnotations, annotated));
    if (QVEXParameterEditor::updateAllTransformersToFloat)
      compound->addOperation(new UpdateAllToFloating(doc->parent()));
    // Queued after the value changes, since an edit may have removed the last reference to a
    // published parameter.
    compound->addOperation(new DeleteUnreferencedPublishedParametersOperation(doc));
    if (replaced && doc->parent())
      compound->addOperation(
          buildTransformerUpgradeOperation(doc->parent(), node, result.savedDefinition.get()));
    compound->execute(tr("Update Parameters for '%0'").arg(identifierOf(node)), false);
    recorded = true;
  } else {
    // Whatever the editor wrote into the definition goes: the transformer
    // stays as it was.
    for (auto it = oldValues.cbegin(); it != oldValues.cend(); ++it)
      if (cfg->hasParameter(it.key()))
        cfg->setParameterValue(it.key(), it.value(), false);
    // Annotations added in the editor get a default value here, as the snapshot has none for them.
    // The loop that follows brings back those the editor removed.
    const Annotations now = cfg->getParameterAnnotations();
    for (auto it = now.cbegin(); it != now.cend(); ++it)
      cfg->setParameterAnnotation(it.key(), oldAnnotations.value(it.key()));
    for (auto it = oldAnnotations.cbegin(); it != oldAnnotations.cend(); ++it)
      cfg->setParameterAnnotation(it.key(), it.value());
  }

  const bool accepted = result.code == 0;
  DovSuperDoc* superDoc = doc->parent();
  const QString documentTitle = doc->title();
  // The finish step holds the title and the id instead of raw pointers and looks the node up
  // again. The QPointer turns null if the super document is gone, and the lookup is then skipped.
  const DovObjectID nodeId = node->id();
  QPointer<DovSuperDoc> owner(superDoc);
  result.finish = [accepted, upgrade, owner, documentTitle, nodeId, parentWindow,
                   recorded](std::unique_ptr<TransformerCfg> saved) {
    DovDoc* document = owner ? owner->document(documentTitle) : nullptr;
    auto* target = document ? dynamic_cast<DovTransformerNode*>(document->nodeWithID(nodeId)) : nullptr;
    if (target) {
      TransformerCfg* now = target->transformerCfg();
      // A cancelled edit that had swapped the definition gets the saved one back, and release()
      // hands its ownership to the node. In other cases the saved copy is destroyed when this
      // function returns.
      if (!accepted && ((now && now->definitionReplaced) || upgrade) && saved) {
        target->setTransformerCfg(saved.release(), false, !upgrade);
        target->notifyOfChange(DovObjProps::ModToolBar, false);
      }
      // Cleared only after the test above has used it, so the next edit starts with the flag down.
      if (TransformerCfg* current = target->transformerCfg())
        current->definitionReplaced = 0;
      target->setOldTransformerCfg(nullptr);
      target->checkForUpdates();
    }
    if (vex::v1_1::IDialog* dialog = DovApp::sessionDialog())
      dialog->setParentWindow(parentWindow);
    if (target && (recorded || upgrade)) {
      target->refresh(true);
      if (upgrade)
        target->propagateTransformerCfgChanges();
    }
  };
  // Runs at once and takes the saved definition with it. The empty function assigned next makes a
  // later call do nothing.
  result.finish(std::move(result.savedDefinition));
  result.finish = [](std::unique_ptr<TransformerCfg>) {};
  VEXFormat::endItemRenameTracking();
  return result;
}

} // namespace

// Lists the published user parameters of a custom transformer, leaving out group parameters and
// those of another scope. A null definition or one without a manager gives an empty list, which
// editCustomTransformerInstance takes as nothing to edit.
QStringList DovDialogEditor::customTransformerParameters(const DovSubDoc* definition)
{
  QStringList names;
  GlobalParameterMgr* manager = definition ? definition->globalParameterMgr() : nullptr;
  if (!manager)
    return names;
  for (const QString& name : manager->getParameters(UserParameterKind))
    if (!manager->getIsGroupParameter(name) && manager->getScope(name) == PublishedScope)
      names << name;
  return names;
}

int DovDialogEditor::editTransformerParameters(DovTransformerNode* node, const QString& text)
{
  // Window id 0 stands for an editor without a parent widget.
  const unsigned long window = m_parent ? static_cast<unsigned long>(m_parent->winId()) : 0;
  TransformerEditResult result = editTransformerParametersImpl(node, text, window, false, false);
  delete result.operation;
  return result.code;
}
