// Readers and writers through the running program on a copy of the sample
// workspace: the rename question and its one undoable entry; the GENERATE
// parameter file the worker reads (quoting, owner-only, removed after the
// run, a file that cannot be written reported); Add Reader by its key,
// through the real worker, as one "Create Readers" that undo takes back;
// Add Writer through the real worker on the datasets a user types; the
// format's settings box in the prompt shapes the reader made, its run and
// its data viewed.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvaslayout.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovreadersaddreaderaction.h"
#include "dovreadersaddreaderasresourceaction.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "dovvisualizermanager.h"
#include "dovwritersaddwriteraction.h"
#include "enginetesthelpers.h"
#include "qveximportfeattypedlg.h"
#include "qvexlkcontroller.h"
#include "updatedatasetaction.h"
#include "updatefeaturetypesaction.h"
#include "visualizeaction.h"
#include "vxscache.h"

#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexparameterinnerform.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "sampleprogram.h"
#include "seams/failures.h"
#include "seams/seamstest.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/prompter/formatsdialog.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

constexpr int kRunTimeoutMs = 20000;

// What the rename form showed: its title, the field's caption and value.
struct RenameForm
{
  QString title;
  QString caption;
  QString value;
};

} // namespace

class TestDatasetEdit : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_record;

  void openSample(DovApp& app) { openSampleCopy(app, m_dir, SampleWait::Active); }

  // The main document's dump without its view position: the canvas scrolls
  // to show a node a worker added, and undo does not scroll back.
  static QString dumpWithoutView()
  {
    static const QRegularExpression viewPosition(QStringLiteral(" view=\\S*"));
    return dovDump(*mainDoc()).replace(viewPosition, QString());
  }

  // Answers the format prompt with the format and dataset; the runtime
  // macros given back are the ones it was handed plus `macros`.
  static void answerFormats(const QString& format, const QString& dataset, const QString& metaMacros = {})
  {
    DialogScript::push("formats",
                       QVariantMap{{"format", format}, {"dataset", dataset}, {"metaMacros", metaMacros}});
  }

  // Runs Add Reader for the dataset; waits for the worker's end.
  bool addReaderAndWait(const QString& dataset, const QString& metaMacros = {})
  {
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    answerFormats("CSV", dataset, metaMacros);
    DovApp::activeDocumentController()->addDataset(mainDoc(), QString(), "READER", true);
    return ended.wait(kRunTimeoutMs) || !ended.isEmpty();
  }

  // The format prompt filled in as the user does: the format chosen, the
  // dataset typed, the settings box opened with "Parameters..." and
  // answered with `box` (values to fill, true to keep what it shows, false
  // to cancel it), then OK clicked, or Cancel when `accept` is false.
  // `shown` gets the settings the box started from.
  static DialogAnswer promptWithSettings(const QString& format, const QString& dataset, const QVariant& box,
                                         QString* shown = nullptr, bool accept = true)
  {
    DialogAnswer answer;
    answer.kind = "formats";
    answer.callback = [=](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QDialog*>(object);
      auto* formats = dialog ? dialog->findChild<QComboBox*>("format") : nullptr;
      auto* path = dialog ? dialog->findChild<QLineEdit*>("dataset") : nullptr;
      auto* settings = dialog ? dialog->findChild<QPushButton*>("settings") : nullptr;
      if (!formats || !path || !settings)
        return false;
      formats->setCurrentIndex(formats->findData(format));
      path->clear();
      QTest::keyClicks(path, dataset);
      if (const QString shots = qEnvironmentVariable("VEX_DIALOG_SHOTS"); !shots.isEmpty())
        dialog->grab().save(QDir(shots).filePath("formatprompt.png"));
      if (!settings->isEnabled())
        return false;
      DialogAnswer fill;
      fill.kind = "query";
      fill.value = box;
      fill.callback = [=](QObject* query) -> QVariant {
        if (shown)
          *shown = QVEXParameterInnerForm::joinValues(
              qobject_cast<QVEXQueryDialog*>(query)->form()->toDict(true), {});
        return box;
      };
      DialogScript::push(fill);
      QTest::mouseClick(settings, Qt::LeftButton);
      QDialogButtonBox* buttons = dialog->findChild<QDialogButtonBox*>();
      QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
      if (!accept || !ok->isEnabled()) {
        buttons->button(QDialogButtonBox::Cancel)->click();
        return QVariant();
      }
      ok->click();
      return QVariant();
    };
    return answer;
  }

  // A CSV as a user exports it: ';' between values, a comment line above
  // the header, zones whose values a guess would change (leading zeros,
  // decimals, a late word, a gap), accents and a separator inside quotes.
  QString writeZonesExport(const QString& name)
  {
    QDir(m_dir.path()).mkpath("export");
    const QString path = m_dir.filePath("export/" + name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
      return QString();
    file.write("# zones exported 2026-12-30 from the register\n"
               "ZONE;code;area;WKT\n"
               "Zentrum;0123;2.02;POLYGON ((-40 -40, 40 -40, 40 40, -40 40, -40 -40))\n"
               "\"Nord; oben\";0456;0.44;POLYGON ((-40 80, 40 80, 40 160, -40 160, -40 80))\n"
               "Hafen-S\xc3\xbc"
               "d;;79.97;POLYGON ((110 -80, 190 -80, 190 0, 110 0, 110 -80))\n"
               "Westend;ENG;12;POLYGON ((-200 -20, -120 -20, -120 60, -200 60, -200 -20))\n");
    return path;
  }

  // Whether the log shows a run of the workspace's transformers that ended
  // (a run's log starts afresh; a generating run runs none).
  static bool workspaceRunEnded()
  {
    const QStringList log = DovApp::mainWindow()->logWidget()->lines();
    // The log's last line comes before the engine's process has ended:
    // what the test does next waits for the runner to be idle too.
    return log.contains("Running Clipper") && !log.filter(QRegularExpression("^Translation was")).isEmpty() &&
           !DovApp::translationRunner()->isRunning();
  }

  // The attribute names of a dataset's one feature type and the type of `of`.
  static QStringList attributesOf(const QString& keyword, const QString& of, QString* type)
  {
    const QList<DovRecordNode*> nodes = mainDoc()->recordNodeMgr()->getList(keyword);
    if (nodes.size() != 1 || !nodes.first()->featureType())
      return {};
    DovFeatureType* featureType = nodes.first()->featureType();
    if (DovAttribute* attribute = featureType->attribute(of))
      *type = attribute->attributeDef().type;
    return featureType->attributeNames();
  }

  // The viewer's rows of its one open dataset, each its values joined by '|'.
  static QStringList viewedRows(QString* header)
  {
    QVEXLKController* viewer = DovApp::mainWindow()->visualizerManager()->controller();
    if (viewer->datasets().size() != 1)
      return {};
    const std::shared_ptr<VxsCache> cache = viewer->cache(viewer->datasets().first().id);
    *header = cache->attributeNames().join('|');
    QStringList rows;
    for (const VxsCache::Row& row : cache->rows())
      rows << row.values.join('|');
    return rows;
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    m_record = m_dir.filePath(QString("%1.jsonl").arg(QTest::currentTestFunction()));
    QFile::remove(m_record);
    qputenv("VEX_STANDIN_ENGINE_RECORD", m_record.toLocal8Bit());
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
  }
  void cleanup()
  {
    qunsetenv("VEX_STANDIN_ENGINE_RECORD");
    platform::seams::Failures::clear();
    VEX_SEAMS_CHECK();
  }

  // The rename question: its title and field by kind of dataset, a field
  // that starts with the description when the dataset has no name of its
  // own; an accepted form records one entry of the title's text, which
  // undo takes back exactly; a cancelled one records nothing.
  void renameDataset_data()
  {
    QTest::addColumn<bool>("schemaReader");
    QTest::addColumn<QString>("ownName");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("newName");
    QTest::newRow("reader, own name")
        << false << "Roads" << QVariant(QVariantMap{{"NAME", "Streets"}}) << "Rename Dataset"
        << "New Dataset Name:"
        << "Streets";
    QTest::newRow("unchanged name records nothing") << false << "Roads" << QVariant(true) << "Rename Dataset"
                                                    << "New Dataset Name:" << QString();
    QTest::newRow("no own name: description")
        << false << "" << QVariant(QVariantMap{{"NAME", "Streets"}}) << "Rename Dataset"
        << "New Dataset Name:"
        << "Streets";
    QTest::newRow("schema reader") << true << "Schemas" << QVariant(QVariantMap{{"NAME", "Types"}})
                                   << "Rename schema reader"
                                   << "New name:"
                                   << "Types";
    QTest::newRow("cancelled") << false << "Roads" << QVariant(0) << "Rename Dataset"
                               << "New Dataset Name:" << QString();
  }
  void renameDataset()
  {
    QFETCH(bool, schemaReader);
    QFETCH(QString, ownName);
    QFETCH(QVariant, answer);
    QFETCH(QString, title);
    QFETCH(QString, caption);
    QFETCH(QString, newName);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainDoc* main = mainDoc();
    QString keyword = main->readers().value(0);
    if (schemaReader) {
      keyword = "CSV_90";
      QVERIFY(main->addDataset(keyword, "SCHEMA_READER", "CSV"));
    }
    main->setDatasetName(keyword, ownName);
    const QString expectedStart = ownName.isEmpty() ? main->keywordDescription(keyword, true, -1) : ownName;
    const QString before = dovDump(*main);
    const int entries = history()->count();

    RenameForm seen;
    DialogScript::push(DialogAnswer{"query", answer, false, [&seen, answer](QObject* dialog) {
                                      auto* query = qobject_cast<QVEXQueryDialog*>(dialog);
                                      seen.title = query->windowTitle();
                                      const auto* name = query->form()->parameterByName("NAME");
                                      seen.caption = name ? name->captionAddColon() : QString();
                                      seen.value = name ? name->value() : QString();
                                      return answer;
                                    }});
    DovApp::activeDocumentController()->renameDataset(main, keyword);
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.caption, caption);
    QCOMPARE(seen.value, expectedStart);
    if (newName.isEmpty()) {
      QCOMPARE(history()->count(), entries);
      QCOMPARE(dovDump(*main), before);
      return;
    }
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), title);
    QCOMPARE(main->datasetName(keyword), newName);
    const QString after = dovDump(*main);
    history()->undoLast();
    QCOMPARE(dovDump(*main), before);
    history()->redoLast();
    QCOMPARE(dovDump(*main), after);
  }

  // The GENERATE line carries the dataset in the parameter file's quoting:
  // the worker reads back exactly the dataset the prompt gave, whatever
  // quotes, blanks or commas it holds. The file is owner-only while the
  // worker runs and gone afterwards.
  void generateLineQuoting_data()
  {
    QTest::addColumn<QString>("dataset");
    QTest::newRow("plain") << "/data/parcels.csv";
    QTest::newRow("blank") << "\"/data/my parcels.csv\"";
    QTest::newRow("comma list") << "/data/a.csv,\"/data/b,c.csv\"";
    QTest::newRow("quote") << "\"/data/say \"\"hi\"\".csv\"";
    QTest::newRow("backslash") << "C:\\data\\x.csv";
  }
  void generateLineQuoting()
  {
    QFETCH(QString, dataset);
    QFile script(m_dir.filePath("hold.json"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(R"({"holdMs": 1500, "generated": {"featureTypes": ["parcels"]}})");
    script.close();
    qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.fileName().toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    answerFormats("CSV", dataset);
    DovApp::activeDocumentController()->addDataset(mainDoc(), QString(), "READER", true);
    const QString parameterFile = superDoc()->parameterFilePath;
    QVERIFY(!parameterFile.isEmpty());
    const QFileDevice::Permissions permissions = QFileInfo(parameterFile).permissions();
    QVERIFY(permissions & QFileDevice::ReadOwner);
    QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                             QFileDevice::WriteOther)));
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_VERIFY(!QFile::exists(parameterFile));

    const QList<QJsonObject> runs = enginetest::readEngineRecord(m_record);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().value("program").toString(), QString("vexworker"));
    const QJsonObject generate = runs.first().value("generate").toObject();
    QCOMPARE(generate.value("dataset").toString(), dataset);
    QCOMPARE(generate.value("sourceFormat").toString(), QString("CSV"));
    QCOMPARE(generate.value("destinationFormat").toString(), QString("NULL"));
    const QJsonArray lines = runs.first().value("parameterFile").toObject().value("lines").toArray();
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.first().toString().startsWith("GENERATE CSV NULL \""));
    QVERIFY(lines.first().toString().endsWith(" LOG_STANDARDOUT YES"));
  }

  // With debug information on, the line ends with " VEX_DEBUG ALL" and
  // the log shows it with password-like values masked; the file itself
  // carries the value.
  void debugLogMasksPasswords()
  {
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Log Debug Information", true);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(addReaderAndWait("/data/parcels.csv", "SourceCSV_PASSWORD,s3cret,SourceCSV_SEPARATOR,;"));
    ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Log Debug Information", false);
    const QJsonArray lines = enginetest::readEngineRecord(m_record)
                                 .value(0)
                                 .value("parameterFile")
                                 .toObject()
                                 .value("lines")
                                 .toArray();
    QVERIFY(!lines.isEmpty());
    QVERIFY(lines.first().toString().contains("--SourceCSV_PASSWORD s3cret"));
    QVERIFY(lines.first().toString().endsWith(" VEX_DEBUG ALL"));
    const QString log = DovApp::mainWindow()->logWidget()->lines().join('\n');
    QVERIFY2(log.contains("Generate command line: GENERATE CSV NULL"), qPrintable(log));
    QVERIFY(log.contains("--SourceCSV_PASSWORD ********"));
    QVERIFY(!log.contains("s3cret"));
  }

  // A generation file that cannot be written is reported; no worker runs,
  // the workspace and its history stay as they were.
  void unwritableGenerationFileIsReported()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QString before = dovDump(*superDoc());
    platform::seams::Failures::set("tempFileName");
    answerFormats("CSV", "/data/parcels.csv");
    DialogScript::push("messagebox", QMessageBox::Ok);
    DovApp::activeDocumentController()->addDataset(mainDoc(), QString(), "READER", true);
    const QList<platform::seams::DialogRecord> records = DialogScript::records();
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.last().kind, QString("messagebox"));
    QVERIFY2(records.last().texts.join(' ').contains("could not be added"),
             qPrintable(records.last().texts.join(' ')));
    QTest::qWait(300);
    QVERIFY(enginetest::readEngineRecord(m_record).isEmpty());
    QVERIFY(!DovApp::mainWindow()->isTranslationRunning());
    QCOMPARE(dovDump(*superDoc()), before);
  }

  // Ctrl+Alt+R on the main window: the prompt, the worker, and the CSV
  // reader in the workspace as one "Create Readers"; undo gives back the
  // workspace as it was, redo the reader under the same ids.
  void addCsvReaderThroughTheWorker()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    auto* action = window->findChild<DovReadersAddReaderAction*>();
    QVERIFY(action);
    action->updateState();
    QVERIFY(action->isEnabled());
    QCOMPARE(action->shortcut(), QKeySequence("Ctrl+Alt+R"));

    const QString csv = m_dir.filePath("parcels.csv");
    QFile data(csv);
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write("id,owner\n1,Ann\n");
    data.close();
    const QString before = dumpWithoutView();
    const QStringList readersBefore = mainDoc()->readers();
    const int entries = history()->count();

    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    answerFormats("CSV", csv);
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Create Readers"));
    QCOMPARE(mainDoc()->readers().size(), readersBefore.size() + 1);
    const QString keyword = mainDoc()->readers().last();
    QCOMPARE(mainDoc()->keywordFormat(keyword), QString("CSV"));
    const QList<DovRecordNode*> featureTypes = mainDoc()->recordNodeMgr()->getList(keyword);
    QCOMPARE(featureTypes.size(), 1);
    QCOMPARE(featureTypes.first()->name(), QString("parcels"));
    QVERIFY(superDoc()->parameterFilePath.isEmpty() || !QFile::exists(superDoc()->parameterFilePath));

    // The canvas gives the new node its drawn size once it shows it.
    QTest::qWait(200);
    const QString after = dumpWithoutView();
    history()->undoLast();
    QCOMPARE(dumpWithoutView(), before);
    history()->redoLast();
    QTRY_COMPARE(dumpWithoutView(), after);
  }

  // Ctrl+Alt+W through the real worker, with the datasets a user types: a
  // folder that exists, a new folder, a ".csv" name, a path with blanks
  // typed or browsed.
  // The writer lands as one undoable entry, no error box shows, and neither
  // the generated workspace nor the parameter file stays behind.
  void addCsvWriterThroughTheWorker_data()
  {
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<bool>("browsed");
    QTest::newRow("existing folder") << "out" << false;
    QTest::newRow("new folder") << "fresh/out" << false;
    QTest::newRow(".csv name") << "roads.csv" << false;
    QTest::newRow("blanks") << "my data/out put" << false;
    // The browse button quotes a path with a blank as a list entry.
    QTest::newRow("blanks, browsed") << "my data/out put" << true;
  }
  void addCsvWriterThroughTheWorker()
  {
    QFETCH(QString, dataset);
    QFETCH(bool, browsed);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QDir(m_dir.path()).mkpath("out");
    QDir(m_dir.path()).mkpath("my data");
    const QString path = m_dir.filePath(dataset);
    DovMainWindow* window = DovApp::mainWindow();
    auto* action = window->findChild<DovWritersAddWriterAction*>();
    QVERIFY(action);
    action->updateState();
    QVERIFY(action->isEnabled());
    const QStringList writersBefore = mainDoc()->writers();
    const int entries = history()->count();
    const int recordsBefore = DialogScript::records().size();

    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    answerFormats("CSV", browsed ? '"' + path + '"' : path);
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(history()->count(), entries + 1);
    const QList<platform::seams::DialogRecord> records = DialogScript::records();
    for (int i = recordsBefore; i < records.size(); ++i)
      QVERIFY2(records.at(i).kind != "messagebox", qPrintable(records.at(i).texts.join(' ')));
    QCOMPARE(mainDoc()->writers().size(), writersBefore.size() + 1);
    const QString keyword = mainDoc()->writers().last();
    QCOMPARE(mainDoc()->keywordFormat(keyword), QString("CSV"));
    DatasetMgr* manager = mainDoc()->datasetMgr(keyword);
    QVERIFY(manager);
    QString format;
    QString written;
    QString macros;
    manager->getConnectionParameters(format, written, macros, false, true, true);
    QCOMPARE(QDir::cleanPath(written), QDir::cleanPath(path));
    QCOMPARE(mainDoc()->datasetName(keyword), QFileInfo(path).completeBaseName());
    QVERIFY(!enginetest::readEngineRecord(m_record).isEmpty());
    QVERIFY(!QFile::exists(superDoc()->generatedWorkspacePath));
    QVERIFY(!QFile::exists(superDoc()->parameterFilePath));
    history()->undoLast();
    QCOMPARE(mainDoc()->writers(), writersBefore);
  }

  // Ctrl+Alt+R with the format's settings box: ';' between values, the
  // comment line skipped. The feature type takes its attributes from the
  // header line below the comment, the reader keeps the settings, View
  // Source Data shows every value as it is in the file, and a run reads
  // the four rows.
  void addReaderWithItsSettings()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QString csv = writeZonesExport("zones-export.csv");
    const QStringList readersBefore = mainDoc()->readers();
    const int entries = history()->count();
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    DialogScript::push(
        promptWithSettings("CSV", csv, QVariantMap{{"CSV_SEPARATOR", "SEMICOLON"}, {"CSV_SKIP_LINES", "1"}}));
    QTest::keyClick(DovApp::mainWindow(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(history()->count(), entries + 1);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(mainDoc()->readers().size(), readersBefore.size() + 1);
    const QString keyword = mainDoc()->readers().last();
    QString codeType;
    QCOMPARE(attributesOf(keyword, "code", &codeType), (QStringList{"ZONE", "code", "area"}));
    // Leading zeros and a late word: the code is text.
    QVERIFY2(!codeType.contains("int") && !codeType.contains("real"), qPrintable(codeType));

    std::unique_ptr<VisualizeAction> view(VisualizeAction::createForDataset(mainDoc(), keyword, {}, nullptr));
    QCOMPARE(view->text(), QString("&View Source Data..."));
    view->trigger();
    QString header;
    QTRY_VERIFY(!viewedRows(&header).isEmpty());
    QCOMPARE(header, QString("ZONE|code|area"));
    QCOMPARE(viewedRows(&header), (QStringList{"Zentrum|0123|2.02", "Nord; oben|0456|0.44",
                                               QString("Hafen-S\u00fcd||79.97"), "Westend|ENG|12"}));

    // F5: the run reads the file as the reader is set.
    QTest::keyClick(DovApp::mainWindow(), Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(workspaceRunEnded(), kRunTimeoutMs);
    const QStringList log = DovApp::mainWindow()->logWidget()->lines();
    QVERIFY2(log.filter(QRegularExpression("Read 4 feature\\(s\\) of zones-export")).size() == 1,
             qPrintable(log.join('\n')));
    QVERIFY2(log.contains("Translation was SUCCESSFUL"), qPrintable(log.join('\n')));

    // The export gains a column: Update Feature Types on the reader's
    // feature type reads the file as the reader is set; its settings box
    // starts from the reader's settings.
    QFile grown(csv);
    QVERIFY(grown.open(QIODevice::WriteOnly));
    grown.write("# zones exported 2026-12-31\nZONE;code;area;inhabitants;WKT\n"
                "Zentrum;0123;2.02;1204;POLYGON ((-40 -40, 40 -40, 40 40, -40 40, -40 -40))\n");
    grown.close();
    const int before = history()->count();
    QString shown;
    DialogScript::push(promptWithSettings("CSV", csv, true, &shown));
    DovRecordNode* node = mainDoc()->recordNodeMgr()->getList(keyword).first();
    UpdateFeatureTypesAction(QList<DovObjectID>{node->id()}, nullptr).trigger();
    QTRY_COMPARE_WITH_TIMEOUT(DialogScript::pendingAnswers(), 0, kRunTimeoutMs);
    const QHash<QString, QString> started = QVEXParameterInnerForm::splitValues(shown);
    QCOMPARE(started.value("CSV_SEPARATOR"), QString("SEMICOLON"));
    QCOMPARE(started.value("CSV_SKIP_LINES"), QString("1"));
    QTRY_COMPARE(history()->count(), before + 1);
    QCOMPARE(attributesOf(keyword, "code", &codeType), (QStringList{"ZONE", "code", "area", "inhabitants"}));
  }

  // Update Reader on the sample's zones with the settings box: the zones
  // come from a ';' export with a comment line; the feature type keeps its
  // connections and takes the export's attributes. F5 clips the roads by
  // the new zones, and View Written Data shows their names; the next
  // update's settings box starts from the reader's own settings.
  void updateReaderWithItsSettings()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QString csv = writeZonesExport("zones.csv");
    QFile::remove(m_dir.filePath("output/clipped.pks"));
    const QString old = "CSV_1";
    const int links =
        mainDoc()->recordNodeMgr()->getList(old).first()->outputs().first()->connectedFeatureLinks().size();
    const QStringList readersBefore = mainDoc()->readers();
    const int entries = history()->count();
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    DialogScript::push(
        promptWithSettings("CSV", csv, QVariantMap{{"CSV_SEPARATOR", "SEMICOLON"}, {"CSV_SKIP_LINES", "1"}}));
    UpdateDatasetAction(true, old, nullptr).trigger();
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(history()->count(), entries + 1);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QString keyword;
    for (const QString& reader : mainDoc()->readers())
      if (!readersBefore.contains(reader))
        keyword = reader;
    QVERIFY(!keyword.isEmpty());
    QString areaType;
    QCOMPARE(attributesOf(keyword, "area", &areaType), (QStringList{"ZONE", "code", "area"}));
    const QList<DovRecordNode*> zones = mainDoc()->recordNodeMgr()->getList(keyword);
    QCOMPARE(zones.first()->name(), QString("zones"));
    QCOMPARE(zones.first()->outputs().first()->connectedFeatureLinks().size(), links);

    QTest::keyClick(DovApp::mainWindow(), Qt::Key_F5);
    QTRY_VERIFY_WITH_TIMEOUT(workspaceRunEnded(), kRunTimeoutMs);
    const QStringList log = DovApp::mainWindow()->logWidget()->lines();
    QVERIFY2(log.contains("Translation was SUCCESSFUL"), qPrintable(log.join('\n')));
    QVERIFY(QFileInfo::exists(m_dir.filePath("output/clipped.pks")));
    std::unique_ptr<VisualizeAction> view(
        VisualizeAction::createForDataset(mainDoc(), "PACKSTORE_1", {}, nullptr));
    QCOMPARE(view->text(), QString("&View Written Data..."));
    view->trigger();
    QString header;
    QTRY_VERIFY(!viewedRows(&header).isEmpty());
    const int zone = int(header.split('|').indexOf("ZONE"));
    QVERIFY2(zone >= 0, qPrintable(header));
    QSet<QString> named;
    for (const QString& row : viewedRows(&header))
      named << row.split('|').value(zone);
    const QSet<QString> exported{"Zentrum", "Nord; oben", QString("Hafen-S\u00fcd"), "Westend"};
    QVERIFY2(named.contains("Zentrum") && exported.contains(named),
             qPrintable(QStringList(named.begin(), named.end()).join(',')));

    // The reader's settings come back into the next update's box.
    QString shown;
    DialogScript::push(promptWithSettings("CSV", csv, false, &shown, false));
    UpdateDatasetAction(true, keyword, nullptr).trigger();
    QTRY_COMPARE_WITH_TIMEOUT(DialogScript::pendingAnswers(), 0, kRunTimeoutMs);
    const QHash<QString, QString> values = QVEXParameterInnerForm::splitValues(shown);
    QCOMPARE(values.value("CSV_SEPARATOR"), QString("SEMICOLON"));
    QCOMPARE(values.value("CSV_SKIP_LINES"), QString("1"));
  }

  // Writers > Import Feature Types from a dataset no fixture lists: the
  // engine's reader reads it with the settings box's values, so the
  // feature type has the attributes of the header below the comment line.
  // Without the settings the file does not read as CSV: a box says why and
  // nothing changes.
  void importFeatureTypesWithTheirSettings_data()
  {
    QTest::addColumn<QVariantMap>("box");
    QTest::newRow("';', one line skipped")
        << QVariantMap{{"CSV_SEPARATOR", "SEMICOLON"}, {"CSV_SKIP_LINES", "1"}};
    QTest::newRow("the defaults") << QVariantMap{{"CSV_SEPARATOR", "COMMA"}};
  }
  void importFeatureTypesWithTheirSettings()
  {
    QFETCH(QVariantMap, box);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QString csv = writeZonesExport("zones-export.csv");
    const bool readable = box.value("CSV_SEPARATOR") == "SEMICOLON";
    const QString before = dumpWithoutView();
    const int entries = history()->count();
    DialogScript::push(promptWithSettings("CSV", csv, box));
    if (!readable)
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    QMenu* writers = DovApp::mainWindow()->writersMenu();
    emit writers->aboutToShow();
    QAction* import = nullptr;
    for (QAction* action : writers->actions())
      if (action->objectName() == "ImportFeatureTypes")
        import = action;
    QVERIFY(import && import->isEnabled());
    import->trigger();
    QTRY_COMPARE(DialogScript::pendingAnswers(), 0);
    if (!readable) {
      const platform::seams::DialogRecord said = DialogScript::records().last();
      QCOMPARE(said.texts.value(0), QString("The feature types could not be read."));
      QVERIFY2(said.texts.value(1).contains("zones-export.csv"), qPrintable(said.texts.join(' ')));
      QCOMPARE(history()->count(), entries);
      QCOMPARE(dumpWithoutView(), before);
      return;
    }
    QTRY_COMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Import Writer Feature Types"));
    QStringList attributes;
    for (DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(QString("PACKSTORE_1")))
      if (node->name() == "zones-export")
        attributes = node->featureType()->attributeNames();
    QCOMPARE(attributes, (QStringList{"ZONE", "code", "area"}));
  }

  // With no writer to offer, the model asks which feature types of the new
  // reader to keep: its own form of the dialog, a heading naming the
  // dataset, every type chosen and sorting on; the kept ones come in
  // sorted, a cancel leaves the workspace as it was.
  void addReaderWithoutWritersAsksTheModel_data()
  {
    QTest::addColumn<bool>("accept");
    QTest::newRow("keep two") << true;
    QTest::newRow("cancelled") << false;
  }
  void addReaderWithoutWritersAsksTheModel()
  {
    QFETCH(bool, accept);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    for (const QString& writer : mainDoc()->writers())
      DovApp::activeDocumentController()->deleteDataset(mainDoc(), writer, false, true);
    QVERIFY(mainDoc()->writers().isEmpty());
    QStringList files;
    for (const char* name : {"towns", "roads", "rivers"}) {
      QFile data(m_dir.filePath(QString("%1.csv").arg(name)));
      QVERIFY(data.open(QIODevice::WriteOnly));
      data.write("id,name\n1,a\n");
      files << '"' + data.fileName() + '"';
    }
    const QString before = dumpWithoutView();
    const QStringList readersBefore = mainDoc()->readers();
    const int entries = history()->count();

    QStringList offered;
    QString heading;
    bool sortOffered = false, writersOffered = true;
    DialogAnswer choice;
    choice.kind = "dialog";
    choice.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QVEXImportFeatTypeDlg*>(object);
      if (!dialog)
        return false;
      heading = dialog->headingLabel() ? dialog->headingLabel()->text() : QString();
      sortOffered = dialog->sortBox()->isChecked();
      writersOffered = dialog->findChild<QToolButton*>("button") != nullptr;
      if (const QString shots = qEnvironmentVariable("VEX_DIALOG_SHOTS"); !shots.isEmpty())
        dialog->grab().save(QDir(shots).filePath("modelfeaturetypes.png"));
      for (int i = 0; i < dialog->featureTypeList()->count(); ++i)
        if (dialog->featureTypeList()->item(i)->checkState() == Qt::Checked)
          offered << dialog->featureTypeList()->item(i)->data(Qt::UserRole).toString();
      dialog->featureTypeList()->item(1)->setCheckState(Qt::Unchecked);
      return accept;
    };
    DialogScript::push(choice);
    QVERIFY(addReaderAndWait(files.join(' ')));
    QCOMPARE(offered, (QStringList{"towns", "roads", "rivers"}));
    QVERIFY2(heading.startsWith("Choose the feature types of ") && heading.contains("[CSV]"),
             qPrintable(heading));
    QVERIFY(sortOffered);
    QVERIFY(!writersOffered);
    if (!accept) {
      QTRY_COMPARE(mainDoc()->readers(), readersBefore);
      QCOMPARE(history()->count(), entries);
      QCOMPARE(dumpWithoutView(), before);
      return;
    }
    QTRY_COMPARE(history()->count(), entries + 1);
    const QString reader = mainDoc()->readers().last();
    QStringList kept;
    for (const DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(reader))
      kept << node->name();
    QCOMPARE(kept, (QStringList{"rivers", "towns"}));
  }

  // Ctrl+Alt+R whose generated workspace names its schema in an encoding
  // the workspace's names cannot hold: the user is asked once per feature
  // type; going on adds the reader with its names, aborting adds nothing
  // and says why.
  void addReaderAsksAboutNamesEncoding_data()
  {
    QTest::addColumn<bool>("goOn");
    QTest::newRow("go on") << true;
    QTest::newRow("abort") << false;
  }
  void addReaderAsksAboutNamesEncoding()
  {
    QFETCH(bool, goOn);
    const QString generated = m_dir.filePath("names.vxw");
    QFile control(generated);
    QVERIFY(control.open(QIODevice::WriteOnly));
    control.write(QString("#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 1\nSOURCE_TYPE CSV\n"
                          "SOURCE_FEATURE\n NAME \u9053\n ATTRIBUTE vex_int32 \u540d\n"
                          "SOURCE_FEATURE\n NAME \u5ddd\n ATTRIBUTE vex_int32 id\n")
                      .toUtf8());
    control.close();
    QFile script(m_dir.filePath("names.json"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QJsonDocument(QJsonObject{{"generated", QJsonObject{{"copy", generated}}}}).toJson());
    script.close();
    qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.fileName().toLocal8Bit());
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    mainDoc()->setParameterValue("VEX_NAMES_ENCODING", "ISO-8859-1", false);
    const QString csv = m_dir.filePath("roads.csv");
    QFile data(csv);
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write("id\n1\n");
    data.close();
    const QStringList readersBefore = mainDoc()->readers();
    const int entries = history()->count();
    answerFormats("CSV", csv);
    DialogScript::push("encoding", goOn);
    if (goOn) {
      DialogScript::push("encoding", true);
      // Both feature types are kept.
      DialogScript::push("dialog", true);
    } else {
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    }
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(DovApp::mainWindow(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(DialogScript::pendingAnswers(), 0);
    QStringList asked;
    QStringList boxes;
    for (const auto& record : DialogScript::records()) {
      if (record.kind == "encoding")
        asked << record.extra.value("name").toString();
      if (record.kind == "messagebox")
        boxes << record.texts.join(' ');
    }
    if (goOn) {
      QCOMPARE(asked, (QStringList{QString("\u9053"), QString("\u5ddd")}));
      QTRY_COMPARE(mainDoc()->readers().size(), readersBefore.size() + 1);
      QStringList names;
      for (DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(mainDoc()->readers().last()))
        names << node->name();
      names.sort();
      QCOMPARE(names, (QStringList{QString("\u5ddd"), QString("\u9053")}));
      QCOMPARE(history()->count(), entries + 1);
    } else {
      QCOMPARE(asked, QStringList{QString("\u9053")});
      QCOMPARE(boxes.size(), 1);
      QVERIFY2(boxes.first().contains("mismatch between schema names encoding"), qPrintable(boxes.first()));
      QCOMPARE(mainDoc()->readers(), readersBefore);
      QCOMPARE(history()->count(), entries);
    }
  }
  // The same from the menu without any script: the engine writes its
  // usual workspace file, whose names are Unicode, and the names the
  // workspace's encoding cannot hold are asked about once per feature
  // type; aborting adds nothing and says why.
  void addReaderFromTheMenuChecksNamesEncoding_data()
  {
    QTest::addColumn<bool>("goOn");
    QTest::newRow("go on") << true;
    QTest::newRow("abort") << false;
  }
  void addReaderFromTheMenuChecksNamesEncoding()
  {
    QFETCH(bool, goOn);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    mainDoc()->setParameterValue("VEX_NAMES_ENCODING", "ISO-8859-1", false);
    const QString csv = m_dir.filePath(QString("\u9053\u8def.csv"));
    QFile data(csv);
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write(QString("\u540d,id\nMain,1\n").toUtf8());
    data.close();
    const QStringList readersBefore = mainDoc()->readers();
    const int entries = history()->count();
    answerFormats("CSV", csv);
    DialogScript::push("encoding", goOn);
    if (!goOn)
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(DovApp::mainWindow(), Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(DialogScript::pendingAnswers(), 0);
    QStringList asked;
    QStringList boxes;
    for (const auto& record : DialogScript::records()) {
      if (record.kind == "encoding")
        asked << record.extra.value("name").toString();
      if (record.kind == "messagebox")
        boxes << record.texts.join(' ');
    }
    QCOMPARE(asked, QStringList{QString("\u9053\u8def")});
    if (goOn) {
      QTRY_COMPARE(mainDoc()->readers().size(), readersBefore.size() + 1);
      QStringList names;
      for (DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(mainDoc()->readers().last()))
        names << node->name();
      QCOMPARE(names, QStringList{QString("\u9053\u8def")});
      QCOMPARE(history()->count(), entries + 1);
      QVERIFY(boxes.isEmpty());
    } else {
      QCOMPARE(boxes.size(), 1);
      QVERIFY2(boxes.first().contains("mismatch between schema names encoding"), qPrintable(boxes.first()));
      QCOMPARE(mainDoc()->readers(), readersBefore);
      QCOMPARE(history()->count(), entries);
    }
  }

  // A new reader with several feature types: the user keeps some of them
  // and picks writers that get copies; the whole addition is one "Create
  // Readers" that undo takes back, copies included. A cancel leaves the
  // workspace as it was, with no history entry.
  void addReaderOffersItsFeatureTypes_data()
  {
    QTest::addColumn<bool>("accept");
    QTest::newRow("keep two, copy onto a writer") << true;
    QTest::newRow("cancelled") << false;
  }
  void addReaderOffersItsFeatureTypes()
  {
    QFETCH(bool, accept);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    QStringList files;
    for (const char* name : {"roads", "rivers", "towns"}) {
      QFile data(m_dir.filePath(QString("%1.csv").arg(name)));
      QVERIFY(data.open(QIODevice::WriteOnly));
      data.write("id,name\n1,a\n");
      files << '"' + data.fileName() + '"';
    }
    const QString writer = mainDoc()->writers().value(0);
    QVERIFY(!writer.isEmpty());
    const int writerTypes = mainDoc()->recordNodeMgr()->getCount(writer);
    const QString writerText = mainDoc()->keywordDescription(writer, true, -1);
    const QString before = dumpWithoutView();
    const QStringList readersBefore = mainDoc()->readers();
    const int entries = history()->count();

    QStringList offered;
    DialogAnswer choice;
    choice.kind = "dialog";
    choice.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QVEXImportFeatTypeDlg*>(object);
      if (!dialog)
        return false;
      for (int i = 0; i < dialog->featureTypeList()->count(); ++i)
        offered << dialog->featureTypeList()->item(i)->data(Qt::UserRole).toString();
      if (!accept)
        return false;
      dialog->featureTypeList()->item(1)->setCheckState(Qt::Unchecked);
      // The writers come from their own list, opened from the field's button.
      DialogScript::push("selection", QStringList{writerText});
      auto* browse = dialog->findChild<QToolButton*>("button");
      if (!browse)
        return false;
      browse->click();
      return true;
    };
    DialogScript::push(choice);
    QVERIFY(addReaderAndWait(files.join(' ')));
    QCOMPARE(offered, (QStringList{"roads", "rivers", "towns"}));

    if (!accept) {
      QTRY_COMPARE(mainDoc()->readers(), readersBefore);
      QCOMPARE(history()->count(), entries);
      QCOMPARE(dumpWithoutView(), before);
      return;
    }
    QTRY_COMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Create Readers"));
    const QString reader = mainDoc()->readers().last();
    QStringList kept;
    for (const DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(reader))
      kept << node->name();
    QCOMPARE(kept, (QStringList{"roads", "towns"}));
    QCOMPARE(mainDoc()->recordNodeMgr()->getCount(writer), writerTypes + 2);
    // The canvas places the new nodes (some land in the sticky bookmark).
    DovCanvasLayout* layout = DovApp::mainWindow()->currentCanvas()->canvasLayout();
    QTRY_VERIFY(layout->pendingWork().isEmpty());
    const DovBookmarkNode* sources = nullptr;
    for (const DovBookmarkNode* bookmark : mainDoc()->bookmarks())
      if (bookmark->name() == "Sources")
        sources = bookmark;
    QVERIFY(sources);
    const DovRecordNode* towns = mainDoc()->recordNodeMgr()->getList(reader).value(1);
    QVERIFY(towns && sources->contents().contains(towns->id()));
    const QString added = dumpWithoutView();
    QList<DovObjectID> ids;
    for (const DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(reader))
      ids << node->id();
    for (const DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(writer))
      ids << node->id();
    history()->undoLast();
    QCOMPARE(mainDoc()->recordNodeMgr()->getCount(writer), writerTypes);
    COMPARE_DUMP(dumpWithoutView(), before);
    // Redo brings back the kept feature types and the copies under their ids,
    // where the layout put them and with the bookmark memberships it gave.
    history()->redoLast();
    QList<DovObjectID> redone;
    for (const DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(reader))
      redone << node->id();
    for (const DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(writer))
      redone << node->id();
    QCOMPARE(redone, ids);
    // The canvas draws the nodes again and fills their drawn sizes.
    const bool settled = QTest::qWaitFor([&] { return dumpWithoutView() == added; }, 5000);
    Q_UNUSED(settled); // the comparison below shows what differs
    COMPARE_DUMP(dumpWithoutView(), added);
  }

  // Updating a reader through the worker: the regenerated dataset replaces
  // the old one within one entry, its namesake feature type keeps the old
  // one's connections; undo gives the workspace back as it was
  // (the view stays where it scrolled to show the new node).
  void updateReaderThroughTheWorker()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainDoc* main = mainDoc();
    const QString old = main->readers().value(0);
    const QList<DovRecordNode*> oldTypes = main->recordNodeMgr()->getList(old);
    QVERIFY(!oldTypes.isEmpty());
    const QString name = oldTypes.first()->name();
    const int links = oldTypes.first()->outputs().first()->connectedFeatureLinks().size();
    QFile script(m_dir.filePath("update.json"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QString(R"({"generated": {"featureTypes": ["%1"]}})").arg(name).toUtf8());
    script.close();
    qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.fileName().toLocal8Bit());
    const QString before = dumpWithoutView();
    const int entries = history()->count();
    const QStringList readersBefore = main->readers();

    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    DialogScript::push("formats", QVariantMap{});
    DovApp::activeDocumentController()->updateDataset(main, old, true);
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(history()->count(), entries + 1);
    QVERIFY(!main->datasetMgr(old));
    QString keyword;
    for (const QString& reader : main->readers())
      if (!readersBefore.contains(reader))
        keyword = reader;
    QVERIFY(!keyword.isEmpty());
    // The new dataset takes the old one's place.
    QCOMPARE(main->readers().indexOf(keyword), readersBefore.indexOf(old));
    const QList<DovRecordNode*> newTypes = main->recordNodeMgr()->getList(keyword);
    QCOMPARE(newTypes.size(), 1);
    QCOMPARE(newTypes.first()->name(), name);
    QCOMPARE(newTypes.first()->outputs().first()->connectedFeatureLinks().size(), links);

    QTest::qWait(200);
    const QString after = dumpWithoutView();
    history()->undoLast();
    QCOMPARE(dumpWithoutView(), before);
    history()->redoLast();
    QTRY_COMPARE(dumpWithoutView(), after);
  }

  // The three actions' enable rule: Add Reader stays in a custom format
  // definition, the other two do not; a running translation disables all.
  void addActionsEnableRule()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    DovReadersAddReaderAction reader(window->tabWidget());
    DovReadersAddReaderAsResourceAction resource(window->tabWidget());
    DovWritersAddWriterAction writer(window->tabWidget());
    const auto states = [&] {
      for (QVEXAbstractTriggeredAction* a :
           std::initializer_list<QVEXAbstractTriggeredAction*>{&reader, &resource, &writer})
        a->updateState();
      return QList<bool>{reader.isEnabled(), resource.isEnabled(), writer.isEnabled()};
    };
    QCOMPARE(states(), (QList<bool>{true, true, true}));
    QCOMPARE(reader.objectName(), QString("ReadersAddReader"));
    QCOMPARE(writer.shortcut(), QKeySequence("Ctrl+Alt+W"));
    QCOMPARE(reader.toolTip(), QString("Add Reader (Ctrl+Alt+R)"));
    window->setTranslationRunning(true);
    QCOMPARE(states(), (QList<bool>{false, false, false}));
    window->setTranslationRunning(false);
    superDoc()->setDocumentType(1);
    QCOMPARE(states(), (QList<bool>{true, false, false}));
  }

  // "Edit '<dataset>' Parameters..." from the context menu of a reader's
  // feature type on the canvas: the dataset's form (its path in the
  // dataset group, a referenced user parameter's value shown), one
  // "Changed Dataset Parameters" entry that undo and redo take back and
  // forth; a path that was a user parameter's reference changes that
  // parameter and keeps the reference; Cancel records nothing.
  void editDatasetParameters_data()
  {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("datasetAfter");
    QTest::addColumn<QString>("sourceDirAfter");
    // "<dir>" stands for the test's folder, where the typed files exist.
    QTest::newRow("plain path") << "$(SOURCE_DIR)/roads.lnf"
                                << "<dir>/streets.lnf"
                                << "$(SOURCE_DIR)/roads.lnf"
                                << "<dir>/streets.lnf"
                                << "data";
    QTest::newRow("user parameter keeps its reference") << "$(SOURCE_DIR)"
                                                        << "<dir>/streets.lnf"
                                                        << "data"
                                                        << "$(SOURCE_DIR)"
                                                        << "<dir>/streets.lnf";
    QTest::newRow("cancel") << "$(SOURCE_DIR)/roads.lnf"
                            << ""
                            << "$(SOURCE_DIR)/roads.lnf"
                            << ""
                            << "";
  }
  void editDatasetParameters()
  {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, datasetAfter);
    QFETCH(QString, sourceDirAfter);
    const QString folder = m_dir.path();
    for (QString* text : {&typed, &datasetAfter, &sourceDirAfter})
      text->replace("<dir>", folder);
    QFile streets(folder + "/streets.lnf");
    QVERIFY(streets.open(QIODevice::WriteOnly));
    streets.close();
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    DovMainDoc* main = mainDoc();
    const QString keyword = "LINEFILE_1";
    const QString path = "SourceDataset_LINEFILE_1";
    main->datasetMgr(keyword)->setParameterValue(path, start, false);
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    QVERIFY(canvas);
    VERIFY_LOADED(canvas->sceneController());
    DovRecordNode* roads = main->recordNodeMgr()->getList(keyword).value(0);
    QVERIFY(roads);

    QString title;
    QString value;
    QStringList groups;
    const QVariant answer = typed.isEmpty() ? QVariant(false) : QVariant(QVariantMap{{path, typed}});
    DialogScript::push(DialogAnswer{"query", answer, false, [&](QObject* dialog) {
                                      auto* query = qobject_cast<QVEXQueryDialog*>(dialog);
                                      title = query->windowTitle();
                                      const auto* field = query->form()->parameterByName(path);
                                      value = field ? field->value() : QString();
                                      if (const auto* group = query->form()->groupContainingParameter(path))
                                        groups << group->name();
                                      return answer;
                                    }});
    // The feature type selected, the menu key opens its context menu.
    canvas->selectObject(roads->id());
    QCoreApplication::processEvents();
    const QString before = dovDumpWithoutHistory(*superDoc());
    const int entries = history()->count();
    QString entry;
    QStringList shownEntries;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu)
        return;
      watcher.stop();
      for (QAction* action : menu->actions())
        shownEntries << action->objectName();
      for (QAction* action : menu->actions())
        if (action->objectName() == "editds" && action->isVisible() && action->isEnabled()) {
          entry = action->text();
          menu->setActiveAction(action);
          QTest::keyClick(menu, Qt::Key_Return);
          return;
        }
      menu->close();
    });
    watcher.start();
    const QPoint centre = canvas->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, canvas->mapToGlobal(centre));
    QApplication::sendEvent(canvas, &event);
    QTRY_VERIFY2_WITH_TIMEOUT(DialogScript::pendingAnswers() == 0, qPrintable(shownEntries.join(',')), 5000);
    QCOMPARE(entry, "Edit '" + main->keywordDescription(keyword, true, 50) + "' Parameters...");
    QCOMPARE(title, "Edit '" + main->keywordDescription(keyword, true, -1) + "'");
    QCOMPARE(value, shown);
    QCOMPARE(groups, QStringList{"DATASET_GRP"});
    if (datasetAfter.isEmpty()) {
      QCOMPARE(history()->count(), entries);
      COMPARE_DUMP(dovDumpWithoutHistory(*superDoc()), before);
      return;
    }
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Changed Dataset Parameters"));
    QCOMPARE(main->datasetMgr(keyword)->parameterValue(path, 0), datasetAfter);
    QCOMPARE(main->globalParameterMgr()->parameterValue("SOURCE_DIR", 0), sourceDirAfter);
    const QString after = dovDumpWithoutHistory(*superDoc());
    history()->undoLast();
    COMPARE_DUMP(dovDumpWithoutHistory(*superDoc()), before);
    history()->redoLast();
    COMPARE_DUMP(dovDumpWithoutHistory(*superDoc()), after);
  }

  // The format guess: the first registry format whose file patterns take
  // the first path's suffix.
  void formatGuess()
  {
    QCOMPARE(guessFormatFromDataset("/data/roads.csv"), QString("CSV"));
    QCOMPARE(guessFormatFromDataset("\"/data/my roads.CSV\",/data/b.csv"), QString("CSV"));
    QCOMPARE(guessFormatFromDataset("/data/store.sqlite"), QString("SQLITE3"));
    QCOMPARE(guessFormatFromDataset("/data/noextension"), QString());
    QCOMPARE(guessFormatFromDataset("/data/x.unknown"), QString());
  }
};

QTEST_MAIN(TestDatasetEdit)
#include "tst_datasetedit.moc"
