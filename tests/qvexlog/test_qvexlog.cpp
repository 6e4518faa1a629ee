// The log manager from several threads, level filtering, views receiving
// posted events in order, the log widget's lines, signals and actions.

#include "qvexlog/qvexlogevent.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexlog/qvexstatusbar.h"
#include "qvexlog/qvextranslationlog.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/seamstest.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QPlainTextEdit>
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
  bool event(QEvent* e) override
  {
    if (e->type() == QVEXLogEvent::eventType()) {
      auto* le = static_cast<QVEXLogEvent*>(e);
      texts << le->text();
      levels << le->level();
      return true;
    }
    return QObject::event(e);
  }
};

class TestQVEXLog : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void levelsFilterPerSource_data()
  {
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("sourceLevel");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("kept");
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
    QCOMPARE(log->logLevel(QStringLiteral("other")), 4);
    log->message(level, QStringLiteral("hello"), source);
    QCOMPARE(log->entries().size(), kept ? 1 : 0);
    if (kept) {
      const auto e = log->entries().first();
      QCOMPARE(e.source, source);
      QCOMPARE(e.level, level);
      QCOMPARE(e.text, QStringLiteral("hello"));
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
    log->setLogLevel(QStringLiteral("dov"), 9);
    platform::seams::resetAll();
    QVERIFY(log->entries().isEmpty());
    QCOMPARE(log->logLevel(QStringLiteral("dov")), 4);
  }

  void manyThreadsLogSafelyAndViewsGetEverything()
  {
    auto* log = QVEXLogManager::instance();
    Sink sink;
    log->registerView(QStringLiteral("vexobj"), &sink);
    constexpr int kThreads = 6;
    constexpr int kEach = 300;
    // QThreads kept alive to the end, so their addresses stay distinct.
    std::vector<std::unique_ptr<QThread>> threads;
    QSet<QThread*> seen;
    for (int t = 0; t < kThreads; ++t)
      threads.emplace_back(QThread::create([t, log] {
        for (int i = 0; i < kEach; ++i) {
          log->message(4, QStringLiteral("%1:%2").arg(t).arg(i), QStringLiteral("vexobj"));
          if (i % 50 == 0)
            log->setLogLevel(QStringLiteral("other"), i % 7);
        }
      }));
    for (auto& th : threads)
      th->start();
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
    auto* status = new Sink;
    log->registerView(QStringLiteral("dov"), &dov);
    log->registerView(QStringLiteral("status"), status);
    log->log(QStringLiteral("one"), 4, QStringLiteral("dov"));
    log->log(QStringLiteral("busy"), 4, QStringLiteral("status"));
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
    qunsetenv("VEX_STANDIN_LOG_FILE");
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("6\tdov\tmirrored\n"));
  }

  void logWidgetShowsPostedLinesInOrder()
  {
    QVEXLogFileWidget widget(QStringLiteral("log"), nullptr, nullptr, 13);
    QSignalSpy status(&widget, &QVEXLogFileWidget::statusMessage);
    QCOMPARE(widget.options(), 13);
    widget.message(QStringLiteral("first"), 4);
    widget.message(QStringLiteral("#STATUS 50% done"), 4);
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

    widget.clear();
    QVERIFY(!widget.hasLines());
    QVERIFY(widget.textView()->toPlainText().isEmpty());
  }

  void linksAreActivatedByDoubleClickOrSeam()
  {
    QVEXLogFileWidget widget(QStringLiteral("log"), nullptr);
    widget.resize(500, 300);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy requested(&widget, &QVEXLogFileWidget::xformerIdRequested);
    widget.message(QStringLiteral("plain line"), 4);
    widget.message(QStringLiteral("ERROR in {{link:Tester_3}} at feature 7"), 7);
    QCoreApplication::processEvents();
    QCOMPARE(widget.lines().at(1), QStringLiteral("ERROR in Tester_3 at feature 7"));

    widget.activateLine(0);
    widget.activateLine(5);
    QCOMPARE(requested.size(), 0);
    widget.activateLine(1);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.takeFirst().first().toString(), QStringLiteral("Tester_3"));

    // A user double-clicks the second line.
    QPlainTextEdit* view = widget.textView();
    QTextCursor c(view->document()->findBlockByNumber(1));
    const QPoint at = view->cursorRect(c).center() + QPoint(4, 0);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().toString(), QStringLiteral("Tester_3"));
  }

  void actionsCopySaveFindAndWrap()
  {
    QVEXTranslationLog page(QStringLiteral("dov_log_window"), nullptr, nullptr);
    QVEXLogFileWidget* widget = page.logFileWidget();
    QCOMPARE(page.objectName(), QStringLiteral("dov_log_window"));
    QCOMPARE(page.toolBar()->actions(), widget->logActions());
    widget->message(QStringLiteral("alpha\nbeta gamma\ndelta"), 4);
    QCoreApplication::processEvents();

    widget->copyAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("alpha\nbeta gamma\ndelta"));

    QVERIFY(widget->wordWrapAction()->isCheckable());
    widget->wordWrapAction()->trigger();
    QCOMPARE(widget->textView()->lineWrapMode(), QPlainTextEdit::WidgetWidth);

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
};

QTEST_MAIN(TestQVEXLog)
#include "test_qvexlog.moc"
