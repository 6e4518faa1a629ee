// The data viewer stand-in over real feature caches: a good cache fills the
// table, the geometry view and the feature pane; a bad header is refused;
// bad lines are skipped and counted in the log; a big cache loads a page
// at a time. Also the viewspace file and hostile serialized features.

#include "qvexjsonviewspacesaver.h"
#include "qvexlkcontroller.h"
#include "vxscache.h"

#include <vexengine/datasetengine.h>

#include <qvexfeatureinfoglwidget.h>
#include <qvexlog/qvexlogmanager.h>
#include <seams/seamstest.h>
#include <vexobj/ifeature.h>
#include <vexobj/obsoletestrings.h>
#include <vexobj/vexobj.h>

#include <QFile>
#include <QListWidget>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

// The data folder comes from a macro the build must define as a string literal. File names are
// appended with a leading slash.
const QString kData = QStringLiteral(VEX_LOOKRIN_DATA);

// Looks for the text anywhere inside an entry, so a test can check a fixed part of a message
// without knowing the path or wording around it.
bool logged(const QString& part)
{
  for (const auto& e : QVEXLogManager::instance()->entries())
    if (e.text.contains(part))
      return true;
  return false;
}

} // namespace

// Drives the viewer's controller the way a host window would: a dataset is added, then the result
// is read back through the table model, the geometry view, the status text and the geometryChanged
// mask. A null id from addDataset stands for a refusal. Slots ending in _data feed rows to the
// slot of the same name, which runs once per row. Each test builds its own controller or feature,
// so none depends on what another one opened. The last two tests leave the controller out and
// rebuild features directly from serialized JSON.
class TestLookrin : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls init and cleanup around each test function, and around each row of a data-driven
  // one, so the seams are set up and checked once per row.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void goodCacheFillsTableGeometryAndFeaturePane()
  {
    // Declared before the controller, so it is destroyed after it: the controller holds a host
    // that is still alive for its whole life.
    QWidget host;
    QVEXLKController controller;
    controller.initForEmbedded(&host);
    // The spies have to exist before addDataset, because a spy records only what is emitted after
    // it was connected.
    QSignalSpy datasets(&controller, &QVEXLKController::datasetsChanged);
    QSignalSpy geometry(&controller, &QVEXLKController::geometryChanged);
    const QUuid id = controller.addDataset("VXS", kData + "/good.vxs", {});
    QVERIFY(!id.isNull());
    QCOMPARE(datasets.size(), 1);
    // The signal's argument is true while a dataset is open; removing the only one at the end of
    // the test must send false.
    QCOMPARE(datasets.first().first().toBool(), true);
    auto* table = qobject_cast<QTableView*>(controller.tableViewWidget());
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(table->model()->columnCount(), 3);
    QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), QString("lanes"));
    QCOMPARE(table->model()->index(0, 0).data().toString(), QString("Main St"));
    QCOMPARE(table->model()->index(1, 2).data().toString(), QString("area"));
    // Points, lines and areas, no 3D.
    QCOMPARE(geometry.last().first().toUInt(), 1u | 2u | 4u);
    auto* view = qobject_cast<QVEXFeatureGeometryView*>(controller.displayWidget());
    QCOMPARE(view->shapes().size(), 3);

    // A click on a row highlights its shape and shows it in the feature pane.
    host.resize(600, 400);
    // The table needs a visible parent before it can be clicked. Reparenting hides a widget, so
    // the host is shown afterwards and brings the table up with it.
    table->setParent(&host);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // visualRect answers in viewport coordinates, which is why the click goes to the viewport and
    // not to the table, whose headers would shift the position.
    const QRect row = table->visualRect(table->model()->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    QCOMPARE(controller.numSelectedFeatures(), 1);
    // Row 1 maps to shape 1, and the whole list is compared, so a highlight left on another shape
    // would fail too.
    QCOMPARE(view->highlighted(), QList<int>{1});
    auto* info = qobject_cast<QVEXFeatureInfoGLWidget*>(controller.featureInfoWidget());
    QVERIFY(info->featureTypeText().contains("roads"));
    QVERIFY(info->attributeRows().contains(qMakePair(QString("name"), QString("Square"))));

    QVERIFY(controller.selectDataset(id));
    // A fresh random id belongs to no open dataset, so selecting it has to report failure.
    QVERIFY(!controller.selectDataset(QUuid::createUuid()));
    controller.removeDataset(id);
    QCOMPARE(datasets.last().first().toBool(), false);
    QCOMPARE(table->model()->rowCount(), 0);
  }

  // A reader's own file: a CSV's header names the columns (quoted fields
  // keep their commas, numeric x and y place a point), any other text file
  // is one feature a line.
  void sourceDataFilesAreShownAsFeatures()
  {
    QTemporaryDir dir;
    QFile csv(dir.filePath("zones.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // Two records follow the header. The first has a comma inside quotes and a numeric position;
    // the second leaves x and y empty, so it must give a table row but no shape: 2 rows, 1 shape,
    // and a mask of just the point bit.
    csv.write("ZONE,x,y\n\"North, upper\",10,20\nnowhere,,\n");
    // Closing flushes the buffered bytes; the controller opens the file by path and would
    // otherwise find it empty or cut short.
    csv.close();
    QFile text(dir.filePath("roads.lnf"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("1 Main Street\n\n2 <b>Mill</b> Lane\n");
    text.close();

    QWidget host;
    QVEXLKController controller;
    controller.initForEmbedded(&host);
    QSignalSpy geometry(&controller, &QVEXLKController::geometryChanged);
    QVERIFY(!controller.addDataset("CSV", dir.filePath("zones.csv"), {}).isNull());
    auto* table = qobject_cast<QTableView*>(controller.tableViewWidget());
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(table->model()->headerData(0, Qt::Horizontal).toString(), QString("ZONE"));
    QCOMPARE(table->model()->index(0, 0).data().toString(), QString("North, upper"));
    QCOMPARE(geometry.last().first().toUInt(), 1u);
    auto* view = qobject_cast<QVEXFeatureGeometryView*>(controller.displayWidget());
    QCOMPARE(view->shapes().size(), 1);

    QVERIFY(!controller.addDataset("LINEFILE", dir.filePath("roads.lnf"), {}).isNull());
    // Three rows, not five: the table shows the newly added dataset instead of adding to the CSV's
    // two rows. The blank line counts as a feature of its own, which puts the Mill line at row 2.
    QCOMPARE(table->model()->rowCount(), 3);
    QCOMPARE(table->model()->index(2, 0).data().toString(), QString("2 <b>Mill</b> Lane"));
    // The cell's tool tip shows the line as written too, markup and all.
    QTextDocument tip;
    // The tip is rendered as rich text and read back. Were the tags not escaped, they would be
    // taken as formatting and the plain text would come out as "2 Mill Lane".
    tip.setHtml(table->model()->index(2, 0).data(Qt::ToolTipRole).toString());
    QCOMPARE(tip.toPlainText(), QString("2 <b>Mill</b> Lane"));
    QVERIFY(controller.statusText().contains("3 feature(s) read"));
  }

  // What the engine writes is shown as the engine reads it: features with
  // their attributes and geometry, for a Feature JSON file, an SQLite
  // database of two tables (written by the engine itself) and a CSV table
  // whose geometry is a WKT column; values stay as written.
  void engineFormatsAreShownWithTheirGeometry_data()
  {
    // The names and types here must match the QFETCH calls in the test. "columns" lists the
    // headers that must be present, not the full set or their order.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<uint>("mask");
    // Two lines and one point give 3 rows and the mask 1 | 2 = 3.
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "roads.geojson" << 3 << QStringList{"name", "lanes", "code"}
                                  << (1u | 2u);
    // The road file's 3 features and the zone file's single polygon make 4 rows; the polygon adds
    // bit 4, and "zone" shows that columns of both tables are merged.
    QTest::newRow("SQLite") << "SQLITE3"
                            << "roads.sqlite" << 4 << QStringList{"name", "lanes", "code", "zone"}
                            << (1u | 2u | 4u);
    // One LINESTRING and one POLYGON, so 2 | 4 = 6 with no point bit.
    QTest::newRow("CSV with WKT") << "CSV"
                                  << "roads.csv" << 2 << QStringList{"name", "lanes"} << (2u | 4u);
  }
  // Writes all the source files for each row, then opens just the one the row names. The SQLite
  // file is first made by the engine from the two JSON files, so that row covers both writing and
  // reading.
  void engineFormatsAreShownWithTheirGeometry()
  {
    QFETCH(QString, format);
    QFETCH(QString, file);
    QFETCH(int, rows);
    QFETCH(QStringList, columns);
    QFETCH(uint, mask);
    QTemporaryDir dir;
    // QVERIFY expands to a plain return, so the lambda has to return nothing. The file closes when
    // f goes out of scope, which flushes it before the engine or viewer reads it.
    const auto write = [&dir](const QString& name, const QByteArray& bytes) {
      QFile f(dir.filePath(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
    // Both arguments are pasted in as raw JSON: properties without its braces, geometry as a
    // complete object.
    const auto feature = [](const QByteArray& properties, const QByteArray& geometry) {
      return "{\"type\": \"Feature\", \"properties\": {" + properties + "}, \"geometry\": " + geometry + "}";
    };
    const auto collection = [](const QList<QByteArray>& features) {
      return "{\"type\": \"FeatureCollection\", \"features\": [" + features.join(",\n") + "]}";
    };
    // The name with quotes is escaped twice, once for C++ and once for JSON, so the decoded value
    // has plain quotes around Haute. The code "0123" is a string on purpose: read as a number it
    // would lose its zero.
    write("roads.geojson",
          collection(
              {feature("\"name\": \"Main St\", \"lanes\": 2, \"code\": \"0123\"",
                       "{\"type\": \"LineString\", \"coordinates\": [[0, 0], [10.5, 2.02]]}"),
               feature("\"name\": \"Rue d'\u00c9t\u00e9 \\\"Haute\\\"\", \"lanes\": null, \"code\": \"12\"",
                       "{\"type\": \"Point\", \"coordinates\": [3, 4]}"),
               feature("\"name\": \"Mill Lane\", \"lanes\": 1, \"code\": null",
                       "{\"type\": \"LineString\", \"coordinates\": [[1, 1], [2, 2]]}")}));
    write("zones.geojson",
          collection(
              {feature("\"zone\": \"North\"",
                       "{\"type\": \"Polygon\", \"coordinates\": [[[0, 0], [4, 0], [4, 4], [0, 0]]]}")}));
    // Commas occur inside both the quoted name and the quoted WKT, so splitting on bare commas
    // would break the first record. The second record leaves lanes empty.
    write("roads.csv", "name,lanes,WKT\n\"Main St, north\",2,\"LINESTRING (0 0,10.5 2.02)\"\n"
                       "Square,,\"POLYGON ((0 0,1 0,1 1,0 0))\"\n");
    if (format == "SQLITE3") {
      qint64 written = 0;
      QString error;
      QVERIFY2(DatasetEngine::convert("FEATJSON",
                                      {dir.filePath("roads.geojson"), dir.filePath("zones.geojson")},
                                      "SQLITE3", dir.filePath("roads.sqlite"), &written, &error),
               qPrintable(error));
      // 3 road features plus 1 zone, counted over both inputs.
      QCOMPARE(written, 4);
    }

    QWidget host;
    QVEXLKController controller;
    controller.initForEmbedded(&host);
    QSignalSpy geometry(&controller, &QVEXLKController::geometryChanged);
    QVERIFY2(!controller.addDataset(format, dir.filePath(file), {}).isNull(),
             qPrintable(controller.statusText()));
    auto* table = qobject_cast<QTableView*>(controller.tableViewWidget());
    QCOMPARE(table->model()->rowCount(), rows);
    QStringList shown;
    for (int c = 0; c < table->model()->columnCount(); ++c)
      shown << table->model()->headerData(c, Qt::Horizontal).toString();
    for (const QString& column : columns)
      QVERIFY2(shown.contains(column), qPrintable(shown.join(',')));
    // The WKT column is consumed as geometry, so it must not turn up again as an attribute.
    QVERIFY2(!shown.contains("text_line_data") && !shown.contains("WKT"), qPrintable(shown.join(',')));
    QCOMPARE(geometry.last().first().toUInt(), mask);
    auto* view = qobject_cast<QVEXFeatureGeometryView*>(controller.displayWidget());
    // Each feature in these files has a geometry, so shapes and rows must agree in number.
    QCOMPARE(int(view->shapes().size()), rows);
    // Values as written: text keeps its leading zero and its quotes.
    const int name = int(shown.indexOf("name"));
    // Names are collected from all rows and searched, so the check does not depend on the order in
    // which the rows are read.
    QStringList names;
    for (int r = 0; r < rows; ++r)
      names << table->model()->index(r, name).data().toString();
    QVERIFY2(names.contains(format == "CSV" ? QString("Main St, north")
                                            : QString::fromUtf8("Rue d'\u00c9t\u00e9 \"Haute\"")),
             qPrintable(names.join('|')));
    // The CSV file has no code column; indexOf would give -1 there.
    if (format != "CSV") {
      const int code = int(shown.indexOf("code"));
      QStringList codes;
      for (int r = 0; r < rows; ++r)
        codes << table->model()->index(r, code).data().toString();
      QVERIFY2(codes.contains("0123"), qPrintable(codes.join('|')));
    }
  }

  // A wrong header and a file that is not there end the same way: a null id, no dataset kept and
  // no datasetsChanged, so a listener never hears of a failed open.
  void badHeaderIsRefused()
  {
    QVEXLKController controller;
    QSignalSpy datasets(&controller, &QVEXLKController::datasetsChanged);
    QVERIFY(controller.addDataset("VXS", kData + "/badheader.vxs", {}).isNull());
    QVERIFY(controller.addDataset("VXS", kData + "/missing.vxs", {}).isNull());
    QVERIFY(controller.addDataset("CSV", kData + "/missing.csv", {}).isNull());
    QVERIFY(controller.datasets().isEmpty());
    QCOMPARE(datasets.size(), 0);
    QVERIFY(logged("is not a feature cache"));
    // The status text is checked for the last of the three attempts, the missing CSV.
    QVERIFY(controller.statusText().contains("missing.csv"));
  }

  void badLinesAreSkippedAndCounted()
  {
    QVEXLKController controller;
    QSignalSpy geometry(&controller, &QVEXLKController::geometryChanged);
    const QUuid id = controller.addDataset("VXS", kData + "/badlines.vxs", {});
    QVERIFY(!id.isNull());
    const auto cache = controller.cache(id);
    // Rejected lines take up no row: the file yields 2 rows and a count of 3, and row 1 is the
    // second line that could be read.
    QCOMPARE(cache->rows().size(), 2);
    QCOMPARE(cache->badLines(), 3);
    QCOMPARE(cache->rows().at(1).values, QStringList{"Wharfe"});
    QVERIFY(logged("3 line(s) of"));
    // One point carries a z: the mask says 3D.
    QVERIFY(geometry.last().first().toUInt() & vex::v1_1::Geom3DBit);
  }

  void bigCacheLoadsRowsLazily()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath("big.vxs");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#VXS 1 {\"featureType\": \"pts\", \"attributes\": [[\"n\", \"vex_int32\"]]}\n");
    // Three full pages and a part of a fourth, so the last fetch has to cope with fewer rows than
    // a page holds.
    const int total = 3 * VxsCache::kPageRows + 17;
    // arg replaces all three %1 marks with the same number: i = 5 writes n as 5 and the point
    // [5,5]. Each row's value therefore equals its row number, which lets the last row be checked
    // below.
    for (int i = 0; i < total; ++i)
      file.write(
          QStringLiteral("{\"vexfeature\":1,\"attributes\":{\"n\":%1},\"geometry\":{\"kind\":\"point\","
                         "\"coords\":[[%1,%1]]}}\n")
              .arg(i)
              .toUtf8());
    file.close();

    QVEXLKController controller;
    const QUuid id = controller.addDataset("VXS", path, {});
    auto* model = qobject_cast<QTableView*>(controller.tableViewWidget())->model();
    QCOMPARE(model->rowCount(), VxsCache::kPageRows);
    QVERIFY(model->canFetchMore({}));
    // Ends only when the model reports that nothing is left, so canFetchMore must turn false once
    // the last row is in.
    while (model->canFetchMore({}))
      model->fetchMore({});
    QCOMPARE(model->rowCount(), total);
    QCOMPARE(model->index(total - 1, 0).data().toString(), QString::number(total - 1));
    QCOMPARE(controller.cache(id)->badLines(), 0);
  }

  void viewspaceRoundTrip()
  {
    QTemporaryDir dir;
    QVEXLKController controller;
    controller.addDataset("VXS", kData + "/good.vxs", {"A", "1"});
    controller.addDataset("VXS", kData + "/badlines.vxs", {});
    const QString path = dir.filePath("view.vjv");
    QVERIFY(controller.saveViewspace(path));
    QVEXViewspace read;
    QVERIFY(QVEXJsonViewspaceSaver::loadFromFile(path, read));
    QCOMPARE(read.views().size(), 1);
    QCOMPARE(read.views().first().datasets.size(), 2);
    // Compares format, path and parameters together; the outer parentheses keep the macro from
    // splitting the braces at their commas.
    QCOMPARE(read.views().first().datasets.first(),
             (QVEXViewspace::Dataset{"VXS", kData + "/good.vxs", {"A", "1"}}));
    QVEXJsonViewspaceSaver saver;
    // Saving works on local files only and does not create missing folders: a web address and a
    // path through a folder that does not exist must both report failure.
    QVERIFY(!saver.saveToFile(QUrl("http://example.invalid/v.vjv"), read));
    QVERIFY(!saver.saveToFile(QUrl::fromLocalFile(dir.filePath("no/such/folder/v.vjv")), read));
  }

  void hostileFeaturesAreRefused_data()
  {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    // The line break inside the raw string falls between a key and its value, where JSON allows
    // white space.
    QTest::newRow("collection") << QByteArray(R"({"vexfeature":1,"featureType":"t","geometry":{"kind":
        "collection","parts":[{"kind":"point","coords":[[1,2]]},{"kind":"area","coords":[[0,0],[1,0],[1,1]]}]}})")
                                << true;
    QTest::newRow("not json") << QByteArray("{not json") << false;
    QTest::newRow("type not string") << QByteArray(R"({"vexfeature":1,"featureType":5})") << false;
    QTest::newRow("coordinate text")
        << QByteArray(R"({"vexfeature":1,"geometry":{"kind":"point","coords":[["a",1]]}})") << false;
    QTest::newRow("unknown kind") << QByteArray(R"({"vexfeature":1,"geometry":{"kind":"blob"}})") << false;
    // 40 openings are matched by 40 closings around one valid point, so the text is well-formed
    // JSON and nesting depth is the one thing that can get it refused.
    QByteArray deep = R"({"vexfeature":1,"geometry":)";
    for (int i = 0; i < 40; ++i)
      deep += R"({"kind":"collection","parts":[)";
    deep += R"({"kind":"point","coords":[[1,1]]})";
    for (int i = 0; i < 40; ++i)
      deep += "]}";
    deep += "}";
    QTest::newRow("nested too deeply") << deep << false;
    QByteArray huge = R"({"vexfeature":1,"geometry":{"kind":"line","coords":[)";
    for (int i = 0; i < 1000001; ++i)
      huge += "[0,0],";
    // Drops the comma after the last pair. With it the list would be refused as bad syntax, and
    // the test would say nothing about its length of 1000001 points.
    huge.chop(1);
    huge += "]}}";
    QTest::newRow("huge coordinate list") << huge << false;
  }

  void hostileFeaturesAreRefused()
  {
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    // The feature comes from VEX_createFeature and has to go back through VEX_destroyFeature; as
    // the deleter it also runs when a failing check returns early.
    std::unique_ptr<vex::v1_1::IFeature, void (*)(vex::v1_1::IFeature*)> feature(VEX_createFeature(),
                                                                                 VEX_destroyFeature);
    QCOMPARE(feature->rebuild(json.constData(), uint32_t(json.size()), VEXObsoleteStringArrayImp()), ok);
    // geometry() must give an object even after a refused rebuild; callers then see the kind Null
    // instead of a null pointer.
    QVERIFY(feature->geometry());
    if (ok)
      QCOMPARE(vex::v1_1::geometryTypeMask(feature->geometry()), 1u | 4u | 64u);
    else
      QCOMPARE(feature->geometry()->kind(), vex::v1_1::GeometryKind::Null);
  }

  void sideFilesAreAttachedAndDeletedOnRequest()
  {
    QTemporaryDir dir;
    const QString base = dir.filePath("stop");
    // The side file's name is the base name plus ".0.bin", here stop.0.bin; an empty file is
    // enough, as its pixels are not read here.
    QFile side(base + ".0.bin");
    QVERIFY(side.open(QIODevice::WriteOnly));
    side.close();
    const QByteArray json =
        R"({"vexfeature":1,"geometry":{"kind":"raster","width":4,"height":2,"source":true}})";
    // Directives go in as name and value, one after the other, so the order of these two appends
    // matters.
    VEXObsoleteStringArrayImp directives;
    directives.appendCString("vex_feature_deserialize_sidecar_basename");
    directives.appendCString(base.toUtf8().constData());
    // Held as a plain pointer because the moment of destruction is what the test observes.
    vex::v1_1::IFeature* feature = VEX_createFeature();
    QVERIFY(feature->rebuild(json.constData(), uint32_t(json.size()), directives));
    auto* raster = dynamic_cast<vex::v1_1::IRasterGeometry*>(feature->geometry());
    QVERIFY(raster);
    QCOMPARE(raster->width(), 4u);
    // The call only marks the source for deletion. The file must still exist right after it and be
    // gone once the feature is destroyed.
    QCOMPARE(raster->deleteSourceOnDestroy(true), 1);
    QVERIFY(side.exists());
    VEX_destroyFeature(feature);
    QVERIFY(!side.exists());
  }
};

// Sets up the application object that the widgets need before any test runs. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestLookrin)
#include "tst_lookrin.moc"
