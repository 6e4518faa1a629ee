#include "dovworkspacedocumentglobalparametersitem.h"

#include "qvexdeploymentparametercreatoraction.h"
#include "qvexext/qvexparameter.h"
#include "qvexservermanager.h"

#include "copyglobalparameteraction.h"
#include "deleteuserparameteraction.h"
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
#include "ui/param/def/parameter.h"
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
  QIcon icon() const override { return QVEXResourceManager::getResourceIcon(qvexres::Icon::kResourceFolder); }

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
    if (splitUnreferenced && !r.isGroup && globals && !globals->hasOwners(r.name))
      m_unreferenced.append(r.name);
    else
      m_names.append(r.name);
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

QIcon DovWorkspaceDocumentGlobalParametersItem::icon() const
{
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
        menu->addAction(new QVEXDeploymentParameterCreatorAction(server, menu));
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
  QString value;
  QString prompt;
  if (!m_missing) {
    value = globals->parameterValue(name, 1);
    if (const auto definition = globals->parameterDefinition(name))
      prompt = definition->prompt;
    m_isGroup = globals->getIsGroupParameter(name);
    if (m_isGroup)
      for (const GlobalParameterRecord& r : globals->records())
        if (r.group == name)
          m_members.append(r.name);
  }
  m_icon = QVEXResourceManager::getResourceIcon(kindIcon(kind));
  if (m_missing) {
    // A name the workspace refers to but no longer defines.
    m_displayText = QStringLiteral("[%1] %2").arg(name, QObject::tr("<missing>"));
    m_toolTip = escaped(QObject::tr("The parameter '%1' does not exist in this workspace.").arg(name));
    m_icon = QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameterError);
    return;
  }
  if (m_isGroup) {
    m_displayText = QStringLiteral("%1 (%2)").arg(prompt.isEmpty() ? name : prompt).arg(m_members.size());
  } else {
    m_displayText = QStringLiteral("[%1] ").arg(name);
    if (!prompt.isEmpty())
      m_displayText += ui::core::makePrompt(prompt) + QLatin1Char(' ');
    m_displayText += value;
  }
  m_toolTip = escaped(ui::core::makePrompt(QObject::tr("Parameter Name")) + QLatin1Char(' ') + name) +
              QStringLiteral("<br>") +
              escaped(ui::core::makePrompt(QObject::tr("Value")) + QLatin1Char(' ') + value);
  if (kind == DeploymentParameterKind && !m_isGroup) {
    // What the server says about it comes first: disconnected, or missing
    // there; a local value is shown as such.
    const QString status = statusText();
    const bool local = DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(document, name);
    m_displayText = ui::core::makePrompt(name) + QLatin1Char(' ') +
                    (local ? value + QLatin1Char(' ') + QObject::tr("[local value]")
                           : (status.isEmpty() ? value : status));
    m_icon = !status.isEmpty()
                 ? QVEXResourceManager::getResourceIcon(qvexres::Icon::kDeploymentParameterError)
                 : QVEXParameter::icon(local ? 5 : 4);
    m_toolTip = escaped(ui::core::makePrompt(QObject::tr("Deployment Parameter Name")) + QLatin1Char(' ')) +
                escaped(name) + QStringLiteral("<br>");
    if (!status.isEmpty()) {
      const QString url = QVEXServerManager::instance()->getConnectedServerUrl();
      m_toolTip += url.isEmpty() ? escaped(QObject::tr("Please connect to Vessen"))
                                 : escaped(QObject::tr("Parameter not found on %1").arg(url));
    } else {
      m_toolTip += escaped(ui::core::makePrompt(local ? QObject::tr("Local Value") : QObject::tr("Value")) +
                           QLatin1Char(' ') + value);
    }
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
        auto* creator = new QVEXDeploymentParameterCreatorAction(server, name, menu);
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
      menu->addAction(new QVEXDeploymentParameterCreatorAction(server, name, menu));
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
    : DovWorkspaceDocumentItem(parent), m_document(document)
{}

void DovWorkspaceDocumentMetaParametersItem::createChildren()
{
  appendChild(new DovWorkspaceDocumentCategorizedParametersItem(
      m_document, m_document->parameterNames(), QString(), qvexres::Icon::kWorkspaceDefaults, this));
}

QIcon DovWorkspaceDocumentMetaParametersItem::icon() const
{
  return QVEXResourceManager::getResourceIcon(qvexres::Icon::kWorkspaceDefaults);
}
