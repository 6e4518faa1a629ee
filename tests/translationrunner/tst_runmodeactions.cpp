// The Run/Pause/Continue command, Rerun, Stop, Batch Deploy, the run-mode
// toggles and Ctrl+R, driven against the main window and a real engine.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovfilebatchdeployaction.h"
#include "dovmainwindow.h"
#include "dovpromptbeforerunmode.h"
#include "dovrunbreakpointmode.h"
#include "dovrunfeaturecachingmode.h"
#include "dovrunfulltranslationaction.h"
#include "dovrunpauseworkspaceaction.h"
#include "dovrunpromptshortcutaction.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "qdovstatusbar.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using platform::seams::DialogScript;

namespace {

// Works on a private copy, so a test can't alter the shared fixture. Needs an initialised DovApp,
// and the caller must keep `dir` alive while the document is in use. The value of
// VEX_STANDIN_FIXTURES is joined straight to "workspaces/", so it has to end in a separator.
void openSample(const QTemporaryDir& dir, const QString& fixture = "sample.vxw")
{
  const QString target = dir.filePath(fixture);
  QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/" + fixture, target);
  // QFile::copy carries the permissions of the source over; a read-only fixture would otherwise
  // give a read-only workspace.
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  DovApp::activeDocumentController()->openFile(target, -1);
  DovApp::mainWindow()->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
}

// Writes to the same settings singleton that settings() reads, so a change is there for the
// actions at their next updateState().
void setSwitch(const QString& key, bool on)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, key, on);
}

ui::core::SettingsManager* settings() { return ui::core::SettingsManager::instance(); }

// The one-letter state from Linux's /proc: "T" is a stopped process, an empty string means there
// is no such process. A process that has ended but was not yet waited for still has an entry, so
// an empty result also proves that it was reaped.
QString processState(qint64 pid)
{
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return {};
  const QByteArray text = stat.readAll();
  // The program name stands in parentheses and may itself hold blanks or ")", hence the search
  // from the end. In "4242 (my prog) T 1" the last ")" is at 13, and 13 + 2 skips it and the blank
  // to reach "T".
  return QString::fromLatin1(text.mid(text.lastIndexOf(')') + 2, 1));
}

} // namespace

// Each test builds its own DovApp on the stack and its actions after it, so the actions are
// destroyed first. The tests call updateState() themselves before they look at an action they
// made, instead of waiting for a timer.
class TestRunModeActions : public QObject
{
  Q_OBJECT

  // Starts the slow engine script as a translation and waits until it runs.
  qint64 startSlowEngine()
  {
    // Has to be set before the start, because a process gets its environment when it is launched.
    // cleanup() takes it away again.
    qputenv("VEX_STANDIN_ENGINE_SCRIPT",
            QFINDTESTDATA("../../platform/fixtures/engine/slow.json").toLocal8Bit());
    DovTransWndMgr* runner = DovApp::translationRunner();
    // The last argument keeps "x" on the command line instead of in a parameter file.
    runner->startTranslation({"x"}, QString(), DovTransWndMgr::TranslationRun, true, false, false);
    // Starting is asynchronous. A QVERIFY can't be used here, since it returns without a value, so
    // a timeout after ten seconds gives 0 and the callers check for pid > 0.
    if (!QTest::qWaitFor([] { return DovApp::mainWindow()->isTranslationRunning(); }, 10000))
      return 0;
    return runner->processId();
  }

private slots:
  // Qt Test calls this before every test function and again for every data row.
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    settings()->testEnvironment = false;
    // Also drops a value inherited from the shell, so the slow script runs only in tests that ask
    // for it.
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
  }
  // Runs after a failed test too, so its engine script can't leak into the next one. The test's
  // local DovApp is already destroyed by then.
  void cleanup()
  {
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
    VEX_SEAMS_CHECK();
  }

  // Idle, the command offers Run; its tips list the run modes that are on,
  // one a line in the tool tip and joined by ". " in the status tip.
  void runTips_data()
  {
    QTest::addColumn<bool>("caching");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("breakpoints");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("no modes") << false << false << false << QStringList{"Run Workspace"};
    QTest::newRow("prompt") << false << true << false
                            << QStringList{"Run Workspace", "Prompt for user parameters"};
    // The order is fixed: caching, prompting, breakpoints, whatever order the switches were set
    // in.
    QTest::newRow("all modes") << true << true << true
                               << QStringList{"Run Workspace", "Feature Caching is on",
                                              "Prompt for user parameters", "Stop at breakpoints"};
  }
  void runTips()
  {
    QFETCH(bool, caching);
    QFETCH(bool, prompt);
    QFETCH(bool, breakpoints);
    QFETCH(QStringList, lines);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QTemporaryDir dir;
    openSample(dir);
    // All three switches are written for each row, also the ones that are off, so no row depends
    // on what an earlier one left behind.
    setSwitch("Full Inspection Mode", caching);
    setSwitch("Prompt on run", prompt);
    setSwitch("Breakpoint Run Mode", breakpoints);
    DovRunPauseWorkspaceAction run(DovApp::mainWindow(), nullptr);
    run.updateState();
    QCOMPARE(run.displayState(), int(DovRunPauseWorkspaceAction::ShowsRun));
    QVERIFY(run.isEnabled());
    QCOMPARE(run.text(), QString("&Run Workspace"));
    QCOMPARE(run.iconText(), QString("Run"));
    // For the "prompt" row this is "Run Workspace\nPrompt for user parameters", and the status tip
    // is "Run Workspace. Prompt for user parameters". A mode that is off leaves no empty line or
    // stray separator.
    QCOMPARE(run.toolTip(), lines.join("\n"));
    QCOMPARE(run.statusTip(), lines.join(". "));
  }

  // While the engine runs the command pauses it, then continues it; the
  // toggles and Rerun are disabled and clicking a toggle changes nothing;
  // Stop ends it. Idle again, the command offers Run.
  void pauseContinueStop()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    DovRunPauseWorkspaceAction run(window, nullptr);
    DovRunFullTranslationAction rerun(window, nullptr);
    DovRunFeatureCachingMode caching(nullptr);
    DovFileStopAction stop(window);
    stop.updateState();
    QVERIFY(!stop.isEnabled());
    // A known start value: only then does the check after the click on the disabled toggle show
    // that nothing was written.
    setSwitch("Full Inspection Mode", false);

    const qint64 pid = startSlowEngine();
    QVERIFY(pid > 0);
    // The actions have different types, and a braced list in a range-for needs a single element
    // type, hence the casts to the common base.
    for (QVEXAbstractTriggeredAction* action :
         {static_cast<QVEXAbstractTriggeredAction*>(&run), static_cast<QVEXAbstractTriggeredAction*>(&rerun),
          static_cast<QVEXAbstractTriggeredAction*>(&stop)})
      action->updateState();
    caching.updateState();
    QCOMPARE(run.displayState(), int(DovRunPauseWorkspaceAction::ShowsPause));
    QCOMPARE(run.text(), QString("Pause"));
    QCOMPARE(run.toolTip(), QString("Pause Translation"));
    QVERIFY(run.isEnabled());
    QVERIFY(!rerun.isEnabled());
    QVERIFY(stop.isEnabled());
    QVERIFY(!caching.isEnabled());
    caching.trigger();
    QVERIFY(!settings()->getRunWithFeatureCaching());

    run.trigger();
    QVERIFY(window->isTranslationPaused());
    // The window's flag changes at once, but the kernel may report the stop a little later, so the
    // process state is polled.
    QTRY_COMPARE(processState(pid), QString("T"));
    // The window's own command shows Continue at its next poll.
    const auto ownRun = window->findChildren<DovRunPauseWorkspaceAction*>();
    // Without this the loop below would pass even if the window had no such command.
    QVERIFY(!ownRun.isEmpty());
    window->updateToolBarActions();
    for (DovRunPauseWorkspaceAction* own : ownRun) {
      QCOMPARE(own->displayState(), int(DovRunPauseWorkspaceAction::ShowsContinue));
      QVERIFY(own->isEnabled());
    }
    // VEX_SCREENSHOT_DIR keeps a picture of the paused window.
    const QString pictures = qEnvironmentVariable("VEX_SCREENSHOT_DIR");
    if (!pictures.isEmpty()) {
      window->show();
      window->updateToolBarActions();
      QTest::qWait(300);
      window->grab().save(pictures + "/runner-paused.png");
    }
    run.updateState();
    QCOMPARE(run.displayState(), int(DovRunPauseWorkspaceAction::ShowsContinue));
    QCOMPARE(run.text(), QString("&Continue"));
    QCOMPARE(run.toolTip(), QString("Continue running translation"));
    run.trigger();
    QVERIFY(!window->isTranslationPaused());
    // A resumed process may be running or sleeping, so the check is only that it is no longer
    // stopped.
    QTRY_VERIFY(processState(pid) != QString("T"));
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation resumed"));

    run.updateState();
    run.trigger(); // paused again
    QTRY_COMPARE(processState(pid), QString("T"));
    // Stopping from the paused state is the harder case: a stopped process does not act on an
    // ordinary termination signal until it is continued or killed outright.
    stop.trigger();
    QVERIFY(!window->isTranslationRunning());
    // Not polled on purpose: when the stop command returns, the engine must be gone and reaped.
    QCOMPARE(processState(pid), QString());
    run.updateState();
    stop.updateState();
    caching.updateState();
    // Only the offered command is compared here, not whether it is enabled, as this test opens no
    // workspace.
    QCOMPARE(run.displayState(), int(DovRunPauseWorkspaceAction::ShowsRun));
    QVERIFY(!stop.isEnabled());
    QVERIFY(caching.isEnabled());
  }

  // The toggles show and write their settings; feature caching also leaves
  // the document's inspection state.
  void toggles_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("key");
    QTest::newRow("prompt") << "prompt"
                            << "Prompt on run";
    QTest::newRow("caching") << "caching"
                             << "Full Inspection Mode";
    QTest::newRow("breakpoints") << "breakpoints"
                                 << "Breakpoint Run Mode";
  }
  void toggles()
  {
    QFETCH(QString, kind);
    QFETCH(QString, key);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    std::unique_ptr<QVEXAbstractToggledAction> toggle;
    // The last branch takes any other kind, so a new row needs a branch of its own or it will test
    // the breakpoint toggle.
    if (kind == "prompt")
      toggle = std::make_unique<DovPromptBeforeRunMode>(nullptr);
    else if (kind == "caching")
      toggle = std::make_unique<DovRunFeatureCachingMode>(nullptr);
    else
      toggle = std::make_unique<DovRunBreakpointMode>(nullptr);
    setSwitch(key, false);
    toggle->updateState();
    QVERIFY(toggle->isEnabled());
    QVERIFY(!toggle->isChecked());
    toggle->trigger();
    // Reads the stored setting and not the toggle, so a toggle that only changed its own check
    // mark would fail.
    QVERIFY(settings()->value(ui::core::kSwitch, key).toBool());
    // A change made elsewhere shows at the next poll and writes nothing.
    setSwitch(key, false);
    toggle->updateState();
    QVERIFY(!toggle->isChecked());
    QVERIFY(!settings()->value(ui::core::kSwitch, key).toBool());
  }

  // Ctrl+R while a run can be paused: breakpoints and caching are switched
  // off, the run pauses, and prompting returns to what it was.
  void promptShortcutPausesRunningTranslation()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    // Both switches start on, so finding them off afterwards proves that the shortcut changed
    // them. Prompting starts off and must end off.
    setSwitch("Breakpoint Run Mode", true);
    setSwitch("Full Inspection Mode", true);
    setSwitch("Prompt on run", false);
    const qint64 pid = startSlowEngine();
    QVERIFY(pid > 0);
    DovRunPromptShortCutAction shortcut(nullptr);
    QCOMPARE(shortcut.shortcut(), QKeySequence("Ctrl+R"));
    shortcut.trigger();
    QVERIFY(DovApp::mainWindow()->isTranslationPaused());
    QTRY_COMPARE(processState(pid), QString("T"));
    QVERIFY(!settings()->getRunWithBreakpoints());
    QVERIFY(!settings()->getRunWithFeatureCaching());
    QVERIFY(!DovSettingsMgr::getPromptBeforeRun());
    // Ends the paused engine here, so that it does not outlive the test.
    DovApp::mainWindow()->stopTranslation();
    QCOMPARE(processState(pid), QString());
  }

  // The notices a run writes for its modes before the engine starts: one
  // notice (a blank line, the heading, the explanation) per mode that is
  // on, in order, then a blank line; nothing at all with every mode off.
  void runModeNotices_data()
  {
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("routingFolder"); // the source routing names an existing folder
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("singleFile");
    QTest::addColumn<bool>("caching");
    QTest::addColumn<bool>("breakpoints");
    QTest::addColumn<bool>("parallelOff");  // ZoneFilter_1 had parallel processing switched off
    QTest::addColumn<QStringList>("lines"); // level|text
    // The text of a blank line is a single space, not an empty string, and it has a level of its
    // own.
    const QString blank = "4| ";
    const QStringList caching{
        blank, "5|Feature Caching is ON",
        "6|The workspace may run slower because features are being output and "
        "recorded on all output ports regardless of whether or not there is a connection."};
    const QStringList breakpoints{blank, "5|Stop At Breakpoints is ON",
                                  "6|The workspace may run slower, even when no breakpoints are present. In "
                                  "particular, Bulk Mode is not supported with this enabled."};
    QTest::newRow("nothing on") << "" << false << "" << false << false << false << false << QStringList();
    QTest::newRow("caching") << "" << false << "" << false << true << false << false
                             << caching + QStringList{blank};
    // Two modes give 3 + 3 entries and one closing blank line, seven in all; the closing line is
    // not repeated for each mode.
    QTest::newRow("caching and breakpoints, in that order")
        << "" << false << "" << false << true << true << false << caching + breakpoints + QStringList{blank};
    QTest::newRow("writers off") << "" << false << "NULL" << false << false << false << false
                                 << QStringList{blank, "5|Writer output is DISABLED",
                                                "6|All writer output has been disabled.", blank};
    QTest::newRow("to the inspector")
        << "" << false << "VISUALIZER" << false << false << false << false
        << QStringList{blank, "5|Redirect to Inspector is ON",
                       "6|All writer output has been redirected to the Lookrin.", blank};
    // The source wording depends on whether its routing path is an existing folder, the
    // destination wording on singleFileOutput. %SRC% and %DST% stand for paths that are known only
    // once the temporary folder exists.
    QTest::newRow("from and to VXS, folders")
        << "VXS" << true << "VXS" << false << false << false << false
        << QStringList{blank,
                       "5|Redirect from VXS is ON",
                       "6|All source data has been redirected from the VXS folder '%SRC%'.",
                       blank,
                       "5|Redirect to VXS is ON",
                       "6|All destination data has been redirected to the VXS folder '%DST%'.",
                       blank};
    QTest::newRow("from and to VXS, files")
        << "VXS" << false << "VXS" << true << false << false << false
        << QStringList{blank,
                       "5|Redirect from VXS is ON",
                       "6|All reader data has been redirected from the VXS file(s) '%SRC%'.",
                       blank,
                       "5|Redirect to VXS is ON",
                       "6|All writer output has been redirected to the VXS file '%DST%'.",
                       blank};
    // Caching and breakpoints are both off in this row: the names recorded in the document are
    // enough to produce the notice.
    QTest::newRow("parallel processing off, no blank line before it")
        << "" << false << "" << false << false << false << true
        << QStringList{"5|Parallel Processing is disabled when \"Running With Feature Caching\" or "
                       "\"Running with Breakpoints\"",
                       "6|'ZoneFilter_1': Parallel Processing is disabled", blank};
  }
  void runModeNotices()
  {
    QFETCH(QString, source);
    QFETCH(bool, routingFolder);
    QFETCH(QString, destination);
    QFETCH(bool, singleFile);
    QFETCH(bool, caching);
    QFETCH(bool, breakpoints);
    QFETCH(bool, parallelOff);
    QFETCH(QStringList, lines);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QTemporaryDir dir;
    const QString target = dir.filePath("sample.vxw");
    QVERIFY(QFile::copy(qEnvironmentVariable("VEX_SOURCE_DIR") + "/examples/sample.vxw", target));
    QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(target, -1);
    DovSuperDoc* doc = DovApp::activeDocument();
    DovMainDoc* main = doc->mainDocument();
    QVERIFY(main);
    // "in.vxs" is never created, so that path is not an existing folder; dir.path() is one.
    const QString sourceRouting = routingFolder ? dir.path() : dir.filePath("in.vxs");
    const QString destinationRouting = dir.filePath("out");
    main->setParameterValue("SOURCE", source, false);
    main->setParameterValue("SOURCE_ROUTING_FILE", sourceRouting, false);
    main->setParameterValue("DESTINATION", destination, false);
    main->setParameterValue("DESTINATION_ROUTING_FILE", destinationRouting, false);
    main->singleFileOutput = singleFile;
    setSwitch("Full Inspection Mode", caching);
    setSwitch("Breakpoint Run Mode", breakpoints);
    if (parallelOff)
      doc->disabledParallelTransformers.insert("ZoneFilter_1");
    // replaceInStrings changes the list in place and returns it, which allows the chaining. Rows
    // without placeholders stay as they are.
    lines.replaceInStrings("%SRC%", sourceRouting).replaceInStrings("%DST%", destinationRouting);

    // Cleared after opening and setting up, so that only entries written by logRunModeNotices()
    // are compared.
    QVEXLogManager::instance()->clearEntries();
    DovApp::activeDocumentController()->logRunModeNotices();
    QStringList logged;
    // Entries from other sources are skipped, but the order of the remaining ones is kept and is
    // part of the comparison.
    for (const auto& entry : QVEXLogManager::instance()->entries())
      if (entry.source == "dov")
        logged << QString::number(entry.level) + "|" + entry.text;
    QCOMPARE(logged, lines);
    // The switched-off list is used once.
    QVERIFY(doc->disabledParallelTransformers.isEmpty());
  }

  // Batch Deploy needs a workspace with readers and writers.
  void batchDeployState()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovFileBatchDeployAction deploy(nullptr);
    // With no workspace open the command stays visible and is merely disabled.
    deploy.updateState();
    QVERIFY(deploy.isVisible());
    QVERIFY(!deploy.isEnabled());
    QTemporaryDir dir;
    openSample(dir); // a reader, no writer
    deploy.updateState();
    QVERIFY(!deploy.isEnabled());
    // A different file name in the same folder, because QFile::copy does not overwrite.
    // openSample() also makes this document the active one, and the same action must follow the
    // change.
    openSample(dir, "small.vxw");
    deploy.updateState();
    QVERIFY(deploy.isEnabled());
  }
};

// Supplies main(). The moc output is included after it because the Q_OBJECT class is defined in a
// .cpp file.
QTEST_MAIN(TestRunModeActions)
#include "tst_runmodeactions.moc"
