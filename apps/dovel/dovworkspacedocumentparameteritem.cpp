#include "dovworkspacedocumentparameteritem.h"

#include "createuserparameteraction.h"
#include "editfeaturetypesdefinitionaction.h"
#include "editparameteraction.h"
#include "edituserparameterdefaultaction.h"
#include "linktoparameteraction.h"
#include "manageuserparametersaction.h"
#include "modifyfeaturetypelistaction.h"
#include "unlinkparameteraction.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/def/parameter.h"
#include "vexuicore/text.h"

#include <QFont>
#include <QMenu>

namespace {

QIcon iconForKey(qvexres::Icon key) { return QVEXResourceManager::getResourceIcon(key); }

} // namespace

DovWorkspaceDocumentParameterItem::DovWorkspaceDocumentParameterItem(DovParameterOwner* owner,
                                                                     const QString& parameterName,
                                                                     qvexres::Icon iconKey,
                                                                     DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_owner(owner), m_parameterName(parameterName)
{
  m_icon = iconForKey(iconKey);
  const auto definition = owner ? owner->parameterDefinition(parameterName) : std::nullopt;
  if (!definition)
    return;
  QString value = owner->parameterValue(parameterName, 1);
  QString linkNote;
  if (GlobalParameterMgr* globals = owner->globalParameterMgr()) {
    QString linked;
    if (globals->getIsParameterReference(value, &linked) && globals->getIsParameter(linked)) {
      value = globals->parameterValue(linked, 1);
      linkNote = QObject::tr("(Linked to '%1')").arg(linked);
      m_icon = iconForKey(qvexres::Icon::kUserParameter);
    }
  }
  const QString prompt =
      ui::core::makePrompt(definition->prompt.isEmpty() ? parameterName : definition->prompt) +
      QLatin1Char(' ');
  // Values are shown as they are: no markup in them is interpreted.
  const QString shown = linkNote.isEmpty() ? value : value + QLatin1Char(' ') + linkNote;
  m_displayText = prompt + shown;
  m_toolTip = ui::core::truncateAddEllipsis(m_displayText, 400);
}

QString DovWorkspaceDocumentParameterItem::linkedParameter() const
{
  GlobalParameterMgr* globals = m_owner ? m_owner->globalParameterMgr() : nullptr;
  QString linked;
  if (!globals || !globals->getIsParameterReference(m_owner->parameterValue(m_parameterName, 0), &linked))
    return {};
  return linked;
}

QMenu* DovWorkspaceDocumentParameterItem::contextMenu()
{
  if (isReadOnly() || !m_owner)
    return nullptr;
  GlobalParameterMgr* globals = m_owner->globalParameterMgr();
  DovDoc* document = globals ? globals->document() : nullptr;
  auto* menu = new QMenu;
  const QString linked = linkedParameter();
  const bool editable = m_owner->canEditParameter(m_parameterName);
  const bool linkable = m_owner->canLinkParameter(m_parameterName);
  QAction* first = nullptr;
  if (!linked.isEmpty()) {
    first = new EditUserParameterDefaultAction(document, linked, m_parameterName, menu);
    first->setText(QObject::tr("Ed&it Linked Parameter Default Value"));
    menu->addAction(first);
  }
  auto* edit = new EditParameterAction(document, m_owner, m_parameterName, menu);
  // Objects that do not edit one parameter at a time open their own editor.
  if (!editable && !dynamic_cast<DovObject*>(m_owner))
    edit->setEnabled(false);
  menu->addAction(edit);
  QFont bold = (first ? first : edit)->font();
  bold.setWeight(QFont::Bold);
  (first ? first : edit)->setFont(bold);
  if (editable && linkable && linked.isEmpty())
    menu->addAction(new CreateUserParameterAction(document, m_owner, m_parameterName, menu));
  if (!linked.isEmpty()) {
    auto* sub = dynamic_cast<DovSubDoc*>(m_owner);
    const bool loopCounter =
        linked == QLatin1String("MAX_LOOP_ITERATIONS") || linked == QLatin1String("ITERATION_COUNT_ATTR");
    const bool blocked =
        sub && loopCounter && sub->parameterValue(QStringLiteral("BLOCKED_LOOPING"), 2).toLower() == "yes";
    if (!blocked)
      menu->addAction(new UnlinkParameterAction(document, m_owner, m_parameterName, menu));
  }
  if (editable && linkable)
    menu->addAction(new LinkToParameterAction(document, m_owner, m_parameterName, menu));
  if (!linked.isEmpty()) {
    menu->addSeparator();
    if (globals->isParmFeatureTypesToRead(linked))
      menu->addAction(new EditFeatureTypesDefinitionAction(document, linked, menu));
    if (DovSuperDocView* view = superDocView())
      menu->addAction(new ManageUserParametersAction(view, linked, menu));
  } else if (m_parameterName == QLatin1String("FEATURE_TYPES")) {
    menu->addAction(new ModifyFeatureTypeListAction(document, m_owner, m_parameterName, menu));
  }
  return menu;
}

void DovWorkspaceDocumentParameterItem::edit()
{
  if (!m_owner)
    return;
  GlobalParameterMgr* globals = m_owner->globalParameterMgr();
  DovDoc* document = globals ? globals->document() : nullptr;
  const QString linked = linkedParameter();
  if (!linked.isEmpty()) {
    EditUserParameterDefaultAction action(document, linked, m_parameterName, nullptr);
    action.onTriggered();
    return;
  }
  EditParameterAction action(document, m_owner, m_parameterName, nullptr);
  action.onTriggered();
}

void DovWorkspaceDocumentParameterItem::onDoubleClicked()
{
  if (!isReadOnly())
    edit();
}

bool DovWorkspaceDocumentParameterItem::openEditor()
{
  if (isReadOnly() || !m_owner)
    return false;
  edit();
  return true;
}

DovWorkspaceDocumentParametersItem::DovWorkspaceDocumentParametersItem(DovParameterOwner* owner,
                                                                       const QString& groupName,
                                                                       const QStringList& names,
                                                                       qvexres::Icon iconKey,
                                                                       DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_owner(owner),
      m_groupName(groupName.isEmpty() ? QObject::tr("Parameters") : groupName), m_iconKey(iconKey),
      m_icon(iconForKey(iconKey))
{
  for (const QString& n : names)
    if (owner && owner->showsInNavigator(n))
      m_names.append(n);
}

void DovWorkspaceDocumentParametersItem::createChildren()
{
  for (const QString& n : m_names)
    appendChild(new DovWorkspaceDocumentParameterItem(m_owner, n, m_iconKey, this));
}

DovWorkspaceDocumentCategorizedParametersItem::DovWorkspaceDocumentCategorizedParametersItem(
    DovParameterOwner* owner, const QStringList& names, const QString& groupName, qvexres::Icon iconKey,
    DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentParametersItem(owner, groupName, {}, iconKey, parent)
{
  for (const QString& n : names) {
    if (!owner || !owner->showsInNavigator(n))
      continue;
    const QString category = owner->parameterCategory(n);
    if (category.isEmpty())
      m_uncategorised.append(n);
    else
      m_categories[category].append(n);
  }
  m_categoryOrder = m_categories.keys();
  ui::core::sortStringList(m_categoryOrder, 0);
}

void DovWorkspaceDocumentCategorizedParametersItem::createChildren()
{
  for (const QString& n : m_uncategorised)
    appendChild(new DovWorkspaceDocumentParameterItem(m_owner, n, m_iconKey, this));
  for (const QString& category : m_categoryOrder)
    appendChild(new DovWorkspaceDocumentParametersItem(m_owner, category, m_categories.value(category),
                                                       m_iconKey, this));
}
