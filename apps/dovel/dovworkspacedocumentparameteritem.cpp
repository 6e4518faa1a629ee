#include "dovworkspacedocumentparameteritem.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "manageuserparametersaction.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/def/parameter.h"
#include "vexuicore/text.h"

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

QMenu* DovWorkspaceDocumentParameterItem::contextMenu()
{
  if (isReadOnly() || !m_owner)
    return nullptr;
  auto* menu = new QMenu;
  QAction* edit = menu->addAction(QObject::tr("&Edit Parameter Value..."));
  edit->setEnabled(m_owner->canEditParameter(m_parameterName));
  addConnection(QObject::connect(edit, &QAction::triggered, [this] { this->edit(); }));
  if (DovSuperDocView* view = superDocView()) {
    menu->addSeparator();
    menu->addAction(new ManageUserParametersAction(view, menu));
  }
  return menu;
}

void DovWorkspaceDocumentParameterItem::edit()
{
  if (!m_owner)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  m_owner->editParameter(&editor, m_parameterName);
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
