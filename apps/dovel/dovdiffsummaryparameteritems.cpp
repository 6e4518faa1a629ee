/*
 * Builds the tree items for parameters that were added, deleted or modified between two compared
 * documents, together with the read-only widgets that show their definitions. Group items take a
 * change list and create one child per entry, handing each child the kind number that later
 * decides its heading and its view. When details are wanted, a child builds its widgets on demand,
 * and modified items then highlight the differences between the two sides. Items that use
 * definition editors remember the last ones created, so the properties dialog can only be handed
 * over after the views exist.
 */
#include "dovdiffsummaryparameteritems.h"

#include "basicdoveluicontext.h"
#include "dovdiffhighlight.h"
#include "dovdoc.h"
#include "dovmodeltypes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "edituserparameterdefault.h"
#include "globalparameteruicontext.h"

#include "qvexext/qvexdisclosuregroupbox.h"
#include "qvexext/qvexdocumentpropertieswidget.h"
#include "qvexext/qvexparameterdefinitioneditor.h"
#include "qvexext/qvexqueryview.h"
#include "ui/param/def/form.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/wksp/diff/documentutil.h"
#include "vexuicore/settingsmanager.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// Gives the free functions here a shared translation context. The context literal is part of the
// lookup key: if it changes without the translation files, the source text is shown instead.
QString tr(const char* text) { return QCoreApplication::translate("DovDiffSummaryParameterItems", text); }

QString displayTextOf(const ui::param::model::Parameter* parameter)
{
  if (!parameter)
    return {};
  // The two-argument arg fills both places in one pass, so a name that itself contains "%1" is not
  // substituted again. Name INPUT with caption Source Roads gives "[INPUT] Source Roads".
  return QStringLiteral("[%0] %1").arg(parameter->name(), parameter->captionNoColon());
}

bool parameterMatches(const ui::param::model::Parameter* parameter, const QString& filter)
{
  // A missing parameter matches nothing, not even an empty filter, whereas an empty filter accepts
  // every existing parameter because contains is true for an empty string.
  if (!parameter)
    return false;
  return parameter->name().contains(filter, Qt::CaseInsensitive) ||
         parameter->captionNoColon().contains(filter, Qt::CaseInsensitive);
}

GlobalParameterMgr* managerOf(const DovDoc& document) { return document.globalParameterMgr(); }

// Needs a non-null parameter, which both callers check first. The manager may be null. The editor
// is created without a parent widget and gets only a raw pointer to the context, which the calling
// item keeps in a unique_ptr.
QVEXParameterDefinitionEditor* definitionEditor(GlobalParameterUIContext* context,
                                                GlobalParameterMgr* manager,
                                                const ui::param::model::Parameter* parameter)
{
  const QString name = parameter->name();
  // The parameter counts as referenced only if the manager knows the name and reports at least one
  // owner for it. The order of the tests keeps a null manager from being dereferenced.
  const bool referenced = manager && manager->getIsParameter(name) && !manager->getOwners(name).isEmpty();
  auto* editor = new QVEXParameterDefinitionEditor(context);
  editor->setReadOnly(true);
  editor->setDefinition(parameter->definition(), referenced, {});
  editor->setConfigurationOpen(true);
  return editor;
}

// Stores the dialog's address as an untyped pointer in a property of the disclosure group. A
// reader must cast the void pointer back to DovDiffPropertiesDialog exactly, not to a base class.
// A null editor or an editor without a group is skipped.
void handDialogTo(QVEXParameterDefinitionEditor* editor, DovDiffPropertiesDialog* dialog)
{
  if (QVEXDisclosureGroupBox* group = editor ? editor->getDisclosureGroup() : nullptr)
    group->setProperty("vexPropertiesDialog", QVariant::fromValue(static_cast<void*>(dialog)));
}

// A read-only query view in a titleless box; the context lives as long as
// the view.
QWidget* boxedQueryView(ui::param::model::Form* form, ui::param::def::IUIContext* context,
                        QVEXQueryView*& view)
{
  view = new QVEXQueryView(form);
  view->setReadOnly(true);
  // QObject emits destroyed from its base destructor, after the view's own destructor body has
  // run, so the context is still there while that body executes. The context must therefore not be
  // deleted anywhere else.
  QObject::connect(view, &QObject::destroyed, [context] { delete context; });
  auto* box = new QGroupBox;
  auto* layout = new QVBoxLayout(box);
  // The layout is installed on the box, so adding the view makes it a child of the box. Whoever
  // takes the returned box gets the view with it, while the reference argument only lets the
  // caller reach the view for highlighting.
  layout->addWidget(view);
  return box;
}

// 0 a workspace, 1 the primary document of a custom transformer's own
// file, 2 a custom transformer inside a workspace.
int transformerTypeOf(const DovDoc& document)
{
  // The pointer form of the cast yields null for a plain workspace document instead of throwing.
  if (!dynamic_cast<const DovSubDoc*>(&document))
    return 0;
  // A sub-document without a parent falls through to 2, the same answer as for one that is not its
  // parent's primary document.
  const DovSuperDoc* super = document.parent();
  return super && super->primaryDocument() == &document ? 1 : 2;
}

// Sets at most one of the two reference arguments, depending on which sort of widget it builds,
// and leaves the other as the caller initialised it. The caller tells the cases apart by which
// pointer is non-null.
QWidget* metaParameterView(const DovDoc& document, const QString& name, QVEXQueryView*& queryView,
                           QVEXDocumentPropertiesWidget*& propertiesWidget)
{
  const QStringList keywords = document.documentPropertyKeywords();
  if (keywords.contains(name)) {
    auto* widget = new QVEXDocumentPropertiesWidget(name, transformerTypeOf(document), {}, false);
    // The widget receives the values of all property keywords, not just the one named.
    QHash<QString, QString> values;
    for (const QString& keyword : keywords)
      values.insert(keyword, document.parameterValue(keyword, UnpackResolved));
    widget->setData(values);
    widget->setReadOnly(true);
    propertiesWidget = widget;
    return widget;
  }
  QString defaultLine, guiLine, leadingLine;
  int changed = 1;
  document.getParameterGuiLines(name, defaultLine, guiLine, leadingLine, 1, &changed, false);
  // Without a GUI line there is nothing to build a form from, so the result is null and neither
  // reference argument is set.
  if (guiLine.isEmpty())
    return nullptr;
  // The form is parsed from lines in a fixed order: default, leading, then GUI line. Empty ones
  // are left out, so a parameter with a default but no leading line yields two lines.
  QStringList lines;
  if (!defaultLine.isEmpty())
    lines << defaultLine;
  if (!leadingLine.isEmpty())
    lines << leadingLine;
  lines << guiLine;
  auto* context = new BasicDovelUIContext(name, managerOf(document));
  auto* form = new ui::param::model::Form(lines, context);
  return boxedQueryView(form, context, queryView);
}

// Returns null when the document has no parameter manager or the manager has no definition under
// this name, and queryView then stays untouched.
QWidget* serverParameterView(const DovDoc& document, const QString& name, QVEXQueryView*& queryView)
{
  GlobalParameterMgr* manager = managerOf(document);
  if (!manager)
    return nullptr;
  const std::optional<ui::param::def::Parameter> definition = manager->parameterDefinition(name);
  if (!definition)
    return nullptr;
  ui::param::def::Form formDefinition;
  QHash<QString, QString> values;
  // Both formDefinition and values go in empty and are read afterwards, so this call has to come
  // before the form is built from them.
  editUserParameterDefault(*manager, name, formDefinition, values, *definition);
  auto* context = new GlobalParameterUIContext({}, manager, name);
  auto* form = new ui::param::model::Form(formDefinition, context);
  // Only parameters that have an entry in values are set; the others keep what the form gave them.
  for (const QString& parameterName : form->parameterNames())
    if (values.contains(parameterName))
      if (ui::param::model::Parameter* p = form->parameterByName(parameterName, true))
        p->setValue(values.value(parameterName));
  return boxedQueryView(form, context, queryView);
}

// Chooses the view by kind: 1 and 2 read from the document itself, 3 from its parameter manager.
// Kinds 0 and 4 give null. The reference arguments are not reset here, so callers must pass
// pointers that start as null.
QWidget* regularParameterView(int kind, const DovDoc& document, const QString& name,
                              QVEXQueryView*& queryView, QVEXDocumentPropertiesWidget*& propertiesWidget)
{
  if (kind == 1 || kind == 2)
    return metaParameterView(document, name, queryView, propertiesWidget);
  if (kind == 3)
    return serverParameterView(document, name, queryView);
  return nullptr;
}

} // namespace

// This is the key to the kind numbers used throughout: the same value picks the heading here and
// the view in regularParameterView. A number outside 0 to 4 gives an empty heading.
QString parameterGroupText(int kind)
{
  switch (kind) {
  case 0:
    return tr("Parameters");
  case 1:
    return tr("Workspace Parameters");
  case 2:
    return tr("Transformer Parameters");
  case 3:
    return tr("Vessen Parameters");
  case 4:
    return tr("User Parameters");
  default:
    return {};
  }
}

// --- added or deleted

DovDiffSummaryAddDeleteParameterItem::DovDiffSummaryAddDeleteParameterItem(
    const ui::param::model::Parameter* parameter, int kind, GlobalParameterMgr* manager,
    DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(displayTextOf(parameter)), m_kind(kind), m_parameter(parameter),
      m_manager(manager)
{}

DovDiffSummaryAddDeleteParameterItem::~DovDiffSummaryAddDeleteParameterItem() = default;

bool DovDiffSummaryAddDeleteParameterItem::matchesName(const QString& filter) const
{
  return parameterMatches(m_parameter, filter);
}

// Only user parameters, kind 4, have a view here; for other kinds or a missing parameter the
// result is null.
QWidget* DovDiffSummaryAddDeleteParameterItem::createPropertyView()
{
  if (m_kind != 4 || !m_parameter)
    return nullptr;
  // Created on first use and then reused by each later editor, since the item owns it and the
  // editors only point to it.
  if (!m_context)
    m_context = std::make_unique<GlobalParameterUIContext>(QList<vxw::AttributeDef>(), m_manager, QString());
  m_lastEditor = definitionEditor(m_context.get(), m_manager, m_parameter);
  return m_lastEditor;
}

// Reaches only the editor from the latest createPropertyView call, so that call must come first.
void DovDiffSummaryAddDeleteParameterItem::setPropertiesDialog(DovDiffPropertiesDialog* dialog)
{
  handDialogTo(m_lastEditor, dialog);
}

QString DovDiffSummaryAddDeleteParameterItem::parameterName() const
{
  return m_parameter ? m_parameter->name() : QString();
}

// --- modified workspace, transformer or server parameter

DovDiffSummaryModifiedParameterItem::DovDiffSummaryModifiedParameterItem(
    const ui::wksp::diff::RegularParameterChange& change, int kind, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(displayTextOf(change.before)), m_kind(kind), m_change(change)
{}

bool DovDiffSummaryModifiedParameterItem::matchesName(const QString& filter) const
{
  return parameterMatches(m_change.before, filter);
}

void DovDiffSummaryModifiedParameterItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  const ui::wksp::diff::DocumentRef& ref = docDiff(this);
  QVEXQueryView* queryBefore = nullptr;
  QVEXQueryView* queryAfter = nullptr;
  QVEXDocumentPropertiesWidget* propertiesBefore = nullptr;
  QVEXDocumentPropertiesWidget* propertiesAfter = nullptr;
  // Each side is looked up in its own document under its own name, so the two views show the state
  // before and after independently.
  before = regularParameterView(m_kind, ui::wksp::diff::documentBefore(ref), m_change.before->name(),
                                queryBefore, propertiesBefore);
  after = regularParameterView(m_kind, ui::wksp::diff::documentAfter(ref), m_change.after->name(), queryAfter,
                               propertiesAfter);
  // Highlighting needs the same sort of view on both sides. If one side gave a query view and the
  // other a properties widget or nothing, the views are still returned, just unmarked.
  if (queryBefore && queryAfter)
    highlightChangedParameter(m_change.before, queryBefore, m_change.after, queryAfter, true, false);
  else if (propertiesBefore && propertiesAfter)
    highlightDocumentProperty(m_change.before->name(), propertiesBefore, propertiesAfter);
}

// Ranges from 0 to 2: a changed caption alone counts 1, a changed value and caption count 2.
int DovDiffSummaryModifiedParameterItem::changeCount() const
{
  return (m_change.valueChange ? 1 : 0) + (m_change.captionChange ? 1 : 0);
}

QString DovDiffSummaryModifiedParameterItem::parameterName() const
{
  return m_change.before ? m_change.before->name() : QString();
}

GlobalParameterMgr* DovDiffSummaryModifiedParameterItem::parameterManager() const
{
  return managerOf(ui::wksp::diff::documentBefore(docDiff(this)));
}

// --- modified user parameter

DovDiffSummaryModifiedUserParameterItem::DovDiffSummaryModifiedUserParameterItem(
    const ui::wksp::diff::ModifiedUserParameter& change, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_text(displayTextOf(change.before)), m_change(change)
{
  // The lookup starts from this item, so it is done in the body, after the base class has received
  // the parent.
  const ui::wksp::diff::DocumentRef& ref = docDiff(this);
  m_managerBefore = managerOf(ui::wksp::diff::documentBefore(ref));
  m_managerAfter = managerOf(ui::wksp::diff::documentAfter(ref));
}

DovDiffSummaryModifiedUserParameterItem::~DovDiffSummaryModifiedUserParameterItem() = default;

bool DovDiffSummaryModifiedUserParameterItem::matchesName(const QString& filter) const
{
  return parameterMatches(m_change.before, filter);
}

void DovDiffSummaryModifiedUserParameterItem::createPropertyViews(QWidget*& before, QWidget*& after)
{
  // If either side is missing, both output pointers keep the values the caller gave them.
  if (!m_change.before || !m_change.after)
    return;
  // Each side has its own context because each is bound to the parameter manager of its own
  // document. Both are kept for later calls.
  if (!m_contextBefore)
    m_contextBefore =
        std::make_unique<GlobalParameterUIContext>(QList<vxw::AttributeDef>(), m_managerBefore, QString());
  if (!m_contextAfter)
    m_contextAfter =
        std::make_unique<GlobalParameterUIContext>(QList<vxw::AttributeDef>(), m_managerAfter, QString());
  m_lastBefore = definitionEditor(m_contextBefore.get(), m_managerBefore, m_change.before);
  m_lastAfter = definitionEditor(m_contextAfter.get(), m_managerAfter, m_change.after);
  before = m_lastBefore;
  after = m_lastAfter;
  // Test tools find the configuration sections by this name.
  if (ui::core::SettingsManager::instance()->testEnvironment)
    for (QVEXParameterDefinitionEditor* editor : {m_lastBefore, m_lastAfter})
      if (QVEXDisclosureGroupBox* group = editor->getDisclosureGroup())
        group->setObjectName(QStringLiteral("Configuration"));
  // Runs last because it works on both finished editors.
  highlightDefinitionDifferences(m_change.properties, m_lastBefore, m_lastAfter);
}

// Counts each property that holds a difference, from 0 to 8. A parameter whose prompt and required
// flag changed gives 2.
int DovDiffSummaryModifiedUserParameterItem::changeCount() const
{
  const auto& p = m_change.properties;
  return int(p.value.has_value()) + int(p.prompt.has_value()) + int(p.defaultValue.has_value()) +
         int(p.published.has_value()) + int(p.required.has_value()) + int(p.attributeAssignment.has_value()) +
         int(p.configuration.has_value()) + int(p.conditionalVisibility.has_value());
}

void DovDiffSummaryModifiedUserParameterItem::setPropertiesDialog(DovDiffPropertiesDialog* dialog)
{
  if (!m_lastBefore || !m_lastAfter)
    return;
  handDialogTo(m_lastBefore, dialog);
  handDialogTo(m_lastAfter, dialog);
}

// Reports the name from the after side, whereas searchKey, the name filter and the display text
// use the before side.
QString DovDiffSummaryModifiedUserParameterItem::parameterName() const
{
  return m_change.after ? m_change.after->name() : QString();
}

QString DovDiffSummaryModifiedUserParameterItem::searchKey() const
{
  return m_change.before ? m_change.before->name() : QString();
}

// --- groups

DovDiffSummaryAddedParametersItem::DovDiffSummaryAddedParametersItem(
    int kind, const QList<ui::wksp::diff::FormParameter>& added, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_kind(kind)
{
  // Added parameters exist only in the later document, so its manager has to resolve them; the
  // deleted group takes the manager of the earlier one for the same reason.
  GlobalParameterMgr* manager = managerOf(ui::wksp::diff::documentAfter(docDiff(this)));
  for (const ui::param::model::Parameter* p : added)
    appendChild(new DovDiffSummaryAddDeleteParameterItem(p, kind, manager, this));
}

QString DovDiffSummaryAddedParametersItem::text() const { return parameterGroupText(m_kind); }

DovDiffSummaryDeletedParametersItem::DovDiffSummaryDeletedParametersItem(
    int kind, const QList<ui::wksp::diff::FormParameter>& deleted, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_kind(kind)
{
  GlobalParameterMgr* manager = managerOf(ui::wksp::diff::documentBefore(docDiff(this)));
  for (const ui::param::model::Parameter* p : deleted)
    appendChild(new DovDiffSummaryAddDeleteParameterItem(p, kind, manager, this));
}

QString DovDiffSummaryDeletedParametersItem::text() const { return parameterGroupText(m_kind); }

DovDiffSummaryModifiedParametersItem::DovDiffSummaryModifiedParametersItem(
    int kind, const QList<ui::wksp::diff::RegularParameterChange>& modified, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent), m_kind(kind)
{
  for (const auto& change : modified)
    appendChild(new DovDiffSummaryModifiedParameterItem(change, kind, this));
}

QString DovDiffSummaryModifiedParametersItem::text() const
{
  // Kind 4 gives an empty heading here although parameterGroupText knows it, because modified user
  // parameters have a group class of their own.
  return m_kind >= 0 && m_kind <= 3 ? parameterGroupText(m_kind) : QString();
}

DovDiffSummaryModifiedUserParametersItem::DovDiffSummaryModifiedUserParametersItem(
    const QList<ui::wksp::diff::ModifiedUserParameter>& modified, DovDiffSummaryItem* parent)
    : DovDiffSummaryItem(parent)
{
  for (const auto& change : modified)
    appendChild(new DovDiffSummaryModifiedUserParameterItem(change, this));
}

QString DovDiffSummaryModifiedUserParametersItem::text() const { return tr("User Parameters"); }
