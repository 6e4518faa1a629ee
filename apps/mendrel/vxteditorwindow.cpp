/*
 * Runs the main window of the transformer designer, which swaps a start page with an editor made
 * of port list, preview and docks. The definition is held as a header, a list of versions and the
 * number of the current one, and the panes show that one version. onVersionSelected() loads a
 * version into the panes, collectTransformer() merges the panes back into a copy, and a successful
 * write makes that copy the stored definition. Before data is replaced, pending pane edits are
 * committed and unsaved changes are asked about.
 */
#include "vxteditorwindow.h"

#include "vxtconstants.h"
#include "vxtcontexts.h"
#include "vxteditoraboutaction.h"
#include "vxteditoraddparameteraction.h"
#include "vxteditorclipboardaction.h"
#include "vxteditordeleteaction.h"
#include "vxteditorfilenewaction.h"
#include "vxteditorfileopenaction.h"
#include "vxteditorfilesaveaction.h"
#include "vxteditorfilesaveasaction.h"
#include "vxteditorinsertportaction.h"
#include "vxteditorinsertportmenuaction.h"
#include "vxteditorjsonconversionaction.h"
#include "vxteditorlinkaction.h"
#include "vxteditormoveaction.h"
#include "vxteditornewversionaction.h"
#include "vxteditorpreviewaction.h"
#include "vxteditorrejectedportaction.h"
#include "vxteditorresetwindowaction.h"
#include "vxteditorstartpageaction.h"
#include "vxteditortoolsoptionsaction.h"
#include "vxteditorundoaction.h"
#include "vxteditorversionselector.h"
#include "vxteditorviewdockwidgetaction.h"
#include "vxtexecutionparameters.h"
#include "vxtguibuildercallback.h"
#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"
#include "vxtupgradepropertieswidget.h"
#include "vxtversioninfowidget.h"

#include "qvexext/qvexapplication.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvexstartpage.h"
#include "qvexext/qvexstockactions.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvexutils.h"
#include "qvexext/recentfileaction.h"
#include "qvexres/qvexresourcemanager.h"
#include "runvexcommand.h"
#include "seams/folders.h"
#include "ui/param/def/guitype.h"
#include "ui/param/def/settings.h"
#include "vexuicore/jsonstreamer.h"
#include "vexuicore/localizer.h"
#include "vexuicore/settingsmanager.h"
#include "vxwcomponentreader.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using ui::xform::def::Transformer;
using ui::xform::def::TransformerVersion;

namespace {
// The window that instance() returns. The constructor sets it and the destructor clears it only if
// it still points to that window, so it is null before the first window and after the last one
// set.
VxtEditorWindow* s_instance = nullptr;

// The comparison is case-sensitive: road.vxtj passes, road.VXTJ does not.
bool isDefinitionName(const QString& path)
{
  return path.endsWith(QLatin1String(".vxt")) || path.endsWith(QLatin1String(".vxtj"));
}

// While settings may not be written, the window layout is neither read nor stored, and each start
// uses the built-in layout.
bool fixedLayout()
{
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  return settings && settings->writesDisabled;
}

// Produces the starting execution text of a new definition. The module name is the part after the
// last dot, in lower case and without hyphens: acme.roads.Road-Snapper gives
// vex_roadsnapper.transformer.TransformerImpl. A name without a dot is used whole, since
// lastIndexOf() then returns -1 and mid() starts at 0.
QStringList templateExecutionLines(const QString& name)
{
  QString module = name.mid(name.lastIndexOf(QLatin1Char('.')) + 1).toLower();
  module.remove(QLatin1Char('-'));
  // The $(...) parts are literal text here and are not filled in. Features pass the catcher, the
  // Python step and the router, which sends an empty vex_rejection_code to Output and the rest to
  // <REJECTED>. These port names must agree with the ports that createNewTransformer() adds.
  return {QStringLiteral("# Put config values onto input feature as internal-prefixed attributes."),
          QStringLiteral("FACTORY_DEF {*} TeeFactory"),
          QStringLiteral("   FACTORY_NAME { $(XFORMER_NAME)_CATCHER }"),
          QStringLiteral("   $(INPUT_LINES)"),
          QStringLiteral("   OUTPUT { FEATURE_TYPE $(XFORMER_NAME)_READY"),
          QStringLiteral("      @RenameAttributes(VEX_STRICT,___vex_rejection_code___,vex_rejection_code)"),
          QStringLiteral("      $(VEX_PARM_VAL_LIST)"),
          QStringLiteral("   }"),
          QString(),
          QStringLiteral("# Pass input feature to Python."),
          QStringLiteral("FACTORY_DEF {*} PythonFactory"),
          QStringLiteral("    FACTORY_NAME { $(XFORMER_NAME) }"),
          QStringLiteral("    INPUT { FEATURE_TYPE $(XFORMER_NAME)_READY }"),
          QStringLiteral("    SYMBOL_NAME vex_") + module + QStringLiteral(".transformer.TransformerImpl"),
          QStringLiteral("    OUTPUT { PYOUTPUT FEATURE_TYPE $(XFORMER_NAME)_PROCESSED }"),
          QString(),
          QStringLiteral("# Removed all internal-prefixed attributes from output feature"),
          QStringLiteral("# and emit to the correct output port based on value of vex_rejection_code."),
          QStringLiteral("FACTORY_DEF {*} TestFactory"),
          QStringLiteral("    FACTORY_NAME { $(XFORMER_NAME)_ROUTER }"),
          QStringLiteral("    INPUT { FEATURE_TYPE $(XFORMER_NAME)_PROCESSED }"),
          QStringLiteral("    TEST &vex_rejection_code == \"\""),
          QStringLiteral("    OUTPUT { PASSED FEATURE_TYPE $(OUTPUT_Output_FTYPE)"),
          QStringLiteral("        @RenameAttributes(VEX_STRICT,vex_rejection_code,___vex_rejection_code___)"),
          QStringLiteral("        @RemoveAttributes(vex_regexp_match,^___XF_.*$)"),
          QStringLiteral("        $(OUTPUT_Output_FUNCS) }"),
          QStringLiteral("    OUTPUT { FAILED FEATURE_TYPE $(OUTPUT_<REJECTED>_FTYPE)"),
          QStringLiteral("        @RemoveAttributes(___vex_rejection_code___)"),
          QStringLiteral("        @RemoveAttributes(vex_regexp_match,^___XF_.*$)"),
          QStringLiteral("        $(OUTPUT_<REJECTED>_FUNCS) }")};
}

// Wraps parameters in a disclosure group by composing a GUI line and parsing it. Members A and B
// in group P with prompt Title give "GUI DISCLOSUREGROUP P A%B Title".
ui::param::def::ParamHolder groupOf(const QString& name, const QString& prompt,
                                    const QList<ui::param::def::Parameter>& members)
{
  QStringList names;
  for (const auto& m : members)
    names << m.name;
  // The three-argument arg() fills its places in one pass, so the percent signs between member
  // names are not taken for place markers. An empty prompt needs a placeholder word in the line.
  const QString line =
      QStringLiteral("GUI DISCLOSUREGROUP %1 %2 %3")
          .arg(name, names.join(QLatin1Char('%')), prompt.isEmpty() ? QStringLiteral("<Unused>") : prompt);
  ui::param::def::Parameter group =
      ui::param::def::Parameter::fromGuiType(ui::param::def::guitype::Type::fromGuiLine(line));
  // Sets the real prompt again, which turns the <Unused> placeholder back into an empty one.
  group.prompt = prompt;
  // The GUI line carried only the members' names, so the list is rebuilt from their full
  // definitions.
  if (auto* settings = std::get_if<ui::param::def::GroupSettings>(&group.settings)) {
    settings->members.clear();
    for (const auto& m : members)
      settings->members << ui::param::def::ParamHolder(m);
  }
  return ui::param::def::ParamHolder(group);
}

// Composes the form that a new definition starts with: transformer name, group processing, one
// sample text parameter with the default World, and the output attribute name. They are appended
// in the order the form lists them.
ui::param::def::Form templateForm()
{
  using ui::param::def::Parameter;
  using ui::param::def::guitype::Type;
  ui::param::def::Form form;
  form.parameters << groupOf(QStringLiteral("TRANSFORMER_GROUP"), QString(),
                             {ui::xform::def::transformerNameParameterDef()});
  form.parameters << ui::param::def::createGroupProcessingGroup();
  Parameter firstName =
      Parameter::fromGuiType(Type::fromGuiLine(QStringLiteral("GUI TEXT ___XF_FIRST_NAME First Name")),
                             QVariant(QStringLiteral("World")));
  form.parameters << groupOf(QStringLiteral("PARAMETERS_GROUP"), QStringLiteral("Parameters"), {firstName});
  form.parameters << ui::param::def::createOutputAttributeNameGroup();
  return form;
}

QString saveFilter()
{
  // Built on the first call and then kept, so its translated text stays as it was at that moment.
  // Only .vxtj is offered as a definition format for saving.
  static const QString filter =
      toQtFileFilter(QObject::tr("VEX Transformer Files") + QStringLiteral(" (*.vxtj)|*.vxtj|") +
                     QObject::tr("All Files") + QStringLiteral(" (*)|*"));
  return filter;
}

} // namespace

// ------------------------------------------------------------- helpers

void showFileOpenError(QWidget* parent, const QString& text)
{
  QVEXMessageBox::showError(parent, QObject::tr("Cannot open file"), text,
                            QObject::tr("Opening Transformer"));
}

// Acts on the first argument that counts and then stops: either the request for a new transformer
// or a file path. Other arguments with a leading dash are skipped, and an empty argument ends the
// search silently.
void openCommandLineFiles(QWidget* window, int argc, char** argv)
{
  auto* editor = qobject_cast<VxtEditorWindow*>(window);
  for (int i = 1; i < argc; ++i) {
    // The authoring program's New Transformer: the definition is begun at
    // once, as File > New begins it, once the event loop runs.
    if (qstrcmp(argv[i], kNewTransformerArgument) == 0 && editor) {
      // The editor is passed as context object, so the call is dropped if the window is destroyed
      // before the event loop gets to it.
      QTimer::singleShot(0, editor, [editor] {
        if (auto* create = editor->findChild<QAction*>(QStringLiteral("FileNew")))
          create->trigger();
      });
      return;
    }
    if (argv[i][0] == '-')
      continue;
    const QString path = QString::fromUtf8(argv[i]);
    if (path.isEmpty())
      return;
    if (!isDefinitionName(path)) {
      showFileOpenError(window, QObject::tr("We only allow file inputs with extension .vxt and .vxtj."));
      return;
    }
    if (QFile::exists(path) && editor)
      editor->openTransformerFile(path);
    else
      showFileOpenError(window, QObject::tr("We were unable to open %1.\nThe file might not exist, have "
                                            "no read permissions, or is empty")
                                    .arg(path));
    return;
  }
}

// Turns a "description|patterns|description|patterns" string into the form Qt's file dialogs take.
// "Road_Files (*.rd)|*.rd;*.rx" becomes "Road Files (*.rd *.rx *.RD *.RX)" if the localizer leaves
// the text alone. A last description without patterns is ignored.
QString toQtFileFilter(const QString& filter)
{
  // Matches a parenthesised pattern list inside the description, which would otherwise appear
  // twice once the patterns are appended.
  static const QRegularExpression repeated(QStringLiteral("\\s*\\([^)]*\\)"));
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList entries;
  for (int k = 0; 2 * k + 1 < parts.size(); ++k) {
    QString description = parts[2 * k];
    description.replace(QLatin1Char('_'), QLatin1Char(' '));
    description.remove(repeated);
    QString patternText = parts[2 * k + 1];
    patternText.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    const QStringList patterns = patternText.split(QLatin1Char(';'));
    if (patterns.isEmpty())
      continue;
    QString entry = ui::core::Localizer::localize(description, QString()) + QStringLiteral(" (") +
                    patterns.join(QLatin1Char(' ')).toLower();
    // The patterns are added in upper case too, for file systems that tell the cases apart. A lone
    // * matches everything already and is not repeated.
    if (!(patterns.size() == 1 && patterns.first() == QLatin1String("*")))
      entry += QLatin1Char(' ') + patterns.join(QLatin1Char(' ')).toUpper();
    entry += QLatin1Char(')');
    entries << entry;
  }
  return entries.join(QStringLiteral(";;"));
}

// ----------------------------------------------------------- the window

VxtEditorWindow* VxtEditorWindow::instance() { return s_instance; }

VxtEditorWindow::VxtEditorWindow() : QMainWindow(nullptr)
{
  setObjectName(QStringLiteral("VxtEditorWindow"));
  setWindowTitle(QGuiApplication::applicationDisplayName());
  initApplicationIcon(this, QStringLiteral("vexmendrel"));
  // Set before any child is built, because actions and panes find the window through instance().
  s_instance = this;
  stack_ = new QVEXApplicationOperationStack(this);
  recentFiles_ = new QVEXRecentFileManager(
      1, ui::core::SettingsManager::instance()->getSettingsKeyForApplication(),
      QStringLiteral("Recent File List/File"),
      QStringLiteral("Settings") + QLatin1Char('/') + QStringLiteral("Max MRU"), this);
  // Context and callback have no Qt parent, so the destructor must delete them, after the
  // controller that was given their pointers.
  context_ = new VxtGuiBuilderContext;
  callback_ = new VxtGuiBuilderCallback;
  controller_ = new QVEXGuiBuilderController(context_, callback_, this);
  context_->setTarget(controller_->form());

  splitter_ = new QSplitter(this);
  splitter_->setObjectName(QStringLiteral("VxtEditorSplitter"));
  splitter_->setChildrenCollapsible(false);
  portList_ = new VxtPortMgrWidget(this);
  execution_ = new VxtExecutionParameters(this);
  upgrade_ = new VxtUpgradePropertiesWidget(this);
  versionInfo_ = new VxtVersionInfoWidget(this);
  splitter_->addWidget(portList_);
  splitter_->addWidget(controller_->previewPane());
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 2);

  central_ = new QStackedWidget(this);
  central_->addWidget(splitter_);
  setCentralWidget(central_);

  // The page order is fixed: 0 for transformer properties, 1 for port pages, 2 for parameter
  // configuration. updatePortConfigDock() switches to the first two by index.
  configStack_ = new QStackedWidget(this);
  configStack_->setObjectName(QStringLiteral("configurationStack"));
  configStack_->addWidget(portList_->transformerProperties());
  configStack_->addWidget(portList_->portConfigurationStack());
  configStack_->addWidget(controller_->configurationPane());

  // Menus come before docks, since each dock adds its toggle to the View menu. The start page
  // comes after both, as its buttons trigger the New and Open actions.
  buildMenusAndToolBar();
  buildDocks();
  setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
  // Giving the bottom corners to the bottom area lets a dock there run the full width of the
  // window, under the side docks.
  setCorner(Qt::BottomLeftCorner, Qt::BottomDockWidgetArea);
  setCorner(Qt::TopRightCorner, Qt::RightDockWidgetArea);
  setCorner(Qt::BottomRightCorner, Qt::BottomDockWidgetArea);
  viewMenu_->addSeparator();
  auto* reset = new VxtEditorResetWindowAction(this);
  viewMenu_->addAction(reset);
  updatable_ << reset;

  buildStartPage();
  // The layout is restored before the start page is shown, so that showStartPage() finds the docks
  // in place and remembers that arrangement for the editor.
  restoreWindowState();
  showStartPage();
  updateRecentFileActions();

  // The signals are connected after everything is built, so that no slot runs against half-made
  // panes.
  connect(controller_, &QVEXGuiBuilderController::primarySelectionChanged, this,
          &VxtEditorWindow::updateActionStates);
  connect(controller_, &QVEXGuiBuilderController::selectionChanged, this,
          &VxtEditorWindow::updateActionStates);
  connect(portList_, &VxtPortMgrWidget::selectionChanged, this, &VxtEditorWindow::updateActionStates);
  connect(portList_, &VxtPortMgrWidget::primarySelectionChanged, this,
          &VxtEditorWindow::updatePortConfigDock);
  connect(portList_, &VxtPortMgrWidget::portListChanged, upgrade_,
          &VxtUpgradePropertiesWidget::onPortListChanged);
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &VxtEditorWindow::updateActionStates);
  connect(stack_, &QVEXApplicationOperationStack::stackChanged, this, &VxtEditorWindow::updateActionStates);
  // Watches the events of the whole application, because leaving a pane is noticed by a press or
  // focus change in some other widget.
  qApp->installEventFilter(this);
  setAcceptDrops(true);
}

VxtEditorWindow::~VxtEditorWindow()
{
  // The filter reads docks, panes and controller, so it goes before any of them is taken apart.
  qApp->removeEventFilter(this);
  // The operations are dropped while the controller and the panes still exist.
  stack_->clear();
  // The panes belong to the controller's window; the controller goes first,
  // its configuration pane with it.
  configStack_->removeWidget(controller_->configurationPane());
  delete controller_;
  delete callback_;
  delete context_;
  if (s_instance == this)
    s_instance = nullptr;
}

// Creates the actions once and shares them between toolbar and menus, so that a single enabled
// state serves both places. It fills the menus up to the point where buildDocks() and the
// constructor add their own View entries.
void VxtEditorWindow::buildMenusAndToolBar()
{
  menuBar()->setObjectName(vxtconst::kMenuBarName);
  newAction_ = new VxtEditorFileNewAction(this);
  openAction_ = new VxtEditorFileOpenAction(this);
  saveAction_ = new VxtEditorFileSaveAction(this);
  connect(stack_, &QVEXApplicationOperationStack::stackChanged, this,
          [this] { saveAction_->updateStateOnStackChange(); });
  auto* exitAction = new QVEXExitAction(this);
  // The string form of connect is resolved at run time, so cleanup() must stay a declared slot
  // under this exact name.
  connect(exitAction, SIGNAL(triggered()), this, SLOT(cleanup()));
  auto* saveAs = new VxtEditorFileSaveAsAction(this);
  auto* home = new VxtEditorStartpageAction(this);
  auto* undo = new VXTEditorUndoAction(false, this);
  auto* redo = new VXTEditorUndoAction(true, this);
  auto* del = new VXTEditorDeleteAction(this);
  connect(controller_, &QVEXGuiBuilderController::selectionChanged, del, [del] { del->updateState(); });
  addParameterMenu_ = new QMenu(tr("&Add Parameter"), this);
  addParameterMenu_->setObjectName(QStringLiteral("addParameterMenu"));
  addParameterMenu_->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kAddParameter));
  // The menu is emptied and filled anew each time it opens. The direct connection makes this
  // happen inside the signal, before the menu appears. The toolbar button and the Edit menu share
  // this one menu.
  connect(
      addParameterMenu_, &QMenu::aboutToShow, this,
      [this] {
        addParameterMenu_->clear();
        controller_->populateAddMenu(addParameterMenu_);
      },
      Qt::DirectConnection);
  auto* insertPort = new VXTEditorInsertPortAction(this);
  auto* portMenu = new QMenu(this);
  portMenu->setObjectName(QStringLiteral("addPortMenu"));
  auto* inputPort = new VXTEditorInsertPortMenuAction(true, this);
  auto* outputPort = new VXTEditorInsertPortMenuAction(false, this);
  auto* rejected = new VXTEditorRejectedPortAction(this);
  portMenu->addAction(inputPort);
  portMenu->addAction(outputPort);
  portMenu->addSeparator();
  portMenu->addAction(rejected);
  auto* addParameter = new VXTEditorAddParameterAction(this);
  auto* up = new VXTEditorMoveAction(1, this);
  auto* down = new VXTEditorMoveAction(2, this);
  auto* top = new VXTEditorMoveAction(4, this);
  auto* bottom = new VXTEditorMoveAction(8, this);
  auto* cut = new VXTEditorClipboardAction(0, this);
  auto* copy = new VXTEditorClipboardAction(1, this);
  auto* paste = new VXTEditorClipboardAction(2, this);
  auto* preview = new VxtEditorPreviewAction(this);
  auto* newVersion = new VXTEditorNewVersionAction(this);
  auto* json = new VxtEditorJsonConversionAction(this);
  auto* packages =
      new VxtEditorLinkAction(tr("Package SDK..."), tr("Learn about creating VEX Packages"),
                              QStringLiteral("HelpPackagesMendrel"), QStringLiteral("package_sdk"), this);
  auto* definitionGuide = new VxtEditorLinkAction(
      tr("Transformer Definition Guide..."), tr("View the guide to defining transformers"),
      QStringLiteral("HelpVxtEditor"), QStringLiteral("transformer_definition_guide"), this);
  auto* about = new VXTEditorAboutAction(this);

  // Only actions in this list are polled by updateActionStates(). An action whose state depends on
  // the selection, the clipboard or the undo stack has to be added here or wired to a refresh of
  // its own.
  updatable_ << saveAction_ << saveAs << home << undo << redo << del << insertPort << rejected << addParameter
             << preview << cut << copy << paste << up << down << top << bottom << newVersion;

  toolBar_ = new QVEXToolBar(tr("VEX Mendrel Toolbar"), this);
  toolBar_->setObjectName(vxtconst::kToolBarName);
  toolBar_->optionFlag = false;
  addToolBar(toolBar_);
  toolBar_->addAction(newAction_);
  toolBar_->addAction(openAction_);
  toolBar_->addAction(saveAction_);
  toolBar_->addSeparator();
  toolBar_->addAction(home);
  toolBar_->addSeparator();
  toolBar_->addAction(insertPort);
  toolBar_->addAction(addParameter);
  for (QAction* a : {static_cast<QAction*>(insertPort), static_cast<QAction*>(addParameter)}) {
    auto* button = qobject_cast<QToolButton*>(toolBar_->widgetForAction(a));
    if (!button)
      continue;
    button->setMenu(a == insertPort ? portMenu : addParameterMenu_);
    button->setPopupMode(QToolButton::InstantPopup);
    // An instant-popup button opens its menu on a click without triggering the action. This
    // connection makes other triggers, such as a shortcut or the event filter's replayed click,
    // open the menu too.
    connect(a, &QAction::triggered, button, &QToolButton::showMenu);
  }
  toolBar_->addSeparator();
  for (QAction* a : {up, down, top, bottom})
    toolBar_->addAction(a);
  toolBar_->addSeparator();
  for (QAction* a : {static_cast<QAction*>(cut), static_cast<QAction*>(copy), static_cast<QAction*>(paste),
                     static_cast<QAction*>(del)})
    toolBar_->addAction(a);
  toolBar_->addSeparator();
  toolBar_->addAction(undo);
  toolBar_->addAction(redo);
  toolBar_->addSeparator();
  toolBar_->addAction(preview);
  toolBar_->addSeparator();
  toolBar_->addAction(newVersion);
  // The expanding spacer takes up the free width and so pushes the version selector to the far end
  // of the toolbar.
  auto* spacer = new QWidget(toolBar_);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  toolBar_->addWidget(spacer);
  versionSelector_ = new VxtEditorVersionSelector(this);
  toolBar_->addWidget(versionSelector_);
  connect(versionSelector_, &VxtEditorVersionSelector::versionSelected, this,
          &VxtEditorWindow::onVersionSelected);

  fileMenu_ = menuBar()->addMenu(tr("&File"));
  fileMenu_->setSeparatorsCollapsible(true);
  fileMenu_->addAction(newAction_);
  fileMenu_->addAction(openAction_);
  fileMenu_->addSeparator();
  fileMenu_->addAction(saveAction_);
  fileMenu_->addAction(saveAs);
  fileMenu_->addSeparator();
  // Recent file entries are inserted in front of this marker. Without any, it lies next to the
  // separator added just before, and the menu's collapsing of separators shows the two as one.
  recentMarker_ = fileMenu_->addSeparator();
  fileMenu_->addAction(exitAction);

  editMenu_ = menuBar()->addMenu(tr("&Edit"));
  editMenu_->addAction(inputPort);
  editMenu_->addAction(outputPort);
  editMenu_->addAction(rejected);
  editMenu_->addSeparator();
  editMenu_->addMenu(addParameterMenu_);
  editMenu_->addSeparator();
  for (QAction* a : {up, down, top, bottom})
    editMenu_->addAction(a);
  editMenu_->addSeparator();
  for (QAction* a : {static_cast<QAction*>(cut), static_cast<QAction*>(copy), static_cast<QAction*>(paste),
                     static_cast<QAction*>(del)})
    editMenu_->addAction(a);
  editMenu_->addSeparator();
  editMenu_->addAction(undo);
  editMenu_->addAction(redo);
  editMenu_->addSeparator();
  editMenu_->addAction(newVersion);
  editMenu_->addSeparator();

  viewMenu_ = menuBar()->addMenu(tr("&View"));
  viewMenu_->addAction(home);

  QMenu* tools = menuBar()->addMenu(tr("&Tools"));
  tools->addAction(preview);
  tools->addSeparator();
  tools->addAction(json);
  tools->addAction(new VxtEditorToolsOptionsAction(this));

  helpMenu_ = menuBar()->addMenu(tr("&Help"));
  auto* help = new QVEXHelpAction(6, this);
  helpMenu_->addAction(help);
  // The help action is not in the polled list, so its state is refreshed each time the menu opens.
  connect(helpMenu_, &QMenu::aboutToShow, help, [help] { help->updateState(); });
  helpMenu_->addSeparator();
  helpMenu_->addAction(packages);
  helpMenu_->addAction(definitionGuide);
  helpMenu_->addSeparator();
  helpMenu_->addAction(new QVEXKnowledgeBaseAction(this));
  helpMenu_->addAction(new QVEXContactTellmarkSupportAction(this));
  helpMenu_->addSeparator();
  helpMenu_->addAction(about);
}

void VxtEditorWindow::buildDocks()
{
  struct DockSpec
  {
    QString title;
    QString name;
    Qt::DockWidgetArea area;
    QWidget* widget;
  };
  // The order here sets the indexes into docks_ used elsewhere: 0 Configuration, 1 Execution
  // Instructions, 2 Version Information, 3 Upgrade Properties. Reordering the list would break the
  // tabbing, the default visibility and paneOfDock().
  const QList<DockSpec> specs = {
      {tr("Configuration"), vxtconst::kConfigurationDock, Qt::RightDockWidgetArea, configStack_},
      {tr("Execution Instructions"), vxtconst::kExecutionParametersDock, Qt::BottomDockWidgetArea,
       execution_},
      {tr("Version Information"), vxtconst::kVersionInfoDock, Qt::RightDockWidgetArea, versionInfo_},
      {tr("Upgrade Properties"), vxtconst::kUpgradePropertiesDock, Qt::RightDockWidgetArea, upgrade_}};
  for (const DockSpec& spec : specs) {
    auto* dock = new QDockWidget(spec.title, this);
    // saveState() and restoreState() identify docks by object name, as dock() does, so the name
    // must be unique and stay the same between runs.
    dock->setObjectName(spec.name);
    dock->setWidget(spec.widget);
    addDockWidget(spec.area, dock);
    // Tied to the execution dock so that the connection is made once and not once for each dock.
    if (spec.widget == execution_)
      connect(controller_, &QVEXGuiBuilderController::parametersChanged, this,
              &VxtEditorWindow::onParameterChanged);
    auto* action = new VxtEditorViewDockWidgetAction(dock, this);
    qvex::assignUniqueMnemonic(action, viewMenu_);
    viewMenu_->addAction(action);
    connect(viewMenu_, &QMenu::aboutToShow, action, [action] { action->updateState(); });
    docks_ << dock;
  }
  // Configuration, Version Information and Upgrade Properties share one tabbed place. Two docks
  // start hidden, and Configuration is raised last to be the tab in front.
  tabifyDockWidget(docks_[0], docks_[2]);
  tabifyDockWidget(docks_[0], docks_[3]);
  docks_[3]->hide();
  docks_[1]->hide();
  docks_[0]->raise();
}

void VxtEditorWindow::buildStartPage()
{
  startPage_ = new QVEXStartPage(recentFiles_, this);
  startPage_->setObjectName(QStringLiteral("startPage"));
  QPushButton* newButton = startPage_->addActionButton(
      tr("New Transformer"), QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericNew),
      [this] { newAction_->activate(QAction::Trigger); });
  newButton->setObjectName(QStringLiteral("startNewTransformer"));
  QPushButton* openButton = startPage_->addActionButton(
      tr("Open Transformer"), QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericOpen),
      [this] { openAction_->activate(QAction::Trigger); });
  openButton->setObjectName(QStringLiteral("startOpenTransformer"));
  // The page reports a position, which is looked up when the click arrives; an empty path is
  // ignored. No question about unsaved changes is needed here, because maybeSaveChanges() has
  // nothing to ask on the start page.
  connect(startPage_, &QVEXStartPage::recentFileSelected, this, [this](int position) {
    const QString path = recentFiles_->getRecentFile(position);
    if (!path.isEmpty())
      startFile(path);
  });
  central_->addWidget(startPage_);
}

QDockWidget* VxtEditorWindow::dock(const QString& objectName) const
{
  for (QDockWidget* d : docks_)
    if (d->objectName() == objectName)
      return d;
  return nullptr;
}

bool VxtEditorWindow::isStartPageShown() const { return central_->currentWidget() == startPage_; }

bool VxtEditorWindow::canUndo() const { return stack_->canUndo(); }

// Returns 0 for the transformer properties, 1 for the port pages and 2 for whatever else is shown,
// which is the parameter configuration. paneOfDock() relies on these numbers.
int VxtEditorWindow::currentPageKind() const
{
  QWidget* shown = configStack_->currentWidget();
  if (shown == portList_->transformerProperties())
    return 0;
  if (shown == portList_->portConfigurationStack())
    return 1;
  return 2;
}

void VxtEditorWindow::updateActionStates()
{
  for (QObject* object : std::as_const(updatable_))
    if (object)
      if (auto* updatable = static_cast<IVEXUpdatableAction*>(object->qt_metacast("IVEXUpdatableAction")))
        updatable->updateState();
}

// Shows the port page when a primary port is selected and the transformer properties when none is.
// It leaves early if that page is already in front, so repeated signals do not refresh the actions
// again.
void VxtEditorWindow::updatePortConfigDock()
{
  const int page = portList_->primaryPortId().isEmpty() ? 0 : 1;
  if (isStartPageShown() || configStack_->currentIndex() == page)
    return;
  configStack_->setCurrentIndex(page);
  controller_->setPreviewPaneActive(false);
  updateActionStates();
}

// Hands the form's current parameter names to the execution pane and the output port pane, so both
// offer the same names. Without a form they get an empty list.
void VxtEditorWindow::onParameterChanged()
{
  const QStringList names = controller_->form() ? controller_->form()->parameterNames() : QStringList();
  execution_->updateMacroList(names);
  portList_->updateOutputPortPane(names);
}

void VxtEditorWindow::showDock(const QString& objectName)
{
  if (QDockWidget* d = dock(objectName)) {
    d->show();
    d->raise();
  }
}

void VxtEditorWindow::showConfigurationDock() { showDock(vxtconst::kConfigurationDock); }

void VxtEditorWindow::showTransformerProperties()
{
  showConfigurationDock();
  portList_->selectFirstPort();
}

void VxtEditorWindow::cleanup() { close(); }

QSize VxtEditorWindow::sizeHint() const
{
  const QSize max = QVEXDialog::maximumVexDialogSize(QPoint(0, 0), false);
  // Takes 1350 by 890, limited by the largest dialog size: a limit of 1280 by 1024 gives 1280 by
  // 890.
  return {std::min(max.width(), 1350), std::min(max.height(), 890)};
}

void VxtEditorWindow::updateWindowTitle()
{
  const QString display = QGuiApplication::applicationDisplayName();
  if (isStartPageShown()) {
    setWindowTitle(display);
    return;
  }
  // The file path goes before the transformer's name, so the name shows only while the definition
  // has no file.
  const QString name = currentFile_.isEmpty() ? header_.name : currentFile_;
  setWindowTitle(name.isEmpty() ? display : display + vxtconst::kTitleSeparator + name);
}

// Leaves the editor for the start page and drops the undo history. It asks nothing itself, so a
// caller must settle unsaved changes first.
void VxtEditorWindow::showStartPage()
{
  stack_->clear();
  saveAction_->setSaved(true);
  startPage_->load();
  // The page is switched before title and actions are refreshed, since both depend on
  // isStartPageShown().
  central_->setCurrentWidget(startPage_);
  updateWindowTitle();
  updateActionStates();
  editMenu_->setEnabled(false);
  versionSelector_->setEnabled(false);
  versionSelector_->setVersions({}, -1);
  hideDocks(true);
}

void VxtEditorWindow::showEditor()
{
  // The remembered layout is applied only when coming from the start page. If the editor is
  // already in view, the user's present arrangement stays.
  if (isStartPageShown()) {
    central_->setCurrentWidget(splitter_);
    if (!rememberedLayout_.isEmpty())
      restoreState(rememberedLayout_);
  }
  updateWindowTitle();
  updateActionStates();
  editMenu_->setEnabled(true);
  versionSelector_->setEnabled(true);
}

void VxtEditorWindow::hideDocks(bool remember)
{
  // The state is taken before the first dock is hidden, since afterwards it would describe a
  // window without docks.
  const QByteArray state = saveState();
  bool hidden = false;
  for (QDockWidget* d : std::as_const(docks_))
    if (d->isVisibleTo(this)) {
      d->hide();
      hidden = true;
    }
  // If no dock was visible, the earlier layout is kept. A second call on the start page would
  // otherwise replace it with an arrangement without docks.
  if (remember && hidden)
    rememberedLayout_ = state;
}

// Applies the stored geometry, dock layout and splitter sizes, or the built-in layout where none
// can be used. The constructor calls it once, and the reset command calls it again later.
void VxtEditorWindow::restoreWindowState()
{
  // The layout as built is the built-in one.
  static const QByteArray builtInLayout = [this] {
    // This runs only on the first call, before any stored layout is applied, so later calls can
    // still fall back to the original arrangement. Execution Instructions and Upgrade Properties
    // are the two docks left hidden.
    for (QDockWidget* d : std::as_const(docks_))
      d->setVisible(d != docks_[1] && d != docks_[3]);
    docks_[0]->raise();
    return saveState();
  }();
  if (fixedLayout()) {
    rememberedLayout_ = builtInLayout;
    restoreState(builtInLayout);
    resize(sizeHint());
  } else {
    QSettings* settings =
        ui::core::SettingsManager::instance()->getApplicationSettings(vxtconst::kSettingsName, this);
    settings->beginGroup(vxtconst::kWindowStatesGroup);
    const bool hasPosition = settings->contains(QStringLiteral("Main Window Position"));
    if (hasPosition)
      restoreGeometry(settings->value(QStringLiteral("Main Window Position")).toByteArray());
    rememberedLayout_ = settings->value(QStringLiteral("Main Window Layout"), builtInLayout).toByteArray();
    // restoreState() returns false for data it cannot use. The built-in layout then replaces the
    // remembered one too, so that showEditor() does not try the bad data again.
    if (!restoreState(rememberedLayout_))
      restoreState(rememberedLayout_ = builtInLayout);
    const QByteArray splitter = settings->value(vxtconst::kSplitterStateKey).toByteArray();
    if (!splitter.isEmpty())
      splitter_->restoreState(splitter);
    // The default size applies only if there was no stored geometry to restore.
    if (!hasPosition)
      resize(sizeHint());
    settings->endGroup();
    delete settings;
  }
  // The start page shows no docks, so they are hidden again. Passing false keeps the layout
  // remembered a moment ago.
  if (isStartPageShown())
    hideDocks(false);
}

// Stores geometry, dock layout and splitter sizes under the keys that restoreWindowState() reads.
// closeEvent() first brings back the editor's docks if the start page is showing.
void VxtEditorWindow::writeWindowState()
{
  if (fixedLayout())
    return;
  QSettings* settings =
      ui::core::SettingsManager::instance()->getApplicationSettings(vxtconst::kSettingsName, this);
  settings->beginGroup(vxtconst::kWindowStatesGroup);
  settings->setValue(QStringLiteral("Main Window Position"), saveGeometry());
  settings->setValue(QStringLiteral("Main Window Layout"), saveState());
  settings->setValue(QStringLiteral("Main Window Saved Build"), 24627);
  settings->setValue(vxtconst::kSplitterStateKey, splitter_->saveState());
  settings->endGroup();
  settings->sync();
  delete settings;
}

// Matches the number of recent file entries to the configured count and then refreshes their
// contents. Surplus entries are removed from the end.
void VxtEditorWindow::updateRecentFileActions()
{
  const int n = recentFiles_->numRecentMenuItems();
  while (recentActions_.size() > n) {
    RecentFileAction* a = recentActions_.takeLast();
    fileMenu_->removeAction(a);
    delete a;
  }
  // Positions count from 1. With two entries present and a count of four, the loop adds positions
  // 3 and 4, each in front of the marker, so the order in the menu stays ascending.
  for (int i = recentActions_.size() + 1; i <= n; ++i) {
    auto* action = new RecentFileAction(this, recentFiles_, unsigned(i));
    connect(action, &RecentFileAction::executed, this, [this](const QString& path, const QString&) {
      // The entries can be used from the editor, so pane errors and unsaved changes are settled
      // before another file takes its place.
      if (checkUnresolvedErrors() && maybeSaveChanges(QString()) != 0)
        startFile(path);
    });
    fileMenu_->insertAction(recentMarker_, action);
    recentActions_ << action;
  }
  for (RecentFileAction* a : std::as_const(recentActions_))
    a->refresh();
}

void VxtEditorWindow::addRecentFile(const QString& path)
{
  recentFiles_->addRecentFile(path);
  updateRecentFileActions();
}

// Opens a recent file. If it no longer exists, the user may have it removed, and then both the
// menu and the start page list are updated.
void VxtEditorWindow::startFile(const QString& path)
{
  if (QFile::exists(path)) {
    openTransformerFile(path);
    return;
  }
  if (QVEXMessageBox::showQuestion(this, tr("File %1 does not exist.").arg(path),
                                   tr("Remove it from recent files?"), tr("Opening Transformer"))) {
    recentFiles_->removeRecentFile(path);
    updateRecentFileActions();
    startPage_->load();
  }
}

// ----------------------------------------------------------------- files

void VxtEditorWindow::createNewTransformer(const Transformer& fields)
{
  // Starts a new definition from the entered fields. Only the five header fields named here are
  // taken over, so nothing of the previous definition survives. The empty file path makes the
  // first save() go through saveAs().
  currentFile_.clear();
  header_ = Transformer();
  header_.name = fields.name;
  header_.aliases = fields.aliases;
  header_.categories = fields.categories;
  header_.comments = fields.comments;
  header_.decoration = fields.decoration;
  versions_.clear();
  TransformerVersion v;
  v.number = 1;
  v.whatChanged = {QStringLiteral("Initial version of transformer")};
  v.developerComments = {vxtconst::versionBanner(1)};
  v.executionLines = templateExecutionLines(fields.name);
  v.featureHoldingIndex = 0;
  v.parameters = templateForm();
  // Ports are known by their names: the template's input has one.
  v.inputPorts = {ui::xform::def::InputPort(QStringLiteral("Input"))};
  ui::xform::def::OutputPort output(QStringLiteral("Output"));
  output.attributesAdded = {{QStringLiteral("$(OUTPUT_ATTRIBUTE_NAME)"), QStringLiteral("vex_char(200)")}};
  ui::xform::def::OutputPort rejected(vxtconst::kRejectedPortName);
  rejected.attributesAdded = ui::xform::def::createRejectedAttributesAdded();
  v.outputPorts = {output, rejected};
  versions_ << v;
  currentVersion_ = 1;
  versionSelector_->setVersions(versions_, 1);
  // Passing false skips the question about unsaved changes: the versions have already been
  // replaced, so the panes no longer match the stored data.
  onVersionSelected(1, false);
  stack_->clear();
  // Must follow onVersionSelected(), which ends by marking the definition as saved. A new
  // definition has not been written anywhere yet.
  saveAction_->setSaved(false);
  showEditor();
  portList_->setFocus();
  updateWindowTitle();
}

QByteArray VxtEditorWindow::readTransformerFile(const QString& path)
{
  QFile file(path);
  QByteArray bytes;
  if (file.open(QIODevice::ReadOnly))
    bytes = file.readAll();
  // A file that cannot be opened and one that is empty get the same message. The caller takes the
  // empty result as a sign that the user has been told and just returns.
  if (bytes.isEmpty())
    showFileOpenError(this, tr("We were unable to open %1.\nThe File read no content. The file might not "
                               "exist, have no read permissions, or is empty")
                                .arg(path));
  return bytes;
}

// Reads a definition into a local object, collects every problem in one list and takes the result
// over only if that list is empty. A refused or failed open therefore leaves the current
// definition as it was. Callers settle unsaved changes beforehand.
void VxtEditorWindow::openTransformerFile(const QString& path)
{
  if (IVXWComponentReader::isValidVXWFile(path)) {
    if (QVEXMessageBox::showWarning(
            this, tr("VEX Dovel File detected"),
            tr("The selected file to open was created by VEX Dovel and is not compatible "
               "with VEX Mendrel. VEX Mendrel should be used to create transformers for "
               "inclusion in a package."),
            QString(), tr("Opening Transformer"), QString(), true, false,
            tr("Would you like to open this file in VEX Dovel?")))
      RunVEXCommand(kVEXAuthoringProgram, {path, QStringLiteral("--FORCE_OPEN")});
    return;
  }
  QStringList errors;
  Transformer read;
  // A .vxtj path does not end in .vxt, so it falls through to the JSON branch. The old format is
  // read only after the user accepts that saving will convert it.
  if (path.endsWith(QLatin1String(".vxt"))) {
    if (!QVEXMessageBox::showWarning(
            this,
            tr("Saving will convert the vxt and save it in a new file with the extension "
               "vxtj. Versions of VEX Dovel prior to 2023.0 will not be able to read the "
               "new file."),
            QString(), QString(), tr("Opening Transformer"), QString(), true, false, QString()))
      return;
    OldVxtContext context(path);
    const QList<Transformer> found =
        ui::xform::def::readVXTTransformersFromFile(path, context, errors, false);
    if (found.isEmpty() && errors.isEmpty())
      errors << tr("There should be a Transformer in the VXT file.");
    else if (found.size() > 1)
      errors << tr("There should only be one Transformer in the VXT file.");
    else if (!found.isEmpty())
      read = found.first();
  } else {
    const QByteArray bytes = readTransformerFile(path);
    if (bytes.isEmpty())
      return;
    ui::xform::def::toTransformer(bytes, read, errors);
  }
  // This guarantees at least one version before versions.first() is used further down.
  if (read.versions.isEmpty() && errors.isEmpty())
    errors << tr("The definition has no versions.");
  // Every port is a row of widgets in the port list: a version past the
  // limit is refused rather than left to build for minutes.
  for (const TransformerVersion& v : std::as_const(read.versions)) {
    // Input and output ports count together against the limit, and each version is checked on its
    // own, so one message can name several versions.
    const qsizetype ports = v.inputPorts.size() + v.outputPorts.size();
    if (ports > VxtPortMgrWidget::kMaxPorts)
      errors << tr("Version %1 has %2 ports; the designer opens at most %3 ports a version.")
                    .arg(v.number)
                    .arg(ports)
                    .arg(VxtPortMgrWidget::kMaxPorts);
  }
  if (!errors.isEmpty()) {
    QVEXMessageBox::showWarning(this, tr("There are errors in your JSON file:"),
                                tr("%1:\n").arg(path) + errors.join(QStringLiteral("\n")), QString(),
                                tr("Opening Transformer"), QString(), false, false, QString());
    return;
  }
  // The version that comes first in the file becomes the current one, whatever its number.
  currentVersion_ = read.versions.first().number;
  // An old-format path is kept as it is. Its .vxt ending is what later makes save() ask for a new
  // file name and maybeSaveChanges() ask even when nothing was edited.
  currentFile_ = path;
  takeDefinition(read);
  versionSelector_->setVersions(versions_, currentVersion_);
  onVersionSelected(currentVersion_, false);
  stack_->clear();
  saveAction_->setSaved(true);
  showEditor();
  updateWindowTitle();
  addRecentFile(path);
  portList_->setFocus();
}

// Splits a definition into the two stored parts. The header is kept without versions so that
// versions_ is the one place that holds them.
void VxtEditorWindow::takeDefinition(const Transformer& transformer)
{
  header_ = transformer;
  header_.versions.clear();
  versions_ = transformer.versions;
}

// Builds the full definition from the stored data plus what the panes show for the current
// version. It works on a copy and changes no member, so a caller that has written the result must
// pass it to takeDefinition().
Transformer VxtEditorWindow::collectTransformer() const
{
  Transformer t = header_;
  t.versions = versions_;
  portList_->transformerProperties()->writeToTransformer(t);
  auto it = std::find_if(t.versions.begin(), t.versions.end(),
                         [this](const TransformerVersion& v) { return v.number == currentVersion_; });
  // If the list lacks the current version, an entry with just its number is added, so that the
  // pane contents have somewhere to go.
  if (it == t.versions.end()) {
    TransformerVersion v;
    v.number = currentVersion_;
    t.versions.append(v);
  }
  // Puts the newest version first, as the version selector expects: 1, 3, 2 becomes 3, 2, 1.
  // Sorting moves the entries, which is why the current one is looked up again by number below.
  std::stable_sort(
      t.versions.begin(), t.versions.end(),
      [](const TransformerVersion& a, const TransformerVersion& b) { return a.number > b.number; });
  for (TransformerVersion& v : t.versions) {
    if (v.number != currentVersion_)
      continue;
    // Only the current version is overwritten from the panes. Its fields that no pane writes, and
    // all other versions, keep their stored values.
    v.inputPorts = portList_->inputPorts();
    v.outputPorts = portList_->outputPorts();
    v.whatChanged = versionInfo_->whatChangedLines();
    v.upgradeWarning = versionInfo_->upgradeWarningText();
    v.developerComments = versionInfo_->developerCommentLines();
    if (controller_->form())
      v.parameters = *controller_->form();
    execution_->writeToVersion(v);
    v.upgrade = upgrade_->collectProperties();
    break;
  }
  return t;
}

bool VxtEditorWindow::writeTransformerFile(const Transformer& transformer, const QString& path)
{
  // QSaveFile writes to a temporary file and replaces the target only on commit(). If streaming
  // fails, commit() is not reached and an existing file keeps its old content.
  QSaveFile file(path);
  bool written = false;
  if (file.open(QIODevice::WriteOnly)) {
    {
      ui::core::JSONStreamer streamer(&file);
      streamer.setFormatting(ui::core::JSONStreamer::Indented);
      ui::xform::def::toStream(transformer, streamer);
      written = !streamer.hasError();
    }
    written = written && file.commit();
  }
  if (!written)
    QVEXMessageBox::showError(this, tr("Cannot save file"), tr("We were unable to save %1.").arg(path),
                              tr("Saving Transformer"));
  return written;
}

bool VxtEditorWindow::save()
{
  // An old-format file is not overwritten, since the output is JSON; the user chooses a new file
  // instead. A definition without a path takes the same way.
  if (currentFile_.isEmpty() || currentFile_.endsWith(QLatin1String(".vxt")))
    return saveAs();
  const Transformer t = collectTransformer();
  if (!writeTransformerFile(t, currentFile_))
    return false;
  // The stored definition changes only after the write succeeded, so a failed save leaves it and
  // the unsaved mark alone.
  takeDefinition(t);
  addRecentFile(currentFile_);
  updateWindowTitle();
  saveAction_->setSaved(true);
  return true;
}

bool VxtEditorWindow::saveAs()
{
  QString proposed = currentFile_;
  if (proposed.endsWith(QLatin1String(".vxt")))
    proposed = proposed.left(proposed.size() - 4) + QStringLiteral(".vxtj");
  // A new definition goes into the user's transformers folder, where the
  // authoring program offers it at once.
  if (proposed.isEmpty()) {
    const QString folder = platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers");
    QDir().mkpath(folder);
    QString name = collectTransformer().name;
    // Characters outside letters, digits, underscore, dot and hyphen become underscores, so the
    // name cannot add folders to the path: "My Road/2" gives My_Road_2.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    proposed = folder + QLatin1Char('/') + (name.isEmpty() ? QStringLiteral("Transformer") : name) +
               QStringLiteral(".vxtj");
  }
  const QString path = QVEXSelectFileToSave(nullptr, tr("Save Transformer as"), proposed, saveFilter());
  if (path.isEmpty())
    return false;
  // The definition is collected again here instead of being reused from the name proposal, which
  // is made only for a new definition.
  const Transformer t = collectTransformer();
  if (!writeTransformerFile(t, path))
    return false;
  takeDefinition(t);
  currentFile_ = path;
  addRecentFile(path);
  updateWindowTitle();
  saveAction_->setSaved(true);
  return true;
}

// Asks whether to save before the definition is left or replaced. It returns 0 to stay, 1 if there
// is nothing to lose or the save worked, and 2 if the user discards. Callers must stop on 0.
int VxtEditorWindow::maybeSaveChanges(const QString& message)
{
  if (isStartPageShown())
    return 1;
  // An edit still typed in a pane is a change too: a key reaches here
  // without the click that would have committed it.
  if (!commitPanes())
    return 0;
  // The saved mark alone is not enough: a definition without a file, or one still in the old
  // format, is asked about even if nothing was edited.
  if (saveAction_->isSaved() && !currentFile_.isEmpty() && !currentFile_.endsWith(QLatin1String(".vxt")))
    return 1;
  // The box shows plain text: the definition's name, which the file gave, as written.
  const QString name = collectTransformer().name;
  // Both values go into one arg() call, so a name that itself contains %1 is shown as written and
  // not filled in.
  const QString text = tr("%1Would you like to save or discard your changes for %2?")
                           .arg(message.isEmpty() ? QString() : message + QStringLiteral("\n\n"), name);
  const QMessageBox::StandardButton answer = QVEXMessageBox::showYesNoCancelQuestion(
      this, text, QString(), tr("Unsaved Changes"),
      {{QMessageBox::Yes, tr("Save")}, {QMessageBox::No, tr("Discard")}});
  if (answer == QMessageBox::Cancel)
    return 0;
  if (answer == QMessageBox::No)
    return 2;
  // A save that wrote nothing (its file dialog cancelled, or the write
  // failed) keeps the changes here: going on would drop them.
  return save() ? 1 : 0;
}

// ---------------------------------------------------------------- errors

QWidget* VxtEditorWindow::paneOfDock(int index) const
{
  // Finds the widget that answers for a dock's edits and errors. The Configuration dock holds a
  // stack, so its answer depends on the page shown, and for port pages it is the port list.
  // Parameter pages give null, which callers skip.
  if (index == 0) {
    switch (currentPageKind()) {
    case 0:
      return portList_->transformerProperties();
    case 1:
      return portList_;
    default:
      return nullptr;
    }
  }
  return docks_[index]->widget();
}

// Collects the error texts of the panes and shows them in one message. Returns true if there are
// none.
bool VxtEditorWindow::checkUnresolvedErrors()
{
  // While this is set, the event filter commits no pane, so focus changes around the message box
  // cannot start another commit.
  checkingErrors_ = true;
  QStringList errors;
  for (int i = 0; i < docks_.size(); ++i) {
    // This casts across from the widget to an interface it may also implement. A null pane, or one
    // without the interface, gives null and is left out.
    auto* pane = dynamic_cast<IVxtOperationWidget*>(paneOfDock(i));
    if (!pane)
      continue;
    const QString text = pane->errorText();
    if (!text.isEmpty())
      errors << text;
  }
  bool ok = errors.isEmpty();
  if (!ok)
    QVEXMessageBox::showWarning(this, tr("There are still errors inside this transformer:"),
                                tr("Please resolve the following errors:\n\n") +
                                    errors.join(QStringLiteral("\n\n")),
                                QString(), tr("Unresolved Errors"), QString(), false, false, QString());
  checkingErrors_ = false;
  return ok;
}

// Asks each pane in dock order to commit its pending edit. A result of 2 means the pane refuses;
// the loop then stops, with earlier panes already committed and later ones not asked. Callers must
// give up what they were about to do on false.
bool VxtEditorWindow::commitPanes(bool* asked)
{
  if (isStartPageShown())
    return true;
  for (int i = 0; i < docks_.size(); ++i) {
    auto* pane = dynamic_cast<IVxtOperationWidget*>(paneOfDock(i));
    if (pane && pane->commitEdits(asked) == 2)
      return false;
  }
  return true;
}

// -------------------------------------------------------------- versions

void VxtEditorWindow::onVersionSelected(int version, bool ask)
{
  // A choice made in the selector asks first, while calls from inside the window pass false. The
  // combo box has already moved by then, so a refusal puts it back silently to the version still
  // loaded.
  if (ask) {
    if (!commitPanes() || maybeSaveChanges(tr("Your changes will be lost when changing versions.")) == 0) {
      versionSelector_->setCurrentVersionSilently(currentVersion_);
      return;
    }
  }
  // The search has to come after the question, because a save made there replaces versions_ and
  // would leave an earlier iterator dangling.
  const auto it = std::find_if(versions_.begin(), versions_.end(),
                               [version](const TransformerVersion& v) { return v.number == version; });
  currentVersion_ = version;
  Transformer whole = header_;
  whole.versions = versions_;
  portList_->loadVersionPorts(whole, version);
  if (it != versions_.end()) {
    // The controller is given a copy, so edits to the form do not reach the stored version until
    // collectTransformer() and a save. That is also what makes discarding work: loading the
    // version again brings back the stored parameters.
    ui::param::def::Form form = it->parameters;
    controller_->setForm(&form, QString());
    // The context's target is set again after each setForm(), so that it follows the form the
    // controller now holds.
    context_->setTarget(controller_->form());
    const QStringList names = controller_->form()->parameterNames();
    portList_->updateOutputPortPane(names);
    portList_->refreshInputPortNames();
    execution_->updateMacroList(names);
    execution_->loadVersion(*it);
    versionInfo_->loadVersion(it->whatChanged, it->upgradeWarning, it->developerComments);
    upgrade_->loadVersion(version, versions_);
  }
  portList_->selectFirstPort();
  // Filling the panes is not an edit by the user, so the history is cleared and the definition
  // marked as saved at the very end. Callers that need it unsaved have to set that after this
  // method returns.
  stack_->clear();
  saveAction_->setSaved(true);
  updateActionStates();
}

// Adds a version copied from the one with the highest number, whichever is on screen, after asking
// for a change log. Cancelling the dialog adds nothing.
void VxtEditorWindow::createNewVersion()
{
  if (maybeSaveChanges(tr("Unsaved changes will be lost when creating a new version.")) == 0)
    return;
  QVEXDialog dialog(this);
  dialog.setObjectName(QStringLiteral("NewVersionDialog"));
  dialog.setWindowTitle(tr("New Version"));
  std::stable_sort(
      versions_.begin(), versions_.end(),
      [](const TransformerVersion& a, const TransformerVersion& b) { return a.number > b.number; });
  if (versions_.isEmpty())
    return;
  // The descending sort makes the first entry the latest. With versions 5 and 2 the new number is
  // 6, so gaps are not filled.
  const int latest = versions_.first().number;
  const int next = latest + 1;
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(new QLabel(tr("Version %0 will be created from the most recent version (version %1)")
                                   .replace(QStringLiteral("%0"), QString::number(next))
                                   .arg(latest),
                               &dialog));
  auto* box = new QGroupBox(tr("Change Log"), &dialog);
  auto* boxLayout = new QVBoxLayout(box);
  auto* log = new QVEXCodeEditor(0, box);
  log->setObjectName(QStringLiteral("changeLog"));
  log->setLineNumbersVisible(false);
  log->setTrimWhitespace(true);
  boxLayout->addWidget(log);
  layout->addWidget(box);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The copy brings ports, parameters and execution lines along. What belongs to one version alone
  // is reset below: number, banner, change log, upgrade data and upgrade warning.
  TransformerVersion v = versions_.first();
  v.number = next;
  v.developerComments = {vxtconst::versionBanner(next)};
  v.whatChanged = log->text().split(QLatin1Char('\n'));
  v.upgrade = ui::xform::def::UpgradeData();
  v.upgradeWarning.reset();
  // Prepending keeps the list newest first, so the selector labels the new version as the latest.
  versions_.prepend(v);
  versionSelector_->setVersions(versions_, next);
  onVersionSelected(next, false);
  // Comes after onVersionSelected(), which marks the definition as saved. The new version exists
  // only in memory until the next save.
  saveAction_->setSaved(false);
}

// --------------------------------------------------------------- events

bool VxtEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
  // Commits the pane the user is leaving and keeps the selection in step with the area clicked.
  // Returning false lets the event go on to its widget, while true swallows it.
  if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::FocusIn)
    return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  // Dialogs and message boxes are windows of their own, so clicks in them commit nothing here.
  if (!widget || isStartPageShown() || widget->window() != this)
    return false;
  // A click moves the focus before its press arrives: the press commits, so
  // that one click asks one question.
  if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason)
    return false;
  // Set by commitEdits() when a pane had to put a question to the user; the end of this method
  // depends on it.
  bool asked = false;
  if (!checkingErrors_) {
    for (int i = 0; i < docks_.size(); ++i) {
      QWidget* paneWidget = paneOfDock(i);
      auto* pane = dynamic_cast<IVxtOperationWidget*>(paneWidget);
      // A pane that contains the clicked widget is still being edited, so it is not committed.
      if (!pane || paneWidget->isAncestorOf(widget) || paneWidget == widget)
        continue;
      // The port list's pane sits in the Configuration dock: a click there
      // edits the port, not leaves it.
      if (paneWidget == portList_ && (portList_->portConfigurationStack()->isAncestorOf(widget)))
        continue;
      // Panes in closed or covered docks are passed over. The port list is exempt, because it sits
      // in the splitter and not in the dock whose visible region is tested.
      if (docks_[i]->visibleRegion().isEmpty() && paneWidget != portList_)
        continue;
      if (pane->commitEdits(&asked) == 2)
        return true;
    }
  }
  // Port list and preview exclude each other: a press in one clears the selection in the other and
  // brings up the matching configuration page.
  if (portList_->isAncestorOf(widget)) {
    controller_->deselectAll();
    updatePortConfigDock();
    return false;
  }
  QWidget* preview = controller_->previewPane();
  if (preview && (preview == widget || preview->isAncestorOf(widget))) {
    portList_->deselectAll();
    // The page is switched only if another one is in front, which saves refreshing the actions on
    // every click in the preview.
    if (controller_->configurationPane() &&
        configStack_->currentWidget() != controller_->configurationPane()) {
      configStack_->setCurrentWidget(controller_->configurationPane());
      controller_->setPreviewPaneActive(true);
      updateActionStates();
    }
  }
  // A question shown in the middle of a press can cost the button its click. The button's action
  // is therefore triggered directly and the press swallowed, so that it does not run twice.
  if (auto* button = qobject_cast<QToolButton*>(widget); button && button->defaultAction() && asked) {
    button->defaultAction()->activate(QAction::Trigger);
    return true;
  }
  return false;
}

void VxtEditorWindow::closeEvent(QCloseEvent* event)
{
  // The order matters: edits are committed first so that the error check and the save question see
  // them. Ignoring the event keeps the window open.
  if (!commitPanes() || !checkUnresolvedErrors() || maybeSaveChanges(QString()) == 0) {
    event->ignore();
    return;
  }
  // Leaves the maximized or minimized state before the geometry is stored.
  showNormal();
  // The start page has its docks hidden. The editor's layout is put back first, or the next run
  // would start from a window without docks.
  if (isStartPageShown() && !rememberedLayout_.isEmpty())
    restoreState(rememberedLayout_);
  writeWindowState();
  QMainWindow::closeEvent(event);
}

void VxtEditorWindow::dragEnterEvent(QDragEnterEvent* event)
{
  const QList<QUrl> urls = event->mimeData()->urls();
  // Accepts exactly one local file with a definition's ending. toLocalFile() returns an empty
  // string for a URL that is not a local file, which fails the name test.
  if (urls.size() == 1 && isDefinitionName(urls.first().toLocalFile()))
    event->acceptProposedAction();
}

void VxtEditorWindow::dropEvent(QDropEvent* event)
{
  const QList<QUrl> urls = event->mimeData()->urls();
  // Unsaved changes are settled before the dropped file is opened, since opening it replaces the
  // current definition.
  if (urls.isEmpty() || maybeSaveChanges(QString()) == 0)
    return;
  openTransformerFile(urls.first().toLocalFile());
}
