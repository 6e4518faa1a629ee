// The dataset parameter dialog driven as a user drives it: the fan-out
// switch and the fields it swaps, the directory and expression derived from
// the path, what OK stores; the network authentication form; the feature
// types to read. Each accepted dialog is one history entry that undo and
// redo take back and forth to the same dump. Last, the fan-out dialog
// through a writer feature type's context menu in the running program.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdialogeditor.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "editdatasetqueryview.h"
#include "loadwait.h"

#include "dovdumpcompare.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexquerydialog.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

const QString kPath = "DestDataset_PACKSTORE_1";
const QString kAuthentication = "PACKSTORE_OUT_NETWORK_AUTHENTICATION";

// A writer that can fan out (its switch an active group around the
// expression) and holds a network authentication, and a reader of three
// feature types.
struct Fixture
{
  DovModelBuilder builder;
  std::unique_ptr<DovSuperDoc> sd;

  explicit Fixture(const QString& path = "/out/data.tar.gz", const QString& fanout = "NO",
                   const QString& expression = QString())
  {
    builder.writer("PACKSTORE", "out", {{"a", "vex_int32"}}, "PACKSTORE_1", {800, 0}, path);
    for (const char* name : {"roads", "rail ways", "zones"})
      builder.reader("CSV", name, {{"ID", "vex_int32"}}, "CSV_1", {0, 0}, "/in/data.csv");
    sd = builder.build();
    DatasetMgr* out = writer();
    out->addFormatParameter("GUI ACTIVEGROUP FANOUT_GROUP FANOUT_EXPRESSION Fanout Dataset", "FANOUT_GROUP",
                            fanout);
    out->addFormatParameter("GUI OPTIONAL TEXT FANOUT_EXPRESSION Fanout Expression:", "FANOUT_EXPRESSION",
                            expression);
    out->addFormatParameter("GUI OPTIONAL TEXT " + kAuthentication + " Network Authentication",
                            kAuthentication, QString());
    reader()->setParameterValue("FEATURE_TYPES", "zones roads", false);
    sd->operationStack->reset();
  }
  DovMainDoc* main() const { return sd->mainDocument(); }
  DatasetMgr* writer() const { return main()->datasetMgr("PACKSTORE_1"); }
  DatasetMgr* reader() const { return main()->datasetMgr("CSV_1"); }
  DovSuperDocOperationStack* history() const { return sd->operationStack; }
};

QCheckBox* fanoutSwitch(QVEXQueryDialog* dialog)
{
  return dialog->findChild<QCheckBox*>("active_FANOUT_GROUP");
}

// Whether the field is shown in the dialog (its label too).
bool shown(QVEXQueryDialog* dialog, const QString& name)
{
  QVEXParameter* field = dialog->view()->parameterNamed(name);
  return field && !field->isHidden() && (!field->label() || !field->label()->isHidden());
}

QString fieldValue(QVEXQueryDialog* dialog, const QString& name)
{
  QVEXParameter* field = dialog->view()->parameterNamed(name);
  return field ? field->value() : QString("<none>");
}

// Queues the answer to the next parameter dialog: `drive` works the shown
// dialog as the user does, then OK (true) or Cancel (false).
void answerQuery(std::function<bool(QVEXQueryDialog*)> drive)
{
  DialogScript::push(DialogAnswer{"query", QVariant(0), false, [drive](QObject* object) {
                                    auto* dialog = qobject_cast<QVEXQueryDialog*>(object);
                                    if (!dialog)
                                      return QVariant(0);
                                    dialog->show();
                                    const bool ok = drive(dialog);
                                    dialog->hide();
                                    return QVariant(ok ? 1 : 0);
                                  }});
}

// Redo, undo and redo of the last entry give the dumps after and before.
void checkRoundTrip(DovSuperDoc& sd, const QString& before)
{
  const QString after = dovDumpWithoutHistory(sd);
  sd.operationStack->undoLast();
  COMPARE_DUMP(dovDumpWithoutHistory(sd), before);
  sd.operationStack->redoLast();
  COMPARE_DUMP(dovDumpWithoutHistory(sd), after);
}

} // namespace

class TestDatasetParams : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void fanoutPathSplit_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("expression");
    QTest::newRow("double suffix") << "/out/data.tar.gz"
                                   << "/out"
                                   << "data.tar.gz";
    QTest::newRow("no suffix") << "/out/data"
                               << "/out/data"
                               << "";
    QTest::newRow("bare file name") << "file.shp"
                                    << ""
                                    << "file.shp";
    QTest::newRow("root keeps its slash") << "/data.shp"
                                          << "/"
                                          << "data.shp";
  }
  void fanoutPathSplit()
  {
    QFETCH(QString, path);
    QString directory = "stale";
    QString expression = "stale";
    EditDatasetQueryView::splitFanoutPath(path, directory, expression);
    QTEST(directory, "directory");
    QTEST(expression, "expression");
  }

  // The grouped form: the dataset group holds the path and the fan-out
  // fields, the expression stays in its switch's group, the directory
  // defaults to the path; the authentication and the feature types are
  // never in it. A dataset without path or fan-out gets its parameters as
  // a named group first and the coordinate system after its own lines.
  void groupedForm()
  {
    Fixture f;
    QStringList gui;
    QStringList defaults;
    QHash<QString, int> flags;
    QHash<QString, QString> old;
    bool grouped = true;
    DovDialogEditor::buildDatasetParameterForm(f.writer(), gui, defaults, flags, old, grouped);
    QCOMPARE(gui.value(0), "GUI NAMEDGROUP DATASET_GRP " + kPath + "%FANOUT_DIR%FANOUT_GROUP Dataset");
    QVERIFY(gui.contains("GUI OPTIONAL DIRNAME FANOUT_DIR Destination Fanout Directory"));
    QVERIFY(defaults.contains("DEFAULT_MACRO FANOUT_DIR /out/data.tar.gz"));
    QVERIFY(!gui.join('\n').contains(kAuthentication));
    QVERIFY(!grouped);
    QCOMPARE(old.keys().size(), 3);
    QVERIFY(!old.contains("FANOUT_DIR"));

    DatasetMgr* plain = f.reader();
    plain->parameters.removeFirst();
    plain->addFormatParameter("GUI CHOICE COORDSYS LL84%UTM Coordinates:", "COORDSYS", "LL84");
    plain->addFormatParameter("GUI TEXT SEPARATOR Separator:", "SEPARATOR", ",");
    plain->addFormatParameter("GUI TEXT ENCODING_A Encoding:", "ENCODING_A", "utf-8");
    plain->addFormatParameter("GUI TEXT ENCODING_B Fallback:", "ENCODING_B", "latin1");
    for (const char* name : {"ENCODING_A", "ENCODING_B"})
      plain->parameters[plain->parameters.size() - (QString(name).endsWith('A') ? 2 : 1)].category =
          "Encoding";
    gui.clear();
    DovDialogEditor::buildDatasetParameterForm(plain, gui, defaults, flags, old, grouped);
    QVERIFY(grouped);
    QCOMPARE(gui.first(), "GUI NAMEDGROUP VEX_GROUP0 SEPARATOR Parameters");
    QVERIFY(gui.contains("GUI DISCLOSUREGROUP VEX_GROUP1 ENCODING_A%ENCODING_B Encoding"));
    // The coordinate system closes the dataset's own lines; categories follow.
    QCOMPARE(gui.value(gui.size() - 2), "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS Coordinate System");
    QVERIFY(!gui.join('\n').contains("FEATURE_TYPES"));
  }

  // The switch on hides the path and shows the directory and expression
  // derived from it; off shows the path again; on again keeps what the
  // user typed in the expression, an emptied one is derived again. OK
  // stores the directory as the path; an empty expression turns fan-out
  // off and keeps the path.
  void fanoutDialog_data()
  {
    QTest::addColumn<QString>("startFanout");
    QTest::addColumn<QString>("startExpression");
    QTest::addColumn<QString>("typedExpression");
    QTest::addColumn<QString>("pathAfter");
    QTest::addColumn<QString>("fanoutAfter");
    QTest::addColumn<QString>("expressionAfter");
    QTest::newRow("switched on") << "NO"
                                 << ""
                                 << "<keep>"
                                 << "/out"
                                 << "YES"
                                 << "data.tar.gz";
    QTest::newRow("user's expression kept over off and on") << "NO"
                                                            << ""
                                                            << "@Value(zone).tar.gz"
                                                            << "/out"
                                                            << "YES"
                                                            << "@Value(zone).tar.gz";
    QTest::newRow("empty expression turns fan-out off") << "NO"
                                                        << ""
                                                        << ""
                                                        << "/out/data.tar.gz"
                                                        << "NO"
                                                        << "";
    QTest::newRow("fan-out writer opened again keeps its expression") << "YES"
                                                                      << "part.tar.gz"
                                                                      << "<none>"
                                                                      << "/out/data.tar.gz"
                                                                      << "YES"
                                                                      << "part.tar.gz";
  }
  void fanoutDialog()
  {
    QFETCH(QString, startFanout);
    QFETCH(QString, startExpression);
    QFETCH(QString, typedExpression);
    QFETCH(QString, pathAfter);
    QFETCH(QString, fanoutAfter);
    QFETCH(QString, expressionAfter);
    Fixture f("/out/data.tar.gz", startFanout, startExpression);
    const QString before = dovDumpWithoutHistory(*f.sd);
    QStringList seen;
    answerQuery([&](QVEXQueryDialog* dialog) {
      QCheckBox* toggle = fanoutSwitch(dialog);
      if (!toggle)
        return false;
      if (!qobject_cast<EditDatasetQueryView*>(dialog->view()))
        return false;
      if (typedExpression == "<none>") {
        seen << fieldValue(dialog, "FANOUT_DIR") << fieldValue(dialog, "FANOUT_EXPRESSION");
        return true;
      }
      seen << QString::number(shown(dialog, kPath)) << QString::number(shown(dialog, "FANOUT_DIR"));
      QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(6, toggle->height() / 2));
      seen << QString::number(shown(dialog, kPath)) << QString::number(shown(dialog, "FANOUT_DIR"))
           << fieldValue(dialog, "FANOUT_DIR") << fieldValue(dialog, "FANOUT_EXPRESSION");
      if (typedExpression != "<keep>") {
        auto* edit = dialog->editorNamed("FANOUT_EXPRESSION");
        if (!edit)
          return false;
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typedExpression);
        // Off and on again: the typed expression stays.
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(6, toggle->height() / 2));
        seen << QString::number(shown(dialog, kPath)) << QString::number(shown(dialog, "FANOUT_DIR"));
        QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(6, toggle->height() / 2));
        seen << fieldValue(dialog, "FANOUT_EXPRESSION");
        // An emptied expression was derived again: empty it once more.
        if (typedExpression.isEmpty()) {
          edit = dialog->editorNamed("FANOUT_EXPRESSION");
          edit->selectAll();
          QTest::keyClick(edit, Qt::Key_Delete);
        }
      }
      return dialog->okButton()->isEnabled();
    });
    DovDialogEditor editor(nullptr);
    QVERIFY(editor.editDatasetParameters(f.writer(), QString()));
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    if (typedExpression == "<none>") {
      QCOMPARE(seen, (QStringList{"/out/data.tar.gz", "part.tar.gz"}));
    } else {
      QCOMPARE(seen.mid(0, 6), (QStringList{"1", "0", "0", "1", "/out", "data.tar.gz"}));
      if (typedExpression != "<keep>")
        QCOMPARE(
            seen.mid(6),
            (QStringList{"1", "0", typedExpression.isEmpty() ? QString("data.tar.gz") : typedExpression}));
    }
    QCOMPARE(f.history()->count(), 1);
    QCOMPARE(f.history()->text(0), QString("Changed Dataset Parameters"));
    QCOMPARE(f.writer()->parameterValue(kPath, 0), pathAfter);
    QCOMPARE(f.writer()->parameterValue("FANOUT_GROUP", 0), fanoutAfter);
    QCOMPARE(f.writer()->parameterValue("FANOUT_EXPRESSION", 0), expressionAfter);
    QVERIFY(!f.writer()->parameterNames().contains("FANOUT_DIR"));
    checkRoundTrip(*f.sd, before);
  }

  // The authentication alone, in a password field with its description in
  // the title; what the user types is stored sealed and never recorded or
  // kept in the clear; a value stored in the clear is sealed on OK; Cancel
  // changes nothing.
  void networkAuthentication_data()
  {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accept");
    QTest::newRow("typed secret") << ""
                                  << "s3cret-pass" << true;
    QTest::newRow("clear value sealed on OK") << "old-secret"
                                              << "" << true;
    QTest::newRow("cancel") << "old-secret"
                            << "s3cret-pass" << false;
  }
  void networkAuthentication()
  {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accept);
    Fixture f;
    f.writer()->setParameterValue(kAuthentication, stored, false);
    const QString before = dovDumpWithoutHistory(*f.sd);
    QString title;
    QStringList fields;
    bool masked = false;
    answerQuery([&](QVEXQueryDialog* dialog) {
      title = dialog->windowTitle();
      for (QVEXParameter* field : dialog->view()->parameters())
        fields << field->name();
      QLineEdit* edit = dialog->editorNamed(kAuthentication);
      if (!edit)
        return false;
      masked = edit->echoMode() == QLineEdit::Password;
      if (!typed.isEmpty()) {
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, typed);
        if (auto* confirm = dialog->findChild<QLineEdit*>(kAuthentication + "_confirm"))
          QTest::keyClicks(confirm, typed);
      }
      return accept;
    });
    DovDialogEditor editor(nullptr);
    QCOMPARE(editor.editDatasetParameters(f.writer(), kAuthentication), accept);
    QCOMPARE(fields, QStringList{kAuthentication});
    QVERIFY(masked);
    QCOMPARE(title,
             "Edit '" + f.main()->keywordDescription("PACKSTORE_1", true, -1) + "' - Network Authentication");
    for (const auto& record : DialogScript::records()) {
      const QString text = QString::fromUtf8(QJsonDocument::fromVariant(record.toVariantMap()).toJson());
      QVERIFY2(!text.contains("s3cret") && !text.contains("old-secret"), qPrintable(text));
    }
    if (!accept) {
      QCOMPARE(f.history()->count(), 0);
      COMPARE_DUMP(dovDumpWithoutHistory(*f.sd), before);
      return;
    }
    QCOMPARE(f.history()->count(), 1);
    QCOMPARE(f.history()->text(0), QString("Changed Dataset Parameters"));
    const QString value = f.writer()->parameterValue(kAuthentication, 0);
    QVERIFY2(value.startsWith("vexsealed:"), qPrintable(value));
    QCOMPARE(ui::core::rsaDecrypt(value), typed.isEmpty() ? stored : typed);
    QCOMPARE(f.writer()->parameterValue(kPath, 0), QString("/out/data.tar.gz"));
    checkRoundTrip(*f.sd, before);
  }

  // Through the model's own edit entry: the reader's feature types offered
  // in their order, the stored ones preselected; the answer is stored
  // encoded in the offered order as one "Edit Feature Types to Read";
  // Cancel answers true and records nothing.
  void featureTypesToRead_data()
  {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QString>("after");
    QTest::newRow("choice order") << QVariant(QStringList{"zones", "rail ways"}) << "rail<space>ways zones";
    QTest::newRow("cancel") << QVariant(false) << "";
  }
  void featureTypesToRead()
  {
    QFETCH(QVariant, answer);
    QFETCH(QString, after);
    Fixture f;
    f.reader()->modifiedFeatureTypes = QStringList{"roads", "rail ways", "zones"};
    const QString before = dovDumpWithoutHistory(*f.sd);
    DialogScript::push("selection", answer);
    DovDialogEditor editor(nullptr);
    QVERIFY(f.reader()->editParameter(&editor, "FEATURE_TYPES"));
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().title, QString("Select Feature Types to Read"));
    QCOMPARE(records.first().extra.value("selected").toStringList(), (QStringList{"roads", "zones"}));
    if (after.isEmpty()) {
      QCOMPARE(f.history()->count(), 0);
      COMPARE_DUMP(dovDumpWithoutHistory(*f.sd), before);
      return;
    }
    QCOMPARE(f.history()->text(0), QString("Edit Feature Types to Read"));
    QCOMPARE(f.reader()->parameterValue("FEATURE_TYPES", 0), after);
    checkRoundTrip(*f.sd, before);
  }

  // Without kept lists the reader's feature types on the canvas are offered,
  // so that OK never leaves the reader reading nothing.
  void featureTypesWithoutKeptLists()
  {
    Fixture f;
    QVERIFY(f.main()->modifiedFeatureTypesList("CSV_1").isEmpty());
    DialogScript::push("selection", true);
    DovDialogEditor editor(nullptr);
    QVERIFY(editor.editDataset(f.reader(), "FEATURE_TYPES"));
    QCOMPARE(DialogScript::records().first().extra.value("items").toStringList(),
             (QStringList{"rail ways", "roads", "zones"}));
    QCOMPARE(f.reader()->parameterValue("FEATURE_TYPES", 0), QString("roads zones"));
  }

  // The running program: a writer feature type's context menu opens its
  // dataset's dialog; the user switches fan-out on and OK gives one entry
  // that undo takes back.
  void fanoutFromCanvasMenu()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString workspace = m_dir.filePath("fanout.vxw");
    QFile source(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw");
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    const QByteArray path = R"(<DATASET_PARM NAME="DestDataset_PACKSTORE_1" VALUE="output/clipped.pks")";
    QVERIFY(text.contains(path));
    text.replace(path,
                 R"(<DATASET_PARM NAME="FANOUT_GROUP" VALUE="NO" GUI_LINE="GUI ACTIVEGROUP FANOUT_GROUP )"
                 R"(FANOUT_EXPRESSION Fanout Dataset"/><DATASET_PARM NAME="FANOUT_EXPRESSION" VALUE="" )"
                 R"(GUI_LINE="GUI OPTIONAL TEXT FANOUT_EXPRESSION Fanout Expression:"/>)" +
                     path);
    QFile copy(workspace);
    QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write(text);
    copy.close();
    DovApp::activeDocumentController()->openFile(workspace, -1);
    DovSuperDoc* sd = DovApp::activeDocument();
    QVERIFY(sd);
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->setActiveDocument(sd->primaryDocument());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    VERIFY_LOADED(canvas->sceneController());
    DovMainDoc* main = sd->mainDocument();
    DovRecordNode* clipped = main->recordNodeMgr()->getList(QString("PACKSTORE_1")).value(0);
    QVERIFY(clipped);
    QStringList seen;
    answerQuery([&](QVEXQueryDialog* dialog) {
      QCheckBox* toggle = fanoutSwitch(dialog);
      if (!toggle)
        return false;
      QTest::mouseClick(toggle, Qt::LeftButton, {}, QPoint(6, toggle->height() / 2));
      seen << fieldValue(dialog, "FANOUT_DIR") << fieldValue(dialog, "FANOUT_EXPRESSION");
      return true;
    });
    // The writer's feature type selected and under the menu key's point.
    DovGraphicsItem* item = canvas->sceneController()->itemForObject(clipped->id());
    QVERIFY(item);
    canvas->view()->centerOn(item);
    canvas->scene()->clearSelection();
    canvas->selectObject(clipped->id());
    QCoreApplication::processEvents();
    const QString before = dovDumpWithoutHistory(*sd);
    const int entries = sd->operationStack->count();
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu)
        return;
      watcher.stop();
      for (QAction* action : menu->actions())
        if (action->objectName() == "editds" && action->isVisible() && action->isEnabled()) {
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
    QTRY_COMPARE_WITH_TIMEOUT(DialogScript::pendingAnswers(), 0, 5000);
    QCOMPARE(DialogScript::records().value(0).title,
             "Edit '" + main->keywordDescription("PACKSTORE_1", true, -1) + "'");
    QCOMPARE(seen, (QStringList{"output", "clipped.pks"}));
    QCOMPARE(sd->operationStack->count(), entries + 1);
    QCOMPARE(sd->operationStack->text(entries), QString("Changed Dataset Parameters"));
    DatasetMgr* writer = main->datasetMgr("PACKSTORE_1");
    QCOMPARE(writer->parameterValue("DestDataset_PACKSTORE_1", 0), QString("output"));
    QCOMPARE(writer->parameterValue("FANOUT_EXPRESSION", 0), QString("clipped.pks"));
    QCOMPARE(writer->fanoutMode(), 2);
    checkRoundTrip(*sd, before);
  }
};

QTEST_MAIN(TestDatasetParams)
#include "tst_datasetparams.moc"
