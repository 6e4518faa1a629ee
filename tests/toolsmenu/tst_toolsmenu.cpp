// The Tools menu of the running program with a copy of the sample
// workspace: every entry built here with its text, identifier and enable
// rule; removals and header edits as single history entries whose undo and
// redo restore the dump; the options' bookmark palette and connection style
// updates; the test-environment tools.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovgraphicstextitem.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovsuperdocview.h"
#include "dovtoolsvexoptionsaction.h"
#include "sampleprogram.h"
#include "testenv_dovtoolsdumpworkspaceinjsonaction.h"

#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexaction.h"
#include "qvexext/qvexcombobox.h"
#include "seams/seamstest.h"
#include "uiserverrest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using platform::seams::DialogScript;

namespace {

// The entry just done sits one before the current index. It needs at least one entry that is not
// undone; at index 0 it would ask for entry -1.
QString lastText() { return history()->text(history()->currentIndex() - 1); }
// The model's dump without the history's own lines.
QString dump() { return dovDumpWithoutHistory(*superDoc()); }
QString header() { return mainDoc()->headerMgr()->headerText(); }

// The menu is found by object name, so a changed or translated title does not matter. Without a
// main menu of that name the result is null, which toolsActions() turns into an empty list.
QMenu* toolsMenu()
{
  for (QAction* action : DovApp::mainWindow()->menuBar()->actions())
    if (action->menu() && action->menu()->objectName() == "ToolsMenu")
      return action->menu();
  return nullptr;
}

// Every action of the Tools menu and its submenus, in menu order.
QList<QAction*> toolsActions(QMenu* menu = toolsMenu())
{
  QList<QAction*> all;
  if (!menu)
    return all;
  for (QAction* action : menu->actions()) {
    // A submenu is replaced by its entries at the place where it stands; the action that opens it
    // is not in the list, and separators are left out.
    if (action->menu())
      all << toolsActions(action->menu());
    else if (!action->isSeparator())
      all << action;
  }
  return all;
}

// The text matters where two entries share one identifier, as with "ToolsDeleteDeploymentParams".
// Without a text the first match in menu order is returned.
QAction* toolsAction(const QString& id, const QString& text = QString())
{
  for (QAction* action : toolsActions())
    if (action->objectName() == id && (text.isEmpty() || action->text() == text))
      return action;
  return nullptr;
}

// The last record of a kind of modal call.
platform::seams::DialogRecord lastRecord(const QString& kind)
{
  const QList<platform::seams::DialogRecord> records = DialogScript::records();
  // Walks from the newest record back. If there is none of that kind, an empty record comes back,
  // so the caller's comparison of the title fails instead of reading past the list.
  for (auto it = records.crbegin(); it != records.crend(); ++it)
    if (it->kind == kind)
      return *it;
  return {};
}

// Modal calls are answered from the script, so a test pushes its answers before calling this; the
// action has finished with them when it returns.
void trigger(const QString& id)
{
  QAction* action = toolsAction(id);
  // A failed check leaves only this helper; the calling test records the failure but goes on with
  // its next line.
  QVERIFY2(action, qPrintable(id));
  // The menu is not opened here, so nothing else has refreshed the entry. QAction::trigger() does
  // nothing on a disabled action, and an outdated state would make the call silently useless.
  if (auto* vex = qobject_cast<QVEXAction*>(action))
    vex->updateState();
  action->trigger();
}

} // namespace

// The tests follow one pattern: open a copy of the sample, queue the answers for the dialogs,
// trigger an entry by its identifier, then compare the history, the dump and the records of the
// dialogs shown.
class TestToolsMenu : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  // The folder belongs to the test object, so it outlives each DovApp and is removed when the
  // whole run ends. The tests share it and must not expect it to be empty.
  void openSample(DovApp& app) { openSampleCopy(app, m_dir); }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    // The settings must be in place before a test builds its DovApp, which is why they are set
    // here and not after the program has started.
    DovSettingsMgr::setHideTour(true);
    DovSettingsMgr::setShowStartPage(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup()
  {
    // cleanup() also runs after a failed test, so testEnvironmentTools() cannot leave the switch
    // on for the tests after it, wherever it stopped.
    ui::core::SettingsManager::instance()->testEnvironment = false;
    VEX_SEAMS_CHECK();
  }

  // The rows hold the exact visible strings, "&" marks included. An empty shortcut or status tip
  // means that the action must have none.
  void entries_data()
  {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("shortcut");
    QTest::newRow("unattached") << "ToolsRemoveUnattached"
                                << "&Unattached..."
                                << "Remove Unattached"
                                << "Remove all objects that are not connected"
                                << "";
    QTest::newRow("inspectors") << "ToolsRemoveInspectors"
                                << "&Inspectors..."
                                << "Remove Inspectors..."
                                << "Remove all Inspector transformers"
                                << "";
    QTest::newRow("loggers") << "ToolsRemoveLoggers"
                             << "&Loggers..."
                             << "Remove Loggers..."
                             << "Remove all Logger transformers"
                             << "";
    QTest::newRow("compare") << "FileCompare"
                             << "Compar&e Workspaces..."
                             << "Select existing workspaces for comparison"
                             << "Select existing workspaces for comparison"
                             << "Ctrl+Alt+C";
    QTest::newRow("header") << "ToolsEditHeader"
                            << "Edit &Header..."
                            << "Edit Header"
                            << "Edit the workspace header"
                            << "";
    QTest::newRow("coordinate systems") << "ToolsBrowseCoordinateSystems"
                                        << "&Browse Coordinate Systems..."
                                        << "Browse Coordinate Systems"
                                        << "Browse all coordinate systems"
                                        << "";
    QTest::newRow("transformations") << "ToolsBrowseTransformations"
                                     << "Browse Geographic Trans&formations..."
                                     << "Browse Geographic Transformations"
                                     << "Browse all geographic transformations"
                                     << "";
    QTest::newRow("formats") << "ToolsBrowseReadersAndWriters"
                             << "Browse R&eaders and Writers..."
                             << "Browse Readers and Writers"
                             << "Browse all readers and writers"
                             << "";
    QTest::newRow("purge") << "ToolsPurgeTemporaryFiles"
                           << "Purge &Temporary Files"
                           << "Purge Temporary Files"
                           << "Purge undeleted temporary Dovel-related files"
                           << "";
    QTest::newRow("reload transformers") << "ReloadTransformers"
                                         << "Reload Transformers"
                                         << "Reload Transformers"
                                         << "Reload Transformers"
                                         << "Ctrl+Shift+R";
    // The one row without a status tip. The entry itself is hidden without a drop-in folder, as
    // enableRules() checks, but it can still be looked up in the menu.
    QTest::newRow("reload resources") << "ReloadResources"
                                      << "Reload Resources"
                                      << "Reload Resources"
                                      << ""
                                      << "Ctrl+Alt+Shift+R";
    QTest::newRow("lookrin") << "ToolsLaunchInspector"
                             << "VEX &Lookrin..."
                             << "Launch VEX Lookrin"
                             << "Launch the VEX Lookrin"
                             << "";
    QTest::newRow("options") << "ToolsVEXOptions"
                             << "VEX &Options..."
                             << "VEX Options"
                             << "Edit options for VEX applications"
                             << "Ctrl+,";
  }
  void entries()
  {
    QFETCH(QString, id);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(QString, shortcut);
    DovApp app;
    openSample(app);
    // A failed check inside the helper ends only the helper, so the test asks for the result here
    // before it uses a workspace that may not be open.
    if (QTest::currentTestFailed())
      return;
    QAction* action = toolsAction(id);
    QVERIFY2(action, qPrintable(id));
    QCOMPARE(action->text(), text);
    // An action without a tool tip of its own shows its text.
    if (!toolTip.isEmpty())
      QCOMPARE(action->toolTip(), toolTip);
    QCOMPARE(action->statusTip(), statusTip);
    // The portable form gives "Ctrl+Alt+C" on every platform; the native form would differ on
    // macOS and could be translated.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
  }

  // The removal and header entries follow the start page and the canvas's
  // lock; the galleries are always on; compare and reload transformers
  // are off while a translation runs.
  void enableRules_data()
  {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<bool>("workspaceTools");
    QTest::addColumn<bool>("runTools");
    QTest::newRow("canvas") << "canvas" << true << true;
    QTest::newRow("start page") << "start page" << false << true;
    QTest::newRow("locked canvas") << "locked" << false << true;
    // The two groups are independent: a running translation switches off compare and reload but
    // leaves the removals and the header edit on. The start page and the lock do the opposite.
    QTest::newRow("translation running") << "running" << true << false;
  }
  void enableRules()
  {
    QFETCH(QString, situation);
    QFETCH(bool, workspaceTools);
    QFETCH(bool, runTools);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    // The "canvas" row matches none of the branches and checks the state right after the sample
    // was opened.
    DovMainWindow* window = DovApp::mainWindow();
    if (situation == "start page")
      window->tabWidget()->showStartPage(true);
    else if (situation == "locked")
      canvas()->setLocked(true);
    else if (situation == "running")
      window->setTranslationRunning(true);
    // Opening the menu and its Remove submenu refreshes their entries.
    emit toolsMenu()->aboutToShow();
    // The submenu has a signal of its own, so refreshing the Tools menu alone would leave the
    // Remove entries as they were. Emitting the signals avoids popping up real menus.
    for (QAction* entry : toolsMenu()->actions())
      if (entry->menu())
        emit entry->menu()->aboutToShow();
    for (const char* id :
         {"ToolsRemoveUnattached", "ToolsRemoveInspectors", "ToolsRemoveLoggers", "ToolsEditHeader"})
      QVERIFY2(toolsAction(id)->isEnabled() == workspaceTools, qPrintable(id));
    for (const char* id : {"FileCompare", "ReloadTransformers"})
      QVERIFY2(toolsAction(id)->isEnabled() == runTools, qPrintable(id));
    QVERIFY(toolsAction("ToolsBrowseCoordinateSystems")->isEnabled());
    QVERIFY(toolsAction("ToolsBrowseTransformations")->isEnabled());
    // No drop-in folder: Reload Resources stays hidden.
    QVERIFY(!toolsAction("ReloadResources")->isVisible());
    window->setTranslationRunning(false);
  }

  // Two unattached nodes with one name are two lines, both removed in one
  // entry; a bookmark is never listed.
  void removeUnattached()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    // New nodes without any connection are what the entry looks for. Giving both the same name
    // means that their lines can differ only by the identifier in brackets.
    DovTransformerNode* first = mainDoc()->addTransformer("Creator", -1, true, false);
    DovTransformerNode* second = mainDoc()->addTransformer("Creator", -1, true, false);
    QVERIFY(first && second);
    first->setName("Twin");
    second->setName("Twin");
    DovBookmarkNode* bookmark = mainDoc()->addBookmark();
    bookmark->setName("Lonely Bookmark");
    // Adding and naming the nodes is set-up. Clearing the history here lets the test expect
    // exactly one entry, and the dump taken next is the state that undo must restore.
    history()->reset();
    const QString before = dump();

    const QString firstLine = QString("Twin (%1)").arg(first->id());
    const QString secondLine = QString("Twin (%1)").arg(second->id());
    // The identifiers are read while the nodes exist; after the removal the test asks the document
    // by identifier and no longer uses the pointers.
    const DovObjectID firstId = first->id();
    const DovObjectID secondId = second->id();
    DialogScript::push("selection", QStringList{firstLine, secondLine});
    trigger("ToolsRemoveUnattached");
    const platform::seams::DialogRecord selection = lastRecord("selection");
    QCOMPARE(selection.title, QString("Remove Unattached Nodes"));
    const QStringList offered = selection.extra.value("items").toStringList();
    QVERIFY(offered.contains(firstLine) && offered.contains(secondLine));
    QVERIFY(!offered.contains("Lonely Bookmark"));
    // Everything offered is ticked beforehand, so accepting the dialog unchanged would remove all
    // the listed nodes, including those of the sample itself.
    QCOMPARE(selection.extra.value("selected").toStringList().size(), offered.size());

    QCOMPARE(history()->count(), 1);
    QCOMPARE(lastText(), QString("Remove Unattached Nodes"));
    QVERIFY(!mainDoc()->nodeWithID(firstId) && !mainDoc()->nodeWithID(secondId));
    const QString after = dump();
    // Comparing whole dumps, not just the two nodes, also catches anything else that the removal
    // or its undo changed in the workspace.
    history()->undoLast();
    QCOMPARE(dump(), before);
    history()->redoLast();
    QCOMPARE(dump(), after);

    // Nothing chosen: nothing removed, no entry.
    history()->undoLast();
    // An empty list means the dialog was accepted with nothing ticked, which is not the same as a
    // cancel; the scripted answer for a cancel is false.
    DialogScript::push("selection", QStringList{});
    trigger("ToolsRemoveUnattached");
    // The index is tested and not the count, since the entry undone just above may still be
    // waiting for a redo.
    QCOMPARE(history()->currentIndex(), 0);
    QCOMPARE(dump(), before);
  }

  // Three Loggers go in one entry; undo brings all three back.
  void removeLoggers()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    // Two Loggers are added, and the count below has to be 3, so the sample must contain one
    // itself. A changed sample breaks that check first.
    QVERIFY(mainDoc()->addTransformer("Logger", -1, true, true));
    QVERIFY(mainDoc()->addTransformer("Logger", -1, true, true));
    history()->reset();
    const QString before = dump();
    int loggers = 0;
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      loggers += node->transformerTypeName() == "Logger";
    QCOMPARE(loggers, 3);
    // The answer true accepts the dialog as it is shown, so the Loggers ticked beforehand are the
    // ones removed.
    DialogScript::push("selection", true);
    trigger("ToolsRemoveLoggers");
    QCOMPARE(lastRecord("selection").title, QString("Remove Logger Transformers"));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(lastText(), QString("Remove Logger Transformers"));
    for (DovTransformerNode* node : mainDoc()->transformerNodes())
      QVERIFY(node->transformerTypeName() != "Logger");
    const QString after = dump();
    history()->undoLast();
    QCOMPARE(dump(), before);
    history()->redoLast();
    QCOMPARE(dump(), after);

    // No Inspector: an information box, nothing else.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    trigger("ToolsRemoveInspectors");
    QCOMPARE(lastRecord("messagebox").texts.value(0), QString("No Inspector transformers found."));
    // Still the one entry from the Loggers: looking for Inspectors and finding none must not touch
    // the history.
    QCOMPARE(history()->count(), 1);
  }

  // Each accepted edit is one entry "Edit Workspace Header" holding its own
  // pair of texts; trailing empty lines go, a cancel changes nothing.
  void editHeader()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    // Opening the dialog writes the macros into the header first; the
    // state to come back to is the one the dialog shows.
    mainDoc()->writeMacrosToHeader();
    // Taken after the macros were written. With an earlier dump the comparison after two undos
    // would fail, because undo goes back to the text the dialog showed and not to the one before
    // the macros.
    const QString start = dump();

    // The text starts with one empty line and ends with several; the lines read back below hold
    // just the one with content.
    DialogScript::push("code", QString("\nFIRST_LINE one\n\n\n"));
    trigger("ToolsEditHeader");
    // The record is copied now because lastRecord() returns the newest one, and the next edit adds
    // another. Its first text is what the dialog started with, needed for the undo check.
    const platform::seams::DialogRecord firstPrompt = lastRecord("code");
    QCOMPARE(firstPrompt.title, QString("Workspace Header"));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(lastText(), QString("Edit Workspace Header"));
    QCOMPARE(mainDoc()->headerMgr()->lines(QString()), QStringList{"FIRST_LINE one"});

    DialogScript::push("code", QString("SECOND_LINE two"));
    trigger("ToolsEditHeader");
    const platform::seams::DialogRecord secondPrompt = lastRecord("code");
    QCOMPARE(history()->count(), 2);
    // The dialog's text replaces the whole header; the first line is gone and not added to.
    QCOMPARE(mainDoc()->headerMgr()->lines(QString()), QStringList{"SECOND_LINE two"});
    const QString secondHeader = header();
    const QString afterSecond = dump();

    // Each undo restores the text its own dialog started from.
    history()->undoLast();
    // Compared with the text of the second dialog, not with the string pushed for the first edit,
    // because undo restores exactly what the dialog was opened with.
    QCOMPARE(header(), secondPrompt.texts.value(0));
    QCOMPARE(mainDoc()->headerMgr()->lines(QString()), QStringList{"FIRST_LINE one"});
    history()->undoLast();
    QCOMPARE(header(), firstPrompt.texts.value(0));
    QCOMPARE(dump(), start);
    // Two undos were made, so two redos are needed to get back to the state after the second edit.
    history()->redoLast();
    history()->redoLast();
    QCOMPARE(header(), secondHeader);
    QCOMPARE(dump(), afterSecond);

    // Accepting the unchanged text still records the edit; cancelling does not.
    DialogScript::push("code", true);
    // Here true accepts the dialog without changing its text. The count goes from 2 to 3 although
    // the lines stay the same.
    trigger("ToolsEditHeader");
    QCOMPARE(history()->count(), 3);
    QCOMPARE(mainDoc()->headerMgr()->lines(QString()), QStringList{"SECOND_LINE two"});
    DialogScript::push("code", false);
    trigger("ToolsEditHeader");
    QCOMPARE(history()->count(), 3);
  }

  // One question before any bookmark changes; its answer holds for every
  // custom colour alike, named or not. Palette names always follow.
  void bookmarkPalette_data()
  {
    QTest::addColumn<bool>("overwrite");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
  }
  void bookmarkPalette()
  {
    QFETCH(bool, overwrite);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    // All three bookmarks get the same colour and differ only in the name: one that the palette
    // does not have, none at all, and "Green", which the palette has.
    const ui::core::Colour<int> custom = ui::core::Colour<int>::fromString("1,2,3");
    DovBookmarkNode* named = mainDoc()->addBookmark();
    named->setColour(custom, "Gone");
    DovBookmarkNode* unnamed = mainDoc()->addBookmark();
    unnamed->setColour(custom, QString());
    DovBookmarkNode* palette = mainDoc()->addBookmark();
    palette->setColour(custom, "Green");

    // One answer is queued for two bookmarks with custom colours; the count of questions below
    // must stay at 1.
    DialogScript::push("messagebox", int(overwrite ? QMessageBox::Yes : QMessageBox::No));
    DovToolsVEXOptionsAction::applyBookmarkPalette();
    int questions = 0;
    for (const auto& record : DialogScript::records())
      questions += record.title == "Apply Bookmark Palette";
    QCOMPARE(questions, 1);
    QCOMPARE(palette->colourName(), QString("Green"));
    // The name decides here: "Green" keeps its name and takes the palette's colour, whatever the
    // answer was.
    QVERIFY(!(palette->colour() == custom));
    for (DovBookmarkNode* bookmark : {named, unnamed}) {
      // With Yes the custom colour has to be gone, with No it has to be still there, the same for
      // both bookmarks.
      QCOMPARE(bookmark->colour() == custom, !overwrite);
      // After No the name is still empty or "Gone". After Yes it must be neither, which means that
      // each bookmark has taken on another name along with the colour.
      QCOMPARE(bookmark->colourName().isEmpty() || bookmark->colourName() == "Gone", !overwrite);
    }
  }

  // A deleted style in use asks once per name; yes resets its connections.
  void connectionStyles()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    // Needs three links: two share one missing style and the third has another, so questions per
    // link (3) and per name (2) can be told apart.
    const QList<DovFeatLink*> links = mainDoc()->featureLinks();
    QVERIFY(links.size() >= 3);
    links[0]->setLinkStyleName("Removed A");
    links[1]->setLinkStyleName("Removed A");
    links[2]->setLinkStyleName("Removed B");
    // The answers are used in order, Yes for the first question and No for the second. The checks
    // below therefore also expect "Removed A" to be asked about before "Removed B".
    DialogScript::push("messagebox", int(QMessageBox::Yes));
    DialogScript::push("messagebox", int(QMessageBox::No));
    DovToolsVEXOptionsAction::upgradeConnectionStyles();
    int questions = 0;
    for (const auto& record : DialogScript::records())
      questions += record.title == "Connection Style Removed";
    QCOMPARE(questions, 2);
    const QString fallback = ui::core::SettingsManager::instance()->getDefaultLinkStyle().name;
    // One Yes resets both links of that name to the default style, while the link answered with No
    // keeps its name although the style no longer exists.
    QCOMPARE(links[0]->linkStyleName(), fallback);
    QCOMPARE(links[1]->linkStyleName(), fallback);
    QCOMPARE(links[2]->linkStyleName(), QString("Removed B"));
  }

  // The options entry opens the dialog on page 0; each apply updates.
  void optionsApply()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovBookmarkNode* bookmark = mainDoc()->addBookmark();
    bookmark->setColour(ui::core::Colour<int>::fromString("1,2,3"), "Gone");
    // The palette setting changes while the dialog is open.
    platform::seams::DialogAnswer answer;
    answer.kind = "options";
    answer.value = 1;
    // Runs in place of the user while the options dialog is open, so the setting changes between
    // the opening and the apply. Returning 1 stands for accepting the dialog.
    answer.callback = [](QObject*) {
      ui::core::SettingsManager::instance()->setValue(ui::core::kValue, "Bookmark Palette", "Other");
      return QVariant(1);
    };
    DialogScript::push(answer);
    // The apply asks about the custom colour, so this answer must be queued as well before the
    // entry is triggered.
    DialogScript::push("messagebox", int(QMessageBox::Yes));
    trigger("ToolsVEXOptions");
    QCOMPARE(lastRecord("options").extra.value("page").toInt(), 0);
    // "Gone" can only disappear if the apply went on to the bookmarks, since nothing else in this
    // test changes the name.
    QVERIFY(bookmark->colourName() != "Gone");
  }

  // "Search the workspace in the Navigator panel" unticked in Tools >
  // Options hides the navigator's search box at once and clears the
  // document's search; ticked again, the box is back, empty.
  void optionsEmbeddedSearchTakesEffectAtOnce()
  {
    DovApp app;
    // Set before the sample is opened, so the search box is there from the start and the first
    // pass of the loop has something to hide.
    DovSettingsMgr::setEmbeddedWorkspaceSearch(true);
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    QVERIFY(navigator);
    QVEXComboBox* box = navigator->searchBox();
    QTRY_VERIFY(box->isVisible());
    QTest::keyClicks(box->lineEdit(), "roads");
    // Waits until the typed text has reached the document. Without it the later check for an empty
    // search could pass simply because no search had started.
    QTRY_VERIFY(!mainDoc()->searchString(false).isEmpty());
    // Off comes first, while "roads" is still in the box; on comes second and shows that the old
    // text does not return.
    for (bool on : {false, true}) {
      platform::seams::DialogAnswer answer;
      answer.kind = "options";
      // Becomes true only if the tick box was found, stood in the other state and changed. A
      // renamed box or a tick that was already right fails the test instead of passing unnoticed.
      bool clicked = false;
      answer.callback = [&clicked, on](QObject* dialog) {
        auto* tick = dialog->findChild<QCheckBox*>("embeddedSearch");
        if (tick && tick->isChecked() != on) {
          tick->click();
          clicked = tick->isChecked() == on;
        }
        return QVariant(1);
      };
      DialogScript::push(answer);
      trigger("ToolsVEXOptions");
      QVERIFY(clicked);
      QCOMPARE(DovSettingsMgr::getEmbeddedWorkspaceSearch(), on);
      // Checked without waiting, unlike the first look at the box above: the change has to be
      // complete when the dialog's action returns.
      QCOMPARE(box->isVisible(), on);
      QVERIFY(mainDoc()->searchString(false).isEmpty());
      QVERIFY(box->currentText().isEmpty());
    }
  }

  // Fonts chosen in Tools > Options reach the text already on the canvas:
  // titles take the workspace font (keeping their weight and the height of
  // their box), notes the annotation font.
  void optionsFontsReachTheCanvasText()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    DovGraphicsTextItem* title = nullptr;
    DovGraphicsTextItem* note = nullptr;
    // The items are told apart by content: the rich text is the note, and the plain text "Clipper"
    // is the title of a node. The sample must contain both.
    for (QGraphicsItem* item : canvas()->scene()->items()) {
      auto* text = dynamic_cast<DovGraphicsTextItem*>(item);
      if (text && text->isRichText())
        note = text;
      else if (text && text->fullText() == QStringLiteral("Clipper"))
        title = text;
    }
    QVERIFY(title && note);
    // A copy of the font, so it keeps the old weight and size after the title itself has changed.
    const QFont titleBefore = title->font();
    const QString workspaceFamily = QStringLiteral("Serif Options Test");
    const QString annotationFamily = QStringLiteral("Mono Options Test");
    // If a family were already the wanted one, the comparisons below would prove nothing, so this
    // is ruled out first.
    QVERIFY(titleBefore.family() != workspaceFamily && note->font().family() != annotationFamily);

    platform::seams::DialogAnswer answer;
    answer.kind = "options";
    answer.callback = [&](QObject*) {
      DovSettingsMgr::setWorkspaceFont(QFont(workspaceFamily, 11));
      DovSettingsMgr::setAnnotationFont(QFont(annotationFamily, 16));
      return QVariant(1);
    };
    DialogScript::push(answer);
    trigger("ToolsVEXOptions");
    QCOMPARE(title->font().family(), workspaceFamily);
    QCOMPARE(title->font().weight(), titleBefore.weight());
    // The workspace font was set with 11 points, yet the title keeps its pixel size: the family is
    // taken over, and the size stays with the box.
    QCOMPARE(title->font().pixelSize(), titleBefore.pixelSize());
    QCOMPARE(note->font().family(), annotationFamily);
    QCOMPARE(note->font(), DovGUITheme::instance()->objectFont(8));
    // The text document has a default font of its own, which is used for rich text without a font
    // in its markup. Setting the font on the item alone would leave it behind.
    QCOMPARE(note->document()->defaultFont().family(), annotationFamily);
  }

  // Test tools exist only in test environments; the dump asks for its
  // folder once and writes uniquely named files into it.
  void testEnvironmentTools()
  {
    {
      // Lives in an inner block so that it is gone before the second DovApp is built. The switch
      // is set between the two, as the test tools depend on its value when the program starts.
      DovApp app;
      openSample(app);
      if (QTest::currentTestFailed())
        return;
      QVERIFY(!toolsAction("ToolsDumpWorkspaceInJSON"));
      QVERIFY(!toolsAction("ToolsDeleteRepositories"));
      QCOMPARE(toolsActions().last()->objectName(), QString("ToolsVEXOptions"));
    }
    ui::core::SettingsManager::instance()->testEnvironment = true;
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QStringList ids;
    for (QAction* action : toolsActions())
      ids << action->objectName();
    // Everything after the options entry, in exact order. One identifier appears twice in the list
    // because two entries share it.
    QCOMPARE(ids.mid(ids.indexOf("ToolsVEXOptions") + 1),
             (QStringList{"ToolsStatsSession", "ToolsClearSettings", "ToolsDumpWorkspaceInJSON",
                          "ToolsExpressLinkLoadingAction", "ToolsDeleteRepositories",
                          "ToolsDeleteRepositoryItems", "ToolsDeleteDeploymentParams",
                          "ToolsDeleteWebConnections", "ToolsDeleteDeploymentParams",
                          "ToolsDeleteDatabaseConnections", "ToolsDeleteDatabaseTypes"}));
    // Looked up by its text, as the shared identifier alone would return whichever of the two
    // comes first.
    QCOMPARE(toolsAction("ToolsDeleteDeploymentParams", "Delete Web Services from Vessen...")->objectName(),
             QString("ToolsDeleteDeploymentParams"));

    // The usage statistics session the program started, as a message.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    trigger("ToolsStatsSession");
    QCOMPARE(lastRecord("messagebox").title, QString("Usage Statistics Session"));
    QVERIFY(lastRecord("messagebox").texts.join('\n').contains("Session: running"));

    // Clearing the settings asks first; No keeps them, Yes removes every
    // key and tells the listeners.
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    // A key with a known value, to show that No leaves it in the store and that Yes removes it.
    settings->setValue(ui::core::kValue, "GridSizeH", 33);
    DialogScript::push("messagebox", int(QMessageBox::No));
    trigger("ToolsClearSettings");
    QVERIFY(settings->hasValue("GridSizeH"));
    // Created after the value was set, so the signal of that change is not mistaken for the one
    // from the clearing.
    QSignalSpy changed(settings, &ui::core::SettingsNotifier::settingChanged);
    DialogScript::push("messagebox", int(QMessageBox::Yes));
    // Yes leads to a second message box, which needs an answer of its own.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    trigger("ToolsClearSettings");
    QVERIFY(!settings->hasValue("GridSizeH"));
    bool heard = false;
    // Clearing reports other keys too, in no order the test relies on, so the recorded signals are
    // searched for this one key.
    for (const QList<QVariant>& args : changed)
      heard = heard || args.value(0).toString() == "GridSizeH";
    QVERIFY(heard);

    // The files land inside the chosen folder, joined with "/"; a cancel
    // writes nothing and the next dump asks again.
    const QString folder = m_dir.filePath("dumps");
    QVERIFY(QDir().mkpath(folder));
    // A cancel must not be remembered as an answer: the dump after it asks for the folder again
    // and gets the one queued below.
    DialogScript::push("query", false);
    trigger("ToolsDumpWorkspaceInJSON");
    QVERIFY(QDir(folder).entryList(QDir::Files).isEmpty());
    platform::seams::DialogAnswer answer;
    answer.kind = "query";
    // The folder is given with the platform's own separators, as a user would enter it, so on
    // Windows it arrives with backslashes.
    answer.value = QVariantMap{{"WORKSPACE_JSON_DUMP_LOCATION", QDir::toNativeSeparators(folder)}};
    DialogScript::push(answer);
    trigger("ToolsDumpWorkspaceInJSON");
    // No second answer is queued: the folder given for the previous dump is used again. The second
    // file gets the suffix "_2" and the first is not overwritten.
    trigger("ToolsDumpWorkspaceInJSON");
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, (QStringList{"workspace_dump_squish.json", "workspace_dump_squish_2.json"}));
    QFile file(QDir(folder).filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.size() > 0);

    // Server deletions: the chosen names, in order, nothing else.
    ui::server::rest::testing::setNames("repositories", {"Alpha", "Beta", "Gamma"});
    // Leaves out "Beta" on purpose. It must be the one name left, so deleting by position or
    // deleting everything would be noticed.
    DialogScript::push("selection", QStringList{"Alpha", "Gamma"});
    trigger("ToolsDeleteRepositories");
    QCOMPARE(ui::server::rest::testing::names("repositories"), QStringList{"Beta"});
    QVERIFY(ui::server::rest::testing::calls().contains("deleteRepository Gamma"));
    ui::server::rest::testing::setNames("webConnections", {"Web"});
    DialogScript::push("selection", false);
    trigger("ToolsDeleteWebConnections");
    // The list was fetched before the dialog was cancelled, so the entry did run; the name checked
    // next is still there because nothing was deleted.
    QVERIFY(ui::server::rest::testing::calls().contains("webConnections 30"));
    QCOMPARE(ui::server::rest::testing::names("webConnections"), QStringList{"Web"});
  }
};

// QTEST_MAIN creates one application object for the whole run, and the tests build and destroy
// their DovApp inside it.
QTEST_MAIN(TestToolsMenu)
#include "tst_toolsmenu.moc"
