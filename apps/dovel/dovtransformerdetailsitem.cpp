/*
 * Shows one transformer's parameters and writes the user's edits back to its node. view() settles
 * once whether there is a form or a summary panel, and the other methods branch on which of the
 * two exists. Values travel from the node into its definition and from there into the form;
 * apply() goes the other way, compares the form with the node and gathers the differences in one
 * compound step. onObjectsModified() repeats the first path for changes made elsewhere. The state
 * of the float division prompt lives in statics of QVEXParameterEditor, so the item keeps its own
 * copy to notice a change.
 */
#include "dovtransformerdetailsitem.h"

#include "deleteunreferencedpublishedparametersoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"
#include "dovqueryviewdefaults.h"
#include "dovrunaction.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtransformeruicontext.h"
#include "publishedparamaddoperation.h"
#include "restoreexposedbookmarkfeaturetypesoperation.h"
#include "transformereditannotationsoperation.h"
#include "transformereditparmsoperation.h"
#include "transformermarkeditedoperation.h"
#include "updatealltofloating.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexitemviews.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexpushbutton.h"
#include "qvexext/qvexqueryview.h"
#include "qvexparametereditor.h"
#include "qvexres/qvexresourcemanager.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/validatefields.h"
#include "ui/xform/view/transformer.h"

#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <memory>

namespace {

// The form carries the node's name among its values under this key; apply() treats it apart from
// the others because it has to go through a rename.
const QString kNameParameter = QStringLiteral("XFORMER_NAME");
// Transformers last edited in this build or before divided integers.
constexpr int kLastIntegerDivisionBuild = 15178;

using Annotations = QHash<QString, ui::param::model::Annotation>;

// The limit itself is included: build 15178 prompts, 15179 does not. Without a node there is no
// prompt.
bool promptsForFloat(const DovTransformerNode* node)
{
  return node && node->lastEditBuild() <= kLastIntegerDivisionBuild;
}

} // namespace

// Copies the node's values and annotations into its definition. It has to run before a form is
// built or compared, and again after each applied step, or the definition would still hold the
// earlier values.
void DovTransformerDetailsItem::loadDefinitionFromNode(DovTransformerNode* node)
{
  TransformerCfg* cfg = node ? node->transformerCfg() : nullptr;
  if (!cfg)
    return;
  // Names the definition doesn't know are skipped, and equal values are not written again.
  for (const auto& [name, value] : node->parameterList())
    if (cfg->hasParameter(name) && cfg->parameterValue(name, 0) != value)
      cfg->setParameterValue(name, value, false);
  QHash<QString, QString> texts;
  for (const auto& [name, text] : node->parameterAnnotations)
    texts.insert(name, text);
  const Annotations current = cfg->getParameterAnnotations();
  // Annotations that the node no longer has are emptied first; the loop below then sets the ones
  // it does have. With A and B in the definition and only B on the node, A is cleared and B
  // rewritten.
  for (auto it = current.cbegin(); it != current.cend(); ++it)
    if (!texts.contains(it.key()))
      cfg->setParameterAnnotation(it.key(), {});
  for (auto it = texts.cbegin(); it != texts.cend(); ++it)
    cfg->setParameterAnnotation(it.key(), {it.value(), true});
}

// A null node is accepted and leaves INVALID_ID as the id. No widget is made here; that waits for
// the first view().
DovTransformerDetailsItem::DovTransformerDetailsItem(DovTransformerNode* node, DovCanvas* canvas,
                                                     QObject* parent)
    : DovQueryViewDetailsItem(node ? node->id() : DovObject::INVALID_ID, parent),
      m_id(node ? node->id() : DovObject::INVALID_ID), m_canvas(canvas)
{}

DovTransformerDetailsItem::~DovTransformerDetailsItem()
{
  // Both widgets are held by guarded pointers, so one that its parent has already deleted reads as
  // null and the delete does nothing. The body runs before the members are destroyed, which is
  // what lets m_context outlive the form view.
  delete m_fallbackPanel.data();
  // The form view goes before its context.
  delete m_queryView.data();
}

// Looks the node up by id at each call instead of keeping a pointer that a deletion would leave
// dangling. The result is null when the id is gone or belongs to another kind of object, so
// callers have to test it.
DovTransformerNode* DovTransformerDetailsItem::liveNode() const
{
  return dynamic_cast<DovTransformerNode*>(objectIn(m_canvas, m_id));
}

// Creates the page on the first call; later calls return the same widget and only pass on the
// read-only state. Returns null when the node no longer exists.
QWidget* DovTransformerDetailsItem::view(bool readOnly)
{
  if (m_queryView) {
    m_queryView->setReadOnly(readOnly);
    return m_queryView;
  }
  if (m_fallbackPanel) {
    if (m_editButton)
      m_editButton->setReadOnly(readOnly);
    return m_fallbackPanel;
  }
  DovTransformerNode* node = liveNode();
  if (!node)
    return nullptr;
  // The static is shared by all parameter editors, while the member remembers the state this page
  // started with. apply() compares the two to see whether the division setting was changed in
  // between.
  m_floatDivisionPrompt = promptsForFloat(node);
  QVEXParameterEditor::promptForFloatDivision = m_floatDivisionPrompt;
  // Cleared so that a request left over from another page is not carried out by this item's next
  // apply().
  QVEXParameterEditor::updateAllTransformersToFloat = false;

  loadDefinitionFromNode(node);
  TransformerCfg* cfg = node->transformerCfg();
  std::unique_ptr<TransformerCfg> upgraded;
  // The form shows the upgraded definition when an upgrade is due and a target can be made;
  // otherwise it shows the node's own. Nothing is upgraded yet, that is left to apply().
  const TransformerCfg* shown = cfg;
  if (cfg && cfg->needsUpgradeOnEdit()) {
    upgraded.reset(cfg->upgradeTarget());
    if (upgraded) {
      cfg->prepareUpgradeTarget(upgraded.get());
      shown = upgraded.get();
    }
  }
  m_context = std::make_unique<DovTransformerUIContext>(node);
  ui::param::model::Form* form = shown ? TransformerCfg::getQuery(m_context.get(), shown) : nullptr;
  // A definition with parameters can be edited; one without them only when
  // it says so (it brings an editor of its own).
  const bool editSupported =
      shown && (TransformerCfg::isEditSupported(shown) || !shown->getParameterNames().isEmpty());
  // Each of these tests can rule out a form in place: nothing to edit, slow to load, an empty
  // custom editor or an editor that is no query view. The code then falls through to the summary
  // panel.
  if (form && editSupported && !TransformerCfg::isSlowLoadTransformer(shown) &&
      !TransformerCfg::hasEmptyCustomEditor(shown) && !TransformerCfg::isNonQueryViewTransformer(shown))
    m_queryView = ui::xform::view::Transformer::createFormView(form, shown, 0);
  if (m_queryView) {
    attachView();
    m_queryView->setReadOnly(readOnly);
    return m_queryView;
  }

  // No form in place: the transformer's summary, and its dialog when the
  // definition can be edited at all (an instance of a workspace's custom
  // transformer has no catalogue definition and edits in its dialog).
  const bool editable = !cfg ? node->subDocument() != nullptr
                             : TransformerCfg::isEditSupported(cfg) || !cfg->getParameterNames().isEmpty();
  // The warning is looked for only when the definition can't be edited, and taken only from a
  // parameter whose GUI type code is 10. It is escaped here because updateInfoText() puts it into
  // rich text.
  if (!editSupported && form)
    if (ui::param::model::Parameter* warning = form->parameterByName(QStringLiteral("_vex_warn_"));
        warning && warning->guiType().typeCode() == 10)
      m_warningText = warning->captionNoColon().toHtmlEscaped();
  // No form view came out, so the form is released here. This has to follow the lookup above,
  // which reads the caption from it.
  delete form;
  m_fallbackPanel = new QWidget();
  m_fallbackPanel->setObjectName(QStringLiteral("TransformerSummary"));
  auto* group = new QGroupBox();
  auto* groupLayout = new QVBoxLayout(group);
  m_infoLabel = new QLabel(group);
  m_infoLabel->setWordWrap(true);
  m_infoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                       Qt::LinksAccessibleByKeyboard);
  m_infoLabel->setOpenExternalLinks(true);
  groupLayout->addWidget(m_infoLabel);
  m_scrollArea = new QVEXScrollArea(m_fallbackPanel);
  m_scrollArea->setWidgetResizable(true);
  m_scrollArea->setWidget(group);
  auto* layout = new QVBoxLayout(m_fallbackPanel);
  layout->addWidget(m_scrollArea);
  layout->addStretch(1);
  if (editable) {
    m_editButton = new QVEXPushButton(QStringLiteral("edit"), tr("Edit..."), m_fallbackPanel);
    layout->addWidget(m_editButton, 0, Qt::AlignRight);
    connect(m_editButton, &QPushButton::clicked, this, &DovTransformerDetailsItem::onEdit);
  }
  // Needs m_infoLabel, so it comes after the panel is built.
  updateInfoText();
  return m_fallbackPanel;
}

// Rewrites the whole summary from the node's present state; does nothing while the label or the
// node is missing.
void DovTransformerDetailsItem::updateInfoText()
{
  DovTransformerNode* node = liveNode();
  if (!m_infoLabel || !node)
    return;
  QString text = QStringLiteral("<b>") + tr("Transformer Name: ") + node->name().toHtmlEscaped() +
                 QStringLiteral("</b><br>");
  // Runs before the summary and the warning are added, so only the heading line is kept from
  // wrapping. The tags in the heading hold no spaces and survive the replacement; a name such as
  // "My Tester" becomes "My&nbsp;Tester".
  text.replace(QLatin1Char(' '), QStringLiteral("&nbsp;"));
  text += node->summaryText(true);
  if (!m_warningText.isEmpty())
    text = QStringLiteral("<style>red{color:rgb(184,9,9);}</style><big><red>") + m_warningText +
           QStringLiteral("</red></big><br><br>") + text;
  m_infoLabel->setText(text);
  if (m_fallbackPanel)
    m_fallbackPanel->updateGeometry();
}

// The dialog makes its own changes to the node. The panel is not refreshed here but by
// onObjectsModified(), once the node is reported as changed.
void DovTransformerDetailsItem::onEdit()
{
  DovTransformerNode* node = liveNode();
  if (!node)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  editor.editTransformerParameters(node, QString());
}

// Null means there is nothing to validate: a summary panel, no form, or a form without parameters.
ui::param::model::ValidateFields* DovTransformerDetailsItem::validator()
{
  if (!m_queryView || !m_queryView->form() || m_queryView->form()->count() == 0)
    return nullptr;
  return m_queryView->validator();
}

// Also true before view() has made a page; apply() therefore tests for the form and the node
// itself.
bool DovTransformerDetailsItem::canApply() { return !m_fallbackPanel; }

QList<QAction*> DovTransformerDetailsItem::toolBarActions(bool readOnly)
{
  // Makes sure the page exists, since the actions depend on whether it is a form or the summary.
  view(readOnly);
  DovTransformerNode* node = liveNode();
  QList<QAction*> actions;
  if (!node)
    return actions;
  // The form can name several help contexts; without any, the node's own serves as the single
  // entry.
  QVEXStringPairList contexts = m_queryView ? m_queryView->helpContexts() : QVEXStringPairList();
  if (contexts.isEmpty())
    contexts = {{node->helpContext(), node->name()}};
  if (m_queryView) {
    // Save the form's values as the user's defaults for this transformer
    // type, or reset the form to them or to the built-in ones.
    if (!m_defaults)
      m_defaults = std::make_unique<DovQueryViewDefaults>(m_queryView, node->transformerTypeName(),
                                                          [this] { return liveNode(); });
    // The form view is the parent, so the action goes when the form does. m_defaults is made once
    // and shared by the buttons of later calls.
    auto* defaults = new QWidgetAction(m_queryView);
    auto* button = new QVEXDefaultsButton(m_defaults.get(), nullptr);
    button->setObjectName(QStringLiteral("DetailsDefaults"));
    defaults->setDefaultWidget(button);
    defaults->setText(tr("Defaults"));
    defaults->setVisible(!readOnly);
    actions << defaults;
  }
  if (QAction* help = helpToolAction(contexts, m_queryView); help->isEnabled())
    actions << help;
  else
    delete help;
  DovDoc* doc = node->document();
  if (doc && dynamic_cast<DovMainDoc*>(doc)) {
    // A null entry separates the run actions from the ones before them, so callers have to expect
    // nulls in the list.
    if (!actions.isEmpty())
      actions << nullptr;
    QObject* owner = m_queryView ? static_cast<QObject*>(m_queryView.data()) : this;
    for (int kind : detailsToolBarRunKinds())
      actions << new DovRunAction(DovRunAction::RunKind(kind), doc, {m_id}, DovRunAction::ObjectToolBar,
                                  owner);
  }
  return actions;
}

// Collects the edit in a compound operation, in this order: new user parameters, values,
// annotations, the switch to floating point, the upgrade. Then it executes the compound and brings
// definition and form back in line with the node. The early returns come before
// beforeDetailsApply(), so nothing has been started when they are taken.
void DovTransformerDetailsItem::apply()
{
  DovTransformerNode* node = liveNode();
  if (m_fallbackPanel || !m_queryView || !node)
    return;
  TransformerCfg* cfg = node->transformerCfg();
  DovDoc* doc = node->document();
  DovSuperDoc* superDoc = DovApp::activeDocument();
  if (!doc || !superDoc)
    return;
  if (cfg)
    cfg->beforeDetailsApply();
  ui::param::model::Form* viewForm = m_queryView->form();
  // The user parameters made from the form's fields go in with this edit.
  ui::param::def::Form definition;
  if (m_context)
    for (const ui::param::def::Parameter& created : m_context->takeCreatedParameters())
      definition.parameters.append(created);
  const QHash<QString, QString> renameA = m_queryView->renameTableA();
  const QHash<QString, QString> renameB = m_queryView->renameTableB();
  m_queryView->commitViewChanges();
  // Here the target only tells whether an upgrade is possible; the operation that carries it out
  // is added last.
  std::unique_ptr<TransformerCfg> upgradeTarget;
  if (cfg && cfg->needsUpgradeOnEdit()) {
    upgradeTarget.reset(cfg->upgradeTarget());
    if (upgradeTarget)
      cfg->prepareUpgradeTarget(upgradeTarget.get());
  }

  // Held by a plain pointer: every path from here has to reach the end, where it is either deleted
  // or executed.
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  appendPublishedParamAddOperation(doc, definition, compound);

  // The values as the transformer holds them: the form was filled from
  // them, so only what the user changed differs.
  QHash<QString, QString> oldValues;
  const QStringList names = cfg ? cfg->getParameterNames() : QStringList();
  // The node's value wins; the definition's is used only for parameters the node doesn't hold
  // itself.
  for (const QString& name : names)
    oldValues.insert(name, node->includesParameter(name) ? node->parameterValue(name, 0)
                                                         : cfg->parameterValue(name, false));
  const Annotations oldAnnotations = cfg ? cfg->getParameterAnnotations() : Annotations();

  QHash<QString, QString> newValues;
  QHash<QString, QString> secondValues;
  m_queryView->queryValues(false, newValues, secondValues);
  // The second table carries the form's annotations: they are compared
  // below, not written as values.
  secondValues.clear();
  // Reduces both tables to what differs. This is skipped when the division setting was changed or
  // an upgrade is pending, and all values of the form are then written.
  if (QVEXParameterEditor::promptForFloatDivision == m_floatDivisionPrompt && !(cfg && cfg->pendingUpgrade)) {
    // The names are gathered in a set of their own because the loop below changes both tables. A
    // name missing on one side compares as an empty string.
    QSet<QString> all(names.cbegin(), names.cend());
    for (auto it = newValues.cbegin(); it != newValues.cend(); ++it)
      all.insert(it.key());
    for (const QString& name : std::as_const(all)) {
      const QString before = oldValues.value(name);
      const QString after = newValues.value(name);
      // With A=1 and B=2 before and A=1 and B=3 now, A drops out and the tables keep B=2 and B=3.
      if (before == after) {
        oldValues.remove(name);
        newValues.remove(name);
      } else {
        oldValues.insert(name, before);
        newValues.insert(name, after);
      }
    }
  }

  QString appliedName;
  if (newValues.contains(kNameParameter)) {
    const QString wanted = newValues.value(kNameParameter);
    // When the comparison above was skipped, an unchanged name gets here too, hence the test.
    if (wanted != node->name()) {
      if (TransformerNodeMgr* manager = doc->transformerNodeMgr())
        manager->rename(node, wanted);
      else
        node->setName(wanted);
    }
    // Read back from the node, so that the operation and the form get the name it ended up with,
    // not the one typed.
    appliedName = node->name();
    newValues.insert(kNameParameter, appliedName);
  }

  if (!newValues.isEmpty()) {
    // The transformer counts as edited from this step on, undoably.
    compound->addOperation(new TransformerMarkEditedOperation(node));
    compound->addOperation(
        new TransformerEditParmsOperation(node, std::nullopt, oldValues, newValues, false, renameB, renameA));
    // Follows the value edit, which can take away the last use of a published parameter.
    compound->addOperation(new DeleteUnreferencedPublishedParametersOperation(doc));
  }

  const Annotations newAnnotations = viewForm ? viewForm->annotations() : Annotations();
  QSet<QString> annotated;
  // Two passes are needed: this one finds changed and removed annotations, the next one finds
  // added ones. With only A before and only B now, the first yields A and the second B.
  for (auto it = oldAnnotations.cbegin(); it != oldAnnotations.cend(); ++it)
    if (newAnnotations.value(it.key()) != it.value())
      annotated.insert(it.key());
  for (auto it = newAnnotations.cbegin(); it != newAnnotations.cend(); ++it)
    if (oldAnnotations.value(it.key()) != it.value())
      annotated.insert(it.key());
  if (!annotated.isEmpty())
    compound->addOperation(
        new TransformerEditAnnotationsOperation(node, oldAnnotations, newAnnotations, annotated));

  if (QVEXParameterEditor::updateAllTransformersToFloat) {
    compound->addOperation(new UpdateAllToFloating);
    // Reset once used, or the next apply() would convert everything again.
    QVEXParameterEditor::updateAllTransformersToFloat = false;
  }
  if (upgradeTarget)
    compound->addOperation(buildTransformerUpgradeOperation(superDoc, node, nullptr));
  // Becomes the new starting point, so the next apply() writes only differences again unless the
  // setting is changed once more.
  m_floatDivisionPrompt = QVEXParameterEditor::promptForFloatDivision;
  // Apply without a change records nothing.
  if (compound->operationCount() == 0)
    delete compound;
  else
    compound->execute(tr("Update Parameters for '%0'").arg(node->displayName()), false);
  // Node and definition are fetched anew because the executed step, an upgrade above all, may have
  // replaced what the earlier pointers refer to.
  if (DovTransformerNode* after = liveNode()) {
    if (TransformerCfg* now = after->transformerCfg())
      now->afterDetailsApply();
    loadDefinitionFromNode(after);
  }
  if (!appliedName.isEmpty() && m_queryView)
    if (QVEXParameter* field = m_queryView->parameterNamed(kNameParameter))
      if (ui::param::model::Form* form = m_queryView->form())
        if (ui::param::model::Parameter* parameter = form->parameterByName(kNameParameter)) {
          // The model takes the name first, as the field then refreshes itself from the model.
          parameter->setValue(appliedName);
          field->refreshFromModel();
        }
}

// Brings the page up to date after a change in the document. Differing values are set in the open
// form; a differing set or kind of parameters sets *rebuild and leaves the form as it is.
void DovTransformerDetailsItem::onObjectsModified(bool hasPendingEdits,
                                                  const DovDocAppNotifier::ModificationSet& changes,
                                                  bool* rebuild)
{
  DovTransformerNode* node = liveNode();
  const auto it = changes.constFind(m_id);
  const bool present = it != changes.cend();
  // Zero when this node is not among the changes, so the flag tests below fail by themselves.
  const int flags = present ? int(it.value()) : 0;
  if (m_fallbackPanel) {
    if (present && (flags & (DovObjProps::ModToolBar | DovObjProps::ModGeneral)))
      updateInfoText();
    return;
  }
  if (!m_queryView || !node)
    return;
  // A value changed elsewhere (undo, the dialog) reaches the form in place;
  // a changed structure asks for a new item. Pending edits are never
  // overwritten from here.
  if (present && (flags & (DovObjProps::ModToolBar | DovObjProps::ModGeneral)) && !hasPendingEdits) {
    // The definition has to take the node's values first, or the fresh form would repeat the old
    // ones.
    loadDefinitionFromNode(node);
    DovTransformerUIContext context(node);
    // Built only to be compared with the form on show. It is declared after its context and so is
    // destroyed before it on any way out.
    std::unique_ptr<ui::param::model::Form> fresh(TransformerCfg::getQuery(&context, node->transformerCfg()));
    ui::param::model::Form* shownForm = m_queryView->form();
    bool needRebuild = !fresh || !shownForm;
    QHash<QString, QString> changed;
    QSet<QString> freshNames;
    if (!needRebuild) {
      for (const QString& name : fresh->parameterNames()) {
        if (name.isEmpty())
          continue;
        freshNames.insert(name);
        ui::param::model::Parameter* now = fresh->parameterByName(name, false);
        ui::param::model::Parameter* shown = shownForm->parameterByName(name, false);
        if (!now)
          continue;
        // A new parameter, or a different type, configuration or encoding, can't be handled by
        // setting a value. If only the value differs, say 5 became 7, it is noted in changed and
        // written below.
        if (!shown || now->type() != shown->type() || now->configString() != shown->configString() ||
            now->encodedOrPartsEncoded() != shown->encodedOrPartsEncoded()) {
          needRebuild = true;
          break;
        }
        if (now->value() != shown->value())
          changed.insert(shown->name(), now->value());
      }
    }
    // The loop above sees only names in the fresh form; this one finds parameters that are still
    // shown but no longer exist.
    if (!needRebuild)
      for (const QString& name : shownForm->parameterNames())
        if (!name.isEmpty() && !freshNames.contains(name)) {
          needRebuild = true;
          break;
        }
    // From here on only the copied strings in changed are used, so the form can go before the view
    // is touched.
    fresh.reset();
    if (needRebuild) {
      if (rebuild)
        *rebuild = true;
      return;
    }
    if (!changed.isEmpty())
      m_queryView->setQueryValues(changed, true);
    // The node's last edit build may have changed as well, for example by an undo, so the prompt
    // is worked out again.
    m_floatDivisionPrompt = promptsForFloat(node);
    QVEXParameterEditor::promptForFloatDivision = m_floatDivisionPrompt;
  }
  GlobalParameterMgr* parameters = node->document() ? node->document()->globalParameterMgr() : nullptr;
  // Reached with pending edits too: this step doesn't compare or set the values of the form.
  const bool userParametersChanged = parameters && changes.contains(parameters->id());
  if (userParametersChanged || (flags & DovObjProps::ModChildren))
    if (ui::param::model::Form* form = m_queryView->form())
      form->updateUserParametersOrAttributesFromQuery();
}
