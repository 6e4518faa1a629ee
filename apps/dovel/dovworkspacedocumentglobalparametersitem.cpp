#include "dovworkspacedocumentglobalparametersitem.h"

#include "clipboardtransfer.h"
#include "deletemultipleparameteroperation.h"
#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovworkspacedocumentconnectionsitem.h"
#include "dovworkspacedocumentparameteritem.h"
#include "dovworkspacedocumentrootitem.h"
#include "globalparameterduplicateoperation.h"
#include "globalparametermoveoperation.h"
#include "manageuserparametersaction.h"

#include "dovdoc.h"
#include "dovmodeltypes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/text.h"

#include <QFont>
#include <QMenu>

namespace {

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
  if (isReadOnly() || m_kind != UserParameterKind)
    return nullptr;
  auto* menu = new QMenu;
  if (DovSuperDocView* view = superDocView())
    menu->addAction(new ManageUserParametersAction(view, menu));
  QAction* paste = menu->addAction(QObject::tr("Paste User Parameter"));
  paste->setEnabled(clipboardContentKind() == 2 || clipboardHasPasteableContent());
  DovDoc* doc = m_document;
  QObject::connect(paste, &QAction::triggered, paste,
                   [doc] { pastePublishedParametersFromClipboard(doc, QString()); });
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

void DovWorkspaceDocumentGlobalParameterItem::editValue()
{
  GlobalParameterMgr* globals = m_document->globalParameterMgr();
  if (!globals || m_missing || m_isGroup)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  globals->editParameter(&editor, m_name);
}

void DovWorkspaceDocumentGlobalParameterItem::onDoubleClicked()
{
  if (!isReadOnly())
    editValue();
}

bool DovWorkspaceDocumentGlobalParameterItem::copyToClipboard()
{
  if (m_missing)
    return false;
  copyPublishedParametersToClipboard(m_document, {m_name});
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
  if (!isReadOnly()) {
    if (!m_isGroup && m_kind != DeploymentParameterKind) {
      QAction* edit = menu->addAction(QObject::tr("Edit &Value..."));
      QFont bold = edit->font();
      bold.setWeight(QFont::Bold);
      edit->setFont(bold);
      addConnection(QObject::connect(edit, &QAction::triggered, [this] { editValue(); }));
    }
    if (DovSuperDocView* view = superDocView())
      menu->addAction(new ManageUserParametersAction(view, name, menu));
    menu->addSeparator();
    const bool inGroup = dynamic_cast<DovWorkspaceDocumentGlobalParametersItem*>(parent()) ||
                         dynamic_cast<DovWorkspaceDocumentGlobalParameterItem*>(parent());
    if (inGroup) {
      const int r = row();
      const int last = parent()->childCount() - 1;
      GlobalParameterMgr* globals = doc->globalParameterMgr();
      for (bool up : {true, false}) {
        QAction* move = menu->addAction(up ? QObject::tr("&Move Up") : QObject::tr("&Move Down"));
        move->setEnabled(up ? r > 0 : r < last);
        QObject::connect(move, &QAction::triggered, move, [doc, globals, name, up] {
          QString group;
          QString after;
          if (!globals || !globals->getParameterGroupLocation(name, group, after))
            return;
          QStringList siblings;
          for (const GlobalParameterRecord& rec : globals->records())
            if (rec.group == group && rec.kind == globals->getParameterKind(name))
              siblings.append(rec.name);
          const int at = int(siblings.indexOf(name));
          const int target = up ? at - 2 : at + 1;
          if (at < 0 || (up && at == 0) || (!up && at + 1 >= siblings.size()))
            return;
          const QString predecessor = target >= 0 ? siblings.at(target) : QString();
          (new GlobalParameterMoveOperation(doc, name, group, predecessor))
              ->execute(up ? QObject::tr("Move Up") : QObject::tr("Move Down"), false);
        });
      }
    }
    menu->addSeparator();
    QAction* copy = menu->addAction(QObject::tr("Copy"));
    QObject::connect(copy, &QAction::triggered, copy,
                     [doc, name] { copyPublishedParametersToClipboard(doc, {name}); });
    if (m_isGroup) {
      QAction* paste = menu->addAction(QObject::tr("Paste User Parameter"));
      QObject::connect(paste, &QAction::triggered, paste,
                       [doc, name] { pastePublishedParametersFromClipboard(doc, name); });
    }
    QAction* duplicate = menu->addAction(QObject::tr("Duplicate"));
    duplicate->setShortcut(QKeySequence(QObject::tr("Ctrl+D")));
    QObject::connect(duplicate, &QAction::triggered, duplicate, [doc, name] {
      (new GlobalParameterDuplicateOperation(doc, {name}, name))
          ->execute(QObject::tr("Duplicate Parameter"), false);
    });
    QAction* remove = menu->addAction(QObject::tr("&Delete"));
    QObject::connect(remove, &QAction::triggered, remove, [doc, name] {
      (new DeleteMultipleParameterOperation(doc, {name}))
          ->execute(QObject::tr("Delete User Parameter"), false);
    });
  }
  if (!m_isGroup && !(m_options && m_options->referencesSuppressed)) {
    menu->addSeparator();
    QAction* refs = menu->addAction(QObject::tr("Show &References"));
    refs->setCheckable(true);
    refs->setChecked(m_showReferences);
    const GlobalParameterKind kind = m_kind;
    addConnection(QObject::connect(refs, &QAction::toggled, refs, [this, name, kind](bool shown) {
      updateShowParamRef(shown, name, kind);
    }));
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
