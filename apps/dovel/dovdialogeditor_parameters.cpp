// The dialog editor's edits of one parameter of a workspace or custom
// transformer ("Edit User Parameter") and of a document's description
// ("Edit Description"). A parameter whose value has consequences elsewhere
// (the destination routing file, the Python and Ombrelmap compatibility
// pair, a custom transformer's blocked looping and parallel processing)
// brings the settings that must follow it into the same history entry.

#include "dovdialogeditor.h"

#include "basicdoveluicontext.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovmultiparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "dovsuperdocview.h"
#include "edituserparameterdefault.h"
#include "globalparameteruicontext.h"
#include "manageuserparametersaction.h"
#include "publishedparamaddoperation.h"
#include "publishedparameditdefinitionoperation.h"
#include "runparameterdialog.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexdocumentpropertieseditordialog.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexuserparamdefinitiondlg.h"
#include "qvexfeaturetypestoreaddlg.h"
#include "ui/cmd/dispatcher.h"
#include "ui/param/def/form.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vex/brelk_rest_api/qvextransformercategories.h"
#include "vexuicore/files.h"
#include "vexuicore/text.h"
#include "vxw/schematypes.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovDialogEditor", text); }

// The old value, new value and flag of each setting one edit touches, keyed by name.
// editParameters fills it together with resolveCompatibilityMismatch and the helpers below, then
// passes the three hashes to a single DovMultiParameterEditOperation.
struct ChangeTables
{
  QHash<QString, QString> oldValues;
  QHash<QString, QString> newValues;
  QHash<QString, int> flags;

  void set(const QString& name, const QString& before, const QString& after, int flag)
  {
    // The first old value stays and the last new one wins. After set(A, 1, 2) and set(A, 2, 3) the
    // tables read 1 to 3, so an undo goes back to the value from before the whole edit.
    if (!oldValues.contains(name))
      oldValues.insert(name, before);
    newValues.insert(name, after);
    flags.insert(name, flag);
  }
};

// A literal setting of a custom transformer becomes a published parameter
// of it, and the setting refers to that parameter.
void publish(DovSubDoc* sub, const QString& name, DovSuperDocCompoundOperation* compound,
             ChangeTables& tables)
{
  const QString current = sub->parameterValue(name, 0);
  // A setting that already refers to a parameter stays as it is. It gets no entry in the tables,
  // and no second parameter is added for it.
  GlobalParameterMgr* parameters = sub->globalParameterMgr();
  if (!parameters || parameters->getContainsParameterReference(current, false, true))
    return;
  std::optional<ui::param::def::Parameter> definition = sub->parameterDefinition(name);
  if (!definition)
    return;
  // The literal becomes the new parameter's default, so the setting still yields the same value
  // once it holds a reference instead.
  definition->defaultValue = current;
  // validateName must come before both uses of the name: the added parameter and the reference
  // built from it have to agree. If it leaves the name WIDTH, the setting becomes $(WIDTH).
  parameters->validateName(*definition, {});
  compound->addOperation(new PublishedParamAddOperation(sub, {*definition}, false));
  tables.set(name, current, QStringLiteral("$(") + definition->name + QLatin1Char(')'), 0);
}

QString parameterHelp(DovParameterList* list, const QString& name)
{
  // A dataset supplies its own help context. For another kind of list the topic is built from the
  // parameter name, such as dov_docParameter_TITLE for TITLE.
  if (auto* dataset = dynamic_cast<DatasetMgr*>(list))
    return dataset->helpContext(name);
  return QStringLiteral("dov_docParameter_") + name;
}

void derive(DovSubDoc* sub, const QString& name, const QString& value, ChangeTables& tables)
{
  // An entry is made even when the setting already has this value. The comparison at the end of
  // editParameters decides whether anything really changed.
  tables.set(name, sub->parameterValue(name, 0), value, 0);
}

// The settings of a custom transformer that follow the edited one; false
// when the value cannot be taken (the message has been shown).
bool deriveCustomTransformerChanges(DovSubDoc* sub, const QString& name, const QString& value,
                                    DovSuperDocCompoundOperation* compound, ChangeTables& tables)
{
  // Blocked looping and parallel processing exclude each other here: turning one on writes the
  // settings that turn the other off.
  if (name == QLatin1String("BLOCKED_LOOPING")) {
    // The comparison ignores case, so "Yes" and "YES" both turn looping on. With another value the
    // two loop settings go back to literals, 0 iterations and an empty count attribute, and
    // nothing is published.
    if (value.toLower() != QLatin1String("yes")) {
      derive(sub, QStringLiteral("MAX_LOOP_ITERATIONS"), QStringLiteral("0"), tables);
      derive(sub, QStringLiteral("ITERATION_COUNT_ATTR"), QString(), tables);
      return true;
    }
    // Both refusals come before the first derive or publish, so a refused value leaves the tables
    // and the compound without derived changes. One loop or none is accepted; two are refused.
    if (sub->getLoopIONodeList().size() > 1) {
      QVEXMessageBox::showError(
          DovApp::dialogParent(), tr("Blocking custom transformers cannot have more than one loop."),
          tr("Found more than one loop in current custom transformer.  Only one loop is "
             "supported for looping over blocking transformers.  Please remove extra loops "
             "and try again."),
          DovApp::applicationDisplayName());
      return false;
    }
    // Input and output ports are both checked against the reserved name. The match is exact and
    // case-sensitive, so a port called "Incomplete" passes.
    for (DovSubDocIONode* node : sub->subDocNodes(true, true))
      if (node->name() == QLatin1String("INCOMPLETE")) {
        QVEXMessageBox::showError(
            DovApp::dialogParent(), tr("Invalid port name specified."),
            tr("One of the input or output ports is using the reserved name \"%1\". Please "
               "rename the port and try again.")
                .arg(QStringLiteral("INCOMPLETE")),
            DovApp::applicationDisplayName());
        return false;
      }
    // From here on looping is on. The two loop settings are published so that each instance of the
    // transformer can set them, while the insert mode and the parallel settings get fixed values.
    derive(sub, QStringLiteral("VXT_INSERT_MODE"), QStringLiteral("Linked Always"), tables);
    publish(sub, QStringLiteral("MAX_LOOP_ITERATIONS"), compound, tables);
    publish(sub, QStringLiteral("ITERATION_COUNT_ATTR"), compound, tables);
    // This is the reverse of the VEX_PROCESS_COUNT branch below: no parallelism, no grouping and
    // groups not ordered.
    derive(sub, QStringLiteral("VEX_PROCESS_COUNT"), QStringLiteral("NO_PARALLELISM"), tables);
    derive(sub, QStringLiteral("VEX_PROCESS_GROUP_BY"), QString(), tables);
    derive(sub, QStringLiteral("VEX_PROCESS_GROUPS_ORDERED"), QStringLiteral("No"), tables);
  } else if (name == QLatin1String("VEX_PROCESS_COUNT") && value != QLatin1String("NO_PARALLELISM")) {
    // A process count other than NO_PARALLELISM turns looping off and publishes the two grouping
    // settings. Choosing NO_PARALLELISM itself matches no branch, so nothing else follows it.
    derive(sub, QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("No"), tables);
    publish(sub, QStringLiteral("VEX_PROCESS_GROUP_BY"), compound, tables);
    publish(sub, QStringLiteral("VEX_PROCESS_GROUPS_ORDERED"), compound, tables);
  } else if (name == QLatin1String("VEX_PROCESS_GROUP_BY") && !value.isEmpty()) {
    // Only a non-empty grouping turns looping off; clearing the grouping leaves BLOCKED_LOOPING as
    // it is.
    derive(sub, QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("No"), tables);
  }
  return true;
}

} // namespace

// Returns true when the edit may go on: the pair already fits, or the user agreed to change the
// other setting, which is then added to the caller's hashes. The edited setting itself is not
// recorded here; the caller does that. False means the whole edit is to be dropped.
bool resolveCompatibilityMismatch(const QString& name, DovDoc* doc, const QString& value,
                                  QHash<QString, QString>& oldValues, QHash<QString, QString>& newValues,
                                  QHash<QString, int>& flags)
{
  const bool python = name == QLatin1String("PYTHON_COMPATIBILITY");
  const QString otherName =
      python ? QStringLiteral("OMBRELMAP_COMPATIBILITY") : QStringLiteral("PYTHON_COMPATIBILITY");
  const QString other = doc->parameterValue(otherName, 2);
  // The Python value is the first argument in both cases, so the new value and the stored one swap
  // places depending on which of the two settings is being edited.
  const bool compatible = python ? doc->isPythonOmbrelmapCompatible(value, other)
                                 : doc->isPythonOmbrelmapCompatible(other, value);
  if (compatible)
    return true;
  // The proposal is for the setting that was not edited. The new value the user has just entered
  // is kept as it is.
  const QString proposal = python ? doc->compatibleOmbrelmap(value) : doc->compatiblePython(value);
  QString title;
  QString text;
  QString informative;
  if (python) {
    title = tr("Ombrel Ombrelmap Compatibility Mismatch");
    text = tr("Python Compatibility conflicts with Ombrel Ombrelmap Compatibility");
    informative =
        tr("Ombrel Ombrelmap Compatibility of %1 is not compatible with %2.\nWould you "
           "like to change the workspace's Ombrel Ombrelmap Compatibility to \"%3\"?")
            .arg(doc->pythonCompatibilityDisplayName(value), doc->ombrelmapCompatibilityDisplayName(other),
                 doc->ombrelmapCompatibilityDisplayName(proposal));
  } else {
    title = tr("Python Compatibility Mismatch");
    text = tr("Ombrel Ombrelmap compatibility conflicts with Python compatibility");
    informative =
        tr("Python Compatibility of %1 is not compatible with %2.\nWould you like to "
           "change the workspace's Python Compatibility to \"%3\"?")
            .arg(doc->ombrelmapCompatibilityDisplayName(value), doc->pythonCompatibilityDisplayName(other),
                 doc->pythonCompatibilityDisplayName(proposal));
  }
  // The undo value is read with mode 0, as editParameters reads its own old value, whereas the
  // comparison above used mode 2. An old value the caller already holds is kept.
  if (!oldValues.contains(otherName))
    oldValues.insert(otherName, doc->parameterValue(otherName, 0));
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Question, title, text, informative, QString(), QString(),
      QStringLiteral("dov_docParameter_PYTHON_COMPATIBILITY"), QString(), QMessageBox::Yes | QMessageBox::No,
      QMessageBox::Yes, 0, nullptr);
  // Closing the box or answering No cancels the edit instead of storing a pair that does not fit.
  if (answer != QMessageBox::Yes)
    return false;
  // The other setting joins the same tables as the edited one, so a single undo takes both back.
  newValues.insert(otherName, proposal);
  flags.insert(otherName, 2);
  return true;
}

// Shows a one-parameter form, lets the value pull in the settings that depend on it, and records
// everything as one compound. Returns false for a null list, a cancelled form or a refused value,
// and true when the edit was recorded or there was nothing to record.
bool DovDialogEditor::editParameters(DovParameterList* list, const QString& name)
{
  if (!list)
    return false;
  // The old value is read before the form opens; it is both the undo value and the base for the
  // comparison further down.
  const QString oldValue = list->parameterValue(name, 0);
  QString defaultLine;
  QString guiLine;
  QString leadingLine;
  int changed = 1;
  list->getParameterGuiLines(name, defaultLine, guiLine, leadingLine, 1, &changed, false);
  // Without a GUI line there is no form to show. This counts as handled, not as a failure.
  if (guiLine.isEmpty())
    return true;
  // The lines go in the order default, optional leading line, GUI line, so the default for the
  // parameter stands ahead of the line that presents it.
  QStringList lines{defaultLine};
  if (!leadingLine.isEmpty())
    lines << leadingLine;
  lines << guiLine;
  BasicDovelUIContext context(parameterHelp(list, name), list->globalParameterMgr());
  context.setContextFlags(1);
  QHash<QString, QString> values;
  if (!runParameterDialog(tr("Edit Parameter"), lines, {}, values, QString(), &context))
    return false;
  const QString newValue = values.value(name);

  DovSuperDoc* superDoc = DovApp::activeDocument();
  // The unique_ptr owns the compound until it is executed, so each early return below destroys it
  // without running it.
  auto compound = std::make_unique<DovSuperDocCompoundOperation>(superDoc);
  ChangeTables tables;
  // The list may be a dataset rather than a document. The routing and compatibility rules apply to
  // documents only, so doc is null for a dataset and they are skipped.
  auto* doc = dynamic_cast<DovDoc*>(list);
  if (doc) {
    if (name == QLatin1String("DESTINATION_ROUTING_FILE")) {
      const bool folder = ui::core::directoryExists(newValue);
      // Three cases: an existing folder is refused each time; a name such as "out.vxs" passes
      // without a question; "out.txt" raises a warning unless routingWarningShown is already set
      // on this document.
      const bool quiet = !folder && (doc->routingWarningShown ||
                                     newValue.endsWith(QLatin1String(".vxs"), Qt::CaseInsensitive));
      if (quiet) {
        doc->routingWarningShown = true;
      } else {
        // The folder message offers Ok alone, since that value cannot be kept. The other message
        // offers Ok to keep the value or Cancel to enter another.
        const QString text =
            folder
                ? tr("Destination redirect path '%1' is an existing folder.  Please provide a file name.")
                      .arg(newValue)
                : tr("Destination redirect path '%1' is expected to be a file.  Please ensure the path is a "
                     "file and not an existing folder.")
                      .arg(newValue);
        const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
            DovApp::dialogParent(), QMessageBox::Warning, DovApp::applicationDisplayName(), text, QString(),
            QString(), QString(), QString(), QString(),
            folder ? QMessageBox::Ok : (QMessageBox::Ok | QMessageBox::Cancel), QMessageBox::Ok, 0, nullptr);
        // Starts over with a fresh edit through the document and returns its result. Nothing from
        // this round is recorded, as the tables and the compound go out of scope.
        if (folder || answer != QMessageBox::Ok)
          return doc->editParameter(this, name);
        // The user has accepted an unusual file name, so later values that are not folders raise
        // no further warning for this document.
        doc->routingWarningShown = true;
      }
    }
    // Runs before anything is recorded for the edited name, and a refusal ends the edit with the
    // stored values untouched.
    if (name == QLatin1String("PYTHON_COMPATIBILITY") || name == QLatin1String("OMBRELMAP_COMPATIBILITY"))
      if (!resolveCompatibilityMismatch(name, doc, newValue, tables.oldValues, tables.newValues,
                                        tables.flags))
        return false;
  }
  tables.set(name, oldValue, newValue, 2);
  if (auto* sub = dynamic_cast<DovSubDoc*>(list))
    if (!deriveCustomTransformerChanges(sub, name, newValue, compound.get(), tables))
      return false;
  // Nothing that differs from what is stored leaves the history alone.
  bool differs = false;
  // Looks at the derived settings too: an unchanged main value still leads to an entry when a
  // setting that follows it has to move.
  for (auto it = tables.newValues.cbegin(); it != tables.newValues.cend(); ++it)
    differs = differs || tables.oldValues.value(it.key()) != it.value();
  // The operation count matters because publish may have queued a new parameter, and that has to
  // be recorded as well.
  if (!differs && compound->operationCount() == 0)
    return true;
  GlobalParameterMgr* parameters = list->globalParameterMgr();
  // A list without a parameter manager falls back to the document itself, which is null if the
  // list is not a document.
  DovDoc* owner = parameters ? parameters->document() : doc;
  // Added last, so the published parameters are already queued ahead of the values that refer to
  // them.
  compound->addOperation(new DovMultiParameterEditOperation(owner, list, tables.oldValues, tables.newValues,
                                                            tables.flags, true));
  // From here the unique_ptr no longer owns the compound, so it must not be used through that
  // pointer afterwards.
  compound.release()->execute(tr("Edit User Parameter"), false);
  // Global state is refreshed only for a direct edit of this setting that really changed it, and
  // only after the new value has been executed.
  if (name == QLatin1String("OMBRELMAP_COMPATIBILITY") && newValue != oldValue)
    ui::cmd::Dispatcher::instance()->notifyGlobalStateChanged();
  return true;
}

// Edits a document's metadata in its properties dialog. A name that is not among the metadata is
// handled by editParameters instead. Cancelling the dialog returns true here, unlike a cancelled
// form in editParameters.
bool DovDialogEditor::editDescription(DovDoc* doc, const QString& name)
{
  if (!doc)
    return false;
  const QHash<QString, QString> current = doc->metadataValues();
  if (!current.contains(name))
    return editParameters(doc, name);
  // The document's own properties editor, opened on the one asked for: a
  // workspace, a custom transformer edited on its own or one embedded in a
  // workspace.
  DovSuperDoc* superDoc = doc->parent();
  const bool subDocument = dynamic_cast<DovSubDoc*>(doc) != nullptr;
  const int superType = superDoc ? superDoc->documentType() : 0;
  QVEXDocumentPropertiesDialogData data;
  data.helpLink = parameterHelp(doc, name);
  // Mode 1 is for a custom transformer that is the primary document, or for document type 3; mode
  // 2 is for one embedded in another document. In the remaining cases the dialog data keeps its
  // default mode.
  if ((subDocument && superDoc && superDoc->primaryDocument() == doc) || superType == 3)
    data.mode = 1;
  else if (subDocument)
    data.mode = 2;
  // The transformer manager is handed over only for the document kinds listed here; otherwise the
  // categories are built from a null manager.
  const bool withCatalogue = subDocument || superType == 0 || superType == 3 || superType == 5;
  const QVEXTransformerCategories categories(nullptr, withCatalogue ? DovApp::transformerManager() : nullptr);
  QVEXDocumentPropertiesEditorDialog dialog(current, name, categories.categoryTexts(), data,
                                            DovApp::dialogParent());
  if (dialog.exec() != QDialog::Accepted)
    return true;
  // Starts from the current metadata and takes over only keys it already has, so an extra key
  // returned by the dialog is dropped.
  QHash<QString, QString> values = current;
  const QHash<QString, QString> entered = dialog.values();
  for (auto it = entered.cbegin(); it != entered.cend(); ++it)
    if (values.contains(it.key()))
      values.insert(it.key(), it.value());
  DocumentController* controller = DovApp::activeDocumentController();
  // Only keys whose value differs are written. Accepting the dialog without a change leaves the
  // history alone.
  QStringList changed;
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    if (current.value(it.key()) != it.value())
      changed << it.key();
  if (changed.isEmpty())
    return true;
  // TITLE decides the route for the whole set: when it is among the changes, all values go through
  // the controller's metadata operation, not just the title.
  if (changed.contains(QStringLiteral("TITLE"))) {
    // A custom transformer's title names its document: the metadata edit
    // follows the rename.
    if (DovMultiParameterEditOperation* op =
            controller ? controller->createMetadataEditOperation(doc, values) : nullptr)
      op->execute(tr("Edit Description"), false);
  } else {
    // Settings the document did not hold yet go again on undo.
    DovSuperDocScopedOperation scope(doc->parent(), doc, tr("Edit Description"));
    // The writes happen while the scoped operation is alive, which groups them under one history
    // text however many keys changed.
    for (const QString& key : std::as_const(changed))
      doc->setParameterValue(key, values.value(key), true);
  }
  // Views are told only when the edited document belongs to the super document the active
  // controller handles. This runs after either route above.
  if (DovSuperDoc* superDoc = doc->parent())
    if (controller && superDoc == controller->superDoc())
      emit controller->propertiesChanged(superDoc);
  return true;
}

// Tries three routes in order: the feature types editor, the user parameter manager for a
// published parameter, and a plain value form for the rest. The order matters, because a feature
// types parameter may also be published and must reach its own editor first.
bool DovDialogEditor::editUserParameter(GlobalParameterMgr* manager, const QString& name)
{
  if (!manager || !manager->parameterDefinition(name))
    return false;
  // The parameter that lists which feature types a reader reads has an
  // editor of its own; the reader's list and the definition change as one
  // step.
  if (DatasetMgr* dataset =
          featureTypesParameterDataset(manager, nullptr, *manager->parameterDefinition(name))) {
    // Two copies of the definition are needed: the untouched one for undo and the one the editor
    // changes. The edited copy starts from the parameter's current value as its default.
    const ui::param::def::Parameter unchanged = *manager->parameterDefinition(name);
    ui::param::def::Parameter edited = unchanged;
    edited.defaultValue = QVariant(manager->parameterValue(name, 1));
    std::function<void()> datasetChange;
    // The dataset part comes back as a function and is not run yet, so a cancelled dialog changes
    // neither the reader nor the definition.
    if (!editFeatureTypesToReadParameter(manager, dataset, edited, &datasetChange))
      return false;
    DovDoc* doc = manager->document();
    // The scope has to open before datasetChange runs, so that the reader's change and the
    // definition's operation fall within the same step.
    DovSuperDocScopedOperation scope(doc ? doc->parent() : nullptr, doc,
                                     tr("Edit User Parameter: %1").arg(name));
    if (datasetChange)
      datasetChange();
    (new PublishedParamEditDefinitionOperation(doc, {edited}, {unchanged}))
        ->execute(tr("Edit User Parameter: %1").arg(name), false);
    return true;
  }
  // A published parameter of the workspace: the user parameter manager,
  // opened on it, edits its definition and records its own entry.
  if (manager->getParameters(0).contains(name)) {
    DovMainWindow* window = DovApp::mainWindow();
    ManageUserParametersAction action(window ? window->tabWidget() : nullptr, name, nullptr);
    // The action deals with the result itself, so true is returned whether or not the user changed
    // anything.
    action.onTriggered();
    return true;
  }
  // Any other: its value in its own form, as one "Edit User Parameter" step.
  const ui::param::def::Parameter definition = *manager->parameterDefinition(name);
  ui::param::def::Form form;
  QHash<QString, QString> start;
  // Fills the form and its start values from the definition and the manager.
  editUserParameterDefault(*manager, name, form, start, definition);
  QHash<QString, QString> values;
  if (!runSingleParameterDialog(form, start, values, QString(), nullptr, false))
    return false;
  const QString before = manager->parameterValue(name, 0);
  // A value that is missing from the result or equal to the stored one makes no history entry.
  if (!values.contains(name) || values.value(name) == before)
    return true;
  (new DovMultiParameterEditOperation(manager->document(), manager, {{name, before}},
                                      {{name, values.value(name)}}, {{name, 2}}, false))
      ->execute(tr("Edit User Parameter: %1").arg(name), false);
  return true;
}

// Lets the user define a parameter and leaves the result in definition without recording anything;
// the caller makes the history entry. On false the caller should not use a pending change.
bool DovDialogEditor::defineUserParameter(GlobalParameterMgr* manager, const QString& ownerParameterName,
                                          const QList<ftprops::AttributeDef>& attributes, DatasetMgr* dataset,
                                          ui::param::def::Parameter& definition, void*)
{
  if (!manager)
    return false;
  // Drops a change left over from an earlier definition, which could otherwise be applied to the
  // wrong reader.
  m_pendingDatasetChange = {};
  // Publishing the feature types a reader reads: their own editor; what it
  // changes on the reader waits for the caller's step
  // (applyPendingDatasetChange), so that nothing changes outside it.
  if (DatasetMgr* featureTypes = featureTypesParameterDataset(manager, dataset, definition))
    return editFeatureTypesToReadParameter(manager, featureTypes, definition, &m_pendingDatasetChange);
  // Converts the attributes to the type the dialog context takes; the fourth field stays empty.
  QList<vxw::AttributeDef> offered;
  for (const ftprops::AttributeDef& attribute : attributes)
    offered << vxw::AttributeDef{attribute.name, attribute.type, attribute.format, QString()};
  GlobalParameterUIContext context(offered, manager, ownerParameterName);
  // The definition may keep its own name.
  QSet<QString> invalid = manager->getInvalidNames({});
  // Without this, reopening a definition named WIDTH would reject WIDTH as already taken by
  // itself.
  invalid.remove(definition.name);
  QVEXUserParamDefinitionDlg dialog(DovApp::dialogParent(), definition, invalid, &context);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  dialog.getDefinition(definition);
  return true;
}

void DovDialogEditor::applyPendingDatasetChange()
{
  // The member is emptied before the call, so the change runs at most once and a nested call finds
  // nothing pending. It is reset explicitly because a moved-from std::function has no specified
  // content.
  std::function<void()> change = std::move(m_pendingDatasetChange);
  m_pendingDatasetChange = {};
  if (change)
    change();
}

// Doubles as a test: a null result means the parameter does not list feature types to read, or
// cannot be edited by their editor. Callers use the non-null result as the dataset to change.
DatasetMgr* featureTypesParameterDataset(GlobalParameterMgr* manager, DatasetMgr* dataset,
                                         const ui::param::def::Parameter& definition)
{
  if (!manager)
    return nullptr;
  // A dataset passed in is taken as the reader, and the lookup by parameter name is skipped. This
  // serves a parameter that is only being defined.
  if (!dataset) {
    if (!manager->isParmFeatureTypesToRead(definition.name))
      return nullptr;
    dataset = manager->getDatasetManagerForParameter(definition.name, QStringLiteral("FEATURE_TYPES"));
    if (!dataset)
      return nullptr;
  }
  // A stand-alone parameter qualifies if either its GUI type or its settings are those of a list
  // box; it is turned away only when both are something else.
  if (manager->getIsStandAlone(definition.name)) {
    const int code = definition.guiType ? definition.guiType->typeCode() : 0;
    if (code != ui::param::def::guitype::Type::kListbox &&
        !std::holds_alternative<ui::param::def::ListboxSettings>(definition.settings))
      return nullptr;
  }
  return dataset;
}

// Edits definition in place, but only after the dialog is accepted; each return of false leaves it
// as it was. The matching change to the reader is handed back through datasetChange, and the
// caller runs it inside its own history step.
bool editFeatureTypesToReadParameter(GlobalParameterMgr* manager, DatasetMgr* dataset,
                                     ui::param::def::Parameter& definition,
                                     std::function<void()>* datasetChange)
{
  using ui::param::def::guitype::Type;
  // The main document supplies the feature type lists, so a dataset without one cannot be edited
  // here.
  DovMainDoc* main = dataset ? dataset->mainDoc : nullptr;
  if (!manager || !main)
    return false;
  const QString key = dataset->keyword;
  const bool merge = main->hasFeatureTypeMerge(key);

  // The choices: the document's lists (a list that follows the dataset),
  // or the definition's own, decoded where they carry display texts.
  QMultiHash<QString, QString> choices;
  const int code = definition.guiType ? definition.guiType->typeCode() : 0;
  const bool documentList = code == Type::kListboxDynamic;
  bool aliases = false;
  const QList<ui::param::def::ChoiceElement> elements =
      definition.guiType ? definition.guiType->choices() : QList<ui::param::def::ChoiceElement>();
  if (documentList) {
    // Modified names come first, then the workspace names not yet listed. The check matters
    // because a QMultiHash would keep a repeated name as a second choice.
    QStringList names = main->modifiedFeatureTypesList(key);
    for (const QString& name : main->workspaceFeatureTypesList(key))
      if (!names.contains(name))
        names << name;
    for (const QString& name : std::as_const(names))
      choices.insert(name, QString());
  } else {
    for (const ui::param::def::ChoiceElement& element : elements) {
      // A choice without a display text shows its value: "Roads" becomes Roads/Roads and is not an
      // alias. A display that differs makes the value be decoded and turns on aliases for the
      // dialog.
      const QString value = element.value.toString();
      const QString display = element.display.value_or(value);
      if (display == value) {
        choices.insert(value, value);
      } else {
        choices.insert(ui::core::vexParsableTextDecode(value), display);
        aliases = true;
      }
    }
  }

  // Whether the values are shown encoded.
  bool encodedValues = false;
  // The first matching rule decides: a dropdown with a suitable choice, then an encoding other
  // than Plain, then the table or list box setting. An unset valueRequired counts as true for a
  // table and false for a list box.
  if (std::holds_alternative<ui::param::def::DropdownSettings>(definition.settings) &&
      std::any_of(elements.cbegin(), elements.cend(), [](const ui::param::def::ChoiceElement& e) {
        // A choice counts if its display differs from its value, or if it has no display and its
        // value is not empty.
        return e.display ? QVariant(*e.display) != e.value : !e.value.toString().isEmpty();
      }))
    encodedValues = true;
  else if (definition.encoding != ui::param::def::ParamValueEncoding::Plain)
    encodedValues = true;
  else if (const auto* table = std::get_if<ui::param::def::TableSettings>(&definition.settings))
    encodedValues = table->valueRequired.value_or(true);
  else if (const auto* list = std::get_if<ui::param::def::ListboxSettings>(&definition.settings))
    encodedValues = list->valueRequired.value_or(false);

  QString format, datasetText, macros;
  dataset->getConnectionParameters(format, datasetText, macros, false, false, false);
  // Kept because an empty name from the dialog falls back to it, and because the name is validated
  // again only if it differs from this one.
  const QString nameBefore = definition.name;
  QVEXFeatureTypesToReadDlg dialog(
      choices, definition.defaultValue ? definition.defaultValue->toString() : QString(),
      main->workspaceFeatureTypesList(key), definition.name, definition.prompt, format, datasetText, macros,
      merge, documentList ? 1 : 0, 0, aliases, encodedValues, DovApp::dialogParent());
  if (dialog.exec() != QDialog::Accepted)
    return false;

  QMultiHash<QString, QString> chosen;
  dialog.baseList(chosen);
  const QString selected = dialog.selectedValue();
  const QString name = dialog.parameterName();
  const QString prompt = dialog.parameterPrompt();
  std::function<void()> change;
  if (dialog.dynamicList()) {
    // The function holds plain pointers to the dataset and the main document, so both must still
    // exist when the caller runs it.
    change = [dataset, main, key] {
      dataset->makeFeatureTypesToReadDynamic();
      main->setAutoDynamicListOn(key);
    };
    // The definition follows the reader's own list.
    const ui::param::def::Parameter own = ui::param::def::Parameter::fromGuiType(
        Type::fromGuiLine(QStringLiteral("GUI OPTIONAL %1 FEATURE_TYPES  Feature Types to Read:")
                              .arg(DatasetMgr::kDynamicGuiTypeFeatureTypesToRead)));
    definition.guiType = own.guiType;
    definition.settings = own.settings;
  } else {
    // A fixed list from here on: the chosen names are written into the definition now, and into
    // the reader when the change runs.
    const bool userAliases = dialog.userSpecifiedAlias();
    QStringList values;
    QStringList config;
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it) {
      // With a user alias an entry is the display, a comma and the encoded value: display "Main
      // Roads" for encoded value "Roads" gives "Main Roads,Roads". Without aliases the plain name
      // is used. Entries are later joined with a percent sign.
      const QString encoded = ui::core::vexParsableTextEncode(it.key());
      values << encoded;
      config << (userAliases ? it.value() + QLatin1Char(',') + encoded : it.key());
    }
    definition.settings = ui::param::def::ListboxSettings{};
    definition.guiType = Type(QStringLiteral("LISTBOX"), Type::kOptional, definition.name,
                              config.join(QLatin1Char('%')), definition.prompt, true);
    // Aliased entries already carry encoded values, so the parameter itself is marked Plain; plain
    // names need PartsEncoded.
    definition.encoding = userAliases ? ui::param::def::ParamValueEncoding::Plain
                                      : ui::param::def::ParamValueEncoding::PartsEncoded;
    // Names in unencoded form, since they are compared with the names of the record nodes below,
    // and the set drops repeats.
    QSet<QString> plain;
    for (auto it = chosen.cbegin(); it != chosen.cend(); ++it)
      plain.insert(it.key());
    // The reader's line uses the encoded values, with or without aliases. For A and B it reads
    // "GUI OPTIONAL LISTBOX FEATURE_TYPES A%B Feature Types to Read:".
    const QString line =
        QStringLiteral("GUI OPTIONAL LISTBOX FEATURE_TYPES %1 ").arg(values.join(QLatin1Char('%'))) +
        QCoreApplication::translate("DovDialogEditor", "Feature Types to Read:");
    change = [dataset, main, key, line, plain, documentList] {
      dataset->updateFeatureTypesToReadGuiType(line);
      // The node ids are gathered when the change runs, not when the dialog closes, so they match
      // the record nodes present at that moment.
      QList<DovObjectID> ids;
      for (DovRecordNode* node : main->recordNodeMgr()->getList(key))
        if (plain.contains(node->featureTypeName()))
          ids << node->id();
      dataset->saveModifiedFeatureTypesList(ids, plain);
      // Only a list that followed the dataset before has that behaviour to switch off.
      if (documentList)
        main->setAutoDynamicListOff(key);
    };
  }
  // The selection is packed by the document that owns the manager; without a document the previous
  // default stays.
  if (DovDoc* doc = manager->document())
    definition.defaultValue = QVariant(doc->packValue(selected));
  definition.name = name.isEmpty() ? nameBefore : name;
  definition.prompt = prompt;
  // The GUI type carries its own name and description, which must match the definition's now that
  // the dialog's values are in.
  if (definition.guiType) {
    definition.guiType->setName(definition.name);
    definition.guiType->setDescription(definition.prompt);
  }
  // An unchanged name is not validated again, as it could clash with the parameter's own existing
  // entry.
  if (definition.name != nameBefore)
    manager->validateName(definition, QSet<QString>());
  if (datasetChange)
    *datasetChange = std::move(change);
  return true;
}
