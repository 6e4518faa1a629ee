// The engine's Clipper and InlineQuerier in process, on a translation of
// readers into the one transformer: what leaves each output, what the log
// says, and what a hostile query reaches (nothing); and the text writers'
// number form.

#include "featuretextfile.h"
#include "querierdatabase.h"
#include "seams/failures.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexengine/featurestorewriter.h"
#include "vexengine/translationexecutor.h"
#include "vexengine/translationfile.h"
#include "vexuicore/text.h"

#include <QRandomGenerator>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <geos_c.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

struct Source
{
  QString name;   // the reader's feature type
  QString format; // "CSV" or "VXS"
  QString input;  // the transformer's input it feeds; "A+B" feeds two
};

struct Outcome
{
  bool ok = false;
  QString error;
  QStringList log;
  QMap<QString, QList<EngineFeature>> in;  // by input port: what reached the transformer
  QMap<QString, QList<EngineFeature>> out; // by output port
  QStringList crossed;                     // "in:<port>" and "out:<port>" in the order they crossed
};

// Runs readers of <folder>/<name>.csv or .vxs into one transformer whose
// outputs each feed a Junction (the unconnected ones none), and keeps what
// crosses every connection.
Outcome runOne(const QString& folder, const QString& type, const QList<QPair<QString, QString>>& parameters,
               const QList<Source>& sources, const QStringList& inputs, const QStringList& outputs,
               const QStringList& unconnected = {})
{
  QString xml = "VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><DATASETS>";
  for (int i = 0; i < sources.size(); ++i)
    xml += QString("<DATASET KEYWORD=\"R_%1\" ROLE=\"READER\" FORMAT=\"%2\" NAME=\"%3\" ENABLED=\"true\">"
                   "<DATASET_PARM NAME=\"SourceDataset_R_%1\" VALUE=\"%3.%4\"/></DATASET>")
               .arg(i)
               .arg(sources.at(i).format, sources.at(i).name, sources.at(i).format.toLower());
  xml += "</DATASETS><FEATURE_TYPES>";
  for (int i = 0; i < sources.size(); ++i)
    xml += QString("<FEATURE_TYPE ID=\"%1\" KEYWORD=\"R_%2\" IS_SOURCE=\"true\" FEATURE_TYPE_NAME=\"%3\"/>")
               .arg(i + 1)
               .arg(i)
               .arg(sources.at(i).name);
  xml +=
      QString("</FEATURE_TYPES><TRANSFORMERS><TRANSFORMER ID=\"50\" TYPE=\"%1\" NAME=\"Under\">").arg(type);
  for (const auto& p : parameters)
    xml += QString("<XFORM_PARM PARM_NAME=\"%1\" PARM_VALUE=\"%2\"/>").arg(p.first, p.second.toHtmlEscaped());
  for (const QString& in : inputs)
    xml += QString("<PORT DIR=\"in\" NAME=\"%1\"/>").arg(in);
  for (const QString& out : outputs + unconnected)
    xml += QString("<PORT DIR=\"out\" NAME=\"%1\"/>").arg(out.toHtmlEscaped());
  xml += "</TRANSFORMER>";
  for (int o = 0; o < outputs.size(); ++o)
    xml += QString("<TRANSFORMER ID=\"%1\" TYPE=\"Junction\" NAME=\"J%1\"><PORT DIR=\"in\" NAME=\"Input\"/>"
                   "<PORT DIR=\"out\" NAME=\"Output\"/></TRANSFORMER>")
               .arg(60 + o);
  xml += "</TRANSFORMERS><FEAT_LINKS>";
  for (int i = 0; i < sources.size(); ++i)
    for (const QString& input : sources.at(i).input.split('+'))
      xml +=
          QString("<FEAT_LINK ID=\"%1-%2\" SOURCE_NODE=\"%3\" SOURCE_PORT_DESC=\"out:%4\" TARGET_NODE=\"50\" "
                  "TARGET_PORT_DESC=\"in:%5\"/>")
              .arg(10 + i)
              .arg(input)
              .arg(i + 1)
              .arg(sources.at(i).name, input);
  for (int o = 0; o < outputs.size(); ++o)
    xml += QString("<FEAT_LINK ID=\"%1\" SOURCE_NODE=\"50\" SOURCE_PORT_DESC=\"out:%2\" TARGET_NODE=\"%3\" "
                   "TARGET_PORT_DESC=\"in:Input\"/>")
               .arg(30 + o)
               .arg(outputs.at(o).toHtmlEscaped())
               .arg(60 + o);
  xml += "</FEAT_LINKS></DOCUMENT></WORKSPACE>\n";
  Outcome outcome;
  QFile file(folder + "/one.vxw");
  if (!file.open(QIODevice::WriteOnly)) {
    outcome.error = "cannot write the translation";
    return outcome;
  }
  file.write(xml.toUtf8());
  file.close();
  TranslationFile translation;
  if (!translation.read(file.fileName(), &outcome.error))
    return outcome;
  TranslationExecutor executor(translation, folder + "/caches", folder);
  TranslationExecutor::Hooks hooks;
  hooks.log = [&outcome](const QString& line) { outcome.log << line; };
  hooks.crossing = [&outcome](const TranslationFile::Link& link, const EngineFeature& f) {
    if (link.targetNode == "50") {
      outcome.in[link.targetPort.mid(3)].append(f);
      outcome.crossed << link.targetPort;
    } else if (link.sourceNode == "50") {
      outcome.out[link.sourcePort.mid(4)].append(f);
      outcome.crossed << link.sourcePort;
    }
    return true;
  };
  outcome.ok = executor.run(hooks, &outcome.error);
  return outcome;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A store of the features as they are, each with its own attributes.
bool writeStore(const QString& path, const QString& name, const QList<EngineFeature>& features)
{
  FeatureTypeSchema schema{name, {}};
  for (const EngineFeature& f : features)
    for (const auto& a : f.attributes)
      if (std::none_of(schema.attributes.cbegin(), schema.attributes.cend(),
                       [&](const auto& s) { return s.first == a.first; }))
        schema.attributes.append({a.first, "vex_char(200)"});
  FeatureStoreWriter writer;
  QString error;
  if (!writer.open(path, {schema}, &error))
    return false;
  for (EngineFeature f : features) {
    f.featureType = name;
    if (!writer.write(f, &error))
      return false;
  }
  return writer.commit(&error);
}

EngineFeature feature(const QList<QPair<QString, QVariant>>& attributes)
{
  EngineFeature f;
  f.attributes = attributes;
  return f;
}

GEOSContextHandle_t geos() { return EngineGeometry::context(); }

QString wkt(const GEOSGeometry* g) { return EngineGeometry::toWkt(g); }

QString attributesText(const EngineFeature& f)
{
  QStringList parts;
  for (const auto& a : f.attributes)
    parts << a.first + "=" + a.second.toString();
  return parts.join("; ");
}

// A ring of integer vertices around a centre: generalised, many-sided.
QString polygon(QRandomGenerator& random, int cx, int cy, int radius, int sides)
{
  QStringList points;
  for (int i = 0; i < sides; ++i) {
    const double angle = 2 * M_PI * i / sides;
    const int r = radius - int(random.bounded(radius / 5));
    points << QString("%1 %2").arg(cx + qRound(r * std::cos(angle))).arg(cy + qRound(r * std::sin(angle)));
  }
  points << points.first();
  return "POLYGON ((" + points.join(", ") + "))";
}

} // namespace

class TestVexEngineTransformers : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Invalid clippers are rejected, as the definition's rejected port says,
  // and the log names each with GEOS's reason and counts them per input,
  // whether or not the rejected port is connected; a candidate inside a
  // rejected clipper alone leaves by Outside.
  // M values pass the Clipper where the candidate is untouched (a point, a
  // geometry wholly inside or outside); one it must cut is rejected naming
  // the dimension, never cut without them.
  void clipperKeepsMeasuresOrRejects()
  {
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("zones.csv"),
                      "ZONE,WKT\nSquare,\"POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))\"\n"));
    QVERIFY(writeFile(dir.filePath("places.csv"), "name,WKT\n"
                                                  "point,\"POINT M (5 5 7.5)\"\n"
                                                  "inside,\"LINESTRING ZM (1 1 2 3, 2 2 4 5)\"\n"
                                                  "outside,\"LINESTRING M (20 20 1, 30 30 2)\"\n"
                                                  "across,\"LINESTRING M (5 5 1, 15 5 2)\"\n"));
    const Outcome o =
        runOne(dir.path(), "Clipper", {}, {{"zones", "CSV", "Clipper"}, {"places", "CSV", "Candidate"}},
               {"Clipper", "Candidate"}, {"Inside", "Outside", "<Rejected>"});
    QVERIFY2(o.ok, qPrintable(o.error));
    const auto named = [&](const QString& port) {
      QStringList out;
      for (const EngineFeature& f : o.out.value(port))
        out << f.value("name").toString() + " " + EngineGeometry::toWkt(f.geometry);
      return out;
    };
    QCOMPARE(named("Inside"),
             (QStringList{"point POINT M (5 5 7.5)", "inside LINESTRING ZM (1 1 2 3, 2 2 4 5)"}));
    QCOMPARE(named("Outside"), (QStringList{"outside LINESTRING M (20 20 1, 30 30 2)"}));
    const QList<EngineFeature> rejected = o.out.value("<Rejected>");
    QCOMPARE(rejected.size(), 1);
    QCOMPARE(
        rejected.first().value("vex_rejection_message").toString(),
        QString(
            "Under (Clipper): a feature of places cannot be clipped: M values cannot pass the clipping of "
            "its M geometry: its parts would be computed without them"));
  }

  void clipperNamesRejectedClippers_data()
  {
    QTest::addColumn<int>("rejected"); // 0: no such port, 1: not connected, 2: connected
    QTest::newRow("rejected port connected") << 2;
    QTest::newRow("rejected port not connected") << 1;
    QTest::newRow("no rejected port: the run fails") << 0;
  }
  void clipperNamesRejectedClippers()
  {
    QFETCH(int, rejected);
    QTemporaryDir dir;
    QVERIFY(writeFile(
        dir.filePath("zones.csv"),
        "ZONE,kind,WKT\n"
        "Knot,bow,\"POLYGON ((0 0, 100 100, 100 0, 0 100, 0 0))\"\n"
        "Square,plain,\"POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))\"\n"
        "Île d'Été,\"with \"\"quotes\"\"\",\"POLYGON ((200 0, 300 0, 200 100, 300 100, 200 0))\"\n"));
    QVERIFY(writeFile(dir.filePath("places.csv"), "name,WKT\n"
                                                  "in square,POINT (5 5)\n"
                                                  "in the knot only,POINT (90 50)\n"
                                                  "nowhere,POINT (500 500)\n"
                                                  "twisted,\"POLYGON ((0 0, 1 1, 1 0, 0 1, 0 0))\"\n"));
    QStringList outputs{"Inside", "Outside"};
    if (rejected == 2)
      outputs << "<Rejected>";
    const Outcome o =
        runOne(dir.path(), "Clipper", {{"MERGE_ATTRIBUTES", "YES"}},
               {{"zones", "CSV", "Clipper"}, {"places", "CSV", "Candidate"}}, {"Clipper", "Candidate"},
               outputs, rejected == 1 ? QStringList{"<Rejected>"} : QStringList());
    const QString log = o.log.join('\n');
    if (rejected == 0) {
      QVERIFY(!o.ok);
      QCOMPARE(
          o.error,
          QString("Under (Clipper): a feature of zones has an invalid geometry: Self-intersection[50 50]"));
      QVERIFY2(log.contains("rejected the clipper zones (ZONE = Knot; kind = bow): its geometry is invalid: "
                            "Self-intersection[50 50]"),
               qPrintable(log));
      return;
    }
    QVERIFY2(o.ok, qPrintable(o.error));
    QVERIFY2(log.contains("WARN|Under (Clipper): rejected the clipper zones (ZONE = Knot; kind = bow): its "
                          "geometry is invalid: Self-intersection"),
             qPrintable(log));
    QVERIFY2(
        log.contains("rejected the clipper zones (ZONE = Île d'Été; kind = with \"quotes\"): its geometry "
                     "is invalid: Self-intersection"),
        qPrintable(log));
    QVERIFY2(log.contains("rejected the candidate places (name = twisted): its geometry is invalid: "
                          "Self-intersection"),
             qPrintable(log));
    QVERIFY2(
        log.contains("WARN|Under (Clipper): rejected for an invalid geometry: 2 of 3 on Clipper, 1 of 4 on "
                     "Candidate"),
        qPrintable(log));
    QCOMPARE(o.out.value("Inside").size(), 1);
    QCOMPARE(o.out.value("Inside").first().value("ZONE").toString(), QString("Square"));
    QStringList outside;
    for (const EngineFeature& f : o.out.value("Outside"))
      outside << f.value("name").toString();
    QCOMPARE(outside, (QStringList{"in the knot only", "nowhere"}));
    if (rejected == 2) {
      const QList<EngineFeature> out = o.out.value("<Rejected>");
      QCOMPARE(out.size(), 3);
      QVERIFY(out.first().value("vex_rejection_message").toString().contains("Self-intersection"));
    }
  }

  // On valid data the indexed clip gives what intersecting each candidate
  // with every clipper and taking the rest from their union gives: the same
  // inside parts in the same order with the same merged attributes, and the
  // same outside parts. Generated: overlapping many-sided areas, and points
  // (some on their edges), lines and areas as candidates. Whatever the
  // file's order the clippers are read first; the candidates of a reader
  // that also feeds the clippers wait, in memory or on disk.
  void clipperEqualsPlainOverlay_data()
  {
    QTest::addColumn<bool>("merge");
    QTest::addColumn<bool>("clippersFirst"); // in the file
    QTest::addColumn<bool>("zonesBoth");     // the zones feed the candidates too
    QTest::addColumn<bool>("onDisk");        // what waits is kept on disk
    QTest::newRow("merged attributes") << true << true << false << false;
    QTest::newRow("candidate's attributes only") << false << true << false << false;
    QTest::newRow("candidates first in the file, clippers read first") << true << false << false << false;
    QTest::newRow("zones clip themselves, held in memory") << true << false << true << false;
    QTest::newRow("zones clip themselves, held on disk") << true << false << true << true;
  }
  void clipperEqualsPlainOverlay()
  {
    QFETCH(bool, merge);
    QFETCH(bool, clippersFirst);
    QFETCH(bool, zonesBoth);
    QFETCH(bool, onDisk);
    if (onDisk)
      platform::seams::Failures::set("clipper.holdOnDisk");
    QTemporaryDir dir;
    QRandomGenerator random(68);
    // Values that must come back from the disk as they went: accents,
    // quotes, gaps, leading zeros, big and fractional numbers.
    const QStringList notes{"\"Île d'Été \"\"north\"\"\"", "", "0123", "2.02", "123456789012345678", "-0.5"};
    QByteArray zones = "code,label,note,WKT\n";
    for (int i = 0; i < 25; ++i)
      zones += QString("%1,zone %1,%2,\"%3\"\n")
                   .arg(i)
                   .arg(notes.at(i % notes.size()))
                   .arg(polygon(random, int(random.bounded(10000)), int(random.bounded(10000)),
                                800 + int(random.bounded(1500)), 40 + int(random.bounded(60))))
                   .toUtf8();
    QByteArray places = "id,label,WKT\n";
    for (int i = 0; i < 600; ++i) {
      const int x = int(random.bounded(11000));
      const int y = int(random.bounded(11000));
      QString g;
      if (i % 10 < 7)
        g = QString("POINT (%1 %2)").arg(x).arg(y);
      else if (i % 10 < 9)
        g = QString("LINESTRING (%1 %2, %3 %4, %5 %6)")
                .arg(x)
                .arg(y)
                .arg(x + int(random.bounded(3000)))
                .arg(y + int(random.bounded(300)))
                .arg(x + int(random.bounded(600)))
                .arg(y + int(random.bounded(3000)));
      else
        g = QString("POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))")
                .arg(x)
                .arg(y)
                .arg(x + 1 + int(random.bounded(1500)))
                .arg(y + 1 + int(random.bounded(1500)));
      places += QString("%1,place %1,\"%2\"\n").arg(i).arg(g).toUtf8();
    }
    // A point on a vertex of the first zone: on its edge.
    const QString firstZone = QString::fromUtf8(zones.split('\n').at(1));
    places += "900,on a vertex,\"POINT (" + firstZone.section("((", 1).section(',', 0, 0).trimmed().toUtf8() +
              ")\"\n";
    QVERIFY(writeFile(dir.filePath("zones.csv"), zones));
    QVERIFY(writeFile(dir.filePath("places.csv"), places));
    QList<Source> sources{{"zones", "CSV", zonesBoth ? "Clipper+Candidate" : "Clipper"},
                          {"places", "CSV", "Candidate"}};
    if (!clippersFirst)
      std::reverse(sources.begin(), sources.end());
    const Outcome o = runOne(dir.path(), "Clipper", {{"MERGE_ATTRIBUTES", merge ? "YES" : "NO"}}, sources,
                             {"Clipper", "Candidate"}, {"Inside", "Outside", "<Rejected>"});
    QVERIFY2(o.ok, qPrintable(o.error));
    // Once the clippers have ended, a candidate leaves before the next arrives.
    const qsizetype firstOut = o.crossed.indexOf(QRegularExpression("out:.*"));
    const qsizetype lastClipper = o.crossed.lastIndexOf("in:Clipper");
    const qsizetype lastCandidate = o.crossed.lastIndexOf("in:Candidate");
    QVERIFY(firstOut >= 0 && lastCandidate >= 0);
    QVERIFY(lastClipper < firstOut && firstOut < lastCandidate);
    QCOMPARE(o.log.filter("candidate(s) that came before the last clipper were kept on disk").size(),
             onDisk ? 1 : 0);
    // What waited on disk is gone with the run.
    QVERIFY(QDir(platform::seams::Folders::tempFolder())
                .entryList({"*clipper*"}, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                .isEmpty());
    QVERIFY(o.out.value("<Rejected>").isEmpty());
    const QList<EngineFeature> clippers = o.in.value("Clipper");
    const QList<EngineFeature> candidates = o.in.value("Candidate");
    QCOMPARE(clippers.size(), 25);
    QCOMPARE(candidates.size(), zonesBoth ? 626 : 601);

    // The plain overlay: every clipper, then the difference from their union.
    GEOSContextHandle_t c = geos();
    std::vector<GEOSGeometry*> areas;
    for (const EngineFeature& z : clippers)
      areas.push_back(GEOSGeom_clone_r(c, z.geometry.get()));
    EngineGeometry::Ptr all = EngineGeometry::adopt(GEOSUnaryUnion_r(
        c, EngineGeometry::adopt(
               GEOSGeom_createCollection_r(c, GEOS_GEOMETRYCOLLECTION, areas.data(), unsigned(areas.size())))
               .get()));
    QList<EngineFeature> inside;
    QList<EngineFeature> outside;
    for (const EngineFeature& candidate : candidates) {
      // Inside a clipper wholly, nothing of it is outside (a zone in itself).
      bool covered = false;
      for (const EngineFeature& z : clippers) {
        covered = covered || GEOSCovers_r(c, z.geometry.get(), candidate.geometry.get()) == 1;
        EngineGeometry::Ptr part =
            EngineGeometry::adopt(GEOSIntersection_r(c, candidate.geometry.get(), z.geometry.get()));
        if (EngineGeometry::isEmpty(part.get()))
          continue;
        EngineFeature f = candidate;
        f.geometry = part;
        if (merge)
          for (const auto& a : z.attributes)
            if (!f.has(a.first))
              f.attributes.append(a);
        inside << f;
      }
      EngineGeometry::Ptr rest =
          EngineGeometry::adopt(GEOSDifference_r(c, candidate.geometry.get(), all.get()));
      if (!covered && !EngineGeometry::isEmpty(rest.get())) {
        EngineFeature f = candidate;
        f.geometry = rest;
        outside << f;
      }
    }
    const auto same = [c](const QList<EngineFeature>& expected, const QList<EngineFeature>& actual) {
      QCOMPARE(actual.size(), expected.size());
      for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(attributesText(actual.at(i)), attributesText(expected.at(i)));
        for (int a = 0; a < expected.at(i).attributes.size(); ++a)
          QCOMPARE(actual.at(i).attributes.at(a).second.typeId(),
                   expected.at(i).attributes.at(a).second.typeId());
        QVERIFY2(GEOSEquals_r(c, actual.at(i).geometry.get(), expected.at(i).geometry.get()) == 1,
                 qPrintable(wkt(actual.at(i).geometry.get()) + " != " + wkt(expected.at(i).geometry.get())));
      }
    };
    QVERIFY(inside.size() > 200 && outside.size() > 200); // the data meets both sides
    same(inside, o.out.value("Inside"));
    same(outside, o.out.value("Outside"));
  }

  // Candidates that must wait on a disk without room stop the run, naming
  // the Clipper and the disk; nothing leaves the Clipper.
  void clipperStopsWhenTheDiskCannotHoldItsCandidates()
  {
    platform::seams::Failures::set("clipper.holdOnDisk");
    platform::seams::Failures::set("spill.diskLow");
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("zones.csv"), "code,WKT\n1,\"POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))\"\n"
                                                 "2,\"POLYGON ((20 0, 30 0, 30 10, 20 10, 20 0))\"\n"));
    const Outcome o = runOne(dir.path(), "Clipper", {}, {{"zones", "CSV", "Clipper+Candidate"}},
                             {"Clipper", "Candidate"}, {"Inside", "Outside", "<Rejected>"});
    QVERIFY(!o.ok);
    QVERIFY2(o.error.startsWith("Under (Clipper): cannot keep its candidates until the clippers end: stopped "
                                "before the disk fills"),
             qPrintable(o.error));
    QVERIFY(o.out.isEmpty());
  }

  // The engine reads WKT into the geometry GEOS's own reader makes of it:
  // the same type, dimensions and coordinates to the bit, and the same
  // refusals; it hands each to a writer as the WKB GEOS writes of it, and
  // its interface's form keeps the heights. Plain texts take the engine's quick
  // path; the rest (EMPTY, M, a plus sign, curves, faults) are GEOS's to answer.
  void wktReadAsGeosReadsIt_data()
  {
    QTest::addColumn<QByteArray>("wkt");
    const QByteArray texts[] = {
        "POINT (1 2)",
        "POINT(1 2)",
        "point (1 2)",
        "  POINT  ( -0.5   .25 )  ",
        "POINT (1e5 -2.5E-3)",
        "POINT (0.1 0.30000000000000004)",
        "POINT (2.2250738585072014e-308 1.7976931348623157e308)",
        "POINT (4.9e-324 123456789012345678901234567890)",
        "LINESTRING (99999999.99999999 -1, 12345678901.5 2)",
        "POINT (-0 5.)",
        "POINT (1 2 3)",
        "POINT Z (1 2 3)",
        "LINESTRING (0 0, 1 1, 2 0)",
        "LINESTRING Z (0 0 1, 1 1 2)",
        "POLYGON ((0 0, 4 0, 4 4, 0 4, 0 0), (1 1, 2 1, 2 2, 1 1))",
        "POLYGON ((0 0,\n 4 0,\t4 4,\r\n 0 0))",
        "MULTIPOINT (1 2, 3 4)",
        "MULTIPOINT ((1 2), (3 4))",
        "MULTIPOINT ((1 2), 3 4)",
        "MULTIPOINT (1 2, (3 4))",
        "MULTILINESTRING ((0 0, 1 1), (2 2, 3 3))",
        "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), ((5 5, 6 5, 6 6, 5 5), (5.1 5.1, 5.5 5.2, 5.5 5.5, 5.1 5.1)))",
        "GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1), GEOMETRYCOLLECTION (POINT (3 4)))",
        // Where GEOS's reader changes the text (M read as Z, hexadecimal, text
        // after the geometry), the engine's answer is tried in tst_geometryvalues.
        "POINT EMPTY",
        "POLYGON EMPTY",
        "GEOMETRYCOLLECTION (POINT EMPTY, POINT (1 2))",
        "POINT (+1 2)",
        "POINT ZM (1 2 3 4)",
        "POINT (1 2 3 4)",
        "POINT (nan 1)",
        "CIRCULARSTRING (0 0, 1 1, 2 0)",
        "SRID=4326;POINT (1 2)",
        // Faults.
        "",
        "POINT",
        "POINT (1 2",
        "POINT (1 2, 3 4)",
        "POINT (1,2)",
        "LINESTRING (1 2)",
        "POLYGON ((0 0, 1 0, 1 1))",
        "POLYGON ((0 0, 1 0, 1 1, 0 0)",
        "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)),)",
        "POINT (1.2.3 4)",
    };
    for (const QByteArray& text : texts)
      QTest::newRow(text.isEmpty() ? "(empty)"
                                   : QByteArray(text).replace('\n', "\\n").replace('\r', "\\r").constData())
          << text;
  }
  void wktReadAsGeosReadsIt()
  {
    QFETCH(QByteArray, wkt);
    GEOSContextHandle_t c = EngineGeometry::context();
    GEOSWKTReader* reader = GEOSWKTReader_create_r(c);
    const EngineGeometry::Ptr expected =
        EngineGeometry::adopt(GEOSWKTReader_read_r(c, reader, wkt.constData()));
    GEOSWKTReader_destroy_r(c, reader);
    QString error;
    const EngineGeometry::Ptr read = EngineGeometry::fromWktUtf8(wkt, &error);
    QCOMPARE(bool(read), bool(expected));
    if (!expected) {
      QVERIFY(!error.isEmpty());
      return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(GEOSGeomTypeId_r(c, read.get()), GEOSGeomTypeId_r(c, expected.get()));
    QCOMPARE(GEOSGeom_getCoordinateDimension_r(c, read.get()),
             GEOSGeom_getCoordinateDimension_r(c, expected.get()));
    QCOMPARE(GEOSHasZ_r(c, read.get()), GEOSHasZ_r(c, expected.get()));
    GEOSWKBWriter* writer = GEOSWKBWriter_create_r(c);
    GEOSWKBWriter_setOutputDimension_r(c, writer, 3);
    const auto wkb = [&](const GEOSGeometry* g) {
      size_t size = 0;
      unsigned char* bytes = GEOSWKBWriter_write_r(c, writer, g, &size);
      const QByteArray out(reinterpret_cast<const char*>(bytes), qsizetype(size));
      GEOSFree_r(c, bytes);
      return out.toHex();
    };
    QCOMPARE(wkb(read.get()), wkb(expected.get()));
    // And it goes to a writer as the WKB GEOS writes of it.
    QCOMPARE(EngineGeometry::toWkb(read.get()).toHex(), wkb(expected.get()));
    // The log's text of it: coordinates of ten whole digits overran GEOS's trimmed writer.
    const QString text = EngineGeometry::toWkt(read.get());
    QVERIFY2(text.startsWith(QString::fromLatin1(wkt.trimmed().left(5)), Qt::CaseInsensitive),
             qPrintable(text));
    // The engine interface's form (the feature store's) keeps its heights.
    if (GEOSHasZ_r(c, read.get()) == 1 && !text.contains("EMPTY")) {
      const EngineGeometry::Ptr back = EngineGeometry::fromJson(EngineGeometry::toJson(read.get()), &error);
      QVERIFY2(back, qPrintable(error));
      QCOMPARE(wkb(back.get()), wkb(expected.get()));
    }
    GEOSWKBWriter_destroy_r(c, writer);
  }

  // The querier's tables hold every attribute any feature carries, each
  // value as it came: an attribute that first appears on a later feature,
  // a fraction after whole numbers, text after numbers, a number past 2^53.
  void querierKeepsEveryColumnAndValue()
  {
    QTemporaryDir dir;
    QVERIFY(
        writeStore(dir.filePath("rows.vxs"), "rows",
                   {feature({{"name", "Lyon"}, {"area", qlonglong(48)}, {"code", qlonglong(69)}}),
                    feature({{"name", "Monaco"}, {"area", 2.02}, {"code", qlonglong(98000)}}),
                    feature({{"name", "Vatican"}, {"area", 0.44}, {"code", "VA"}, {"late", "only here"}}),
                    feature({{"name", "Big"}, {"area", qlonglong(9007199254740993LL)}, {"code", "0123"}})}));
    const Outcome o = runOne(dir.path(), "InlineQuerier",
                             {{"TABLE_DEF", "SELECT name, area, code, late FROM rows ORDER BY rowid"}},
                             {{"rows", "VXS", "rows"}}, {"rows"}, {"Result"});
    QVERIFY2(o.ok, qPrintable(o.error));
    const QList<EngineFeature> rows = o.out.value("Result");
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(0).value("area"), QVariant(qlonglong(48)));
    QCOMPARE(rows.at(1).value("area"), QVariant(2.02));
    QCOMPARE(rows.at(2).value("area"), QVariant(0.44));
    QCOMPARE(rows.at(3).value("area"), QVariant(qlonglong(9007199254740993LL)));
    QCOMPARE(rows.at(1).value("code"), QVariant(qlonglong(98000)));
    QCOMPARE(rows.at(2).value("code"), QVariant(QString("VA")));
    QCOMPARE(rows.at(3).value("code"), QVariant(QString("0123")));
    QVERIFY(rows.at(0).has("late") && rows.at(0).value("late").isNull());
    QCOMPARE(rows.at(2).value("late"), QVariant(QString("only here")));
  }

  // A query over two feature types: a join, a group, text with accents and
  // quotes (also as a literal), big and fractional numbers, and the
  // geometry given back.
  void querierAnswersExactly()
  {
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("cities.csv"), "name,population,area,country,WKT\n"
                                                  "Saint-Étienne,171924,79.97,FR,POINT (4.39 45.43)\n"
                                                  "\"L'Haÿ-les-Roses\",31000,3.9,FR,POINT (2.33 48.78)\n"
                                                  "\"Say \"\"Hi\"\"\",9007199254740993,0.25,XX,POINT (0 0)\n"
                                                  "Porto,232000,41.42,PT,POINT (-8.61 41.15)\n"
                                                  "Ørsted,,0.5,FR,POINT (1 2)\n"));
    QList<EngineFeature> lands{feature({{"code", "FR"}, {"land", "République française"}}),
                               feature({{"code", "PT"}, {"land", "Portugal"}}),
                               feature({{"code", "XX"}, {"land", "Nowhere \"quoted\""}})};
    QVERIFY(writeStore(dir.filePath("lands.vxs"), "lands", lands));
    const QString sql =
        "SELECT l.land AS land, COUNT(*) AS n, SUM(c.area) AS area, MAX(c.population) AS most, "
        "group_concat(c.name, '|') AS names FROM cities c JOIN lands l ON l.code = c.country "
        "GROUP BY l.land ORDER BY l.land";
    const Outcome o =
        runOne(dir.path(), "InlineQuerier", {{"TABLE_DEF", sql}},
               {{"cities", "CSV", "cities"}, {"lands", "VXS", "lands"}}, {"cities", "lands"}, {"Result"});
    QVERIFY2(o.ok, qPrintable(o.error));
    const QList<EngineFeature> rows = o.out.value("Result");
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0).value("land").toString(), QString("Nowhere \"quoted\""));
    QCOMPARE(rows.at(0).value("most").toLongLong(), 9007199254740993LL);
    QCOMPARE(rows.at(0).value("names").toString(), QString("Say \"Hi\""));
    QCOMPARE(rows.at(1).value("land").toString(), QString("Portugal"));
    QCOMPARE(rows.at(2).value("land").toString(), QString("République française"));
    QCOMPARE(rows.at(2).value("n").toLongLong(), 3LL);
    QCOMPARE(rows.at(2).value("area").toDouble(), 79.97 + 3.9 + 0.5);
    QCOMPARE(rows.at(2).value("most").toLongLong(), 171924LL);
    QCOMPARE(rows.at(2).value("names").toString(), QString("Saint-Étienne|L'Haÿ-les-Roses|Ørsted"));

    const Outcome g =
        runOne(dir.path(), "InlineQuerier",
               {{"TABLE_DEF", "SELECT name, vex_geometry FROM cities WHERE name = 'L''Haÿ-les-Roses'"}},
               {{"cities", "CSV", "cities"}}, {"cities"}, {"Result"});
    QVERIFY2(g.ok, qPrintable(g.error));
    QCOMPARE(g.out.value("Result").size(), 1);
    const EngineFeature city = g.out.value("Result").first();
    QCOMPARE(attributesText(city), QString("name=L'Haÿ-les-Roses"));
    QVERIFY(city.geometry);
    QCOMPARE(wkt(city.geometry.get()), QString("POINT (2.33 48.78)"));
  }

  // The FeatureWriter's options box: each option takes effect or the run
  // stops before anything is written, naming it.
  void featureWriterOptionsTakeEffectOrAreRefused_data()
  {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("refused"); // empty: the run writes
    QTest::newRow("overwrite on, UTF-8, no comment")
        << QStringList{"OVERWRITE", "YES", "CHARSET", "UTF-8", "HEADER_COMMENT", ""} << QString();
    QTest::newRow("overwrite off, the dataset exists")
        << QStringList{"OVERWRITE", "NO"} << QString("OVERWRITE \"NO\": %1 exists");
    QTest::newRow("another encoding") << QStringList{"CHARSET", "ISO-8859-1"}
                                      << QString("CHARSET \"ISO-8859-1\": the writer writes UTF-8 only");
    QTest::newRow("a header comment")
        << QStringList{"HEADER_COMMENT", "made by hand"} << QString("HEADER_COMMENT \"made by hand\"");
    QTest::newRow("an option it does not know") << QStringList{"APPEND", "YES"} << QString("APPEND \"YES\"");
  }
  void featureWriterOptionsTakeEffectOrAreRefused()
  {
    QFETCH(QStringList, options);
    QFETCH(QString, refused);
    QTemporaryDir dir;
    QVERIFY(writeStore(dir.filePath("rows.vxs"), "rows", {feature({{"name", "Zürich"}, {"code", "0123"}})}));
    const QString out = dir.filePath("out.csv");
    QFile kept(out);
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("the user's own\n");
    kept.close();
    const Outcome o = runOne(
        dir.path(), "FeatureWriter",
        {{"FORMAT", "CSV"}, {"DATASET", out}, {"WRITER_OPTIONS", ui::core::listToSdfString(options, ",", 1)}},
        {{"rows", "VXS", "rows"}}, {"Input"}, {"Summary"});
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    if (refused.isEmpty()) {
      QVERIFY2(o.ok, qPrintable(o.error));
      QCOMPARE(bytes, QByteArray("name,code\nZürich,0123\n"));
      return;
    }
    QVERIFY(!o.ok);
    QVERIFY2(o.error.contains("cannot apply the writer option " + refused.arg(out)), qPrintable(o.error));
    QCOMPARE(bytes, QByteArray("the user's own\n"));
  }

  // A workspace as the authoring program writes it: "TABLE_DEF" holds the
  // tables it declared as inputs were connected, the query its own
  // parameter; a declared column no feature carries is still a column, a
  // declared table no feature reached is an empty table, and a querier
  // without a query fails the run naming what is missing.
  // A value the FeatureReader's dataset holds that is not WKT leaves by its
  // <Rejected> port with the reason; the features around it are read.
  void featureReaderRejectsWhatIsNotWkt()
  {
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("go.csv"), "n\n1\n"));
    QVERIFY(writeFile(dir.filePath("places.csv"), "name,WKT\n"
                                                  "a,\"POINT M (1 2 3)\"\n"
                                                  "b,\"POINT (0x10 2)\"\n"
                                                  "c,POINT EMPTY\n"));
    const Outcome o =
        runOne(dir.path(), "FeatureReader", {{"DATASET", dir.filePath("places.csv")}, {"FORMAT", "CSV"}},
               {{"go", "CSV", "Initiator"}}, {"Initiator"}, {"places", "<Rejected>"});
    QVERIFY2(o.ok, qPrintable(o.error));
    QStringList read;
    for (const EngineFeature& f : o.out.value("places"))
      read << f.value("name").toString() + " " + EngineGeometry::toWkt(f.geometry);
    QCOMPARE(read, (QStringList{"a POINT M (1 2 3)", "c POINT EMPTY"}));
    const QList<EngineFeature> rejected = o.out.value("<Rejected>");
    QCOMPARE(rejected.size(), 1);
    QCOMPARE(rejected.first().value("name").toString(), QString("b"));
    QCOMPARE(rejected.first().value("vex_rejection_message").toString(),
             "Cannot read the geometry on line 3 of " + dir.filePath("places.csv") +
                 ": \"0x10\" is not a number");
  }

  // A geometry goes into the querier's tables and comes back in its own
  // dimensions, M values included.
  void querierKeepsMeasures()
  {
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("places.csv"), "name,WKT\n"
                                                  "b,\"LINESTRING ZM (0 0 1 2, 1 1 3 4)\"\n"
                                                  "a,\"POINT M (1 2 3)\"\n"
                                                  "c,\"POINT Z (1 2 3)\"\n"));
    const QString tables = ui::core::vexParsableTextEncode("places") + "," +
                           ui::core::vexParsableTextEncode(
                               ui::core::listToSdfString({"name", "vex_varchar(20)"}, ",", 0, nullptr, "\""));
    const Outcome o = runOne(
        dir.path(), "InlineQuerier",
        {{"TABLE_DEF", tables}, {"SQL_STATEMENT", "SELECT name, vex_geometry FROM places ORDER BY name"}},
        {{"places", "CSV", "places"}}, {"places"}, {"Result"});
    QVERIFY2(o.ok, qPrintable(o.error));
    QStringList rows;
    for (const EngineFeature& f : o.out.value("Result"))
      rows << f.value("name").toString() + " " + EngineGeometry::toWkt(f.geometry);
    QCOMPARE(rows,
             (QStringList{"a POINT M (1 2 3)", "b LINESTRING ZM (0 0 1 2, 1 1 3 4)", "c POINT Z (1 2 3)"}));
  }

  void querierReadsTheAuthoringProgramsForm()
  {
    QTemporaryDir dir;
    QVERIFY(writeStore(dir.filePath("rows.vxs"), "rows",
                       {feature({{"name", "Lyon"}, {"area", 47.87}}),
                        feature({{"name", "Saint-Étienne"}, {"area", qlonglong(80)}})}));
    const auto table = [](const QString& name, const QStringList& columns) {
      return ui::core::vexParsableTextEncode(name) + "," +
             ui::core::vexParsableTextEncode(ui::core::listToSdfString(columns, ",", 0, nullptr, "\""));
    };
    const QString tables =
        table("rows", {"name", "vex_varchar(200)", "area", "vex_real64", "late note", "vex_varchar(20)"}) +
        "," + table("never came", {"id", "vex_int32"});
    QVERIFY(!tables.contains(' '));
    const Outcome o = runOne(dir.path(), "InlineQuerier",
                             {{"TABLE_DEF", tables},
                              {"SQL_STATEMENT", "SELECT name, area, \"late note\", "
                                                "(SELECT COUNT(*) FROM \"never came\") AS none "
                                                "FROM rows ORDER BY area"}},
                             {{"rows", "VXS", "rows"}}, {"rows", "never came"}, {"Result"});
    QVERIFY2(o.ok, qPrintable(o.error));
    const QList<EngineFeature> rows = o.out.value("Result");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(attributesText(rows.at(0)), QString("name=Lyon; area=47.87; late note=; none=0"));
    QCOMPARE(rows.at(1).value("area"), QVariant(qlonglong(80)));
    QVERIFY(rows.at(1).has("late note") && rows.at(1).value("late note").isNull());

    const Outcome none = runOne(dir.path(), "InlineQuerier", {{"TABLE_DEF", tables}},
                                {{"rows", "VXS", "rows"}}, {"rows", "never came"}, {"Result"});
    QVERIFY(!none.ok);
    QCOMPARE(none.error,
             QString("Under (InlineQuerier): it holds no query to run over its tables (rows, never "
                     "came): SQL_STATEMENT is empty"));
    QVERIFY(none.out.value("Result").isEmpty());
  }

  // A query that would not end is stopped at the querier's bound, named in
  // the message: steps for a recursive WITH without end, rows for one that
  // gives rows without end.
  void querierStopsAtItsBounds_data()
  {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::newRow("steps") << "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                              "SELECT COUNT(*) FROM n"
                           << "the query is stopped: it ran more than 2000000 steps, the querier's bound on "
                              "steps (MAX_QUERIER_STEPS; a recursive WITH without end, or a join too large?)";
    QTest::newRow("rows") << "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n"
                          << "the query is stopped: it gives more than 1000 rows, the querier's bound on "
                             "rows (MAX_QUERIER_ROWS)";
    QTest::newRow("a join of rows") << "SELECT a.name FROM rows a, rows b, rows c, rows d"
                                    << "the query is stopped: it gives more than 1000 rows, the querier's "
                                       "bound on rows (MAX_QUERIER_ROWS)";
    QTest::newRow("memory") << "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                               "SELECT x FROM n ORDER BY x DESC"
                            << "the query is stopped: it needs more than 8 MB, the querier's bound on memory "
                               "(MAX_QUERIER_MEMORY_MB)";
  }
  void querierStopsAtItsBounds()
  {
    QFETCH(QString, sql);
    QFETCH(QString, message);
    QuerierDatabase db;
    QString error;
    QVERIFY2(db.open(&error), qPrintable(error));
    QuerierTable table;
    table.name = "rows";
    for (int i = 0; i < 10; ++i)
      table.add(feature({{"name", QString("place %1").arg(i)}}));
    QVERIFY2(db.load(&table, &error), qPrintable(error));
    QuerierDatabase::Bounds bounds;
    bounds.steps = sql.contains("ORDER BY") ? 100'000'000'000LL : 2'000'000;
    bounds.rows = 1000;
    bounds.memory = 8'000'000;
    db.setBounds(bounds);
    qint64 rows = 0;
    QVERIFY(!db.query(
        sql, [&rows](EngineFeature&&) { return ++rows > 0; }, &error));
    QCOMPARE(error, message);
    QVERIFY(rows <= 1000);
  }

  // The query reads the querier's own tables and nothing else: each of
  // these is refused with its reason, creates no file and makes no request.
  void querierRefusesWhatReachesOut_data()
  {
    QTest::addColumn<QString>("sql"); // %DIR%: the run's folder; %PORT%: a listening port
    QTest::addColumn<QString>("reason");
    QTest::newRow("another file as a table") << "SELECT * FROM \"%DIR%/secret.csv\".secret"
                                             << "no such table";
    QTest::newRow("a remote file") << "SELECT * FROM \"/vsicurl/http://127.0.0.1:%PORT%/x.csv\".x"
                                   << "no such table";
    QTest::newRow("an address") << "SELECT * FROM \"http://127.0.0.1:%PORT%/x.json\""
                                << "no such table";
    QTest::newRow("a database server") << "SELECT * FROM \"PG:host=127.0.0.1 port=%PORT% dbname=x\".t"
                                       << "no such table";
    QTest::newRow("a layer-loading function")
        << "SELECT ogr_datasource_load_layers('/vsicurl/http://127.0.0.1:%PORT%/x')"
        << "no such function";
    QTest::newRow("VACUUM INTO") << "VACUUM INTO '%DIR%/made.db'"
                                 << "VACUUM is refused";
    QTest::newRow("VACUUM INTO from a value") << "VACUUM INTO (SELECT name || '.db' FROM rows LIMIT 1)"
                                              << "VACUUM is refused";
    QTest::newRow("ATTACH") << "ATTACH '%DIR%/made.db' AS other"
                            << "ATTACH is refused";
    QTest::newRow("a pragma") << "PRAGMA temp_store_directory = '%DIR%'"
                              << "PRAGMA temp_store_directory is refused";
    QTest::newRow("a pragma function") << "SELECT * FROM pragma_database_list"
                                       << "the table pragma_database_list is none of this querier's tables";
    QTest::newRow("a virtual table") << "CREATE VIRTUAL TABLE v USING fts5(x)"
                                     << "virtual tables are refused";
    QTest::newRow("the schema") << "SELECT * FROM sqlite_master"
                                << "the table sqlite_master is none of this querier's tables (rows)";
    QTest::newRow("loading a library") << "SELECT load_extension('%DIR%/made.so')"
                                       << "the function load_extension is refused";
    QTest::newRow("a change") << "DELETE FROM rows"
                              << "DELETE is refused";
    QTest::newRow("the schema changed") << "DELETE FROM sqlite_master"
                                        << "may not be modified";
    QTest::newRow("a table made") << "CREATE TABLE made AS SELECT * FROM rows"
                                  << "is refused";
    QTest::newRow("a second statement") << "SELECT * FROM rows; DROP TABLE rows"
                                        << "it holds more than one statement";
  }
  void querierRefusesWhatReachesOut()
  {
    QFETCH(QString, sql);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QVERIFY(writeFile(dir.filePath("secret.csv"), "secret\nkept\n"));
    QVERIFY(writeStore(dir.filePath("rows.vxs"), "rows", {feature({{"name", "x"}})}));
    sql.replace("%DIR%", dir.path()).replace("%PORT%", QString::number(server.serverPort()));
    const QStringList before =
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    const Outcome o = runOne(dir.path(), "InlineQuerier", {{"TABLE_DEF", sql}}, {{"rows", "VXS", "rows"}},
                             {"rows"}, {"Result"});
    QVERIFY(!o.ok);
    QVERIFY2(o.error.startsWith("Under (InlineQuerier): "), qPrintable(o.error));
    QVERIFY2(o.error.contains(reason), qPrintable(o.error));
    QVERIFY(o.out.value("Result").isEmpty());
    QStringList after = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    after.removeAll("one.vxw");
    after.removeAll("caches");
    QCOMPARE(after, before);
    QTest::qWait(50);
    QVERIFY(!server.hasPendingConnections());
  }
  // A number's text in the CSV writer is std::to_chars's shortest form, for
  // values with a few decimals (laid out from their digits) as for the rest:
  // signed zeros, the exponent form where it is shorter, the edges of the
  // few-decimals layout and decimals that no double holds exactly.
  void shortestNumberTextIsToCharsText()
  {
    const auto expected = [](double v) {
      char digits[32];
      return std::string(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
    };
    const auto shortest = [](double v) {
      std::string out;
      FeatureTextFile::appendShortest(&out, v);
      return out;
    };
    const double cases[] = {0.0,
                            -0.0,
                            1,
                            -1,
                            0.1,
                            0.3,
                            100,
                            1e5,
                            -8e-4,
                            0.001,
                            1e-4,
                            5e-5,
                            2.02,
                            40.7,
                            -48.44562,
                            226.7,
                            1e15,
                            1e16,
                            1e-15,
                            0.0000012,
                            123456789012345.0,
                            1125899906842623.0,
                            9.9999999999999995,
                            0.09999999999999999,
                            4503599627370495.5,
                            1e300,
                            5e-324,
                            std::numeric_limits<double>::infinity(),
                            std::nan("")};
    for (const double v : cases)
      QCOMPARE(shortest(v), expected(v));
    // Decimals of every length and scale, and doubles of any bits.
    QRandomGenerator random(7);
    for (int i = 0; i < 200000; ++i) {
      double v = 0;
      if (i % 3 == 0) {
        const quint64 bits = random.generate64();
        std::memcpy(&v, &bits, sizeof v);
      } else {
        const qint64 mantissa = qint64(random.bounded(2000000000)) - 1000000000;
        v = double(mantissa) / std::pow(10.0, random.bounded(18)) * (i % 3 == 2 ? 1e6 : 1);
      }
      QCOMPARE(shortest(v), expected(v));
    }
  }
};

QTEST_GUILESS_MAIN(TestVexEngineTransformers)
#include "tst_vexengine_transformers.moc"
