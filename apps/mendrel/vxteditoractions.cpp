/*
 * Implements the menu and toolbar commands of the transformer editor, together with its version
 * selector. Commands that act on the transformer look up the single editor window when they need
 * it and pass the work to the window, its port list, its parameter controller or its operation
 * stack. The updateState methods decide whether a command is enabled, and many onTriggered methods
 * test the conditions again before acting. Delete, move and clipboard commands choose between
 * ports and parameters by pageKind(). Commands that replace the open transformer first check for
 * unresolved errors and then offer to save.
 */
#include "vxteditoractions.h"

#include "jsonconversiondialog.h"
#include "qvexportaddoperation.h"
#include "qvexportmoveoperation.h"
#include "vxtcontexts.h"
#include "vxteditorwindow.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"

#include "qvexext/dovsettingspaths.h"
#include "qvexext/optionsdialog.h"
#include "qvexext/qvexabout.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexfilechoosers.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexnamedconnectionpage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const QString kPackageSdkUrl = QStringLiteral("https://docs.example.invalid/vex/package-sdk.html");
const QString kSpecificationUrl =
    QStringLiteral("https://docs.example.invalid/vex/transformer-definition.html");

// Sets the tooltip and the status tip from one text. With withShortcut, "Save (%0)" and Ctrl+S
// give the tooltip "Save (Ctrl+S)" and the status tip "Save", cut at the first " (". The shortcut
// is read here, so the action must have it before this call.
void setTips(QAction* action, const QString& tip, bool withShortcut = false)
{
  QString text = tip;
  if (withShortcut)
    text.replace(QStringLiteral("%0"), action->shortcut().toString(QKeySequence::PortableText));
  action->setToolTip(text);
  action->setStatusTip(withShortcut ? tip.left(tip.indexOf(QStringLiteral(" ("))) : tip);
}

// Ports or parameters: what the Configuration dock shows decides.
int pageKind()
{
  // 1 stands for ports and 2 for parameters. Without a window the result is 0, which the callers
  // treat like any other page: nothing to act on.
  VxtEditorWindow* w = VxtEditorWindow::instance();
  return w ? w->currentPageKind() : 0;
}

// The selected parameters without the permanent ones, which can't be cut or deleted. A selection
// of permanent parameters alone therefore comes back empty and leaves those commands disabled.
QStringList nonPermanentSelection(QVEXGuiBuilderController* controller)
{
  QStringList names = controller->selectedParameters();
  for (const QString& permanent : QVEXGuiBuilderController::kPermanentParameters)
    names.removeAll(permanent);
  return names;
}

// Where a new port of the kind goes: after the primary selected port of
// that kind, else after the last port of the kind.
VxtPortId portInsertPosition(bool input)
{
  // The window is used without a null check, so callers must have made sure that it exists.
  VxtPortMgrWidget* list = VxtEditorWindow::instance()->portList();
  const QList<VxtPortId> selected = list->selectedPortIds(true);
  // The flag in a VxtPortId tells inputs (true) from outputs (false). With nothing selected, the
  // candidate is an id without a name.
  VxtPortId candidate = selected.isEmpty() ? VxtPortId(QString(), true) : selected.first();
  if (!selected.isEmpty() && candidate.input == input)
    return candidate;
  if (input ? !list->inputPorts().isEmpty() : !list->outputPorts().isEmpty())
    return list->lastPortId(input);
  // Reached when there is no port of the wanted kind yet. The result is then the selected port of
  // the other kind or, with no selection, the nameless id.
  return candidate;
}
} // namespace

VxtEditorWindow* VxtEditorAction::window() { return VxtEditorWindow::instance(); }

// Tests the window before asking it about the start page, so updateState methods that begin with
// this call can use window() freely once it has returned true.
bool VxtEditorAction::editorShown()
{
  VxtEditorWindow* w = window();
  return w && !w->isStartPageShown();
}

// ----------------------------------------------------------------- files

VxtEditorFileNewAction::VxtEditorFileNewAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-new"), qvexres::Icon::kGenericNew, tr("&New..."),
                      QStringLiteral("FileNew"), parent)
{
  setShortcut(QKeySequence::New);
  setTips(this, tr("Create new transformer (%0)"), true);
}

void VxtEditorFileNewAction::onTriggered()
{
  VxtEditorWindow* w = window();
  // Errors are checked before the save question, so the user is not asked about saving while the
  // panes still hold something unresolved.
  if (!w || !w->checkUnresolvedErrors())
    return;
  // A result of 0 means that the user backed out; any other result lets the command go on.
  if (w->maybeSaveChanges(tr("Your changes will be lost when creating a new transformer.")) == 0)
    return;
  QVEXDialog dialog(w);
  dialog.setObjectName(QStringLiteral("NewTransformerDialog"));
  dialog.setWindowTitle(tr("New Transformer"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* form = new VxtTransformerProperties(true, &dialog);
  layout->addWidget(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
  // OK needs both a form without problems and a name that is more than blanks: "  " trims to an
  // empty text and keeps the button disabled. The captured pointers stay valid because form and
  // button belong to the dialog, which outlives the connections.
  const auto refresh = [form, ok] {
    ok->setEnabled(form->problems().isEmpty() && !form->nameEdit()->text().trimmed().isEmpty());
  };
  QObject::connect(form->nameEdit(), &QLineEdit::textChanged, ok, refresh);
  QObject::connect(form, &VxtTransformerProperties::validityChanged, ok, refresh);
  // The signals report changes only, so the first state of the button has to be set by hand.
  refresh();
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // A scripted acceptance cannot press a disabled button: refuse the same.
  if (!ok->isEnabled())
    return;
  // The form fills a separate Transformer, and the window sees it only after the dialog was
  // accepted. Cancelling therefore leaves the open transformer as it was.
  ui::xform::def::Transformer fields;
  form->writeToTransformer(fields);
  w->createNewTransformer(fields);
}

VxtEditorFileOpenAction::VxtEditorFileOpenAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-open"), qvexres::Icon::kGenericOpen, tr("&Open..."),
                      QStringLiteral("FileOpen"), parent)
{
  setShortcut(QKeySequence::Open);
  setTips(this, tr("Open an existing transformer file (%0)"), true);
}

void VxtEditorFileOpenAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w || !w->checkUnresolvedErrors())
    return;
  if (w->maybeSaveChanges(tr("Your changes will be lost when opening another file.")) == 0)
    return;
  // Asked after the save question, so the state that counts is the one at the moment the file
  // dialog would open.
  if (!isEnabled())
    return;
  // Built once, at the first opening, from pairs of description and pattern separated by "|"; a
  // new file type needs both parts. The .vxtj entry comes first and .vxt is marked as deprecated.
  static const QString filter =
      toQtFileFilter(tr("VEX Transformer Files") + QStringLiteral(" (*.vxtj)|*.vxtj|") +
                     tr("VEX Transformer Files [deprecated]") + QStringLiteral(" (*.vxt)|*.vxt|") +
                     tr("All Files") + QStringLiteral(" (*)|*"));
  const QString path = QVEXSelectFileToOpen(w, tr("Open"), QString(), filter);
  // An empty path means that no file was chosen, and the current transformer stays open.
  if (!path.isEmpty())
    w->openTransformerFile(path);
}

VxtEditorFileSaveAction::VxtEditorFileSaveAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-save"), qvexres::Icon::kGenericSave, tr("&Save"),
                      QStringLiteral("FileSave"), parent)
{
  setShortcut(QKeySequence::Save);
  setTips(this, tr("Save (%0)"), true);
  // Replaces the status tip that setTips() has just derived, so it must come after that call.
  setStatusTip(tr("Save transformer file"));
  setEnabled(false);
}

// Records the outcome of a save. The flag is kept because updateState() can't tell from the undo
// stack alone whether the steps on it have been written to the file.
void VxtEditorFileSaveAction::setSaved(bool saved)
{
  saved_ = saved;
  setEnabledState(!saved);
}

void VxtEditorFileSaveAction::updateStateOnStackChange()
{
  // Any movement on the stack, undo included, makes the content differ from what was saved, so the
  // flag drops and Save becomes available.
  saved_ = false;
  setEnabledState(true);
}

void VxtEditorFileSaveAction::updateState()
{
  VxtEditorWindow* w = window();
  if (!w || w->isStartPageShown()) {
    setEnabledState(false);
    return;
  }
  const QString file = w->currentFile();
  // A transformer without a file, or one read from the older format, can be saved even when
  // unchanged. "road.vxtj" does not end in ".vxt" and goes on to the test below.
  if (file.isEmpty() || file.endsWith(QLatin1String(".vxt"))) {
    saved_ = false;
    setEnabledState(true);
    return;
  }
  // For a .vxtj file Save needs something on the undo stack and no save since. Freshly opened,
  // canUndo() is false and Save is off; after an edit it is on; after setSaved(true) it is off
  // until the stack changes again.
  setEnabledState(w->canUndo() && !saved_);
}

void VxtEditorFileSaveAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w)
    return;
  // A shortcut reaches here without the click that commits the panes.
  if (!w->commitPanes())
    return;
  // The error check follows the commit, so that it also covers what the panes have just handed
  // over.
  if (w->checkUnresolvedErrors())
    w->save();
}

VxtEditorFileSaveAsAction::VxtEditorFileSaveAsAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-saveas"), qvexres::Icon::kSaveas, tr("&Save As"),
                      QStringLiteral("FileSaveAs"), parent)
{
  setShortcut(QKeySequence::SaveAs);
  setTips(this, tr("Save As(%0)"), true);
  // The text above has no " (" to cut at, so setTips() would leave the raw "%0" in the status tip.
  // This line puts a proper text in its place.
  setStatusTip(tr("Save transformer file as"));
  setEnabled(false);
}

void VxtEditorFileSaveAsAction::onTriggered()
{
  if (VxtEditorWindow* w = window(); w && w->commitPanes())
    w->saveAs();
}

VxtEditorToolsOptionsAction::VxtEditorToolsOptionsAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kSettings, tr("VEX &Options..."), QStringLiteral("ToolsOptions"), parent)
{
  setToolTip(tr("VEX Options"));
  setStatusTip(tr("Edit options for VEX applications"));
  setShortcut(QKeySequence(QStringLiteral("Ctrl+,")));
  // Lets the shortcut work from any window of the application, not just the one that holds the
  // action.
  setShortcutContext(Qt::ApplicationShortcut);
}

void VxtEditorToolsOptionsAction::onTriggered()
{
  // The cast gives null when the parent is not a widget, and the dialog then opens without a
  // parent.
  OptionsDialog dialog(qobject_cast<QWidget*>(parent()));
  dialog.setWindowTitle(tr("VEX Options"));
  // The pages are created with the dialog as their parent and go away with it at the end of this
  // method.
  dialog.addPage(new DovSettingsPaths(&dialog));
  dialog.addPage(new QVEXNamedConnectionPage(1, &dialog));
  dialog.addPage(new QVEXNamedConnectionPage(30, &dialog));
  dialog.exec();
}

VxtEditorJsonConversionAction::VxtEditorJsonConversionAction(QObject* parent)
    : VxtEditorAction(tr("JSON Definition &Conversion..."), QStringLiteral("JsonConversion"), parent)
{
  setToolTip(tr("JSON Definition Conversion"));
  setStatusTip(tr("Convert GUILine language to JSON"));
}

void VxtEditorJsonConversionAction::onTriggered()
{
  JSONConversionDialog dialog;
  dialog.exec();
}

VxtEditorPreviewAction::VxtEditorPreviewAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kTransformerPreview, tr("Preview"), QStringLiteral("preview"), parent)
{
  setShortcut(QKeySequence(tr("Ctrl+Shift+P")));
  setTips(this, tr("Preview and test parameter dialog behavior"));
}

void VxtEditorPreviewAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w)
    return;
  QVEXGuiBuilderController* controller = w->parameterController();
  // Both calls come before the form is read, so that edits still held by the panel can reach the
  // definition that is previewed.
  controller->commitChanges();
  controller->updateParamDefFromConfigPanel();
  // Lives on this stack frame and is passed by address, so the preview must not use it after
  // showPreview() has returned.
  VxtGuiBuilderTestContext context;
  context.setTarget(controller->form());
  controller->showPreview(&context, QString(), QString(), QStringList());
}

// ------------------------------------------------------------------ edits

VXTEditorInsertPortMenuAction::VXTEditorInsertPortMenuAction(bool input, QObject* parent)
    : VxtEditorAction(input ? qvexres::Icon::kInputPort : qvexres::Icon::kOutputPort,
                      input ? tr("&Input") : tr("&Output"), QStringLiteral("addPortMenuAction"), parent),
      input_(input)
{
  // Both kinds hand the same id to the base class; the object name is what tells the input command
  // from the output command.
  setObjectName(input ? QStringLiteral("addInputPort") : QStringLiteral("addOutputPort"));
  setShortcut(QKeySequence(input ? tr("Ctrl+P+I") : tr("Ctrl+P+O")));
  setTips(this,
          input ? tr("Add an input port to the transformer") : tr("Add an output port to the transformer"));
}

void VXTEditorInsertPortMenuAction::onTriggered()
{
  VxtEditorWindow* w = window();
  if (!w || w->isStartPageShown())
    return;
  // Goes through the operation stack, so that adding a port becomes a step that undo can take
  // back. The new port starts with an empty attribute list.
  w->operationStack()->doOperation(std::make_unique<QVEXPortAddOperation>(
      input_ ? QStringLiteral("NewInput") : QStringLiteral("NewOutput"), portInsertPosition(input_), input_,
      QList<ui::xform::def::OutputPort::Attribute>()));
}

VXTEditorRejectedPortAction::VXTEditorRejectedPortAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kRejectedPort, tr("<&Rejected>"), QStringLiteral("menuAddRejectedPort"),
                      parent)
{
  setObjectName(QStringLiteral("addRejectedPort"));
  setShortcut(QKeySequence(tr("Ctrl+I+R")));
  setTips(this, tr("Add a <Rejected> port to the transformer"));
}

void VXTEditorRejectedPortAction::updateState()
{
  // A transformer gets at most one <REJECTED> port through this command. editorShown() stands
  // first because it also guards the use of window() after it.
  setEnabledState(editorShown() &&
                  !window()->portList()->hasOutputPort(VxtPortId(QStringLiteral("<REJECTED>"), false)));
}

void VXTEditorRejectedPortAction::onTriggered()
{
  VxtEditorWindow* w = window();
  // The same conditions as in updateState(), tested against the port list as it is now, since the
  // enabled state may date from before the last change.
  if (!w || w->isStartPageShown() ||
      w->portList()->hasOutputPort(VxtPortId(QStringLiteral("<REJECTED>"), false)))
    return;
  // Always an output port, and unlike a plain new port it arrives with the attributes from
  // createRejectedAttributesAdded().
  w->operationStack()->doOperation(
      std::make_unique<QVEXPortAddOperation>(QStringLiteral("<REJECTED>"), portInsertPosition(false), false,
                                             ui::xform::def::createRejectedAttributesAdded()));
}

VXTEditorMenuOpenerAction::VXTEditorMenuOpenerAction(qvexres::Icon icon, const QString& text,
                                                     const QString& id, QObject* parent)
    : VxtEditorAction(icon, text, id, parent)
{}

VXTEditorDeleteAction::VXTEditorDeleteAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kGenericDelete, tr("&Delete"), QStringLiteral("delete"), parent)
{
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Delete);
  keys << QKeySequence(Qt::Key_Backspace);
  // setShortcuts() replaces the whole list, so the platform's Delete bindings are collected first
  // and Backspace is added to them.
  setShortcuts(keys);
  setTips(this, tr("Delete currently selected object"));
}

void VXTEditorDeleteAction::updateState()
{
  if (!editorShown()) {
    setEnabledState(false);
    return;
  }
  switch (pageKind()) {
  case 1:
    // Ports need a primary selected port, while parameters need at least one that is not
    // permanent.
    setEnabledState(!window()->portList()->primaryPortId().isEmpty());
    break;
  case 2:
    setEnabledState(!nonPermanentSelection(window()->parameterController()).isEmpty());
    break;
  default:
    setEnabledState(false);
  }
}

void VXTEditorDeleteAction::onTriggered()
{
  if (!editorShown())
    return;
  if (pageKind() == 1)
    window()->portList()->deleteSelectedPorts();
  else if (pageKind() == 2)
    window()->parameterController()->onDeleteSelectedParameters();
}

// moveType is 1 for up, 2 for down and 4 for top; any other value is taken as bottom. The type
// also serves as a bit mask and is passed on to the move operations, so the numbers can't be
// changed here alone.
VXTEditorMoveAction::VXTEditorMoveAction(int moveType, QObject* parent)
    : VxtEditorAction(moveType == 1   ? QStringLiteral("move-up")
                      : moveType == 2 ? QStringLiteral("move-down")
                      : moveType == 4 ? QStringLiteral("move-top")
                                      : QString(),
                      moveType == 1   ? qvexres::Icon::kGenericMoveUp
                      : moveType == 2 ? qvexres::Icon::kGenericMoveDown
                      : moveType == 4 ? qvexres::Icon::kGenericMoveTop
                                      : qvexres::Icon::kGenericMoveBottom,
                      moveType == 1   ? tr("&Up")
                      : moveType == 2 ? tr("&Down")
                      : moveType == 4 ? tr("&Top")
                                      : tr("&Bottom"),
                      QStringLiteral("moveup"), parent),
      moveType_(moveType)
{
  static const char* names[] = {"moveup", "movedown", "movetop", "movebottom"};
  // Turns the move type into an index for the three tables below, which must keep the same order:
  // up, down, top, bottom. Type 4 gives index 2, so "movetop", Ctrl+Shift+Up and the tip for the
  // top.
  const int index = moveType == 1 ? 0 : moveType == 2 ? 1 : moveType == 4 ? 2 : 3;
  setObjectName(QString::fromLatin1(names[index]));
  static const char* keys[] = {"Ctrl+Up", "Ctrl+Down", "Ctrl+Shift+Up", "Ctrl+Shift+Down"};
  setShortcut(QKeySequence(QString::fromLatin1(keys[index])));
  static const char* tips[] = {"Move currently selected objects up", "Move currently selected objects down",
                               "Move currently selected objects to the top",
                               "Move currently selected objects to the bottom"};
  setTips(this, tr(tips[index]));
}

void VXTEditorMoveAction::updateState()
{
  if (!editorShown()) {
    setEnabledState(false);
    return;
  }
  // The port list is asked about a direction only, so up and top share one state there, as do down
  // and bottom.
  const bool up = moveType_ == 1 || moveType_ == 4;
  switch (pageKind()) {
  case 1:
    setEnabledState(window()->portList()->canMoveSelection(up));
    break;
  case 2:
    // The controller returns the allowed moves as bits. With 5, that is 1 and 4, up and top are
    // enabled (5 & 4 = 4) and down is not (5 & 2 = 0).
    setEnabledState((window()->parameterController()->allowedSelectionMoves() & moveType_) != 0);
    break;
  default:
    setEnabledState(false);
  }
}

void VXTEditorMoveAction::onTriggered()
{
  if (!editorShown())
    return;
  if (pageKind() == 1) {
    const QList<VxtPortId> ids = window()->portList()->selectedPortIds();
    // Without this test an empty selection would put a step on the stack that moves nothing.
    if (!ids.isEmpty())
      window()->operationStack()->doOperation(std::make_unique<QVEXPortMoveOperation>(ids, moveType_));
  } else if (pageKind() == 2) {
    window()->parameterController()->onMoveSelectedParameters(moveType_);
  }
}

// kind is 0 for cut and 1 for copy; any other value is treated as paste in the constructor, while
// updateState() looks for 2 exactly, so paste has to be created with 2.
VXTEditorClipboardAction::VXTEditorClipboardAction(int kind, QObject* parent)
    : VxtEditorAction(kind == 0   ? QStringLiteral("edit-cut")
                      : kind == 1 ? QStringLiteral("edit-copy")
                                  : QStringLiteral("edit-paste"),
                      kind == 0   ? qvexres::Icon::kGenericCut
                      : kind == 1 ? qvexres::Icon::kGenericCopy
                                  : qvexres::Icon::kGenericPaste,
                      kind == 0   ? tr("Cu&t")
                      : kind == 1 ? tr("&Copy")
                                  : tr("&Paste"),
                      kind == 0   ? QStringLiteral("cut")
                      : kind == 1 ? QStringLiteral("copy")
                                  : QStringLiteral("paste"),
                      parent),
      kind_(kind)
{
  setShortcut(kind == 0 ? QKeySequence::Cut : kind == 1 ? QKeySequence::Copy : QKeySequence::Paste);
  setTips(this, kind == 0   ? tr("Cut currently selected object")
                : kind == 1 ? tr("Copy currently selected object")
                            : tr("Paste clipboard object"));
}

void VXTEditorClipboardAction::updateState()
{
  if (!editorShown()) {
    setEnabledState(false);
    return;
  }
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  switch (pageKind()) {
  case 1:
    // Paste depends on what the clipboard holds, cut and copy on what is selected. The clipboard
    // must hold ports to be pasted on this page; the parameter page asks its controller instead.
    setEnabledState(kind_ == 2 ? mimeDataHasPorts(data) : window()->portList()->hasSelectedPorts());
    break;
  case 2:
    setEnabledState(kind_ == 2 ? QVEXGuiBuilderController::canPaste()
                               : !nonPermanentSelection(window()->parameterController()).isEmpty());
    break;
  default:
    setEnabledState(false);
  }
}

void VXTEditorClipboardAction::onTriggered()
{
  if (!editorShown())
    return;
  if (pageKind() == 1) {
    VxtPortMgrWidget* list = window()->portList();
    if (kind_ == 0)
      list->cutSelectedPorts();
    else if (kind_ == 1)
      list->copySelectedPorts();
    else
      list->pasteClipboardPorts();
  } else if (pageKind() == 2) {
    QVEXGuiBuilderController* c = window()->parameterController();
    if (kind_ == 0)
      c->onCutSelectedParameters();
    else if (kind_ == 1)
      c->onCopySelectedParameters();
    else
      c->onPasteParameters();
  }
  // Cutting or copying changes the clipboard, which can make Paste available, and cutting or
  // pasting changes the lists that other commands look at. Hence the refresh of all of them.
  window()->updateActionStates();
}

VXTEditorUndoAction::VXTEditorUndoAction(bool redo, QObject* parent)
    : VxtEditorAction(redo ? QStringLiteral("edit-redo") : QStringLiteral("edit-undo"),
                      redo ? qvexres::Icon::kGenericRedo : qvexres::Icon::kGenericUndo,
                      redo ? tr("Redo") : tr("Undo"), redo ? QStringLiteral("redo") : QStringLiteral("undo"),
                      parent),
      redo_(redo)
{
  setShortcut(redo ? QKeySequence::Redo : QKeySequence::Undo);
}

void VXTEditorUndoAction::updateState()
{
  if (!editorShown()) {
    setEnabledState(false);
    return;
  }
  // Depends on the stack alone and not on pageKind(): ports and parameters are not told apart
  // here.
  setEnabledState(redo_ ? window()->operationStack()->canRedo() : window()->operationStack()->canUndo());
}

void VXTEditorUndoAction::onTriggered()
{
  if (!editorShown())
    return;
  // An edit still pending in a pane becomes its own step first, so undo
  // takes back what the user did last.
  if (!window()->commitPanes())
    return;
  if (redo_)
    window()->operationStack()->redo();
  else
    window()->operationStack()->undo();
  // One step back can open the way for redo and use up the last undo, so the commands are
  // refreshed together.
  window()->updateActionStates();
}

// ------------------------------------------------------- view and help

VxtEditorStartpageAction::VxtEditorStartpageAction(QObject* parent)
    : VxtEditorAction(QStringLiteral("document-vxt-home"), qvexres::Icon::kGenericHome, tr("&Home"),
                      QStringLiteral("Home"), parent)
{
  setShortcut(QKeySequence(tr("Ctrl+H")));
  setTips(this, tr("Navigate to the home screen (%0)"), true);
}

void VxtEditorStartpageAction::onTriggered()
{
  VxtEditorWindow* w = window();
  // Leaving for the start page gives up the open transformer, so it passes the same two gates as
  // New and Open.
  if (!w || !w->checkUnresolvedErrors())
    return;
  if (w->maybeSaveChanges(tr("Your changes will be lost when opening another file.")) == 0)
    return;
  w->showStartPage();
}

VXTEditorNewVersionAction::VXTEditorNewVersionAction(QObject* parent)
    : VxtEditorAction(qvexres::Icon::kVersion, tr("New &Version..."), QStringLiteral("newversion"), parent)
{
  // The shorter text is for tool buttons; the menu keeps the full one.
  setIconText(tr("&Version"));
  setShortcut(QKeySequence(tr("Ctrl+E")));
  setTips(this, tr("Create new transformer version"));
}

void VXTEditorNewVersionAction::onTriggered()
{
  // Pending edits are committed first, and a failed commit stops the command before a version is
  // made.
  if (VxtEditorWindow* w = window(); w && w->commitPanes())
    w->createNewVersion();
}

VXTEditorAboutAction::VXTEditorAboutAction(QObject* parent)
    : VxtEditorAction(tr("&About %1").arg(QApplication::applicationName()),
                      QStringLiteral("HelpAboutMendrel"), parent)
{
  // The base constructor used here takes no icon, so the icon is set separately from the theme.
  setIcon(QIcon::fromTheme(QStringLiteral("help-about")));
  setToolTip(tr("About %1").arg(QApplication::applicationName()));
  setStatusTip(tr("Display program information and copyright"));
  setMenuRole(QAction::AboutRole);
}

void VXTEditorAboutAction::onTriggered()
{
  QVEXAbout about(window(), true);
  about.exec();
}

VxtEditorLinkAction::VxtEditorLinkAction(const QString& text, const QString& tip, const QString& id,
                                         const QString& url, QObject* parent)
    : VxtEditorAction(text, id, parent), url_(url)
{
  setTips(this, tip);
}

// Hands the address to the desktop's own handler. The result is not looked at, so a failed opening
// passes without a message.
void VxtEditorLinkAction::onTriggered() { QDesktopServices::openUrl(QUrl(url_)); }

void VxtEditorResetWindowAction::resetWindows()
{
  if (VxtEditorWindow* w = VxtEditorWindow::instance())
    w->restoreWindowState();
}

VxtEditorViewDockWidgetAction::VxtEditorViewDockWidgetAction(QDockWidget* dock, QObject* parent)
    : QVEXAbstractToggledAction(dock->windowTitle(), QStringLiteral("menu_") + dock->objectName(), parent),
      dock_(dock)
{
  setCheckable(true);
  setTips(this, tr("Show/hide %1 window").arg(dock->windowTitle()));
  // The dock can also be shown or closed without this action, for example by its own close button.
  // Watching its events keeps the check mark in step.
  dock->installEventFilter(this);
}

void VxtEditorViewDockWidgetAction::updateState()
{
  VxtEditorWindow* w = VxtEditorWindow::instance();
  const bool enabled = w && !w->isStartPageShown();
  if (isEnabled() != enabled)
    setEnabled(enabled);
  setCheckedSilently(dock_->isVisible());
}

void VxtEditorViewDockWidgetAction::onToggled(bool checked)
{
  // Unchecking a dock that is open but fully covered, such as one behind another tab, brings it to
  // the front instead of closing it. The check mark, already cleared by the click, is then set
  // again. Only a dock that can be seen is closed.
  if (checked || dock_->visibleRegion().isEmpty()) {
    dock_->show();
    dock_->raise();
    setCheckedSilently(true);
  } else {
    dock_->close();
    setCheckedSilently(false);
  }
}

bool VxtEditorViewDockWidgetAction::eventFilter(QObject* watched, QEvent* event)
{
  if (watched == dock_) {
    if (event->type() == QEvent::Show)
      setCheckedSilently(true);
    else if (event->type() == QEvent::Hide)
      setCheckedSilently(false);
  }
  // The event is passed on, not swallowed, so the dock still handles its own showing and hiding.
  return QVEXAbstractToggledAction::eventFilter(watched, event);
}

VxtEditorVersionSelector::VxtEditorVersionSelector(QWidget* parent) : QWidget(parent)
{
  setMaximumWidth(300);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new QLabel(tr("Version:"), this));
  combo_ = new QComboBox(this);
  combo_->setObjectName(QStringLiteral("versionSelector"));
  combo_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
  layout->addWidget(combo_);
  // Fires for changes made by code as well as by the user, which is why the two setters below
  // block the combo box's signals.
  connect(combo_, &QComboBox::currentIndexChanged, this, &VxtEditorVersionSelector::onVersionSelected);
}

void VxtEditorVersionSelector::setVersions(const QList<ui::xform::def::TransformerVersion>& versions,
                                           int current)
{
  // clear() and the first addItem() both change the current index and would be reported as a
  // choice by the user. The earlier blocking state is kept and restored, so a caller's own block
  // survives.
  const bool blocked = combo_->blockSignals(true);
  combo_->clear();
  for (int i = 0; i < versions.size(); ++i) {
    const int n = versions[i].number;
    // The first entry is labelled as the latest, so the list must come newest first. Versions 3,
    // 2, 1 with current 2 give "3 (Latest version)", "2" and "1", and findData(2) selects index 1.
    // The number is stored as item data, so the label is never parsed.
    combo_->addItem(QIcon(), i == 0 ? tr("%1 (Latest version)").arg(n) : QString::number(n), n);
  }
  const int at = combo_->findData(current);
  if (at >= 0)
    combo_->setCurrentIndex(at);
  combo_->blockSignals(blocked);
}

void VxtEditorVersionSelector::setCurrentVersionSilently(int version)
{
  const bool blocked = combo_->blockSignals(true);
  // An unknown version gives -1 and leaves the selection as it was.
  const int at = combo_->findData(version);
  if (at >= 0)
    combo_->setCurrentIndex(at);
  combo_->blockSignals(blocked);
}

void VxtEditorVersionSelector::onVersionSelected(int)
{
  // An emptied combo box has index -1 and no data to report; without this test, version 0 would be
  // sent.
  if (combo_->currentIndex() >= 0)
    emit versionSelected(combo_->currentData().toInt(), true);
}
