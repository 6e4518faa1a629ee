/*
 * Hosts a GUI builder controller between a context, which says what the parameters can see, and a
 * callback, which answers for the workspace. The constructor creates these helpers and the undo
 * stack before buildLayout(), since the tool bar connects to both the controller and the stack.
 * setForm() starts an editing session, the controller holds the edits, and accept() commits and
 * checks them before the dialog may close. The accessors then expose the result to the caller.
 * Splitter and size settings are kept apart from the form data.
 */
#include "qvexuserparametermgr.h"

#include "qvexuserparameterdovelcallback.h"
#include "qvexuserparametermgrcontext.h"
#include "qvexuserparametermgrtestcontext.h"
#include "qvexuserparametertoolbar.h"
#include "userparametermanagerresult.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexenablewhenvalid.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>
#include <memory>

namespace {
const char* const kGeometryKey = "UserParameterMgr";
const char* const kSplitterKey = "UserParameterMgrSplitterState";
} // namespace

QVEXUserParameterMgr::QVEXUserParameterMgr(GlobalParameterMgr* manager, QWidget* parent)
    : QVEXDialog(parent), m_parameterManager(manager)
{
  setObjectName("UserParameterManager");
  // The context's constructor already calls parameterManager() on this dialog, which works because
  // m_parameterManager is set in the initializer list. The controller comes after the context and
  // callback because it is given both.
  m_context = new QVEXUserParameterMgrContext(this);
  m_callback = new QVEXUserParameterDovelCallback(this);
  m_controller =
      new QVEXGuiBuilderController(m_context, m_callback, this, manager ? manager->displayName() : QString());
  setWindowTitle(tr("User Parameters for '%0'").replace(QLatin1String("%0"), m_callback->documentTitle()));
  // Must exist before buildLayout(): the tool bar connects its undo and redo actions to this stack
  // while it is being constructed.
  m_operationStack = new QVEXApplicationOperationStack(this);
  setHelpContexts({{QStringLiteral("dov_pp_add_param"), tr("User Parameter Manager")},
                   {QStringLiteral("dov_about_user_parameters"), tr("Working with User Parameters")}});
  buildLayout();
}

QVEXUserParameterMgr::~QVEXUserParameterMgr()
{
  // The builder may still ask its callback and context while it goes.
  delete m_controller;
  delete m_callback;
  delete m_context;
}

void QVEXUserParameterMgr::buildLayout()
{
  m_splitter = new QSplitter(Qt::Horizontal, this);
  m_splitter->setObjectName("UserParameterMgrSplitter");
  m_splitter->setChildrenCollapsible(false);
  auto* left = new QWidget(m_splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  m_toolBar = new QVEXUserParameterToolBar(this, left);
  leftLayout->addWidget(m_toolBar);
  QWidget* tree = m_controller->previewPane();
  leftLayout->addWidget(tree);
  // Sharing the tool bar's actions with the tree lets their shortcuts work while the tree or one
  // of its children has focus. The action objects are the same, so enabling or disabling one shows
  // in both places.
  tree->addActions(m_toolBar->actions());
  m_splitter->addWidget(left);
  m_splitter->addWidget(m_controller->configurationPane());
  // Extra width is shared one to two: of 300 added pixels, about 100 go to the tree side and 200
  // to the configuration side.
  m_splitter->setStretchFactor(0, 1);
  m_splitter->setStretchFactor(1, 2);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_splitter, 1);
  auto* row = new QHBoxLayout;
  if (QPushButton* help = addHelpButton())
    row->addWidget(help);
  row->addStretch(1);
  m_previewButton = new QPushButton(tr("Preview..."), this);
  m_previewButton->setObjectName("previewButton");
  connect(m_previewButton, &QPushButton::clicked, this, &QVEXUserParameterMgr::onPreview);
  row->addWidget(m_previewButton);
  // Without developer mode the button is not created and m_jsonPreviewButton stays null, so users
  // of jsonPreviewButton() have to allow for that.
  if (ui::core::SettingsManager::instance()->isInternalTellmarkDeveloperMode()) {
    m_jsonPreviewButton = new QPushButton(tr("Preview JSON..."), this);
    m_jsonPreviewButton->setObjectName("jsonPreviewButton");
    connect(m_jsonPreviewButton, &QPushButton::clicked, m_controller,
            &QVEXGuiBuilderController::showJsonPreview);
    row->addWidget(m_jsonPreviewButton);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  m_okButton = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &QVEXUserParameterMgr::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QVEXUserParameterMgr::reject);
  row->addWidget(buttons);
  layout->addLayout(row);
  // Ties the OK button's enabled state to the controller's validator, so nothing else here has to
  // switch the button.
  new QVEXEnableWhenValid(m_okButton, m_controller->validator());

  // The selected name becomes the context's limit: getUserParameterForm() then leaves out that
  // parameter and those after it.
  connect(m_controller, &QVEXGuiBuilderController::primarySelectionChanged, this,
          [this](const QString& name) {
            // Clearing the selection keeps the last parameter as the limit.
            if (!name.isEmpty())
              m_context->setParameterName(m_controller->primarySelection());
          });
  connect(m_controller, &QVEXGuiBuilderController::selectionChanged, m_toolBar,
          &QVEXUserParameterToolBar::updateState);
}

// The stack is cleared first so that no undo step recorded against a previous form can be applied
// to the new one. The controller takes a non-const pointer, hence the local copy, which leaves the
// caller's form untouched. updateState() runs last because it reads the controller's selection and
// the stack.
void QVEXUserParameterMgr::setForm(const ui::param::def::Form& form, const QString& nameToSelect)
{
  m_operationStack->clear();
  ui::param::def::Form copy = form;
  m_controller->setForm(&copy, nameToSelect);
  m_toolBar->updateState();
}

// Returns a reference to the form the controller points at, not a snapshot, so copy it if it must
// outlast further editing. Without a controller or form, a shared empty form is returned so that
// callers need no null check.
const ui::param::def::Form& QVEXUserParameterMgr::editedForm() const
{
  static const ui::param::def::Form empty;
  return m_controller && m_controller->form() ? *m_controller->form() : empty;
}

const QHash<QString, QString>& QVEXUserParameterMgr::controllerRenameMap() const
{
  return m_controller->renameMap();
}

const QSet<QString>& QVEXUserParameterMgr::controllerParameterList() const
{
  return m_controller->createdDeploymentParameters();
}

// Asks for 3.5 times the tool bar's width when that exceeds the base hint. A tool bar of 300 gives
// 1050; against a base width of 800 the result is 1050, or the maximum dialog width if that is
// smaller. A null tool bar gives 0 and leaves the base hint alone.
QSize QVEXUserParameterMgr::sizeHint() const
{
  QSize size = QVEXDialog::sizeHint();
  const double wanted = 3.5 * (m_toolBar ? m_toolBar->sizeHint().width() : 0);
  if (wanted > size.width())
    size.setWidth(qMin(int(wanted), maximumVexDialogSize(mapToGlobal(QPoint(0, 0)), false).width()));
  return size;
}

void QVEXUserParameterMgr::accept()
{
  // Committing comes first because the check below reads editedForm() and the rename map. If the
  // commit fails, the dialog stays open and the check is not run.
  if (!m_controller->commitChanges())
    return;
  // Renames that the workspace cannot take are refused here, with the
  // dialog still open and nothing applied.
  QString message;
  const UserParameterManagerResult result =
      UserParameterManagerResult::compute(m_parameterManager, editedForm(), controllerRenameMap());
  if (!result.check(m_parameterManager, &message)) {
    QVEXMessageBox::showError(this, message, QString(), windowTitle());
    return;
  }
  QVEXDialog::accept();
}

// The caller owns the returned menu and deletes it, as contextMenuEvent() does; the dialog is its
// parent only as a fallback. Refreshing the tool bar first matters because its actions are put
// into the menu directly, with their current enabled state.
QMenu* QVEXUserParameterMgr::createContextMenu()
{
  m_toolBar->updateState();
  auto* menu = new QMenu(this);
  menu->setObjectName("mgrContextMenu");
  const int state = m_controller->getGroupToggleState();
  // State 2 means no toggle entry at all; 0 offers "Collapse", and any other value offers "Open".
  if (state != 2) {
    auto* toggle = new QAction(state == 0 ? tr("Collapse") : tr("Open"), menu);
    toggle->setObjectName("toggleGroupOpen");
    connect(toggle, &QAction::triggered, m_controller, &QVEXGuiBuilderController::toggleGroupOpenState);
    menu->addAction(toggle);
    menu->addSeparator();
  }
  // Separators are made anew for this menu, while the real actions stay owned by the tool bar and
  // survive the menu's deletion.
  for (QAction* action : m_toolBar->actions()) {
    if (action->isSeparator())
      menu->addSeparator();
    else
      menu->addAction(action);
  }
  return menu;
}

void QVEXUserParameterMgr::contextMenuEvent(QContextMenuEvent* event)
{
  // exec() blocks until the menu closes, so the unique_ptr frees it only after the chosen action
  // has run.
  std::unique_ptr<QMenu> menu(createContextMenu());
  menu->exec(event->globalPos());
}

void QVEXUserParameterMgr::onPreview()
{
  // The context lives on the stack, so showPreview() must be finished with it on return.
  QVEXUserParameterMgrTestContext context(this);
  QString path;
  DovDoc* document = m_parameterManager ? m_parameterManager->document() : nullptr;
  DovSuperDoc* superDoc = document ? document->parent() : nullptr;
  // The path is passed only when this document is the primary one of its super document; otherwise
  // it stays empty.
  if (superDoc && superDoc->primaryDocument() == document)
    path = superDoc->filePath;
  m_controller->showPreview(&context, path, QString(), QStringList());
}

void QVEXUserParameterMgr::loadSettings()
{
  loadSizeSettings(QString::fromLatin1(kGeometryKey));
  // The QSettings object is owned here and may be null; state then stays empty and the equal split
  // below applies.
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getVEXSettings());
  QByteArray state;
  if (settings) {
    settings->beginGroup(QStringLiteral("GUI"));
    state = settings->value(QString::fromLatin1(kSplitterKey)).toByteArray();
    settings->endGroup();
  }
  // A missing or damaged state gives two equal panes.
  if (state.isEmpty() || !m_splitter->restoreState(state)) {
    // The halves come from the size hint, not the current width: a hint of 900 gives 450 and 450,
    // which QSplitter scales to the space it really has.
    const int half = sizeHint().width() / 2;
    m_splitter->setSizes({half, half});
  }
}

void QVEXUserParameterMgr::saveSettings()
{
  saveSizeSettings(QString::fromLatin1(kGeometryKey));
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getVEXSettings());
  if (!settings)
    return;
  // Group and key must match those in loadSettings(), or the splitter state will not be found
  // again.
  settings->beginGroup(QStringLiteral("GUI"));
  settings->setValue(QString::fromLatin1(kSplitterKey), m_splitter->saveState());
  settings->endGroup();
}
