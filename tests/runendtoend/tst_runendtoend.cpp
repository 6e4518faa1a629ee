// Running a workspace as the user does, through the real main window,
// document controller, canvas and engine program: F5 on the sample
// workspace with feature counts, the log and its links, the counts on the
// connections; pausing, continuing and stopping a slow engine; a failed, a
// crashed and a missing engine. After every run the workspace file is
// byte-identical and unmodified and no temporary file remains.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovbreakpointitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovfeaturecountitem.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovlinkfeaturecountitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "enginetesthelpers.h"
#include "qdovstatusbar.h"
#include "qvexunexpectedinputdlg.h"

#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvextableview.h"
#include "qvexext/qvextoolbar.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogwatcher.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

using platform::seams::DialogScript;
using platform::seams::Folders;

namespace {

constexpr int kRunTimeoutMs = 20000;

QByteArray fileBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "T" for a stopped process, another letter while it lives, "" once gone.
QString processState(qint64 pid)
{
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return {};
  const QByteArray text = stat.readAll();
  const qsizetype close = text.lastIndexOf(')');
  return close < 0 ? QString() : QString::fromLatin1(text.mid(close + 2, 1));
}

// Every file below the folders whose name says it is a run's temporary file.
QStringList temporaryFiles(const QStringList& folders)
{
  QStringList found;
  for (const QString& folder : folders) {
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString name = QFileInfo(it.next()).fileName();
      if (name.startsWith("dov-xlate-") || name.startsWith("dov-param_"))
        found << it.filePath();
    }
  }
  return found;
}

// The count label of a connection on the canvas; null when it has none.
DovFeatureCountItem* linkCountLabel(DovCanvas* canvas, DovObjectID id)
{
  for (QGraphicsItem* item : canvas->scene()->items()) {
    auto* label = dynamic_cast<DovLinkFeatureCountItem*>(item);
    if (!label)
      continue;
    for (QGraphicsItem* up = label->parentItem(); up; up = up->parentItem()) {
      if (auto* owner = dynamic_cast<DovGraphicsItem*>(up)) {
        if (owner->objectId() == id)
          return label;
        break;
      }
    }
  }
  return nullptr;
}

int lineIndex(const QStringList& lines, const QString& text)
{
  for (int i = 0; i < lines.size(); ++i)
    if (lines.at(i).contains(text))
      return i;
  return -1;
}

// Double-clicks a line of the log view as the user does.
void doubleClickLogLine(QVEXLogFileWidget* log, int line)
{
  QPlainTextEdit* view = log->textView();
  QTextCursor cursor(view->document()->findBlockByNumber(line));
  view->setTextCursor(cursor);
  view->ensureCursorVisible();
  const QPoint point = view->cursorRect(cursor).center() + QPoint(4, 0);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, point);
}

// Runs `drive` on the modal dialog as soon as it is open (the caller's
// click returns only when it closed).
void whenModalOpens(std::function<void(QDialog*)> drive)
{
  auto attempt = std::make_shared<std::function<void(int)>>();
  std::weak_ptr<std::function<void(int)>> weak = attempt;
  *attempt = [drive, weak](int left) {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (dialog && dialog->isVisible()) {
      drive(dialog);
      return;
    }
    if (auto self = weak.lock(); self && left > 0)
      QTimer::singleShot(20, [self, left] { (*self)(left - 1); });
  };
  QTimer::singleShot(0, [attempt] { (*attempt)(250); });
}

// Stop, as the user clicks it: the tool bar's button, else the menu entry.
void clickStop(DovMainWindow* window)
{
  QAction* stop = nullptr;
  for (QAction* action : window->findChildren<QAction*>())
    if (action->objectName() == "FileStop")
      stop = action;
  QVERIFY(stop);
  window->updateToolBarActions();
  QVERIFY(stop->isEnabled());
  QWidget* button = window->mainToolBar() ? window->mainToolBar()->widgetForAction(stop) : nullptr;
  if (button && button->isVisible())
    QTest::mouseClick(button, Qt::LeftButton);
  else
    stop->trigger();
}

} // namespace

class TestRunEndToEnd : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_workspace;
  QByteArray m_original;

  // The program with the sample workspace open, shown and active; `edit`
  // may change the copy's text first.
  void openSample(DovApp& app, const std::function<QByteArray(QByteArray)>& edit = {})
  {
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    m_workspace = m_dir.filePath(QString("%1/sample.vxw").arg(QTest::currentTestFunction()));
    QDir().mkpath(QFileInfo(m_workspace).path());
    QFile::remove(m_workspace);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", m_workspace));
    QFile(m_workspace).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (edit) {
      QFile copy(m_workspace);
      QVERIFY(copy.open(QIODevice::ReadWrite));
      const QByteArray text = edit(copy.readAll());
      QVERIFY(copy.resize(0));
      copy.write(text);
    }
    m_original = fileBytes(m_workspace);
    // The sample's roads and zones beside it, as in the examples folder.
    const QString data = QFileInfo(m_workspace).path() + "/data";
    QDir().mkpath(data);
    for (const char* name : {"roads.lnf", "zones.csv"})
      QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/data/" + name, data + '/' + name);
    DovApp::activeDocumentController()->openFile(m_workspace, -1);
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->currentCanvas());
  }

  // F5 on the window, as the user does.
  static void pressRun(bool missingEngine = false)
  {
    // A missing engine is reported in one box.
    if (missingEngine)
      DialogScript::push("messagebox", QMessageBox::Ok);
    QTest::keyClick(DovApp::mainWindow(), Qt::Key_F5);
  }

  // F5; waits for the run's one end and answers its outcome.
  int pressRunAndWait(QSignalSpy& ended, bool missingEngine = false)
  {
    pressRun(missingEngine);
    if (!ended.wait(kRunTimeoutMs) && ended.isEmpty())
      return -1;
    return ended.first().at(1).toInt();
  }

  // What every run leaves: the workspace file as it was, unmodified, no
  // translation or parameter file anywhere, the window idle.
  void checkNothingLeft()
  {
    DovMainWindow* window = DovApp::mainWindow();
    QVERIFY(!window->isTranslationRunning());
    QVERIFY(!window->isTranslationPaused());
    QVERIFY(!DovApp::activeDocument()->operationStack->isModified());
    QVERIFY(!window->windowTitle().startsWith("*"));
    QVERIFY(DovApp::activeDocument()->translationFile.isEmpty());
    QCOMPARE(fileBytes(m_workspace), m_original);
    const QStringList left = temporaryFiles({QFileInfo(m_workspace).path(), Folders::tempFolder()});
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    settings->testEnvironment = false;
    settings->setValue(ui::core::kSwitch, "Log Counts", true);
    qputenv("VEX_STANDIN_ENGINE_RECORD", m_dir.filePath("record.jsonl").toLocal8Bit());
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
  }
  void cleanup()
  {
    qunsetenv("VEX_STANDIN_ENGINE_RECORD");
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
    VEX_SEAMS_CHECK();
  }

  // F5 with feature counts on: the log streams the start, the command line,
  // one linked line per transformer and the engine's verdict; the title
  // says "(Running)" while it runs; the connections show their counts; a
  // double-click on a transformer's line selects it on the canvas.
  void runSampleWithCounts()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QStringList titles;
    connect(window, &QWidget::windowTitleChanged, [&titles](const QString& title) { titles << title; });

    QCOMPARE(pressRunAndWait(ended), 0);
    QTest::qWait(200);
    QCOMPARE(ended.count(), 1);
    QVERIFY2(std::any_of(titles.begin(), titles.end(),
                         [](const QString& t) { return t.startsWith("(Running) "); }),
             qPrintable(titles.join(" / ")));
    QVERIFY(!window->windowTitle().startsWith("(Running)"));

    QVEXLogFileWidget* log = window->logWidget();
    QTRY_VERIFY(lineIndex(log->lines(), "Translation was SUCCESSFUL") >= 0);
    const QStringList lines = log->lines();
    const int start = lineIndex(lines, "Starting translation...");
    const int command = lineIndex(lines, "Command line to run this workspace:");
    QVERIFY2(start >= 0 && command >= 0, qPrintable(lines.join("\n")));
    QVERIFY(lines.at(command).startsWith("    "));
    QVERIFY(lines.at(command + 1).contains(QFileInfo(m_workspace).fileName()));

    // Every transformer of the main document runs and links to itself; the
    // link shows the transformer's title, never its target.
    QSignalSpy requested(log, &QVEXLogFileWidget::xformerIdRequested);
    const QList<std::pair<QString, int>> transformers{{"AttributeManager", 3}, {"Clipper", 4}, {"Logger", 5}};
    QVERIFY2(!lines.join('\n').contains("xf;"), qPrintable(lines.join('\n')));
    for (const auto& [name, id] : transformers) {
      const int line = lineIndex(lines, "Running " + name);
      QVERIFY2(line > command, qPrintable(name));
      QCOMPARE(lines.at(line), "Running " + name);
      requested.clear();
      log->activateLine(line);
      QCOMPARE(requested.count(), 1);
      QVERIFY(requested.first().first().toString().endsWith(QString(";%1:Main").arg(id)));
    }

    DovCanvas* canvas = window->currentCanvas();
    // The sample's 5 roads and 4 zones; 5 road parts lie inside zones, 3 outside.
    const QList<std::pair<DovObjectID, QString>> counts{{7, "5"}, {8, "5"}, {9, "4"}, {10, "5"}, {11, "3"}};
    for (const auto& [id, text] : counts) {
      DovFeatureCountItem* label = linkCountLabel(canvas, id);
      QVERIFY2(label, qPrintable(QString::number(id)));
      QTRY_COMPARE(label->label(), text);
      // The sample's breakpoint on connection 10 shows the count on its
      // glyph instead of the label.
      auto* link = dynamic_cast<DovFeatLink*>(window->currentCanvas()->document()->linkWithID(id));
      QVERIFY(link);
      if (link->breakpoint()) {
        auto* glyph = dynamic_cast<DovBreakpointItem*>(
            canvas->sceneController()->itemForObject(link->breakpoint()->id()));
        QVERIFY(glyph);
        QTRY_COMPARE(glyph->label(), text);
        QVERIFY(!label->isVisible());
      } else {
        QVERIFY(label->isVisible());
      }
    }

    canvas->selectObject(3);
    doubleClickLogLine(log, lineIndex(lines, "Running Clipper"));
    QTRY_COMPARE(canvas->selectedObjects().size(), 1);
    QCOMPARE(canvas->selectedObjects().first()->objectId(), DovObjectID(4));

    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation succeeded"));
    // The writer's store holds the parts inside the zones, each with its zone.
    const QList<QByteArray> stored =
        fileBytes(QFileInfo(m_workspace).path() + "/output/clipped.pks").split('\n');
    QCOMPARE(stored.size(), 7); // header, 5 features, the last line's end
    QVERIFY2(stored.at(3).contains("\"ZONE\":\"Harbour\"") && stored.at(3).contains("\"kind\":\"line\""),
             stored.at(3));
    checkNothingLeft();
  }

  // A new user renames the roads' NAME to city in the AttributeManager's
  // dialog, reading only its table: a row added with its + button, the
  // names typed under the headers that ask for them, Rename picked from the
  // action column's choices. OK stores the row as the engine reads it, and
  // F5 writes the roads' names under city (the writer declares city).
  void attributeManagerRenamesThroughItsTable()
  {
    DovApp app;
    openSample(app, [](QByteArray text) {
      return text.replace("ID=\"6.3\" ATTR_NAME=\"NAME\"", "ID=\"6.3\" ATTR_NAME=\"city\"");
    });
    if (QTest::currentTestFailed())
      return;
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    auto* manager = dynamic_cast<DovTransformerNode*>(canvas->document()->objectWithID(3));
    QVERIFY(manager && manager->transformerTypeName() == "AttributeManager");
    DovGraphicsItem* item = canvas->sceneController()->itemForObject(3);
    QVERIFY(item);
    canvas->view()->centerOn(item);
    const QRectF body = item->sceneBoundingRect();
    const QPoint point = canvas->view()->mapFromScene(QPointF(body.center().x(), body.bottom() - 8));

    DialogScript::setMode(DialogScript::Interactive);
    bool driven = false;
    QStringList headers;
    QStringList actions;
    whenModalOpens([&](QDialog* dialog) {
      auto* field = dialog->findChild<QVEXParameterGuiLineTable*>();
      QVERIFY(field);
      QTableWidget* cells = field->tableWidget();
      for (int column = 0; column < cells->columnCount(); ++column)
        headers << cells->horizontalHeaderItem(column)->text();
      QTest::mouseClick(field->findChild<QToolButton*>("addRow_ATTR_TABLE"), Qt::LeftButton);
      QCOMPARE(cells->rowCount(), 1);
      for (const auto& [column, text] : {std::pair{0, QString("NAME")}, std::pair{1, QString("city")}}) {
        const QModelIndex at = cells->model()->index(0, column);
        cells->setCurrentIndex(at);
        QTest::keyClicks(cells, text.left(1));
        QWidget* editor = cells->indexWidget(at);
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
      }
      // The action: F2 opens the column's choice, the keys pick Rename.
      const QModelIndex action = cells->model()->index(0, 4);
      cells->setCurrentIndex(action);
      QTest::keyClick(cells, Qt::Key_F2);
      auto* choice = qobject_cast<QComboBox*>(cells->indexWidget(action));
      QVERIFY(choice);
      for (int i = 0; i < choice->count(); ++i)
        actions << choice->itemText(i);
      QTest::keyClick(choice, Qt::Key_Home);
      QCOMPARE(choice->currentText(), QString("RENAME"));
      QTest::keyClick(choice, Qt::Key_Return);
      QCoreApplication::processEvents();
      driven = true;
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    QTest::mouseDClick(canvas->view()->viewport(), Qt::LeftButton, {}, point);
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(driven);
    QCOMPARE(headers,
             QStringList({"Input Attribute", "Output Attribute", "Value", "Type (optional)", "Action"}));
    QCOMPARE(actions, QStringList({"RENAME", "RENAME_SET_VALUE", "COPY", "SET_VALUE", "ADD", "REMOVE"}));
    QCOMPARE(manager->parameterValue("ATTR_TABLE", 0), QString("NAME city   RENAME"));

    // The dialog gone, the window is the user's again.
    DovApp::mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(DovApp::mainWindow()));
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QCOMPARE(pressRunAndWait(ended), 0);
    const QList<QByteArray> stored =
        fileBytes(QFileInfo(m_workspace).path() + "/output/clipped.pks").split('\n');
    QCOMPARE(stored.size(), 7); // header, 5 features, the last line's end
    QVERIFY2(stored.at(3).contains("\"city\":\"Harbour Road\"") && !stored.at(3).contains("\"NAME\""),
             stored.at(3));
  }

  // A real run's log reads in the order things happen, each line once: the
  // command line, the start, what each transformer did, what the writer
  // wrote, the verdict.
  void realRunLogReadsInOrder()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QCOMPARE(pressRunAndWait(ended), 0);
    QVEXLogFileWidget* log = DovApp::mainWindow()->logWidget();
    QTRY_VERIFY(lineIndex(log->lines(), "Translation was SUCCESSFUL") >= 0);
    const QStringList lines = log->lines();
    const auto where = [&lines](const QString& start) {
      QList<int> found;
      for (int i = 0; i < lines.size(); ++i)
        if (lines.at(i).trimmed().startsWith(start))
          found << i;
      return found;
    };
    const QString shown = lines.join('\n');
    const QList<int> starts = where("Starting translation");
    const QList<int> commands = where("Command line to run this workspace:");
    const QList<int> running = where("Running ");
    const QList<int> wrote = where("Wrote ");
    const QList<int> verdicts = where("Translation was SUCCESSFUL");
    QCOMPARE(starts.size(), 1);
    QCOMPARE(commands.size(), 1);
    QCOMPARE(verdicts.size(), 1);
    QCOMPARE(wrote.size(), 1);
    QVERIFY2(lines.at(wrote.first()).contains("clipped.pks"), qPrintable(shown));
    QStringList transformers;
    for (int i : running)
      transformers << lines.at(i).trimmed();
    QVERIFY2(transformers == (QStringList{"Running AttributeManager", "Running Clipper", "Running Logger",
                                          "Running ZoneFilter_1"}),
             qPrintable(shown));
    QVERIFY2(commands.first() < starts.first() && starts.first() < running.first(), qPrintable(shown));
    QVERIFY2(running.last() < wrote.first() && wrote.first() < verdicts.first(), qPrintable(shown));
    checkNothingLeft();
  }

  // A CSV added to the folder a reader reads after the workspace was made:
  // the run reads what the workspace names, and the end of the run reports
  // the new feature type with its count, in the log and in the dialog.
  void unexpectedInputAfterRealRun()
  {
    DovApp app;
    // The zones reader reads the data folder (every CSV in it) instead of its one file.
    openSample(app, [](QByteArray text) {
      return text.replace("VALUE=\"$(SOURCE_DIR)/zones.csv\"", "VALUE=\"$(SOURCE_DIR)\"");
    });
    if (QTest::currentTestFailed())
      return;
    {
      QFile rivers(QFileInfo(m_workspace).path() + "/data/rivers.csv");
      QVERIFY(rivers.open(QIODevice::WriteOnly));
      rivers.write("NAME,length,WKT\n\"Rh\xc3\xb4ne, upper\",812.5,\"LINESTRING (0 0, 10 10)\"\n"
                   "Loire,1006,\n\"Sa\xc3\xb4ne \"\"little\"\"\",,\"LINESTRING (1 1, 2 2)\"\n");
    }
    DovSettingsMgr::setShowUnexpectedInputDlg(true);
    QStringList reported;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&reported](QObject* shown) {
      auto* dialog = qobject_cast<QVEXUnexpectedInputDlg*>(shown);
      if (!dialog)
        return QVariant();
      QAbstractItemModel* table = dialog->table()->model();
      for (int row = 0; row < table->rowCount(); ++row)
        reported << table->index(row, 0).data().toString() + "=" + table->index(row, 1).data().toString();
      return QVariant(int(QDialog::Accepted));
    };
    DialogScript::push(answer);
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QCOMPARE(pressRunAndWait(ended), 0);
    QVEXLogFileWidget* log = DovApp::mainWindow()->logWidget();
    QTRY_VERIFY(lineIndex(log->lines(), "Translation was SUCCESSFUL") >= 0);
    QTRY_COMPARE(reported, QStringList{"rivers=3"});
    QTRY_VERIFY2(lineIndex(log->lines(), "During translation, some features were read that did not match a "
                                         "reader feature type in the workspace.") >= 0,
                 qPrintable(log->lines().join('\n')));
    // The zones were read from the folder as before.
    QVERIFY(lineIndex(log->lines(), "Read 4 feature(s) of zones") >= 0);
    checkNothingLeft();
  }

  // A slow engine: F5 pauses the process (state T), F5 again continues it,
  // Stop ends it within 2 s whether it runs or is paused, with one end of
  // the run and no process left.
  void pauseContinueStop_data()
  {
    QTest::addColumn<bool>("stopWhilePaused");
    QTest::newRow("stop while running") << false;
    QTest::newRow("stop while paused") << true;
  }
  void pauseContinueStop()
  {
    QFETCH(bool, stopWhilePaused);
    qputenv("VEX_STANDIN_ENGINE_SCRIPT",
            QFINDTESTDATA("../../platform/fixtures/engine/slow.json").toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    DovTransWndMgr* runner = DovApp::translationRunner();
    QSignalSpy ended(runner, &DovTransWndMgr::runEnded);
    QVEXLogFileWidget* log = window->logWidget();

    pressRun();
    QTRY_VERIFY(window->isTranslationRunning());
    QTRY_VERIFY(runner->processId() > 0);
    const qint64 pid = runner->processId();
    QTRY_VERIFY(lineIndex(log->lines(), "Reading feature 2") >= 0);
    QVERIFY(window->windowTitle().startsWith("(Running) "));

    // F5 while the engine works pauses it (no second run), F5 again
    // continues it.
    QTest::keyClick(window, Qt::Key_F5);
    QTRY_COMPARE(processState(pid), QString("T"));
    QVERIFY(window->isTranslationPaused());
    QCOMPARE(runner->processId(), pid);
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation paused"));
    // Lines the engine wrote before it stopped may still be on their way.
    QTest::qWait(300);
    const int linesWhilePaused = log->lines().size();
    QTest::qWait(500);
    QCOMPARE(log->lines().size(), linesWhilePaused);

    QTest::keyClick(window, Qt::Key_F5);
    QTRY_VERIFY(processState(pid) != "T");
    QVERIFY(!window->isTranslationPaused());
    QTRY_VERIFY(log->lines().size() > linesWhilePaused);
    if (stopWhilePaused) {
      QTest::keyClick(window, Qt::Key_F5);
      QTRY_COMPARE(processState(pid), QString("T"));
    }

    QElapsedTimer timer;
    timer.start();
    clickStop(window);
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(processState(pid), QString());
    QTest::qWait(300);
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.first().at(1).toInt(), 2);
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation Aborted"));
    QVERIFY(lineIndex(log->lines(), "Translation Aborted") >= 0);
    QVERIFY(!window->windowTitle().startsWith("(Running)"));
    checkNothingLeft();
  }

  // An engine's status line of 30,000 characters: the status bar shows as
  // much of it as fits, elided, and the window keeps its width.
  void longStatusLineKeepsTheWindowsWidth()
  {
    const QString line = QString("Reading roads ").repeated(2143).left(30000);
    const QString script = m_dir.filePath("long-status.json");
    {
      QFile out(script);
      QVERIFY(out.open(QIODevice::WriteOnly));
      out.write("{\"log\": [\"INFORM|Starting translation\", \"#STATUS " + line.toUtf8() +
                "\", \"INFORM|Translation was SUCCESSFUL\"], \"exitCode\": 0}");
    }
    qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    const int width = window->width();
    QDovStatusBar* bar = window->dovStatusBar();
    QString shownDuringRun;
    connect(
        DovApp::translationRunner()->logWatcher(), &QVEXLogWatcher::statusUpdate, bar,
        [&](const QString&) { shownDuringRun = bar->shownRightMessage(); }, Qt::QueuedConnection);
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QCOMPARE(pressRunAndWait(ended), 0);
    QTRY_VERIFY(!shownDuringRun.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(window->width(), width);
    QVERIFY(bar->width() <= width);
    QVERIFY2(shownDuringRun.startsWith("Reading roads") && shownDuringRun.endsWith(QChar(0x2026)) &&
                 shownDuringRun.size() < 1000,
             qPrintable(shownDuringRun.left(200)));
  }

  // An engine that fails with exit code 3, one that crashes and one that
  // is missing: each says so in the log and the status bar; a missing one
  // also in one box naming the program.
  void failedCrashedMissingEngine_data()
  {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("missing");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("status");
    QTest::newRow("exit code 3") << "failure.json" << false << 1 << "Translation FAILED"
                                 << "Translation failed";
    QTest::newRow("crash") << "crash.json" << false << 2 << "crashed"
                           << "Translation ended abnormally";
    QTest::newRow("missing engine") << QString() << true << 1 << "could not be started"
                                    << "Translation failed";
  }
  void failedCrashedMissingEngine()
  {
    QFETCH(QString, script);
    QFETCH(bool, missing);
    QFETCH(int, outcome);
    QFETCH(QString, logged);
    QFETCH(QString, status);
    if (!script.isEmpty())
      qputenv("VEX_STANDIN_ENGINE_SCRIPT",
              QFINDTESTDATA("../../platform/fixtures/engine/" + script).toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QTemporaryDir empty;
    std::unique_ptr<enginetest::ScopedInstallFolder> home;
    if (missing) {
      // The install folder as it was, only without the engine program.
      const QDir install(Folders::installFolder());
      for (const QString& entry : install.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        if (entry != "vex")
          QVERIFY(QFile::link(install.filePath(entry), empty.filePath(entry)));
      home = std::make_unique<enginetest::ScopedInstallFolder>(empty.path());
    }
    DovMainWindow* window = DovApp::mainWindow();
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);

    const int got = pressRunAndWait(ended, missing);
    QVERIFY2(got == outcome,
             qPrintable(QString::number(got) + "\n" + window->logWidget()->lines().join("\n")));
    QTest::qWait(200);
    QCOMPARE(ended.count(), 1);
    QTRY_VERIFY(lineIndex(window->logWidget()->lines(), logged) >= 0);
    // What the engine wrote before it ended comes first, the report of how it
    // ended after it.
    if (!missing) {
      const QStringList lines = window->logWidget()->lines();
      const int engineLast = lineIndex(lines, "Reading roads");
      QVERIFY2(engineLast >= 0 && engineLast < lineIndex(lines, logged), qPrintable(lines.join("\n")));
    }
    QCOMPARE(window->dovStatusBar()->leftMessage(), status);
    QStringList boxes;
    for (const auto& record : DialogScript::records())
      boxes << record.texts.join(" ");
    QCOMPARE(boxes.size(), missing ? 1 : 0);
    if (missing)
      QVERIFY(boxes.first().contains(empty.path() + "/vex"));
    checkNothingLeft();
  }

  // Runs refused before the engine starts: breakpoints without a breakpoint
  // server, a translation file that cannot be written. One error box each;
  // no engine, no debugging state, no run objects, no translation file.
  void refusedRuns_data()
  {
    QTest::addColumn<bool>("breakpoints");
    QTest::addColumn<QString>("text");
    // A run with breakpoints is refused only when the breakpoint server
    // cannot listen; the debugger now keeps one listening for the program's
    // life, so that refusal is no longer reached from here.
    QTest::newRow("translation file not written")
        << false << "Unable to run workspace due to failure saving file";
  }
  void refusedRuns()
  {
    QFETCH(bool, breakpoints);
    QFETCH(QString, text);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    if (breakpoints)
      ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
    else
      DovModelTestHooks::failNextSave("disk full");
    QSignalSpy started(window, &DovMainWindow::translationStateChanged);
    DialogScript::push("messagebox", QMessageBox::Ok);
    QTest::keyClick(window, Qt::Key_F5);
    QTest::qWait(300);
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", false);

    QStringList boxes;
    for (const auto& record : DialogScript::records())
      boxes << record.texts.join(" ");
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(text), qPrintable(boxes.first()));
    QCOMPARE(started.count(), 0);
    QVERIFY(!window->isDebugging());
    QVERIFY(DovApp::activeDocument()->objectsToRun.isEmpty());
    QVERIFY(!DovApp::activeDocument()->recordFeatureCounts);
    checkNothingLeft();
  }

  // A real engine run past its bound on memory (the machine's memory reads
  // as full, each step of the run is slow) fails naming the bound and keeps
  // nothing; a slow real run still stops at Stop within 2 s.
  void realRunPastABoundOrStopped_data()
  {
    QTest::addColumn<QString>("failures");
    QTest::addColumn<bool>("stop");
    QTest::newRow("past the memory bound") << "bounds.memoryFull,bounds.slowChecks" << false;
    QTest::newRow("stopped") << "bounds.slowChecks" << true;
  }
  void realRunPastABoundOrStopped()
  {
    QFETCH(QString, failures);
    QFETCH(bool, stop);
    qputenv("VEX_STANDIN_FAILURES", failures.toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("VEX_STANDIN_FAILURES"); });
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    DovTransWndMgr* runner = DovApp::translationRunner();
    QSignalSpy ended(runner, &DovTransWndMgr::runEnded);
    QVEXLogFileWidget* log = window->logWidget();
    if (stop) {
      pressRun();
      QTRY_VERIFY(runner->processId() > 0);
      const qint64 pid = runner->processId();
      QTRY_VERIFY(lineIndex(log->lines(), "Starting translation") >= 0);
      QElapsedTimer timer;
      timer.start();
      clickStop(window);
      QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
      QCOMPARE(processState(pid), QString());
      QTRY_COMPARE(ended.count(), 1);
      QCOMPARE(ended.first().at(1).toInt(), 2);
      QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation Aborted"));
    } else {
      QCOMPARE(pressRunAndWait(ended), 1);
      QTRY_VERIFY(lineIndex(log->lines(), "Translation FAILED") >= 0);
      const QStringList lines = log->lines();
      const int bound = lineIndex(lines, "on the run's memory (MAX_MEMORY_MB)");
      QVERIFY2(bound >= 0 && bound < lineIndex(lines, "Translation FAILED"), qPrintable(lines.join("\n")));
      QVERIFY(lines.at(bound).contains("exceeds the bound of"));
      QCOMPARE(lineIndex(lines, "SUCCESSFUL"), -1);
      QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation failed"));
    }
    QVERIFY(!QFileInfo::exists(QFileInfo(m_workspace).path() + "/output/clipped.pks"));
    checkNothingLeft();
  }
};

QTEST_MAIN(TestRunEndToEnd)
#include "tst_runendtoend.moc"
