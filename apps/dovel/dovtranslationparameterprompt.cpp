/*
 * Builds and shows a single dialog for the parameter values a run needs, then turns the accepted
 * answers into one compound edit. run() drives everything: user parameters are sorted into
 * registered and hidden names, a form is built from their definitions, reader and server
 * parameters are added, and macro references are adapted to the form's names. Defaults are loaded
 * just before the dialog opens, and its values are compared with the stored ones afterwards. The
 * context's entries link each form name to its owner and parameter. The name sets and the group
 * counter are not reset between calls, so an object serves one run.
 */
#include "dovtranslationparameterprompt.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "dovtranslationparametercontext.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"

#include "qvexext/qvexcursor.h"
#include "qvexext/qvexquerydialog.h"
#include "ui/param/def/form.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <iterator>

using ui::param::def::ParamHolder;
using ui::param::model::DefaultManager;
using Type = ui::param::def::guitype::Type;

// The check box name is also the DefaultManager context of the remembered answers and the prefix
// of each workspace's own context. Changing it would therefore cut the prompt off from values kept
// under the old name.
const QString DovTranslationParameterPrompt::kSaveGroupName = QStringLiteral("VEX_SAVE_GRP");
const QString DovTranslationParameterPrompt::kSaveCheckBoxName = QStringLiteral("VEX_SAVE_TO_WORKSPACE");

namespace {

const QString kYes = QStringLiteral("Yes");
const QString kNo = QStringLiteral("No");
const QString kSaveOnPromptAndRun = QStringLiteral("SAVE_ON_PROMPT_AND_RUN");

// The super-document defaults context whose context list was copied last
// (kept for the life of the process).
QString& rememberedDefaultsContext()
{
  static QString context;
  return context;
}

// Gives groups and messages added by the prompt a name that will not collide with a parameter name
// already in the form.
QString newUuidText() { return QUuid::createUuid().toString(); }

// An unset group flag counts as no, so a group qualifies only when its definition sets the flag
// and names the disclosure type. Such a group is treated as something the user answers, not just
// as a frame around its members.
bool isDisclosureDisplayGroup(const ui::param::def::Parameter& definition)
{
  const auto* group = std::get_if<ui::param::def::GroupSettings>(&definition.settings);
  return group && group->groupFlag.value_or(false) &&
         group->groupType.value_or(0) == ui::param::def::GroupSettings::kDisclosure;
}

bool isGroupDefinition(const ui::param::def::Parameter& definition)
{
  return std::holds_alternative<ui::param::def::GroupSettings>(definition.settings);
}

// Adds the names at every depth below the definition but not the definition's own name, which
// callers insert themselves when they need it.
void collectDescendants(const ui::param::def::Parameter& definition, QSet<QString>& names)
{
  for (const ParamHolder& member : definition.groupMembers()) {
    names.insert(member.parameter().name);
    collectDescendants(member.parameter(), names);
  }
}

// Depth first, a group's members after the group.
QList<const ui::param::def::Parameter*> flattened(const QList<ParamHolder>& list)
{
  // For example, A, G holding b and H, H holding c, then D gives A, G, b, H, c, D.
  // registerUserParameters depends on meeting a group before its members.
  QList<const ui::param::def::Parameter*> all;
  // A std::function rather than a plain lambda, because the walk has to call itself by name.
  std::function<void(const QList<ParamHolder>&)> walk = [&](const QList<ParamHolder>& level) {
    for (const ParamHolder& holder : level) {
      all << &holder.parameter();
      walk(holder.parameter().groupMembers());
    }
  };
  walk(list);
  return all;
}

// Describes the membership twice, as settings and as GUI type: members a and b are held as
// definitions and also written as "a%b". Both come from the same list, so they agree.
ui::param::def::Parameter groupDefinition(const QString& name, const QString& prompt,
                                          const QList<ParamHolder>& members)
{
  ui::param::def::GroupSettings group;
  group.groupType = ui::param::def::GroupSettings::kPlain;
  group.members = members;
  QStringList memberNames;
  for (const ParamHolder& member : members)
    memberNames << member.parameter().name;
  ui::param::def::Parameter definition(name, prompt, ui::param::def::kGroupKind, group);
  definition.guiType =
      Type(QStringLiteral("NAMEDGROUP"), {}, name, memberNames.join(QLatin1Char('%')), prompt, false);
  return definition;
}

} // namespace

DovTranslationParameterPrompt::DovTranslationParameterPrompt(DocumentController* controller,
                                                             DovSuperDoc* superDoc)
    : m_controller(controller), m_superDoc(superDoc)
{}

bool DovTranslationParameterPrompt::isStaticallyHidden(const ui::param::def::Parameter& definition)
{
  // Without a visibility property there is nothing that could hide the parameter.
  if (!definition.visibility)
    return false;
  // Condition clauses can change the visibility as other values change, so the definition alone
  // does not settle it. A condition without clauses counts as none.
  if (definition.condition && !definition.condition->clauses.isEmpty())
    return false;
  return definition.visibility->isHidden();
}

// Either the settings kind or the GUI type code is enough to make a password. Both are checked
// because this answer decides which values are kept out of the remembered defaults.
bool DovTranslationParameterPrompt::isPassword(const ui::param::def::Parameter& definition)
{
  if (definition.settings.index() == ui::param::def::kPasswordKind)
    return true;
  if (!definition.guiType)
    return false;
  const int code = definition.guiType->typeCode();
  return code == Type::kPassword || code == Type::kPasswordConfirm;
}

void DovTranslationParameterPrompt::defaultsContext(DovSuperDoc* superDoc, QString& context,
                                                    QStringList& keys)
{
  // Both results are cleared first, so without a workspace the caller gets an empty context and no
  // keys. Without a primary document the context is still set and only the keys stay empty.
  context.clear();
  keys.clear();
  if (!superDoc)
    return;
  // The path follows the prefix directly: a workspace at /data/a gives
  // "VEX_SAVE_TO_WORKSPACE/data/a". Using the absolute path keeps the context the same whatever
  // the current directory is.
  context =
      kSaveCheckBoxName + (superDoc->filePath.isEmpty() ? superDoc->workspaceTitle()
                                                        : QFileInfo(superDoc->filePath).absoluteFilePath());
  if (DovDoc* primary = superDoc->primaryDocument())
    if (GlobalParameterMgr* manager = primary->globalParameterMgr())
      keys = manager->getParameters(0);
}

QString DovTranslationParameterPrompt::savedDefaultsContextOf(DovSuperDoc* superDoc)
{
  DovDoc* primary = superDoc ? superDoc->primaryDocument() : nullptr;
  return primary ? primary->title() : QString();
}

bool DovTranslationParameterPrompt::globalParameterNeedsPrompt(GlobalParameterMgr* manager,
                                                               const QString& name, int mode,
                                                               const QSet<DovParameterOwner*>& owners)
{
  // A parameter is outside the run when it has owners but none of the run's owners refers to it;
  // one without owners is not outside. Groups differ: a group without owners is outside as well.
  const bool referenced = manager->ownerIsReferenced(name, owners);
  const bool hasOwners = manager->hasOwners(name);
  const bool outsideRun =
      manager->getIsGroupParameter(name) ? (!hasOwners || !referenced) : (hasOwners && !referenced);
  // Outside the run, or when only missing values are wanted, a parameter must be active and have
  // an empty resolved value to stay a candidate. In a partial run, a parameter the run refers to
  // is still offered when it already has the value 5, while one used only elsewhere with that
  // value is not.
  if ((outsideRun || mode == OnlyMissing) &&
      (!manager->isActive(name) || !manager->parameterValue(name, 2).isEmpty()))
    return false;
  return manager->anyOwnerEnabled(name);
}

bool DovTranslationParameterPrompt::run(const QList<DovParameterOwner*>& owners, int mode,
                                        DovSuperDocCompoundOperation*& operation)
{
  // Cleared before the first return, so the caller never reads a stale pointer, whichever way the
  // call ends.
  operation = nullptr;
  DovDoc* primary = m_superDoc ? m_superDoc->primaryDocument() : nullptr;
  m_manager = primary ? primary->globalParameterMgr() : nullptr;
  // Without a primary document or its parameter manager there is nothing to ask, which lets the
  // run go on rather than cancelling it.
  if (!m_manager)
    return true;
  QVEXSetCursorToWait();
  // The wait cursor set above has to be restored on this early return too, as the normal path does
  // it only further down.
  if (!m_controller->confirmIncompleteTransformers(owners)) {
    QVEXRestoreCursor();
    return false;
  }

  DovTranslationParameterContext context(m_manager);
  m_ownerSet = QSet<DovParameterOwner*>(owners.cbegin(), owners.cend());
  // Runs before the form is prepared, because hideParameters works from the hidden names and
  // qualifying groups gathered here.
  registerUserParameters(context, owners, mode);

  ui::param::model::Form form(m_manager->getQuery(0)->definition(), &context);
  hideParameters(form);
  form.removeUnreferencedHiddenParameters();
  for (const QString& name : form.parameterNames())
    if (ui::param::model::Parameter* parameter = form.parameterByName(name))
      parameter->setValue(m_manager->parameterValue(name, 1));
  // Wrapping takes in every top-level parameter the form has at this point. It must come before
  // the reader and server groups are added, or they would end up under the user parameters.
  wrapUserParameters(form);
  addInvalidDatasetParameters(context, form, owners);
  if (mode != OnlyMissing)
    addServerParameters(context, form);

  // The slow preparation is over; a dialog may follow, and it must not open under a wait cursor.
  QVEXRestoreCursor();
  // A plain group does not count as something to answer, so a form left with only hidden
  // parameters and empty frames opens no dialog. The run then continues without an operation.
  bool anyVisible = false;
  for (const QString& name : form.parameterNames()) {
    const ui::param::model::Parameter* parameter = form.parameterByName(name, true);
    if (parameter && !parameter->hidden() &&
        (!parameter->isGroup() || isDisclosureDisplayGroup(parameter->definition()))) {
      anyVisible = true;
      break;
    }
  }
  if (!anyVisible)
    return true;

  // Waits until all parameters are registered, since a reference can point to any other entry of
  // the same owner.
  rewriteMacroReferences(context, form);

  // The message explains the reader groups, so it goes in only when at least one was added. With a
  // user group at position 0 it takes position 1, after that group and ahead of the readers;
  // otherwise it takes position 0.
  if (m_ownerGroupCount > 0) {
    ui::param::def::MessageSettings message;
    const QString text =
        tr("The following reader/writers have invalid parameters. Please input a valid value "
           "for the parameters.");
    message.text = text;
    const QString name = newUuidText();
    ui::param::def::Parameter item(name, text, ui::param::def::kMessageKind, message);
    item.guiType = Type(QStringLiteral("NAMEDMESSAGE"), {}, name, QString(), text, false);
    form.insertParameter(item, QString(), m_userGroupName.isEmpty() ? 0 : 1, false);
  }
  if (form.parameterNames().isEmpty())
    return true;

  const QString savePrompt = tr("Save As Parameter Default Values");
  // These lines are parsed after the visibility check above, so the check box alone can never
  // cause a prompt.
  form.parseGuiLine(
      QStringLiteral("GUI NAMEDGROUP %1 %2 %3").arg(kSaveGroupName, kSaveCheckBoxName, savePrompt));
  form.parseGuiLine(QStringLiteral("GUI CHECKBOX %1 Yes%No %2").arg(kSaveCheckBoxName, savePrompt));
  // Anything but a yes keeps the answers outside the workspace.
  const QString saveSetting = primary->parameterValue(kSaveOnPromptAndRun, 2).trimmed();
  // "yes" and "true" tick the box in any letter case; an empty setting or any other text leaves it
  // unticked. This is only a starting value, because a check box state among the remembered
  // answers replaces it in applyDefaults.
  const bool saveByDefault = saveSetting.compare(kYes, Qt::CaseInsensitive) == 0 ||
                             saveSetting.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  if (ui::param::model::Parameter* check = form.parameterByName(kSaveCheckBoxName))
    check->setValue(saveByDefault ? kYes : kNo);

  QHash<QString, QString> answers;
  applyDefaults(form, answers);

  QVEXQueryDialog dialog(&form, DovApp::dialogParent());
  dialog.setObjectName(QStringLiteral("translationParameterDialog"));
  dialog.setWindowTitle(tr("Translation Parameter Values"));
  // Cancelling leaves the operation null and skips collectAnswers, so the dialog's values are
  // neither remembered nor written.
  if (dialog.exec() != QDialog::Accepted)
    return false;

  operation = collectAnswers(form, context, answers);
  return true;
}

void DovTranslationParameterPrompt::registerUserParameters(DovTranslationParameterContext& context,
                                                           const QList<DovParameterOwner*>&, int mode)
{
  const auto registerParameter = [&](const QString& name) {
    context.addTranslationParameter({m_manager, name, QString(), m_manager->supportsLocalization(name)});
  };
  const ui::param::def::Form& definitions = m_manager->getQuery(0)->definition();
  // The order of the tests matters. A hidden group puts its whole subtree into the hidden names,
  // so its members are skipped when their turn comes, and a parameter hidden by its definition
  // stays hidden even inside a qualifying group.
  for (const ui::param::def::Parameter* p : flattened(definitions.parameters)) {
    if (m_hiddenNames.contains(p->name))
      continue;
    if (isStaticallyHidden(*p)) {
      m_hiddenNames.insert(p->name);
      collectDescendants(*p, m_hiddenNames);
      continue;
    }
    // Members of a qualifying disclosure group are registered without a test of their own, so that
    // the group is offered complete.
    if (m_memberNames.contains(p->name)) {
      registerParameter(p->name);
      continue;
    }
    // Groups are registered in every mode. Only a qualifying disclosure group carries its members
    // along; the members of other groups are judged one by one.
    if (isGroupDefinition(*p)) {
      if (isDisclosureDisplayGroup(*p) &&
          (mode == WholeRun || globalParameterNeedsPrompt(m_manager, p->name, mode, m_ownerSet))) {
        m_qualifyingGroups.insert(p->name);
        collectDescendants(*p, m_memberNames);
      }
      registerParameter(p->name);
      continue;
    }
    if (mode == WholeRun || globalParameterNeedsPrompt(m_manager, p->name, mode, m_ownerSet))
      registerParameter(p->name);
    else
      m_hiddenNames.insert(p->name);
  }
}

void DovTranslationParameterPrompt::hideParameters(ui::param::model::Form& form)
{
  using ui::param::model::Parameter;
  for (const QString& name : std::as_const(m_hiddenNames))
    if (Parameter* parameter = form.parameterByName(name, true))
      parameter->setHidden(true, Parameter::kCaller);
  // Groups holding nothing but hidden members go too, until none is left.
  QSet<QString> hiddenGroups;
  // Hiding an inner group can make its outer group eligible. If A holds only B, and B only a
  // statically hidden x, a pass that meets A first hides just B, and the next pass hides A. Each
  // repeated pass has added a group to hiddenGroups, so the loop ends.
  for (bool changed = true; changed;) {
    changed = false;
    for (const QString& name : form.parameterNames()) {
      Parameter* group = form.parameterByName(name, true);
      if (!group || !group->isGroup() || hiddenGroups.contains(name) || m_qualifyingGroups.contains(name))
        continue;
      // Stays true for a group without members, which is therefore hidden too unless it is a
      // qualifying one.
      bool allHidden = true;
      for (const ParamHolder& member : group->definition().groupMembers())
        if (!isStaticallyHidden(member.parameter()) && !hiddenGroups.contains(member.parameter().name))
          allHidden = false;
      if (!allHidden)
        continue;
      group->setHidden(true, Parameter::kCaller);
      hiddenGroups.insert(name);
      changed = true;
    }
  }
}

// Puts all user parameters under one titled group when at least one visible top-level parameter is
// not inside a group. A disclosure group without members counts as such a parameter. If the top
// level holds only other groups, they stay as they are and m_userGroupName stays empty, which
// run() uses to place its message.
void DovTranslationParameterPrompt::wrapUserParameters(ui::param::model::Form& form)
{
  ui::param::def::Form definition = form.definition();
  bool wrap = false;
  for (const ParamHolder& holder : std::as_const(definition.parameters)) {
    const ui::param::def::Parameter& p = holder.parameter();
    if (isStaticallyHidden(p))
      continue;
    if (!isGroupDefinition(p) || (p.groupMembers().isEmpty() && isDisclosureDisplayGroup(p))) {
      wrap = true;
      break;
    }
  }
  if (!wrap)
    return;
  m_userGroupName = newUuidText();
  const ui::param::def::Parameter group =
      groupDefinition(m_userGroupName, tr("User Parameters"), definition.parameters);
  definition.parameters = {ParamHolder(group)};
  form.updateDefinition(definition);
}

void DovTranslationParameterPrompt::addInvalidDatasetParameters(DovTranslationParameterContext& context,
                                                                ui::param::model::Form& form,
                                                                const QList<DovParameterOwner*>& owners)
{
  for (DovParameterOwner* owner : owners) {
    auto* dataset = dynamic_cast<DatasetMgr*>(owner);
    if (!dataset || !dataset->isEnabled())
      continue;
    QString groupName;
    for (const QString& name : dataset->parameterNames()) {
      // A valid value needs no answer. An invalid one that refers to another parameter is passed
      // over, since typing a value here would replace the reference.
      if (!dataset->isInvalidValue(name) ||
          m_manager->getIsParameterReference(dataset->parameterValue(name, 0)))
        continue;
      const std::optional<ui::param::def::Parameter> definition = dataset->parameterDefinition(name);
      if (!definition)
        continue;
      const QString formName = context.addTranslationParameter({dataset, name, QString(), true});
      if (formName.isEmpty())
        continue;
      // The group is created with the first parameter that really goes in, so a reader without
      // anything to correct adds no empty frame and does not raise the counter.
      if (groupName.isEmpty()) {
        groupName = newUuidText();
        form.appendGroup(groupName, dataset->displayName(), {});
        ++m_ownerGroupCount;
      }
      // Works on a copy, which leaves the reader's definition unchanged. The definition and its
      // GUI type must both carry the form name, because the entry's value is later looked up under
      // that name.
      ui::param::def::Parameter copy = *definition;
      copy.name = formName;
      if (copy.guiType)
        copy.guiType->setName(formName);
      form.insertParameter(copy, groupName, -1, true);
      if (ui::param::model::Parameter* added = form.parameterByName(formName))
        added->setValue(dataset->parameterValue(name, 1));
    }
  }
}

void DovTranslationParameterPrompt::addServerParameters(DovTranslationParameterContext& context,
                                                        ui::param::model::Form& form)
{
  const QString groupName = newUuidText();
  form.appendGroup(groupName, tr("Referenced Vessen Parameters Missing Test Values"), {});
  const ui::param::def::Form& server = m_manager->getQuery(1)->definition();
  for (const ui::param::def::Parameter* p : flattened(server.parameters)) {
    // Groups are passed over because the flattened list brings up their members separately. What
    // remains must be referenced by the run's owners and resolve to an empty value.
    if (isGroupDefinition(*p) || !m_manager->ownerIsReferenced(p->name, m_ownerSet) ||
        !m_manager->parameterValue(p->name, 2).isEmpty())
      continue;
    ui::param::def::Parameter copy = *p;
    // The copy is made visible and loses its condition, so a parameter that its own definition
    // hides can still be answered here. The server's definition keeps both.
    ui::param::def::VisibilityProperty visible;
    visible.state = ui::param::def::VisibilityProperty::kShown;
    copy.visibility = visible;
    copy.condition.reset();
    const QString formName = context.addTranslationParameter(
        {m_manager, p->name, QString(), m_manager->supportsLocalization(p->name)});
    if (!formName.isEmpty())
      form.insertParameter(copy, groupName, -1, true);
  }
}

void DovTranslationParameterPrompt::rewriteMacroReferences(const DovTranslationParameterContext& context,
                                                           ui::param::model::Form& form)
{
  for (const TranslationParameterEntry& entry : context.entries()) {
    // Looked up again for each entry, because updateDefinition at the end of a turn may have
    // rebuilt the form's parameters.
    ui::param::model::Parameter* parameter = form.parameterByName(entry.promptName, true);
    if (!parameter)
      continue;
    const ui::param::def::Parameter& definition = parameter->definition();
    const auto kind = definition.settings.index();
    if ((kind != ui::param::def::kTableKind && kind != ui::param::def::kNumberKind) || !definition.guiType)
      continue;
    const QString before = definition.guiType->getConfigToken();
    QString config = before;
    // Matches the whole reference including its closing parenthesis, so renaming MIN changes
    // "$(MIN)" but leaves "$(MIN_X)" alone.
    const auto replaceReference = [&config](const QString& from, const QString& to) {
      config.replace(QStringLiteral("$(%1)").arg(from), QStringLiteral("$(%1)").arg(to));
    };
    // The names the definition refers to, and the owner's own macros among
    // them with their values as stored and as resolved.
    const QStringList referenced = m_manager->getGlobalParameterReferences(before);
    const QStringList ownNames = entry.owner->parameterNames();
    QSet<QString> renamed;
    // A reference to another registered parameter of the same owner follows
    // that parameter's form name (user parameters keep their names; a
    // reader's parameters are renamed).
    for (const QString& name : referenced) {
      QString formName;
      for (const TranslationParameterEntry& other : context.entries())
        if (other.owner == entry.owner && other.parameterName == name)
          formName = other.promptName;
      // For instance, if a reader's MIN is registered under the form name R_MIN, "$(MIN)" becomes
      // "$(R_MIN)" and follows what the user types there. Names handled here are noted so that the
      // next loop does not treat them again.
      if (!formName.isEmpty() && formName != name) {
        replaceReference(name, formName);
        renamed.insert(name);
      }
    }
    for (const QString& name : referenced) {
      // Only macros that belong to the owner are left for this loop; a parameter's reference to
      // itself is not touched.
      if (renamed.contains(name) || name == entry.parameterName || !ownNames.contains(name))
        continue;
      const QString stored = entry.owner->parameterValue(name, 0);
      QString userParameter;
      // If the owner's MIN is stored as a reference to the user parameter LIMIT, "$(MIN)" is
      // redirected to "$(LIMIT)". A value that is no such reference is handed to the form, already
      // resolved, as the macro's default.
      if (m_manager->getIsParameterReference(stored, &userParameter) && !userParameter.isEmpty()) {
        if (userParameter != name)
          replaceReference(name, userParameter);
      } else if (!form.parameterByName(name, true)) {
        // A parameter of the form gives its own value.
        form.setDefaultMacroValue(name, entry.owner->parameterValue(name, 2));
      }
    }
    // Skips the costly part for definitions without a renamed reference; default macro values set
    // above do not need it.
    if (config == before)
      continue;
    // The form's own definitions change, so that rebuilding the form (each
    // added line does) keeps the rewrite.
    ui::param::def::Form definitions = form.definition();
    if (ui::param::def::Parameter* copy = definitions.findParameterDefinition(entry.promptName)) {
      copy->setConfigString(config, true);
      form.updateDefinition(definitions);
    }
  }
}

QHash<QString, QString> DovTranslationParameterPrompt::valuesToRemember(const ui::param::model::Form& form,
                                                                        const QHash<QString, QString>& values)
{
  QHash<QString, QString> kept;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    // A value whose name has no parameter in the form is kept, as only a known parameter can be
    // recognised as a password.
    const ui::param::model::Parameter* parameter = form.parameterByName(it.key(), true);
    if (parameter && isPassword(parameter->definition()))
      continue;
    kept.insert(it.key(), it.value());
  }
  return kept;
}

QHash<QString, QString> DovTranslationParameterPrompt::workspaceValues(const ui::param::model::Form& form)
{
  // Only values: an empty one keeps nothing, and the check box is the
  // prompt's own, remembered with the answers.
  QHash<QString, QString> values = valuesToRemember(form, form.toDict(true));
  values.remove(kSaveCheckBoxName);
  // erase returns the iterator after the removed entry, so the loop moves on by itself only when
  // it keeps one.
  for (auto it = values.begin(); it != values.end();)
    it = it.value().isEmpty() ? values.erase(it) : std::next(it);
  return values;
}

void DovTranslationParameterPrompt::applyDefaults(ui::param::model::Form& form,
                                                  QHash<QString, QString>& answers)
{
  DefaultManager manager(kSaveCheckBoxName);
  // Read while the manager is still on the context shared by all workspaces, where collectAnswers
  // writes them. The switch to the workspace's context follows.
  answers = manager.getDefaultSetValues(DefaultManager::kVexObjDefaultSetId);
  QString workspaceContext;
  QStringList contextKeys;
  defaultsContext(m_superDoc, workspaceContext, contextKeys);
  form.setDefaultsContext(workspaceContext);
  manager.setContext(workspaceContext);
  // Stored before the remembered answers are put into the form, so the workspace's set receives
  // the workspace's values and not earlier answers.
  manager.updateDefaultSetValues(DefaultManager::kVexDefaultSetId, workspaceValues(form));
  // Remembered answers win; the workspace's own set is consulted only when there are none.
  if (answers.isEmpty()) {
    answers = manager.getValuesForPrimaryDefaultSet();
    if (answers.isEmpty() && rememberedDefaultsContext() != workspaceContext) {
      // Nothing kept for this workspace yet: its user parameters start from
      // the parameter defaults saved for the workspace, once per context.
      // Passwords are never copied.
      contextKeys.erase(std::remove_if(contextKeys.begin(), contextKeys.end(),
                                       [&form](const QString& name) {
                                         const ui::param::model::Parameter* p =
                                             form.parameterByName(name, true);
                                         return p && isPassword(p->definition());
                                       }),
                        contextKeys.end());
      DefaultManager::copyContext(savedDefaultsContextOf(m_superDoc), workspaceContext, contextKeys);
      answers = manager.getValuesForPrimaryDefaultSet();
      rememberedDefaultsContext() = workspaceContext;
    }
  }
  manager.setContext(kSaveCheckBoxName);
  if (!answers.isEmpty())
    form.setValues(answers);
}

DovSuperDocCompoundOperation*
DovTranslationParameterPrompt::collectAnswers(ui::param::model::Form& form,
                                              const DovTranslationParameterContext& context,
                                              QHash<QString, QString>& answers)
{
  QHash<QString, QString> values = form.toDict(false);
  auto* compound = new DovSuperDocCompoundOperation(m_superDoc);
  // Also true when the form has no check box value, because a missing entry reads as empty and not
  // as yes.
  const bool keepOutside = values.value(kSaveCheckBoxName) != kYes;
  if (values.contains(kSaveCheckBoxName)) {
    if (keepOutside) {
      // The new answers are merged over the old ones, so a parameter not shown this time keeps its
      // earlier answer: A=1 and B=2 followed by B=3 leaves A=1 and B=3.
      const QHash<QString, QString> remembered = valuesToRemember(form, values);
      for (auto it = remembered.cbegin(); it != remembered.cend(); ++it)
        answers.insert(it.key(), it.value());
    } else {
      // The values now go into the workspace, so earlier answers are dropped and would not
      // override them in the next prompt. Only the tick is remembered.
      answers = {{kSaveCheckBoxName, kYes}};
    }
    DefaultManager(kSaveCheckBoxName).updateDefaultSetValues(DefaultManager::kVexObjDefaultSetId, answers);
    // Removed before the comparison below, as the check box belongs to the prompt and to no
    // parameter owner.
    values.remove(kSaveCheckBoxName);
  }

  DovDoc* primary = m_superDoc->primaryDocument();
  for (const TranslationParameterEntry& entry : context.entries()) {
    const ui::param::model::Parameter* parameter = form.parameterByName(entry.promptName);
    // A value the user could not see is never written, even if the form still holds one.
    if (!parameter || !values.contains(entry.promptName) || parameter->hiddenForAnyReason(0xff))
      continue;
    const QString newValue = values.value(entry.promptName);
    const QString oldValue = entry.owner->parameterValue(entry.parameterName, 0);
    // The comparison is with the stored text, and an equal answer adds no operation. The old value
    // goes along with the new one so that the edit can be undone.
    if (newValue != oldValue)
      compound->addOperation(new DovParameterEditOperation(primary, entry.owner, entry.parameterName,
                                                           oldValue, newValue, false));
  }
  // Nothing changed: the compound is still owned here and must be deleted. The null result does
  // not stop the run.
  if (compound->operationCount() == 0) {
    delete compound;
    return nullptr;
  }
  // Handed over without being executed; from here on the caller owns it and the workspace is still
  // unchanged.
  if (keepOutside)
    return compound;
  // Executed as a single step under one title. Null is returned afterwards so that the caller does
  // not apply or delete an edit that has already taken effect.
  compound->execute(tr("Edit Translation Parameters"));
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
  return nullptr;
}
