// Tests of the load limits and of hostile workspace files: generated files
// that grow one dimension (ports, parameters, header lines, attributes,
// text, nesting, objects of one kind) either load whole or are refused with
// a message naming the limit; object ids that do not parse are reported,
// ids at the allocator's ceiling are kept or renumbered with their
// connections, and the allocator never ends the program.
#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovhostilefiles.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovloadlimits.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"

#include <QFile>
#include <QtTest>

namespace {
// Workspace text is put together in memory, written to a temporary file and loaded through the
// real loader, so the tests see what a user's file would cause. The small builders at the top make
// the XML, loadBytes turns it into a Loaded, and the tests compare its result, error text,
// recorded warnings and model. Data functions supply the rows, and the fixture sets the catalogue
// and deterministic keys again before each row. Some tests also save the model and load the result
// again, to show that what a load repaired stays repaired.
QString tempPath(const QString& name)
{
  return platform::seams::Folders::tempFolder() + QLatin1Char('/') + name;
}

// True only if the file opened and took every byte; a short write counts as a failure. The QFile
// closes on return, so the data is on disk before a loader opens the same path.
bool writeAll(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The outcome of one load, kept together so that the model can still be examined after the loader
// is gone. A failed load is reported by ok and error, and the document may then have no main
// document, so main() can return null.
struct Loaded
{
  std::unique_ptr<DovSuperDoc> doc;
  // Not owned here: loadBytes makes it a child of doc, which deletes it. It must not be used after
  // doc is gone.
  RecordingDelegate* delegate = nullptr;
  bool ok = false;
  QString error;
  DovMainDoc* main() const { return doc->mainDocument(); }
  // The delegate records a call as its method name, a space and the text. Cutting the 11
  // characters of "logWarning " leaves the bare message, in the order the load reported it, which
  // lets tests compare whole lists.
  QStringList warnings() const
  {
    QStringList texts;
    for (const QString& call : delegate->calls(QStringLiteral("logWarning")))
      texts << call.mid(QStringLiteral("logWarning ").size());
    return texts;
  }
};

// Every call writes to the same file name, replacing the file of the call before. A test that
// loads twice therefore passes bytes it already holds in memory. If the file cannot be written, ok
// stays false and error says so, so a caller's check of ok prints the real cause.
Loaded loadBytes(const QByteArray& bytes)
{
  Loaded l;
  l.delegate = new RecordingDelegate;
  l.doc = std::make_unique<DovSuperDoc>(l.delegate);
  // The parent link ties the delegate's life to the document's, so returning Loaded by value moves
  // one owner and leaves the raw pointer valid.
  l.delegate->setParent(l.doc.get());
  const QString path = tempPath(QStringLiteral("hostile.vxw"));
  if (!writeAll(path, bytes)) {
    l.error = QStringLiteral("cannot write %1").arg(path);
    return l;
  }
  WorkspaceLoader loader(l.doc.get(), path);
  l.ok = loader.loadFile(true, true, 0);
  l.error = loader.errorText();
  return l;
}

// The id and name go into the XML as they are, which lets tests record ids that do not parse. Port
// ids derive from the node's: id "2" gives ports "2.1" and "2.2". The port names Input and Logged
// are the ones link() refers to.
QByteArray logger(const QByteArray& id, const QByteArray& name)
{
  return "      <TRANSFORMER ID=\"" + id + "\" TYPE=\"Logger\" VERSION=\"1\" NAME=\"" + name +
         "\" POSITION=\"0 0\" SIZE=\"-1 -1\" NEXT_CHILD=\"3\">\n"
         "        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"" +
         name + "\"/>\n        <PORT ID=\"" + id + ".1\" DIR=\"in\" NAME=\"Input\"/>\n        <PORT ID=\"" +
         id + ".2\" DIR=\"out\" NAME=\"Logged\"/>\n      </TRANSFORMER>\n";
}

// Both ends are given by the recorded node id and a port description, so a connection can name a
// node that the load skips or renumbers. Port names are fixed, which means it joins only nodes
// made by logger().
QByteArray link(const QByteArray& id, const QByteArray& from, const QByteArray& to)
{
  return "      <FEAT_LINK ID=\"" + id + "\" SOURCE_NODE=\"" + from +
         "\" SOURCE_PORT_DESC=\"out:Logged\" TARGET_NODE=\"" + to + "\" TARGET_PORT_DESC=\"in:Input\"/>\n";
}

// Transformers by (recorded id, name), then connections by (id, from, to).
QByteArray loggers(const QList<QPair<QByteArray, QByteArray>>& nodes,
                   const QList<std::tuple<QByteArray, QByteArray, QByteArray>>& links, int nextId)
{
  // Nodes are written in list order, and the renumbering test depends on that: the node read first
  // gets the highest free id.
  QByteArray content = "    <TRANSFORMERS>\n";
  for (const auto& n : nodes)
    content += logger(n.first, n.second);
  content += "    </TRANSFORMERS>\n    <FEAT_LINKS>\n";
  for (const auto& l : links)
    content += link(std::get<0>(l), std::get<1>(l), std::get<2>(l));
  content += "    </FEAT_LINKS>\n";
  // nextId becomes the file's recorded id counter. Callers pass one more than their highest
  // ordinary id, for example 4 for nodes 1 to 2 and connection 3.
  return dovWorkspaceAround(content, nextId);
}

// Returns the first match or null. Tests use the null to prove that a node was skipped, so each
// name in a generated file should be unique.
DovTransformerNode* transformerNamed(DovDoc* doc, const QString& name)
{
  for (DovTransformerNode* t : doc->transformerNodes())
    if (t->name() == name)
      return t;
  return nullptr;
}

// Valid only for a connection with both ports in place. The casts are unchecked, so call this and
// targetName on connections the model has kept, never on one whose end may be missing.
QString sourceName(const DovFeatLink* l)
{
  return static_cast<DovNetworkNode*>(l->fromPort()->parentNode())->name();
}
QString targetName(const DovFeatLink* l)
{
  return static_cast<DovNetworkNode*>(l->toPort()->parentNode())->name();
}
} // namespace

// QtTest finds the private slots through the meta-object and pairs each test with the slot of the
// same name ending in _data. init and cleanup run around every data row, not once per test.
class TestLoadLimits : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
    DovModelTestHooks::setDeterministicKeys(true);
  }
  void cleanup()
  {
    // Dropping the recorded errors keeps one row's errors out of the next. Tests that expect none
    // have to look at errors() before they return.
    DovModelTestHooks::clearErrors();
    VEX_SEAMS_CHECK();
  }

  void hostileShapes_data();
  void hostileShapes();
  void beyondTheLimits_data();
  void beyondTheLimits();
  void tooLargeFileIsRefusedFromItsSize();
  void aPassThatPausesAnswersAlike_data();
  void aPassThatPausesAnswersAlike();
  void unusableIdsAreReported_data();
  void unusableIdsAreReported();
  void idsAtTheCeiling_data();
  void idsAtTheCeiling();
  void renumberedIdsKeepTheirConnections();
  void renumberedIdsAreSavedBelowTheCounter();
  void skippedSectionsAreReported_data();
  void skippedSectionsAreReported();
  void namelessPortsTakeTheDefinitionsPorts();
};

void TestLoadLimits::hostileShapes_data()
{
  // Shapes at 100,000 (the limit of children of one kind): a quadratic step
  // in loading any of them runs for minutes.
  QTest::addColumn<int>("shape");
  QTest::addColumn<int>("n");
  const int n = 100000;
  // Each shape sits exactly at the limit, so these rows must load, while the rows of
  // beyondTheLimits go one over it. The name of a row joins the number and the shape's name.
  for (DovHostileShape shape :
       {DovHostileShape::Ports, DovHostileShape::Parameters, DovHostileShape::HeaderLines,
        DovHostileShape::FeatureAttributes, DovHostileShape::LongText})
    QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(n).arg(dovHostileShapeName(shape))))
        << int(shape) << n;
  // Attributes of a single XML element have a lower limit of 1,000, so this shape cannot use the n
  // of the others.
  QTest::newRow("1,000 xml attributes") << int(DovHostileShape::XmlAttributes) << 1000;
}

void TestLoadLimits::hostileShapes()
{
  QFETCH(int, shape);
  QFETCH(int, n);
  // All rows share the load; the switch then checks the one dimension that grew. Each case looks
  // at the last item as well as the count, so a load that stopped early or mixed up the order
  // would fail.
  const Loaded l = loadBytes(dovHostileWorkspace(DovHostileShape(shape), n));
  QVERIFY2(l.ok, qPrintable(l.error));
  DovMainDoc* main = l.main();
  switch (DovHostileShape(shape)) {
  // With n at 100,000 there are 99,999 connections, running from In1 to In99999. All of them leave
  // one output port of the Creator.
  case DovHostileShape::Ports: {
    DovTransformerNode* querier = transformerNamed(main, QStringLiteral("InlineQuerier"));
    QVERIFY(querier);
    QCOMPARE(querier->allFeatureTypes().size(), n);
    QCOMPARE(main->featureLinks().size(), n - 1);
    // The source port runs its connections in their recorded order.
    const QList<DovLink*> runs =
        transformerNamed(main, QStringLiteral("Creator"))->outputs().first()->connections();
    QCOMPARE(runs.size(), n - 1);
    QCOMPARE(static_cast<DovFeatPort*>(runs.first()->toPort())->featureType()->name(), QStringLiteral("In1"));
    QCOMPARE(static_cast<DovFeatPort*>(runs.last()->toPort())->featureType()->name(),
             QStringLiteral("In%1").arg(n - 1));
    // Looks up a port in the middle by its description, In50000 here, and expects exactly its own
    // connection. This shows that the connections were spread over the ports and not gathered on
    // one.
    QCOMPARE(querier->featPortFromID(QStringLiteral("in:In%1").arg(n / 2))->connections().size(), 1);
    break;
  }
  // Parameters are counted from 0, so the last is P99999. The number of names is only bounded from
  // below, since the transformer may have parameters besides the generated ones.
  case DovHostileShape::Parameters: {
    DovTransformerNode* t = transformerNamed(main, QStringLiteral("Logger"));
    QVERIFY(t);
    QCOMPARE(t->parameterValue(QStringLiteral("P%1").arg(n - 1), 0), QStringLiteral("value %1").arg(n - 1));
    QVERIFY(t->parameterNames().size() >= n);
    break;
  }
  // Header lines are counted from 1, unlike the parameters above: the last one is MACRO_100000.
  case DovHostileShape::HeaderLines: {
    const QStringList lines = main->headerMgr()->lines(QString());
    QCOMPARE(lines.size(), n);
    QCOMPARE(lines.last(), QStringLiteral("DEFAULT_MACRO MACRO_%1 value %1").arg(n));
    break;
  }
  // The single node is checked before the cast, which relies on this shape holding one record
  // node. Finding the last attribute by name must give the same attribute as the end of the list.
  case DovHostileShape::FeatureAttributes: {
    const QList<DovNode*> nodes = main->allNodes();
    QCOMPARE(nodes.size(), 1);
    DovFeatureType* ft = static_cast<DovRecordNode*>(nodes.first())->featureType();
    QCOMPARE(ft->attributes().size(), n);
    QCOMPARE(ft->attribute(QStringLiteral("A%1").arg(n)), ft->attributes().last());
    break;
  }
  // Comparing the end of the text catches a note that was cut short, which a check for some text
  // would miss.
  case DovHostileShape::LongText: {
    const QList<DovAnnotationNode*> notes = main->annotationNodes();
    QCOMPARE(notes.size(), 1);
    QVERIFY(notes.first()->text().endsWith(QStringLiteral("<p>Line %1 of a long note.</p>\n").arg(n)));
    break;
  }
  case DovHostileShape::XmlAttributes:
    QVERIFY(transformerNamed(main, QStringLiteral("Logger")));
    break;
  // A shape added to the data without a case here fails instead of passing unchecked.
  default:
    QFAIL("no check for this shape");
  }
}

void TestLoadLimits::beyondTheLimits_data()
{
  // Files are generated in the test, one at a time (some are tens of MB).
  QTest::addColumn<int>("shape"); // a DovHostileShape, or -1 for the rows below
  QTest::addColumn<int>("n");
  QTest::addColumn<QString>("reason");
  // One more than a parent may hold of one kind, the smallest number that must be refused.
  const int n = 100001;
  QTest::newRow("100,001 transformers")
      << int(DovHostileShape::Transformers) << n
      << QStringLiteral("more than 100,000 TRANSFORMER elements in one element");
  QTest::newRow("100,001 bookmarks") << int(DovHostileShape::Bookmarks) << n
                                     << QStringLiteral("more than 100,000 BOOKMARK elements in one element");
  QTest::newRow("100,001 parameters")
      << int(DovHostileShape::Parameters) << n
      << QStringLiteral("more than 100,000 XFORM_PARM elements in one element");
  QTest::newRow("100,000 xml attributes") << int(DovHostileShape::XmlAttributes) << 100000
                                          << QStringLiteral("more than 1,000 attributes on one element");
  QTest::newRow("a text over 64 MB") << int(DovHostileShape::LongText) << 1500000
                                     << QStringLiteral("a value longer than 64 MB");
  QTest::newRow("100,000 levels of nesting")
      << int(DovHostileShape::DeepNesting) << 100000 << QStringLiteral("nested too deeply");
  // Rows with shape -1 have no generator. Their n is not a size but picks the content built in the
  // test: 0 for the many elements, 1 for the many attributes, 2 for the entity declaration.
  QTest::newRow("more than 10 million elements")
      << -1 << 0 << QStringLiteral("more than 10,000,000 elements");
  QTest::newRow("elements with many attributes in a small file")
      << -1 << 1 << QStringLiteral("too many attributes on its elements for its size");
  QTest::newRow("entities declared by the file") << -1 << 2 << QStringLiteral("entity declarations");
}

void TestLoadLimits::beyondTheLimits()
{
  QFETCH(int, shape);
  QFETCH(int, n);
  QFETCH(QString, reason);
  QByteArray content;
  if (shape >= 0) {
    content = dovHostileWorkspace(DovHostileShape(shape), n);
  } else if (n == 0) {
    // 101 groups of 100,000 empty elements each: 10,100,000 elements.
    const QByteArray group = "<G>" + QByteArray("<X/>").repeated(100000) + "</G>\n";
    // Each G holds exactly the 100,000 children of one kind that are allowed, and there are only
    // 101 G elements. No limit per element is passed, so the refusal must come from the total.
    content = dovWorkspaceAround(group.repeated(101));
  } else if (n == 1) {
    // Ten elements of 900 attributes: each within the limit, but their
    // attribute pairs are many times the file's size.
    QByteArray many = "<E";
    for (int i = 0; i < 900; ++i)
      many += " a" + QByteArray::number(i) + "=\"\"";
    // That makes 9,000 attributes, each written in only 6 to 8 bytes with an empty value. The
    // limit compares their number with the file's size, so a small file can pass it.
    content = dovWorkspaceAround((many + "/>\n").repeated(10));
  } else {
    // Written out whole, because a DOCTYPE has to stand before the root element and the helper
    // only fills in content inside it.
    content = "VXW0001\n<?xml version=\"1.0\"?>\n<!DOCTYPE WORKSPACE [<!ENTITY a \"aaaa\">]>\n"
              "<WORKSPACE><DOCUMENT TITLE=\"&a;&a;\"/></WORKSPACE>\n";
  }
  const Loaded l = loadBytes(content);
  // Gives back the generated bytes, tens of MB in some rows, as soon as they are loaded; the
  // checks need only the result.
  content.clear();
  QVERIFY(!l.ok);
  QVERIFY2(l.error.contains(reason), qPrintable(l.error));
  // The reason comes with the line where the file passed the limit.
  if (!reason.contains(QLatin1String("nested")))
    QVERIFY2(l.error.startsWith(QStringLiteral("The workspace file is beyond the load limits: ")) &&
                 l.error.contains(QRegularExpression(QStringLiteral("\\(line \\d+\\)$"))),
             qPrintable(l.error));
  // A refused file leaves nothing half loaded: there is either no main document or an empty one.
  QVERIFY(!l.main() || l.main()->objectCount() == 0);
  // The whole list is compared, so the error must reach the delegate exactly once and with the
  // same text as the loader's errorText().
  QCOMPARE(l.delegate->calls(QStringLiteral("logError")), QStringList{QStringLiteral("logError ") + l.error});
}

void TestLoadLimits::aPassThatPausesAnswersAlike_data()
{
  // The program's read lets its window paint during the pass over the
  // whole file: the pauses change nothing of the answer or of its line.
  QTest::addColumn<QByteArray>("content");
  // Whether check() should accept the content. The second row passes the limit only with its last
  // transformer, so the pass has been through nearly the whole file, pauses included, before it
  // refuses.
  QTest::addColumn<bool>("within");
  QTest::newRow("within the limits") << dovHostileWorkspace(DovHostileShape::Transformers, 20000) << true;
  QTest::newRow("beyond them near the end")
      << dovHostileWorkspace(DovHostileShape::Transformers, 100001) << false;
}

void TestLoadLimits::aPassThatPausesAnswersAlike()
{
  QFETCH(QByteArray, content);
  QFETCH(bool, within);
  QString reason;
  // The run without a callback gives the reference answer and reason. The second run differs only
  // in its callback, so any difference would come from the pauses.
  QCOMPARE(DovLoadLimits::check(content, reason, 2), within);
  int pauses = 0;
  QString reasonWithPauses;
  QCOMPARE(DovLoadLimits::check(content, reasonWithPauses, 2, [&pauses] { ++pauses; }), within);
  QCOMPARE(reasonWithPauses, reason);
  // Without this, the comparison above would also hold if the callback were never called.
  QVERIFY(pauses > 10);
}

void TestLoadLimits::tooLargeFileIsRefusedFromItsSize()
{
  // A sparse file: the size is refused before a byte is read.
  const QString path = tempPath(QStringLiteral("huge.vxw"));
  {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QVERIFY(f.write("VXW0001\n") == 8);
    // 1 GiB plus one byte, the smallest size over the limit. The message rounds up to whole
    // megabytes, which is why it says 1,025 MB and not 1,024.
    QVERIFY(f.resize((qint64(1) << 30) + 1));
  }
  // The document has no delegate here, so the refusal is read from the loader's errorText() alone.
  // The block above has closed the file by now.
  DovSuperDoc doc(nullptr);
  WorkspaceLoader loader(&doc, path);
  QVERIFY(!loader.loadFile(true, true, 0));
  QCOMPARE(
      loader.errorText(),
      QStringLiteral("The file is too large to be opened: 1,025 MB, more than the 1,024 MB a file may have"));
  QFile::remove(path);
}

void TestLoadLimits::unusableIdsAreReported_data()
{
  QTest::addColumn<QString>("id");
  // 4294967296 is 2 to the power of 32, one more than a 32-bit id can hold. "0x10" shows that ids
  // are read as decimal only, and the last row is an id that is present but empty.
  for (const char* id : {"0", "-1", "4294967296", "0x10", "abc", ""})
    QTest::newRow(*id ? id : "empty") << QString::fromLatin1(id);
}

// A bad id costs its object, not the whole file. The load succeeds without First, and connection
// 3, whose own id is fine, goes too because its source no longer exists. Both losses are reported,
// the node before the connection.
void TestLoadLimits::unusableIdsAreReported()
{
  QFETCH(QString, id);
  const Loaded l =
      loadBytes(loggers({{id.toLatin1(), "First"}, {"2", "Second"}}, {{"3", id.toLatin1(), "2"}}, 4));
  QVERIFY2(l.ok, qPrintable(l.error));
  QVERIFY(!transformerNamed(l.main(), QStringLiteral("First")));
  QVERIFY(transformerNamed(l.main(), QStringLiteral("Second")));
  QCOMPARE(l.warnings(),
           (QStringList{QStringLiteral("TRANSFORMER skipped: its id \"%1\" is not a valid object id").arg(id),
                        QStringLiteral("Connection 3 skipped: an end is missing")}));
}

// Usable ids lie below 50,000,000. The rows stand on both sides of that edge and at the largest
// value 32 bits can hold, which is still a readable id and so is renumbered, not skipped.
void TestLoadLimits::idsAtTheCeiling_data()
{
  QTest::addColumn<QString>("id");
  QTest::addColumn<bool>("renumbered");
  QTest::newRow("just below the ceiling") << QStringLiteral("49999999") << false;
  QTest::newRow("at the ceiling") << QStringLiteral("50000000") << true;
  QTest::newRow("highest 32-bit id") << QStringLiteral("4294967295") << true;
}

void TestLoadLimits::idsAtTheCeiling()
{
  QFETCH(QString, id);
  QFETCH(bool, renumbered);
  const Loaded l =
      loadBytes(loggers({{id.toLatin1(), "First"}, {"2", "Second"}}, {{"3", id.toLatin1(), "2"}}, 4));
  QVERIFY2(l.ok, qPrintable(l.error));
  DovTransformerNode* first = transformerNamed(l.main(), QStringLiteral("First"));
  QVERIFY(first);
  QVERIFY(first->id() < DovSuperDoc::kIdCeiling);
  // Both sides are yes-or-no values: 49999999 must come back unchanged, while 50000000 must come
  // back as some other id. The check before it makes sure that the new one is below the ceiling.
  QCOMPARE(first->id() == id.toULongLong(), !renumbered);
  // The connection follows its node under whatever id it has now.
  QCOMPARE(l.main()->featureLinks().size(), 1);
  QCOMPARE(sourceName(l.main()->featureLinks().first()), QStringLiteral("First"));
  QCOMPARE(l.warnings().size(), renumbered ? 1 : 0);
  if (renumbered)
    QCOMPARE(l.warnings().first(),
             QStringLiteral("TRANSFORMER %1 renumbered %2: its id is beyond the highest object id")
                 .arg(id)
                 .arg(first->id()));

  // Objects added later get ids of their own, also with the counter at the
  // ceiling, and never one of an object removed in this session.
  QList<DovObjectID> added;
  // Each new id must be valid, below the ceiling and different from First's and from those of the
  // nodes added before it.
  for (int i = 0; i < 3; ++i) {
    DovTransformerNode* t = l.main()->addTransformer(QStringLiteral("Logger"), 0, true, true);
    QVERIFY(t);
    QVERIFY(t->id() != DovObject::INVALID_ID && t->id() < DovSuperDoc::kIdCeiling);
    QVERIFY(!added.contains(t->id()) && t->id() != first->id());
    added << t->id();
  }
  // takeLast also removes the id from the list, so that the list names only objects still alive.
  // Deleting the object is enough to take it out of its document, as the next check shows.
  const DovObjectID removed = added.takeLast();
  delete l.main()->objectWithID(removed);
  QVERIFY(!l.main()->objectWithID(removed));
  // An object of another kind is added on purpose, since ids are shared by all kinds: the bookmark
  // may take neither a live transformer's id nor the one just freed.
  DovBookmarkNode* bookmark = l.main()->addBookmark();
  QVERIFY(bookmark);
  QVERIFY(bookmark->id() != removed && !added.contains(bookmark->id()));
  // Running close to the ceiling must not be reported as an error either, beyond the ids coming
  // out right.
  QVERIFY(DovModelTestHooks::errors().isEmpty());
}

void TestLoadLimits::renumberedIdsKeepTheirConnections()
{
  // Renumbered ids come from the top of the range: the first node takes
  // 49,999,999, which the third node records; that one moves too, and every
  // connection keeps its ends. Ids the file records below stay as they are.
  const Loaded l = loadBytes(
      loggers({{"4294967295", "First"}, {"2", "Second"}, {"49999999", "Third"}},
              {{"3", "4294967295", "2"}, {"5", "49999999", "4294967295"}, {"6", "2", "49999999"}}, 7));
  QVERIFY2(l.ok, qPrintable(l.error));
  DovTransformerNode* first = transformerNamed(l.main(), QStringLiteral("First"));
  DovTransformerNode* third = transformerNamed(l.main(), QStringLiteral("Third"));
  QVERIFY(first && third);
  QCOMPARE(first->id(), DovObjectID(49999999));
  QCOMPARE(third->id(), DovObjectID(49999998));
  QCOMPARE(transformerNamed(l.main(), QStringLiteral("Second"))->id(), DovObjectID(2));
  // Compares the ends by node name, since the recorded ids no longer tell which node is meant.
  // Sorting makes the check independent of the order in which the model lists its connections.
  QStringList ends;
  for (DovFeatLink* link : l.main()->featureLinks())
    ends << sourceName(link) + QStringLiteral(" -> ") + targetName(link);
  ends.sort();
  QCOMPARE(ends, (QStringList{"First -> Second", "Second -> Third", "Third -> First"}));
  QCOMPARE(l.warnings(),
           (QStringList{
               QStringLiteral(
                   "TRANSFORMER 4294967295 renumbered 49999999: its id is beyond the highest object id"),
               QStringLiteral(
                   "TRANSFORMER 49999999 renumbered 49999998: its id was given to a renumbered object")}));
  // The allocator goes on from the file's ids.
  DovTransformerNode* added = l.main()->addTransformer(QStringLiteral("Logger"), 0, true, true);
  QVERIFY(added);
  // 7 is the counter the file records. Ids handed out from the top of the range during the load
  // have not pushed it up to the ceiling.
  QCOMPARE(added->id(), DovObjectID(7));
}

void TestLoadLimits::renumberedIdsAreSavedBelowTheCounter()
{
  // A node and a connection renumbered from the top of the range: the
  // first save records a counter above them, and the file then saves to
  // the same bytes again but its save date.
  const Loaded l =
      loadBytes(loggers({{"4294967295", "First"}, {"2", "Second"}}, {{"50000003", "4294967295", "2"}}, 4));
  QVERIFY2(l.ok, qPrintable(l.error));
  QCOMPARE(l.warnings().size(), 2);
  // Returns the bytes of the saved file, or nothing if saving or reading fails, so that one check
  // for empty covers both.
  auto save = [](DovSuperDoc* doc, const QString& name) {
    const QString path = tempPath(name);
    if (!WorkspaceSaver(doc, path, false, false, QString()).saveAll(true, true))
      return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };
  // The space before ID keeps NEXT_ID out of the match, and the closing quote right after the
  // digits leaves out port ids such as "2.1". Only the low 32 bits of each number are compared.
  auto highestId = [](const QByteArray& bytes) {
    qulonglong highest = 0;
    const QRegularExpression id(QStringLiteral(" ID=\"(\\d+)\""));
    for (auto it = id.globalMatch(QString::fromUtf8(bytes)); it.hasNext();)
      highest = std::max(highest, it.next().captured(1).toULongLong() & 0xFFFFFFFFull);
    return highest;
  };
  // Gives 0 if the file has no NEXT_ID, as an empty capture converts to 0; the comparison with the
  // highest id then fails.
  auto nextId = [](const QByteArray& bytes) {
    const QRegularExpression next(QStringLiteral(" NEXT_ID=\"(\\d+)\""));
    return next.match(QString::fromUtf8(bytes)).captured(1).toULongLong();
  };
  // The save date is the one value expected to differ between two saves, so it is cut from both
  // before they are compared.
  auto withoutSaveDate = [](const QByteArray& bytes) {
    return QString::fromUtf8(bytes).remove(
        QRegularExpression(QStringLiteral("NAME=\"LAST_SAVE_DATE\" VALUE=\"[^\"]*\"")));
  };
  const QByteArray first = save(l.doc.get(), QStringLiteral("renumbered_first.vxw"));
  QVERIFY(!first.isEmpty());
  QCOMPARE(highestId(first), qulonglong(DovSuperDoc::kIdCeiling - 1));
  // The highest id is 49,999,999, so the recorded counter has to be at least 50,000,000, the
  // ceiling itself. The next load therefore starts with a counter that has no room above it.
  QVERIFY2(nextId(first) > highestId(first), first.constData());

  Loaded again = loadBytes(first);
  QVERIFY2(again.ok, qPrintable(again.error));
  // The first save wrote the new ids, so nothing is left to renumber when the file is read again.
  QVERIFY(again.warnings().isEmpty());
  const QByteArray second = save(again.doc.get(), QStringLiteral("renumbered_second.vxw"));
  QVERIFY(nextId(second) > highestId(second));
  QCOMPARE(withoutSaveDate(second), withoutSaveDate(first));
  // New objects still get ids of their own.
  DovTransformerNode* added = again.main()->addTransformer(QStringLiteral("Logger"), 0, true, true);
  // With the counter at the ceiling, the allocator has to find a free id further down instead of
  // counting on.
  QVERIFY(added && added->id() < DovSuperDoc::kIdCeiling);
  QVERIFY(DovModelTestHooks::errors().isEmpty());
}

namespace {
// Places the sections after a complete main document and inside the root element. Kept, with id 2,
// shows that the main document was still read, and NEXT_ID 20 lies above every id these rows use.
QByteArray withSections(const QByteArray& sections)
{
  return "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<WORKSPACE FORMAT_VERSION=\"1\" TYPE=\"0\" NEXT_ID=\"20\">\n"
         "  <DOCUMENT TITLE=\"Main\">\n    <TRANSFORMERS>\n" +
         logger("2", "Kept") + "    </TRANSFORMERS>\n  </DOCUMENT>\n" + sections + "</WORKSPACE>\n";
}
// A custom transformer with nothing but a title and a kind. One row uses it twice in a row to get
// a duplicate title.
const QByteArray kInner = "    <SUBDOCUMENT TITLE=\"Inner\" KIND=\"2\"/>\n";
} // namespace

void TestLoadLimits::skippedSectionsAreReported_data()
{
  // Each shape: the sections after the main document, the warnings of the
  // load and the custom transformers it keeps.
  QTest::addColumn<QByteArray>("sections");
  QTest::addColumn<QStringList>("warnings");
  QTest::addColumn<QStringList>("customTransformers");
  QTest::newRow("second main document")
      << QByteArray("  <DOCUMENT TITLE=\"Other\">\n    <TRANSFORMERS>\n" + logger("3", "Dropped") +
                    "    </TRANSFORMERS>\n  </DOCUMENT>\n")
      << QStringList{"A second DOCUMENT \"Other\" section skipped: only the first one is read"}
      << QStringList{};
  QTest::newRow("second custom transformer section")
      << QByteArray("  <SUBDOCUMENTS>\n" + kInner + "  </SUBDOCUMENTS>\n  <SUBDOCUMENTS>\n" +
                    "    <SUBDOCUMENT TITLE=\"Later\" KIND=\"2\"/>\n  </SUBDOCUMENTS>\n")
      << QStringList{"A second SUBDOCUMENTS section skipped: only the first one is read"}
      << QStringList{"Inner"};
  QTest::newRow("second settings and caches")
      << QByteArray("  <DOCUMENT_SETTINGS/>\n  <DOCUMENT_SETTINGS/>\n  <CACHES/>\n  <CACHES/>\n")
      << QStringList{"A second DOCUMENT_SETTINGS section skipped: only the first one is read",
                     "A second CACHES section skipped: only the first one is read"}
      << QStringList{};
  // Five entries, of which only the first Inner is kept. Each of the other four fails for its own
  // reason and gives its own warning, in file order.
  QTest::newRow("unusable custom transformers")
      << QByteArray("  <SUBDOCUMENTS>\n" + kInner + kInner +
                    "    <SUBDOCUMENT TITLE=\"Main\"/>\n    <SUBDOCUMENT/>\n    <OTHER/>\n"
                    "  </SUBDOCUMENTS>\n")
      << QStringList{"SUBDOCUMENT \"Inner\" skipped: a custom transformer of that title was read before",
                     "SUBDOCUMENT \"Main\" skipped: the title belongs to the main document",
                     "SUBDOCUMENT skipped: it has no title",
                     "OTHER in SUBDOCUMENTS skipped: not a custom transformer"}
      << QStringList{"Inner"};
  // What the program writes itself (the run section) is no loss.
  QTest::newRow("run section") << QByteArray("  <RUN OBJECTS=\"2\"/>\n") << QStringList{} << QStringList{};
}

void TestLoadLimits::skippedSectionsAreReported()
{
  QFETCH(QByteArray, sections);
  QFETCH(QStringList, warnings);
  QFETCH(QStringList, customTransformers);
  const Loaded l = loadBytes(withSections(sections));
  QVERIFY2(l.ok, qPrintable(l.error));
  // Compares the full list, so a missing, extra or reordered warning fails. The run section row
  // expects an empty list.
  QCOMPARE(l.warnings(), warnings);
  QVERIFY(transformerNamed(l.main(), QStringLiteral("Kept")));
  QVERIFY(!transformerNamed(l.main(), QStringLiteral("Dropped")));
  QStringList titles;
  // documents() includes the main document, so it is left out here. The titles that remain must
  // match the expected custom transformers in order as well.
  for (DovDoc* doc : l.doc->documents())
    if (doc != l.main())
      titles << doc->title();
  QCOMPARE(titles, customTransformers);
}

void TestLoadLimits::namelessPortsTakeTheDefinitionsPorts()
{
  // An instance whose ports all lack a name has none the file can give it:
  // it takes its definition's, as the load of its save would.
  QFile reproducer(
      qEnvironmentVariable("VEX_SOURCE_DIR") +
      QStringLiteral("/tests/fuzzmodel/corpus/workspaceloader/custom_instance_nameless_ports.vxw"));
  // The path starts with the VEX_SOURCE_DIR variable. If that is not set, the file is not found
  // and the test fails here, before anything is loaded.
  QVERIFY(reproducer.open(QIODevice::ReadOnly));
  const Loaded l = loadBytes(reproducer.readAll());
  QVERIFY2(l.ok, qPrintable(l.error));
  QCOMPARE(l.warnings(), QStringList{"Transformer \"Nameless\": 2 port(s) without a name skipped"});
  // Lists ports as direction and name, inputs before outputs, so that two loads can be compared
  // directly. A missing instance gives a text of its own and cannot be mistaken for one without
  // ports.
  auto ports = [](DovDoc* doc) {
    QStringList names;
    DovTransformerNode* t = transformerNamed(doc, QStringLiteral("Nameless"));
    if (!t)
      return QStringList{QStringLiteral("(no instance)")};
    for (int dir : {int(DovObjProps::InputPort), int(DovObjProps::OutputPort)})
      for (DovFeatureType* ft : t->featureTypes(dir))
        names << QString::number(dir) + QLatin1Char(':') + ft->name();
    return names;
  };
  const QStringList loaded = ports(l.main());
  QCOMPARE(loaded, (QStringList{QStringLiteral("%1:In").arg(int(DovObjProps::InputPort)),
                                QStringLiteral("%1:Out").arg(int(DovObjProps::OutputPort))}));
  const QString path = tempPath(QStringLiteral("nameless_saved.vxw"));
  QVERIFY(WorkspaceSaver(l.doc.get(), path, false, false, QString()).saveAll(true, true));
  QFile saved(path);
  QVERIFY(saved.open(QIODevice::ReadOnly));
  const Loaded again = loadBytes(saved.readAll());
  QVERIFY2(again.ok, qPrintable(again.error));
  // The save wrote the ports with the names taken from the definition, so the second load has
  // nothing to skip and ends with the same ports.
  QVERIFY(again.warnings().isEmpty());
  QCOMPARE(ports(again.main()), loaded);
}

// Runs the tests with a QCoreApplication, without a display. The moc file is included below
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_GUILESS_MAIN(TestLoadLimits)
#include "tst_dovloadlimits.moc"
