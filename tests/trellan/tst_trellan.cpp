// The quick translation program as its user meets it: the command line
// becomes one file text; the window opens on its start page, Ctrl+Tab
// switches to the log; a data file is translated through the prompt with
// the log streaming and the destination written whole, a failing source,
// engine or destination says why and writes nothing; workspaces run with
// their parameters, Re-Run reuses them; drops are quoted; the real program
// translates and exits with the run's status.

#include "mainwindow.h"
#include "trellanmain.h"

#include <qvexext/qvexrecentfilemanager.h>
#include <qvexext/qvexstartpage.h>
#include <qvexext/recentfileaction.h>
#include <qvexlog/qvexlogfilewidget.h>
#include <qvexlog/qvexlogmanager.h>
#include <seams/dialogscript.h>
#include <seams/seamstest.h>
#include <vexuicore/files.h>
#include <vexuicore/session.h>

#include <QJsonArray>

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

const QString kData = QStringLiteral(VEX_TRELLAN_DATA);

// The prompt filled in as the user does: the destination format chosen,
// the destination typed, OK clicked.
// settings: the source format's settings box, filled and accepted.
DialogAnswer promptAnswer(const QString& format, const QString& destination, const QString& source = {},
                          const QVariantMap& settings = {})
{
  DialogAnswer answer;
  answer.kind = "dialog";
  answer.callback = [=](QObject* object) -> QVariant {
    auto* dialog = qobject_cast<QDialog*>(object);
    auto* sourceEdit = dialog->findChild<QLineEdit*>("sourceDataset");
    if (!source.isEmpty()) {
      sourceEdit->clear();
      QTest::keyClicks(sourceEdit, source);
    }
    if (!settings.isEmpty()) {
      auto* button = dialog->findChild<QPushButton*>("sourceSettings");
      if (!button || !button->isEnabled())
        return 0;
      DialogScript::push("query", settings);
      QTest::mouseClick(button, Qt::LeftButton);
    }
    auto* formats = dialog->findChild<QComboBox*>("destinationFormat");
    formats->setCurrentIndex(formats->findData(format));
    QTest::keyClicks(dialog->findChild<QLineEdit*>("destinationDataset"), destination);
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    if (!ok->isEnabled())
      return 0;
    ok->click();
    return QVariant();
  };
  return answer;
}

QStringList logLines(MainWindow& w) { return w.logWidget()->lines(); }

} // namespace

class TestTrellan : public QObject
{
  Q_OBJECT
  vex::v1_1::ISession* session_ = nullptr;
  std::unique_ptr<MainWindow> window_;
  QTemporaryDir dir_;

  MainWindow& window()
  {
    if (!window_) {
      QString error;
      session_ = ui::core::createAndInitializeVEXSession("VEX_TRANSLATOR", true, error);
      window_ = std::make_unique<MainWindow>();
      window_->init(session_);
      window_->show();
      window_->activateWindow();
      if (!QTest::qWaitForWindowActive(window_.get()))
        qWarning("the window did not become active");
    }
    return *window_;
  }

  // Translates through the start page's Translate button; waits for the end.
  QVEXTranslator::Result translateFromStartPage(const DialogAnswer& answer)
  {
    MainWindow& w = window();
    QSignalSpy done(w.translator(), &QVEXTranslator::translationDone);
    DialogScript::push(answer);
    QPushButton* translate = nullptr;
    for (QPushButton* b : w.startPage()->actionButtons())
      if (b->text() == "Translate")
        translate = b;
    if (!translate)
      return QVEXTranslator::Failed;
    QTest::mouseClick(translate, Qt::LeftButton);
    if (!done.wait(20000))
      return QVEXTranslator::Stopped;
    return done.first().first().value<QVEXTranslator::Result>();
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
    qputenv("VEX_STANDIN_ENGINE_RECORD", dir_.filePath("record.jsonl").toLocal8Bit());
    QFile::remove(dir_.filePath("record.jsonl"));
  }
  void cleanup()
  {
    window_.reset();
    if (session_)
      ui::core::destroyVEXSession(session_);
    session_ = nullptr;
    VEX_SEAMS_CHECK();
  }

  void commandLineText_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("testsuite");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << QStringList{"vextrellan"} << false << "";
    QTest::newRow("a blank wraps, a plain path stays")
        << QStringList{"vextrellan", "a b.shp", "c.shp"} << false << "\"a b.shp\",c.shp";
    QTest::newRow("a quote is doubled") << QStringList{"vextrellan", "x\"y.csv"} << false << "\"x\"\"y.csv\"";
    QTest::newRow("options pass unchanged")
        << QStringList{"vextrellan", "--opt", "a.csv"} << false << "--opt,a.csv";
    QTest::newRow("usage-statistics endpoint")
        << QStringList{"vextrellan", "--usage-stats-endpoint", "a.csv"} << false << "";
    QTest::newRow("usage-statistics sleep")
        << QStringList{"vextrellan", "a.csv", "--usage-stats-sleep"} << false << "";
    QTest::newRow("test suite") << QStringList{"vextrellan", "a.csv"} << true << "";
  }
  void commandLineText()
  {
    QFETCH(QStringList, arguments);
    QFETCH(bool, testsuite);
    QFETCH(QString, text);
    QCOMPARE(vextrellan::startFileText(arguments, testsuite), text);
  }

  // The window opens on the start page; Ctrl+Tab goes to the log and back.
  void pagesSwitch()
  {
    MainWindow& w = window();
    QCOMPARE(w.pages()->currentWidget(), static_cast<QWidget*>(w.startPage()));
    QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w.pages()->currentWidget(), static_cast<QWidget*>(w.logWidget()));
    QTest::keyClick(&w, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(w.pages()->currentWidget(), static_cast<QWidget*>(w.startPage()));
  }

  // A data file to another format: the log streams, the destination holds
  // every feature, the run's files are gone, the source is a recent file.
  // One engine run reads and writes: the worker generates, "vex" runs once,
  // and its success follows the write. A write that fails never says
  // SUCCESSFUL.
  void oneRunWritesThenSaysSuccess()
  {
    const QString destination = dir_.filePath("once.csv");
    QFile::remove(destination);
    QCOMPARE(translateFromStartPage(promptAnswer("CSV", destination, kData + "/roads.csv")),
             QVEXTranslator::Finished);
    QFile record(dir_.filePath("record.jsonl"));
    QVERIFY(record.open(QIODevice::ReadOnly));
    QStringList programs;
    for (const QByteArray& line : record.readAll().trimmed().split('\n'))
      programs << QJsonDocument::fromJson(line).object().value("program").toString();
    QCOMPARE(programs, (QStringList{"vexworker", "vex"}));
    const QStringList lines = logLines(window());
    qsizetype wrote = -1;
    for (qsizetype i = 0; i < lines.size(); ++i)
      if (lines.at(i).startsWith("Wrote 3 feature(s) to"))
        wrote = i;
    QVERIFY2(wrote >= 0, qPrintable(lines.join("\n")));
    QVERIFY(lines.indexOf("Translation was SUCCESSFUL") > wrote);
    QVERIFY(QFile(destination).size() > 0);

    // A folder nobody may create files in, whoever runs the test.
    const QString refused = QStringLiteral("/proc/vex-trellan-out.csv");
    window().logWidget()->clear();
    QCOMPARE(translateFromStartPage(promptAnswer("CSV", refused, kData + "/roads.csv")),
             QVEXTranslator::Failed);
    QVERIFY(!logLines(window()).contains("Translation was SUCCESSFUL"));
    QVERIFY(logLines(window()).contains("Translation FAILED"));
    QVERIFY(!QFileInfo::exists(refused));
  }

  // The source format's settings set in the prompt take effect in the run:
  // a ';' file with a comment line above its header reads as the user set
  // it, every value as it is in the file.
  void sourceSettingsTakeEffect()
  {
    const QString source = dir_.filePath("places-export.csv");
    QFile in(source);
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(
        "# exported 2026-12-01\nname;zip;area\n\"Saint-\xc3\x89tienne; Loire\";042000;79.97\nAin;01400;\n");
    in.close();
    const QString destination = dir_.filePath("places-out.csv");
    QCOMPARE(translateFromStartPage(promptAnswer("CSV", destination, source,
                                                 {{"CSV_SEPARATOR", "SEMICOLON"}, {"CSV_SKIP_LINES", "1"}})),
             QVEXTranslator::Finished);
    QFile out(destination);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QString written = QString::fromUtf8(out.readAll());
    QVERIFY2(written.startsWith("name,zip,area"), qPrintable(written));
    QVERIFY2(written.contains("Saint-\u00c9tienne; Loire") && written.contains("042000") &&
                 written.contains("79.97") && written.contains("01400"),
             qPrintable(written));
    QVERIFY(!written.contains("exported"));
    QVERIFY(logLines(window()).contains("Translation was SUCCESSFUL"));
  }

  // What a killed run left (its run folder and lock, its owner gone) goes
  // at the next run; a folder whose owner lives stays.
  void deadRunsLeftoversGo()
  {
    const QDir temp(ui::core::tempDir());
    const auto leave = [&](const QString& name, qint64 pid) {
      QVERIFY(temp.mkpath(name + "/sub"));
      QFile lock(temp.filePath(name + ".lock"));
      QVERIFY(lock.open(QIODevice::WriteOnly));
      lock.write(QByteArray::number(pid));
    };
    leave("trellan-dead", 4194304 + 17); // beyond the largest process id
    leave("trellan-live", QCoreApplication::applicationPid());
    QCOMPARE(translateFromStartPage(promptAnswer("CSV", dir_.filePath("after.csv"), kData + "/roads.csv")),
             QVEXTranslator::Finished);
    QVERIFY(!temp.exists("trellan-dead"));
    QVERIFY(!temp.exists("trellan-dead.lock"));
    QVERIFY(temp.exists("trellan-live/sub"));
    QDir(temp.filePath("trellan-live")).removeRecursively();
    QFile::remove(temp.filePath("trellan-live.lock"));
  }

  void translationWritesTheDestination()
  {
    const QString source = dir_.filePath("roads.csv");
    QFile::remove(source);
    QVERIFY(QFile::copy(kData + "/roads.csv", source));
    const QString destination = dir_.filePath("roads.json");
    QFile::remove(destination);
    QCOMPARE(translateFromStartPage(promptAnswer("FEATJSON", destination, source)), QVEXTranslator::Finished);
    MainWindow& w = window();
    QCOMPARE(w.pages()->currentWidget(), static_cast<QWidget*>(w.logWidget()));
    QTRY_VERIFY(logLines(w).contains("Translation finished"));
    QVERIFY(logLines(w).contains("Translation was SUCCESSFUL"));
    QFile out(destination);
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QJsonArray features = QJsonDocument::fromJson(out.readAll()).object().value("features").toArray();
    QCOMPARE(features.size(), 3);
    // Feature JSON is GeoJSON: a feature's attributes are its properties.
    QCOMPARE(features.at(1).toObject().value("properties").toObject().value("name").toString(),
             QString("Elm, Upper"));
    QCOMPARE(w.lastResult(), 0);
    // The generation and control files of the run are removed, and so are
    // the engine's run folders with their lock files.
    QStringList left =
        QDir(ui::core::tempDir()).entryList({"trellan*"}, QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    // The source is the first recent file, on the start page and in the File menu.
    QVERIFY(w.recentFileManager()->getRecentFile(1).contains("roads.csv"));
    QVERIFY(w.recentFileActions().first()->isVisible());
  }

  // CSV to SQLite through the engine's writer: a database the driver's own
  // tool reads, its table holding every row with its attribute types.
  void translationToSqlite()
  {
    const QString destination = dir_.filePath("roads.sqlite");
    QFile::remove(destination);
    QCOMPARE(translateFromStartPage(promptAnswer("SQLITE3", destination, kData + "/roads.csv")),
             QVEXTranslator::Finished);
    const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
    QVERIFY2(!ogrinfo.isEmpty(), "gdal-bin is not installed");
    QProcess info;
    info.start(ogrinfo, {"-al", "-q", destination});
    QVERIFY(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    QCOMPARE(info.exitCode(), 0);
    QVERIFY2(text.count("OGRFeature(roads)") == 3, qPrintable(text + logLines(window()).join("\n")));
    QVERIFY2(text.contains("name (String) = Elm, Upper"), qPrintable(text));
  }

  // Several source files, quoted as the file dialog lists them (a name with
  // a space among them): every file's features reach the destination. A
  // list naming a file that is not there names that file and writes nothing.
  void severalSourceFilesTranslateTogether()
  {
    const QString first = dir_.filePath("roads.csv");
    const QString second = dir_.filePath("more roads.csv");
    for (const QString& path : {first, second}) {
      QFile::remove(path);
      QVERIFY(QFile::copy(kData + "/roads.csv", path));
    }
    const QString destination = dir_.filePath("both.json");
    QFile::remove(destination);
    const QString list = QStringLiteral("\"%1\" \"%2\"").arg(first, second);
    QVERIFY2(translateFromStartPage(promptAnswer("FEATJSON", destination, list)) == QVEXTranslator::Finished,
             qPrintable(logLines(window()).join("\n")));
    QFile out(destination);
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(QJsonDocument::fromJson(out.readAll()).object().value("features").toArray().size(), 6);
    out.close();

    MainWindow& w = window();
    QSignalSpy errors(w.translator(), &QVEXTranslator::fileError);
    const QString missing = dir_.filePath("gone roads.csv");
    const QString none = dir_.filePath("none.json");
    DialogScript::push("messagebox", QMessageBox::Ok);
    DialogScript::push(promptAnswer("FEATJSON", none, QStringLiteral("\"%1\" \"%2\"").arg(first, missing)));
    QPushButton* translate = nullptr;
    for (QPushButton* b : w.startPage()->actionButtons())
      if (b->text() == "Translate")
        translate = b;
    QVERIFY(translate);
    QTest::mouseClick(translate, Qt::LeftButton);
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(1).toString(), missing);
    QVERIFY(!QFileInfo::exists(none));
  }

  // With Save Temporary Files on, the run's files stay for the user.
  void savedTemporaryFilesStay()
  {
    MainWindow& w = window();
    QAction* save = nullptr;
    for (QAction* a : w.toolsMenu()->actions())
      if (a->text() == "Sa&ve Temporary Files")
        save = a;
    QVERIFY(save);
    save->trigger();
    QVERIFY(w.saveTempFiles());
    QCOMPARE(translateFromStartPage(promptAnswer("CSV", dir_.filePath("copy.csv"), kData + "/roads.csv")),
             QVEXTranslator::Finished);
    QCOMPARE(QDir(ui::core::tempDir()).entryList({"trellan_*"}, QDir::Files).size(), 2);
    save->trigger();
    QVERIFY(!w.saveTempFiles());
  }

  // Purge removes what translation runs left, and nothing of other programs.
  void purgeRemovesOnlyRunLeftovers()
  {
    MainWindow& w = window();
    const QDir temp(ui::core::tempDir());
    QVERIFY(temp.mkpath("trellan-old"));
    QVERIFY(temp.mkpath("cache/guid"));
    QFile left(temp.filePath("trellan_abc.vxw"));
    QVERIFY(left.open(QIODevice::WriteOnly));
    left.close();
    QAction* purge = nullptr;
    for (QAction* a : w.toolsMenu()->actions())
      if (a->objectName() == "purgeTempFiles")
        purge = a;
    QVERIFY(purge);
    purge->trigger();
    QVERIFY(!temp.exists("trellan-old"));
    QVERIFY(!temp.exists("trellan_abc.vxw"));
    QVERIFY(temp.exists("cache/guid"));
    QTRY_VERIFY(logLines(w).contains("Cleared undeleted temporary VEX files from " + ui::core::tempDir()));
  }

  // Failures say why in the log and leave no destination behind.
  void failuresWriteNothing_data()
  {
    QTest::addColumn<QString>("engineScript");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QString>("why");
    QTest::newRow("engine fails") << "failure.json" << kData + "/roads.csv"
                                  << "out.json"
                                  << "Reader could not open the dataset";
    QTest::newRow("destination folder missing") << "" << kData + "/roads.csv"
                                                << "no/such/folder/out.json"
                                                << "Cannot write";
    QTest::newRow("source not a feature store") << "" << kData + "/roads.csv"
                                                << "out.vxs"
                                                << "";
    QTest::newRow("random bytes named .csv") << "" << kData + "/random.csv"
                                             << "out.json"
                                             << "as CSV: the file holds binary data, not text";
    QTest::newRow("unreadable source") << "" << kData + "/broken.vxs"
                                       << "out.csv"
                                       << "is not a feature store";
  }
  void failuresWriteNothing()
  {
    QFETCH(QString, engineScript);
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(QString, why);
    if (!engineScript.isEmpty())
      qputenv("VEX_STANDIN_ENGINE_SCRIPT",
              (QString(qgetenv("VEX_STANDIN_FIXTURES")) + "engine/" + engineScript).toLocal8Bit());
    const QString target = dir_.filePath(destination);
    QFile::remove(target);
    const QVEXTranslator::Result result = translateFromStartPage(promptAnswer(
        QFileInfo(destination).suffix() == "json" ? "FEATJSON" : QFileInfo(destination).suffix().toUpper(),
        target, source));
    if (why.isEmpty()) {
      // A CSV read into a feature store is a valid translation.
      QCOMPARE(result, QVEXTranslator::Finished);
      QVERIFY(QFileInfo::exists(target));
      return;
    }
    QCOMPARE(result, QVEXTranslator::Failed);
    QTRY_VERIFY(logLines(window()).contains("Translation failed"));
    bool said = false;
    for (const QString& line : logLines(window()))
      said = said || line.contains(why);
    QVERIFY2(said, qPrintable(logLines(window()).join("\n")));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(window().lastResult(), 1);
  }

  // Create Batch writes a script naming the sources: whatever a source's
  // name holds, running the script runs only the two engine steps.
  void batchScriptRunsOnlyTheTranslation_data()
  {
    QTest::addColumn<QString>("name");
    QTest::newRow("line break") << "roads\ntouch INJECTED\n.csv";
    QTest::newRow("carriage return") << "roads\rtouch INJECTED\r.csv";
    QTest::newRow("single quote") << "it's'; touch INJECTED; echo '.csv";
    QTest::newRow("double quote") << "say \"hi\"\"; touch INJECTED; \".csv";
    QTest::newRow("command substitution") << "$(touch INJECTED).csv";
    QTest::newRow("backticks") << "`touch INJECTED`.csv";
  }
  void batchScriptRunsOnlyTheTranslation()
  {
    QFETCH(QString, name);
    QTemporaryDir work;
    const QString source = work.filePath(name);
    QVERIFY(QFile::copy(kData + "/roads.csv", source));
    const QString script = work.filePath("batch.sh");
    MainWindow& w = window();
    QSignalSpy done(w.translator(), &QVEXTranslator::batchFileCreationDone);
    // A name with a quote in it travels quoted, as the file dialog lists it.
    const QString dataset =
        name.contains('"') ? '"' + QString(source).replace('\\', "\\\\").replace('"', "\\\"") + '"' : source;
    w.translator()->translate("CSV", dataset, "FEATJSON", script, QVEXTranslator::Batch);
    QVERIFY(done.wait(20000));
    QCOMPARE(done.first().first().value<QVEXTranslator::Result>(), QVEXTranslator::Finished);
    QFile file(script);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // The shebang, one comment line, the two steps and the final break.
    QCOMPARE(lines.size(), 5);
    QVERIFY(lines.at(1).startsWith("# Translation of "));

    QProcess shell;
    shell.setWorkingDirectory(work.path());
    shell.start("/bin/sh", {script});
    QVERIFY(shell.waitForFinished(30000));
    QVERIFY2(
        shell.exitCode() == 0,
        (shell.readAllStandardError() + shell.readAllStandardOutput() + "\n" + lines.join('\n')).constData());
    QVERIFY(!QFileInfo::exists(work.filePath("INJECTED")));
    QVERIFY(QFileInfo::exists(source));
  }

  // A translation onto one of its own sources, or with a format name that
  // is not one word, is refused before anything runs.
  void refusedTranslationsWriteNothing_data()
  {
    QTest::addColumn<QString>("destinationFormat");
    QTest::addColumn<bool>("ontoSource");
    QTest::addColumn<QString>("why");
    QTest::newRow("onto its source") << "CSV" << true << "is a source of this translation";
    QTest::newRow("format with a line break") << "FEATJSON\nGENERATE" << false << "is not a format name";
  }
  void refusedTranslationsWriteNothing()
  {
    QFETCH(QString, destinationFormat);
    QFETCH(bool, ontoSource);
    QFETCH(QString, why);
    const QString source = dir_.filePath("own.csv");
    QFile::remove(source);
    QVERIFY(QFile::copy(kData + "/roads.csv", source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray before = [&] {
      QFile f(source);
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString destination = ontoSource ? source : dir_.filePath("other.json");
    QFile::remove(dir_.filePath("other.json"));
    MainWindow& w = window();
    QSignalSpy started(w.translator(), &QVEXTranslator::generationAboutToStart);
    QSignalSpy done(w.translator(), &QVEXTranslator::translationDone);
    w.translator()->translate("CSV", source, destinationFormat, destination, QVEXTranslator::Translate);
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.first().first().value<QVEXTranslator::Result>(), QVEXTranslator::Failed);
    QCOMPARE(started.size(), 0);
    auto said = [&] {
      for (const QString& line : logLines(w))
        if (line.contains(why))
          return true;
      return false;
    };
    QTRY_VERIFY2(said(), qPrintable(logLines(w).join("\n")));
    QFile f(source);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    QVERIFY(!QFileInfo::exists(dir_.filePath("other.json")));
  }

  // While a translation runs, the start page's buttons and recent files,
  // a drop or a recent entry start nothing: no prompt opens, the running
  // translation's log stays, and Stop still ends the run.
  void nothingElseStartsWhileTranslating()
  {
    qputenv("VEX_STANDIN_ENGINE_SCRIPT",
            (QString(qgetenv("VEX_STANDIN_FIXTURES")) + "engine/slow.json").toLocal8Bit());
    MainWindow& w = window();
    QSignalSpy started(w.translator(), &QVEXTranslator::generationAboutToStart);
    QSignalSpy done(w.translator(), &QVEXTranslator::translationDone);
    DialogScript::push(promptAnswer("CSV", dir_.filePath("held.csv"), kData + "/roads.csv"));
    w.translating(QVEXTranslator::Translate);
    QVERIFY(started.count() == 1 || started.wait(10000));
    QTRY_VERIFY(logLines(w).contains("Reading feature 2"));
    const int dialogs = int(DialogScript::records().size());

    w.showStartPage();
    for (QPushButton* button : w.startPage()->actionButtons()) {
      QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
      QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(!w.startPage()->recentFileList()->isEnabled());
    w.openRecentFile(1);
    w.dropUrls({QUrl::fromLocalFile(kData + "/roads.csv")});
    QTest::qWait(50);
    w.startFile(kData + "/roads.csv");
    QCOMPARE(int(DialogScript::records().size()), dialogs);
    QVERIFY(logLines(w).contains("Reading feature 2"));
    QVERIFY(w.translator()->isRunning());

    QTest::keyClick(&w, Qt::Key_L, Qt::ControlModifier);
    QCOMPARE(w.pages()->currentWidget(), static_cast<QWidget*>(w.logWidget()));
    w.abort();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().value<QVEXTranslator::Result>(), QVEXTranslator::Stopped);
    QVERIFY(logLines(w).contains("Reading feature 2"));
    QTRY_VERIFY(logLines(w).contains("Translation stopped"));
    QVERIFY(!QFileInfo::exists(dir_.filePath("held.csv")));
    w.showStartPage();
    for (QPushButton* button : w.startPage()->actionButtons())
      QVERIFY(button->isEnabled());
    QVERIFY(w.startPage()->recentFileList()->isEnabled());
  }

  // No engine in the install folder: the log names the engine that could
  // not start, the translation fails, nothing is written or left behind.
  void missingEngineIsReported()
  {
    QTemporaryDir empty;
    platform::seams::Folders::setInstallFolder(empty.path());
    MainWindow& w = window();
    const QString target = dir_.filePath("never.csv");
    const QVEXTranslator::Result result =
        translateFromStartPage(promptAnswer("CSV", target, kData + "/roads.csv"));
    platform::seams::Folders::setInstallFolder(QString());
    QCOMPARE(result, QVEXTranslator::Failed);
    QTRY_VERIFY(logLines(w).contains("Translation failed"));
    bool said = false;
    for (const QString& line : logLines(w))
      said = said || line.contains("The translation engine 'vexworker' could not be started");
    QVERIFY2(said, qPrintable(logLines(w).join("\n")));
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(w.lastResult(), 1);
    const QStringList left =
        QDir(ui::core::tempDir()).entryList({"trellan*"}, QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    for (QPushButton* button : w.startPage()->actionButtons())
      QVERIFY(button->isEnabled());
  }

  // Generate asks for the mapping file by that name and writes the
  // generated workspace there.
  void generateWritesTheMappingFile()
  {
    MainWindow& w = window();
    const QString mapping = dir_.filePath("roads-mapping.vxw");
    QFile::remove(mapping);
    QStringList labels;
    DialogAnswer answer = promptAnswer("FEATJSON", mapping, kData + "/roads.csv");
    const auto fill = answer.callback;
    answer.callback = [&labels, fill](QObject* dialog) {
      for (QLabel* label : dialog->findChildren<QLabel*>())
        labels << label->text();
      return fill(dialog);
    };
    DialogScript::push(answer);
    QSignalSpy done(w.translator(), &QVEXTranslator::generationDone);
    QAction* generate = nullptr;
    for (QAction* a : w.toolsMenu()->actions())
      if (a->text() == "&Generate...")
        generate = a;
    QVERIFY(generate);
    generate->trigger();
    QCOMPARE(DialogScript::records().last().title, QString("Generate Mapping File"));
    QVERIFY2(labels.contains("Mapping F&ile:"), qPrintable(labels.join(", ")));
    QVERIFY(!labels.contains("Destination D&ataset:"));
    QVERIFY(done.count() == 1 || done.wait(20000));
    QCOMPARE(done.first().first().value<QVEXTranslator::Result>(), QVEXTranslator::Finished);
    QFile file(mapping);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readLine().startsWith("VXW"));
  }

  // A run file that cannot be read is reported by what is wrong with it:
  // one that is there but unreadable is not called missing, and only a
  // missing recent entry is offered for removal.
  void unreadableRunFiles_data()
  {
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("recent");
    QTest::addColumn<QString>("said");
    QTest::addColumn<bool>("keptInRecentFiles");
    QTest::newRow("corrupt, not recent") << true << false << "Unable to open" << false;
    QTest::newRow("corrupt, recent") << true << true << "Unable to open" << true;
    QTest::newRow("missing, not recent") << false << false << "Unable to open" << false;
    QTest::newRow("missing, recent") << false << true << "does not exist" << false;
  }
  void unreadableRunFiles()
  {
    QFETCH(bool, present);
    QFETCH(bool, recent);
    QFETCH(QString, said);
    QFETCH(bool, keptInRecentFiles);
    MainWindow& w = window();
    const QString workspace = dir_.filePath("bad run.vxw");
    QFile::remove(workspace);
    if (present) {
      QFile f(workspace);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("VXW0001\n<?xml version=\"1.0\"?>\n<WORKSPACE><GLOBAL_PARAMETER");
    }
    const QString entry = QStringLiteral("\"%1\"").arg(workspace);
    if (recent)
      w.recentFileManager()->addRecentFile(entry);
    DialogScript::push("messagebox", recent && !present ? int(QMessageBox::Yes) : int(QMessageBox::Ok));
    w.startFile(entry);
    QCOMPARE(DialogScript::records().size(), 1);
    QVERIFY2(DialogScript::records().first().texts.join(" ").contains(said),
             qPrintable(DialogScript::records().first().texts.join(" | ")));
    QCOMPARE(w.recentFileManager()->indexOfRecentFile(entry) >= 0, keptInRecentFiles);
    QCOMPARE(w.lastResult(), 1);
    QVERIFY(w.lastRunFile().isEmpty());
  }

  // Closing the window while a translation runs ends the engine and leaves
  // neither the run's files nor a destination behind.
  void closingDuringATranslationLeavesNothing()
  {
    qputenv("VEX_STANDIN_ENGINE_SCRIPT",
            (QString(qgetenv("VEX_STANDIN_FIXTURES")) + "engine/slow.json").toLocal8Bit());
    MainWindow& w = window();
    QSignalSpy started(w.translator(), &QVEXTranslator::generationAboutToStart);
    const QString target = dir_.filePath("unfinished.csv");
    DialogScript::push(promptAnswer("CSV", target, kData + "/roads.csv"));
    w.translating(QVEXTranslator::Translate);
    QVERIFY(started.count() == 1 || started.wait(10000));
    QTRY_VERIFY(logLines(w).contains("Reading feature 2"));
    QVERIFY(!QDir(ui::core::tempDir())
                 .entryList({"trellan*"}, QDir::AllEntries | QDir::NoDotAndDotDot)
                 .isEmpty());
    w.close();
    window_.reset();
    const QStringList left =
        QDir(ui::core::tempDir()).entryList({"trellan*"}, QDir::AllEntries | QDir::NoDotAndDotDot);
    QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    QVERIFY(!QFileInfo::exists(target));
  }

  // A source that does not exist: the user is told, nothing runs.
  void missingSourceIsReported()
  {
    MainWindow& w = window();
    QSignalSpy errors(w.translator(), &QVEXTranslator::fileError);
    DialogScript::push("messagebox", QMessageBox::Ok);
    DialogScript::push(promptAnswer("CSV", dir_.filePath("x.csv"), dir_.filePath("missing.csv")));
    w.startFile(dir_.filePath("missing.csv"));
    QCOMPARE(errors.count(), 1);
    const auto records = DialogScript::records();
    QVERIFY(records.last().texts.contains("File error"));
    QVERIFY(records.last().texts.join(" ").contains("missing.csv"));
    QVERIFY(!QFileInfo::exists(dir_.filePath("x.csv")));
  }

  // A workspace runs with its published parameters; Re-Run asks nothing.
  void runAndReRunWorkspace()
  {
    MainWindow& w = window();
    const QString workspace = dir_.filePath("my sample.vxw");
    QFile::remove(workspace);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
    QSignalSpy done(w.translator(), &QVEXTranslator::translationDone);
    DialogScript::push("query", 1);
    w.startFile(QStringLiteral("\"%1\"").arg(workspace));
    QVERIFY(done.wait(20000));
    QCOMPARE(DialogScript::records().last().title, QString("Translation Parameter Values"));
    QCOMPARE(w.lastRunFile(), workspace);
    QVERIFY(w.rememberedValues().contains(workspace));
    const int dialogs = int(DialogScript::records().size());
    QTest::keyClick(&w, Qt::Key_F5);
    QVERIFY(done.wait(20000));
    QCOMPARE(int(DialogScript::records().size()), dialogs);
    QFile record(dir_.filePath("record.jsonl"));
    QVERIFY(record.open(QIODevice::ReadOnly));
    const QList<QByteArray> runs = record.readAll().trimmed().split('\n');
    QVERIFY(runs.size() >= 2);
    QVERIFY(runs.last().contains("my sample.vxw"));
    QVERIFY(runs.last().contains("SOURCE_DIR"));
  }

  // The value typed into the run's prompt is the value the run reads with;
  // Re-Run reads with it again.
  void runUsesTheTypedValue()
  {
    const QString folder = dir_.filePath("typed");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder + "/a") && QDir().mkpath(folder + "/b"));
    for (const auto& [file, text] :
         {std::pair{QString("/a/places.csv"), QByteArray("name,area\nMonaco,2.02\n")},
          std::pair{QString("/b/places.csv"), QByteArray("name,area\nVatican,0.44\n")}}) {
      QFile f(folder + file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(text);
    }
    const QString workspace = folder + "/places.vxw";
    {
      QFile f(workspace);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><GLOBAL_PARAMETERS>"
              "<GLOBAL_PARAMETER NAME=\"SRC\" KIND=\"0\" SCOPE=\"1\" GUI_LINE=\"GUI TEXT SRC Source:\" "
              "DEFAULT_VALUE=\"a/places.csv\" VALUE=\"a/places.csv\"/></GLOBAL_PARAMETERS><DATASETS>"
              "<DATASET KEYWORD=\"CSV_1\" ROLE=\"READER\" FORMAT=\"CSV\" NAME=\"places\">"
              "<DATASET_PARM NAME=\"SourceDataset_CSV_1\" VALUE=\"$(SRC)\"/></DATASET>"
              "<DATASET KEYWORD=\"CSV_2\" ROLE=\"WRITER\" FORMAT=\"CSV\" NAME=\"out\">"
              "<DATASET_PARM NAME=\"DestDataset_CSV_2\" VALUE=\"out.csv\"/></DATASET></DATASETS>"
              "<FEATURE_TYPES><FEATURE_TYPE ID=\"1\" KEYWORD=\"CSV_1\" IS_SOURCE=\"true\" "
              "FEATURE_TYPE_NAME=\"places\"/><FEATURE_TYPE ID=\"2\" KEYWORD=\"CSV_2\" IS_SOURCE=\"false\" "
              "FEATURE_TYPE_NAME=\"out\"/></FEATURE_TYPES><FEAT_LINKS><FEAT_LINK ID=\"3\" SOURCE_NODE=\"1\" "
              "SOURCE_PORT_DESC=\"out:places\" TARGET_NODE=\"2\" TARGET_PORT_DESC=\"in:out\"/></FEAT_LINKS>"
              "</DOCUMENT></WORKSPACE>\n");
    }
    MainWindow& w = window();
    QSignalSpy done(w.translator(), &QVEXTranslator::translationDone);
    DialogScript::push("query", QVariantMap{{"SRC", "b/places.csv"}});
    w.startFile(workspace);
    QVERIFY(done.wait(20000));
    QVERIFY2(done.first().first().value<QVEXTranslator::Result>() == QVEXTranslator::Finished,
             qPrintable(logLines(w).join("\n")));
    const auto written = [&] {
      QFile f(folder + "/out.csv");
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    QVERIFY2(written().contains("Vatican") && !written().contains("Monaco"), written().constData());
    QFile::remove(folder + "/out.csv");
    QTest::keyClick(&w, Qt::Key_F5);
    QVERIFY(done.wait(20000));
    QVERIFY2(written().contains("Vatican"), written().constData());
  }

  // Re-Run before any run asks for the file; cancelling still shows the log.
  void reRunWithoutRunAsksForFile()
  {
    MainWindow& w = window();
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(DialogScript::records().size(), 1);
    QCOMPARE(w.pages()->currentWidget(), static_cast<QWidget*>(w.logWidget()));
    QVERIFY(w.lastRunFile().isEmpty());
    DialogScript::reset();
    DialogScript::setMode(DialogScript::Scripted);
  }

  // Dropped files reach the prompt quoted, the folder with a blank wrapped.
  void dropQuotesPaths()
  {
    MainWindow& w = window();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/data/my folder"), QUrl::fromLocalFile("/data/b.csv")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    QVERIFY(enter.isAccepted());
    QSignalSpy dropped(&w, &MainWindow::fileDropped);
    w.dropUrls(data.urls());
    QCOMPARE(dropped.count(), 1);
    QCOMPARE(dropped.first().first().toString(), QString("\"/data/my folder\",/data/b.csv"));
    // The prompt opens after the drop with that text (cancelled here).
    QTRY_COMPARE(DialogScript::records().size(), 1);
    QCOMPARE(DialogScript::records().first().extra.value("sourceDataset").toString(),
             QString("\"/data/my folder\",/data/b.csv"));
    DialogScript::reset();
    DialogScript::setMode(DialogScript::Scripted);
  }

  // The real program: a file on the command line is translated through the
  // scripted prompt and Exit ends it with the run's status.
  void programTranslatesAndExitsWithStatus_data()
  {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<int>("status");
    QTest::newRow("success") << kData + "/roads.csv" << QString() << 0;
    QTest::newRow("failure") << kData + "/broken.vxs" << QString() << 1;
    // Started in the file's folder, a bare name is that folder's file.
    QTest::newRow("name in the folder started in") << "roads.csv" << kData << 0;
  }
  void programTranslatesAndExitsWithStatus()
  {
    QFETCH(QString, source);
    QFETCH(QString, folder);
    QFETCH(int, status);
    const QString destination = dir_.filePath("program-out.csv");
    QFile::remove(destination);
    QFile::remove(dir_.filePath("program.log"));
    const QString script = dir_.filePath("dialogs.json");
    {
      QFile f(script);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(
          QJsonDocument(QJsonArray{QJsonObject{{"kind", "dialog"},
                                               {"value", QJsonObject{{"destinationFormat", "CSV"},
                                                                     {"destinationDataset", destination}}}}})
              .toJson());
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEX_STANDIN_DIALOG_SCRIPT", script);
    env.insert("VEX_STANDIN_TEMP_DIR", platform::seams::Folders::tempFolder());
    env.insert("VEX_STANDIN_CONFIG_DIR", platform::seams::Folders::settingsFolder());
    env.insert("VEX_STANDIN_LOG_FILE", dir_.filePath("program.log"));
    env.remove("VEX_STANDIN_TESTSUITE");
    QProcess program;
    program.setProcessEnvironment(env);
    if (!folder.isEmpty())
      program.setWorkingDirectory(folder);
    program.start(QCoreApplication::applicationDirPath() + "/../bin/vextrellan", {source});
    QVERIFY(program.waitForStarted());
    const auto logged = [&](const char* text) {
      QFile f(dir_.filePath("program.log"));
      return f.open(QIODevice::ReadOnly) && f.readAll().contains(text);
    };
    QVERIFY(QTest::qWaitFor([&] { return logged("Translation finished") || logged("Translation failed"); },
                            30000));
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
    QCOMPARE(program.exitCode(), status);
    QCOMPARE(QFileInfo::exists(destination), status == 0);
  }

  // A window that fails to start is closed before the application object
  // goes: the program ends with status 1 instead of crashing.
  void windowThatCannotStartEndsCleanly()
  {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEX_STANDIN_FAILURES", "trellan.init");
    env.insert("VEX_STANDIN_TEMP_DIR", platform::seams::Folders::tempFolder());
    env.insert("VEX_STANDIN_CONFIG_DIR", platform::seams::Folders::settingsFolder());
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QCoreApplication::applicationDirPath() + "/../bin/vextrellan", {});
    QVERIFY(program.waitForStarted());
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 1);
  }
};

QTEST_MAIN(TestTrellan)
#include "tst_trellan.moc"
