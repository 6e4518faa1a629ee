/*
 * Builds the program's commands and turns a trigger into a signal or a dialog. For the commands
 * based on QVEXCommandBasedAction, the constructor connects triggered to execute(), which gathers
 * what is needed and emits executed() for a receiver to act on. The three Browse commands show a
 * list themselves and declare no signal, while the temporary-files command only holds a checked
 * state. The dialog helpers in the unnamed namespace take the action's parent and use it as the
 * dialog's parent widget.
 */
#include "trellanactions.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QListWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Answers null both for a null parent and for one that is not a widget, so callers must be able to
// work without a parent window.
QWidget* widgetOf(QObject* parent) { return qobject_cast<QWidget*>(parent); }

// Sets all the texts explicitly, because Qt would otherwise derive the icon text and tool tip from
// the menu text. The same tip serves the status bar and the tool tip.
void setTexts(QAction* action, const QString& text, const QString& iconText, const QString& tip,
              const QKeySequence& shortcut)
{
  action->setText(text);
  action->setIconText(iconText);
  action->setStatusTip(tip);
  action->setToolTip(tip);
  action->setShortcut(shortcut);
}

QString chooseFile(QObject* parent, const QString& caption, const QString& filter)
{
  const QString path = QVEXSelectFileToOpen(widgetOf(parent), caption, QString(), filter);
  // Keeps "nothing chosen" as an empty string for the callers to test. Otherwise the separators
  // become the platform's: C:/data/a.vxw turns into C:\data\a.vxw on Windows and stays as it is on
  // Unix.
  return path.isEmpty() ? QString() : QDir::toNativeSeparators(path);
}

// A read-only list in a dialog.
void showList(QObject* parent, const QString& title, const QStringList& entries)
{
  // The dialog lives on the stack, which works because exec() below blocks until it is closed. The
  // widgets made with new have it as parent and are deleted with it.
  QVEXDialog dialog(widgetOf(parent));
  dialog.setObjectName(QStringLiteral("referenceList"));
  dialog.setWindowTitle(title);
  auto* layout = new QVBoxLayout(&dialog);
  auto* list = new QListWidget(&dialog);
  list->addItems(entries);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
  // A Close button has the reject role, so the box reports it through rejected; without this
  // connection the button would not close the dialog.
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addWidget(buttons);
  dialog.resize(420, 480);
  dialog.exec();
}

} // namespace

TranslateAction::TranslateAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  setTexts(this, tr("&Translate..."), tr("&Translate"), tr("Translate data"), QKeySequence(tr("Ctrl+T")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kTranslate));
  connect(this, &QAction::triggered, this, &TranslateAction::execute);
}
void TranslateAction::execute() { emit executed(QVEXTranslator::Translate); }

BatchAction::BatchAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  setTexts(this, tr("Create &Batch..."), tr("&Batch"), tr("Create a multi-translation batch script"),
           QKeySequence(tr("Ctrl+B")));
  connect(this, &QAction::triggered, this, &BatchAction::execute);
}
// Has the same signal signature as TranslateAction; only the mode tells the receiver that a batch
// is wanted.
void BatchAction::execute() { emit executed(QVEXTranslator::Batch); }

RunFileAction::RunFileAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  setTexts(this, tr("&Run..."), tr("&Run"), tr("Run a workspace or mapping file"),
           QKeySequence(tr("Ctrl+R")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericRun));
  connect(this, &QAction::triggered, this, &RunFileAction::execute);
}
void RunFileAction::execute()
{
  // The parent is looked up at the time of the trigger, so an action that was given another parent
  // opens the chooser over the new one.
  const QString path = chooseFile(parent(), tr("Select Workspace or Mapping File to Run"),
                                  tr("Workspace/Mapping files (*.vxw *.vex);;All files (*)"));
  if (!path.isEmpty())
    emit executed(path);
}

WorkspaceRunnerAction::WorkspaceRunnerAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  setTexts(this, tr("&Run using VEX Objects..."), tr("&Run"), tr("Run a workspace using VEX Objects"),
           QKeySequence(tr("Ctrl+R")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kPlay));
  // Starts hidden because it shares Ctrl+R with RunFileAction. Qt disables an invisible action, so
  // its shortcut is dead until it is shown. Whoever shows it should hide the other one: with both
  // active in one window, Qt finds the key ambiguous and triggers neither.
  setVisible(false);
  connect(this, &QAction::triggered, this, &WorkspaceRunnerAction::execute);
}
void WorkspaceRunnerAction::execute()
{
  const QString path = chooseFile(parent(), tr("Select Workspace to Run using VEX Objects"),
                                  tr("VEX Workspaces (*.vxw);;All files (*)"));
  // As in RunFileAction, an empty path ends the command without a signal.
  if (!path.isEmpty())
    emit executed(path);
}

ReRunFileAction::ReRunFileAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  setTexts(this, tr("R&e-Run"), tr("R&e-Run"), tr("Re-run the last executed workspace or mapping file"),
           QKeySequence(tr("F5")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kTranslationRerun));
  connect(this, &QAction::triggered, this, &ReRunFileAction::execute);
}
void ReRunFileAction::execute() { emit executed(); }

GenerateAction::GenerateAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  setTexts(this, tr("&Generate..."), tr("&Generate"), tr("Generate a mapping file"),
           QKeySequence(tr("Ctrl+G")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenerateMappingFile));
  connect(this, &QAction::triggered, this, &GenerateAction::execute);
}
void GenerateAction::execute()
{
  QVEXString parameterFile;
  QVEXString second;
  QVEXString sourceFolder;
  // The dialog takes a native window id rather than a widget, with 0 standing in when the parent
  // is not a widget. Asking for winId() makes Qt create the native window if there is none yet.
  QWidget* window = widgetOf(parent());
  // Only a return value of 1 counts as acceptance; with any other value the strings are dropped
  // and no signal goes out.
  if (showGenerateDialog(0, parameterFile, second, sourceFolder, window ? window->winId() : 0) == 1)
    emit executed(parameterFile.toQString(), sourceFolder.toQString());
}

OptionsAction::OptionsAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  setTexts(this, tr("VEX Opt&ions..."), tr("VEX Opt&ions..."), tr("Edit options"),
           QKeySequence(tr("Ctrl+,")));
  setShortcutContext(Qt::ApplicationShortcut);
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kSettings));
  connect(this, &QAction::triggered, this, &OptionsAction::execute);
}
void OptionsAction::execute()
{
  showDovelOptions(widgetOf(parent()), 0, 14, nullptr, nullptr);
  // No result of the call above is checked, so receivers cannot conclude from this signal that an
  // option changed.
  emit executed();
}

SaveTempFilesAction::SaveTempFilesAction(QObject* parent) : QAction(parent)
{
  setTexts(this, tr("Sa&ve Temporary Files"), tr("Sa&ve Temporary"),
           tr("Toggle deletion of temporary mapping files generated during translations"),
           QKeySequence(tr("Ctrl+Shift+T")));
  setCheckable(true);
  setChecked(false);
}

BrowseFormatsAction::BrowseFormatsAction(QObject* parent) : QAction(tr("Browse &Formats..."), parent)
{
  // Unlike the menu text, the object name is not translated, so findChild() finds the action in
  // any language.
  setObjectName(QStringLiteral("browseFormats"));
  connect(this, &QAction::triggered, this, [this] {
    // Built anew at each trigger, so the list shows the formats registered at that moment.
    QStringList entries;
    for (const vex::FormatInfo& f : vex::FormatRegistry::instance().formats())
      entries << (f.longName.isEmpty() ? f.name : QStringLiteral("%1 (%2)").arg(f.longName, f.name));
    showList(this->parent(), tr("Formats"), entries);
  });
}

BrowseCoordSysAction::BrowseCoordSysAction(QObject* parent)
    : QAction(tr("Browse &Coordinate Systems..."), parent)
{
  setObjectName(QStringLiteral("browseCoordSys"));
  connect(this, &QAction::triggered, this, [this] {
    // This list is fixed in the code, unlike the formats above, which come from the registry: a
    // new entry has to be added here by hand.
    showList(this->parent(), tr("Coordinate Systems"),
             {tr("LL84 (latitude and longitude, WGS 84)"), tr("LL83 (latitude and longitude, NAD 83)"),
              tr("SPHERICAL_MERCATOR (web map tiles)"), tr("UTM84-10N (UTM zone 10 north, WGS 84)"),
              tr("UTM84-33N (UTM zone 33 north, WGS 84)")});
  });
}

BrowseTransformationsAction::BrowseTransformationsAction(QObject* parent)
    : QAction(tr("Browse &Transformations..."), parent)
{
  setObjectName(QStringLiteral("browseTransformations"));
  connect(this, &QAction::triggered, this, [this] {
    // Also a fixed list. The entries are only shown; what the user selects is not read back.
    showList(this->parent(), tr("Datum Transformations"),
             {tr("NAD83_to_WGS84 (no shift)"), tr("NAD27_to_NAD83 (grid shift)"),
              tr("ED50_to_WGS84 (seven parameters)")});
  });
}
