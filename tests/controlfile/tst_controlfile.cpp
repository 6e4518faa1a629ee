// The control-file reader: its rules on small files read into a scratch
// document, and control files opened through the program as a user opens
// them (command line, File > Open), saved as a workspace file, and damaged
// files that leave the open workspace as it was.

#include "controlfile.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "workspaceloaderexception.h"

#include "sampleprogram.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/text.h>

#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using platform::seams::DialogScript;

namespace {

// Paths are taken relative to the VEX_SOURCE_DIR environment variable, which is read at run time
// on each call. The variable has to be set for the tests that use the sample workspace.
QString sourceFile(const QString& relative) { return QString(qgetenv("VEX_SOURCE_DIR")) + "/" + relative; }

// A file that cannot be opened gives the same empty array as an empty file, so a caller that
// depends on the content has to check it.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// False when the file cannot be opened or when fewer bytes were taken than given. The QFile is
// closed, and its buffer flushed, before the caller goes on, so a reader opened afterwards finds
// the whole content.
bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Note texts are kept as HTML. Going through a QTextDocument drops the markup and turns paragraph
// and line breaks into \n, so that expected texts can be written as plain strings.
QString plain(const QString& html)
{
  QTextDocument doc;
  doc.setHtml(html);
  return doc.toPlainText();
}

// Whole coordinates come out without decimals: QPointF(650, 0) gives "(650 0)".
QString point(QPointF p) { return QString("(%1 %2)").arg(p.x()).arg(p.y()); }

// What a user sees of a workspace: datasets, feature types with their
// attributes, transformers with their settings, connections and notes; one
// sorted line each, without ids, so that two reads of one workspace compare.
QStringList summary(DovMainDoc* doc)
{
  // Without a document the list stays empty. With one it holds at least the view line, so an empty
  // result cannot be mistaken for that of an empty workspace.
  QStringList lines;
  if (!doc)
    return lines;
  for (DatasetMgr* d : doc->datasets())
    lines << QString("dataset %1 %2 %3").arg(d->role, d->format, d->keyword);
  for (DovObject* o : doc->getAllObjects()) {
    // getAllObjects() mixes the kinds of object, so each one is sorted out by a cast. An object
    // that fits none of the branches adds no line.
    if (auto* r = dynamic_cast<DovRecordNode*>(o)) {
      QStringList attributes;
      if (r->featureType())
        for (DovAttribute* a : r->featureType()->attributes())
          attributes << a->name() + ":" + a->attributeDef().type;
      // The keyword is the one the document gave the dataset, such as LINEFILE_1, not the file's
      // own name for it, such as R1. Attributes keep their order and are not sorted, so a changed
      // attribute order shows up as a difference.
      lines << QString("feature type %1 %2 %3 [%4] %5")
                   .arg(r->isSourceNode() ? "reader" : "writer", r->keyword(), r->featureTypeName(),
                        attributes.join(' '), point(r->position()));
    } else if (auto* t = dynamic_cast<DovTransformerNode*>(o)) {
      QStringList parameters;
      // The values the file or the user set; the definition's empty ones and
      // the name the transformer carries anyway are left out.
      for (const auto& [name, value] : t->parameterList())
        if (!value.isEmpty() && name != "XFORMER_NAME")
          parameters << name + "=" + value;
      // Sorted so that the order in which a transformer holds its parameters has no effect on the
      // comparison.
      parameters.sort();
      // The strings go in through one arg() call with several arguments. Chained calls would
      // search values already put in for place markers, and a parameter value may well contain a
      // percent sign.
      lines << QString("transformer %1 %2 %3 {%4}")
                   .arg(t->name(), t->transformerTypeName(), point(t->position()), parameters.join(", "));
    } else if (auto* link = dynamic_cast<DovLink*>(o)) {
      // DovAttLink is a kind of DovLink, so attribute links arrive in this branch too and the
      // second cast tells the two apart.
      lines << QString("%1 %2").arg(dynamic_cast<DovAttLink*>(link) ? "attribute link" : "link",
                                    link->text());
    } else if (auto* c = dynamic_cast<DovCommentNode*>(o)) {
      // The anchor is stored as an id. An id that leads to no node is written as "nothing", which
      // is also what a free note shows.
      DovNode* anchor = doc->nodeWithID(c->anchorID());
      lines << QString("note \"%1\" %2 anchored to %3")
                   .arg(plain(c->text()), point(c->position()), anchor ? anchor->name() : "nothing");
    }
  }
  lines << QString("view %1 at %2").arg(doc->zoomScale()).arg(point(doc->viewPosition()));
  // The sort is case sensitive, and expected lists have to be written in its order: "link
  // T.Logged" stands before "link roads.roads" because capitals sort before small letters.
  lines.sort();
  return lines;
}

// The result of reading one control file into a scratch document.
struct Read
{
  // Stays false when the scratch file could not be written and when the reader threw, so a test
  // that expects success needs only this flag; the error text then tells the two apart.
  bool ok = false;
  // Filled in by ControlFile::read() through a pointer. The header test expects it to be false for
  // a file whose one feature type has a position.
  bool unpositioned = false;
  QString error;
  // Line of the file where the read stopped, counted from 1; 0 as long as no exception was caught.
  int line = 0;
  // The summary of the document, taken after failed reads as well as successful ones.
  QStringList lines;
  // From the file's dataset keywords to the document's, for example R1 to LINEFILE_1. Filled only
  // when read() returns without throwing.
  QHash<QString, QString> keywordMap;
  QSet<QString> added;
};

// Writes the text to a temporary file, reads that into the caller's document and gathers the
// outcome. The document belongs to the caller, so a test can look further into it afterwards. The
// temporary file is gone on return, and the result holds values of its own only.
Read readText(const QByteArray& text, DovSuperDoc& doc)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("control.vxw");
  Read result;
  if (!writeFile(path, text))
    return result;
  // Declared outside the try block because the handler still asks it for the failing line.
  ControlFile reader(doc.mainDocument(), path);
  try {
    result.ok = reader.read(&result.unpositioned);
    result.keywordMap = reader.keywordMap();
    result.added = reader.addedKeywords();
  } catch (const WorkspaceLoaderException& e) {
    // A WorkspaceLoaderException becomes part of the result, so that tests can compare its
    // message. Exceptions of other types are not caught here.
    result.error = e.message;
    result.line = reader.failureLine();
  }
  result.lines = summary(doc.mainDocument());
  return result;
}

const QByteArray kHeader = "#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 1\nSOURCE_TYPE LINEFILE\nSOURCE_KEYWORD "
                           "R1\nTARGET_TYPE PACKSTORE\nTARGET_KEYWORD W1\n";
const QByteArray kRoads = "SOURCE_FEATURE\n NAME roads\n ATTRIBUTE vex_char(50) name\n POSITION 0 0\n";
const QByteArray kOut = "TARGET_FEATURE\n NAME out\n ATTRIBUTE vex_char(50) name\n POSITION 900 0\n";

// The message boxes recorded so far, in order, each as its title and texts joined by " | ". Other
// kinds of dialog, such as "openfile" or "encoding", are left out, so a count of this list is a
// count of message boxes alone.
QStringList messageBoxes()
{
  QStringList boxes;
  for (const auto& r : DialogScript::records())
    if (r.kind == "messagebox")
      boxes << r.title + " | " + r.texts.join(" | ");
  return boxes;
}

} // namespace

// Two groups of tests share this class. The first reads small texts with readText() into a
// DovSuperDoc of its own and compares the summary, the error or the line. The second starts from a
// workspace open in the program and opens files through the document controller, the menu or a
// WorkspaceLoader. Answers to dialogs are pushed to DialogScript before the step that raises the
// dialog, since the dialog comes up while that step is still running.
class TestControlFile : public QObject
{
  Q_OBJECT

private slots:
  // QTest calls this before each test function and, where there is a data table, before each of
  // its rows. The _data functions themselves run outside init() and cleanup(), so they should not
  // touch dialogs.
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  // Runs after each function or row, also when a QVERIFY in it has failed and returned early.
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Element rules, each on a small file: what the document holds afterwards.
  void elementRules_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("expected");
    // Shows two value rules at once: <BLANK> on its own stands for an empty value, which summary()
    // leaves out, while the blank at the end of "Warning or worse " is part of the value and is
    // kept.
    QTest::newRow("blank parameter value and a value with blanks")
        << QByteArray("TRANSFORMER\n IDENTIFIER Log one\n TYPE Logger\n POSITION 10 20\n"
                      " PARAMETER LOG_PREFIX <BLANK>\n PARAMETER LOG_LEVEL Warning or worse \n")
        << QStringList{"transformer Log one Logger (10 20) {LOG_LEVEL=Warning or worse }"};
    QTest::newRow("a value that only begins with <BLANK> is kept")
        << QByteArray("TRANSFORMER\n TYPE Logger\n IDENTIFIER L\n PARAMETER LOG_PREFIX <BLANK>x\n")
        << QStringList{"transformer L Logger (0 0) {LOG_PREFIX=<BLANK>x}"};
    // 99999999999 is above 2147483647, the largest signed 32-bit number, and abc is no number at
    // all. Both coordinates become 0 and the read still succeeds.
    QTest::newRow("position words that are no 32-bit number read as 0")
        << QByteArray("TRANSFORMER\n TYPE Logger\n IDENTIFIER L\n POSITION 99999999999 abc\n")
        << QStringList{"transformer L Logger (0 0) {}"};
    // COLLAPSED takes "yes" and nothing more, so IDENTIFIER on the same line still counts and the
    // transformer is named L. Elements are told apart by their keywords, not by line breaks.
    QTest::newRow("COLLAPSED takes one word; the next line is read on")
        << QByteArray("TRANSFORMER\n TYPE Logger\n COLLAPSED yes IDENTIFIER L\n")
        << QStringList{"transformer L Logger (0 0) {}"};
    // a{0}.x and a{1}.x become the single field a{}.x. The DEF_PARAM entry for SHAPE_GEOMETRY
    // gives no attribute. The keyword shown is LINEFILE_1 although the file calls the dataset R1.
    QTest::newRow("list attribute members collapse into one field")
        << QByteArray("SOURCE_FEATURE\n NAME r\n ATTRIBUTE vex_int32 a{0}.x\n ATTRIBUTE vex_int32 a{1}.x\n"
                      " ATTRIBUTE DEF_PARAM:shape_polyline SHAPE_GEOMETRY\n POSITION 5 5\n")
        << QStringList{"feature type reader LINEFILE_1 r [a{}.x:vex_int32] (5 5)"};
    // The GENERIC_FEAT_LINK blocks are laid out differently on purpose of the case: an end may
    // stand on the keyword's line or on the next one, indented or not. Index 0 picks the
    // transformer's first port, Input on the target side and Logged on the source side.
    QTest::newRow("link, attribute link and a link through transformers")
        << kRoads + kOut +
               "TRANSFORMER\n IDENTIFIER T\n TYPE Logger\n"
               "LINK\n SOURCE roads\n TARGET out\n ATTR_LINK name name\n"
               "GENERIC_FEAT_LINK SOURCE_RECNOD roads\nTARGET_TRANSFORMER 0 T\n"
               "GENERIC_FEAT_LINK SOURCE_TRANSFORMER 0 T\n TARGET_RECNOD out\n"
        << QStringList{"attribute link roads.name -> out.name",
                       "feature type reader LINEFILE_1 roads [name:vex_char(50)] (0 0)",
                       "feature type writer PACKSTORE_1 out [name:vex_char(50)] (900 0)",
                       "link T.Logged -> out.out",
                       "link roads.roads -> T.Input",
                       "link roads.roads -> out.out",
                       "transformer T Logger (0 0) {}"};
    // Both transformers stay in the document under the same name. Their positions, (1 1) and (2
    // 2), are what tells them apart in the expected lines.
    QTest::newRow("two blocks with one identifier: links reach the later one")
        << kRoads + "TRANSFORMER\n IDENTIFIER T\n TYPE Logger\n POSITION 1 1\n"
                    "TRANSFORMER\n IDENTIFIER T\n TYPE Logger\n POSITION 2 2\n"
                    "GENERIC_FEAT_LINK\n SOURCE_RECNOD roads\n TARGET_TRANSFORMER 0 T\n"
        << QStringList{"feature type reader LINEFILE_1 roads [name:vex_char(50)] (0 0)",
                       "link roads.roads -> T.Input", "transformer T Logger (1 1) {}",
                       "transformer T Logger (2 2) {}"};
    // The constant is stored on the attribute of the writer, so the summary shows the feature type
    // alone; the value itself is looked up at the end of elementRules().
    QTest::newRow("constant to an attribute makes no link")
        << kOut + "GENERIC_ATT_LINK\n SOURCE_CONST fixed value\n TARGET_FIELD name out\n"
        << QStringList{"feature type writer PACKSTORE_1 out [name:vex_char(50)] (900 0)"};
    // Of three COMMENT blocks two become notes. "first|second||" turns into two lines, the block
    // without a POSITION gives nothing, and an anchor name that matches no feature type leaves the
    // note unanchored without failing the read.
    QTest::newRow("notes: '|' breaks lines, trailing ones vanish, no position no note")
        << QByteArray("TRANSFORMER\n IDENTIFIER My T\n TYPE Logger\n"
                      "COMMENT\n STRING first|second||\n POSITION 0 0\n ANCHORED_XFORM My T\n"
                      "COMMENT\n STRING never placed\n"
                      "COMMENT\n STRING anchored to nothing\n POSITION 3 4\n ANCHORED_SOURCE_FEATURE nope\n")
        << QStringList{"note \"anchored to nothing\" (3 4) anchored to nothing",
                       "note \"first\nsecond\" (0 0) anchored to My T", "transformer My T Logger (0 0) {}"};
    // Because "transformer" in small letters opens no block, the TYPE line after it has nothing to
    // belong to and creates nothing either. The read as a whole still succeeds.
    QTest::newRow("keywords in lower case or words unknown are dropped")
        << QByteArray("transformer\n TYPE Logger\nWHATEVER 1 2 3\n") << QStringList{};
  }
  void elementRules()
  {
    QFETCH(QByteArray, body);
    QFETCH(QStringList, expected);
    DovApp app;
    // Only a program name is passed, so no workspace is opened from the command line and the test
    // works on its own document.
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    // Created after the application object, and therefore destroyed before it.
    DovSuperDoc doc(nullptr);
    const Read read = readText(kHeader + body, doc);
    QVERIFY2(read.ok, qPrintable(read.error));
    QStringList lines = read.lines;
    // The header gives every row the same dataset lines, and a view line is there for every
    // document. Taking both out leaves the expected lists with just what the body made.
    lines.removeIf([](const QString& l) { return l.startsWith("dataset ") || l.startsWith("view "); });
    QCOMPARE(lines, expected);
    // Only the attribute constant leaves a value behind.
    if (QByteArray(QTest::currentDataTag()).startsWith("constant")) {
      // Looked up under the document's keyword PACKSTORE_1; the file's own W1 exists only in the
      // keyword map.
      DovRecordNode* out = doc.mainDocument()->recordNodeMgr()->findNode("PACKSTORE_1", "out");
      QCOMPARE(out->featureType()->attribute("name")->value(), QString("fixed value"));
    }
  }

  // The header: datasets, the keyword map, the view and the lookup tables.
  void header()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc doc(nullptr);
    // The text bends several layout rules: VIEW_TL_POSITION has only one number, LOOKUP_TABLE
    // follows a stray word, and the entries of table u stand on the line after its name. None of
    // this may stop the read or swallow the element that follows.
    const Read read =
        readText(kHeader +
                     "SOURCE_KEYWORD R2\nVIEW_TL_POSITION 10\nVIEW_ZOOM_SCALE 150\n"
                     "x LOOKUP_TABLE t a|1|b|2||\nLOOKUP_TABLE u\nk|v|lone\nATTR_MAX_LENGTH 31\n"
                     "SOURCE_DEF_LINE_PARMS \"dummy x geom_name\" %FEATURETYPE%_geom\n" +
                     kRoads,
                 doc);
    QVERIFY2(read.ok, qPrintable(read.error));
    // The second coordinate is missing in the file and is read as 0. VIEW_ZOOM_SCALE is the next
    // keyword and must not be taken for that number.
    QVERIFY(read.lines.contains("view 150 at (10 0)"));
    QVERIFY(read.lines.contains("dataset READER LINEFILE LINEFILE_1"));
    QVERIFY(read.lines.contains("dataset WRITER PACKSTORE PACKSTORE_1"));
    // A further SOURCE_KEYWORD adds no dataset: R1 and R2 both lead to the one reader, LINEFILE_1.
    QHash<QString, QString> map{{"R1", "LINEFILE_1"}, {"R2", "LINEFILE_1"}, {"W1", "PACKSTORE_1"}};
    QCOMPARE(read.keywordMap, map);
    QCOMPARE(read.added, (QSet<QString>{"R1", "R2", "W1"}));
    LookupTableMgr* tables = doc.mainDocument()->lookupTableMgr();
    QCOMPARE(tables->tableNames(), (QStringList{"t", "u"}));
    using Entries = QList<std::pair<QString, QString>>;
    // Cells are taken in pairs. "a|1|b|2||" splits into a, 1, b, 2 and two empty cells, which
    // makes three entries, the last with an empty key and value.
    QCOMPARE(tables->entries("t"), (Entries{{"a", "1"}, {"b", "2"}, {"", ""}}));
    // With an odd number of cells the last key gets an empty value: k|v|lone gives k=v and lone
    // with nothing.
    QCOMPARE(tables->entries("u"), (Entries{{"k", "v"}, {"lone", ""}}));
    // The file names no dataset with ATTR_MAX_LENGTH; the limit is found under the writer's
    // keyword.
    QCOMPARE(doc.mainDocument()->attrMaxLength("PACKSTORE_1"), 31);
    DovRecordNode* roads = doc.mainDocument()->recordNodeMgr()->findNode("LINEFILE_1", "roads");
    // %FEATURETYPE% in the definition line is replaced by the name of the feature type, here
    // roads, which gives roads_geom.
    QCOMPARE(roads->deflineParm("geom_name"), QString("roads_geom"));
    QVERIFY(!read.unpositioned);
  }

  // The version question, and what each answer does.
  void versionQuestion_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("answer");
    // Three rows share this text: a version other than 1, a version that is no number and a
    // missing version line all lead to the same question.
    const QString different = "Warning: This workspace was made with a different version";
    QTest::newRow("version 2, yes") << QByteArray("#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 2\n") << different
                                    << int(QMessageBox::Yes);
    QTest::newRow("a word for the version, no")
        << QByteArray("#! encoding=\"UTF-8\"\nWORKSPACE_VERSION two\n") << different << int(QMessageBox::No);
    QTest::newRow("no version line, no")
        << QByteArray("#! encoding=\"UTF-8\"\nSOURCE_TYPE CSV\n") << different << int(QMessageBox::No);
    // A version line at the very top does not count, since the first line has a role of its own.
    // The file is then asked about as one that may not be a workspace, and Yes still reads it.
    QTest::newRow("the first line is never the version")
        << QByteArray("WORKSPACE_VERSION 1\n") << "This file does not appear to be a workspace"
        << int(QMessageBox::Yes);
  }
  void versionQuestion()
  {
    QFETCH(QByteArray, text);
    QFETCH(QString, question);
    QFETCH(int, answer);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc doc(nullptr);
    // Pushed before the read because the question comes up in the middle of it.
    DialogScript::push("messagebox", answer);
    // The added SOURCE_TYPE gives each row something to find after Yes, namely the dataset CSV_1.
    const Read read = readText(text + "SOURCE_TYPE CSV\n", doc);
    QCOMPARE(messageBoxes().size(), 1);
    QVERIFY2(messageBoxes().first().contains(question), qPrintable(messageBoxes().first()));
    if (answer == QMessageBox::Yes) {
      QVERIFY(read.ok);
      QVERIFY(read.lines.contains("dataset READER CSV CSV_1"));
    } else {
      QCOMPARE(read.error, QString("Load operation aborted by user"));
      // After No the document holds no dataset, although the text does contain a SOURCE_TYPE line.
      QVERIFY(doc.mainDocument()->datasets().isEmpty());
    }
  }

  // Failures: the message and the line of the file where the read stopped.
  void failures_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("line");
    // kHeader holds six lines; kRoads and kOut four each.
    QTest::newRow("unknown transformer type") << QByteArray("TRANSFORMER\n IDENTIFIER x\n TYPE NoSuchThing\n")
                                              << "Error: Transformer of type \"NoSuchThing\" is specified in "
                                                 "this file,\nbut is not defined on your "
                                                 "system"
                                              << 9;
    QTest::newRow("truncated inside a type name")
        << QByteArray("TRANSFORMER\n TYPE Logg") << "Error: Transformer of type \"Logg\" is specified" << 8;
    QTest::newRow("link to a feature type that is missing")
        << kRoads + "LINK\n SOURCE roads\n TARGET nowhere\n"
        << "Workspace Generation Error!\nFeature type name 'nowhere' not found." << 13;
    QTest::newRow("attribute link before its ends")
        << kRoads + "LINK\n ATTR_LINK a b\n"
        << "File Error!\nATTR_LINK specified before SOURCE and TARGET" << 12;
    QTest::newRow("attribute link with three names")
        << kRoads + kOut + "LINK\n SOURCE roads\n TARGET out\n ATTR_LINK a b c\n"
        << "File Error!\nATTR_LINK has invalid attributes: a b c\n"
        << 18;
    QTest::newRow("dangling transformer end")
        << kRoads + "GENERIC_FEAT_LINK\n SOURCE_RECNOD roads\n TARGET_TRANSFORMER 0 Ghost\n"
        << "Error: TARGET_TRANSFORMER, cannot find given node Ghost" << 13;
    // The transformer exists, so the name is found and only the port index 7 is out of range. The
    // message differs from that for an unknown name.
    QTest::newRow("port index outside the transformer")
        << kRoads + "TRANSFORMER\n IDENTIFIER T\n TYPE Logger\nGENERIC_FEAT_LINK\n SOURCE_RECNOD roads\n"
                    " TARGET_TRANSFORMER 7 T\n"
        << "Error: TARGET_TRANSFORMER, invalid port index on transformer T" << 16;
    // With nothing behind the keyword, the failure is placed on the line of the keyword itself,
    // the first one after the header.
    QTest::newRow("no ends at all") << QByteArray("GENERIC_FEAT_LINK\n")
                                    << "Error: GENERIC_FEAT_LINK, no source port specified" << 7;
    QTest::newRow("attribute link without a source") << kOut + "GENERIC_ATT_LINK\n TARGET_FIELD name out\n"
                                                     << "Error: GENERIC_ATT_LINK, no source port given" << 12;
    QTest::newRow("circular connections")
        << QByteArray("TRANSFORMER\n IDENTIFIER A\n TYPE Logger\nTRANSFORMER\n IDENTIFIER B\n TYPE Logger\n"
                      "GENERIC_FEAT_LINK\n SOURCE_TRANSFORMER 0 A\n TARGET_TRANSFORMER 0 B\n"
                      "GENERIC_FEAT_LINK\n SOURCE_TRANSFORMER 0 B\n TARGET_TRANSFORMER 0 A\n")
        << "Workspace Generation Error!\nThe connection from B to A cannot be made" << 18;
    QTest::newRow("bytes that are not UTF-8") << QByteArray("COMMENT\n STRING caf\xe9\n POSITION 0 0\n")
                                              << "File Error!\nThe file is not valid UTF-8 text." << 8;
  }
  void failures()
  {
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(int, line);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc doc(nullptr);
    const Read read = readText(kHeader + body, doc);
    QVERIFY(!read.ok);
    // Compared by its beginning only, so the rows can leave out the rest of a long message.
    QVERIFY2(read.error.startsWith(message), qPrintable(read.error));
    QCOMPARE(read.line, line);
  }

  // A file in Latin-1 that says so keeps its accented names.
  void declaredLatin1()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc doc(nullptr);
    // The same byte 0xE9 that fails under UTF-8 is a valid letter here, because the first line
    // declares ISO-8859-1. The empty brackets in the expected line stand for a feature type
    // without attributes.
    const Read read = readText("#! encoding=\"ISO-8859-1\"\nWORKSPACE_VERSION 1\nSOURCE_TYPE LINEFILE\n"
                               "SOURCE_FEATURE\n NAME rou\xe9s\n POSITION 1 1\n",
                               doc);
    QVERIFY2(read.ok, qPrintable(read.error));
    QVERIFY(read.lines.contains(QString::fromUtf8("feature type reader LINEFILE_1 rou\u00e9s [] (1 1)")));
  }

  // The sample control file from the command line: what it holds, and the
  // same again after a save as a workspace file and File > Open of that.
  void openSaveAsAndReopen()
  {
    QTemporaryDir dir;
    const QString control = dir.filePath("roads-control.vxw");
    QVERIFY(QFile::copy(sourceFile("examples/roads-control.vxw"), control));
    // QFile::copy() carries the permissions of the source over to the copy. A sample that is
    // read-only in the source tree would otherwise give a read-only control file.
    QFile::setPermissions(control, QFile::ReadOwner | QFile::WriteOwner);
    DovApp app;
    // Here the path follows the program name, so the workspace is opened by the program as it
    // starts.
    app.commandLineInfo().parse({"vexdovel", control});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(mainDoc());
    const QStringList read = summary(mainDoc());
    // Kept in the order in which summary() sorts. The same list serves twice, for the control file
    // and for the workspace file reopened later, so anything lost in saving shows up as a
    // difference.
    const QStringList expected{
        "attribute link roads.name -> narrow_roads.name",
        "dataset READER LINEFILE LINEFILE_1",
        "dataset WRITER PACKSTORE PACKSTORE_1",
        "feature type reader LINEFILE_1 roads [name:vex_char(50) lanes:vex_int32] (0 0)",
        "feature type writer PACKSTORE_1 narrow_roads [name:vex_char(50)] (1950 250)",
        "feature type writer PACKSTORE_1 wide_roads [name:vex_char(50) lanes:vex_int32] (1950 -100)",
        "link Lanes Tester.FAILED -> narrow_roads.narrow_roads",
        "link Lanes Tester.PASSED -> Wide Logger.Input",
        "link Wide Logger.Logged -> wide_roads.wide_roads",
        "link roads.roads -> Lanes Tester.INPUT",
        "link roads.roads -> narrow_roads.narrow_roads",
        "note \"A free note.\" (0 -250) anchored to nothing",
        "note \"Roads with more than two lanes\nare logged before they are written.\" (650 -300) anchored to "
        "Lanes Tester",
        "transformer Lanes Tester Tester (650 0) {BOOL_OP=AND, TEST_CLAUSE=@Value(lanes) > 2}",
        "transformer Wide Logger Logger (1300 -100) {LOG_LEVEL=Warning, LOG_PREFIX=wide:}",
        "view 80 at (-100 300)"};
    QCOMPARE(read, expected);
    QVERIFY(canvas());

    const QString saved = dir.filePath("roads.vxw");
    // The answer to the save dialog is a path and a filter. Filters are separated by ";;", and the
    // first one offered is taken.
    DialogScript::push("savefile",
                       QVariantList{saved, DocumentController::saveAsFilterString().split(";;").first()});
    QVERIFY(DovApp::activeDocumentController()->saveAs());
    QVERIFY(readAll(saved).startsWith("VXW0001"));
    // Saving under a new name must leave the control file as it was, byte for byte.
    QCOMPARE(readAll(control), readAll(sourceFile("examples/roads-control.vxw")));

    // File > Open of the saved workspace gives the same workspace back.
    DovApp::activeDocumentController()->closeDocument(false);
    DialogScript::push("openfile", saved);
    QMenuBar* bar = window->menuBar();
    // Clicks at the middle of the menu's title in the menu bar, as a user would, instead of
    // triggering the action directly. The test thus covers the menu as well.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(window->fileMenu()->menuAction()).center());
    // The popup has to be on the screen before a click can be sent to one of its entries.
    QTRY_VERIFY(window->fileMenu()->isVisible());
    QAction* open = nullptr;
    // The entry is found by its object name, which does not depend on the text shown in the menu.
    for (QAction* action : window->fileMenu()->actions())
      if (action->objectName() == "FileOpen")
        open = action;
    QVERIFY(open && open->isEnabled());
    QTest::mouseClick(window->fileMenu(), Qt::LeftButton, {},
                      window->fileMenu()->actionGeometry(open).center());
    QTRY_COMPARE(superDoc()->filePath, saved);
    QCOMPARE(summary(mainDoc()), expected);
  }

  // Damaged control files opened over the sample: one box naming the file,
  // the line and the reason; the sample stays as it was.
  void damagedOverOpenWorkspace_data()
  {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("line");
    QTest::newRow("unknown type") << QByteArray("TRANSFORMER\n TYPE Missing\n")
                                  << "Error: Transformer of type \"Missing\"" << 8;
    QTest::newRow("dangling link") << kRoads + "LINK\n SOURCE roads\n TARGET gone\n"
                                   << "Feature type name 'gone' not found." << 13;
    QTest::newRow("mis-encoded") << QByteArray("\n\nCOMMENT\n STRING \xff\xfe\n") << "not valid UTF-8 text"
                                 << 10;
  }
  void damagedOverOpenWorkspace()
  {
    QFETCH(QByteArray, body);
    QFETCH(QString, reason);
    QFETCH(int, line);
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    // A QVERIFY that fails inside openSampleCopy() returns from that helper only. Without this
    // check the test would go on with no workspace open.
    if (QTest::currentTestFailed())
      return;
    // Taken before the damaged file is touched; the same dump at the end shows whether the failed
    // open left a trace in the workspace.
    const QString before = dovDump(*superDoc());
    const QString path = dir.filePath("damaged.vxw");
    QVERIFY(writeFile(path, kHeader + body));
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    DovApp::activeDocumentController()->openFile(path, -1);
    const QStringList boxes = messageBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QDir::toNativeSeparators(path)), qPrintable(boxes.first()));
    QVERIFY2(boxes.first().contains(reason), qPrintable(boxes.first()));
    // The file, the reason and the line are checked separately, so the wording between them is
    // free to change.
    QVERIFY2(boxes.first().contains(QString("(line %1)").arg(line)), qPrintable(boxes.first()));
    QCOMPARE(dovDump(*superDoc()), before);
  }

  // A file cut in the middle of a record, and lines the reader cannot
  // take: the file opens, with one box naming each such line; the log
  // keeps them too.
  void droppedLinesAreNamed_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("named");
    const QByteArray sample = readAll(sourceFile("examples/roads-control.vxw"));
    // The 6 covers the two blanks and "TARG", so the text ends within the word TARGET. That leaves
    // two things to report: a connection without a target and a word that is no keyword.
    const qsizetype cut = sample.indexOf("  TARGET narrow_roads\n  ATTR_LINK") + 6;
    // The number of line breaks before a place, plus one, is its line number. Counting from the
    // sample itself keeps the expected lines right when the sample is edited.
    const int cutLine = int(sample.left(cut).count('\n')) + 1;
    const int linkLine = int(sample.left(sample.indexOf("LINK\n  SOURCE roads")).count('\n')) + 1;
    QTest::newRow("cut in the middle of a link")
        << sample.left(cut)
        << QStringList{
               QString("Line %1 (\"LINK\"): the connection from \"roads\" has no TARGET, so it was not read.")
                   .arg(linkLine),
               QString("Line %1 (\"TARG\"): no element of a workspace begins with \"TARG\"").arg(cutLine)};
    QTest::newRow("words after a complete element")
        << kHeader + kRoads + "TRANSFORMER\n IDENTIFIER L\n TYPE Logger\n POSITION 1 2 stray\n"
        << QStringList{"Line 14 (\"POSITION 1 2 stray\"): no element of a workspace takes \"stray\""};
    // Two lines are dropped, yet one answer is pushed and one box expected: the reports are
    // gathered into a single box.
    QTest::newRow("a position that is no number and a line of nothing known")
        << kHeader + kRoads + "TRANSFORMER\n IDENTIFIER L\n TYPE Logger\n POSITION abc def\nGARBAGE here\n"
        << QStringList{"Line 14 (\"POSITION abc def\"): POSITION takes 2 whole numbers",
                       "Line 15 (\"GARBAGE here\"): no element of a workspace begins with \"GARBAGE\""};
  }
  void droppedLinesAreNamed()
  {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, named);
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    const QString path = dir.filePath("damaged.vxw");
    QVERIFY(writeFile(path, text));
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    DovApp::activeDocumentController()->openFile(path, -1);
    // In contrast to a refused file, this one becomes the open document, so its path is the sign
    // that the load went through.
    QTRY_COMPARE(superDoc()->filePath, path);
    const QStringList boxes = messageBoxes();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().contains(QDir::toNativeSeparators(path)), qPrintable(boxes.first()));
    for (const QString& line : named) {
      QVERIFY2(boxes.first().contains(line), qPrintable(boxes.first()));
      // Retried for a while, since log lines may reach the widget later than the box is shown.
      QTRY_VERIFY(DovApp::mainWindow()->logWidget()->lines().join("\n").contains(line));
    }
    // What was read before the damage is there.
    QVERIFY(summary(mainDoc()).join("\n").contains("feature type reader LINEFILE_1 roads"));
  }

  // A whole control file opens without a box: with or without its last
  // line break, and with keywords whose value stands on the next line.
  void wholeFileOpensWithoutBox_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("added");
    const QByteArray sample = readAll(sourceFile("examples/roads-control.vxw"));
    // The row without the last line break cuts off one byte and relies on that byte being the line
    // break. The check also stops the table from being built on a sample that could not be read.
    QVERIFY(sample.endsWith('\n'));
    QTest::newRow("as written") << sample << QStringList{};
    QTest::newRow("without its last line break") << sample.chopped(1) << QStringList{};
    // LOOKUP_TABLE and SOURCE_DATATYPE have their values on the following line, and the text ends
    // in END_TYPES without a line break. The table solo must come out as 1=one and 2=two, with no
    // line reported as dropped.
    QTest::newRow("keywords with their value on the next line")
        << sample + "LOOKUP_TABLE solo\n1|one|2|two\nSOURCE_DATATYPE vex_int32\nint 32\n"
                    "CONSTANT\n NAME limit\n STRING 40\n POSITION 5 5\nEND_TYPES"
        << QStringList{"1=one", "2=two"};
  }
  void wholeFileOpensWithoutBox()
  {
    QFETCH(QByteArray, text);
    QFETCH(QStringList, added);
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    const QString path = dir.filePath("roads-control.vxw");
    QVERIFY(writeFile(path, text));
    DovApp::activeDocumentController()->openFile(path, -1);
    QTRY_COMPARE(superDoc()->filePath, path);
    QCOMPARE(messageBoxes(), QStringList{});
    const QString log = DovApp::mainWindow()->logWidget()->lines().join("\n");
    // Reports of dropped lines begin with "Line " and a number, so the log must not contain that
    // word at all.
    QVERIFY2(!log.contains("Line "), qPrintable(log));
    const QStringList read = summary(mainDoc());
    QVERIFY(
        read.contains("transformer Wide Logger Logger (1300 -100) {LOG_LEVEL=Warning, LOG_PREFIX=wide:}"));
    QVERIFY(read.contains("note \"A free note.\" (0 -250) anchored to nothing"));
    QStringList entries;
    // For the rows that define no table solo the list stays empty, and so does the expected one.
    for (const auto& [key, value] : mainDoc()->lookupTableMgr()->entries("solo"))
      entries << key + "=" + value;
    QCOMPARE(entries, added);
  }

  // The sample cut after each of its lines: where the cut leaves a record
  // that made nothing (a feature type, transformer, note or connection
  // begun in the file and missing from the workspace), one box names it;
  // where everything begun was made, no box shows. A cut the reader cannot
  // read at all is refused with its reason.
  void cutAtEveryLineEnd()
  {
    const QByteArray sample = readAll(sourceFile("examples/roads-control.vxw"));
    // As the sample ends in a line break, split() gives one empty piece at the end. A sample of
    // three lines gives four pieces, and the cuts run from 1 to 3, the last being the whole file.
    const QList<QByteArray> lines = sample.split('\n');
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    const QSet<QByteArray> objects{"SOURCE_FEATURE", "TARGET_FEATURE", "TRANSFORMER", "COMMENT"};
    // GENERIC_ATT_LINK is not listed, and attribute links are left out again when the finished
    // objects are counted. Both counts have to cover the same kinds.
    const QSet<QByteArray> links{"LINK", "GENERIC_FEAT_LINK"};
    int namedCuts = 0;
    int refusedCuts = 0;
    for (int cut = 1; cut < lines.size(); ++cut) {
      const QByteArray text = lines.mid(0, cut).join('\n') + '\n';
      int begun = 0;
      int lastRecordLine = 0;
      for (int i = 0; i < cut; ++i) {
        // The whole trimmed line has to be the keyword. TRANSFORMER alone opens a record, whereas
        // a line such as "TARGET_TRANSFORMER 0 T" does not match and is not counted.
        const QByteArray first = lines.at(i).trimmed();
        if (objects.contains(first) || links.contains(first)) {
          ++begun;
          // Records before the last one were followed by another and are complete, so only the
          // last one begun can have been cut short. Its line is the one the box has to name.
          lastRecordLine = i + 1;
        }
      }
      // Each cut has a file name of its own. The path of the open document therefore tells whether
      // this very cut was opened or the workspace from an earlier one is still there.
      const QString path = dir.filePath(QString("cut-%1.vxw").arg(cut));
      QVERIFY(writeFile(path, text));
      // Each cut answers its own boxes; an answer it did not need goes.
      DialogScript::reset();
      DialogScript::setMode(DialogScript::Scripted);
      // Cuts that end before the version line raise the version question first, and the Yes for it
      // must be the first answer in the script.
      const bool versioned = text.contains("WORKSPACE_VERSION 1");
      if (!versioned)
        DialogScript::push("messagebox", int(QMessageBox::Yes));
      DialogScript::push("messagebox", int(QMessageBox::Ok));
      DovApp::activeDocumentController()->openFile(path, -1);
      QStringList boxes = messageBoxes();
      // Takes the version question out of the list, so that the checks below see only what the box
      // says about the cut.
      if (!versioned && !boxes.isEmpty())
        boxes.removeFirst();
      const QString where = QString("cut after line %1: %2").arg(cut).arg(boxes.join(" // "));
      if (superDoc()->filePath != path) {
        // Refused: the reason names the file.
        QVERIFY2(boxes.size() == 1 && boxes.first().contains(QDir::toNativeSeparators(path)),
                 qPrintable(where));
        ++refusedCuts;
        continue;
      }
      int made = 0;
      for (DovObject* o : mainDoc()->getAllObjects())
        if (dynamic_cast<DovRecordNode*>(o) || dynamic_cast<DovTransformerNode*>(o) ||
            dynamic_cast<DovCommentNode*>(o) || (dynamic_cast<DovLink*>(o) && !dynamic_cast<DovAttLink*>(o)))
          ++made;
      // More objects than records begun would mean that something of the workspace opened before
      // had stayed behind.
      QVERIFY2(made <= begun, qPrintable(where));
      if (made == begun) {
        QVERIFY2(boxes.isEmpty(), qPrintable(where));
        // Everything begun was made, so no box came up and the Ok pushed for it is left over. The
        // reset at the start of the next round clears it.
        continue;
      }
      QVERIFY2(boxes.size() == 1, qPrintable(where));
      QVERIFY2(boxes.first().contains(QDir::toNativeSeparators(path)), qPrintable(where));
      QVERIFY2(boxes.first().contains(QString("Line %1 (").arg(lastRecordLine)), qPrintable(where));
      QVERIFY2(boxes.first().contains("so it was not read"), qPrintable(where));
      ++namedCuts;
    }
    // Clears an answer left over from the last cut before cleanup() runs.
    DialogScript::reset();
    DialogScript::setMode(DialogScript::Scripted);
    // The sample's records end at many lines: both outcomes were reached.
    QVERIFY2(namedCuts > 5 && refusedCuts > 0, qPrintable(QString("%1 %2").arg(namedCuts).arg(refusedCuts)));
  }

  // A file cut inside a transformer: its TYPE line is gone.
  void cutBeforeATypeNamesTheTransformer()
  {
    const QByteArray sample = readAll(sourceFile("examples/roads-control.vxw"));
    // "IDENTIFIER Wide Logger" and its line break are 23 bytes, so the text ends right behind that
    // line and the transformer has a name but no TYPE.
    const QByteArray text = sample.left(sample.indexOf("IDENTIFIER Wide Logger\n") + 23);
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    const QString path = dir.filePath("cut.vxw");
    QVERIFY(writeFile(path, text));
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    DovApp::activeDocumentController()->openFile(path, -1);
    QTRY_COMPARE(superDoc()->filePath, path);
    const QStringList boxes = messageBoxes();
    QCOMPARE(boxes.size(), 1);
    // The last TRANSFORMER in the cut text opens the unfinished block. The report names the line
    // where the record begins, not the one where the file ends.
    const int line = int(text.left(text.lastIndexOf("TRANSFORMER")).count('\n')) + 1;
    QVERIFY2(boxes.first().contains(
                 QString("Line %1 (\"TRANSFORMER\"): the transformer \"Wide Logger\" has no TYPE, so it was "
                         "not read.")
                     .arg(line)),
             qPrintable(boxes.first()));
    QVERIFY(!summary(mainDoc()).join("\n").contains("Wide Logger"));
  }

  // Declining the version question is a choice: the question is the only
  // box, and the open workspace stays.
  void declinedQuestionShowsNoFurtherBox()
  {
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    const QString before = dovDump(*superDoc());
    const QString path = dir.filePath("newer.vxw");
    QVERIFY(writeFile(path, "#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 7\nSOURCE_TYPE CSV\n"));
    // Only one answer is scripted, for the question itself; a second box would find none and would
    // also break the count below.
    DialogScript::push("messagebox", int(QMessageBox::No));
    DovApp::activeDocumentController()->openFile(path, -1);
    QCOMPARE(messageBoxes().size(), 1);
    QVERIFY(messageBoxes().first().contains("different version"));
    QCOMPARE(dovDump(*superDoc()), before);
  }
  // A file asking for its target definitions to be imported: the file's own
  // writer feature types go, on every writer, before the user is asked for
  // the dataset to import from; the first writer gets what it holds.
  void importTargetDefinitions_data()
  {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<QStringList>("writerTypes");
    QTest::newRow("source dialog cancelled") << QVariant(false) << QStringList{};
    QTest::newRow("nothing readable")
        << QVariant(QVariantMap{{"format", "CSV"}, {"dataset", "missing.csv"}}) << QStringList{};
    // The types read from the dataset go to PACKSTORE_1, the first of the two writers. The second
    // writer, CSV, gets none.
    QTest::newRow("readable") << QVariant(QVariantMap{{"format", "CSV"}, {"dataset", "zones.csv"}})
                              << QStringList{"PACKSTORE_1 zones"};
  }
  void importTargetDefinitions()
  {
    QFETCH(QVariant, answer);
    QFETCH(QStringList, writerTypes);
    QTemporaryDir dir;
    const QString control = dir.filePath("import.vxw");
    // The import line stands before the feature types in the file, yet the writer type "out" must
    // be missing from the result in every row, even when the user cancels the dialog.
    QVERIFY(writeFile(control, "#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 1\nSOURCE_TYPE LINEFILE\n"
                               "TARGET_TYPE PACKSTORE\nTARGET_TYPE CSV\nIMPORT_TARGET_DEFINITIONS\n" +
                                   kRoads + kOut));
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    DialogScript::push("formats", answer);
    // A dataset that is not there: the reader's reason in a box.
    if (QByteArray(QTest::currentDataTag()) == "nothing readable")
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    DovApp::activeDocumentController()->openFile(control, -1);
    // The control file is opened whatever came of the import, so a cancelled or failed import does
    // not refuse the file.
    QCOMPARE(superDoc()->filePath, control);
    QStringList writers;
    QStringList readers;
    for (const QString& line : summary(mainDoc())) {
      if (line.startsWith("feature type writer "))
        writers << line.mid(20).section(' ', 0, 1);
      if (line.startsWith("feature type reader "))
        readers << line;
    }
    QCOMPARE(writers, writerTypes);
    // The reader's feature type roads is untouched by the import.
    QCOMPARE(readers.size(), 1);
    // Both writers are still there even when neither has a feature type left.
    QCOMPARE(mainDoc()->writers().size(), 2);
  }
  // A dataset added from a control file whose names the workspace's names
  // encoding cannot hold: one question per definition; going on keeps the
  // names, declining takes the dataset out with its feature types.
  void namesEncodingQuestion_data()
  {
    QTest::addColumn<bool>("goOn");
    QTest::newRow("go on") << true;
    QTest::newRow("abort") << false;
  }
  void namesEncodingQuestion()
  {
    QFETCH(bool, goOn);
    QTemporaryDir dir;
    DovApp app;
    openSampleCopy(app, dir);
    if (QTest::currentTestFailed())
      return;
    // Set on the open workspace, not in the file. ISO-8859-1 has no code for the CJK characters
    // used as names below, which is what raises the question.
    mainDoc()->setParameterValue("VEX_NAMES_ENCODING", "ISO-8859-1", false);
    const QStringList readersBefore = mainDoc()->readers();
    const QString path = dir.filePath("names.vxw");
    // The first definition has three such names, its own and two attributes, and the second has
    // one. Two questions, not four, are expected, because one is asked for each definition.
    QVERIFY(writeFile(path, QString("#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 1\nSOURCE_TYPE LINEFILE\n"
                                    "SOURCE_FEATURE\n NAME \u9053\n ATTRIBUTE vex_int32 \u540d\n"
                                    " ATTRIBUTE vex_int32 \u5e45\n"
                                    "SOURCE_FEATURE\n NAME \u5ddd\n ATTRIBUTE vex_int32 id\n")
                                .toUtf8()));
    DialogScript::push("encoding", goOn);
    // Going on leads to the second definition and its question. Declining the first one ends the
    // load with a message box, so the second question does not come up.
    if (goOn)
      DialogScript::push("encoding", true);
    else
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    WorkspaceLoader loader(superDoc(), path);
    QCOMPARE(loader.loadDataset(true, QString(), true), goOn);
    QStringList asked;
    for (const auto& r : DialogScript::records())
      if (r.kind == "encoding")
        asked << r.extra.value("name").toString();
    // The readers that were there before come first in the list; whatever follows them was added
    // by this load.
    const QStringList added = QStringList(mainDoc()->readers()).mid(readersBefore.size());
    if (goOn) {
      QCOMPARE(asked, (QStringList{QString("\u9053"), QString("\u5ddd")}));
      QCOMPARE(added.size(), 1);
      QStringList names;
      for (DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(added.first()))
        for (DovAttribute* a : node->featureType()->attributes())
          names << node->name() + "." + a->name();
      QVERIFY(names.contains(QString("\u9053.\u540d")) && names.contains(QString("\u9053.\u5e45")));
    } else {
      QCOMPARE(asked, QStringList{QString("\u9053")});
      QCOMPARE(messageBoxes().size(), 1);
      QVERIFY(messageBoxes().first().contains("mismatch between schema names encoding"));
      // The dataset was under way when the load was declined, so the list of readers has to be
      // back to what it was before.
      QCOMPARE(mainDoc()->readers(), readersBefore);
      QCOMPARE(loader.errorText(),
               QString("Load operation aborted by user because of mismatch between schema names encoding."));
    }
  }
};

QTEST_MAIN(TestControlFile)
#include "tst_controlfile.moc"
