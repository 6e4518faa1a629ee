// The transformer design program driven as a user drives it: the start
// page, the port list and its panes, the tool bar, the undo stack and the
// files it writes; one case starts the real program on a fixture.

#include "jsonconversiondialog.h"
#include "packagenamevalidatefunc.h"
#include "qvexselectionframe.h"
#include "vxtbannerbase.h"
#include "vxtclipboardports.h"
#include "vxtconstants.h"
#include "vxteditorfilesaveaction.h"
#include "vxteditorversionselector.h"
#include "vxteditorviewdockwidgetaction.h"
#include "vxteditorwindow.h"
#include "vxtexecutionparameters.h"
#include "vxtinputportconfigurationwidget.h"
#include "vxtoutputportconfigurationwidget.h"
#include "vxtportid.h"
#include "vxtportmgrwidget.h"
#include "vxttransformerproperties.h"
#include "vxtupgradepropertieswidget.h"
#include "vxtversioninfowidget.h"

#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexchoicedelegate.h"
#include "qvexext/qvexcodeeditor.h"
#include "qvexext/qvexdisclosuregroupbox.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterdelegate.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexstartpage.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/xform/def/transformer.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <memory>

using PropertiesEdit = std::function<void(VxtTransformerProperties*)>;
using PropertiesRead = std::function<QString(const ui::xform::def::Transformer&)>;
// QTest::addColumn() and QFETCH carry a column's value through QVariant, which needs the type
// declared as a metatype. The macro specialises a template of Qt, so it has to stand at global
// scope, outside the unnamed namespace below, and before the first case that uses the type.
Q_DECLARE_METATYPE(PropertiesEdit)
Q_DECLARE_METATYPE(PropertiesRead)
using WindowEdit = std::function<void(VxtEditorWindow*)>;
using VersionRead = std::function<QString(const ui::xform::def::TransformerVersion&)>;
// Edits of the docks take the whole window, since the execution, version and upgrade panes are
// reached through different accessors of it. The matching reader takes one version because those
// fields belong to a version, while the fields read by PropertiesRead belong to the transformer as
// a whole.
Q_DECLARE_METATYPE(WindowEdit)
Q_DECLARE_METATYPE(VersionRead)

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

// A file that cannot be opened and an empty file both come back as an empty array. A comparison of
// two results therefore says nothing about existence, which is why several cases check
// QFile::exists() as well.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when the local QFile goes out of scope, so the bytes are on disk before the
// caller opens the path. A failed QVERIFY marks the running case as failed but returns from this
// helper alone; the caller goes on with its next line.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Picks the input or the output frames out of the port list and leaves the header frame out. The
// order is that of frames(), which the cases use as the order of the ports: index 1 of the inputs
// is the second input. The result is a snapshot, so it has to be fetched again after ports were
// added, pasted or restored.
QList<QVEXSelectionFrame*> portFrames(VxtEditorWindow* w, bool input)
{
  QList<QVEXSelectionFrame*> out;
  for (QVEXSelectionFrame* f : w->portList()->frames())
    if (!f->isHeader() && f->isInput() == input)
      out << f;
  return out;
}

// The header frame comes first among the frames, before any port. A click on it leaves whatever
// pane is being edited, which commits the edit, and shows the transformer's own properties; most
// cases use it for the first effect, some for the second.
QVEXSelectionFrame* banner(VxtEditorWindow* w) { return w->portList()->frames().first(); }

// Reduces ports to their names in list order, so that one QCOMPARE against a string list checks
// number, order and naming at once.
QStringList names(const QList<ui::xform::def::InputPort>& ports)
{
  QStringList out;
  for (const auto& p : ports)
    out << p.name;
  return out;
}

// The same reduction for outputs. Input and output ports are separate types without a shared base
// in use here, hence the overload.
QStringList names(const QList<ui::xform::def::OutputPort>& ports)
{
  QStringList out;
  for (const auto& p : ports)
    out << p.name;
  return out;
}

// Replaces a line edit's text as typing does.
void typeInto(QWidget* edit, const QString& text)
{
  // Real key events are sent instead of setText() because a line edit emits textEdited() for user
  // input alone, and the click moves the focus as a user's click would. Ctrl+A and Delete empty
  // the field first, so an empty text argument simply clears it.
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Adds an alternate name as a user does: the table's add button, a double
// click on the new row's cell, then typing.
void addAlias(VxtTransformerProperties* props, const QString& alias)
{
  // The table pointer is tested first because the rest of the helper dereferences it. The add
  // button is found by the prefix "addRow_" followed by the table's object name, the same scheme
  // the output pane's tables follow.
  QTableWidget* table = props->aliasesTable();
  QVERIFY(table);
  QTest::mouseClick(props->findChild<QToolButton*>(QStringLiteral("addRow_transformerAliases")),
                    Qt::LeftButton);
  // The added row is expected at the end of the table. With one alias stored and one row added,
  // rowCount() is 2 and the new cell is in row 1.
  const int row = table->rowCount() - 1;
  // The cell has to be scrolled into the viewport before its rectangle is taken. Otherwise the
  // centre could lie outside the visible area and the clicks below would not reach the cell.
  table->scrollToItem(table->item(row, 0));
  const QPoint cell = table->visualItemRect(table->item(row, 0)).center();
  // The plain click makes the cell current, and the double click after it opens the cell's editor.
  // Both go to the viewport, since item views receive mouse events there and the rectangle is in
  // viewport coordinates.
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
  // Once the editor is open it holds the focus, not the table, so the keys are sent to the focus
  // widget. Return closes the editor and writes the text into the item; the undo step follows
  // later, when the properties pane is left.
  QTest::keyClicks(QApplication::focusWidget(), alias);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// Ticks a category of the fixed list by clicking its check box.
void checkCategory(VxtTransformerProperties* props, const QString& category)
{
  // An exact match must be found once. No match would make first() below invalid, and a failure
  // prints the category that was looked for.
  QListWidget* list = props->categoriesList();
  const QList<QListWidgetItem*> found = list->findItems(category, Qt::MatchExactly);
  QVERIFY2(found.size() == 1, qPrintable(category));
  list->scrollToItem(found.first());
  const QRect rect = list->visualItemRect(found.first());
  // The check box sits at the left of the row, so the click lands ten pixels from the row's left
  // edge at half height. A click in the middle of the row would select the text without changing
  // the tick.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 10, rect.center().y()));
}

// Looks through all descendants of the window and returns the first action with the given object
// name, or null. Most cases use the result directly, so a name that is not found ends in a null
// dereference; clickTool() tests it first.
QAction* action(VxtEditorWindow* w, const QString& name)
{
  for (QAction* a : w->findChildren<QAction*>())
    if (a->objectName() == name)
      return a;
  return nullptr;
}

// Presses the tool bar button of a command.
void clickTool(VxtEditorWindow* w, const QString& actionName)
{
  // Goes through the button on the tool bar rather than trigger(), so the case also proves that
  // the command has a button there and that pressing it takes the focus path of a real click.
  QAction* a = action(w, actionName);
  QVERIFY2(a, qPrintable(actionName));
  auto* bar = w->findChild<QToolBar*>(vxtconst::kToolBarName);
  // widgetForAction() gives null for an action that is not on this tool bar, which the next check
  // turns into a failure naming the action.
  QWidget* button = bar->widgetForAction(a);
  QVERIFY2(button, qPrintable(actionName));
  // A click on a disabled button does nothing and reports nothing. Without this check a case would
  // run on and fail later at a place that has little to do with the cause.
  QVERIFY2(a->isEnabled(), qPrintable(actionName + " is disabled"));
  QTest::mouseClick(button, Qt::LeftButton);
}

// Gives back a window that is already shown, with the start page up. The caller owns it and can
// destroy it early with reset(), which several cases do before opening a second window, so that
// what the second one shows comes from the file or the settings. The fixed size keeps the layout
// comparable between runs.
std::unique_ptr<VxtEditorWindow> makeWindow()
{
  auto w = std::make_unique<VxtEditorWindow>();
  w->resize(1300, 850);
  w->show();
  // A window that is not exposed in time gives a warning, not a failure, because the case may
  // still be able to run without it.
  if (!QTest::qWaitForWindowExposed(w.get()))
    qWarning("window not exposed");
  return w;
}

// File > New through the start page, answering the New Transformer dialog.
void newTransformer(VxtEditorWindow* w, const QString& package, const QString& name)
{
  // The answer has to be queued before the click. The dialog runs inside the click, so nothing
  // after mouseClick() is reached until it has been answered.
  DialogAnswer answer;
  answer.kind = QStringLiteral("dialog");
  // Package and name are captured by value because the callback is stored in the answer and is not
  // called here. It fills the form directly, without key events; the checks the form makes while
  // typing have a case of their own in newTransformerDialogChecksThePackage().
  answer.callback = [package, name](QObject* dialog) {
    auto* form = dialog->findChild<VxtTransformerProperties*>();
    form->packageEdit()->setText(package);
    form->nameEdit()->setText(name);
    // The returned value stands for the dialog's result code, so Accepted makes the program
    // continue as if OK had been pressed.
    return QVariant(int(QDialog::Accepted));
  };
  DialogScript::push(answer);
  QTest::mouseClick(w->startPage()->findChild<QPushButton*>(QStringLiteral("startNewTransformer")),
                    Qt::LeftButton);
  // The start page being gone is the sign that the dialog was accepted and a definition is open,
  // which the callers rely on when they reach for port frames.
  QVERIFY(!w->isStartPageShown());
}

// Queues the path for the file dialog and presses the start page's button. Nothing is checked here
// because some callers expect the file to be refused. A caller that expects a message box while
// the file opens has to queue that answer before it calls this.
void openThroughStartPage(VxtEditorWindow* w, const QString& path)
{
  DialogScript::push(QStringLiteral("openfile"), path);
  QTest::mouseClick(w->startPage()->findChild<QPushButton*>(QStringLiteral("startOpenTransformer")),
                    Qt::LeftButton);
}

// Serialises the definition as the window would hand it out now. Comparing these bytes covers
// ports, properties and versions together, including order, so undo and redo can be checked
// without naming each field.
QByteArray definitionBytes(VxtEditorWindow* w)
{
  return ui::xform::def::toVxtjBytes(w->collectTransformer());
}

// Renames the port shown by the frame in its pane and commits by clicking
// the banner.
void renamePort(VxtEditorWindow* w, QVEXSelectionFrame* frame, const QString& name)
{
  // The click on the frame loads its port into the input or the output pane, and isInput() decides
  // which name field to use. The click on the banner at the end leaves that pane, which is what
  // commits the rename as one undo step. Afterwards the header is selected, not the port.
  QTest::mouseClick(frame, Qt::LeftButton);
  QLineEdit* edit =
      frame->isInput() ? w->portList()->inputPane()->nameEdit() : w->portList()->outputPane()->nameEdit();
  QVERIFY(edit->isVisible());
  typeInto(edit, name);
  QTest::mouseClick(banner(w), Qt::LeftButton);
}

} // namespace

// Private slots are the test cases, run in the order of declaration; a slot whose name ends in
// _data fills the table from which the slot of the same name is run once per row. init() and
// cleanup() surround every run. The class holds no fields, so whatever a case needs is built in
// the case, while the dialog script, the clipboard and the settings are shared by the whole
// process.
class TestMendrel : public QObject
{
  Q_OBJECT
private slots:
  // Runs before each case and each data row. The scripted answers and folders are set up first.
  void init()
  {
    VEX_SEAMS_INIT();
    // The clipboard belongs to the process. Ports copied by an earlier case would otherwise leave
    // Paste enabled and change what portsTravelThroughTheClipboard() finds.
    QGuiApplication::clipboard()->clear();
  }
  void cleanup()
  {
    // Setting this variable prints the dialogs that came up, with kind, title and first text;
    // value(0) is an empty string for a dialog that showed none. The output comes before the final
    // check, so it is there when that check fails.
    if (qEnvironmentVariableIsSet("MENDREL_TEST_DEBUG"))
      for (const auto& r : DialogScript::records())
        qDebug() << "REC" << r.kind << r.title << r.texts.value(0);
    VEX_SEAMS_CHECK();
  }

  void newTransformerEditSaveReopen();
  void undoAndRedoGiveBackTheSameBytes();
  void badFilesAreReportedAndNothingChanges_data();
  void badFilesAreReportedAndNothingChanges();
  void invalidNamesAreRefusedBesideTheField();
  void newVersionWithUpgradeMappingReachesTheCatalogue();
  void portsTravelThroughTheClipboard();
  void deleteAndMoveUndoRestoreTheOrder();
  void previewDefaultsAreOneUndoStep();
  void olderFilesAreReadAndSavedAsJson();
  void guiLinesConvertToJson();
  void optionsShowPathsAndConnections();
  void outputPortPreservesAndGeometryAreOneStep();
  void outputPortTablesReadBackAsShown();
  void startPageHidesTheDocksAndBringsThemBack();
  void helpEntriesOpenPagesOfTheHelp();
  void closingAsksAndKeepsTheLayout();
  void saveThatWritesNothingKeepsTheWork_data();
  void saveThatWritesNothingKeepsTheWork();
  void newDefinitionIsSavedWhereTheAuthoringProgramFindsIt();
  void authoringProgramsNewTransformerBeginsADefinition();
  void keysThatLeaveTheDefinitionAskForATypedEdit_data();
  void keysThatLeaveTheDefinitionAskForATypedEdit();
  void everyPropertiesFieldIsOneUndoStep_data();
  void everyPropertiesFieldIsOneUndoStep();
  void everyDockFieldIsOneUndoStep_data();
  void everyDockFieldIsOneUndoStep();
  void renameInTheDockThenQuitAsksAndSaves();
  void propertiesAreAFormOfFixedChoices();
  void newTransformerDialogChecksThePackage();
  void packageNamesReportEveryRuleBroken_data();
  void packageNamesReportEveryRuleBroken();
  void aMappingMadeWrongElsewhereIsAskedAbout();
  void namesFromTheFileAreShownAsText();
  void portListSelectsAsAListDoes();
  void inputsMayShareANameWithOtherTemplates();
  void replacedByCountsOnlyWhileChecked();
  void directionShowsWhereANameIsBothKinds();
  void olderMappingsOpenOntoTheNewestVersion_data();
  void olderMappingsOpenOntoTheNewestVersion();
  void manyVersionsOpenAsBefore();
  void aStaleMappingOpensAndIsReportedOnItsVersion();
  void mappingRowsFollowTheirRules_data();
  void mappingRowsFollowTheirRules();
  void framesDrawTheirStateInTheSchemeColours();
  void aLongListShowsTheFramesScrolledTo();
  void dropsTakeOneDefinitionFile_data();
  void dropsTakeOneDefinitionFile();
  void workspaceFilesGoToTheAuthoringProgram();
  void realProgramOpensAFileFromItsCommandLine();
  void executionPaneOffersTheEditorsOptionsAndTheMacros();
  void developerCommentsStartClosedAndTrailingBlanksAreNoChange();
  void clearedPortIdIsEmpty();
};

// Follows one definition from the New dialog to a reopened file and counts the undo steps on the
// way: four added ports make 4, three renames 7, the attribute 8, the properties 9 and the
// execution template 10. A commit that pushes two steps, or none, shows at the first count after
// it.
void TestMendrel::newTransformerEditSaveReopen()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  auto w = makeWindow();
  newTransformer(w.get(), QStringLiteral("acme.tools"), QStringLiteral("Greeter"));
  // Package and name are joined with a dot into the full name that is stored.
  QCOMPARE(w->collectTransformer().name, QStringLiteral("acme.tools.Greeter"));
  // The template: one unnamed input, "Output" and "<REJECTED>".
  QCOMPARE(names(w->portList()->outputPorts()), QStringList({"Output", "<REJECTED>"}));
  // Creating the definition is not itself undoable, so the stack starts at 0 and the later counts
  // are the number of edits made here.
  QVEXApplicationOperationStack* stack = w->operationStack();
  QCOMPARE(stack->count(), 0);

  // Two inputs and two outputs more, then rename the new ones.
  action(w.get(), QStringLiteral("addInputPort"))->trigger();
  action(w.get(), QStringLiteral("addInputPort"))->trigger();
  action(w.get(), QStringLiteral("addOutputPort"))->trigger();
  action(w.get(), QStringLiteral("addOutputPort"))->trigger();
  // Each added port is a step of its own, even when the same command is given twice in a row.
  QCOMPARE(stack->count(), 4);
  // A second port of the same kind would repeat the name "NewInput", so it gets the suffix "_2".
  // The template's unnamed input is listed as "Input".
  QCOMPARE(names(w->portList()->inputPorts()), QStringList({"Input", "NewInput", "NewInput_2"}));
  // Index 0 is the template's own input, so the two new ones are at 1 and 2. The frames are
  // fetched anew for each rename.
  renamePort(w.get(), portFrames(w.get(), true)[1], QStringLiteral("Left"));
  renamePort(w.get(), portFrames(w.get(), true)[2], QStringLiteral("Right"));
  renamePort(w.get(), portFrames(w.get(), false)[2], QStringLiteral("Matched"));
  QCOMPARE(stack->count(), 7);
  // Of the outputs, index 2 was "NewOutput" and has become "Matched". "NewOutput_2" keeps its
  // suffix: a rename of one port does not renumber another.
  QCOMPARE(names(w->portList()->outputPorts()),
           QStringList({"Output", "<REJECTED>", "Matched", "NewOutput_2"}));

  // An attribute for "Matched" to add.
  QTest::mouseClick(portFrames(w.get(), false)[2], Qt::LeftButton);
  VxtOutputPortConfigurationWidget* outPane = w->portList()->outputPane();
  QTest::mouseClick(outPane->findChild<QToolButton*>(QStringLiteral("addRow_attributesTable")),
                    Qt::LeftButton);
  QTableWidget* table = outPane->attributesTable();
  QCOMPARE(table->rowCount(), 1);
  table->editItem(table->item(0, 0));
  // The cell editor may open with a proposed text. Ctrl+A selects it, so the typed name replaces
  // it and "score" is the whole cell.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("score"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Return closed the cell editor, but the port itself is updated when its pane is left.
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  QCOMPARE(stack->count(), 8);

  // Properties of the transformer, then the execution instructions.
  VxtTransformerProperties* props = w->portList()->transformerProperties();
  QVERIFY(props->isVisible());
  addAlias(props, QStringLiteral("Hello"));
  addAlias(props, QStringLiteral("Welcomer"));
  checkCategory(props, QStringLiteral("Strings"));
  // Two aliases and a category were changed without leaving the properties pane. Clicking a port
  // frame is what leaves it and commits them.
  QTest::mouseClick(portFrames(w.get(), true)[0], Qt::LeftButton);
  QCOMPARE(stack->count(), 9); // both fields of the pane together are one step
  w->showDock(vxtconst::kExecutionParametersDock);
  QVEXCodeEditor* editor = w->executionPane()->templateEditor();
  // In a text editor the viewport takes the mouse and the editor itself takes the keys, so the two
  // kinds of event go to different widgets.
  QTest::mouseClick(editor->viewport(), Qt::LeftButton);
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, QStringLiteral("FACTORY_DEF {*} GreeterFactory"));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  QCOMPARE(stack->count(), 10);

  // Save (no file yet: Save As asks for the name).
  DialogScript::push(QStringLiteral("savefile"), path);
  clickTool(w.get(), QStringLiteral("FileSave"));
  QVERIFY(QFile::exists(path));
  // Saving makes the definition unchanged again, which turns the Save command off, and the window
  // title takes up the path.
  QVERIFY(!action(w.get(), QStringLiteral("FileSave"))->isEnabled());
  QCOMPARE(w->windowTitle(), QGuiApplication::applicationDisplayName() + QStringLiteral(" - ") + path);

  // Reopen in a new window: everything is back.
  w.reset();
  // The first window was destroyed before this one is made, so what is checked from here on was
  // read from the file.
  auto again = makeWindow();
  openThroughStartPage(again.get(), path);
  QVERIFY(!again->isStartPageShown());
  const ui::xform::def::Transformer t = again->collectTransformer();
  QCOMPARE(t.name, QStringLiteral("acme.tools.Greeter"));
  QCOMPARE(t.aliases, QStringList({"Hello", "Welcomer"}));
  QCOMPARE(t.categories, QStringList({"Strings"}));
  QCOMPARE(names(again->portList()->inputPorts()), QStringList({"Input", "Left", "Right"}));
  QCOMPARE(names(again->portList()->outputPorts()),
           QStringList({"Output", "<REJECTED>", "Matched", "NewOutput_2"}));
  QCOMPARE(again->portList()->outputPorts()[2].attributesAdded.size(), 1);
  QCOMPARE(again->portList()->outputPorts()[2].attributesAdded[0].name, QStringLiteral("score"));
  // The template's own execution lines were replaced as a whole, so one line is left.
  QCOMPARE(t.versions.first().executionLines, QStringList({"FACTORY_DEF {*} GreeterFactory"}));
  QCOMPARE(again->executionPane()->templateText(), QStringLiteral("FACTORY_DEF {*} GreeterFactory"));
  // The selector marks the newest version in its text; with a single version that is version 1.
  QCOMPARE(again->versionSelector()->comboBox()->currentText(), QStringLiteral("1 (Latest version)"));
  // Opened and unchanged: nothing to save, and reopening gives the bytes.
  QVERIFY(!action(again.get(), QStringLiteral("FileSave"))->isEnabled());
  // Serialising the definition just read gives the bytes of the file. Opening and saving a file
  // without an edit therefore leaves it unchanged.
  QCOMPARE(definitionBytes(again.get()), readAll(path));
  QVERIFY(!again->grab().isNull());
  // The picture is left in the temporary folder to look at. Whether it could be written is not
  // checked.
  again->grab().save(QDir::temp().filePath(QStringLiteral("mendrel-editor.png")));
}

// Makes seven edits of different kinds and keeps the serialised definition after each one. Walking
// the stack down and up again must then meet the same bytes at every position.
void TestMendrel::undoAndRedoGiveBackTheSameBytes()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Stepper"));
  // states[0] is the definition before the first edit and states[i] the one after edit i, so an
  // index into the list is also a position on the undo stack.
  QList<QByteArray> states{definitionBytes(w.get())};
  const auto step = [&] { states << definitionBytes(w.get()); };
  action(w.get(), QStringLiteral("addInputPort"))->trigger();
  step();
  renamePort(w.get(), portFrames(w.get(), true)[1], QStringLiteral("Second"));
  step();
  action(w.get(), QStringLiteral("addOutputPort"))->trigger();
  step();
  // Move Down works on the selected port, so the first output is selected before the button is
  // pressed.
  QTest::mouseClick(portFrames(w.get(), false)[0], Qt::LeftButton);
  clickTool(w.get(), QStringLiteral("movedown"));
  step();
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  addAlias(w->portList()->transformerProperties(), QStringLiteral("Walker"));
  // The alias becomes a step when the properties pane is left, so the click has to come before
  // step(); recorded earlier, the bytes would still lack it.
  QTest::mouseClick(portFrames(w.get(), true)[0], Qt::LeftButton);
  step();
  w->showDock(vxtconst::kVersionInfoDock);
  QVEXCodeEditor* what = w->versionInfoPane()->whatChangedEditor();
  QTest::mouseClick(what->viewport(), Qt::LeftButton);
  // The text goes in wherever the click put the cursor. The position does not matter, because the
  // expected bytes are recorded after the edit rather than written down here.
  QTest::keyClicks(what, QStringLiteral(" and more"));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  step();
  QTest::mouseClick(portFrames(w.get(), true)[1], Qt::LeftButton);
  clickTool(w.get(), QStringLiteral("delete"));
  step();

  // Seven edits give eight states. The comparison with the stack makes sure that each edit pushed
  // exactly one step; otherwise the index in the loops below would no longer match the stack
  // position.
  const int steps = states.size() - 1;
  QCOMPARE(w->operationStack()->count(), steps);
  // The first undo must lead from state 7 back to state 6 and the last one to state 0. Going
  // through the tool bar also checks that Undo stays enabled until the stack is used up.
  for (int i = steps - 1; i >= 0; --i) {
    clickTool(w.get(), QStringLiteral("undo"));
    QCOMPARE(definitionBytes(w.get()), states[i]);
  }
  QVERIFY(!action(w.get(), QStringLiteral("undo"))->isEnabled());
  // Redo runs the same way upwards: the first one gives state 1, the last one state 7, and then
  // the command is off.
  for (int i = 1; i <= steps; ++i) {
    clickTool(w.get(), QStringLiteral("redo"));
    QCOMPARE(definitionBytes(w.get()), states[i]);
  }
  QVERIFY(!action(w.get(), QStringLiteral("redo"))->isEnabled());
}

// Most rows are made from the good fixture by replacing a piece of it. QByteArray::replace()
// changes nothing when the pattern is absent, so the patterns have to match the fixture's spacing
// exactly, and a reformatted fixture would turn a bad row into a good file.
void TestMendrel::badFilesAreReportedAndNothingChanges_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("reason");
  const QByteArray good = readAll(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"));
  QTest::newRow("empty") << QByteArray() << "The File read no content";
  // Half of the file ends in the middle of the document, so the parser meets the end of input
  // before the outer object is closed.
  QTest::newRow("truncated") << good.left(good.size() / 2) << "not valid JSON";
  QByteArray newer = good;
  newer.replace("\"vxtj\": 1", "\"vxtj\": 7");
  QTest::newRow("newer form") << newer << "newer definition form 7";
  QByteArray duplicate = good;
  // The replacement finishes the entry it starts in and opens two more, both called "Dup", so the
  // text stays valid JSON and the refusal comes from the rule on names, not from the parser.
  duplicate.replace("\"Greeted\"", "\"Input\", \"x\": 1}, {\"name\": \"Dup\"}, {\"name\": \"Dup\"");
  QTest::newRow("duplicate ports") << duplicate << "two output ports named \"Dup\"";
  QByteArray mapping = good;
  // The mapping now starts at a port that no version has. The message has to name the port and the
  // version that was expected to hold it.
  mapping.replace("\"current\": \"Output\"", "\"current\": \"Missing\"");
  QTest::newRow("mapping to no port") << mapping << "names the port \"Missing\", which version 1";
  QByteArray many = good;
  // Ten thousand generated inputs and the fixture's own make 10,001; the version's one output
  // brings it to 10,002, which is the number in the message. The limit of 2000 counts inputs and
  // outputs together.
  QByteArray ports;
  for (int i = 0; i < 10000; ++i)
    ports += "{\"name\": \"P" + QByteArray::number(i) + "\"}, ";
  many.replace("\"inputPorts\": [{\"name\": \"Input\"}]",
               "\"inputPorts\": [" + ports + "{\"name\": \"Input\"}]");
  QTest::newRow("10,000 ports") << many << "Version 2 has 10002 ports; the designer opens at most 2000 ports";
}

void TestMendrel::badFilesAreReportedAndNothingChanges()
{
  QFETCH(QByteArray, content);
  QFETCH(QString, reason);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("bad.vxtj"));
  writeFile(path, content);
  auto w = makeWindow();
  // This answers the box that reports the problem. It is queued before the file dialog's answer,
  // because both are used up within the single click on Open.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Ok));
  openThroughStartPage(w.get(), path);
  const auto records = DialogScript::records();
  QVERIFY(!records.isEmpty());
  // What the box shows: plain text.
  const QString shown = records.last().texts.join(QLatin1Char('\n'));
  // The user has to be told which file was refused as well as why, so both the path and the reason
  // are looked for in the same box.
  QVERIFY2(shown.contains(path), qPrintable(shown));
  QVERIFY2(shown.contains(reason), qPrintable(shown));
  // A refused file must leave the program on the start page and the file on disk as it was. The
  // new definition below then shows that nothing of the failed load is left behind, as it has just
  // the template's two outputs.
  QVERIFY(w->isStartPageShown());
  QCOMPARE(readAll(path), content);
  // The program stays usable.
  newTransformer(w.get(), QString(), QStringLiteral("Afterwards"));
  QCOMPARE(w->portList()->outputPorts().size(), 2);
}

// Checks the three places where a bad port name is caught: the label beside the field while
// typing, the question when the pane is left, and the summary of unresolved errors. In none of
// them does the bad name reach the definition.
void TestMendrel::invalidNamesAreRefusedBesideTheField()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("names.vxtj"));
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Namer"));
  QTest::mouseClick(portFrames(w.get(), false)[0], Qt::LeftButton);
  VxtOutputPortConfigurationWidget* pane = w->portList()->outputPane();
  // The comma is one of the characters refused in a name, and the label says so as soon as it is
  // typed, before any attempt to leave the pane.
  typeInto(pane->nameEdit(), QStringLiteral("a,b"));
  auto* problem = pane->findChild<QLabel*>(QStringLiteral("qleOutputPortProblem"));
  QVERIFY(problem->isVisible());
  QVERIFY(problem->text().contains(QStringLiteral("separators")));
  // Leaving the pane asks; "No" keeps the edit and the click does not land.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  // Answering No keeps the text in the field, and with nothing committed the undo stack stays at
  // 0.
  QCOMPARE(pane->nameEdit()->text(), QStringLiteral("a,b"));
  QCOMPARE(w->operationStack()->count(), 0);
  // Saving refuses while the summary lists it: the click on Save asks
  // again, and the error summary names the problem.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  clickTool(w.get(), QStringLiteral("FileSave"));
  QVERIFY(!QFile::exists(path));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Ok));
  // checkUnresolvedErrors() returns false while a pane holds an invalid value and lists the
  // problems in a box of its own; at the end of the case, with the name reverted, it returns true
  // without needing an answer.
  QVERIFY(!w->checkUnresolvedErrors());
  QCOMPARE(DialogScript::records().last().title, QStringLiteral("Unresolved Errors"));
  QVERIFY(DialogScript::records().last().texts.join(' ').contains(QStringLiteral("separators")));
  // Too long and control characters are refused as well.
  typeInto(pane->nameEdit(), QString(vxtnames::kMaxNameLength + 1, QLatin1Char('x')));
  QVERIFY(problem->text().contains(QStringLiteral("longer than")));
  typeInto(pane->nameEdit(), QStringLiteral("tab"));
  QTest::keyClick(pane->nameEdit(), Qt::Key_Backspace);
  // insert() puts the control character in directly, because typing it as a key would not reliably
  // bring it into the field. The name rule is then asked about the field's text, which is "ta"
  // followed by the character.
  pane->nameEdit()->insert(QStringLiteral("\x01"));
  QVERIFY(!vxtnames::nameProblem(pane->nameEdit()->text(), QStringLiteral("name")).isEmpty());
  // Yes reverts to the last valid state.
  typeInto(pane->nameEdit(), QStringLiteral("bad|name"));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  // Yes puts back the last valid name. That is "Output", as none of the names typed in between was
  // ever committed.
  QCOMPARE(names(w->portList()->outputPorts()).first(), QStringLiteral("Output"));
  QVERIFY(w->checkUnresolvedErrors());
}

// Follows a port rename across versions: version 1 has "Output", version 2 calls it "Renamed", and
// a mapping edited on version 1 connects the two. The result is checked in the pane, in the saved
// file and in the transformer catalogue.
void TestMendrel::newVersionWithUpgradeMappingReachesTheCatalogue()
{
  // The definition is saved in the user's transformers folder because the catalogue reloaded
  // further down reads from there. The folder may not exist yet, so it is made first.
  const QString folder = platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers");
  QVERIFY(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/Renamer.vxtj");
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Renamer"));
  DialogScript::push(QStringLiteral("savefile"), path);
  clickTool(w.get(), QStringLiteral("FileSave"));
  QVERIFY(QFile::exists(path));

  // Version 2 renames "Output"; its mapping leads the old port to the new.
  DialogAnswer log;
  log.kind = QStringLiteral("dialog");
  // The dialog for a new version asks for a change log. The text has an empty line in the middle
  // to check that it is kept, and not dropped as blank.
  log.callback = [](QObject* dialog) {
    dialog->findChild<QVEXCodeEditor*>(QStringLiteral("changeLog"))
        ->setPlainText(QStringLiteral("Renamed\n\nOutput"));
    return QVariant(int(QDialog::Accepted));
  };
  DialogScript::push(log);
  clickTool(w.get(), QStringLiteral("newversion"));
  // The new version becomes the one being edited and stands first in the selector; version 1 moves
  // to index 1.
  QCOMPARE(w->currentVersion(), 2);
  QCOMPARE(w->versionSelector()->comboBox()->itemText(0), QStringLiteral("2 (Latest version)"));
  QCOMPARE(w->versionInfoPane()->whatChangedLines(), QStringList({"Renamed", "", "Output"}));
  // A new version's developer comments start with the banner line made for its number.
  QCOMPARE(w->versionInfoPane()->developerCommentLines(), QStringList({vxtconst::versionBanner(2)}));
  renamePort(w.get(), portFrames(w.get(), false)[0], QStringLiteral("Renamed"));
  // On the newest version the mapping leads onto a replacing transformer:
  // the table waits for Replaced By, and the hint says so.
  VxtUpgradePropertiesWidget* upgrade = w->upgradePane();
  w->showDock(vxtconst::kUpgradePropertiesDock);
  QVERIFY(upgrade->isLatestVersion());
  QVERIFY(upgrade->hintLabel()->isVisible());
  QVERIFY(!upgrade->mappingTable()->isVisible());
  // The point lies on the check box in the group's title, so the click toggles the group. Checked,
  // it shows the mapping table in place of the hint; the second click brings the hint back, and no
  // replacing transformer is stored.
  QTest::mouseClick(upgrade->replacedByGroup(), Qt::LeftButton, {}, QPoint(12, 8));
  QVERIFY(upgrade->replacedByGroup()->isChecked());
  QVERIFY(!upgrade->hintLabel()->isVisible());
  QVERIFY(upgrade->mappingTable()->isVisible());
  QTest::mouseClick(upgrade->replacedByGroup(), Qt::LeftButton, {}, QPoint(12, 8));
  QVERIFY(upgrade->hintLabel()->isVisible());
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  // Version 2 with its renamed port is saved before the mapping is made, so the second save at the
  // end shows what the mapping adds.
  clickTool(w.get(), QStringLiteral("FileSave"));

  // Version 1's "Output" maps onto the newest version's "Renamed".
  w->versionSelector()->comboBox()->setCurrentIndex(1);
  QCOMPARE(w->currentVersion(), 1);
  w->showDock(vxtconst::kUpgradePropertiesDock);
  // On an older version the table maps onto the newest version's ports. It needs no replacing
  // transformer there and is visible at once.
  QVERIFY(!upgrade->isLatestVersion());
  QVERIFY(!upgrade->hintLabel()->isVisible());
  QTableWidget* table = upgrade->mappingTable();
  QVERIFY(table->isVisible());
  // The button adds an empty row, which is row 0 as the table was empty.
  QTest::mouseClick(upgrade->findChild<QPushButton*>(QStringLiteral("addMappingButton")), Qt::LeftButton);
  // The two columns are checked against different versions: the current port must exist in version
  // 1, the new port in version 2. "Renamed" is wrong on the left and right on the right; "Output"
  // is the other way round. The error text moves from one column to the other and then disappears.
  table->item(0, 0)->setText(QStringLiteral("Renamed")); // a port of the newest version, not of this one
  table->item(0, 1)->setText(QStringLiteral("Renamed"));
  // No name is both an input and an output: the Direction column stays
  // hidden and the port's name tells its kind.
  QVERIFY(table->isColumnHidden(2));
  QCOMPARE(upgrade->errorText(),
           QStringLiteral("Port Mapping row 0: Current port 'Renamed' is not a valid port"));
  table->item(0, 0)->setText(QStringLiteral("Output"));
  table->item(0, 1)->setText(QStringLiteral("Output")); // a port of this version, not of the newest
  QCOMPARE(upgrade->errorText(), QStringLiteral("Port Mapping row 0: New port 'Output' is not a valid port"));
  table->item(0, 1)->setText(QStringLiteral("Renamed"));
  QVERIFY2(upgrade->errorText().isEmpty(), qPrintable(upgrade->errorText()));
  if (const QString shots = qEnvironmentVariable("VEX_MENDREL_SHOTS"); !shots.isEmpty()) {
    // Pending layout and paint work is done before the picture is taken, so it shows the cells as
    // just edited.
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(shots + QStringLiteral("/upgrade-mapping.png")));
  }
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  clickTool(w.get(), QStringLiteral("FileSave"));

  ui::xform::def::Transformer saved;
  QStringList errors;
  // Saving writes form 2, in which a mapping is kept on the older version it starts from.
  QVERIFY(readAll(path).contains("\"vxtj\": 2"));
  QVERIFY2(ui::xform::def::toTransformer(readAll(path), saved, errors), qPrintable(errors.join("; ")));
  QCOMPARE(saved.versions.size(), 2);
  // Versions are stored newest first, so version 1 is at index 1, and its mapping runs from
  // "Output" to "Renamed". The newest version holds none.
  QCOMPARE(saved.versions[1].number, 1);
  QVERIFY(saved.versions[1].upgrade);
  QCOMPARE(saved.versions[1].upgrade->portMappings.size(), 1);
  QCOMPARE(saved.versions[1].upgrade->portMappings[0].currentPort, QStringLiteral("Output"));
  QCOMPARE(saved.versions[1].upgrade->portMappings[0].newPort, QStringLiteral("Renamed"));
  QVERIFY(!saved.versions[0].upgrade || saved.versions[0].upgrade->portMappings.isEmpty());

  // The authoring program's catalogue offers both versions, and the
  // newest one carries the mapping from version 1.
  TransformerMgr::getTransformerMgr()->reloadTransformers();
  // The catalogue was reloaded just before, since it had no reason to know of a file written by
  // this window.
  TransformerCfg* v1 = TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("Renamer"), 1);
  TransformerCfg* v2 = TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("Renamer"), 2);
  QVERIFY(v1 && v2);
  QCOMPARE(v2->outputPorts().first().name, QStringLiteral("Renamed"));
  // The catalogue turns the direction of storage round: the file keeps the mapping on version 1,
  // but here version 2 is asked how to upgrade from version 1. The mapping is marked as one
  // between outputs although no direction was typed, because the name is that of an output.
  const auto mappings = v2->portMappings(1);
  QCOMPARE(mappings.size(), 1);
  QCOMPARE(mappings[0].from, QStringLiteral("Output"));
  QCOMPARE(mappings[0].to, QStringList({"Renamed"}));
  QVERIFY(mappings[0].output);
  QVERIFY(v1->portMappings(1).isEmpty());

  // Switching versions clears the undo stack and shows the other ports.
  w->versionSelector()->comboBox()->setCurrentIndex(0);
  QCOMPARE(w->currentVersion(), 2);
  QCOMPARE(names(w->portList()->outputPorts()).first(), QStringLiteral("Renamed"));
  // The steps on the stack belong to the version that was being edited, so nothing may be undone
  // after a switch.
  QVERIFY(!w->operationStack()->canUndo());
}

// Copies two outputs, looks at what is on the clipboard, tries several contents that are broken or
// incomplete, and pastes the ports into another definition.
void TestMendrel::portsTravelThroughTheClipboard()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Source"));
  action(w.get(), QStringLiteral("addOutputPort"))->trigger();
  // The outputs are "Output", "<REJECTED>" and "NewOutput". The first and the third are chosen, so
  // the copy has to skip the one between them.
  QList<QVEXSelectionFrame*> outs = portFrames(w.get(), false);
  QTest::mouseClick(outs[0], Qt::LeftButton);
  QTest::mouseClick(outs[2], Qt::LeftButton, Qt::ControlModifier);
  QCOMPARE(w->portList()->selectedPortIds().size(), 2);
  clickTool(w.get(), QStringLiteral("copy"));
  const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
  QVERIFY(mimeDataHasPorts(copied));
  // The payload is copied out now. The pointer from mimeData() belongs to the clipboard and is no
  // longer valid after the clipboard's content changes, which happens several times below.
  const QByteArray payload = copied->data(QLatin1String(kPortsMimeType));
  // A text editor gets the same document as readable text; the port entry
  // is compact and holds one key.
  const QJsonObject asText = QJsonDocument::fromJson(copied->text().toUtf8()).object();
  // Only outputs were selected, so the document has the key for outputs and no empty entry for
  // inputs.
  QCOMPARE(asText.keys(), QStringList({"outputPorts"}));
  QCOMPARE(asText.value("outputPorts").toArray().size(), 2);
  QCOMPARE(QJsonDocument::fromJson(payload).object(), asText);
  QVERIFY(!payload.contains('\n'));

  // The port entry decides: a broken one pastes nothing, plain text leaves
  // Paste off, and a list with one bad entry pastes the good ones.
  auto* bogus = new QMimeData;
  bogus->setData(QLatin1String(kPortsMimeType), QByteArray("{\"inputPorts\": 3"));
  QGuiApplication::clipboard()->setMimeData(bogus);
  QTest::mouseClick(outs[0], Qt::LeftButton);
  // The command is enabled because the port entry is there, but its JSON does not parse. Pasting
  // must then push no step, not an empty one.
  const int steps = w->operationStack()->count();
  clickTool(w.get(), QStringLiteral("paste"));
  QCOMPARE(w->operationStack()->count(), steps);
  // The same JSON offered as plain text is not taken for ports. The entry's type decides whether
  // Paste is on, not what the text looks like.
  QGuiApplication::clipboard()->setText(QString::fromUtf8(payload));
  QVERIFY(!action(w.get(), QStringLiteral("paste"))->isEnabled());
  auto* partly = new QMimeData;
  // The number 7 is not a port object and is left out, while "Kept" is pasted. The undo afterwards
  // takes it out again, so the next part starts from the ports that were there before.
  partly->setData(QLatin1String(kPortsMimeType), QByteArray("{\"outputPorts\": [{\"name\": \"Kept\"}, 7]}"));
  QGuiApplication::clipboard()->setMimeData(partly);
  clickTool(w.get(), QStringLiteral("paste"));
  QVERIFY(names(w->portList()->outputPorts()).contains(QStringLiteral("Kept")));
  clickTool(w.get(), QStringLiteral("undo"));

  // A selection of both kinds copies nothing.
  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(portFrames(w.get(), true)[0], Qt::LeftButton, Qt::ControlModifier);
  QVERIFY(!w->portList()->hasSelectedPorts());
  // Called directly instead of through the tool bar, because this is about the method itself
  // putting nothing on the clipboard when the selection mixes inputs and outputs.
  w->portList()->copySelectedPorts();
  QVERIFY(!mimeDataHasPorts(QGuiApplication::clipboard()->mimeData()));

  // Into another definition, opened in a window of its own.
  auto* ports = new QMimeData;
  ports->setData(QLatin1String(kPortsMimeType), payload);
  QGuiApplication::clipboard()->setMimeData(ports);
  // The payload is a copy of its own, so the source window can go before the ports are pasted
  // elsewhere.
  w.reset();
  auto other = makeWindow();
  newTransformer(other.get(), QString(), QStringLiteral("Target"));
  QTest::mouseClick(portFrames(other.get(), false)[0], Qt::LeftButton);
  clickTool(other.get(), QStringLiteral("paste"));
  // The ports go in after the selected "Output" and keep their order. "Output" exists already and
  // becomes "Output_2"; "NewOutput" is free in this definition and keeps its name. "<REJECTED>" is
  // pushed to the end, and a single undo removes both.
  QCOMPARE(names(other->portList()->outputPorts()),
           QStringList({"Output", "Output_2", "NewOutput", "<REJECTED>"}));
  clickTool(other.get(), QStringLiteral("undo"));
  QCOMPARE(names(other->portList()->outputPorts()), QStringList({"Output", "<REJECTED>"}));
}

// Uses selections with gaps, where an implementation that handles ports one by one would lose the
// order. Both commands must be one undo step that puts each port back at its old index.
void TestMendrel::deleteAndMoveUndoRestoreTheOrder()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Mover"));
  for (int i = 0; i < 3; ++i)
    action(w.get(), QStringLiteral("addOutputPort"))->trigger();
  // Three added outputs join the template's two. The names are read rather than written down, so
  // the expectations below depend on positions alone.
  const QStringList five = names(w->portList()->outputPorts());
  QCOMPARE(five.size(), 5);
  QList<QVEXSelectionFrame*> outs = portFrames(w.get(), false);
  QTest::mouseClick(outs[0], Qt::LeftButton);
  QTest::mouseClick(outs[2], Qt::LeftButton, Qt::ControlModifier);
  QTest::mouseClick(outs[3], Qt::LeftButton, Qt::ControlModifier);
  clickTool(w.get(), QStringLiteral("delete"));
  // Deleting positions 0, 2 and 3 of five leaves 1 and 4 in that order.
  QCOMPARE(names(w->portList()->outputPorts()), QStringList({five[1], five[4]}));
  clickTool(w.get(), QStringLiteral("undo"));
  QCOMPARE(names(w->portList()->outputPorts()), five);

  // A selection with a gap moves up as one block.
  outs = portFrames(w.get(), false);
  QTest::mouseClick(outs[2], Qt::LeftButton);
  QTest::mouseClick(outs[4], Qt::LeftButton, Qt::ControlModifier);
  clickTool(w.get(), QStringLiteral("moveup"));
  // Positions 2 and 4 are selected. The block moves to where the port above its first member was,
  // so position 1 drops below both: 0, 2, 4, 1, 3.
  QCOMPARE(names(w->portList()->outputPorts()), QStringList({five[0], five[2], five[4], five[1], five[3]}));
  clickTool(w.get(), QStringLiteral("undo"));
  QCOMPARE(names(w->portList()->outputPorts()), five);
  // The last port cannot go further down.
  QTest::mouseClick(portFrames(w.get(), false)[4], Qt::LeftButton);
  // With the last port selected, Move Down has nowhere to go while Move to Top does. The command
  // state follows the position of the selection.
  QVERIFY(!action(w.get(), QStringLiteral("movedown"))->isEnabled());
  QVERIFY(action(w.get(), QStringLiteral("movetop"))->isEnabled());
  // The rejected port exists: its command is off until it is gone.
  QVERIFY(!action(w.get(), QStringLiteral("addRejectedPort"))->isEnabled());
}

// The preview runs the form with the definition's parameters. Values accepted there become the
// parameters' defaults, and however many values come back, they make one undo step.
void TestMendrel::previewDefaultsAreOneUndoStep()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Previewed"));
  // Reads the default from the collected definition and not from a widget. A parameter that is
  // missing, or has no default, gives an empty string, so the comparison fails without a null
  // dereference.
  const auto defaultOf = [&w]() {
    const ui::xform::def::Transformer t = w->collectTransformer();
    const ui::param::def::Parameter* p =
        t.versions.first().parameters.findParameterDefinition(QStringLiteral("___XF_FIRST_NAME"));
    return p && p->defaultValue ? p->defaultValue->toString() : QString();
  };
  QCOMPARE(defaultOf(), QStringLiteral("World"));
  // The answer holds a value for each parameter of the template, as an accepted form would. The
  // case follows the one whose default changes, from "World" to "Moon".
  DialogScript::push(QStringLiteral("guibuildertest"),
                     QVariantHash{{QStringLiteral("___XF_FIRST_NAME"), "Moon"},
                                  {QStringLiteral("XFORMER_NAME"), "Previewed"},
                                  {QStringLiteral("OUTPUT_ATTRIBUTE_NAME"), "greeting"}});
  clickTool(w.get(), QStringLiteral("preview"));
  const auto records = DialogScript::records();
  QCOMPARE(records.last().kind, QStringLiteral("guibuildertest"));
  // The form has to have been offered the parameter; otherwise the new default could not have come
  // from the preview.
  QVERIFY(records.last()
              .extra.value(QStringLiteral("parameters"))
              .toStringList()
              .contains(QStringLiteral("___XF_FIRST_NAME")));
  QCOMPARE(defaultOf(), QStringLiteral("Moon"));
  QCOMPARE(w->operationStack()->count(), 1);
  clickTool(w.get(), QStringLiteral("undo"));
  QCOMPARE(defaultOf(), QStringLiteral("World"));
}

// An older file is converted while it is opened, with a question first, and can be saved only
// under a new name. The original has to stay byte for byte what it was.
void TestMendrel::olderFilesAreReadAndSavedAsJson()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("OldGreeter.vxt"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/OldGreeter.vxt"), path));
  // Kept to prove at the end that neither opening nor saving wrote to the older file.
  const QByteArray original = readAll(path);
  auto w = makeWindow();
  // Declining the conversion opens nothing.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Cancel));
  // The declined question leaves the start page up, so the same button can be used again for the
  // second attempt.
  openThroughStartPage(w.get(), path);
  QVERIFY(w->isStartPageShown());
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Ok));
  openThroughStartPage(w.get(), path);
  QVERIFY(!w->isStartPageShown());
  const ui::xform::def::Transformer t = w->collectTransformer();
  QCOMPARE(t.name, QStringLiteral("OldGreeter"));
  QCOMPARE(t.aliases, QStringList({"Hello", "Hi"}));
  QCOMPARE(names(w->portList()->outputPorts()), QStringList({"Greeted", "Failed"}));
  QVERIFY(t.versions.first().parameters.findParameterDefinition(QStringLiteral("GREETING")));
  // A ".vxt" always counts as unsaved, and Save asks for a ".vxtj" name.
  QVERIFY(action(w.get(), QStringLiteral("FileSave"))->isEnabled());
  const QString converted = folder.filePath(QStringLiteral("OldGreeter.vxtj"));
  DialogScript::push(QStringLiteral("savefile"), converted);
  clickTool(w.get(), QStringLiteral("FileSave"));
  // The second text of the recorded dialog is the path it proposed: the same folder and base name
  // with the new suffix. Only the proposal is checked here, because the answer would have been the
  // same path anyway.
  QCOMPARE(DialogScript::records().last().texts.value(1), converted);
  QCOMPARE(readAll(path), original);
  ui::xform::def::Transformer saved;
  QStringList errors;
  // Reading the result with the definition parser shows that the written file is valid on its own,
  // without the window that wrote it.
  QVERIFY2(ui::xform::def::toTransformer(readAll(converted), saved, errors), qPrintable(errors.join("; ")));
  QCOMPARE(saved.name, QStringLiteral("OldGreeter"));
}

// The converter dialog is used alone, without an editor window. The output is read right after
// typing and no button is pressed, so the conversion has to follow the text as it changes.
void TestMendrel::guiLinesConvertToJson()
{
  JSONConversionDialog dialog;
  // The three blanks between the words are reduced to one in the output. The default given on the
  // second line refers to another macro and must not show up in the JSON.
  QTest::keyClicks(dialog.inputEditor(), QStringLiteral("GUI TEXT   GREETING   Greeting:"));
  QTest::keyClick(dialog.inputEditor(), Qt::Key_Return);
  QTest::keyClicks(dialog.inputEditor(), QStringLiteral("-DEFAULT_VALUE GREETING $(OTHER)"));
  const QString json = dialog.outputEditor()->toPlainText();
  QVERIFY2(json.contains(QStringLiteral("\"GUI TEXT GREETING Greeting:\"")), qPrintable(json));
  QVERIFY2(!json.contains(QStringLiteral("OTHER")), qPrintable(json));
  // Saving writes exactly to the chosen path.
  QTemporaryDir folder;
  // The chosen name has no suffix on purpose: nothing may be appended to it.
  const QString path = folder.filePath(QStringLiteral("params"));
  DialogScript::push(QStringLiteral("savefile"), path);
  QPushButton* save = nullptr;
  // The button is found by its caption. The loop keeps the last match, and the check after it
  // guards against there being none.
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("Save..."))
      save = b;
  QVERIFY(save);
  QTest::mouseClick(save, Qt::LeftButton);
  QVERIFY(QFile::exists(path));
  QVERIFY(readAll(path).contains("GREETING"));
}

// Tools > Options from the start page: the paths page and the database and
// web connection pages, in that order. A folder typed and applied is
// stored; Cancel stores nothing.
void TestMendrel::optionsShowPathsAndConnections()
{
  auto w = makeWindow();
  QAction* options = action(w.get(), QStringLiteral("ToolsOptions"));
  QVERIFY(options);
  QVERIFY(options->isEnabled());
  QCOMPARE(options->shortcut(), QKeySequence(QStringLiteral("Ctrl+,")));
  // The stored folder is read first, so that the cancelled round can be compared with whatever the
  // settings held.
  const QString before = DovSettingsMgr::getSharedResourcesPath();
  QStringList databases, webs;
  // Builds the answer for one round of the options dialog. The inner callback copies folder and
  // applies, because the parameters are gone when the dialog runs, while the two lists are reached
  // by reference so that the case can look at them afterwards.
  auto answer = [&](const QString& folder, int applies) {
    DialogAnswer a;
    a.kind = QStringLiteral("options");
    a.callback = [&, folder, applies](QObject* dialog) {
      auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("sharedResourcesPath"));
      edit->clear();
      QTest::keyClicks(edit, folder);
      auto names = [dialog](const QString& page) {
        QStringList found;
        // Each connections page is found by its object name, and its tree within the page.
        // Searching the whole dialog for a tree would give the first one for both pages.
        auto* list = dialog->findChild<QWidget*>(page)->findChild<QTreeWidget*>();
        for (int i = 0; i < list->topLevelItemCount(); ++i)
          found << list->topLevelItem(i)->text(0);
        return found;
      };
      databases = names(QStringLiteral("databaseConnections"));
      webs = names(QStringLiteral("webConnections"));
      // The number returned decides the round: 0 leaves the dialog without applying, 1 applies
      // what was typed.
      return QVariant(applies);
    };
    return a;
  };
  DialogScript::push(answer(QStringLiteral("/tmp/cancelled"), 0));
  options->trigger();
  // The folder was typed into the field, yet nothing is stored, because the round ended without
  // applying.
  QCOMPARE(DovSettingsMgr::getSharedResourcesPath(), before);
  const auto records = DialogScript::records();
  QCOMPARE(records.last().kind, QStringLiteral("options"));
  QCOMPARE(records.last().title, QStringLiteral("VEX Options"));
  QCOMPARE(records.last().texts,
           (QStringList{QStringLiteral("Default Paths"), QStringLiteral("Database Connections"),
                        QStringLiteral("Web Connections")}));
  QVERIFY2(databases.contains(QStringLiteral("Roads Database")), qPrintable(databases.join(", ")));
  // The two pages divide the connections by kind, so the web server must be missing from the
  // database page and present on the other.
  QVERIFY(!databases.contains(QStringLiteral("Publishing Server")));
  QVERIFY2(webs.contains(QStringLiteral("Publishing Server")), qPrintable(webs.join(", ")));

  QTemporaryDir folder;
  // The second round applies an existing folder, and the setting must then hold exactly this path.
  DialogScript::push(answer(folder.path(), 1));
  options->trigger();
  QCOMPARE(DovSettingsMgr::getSharedResourcesPath(), folder.path());
}

// An output port's preserved attributes, added geometry and preserved
// geometry: rows added with the groups' buttons and typed as a user does
// become one undo step when the edit is committed; the marker cells mean
// "every input" and "no name"; undo gives the port back as it was.
void TestMendrel::outputPortPreservesAndGeometryAreOneStep()
{
  auto w = makeWindow();
  newTransformer(w.get(), QStringLiteral("acme.tools"), QStringLiteral("Keeper"));
  QTest::mouseClick(portFrames(w.get(), false)[0], Qt::LeftButton);
  VxtOutputPortConfigurationWidget* pane = w->portList()->outputPane();
  // The Type column is a drop-down of the format's attribute types.
  const auto* types = qobject_cast<QVEXParameterDelegate*>(pane->attributesTable()->itemDelegateForColumn(1));
  QVERIFY(types && types->choices().contains(QStringLiteral("vex_int32")));
  // A port without entries shows the three groups closed.
  for (const char* name : {"preservesGrp", "geometryAddedGrp", "preservesGeomGrp"})
    QVERIFY2(!pane->group(QString::fromLatin1(name))->isOpen(), name);
  // The serialised definition before any row is added; undo has to lead back to these bytes.
  const QByteArray before = definitionBytes(w.get());
  QVEXApplicationOperationStack* stack = w->operationStack();
  const int steps = stack->count();
  // Opens the editor of one cell, enters the text by keys and checks the item. It handles plain
  // line edits, editable drop-downs and fixed drop-downs, since the columns of these tables use
  // different editors.
  auto typeCell = [pane](QTableWidget* table, int row, int column, const QString& text) {
    pane->formView()->ensureWidgetVisible(table); // scrolled to, as a user does
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // The editor gets the focus through the event loop, so events are processed before the focus
    // widget is asked for.
    QCoreApplication::processEvents();
    QWidget* editor = QApplication::focusWidget();
    // If the focus were still on the table itself, the keys would go to the view and its own key
    // handling. The editor has to be a descendant of this table.
    QVERIFY(editor && editor != table && table->isAncestorOf(editor));
    auto* combo = qobject_cast<QComboBox*>(editor);
    // A combo box without a line edit takes no free text. The loop is bounded by the number of
    // entries, so a text that is not offered ends in the failing comparison below and not in an
    // endless loop.
    if (combo && !combo->lineEdit()) {
      // A fixed choice (the Preserve column): stepped to with the arrow key.
      for (int step = 0; step < combo->count() && combo->currentText() != text; ++step)
        QTest::keyClick(combo, Qt::Key_Down);
      QCOMPARE(combo->currentText(), text);
    } else {
      // An editable drop-down is typed into through its inner line edit.
      if (combo)
        editor = combo->lineEdit();
      QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(editor, text);
    }
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the view closes the editor after Return
    QCOMPARE(table->item(row, column)->text(), text);
  };
  // The groups start closed, so they are opened first; the add buttons inside them could not be
  // clicked before that.
  for (const char* group : {"preservesGrp", "geometryAddedGrp", "preservesGeomGrp"}) {
    QTest::mouseClick(
        pane->findChild<QToolButton*>(QStringLiteral("disclosure_") + QString::fromLatin1(group)),
        Qt::LeftButton);
    QVERIFY2(pane->group(QString::fromLatin1(group))->isOpen(), group);
  }
  // One row is added to each of the three tables. Cells not typed into afterwards keep their
  // initial markers, which is how those markers are tested.
  for (QTableWidget* table :
       {pane->preservesTable(), pane->geometryAddedTable(), pane->preservesGeometryTable()}) {
    auto* add = pane->findChild<QToolButton*>(QStringLiteral("addRow_") + table->objectName());
    QVERIFY2(add && add->isVisible(), qPrintable(table->objectName()));
    QTest::mouseClick(add, Qt::LeftButton);
  }
  // In the preserved attributes table, column 0 holds the inputs, column 1 the preserve flag and
  // column 2 the prefix. In the geometry table the flag is in column 1 as well.
  typeCell(pane->preservesTable(), 0, 0, QStringLiteral("Input"));
  typeCell(pane->preservesTable(), 0, 2, QStringLiteral("in_"));
  typeCell(pane->preservesGeometryTable(), 0, 1, QStringLiteral("NO"));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  // Rows in three tables and the cells typed into them all belong to one visit to the pane, hence
  // a single step.
  QCOMPARE(stack->count(), steps + 1);

  const ui::xform::def::OutputPort port = w->portList()->outputPorts()[0];
  QCOMPARE(port.preservedAttributes.size(), 1);
  // The typed name replaced the marker for all inputs, so one input is listed. The flag was not
  // touched and stays true.
  QCOMPARE(port.preservedAttributes[0].inputs, QStringList{QStringLiteral("Input")});
  QVERIFY(port.preservedAttributes[0].preserve);
  QCOMPARE(port.preservedAttributes[0].prefix, QStringLiteral("in_"));
  // "<unnamed>" stores an empty name; "<all_inputs>" stores no input list.
  QCOMPARE(port.geometryAdded, QStringList{QString()});
  QCOMPARE(port.preservedGeometry.size(), 1);
  QVERIFY(port.preservedGeometry[0].inputs.isEmpty());
  QVERIFY(!port.preservedGeometry[0].preserve);
  // Shown again, the entries read as they were typed and their groups open.
  QTest::mouseClick(portFrames(w.get(), false)[1], Qt::LeftButton);
  // Selecting another port and coming back makes the pane load the port again, so the cells show
  // what was stored and not what was left in the widgets.
  QTest::mouseClick(portFrames(w.get(), false)[0], Qt::LeftButton);
  QCOMPARE(pane->geometryAddedTable()->item(0, 0)->text(), VxtOutputPortConfigurationWidget::kUnnamed);
  QCOMPARE(pane->preservesGeometryTable()->item(0, 0)->text(), VxtOutputPortConfigurationWidget::kAllInputs);
  QVERIFY(pane->group(QStringLiteral("preservesGrp"))->isOpen());

  stack->undo();
  QCOMPARE(definitionBytes(w.get()), before);

  // A name still being typed when the edits are committed by a key, with
  // no other change, is one step too.
  QTest::mouseClick(pane->findChild<QToolButton*>(QStringLiteral("addRow_attributesTable")), Qt::LeftButton);
  // The index of the row just added; the port must have one attribute more than that, wherever the
  // count started.
  const int added = pane->attributesTable()->rowCount() - 1;
  pane->attributesTable()->editItem(pane->attributesTable()->item(added, 0));
  auto* nameEditor = qobject_cast<QComboBox*>(QApplication::focusWidget());
  QVERIFY(nameEditor && nameEditor->lineEdit());
  QTest::keyClicks(nameEditor->lineEdit(), QStringLiteral("kept"));
  // The name editor is still open here and no Return was sent. The commit therefore has to take
  // the text out of the open editor before it reads the table.
  QCOMPARE(w->portList()->commitEdits(nullptr), 0);
  QCOMPARE(w->portList()->outputPorts()[0].attributesAdded.size(), added + 1);
  QCOMPARE(w->portList()->outputPorts()[0].attributesAdded.last().name, QStringLiteral("kept"));
}

// The output pane shows a port and reads it back: the "every input" and
// "no name" markers, the preserve flag, and attribute rows the user leaves
// without a name, which are dropped without a word.
void TestMendrel::outputPortTablesReadBackAsShown()
{
  using Pane = VxtOutputPortConfigurationWidget;
  // Loads a port into the pane directly and reads it back into a second one, without a commit.
  // This tests the translation between port and tables apart from the undo stack.
  auto w = makeWindow();
  newTransformer(w.get(), QStringLiteral("acme.tools"), QStringLiteral("Reader"));
  QTest::mouseClick(portFrames(w.get(), false)[0], Qt::LeftButton);
  Pane* pane = w->portList()->outputPane();
  ui::xform::def::OutputPort port(QStringLiteral("Out"));
  // Three entries for the three ways to name inputs: none at all, a list that contains the marker,
  // and a plain list.
  ui::xform::def::OutputPort::Preserve all, mixed, named;
  mixed.inputs = QStringList{QStringLiteral("A"), Pane::kAllInputs};
  named.inputs = QStringList{QStringLiteral("A"), QStringLiteral("B")};
  named.preserve = false;
  named.prefix = QStringLiteral("p_");
  port.preservedAttributes = {all, mixed, named};
  port.geometryAdded = QStringList{QString(), QStringLiteral("shape")};
  pane->setPort(port);
  // Gives the texts of one column from top to bottom, so a whole column can be compared at once.
  auto column = [](QTableWidget* table, int c) {
    QStringList texts;
    for (int r = 0; r < table->rowCount(); ++r)
      texts << table->item(r, c)->text();
    return texts;
  };
  // An empty list and a list containing the marker both read as all inputs, so the "A" beside the
  // marker is not shown. A plain list is written with blanks between the names: "A B".
  QCOMPARE(column(pane->preservesTable(), 0), (QStringList{Pane::kAllInputs, Pane::kAllInputs, "A B"}));
  QCOMPARE(column(pane->preservesTable(), 1), (QStringList{"YES", "YES", "NO"}));
  QCOMPARE(column(pane->geometryAddedTable(), 0), (QStringList{Pane::kUnnamed, "shape"}));
  // A group opens when its table has entries and stays closed when it has none.
  QVERIFY(pane->group(QStringLiteral("preservesGrp"))->isOpen());
  QVERIFY(!pane->group(QStringLiteral("preservesGeomGrp"))->isOpen());
  ui::xform::def::OutputPort back(QStringLiteral("Out"));
  pane->readPortFromTables(back);
  // The mixed entry comes back as an entry without inputs, equal to the first one. The round trip
  // thus simplifies it while the other two return unchanged.
  QVERIFY(back.preservedAttributes == (QList<ui::xform::def::OutputPort::Preserve>{all, all, named}));
  QCOMPARE(back.geometryAdded, port.geometryAdded);

  // Two rows named alike and one left empty: nothing is refused, and the
  // empty row is gone when the port is read.
  auto* add = pane->findChild<QToolButton*>(QStringLiteral("addRow_attributesTable"));
  QTableWidget* attributes = pane->attributesTable();
  // Three rows are added and the first two are named, so the third is the empty one.
  for (int row = 0; row < 3; ++row)
    QTest::mouseClick(add, Qt::LeftButton);
  for (int row = 0; row < 2; ++row) {
    attributes->editItem(attributes->item(row, 0));
    auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget());
    QVERIFY(combo && combo->lineEdit());
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("size"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    // The closing of one cell editor is finished before the next one is opened; the focus widget
    // would otherwise still be the old editor.
    QCoreApplication::processEvents();
  }
  // Two attributes of the same name and one without a name give no message, unlike port names,
  // which are refused when they clash.
  QVERIFY(pane->validateEdits().isEmpty());
  QVERIFY(!pane->findChild<QLabel*>(QStringLiteral("qleOutputPortProblem"))->isVisible());
  pane->readPortFromTables(back);
  QStringList added;
  for (const auto& a : back.attributesAdded)
    added << a.name;
  // Both rows called "size" are kept and the empty row is not counted.
  QCOMPARE(added, (QStringList{"size", "size"}));
}

// The guides and the support entry of the Help menu open pages the help
// of this installation has; none goes to an address that does not exist.
void TestMendrel::helpEntriesOpenPagesOfTheHelp()
{
  auto w = makeWindow();
  // From here on launches are written down, so the case can check afterwards that no entry of the
  // menu went to the browser.
  platform::seams::Launcher::record(true);
  // Pairs of a command's object name and the help keyword it has to ask for.
  const QList<std::pair<QString, QString>> entries{
      {QStringLiteral("HelpPackagesMendrel"), QStringLiteral("package_sdk")},
      {QStringLiteral("HelpVxtEditor"), QStringLiteral("transformer_definition_guide")},
      {QStringLiteral("contactSupport"), QStringLiteral("support_center")},
      {QStringLiteral("knowledgeBase"), QStringLiteral("knowledge_base")}};
  for (const auto& [id, topic] : entries) {
    // The help assistant is one shared object that collects requests. Clearing it makes the
    // comparison below cover the current entry alone.
    QVEXHelpAssistant::instance()->clearRequests();
    QAction* entry = action(w.get(), id);
    QVERIFY2(entry, qPrintable(id));
    entry->trigger();
    // One request with the keyword is expected, no more. hasKeyword() then checks that the
    // installed help has a page under it, so a renamed page is noticed here.
    QCOMPARE(QVEXHelpAssistant::instance()->requests(),
             (QList<QStringList>{{QStringLiteral("VEX_KEYWORD"), topic}}));
    QVERIFY2(QVEXHelpAssistant::instance()->hasKeyword(topic), qPrintable(topic));
  }
  for (const auto& launch : platform::seams::Launcher::records())
    QVERIFY2(launch.via != QLatin1String("openUrl"), qPrintable(launch.program));
}

// Notes which docks are visible, goes to the start page and back, and expects the same docks
// again. The second half covers a file in the recent list that has been deleted in the meantime.
void TestMendrel::startPageHidesTheDocksAndBringsThemBack()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("docked.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  auto w = makeWindow();
  openThroughStartPage(w.get(), path);
  w->showDock(vxtconst::kExecutionParametersDock);
  // The visible docks are noted by object name in the order of docks(), so the comparison after
  // the way back covers both the set and the order.
  QStringList shown;
  for (QDockWidget* d : w->docks())
    if (d->isVisible())
      shown << d->objectName();
  QVERIFY(shown.contains(vxtconst::kExecutionParametersDock));
  // Home: nothing unsaved, so no question; the docks go and their commands
  // are off.
  clickTool(w.get(), QStringLiteral("Home"));
  QVERIFY(w->isStartPageShown());
  for (QDockWidget* d : w->docks())
    QVERIFY2(!d->isVisible(), qPrintable(d->objectName()));
  QAction* dockCommand = action(w.get(), QStringLiteral("menu_ExecutionParameters"));
  dockCommand->setEnabled(true); // as the View menu polls before it opens
  // The action is enabled by force and then asked to update itself. It must switch itself off,
  // because the start page has no definition whose docks could be shown.
  static_cast<VxtEditorViewDockWidgetAction*>(dockCommand)->updateState();
  QVERIFY(!dockCommand->isEnabled());
  QVERIFY(!action(w.get(), QStringLiteral("FileSaveAs"))->isEnabled());
  // The recent list offers the file; choosing it brings the docks back.
  QCOMPARE(w->startPage()->recentFileList()->count(), 1);
  // startFile() is the way the start page opens an entry of its list. The docks have to come back
  // without being asked for.
  w->startFile(path);
  QStringList again;
  for (QDockWidget* d : w->docks())
    if (d->isVisible())
      again << d->objectName();
  QCOMPARE(again, shown);
  // A recent file that is gone: the user decides that it leaves the list.
  QVERIFY(QFile::remove(path));
  clickTool(w.get(), QStringLiteral("Home"));
  // With the file removed, choosing the entry leads to a question. Yes takes the entry off the
  // list, which then is empty.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes));
  w->startFile(path);
  QCOMPARE(w->startPage()->recentFileList()->count(), 0);
}

// A definition that was just created has never been saved, so closing has to ask even though no
// edit was made. The layout is remembered all the same when the work is discarded.
void TestMendrel::closingAsksAndKeepsTheLayout()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Closer"));
  // A new transformer counts as unsaved: Cancel keeps the window.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Cancel));
  QVERIFY(!w->close());
  QVERIFY(w->isVisible());
  QCOMPARE(DialogScript::records().last().title, QStringLiteral("Unsaved Changes"));
  // Opened after the refused close, so the layout to remember is not the default one.
  w->showDock(vxtconst::kUpgradePropertiesDock);
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No)); // Discard
  QVERIFY(w->close());
  w.reset();
  // The next window starts with the layout the editor had.
  auto next = makeWindow();
  // The docks are hidden while the start page is up. An empty definition is created to make the
  // stored layout visible.
  next->createNewTransformer(ui::xform::def::Transformer());
  QDockWidget* upgrade = nullptr;
  for (QDockWidget* d : next->docks())
    if (d->objectName() == vxtconst::kUpgradePropertiesDock)
      upgrade = d;
  QVERIFY(upgrade && upgrade->isVisible());
}

// Choosing Save in the unsaved-changes question and then cancelling the
// file dialog, or naming a file that cannot be written, leaves the window
// and its edits as they were: closing and Home stay in the editor.
void TestMendrel::saveThatWritesNothingKeepsTheWork_data()
{
  // Both rows end the save without a file: in one the user gives no name, in the other the name
  // cannot be written.
  QTest::addColumn<bool>("cancelled");
  QTest::newRow("file dialog cancelled") << true;
  QTest::newRow("file cannot be written") << false;
}

void TestMendrel::saveThatWritesNothingKeepsTheWork()
{
  QFETCH(bool, cancelled);
  QTemporaryDir folder;
  // None of the folders in this path exists, and saving is not expected to create them, so the
  // write fails.
  const QString unwritable = folder.filePath(QStringLiteral("no/such/folder/kept.vxtj"));
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Kept"));
  action(w.get(), QStringLiteral("addInputPort"))->trigger();
  QCOMPARE(names(w->portList()->inputPorts()), QStringList({"Input", "NewInput"}));
  // Queues the dialogs of one attempt: the question answered with Save, then the file dialog,
  // where an empty path stands for Cancel. The box that reports the failure comes up only when a
  // path was given, so its answer is queued only for that row.
  const auto answerSaveThatWritesNothing = [&] {
    DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes)); // Save
    DialogScript::push(QStringLiteral("savefile"), cancelled ? QString() : unwritable);
    if (!cancelled)
      DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Ok)); // "Cannot save file"
  };

  // The first attempt closes the window, the second one further down goes to the start page. Both
  // have to stop when the save did not write anything.
  answerSaveThatWritesNothing();
  QVERIFY(!w->close());
  QVERIFY(w->isVisible());
  QVERIFY(!w->isStartPageShown());
  QCOMPARE(names(w->portList()->inputPorts()), QStringList({"Input", "NewInput"}));
  // Save stays enabled, since the edits are still unsaved.
  QVERIFY(w->saveAction()->isEnabled());

  answerSaveThatWritesNothing();
  clickTool(w.get(), QStringLiteral("Home"));
  QVERIFY(!w->isStartPageShown());
  QCOMPARE(names(w->portList()->inputPorts()), QStringList({"Input", "NewInput"}));
  // No answer may be left over. A remaining one would mean that an expected dialog did not come
  // up, for example that Home went ahead without asking.
  QCOMPARE(DialogScript::pendingAnswers(), 0);
  QVERIFY(!QFileInfo::exists(unwritable));

  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No)); // Discard
  QVERIFY(w->close());
}

// An edit typed into a pane and not yet committed counts as a change for
// the keys that leave the definition: they ask, and Cancel keeps the edit.
void TestMendrel::keysThatLeaveTheDefinitionAskForATypedEdit_data()
{
  // The keys are a column because the three commands share one rule: each of them would replace or
  // leave the open definition.
  QTest::addColumn<QKeySequence>("keys");
  QTest::newRow("Home") << QKeySequence(QStringLiteral("Ctrl+H"));
  QTest::newRow("New") << QKeySequence(QKeySequence::New);
  QTest::newRow("Open") << QKeySequence(QKeySequence::Open);
}

void TestMendrel::keysThatLeaveTheDefinitionAskForATypedEdit()
{
  QFETCH(QKeySequence, keys);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  auto w = makeWindow();
  w->activateWindow();
  // Shortcuts are delivered in the active window alone, so the case waits for the activation
  // before it sends keys.
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  w->openTransformerFile(path);
  QVERIFY(!w->isStartPageShown());
  QTest::mouseClick(portFrames(w.get(), true).first(), Qt::LeftButton);
  // The display name is typed and the field keeps the focus. No click outside the pane follows, so
  // the edit is still uncommitted when the key arrives.
  QLineEdit* display = w->portList()->inputPane()->displayNameEdit();
  QVERIFY(display->isVisible());
  typeInto(display, QStringLiteral("Greeting input"));

  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Cancel));
  // Keys go to the focus widget, as from a keyboard, so the shortcut has to get past the line edit
  // that is being typed into.
  QTest::keySequence(QApplication::focusWidget(), keys);
  QVERIFY(!DialogScript::records().isEmpty());
  QCOMPARE(DialogScript::records().last().title, QStringLiteral("Unsaved Changes"));
  QVERIFY(!w->isStartPageShown());
  QCOMPARE(w->currentFile(), path);
  // Cancel keeps the definition open, and the typed text has been taken into the port: the command
  // commits the pane before it decides whether anything is unsaved.
  QCOMPARE(w->portList()->inputPorts().first().displayName.value_or(QString()),
           QStringLiteral("Greeting input"));

  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No)); // Discard
  QVERIFY(w->close());
}

// A drop is taken when it is a single file with one of the two definition suffixes in lower case.
// Two files are refused even if both are definitions, and so is the workspace file.
void TestMendrel::dropsTakeOneDefinitionFile_data()
{
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<bool>("accepted");
  QTest::newRow("one definition") << QStringList{"a.vxtj"} << true;
  QTest::newRow("one older file") << QStringList{"a.vxt"} << true;
  QTest::newRow("upper-case suffix") << QStringList{"a.VXTJ"} << false;
  QTest::newRow("two files") << QStringList{"a.vxtj", "b.vxtj"} << false;
  QTest::newRow("workspace") << QStringList{"a.vxw"} << false;
}

void TestMendrel::dropsTakeOneDefinitionFile()
{
  QFETCH(QStringList, files);
  QFETCH(bool, accepted);
  auto w = makeWindow();
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& f : files)
    urls << QUrl::fromLocalFile(QDir::temp().filePath(f));
  data.setUrls(urls);
  // The event is built by hand and sent straight to the window, so no drag has to be simulated.
  // The files do not exist; the decision rests on the list of names.
  QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w.get(), &enter);
  QCOMPARE(enter.isAccepted(), accepted);
}

// A workspace chosen in the designer's Open dialog is not read here. After the question is
// answered with Yes it is handed to another program, and the designer stays on its start page.
void TestMendrel::workspaceFilesGoToTheAuthoringProgram()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("work.vxw"));
  writeFile(path, "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WORKSPACE TYPE=\"1\"/>\n");
  // Recording makes the launch something to inspect: one launch, with the path first and the
  // option that forces opening after it.
  platform::seams::Launcher::record(true);
  auto w = makeWindow();
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes));
  openThroughStartPage(w.get(), path);
  const auto launches = platform::seams::Launcher::records();
  QCOMPARE(launches.size(), 1);
  QCOMPARE(launches[0].programKind, 0);
  QCOMPARE(launches[0].arguments, QStringList({path, "--FORCE_OPEN"}));
  QVERIFY(w->isStartPageShown());
}

// The one case that runs the built program as a process of its own. What happens inside cannot be
// asked for directly, so the case watches the settings folder, where an opened file leaves its
// path.
void TestMendrel::realProgramOpensAFileFromItsCommandLine()
{
  QTemporaryDir home;
  const QString fixture = home.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), fixture));
  QProcess program;
  // The process starts from the surrounding environment, and its settings, user and temporary
  // folders are moved into the case's own folder. The developer's real settings are neither read
  // nor changed, and the folder is empty at the start, so a path found there comes from this run.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("VEX_STANDIN_CONFIG_DIR"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("VEX_STANDIN_USER_DIR"), home.filePath(QStringLiteral("user")));
  env.insert(QStringLiteral("VEX_STANDIN_TEMP_DIR"), home.filePath(QStringLiteral("temp")));
  program.setProcessEnvironment(env);
  // An option and a second file surround the argument that matters, so the program has to pick the
  // right one out of several.
  program.start(QStringLiteral(VEX_MENDREL_BINARY),
                {QStringLiteral("-x"), fixture, QStringLiteral("other.vxtj")});
  QVERIFY(program.waitForStarted());
  // An opened file enters the recent list in the program's settings.
  const auto settingsMention = [&]() {
    QDir config(home.filePath(QStringLiteral("config")));
    for (const QFileInfo& info : config.entryInfoList(QDir::Files, QDir::Name))
      if (readAll(info.filePath()).contains(fixture.toUtf8()))
        return true;
    for (const QString& sub : config.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      for (const QFileInfo& info : QDir(config.filePath(sub)).entryInfoList(QDir::Files))
        if (readAll(info.filePath()).contains(fixture.toUtf8()))
          return true;
    return false;
  };
  // The file is written some time after the start, so the check is repeated for up to 20 seconds
  // while events are processed.
  QTRY_VERIFY_WITH_TIMEOUT(settingsMention(), 20000);
  // Finding the path is not enough: a program that opened the file and then ended would also have
  // left it there.
  QCOMPARE(program.state(), QProcess::Running);
  // The program would keep its window open, so it is killed. Waiting for the end reaps the process
  // before its QProcess object is destroyed.
  program.kill();
  program.waitForFinished();
}

// Each field of the Configuration dock's properties pane: an edit becomes
// one undo step when the user leaves the pane, marks the definition unsaved
// and is asked about at close; undo gives the old value back.
void TestMendrel::everyPropertiesFieldIsOneUndoStep_data()
{
  using Edit = PropertiesEdit;
  using Read = PropertiesRead;
  // Each row brings its own edit and its own way to read the result, so the case body stays the
  // same for fields as different as a line edit, a table and a check list.
  QTest::addColumn<Edit>("edit");
  QTest::addColumn<Read>("read");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  // Typing the name changes the last part of the full name; the package "demo" stays as it was.
  QTest::newRow("name") << Edit([](VxtTransformerProperties* p) { typeInto(p->nameEdit(), "Welcomer"); })
                        << Read([](const ui::xform::def::Transformer& t) { return t.name; }) << "demo.Greeter"
                        << "demo.Welcomer";
  QTest::newRow("alternate names") << Edit([](VxtTransformerProperties* p) {
    addAlias(p, "Hi");
  }) << Read([](const ui::xform::def::Transformer& t) { return t.aliases.join('|'); })
                                   << "Hello"
                                   << "Hello|Hi";
  // "Demos" is not among the categories on offer but is kept. The ticked ones are written first
  // and the kept one after them, which gives "Web|Demos".
  QTest::newRow("categories") << Edit([](VxtTransformerProperties* p) {
    checkCategory(p, "Web");
  }) << Read([](const ui::xform::def::Transformer& t) { return t.categories.join('|'); })
                              << "Demos"
                              << "Web|Demos";
  // With a decoration named and the position left alone, the position stored is left. Without a
  // decoration the reader gives an empty string, the value before the edit.
  QTest::newRow("decoration") << Edit([](VxtTransformerProperties* p) {
    typeInto(p->decorationBox()->lineEdit(), "decoration_star");
  }) << Read([](const ui::xform::def::Transformer& t) {
    return t.decoration ? t.decoration->name + (t.decoration->left ? "/left" : "/right") : QString();
  }) << ""
                              << "decoration_star/left";
  // The comments are replaced as a whole, and Return in the text divides them into two stored
  // lines.
  QTest::newRow("comments") << Edit([](VxtTransformerProperties* p) {
    QTest::mouseClick(p->commentsEdit()->viewport(), Qt::LeftButton);
    QTest::keyClick(p->commentsEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->commentsEdit(), "first");
    QTest::keyClick(p->commentsEdit(), Qt::Key_Return);
    QTest::keyClicks(p->commentsEdit(), "second");
  }) << Read([](const ui::xform::def::Transformer& t) { return t.comments.join('|'); })
                            << "Says hello."
                            << "first|second";
}

void TestMendrel::everyPropertiesFieldIsOneUndoStep()
{
  using Edit = PropertiesEdit;
  using Read = PropertiesRead;
  QFETCH(Edit, edit);
  QFETCH(Read, read);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  // QFile::copy() also takes over the permissions of the source. Fixtures may be read-only, so the
  // copy is made writable; otherwise the way the program treats a read-only file could come into
  // play.
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  auto w = makeWindow();
  w->openTransformerFile(path);
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  VxtTransformerProperties* props = w->portList()->transformerProperties();
  QVERIFY(props->isVisible());
  QVERIFY(!w->saveAction()->isEnabled());
  // The old value is checked first. If the fixture changed, the case would fail here and not in
  // the middle of the undo part.
  QCOMPARE(read(w->collectTransformer()), before);
  QVEXApplicationOperationStack* stack = w->operationStack();
  const int steps = stack->count();

  edit(props);
  QTest::mouseClick(portFrames(w.get(), true).first(), Qt::LeftButton); // leaves the pane
  // However many keys the edit took, leaving the pane pushes one step and turns Save on.
  QCOMPARE(stack->count(), steps + 1);
  QVERIFY(w->saveAction()->isEnabled());
  QCOMPARE(read(w->collectTransformer()), after);

  // Undo and redo are checked on the definition. In between, a commit of the pane is asked for, to
  // make sure that the widgets followed the undo too and do not hold the newer value.
  clickTool(w.get(), QStringLiteral("undo"));
  QCOMPARE(read(w->collectTransformer()), before);
  QCOMPARE(props->commitEdits(nullptr), 1); // the pane is back on the old value
  clickTool(w.get(), QStringLiteral("redo"));
  QCOMPARE(read(w->collectTransformer()), after);

  // The redone edit is unsaved, so the close is asked about. Cancel and then Discard check both
  // ways out, and the second one ends the case with the window closed.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Cancel));
  QVERIFY(!w->close());
  QCOMPARE(DialogScript::records().last().title, QStringLiteral("Unsaved Changes"));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No)); // Discard
  QVERIFY(w->close());
}

// The lost rename: a new name typed in the dock and left with Tab is still
// a change when the program quits at once; Save keeps it.
void TestMendrel::renameInTheDockThenQuitAsksAndSaves()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  auto w = makeWindow();
  w->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  w->openTransformerFile(path);
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  QLineEdit* name = w->portList()->transformerProperties()->nameEdit();
  typeInto(name, QStringLiteral("Welcomer"));
  // Tab leaves the field but stays within the pane, so the rename is not committed by a change of
  // pane. The exit command has to pick it up.
  QTest::keyClick(name, Qt::Key_Tab);

  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes)); // Save
  QAction* exit = action(w.get(), QStringLiteral("exit"));
  QCOMPARE(exit->shortcut(), QKeySequence(QKeySequence::Quit));
  // The action is triggered and the window is expected to be gone afterwards, as the answer Save
  // allows the program to quit.
  exit->trigger();
  QVERIFY(!DialogScript::records().isEmpty());
  QCOMPARE(DialogScript::records().last().title, QStringLiteral("Unsaved Changes"));
  QVERIFY(!w->isVisible());
  w.reset();

  // A second window reads the file, which shows that the rename was really written and not just
  // held by the first window.
  auto again = makeWindow();
  again->openTransformerFile(path);
  QCOMPARE(again->collectTransformer().name, QStringLiteral("demo.Welcomer"));
  QCOMPARE(again->portList()->transformerProperties()->nameEdit()->text(), QStringLiteral("Welcomer"));
  QVERIFY(again->close());
}

// The properties pane is a parameter form: the sixteen categories in their
// order whatever the file holds, the theme's decorations to choose from, and
// the position a choice of Left and Right that waits for a decoration.
void TestMendrel::propertiesAreAFormOfFixedChoices()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  auto w = makeWindow();
  w->openTransformerFile(path);
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  VxtTransformerProperties* props = w->portList()->transformerProperties();
  QVERIFY(qobject_cast<QVEXQueryView*>(props));
  // The package can be set in the dialog for a new transformer; the pane of an existing definition
  // has no such field.
  QVERIFY(!props->parameterNamed(vxtconst::kTransformerPackName));
  QVERIFY(props->commentsEdit());

  // "Demos" of the file is kept, but the list holds the fixed sixteen.
  QStringList shown;
  for (int i = 0; i < props->categoriesList()->count(); ++i)
    shown << props->categoriesList()->item(i)->text();
  // The list is compared with the fixed choices in their order. The file's own category is not
  // among them, yet the definition still reports it.
  QCOMPARE(shown, VxtTransformerProperties::categoryChoices());
  QCOMPARE(shown.size(), 16);
  QCOMPARE(w->collectTransformer().categories, QStringList({"Demos"}));

  QComboBox* decoration = props->decorationBox();
  QComboBox* position = props->positionBox();
  QStringList decorations;
  for (int i = 0; i < decoration->count(); ++i)
    decorations << decoration->itemText(i);
  QVERIFY(decorations.contains(QStringLiteral("decoration_star")));
  QVERIFY(decorations.contains(QStringLiteral("decoration_flag")));
  QCOMPARE(position->currentText(), QStringLiteral("Left"));
  // A position means nothing without a decoration, so the box is off until one is named.
  QVERIFY(!position->isEnabled()); // nothing to place yet

  // Pick a decoration from the list, then Right.
  const QStringList steps{QStringLiteral("decoration_flag"), QStringLiteral("Right")};
  QTest::mouseClick(decoration->lineEdit(), Qt::LeftButton);
  // Chosen by index as picking from the list would do, in contrast to the data-driven case above,
  // which types the name.
  decoration->setCurrentIndex(decoration->findText(steps[0]));
  QVERIFY(position->isEnabled());
  position->setFocus();
  // Left and Right are the entries, in that order, so one step down from Left reaches Right.
  QTest::keyClick(position, Qt::Key_Down);
  QCOMPARE(position->currentText(), steps[1]);
  QTest::mouseClick(portFrames(w.get(), true).first(), Qt::LeftButton);
  auto t = w->collectTransformer();
  QVERIFY(t.decoration);
  QCOMPARE(t.decoration->name, steps[0]);
  QVERIFY(!t.decoration->left);

  // Clearing the name removes the decoration, whatever the position says.
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  // Typing an empty text clears the name. The whole decoration goes with it, although the box
  // still reads Right.
  typeInto(decoration->lineEdit(), QString());
  QVERIFY(!position->isEnabled());
  QTest::mouseClick(portFrames(w.get(), true).first(), Qt::LeftButton);
  QVERIFY(!w->collectTransformer().decoration);
  clickTool(w.get(), QStringLiteral("undo"));
  // Undo has to bring back name and position together, since they are stored as one decoration.
  QCOMPARE(w->collectTransformer().decoration->name, steps[0]);
  QCOMPARE(position->currentText(), steps[1]);
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QVERIFY(w->close());
}

// The New Transformer dialog's form: a package field with its default text
// and every broken rule under it, no comments, and OK only for a sound name.
void TestMendrel::newTransformerDialogChecksThePackage()
{
  auto w = makeWindow();
  QString placeholder, message;
  // Each flag starts with the opposite of what is expected. If the callback did not run, the
  // checks after the click would fail and not pass by accident.
  bool okForBad = true, okForGood = false, hasComments = true;
  DialogAnswer answer;
  answer.kind = QStringLiteral("dialog");
  // The locals are captured by reference. That works because the dialog runs inside the click
  // below, while they are still alive.
  answer.callback = [&](QObject* dialog) {
    auto* form = dialog->findChild<VxtTransformerProperties*>();
    auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    hasComments = form->parameterNamed(vxtconst::kComments) != nullptr;
    placeholder = form->packageEdit()->placeholderText();
    typeInto(form->nameEdit(), QStringLiteral("Demo"));
    // This text breaks two rules at once: "-" before the dot has no ordinary character, and "a b"
    // contains a blank. Both messages have to be in the label, and OK has to be off.
    typeInto(form->packageEdit(), QStringLiteral("-.a b"));
    message = form->parameterNamed(vxtconst::kTransformerPackName)->messageLabel()->text();
    okForBad = ok->isEnabled();
    typeInto(form->packageEdit(), QStringLiteral("pub.pkg"));
    okForGood = ok->isEnabled();
    return QVariant(int(QDialog::Accepted));
  };
  DialogScript::push(answer);
  QTest::mouseClick(w->startPage()->findChild<QPushButton*>(QStringLiteral("startNewTransformer")),
                    Qt::LeftButton);
  QVERIFY(!hasComments);
  QCOMPARE(placeholder, QStringLiteral("<publisher-uid>.<package-uid>"));
  QVERIFY2(message.contains(QStringLiteral("ascii characters")), qPrintable(message));
  QVERIFY2(message.contains(QStringLiteral("non special character")), qPrintable(message));
  QVERIFY(!okForBad);
  QVERIFY(okForGood);
  // The last, valid package is the one that is used; nothing of the refused text is left in the
  // full name.
  QCOMPARE(w->collectTransformer().name, QStringLiteral("pub.pkg.Demo"));
}

// Every rule of a package name is tried and each broken one says so.
void TestMendrel::packageNamesReportEveryRuleBroken_data()
{
  // The four messages are written out in full because the user sees them as they stand. The rows
  // combine them by simple joining, in the order in which the rules are tried.
  const QString parts =
      QStringLiteral("Package should contain a publisher-uid and package-uid separated by a .");
  const QString chars =
      QStringLiteral("Package name should only contain underscores, hyphens, ascii characters "
                     "(A-Za-z) or numbers to comply with python naming conventions for modules.");
  const QString empty = QStringLiteral("Package names must have at least one character before and after a .");
  const QString special =
      QStringLiteral("Package names must have at least one non special character before and after a .");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("messages");
  QTest::newRow("pub.pkg") << "pub.pkg"
                           << "";
  QTest::newRow("a-b.c_d") << "a-b.c_d"
                           << "";
  QTest::newRow("pub") << "pub" << parts;
  QTest::newRow("a.b.c") << "a.b.c" << parts;
  QTest::newRow("pub.") << "pub." << empty;
  QTest::newRow(".pkg") << ".pkg" << empty;
  // An empty text breaks two rules: it has no two parts, and it has no character around a dot. The
  // messages follow each other without a separator.
  QTest::newRow("empty") << "" << parts + empty;
  QTest::newRow("blank") << "pu b.pkg" << chars;
  QTest::newRow("-.pkg") << "-.pkg" << special;
  QTest::newRow("__.pkg") << "__.pkg" << special;
  // "-.a b.c" has three parts, a blank in the second and nothing but a hyphen in the first, so
  // three rules report. The rule on empty parts does not, as each part has a character.
  QTest::newRow("three rules") << "-.a b.c" << parts + chars + special;
}

void TestMendrel::packageNamesReportEveryRuleBroken()
{
  QFETCH(QString, value);
  QFETCH(QString, messages);
  // The text handed in is not empty, to check that messages are added to it and do not replace it.
  QString text = QStringLiteral("before:");
  QCOMPARE(PackageNameValidateFunc().validate(value, text), messages.isEmpty());
  QCOMPARE(text, QStringLiteral("before:") + messages);
}

// A port rename makes a stored mapping wrong without an edit in the upgrade
// pane: leaving the pane asks all the same, and Yes clears the wrong cell,
// which leaves the row incomplete and unstored.
void TestMendrel::aMappingMadeWrongElsewhereIsAskedAbout()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  auto w = makeWindow();
  w->openTransformerFile(path);
  // The file's mapping, stored the older way on version 2, is version 1's.
  w->versionSelector()->comboBox()->setCurrentIndex(1);
  QCOMPARE(w->currentVersion(), 1);
  w->showDock(vxtconst::kUpgradePropertiesDock);
  VxtUpgradePropertiesWidget* upgrade = w->upgradePane();
  // The file holds one mapping, shown on version 1 from "Output" to "Greeted" even though it was
  // stored on version 2. The file itself is of the older form, and the reading code has moved the
  // mapping.
  QCOMPARE(upgrade->mappingTable()->rowCount(), 1);
  QCOMPARE(upgrade->mappingTable()->item(0, 0)->text(), QStringLiteral("Output"));
  QCOMPARE(upgrade->mappingTable()->item(0, 1)->text(), QStringLiteral("Greeted"));
  QVERIFY(upgrade->errorText().isEmpty());

  renamePort(w.get(), portFrames(w.get(), false)[0], QStringLiteral("Hailed"));
  QCOMPARE(names(w->portList()->outputPorts()), QStringList({"Hailed"}));
  // The rename happened in the port list, but the upgrade pane checks its row against the current
  // ports at once: "Output" is no longer a port of version 1.
  QCOMPARE(upgrade->errorText(),
           QStringLiteral("Port Mapping row 0: Current port 'Output' is not a valid port"));
  // The user looks at the upgrade pane and leaves it without an edit there.
  w->showDock(vxtconst::kUpgradePropertiesDock);
  QVERIFY(upgrade->isVisible());
  // The click enters the pane without changing a cell, so the question that follows is caused by
  // the wrong mapping alone.
  QTest::mouseClick(upgrade->mappingTable()->viewport(), Qt::LeftButton, {}, QPoint(5, 60));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No)); // go on editing
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  QVERIFY(!DialogScript::records().isEmpty());
  QCOMPARE(DialogScript::records().last().title, QStringLiteral("Invalid Upgrade Properties"));
  QVERIFY(DialogScript::records().last().texts.join(" ").contains(
      QStringLiteral("Port mappings are not revertable")));
  // After No the row still shows the old name, so the user can put it right by hand.
  QCOMPARE(upgrade->mappingTable()->item(0, 0)->text(), QStringLiteral("Output"));
  const int steps = w->operationStack()->count();

  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes)); // revert and repair
  // The same click as before, now answered with Yes. The repair clears the wrong cell, the
  // incomplete row is dropped, and the change is one step on the stack.
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  // The step shows the repaired state: the row, left incomplete, is gone.
  QCOMPARE(upgrade->mappingTable()->rowCount(), 0);
  QVERIFY(upgrade->errorText().isEmpty());
  QCOMPARE(w->operationStack()->count(), steps + 1);
  // Version 1 is the last in the list. With its one mapping gone, no upgrade entry is left on it,
  // not even an empty one.
  QVERIFY(!w->collectTransformer().versions.last().upgrade);
  // Undo gives the mapping back.
  clickTool(w.get(), QStringLiteral("undo"));
  QCOMPARE(upgrade->mappingTable()->item(0, 0)->text(), QStringLiteral("Output"));
  // Undo brought back the mapping and with it the error, so closing leads to two questions: first
  // the repair, then the unsaved changes.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes)); // repair
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));  // Discard
  QVERIFY(w->close());
}

// Markup in a definition's names is text: the real widgets, laid out and
// drawn, render no element of it, and the boxes carry it escaped.
void TestMendrel::namesFromTheFileAreShownAsText()
{
  QTemporaryDir folder;
  // The image really exists. If a widget took the name for rich text it could load and draw it, so
  // the case is not passed just because the target is missing.
  const QString probe = folder.filePath(QStringLiteral("probe.png"));
  QImage(4, 4, QImage::Format_RGB32).save(probe);
  const QString markup = QStringLiteral("<img src=file://%1>").arg(probe);
  QByteArray content = readAll(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"));
  const QByteArray escaped = markup.toUtf8();
  // The markup goes into the transformer's name and into a port name, to reach the header as well
  // as a port frame. It contains no quotation mark or backslash of its own, so it can be put into
  // the JSON text as it is.
  content.replace("\"demo.Greeter\"", "\"demo." + escaped + "\"");
  content.replace("\"Greeted\"", "\"" + escaped + "\"");
  const QString path = folder.filePath(QStringLiteral("markup.vxtj"));
  writeFile(path, content);

  auto w = makeWindow();
  w->openTransformerFile(path);
  QVERIFY(!w->isStartPageShown());
  QCOMPARE(w->portList()->outputPorts().first().name, markup);
  w->grab(); // lays out and draws every widget
  int shownAsText = 0;
  for (QLabel* label : w->findChildren<QLabel*>()) {
    if (!label->text().contains(QStringLiteral("<img")))
      continue;
    // A label may hold the name when its format is plain text, or when it is left to choose and Qt
    // would not take this text for rich text. Any other label that contains the tag is a failure.
    QVERIFY2(label->textFormat() == Qt::PlainText ||
                 (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text())),
             qPrintable(label->objectName()));
    ++shownAsText;
  }
  // The header's and the port's banner draw their names as text themselves.
  for (VxtBannerBase* bannerText : w->findChildren<VxtBannerBase*>())
    if (bannerText->shownText().contains(QStringLiteral("<img")))
      ++shownAsText;
  // At least the header and one port must have been found showing the name. Without this count the
  // loops would pass even if no widget showed it.
  QVERIFY(shownAsText >= 2);

  action(w.get(), QStringLiteral("addInputPort"))->trigger();
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Cancel));
  QVERIFY(!w->close());
  const QString question = DialogScript::records().last().texts.join(QLatin1Char(' '));
  // The box shows plain text: the name as written, never as markup.
  QVERIFY2(question.contains(QStringLiteral("demo.<img src=")), qPrintable(question));
  // An escaped bracket in a box that shows plain text would be visible to the user as the escape
  // sequence itself.
  QVERIFY2(!question.contains(QStringLiteral("&lt;")), qPrintable(question));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QVERIFY(w->close());
}

// Ctrl adds and removes, Shift leaves the selection, a press inside a
// selection of several keeps only that frame at release, and a deleted
// port hands the selection to its neighbour.
void TestMendrel::portListSelectsAsAListDoes()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Chooser"));
  action(w.get(), QStringLiteral("addOutputPort"))->trigger();
  QList<QVEXSelectionFrame*> outs = portFrames(w.get(), false);
  QCOMPARE(outs.size(), 3);
  VxtPortMgrWidget* list = w->portList();
  // Reads the selection as names each time it is called, so the same helper serves after each
  // click.
  const auto selectedNames = [list] {
    QStringList out;
    for (const VxtPortId& id : list->selectedPortIds(true))
      out << id.name;
    return out;
  };

  QTest::mouseClick(outs[0], Qt::LeftButton);
  QTest::mouseClick(outs[1], Qt::LeftButton, Qt::ControlModifier);
  // The first port clicked is the primary selection and later ones are secondary. The frame also
  // exposes the second state as a property.
  QVERIFY(outs[0]->isPrimarySelection());
  QVERIFY(outs[1]->isSecondarySelection());
  QVERIFY(outs[1]->property("secondarySelection").toBool());

  // Ctrl on the primary removes it at release; the first left is primary.
  QTest::mouseClick(outs[0], Qt::LeftButton, Qt::ControlModifier);
  QVERIFY(!outs[0]->inSelection());
  // When the primary port leaves the selection, one of the remaining ports has to take over; here
  // just one is left.
  QVERIFY(outs[1]->isPrimarySelection());
  QCOMPARE(selectedNames().size(), 1);

  // Shift does not extend the selection to a range in this list, so the size stays 1.
  QTest::mouseClick(outs[2], Qt::LeftButton, Qt::ShiftModifier);
  QCOMPARE(selectedNames().size(), 1);

  // A plain press inside a selection of two keeps only that frame.
  QTest::mouseClick(outs[2], Qt::LeftButton, Qt::ControlModifier);
  QCOMPARE(selectedNames().size(), 2);
  if (const QString shots = qEnvironmentVariable("VEX_MENDREL_SHOTS"); !shots.isEmpty())
    w->grab().save(shots + QStringLiteral("/portlist.png"));
  // The press alone must not change the selection, because it could be the start of dragging both
  // ports. The cursor shows that state, and the selection is reduced at the release.
  QTest::mousePress(outs[1], Qt::LeftButton);
  QCOMPARE(outs[1]->cursor().shape(), Qt::SizeAllCursor);
  QCOMPARE(selectedNames().size(), 2);
  QTest::mouseRelease(outs[1], Qt::LeftButton);
  QCOMPARE(outs[1]->cursor().shape(), Qt::ArrowCursor);
  QCOMPARE(selectedNames(), QStringList({list->outputPorts()[1].name}));

  // Delete: the port below takes the selection, the one above for the last.
  const QString below = list->outputPorts()[2].name;
  // The middle one of three outputs is deleted and the selection goes to the port below it. That
  // port is then the last, so deleting it hands the selection to the port above.
  clickTool(w.get(), QStringLiteral("delete"));
  QCOMPARE(selectedNames(), QStringList({below}));
  const QString above = list->outputPorts()[0].name;
  clickTool(w.get(), QStringLiteral("delete"));
  QCOMPARE(selectedNames(), QStringList({above}));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QVERIFY(w->close());
}

// The duplicate rule takes the whole identity; Yes to the revert question
// puts the names back and keeps the rest of what was typed.
void TestMendrel::inputsMayShareANameWithOtherTemplates()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Twins"));
  action(w.get(), QStringLiteral("addInputPort"))->trigger();
  QList<QVEXSelectionFrame*> ins = portFrames(w.get(), true);
  QCOMPARE(ins.size(), 2);
  VxtInputPortConfigurationWidget* pane = w->portList()->inputPane();
  // Counts how often the pane announces a change that concerns the port's banner.
  QSignalSpy changes(pane, &VxtBasePortConfigurationWidget::portChanged);
  QTest::mouseClick(ins[0], Qt::LeftButton);
  QVERIFY(changes.count() >= 1); // showing a port recaptions its banner
  QTest::mouseClick(ins[1], Qt::LeftButton);
  // The description is not on the banner: typing it changes nothing there.
  changes.clear();
  QTest::keyClicks(pane->descriptionEdit(), QStringLiteral("d"));
  QCOMPARE(changes.count(), 0);
  // The typed letter is removed again, so the description is empty when the name and template are
  // edited.
  QTest::keyClick(pane->descriptionEdit(), Qt::Key_Backspace);
  QLineEdit* templ = pane->findChild<QLineEdit*>(QStringLiteral("qleInputPortTemplateName"));
  typeInto(templ, QStringLiteral("OTHER"));
  QVERIFY(changes.count() >= 1);
  // Both inputs are now called "Input". They differ in the template, and that is enough: the pane
  // reports no problem and the commit goes through.
  typeInto(pane->nameEdit(), QStringLiteral("Input"));
  QVERIFY2(pane->validateEdits().isEmpty(), qPrintable(pane->validateEdits()));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  QCOMPARE(names(w->portList()->inputPorts()), QStringList({"Input", "Input"}));

  // The same three names as the other input: refused; Yes reverts them.
  QTest::mouseClick(portFrames(w.get(), true)[1], Qt::LeftButton);
  // With the template cleared, nothing distinguishes the second input from the first, and the pane
  // reports that the port exists. The description is edited in the same visit, to see what a
  // revert does with a field that is not part of the identity.
  typeInto(templ, QString());
  typeInto(pane->descriptionEdit(), QStringLiteral("kept"));
  QVERIFY(pane->validateEdits().contains(QStringLiteral("already exists")));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  QCOMPARE(DialogScript::records().last().title, QStringLiteral("Invalid Port Configuration"));
  const ui::xform::def::InputPort second = w->portList()->inputPorts()[1];
  // The template returns to "OTHER", the last valid value, while the description typed alongside
  // is kept.
  QCOMPARE(second.executionTemplateId.value_or(QString()), QStringLiteral("OTHER"));
  QCOMPARE(second.description.value_or(QString()), QStringLiteral("kept"));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QVERIFY(w->close());
}

// Replaced By: a checkable group with a name and a version of 1 to 10 (or
// typed); unchecked, or without a name, nothing is stored.
void TestMendrel::replacedByCountsOnlyWhileChecked()
{
  // The values are read with collectProperties(), straight from the widgets and without leaving
  // the dock, so nothing is pushed on the undo stack before the window is closed.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  auto w = makeWindow();
  w->openTransformerFile(path);
  w->showDock(vxtconst::kUpgradePropertiesDock);
  VxtUpgradePropertiesWidget* upgrade = w->upgradePane();
  QGroupBox* group = upgrade->replacedByGroup();
  QVERIFY(!group->isChecked());
  QCOMPARE(upgrade->replacedVersionBox()->count(), 10);
  QCOMPARE(upgrade->replacedVersionBox()->itemText(9), QStringLiteral("10"));

  QVERIFY(!upgrade->replacedByEdit()->isEnabled()); // unchecked: nothing to type
  group->setChecked(true);
  typeInto(upgrade->replacedByEdit(), QStringLiteral("Other"));
  // The entries run from 1 to 10, so index 2 is version 3, the value expected further down.
  upgrade->replacedVersionBox()->setCurrentIndex(2);
  // Unchecking hides the values from the result but does not erase them: after checking the group
  // again, the name and the version are still there.
  group->setChecked(false);
  QVERIFY(!upgrade->collectProperties() || !upgrade->collectProperties()->replacedBy);
  group->setChecked(true);
  std::optional<ui::xform::def::UpgradeData> data = upgrade->collectProperties();
  QVERIFY(data && data->replacedBy);
  QCOMPARE(data->replacedBy->transformerName, QStringLiteral("Other"));
  QCOMPARE(data->replacedBy->version.value_or(-1), 3);
  // A text that is no number is reported and reads as version 0, whereas an empty field means that
  // no version is given at all.
  typeInto(upgrade->replacedVersionEdit(), QStringLiteral("three"));
  QVERIFY(upgrade->errorText().contains(QStringLiteral("Version should be an integer.")));
  QCOMPARE(upgrade->collectProperties()->replacedBy->version.value_or(-1), 0);
  typeInto(upgrade->replacedVersionEdit(), QString());
  QVERIFY(!upgrade->collectProperties()->replacedBy->version);
  typeInto(upgrade->replacedByEdit(), QString());
  QVERIFY(!upgrade->collectProperties() || !upgrade->collectProperties()->replacedBy);
  // With the group unchecked, the pane is again as the file left it. The close after it needs no
  // answer in the script.
  group->setChecked(false);
  QVERIFY(upgrade->errorText().isEmpty());
  QVERIFY(w->close());
}

// The same for the fields of the other docks: the execution instructions,
// the version information and the upgrade properties.
void TestMendrel::everyDockFieldIsOneUndoStep_data()
{
  QTest::addColumn<QString>("dock");
  QTest::addColumn<WindowEdit>("edit");
  QTest::addColumn<VersionRead>("read");
  QTest::addColumn<QString>("before");
  QTest::addColumn<QString>("after");
  // Replaces the whole text of a code editor. The rows that use it capture it by value, because
  // the stored functions run after this function has returned.
  const auto typeIntoEditor = [](QVEXCodeEditor* editor, const QString& text) {
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, text);
  };
  QTest::newRow("execution template")
      << vxtconst::kExecutionParametersDock
      << WindowEdit([=](VxtEditorWindow* w) { typeIntoEditor(w->executionPane()->templateEditor(), "X"); })
      << VersionRead([](const ui::xform::def::TransformerVersion& v) { return v.executionLines.join('|'); })
      << "FACTORY_DEF {*} TeeFactory"
      << "X";
  // Key events go to the focus widget, which after the click is the opened list. One step up leads
  // from index 1 to index 0, and Return takes it.
  QTest::newRow("feature holding") << vxtconst::kExecutionParametersDock
                                   << WindowEdit([](VxtEditorWindow* w) {
                                        QComboBox* box = w->executionPane()->featureHoldingBox();
                                        QTest::mouseClick(box, Qt::LeftButton);
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
                                        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                                      })
                                   << VersionRead([](const ui::xform::def::TransformerVersion& v) {
                                        return QString::number(v.featureHoldingIndex.value_or(-1));
                                      })
                                   << "1"
                                   << "0";
  QTest::newRow("what changed") << vxtconst::kVersionInfoDock << WindowEdit([=](VxtEditorWindow* w) {
    typeIntoEditor(w->versionInfoPane()->whatChangedEditor(), "New");
  }) << VersionRead([](const ui::xform::def::TransformerVersion& v) { return v.whatChanged.join('|'); })
                                << "Output renamed."
                                << "New";
  QTest::newRow("upgrade warning") << vxtconst::kVersionInfoDock << WindowEdit([=](VxtEditorWindow* w) {
    typeIntoEditor(w->versionInfoPane()->warningEditor(), "Careful");
  }) << VersionRead([](const ui::xform::def::TransformerVersion& v) { return v.upgradeWarning.value_or(""); })
                                   << ""
                                   << "Careful";
  // The text is typed with two blanks at the end and read back without them, so the stored line is
  // "Mine".
  QTest::newRow("developer comments") << vxtconst::kVersionInfoDock << WindowEdit([=](VxtEditorWindow* w) {
    // Closed at first: the user opens the group, then types.
    QTest::mouseClick(w->versionInfoPane()->developerCommentsGroup(), Qt::LeftButton, {}, QPoint(12, 8));
    QVERIFY(w->versionInfoPane()->developerCommentsEditor()->isVisible());
    typeIntoEditor(w->versionInfoPane()->developerCommentsEditor(), "Mine  ");
  }) << VersionRead([](const ui::xform::def::TransformerVersion& v) { return v.developerComments.join('|'); })
                                      << vxtconst::versionBanner(2) << "Mine";
  // The click goes into the group to put the user there; setChecked() then makes sure that the
  // group is on, whatever the click did to it, so the name can be typed.
  QTest::newRow("replaced by") << vxtconst::kUpgradePropertiesDock << WindowEdit([](VxtEditorWindow* w) {
    VxtUpgradePropertiesWidget* upgrade = w->upgradePane();
    QTest::mouseClick(upgrade->replacedByGroup(), Qt::LeftButton, {}, QPoint(12, 8));
    upgrade->replacedByGroup()->setChecked(true);
    typeInto(upgrade->replacedByEdit(), "Other");
  }) << VersionRead([](const ui::xform::def::TransformerVersion& v) {
    return v.upgrade && v.upgrade->replacedBy ? v.upgrade->replacedBy->transformerName : QString();
  }) << ""
                               << "Other";
}

void TestMendrel::everyDockFieldIsOneUndoStep()
{
  QFETCH(QString, dock);
  QFETCH(WindowEdit, edit);
  QFETCH(VersionRead, read);
  QFETCH(QString, before);
  QFETCH(QString, after);
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  auto w = makeWindow();
  w->openTransformerFile(path);
  // Finds the version that is being edited in a freshly collected definition and returns a copy.
  // If none has the number, the empty version makes the comparison fail.
  const auto current = [&w] {
    const ui::xform::def::Transformer t = w->collectTransformer();
    for (const auto& v : t.versions)
      if (v.number == w->currentVersion())
        return v;
    return ui::xform::def::TransformerVersion();
  };
  QCOMPARE(read(current()), before);
  w->showDock(dock);
  const int steps = w->operationStack()->count();
  edit(w.get());
  // The click outside commits the dock's pane. From here the sequence is the same as for the
  // properties: one step, Save on, undo to the old value, redo to the new one.
  QTest::mouseClick(banner(w.get()), Qt::LeftButton); // leaves the dock
  QCOMPARE(w->operationStack()->count(), steps + 1);
  QVERIFY(w->saveAction()->isEnabled());
  QCOMPARE(read(current()), after);
  clickTool(w.get(), QStringLiteral("undo"));
  QCOMPARE(read(current()), before);
  clickTool(w.get(), QStringLiteral("redo"));
  QCOMPARE(read(current()), after);
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Cancel));
  QVERIFY(!w->close());
  QCOMPARE(DialogScript::records().last().title, QStringLiteral("Unsaved Changes"));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QVERIFY(w->close());
}

// The Direction column shows only when a name is an input and an output on
// both sides of the mapping; a hidden column stores no direction.
void TestMendrel::directionShowsWhereANameIsBothKinds()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Dual"));
  // The output is given the name of the input, so "Input" is now both kinds of port.
  renamePort(w.get(), portFrames(w.get(), false)[0], QStringLiteral("Input"));
  QTemporaryDir folder;
  DialogScript::push(QStringLiteral("savefile"), folder.filePath(QStringLiteral("Dual.vxtj")));
  clickTool(w.get(), QStringLiteral("FileSave"));
  DialogAnswer log;
  log.kind = QStringLiteral("dialog");
  // The new version is accepted without a change log. It starts with the ports of version 1, so
  // the double name is in both versions.
  log.callback = [](QObject*) { return QVariant(int(QDialog::Accepted)); };
  DialogScript::push(log);
  clickTool(w.get(), QStringLiteral("newversion"));
  QCOMPARE(w->currentVersion(), 2);
  VxtUpgradePropertiesWidget* upgrade = w->upgradePane();
  QVERIFY(!upgrade->mappingTable()->isColumnHidden(2));
  // Renaming the output on the newest version ends the double name there, and the column goes away
  // at once, without reloading the pane.
  renamePort(w.get(), portFrames(w.get(), false)[0], QStringLiteral("Result"));
  QVERIFY(upgrade->mappingTable()->isColumnHidden(2));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QVERIFY(w->close());
}

// A new definition's Save As proposes the user's transformers folder, where
// the authoring program offers what is saved at once.
void TestMendrel::newDefinitionIsSavedWhereTheAuthoringProgramFindsIt()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("CityGreeter"));
  // The empty path stands for Cancel. The case is about the path the dialog proposes, which is
  // recorded before the answer is used, so nothing has to be written.
  DialogScript::push(QStringLiteral("savefile"), QString());
  QVERIFY(!w->saveAs());
  const auto records = DialogScript::records();
  QVERIFY(!records.isEmpty() && records.last().kind == QStringLiteral("savefile"));
  QCOMPARE(records.last().texts.value(1),
           platform::seams::Folders::userResourceFolder() + QStringLiteral("/transformers/CityGreeter.vxtj"));
}

// Tools > New Transformer of the authoring program starts the designer with
// its argument: the New Transformer dialog comes up at once, and its answer
// is the definition being edited, not the start page.
void TestMendrel::authoringProgramsNewTransformerBeginsADefinition()
{
  // Starts on the start page, to make sure that it is the argument that leads into the editor.
  auto w = makeWindow();
  QVERIFY(w->isStartPageShown());
  DialogAnswer answer;
  answer.kind = QStringLiteral("dialog");
  answer.callback = [](QObject* dialog) {
    auto* form = dialog->findChild<VxtTransformerProperties*>();
    form->nameEdit()->setText(QStringLiteral("CityGreeter"));
    return QVariant(int(QDialog::Accepted));
  };
  DialogScript::push(answer);
  // The arguments are held in byte arrays because argv wants writable characters. The array ends
  // with a null pointer as a real argv does, and the count of 2 does not include it.
  QByteArray program("vexmendrel");
  QByteArray argument(kNewTransformerArgument);
  char* argv[] = {program.data(), argument.data(), nullptr};
  openCommandLineFiles(w.get(), 2, argv);
  // The dialog may be opened from the event loop after the call has returned, so the condition is
  // polled and not checked once.
  QTRY_VERIFY(!w->isStartPageShown());
  QCOMPARE(DialogScript::records().size(), 1);
  QVERIFY(definitionBytes(w.get()).contains("CityGreeter"));
}

// Files of form 1 kept on each version the mapping from the next older
// version's ports onto its own; they open with each older version's ports
// mapped onto the newest version's, followed through every version between.
void TestMendrel::olderMappingsOpenOntoTheNewestVersion_data()
{
  QTest::addColumn<QByteArray>("versions");
  QTest::addColumn<QStringList>("expected"); // "<version>: <current> -> <new>"
  // Writes one version as JSON text. The upgrade entry is left out when no mappings are given, as
  // in a file that never had any.
  const auto version = [](int number, const QByteArray& inputs, const QByteArray& outputs,
                          const QByteArray& mappings = QByteArray()) {
    QByteArray v = "{\"version\": " + QByteArray::number(number) + ", \"inputPorts\": [" + inputs +
                   "], \"outputPorts\": [" + outputs + "]";
    if (!mappings.isEmpty())
      v += ", \"upgrade\": {\"portMappings\": [" + mappings + "]}";
    return v + "}";
  };
  const QByteArray in = "{\"name\": \"Input\"}";
  const auto out = [](const char* name) { return "{\"name\": \"" + QByteArray(name) + "\"}"; };
  const auto map = [](const char* from, const char* to) {
    return "{\"current\": \"" + QByteArray(from) + "\", \"new\": \"" + QByteArray(to) + "\"}";
  };
  // In the older form version 2 holds "A -> B", meaning that A of version 1 became B. The reader
  // moves it to version 1, where it leads onto the newest version.
  QTest::newRow("two versions") << version(2, in, out("B"), map("A", "B")) + ", " + version(1, in, out("A"))
                                << QStringList{"1: A -> B"};
  QTest::newRow("a rename carried through a version that keeps the name")
      << version(3, in, out("B")) + ", " + version(2, in, out("B"), map("A", "B")) + ", " +
             version(1, in, out("A"))
      << QStringList{"1: A -> B"};
  // Version 1's A became B in version 2, and B became C in version 3. Followed to the end, version
  // 1 gets A -> C, and version 2 gets B -> C.
  QTest::newRow("two renames chained")
      << version(3, in, out("C"), map("B", "C")) + ", " + version(2, in, out("B"), map("A", "B")) + ", " +
             version(1, in, out("A"))
      << QStringList{"1: A -> C", "2: B -> C"};
  QTest::newRow("a port a later version drops has no successor")
      << version(3, in, out("Z")) + ", " + version(2, in, out("B"), map("A", "B")) + ", " +
             version(1, in, out("A"))
      << QStringList{};
  // The oldest version has no older one whose ports its mapping could start from, so the entry
  // leads to nothing and is dropped.
  QTest::newRow("the oldest version's mapping led from nowhere")
      << version(1, in, out("A"), map("Old", "A")) << QStringList{};
}

void TestMendrel::olderMappingsOpenOntoTheNewestVersion()
{
  QFETCH(QByteArray, versions);
  QFETCH(QStringList, expected);
  const QByteArray file = "{\"vxtj\": 1, \"name\": \"Chain\", \"versions\": [" + versions + "]}";
  ui::xform::def::Transformer t;
  QStringList errors;
  QVERIFY2(ui::xform::def::toTransformer(file, t, errors), qPrintable(errors.join("; ")));
  // Collects the mappings as text with the number of the version that holds them. They are sorted,
  // so the expectation does not depend on the order in which the versions stand in the file.
  QStringList found;
  for (const auto& v : std::as_const(t.versions))
    if (v.upgrade)
      for (const auto& m : v.upgrade->portMappings)
        found << QStringLiteral("%1: %2 -> %3").arg(v.number).arg(m.currentPort, m.newPort);
  found.sort();
  QCOMPARE(found, expected);
  // Written again in the form of today, it reads back the same.
  ui::xform::def::Transformer again;
  // toVxtjBytes() writes the newer form, where the mappings already sit on the older versions.
  // Reading it must not move them a second time, and the whole definition has to compare equal.
  QVERIFY(ui::xform::def::toTransformer(ui::xform::def::toVxtjBytes(t), again, errors));
  QCOMPARE(again, t);
}

// Six versions in no order, with ports both ways, mappings with and without
// a direction, a port dropped, one returning and one kept by name: every
// older version's mappings, in their order and with their direction, are
// those the version-by-version walk over every later version gave.
void TestMendrel::manyVersionsOpenAsBefore()
{
  const auto ports = [](const QStringList& names) {
    QStringList out;
    for (const QString& n : names)
      out << QStringLiteral("{\"name\": \"%1\"}").arg(n);
    return out.join(", ");
  };
  // Builds a version from port names. With mappings it also writes a further entry, to see that
  // this text stays on the version it was written for while the mappings move.
  const auto version = [&ports](int number, const QStringList& in, const QStringList& out,
                                const QString& mappings = QString()) {
    QString v = QStringLiteral("{\"version\": %1, \"inputPorts\": [%2], \"outputPorts\": [%3]")
                    .arg(number)
                    .arg(ports(in), ports(out));
    if (!mappings.isEmpty())
      v += ", \"upgrade\": {\"portMappings\": [" + mappings + "], \"further\": [\"kept\"]}";
    return v + "}";
  };
  // A direction of -1 leaves the key out of the JSON, which is different from writing a value.
  const auto map = [](const char* from, const char* to, int direction = -1) {
    QString m = QStringLiteral("{\"current\": \"%1\", \"new\": \"%2\"").arg(from, to);
    if (direction >= 0)
      m += QStringLiteral(", \"direction\": %1").arg(direction);
    return m + "}";
  };
  const QStringList versions{
      version(4, {"In2", "Both"}, {"C", "Both2", "Keep", "A"}, map("B", "C")),
      version(1, {"Input", "Both"}, {"A", "Both", "Keep", "Drop"}),
      version(6, {"In3", "Both"}, {"D", "Both2", "Keep", "A"}, map("C", "D") + ", " + map("Keep", "Keep", 1)),
      version(2, {"Input", "Both"}, {"B", "Both", "Keep", "Drop"}, map("A", "B")),
      version(5, {"In3", "Both"}, {"C", "Both2", "Keep", "A"}, map("In2", "In3")),
      version(3, {"In2", "Both"}, {"B", "Both2", "Keep"},
              map("Input", "In2", 0) + ", " + map("Both", "Both2", 1)),
  };
  const QByteArray file =
      "{\"vxtj\": 1, \"name\": \"Chain\", \"versions\": [" + versions.join(", ").toUtf8() + "]}";
  ui::xform::def::Transformer t;
  QStringList errors;
  QVERIFY2(ui::xform::def::toTransformer(file, t, errors), qPrintable(errors.join("; ")));
  QStringList found;
  for (const auto& v : std::as_const(t.versions)) {
    // One line per version: the number, its mappings as current->new/direction, and the further
    // texts. A dash stands for a missing direction. Neither versions nor mappings are sorted,
    // because their order is part of what is checked.
    QStringList row{QString::number(v.number) + ":"};
    if (v.upgrade) {
      for (const auto& m : v.upgrade->portMappings)
        row << QStringLiteral("%1->%2/%3")
                   .arg(m.currentPort, m.newPort,
                        m.direction ? QString::number(int(*m.direction)) : QStringLiteral("-"));
      row << v.upgrade->further;
    }
    found << row.join(' ');
  }
  // For version 1, Input became In2 in version 3 and In3 in version 5; A became B, then C, then D,
  // so it ends as A->D. Drop disappears in version 3 and has no entry. A direction remains on Both
  // alone, the name that is an input and an output of its version. Version 6 is the newest and
  // keeps just its further text.
  QCOMPARE(found, (QStringList{"4: In2->In3/- C->D/- Keep->Keep/- kept",
                               "1: Input->In3/- A->D/- Both->Both2/1 Keep->Keep/-", "6: kept",
                               "2: Input->In3/- B->D/- Both->Both2/1 Keep->Keep/- kept",
                               "5: C->D/- Keep->Keep/- kept", "3: In2->In3/- B->D/- Keep->Keep/- kept"}));
}

// A port renamed on the newest version leaves an older version's mapping
// naming a port that is gone: the file still opens after a save, and the
// mapping is reported on its version.
void TestMendrel::aStaleMappingOpensAndIsReportedOnItsVersion()
{
  // Builds the file by editing the fixture's text: the mapping of the older form is cut out,
  // another one is put on version 1, and the form number is raised to 2, so the reader takes the
  // mapping as it stands.
  QByteArray content = readAll(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"));
  const QByteArray mapping =
      "\"upgrade\": {\"portMappings\": [{\"current\": \"Output\", \"new\": \"Greeted\", \"direction\": 1}]";
  // The replacements depend on the exact text, including line break and indentation. This check
  // fails at once if the fixture is laid out differently, where replace() would silently do
  // nothing.
  QVERIFY(content.contains(",\n      " + mapping));
  content.replace(",\n      " + mapping + ", \"further\": []}", QByteArray());
  content.replace("\"outputPorts\": [{\"name\": \"Output\"}]",
                  "\"outputPorts\": [{\"name\": \"Output\"}],\n      "
                  "\"upgrade\": {\"portMappings\": [{\"current\": \"Output\", \"new\": \"Gone\"}]}");
  content.replace("\"vxtj\": 1", "\"vxtj\": 2");
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("stale.vxtj"));
  writeFile(path, content);
  auto w = makeWindow();
  w->openTransformerFile(path);
  QVERIFY(!w->isStartPageShown());
  // The file opens on version 2, which has no mapping, so nothing is reported there. The message
  // appears after the switch to version 1, which holds the wrong row.
  QCOMPARE(w->currentVersion(), 2);
  QVERIFY(w->upgradePane()->errorText().isEmpty());
  w->versionSelector()->comboBox()->setCurrentIndex(1);
  QCOMPARE(w->currentVersion(), 1);
  QCOMPARE(w->upgradePane()->errorText(),
           QStringLiteral("Port Mapping row 0: New port 'Gone' is not a valid port"));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes)); // repair
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));  // Discard
  QVERIFY(w->close());
  // Opening the file and repairing the row in the window changed the definition in memory; after
  // Discard the file is still what it was.
  QCOMPARE(readAll(path), content);
}

// The rules of a mapping row, with the message each breach gives and what
// Yes to the question forces the row into. Version 2 is the newest.
void TestMendrel::mappingRowsFollowTheirRules_data()
{
  QTest::addColumn<bool>("newest");        // the edited version is the newest
  QTest::addColumn<QStringList>("edited"); // its ports: "in:X" or "out:X"
  QTest::addColumn<QStringList>("newer");  // the newest version's ports, when an older one is edited
  QTest::addColumn<QStringList>("rows");   // "current|new|direction"
  QTest::addColumn<bool>("directionShown");
  QTest::addColumn<QString>("errors");
  QTest::addColumn<QStringList>("stored"); // rows stored after the repair
  // Ports of both kinds under one name, the situation in which a direction is needed.
  const QStringList io{"in:A", "out:A"};
  QTest::newRow("input onto an output")
      << false << QStringList{"in:A"} << QStringList{"out:A"} << QStringList{"A|A|"} << false
      << "Port Mapping row 0: Current Port 'A' is not in the same direction as "
         "New port 'A'."
      << QStringList{};
  // Row 0 is sound and row 1 is wrong on both sides, so two messages name row 1. The repair
  // empties both of its cells, and the row is then dropped as incomplete.
  QTest::newRow("neither port known")
      << false << QStringList{"in:A"} << QStringList{"in:A"} << QStringList{"A|A|", "Q|R|"} << false
      << "Port Mapping row 1: Current port 'Q' is not a valid port\nPort Mapping row 1: New port 'R' is "
         "not a "
         "valid port"
      << QStringList{"A|A|"};
  // On the newest version the new port belongs to another transformer, so any name is accepted for
  // it. The current port is still checked, and the separator entry of the drop-down is not a port.
  QTest::newRow("newest: any new name, but not the separator")
      << true << QStringList{"in:A"} << QStringList{} << QStringList{"A|Anything|", "-----|X|"} << false
      << "Port Mapping row 1: Current port '-----' is not a valid port" << QStringList{"A|Anything|"};
  // A row without a new port is unfinished, not wrong. It raises no message even though its
  // current port is unknown, and it is not stored.
  QTest::newRow("an incomplete row") << false << QStringList{"in:A"} << QStringList{"in:A"}
                                     << QStringList{"Q||"} << false << QString() << QStringList{};
  // "A" could be the input or the output on either side, so the row is ambiguous without a
  // direction. The repair settles it as In.
  QTest::newRow("both kinds on both sides")
      << false << io << io << QStringList{"A|A|"} << true
      << "Port Mapping row 0: Current Port 'A' and New port 'A' exist in "
         "both diretions, need to specify."
      << QStringList{"A|A|In"};
  QTest::newRow("newest: both kinds") << true << io << QStringList{} << QStringList{"A|X|"} << true
                                      << "Port Mapping row 0: Current Port 'A' exist in both diretions, need "
                                         "to specify."
                                      << QStringList{"A|X|In"};
  // B is an output in the edited version and C one in the newer, so In contradicts both. The
  // repair sets the direction that follows from the ports, Out.
  QTest::newRow("a direction that does not fit")
      << false << QStringList{"in:A", "out:A", "out:B"} << QStringList{"in:A", "out:A", "out:C"}
      << QStringList{"B|C|In"} << true << "Port Mapping row 0: direction set does not match port type."
      << QStringList{"B|C|Out"};
  // On the newer side "A" is an output only, which settles the direction. The column stays hidden
  // and the row is stored without one.
  QTest::newRow("a double on the edited side only")
      << false << io << QStringList{"out:A"} << QStringList{"A|A|"} << false << QString()
      << QStringList{"A|A|"};
}

void TestMendrel::mappingRowsFollowTheirRules()
{
  QFETCH(bool, newest);
  QFETCH(QStringList, edited);
  QFETCH(QStringList, newer);
  QFETCH(QStringList, rows);
  QFETCH(bool, directionShown);
  QFETCH(QString, errors);
  QFETCH(QStringList, stored);
  // Turns the port notation into a version: "in:" is cut off after three characters, and anything
  // else is taken as "out:" and cut after four.
  const auto version = [](int number, const QStringList& ports) {
    ui::xform::def::TransformerVersion v;
    v.number = number;
    for (const QString& p : ports) {
      if (p.startsWith(QLatin1String("in:")))
        v.inputPorts.append(ui::xform::def::InputPort(p.mid(3)));
      else
        v.outputPorts.append(ui::xform::def::OutputPort(p.mid(4)));
    }
    return v;
  };
  ui::xform::def::UpgradeData data;
  // On the newest version the table is shown only when a replacing transformer is set, so one has
  // to be in the data for the rows to be looked at.
  if (newest)
    data.replacedBy = ui::xform::def::ReplacedBy{QStringLiteral("Successor"), std::nullopt};
  for (const QString& row : rows) {
    // split() keeps empty parts, so "A|A|" gives three cells with an empty last one, which means
    // that no direction is set.
    const QStringList cells = row.split(QLatin1Char('|'));
    ui::xform::def::PortMapping m;
    m.currentPort = cells[0];
    m.newPort = cells[1];
    if (!cells[2].isEmpty())
      m.direction = cells[2] == QLatin1String("In") ? ui::xform::def::PortDirection::In
                                                    : ui::xform::def::PortDirection::Out;
    data.portMappings.append(m);
  }
  QList<ui::xform::def::TransformerVersion> versions;
  // The edited version is the last in the list in both branches: alone when it is the newest, and
  // after version 2 when it is not. The upgrade data can therefore be put on last().
  if (newest) {
    versions << version(2, edited);
  } else {
    versions << version(2, newer) << version(1, edited);
  }
  versions.last().upgrade = data;
  // The pane stands alone here, without a window or a port list, and gets all it needs through
  // loadVersion().
  VxtUpgradePropertiesWidget pane(nullptr);
  pane.loadVersion(versions.last().number, versions);
  pane.show();
  QVERIFY(QTest::qWaitForWindowExposed(&pane));
  QCOMPARE(pane.isLatestVersion(), newest);
  QVERIFY(pane.mappingTable()->isVisible());
  QCOMPARE(!pane.mappingTable()->isColumnHidden(2), directionShown);
  QCOMPARE(pane.errorText(), errors);

  // The question comes up only when the row breaks a rule. An answer queued for a sound row would
  // be left over in the script.
  if (!errors.isEmpty())
    DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Yes));
  // commitEdits() reports through its argument whether the user was asked, and that has to agree
  // with the presence of an error text.
  bool asked = false;
  pane.commitEdits(&asked);
  QCOMPARE(asked, !errors.isEmpty());
  QVERIFY(pane.errorText().isEmpty());
  // The rows are written back in the notation of the data table, so that the expectation can be
  // read next to the input.
  QStringList after;
  if (const auto collected = pane.collectProperties())
    for (const auto& m : collected->portMappings)
      after << m.currentPort + QLatin1Char('|') + m.newPort + QLatin1Char('|') +
                   (!m.direction
                        ? QString()
                        : (*m.direction == ui::xform::def::PortDirection::In ? QStringLiteral("In")
                                                                             : QStringLiteral("Out")));
  QCOMPARE(after, stored);
}

// A frame's outline and grip strip: the highlight while selected, the window
// colour darkened by 120 in the light scheme and the disabled text colour
// in the dark one while not.
void TestMendrel::framesDrawTheirStateInTheSchemeColours()
{
  auto w = makeWindow();
  newTransformer(w.get(), QString(), QStringLiteral("Painted"));
  QVEXSelectionFrame* frame = portFrames(w.get(), true).first();
  // One pixel near the upper left corner stands for the strip. The frame is drawn afresh at each
  // call, so the lambda shows the state of that moment.
  const auto strip = [frame] { return frame->grab().toImage().pixelColor(4, 2).rgb(); };
  QTest::mouseClick(frame, Qt::LeftButton);
  // The click made the frame part of the selection, so the strip has the highlight colour; the
  // click on the banner below takes it out again.
  QCOMPARE(strip(), frame->palette().color(QPalette::Active, QPalette::Highlight).rgb());
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  QVERIFY(!frame->inSelection());
  QCOMPARE(strip(), frame->palette().color(QPalette::Window).darker(120).rgb());
  ui::core::SettingsManager::darkMode_ = true;
  // The dark flag belongs to the process. The colour is taken while it is set and the flag is put
  // back before anything is compared, because a failing comparison leaves the function and would
  // leave the following cases in the dark scheme.
  const QRgb dark = strip();
  ui::core::SettingsManager::darkMode_ = false;
  QCOMPARE(dark, QApplication::palette().color(QPalette::Disabled, QPalette::WindowText).rgb());
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QVERIFY(w->close());
}

// The execution pane: the template sits in its group with the editor's
// own options on "&Options", and the parameters are listed as macros with
// the parameter icon; Enter on one puts it in at the cursor.
void TestMendrel::executionPaneOffersTheEditorsOptionsAndTheMacros()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  auto w = makeWindow();
  w->openTransformerFile(path);
  w->showDock(vxtconst::kExecutionParametersDock);
  VxtExecutionParameters* pane = w->executionPane();
  auto* group = pane->findChild<QGroupBox*>(QStringLiteral("ExecutionTemplateGroup"));
  QVERIFY(group);
  QCOMPARE(group->title(), QStringLiteral("Execution Instruction Template"));
  QVERIFY(group->isAncestorOf(pane->templateEditor()));
  QCOMPARE(pane->templateEditor()->objectName(), QStringLiteral("ExecutionCodeEditor"));
  QCOMPARE(pane->featureHoldingBox()->objectName(), QStringLiteral("FeatureCombobox"));
  QPushButton* options = pane->optionsButton();
  QCOMPARE(options->objectName(), QStringLiteral("executionEditorPushButton"));
  QCOMPARE(options->text(), QStringLiteral("&Options"));
  QVERIFY(group->isAncestorOf(options) && options->isVisible());
  QVERIFY(options->menu());
  // The editor fills this second menu itself. Comparing the two lists of texts shows that the
  // button offers the editor's own entries, without a list of them being written down here.
  QMenu reference;
  pane->templateEditor()->populateMenu(&reference, false);
  QStringList offered, own;
  for (QAction* a : options->menu()->actions())
    offered << a->text();
  for (QAction* a : reference.actions())
    own << a->text();
  QVERIFY(!offered.isEmpty());
  QCOMPARE(offered, own);
  // Select All from the menu acts on the template.
  for (QAction* a : options->menu()->actions())
    if (a->text().remove('&').startsWith(QStringLiteral("Select All")))
      a->trigger();
  // A text cursor gives paragraph ends as U+2029 and not as line feeds, so they are replaced
  // before the comparison with the template's text.
  QCOMPARE(pane->templateEditor()->textCursor().selectedText().replace(QChar(0x2029), '\n'),
           pane->templateText());

  // The list is set directly, without touching the definition. Each name is shown in macro
  // notation, A as $(A).
  pane->updateMacroList({QStringLiteral("A"), QStringLiteral("B")});
  QListWidget* macros = pane->macroList();
  QCOMPARE(macros->objectName(), QStringLiteral("ParameterAccordian"));
  QCOMPARE(macros->count(), 2);
  QCOMPARE(macros->item(0)->text(), QStringLiteral("$(A)"));
  QCOMPARE(macros->item(1)->text(), QStringLiteral("$(B)"));
  // Equal cache keys mean that both icons are the same shared data, which is a stronger check than
  // that some icon is set.
  QCOMPARE(macros->item(0)->icon().cacheKey(), QVEXParameter::icon(3).cacheKey());
  // With the cursor at the end, the inserted macro is simply appended, which makes the expected
  // text easy to state.
  pane->templateEditor()->moveCursor(QTextCursor::End);
  const QString before = pane->templateText();
  const QRect second = macros->visualItemRect(macros->item(1));
  QTest::mouseClick(macros->viewport(), Qt::LeftButton, {}, second.center());
  QCOMPARE(macros->currentRow(), 1);
  // The click before this only chose the row; the text grows by exactly one macro, so it was
  // Return that put it in.
  QTest::keyClick(macros, Qt::Key_Return);
  QCOMPARE(pane->templateText(), before + QStringLiteral("$(B)"));
  pane->updateMacroList({});
  QCOMPARE(macros->count(), 0);
}

// Developer comments are a closed disclosure group at first; blanks at line
// ends are not saved, and typing only those is no change.
void TestMendrel::developerCommentsStartClosedAndTrailingBlanksAreNoChange()
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("greeter.vxtj"));
  QVERIFY(QFile::copy(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"), path));
  auto w = makeWindow();
  w->openTransformerFile(path);
  w->showDock(vxtconst::kVersionInfoDock);
  VxtVersionInfoWidget* pane = w->versionInfoPane();
  QVEXDisclosureGroupBox* group = pane->developerCommentsGroup();
  QCOMPARE(group->title(), QStringLiteral("Developer Comments"));
  // The editor in the closed group is hidden, so the group has to be opened before anything can be
  // typed there.
  QVERIFY(!group->isOpen());
  QVERIFY(!pane->developerCommentsEditor()->isVisible());
  QVERIFY(pane->whatChangedEditor()->trimWhitespace());
  QVERIFY(pane->warningEditor()->trimWhitespace());
  QTest::mouseClick(group, Qt::LeftButton, {}, QPoint(12, 8));
  QVERIFY(group->isOpen());
  QVEXCodeEditor* what = pane->whatChangedEditor();
  const QStringList lines = pane->whatChangedLines();
  const int steps = w->operationStack()->count();
  QTest::mouseClick(what->viewport(), Qt::LeftButton);
  what->moveCursor(QTextCursor::End);
  // The blanks go at the very end of the text. They stay in the editor but are not counted as a
  // change, so no step is pushed when the dock is left.
  QTest::keyClicks(what, QStringLiteral("   "));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton); // leaves the dock
  QCOMPARE(w->operationStack()->count(), steps);
  QCOMPARE(pane->whatChangedLines(), lines);
  w->showDock(vxtconst::kVersionInfoDock);
  // This is typed behind the three blanks from before, which are still in the editor. With the
  // blank before "done" there are now four, and they are kept because they no longer stand at the
  // end of the line; the blank and the tab after the word are cut off.
  QTest::keyClicks(what, QStringLiteral(" done \t"));
  QTest::mouseClick(banner(w.get()), Qt::LeftButton);
  QCOMPARE(w->operationStack()->count(), steps + 1);
  // The version being edited is looked up by its number, as the dock edits that version and not
  // always the first one in the list.
  ui::xform::def::TransformerVersion shown;
  for (const auto& v : w->collectTransformer().versions)
    if (v.number == w->currentVersion())
      shown = v;
  QCOMPARE(shown.whatChanged.last(), lines.last() + QStringLiteral("    done"));
}

void TestMendrel::clearedPortIdIsEmpty()
{
  // All four parts of an identity are filled, so that clear() has something to reset in each of
  // them.
  VxtPortId id(QStringLiteral("Input"), true);
  id.key = QStringLiteral("IN");
  id.second = QStringLiteral("Shown");
  QVERIFY(!id.isEmpty());
  // The direction counts as content: an identity without a name but marked as an input is not
  // empty. This is the unnamed input, which is a real port.
  VxtPortId blankInput(QString(), true);
  QVERIFY(!blankInput.isEmpty());
  id.clear();
  QVERIFY(id.isEmpty());
  // clear() has to reset the flag as well as the texts; otherwise the result would not compare
  // equal to a new identity.
  QVERIFY(!id.input);
  QCOMPARE(id, VxtPortId());
  // Same texts, other direction or other template: other ports.
  QVERIFY(VxtPortId(QStringLiteral("P"), true) != VxtPortId(QStringLiteral("P"), false));
  // Two inputs with the same name are different ports when their template differs, the same rule
  // by which the input pane allows them side by side.
  VxtPortId templated(QStringLiteral("P"), true);
  templated.key = QStringLiteral("T2");
  QVERIFY(templated != VxtPortId(QStringLiteral("P"), true));
}

// Provides main() with a QApplication, which the widgets need, and runs the cases of the class. It
// needs just the declaration of the class, so a case may be defined below it.
QTEST_MAIN(TestMendrel)
// A list of hundreds of ports shows the frames near the view; scrolling to
// the end shows the last ones in their places, and a paste there lands in
// order and in view.
void TestMendrel::aLongListShowsTheFramesScrolledTo()
{
  QByteArray content = readAll(QStringLiteral(VEX_MENDREL_FIXTURES "/greeter.vxtj"));
  QByteArray ports;
  // 300 generated inputs go in front of the fixture's own, which makes 301 and puts "Input" at
  // index 300.
  for (int i = 0; i < 300; ++i)
    ports += "{\"name\": \"P" + QByteArray::number(i) + "\"}, ";
  content.replace("\"inputPorts\": [{\"name\": \"Input\"}]",
                  "\"inputPorts\": [" + ports + "{\"name\": \"Input\"}]");
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("long.vxtj"));
  writeFile(path, content);
  auto w = makeWindow();
  w->openTransformerFile(path);
  // The frames near the view are placed when events are processed, so visibility is asked for
  // after that; the same holds after each scroll below.
  QCoreApplication::processEvents();
  VxtPortMgrWidget* list = w->portList();
  QList<QVEXSelectionFrame*> inputs = portFrames(w.get(), true);
  QCOMPARE(inputs.size(), 301);
  QVERIFY(inputs.first()->isVisible());
  // A frame object exists for every port, but those far from the view are not shown. That keeps a
  // long list quick, and it is why the last one is invisible here.
  QVERIFY(!inputs.last()->isVisible());

  list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
  QCoreApplication::processEvents();
  QVEXSelectionFrame* output = portFrames(w.get(), false).first();
  QVERIFY(output->isVisible());
  QVERIFY(inputs.last()->isVisible());
  // In each pair the frame must begin on the pixel row after the previous one. Frames placed while
  // the list was scrolled would otherwise overlap or leave gaps.
  for (int i = 280; i < 301; ++i)
    QCOMPARE(inputs[i]->y(), inputs[i - 1]->geometry().bottom() + 1);
  QCOMPARE(output->y(), inputs.last()->geometry().bottom() + 1);
  // The viewport's rectangle is converted to the coordinates of the scrolled content, in which the
  // frames are placed, before the two are compared.
  const QRect shown(list->widget()->mapFrom(list->viewport(), QPoint(0, 0)), list->viewport()->size());
  QVERIFY(shown.intersects(inputs.last()->geometry()));

  // Two ports copied from the top, pasted after the last input.
  QTest::mouseClick(inputs[0], Qt::LeftButton);
  QTest::mouseClick(inputs[1], Qt::LeftButton, Qt::ControlModifier);
  list->copySelectedPorts();
  // The list is scrolled back to the end because the clicks on the first two frames happened at
  // the top, and the paste has to be seen at the bottom.
  list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
  QCoreApplication::processEvents();
  QTest::mouseClick(inputs.last(), Qt::LeftButton);
  list->pasteClipboardPorts();
  QCoreApplication::processEvents();
  // The list is fetched again, since the earlier one does not hold the two pasted frames.
  inputs = portFrames(w.get(), true);
  QCOMPARE(inputs.size(), 303);
  // "P0" and "P1" exist at the top, so the pasted ports get a suffix after an underscore. They
  // follow the selected last input in the order in which they were copied.
  QVERIFY(list->portNameOf(inputs[301]).startsWith(QStringLiteral("P0_")));
  QVERIFY(list->portNameOf(inputs[302]).startsWith(QStringLiteral("P1_")));
  // From the former last input on, the frames must be visible and joined without gaps, so the
  // paste also placed the frames it added.
  for (int i = 300; i < 303; ++i) {
    QVERIFY(inputs[i]->isVisible());
    QCOMPARE(inputs[i]->y(), inputs[i - 1]->geometry().bottom() + 1);
  }
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::No));
  QVERIFY(w->close());
}

#include "tst_mendrel.moc"
