// The object commands on the real program over a copy of the sample
// workspace. Every edit is one history entry, and undoing it gives back the
// workspace file as it was saved before, byte for byte.

#include "copyglobalparameteraction.h"
#include "createuserparameteraction.h"
#include "deleteuserparameteraction.h"
#include "deploymentparameterdeletealllocaloverridesaction.h"
#include "deploymentparameterdeletelocaloverrideaction.h"
#include "deploymentparameterlocaloverrideaction.h"
#include "dovgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovvisualizermanager.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "editglobalparametersaction.h"
#include "enabledisabledatasetaction.h"
#include "exposenamedconnectionaction.h"
#include "linktoparameteraction.h"
#include "modifyfeaturetypelistaction.h"
#include "movedatasetupdownaction.h"
#include "pasteglobalparameteraction.h"
#include "qvexsetstringlistorderdlg.h"
#include "renamedatasetaction.h"
#include "replaceparameteraction.h"
#include "sampleprogram.h"
#include "setlinkorderaction.h"
#include "swapnamedconnectionaction.h"
#include "unlinkparameteraction.h"
#include "userparameterapplytoaction.h"
#include "userparameterdragmoveaction.h"
#include "userparametermoveupdownaction.h"
#include "visualizeaction.h"

#include "dovfeaturecache.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexnamedconnectionpage.h"
#include "qvexlkcontroller.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTabWidget>
#include <QTreeWidget>

using platform::seams::DialogScript;

namespace {

// The saved file but its time stamp and the canvas's preview picture.
QByteArray savedWorkspace(const QString& path)
{
  // A failed save or a file that cannot be opened gives an empty array, so a caller sees it as a
  // difference from any workspace that did save.
  if (!DovApp::activeDocumentController()->saveContentTo(path))
    return QByteArray();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QByteArray();
  QList<QByteArray> lines = file.readAll().split('\n');
  // These two lines can differ between saves of the same content, so they are dropped whole. The
  // rest is split and joined on the same newline, which leaves its bytes as they were written.
  lines.removeIf([](const QByteArray& line) {
    return line.contains("NAME=\"LAST_SAVE_DATE\"") || line.contains("NAME=\"A0_PREVIEW_IMAGE\"");
  });
  return lines.join('\n');
}

// Returns the first network node of that name. The cast gives null when that node is not a
// transformer, just as when no node matches, so callers check the result before using it.
DovTransformerNode* transformerNamed(const QString& name)
{
  for (DovNetworkNode* node : mainDoc()->networkNodes())
    if (node->name() == name)
      return dynamic_cast<DovTransformerNode*>(node);
  return nullptr;
}

// The switch lives in the settings singleton, not in the document, so it outlasts the test that
// sets it. That is why cleanup() turns it off again.
void setCaching(bool on)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Full Inspection Mode"),
                                                  on);
}

// Undoes the last entry and checks the saved file is the one before.
void undoBackTo(const QByteArray& before, const QString& path, int entries)
{
  // The count passed in is the history index before the command, so this holds only when exactly
  // one entry was added since. With 4 entries before, the index must now be 5. After two commands
  // the caller has to undo one of them itself first. A failed comparison returns from this helper
  // only, not from the test that called it.
  QCOMPARE(history()->currentIndex(), entries + 1);
  history()->undoLast();
  // This save may overwrite the file that the earlier state was written to. The earlier bytes are
  // already held in memory, so one path serves for both.
  QCOMPARE(savedWorkspace(path), before);
}

} // namespace

// Each test that needs a document builds its own program object over its own temporary folder, so
// edits to one workspace never reach the next test. Qt Test runs the slots in the order they are
// declared, and a slot ending in _data fills the table for the one it is named after.
class TestObjectCommands : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls this before each test function, and before each row of a test driven by a data
  // table.
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  // Runs after each test even when it failed half way, so a caching run that stopped early does
  // not leave the switch on for the tests that follow.
  void cleanup()
  {
    setCaching(false);
    VEX_SEAMS_CHECK();
  }

  void referenceFormsAreRewrittenWhole_data();
  void referenceFormsAreRewrittenWhole();
  void userParameterCommandsAreOneEntryEach();
  void userParametersTravelThroughTheClipboard();
  void everyDefaultInOneForm();
  void datasetCommandsUndoToTheSavedFile();
  void viewSourceDataAndInspectCachesWithCtrlI();
  void deploymentParameterLocalValues();
  void connectionReplacedInEveryUsage();
  void connectionRenamedInOptions();
  void connectionRuntimeOrder();
  void featureTypesToReadFixedOrAtRunTime();
};

// Each row is a parameter value and the text expected once references to AB are renamed to XY.
// Rows whose value must stay as it is repeat the input.
void TestObjectCommands::referenceFormsAreRewrittenWhole_data()
{
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("expected");
  QTest::newRow("plain") << "$(AB)"
                         << "$(XY)";
  // The second half is the macro call with its brackets and quotes spelled as encoded tokens. Both
  // spellings in one value have to change in the same pass.
  QTest::newRow("two forms") << "$(AB)/VEX_MacroValues<openbracket><apos>AB<apos><closebracket>"
                             << "$(XY)/VEX_MacroValues<openbracket><apos>XY<apos><closebracket>";
  QTest::newRow("paren form") << "VEX_MacroValues<openparen>AB<closeparen>"
                              << "VEX_MacroValues<openparen>XY<closeparen>";
  // The name has to match up to its closing parenthesis. A plain text replacement of AB would turn
  // $(ABC) into $(XYC).
  QTest::newRow("longer name kept") << "$(ABC) $(AB)"
                                    << "$(ABC) $(XY)";
  // Parameter names are compared with their case, so ab is another parameter than AB.
  QTest::newRow("case differs") << "$(ab)"
                                << "$(ab)";
}

void TestObjectCommands::referenceFormsAreRewrittenWhole()
{
  QFETCH(QString, value);
  QFETCH(QString, expected);
  // The rewriting is a static function on strings, so this test opens no workspace.
  QCOMPARE(ReplaceParameterAction::rewriteReferences(value, "AB", "XY"), expected);
}

void TestObjectCommands::userParameterCommandsAreOneEntryEach()
{
  // The folder is declared before the program object, so it is destroyed after it. The program is
  // gone by the time its files are deleted.
  QTemporaryDir dir;
  DovApp app;
  // A check that fails inside the helper returns from the helper only. The test therefore asks
  // whether it has already failed and stops, instead of going on without a document.
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  const QString check = dir.filePath("check.vxw");
  DovTransformerNode* clipper = transformerNamed("Clipper");
  QVERIFY(clipper);
  GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
  const QString name = "MERGE_ATTRIBUTES";
  // Asked with 0, parameterValue gives the text as stored: once the parameter is linked, the same
  // call returns $(SOURCE_DIR) and not the folder behind it.
  const QString original = clipper->parameterValue(name, 0);

  // Create: the owner's definition under a valid unique name, its value the
  // default; the parameter then refers to it.
  const QByteArray beforeCreate = savedWorkspace(check);
  int entries = history()->currentIndex();
  CreateUserParameterAction create(mainDoc(), clipper, name, nullptr);
  QVERIFY(create.isEnabled());
  // The proposal is taken and applied directly, so no dialog opens and no scripted answer is
  // needed. It is optional, and so is checked before it is dereferenced.
  const std::optional<ui::param::def::Parameter> proposed = create.proposedDefinition();
  QVERIFY(proposed);
  QVERIFY(!proposed->name.isEmpty());
  QCOMPARE(proposed->defaultValue->toString(), original);
  create.apply(*proposed);
  QCOMPARE(history()->currentIndex(), entries + 1);
  // Both sides of the move are checked: the transformer now holds only the reference, and the new
  // user parameter holds the value the transformer had.
  QCOMPARE(clipper->parameterValue(name, 0), "$(" + proposed->name + ")");
  QCOMPARE(parameters->parameterValue(proposed->name, 0), original);
  undoBackTo(beforeCreate, check, entries);
  // A kind of -1 means that no parameter has this name. Parameters added as user parameters have
  // kind 0.
  QCOMPARE(parameters->getParameterKind(proposed->name), -1);

  // Link through the grouped choice, then unlink: the value comes back.
  const QByteArray beforeLink = savedWorkspace(check);
  entries = history()->currentIndex();
  // The answer is queued before the trigger, because the dialog takes it while the trigger is
  // still running.
  DialogScript::push("query", QVariantHash{{"SELECT_PARAMETER", "SOURCE_DIR"}});
  LinkToParameterAction link(mainDoc(), clipper, name, nullptr);
  link.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  QCOMPARE(clipper->parameterValue(name, 0), QString("$(SOURCE_DIR)"));
  UnlinkParameterAction unlink(mainDoc(), clipper, name, nullptr);
  unlink.trigger();
  QCOMPARE(history()->currentIndex(), entries + 2);
  // Unlinking writes the evaluated value of the linked parameter, read here with 2, in place of
  // the reference. It does not bring back the text from before the link; only the undo does that.
  QCOMPARE(clipper->parameterValue(name, 0), parameters->parameterValue("SOURCE_DIR", 2));
  // Unlinking a value that is no reference does nothing.
  unlink.trigger();
  QCOMPARE(history()->currentIndex(), entries + 2);
  // Link and unlink are two entries. One is undone here, so that the helper finds exactly one left
  // above the starting index.
  history()->undoLast();
  undoBackTo(beforeLink, check, entries);

  // A cancelled choice changes nothing.
  DialogScript::push("query", 0);
  // The same action is used again after the undo. The scripted 0 cancels its dialog.
  link.trigger();
  QCOMPARE(history()->currentIndex(), entries);

  // Apply to: linking two parameters in one step; deselecting later unlinks.
  parameters->addGlobalParameter("LIMIT", "GUI TEXT LIMIT Limit:", "7", 0);
  // LIMIT was put in through the manager and not by a command. The history index is read after
  // that, so the count below covers the apply step alone.
  UserParameterApplyToAction applyTo(mainDoc(), "LIMIT", nullptr);
  const QList<UserParameterApplyToAction::Candidate> candidates = applyTo.candidates();
  QVERIFY(candidates.size() >= 2);
  entries = history()->currentIndex();
  // The second list holds the texts of the candidates that should end up linked, not a list of
  // changes. Two chosen texts still make one history entry.
  applyTo.apply(candidates, {candidates.at(0).text, candidates.at(1).text});
  QCOMPARE(history()->currentIndex(), entries + 1);
  QCOMPARE(candidates.at(0).owner->parameterValue(candidates.at(0).parameterName, 0), QString("$(LIMIT)"));
  // The list is a snapshot, so it is fetched again to see the new linked flags. The apply below
  // uses those flags to tell which links were dropped.
  const QList<UserParameterApplyToAction::Candidate> linked = applyTo.candidates();
  QVERIFY(linked.at(0).linked && linked.at(1).linked);
  // Only the second candidate is still chosen, so the first, which was linked, loses its link.
  applyTo.apply(linked, {linked.at(1).text});
  // The unlinked parameter keeps the value of LIMIT, 7, and not the value it had before it was
  // linked.
  QCOMPARE(linked.at(0).owner->parameterValue(linked.at(0).parameterName, 0), QString("7"));

  // Move and delete.
  parameters->addGlobalParameter("OTHER", "GUI TEXT OTHER Other:", "o", 0);
  UserParameterMoveUpDownAction up(mainDoc(), "OTHER", true, nullptr);
  entries = history()->currentIndex();
  up.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  // OTHER was added after LIMIT, so one step up puts it directly in front. If LIMIT stood at 3 and
  // OTHER at 4, they now stand at 4 and 3.
  QCOMPARE(parameters->getParameters(0).indexOf("OTHER") + 1, parameters->getParameters(0).indexOf("LIMIT"));
  // The first parameter has nowhere to go, so the trigger must leave the index where the move
  // before it put it.
  UserParameterMoveUpDownAction firstUp(mainDoc(), parameters->getParameters(0).first(), true, nullptr);
  firstUp.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  // Dropped onto itself or after itself: nothing moves.
  parameters->addGroup("G");
  // OTHER becomes a member of the group through the manager, which sets up a drop inside that
  // group. The order and the index are read only afterwards.
  parameters->moveParameter("OTHER", "G", QString());
  const QStringList before = parameters->getParameters(0);
  // Only the names are filled in, since these drops concern parameters the document already has.
  ui::param::model::userparametermime::ParameterMimeData group;
  group.definition.name = "G";
  ui::param::model::userparametermime::ParameterMimeData other;
  other.definition.name = "OTHER";
  entries = history()->currentIndex();
  // The arguments after the dragged items are the target group and the parameter to drop after.
  // Here the group G is dropped into itself, and next OTHER is dropped behind itself.
  UserParameterDragMoveAction(mainDoc(), {group}, "G", QString(), nullptr).trigger();
  UserParameterDragMoveAction(mainDoc(), {other}, "G", "OTHER", nullptr).trigger();
  // The history keeps no step that changed nothing.
  QCOMPARE(history()->currentIndex(), entries);
  QCOMPARE(parameters->getParameters(0), before);
  DeleteUserParameterAction remove(mainDoc(), {"OTHER"}, nullptr);
  remove.trigger();
  QCOMPARE(parameters->getParameterKind("OTHER"), -1);
  history()->undoLast();
  // The undo brings the parameter back as a user parameter, kind 0, not merely as a name.
  QCOMPARE(parameters->getParameterKind("OTHER"), 0);
}

void TestObjectCommands::userParametersTravelThroughTheClipboard()
{
  QTemporaryDir dir;
  DovApp app;
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
  // A refers to B and C, while B and C refer to each other. Following references without
  // remembering the names already taken would never end here.
  parameters->addGlobalParameter("A", "GUI TEXT A A:", "$(B)/$(C)", 0);
  parameters->addGlobalParameter("B", "GUI TEXT B B:", "$(C)", 0);
  parameters->addGlobalParameter("C", "GUI TEXT C C:", "$(B)", 0);

  // The selection first, then what it refers to, each once; the cycle
  // between B and C ends.
  QApplication::clipboard()->setText("plain text");
  PasteGlobalParameterAction paste(mainDoc(), QString(), nullptr);
  // Plain text on the clipboard lacks the program's own format, so there is nothing to paste.
  QVERIFY(!paste.isEnabled());
  CopyGlobalParameterAction copy(mainDoc(), {"A"}, nullptr);
  // Only A is selected. Its value brings in B and then C; the reference from C back to B adds
  // nothing, because B is already in the list.
  QCOMPARE(copy.names(), QStringList({"A", "B", "C"}));
  copy.trigger();
  QVERIFY(QApplication::clipboard()->mimeData()->hasFormat("application/x-vex-published-parameter_v3"));

  // What another copy of the program reads: the clipboard's bytes alone.
  const QByteArray payload =
      QApplication::clipboard()->mimeData()->data("application/x-vex-published-parameter_v3");
  // The originals are deleted so that finding the three names later proves that the paste created
  // them.
  parameters->deleteParameter("A");
  parameters->deleteParameter("B");
  parameters->deleteParameter("C");
  // A fresh object holding only the bytes replaces what the copy action put there, so the paste
  // cannot lean on anything kept in memory by the copy. The clipboard takes ownership of it, so it
  // is not deleted here.
  auto* foreign = new QMimeData;
  foreign->setData("application/x-vex-published-parameter_v3", payload);
  QApplication::clipboard()->setMimeData(foreign);
  // The action was built while the clipboard held plain text, so its state is brought up to date
  // before it is checked.
  paste.updateState();
  QVERIFY(paste.isEnabled());
  const int entries = history()->currentIndex();
  paste.trigger();
  // Three parameters arrive in one entry, so a single undo takes them all away again.
  QCOMPARE(history()->currentIndex(), entries + 1);
  for (const char* name : {"A", "B", "C"})
    QCOMPARE(parameters->getParameterKind(name), 0);
  // References travel as text and are not replaced by their values.
  QCOMPARE(parameters->parameterValue("A", 0), QString("$(B)/$(C)"));
  history()->undoLast();
  QCOMPARE(parameters->getParameterKind("A"), -1);
}

void TestObjectCommands::everyDefaultInOneForm()
{
  QTemporaryDir dir;
  DovApp app;
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  const QString check = dir.filePath("check.vxw");
  GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
  // LIMIT is added before the file is saved for comparison, so undoing the edit has to lead back
  // to a file that contains LIMIT with 7.
  parameters->addGlobalParameter("LIMIT", "GUI TEXT LIMIT Limit:", "7", 0);
  const QByteArray before = savedWorkspace(check);
  const int entries = history()->currentIndex();

  EditGlobalParametersAction edit(parameters, "LIMIT", nullptr);
  QVERIFY(edit.isEnabled());
  // Confirming without a change records nothing.
  DialogScript::push("guibuildertest", QVariantHash{{"LIMIT", "7"}});
  // The form is confirmed with 7, the value LIMIT already has, so no entry may appear.
  edit.trigger();
  QCOMPARE(history()->currentIndex(), entries);
  QCOMPARE(DialogScript::records().last().texts.contains("LIMIT"), true);

  // The action was built for LIMIT, but its form takes other user parameters too. Two values
  // change here within one entry.
  DialogScript::push("guibuildertest", QVariantHash{{"LIMIT", "9"}, {"SOURCE_DIR", "in"}});
  edit.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  // The index counts the entries done while their texts are numbered from 0, so the latest entry
  // is found at the index less one.
  QCOMPARE(history()->text(history()->currentIndex() - 1), QString("Edit User Parameter Default Values"));
  QCOMPARE(parameters->parameterValue("LIMIT", 0), QString("9"));
  QCOMPARE(parameters->parameterValue("SOURCE_DIR", 0), QString("in"));
  undoBackTo(before, check, entries);

  // The inactive marker is never written.
  QVERIFY(!edit.apply({{"LIMIT", "7"}}, {{"LIMIT", "<Unused>"}}));
}

void TestObjectCommands::datasetCommandsUndoToTheSavedFile()
{
  QTemporaryDir dir;
  DovApp app;
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  const QString check = dir.filePath("check.vxw");
  const QByteArray before = savedWorkspace(check);
  int entries = history()->currentIndex();

  // Rename, as F2 on the navigator's reader would.
  RenameDatasetAction rename(mainDoc(), "CSV_1", nullptr);
  // The label names the kind of dataset, so a reader's keyword gives Reader in the text.
  QCOMPARE(rename.text(), QString("&Rename Reader..."));
  DialogScript::push("query", QVariantHash{{"NAME", "districts"}});
  rename.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  QCOMPARE(mainDoc()->datasetName("CSV_1"), QString("districts"));
  undoBackTo(before, check, entries);

  // Drag above the other reader: one step, back to the old index on undo.
  const int index = mainDoc()->keywordIdx("CSV_1");
  // The true asks for a move up, that is, to a lower position among the keywords.
  MoveDatasetUpDownAction move(mainDoc(), "CSV_1", true, nullptr);
  move.trigger();
  QCOMPARE(mainDoc()->keywordIdx("CSV_1"), index - 1);
  // Each command is undone before the next one starts, so the index read at the beginning stays
  // right for the whole test.
  undoBackTo(before, check, entries);
  QCOMPARE(mainDoc()->keywordIdx("CSV_1"), index);

  // Disable from a menu: a plain entry naming what it does.
  QMenu menu;
  // Having a menu as its parent is what makes this a plain entry; the same action without one,
  // further down, is checkable. The menu also owns it and deletes it.
  auto* toggle = new EnableDisableDatasetAction(mainDoc(), QString("CSV_1"), &menu);
  QVERIFY(!toggle->isCheckable());
  QVERIFY(toggle->text().startsWith("Disable '"));
  toggle->trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  QCOMPARE(history()->text(history()->currentIndex() - 1), QString("Disable Reader"));
  QVERIFY(!mainDoc()->datasetEnabled("CSV_1"));
  // On the pop-up tool bar: checked while the dataset is disabled.
  DovRecordNode* zones = mainDoc()->recordNodeMgr()->getList(QString("CSV_1")).value(0);
  QVERIFY(zones);
  // This one is built from the id of a feature type on the canvas, not from the dataset's keyword,
  // and has to find the dataset through it.
  EnableDisableDatasetAction button(mainDoc(), zones->id(), nullptr);
  QVERIFY(button.isCheckable() && button.isChecked());
  QVERIFY(button.text().startsWith("Enable '"));
  undoBackTo(before, check, entries);
  // The undo changed the dataset behind the button, so its state is refreshed before it is read.
  button.updateState();
  QVERIFY(!button.isChecked());
}

void TestObjectCommands::viewSourceDataAndInspectCachesWithCtrlI()
{
  QTemporaryDir dir;
  DovApp app;
  // The reader's file, where the sample's folder parameter points.
  QVERIFY(QDir(dir.path()).mkpath("data"));
  QFile roads(dir.filePath("data/roads.lnf"));
  QVERIFY(roads.open(QIODevice::WriteOnly));
  roads.write("LINE 0 0 10 10\n");
  // Closing writes out what is still buffered, so the file is complete before the workspace is
  // opened.
  roads.close();
  openSampleCopy(app, dir, SampleWait::Active);
  if (QTest::currentTestFailed())
    return;
  DovMainWindow* window = DovApp::mainWindow();
  DovVisualizerManager* manager = window->visualizerManager();

  // Without caching and caches the inspect entry is hidden.
  DovTransformerNode* attributes = transformerNamed("AttributeManager");
  QVERIFY(attributes);
  // The factory hands over an action without a parent, so the pointer here is its only owner.
  std::unique_ptr<VisualizeAction> inspect(
      VisualizeAction::createForObjects(canvas(), {attributes->id()}, nullptr));
  QVERIFY(!inspect->isVisible());

  window->showVisualPreview();
  std::unique_ptr<VisualizeAction> view(
      VisualizeAction::createForDataset(mainDoc(), "LINEFILE_1", {}, nullptr));
  QCOMPARE(view->text(), QString("&View Source Data..."));
  QVERIFY(view->isEnabled());
  view->trigger();
  // The viewer shows the reader's own file, found beside the workspace.
  QTRY_VERIFY(!manager->controller()->datasets().isEmpty());
  QCOMPARE(manager->controller()->datasets().last().path, dir.filePath("data/roads.lnf"));

  // A caching run, then Ctrl+I on the canvas with the transformer selected.
  setCaching(true);
  // With caching on but no run yet, the entry is shown and disabled: inspecting is possible in
  // this mode, but there are no caches to inspect.
  inspect->updateState();
  QVERIFY(inspect->isVisible() && !inspect->isEnabled());
  window->runWorkspace();
  // The start is awaited before the end. Waiting only for the run to be over would succeed at once
  // if it had not begun yet.
  QVERIFY(QTest::qWaitFor([window] { return window->isTranslationRunning(); }, 5000));
  QVERIFY(QTest::qWaitFor([window] { return !window->isTranslationRunning(); }, 30000));
  inspect->updateState();
  QVERIFY(inspect->isEnabled());
  // The selection is emptied first, so the shortcut works on this transformer alone.
  canvas()->scene()->clearSelection();
  DovGraphicsItem* item = canvas()->sceneController()->itemForObject(attributes->id());
  QVERIFY(item);
  item->setSelected(true);
  canvas()->setFocus();
  // The key goes to the canvas and not to the action built above, which checks the canvas's own
  // shortcut. The ports may be shown a little later, so the next check polls.
  QTest::keyClick(canvas(), Qt::Key_I, Qt::ControlModifier);
  QTRY_VERIFY(!manager->shownPorts().isEmpty());
  QVERIFY(attributes->outputs().first()->isViewing());

  // The canvas's own Ctrl+I follows the caches as edits and runs change
  // them, reading only what each change touched: a move leaves it as it
  // is, and the caches going disable it without anyone asking it again.
  VisualizeAction* canvasWide = nullptr;
  // The canvas's own action is found among its children by mode. The action built earlier in this
  // test has no parent, so it cannot turn up here.
  for (VisualizeAction* action : canvas()->findChildren<VisualizeAction*>())
    if (action->mode() == VisualizeAction::CachedFeatures)
      canvasWide = action;
  QVERIFY(canvasWide);
  canvas()->scene()->clearSelection();
  // The state is settled before the spy is attached, so every change counted afterwards comes from
  // the edit that follows.
  canvasWide->updateState();
  QVERIFY(canvasWide->isVisible() && canvasWide->isEnabled());
  QSignalSpy changes(canvasWide, &QAction::changed);
  // Queued events are run after the move, so a count of 0 means that no change was waiting to be
  // delivered either.
  attributes->setPosition(attributes->position() + QPointF(40, 0));
  QCoreApplication::processEvents();
  QCOMPARE(changes.count(), 0);
  // No updateState call follows. The action has to notice by itself that the caches are gone, and
  // the check polls because this may take a turn of the event loop.
  mainDoc()->parent()->featureCacheManager->resetCache();
  QTRY_VERIFY(!canvasWide->isEnabled());
}

void TestObjectCommands::deploymentParameterLocalValues()
{
  QTemporaryDir dir;
  DovApp app;
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
  for (const char* name : {"STAGE", "REGION"}) {
    DeploymentParameterStruct deployed;
    deployed.name = name;
    deployed.value = QString("test/a-b c");
    parameters->addOrUpdateDeploymentParameter(deployed, true);
  }
  const QString check = dir.filePath("check.vxw");
  // Saved once both deployment parameters exist, so undoing leads back to parameters without local
  // values and not to a document without the parameters.
  const QByteArray before = savedWorkspace(check);
  const int entries = history()->currentIndex();
  QVERIFY(!DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(mainDoc(), "STAGE"));

  // No server is connected: the parameter is missing there, said on one line.
  DeploymentParameterLocalOverrideAction set(mainDoc(), "STAGE", nullptr);
  // The spaces in this text are non-breaking entities, which keeps a rich text label from wrapping
  // it.
  QVERIFY(set.serverValueDescription().endsWith(
      "Current&nbsp;Vessen&nbsp;Value:&nbsp;<i>Missing&nbsp;Parameter</i>"));
  DialogScript::push("query", 0);
  set.trigger();
  QCOMPARE(history()->currentIndex(), entries);
  DialogScript::push("query", QVariantHash{{"LocalValue", "prod"}});
  set.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  // Read with 2, the parameter gives its local value once it has one, ahead of the value it was
  // added with.
  QCOMPARE(parameters->parameterValue("STAGE", 2), QString("prod"));
  QVERIFY(DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(mainDoc(), "STAGE"));

  DeploymentParameterDeleteLocalOverrideAction remove(mainDoc(), "STAGE", nullptr);
  remove.trigger();
  QCOMPARE(history()->currentIndex(), entries + 2);
  QVERIFY(!DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(mainDoc(), "STAGE"));
  // Setting and removing the local value were separate entries, so it takes two undos to reach the
  // saved state.
  history()->undoLast();
  history()->undoLast();
  QCOMPARE(savedWorkspace(check), before);

  // All at once: one entry; names that are gone are skipped, none left no entry.
  DialogScript::push("query", QVariantHash{{"LocalValue", "eu"}});
  DeploymentParameterLocalOverrideAction(mainDoc(), "REGION", nullptr).trigger();
  // The index is taken after the local value is set, so the two checks below measure the delete
  // commands alone.
  const int withLocal = history()->currentIndex();
  DeploymentParameterDeleteAllLocalOverridesAction all(mainDoc(), {"REGION", "GONE"}, nullptr);
  all.trigger();
  QCOMPARE(history()->currentIndex(), withLocal + 1);
  QVERIFY(!DeploymentParameterDeleteLocalOverrideAction::hasLocalValue(mainDoc(), "REGION"));
  // With only an unknown name in the list nothing is left to delete, and the index must stay where
  // the last command put it.
  DeploymentParameterDeleteAllLocalOverridesAction none(mainDoc(), {"GONE"}, nullptr);
  none.trigger();
  QCOMPARE(history()->currentIndex(), withLocal + 1);
}

void TestObjectCommands::connectionReplacedInEveryUsage()
{
  QTemporaryDir dir;
  DovApp app;
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  GlobalParameterMgr* parameters = mainDoc()->globalParameterMgr();
  parameters->addGlobalParameter("DB", "GUI TEXT DB Database:", "Roads Database", 0);
  parameters->addGlobalParameter("DB2", "GUI TEXT DB2 Database:", "Roads Database", 0);
  // Each usage names the owner of the parameter, the document and the parameter. Two usages of one
  // connection show that the swap covers the whole list.
  const QList<DovParameterOwnerEntry> usages{{parameters, mainDoc(), "DB"}, {parameters, mainDoc(), "DB2"}};
  SwapNamedConnectionAction swap(mainDoc(), usages, true, "Roads Database", nullptr);
  // Databases only; one whose credentials cannot be read is not offered.
  const QStringList offered = swap.replacements();
  QVERIFY(offered.contains("Roads Replica"));
  // The connection being replaced is left out of its own replacements.
  QVERIFY(!offered.contains("Roads Database") && !offered.contains("Publishing Server"));
  const int entries = history()->currentIndex();
  DialogScript::push("query", QVariantHash{{"CHOICEMAC", "Roads Replica"}});
  swap.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  QCOMPARE(parameters->parameterValue("DB", 0), QString("Roads Replica"));
  QCOMPARE(parameters->parameterValue("DB2", 0), QString("Roads Replica"));
  history()->undoLast();
  // The second usage is checked after one undo, which shows that the entry covers both.
  QCOMPARE(parameters->parameterValue("DB2", 0), QString("Roads Database"));

  // A dataset that carries its settings itself is offered a connection;
  // without datasets there is nothing to offer.
  ExposeNamedConnectionAction use(mainDoc(), {"CSV_1"}, nullptr);
  QCOMPARE(use.text(), QString("Use Connection..."));
  QVERIFY(use.usesConnectionForm());
  QVERIFY(!ExposeNamedConnectionAction(mainDoc(), {}, nullptr).isVisible());

  // The main window hands the connection names on after its thread read
  // them, and again when the navigator's refresh asks.
  // The navigator's connection rows follow at once: its tree is brought up
  // to date once the names are in.
  DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
  DovWorkspaceDocumentView* tree = navigator->currentView();
  QVERIFY(tree);
  // Any refresh still pending is done before the spies exist, so the updates they count come from
  // the removal below.
  navigator->flushRefresh();
  // Both spies are attached before the connection is removed, so that no signal can slip by
  // unseen.
  QSignalSpy handed(DovApp::mainWindow(), &DovMainWindow::namedConnectionListsChanged);
  QSignalSpy updated(tree->documentModel(), &DovWorkspaceDocumentModel::updateFinished);
  NamedConnectionMgr::instance()->removeNamedConnection("Roads Replica");
  QVERIFY(handed.wait(5000));
  navigator->flushRefresh();
  QVERIFY(updated.count() > 0);
}

// Tools > Options, its database connection page: F2 on a connection, a new
// name, Enter. The manager knows the new name and the navigator's rows are
// rebuilt from it; a taken name is refused and the old one shown again.
void TestObjectCommands::connectionRenamedInOptions()
{
  QTemporaryDir dir;
  DovApp app;
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  DovMainWindow* window = DovApp::mainWindow();
  QAction* options = nullptr;
  // Opening the menu would emit this signal. Emitting it by hand gives the menu the chance to
  // bring its entries up to date before they are searched.
  emit window->toolsMenu()->aboutToShow();
  for (QAction* action : window->toolsMenu()->actions())
    if (action->text() == "VEX &Options...")
      options = action;
  QVERIFY(options);
  DovNavigatorView* navigator = window->navigatorView();
  DovWorkspaceDocumentView* tree = navigator->currentView();
  QVERIFY(tree);
  navigator->flushRefresh();
  QSignalSpy handed(window, &DovMainWindow::namedConnectionListsChanged);
  QSignalSpy updated(tree->documentModel(), &DovWorkspaceDocumentModel::updateFinished);

  // Renames a row the way a user would. It returns false when the row is missing or when F2 opens
  // no editor. The old name is selected first so that typing replaces it, and Return commits the
  // edit.
  auto rename = [](QTreeWidget* list, const QString& from, const QString& to) {
    const QList<QTreeWidgetItem*> found = list->findItems(from, Qt::MatchExactly, 0);
    if (found.isEmpty())
      return false;
    list->setCurrentItem(found.first(), 0);
    list->setFocus();
    QTest::keyClick(list, Qt::Key_F2);
    auto* editor = list->findChild<QLineEdit*>();
    if (!editor)
      return false;
    editor->selectAll();
    QTest::keyClicks(editor, to);
    QTest::keyClick(editor, Qt::Key_Return);
    return true;
  };
  QStringList shown;
  platform::seams::DialogAnswer answer;
  answer.kind = "options";
  // Runs while the dialog is open, inside the trigger call below. It captures locals by reference,
  // which holds because the trigger returns before they go out of scope.
  answer.callback = [&](QObject* dialog) -> QVariant {
    auto* page = dialog->findChild<QVEXNamedConnectionPage*>("databaseConnections");
    if (!page)
      return 0;
    // The dialog is really shown and awaited, since keyboard focus and the inline editor need a
    // window on screen.
    static_cast<QWidget*>(dialog)->show();
    if (!QTest::qWaitForWindowExposed(static_cast<QWidget*>(dialog)))
      return 0;
    rename(page->list(), "Roads Replica", "Roads Mirror");
    // Taken, whatever the case.
    rename(page->list(), "Roads Mirror", "roads database");
    // Pending events run before the rows are read, so a refused name has had time to give way to
    // the old one.
    QCoreApplication::processEvents();
    for (int i = 0; i < page->list()->topLevelItemCount(); ++i)
      shown << page->list()->topLevelItem(i)->text(0);
    // An optional picture of the page, taken only when this variable names a folder. The rows have
    // been read by then, so it does not affect the checks.
    if (qEnvironmentVariableIsSet("VEX_DIALOG_SHOTS")) {
      auto* tabs = static_cast<QWidget*>(dialog)->findChild<QTabWidget*>("optionsPages");
      tabs->setCurrentWidget(page);
      tabs->resize(640, 320);
      tabs->grab().save(qEnvironmentVariable("VEX_DIALOG_SHOTS") + "/connection-options.png");
    }
    // This is the answer that cancels the dialogs in the other tests. The new name is still
    // expected afterwards, so a rename takes effect when it is typed and not when the dialog is
    // confirmed.
    return 0;
  };
  DialogScript::push(answer);
  options->trigger();
  // If the page was missing or the window never appeared, the list is empty and the first check
  // fails here.
  QVERIFY(shown.contains("Roads Mirror") && !shown.contains("Roads Replica"));
  QVERIFY(!shown.contains("roads database"));
  const QStringList names = NamedConnectionMgr::instance()->getNamedConnections();
  QVERIFY(names.contains("Roads Mirror") && !names.contains("Roads Replica"));
  // The signal may already have come while the dialog was open. Waiting alone would then need a
  // second one, so the count is looked at first.
  QVERIFY(handed.count() > 0 || handed.wait(5000));
  navigator->flushRefresh();
  QVERIFY(updated.count() > 0);
}

void TestObjectCommands::connectionRuntimeOrder()
{
  QTemporaryDir dir;
  DovApp app;
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  DovTransformerNode* attributes = transformerNamed("AttributeManager");
  DovTransformerNode* logger = transformerNamed("Logger");
  QVERIFY(attributes && logger);
  DovFeatPort* output = attributes->outputs().first();
  // One connection: nothing to order.
  QVERIFY(!SetLinkOrderAction(mainDoc(), output->id(), nullptr).isVisible());
  // A second connection from the same output port gives it an order to change. The new one comes
  // after the existing one.
  DovFeatLink* second = mainDoc()->addFeatureLink(output, logger->inputs().first(), 0, true, -1, true);
  QVERIFY(second);
  // The id is kept instead of the pointer, so the comparison after the undo does not depend on the
  // link object.
  const DovObjectID first = output->connectedFeatureLinks().first()->id();
  // Built from a connection, it orders the connection's source port.
  SetLinkOrderAction order(mainDoc(), second->id(), nullptr);
  QVERIFY(order.isVisible());
  QCOMPARE(order.portId(), output->id());
  QCOMPARE(SetLinkOrderAction::rowLabel(second), QString("AttributeManager -> Logger"));
  const int entries = history()->currentIndex();
  // OK without moving records nothing.
  DialogScript::push("dialog", 1);
  // The scripted 1 confirms the dialog with its rows as they were.
  order.trigger();
  QCOMPARE(history()->currentIndex(), entries);
  platform::seams::DialogAnswer answer;
  answer.kind = "dialog";
  answer.value = 1;
  // Changes the dialog's list before the answer 1 confirms it. With two rows, moving row 1 to 0
  // turns first, second into second, first. The empty result leaves the scripted value as the
  // answer.
  answer.callback = [](QObject* dialog) {
    QStringListModel* rows = static_cast<QVEXSetStringListOrderDlg*>(dialog)->model(0);
    QStringList list = rows->stringList();
    list.move(1, 0);
    rows->setStringList(list);
    return QVariant();
  };
  DialogScript::push(answer);
  order.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  QCOMPARE(output->connectedFeatureLinks().first()->id(), second->id());
  history()->undoLast();
  // Undoing puts the original connection back in front.
  QCOMPARE(output->connectedFeatureLinks().first()->id(), first);
}

void TestObjectCommands::featureTypesToReadFixedOrAtRunTime()
{
  QTemporaryDir dir;
  DovApp app;
  openSampleCopy(app, dir, SampleWait::Settled);
  if (QTest::currentTestFailed())
    return;
  const QString check = dir.filePath("check.vxw");
  const QByteArray before = savedWorkspace(check);
  const int entries = history()->currentIndex();
  DatasetMgr* zones = mainDoc()->datasetMgr("CSV_1");
  QVERIFY(zones);
  ModifyFeatureTypeListAction modify(mainDoc(), zones, "FEATURE_TYPES", nullptr);

  // Cancel changes nothing and records nothing.
  DialogScript::push("featuretypestoread", 0);
  modify.trigger();
  QCOMPARE(history()->currentIndex(), entries);
  // The dialog has to open with the dataset's current feature type checked. This is read from what
  // was recorded about the dialog, as cancelling leaves no other trace.
  QCOMPARE(DialogScript::records().last().extra.value("checked").toStringList(), QStringList{"zones"});

  // Worked out at run time: one entry, undone to the saved file.
  DialogScript::push("featuretypestoread", QVariantHash{{"dynamic", true}});
  modify.trigger();
  QCOMPARE(history()->currentIndex(), entries + 1);
  // Run time mode shows in two places, the type of the parameter and the flag on the dataset. Both
  // must change together, here and on the way back.
  QCOMPARE(zones->parameterType("FEATURE_TYPES").getType(), DatasetMgr::kDynamicGuiTypeFeatureTypesToRead);
  QVERIFY(zones->autoDynamicList);
  // Back to a fixed list of the names checked.
  DialogScript::push("featuretypestoread", QVariantHash{{"dynamic", false}, {"names", QStringList{"zones"}}});
  modify.trigger();
  QCOMPARE(history()->currentIndex(), entries + 2);
  QVERIFY(zones->parameterType("FEATURE_TYPES").getType() != DatasetMgr::kDynamicGuiTypeFeatureTypesToRead);
  QVERIFY(!zones->autoDynamicList);
  QCOMPARE(zones->parameterValue("FEATURE_TYPES", 0), QString("zones"));
  // Two entries were made. One is undone here and the helper undoes the other, after which the
  // file must match the one saved at the start.
  history()->undoLast();
  undoBackTo(before, check, entries);
}

// The test class is declared in this source file, so its generated meta-object code has to be
// included after it; the slots could not be found and run without it.
QTEST_MAIN(TestObjectCommands)
#include "tst_objcmds.moc"
