// Tests of the workspace file side: byte-identical round trips of the sample
// and large workspaces through the streaming reader and writer, damaged
// input found late in a file, templates (opening, run-only, hostile archives,
// writing one, caches), embedded passwords, type mappings, the JSON form and
// custom transformer containers (".vxt").
#include "exampleworkspaces.h"

#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovtemplatedoc.h"
#include "recordingdelegate.h"
#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "ui/xform/def/vxtfile.h"
#include "vex_archive/vexarchive.h"
#include "vex_archive/vexarchivecontents.h"
#include "vexobj/datatypes.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {
// A file that cannot be opened and an empty file both give an empty array, so a caller that needs
// to tell them apart has to check for the file itself.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Missing parent folders are created first, so callers can name files in subfolders that do not
// exist yet. An existing file is truncated. A failed open or a short write returns false; a failed
// mkpath is not checked here but shows up as a failed open.
bool writeAll(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Only builds the path: nothing is created, and name may hold subfolders such as "out/roads.vxwt".
// A second use of the same name within a test means the same file, so a later write replaces the
// earlier one.
QString tempPath(const QString& name)
{
  return platform::seams::Folders::tempFolder() + QLatin1Char('/') + name;
}

// The tests read this file but never save to it. Those that load or save a container work on a
// copy made by customCopy or on altered bytes written elsewhere.
const QString kCustomFixture = QStringLiteral(VEX_WORKSPACE_FIXTURES "/../transformers/MyCustom.vxt");

// A writable copy of the custom transformer fixture (versions 2 and 1).
QString customCopy(const QString& name)
{
  const QString path = tempPath(name);
  // An empty path tells the caller that the copy could not be written; the load that follows then
  // fails and shows its error.
  return writeAll(path, readAll(kCustomFixture)) ? path : QString();
}

// A parse failure is only logged, and the caller still gets the file object. The tests notice it
// through their own checks, for example by comparing versionNumbers with an expected list that an
// empty container cannot match.
ui::xform::def::VxtFile readContainer(const QString& path)
{
  ui::xform::def::VxtFile file;
  QStringList errors;
  if (!ui::xform::def::readVxtFile(path, file, errors))
    qWarning() << errors;
  return file;
}

// The numbers keep the order of the container, so comparing with {2, 1} checks the order of the
// versions as well as which ones exist.
QList<int> versionNumbers(const ui::xform::def::VxtFile& file)
{
  QList<int> numbers;
  for (const auto& v : file.versions)
    numbers << v.number;
  return numbers;
}

// Saves to a named temporary file and returns the bytes read back from disk. The file stays there,
// and several tests load it again through tempPath(name). An empty result means that saving or
// reading back failed; two failures would compare equal, so check for emptiness where that
// matters.
QByteArray saveBytes(DovSuperDoc* doc, const QString& name)
{
  WorkspaceSaver saver(doc, tempPath(name), false, false, QString());
  return saver.saveAll(true, true) ? readAll(tempPath(name)) : QByteArray();
}

// Everything a test needs after a load, whether it worked or not. delegate is not an owning
// pointer: load makes it a child of doc, so it is valid exactly as long as doc lives. Returning
// the struct moves only the unique_ptr, so both pointers still fit together.
struct Loaded
{
  std::unique_ptr<DovSuperDoc> doc;
  RecordingDelegate* delegate = nullptr;
  bool ok = false;
  QString error;
};

// Loads a file into a fresh document with a recording delegate. The outcome is stored rather than
// checked, so tests of refused files can use it too. For custom transformer containers option
// picks the version: 0 loads the newest and 1 loads version 1, as
// customTransformerContainerRoundTrip_data shows.
Loaded load(const QString& path, int option = 0)
{
  Loaded l;
  // The delegate has to exist before the document, whose constructor takes it, and can only be
  // given its parent afterwards. From then on the document deletes it, through Qt's parent and
  // child ownership.
  l.delegate = new RecordingDelegate;
  l.doc = std::make_unique<DovSuperDoc>(l.delegate);
  l.delegate->setParent(l.doc.get());
  WorkspaceLoader loader(l.doc.get(), path);
  l.ok = loader.loadFile(true, true, option);
  // The text is copied into the result because the loader is local and ends with this function.
  l.error = loader.errorText();
  return l;
}

// An archive in the template form from (entry path, bytes) pairs; entries
// that VEXArchiveContents refuses are written into the JSON directly.
QString writeArchive(const QString& name, const QList<QPair<QString, QByteArray>>& entries)
{
  // The JSON is put together as text, so an entry path can hold anything, including "../x" or
  // nothing at all.
  QByteArray json = "{\"vexarchive\": 1, \"entries\": [";
  for (int i = 0; i < entries.size(); ++i) {
    if (i)
      json += ", ";
    // Lets QJsonDocument do the quoting and escaping of the path. For "a.txt" it gives
    // {"p":"a.txt"}; mid(5) drops the five characters {"p": and leaves "a.txt"}. The chop(1) that
    // follows removes the closing brace, so that only the quoted string stays.
    json += "{\"path\": " +
            QJsonDocument(QJsonObject{{"p", entries[i].first}}).toJson(QJsonDocument::Compact).mid(5);
    json.chop(1);
    // Base64 has no quotes or backslashes, so the data needs no JSON escaping, whatever bytes the
    // entry holds.
    json += ", \"data\": \"" + entries[i].second.toBase64() + "\"}";
  }
  json += "]}";
  const QString path = tempPath(name);
  writeAll(path, json);
  return path;
}

// Makes the workspace.vxw of a template by saving the sample workspace as an ordinary one and then
// splicing template elements into its text. The splices depend on the exact spelling of the tags
// the writer produces: if a tag changes, replace finds nothing, the elements are left out, and the
// tests that look for them fail.
QByteArray templateWorkspace(bool runOnly, bool withCaches = false)
{
  auto doc = examples::sampleWorkspace();
  const QString path = tempPath(QStringLiteral("template-source.vxw"));
  WorkspaceSaver(doc.get(), path, false, false, QString()).saveAll(true, true);
  QByteArray bytes = readAll(path);
  // Template properties among the document settings, the caches element
  // after the documents.
  QByteArray props = "<PROPERTY NAME=\"TEMPLATE_NAME\" VALUE=\"Roads\"/>";
  // This property is what makes the template run-only: openTemplate then sets runOnlyTemplate and
  // the loader refuses the workspace, as runOnlyTemplateIsNotLoaded checks.
  if (runOnly)
    props += "<PROPERTY NAME=\"RUN_ONLY\" VALUE=\"true\"/>";
  bytes.replace("<DOCUMENT_SETTINGS>", "<DOCUMENT_SETTINGS>" + props);
  // Two cache items on purpose: port-a has a plain file name, while port-b points out of the
  // caches folder. templateOpensWithItsCaches expects the first to be copied and the second not to
  // appear beside the cache folder.
  if (withCaches)
    bytes.replace("</WORKSPACE>",
                  "<CACHES VERSION=\"1\" FOLDER=\"caches\"><ITEM KEY=\"port-a\" VALUE=\"port-a.vxs\"/>"
                  "<ITEM KEY=\"port-b\" VALUE=\"../escape.vxs\"/></CACHES></WORKSPACE>");
  return bytes;
}

// A save-as-template action that answers from its fields.
class ScriptedTemplateController : public TemplateCreationController
{
public:
  // False plays a user who cancels the dialog: fileSaveAsTemplate then stops after the question
  // and calls nothing else.
  bool accept = true;
  QString path;
  QHash<QString, QString> properties;
  QStringList files;
  bool caches = false;
  bool publish = false;
  // What the model asked.
  QString suggested;
  QHash<QString, QString> offeredProperties;
  // The callbacks in the order they arrived. Tests compare the whole list, so an extra, repeated
  // or reordered callback fails them.
  QStringList calls;

  // What was offered is recorded before the answer is given, so a controller with accept set to
  // false can still be used to see the suggested path and properties.
  bool askTemplateDetails(const QString& location, const QStringList&, const QHash<QString, QString>& props,
                          bool) override
  {
    suggested = location;
    offeredProperties = props;
    calls << QStringLiteral("ask");
    return accept;
  }
  void applyTemplateProperties(DovSuperDoc*, const QHash<QString, QString>&) override
  {
    calls << QStringLiteral("apply");
  }
  void publishTemplate() override { calls << QStringLiteral("publish"); }
  // Writes a real file, because the model is expected to pack it into the archive as
  // thumbnail.png.
  void saveThumbnail(const QString& picturePath) override
  {
    calls << QStringLiteral("thumbnail");
    writeAll(picturePath, "PNG-BYTES");
  }
  QString templatePath() const override { return path; }
  QHash<QString, QString> templateProperties() const override { return properties; }
  QStringList filesToAdd() const override { return files; }
  bool publishRequested() const override { return publish; }
  bool includeFeatureCaches() const override { return caches; }
};
} // namespace

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data fills
// the table for the slot of the same name and is not a test itself. init and cleanup run around
// every row of a table, not just once per test, so no row may rely on a hook or a file set up by
// another row.
class TestDovModelFiles : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
    // Many tests compare saved files byte for byte, so keys must not differ from one run or one
    // save to the next.
    DovModelTestHooks::setDeterministicKeys(true);
    // Puts the feature caches below the temporary folder, so the tests that write and copy cache
    // files work only there.
    DovModelTestHooks::setCacheRoot(tempPath(QStringLiteral("cache")));
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void roundTripIsByteIdentical_data();
  void roundTripIsByteIdentical();
  void damageLateInTheFileLeavesDocumentUnchanged_data();
  void damageLateInTheFileLeavesDocumentUnchanged();
  void bothReadersGiveTheSameWorkspace_data();
  void bothReadersGiveTheSameWorkspace();
  void hostileMarkupIsRefusedWithAReason_data();
  void hostileMarkupIsRefusedWithAReason();
  void definitionsAfterInstancesAndConnectionsFirst();
  void equalValuesOfALoadShareOneCopy();
  void typeMappingsRoundTrip();
  void featureTypesToReadStateRoundTrip();
  void formatWithBlanksKeepsItsHeader_data();
  void formatWithBlanksKeepsItsHeader();
  void hostileTemplateEntriesAreRefused_data();
  void hostileTemplateEntriesAreRefused();
  void extractionDoesNotFollowLinks();
  void unreadableTemplates_data();
  void unreadableTemplates();
  void templateOpensWithItsCaches();
  void runOnlyTemplateIsNotLoaded();
  void saveAsTemplateWritesTheArchive();
  void saveAsTemplateCancelledOrFailing();
  void embeddedPasswords_data();
  void embeddedPasswords();
  void jsonMirror();
  void datasetOfAGeneratedWorkspaceIsMerged();
  void customTransformerContainerRoundTrip_data();
  void customTransformerContainerRoundTrip();
  void newVersionGoesInFront();
  void damagedContainersAreRefused_data();
  void damagedContainersAreRefused();
  void failedContainerSaveKeepsTheOldFile_data();
  void failedContainerSaveKeepsTheOldFile();
  void protectedContainerAsksForItsPassword();
};

// The rows under VEX_EXAMPLES_DIR and the generated one must come back exactly as they were read.
// The rows from the fixtures folder only need to settle: their first save may differ from the
// file, but the second must equal the first.
void TestDovModelFiles::roundTripIsByteIdentical_data()
{
  QTest::addColumn<QString>("source"); // a file, or "" for the 10,000-transformer workspace
  QTest::newRow("examples/sample.vxw") << QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw");
  QTest::newRow("examples/large.vxw") << QStringLiteral(VEX_EXAMPLES_DIR "/large.vxw");
  QTest::newRow("fixtures/sample.vxw") << QStringLiteral(VEX_WORKSPACE_FIXTURES "/sample.vxw");
  QTest::newRow("fixtures/small.vxw") << QStringLiteral(VEX_WORKSPACE_FIXTURES "/small.vxw");
  QTest::newRow("10k transformers") << QString();
}

// Goes through load, save, load and save. The second save must equal the first, which shows that
// nothing drifts, for example a number or an order that changes with every save.
void TestDovModelFiles::roundTripIsByteIdentical()
{
  QFETCH(QString, source);
  QString path = source;
  if (source.isEmpty()) {
    // The large workspace is built in memory and saved to a file first, so from here on this row
    // runs like the others. Its file comes from this writer, so it must also come back unchanged.
    auto big = examples::largeWorkspace(10000);
    path = tempPath(QStringLiteral("big.vxw"));
    QVERIFY(WorkspaceSaver(big.get(), path, false, false, QString()).saveAll(true, true));
  }
  Loaded first = load(path);
  QVERIFY2(first.ok, qPrintable(first.error));
  const QByteArray once = saveBytes(first.doc.get(), QStringLiteral("once.vxw"));
  QVERIFY(!once.isEmpty());
  // Files written by this writer come back unchanged.
  if (source.isEmpty() || source.startsWith(QStringLiteral(VEX_EXAMPLES_DIR)))
    QCOMPARE(once, readAll(path));
  Loaded second = load(tempPath(QStringLiteral("once.vxw")));
  QVERIFY2(second.ok, qPrintable(second.error));
  QCOMPARE(saveBytes(second.doc.get(), QStringLiteral("twice.vxw")), once);
  // Equal bytes alone would not show something that the first save dropped, since the second save
  // would then lack it too. Comparing the model of the first load with that of the second load
  // catches this.
  QCOMPARE(dovDump(*second.doc->mainDocument()), dovDump(*first.doc->mainDocument()));
}

// A negative cut makes the test chop that many bytes off the end: -60 removes the last 60 bytes.
// Zero leaves the file whole. The tail is added after that. The nested row is recognised by its
// name, and its cut of -30 is not used.
void TestDovModelFiles::damageLateInTheFileLeavesDocumentUnchanged_data()
{
  QTest::addColumn<int>("cut");         // bytes kept from the end (negative: from the start)
  QTest::addColumn<QByteArray>("tail"); // appended after the cut
  QTest::addColumn<QString>("errorPart");
  QTest::newRow("cut near the end") << -60 << QByteArray() << QStringLiteral("damaged");
  QTest::newRow("second root after the workspace")
      << 0 << QByteArray("<WORKSPACE/>") << QStringLiteral("damaged");
  // The 13 bytes are the length of </WORKSPACE> with one line end, so the tail </DOCUMENT> stands
  // where the root should be closed.
  QTest::newRow("mismatched end tag at the end")
      << -13 << QByteArray("</DOCUMENT>") << QStringLiteral("damaged");
  QTest::newRow("nested too deeply in a sub-document") << -30 << QByteArray() << QStringLiteral("damaged");
}

// The damage sits near the end, so a loader that filled the open document while reading would
// already have replaced most of it by the time it found the error. The test checks that a refused
// load leaves the document as it was, down to its object pointers and its next ID.
void TestDovModelFiles::damageLateInTheFileLeavesDocumentUnchanged()
{
  QFETCH(int, cut);
  QFETCH(QByteArray, tail);
  QFETCH(QString, errorPart);
  auto source = examples::sampleWorkspace();
  QByteArray bytes = saveBytes(source.get(), QStringLiteral("source.vxw"));
  // Eighty opened and eighty closed <X> elements: the tags balance, so the markup stays
  // well-formed and only its depth is out of bounds. They are put in front of every
  // </SUBDOCUMENT>, so the sample workspace needs at least one sub-document for this row to be
  // refused.
  if (QByteArray(QTest::currentDataTag()).startsWith("nested")) {
    QByteArray deep;
    for (int i = 0; i < 80; ++i)
      deep += "<X>";
    for (int i = 0; i < 80; ++i)
      deep += "</X>";
    bytes.replace("</SUBDOCUMENT>", deep + "</SUBDOCUMENT>");
  } else if (cut < 0) {
    bytes.chop(-cut);
  }
  bytes += tail;
  const QString path = tempPath(QStringLiteral("late.vxw"));
  QVERIFY(writeAll(path, bytes));

  DovModelBuilder b;
  // The open document gets a node, a title and a sub-document, so the checks below can notice a
  // loss in each of these places.
  const DovObjectID kept = b.transformer(QStringLiteral("Logger"), QStringLiteral("Kept"), QPointF(5, 5));
  b.superDoc()->mainDocument()->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Before"), false);
  b.subDocument(QStringLiteral("Mine")).input(QStringLiteral("In"));
  const QString before = dovDump(*b.superDoc()->mainDocument());
  // Reading nextID does not use up a number, so the value can be compared after the failed load. A
  // loader that took IDs for objects it then threw away would show up here.
  const qulonglong nextId = b.superDoc()->nextID();
  // The address is kept to tell an untouched document from an equal copy put in its place. Others
  // may hold pointers to the main document, and a replacement would leave those dangling even if
  // the dump matched.
  DovMainDoc* mainBefore = b.superDoc()->mainDocument();

  WorkspaceLoader loader(b.superDoc(), path);
  QVERIFY(!loader.loadFile(true, true, 0));
  QVERIFY2(loader.errorText().contains(errorPart), qPrintable(loader.errorText()));
  // The very same documents, unchanged.
  QCOMPARE(b.superDoc()->mainDocument(), mainBefore);
  QVERIFY(b.superDoc()->mainDocument()->nodeWithID(kept));
  QCOMPARE(dovDump(*b.superDoc()->mainDocument()), before);
  QCOMPARE(b.superDoc()->subDocuments().size(), 1);
  QCOMPARE(b.superDoc()->subDocuments().first()->title(), QStringLiteral("Mine"));
  QCOMPARE(b.superDoc()->nextID(), nextId);
  // The refused load was expected, so its recorded errors are cleared before cleanup runs.
  DovModelTestHooks::clearErrors();
}

void TestDovModelFiles::bothReadersGiveTheSameWorkspace_data()
{
  // Files the fast tokenizer leaves to QXmlStreamReader, though they hold
  // the same workspace as the file the writer made.
  QTest::addColumn<QString>("variant");
  // The empty variant changes nothing and serves as the control: it shows that the comparison
  // itself holds before the other rows alter the layout.
  QTest::newRow("as written") << QString();
  QTest::newRow("byte-order mark") << QStringLiteral("bom");
  QTest::newRow("CR LF line ends") << QStringLiteral("crlf");
  QTest::newRow("comment inside the root") << QStringLiteral("comment");
  QTest::newRow("layout with tabs and a DOCTYPE") << QStringLiteral("doctype");
}

// Saves one workspace, rewrites only its layout and loads both files. The models, the calls made
// to the delegate and the bytes of a new save must all agree, so the variant may leave no trace in
// the document.
void TestDovModelFiles::bothReadersGiveTheSameWorkspace()
{
  QFETCH(QString, variant);
  DovModelBuilder b;
  const DovObjectID in = b.reader(QStringLiteral("CSV"), QStringLiteral("points"),
                                  {{QStringLiteral("ID"), QStringLiteral("vex_int32")}});
  const DovObjectID t =
      b.transformer(QStringLiteral("Logger"), QStringLiteral("Log \u00E9\u20AC"), QPointF(100, 0));
  b.link(in, QStringLiteral("out:points"), t, QStringLiteral("in:Input"));
  // Texts with line breaks, a CR, a tab, markup characters and non-ASCII.
  b.annotation(t, QStringLiteral("two\nlines\r\nand a tab\there <b>&amp;</b> \"x\" 'y' \U0001F600"));
  // In XML a raw tab or line break inside an attribute value is read as a blank. These characters
  // therefore survive only if the writer puts them down as character references and both readers
  // turn those back.
  b.superDoc()->mainDocument()->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("A\tB\nC <&>"),
                                                  false);
  // A definition and an instance of it are included so that the comparison also covers
  // sub-documents and the ports an instance takes from its definition.
  b.subDocument(QStringLiteral("Inner")).input(QStringLiteral("In")).output(QStringLiteral("Out"));
  b.instance(QStringLiteral("Inner"), QStringLiteral("Inner 1"), QPointF(200, 0));
  const QByteArray written = saveBytes(b.superDoc(), QStringLiteral("both.vxw"));
  QVERIFY(!written.isEmpty());
  // The first line is the VXW header and not part of the XML. It is split off so that the
  // byte-order mark goes between that line and the XML declaration, and so that the header keeps
  // its plain LF when the XML gets CR LF.
  const QByteArray firstLine = written.left(written.indexOf('\n') + 1);
  QByteArray xml = written.mid(firstLine.size());
  // Each variant keeps the meaning of the XML. The last one also swaps the indent of lines that
  // start with exactly two blanks for a tab: a line indented by four does not match, as its third
  // character is a blank and not '<'.
  if (variant == QLatin1String("bom"))
    xml.prepend("\xEF\xBB\xBF");
  else if (variant == QLatin1String("crlf"))
    xml.replace("\n", "\r\n");
  else if (variant == QLatin1String("comment"))
    xml.replace("<DOCUMENT_SETTINGS>", "<!-- kept aside --><DOCUMENT_SETTINGS>");
  else if (variant == QLatin1String("doctype"))
    xml.replace("?>\n<WORKSPACE", "?>\n<!DOCTYPE WORKSPACE>\n<WORKSPACE").replace("\n  <", "\n\t<");
  const QString path = tempPath(QStringLiteral("variant.vxw"));
  QVERIFY(writeAll(path, firstLine + xml));

  Loaded original = load(tempPath(QStringLiteral("both.vxw")));
  QVERIFY2(original.ok, qPrintable(original.error));
  Loaded other = load(path);
  QVERIFY2(other.ok, qPrintable(other.error));
  QCOMPARE(dovDump(*other.doc), dovDump(*original.doc));
  // The delegate must hear the same calls in the same order, so the application cannot tell which
  // reader was used.
  QCOMPARE(other.delegate->calls(), original.delegate->calls());
  QCOMPARE(saveBytes(other.doc.get(), QStringLiteral("again.vxw")), written);
}

void TestDovModelFiles::hostileMarkupIsRefusedWithAReason_data()
{
  // Seeds of the loader's fuzz corpus around the tokenizer's edges.
  QTest::addColumn<QString>("seed");
  QTest::addColumn<bool>("loads");
  QTest::addColumn<QString>("errorPart");
  // Most rows check only this prefix and leave the rest of the message free, so the parser's own
  // wording can change without breaking them.
  const QString damaged = QStringLiteral("The workspace file is damaged: ");
  QTest::newRow("unterminated entity") << "tok_unterminated_entity.vxw" << false << damaged;
  QTest::newRow("unknown entity") << "tok_unknown_entity.vxw" << false << damaged;
  QTest::newRow("reference to NUL and a surrogate") << "tok_forbidden_reference.vxw" << false << damaged;
  QTest::newRow("reference beyond any number") << "tok_huge_reference.vxw" << false << damaged;
  QTest::newRow("attribute given twice") << "tok_duplicate_attribute.vxw" << false << damaged;
  QTest::newRow("invalid UTF-8") << "tok_invalid_utf8.vxw" << false << damaged;
  QTest::newRow("truncated UTF-8") << "tok_truncated_utf8.vxw" << false << damaged;
  QTest::newRow("NUL bytes") << "tok_nul_bytes.vxw" << false << damaged;
  QTest::newRow("control character in a value") << "tok_control_in_value.vxw" << false << damaged;
  QTest::newRow("'<' in a value") << "tok_lt_in_value.vxw" << false << damaged;
  QTest::newRow("mismatched end tag") << "tok_mismatched_end.vxw" << false << damaged;
  QTest::newRow("text after the root") << "tok_text_after_root.vxw" << false << damaged;
  QTest::newRow("]]> in a text") << "tok_cdata_end_in_text.vxw" << false << damaged;
  QTest::newRow("-- in a comment") << "tok_double_dash_comment.vxw" << false << damaged;
  // This row asks for the specific reason, so it fails if the file is refused for anything other
  // than its depth.
  QTest::newRow("5,000 levels inside an object")
      << "tok_deep_in_object.vxw" << false << QStringLiteral("nested too deeply");
  // Well-formed, only unusual: they load.
  QTest::newRow("huge attribute value") << "tok_huge_attribute.vxw" << true << QString();
  QTest::newRow("400 attributes on one element") << "tok_many_attributes.vxw" << true << QString();
  QTest::newRow("CDATA and a comment in a text") << "tok_cdata_and_comment.vxw" << true << QString();
  QTest::newRow("byte-order mark and CR LF") << "tok_bom_crlf.vxw" << true << QString();
}

// A refused seed must name its reason and leave no half-read content behind; a seed that is merely
// unusual must load with objects in it. A crash or an endless loop on any of the files would also
// end the test.
void TestDovModelFiles::hostileMarkupIsRefusedWithAReason()
{
  QFETCH(QString, seed);
  QFETCH(bool, loads);
  QFETCH(QString, errorPart);
  Loaded l = load(QStringLiteral(VEX_FUZZ_CORPUS "/workspaceloader/") + seed);
  QCOMPARE(l.ok, loads);
  if (!loads) {
    QVERIFY2(l.error.contains(errorPart), qPrintable(l.error));
    // Both outcomes are accepted after a refusal: no main document at all, or one without objects.
    // The null check has to come first because the second test goes through the pointer.
    QVERIFY(l.doc->mainDocument() == nullptr || l.doc->mainDocument()->objectCount() == 0);
  } else {
    QVERIFY(l.doc->mainDocument()->objectCount() > 0);
  }
  DovModelTestHooks::clearErrors();
}

void TestDovModelFiles::definitionsAfterInstancesAndConnectionsFirst()
{
  // Hand-written order: connections before the nodes, the definition after
  // its instance, whose ports are not recorded.
  const QByteArray bytes =
      "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<WORKSPACE FORMAT_VERSION=\"1\" TYPE=\"0\" NEXT_ID=\"20\"><DOCUMENT TITLE=\"Main\">"
      "<FEAT_LINKS><FEAT_LINK ID=\"5\" SOURCE_NODE=\"2\" SOURCE_PORT_DESC=\"out:Logged\" TARGET_NODE=\"3\" "
      "TARGET_PORT_DESC=\"in:Input\"/></FEAT_LINKS>"
      "<TRANSFORMERS><TRANSFORMER ID=\"2\" TYPE=\"Logger\" NAME=\"A\"><PORT ID=\"2.1\" DIR=\"in\" "
      "NAME=\"Input\"/>"
      "<PORT ID=\"2.2\" DIR=\"out\" NAME=\"Logged\"/></TRANSFORMER>"
      "<TRANSFORMER ID=\"3\" TYPE=\"Logger\" NAME=\"B\"><PORT ID=\"3.1\" DIR=\"in\" NAME=\"Input\"/>"
      "<PORT ID=\"3.2\" DIR=\"out\" NAME=\"Logged\"/></TRANSFORMER>"
      "<TRANSFORMER ID=\"4\" TYPE=\"Inner\" NAME=\"Inner_1\" SUBDOCUMENT_ID=\"Inner\"/></TRANSFORMERS>"
      "</DOCUMENT><SUBDOCUMENTS><SUBDOCUMENT TITLE=\"Inner\" KIND=\"2\"><SUBDOCUMENT_IOS>"
      "<SUBDOCUMENT_IO ID=\"10\" NAME=\"Features\" IS_SOURCE=\"true\"/>"
      "<SUBDOCUMENT_IO ID=\"11\" NAME=\"Passed\" IS_SOURCE=\"false\"/></SUBDOCUMENT_IOS>"
      "</SUBDOCUMENT></SUBDOCUMENTS></WORKSPACE>\n";
  // Covers files whose elements come in another order than this writer uses. The loader cannot
  // resolve a reference the moment it reads it, since the node or definition it names may follow
  // later.
  const QString path = tempPath(QStringLiteral("order.vxw"));
  QVERIFY(writeAll(path, bytes));
  Loaded l = load(path);
  QVERIFY2(l.ok, qPrintable(l.error));
  DovMainDoc* main = l.doc->mainDocument();
  // Link 5 names nodes 2 and 3 before either has been read. It may only be joined, or dropped,
  // once the transformers are there.
  QCOMPARE(main->featureLinks().size(), 1);
  auto* instance = dynamic_cast<DovTransformerNode*>(main->nodeWithID(4));
  QVERIFY(instance);
  // The instance has no PORT elements, so its ports must come from the definition. The direction
  // turns round: Features has IS_SOURCE true, which feeds data into the sub-document, and so
  // becomes an input port of the instance. Passed has IS_SOURCE false and becomes an output port.
  QVERIFY(instance->featureType(QStringLiteral("Features"), DovObjProps::InputPort));
  QVERIFY(instance->featureType(QStringLiteral("Passed"), DovObjProps::OutputPort));
}

// Two transformers are written with the same MODE, PREFIX and TEXT and a different OWN. Sharing is
// checked by address for the first two, while all the values except MODE are also compared with
// the text they were written from.
void TestDovModelFiles::equalValuesOfALoadShareOneCopy()
{
  // Transformers of one kind hold the same values: a load keeps one copy of
  // a short value for all of them. Long and non-ASCII values, and values
  // that differ, come back exactly as written.
  const QString longValue = QStringLiteral("a value longer than what the reader keeps once: ").repeated(3);
  // Builds one TRANSFORMER element. The port ID comes from the node ID, so "2" gives port 2.1 and
  // "3" gives port 3.1, and the two elements do not clash.
  auto transformer = [&](const char* id, const char* name, const char* own) {
    return QByteArray("<TRANSFORMER ID=\"") + id + "\" TYPE=\"Logger\" NAME=\"" + name + "\">" +
           "<XFORM_PARM PARM_NAME=\"MODE\" PARM_VALUE=\"Every feature\"/>" +
           "<XFORM_PARM PARM_NAME=\"PREFIX\" PARM_VALUE=\"caf\xC3\xA9 \xE2\x82\xAC\"/>" +
           "<XFORM_PARM PARM_NAME=\"TEXT\" PARM_VALUE=\"" + longValue.toUtf8() + "\"/>" +
           "<XFORM_PARM PARM_NAME=\"OWN\" PARM_VALUE=\"" + own + "\"/>" + "<PORT ID=\"" + id +
           ".1\" DIR=\"in\" NAME=\"Input\"/></TRANSFORMER>";
  };
  const QByteArray bytes =
      "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<WORKSPACE FORMAT_VERSION=\"1\" TYPE=\"0\" NEXT_ID=\"20\"><DOCUMENT TITLE=\"Main\">"
      "<TRANSFORMERS>" +
      transformer("2", "A", "first") + transformer("3", "B", "second") +
      "</TRANSFORMERS></DOCUMENT></WORKSPACE>\n";
  const QString path = tempPath(QStringLiteral("shared.vxw"));
  QVERIFY(writeAll(path, bytes));
  Loaded l = load(path);
  QVERIFY2(l.ok, qPrintable(l.error));
  auto* a = dynamic_cast<DovTransformerNode*>(l.doc->mainDocument()->nodeWithID(2));
  auto* b = dynamic_cast<DovTransformerNode*>(l.doc->mainDocument()->nodeWithID(3));
  QVERIFY(a && b);
  // Returns the value of the first parameter with this name, or a null string if there is none.
  // The copy shares its buffer with the stored value, which the address check below depends on.
  auto value = [](DovTransformerNode* t, const QString& name) {
    for (const auto& p : t->parameterList())
      if (p.first == name)
        return p.second;
    return QString();
  };
  for (const QString& name : {QStringLiteral("MODE"), QStringLiteral("PREFIX")}) {
    QCOMPARE(value(a, name), value(b, name));
    // Compares addresses, not characters: equal pointers mean that both nodes share one buffer.
    // constData must be used here, since data() on a shared string would detach it and give each
    // side a copy of its own.
    QCOMPARE(value(a, name).constData(), value(b, name).constData());
  }
  QCOMPARE(value(a, QStringLiteral("PREFIX")), QStringLiteral("caf\u00E9 \u20AC"));
  // The long text is 48 characters repeated three times, 144 in all. Only its content is compared,
  // because sharing is not required for long values.
  QCOMPARE(value(a, QStringLiteral("TEXT")), longValue);
  QCOMPARE(value(b, QStringLiteral("TEXT")), longValue);
  QCOMPARE(value(a, QStringLiteral("OWN")), QStringLiteral("first"));
  QCOMPARE(value(b, QStringLiteral("OWN")), QStringLiteral("second"));
}

// First checks that a workspace without such changes writes no element for them, then sets the
// state on one reader and follows it through save, load and save.
void TestDovModelFiles::featureTypesToReadStateRoundTrip()
{
  auto doc = examples::sampleWorkspace();
  DovMainDoc* main = doc->mainDocument();
  const QByteArray plain = saveBytes(doc.get(), QStringLiteral("ftr-plain.vxw"));
  QVERIFY(!plain.contains("MODIFIED_FEATURE_TYPES"));

  // The user's changes to a reader's list, with a blank in a name, and a
  // list that follows the feature types.
  DatasetMgr* reader = main->datasetMgr(QStringLiteral("LINEFILE_1"));
  QVERIFY(reader);
  // The two lists hold the same names in opposite order, so a loader that sorted them or mixed up
  // the two would fail. The blank in "main roads" would split the name in two if the list were
  // written with blanks between its items.
  reader->modifiedFeatureTypes = {QStringLiteral("roads"), QStringLiteral("main roads")};
  reader->workspaceFeatureTypes = {QStringLiteral("main roads"), QStringLiteral("roads")};
  // Switched on for this one dataset only. The check on CSV_1 below shows that the flag is stored
  // per dataset and does not spread to the others.
  main->setAutoDynamicListOn(QStringLiteral("LINEFILE_1"));
  const QByteArray once = saveBytes(doc.get(), QStringLiteral("ftr-once.vxw"));
  Loaded l = load(tempPath(QStringLiteral("ftr-once.vxw")));
  QVERIFY2(l.ok, qPrintable(l.error));
  DovMainDoc* loaded = l.doc->mainDocument();
  QCOMPARE(loaded->modifiedFeatureTypesList(QStringLiteral("LINEFILE_1")), reader->modifiedFeatureTypes);
  QCOMPARE(loaded->workspaceFeatureTypesList(QStringLiteral("LINEFILE_1")), reader->workspaceFeatureTypes);
  QVERIFY(loaded->datasetMgr(QStringLiteral("LINEFILE_1"))->autoDynamicList);
  QVERIFY(!loaded->datasetMgr(QStringLiteral("CSV_1"))->autoDynamicList);
  QCOMPARE(saveBytes(l.doc.get(), QStringLiteral("ftr-twice.vxw")), once);
}

void TestDovModelFiles::formatWithBlanksKeepsItsHeader_data()
{
  QTest::addColumn<QString>("format");
  QTest::newRow("tab") << QStringLiteral("LINE\tFILE");
  QTest::newRow("carriage return") << QStringLiteral("LINE\rFILE");
  // Written as it is, this format would put an end marker on a line of its own inside the header,
  // and everything after it would be cut off from the header.
  QTest::newRow("line break and end marker") << QStringLiteral("X\n#! END_HEADER");
  QTest::newRow("blank") << QStringLiteral("LINE FILE");
}

// A dataset's format goes into its header line as one word: whatever blank
// the format holds, the next open still finds the section, and a second save
// keeps its lines.
void TestDovModelFiles::formatWithBlanksKeepsItsHeader()
{
  QFETCH(QString, format);
  auto doc = examples::sampleWorkspace();
  DovMainDoc* main = doc->mainDocument();
  DatasetMgr* reader = main->datasetMgr(QStringLiteral("LINEFILE_1"));
  QVERIFY(reader);
  // The format is set straight on the dataset, while its header section is found by the keyword
  // LINEFILE_1. The odd characters must therefore survive in the format itself without harming the
  // section line that mentions it.
  reader->format = format;
  const QStringList lines{QStringLiteral("DEFAULT_MACRO KEPT_MACRO 1"),
                          QStringLiteral("GUI TEXT KEPT_MACRO Kept:")};
  main->headerMgr()->setLines(QStringLiteral("LINEFILE_1"), lines);
  const QByteArray once = saveBytes(doc.get(), QStringLiteral("format-once.vxw"));
  Loaded l = load(tempPath(QStringLiteral("format-once.vxw")));
  QVERIFY2(l.ok, qPrintable(l.error));
  // If the header line of the section could not be recognised on load, these lines would be lost
  // or end up under another section. The format is checked on its own, because it has to come back
  // exactly and not in the form used for the header.
  QCOMPARE(l.doc->mainDocument()->headerMgr()->lines(QStringLiteral("LINEFILE_1")), lines);
  QCOMPARE(l.doc->mainDocument()->datasetMgr(QStringLiteral("LINEFILE_1"))->format, format);
  QCOMPARE(saveBytes(l.doc.get(), QStringLiteral("format-twice.vxw")), once);
}

// Puts type mappings into a saved file by hand, loads it and checks three things: the managers
// answer from the mappings, a save writes them again, and clearing the document removes them.
void TestDovModelFiles::typeMappingsRoundTrip()
{
  auto doc = examples::sampleWorkspace();
  QByteArray bytes = saveBytes(doc.get(), QStringLiteral("types.vxw"));
  // Type mappings follow the lookup tables (here: after the header).
  const QByteArray mappings =
      "<GEOM_TYPES><GEOM_TYPE FORMAT=\"LINEFILE\" IS_SOURCE=\"true\" NAME=\"vex_line\" VALUE=\"polyline\"/>"
      "<GEOM_TYPE FORMAT=\"\" NAME=\"ignored\" VALUE=\"x\"/></GEOM_TYPES>"
      "<DATA_TYPES><DATA_TYPE FORMAT=\"CSV\" IS_SOURCE=\"false\" NAME=\"vex_int32\" VALUE=\"integer\" "
      "ATTR_TYPE_ENCODING=\"1\"/></DATA_TYPES>";
  // The position must be found, or the insert would go wrong; the check stops the test at once if
  // the writer no longer produces this tag. The mappings land directly in front of the
  // transformers.
  const int at = bytes.indexOf("<TRANSFORMERS>");
  QVERIFY(at > 0);
  bytes.insert(at, mappings);
  QVERIFY(writeAll(tempPath(QStringLiteral("types-in.vxw")), bytes));
  Loaded l = load(tempPath(QStringLiteral("types-in.vxw")));
  QVERIFY2(l.ok, qPrintable(l.error));
  VEXGeomTypeMgr* geom = l.doc->vexGeomTypeMgr(QStringLiteral("LINEFILE"), true, false);
  QVERIFY(geom);
  QCOMPARE(geom->makeFormatSpecific(true, QStringLiteral("vex_line")), QStringLiteral("polyline"));
  // No mapping was given for this format, so there is no manager for it. The call returns null and
  // must not be used without a check, unlike for a format known to have mappings.
  QVERIFY(!l.doc->vexGeomTypeMgr(QStringLiteral("PACKSTORE"), true, false));
  QCOMPARE(l.doc->vexDataTypeMgr(QStringLiteral("CSV"), false)->fromGeneric(QStringLiteral("vex_int32")),
           QStringLiteral("integer"));
  const QByteArray once = saveBytes(l.doc.get(), QStringLiteral("types-out.vxw"));
  QVERIFY(once.contains(
      "<GEOM_TYPE FORMAT=\"LINEFILE\" IS_SOURCE=\"true\" NAME=\"vex_line\" VALUE=\"polyline\"/>"));
  // The entry with the empty FORMAT belongs to no format. It is skipped on load without failing
  // the file, and so does not come back on save.
  QVERIFY(!once.contains("ignored"));
  QVERIFY(once.contains("ATTR_TYPE_ENCODING=\"1\""));
  Loaded again = load(tempPath(QStringLiteral("types-out.vxw")));
  QVERIFY(again.ok);
  QCOMPARE(saveBytes(again.doc.get(), QStringLiteral("types-again.vxw")), once);
  // A new document forgets them.
  again.doc->clear();
  // The managers belong to the super document, so without this reset the mappings of one workspace
  // would be written into the next one made in the same object.
  QVERIFY(!saveBytes(again.doc.get(), QStringLiteral("types-clear.vxw")).contains("GEOM_TYPES"));
}

// The second column is a part of the reason that must appear in the report, so each entry has to
// be refused by the rule meant for it. In the second row the path starts inside the folder and
// only leaves it through its second "..", which a check of the beginning alone would let through.
void TestDovModelFiles::hostileTemplateEntriesAreRefused_data()
{
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("reasonPart");
  QTest::newRow("parent folder") << QStringLiteral("../escaped.txt") << QStringLiteral("..");
  QTest::newRow("parent folder deeper") << QStringLiteral("data/../../escaped.txt") << QStringLiteral("..");
  QTest::newRow("absolute path") << QStringLiteral("/tmp/escaped.txt") << QStringLiteral("absolute");
  QTest::newRow("drive letter") << QStringLiteral("C:/escaped.txt") << QStringLiteral("absolute");
  QTest::newRow("backslashes") << QStringLiteral("..\\escaped.txt") << QStringLiteral("backslash");
  QTest::newRow("empty path") << QString() << QStringLiteral("empty");
}

void TestDovModelFiles::hostileTemplateEntriesAreRefused()
{
  QFETCH(QString, entry);
  QFETCH(QString, reasonPart);
  // The bad entry stands between two good ones. A good entry after it shows that extraction goes
  // on past a refusal instead of stopping or undoing what was written.
  const QString archive = writeArchive(QStringLiteral("hostile.vxwt"),
                                       {{QStringLiteral("workspace.vxw"), templateWorkspace(false)},
                                        {entry, QByteArray("evil")},
                                        {QStringLiteral("data/ok.txt"), QByteArray("fine")}});
  const QString outside = platform::seams::Folders::tempFolder() + QStringLiteral("/escaped.txt");
  // Removes a file left by an earlier run, so that finding one below can only be the result of
  // this test.
  QFile::remove(outside);
  Loaded l = load(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  // A refused entry does not make the template fail: the workspace path is filled and the issue
  // text is filled as well. Callers should therefore judge success by the path and treat the issue
  // as something to show.
  const auto [workspace, issue] = l.doc->openTemplate(archive);
  QVERIFY2(!workspace.isEmpty(), qPrintable(issue));
  // Reported, by entry and reason, and not written anywhere.
  QVERIFY2(issue.contains(reasonPart), qPrintable(issue));
  QVERIFY(!QFile::exists(outside));
  // Other programs may own a file of this name, so its presence counts as a failure only in the
  // row that asks for this very path.
  QVERIFY(!QFile::exists(QStringLiteral("/tmp/escaped.txt")) || entry != QLatin1String("/tmp/escaped.txt"));
  const QString folder = QFileInfo(workspace).absolutePath();
  QCOMPARE(readAll(folder + QStringLiteral("/data/ok.txt")), QByteArray("fine"));
  // Only the acceptable entries are there.
  QStringList written;
  QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    written << QDir(folder).relativeFilePath(it.next());
  // QDirIterator gives no fixed order, so the list is sorted before it is compared.
  written.sort();
  QCOMPARE(written, (QStringList{QStringLiteral("data/ok.txt"), QStringLiteral("workspace.vxw")}));

  // The same archive extracted into a chosen folder: the same refusals.
  QStringList refused;
  QString error;
  // The folder lies one level deeper than needed, so that "../escaped.txt" and
  // "data/../../escaped.txt" would both land in chosen/, where the check below looks.
  const QString chosen = tempPath(QStringLiteral("chosen/inner"));
  // The return value counts the files written, here two of three. The refused entry goes into the
  // list with its reason.
  QCOMPARE(DovTemplateDoc::extractArchive(archive, chosen, &refused, &error), 2);
  QCOMPARE(refused.size(), 1);
  QVERIFY(refused.first().contains(reasonPart));
  QVERIFY(!QFile::exists(tempPath(QStringLiteral("chosen/escaped.txt"))));
  QVERIFY(!QFile::exists(outside));
}

// Each path in this archive is harmless as text: no "..", nothing absolute. The way out is a link
// already lying in the target folder, so the check has to look at the folders on disk and not only
// at the entry names.
void TestDovModelFiles::extractionDoesNotFollowLinks()
{
  // A chosen folder that already holds a link to elsewhere.
  const QString chosen = tempPath(QStringLiteral("linked"));
  const QString elsewhere = tempPath(QStringLiteral("elsewhere"));
  QVERIFY(QDir().mkpath(chosen));
  QVERIFY(QDir().mkpath(elsewhere));
  QVERIFY(QFile::link(elsewhere, chosen + QStringLiteral("/out")));
  // The first entry would be written straight through the link. The second would first need a new
  // folder created behind it. The third does not touch the link and must still be extracted.
  const QString archive =
      writeArchive(QStringLiteral("links.vxwt"), {{QStringLiteral("out/x.txt"), QByteArray("x")},
                                                  {QStringLiteral("out/deeper/y.txt"), QByteArray("y")},
                                                  {QStringLiteral("in/z.txt"), QByteArray("z")}});
  QStringList refused;
  QCOMPARE(DovTemplateDoc::extractArchive(archive, chosen, &refused, nullptr), 1);
  QCOMPARE(refused.size(), 2);
  QVERIFY(refused.first().contains(QStringLiteral("link")));
  // Folders are listed too, so an empty "deeper" folder created behind the link would also fail
  // the test.
  QVERIFY(QDir(elsewhere).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  QCOMPARE(readAll(chosen + QStringLiteral("/in/z.txt")), QByteArray("z"));
}

void TestDovModelFiles::unreadableTemplates_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("reasonPart");
  QTest::newRow("not an archive") << QByteArray("VXW0001\n<WORKSPACE/>")
                                  << QStringLiteral("Cannot read the template");
  // The form number is 9, where the archives made by writeArchive carry 1. An unknown form is
  // refused as a whole, even though the JSON is valid and its entry list is empty.
  QTest::newRow("newer archive form")
      << QByteArray("{\"vexarchive\": 9, \"entries\": []}") << QStringLiteral("Cannot read the template");
  QTest::newRow("no workspace inside")
      << QByteArray("{\"vexarchive\": 1, \"entries\": [{\"path\": \"a.txt\", \"data\": \"eA==\"}]}")
      << QStringLiteral("holds no workspace");
  // The only workspace is in an entry that is refused for its path, so the result is the same as
  // for an archive without one.
  QTest::newRow("workspace only outside")
      << QByteArray(
             "{\"vexarchive\": 1, \"entries\": [{\"path\": \"../workspace.vxw\", \"data\": \"eA==\"}]}")
      << QStringLiteral("holds no workspace");
}

void TestDovModelFiles::unreadableTemplates()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QString, reasonPart);
  const QString path = tempPath(QStringLiteral("bad.vxwt"));
  QVERIFY(writeAll(path, bytes));
  // The document has no delegate here, so opening a template must cope without one and report
  // through the returned pair alone.
  DovSuperDoc doc(nullptr);
  const auto [workspace, issue] = doc.openTemplate(path);
  QVERIFY(workspace.isEmpty());
  QVERIFY2(issue.contains(reasonPart), qPrintable(issue));
  // A failed open leaves no template state, so the document can go on being used as an ordinary
  // one.
  QVERIFY(!doc.templateDoc());
  QVERIFY(!doc.runOnlyTemplate);
}

// Opening takes two steps: openTemplate extracts the archive and returns the path of the workspace
// inside, and a WorkspaceLoader then reads that file into the document. The test follows the
// caches through both steps, and then checks that loading something else ends the template.
void TestDovModelFiles::templateOpensWithItsCaches()
{
  const QString archive = writeArchive(QStringLiteral("roads.vxwt"),
                                       {{QStringLiteral("workspace.vxw"), templateWorkspace(false, true)},
                                        {QStringLiteral("caches/port-a.vxs"), QByteArray("cache A")},
                                        {QStringLiteral("thumbnail.png"), QByteArray("png")}});
  Loaded l = load(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  DovSuperDoc* doc = l.doc.get();
  QVERIFY(!doc->isTemplate());
  const auto [workspace, issue] = doc->openTemplate(archive);
  QVERIFY2(!workspace.isEmpty(), qPrintable(issue));
  QVERIFY(issue.isEmpty());
  QVERIFY(!doc->runOnlyTemplate);
  QVERIFY(workspace.endsWith(QStringLiteral("/workspace.vxw")));
  // The temporary folder is made canonical before the comparison because it can itself be reached
  // through a link, and the returned path is a resolved one.
  QVERIFY(workspace.startsWith(QFileInfo(platform::seams::Folders::tempFolder()).canonicalFilePath()));

  WorkspaceLoader loader(doc, workspace);
  QVERIFY2(loader.loadFile(true, true, -1), qPrintable(loader.errorText()));
  QVERIFY(doc->isTemplate());
  QCOMPARE(doc->templateDoc()->folder, QFileInfo(workspace).absolutePath());
  QCOMPARE(doc->templateDoc()->properties.value(QStringLiteral("TEMPLATE_NAME")), QStringLiteral("Roads"));
  // The cache information comes from the CACHES element of the loaded workspace. It holds names
  // only; the files are copied by the separate call further down.
  const std::optional<DovFeatureCacheInfo> info = doc->featureCacheManager->loadCacheInfo();
  QVERIFY(info);
  QCOMPARE(info->vxsVersion, 1);
  QCOMPARE(info->folder, QStringLiteral("caches"));
  QCOMPARE(info->portFiles.value(QStringLiteral("port-a")), QStringLiteral("port-a.vxs"));

  // Caches are copied by plain file name only.
  doc->featureCacheManager->updateCacheFilesFromTemplate(*info);
  const QString cacheFolder = doc->featureCacheManager->cacheFolder();
  QCOMPARE(readAll(cacheFolder + QStringLiteral("/port-a.vxs")), QByteArray("cache A"));
  // The item port-b names "../escape.vxs", which from the cache folder would end up one level
  // above it. That place must stay empty.
  QVERIFY(!QFile::exists(QFileInfo(cacheFolder).absolutePath() + QStringLiteral("/escape.vxs")));

  // Loading another workspace, or a new document, ends the template.
  WorkspaceLoader other(doc, QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  QVERIFY(other.loadFile(true, true, 0));
  QVERIFY(!doc->isTemplate());
  // Without this the next workspace would be offered the cache files of a template it has nothing
  // to do with.
  QVERIFY(!doc->featureCacheManager->loadCacheInfo());
}

// A run-only template can be opened as an archive but not loaded for editing. openTemplate
// succeeds and sets the flag, and the loader then refuses the file and leaves the open document as
// it was.
void TestDovModelFiles::runOnlyTemplateIsNotLoaded()
{
  const QString archive =
      writeArchive(QStringLiteral("plan.vxwt"), {{QStringLiteral("workspace.vxw"), templateWorkspace(true)},
                                                 {QStringLiteral("notes.txt"), QByteArray("notes")}});
  Loaded l = load(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  DovSuperDoc* doc = l.doc.get();
  const QString before = dovDump(*doc->mainDocument());
  const auto [workspace, issue] = doc->openTemplate(archive);
  QVERIFY(!workspace.isEmpty());
  QVERIFY(doc->runOnlyTemplate);
  WorkspaceLoader loader(doc, workspace);
  QVERIFY(!loader.loadFile(true, true, -1));
  QVERIFY(loader.errorText().contains(QStringLiteral("run-only")));
  QCOMPARE(dovDump(*doc->mainDocument()), before);
  QVERIFY(!doc->isTemplate());
  // The refusal is an expected answer for such a template, not a fault, so it must not appear in
  // the log as an error.
  QVERIFY(l.delegate->calls(QStringLiteral("logError")).isEmpty());

  // Its contents go to the chosen folder.
  QStringList refused;
  const QString chosen = tempPath(QStringLiteral("plan"));
  // The run-only mark stops only the loading. All the files, the workspace among them, can still
  // be unpacked into a folder of the user's choice.
  QCOMPARE(DovTemplateDoc::extractArchive(archive, chosen, &refused, nullptr), 2);
  QVERIFY(refused.isEmpty());
  QCOMPARE(readAll(chosen + QStringLiteral("/notes.txt")), QByteArray("notes"));
}

// Runs a complete save as template with caches, an extra file and publishing, reads the archive
// back entry by entry, and opens the result as a template again.
void TestDovModelFiles::saveAsTemplateWritesTheArchive()
{
  Loaded l = load(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  DovSuperDoc* doc = l.doc.get();
  const QString cacheFolder = doc->featureCacheManager->cacheFolder();
  // A cache file is placed by hand, because nothing is run in this test that would make one. Its
  // base name is what later appears as the key port-z.
  QVERIFY(writeAll(cacheFolder + QStringLiteral("/port-z.vxs"), "cache Z"));
  QVERIFY(writeAll(tempPath(QStringLiteral("extra/readme.txt")), "read me"));

  ScriptedTemplateController controller;
  controller.path = tempPath(QStringLiteral("out/roads.vxwt"));
  QDir().mkpath(QFileInfo(controller.path).absolutePath());
  controller.properties = {{QStringLiteral("RUN_ONLY"), QStringLiteral("false")},
                           {QStringLiteral("TEMPLATE_NAME"), QStringLiteral("Roads")}};
  controller.files = {tempPath(QStringLiteral("extra/readme.txt"))};
  controller.caches = true;
  controller.publish = true;
  // Taken before the template is written, to compare with a save made after it. Template
  // properties or cache entries that leaked into the open document would show up as a difference.
  const QByteArray workspaceBefore = saveBytes(doc, QStringLiteral("before.vxw"));
  doc->fileSaveAsTemplate(controller);
  // The order matters: the question comes first, as it may cancel everything, and publishing comes
  // last, when there is an archive to publish.
  QCOMPARE(controller.calls, (QStringList{QStringLiteral("ask"), QStringLiteral("apply"),
                                          QStringLiteral("thumbnail"), QStringLiteral("publish")}));
  QVERIFY(controller.suggested.endsWith(QStringLiteral(".vxwt")));
  // Exactly one notification, carrying the path of the template.
  QCOMPARE(l.delegate->calls(QStringLiteral("notifySaved")),
           QStringList{QStringLiteral("notifySaved %1 true").arg(controller.path)});

  VEXArchive archive{VEXFile(controller.path)};
  QVERIFY(archive.isReadable());
  QStringList entries = archive.entryPaths();
  entries.sort();
  // Extra files go to the top of the archive by their plain name: extra/readme.txt becomes
  // readme.txt, without the folder it came from.
  QCOMPARE(entries, (QStringList{QStringLiteral("caches/port-z.vxs"), QStringLiteral("readme.txt"),
                                 QStringLiteral("thumbnail.png"), QStringLiteral("workspace.vxw")}));
  const QByteArray inner = archive.entryData(QStringLiteral("workspace.vxw"));
  QVERIFY(inner.contains("IS_TEMPLATE=\"true\""));
  QVERIFY(inner.contains("<PROPERTY NAME=\"TEMPLATE_NAME\" VALUE=\"Roads\"/>"));
  QVERIFY(inner.contains("<ITEM KEY=\"port-z\" VALUE=\"port-z.vxs\"/>"));
  // The workspace itself is not changed by writing a template.
  QCOMPARE(saveBytes(doc, QStringLiteral("after.vxw")), workspaceBefore);

  // The written template opens again, with its properties offered next time.
  DovSuperDoc reopened(nullptr);
  const auto [workspace, issue] = reopened.openTemplate(controller.path);
  QVERIFY2(!workspace.isEmpty(), qPrintable(issue));
  WorkspaceLoader loader(&reopened, workspace);
  QVERIFY2(loader.loadFile(true, true, -1), qPrintable(loader.errorText()));
  QCOMPARE(dovDump(*reopened.mainDocument()), dovDump(*doc->mainDocument()));
  // The value is read straight from the returned optional, so this line needs the CACHES element
  // to have been loaded.
  QCOMPARE(reopened.featureCacheManager->loadCacheInfo()->portFiles.value(QStringLiteral("port-z")),
           QStringLiteral("port-z.vxs"));
  ScriptedTemplateController second;
  // Answering no is enough here: only the question is of interest, since it carries the properties
  // kept from the opened template.
  second.accept = false;
  reopened.fileSaveAsTemplate(second);
  QCOMPARE(second.offeredProperties.value(QStringLiteral("TEMPLATE_NAME")), QStringLiteral("Roads"));
}

// The two ways a template is not written. Cancelling is silent and leaves no trace. A file that
// cannot be added is an error, which must name the file, show exactly one message, leave no
// archive behind and send no saved notification.
void TestDovModelFiles::saveAsTemplateCancelledOrFailing()
{
  Loaded l = load(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  ScriptedTemplateController cancelled;
  cancelled.accept = false;
  cancelled.path = tempPath(QStringLiteral("never.vxwt"));
  l.doc->fileSaveAsTemplate(cancelled);
  QCOMPARE(cancelled.calls, QStringList{QStringLiteral("ask")});
  QVERIFY(!QFile::exists(cancelled.path));

  ScriptedTemplateController missing;
  missing.path = tempPath(QStringLiteral("missing.vxwt"));
  missing.files = {tempPath(QStringLiteral("no-such-file.txt"))};
  l.doc->fileSaveAsTemplate(missing);
  QVERIFY(!QFile::exists(missing.path));
  QVERIFY(l.doc->lastError().contains(QStringLiteral("no-such-file.txt")));
  QCOMPARE(l.delegate->calls(QStringLiteral("showErrorMessage")).size(), 1);
  QVERIFY(l.delegate->calls(QStringLiteral("notifySaved")).isEmpty());
}

// Each row gives the place of a parameter, its GUI line and its value. The test uses the same
// parameter name for all rows of one place, so SOURCE_PASS is also used in the row for a text
// parameter. Only the type in the GUI line and a non-empty value may decide.
void TestDovModelFiles::embeddedPasswords_data()
{
  QTest::addColumn<QString>("where");
  QTest::addColumn<QString>("guiLine");
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("expected");
  QTest::newRow("user parameter with a password") << "user"
                                                  << "GUI PASSWORD DB_PASS Password:"
                                                  << "secret" << true;
  QTest::newRow("empty password") << "user"
                                  << "GUI PASSWORD DB_PASS Password:"
                                  << "" << false;
  QTest::newRow("optional confirmed password") << "user"
                                               << "GUI OPTIONAL PASSWORD_CONFIRM P Password:"
                                               << "x" << true;
  QTest::newRow("text parameter") << "user"
                                  << "GUI TEXT NAME Name:"
                                  << "secret" << false;
  QTest::newRow("document setting") << "setting"
                                    << "GUI PASSWORD SETTING_PASS Password:"
                                    << "s" << true;
  QTest::newRow("dataset parameter") << "dataset"
                                     << "GUI PASSWORD SOURCE_PASS Password:"
                                     << "s" << true;
  QTest::newRow("dataset text parameter") << "dataset"
                                          << "GUI TEXT SOURCE_NAME Name:"
                                          << "s" << false;
}

void TestDovModelFiles::embeddedPasswords()
{
  QFETCH(QString, where);
  QFETCH(QString, guiLine);
  QFETCH(QString, value);
  QFETCH(bool, expected);
  auto doc = examples::sampleWorkspace();
  // The sample must have no passwords to begin with, or the rows that expect true would pass
  // without the parameter added below.
  QVERIFY(!doc->hasEmbeddedPasswords());
  DovMainDoc* main = doc->mainDocument();
  if (where == QLatin1String("user")) {
    main->globalParameterMgr()->addGlobalParameter(QStringLiteral("DB_PASS"), guiLine, value, 1);
  } else if (where == QLatin1String("setting")) {
    // The definition has to be set as well as the value: a setting is known to be a password only
    // by the GUI line of its definition.
    main->setSettingDefinition(QStringLiteral("SETTING_PASS"), guiLine, QString());
    main->setParameterValue(QStringLiteral("SETTING_PASS"), value, false);
  } else {
    DatasetMgr* d = main->datasets().first();
    d->parameters.append({QStringLiteral("SOURCE_PASS"), guiLine, value, QString()});
  }
  QCOMPARE(doc->hasEmbeddedPasswords(), expected);
}

// Writes the workspace as JSON in both layouts through the same saver. Each element becomes an
// object with its name under "tag", its attributes as further keys and the elements inside it in
// the array "children".
void TestDovModelFiles::jsonMirror()
{
  auto doc = examples::sampleWorkspace();
  QByteArray json;
  QBuffer buffer(&json);
  JSONComponentWriter writer(&buffer, doc->documentType(), false);
  DovSuperDocSaver saver(doc.get(), &writer, false);
  QVERIFY(saver.saveAll());
  QJsonParseError error;
  const QJsonObject root = QJsonDocument::fromJson(json, &error).object();
  QCOMPARE(error.error, QJsonParseError::NoError);
  QCOMPARE(root.value(QStringLiteral("tag")).toString(), QStringLiteral("WORKSPACE"));
  // Attributes stay strings as in the XML form, so a number like this one must be read with
  // toString; toInt on a JSON string would give the default value.
  QCOMPARE(root.value(QStringLiteral("FORMAT_VERSION")).toString(), QStringLiteral("1"));
  QVERIFY(json.contains("\n  \"children\"")); // indentation 2
  const QJsonArray children = root.value(QStringLiteral("children")).toArray();
  QStringList tags;
  for (const QJsonValue& c : children)
    tags << c.toObject().value(QStringLiteral("tag")).toString();
  QCOMPARE(tags, (QStringList{QStringLiteral("DOCUMENT_SETTINGS"), QStringLiteral("DOCUMENT"),
                              QStringLiteral("SUBDOCUMENTS")}));

  QByteArray compact;
  QBuffer compactBuffer(&compact);
  JSONComponentWriter compactWriter(&compactBuffer, doc->documentType(), true);
  QVERIFY(DovSuperDocSaver(doc.get(), &compactWriter, false).saveAll());
  // Line breaks inside values are escaped in JSON, so a raw one could only come from the layout.
  QVERIFY(!compact.contains('\n'));
  // Parsed objects are compared, so indentation and the order of keys do not count, only the
  // content.
  QCOMPARE(QJsonDocument::fromJson(compact).object(), root);
}

// Merges the dataset of one workspace into another that is already open. The first argument of
// loadDataset chooses between a reader (true) and a writer (false).
void TestDovModelFiles::datasetOfAGeneratedWorkspaceIsMerged()
{
  // What the engine worker writes: a workspace with one reader dataset.
  DovModelBuilder generated;
  generated.reader(QStringLiteral("CSV"), QStringLiteral("parcels"), {{"PARCEL_ID", "vex_int32"}}, {},
                   QPointF(), QStringLiteral("/data/parcels.csv"));
  const QString path = tempPath(QStringLiteral("generated.vxw"));
  QVERIFY(WorkspaceSaver(generated.superDoc(), path, false, false, QString()).saveAll(true, true));

  auto doc = examples::sampleWorkspace();
  DovMainDoc* main = doc->mainDocument();
  const int datasetsBefore = main->datasets().size();
  const int objectsBefore = main->getAllObjects().size();
  WorkspaceLoader loader(doc.get(), path);
  QVERIFY2(loader.loadDataset(true, QString(), true), qPrintable(loader.errorText()));
  QCOMPARE(main->datasets().size(), datasetsBefore + 1);
  // One feature type was generated, so exactly one object may be added beside the dataset. More
  // would mean that other parts of the generated file were merged too.
  QCOMPARE(main->getAllObjects().size(), objectsBefore + 1);
  // The merged dataset is appended at the end, which is why last() finds it.
  QCOMPARE(main->datasets().last()->format, QStringLiteral("CSV"));

  // A writer asked of a reader-only workspace: refused, nothing added.
  WorkspaceLoader writerLoader(doc.get(), path);
  // The same file is used again, so the refusal can only come from asking for a kind of dataset
  // that it does not hold.
  QVERIFY(!writerLoader.loadDataset(false, QString(), true));
  QVERIFY(writerLoader.errorText().contains(QStringLiteral("not one")));
  QCOMPARE(main->datasets().size(), datasetsBefore + 1);
}

void TestDovModelFiles::customTransformerContainerRoundTrip_data()
{
  QTest::addColumn<int>("loadOption");
  QTest::addColumn<int>("loadedVersion");
  QTest::newRow("newest") << 0 << 2;
  QTest::newRow("version 1") << 1 << 1;
}

// A container holds several versions of one transformer, and only one of them is loaded into the
// document. The test checks that saving rewrites this version, keeps the others and the unknown
// header keys as they were, and gives the same bytes when repeated.
void TestDovModelFiles::customTransformerContainerRoundTrip()
{
  QFETCH(int, loadOption);
  QFETCH(int, loadedVersion);
  // A fixed time, so that anything stamped into the file is the same in both saves and the byte
  // comparison at the end can hold.
  DovModelTestHooks::setClock([] { return QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)); });
  const ui::xform::def::VxtFile original = readContainer(kCustomFixture);
  // The expectations below rest on the fixture holding version 2 first and version 1 after it.
  QCOMPARE(versionNumbers(original), (QList<int>{2, 1}));

  Loaded first = load(customCopy(QStringLiteral("MyCustom.vxt")), loadOption);
  QVERIFY2(first.ok, qPrintable(first.error));
  QCOMPARE(first.doc->documentType(), int(DovSuperDoc::CustomTransformerType));
  QCOMPARE(first.doc->customTransformerName(), QStringLiteral("MyCustom"));
  QCOMPARE(first.doc->versionCount, 2);
  QVERIFY(first.doc->linkedTransformerVersionPending);
  DovDoc* primary = first.doc->primaryDocument();
  QCOMPARE(primary->parameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"), 0),
           QString::number(loadedVersion));
  DovSubDoc* definition = first.doc->subDocument(QStringLiteral("MyCustom"));
  QVERIFY(definition);
  // The two versions differ in the number of nodes, 2 in version 2 and 1 in version 1. This shows
  // that the body of the chosen version was loaded and not merely its number.
  QCOMPARE(definition->subDocNodes(false, true).size(), loadedVersion == 2 ? 2 : 1);

  const QString once = tempPath(QStringLiteral("once.vxt"));
  QVERIFY2(first.doc->saveContent(once), qPrintable(first.doc->lastError()));
  QCOMPARE(first.delegate->calls(QStringLiteral("notifySaved")).size(), 1);
  QVERIFY(ui::xform::def::isVxtFile(once));
  const ui::xform::def::VxtFile written = readContainer(once);
  QCOMPARE(written.name, QStringLiteral("MyCustom"));
  QCOMPARE(versionNumbers(written), (QList<int>{2, 1}));
  // Header keys the model does not hold come back from the loaded file.
  QCOMPARE(written.header.value(QStringLiteral("ALIASES")), QStringLiteral("MyAlias"));
  QCOMPARE(written.header.value(QStringLiteral("CATEGORY")), QStringLiteral("Filters"));
  QCOMPARE(written.header.value(QStringLiteral("TITLE")), QStringLiteral("MyCustom"));
  // With version 1 loaded, the first pass sees version 2, compares it as a whole and goes on; the
  // second pass sees version 1 and compares it field by field. With version 2 loaded it is the
  // other way round.
  for (int i = 0; i < 2; ++i) {
    const auto& before = original.versions[i];
    const auto& after = written.versions[i];
    if (before.number != loadedVersion) {
      QCOMPARE(after, before); // the other version is kept as it was
      continue;
    }
    QCOMPARE(after.text, before.text);
    QCOMPARE(after.inputs, before.inputs);
    QCOMPARE(after.outputs, before.outputs);
    QCOMPARE(after.parameterLines, before.parameterLines);
    QCOMPARE(after.macros, before.macros);
    // The body of the loaded version is written anew by the model, so its bytes may differ from
    // the fixture. Only its header line, its document type and its version number are checked.
    QVERIFY(after.workspace.startsWith("VXW0001\n"));
    QVERIFY(
        after.workspace.contains(QStringLiteral(" TYPE=\"3\" VERSION=\"%1\"").arg(loadedVersion).toUtf8()));
  }

  // Written, loaded and written again: the same bytes.
  Loaded second = load(once, loadOption);
  QVERIFY2(second.ok, qPrintable(second.error));
  const QString twice = tempPath(QStringLiteral("twice.vxt"));
  QVERIFY2(second.doc->saveContent(twice), qPrintable(second.doc->lastError()));
  QCOMPARE(readAll(twice), readAll(once));
}

// Plays the application's part when the user asks for a new version: it hands the model the bytes
// of the old container and raises the version number. The save then puts the new version in front
// of all those found in the old bytes.
void TestDovModelFiles::newVersionGoesInFront()
{
  const QString path = customCopy(QStringLiteral("MyCustom.vxt"));
  Loaded l = load(path);
  QVERIFY2(l.ok, qPrintable(l.error));
  // The application's "new version" answer: the old file and the next number.
  l.doc->linkedTransformerOriginal = readAll(path);
  l.doc->primaryDocument()->setParameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"),
                                              QStringLiteral("3"), false);
  QVERIFY2(l.doc->saveContent(path), qPrintable(l.doc->lastError()));
  // The old bytes are dropped after a successful save. If they stayed, the next plain save would
  // still be treated as the start of a new version.
  QVERIFY(l.doc->linkedTransformerOriginal.isEmpty());
  const ui::xform::def::VxtFile original = readContainer(kCustomFixture);
  const ui::xform::def::VxtFile written = readContainer(path);
  QCOMPARE(versionNumbers(written), (QList<int>{3, 2, 1}));
  QCOMPARE(written.versions[0].outputs, original.versions[0].outputs);
  // The earlier versions move back by one place and are otherwise unchanged: index 1 now holds
  // what was at index 0.
  QCOMPARE(written.versions[1], original.versions[0]);
  QCOMPARE(written.versions[2], original.versions[1]);
  // The next plain save rewrites version 3 in place.
  QVERIFY(l.doc->saveContent(path));
  QCOMPARE(versionNumbers(readContainer(path)), (QList<int>{3, 2, 1}));
}

void TestDovModelFiles::damagedContainersAreRefused_data()
{
  // All rows are made from the fixture by cutting or replacing text. The replacements need its
  // exact spelling and spacing; where nothing matches, the bytes stay good and the row fails
  // because the load succeeds.
  const QByteArray good = readAll(kCustomFixture);
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<int>("loadOption");
  QTest::addColumn<QString>("expected"); // part of the error text
  // Everything from the first END_VERSION on is removed, so the first version is opened but never
  // closed.
  QTest::newRow("truncated") << good.left(good.indexOf("END_VERSION")) << 0 << QStringLiteral("not closed");
  QTest::newRow("newer container") << QByteArray(good).replace("#! VXT 1", "#! VXT 2") << 0
                                   << QStringLiteral("newer version");
  // The container itself is sound; the row asks for a version that is not among its 2 and 1.
  QTest::newRow("no such version") << good << 7 << QStringLiteral("no version 7");
  // Only the workspace text inside the container is broken. The container around it still parses,
  // so the error has to come from the loader that reads the body.
  QTest::newRow("damaged body") << QByteArray(good).replace("</SUBDOCUMENT_IOS>\n      </SUBDOCUMENT>", "")
                                << 0 << QStringLiteral("damaged");
  QTest::newRow("body is a workspace")
      << QByteArray(good).replace("TYPE=\"3\" VERSION=\"2\"", "TYPE=\"0\" VERSION=\"2\"") << 0
      << QStringLiteral("not a custom transformer");
  QByteArray noBody = good;
  // Removes the first body with both of its marker lines. The length runs from the begin marker to
  // the end of the end marker: with begin at 100 and the end marker at 500, its 16 bytes included,
  // that is 500 + 16 - 100 = 416 bytes.
  const int begin = int(noBody.indexOf("  WORKSPACE_BEGIN"));
  const QByteArray end = "  WORKSPACE_END\n";
  noBody.remove(begin, int(noBody.indexOf(end)) + end.size() - begin);
  QTest::newRow("version without body") << noBody << 0 << QStringLiteral("Not a workspace file");
}

void TestDovModelFiles::damagedContainersAreRefused()
{
  QFETCH(QByteArray, bytes);
  QFETCH(int, loadOption);
  QFETCH(QString, expected);
  const QString path = tempPath(QStringLiteral("damaged.vxt"));
  QVERIFY(writeAll(path, bytes));
  Loaded l = load(path, loadOption);
  QVERIFY(!l.ok);
  QVERIFY(!l.error.isEmpty());
  QVERIFY2(l.error.contains(expected), qPrintable(l.error));
  // The document keeps its earlier (empty) content and stays a workspace.
  QCOMPARE(l.doc->documentType(), int(DovSuperDoc::WorkspaceType));
  QVERIFY(l.doc->mainDocument());
  QVERIFY(!l.doc->linkedTransformerVersionPending);
}

void TestDovModelFiles::failedContainerSaveKeepsTheOldFile_data()
{
  QTest::addColumn<QString>("failure");
  QTest::newRow("write fails") << QStringLiteral("hook");
  QTest::newRow("password in the clear") << QStringLiteral("password");
}

// Both rows save over the loaded file itself, so a writer that truncated the target before it was
// sure of success would lose the user's only copy. After the failure the file and the document
// must be as they were.
void TestDovModelFiles::failedContainerSaveKeepsTheOldFile()
{
  QFETCH(QString, failure);
  const QString path = customCopy(QStringLiteral("MyCustom.vxt"));
  const QByteArray before = readAll(path);
  Loaded l = load(path);
  QVERIFY2(l.ok, qPrintable(l.error));
  DovDoc* primary = l.doc->primaryDocument();
  if (failure == QLatin1String("hook")) {
    // Makes the next save fail, so the load has to be finished before this line.
    DovModelTestHooks::failNextSave(QStringLiteral("The disk is full"));
  } else {
    // Only the sealed form of a password may be written.
    primary->setParameterValue(QStringLiteral("PASSWORD"), QStringLiteral("secret"), false);
  }
  QVERIFY(!l.doc->saveContent(path));
  QVERIFY(!l.doc->lastError().isEmpty());
  // The message may be shown or logged, so it must not repeat the password it complains about.
  QVERIFY(!l.doc->lastError().contains(QStringLiteral("secret")));
  QCOMPARE(readAll(path), before);
  // The date of the last save may be kept in the document only once the save has worked; here it
  // never did, so it is still empty.
  QVERIFY(primary->parameterValue(QStringLiteral("LAST_SAVE_DATE"), 0).isEmpty());
  QVERIFY(l.delegate->calls(QStringLiteral("notifySaved")).isEmpty());
}

// Loads a protected container once without an answer and once with the right one, then saves and
// reopens it to show that the protection is not lost on the way.
void TestDovModelFiles::protectedContainerAsksForItsPassword()
{
  // The password sits only in the container's header, not in the body.
  DovModelTestHooks::setPasswordCipher(
      [](const QString& plain) {
        return QStringLiteral("vexsealed:") + QString::fromLatin1(plain.toUtf8().toBase64());
      },
      [](const QString& sealed) {
        // mid(10) skips the ten characters of the prefix "vexsealed:" that the sealing function
        // puts in front, so the two functions undo each other. A change to the prefix needs a
        // change to this number.
        return QString::fromUtf8(QByteArray::fromBase64(sealed.mid(10).toLatin1()));
      });
  const QString path = tempPath(QStringLiteral("Locked.vxt"));
  QVERIFY(writeAll(
      path, readAll(kCustomFixture).replace("#! PASSWORD=\"\"", "#! PASSWORD=\"vexsealed:c2VjcmV0\"")));

  // No answer: nothing is loaded.
  Loaded refused = load(path);
  QVERIFY(!refused.ok);
  QCOMPARE(refused.error, QStringLiteral("Incorrect password"));
  QCOMPARE(refused.doc->documentType(), int(DovSuperDoc::WorkspaceType));
  // An unanswered question ends in the same state as any other refused container: still a
  // workspace, with nothing pending.
  QVERIFY(!refused.doc->linkedTransformerVersionPending);

  auto* delegate = new RecordingDelegate;
  DovSuperDoc doc(delegate);
  delegate->setParent(&doc);
  // The scripted answer has to be in place before loadFile, which asks the question while it runs.
  delegate->script(QStringLiteral("askPassword"), QVariantList{QStringLiteral("secret")});
  WorkspaceLoader loader(&doc, path);
  QVERIFY2(loader.loadFile(true, true, 0), qPrintable(loader.errorText()));
  QCOMPARE(delegate->calls(QStringLiteral("askPassword")).size(), 1);
  // The document keeps the sealed form, not the answer that was typed. This is also the form that
  // a save accepts, as failedContainerSaveKeepsTheOldFile shows for a plain one.
  QCOMPARE(doc.primaryDocument()->parameterValue(QStringLiteral("PASSWORD"), 0),
           QStringLiteral("vexsealed:c2VjcmV0"));
  // Saved and opened again: still protected, asked once more.
  const QString again = tempPath(QStringLiteral("LockedAgain.vxt"));
  QVERIFY2(doc.saveContent(again), qPrintable(doc.lastError()));
  QCOMPARE(readContainer(again).header.value(QStringLiteral("PASSWORD")),
           QStringLiteral("vexsealed:c2VjcmV0"));
  // Looks through the whole file rather than just the header, since the password could also have
  // slipped into the workspace body.
  QVERIFY(!readAll(again).contains("secret"));
  // load makes a fresh delegate without a scripted answer, so this open is refused again, and the
  // count of one belongs to this load alone.
  Loaded reopened = load(again);
  QVERIFY(!reopened.ok);
  QCOMPARE(reopened.delegate->calls(QStringLiteral("askPassword")).size(), 1);
}

// The guiless form runs the tests under a QCoreApplication, so they need no display. The include
// that follows brings in the moc output, which is needed because the Q_OBJECT class is defined in
// a source file and not in a header.
QTEST_GUILESS_MAIN(TestDovModelFiles)
#include "tst_dovmodelfiles.moc"
