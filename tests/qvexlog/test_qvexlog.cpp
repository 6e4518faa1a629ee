// The log manager from several threads, level filtering, views receiving
// posted events in order, the log widget's lines, signals and actions, and
// the engine log watcher reading hostile output on its own thread.

#include "qvexlog/qvexlogevent.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexlog/qvexlogwatcher.h"
#include "qvexlog/qvexstatusbar.h"
#include "qvexlog/qvextranslationlog.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/seamstest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLocalSocket>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTextBlock>
#include <QThread>
#include <QToolBar>
#include <QtTest>
#include <memory>
#include <vector>

using platform::seams::DialogScript;

// Collects the log events posted to it.
class Sink : public QObject
{
public:
  QStringList texts;
  QList<int> levels;
  // Runs in the thread the sink lives in, when that thread's event loop delivers what was posted.
  // The two lists grow together, so texts[i] and levels[i] describe the same event.
  bool event(QEvent* e) override
  {
    // The cast below is valid only after this type check, because QObject delivers other kinds of
    // event here too. Those go on to the base class, which handles things such as timers and
    // deferred deletion.
    if (e->type() == QVEXLogEvent::eventType()) {
      auto* le = static_cast<QVEXLogEvent*>(e);
      texts << le->text();
      levels << le->level();
      return true;
    }
    return QObject::event(e);
  }
};

// Counts the events posted to it and the lines they carry.
class BatchSink : public QObject
{
public:
  // Counted apart from the lines because one event may carry many of them;
  // watcherBatchesLinesForTheViews compares the two numbers.
  int events = 0;
  QStringList lines;
  bool event(QEvent* e) override
  {
    if (e->type() != QVEXLogEvent::eventType())
      return QObject::event(e);
    ++events;
    for (const QVEXLogEvent::Line& line : static_cast<QVEXLogEvent*>(e)->lines())
      lines << line.text;
    return true;
  }
};

// A log watcher on a thread of its own over a process, as the runner keeps one.
struct WatcherOnThread
{
  // Members are destroyed in reverse order: the watcher first, then the process it was given, then
  // the thread. The destructor body has already stopped the thread by then, so the watcher is not
  // deleted while its thread is still running events.
  QThread thread;
  QProcess process;
  std::unique_ptr<QVEXLogWatcher> watcher;

  WatcherOnThread()
  {
    watcher = std::make_unique<QVEXLogWatcher>(&process, QString());
    // Set before the watcher changes threads and the thread starts, so there is no concurrent
    // access to this plain field.
    watcher->sourceName = QStringLiteral("dov");
    watcher->moveToThread(&thread);
    thread.start();
    // Called from the constructing thread, and before play() starts the process, so the watcher is
    // listening before there is output to miss.
    watcher->listen();
  }
  ~WatcherOnThread()
  {
    // quit() ends the thread's event loop and wait() blocks until it has returned. Without both,
    // the QThread member would be destroyed while running, which Qt treats as a fatal error.
    thread.quit();
    thread.wait();
  }
  // The process writes the bytes to its standard output and ends.
  bool play(const QByteArray& output)
  {
    // The bytes go through a file because the rows contain NUL and invalid UTF-8, which a
    // command-line argument could not carry unchanged; cat then copies them verbatim.
    const QString path = platform::seams::Folders::tempFolder() + QStringLiteral("/output.bin");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(output) != output.size())
      return false;
    // Closing flushes QFile's buffer, so cat finds the whole content on disk.
    file.close();
    process.start(QStringLiteral("cat"), {path});
    // True means that the process ended with exit code 0, not that the watcher has finished
    // reading. Callers therefore poll for the results with QTRY_COMPARE.
    return process.waitForFinished(10000) && process.exitCode() == 0;
  }
};

// Flattens the stored entries for comparison: level 6 with text "second" becomes "6|second". The
// level is filled in first and the text last, so a percent sign inside a text is not taken for a
// placeholder.
QStringList loggedLines()
{
  QStringList lines;
  for (const auto& e : QVEXLogManager::instance()->entries())
    lines << QStringLiteral("%1|%2").arg(e.level).arg(e.text);
  return lines;
}

class TestQVEXLog : public QObject
{
  Q_OBJECT
private slots:
  // QtTest calls init() and cleanup() around each data row as well as each plain test. The tests
  // count entries from zero, so nothing logged by one row may be left for the next.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void levelsFilterPerSource_data()
  {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("sourceLevel");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("kept");
    // A source level of -1 means that no level is set for the source, which leaves the default of
    // 4. A message is kept when its level is equal to or above the source's level: 4 passes 4, 3
    // does not, and 6 passes a source raised to 6.
    QTest::newRow("default keeps information") << "dov" << -1 << 4 << true;
    QTest::newRow("default drops status") << "dov" << -1 << 3 << false;
    QTest::newRow("raised drops information") << "vexobj" << 6 << 4 << false;
    QTest::newRow("raised keeps warning") << "vexobj" << 6 << 6 << true;
    QTest::newRow("lowered keeps debug") << "" << 1 << 1 << true;
  }
  void levelsFilterPerSource()
  {
    QFETCH(QString, source);
    QFETCH(int, sourceLevel);
    QFETCH(int, level);
    QFETCH(bool, kept);
    auto* log = QVEXLogManager::instance();
    if (sourceLevel >= 0)
      log->setLogLevel(source, sourceLevel);
    QCOMPARE(log->logLevel(source), sourceLevel >= 0 ? sourceLevel : 4);
    // Setting one source's level must not leak into another, which still answers the default.
    QCOMPARE(log->logLevel(QStringLiteral("other")), 4);
    log->message(level, QStringLiteral("hello"), source);
    QCOMPARE(log->entries().size(), kept ? 1 : 0);
    if (kept) {
      const auto e = log->entries().first();
      QCOMPARE(e.source, source);
      QCOMPARE(e.level, level);
      QCOMPARE(e.text, QStringLiteral("hello"));
      // The entry records the thread that made the call; here the test logs directly, so it is the
      // test's own thread.
      QCOMPARE(e.thread, QThread::currentThread());
    }
  }

  void overloadsAndReset()
  {
    auto* log = QVEXLogManager::instance();
    log->logInformation(QStringLiteral("i"));
    log->logError(QStringLiteral("e"));
    log->log(QStringLiteral("l"), 6, QStringLiteral("dov"));
    const auto entries = log->entries();
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(0).level, 4);
    QCOMPARE(entries.at(0).source, QString(""));
    QCOMPARE(entries.at(1).level, 7);
    QCOMPARE(entries.at(2).source, QStringLiteral("dov"));
    // The level is moved away from the default so that the checks after the reset can show that
    // both the entries and the per-source levels went back.
    log->setLogLevel(QStringLiteral("dov"), 9);
    platform::seams::resetAll();
    QVERIFY(log->entries().isEmpty());
    QCOMPARE(log->logLevel(QStringLiteral("dov")), 4);
  }

  void manyThreadsLogSafelyAndViewsGetEverything()
  {
    auto* log = QVEXLogManager::instance();
    Sink sink;
    // Registered before the threads start, so the sink is due all 6 * 300 = 1800 messages.
    log->registerView(QStringLiteral("vexobj"), &sink);
    constexpr int kThreads = 6;
    constexpr int kEach = 300;
    // QThreads kept alive to the end, so their addresses stay distinct.
    std::vector<std::unique_ptr<QThread>> threads;
    QSet<QThread*> seen;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back(QThread::create([t, log] {
        for (int i = 0; i < kEach; ++i) {
          // The text carries the thread number and the running index, such as "3:17", which lets
          // the order check further down tell the threads apart.
          log->message(4, QStringLiteral("%1:%2").arg(t).arg(i), QStringLiteral("vexobj"));
          // At i = 0, 50, 100 and so on up to 250 each thread also writes a level for an unrelated
          // source. That makes level writes overlap with the level lookups of the other threads
          // without changing which messages are kept.
          if (i % 50 == 0)
            log->setLogLevel(QStringLiteral("other"), i % 7);
        }
      }));
    for (auto& th : threads)
      th->start();
    // Once each wait has succeeded nobody is logging any more, so the entry count below can be
    // exact instead of polled.
    for (auto& th : threads)
      QVERIFY(th->wait(20000));
    const auto entries = log->entries();
    QCOMPARE(entries.size(), kThreads * kEach);
    for (const auto& e : entries)
      seen.insert(e.thread);
    QCOMPARE(seen.size(), kThreads);
    QVERIFY(!seen.contains(QThread::currentThread()));
    // Each thread's messages keep their order in the view.
    QTRY_COMPARE(sink.texts.size(), kThreads * kEach);
    // next[t] is the index expected next from thread t. Threads may interleave freely: "0:0",
    // "3:0", "0:1" passes, but "0:1" ahead of "0:0" fails because next[0] is still 0.
    QList<int> next(kThreads, 0);
    for (const QString& text : std::as_const(sink.texts)) {
      const int t = text.section(':', 0, 0).toInt();
      QCOMPARE(text.section(':', 1).toInt(), next[t]);
      ++next[t];
    }
  }

  void viewsGetOnlyTheirSourceAndStopWhenGone()
  {
    auto* log = QVEXLogManager::instance();
    Sink dov;
    // On the heap, so that it can be deleted halfway through the test while it is still
    // registered.
    auto* status = new Sink;
    log->registerView(QStringLiteral("dov"), &dov);
    log->registerView(QStringLiteral("status"), status);
    log->log(QStringLiteral("one"), 4, QStringLiteral("dov"));
    log->log(QStringLiteral("busy"), 4, QStringLiteral("status"));
    // Level 2 is below the default of 4, so the view must not see it either: filtering applies to
    // views as well as to the stored entries.
    log->log(QStringLiteral("dropped"), 2, QStringLiteral("dov"));
    log->log(QStringLiteral("two"), 7, QStringLiteral("dov"));
    // Posted, not sent: nothing arrives before the event loop runs.
    QVERIFY(dov.texts.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(dov.texts, (QStringList{"one", "two"}));
    QCOMPARE(dov.levels, (QList<int>{4, 7}));
    QCOMPARE(status->texts, QStringList{"busy"});

    // A deleted view is forgotten; logging to its source is still safe.
    delete status;
    log->log(QStringLiteral("after"), 4, QStringLiteral("status"));
    // The sink is still alive here, so this checks explicit removal, as opposed to the removal by
    // deletion above. "three" must not arrive, which leaves the count at 2.
    log->unregisterView(QStringLiteral("dov"), &dov);
    log->log(QStringLiteral("three"), 4, QStringLiteral("dov"));
    QCoreApplication::processEvents();
    QCOMPARE(dov.texts.size(), 2);
  }

  void mirrorFile()
  {
    const QString path = platform::seams::Folders::tempFolder() + QStringLiteral("/mirror.log");
    qputenv("VEX_STANDIN_LOG_FILE", path.toLocal8Bit());
    QVEXLogManager::instance()->log(QStringLiteral("mirrored"), 6, QStringLiteral("dov"));
    QVEXLogManager::instance()->log(QStringLiteral("hidden"), 1, QStringLiteral("dov"));
    // Removed before the first check, because a failing QVERIFY returns from the function at once
    // and would leave the variable set for the tests that follow.
    qunsetenv("VEX_STANDIN_LOG_FILE");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // One line per message, with level, source and text separated by tabs. The message at level 1
    // falls below the source's default level and leaves no trace.
    QCOMPARE(f.readAll(), QByteArray("6\tdov\tmirrored\n"));
  }

  void logWidgetShowsPostedLinesInOrder()
  {
    QVEXLogFileWidget widget(QStringLiteral("log"), nullptr, nullptr, 13);
    QSignalSpy status(&widget, &QVEXLogFileWidget::statusMessage);
    QCOMPARE(widget.options(), 13);
    widget.message(QStringLiteral("first"), 4);
    // A text that starts with "#STATUS " does not become a line; the rest of it goes out through
    // statusMessage.
    widget.message(QStringLiteral("#STATUS 50% done"), 4);
    // One message with a line break becomes two lines, both at level 7. Block 1, whose colour is
    // checked below, is therefore "second".
    widget.message(QStringLiteral("second\nthird"), 7);
    QVERIFY(!widget.hasLines()); // posted: shown after the current event
    QCoreApplication::processEvents();
    QCOMPARE(widget.lines(), (QStringList{"first", "second", "third"}));
    QCOMPARE(widget.textView()->toPlainText(), QStringLiteral("first\nsecond\nthird"));
    QCOMPARE(status.size(), 1);
    QCOMPARE(status.first().first().toString(), QStringLiteral("50% done"));
    // The error lines are coloured.
    const QTextBlock block = widget.textView()->document()->findBlockByNumber(1);
    QCOMPARE(block.begin().fragment().charFormat().foreground().color(), QColor(200, 0, 0));

    // The log manager feeds a registered widget.
    QVEXLogManager::instance()->registerView(QString(), &widget);
    QVEXLogManager::instance()->logInformation(QStringLiteral("from manager"));
    QCoreApplication::processEvents();
    QCOMPARE(widget.lines().last(), QStringLiteral("from manager"));

    // Unlike message(), clear() takes effect at once: the checks follow without the event loop
    // running.
    widget.clear();
    QVERIFY(!widget.hasLines());
    QVERIFY(widget.textView()->toPlainText().isEmpty());
  }

  void linksAreActivatedByDoubleClickOrSeam()
  {
    QVEXLogFileWidget widget(QStringLiteral("log"), nullptr);
    widget.resize(500, 300);
    widget.show();
    // The double-click below needs real geometry, so the widget has to be on screen and laid out
    // first.
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy requested(&widget, &QVEXLogFileWidget::xformerIdRequested);
    widget.message(QStringLiteral("plain line"), 4);
    // The markup is replaced by the link's own text in the shown line, while the line remembers
    // the link for activation.
    widget.message(QStringLiteral("ERROR in {{link:Tester_3}} at feature 7"), 7);
    QCoreApplication::processEvents();
    QCOMPARE(widget.lines().at(1), QStringLiteral("ERROR in Tester_3 at feature 7"));

    widget.activateLine(0);
    widget.activateLine(5);
    QCOMPARE(requested.size(), 0);
    widget.activateLine(1);
    QCOMPARE(requested.size(), 1);
    // takeFirst() also empties the spy, so the count for the double-click starts from zero again.
    QCOMPARE(requested.takeFirst().first().toString(), QStringLiteral("Tester_3"));

    // A user double-clicks the second line.
    QPlainTextEdit* view = widget.textView();
    QTextCursor c(view->document()->findBlockByNumber(1));
    // The cursor stands at the start of the line, and the point lies 4 pixels to its right. The
    // click therefore lands at the beginning of the line and not on the link's text: the whole
    // line reacts.
    const QPoint at = view->cursorRect(c).center() + QPoint(4, 0);
    // Sent to the viewport, because a QPlainTextEdit receives its mouse events there and
    // cursorRect() answers in viewport coordinates.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().toString(), QStringLiteral("Tester_3"));
  }

  // With a link resolver, a link shows the title it resolves to (every link
  // of a line), an unknown one its own text; activating still hands over
  // the line's first link as written.
  void linksShowResolvedTitles()
  {
    QVEXLogFileWidget widget(QStringLiteral("log"), nullptr);
    QStringList asked;
    widget.setLinkTitleResolver([&asked](const QString& link) {
      asked << link;
      return link == QLatin1String("xf;4:Main") ? QStringLiteral("Clipper") : QString();
    });
    QSignalSpy requested(&widget, &QVEXLogFileWidget::xformerIdRequested);
    widget.message(QStringLiteral("Running {{link:xf;4:Main}}"), 4);
    widget.message(QStringLiteral("{{link:xf;4:Main}} feeds {{link:xf;9:Gone}}."), 4);
    // A link with nothing in it is not treated as a link: the markup stays visible and the
    // resolver is not asked about it.
    widget.message(QStringLiteral("no {{link:}} here"), 4);
    QCoreApplication::processEvents();
    QCOMPARE(widget.lines(),
             (QStringList{"Running Clipper", "Clipper feeds xf;9:Gone.", "no {{link:}} here"}));
    // The resolver is called once per occurrence, in text order, so the repeated link appears
    // twice.
    QCOMPARE(asked, (QStringList{"xf;4:Main", "xf;4:Main", "xf;9:Gone"}));
    widget.activateLine(1);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().toString(), QStringLiteral("xf;4:Main"));
  }

  void actionsCopySaveFindAndWrap()
  {
    QVEXTranslationLog page(QStringLiteral("dov_log_window"), nullptr, nullptr);
    QVEXLogFileWidget* widget = page.logFileWidget();
    QCOMPARE(page.objectName(), QStringLiteral("dov_log_window"));
    // The tool bar holds exactly the widget's own actions, in the same order, so a change to
    // logActions() changes the bar too.
    QCOMPARE(page.toolBar()->actions(), widget->logActions());
    widget->message(QStringLiteral("alpha\nbeta gamma\ndelta"), 4);
    QCoreApplication::processEvents();

    widget->copyAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha\nbeta gamma\ndelta"));

    QVERIFY(widget->wordWrapAction()->isCheckable());
    widget->wordWrapAction()->trigger();
    QCOMPARE(widget->textView()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // The answer has to be pushed before the action is triggered, since no user is there to fill
    // in the dialog. "GAMMA" finding "gamma" shows that the search ignores case.
    DialogScript::push(QStringLiteral("find"), QStringLiteral("GAMMA"));
    widget->findAction()->trigger();
    QCOMPARE(widget->textView()->textCursor().selectedText(), QStringLiteral("gamma"));
    QCOMPARE(widget->textView()->textCursor().blockNumber(), 1);
    widget->findNextAction()->trigger(); // wraps round to the same, only match
    QCOMPARE(widget->textView()->textCursor().blockNumber(), 1);
    QVERIFY(!widget->find(QStringLiteral("nowhere")));

    const QString path = platform::seams::Folders::tempFolder() + QStringLiteral("/saved.log");
    DialogScript::push(QStringLiteral("savefile"), path);
    widget->saveAction()->trigger();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The saved file ends with a line end, which the copied text above does not have.
    QCOMPARE(f.readAll(), QByteArray("alpha\nbeta gamma\ndelta\n"));
    const auto records = DialogScript::records();
    QCOMPARE(records.last().kind, QStringLiteral("savefile"));

    // Cancelling the chooser writes nothing.
    DialogScript::push(QStringLiteral("savefile"), QString());
    widget->saveAction()->trigger();

    widget->enableDisplayWidgetActions(false);
    for (QAction* a : widget->logActions())
      QVERIFY(!a->isEnabled());
  }

  void statusBarShowsPostedTexts()
  {
    QVEXStatusBar bar;
    QVEXLogManager::instance()->registerView(QStringLiteral("status"), &bar);
    QVEXLogManager::instance()->log(QStringLiteral("Reading..."), 4, QStringLiteral("status"));
    QCoreApplication::processEvents();
    QCOMPARE(bar.currentMessage(), QStringLiteral("Reading..."));
  }

  // Engine output as the watcher reads it: levels, cut lines, damaged
  // UTF-8, control characters, status lines and damaged links; what the
  // log widget then shows and which lines carry a link.
  void watcherReadsHostileOutput_data()
  {
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QStringList>("logged"); // "<level>|<text>"
    QTest::addColumn<QStringList>("links");  // the link each shown line carries ("" for none)
    QTest::addColumn<QStringList>("status");
    // The expected text of a cut line is the bytes up to the limit followed by an ellipsis
    // character.
    const QString cut = QString(QVEXLogWatcher::kMaxLineBytes, QLatin1Char('a')) + QChar(0x2026);
    // Here the limit falls between the two bytes of an accented letter: kMaxLineBytes - 1 letters,
    // then 0xC3 as the last byte that fits. The half character is dropped, so the ellipsis follows
    // the last whole one and no replacement character appears.
    const QString cutBeforeCharacter =
        QString(QVEXLogWatcher::kMaxLineBytes - 1, QLatin1Char('a')) + QChar(0x2026);
    const QString bad = QString(QChar::ReplacementCharacter);
    // A known prefix is removed and sets the level; a line without one counts as information,
    // level 4.
    QTest::newRow("levels") << QByteArray("INFORM|a\nWARN|b\nERROR|c\nSTATS|d\nDEBUG|e\nplain\n")
                            << QStringList{"4|a", "6|b", "7|c", "5|d", "1|e", "4|plain"} << QStringList(6, "")
                            << QStringList();
    // Prefixes match only as a whole and in upper case. Otherwise the prefix stays in the text, so
    // "|y" is logged at level 4 and reads "4||y" here.
    QTest::newRow("unknown levels are information")
        << QByteArray("NOTICE|x\n|y\ninform|z\nINFORMATION|w\n")
        << QStringList{"4|NOTICE|x", "4||y", "4|inform|z", "4|INFORMATION|w"} << QStringList(4, "")
        << QStringList();
    // What exceeds the limit is discarded up to the next line end. The remaining two thirds must
    // not turn into further entries, and the next line is read normally.
    QTest::newRow("over-long line") << QByteArray(3 * QVEXLogWatcher::kMaxLineBytes, 'a') + "\nINFORM|next\n"
                                    << QStringList{"4|" + cut, "4|next"} << QStringList(2, "")
                                    << QStringList();
    QTest::newRow("cut inside a character")
        << QByteArray(QVEXLogWatcher::kMaxLineBytes - 1, 'a') + "\xC3\xA9zzz\nINFORM|next\n"
        << QStringList{"4|" + cutBeforeCharacter, "4|next"} << QStringList(2, "") << QStringList();
    // Each bad byte gets a replacement character of its own. The unfinished sequence at the end
    // must not swallow the line end after it.
    QTest::newRow("invalid UTF-8") << QByteArray("WARN|bad \xFF\xFE end \xC3\n")
                                   << QStringList{"6|bad " + bad + bad + " end " + bad} << QStringList{""}
                                   << QStringList();
    // The literal is split after \x01 because the b that follows would otherwise be read as part
    // of the hexadecimal escape. The length of 12 is given because a NUL sits in the middle and
    // would end the string early. Tabs survive, a carriage return before the line end goes, and
    // other control characters are replaced.
    QTest::newRow("control characters and line ends")
        << QByteArray("a\x01"
                      "b\tc\r\nd\0e\x7F\n",
                      12)
        << QStringList{"4|a" + bad + "b\tc", "4|d" + bad + "e" + bad} << QStringList(2, "") << QStringList();
    // The log keeps the markup as written; only the widget turns it into a link. Empty,
    // brace-containing and unclosed links are plain text and activate nothing.
    QTest::newRow("links") << QByteArray("INFORM|Running Clipper {{link:xf;4:Main}}\n{{link:}}\n"
                                         "{{link:x{y}}\nunclosed {{link:xf;3:Main\n")
                           << QStringList{"4|Running Clipper {{link:xf;4:Main}}", "4|{{link:}}",
                                          "4|{{link:x{y}}", "4|unclosed {{link:xf;3:Main"}
                           << QStringList{"xf;4:Main", "", "", ""} << QStringList();
    // A status line with no text still reports an empty status, and no status line enters the log.
    QTest::newRow("status lines") << QByteArray("#STATUS Reading roads\nINFORM|after\n#STATUS \n")
                                  << QStringList{"4|after"} << QStringList{""}
                                  << QStringList{"Reading roads", ""};
    // An empty line is an entry of its own, and a last line without a line end is delivered once
    // the process has ended.
    QTest::newRow("no line end at the end")
        << QByteArray("INFORM|one\n\nINFORM|two") << QStringList{"4|one", "4|", "4|two"} << QStringList(3, "")
        << QStringList();
  }
  void watcherReadsHostileOutput()
  {
    QFETCH(QByteArray, output);
    QFETCH(QStringList, logged);
    QFETCH(QStringList, links);
    QFETCH(QStringList, status);
    auto* log = QVEXLogManager::instance();
    // Level 0 lets every row's lines through; at the default of 4 the expected "1|e" would be
    // filtered out.
    log->setLogLevel(QStringLiteral("dov"), 0);
    QVEXLogFileWidget widget(QStringLiteral("dov_log_window"), nullptr);
    log->registerView(QStringLiteral("dov"), &widget);
    QSignalSpy requested(&widget, &QVEXLogFileWidget::xformerIdRequested);
    // Declared after the widget, so the watcher's thread is stopped before the widget is
    // destroyed.
    WatcherOnThread w;
    QStringList statusTexts;
    // The widget is the context object, so the lambda runs in the widget's thread even when the
    // signal comes from the watcher's. That is why statusTexts needs no lock.
    QObject::connect(w.watcher.get(), &QVEXLogWatcher::statusUpdate, &widget,
                     [&statusTexts](const QString& text) { statusTexts << text; });
    QVERIFY(w.play(output));
    QTRY_COMPARE(loggedLines(), logged);
    for (const auto& e : log->entries())
      QCOMPARE(e.thread, &w.thread); // read and logged on the watcher's thread
    QTRY_COMPARE(widget.lines().size(), logged.size());
    QStringList activated;
    for (int i = 0; i < widget.lines().size(); ++i) {
      // Cleared for each line, so that the first recorded signal belongs to line i or there is
      // none.
      requested.clear();
      widget.activateLine(i);
      activated << (requested.isEmpty() ? QString() : requested.first().first().toString());
    }
    QCOMPARE(activated, links);
    QTRY_COMPARE(statusTexts, status);
  }

  // Lines reach the views in batches, not one event per line, in order.
  void watcherBatchesLinesForTheViews()
  {
    constexpr int kLines = 3000;
    BatchSink sink;
    QVEXLogManager::instance()->registerView(QStringLiteral("dov"), &sink);
    QByteArray output;
    QStringList expected;
    for (int i = 0; i < kLines; ++i) {
      output += "INFORM|line " + QByteArray::number(i) + '\n';
      expected << QStringLiteral("line %1").arg(i);
    }
    WatcherOnThread w;
    QVERIFY(w.play(output));
    QTRY_COMPARE(sink.lines.size(), kLines);
    QCOMPARE(sink.lines, expected);
    // Checked only after all lines have arrived, so the count is final. 3000 lines in at most 20
    // events means an average of at least 150 lines each.
    QVERIFY2(sink.events <= 20, qPrintable(QString::number(sink.events)));
  }

  // The enhanced-log server: reachable by this user only, one unfinished
  // line per connection, gone when switched off.
  void watcherEnhancedServerKeepsConnectionsApart()
  {
    WatcherOnThread w;
    QVERIFY(w.watcher->enhancedLogMessageServerName().isEmpty());
    const QString name = w.watcher->setEnhancedServerEnabled(true);
    QVERIFY(!name.isEmpty());
    QCOMPARE(w.watcher->enhancedLogMessageServerName(), name);
    // The server's name is a file path here, so the socket's permissions can be read like a
    // file's. Masking with the group and other bits must leave nothing set.
    QCOMPARE(QFileInfo(name).permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    QLocalSocket first;
    QLocalSocket second;
    first.connectToServer(name);
    second.connectToServer(name);
    QVERIFY(first.waitForConnected(5000) && second.waitForConnected(5000));
    first.write("INFORM|first, begun ");
    QVERIFY(first.waitForBytesWritten(5000));
    // Gives the watcher time to read the unfinished text before the second connection writes. With
    // one shared buffer the two would then merge into "first, begun WARN|second".
    QTest::qWait(100);
    second.write("WARN|second\n");
    QVERIFY(second.waitForBytesWritten(5000));
    QTRY_COMPARE(loggedLines(), QStringList{"6|second"});
    // Completes the line begun earlier and starts another that has no line end; closing the
    // connection is what delivers that one.
    first.write("and ended\nERROR|last without line end");
    QVERIFY(first.waitForBytesWritten(5000));
    first.disconnectFromServer();
    QTRY_COMPARE(loggedLines(),
                 (QStringList{"6|second", "4|first, begun and ended", "7|last without line end"}));
    QVERIFY(w.watcher->setEnhancedServerEnabled(false).isEmpty());
    QVERIFY(w.watcher->enhancedLogMessageServerName().isEmpty());
    QLocalSocket late;
    // The name used while the server was on must no longer accept anyone.
    late.connectToServer(name);
    QVERIFY(!late.waitForConnected(1000));
  }
};

// Creates the QApplication that the widgets, the clipboard and the posted events depend on.
QTEST_MAIN(TestQVEXLog)
#include "test_qvexlog.moc"
