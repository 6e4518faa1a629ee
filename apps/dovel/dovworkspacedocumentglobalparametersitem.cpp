#include "dovworkspacedocumentglobalparametersitem.h"

#include "qvexdeploymentparametercreatoraction.h"
#include "qvexext/qvexparameter.h"
#include "qvexservermanager.h"

#include "copyglobalparameteraction.h"
#include "deleteuserparameteraction.h"
#include "deploymentparameteraddoperation.h"
#include "deploymentparameterdeletealllocaloverridesaction.h"
#include "deploymentparameterdeletelocaloverrideaction.h"
#include "deploymentparameterlocaloverrideaction.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovworkspacedocumentconnectionsitem.h"
#include "dovworkspacedocumentparameteritem.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumentshowresourcerefsaction.h"
#include "duplicateglobalparameteraction.h"
#include "editfeaturetypesdefinitionaction.h"
#include "editglobalparametersaction.h"
#include "edituserparameterdefaultaction.h"
#include "manageuserparametersaction.h"
#include "pasteglobalparameteraction.h"
#include "replaceparameteraction.h"
#include "showallusagesaction.h"
#include "userparameterapplytoaction.h"
#include "userparametermoveupdownaction.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmodeltypes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/def/form.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/tooltip.h"
#include "vexuicore/text.h"

#include <QFont>
#include <QMenu>

namespace {

// "Apply to..." is for parameters that hold a value: not for messages,
// nor for plain groups of one.
bool offersApplyTo(GlobalParameterMgr* globals, const QString& name)
{
  const auto definition = globals->parameterDefinition(name);
  if (!definition)
    return false;
  if (std::holds_alternative<ui::param::def::MessageSettings>(definition->settings))
    return false;
  if (const auto* group = std::get_if<ui::param::def::GroupSettings>(&definition->settings))
    return group->groupFlag.value_or(false) || group->groupCount.value_or(0) > 1;
  return true;
}

QList<GlobalParameterRecord> recordsOf(const DovDoc* document)
{
  GlobalParameterMgr* globals = document ? document->globalParameterMgr() : nullptr;
  return globals ? globals->records() : QList<GlobalParameterRecord>();
}

// The manager's texts go into rich-text tool tips: show them as typed.
QString escaped(const QString& text) { return text.toHtmlEscaped(); }

// Keeps a tool-tip line from breaking inside a name, a path or a value;
// the text itself is shown as typed, never as markup.
QString escapeTooltipText(const QString& text)
{
  QString result = text.toHtmlEscaped();
  result.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
  result.replace(QLatin1Char('/'), QLatin1String("&#8288;/&#8288;"));
  result.replace(QLatin1Char('-'), QLatin1String("&#8209;"));
  return result;
}

// A deployment parameter just made on the server is shown and saved only
// once the workspace holds it: it is taken in as one undoable step.
void takeIntoWorkspace(DovDoc* document, const QString& name)
{
  GlobalParameterMgr* globals = document ? document->globalParameterMgr() : nullptr;
  if (!globals || globals->getParameterKind(name) >= 0)
    return;
  (new DeploymentParameterAddOperation(document, {name}))
      ->execute(QObject::tr("Add deployment parameter \"%1\"").replace(QLatin1String("%1"), name));
}

// The creator of the navigator's entries: what it makes on the server comes
// into the document.
QVEXDeploymentParameterCreatorAction* creatorFor(DovDoc* document, const QString& parameter, QObject* parent)
{
  auto* creator = new QVEXDeploymentParameterCreatorAction(QVEXServerManager::instance(), parameter, parent);
  QObject::connect(creator, &QVEXDeploymentParameterCreatorAction::parameterCreated, creator,
                   [document](const QString& name) { takeIntoWorkspace(document, name); });
  return creator;
}

class NoChildUserParametersItem : public DovWorkspaceDocumentItem
{
public:
  using DovWorkspaceDocumentItem::DovWorkspaceDocumentItem;
  int childCount() const override { return 0; }
  void createChildren() override {}
  QString name() const override { return QObject::tr("Group has no parameters"); }
  Qt::ItemFlags flags() const override { return Qt::NoItemFlags; }
};

class UnreferencedParametersItem : public DovWorkspaceDocumentItem
{
public:
  UnreferencedParametersItem(DovDoc* document, GlobalParameterKind kind, const QStringList& names,
                             DovWorkspaceDocumentItem* parent)
      : DovWorkspaceDocumentItem(parent), m_document(document), m_kind(kind), m_names(names)
  {
    m_options.referencesSuppressed = true;
  }
  int childCount() const override { return int(m_names.size()); }
  void createChildren() override
  {
    for (const QString& n : m_names)
      appendChild(new DovWorkspaceDocumentGlobalParameterItem(m_document, m_kind, n, &m_options, this));
  }
  QString name() const override { return QObject::tr("Unreferenced"); }
  // Shown as the group it belongs to.
  QIcon icon() const override;

private:
  DovDoc* m_document;
  GlobalParameterKind m_kind;
  QStringList m_names;
  DovWorkspaceDocumentRootOptions m_options;
};

qvexres::Icon kindIcon(GlobalParameterKind kind)
{
  switch (kind) {
  case ServerParameterKind:
    return qvexres::Icon::kVessenParameter;
  case DeploymentParameterKind:
    return qvexres::Icon::kDeploymentParameter;
  default:
    return qvexres::Icon::kUserParameter;
  }
}

QIcon UnreferencedParametersItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(kindIcon(m_kind));
}

} // namespace

DovWorkspaceDocumentGlobalParametersItem::DovWorkspaceDocumentGlobalParametersItem(
    DovDoc* document, GlobalParameterKind kind, const DovWorkspaceDocumentRootOptions* options,
    bool splitUnreferenced, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_kind(kind), m_options(options)
{
  GlobalParameterMgr* globals = document->globalParameterMgr();
  for (const GlobalParameterRecord& r : recordsOf(document)) {
    if (r.kind != int(kind) || !r.group.isEmpty())
      continue;
    // A parameter the workspace holds is listed, also one that nothing uses
    // and that the server does not answer for (not connected, or gone
    // there): its status says so, and it can be made there again.
    if (!splitUnreferenced || r.isGroup || !globals || globals->hasOwners(r.name))
      m_names.append(r.name);
    else
      m_unreferenced.append(r.name);
  }
  // The user's own order stays (it is what Move Up and Down change); the
  // server's parameters are listed by name.
  if (kind != UserParameterKind) {
    ui::core::sortStringList(m_names, 0);
    ui::core::sortStringList(m_unreferenced, 0);
  }
}

void DovWorkspaceDocumentGlobalParametersItem::createChildren()
{
  for (const QString& n : m_names)
    appendChild(new DovWorkspaceDocumentGlobalParameterItem(m_document, m_kind, n, m_options, this));
  if (!m_unreferenced.isEmpty())
    appendChild(new UnreferencedParametersItem(m_document, m_kind, m_unreferenced, this));
}

QString DovWorkspaceDocumentGlobalParametersItem::name() const
{
  switch (m_kind) {
  case ServerParameterKind:
    return QObject::tr("Vessen Parameters");
  case DeploymentParameterKind:
    return QObject::tr("Deployment Parameters");
  default:
    return QObject::tr("User Parameters");
  }
}

QString DovWorkspaceDocumentGlobalParametersItem::countSuffix() const
{
  // Counts parameters, not rows: the "Unreferenced" row counts as what it
  // holds.
  int n = childCount();
  if (n > 0 && !m_unreferenced.isEmpty())
    n += int(m_unreferenced.size()) - 1;
  return n > 0 ? QStringLiteral(" (%1)").arg(n) : QString();
}

QStringList DovWorkspaceDocumentGlobalParametersItem::invalidParameterTexts() const
{
  QStringList texts;
  if (m_kind != DeploymentParameterKind)
    return texts;
  // Read afresh: the server's connection comes and goes while the tree
  // stands.
  auto* self = const_cast<DovWorkspaceDocumentGlobalParametersItem*>(this);
  for (int i = 0; i < childCount(); ++i)
    if (auto* item = dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(self->child(i)))
      if (const QString status = item->statusText(); !status.isEmpty())
        texts.append(status);
  return texts;
}

QString DovWorkspaceDocumentGlobalParametersItem::toolTip() const
{
  const int invalid = int(invalidParameterTexts().size());
  if (invalid > 0)
    return QObject::tr("%1 Deployment Parameters in this workspace are invalid").arg(invalid);
  return DovWorkspaceDocumentItem::toolTip();
}

QIcon DovWorkspaceDocumentGlobalParametersItem::icon() const
{
  if (m_kind == DeploymentParameterKind && !invalidParameterTexts().isEmpty())
    return QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameterError);
  return QVEXResourceManager::getResourceIcon(kindIcon(m_kind));
}

QMenu* DovWorkspaceDocumentGlobalParametersItem::contextMenu()
{
  auto* menu = new QMenu;
  const bool main = m_document->parent() && m_document->parent()->mainDocument() == m_document;
  if (!isReadOnly()) {
    if (m_kind == UserParameterKind) {
      if (DovSuperDocView* view = superDocView())
        menu->addAction(new ManageUserParametersAction(view, menu));
      menu->addSeparator();
      menu->addAction(new EditGlobalParametersAction(m_document->globalParameterMgr(), QString(), menu));
      menu->addSeparator();
      menu->addAction(new PasteGlobalParameterAction(m_document, QString(), menu));
    } else if (m_kind == DeploymentParameterKind && main) {
      QVEXServerManager* server = QVEXServerManager::instance();
      if (server->canCreateDeploymentParams()) {
        menu->addAction(creatorFor(m_document, QString(), menu));
        menu->addSeparator();
      }
      QStringList local;
      for (const QString& n : m_names + m_unreferenced)
        if (DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(m_document, n))
          local.append(n);
      if (!local.isEmpty())
        menu->addAction(new DeploymentParameterDeleteAllLocalOverridesAction(m_document, local, menu));
    }
  }
  DovNavigatorView* navigator = DovApp::mainWindow() ? DovApp::mainWindow()->navigatorView() : nullptr;
  auto* usages = new ShowAllUsagesAction(navigator && navigator->showAllUsages(), menu);
  if (navigator)
    QObject::connect(usages, &ShowAllUsagesAction::showAllUsagesChanged, navigator,
                     &DovNavigatorView::setShowAllUsages);
  menu->addAction(usages);
  return menu;
}

DovWorkspaceDocumentGlobalParameterItem::DovWorkspaceDocumentGlobalParameterItem(
    DovDoc* document, GlobalParameterKind kind, const QString& name,
    const DovWorkspaceDocumentRootOptions* options, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_document(document), m_kind(kind), m_name(name), m_options(options)
{
  GlobalParameterMgr* globals = document->globalParameterMgr();
  m_missing = !globals || !(globals->getIsParameter(name) || globals->getIsGroupParameter(name));
  if (options && !options->referencesSuppressed)
    m_showReferences = options->showAllUsages || options->shownParameterReferences.value(kind).contains(name);
  // The parameter as the manager's form of its kind holds it.
  ui::param::model::Form* query = m_missing ? nullptr : globals->getQuery(kind);
  const ui::param::model::Parameter* held = query ? query->parameterByName(name, true) : nullptr;
  const std::optional<ui::param::def::Parameter> definition =
      held ? std::optional<ui::param::def::Parameter>(held->definition()) : std::nullopt;
  if (!definition) {
    // A name the workspace refers to but no longer defines.
    m_missing = true;
    m_displayText = QStringLiteral("[%1] %2").arg(name, QObject::tr("<missing>"));
    m_toolTip = escaped(QObject::tr("The parameter '%1' does not exist in this workspace.").arg(name));
    m_icon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameterError);
    m_showReferences = false;
    return;
  }
  m_isGroup = globals->getIsGroupParameter(name);
  if (m_isGroup)
    for (const GlobalParameterRecord& r : globals->records())
      if (r.group == name)
        m_members.append(r.name);

  // The value goes through a form of its own so that the parameter model
  // writes it as it writes it everywhere else. The primary document's
  // value wins where it has one (a custom transformer's parameter that the
  // workspace sets).
  ui::param::def::Form one;
  one.parameters.append(ui::param::def::ParamHolder(*definition));
  ui::param::model::Form form(one);
  if (!globals->supportsLocalization(name))
    form.setLocalize(false);
  ui::param::model::Parameter* parameter = form.parameterByName(name, true);
  GlobalParameterMgr* valueSource = globals;
  if (DovSuperDoc* super = document->parent())
    if (DovDoc* primary = super->primaryDocument())
      if (GlobalParameterMgr* primaryGlobals = primary->globalParameterMgr();
          primaryGlobals && primaryGlobals->getIsParameter(name))
        valueSource = primaryGlobals;
  if (parameter)
    parameter->setValue(valueSource->parameterValue(name, 1));
  auto generator = ui::param::model::ToolTip::createTooltipGenerator(parameter);
  const QString shortText = generator->shortValueText();
  const bool caption = generator->showCaption() && parameter && !parameter->captionAddColon().isEmpty();
  const QString captionColon = caption ? parameter->captionAddColon() : QString();

  if (kind != DeploymentParameterKind) {
    if (m_isGroup) {
      // A group holds no value of its own to show: its caption stands in.
      const QString label = !shortText.isEmpty() ? shortText
                            : parameter && !parameter->captionNoColon().isEmpty()
                                ? parameter->captionNoColon()
                                : name;
      m_displayText = QStringLiteral("%1 (%2)").arg(label).arg(m_members.size());
    } else {
      m_displayText = QStringLiteral("[%1] ").arg(name);
      if (caption)
        m_displayText += captionColon + QLatin1Char(' ');
      m_displayText += shortText;
    }
    m_icon = kind == ServerParameterKind
                 ? QVEXResourceManager::getResourceIcon(qvexres::Icon::kVessenParameter)
                 : QVEXParameter::icon(parameter && parameter->isPrivate() ? 2 : 3);
    const bool optional = parameter && parameter->optional();
    m_toolTip = escapeTooltipText(ui::core::makePrompt(QObject::tr("Parameter Name")) + QLatin1Char(' ') +
                                  name + QLatin1Char(' ') +
                                  (optional ? QObject::tr("[optional]") : QObject::tr("[required]"))) +
                QStringLiteral("<br>");
    if (caption)
      m_toolTip += escapeTooltipText(captionColon + QLatin1Char(' '));
    // The caption is written once, above; the description gives the whole
    // value (the row shows it shortened), as text.
    generator->setShowCaption(false);
    m_toolTip += generator->htmlDescription(
        ui::core::truncateAddEllipsis(valueSource->parameterValue(name, 1), 400).toHtmlEscaped(), QString());
    // A group lists its members instead of its users.
    if (!m_members.isEmpty())
      m_showReferences = false;
    return;
  }

  // Deployment parameters: what the server says about one comes first
  // (disconnected, or missing there); a local value is shown as such.
  const QString status = statusText();
  const bool local = DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(document, name);
  m_displayText = ui::core::makePrompt(name) + QLatin1Char(' ') +
                  (local ? shortText + QLatin1Char(' ') + QObject::tr("[local value]")
                         : (status.isEmpty() ? shortText : status));
  m_icon = !status.isEmpty() ? QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameterError)
                             : QVEXParameter::icon(local ? 5 : 4);
  m_toolTip =
      QStringLiteral("<b></b>") +
      escapeTooltipText(ui::core::makePrompt(QObject::tr("Deployment Parameter Name")) + QLatin1Char(' ')) +
      escaped(name) + QStringLiteral("<br>");
  if (!status.isEmpty()) {
    const QString url = QVEXServerManager::instance()->getConnectedServerUrl();
    m_toolTip += url.isEmpty() ? escapeTooltipText(QObject::tr("Please connect to Vessen"))
                               : escapeTooltipText(QObject::tr("Parameter not found on")) +
                                     QStringLiteral("<br>") + escapeTooltipText(url);
    return;
  }
  // The values themselves are named in the tool tip: the server's one
  // beside a local one.
  const auto valueLine = [&](const QString& label, const QString& value) {
    return escapeTooltipText(ui::core::makePrompt(label) + QLatin1Char(' ') + value);
  };
  if (local) {
    m_toolTip += valueLine(QObject::tr("Local Value"), shortText);
    if (parameter) {
      parameter->setValue(definition->defaultValue ? definition->defaultValue->toString() : QString());
      m_toolTip +=
          QStringLiteral("<br>") + valueLine(QObject::tr("Vessen Value"), generator->shortValueText());
    }
  } else {
    m_toolTip += valueLine(QObject::tr("Value"), shortText);
  }
}

QString DovWorkspaceDocumentGlobalParameterItem::statusText() const
{
  if (m_kind != DeploymentParameterKind)
    return {};
  if (QVEXServerManager::instance()->connectedState() != 2)
    return QObject::tr("<disconnected>");
  GlobalParameterMgr* globals = m_document->globalParameterMgr();
  return globals && globals->isMissingDeploymentParameter(m_name) ? QObject::tr("<missing>") : QString();
}

int DovWorkspaceDocumentGlobalParameterItem::childCount() const
{
  return (m_isGroup && m_members.isEmpty() ? 1 : 0) + int(m_members.size()) + (m_showReferences ? 1 : 0);
}

void DovWorkspaceDocumentGlobalParameterItem::createChildren()
{
  if (m_isGroup && m_members.isEmpty())
    appendChild(new NoChildUserParametersItem(this));
  for (const QString& member : m_members)
    appendChild(new DovWorkspaceDocumentGlobalParameterItem(m_document, m_kind, member, m_options, this));
  if (m_showReferences)
    appendChild(new DovWorkspaceDocumentReferenceResourceItem(m_document, m_name, 5, this));
}

Qt::ItemFlags DovWorkspaceDocumentGlobalParameterItem::flags() const
{
  Qt::ItemFlags f = DovWorkspaceDocumentItem::flags() | Qt::ItemIsDragEnabled;
  if (m_isGroup)
    f |= Qt::ItemIsDropEnabled;
  return f;
}

bool DovWorkspaceDocumentGlobalParameterItem::isOnResultPath() const
{
  if (m_options && m_options->showAllUsages)
    return false;
  return DovWorkspaceDocumentItem::isOnResultPath();
}

void DovWorkspaceDocumentGlobalParameterItem::onDoubleClicked()
{
  if (isReadOnly() || m_missing || m_isGroup)
    return;
  const bool main = m_document->parent() && m_document->parent()->mainDocument() == m_document;
  if (m_kind == DeploymentParameterKind) {
    if (main) {
      DeploymentParameterLocalOverrideAction action(m_document, m_name, nullptr);
      action.onTriggered();
    }
    return;
  }
  EditUserParameterDefaultAction action(m_document, m_name, QString(), nullptr);
  action.onTriggered();
}

bool DovWorkspaceDocumentGlobalParameterItem::copyToClipboard()
{
  if (m_missing)
    return false;
  CopyGlobalParameterAction action(m_document, {m_name}, nullptr);
  action.onTriggered();
  return true;
}

QMenu* DovWorkspaceDocumentGlobalParameterItem::contextMenu()
{
  auto* menu = new QMenu;
  DovDoc* doc = m_document;
  const QString name = m_name;
  if (m_missing) {
    // Says why nothing can be done with it, rather than offering commands
    // that would fail.
    QAction* why = menu->addAction(QObject::tr("'%1' is not defined in this workspace").arg(name));
    why->setEnabled(false);
    return menu;
  }
  GlobalParameterMgr* globals = doc->globalParameterMgr();
  const bool main = doc->parent() && doc->parent()->mainDocument() == doc;
  const bool suppressed = m_options && m_options->referencesSuppressed;
  const bool commands = !isReadOnly() && !(m_kind == ServerParameterKind && !main);
  if (commands) {
    if (!m_isGroup && m_kind != DeploymentParameterKind) {
      auto* edit = new EditUserParameterDefaultAction(doc, name, QString(), menu);
      QFont bold = edit->font();
      bold.setWeight(QFont::Bold);
      edit->setFont(bold);
      menu->addAction(edit);
    }
    const int scope = globals->getScope(name);
    if (scope == 0 || scope == 1) {
      menu->addAction(new EditGlobalParametersAction(globals, name, menu));
      menu->addSeparator();
      if (globals->isParmFeatureTypesToRead(name))
        menu->addAction(new EditFeatureTypesDefinitionAction(doc, name, menu));
      if (DovSuperDocView* view = superDocView())
        menu->addAction(new ManageUserParametersAction(view, name, menu));
      menu->addSeparator();
      auto* group = dynamic_cast<DovWorkspaceDocumentGlobalParametersItem*>(parent());
      if (group || dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(parent())) {
        const int r = row();
        auto* up = new UserParameterMoveUpDownAction(doc, name, true, menu);
        if (group && r == 0)
          up->setEnabled(false);
        menu->addAction(up);
        auto* down = new UserParameterMoveUpDownAction(doc, name, false, menu);
        if (group && r == parent()->childCount() - 1)
          down->setEnabled(false);
        menu->addAction(down);
      }
      menu->addSeparator();
      menu->addAction(new CopyGlobalParameterAction(doc, {name}, menu));
      if (m_isGroup)
        menu->addAction(new PasteGlobalParameterAction(doc, name, menu));
      menu->addAction(new DuplicateGlobalParameterAction(doc, {name}, menu));
      menu->addAction(new DeleteUserParameterAction(doc, {name}, menu));
      if (offersApplyTo(globals, name))
        menu->addAction(new UserParameterApplyToAction(doc, name, menu));
      menu->addSeparator();
      QVEXServerManager* server = QVEXServerManager::instance();
      if (main && server->canCreateDeploymentParams()) {
        // Belongs to the menu: the replacement runs while the entry is
        // triggered, so nothing needs it after the menu has gone.
        auto* creator = creatorFor(doc, name, menu);
        creator->setReferenced(globals->hasOwners(name));
        QObject::connect(creator, &QVEXDeploymentParameterCreatorAction::parameterReplaceRequest, creator,
                         [doc, name](const QString& newName) {
                           ReplaceParameterAction replace(doc, 0, name, nullptr);
                           replace.setPresetReplacement(newName);
                           replace.onTriggered();
                         });
        menu->addAction(creator);
      }
      menu->addAction(new ReplaceParameterAction(doc, 0, name, menu));
    }
    QVEXServerManager* server = QVEXServerManager::instance();
    if (m_kind == DeploymentParameterKind && doc->parent() && doc->parent()->mainDocument() &&
        !statusText().isEmpty() && server->canCreateDeploymentParams()) {
      // Missing on the server: it can be made there again under its name.
      menu->addSeparator();
      menu->addAction(creatorFor(doc, name, menu));
    }
    if (m_kind == DeploymentParameterKind && main) {
      menu->addSeparator();
      menu->addAction(new DeploymentParameterLocalOverrideAction(doc, name, menu));
      if (DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(doc, name))
        menu->addAction(new DeploymentParameterDeleteLocalOverrideAction(doc, name, menu));
      if (!suppressed)
        menu->addAction(new ReplaceParameterAction(doc, 2, name, menu));
    }
  }
  if (!m_isGroup && !suppressed) {
    menu->addSeparator();
    auto* refs = new DovWorkspaceDocumentShowResourceRefsAction(m_showReferences, name, m_kind, menu);
    addConnection(QObject::connect(
        refs, &DovWorkspaceDocumentShowResourceRefsAction::showParamRefs, refs,
        [this](bool shown, const QString& n, GlobalParameterKind k) { updateShowParamRef(shown, n, k); },
        Qt::DirectConnection));
    menu->addAction(refs);
  }
  return menu;
}

DovWorkspaceDocumentMetaParametersItem::DovWorkspaceDocumentMetaParametersItem(
    DovDoc* document, DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentCategorizedParametersItem(document, document->parameterNames(),
                                                    QObject::tr("Workspace Parameters"),
                                                    qvexres::Icon::kWorkspaceDefaults, parent)
{}

bool DovWorkspaceDocumentGlobalParametersItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentGlobalParametersItem&>(fresh);
  return m_document == f.m_document && m_kind == f.m_kind && m_options == f.m_options &&
         m_names == f.m_names && m_unreferenced == f.m_unreferenced;
}

bool DovWorkspaceDocumentGlobalParameterItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentGlobalParameterItem&>(fresh);
  return m_document == f.m_document && m_kind == f.m_kind && m_name == f.m_name && m_options == f.m_options &&
         m_displayText == f.m_displayText && m_toolTip == f.m_toolTip &&
         m_icon.cacheKey() == f.m_icon.cacheKey() && m_isGroup == f.m_isGroup && m_missing == f.m_missing &&
         m_showReferences == f.m_showReferences && m_members == f.m_members;
}
