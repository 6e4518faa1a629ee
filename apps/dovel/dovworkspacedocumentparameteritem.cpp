#include "dovworkspacedocumentparameteritem.h"

#include "builtinmacros.h"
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
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "qvexext/qvexparameter.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/def/form.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/tooltip.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/text.h"
#include "vexuicore/valuetypes.h"

#include <QFont>
#include <QMenu>
#include <QRegularExpression>
#include <QTextDocument>

namespace {

QIcon iconForKey(qvexres::Icon key) { return QVEXResourceManager::getResourceIcon(key); }

// Values some parameters keep in a form of their own, as a reader wants
// to see them.
QString shownValue(const QString& name, QString value)
{
  if (name == QLatin1String("LAST_SAVE_DATE"))
    return ui::core::convertDate(value, Qt::ISODate, QLocale::ShortFormat);
  if (name == QLatin1String("TEST_LIST") && !value.isEmpty()) {
    const QStringList list = ui::core::sdfStringToList(value, QLatin1Char(','));
    const auto decoded = [](const QString& text) {
      return ui::core::vexParsableTextDecode(ui::core::vexParsableTextDecode(text));
    };
    if (list.size() == 2)
      return decoded(list.at(0)).remove(QStringLiteral("\"\"")) + QStringLiteral("->") + decoded(list.at(1));
    if (list.size() > 2)
      return QObject::tr("%1 Output Ports Defined").arg(list.size() / 2);
    return value;
  }
  if (name == QLatin1String("TABLE_DEF") || name == QLatin1String("QUERY_DEF"))
    return ui::core::vexParsableTextDecode(value);
  return value;
}

// The first user parameter a whole-value reference names that the
// workspace does not define (the engine's own system parameters aside).
QString undefinedReference(const GlobalParameterMgr* globals, const QString& raw)
{
  static const QRegularExpression whole(QStringLiteral(R"(^\$\(([A-Za-z0-9_]+)\)$)"));
  const QRegularExpressionMatch m = whole.match(raw);
  if (!m.hasMatch())
    return {};
  const QString name = m.captured(1);
  if (globals->getIsParameter(name) || globals->getIsGroupParameter(name))
    return {};
  const ui::core::BuiltInMacros& macros = ui::core::BuiltInMacros::instance();
  if (macros.isLocalParameter(name) || macros.isServerParameter(name) ||
      name.startsWith(QLatin1String("VEX")))
    return {};
  return name;
}

} // namespace

DovWorkspaceDocumentParameterItem::DovWorkspaceDocumentParameterItem(DovParameterOwner* owner,
                                                                     const QString& parameterName,
                                                                     qvexres::Icon iconKey,
                                                                     DovWorkspaceDocumentItem* parent)
    : DovWorkspaceDocumentItem(parent), m_owner(owner), m_parameterName(parameterName)
{
  const QString ownIcon = owner ? owner->parameterIconKey(parameterName) : QString();
  m_icon = !ownIcon.isEmpty() ? QVEXResourceManager::getResourceIcon(ownIcon) : iconForKey(iconKey);
  const auto definition = owner ? owner->parameterDefinition(parameterName) : std::nullopt;
  if (!definition)
    return;
  QString value = shownValue(parameterName, owner->parameterValue(parameterName, 1));
  QString linkNote;
  GlobalParameterMgr* globals = owner->globalParameterMgr();
  if (globals) {
    QString linked;
    if (globals->getIsParameterReference(owner->parameterValue(parameterName, 0), &linked) &&
        globals->getIsParameter(linked)) {
      value = globals->parameterValue(linked, 1);
      linkNote = QObject::tr("(Linked to '%1')").arg(linked);
      if (ownIcon.isEmpty()) {
        const ui::param::model::Form* users = globals->getQuery(UserParameterKind);
        const ui::param::model::Parameter* user = users ? users->parameterByName(linked, true) : nullptr;
        m_icon = QVEXParameter::icon(user && user->isPrivate() ? 2 : 3);
      }
    } else {
      m_missingReference = undefinedReference(globals, owner->parameterValue(parameterName, 0));
    }
  }
  QString context;
  if (auto* transformer = dynamic_cast<DovTransformerNode*>(owner))
    context = transformer->transformerTypeName() + QLatin1Char(':') + QString::number(transformer->version());

  QString tipSource;
  bool caption = true;
  const auto* group = std::get_if<ui::param::def::GroupSettings>(&definition->settings);
  if (group && !group->groupFlag.value_or(false)) {
    value = value.toLower() == QLatin1String("yes") ? QObject::tr("Yes") : QObject::tr("No");
    tipSource = value.toHtmlEscaped();
  } else if (value == ui::core::Core::kInactiveString) {
    value = QObject::tr("<Unused>");
    tipSource = value.toHtmlEscaped();
  } else {
    // The parameter model writes the value as it writes it in forms.
    ui::param::def::Form one;
    one.parameters.append(ui::param::def::ParamHolder(*definition));
    ui::param::model::Form form(one);
    form.setLocalizationContext(context);
    ui::param::model::Parameter* parameter = form.parameterByName(definition->name, true);
    if (parameter)
      parameter->setValue(value);
    auto generator = ui::param::model::ToolTip::createTooltipGenerator(parameter);
    const QString whole = value;
    value = generator->shortValueText();
    if (!linkNote.isEmpty())
      value += QLatin1Char(' ') + linkNote;
    caption = generator->showCaption();
    // The prompt leads the tool tip already; the description gives the
    // whole value (the row shows it shortened), as text.
    generator->setShowCaption(false);
    tipSource = generator->htmlDescription(ui::core::truncateAddEllipsis(whole, 400).toHtmlEscaped(),
                                           linkNote.toHtmlEscaped());
  }
  const QString prompt =
      ui::core::makePrompt(definition->prompt.isEmpty() ? parameterName : definition->prompt) +
      QLatin1Char(' ');
  // Values are shown as they are: no markup in them is interpreted (the
  // model hands plain tool tips on as text).
  m_displayText = prompt + value;
  ui::core::SafeTextDocument html;
  html.setHtml(tipSource);
  m_toolTip = (caption ? prompt : QString()) + html.toPlainText();
  if (!m_missingReference.isEmpty()) {
    // Refers to a user parameter the workspace no longer defines.
    m_icon = iconForKey(qvexres::Icon::kDeploymentParameterError);
    m_toolTip +=
        QLatin1Char('\n') +
        QObject::tr("The user parameter '%1' does not exist in this workspace.").arg(m_missingReference);
  }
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
  if (!m_missingReference.isEmpty()) {
    // Why the value refers to nothing; linking or editing mends it.
    QAction* why =
        menu->addAction(QObject::tr("'%1' is not defined in this workspace").arg(m_missingReference));
    why->setEnabled(false);
    menu->addSeparator();
  }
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

bool DovWorkspaceDocumentParameterItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentParameterItem&>(fresh);
  return m_owner == f.m_owner && m_parameterName == f.m_parameterName && m_displayText == f.m_displayText &&
         m_toolTip == f.m_toolTip && m_icon.cacheKey() == f.m_icon.cacheKey() &&
         m_missingReference == f.m_missingReference;
}

bool DovWorkspaceDocumentParametersItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentParametersItem&>(fresh);
  return m_owner == f.m_owner && m_groupName == f.m_groupName && m_names == f.m_names &&
         m_iconKey == f.m_iconKey;
}

bool DovWorkspaceDocumentCategorizedParametersItem::showsSameAs(const DovWorkspaceDocumentItem& fresh) const
{
  const auto& f = static_cast<const DovWorkspaceDocumentCategorizedParametersItem&>(fresh);
  return DovWorkspaceDocumentParametersItem::showsSameAs(fresh) && m_uncategorised == f.m_uncategorised &&
         m_categoryOrder == f.m_categoryOrder && m_categories == f.m_categories;
}
