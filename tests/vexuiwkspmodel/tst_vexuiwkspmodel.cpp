// Tests of the workspace model's document shell: file round trips, damaged
// files, save failures, the stack's modified flag, the delegate's defaults.

#include "dovdocappnotifier.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovrecovery.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"
#include "transformermgr.h"
#include "vexformat.h"
#include "vxwcomponentreader.h"

#include "seams/calls.h"
#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {
// A file that can't be opened gives the same empty array as an empty file. The tests therefore
// assert that a save succeeded before they compare bytes.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates, so earlier content is replaced. A short write counts as failure, and the
// file is closed when f goes out of scope.
bool writeAll(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Only joins the strings and creates no folders. The missing-folder case in
// saveFailureKeepsExistingFile depends on that.
QString tempPath(const QString& name)
{
  return platform::seams::Folders::tempFolder() + QLatin1Char('/') + name;
}

// An operation that sets one document setting; old value back on undo.
class SetSettingOperation : public DovSuperDocOperation
{
public:
  // Nothing changes on construction. The setting is written when the operation is executed through
  // the stack, which calls redo().
  SetSettingOperation(DovSuperDoc* doc, QString name, QString value)
      : DovSuperDocOperation(doc), m_name(std::move(name)), m_value(std::move(value))
  {}
  void redo() override
  {
    DovDoc* doc = superDoc()->primaryDocument();
    // The old value has to be read before the write below. It is read again on each redo, so
    // undo() returns to whatever stood there just before the latest redo.
    m_old = doc->parameterValue(m_name, 0);
    // Setting TITLE to "A" when it is already "A" flags the operation as no change, and the stack
    // then leaves it out of its entries.
    setNoChange(m_old == m_value);
    doc->setParameterValue(m_name, m_value, true);
  }
  void undo() override { superDoc()->primaryDocument()->setParameterValue(m_name, m_old, true); }

private:
  QString m_name, m_value, m_old;
};

// Holds a document together with a delegate that records the calls made to it. The test owns both.
// The delegate is declared first because the initializer of doc uses it.
struct Fixture
{
  RecordingDelegate* delegate = new RecordingDelegate;
  std::unique_ptr<DovSuperDoc> doc{new DovSuperDoc(delegate)};
  ~Fixture()
  {
    // The document keeps a pointer to the delegate, so it must go first. Left to the automatic
    // member destruction, doc would be destroyed after this body, when the delegate is already
    // deleted.
    doc.reset();
    delete delegate;
  }
};
} // namespace

// Qt Test runs each private slot as a test. A slot with the suffix _data only supplies rows for
// the test of the same name, and init() and cleanup() wrap every single row, so rows don't share a
// Fixture.
class TestWorkspaceModel : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void newSuperDocumentStartsWithOneMainDocument();
  void saveAndReloadKeepsSettingsAndParameters_data();
  void saveAndReloadKeepsSettingsAndParameters();
  void damagedFileLeavesDocumentUnchanged_data();
  void damagedFileLeavesDocumentUnchanged();
  void saveFailureKeepsExistingFile();
  void notifySavedOnlyForTheKindsOwnSuffix_data();
  void notifySavedOnlyForTheKindsOwnSuffix();
  void passwordProtectedWorkspace();
  void sampleWorkspaceLoads();
  void modifiedFlagFollowsTheStack();
  void delegateDefaults();
  void subDocumentsAreParkedUntilDeleted();
  void parameterReferencesResolve();
  void renameTracking();
  void catalogueLoadsDefinitionsAndReportsBrokenOnes();
};

void TestWorkspaceModel::newSuperDocumentStartsWithOneMainDocument()
{
  Fixture f;
  QVERIFY(f.doc->mainDocument());
  QCOMPARE(f.doc->mainDocument()->title(), QStringLiteral("Main"));
  QCOMPARE(f.doc->documents().size(), 1);
  QCOMPARE(f.doc->primaryDocument(), f.doc->mainDocument());
  QCOMPARE(f.doc->documentType(), 0);
  QCOMPARE(f.doc->delegate(), f.delegate);
  QCOMPARE(f.delegate->superDoc(), f.doc.get());
  QVERIFY(f.doc->mainDocument()->appNotifier());
  // Compares the whole log since construction, so an additional call or another order fails here.
  // The delegate gets its document before it hears of the main document.
  QCOMPARE(f.delegate->calls(),
           (QStringList{"setSuperDoc", "createDocNotifier Main", "notifyDocumentCreated Main"}));
  QCOMPARE(f.doc->workspaceTitle(), QStringLiteral("Untitled"));

  // The workspace title has three sources: a set title wins, then the base name of the path
  // ("roads" from roads.vxw), then "Untitled". The steps below add one source at a time.
  f.doc->setPathName(tempPath("roads.vxw"), true);
  QCOMPARE(f.doc->workspaceTitle(), QStringLiteral("roads"));
  f.doc->setTitle(QStringLiteral("Clip roads"));
  QCOMPARE(f.doc->workspaceTitle(), QStringLiteral("Clip roads"));

  // close empties everything; clear starts again with one main document.
  f.delegate->clearCalls();
  f.doc->close(true);
  QVERIFY(!f.doc->mainDocument());
  QCOMPARE(f.delegate->calls("notifyDocumentClosed").size(), 1);
  // A type other than 0 is set on purpose, so that the check after clear() proves the type was
  // reset and not just left alone.
  f.doc->setDocumentType(DovSuperDoc::EtlToolType);
  f.doc->clear();
  QVERIFY(f.doc->mainDocument());
  QCOMPARE(f.doc->documentType(), 0);
  // The path set near the top of this test must be gone too, or the new document would still be
  // tied to roads.vxw.
  QVERIFY(f.doc->filePath.isEmpty());
}

void TestWorkspaceModel::saveAndReloadKeepsSettingsAndParameters_data()
{
  QTest::addColumn<QString>("value");
  QTest::newRow("plain") << QStringLiteral("roads");
  // A null QString compares equal to an empty one, so this row asks that the text comes back
  // empty, not that it comes back null.
  QTest::newRow("empty") << QString();
  QTest::newRow("non-ascii") << QStringLiteral("Zürich – 東京 ✓ ß");
  // Holds markup, both kinds of quotes, the CDATA end mark and text that already looks escaped.
  // "&lt;" must return as those four characters and not as "<", so escaping and unescaping must
  // each happen exactly once.
  QTest::newRow("xml-special") << QStringLiteral("<a href=\"x\">&amp; 'q' </a> ]]> &lt;");
  // An XML reader turns literal line breaks and tabs in attribute values into blanks and folds CR
  // LF into LF. The row passes only if the writer escapes these characters.
  QTest::newRow("line breaks and tabs") << QStringLiteral("first\nsecond\r\n\tthird");
  QTest::newRow("outer blanks") << QStringLiteral("  padded  ");
  // The reference has to be stored as written. If it were expanded on save, the link to the
  // parameter would be lost.
  QTest::newRow("reference") << QStringLiteral("$(SOURCE_DIR)/roads.lnf");
}

void TestWorkspaceModel::saveAndReloadKeepsSettingsAndParameters()
{
  QFETCH(QString, value);
  Fixture f;
  DovMainDoc* main = f.doc->mainDocument();
  // The same value goes into a setting, a setting definition, several parameter fields and a sub
  // document, so each data row tries every one of these storage places.
  main->setParameterValue(QStringLiteral("DESCRIPTION"), value, false);
  main->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Roads"), false);
  main->setSettingDefinition(QStringLiteral("USAGE"), QStringLiteral("GUI TEXT USAGE Usage:"), value);
  main->setGuid(QStringLiteral("{guid}"));
  main->setZoomScale(75);
  main->setViewPosition(QPointF(-60.5, 120.25));
  main->setPrimaryReader(QStringLiteral("LINEFILE_1"));
  // The group record is added before the parameter that names it in its group field.
  GlobalParameterRecord group;
  group.name = QStringLiteral("GRP");
  group.isGroup = true;
  QVERIFY(main->globalParameterMgr()->addRecord(group));
  GlobalParameterRecord p;
  p.name = QStringLiteral("SOURCE_DIR");
  p.group = QStringLiteral("GRP");
  p.guiLine = QStringLiteral("GUI DIRNAME SOURCE_DIR Source Folder:");
  p.defaultValue = QStringLiteral("data");
  p.value = value;
  p.uid = QStringLiteral("9a1d2c3b-0000-4000-8000-000000000001");
  p.condition = value;
  QVERIFY(main->globalParameterMgr()->addRecord(p));
  GlobalParameterRecord deployment;
  deployment.name = QStringLiteral("SERVER_URL");
  deployment.kind = DeploymentParameterKind;
  deployment.localOverride = value; // an empty override is still an override
  QVERIFY(main->globalParameterMgr()->addRecord(deployment));
  DovSubDoc* sub = f.doc->createSubDocument(QStringLiteral("MyCustom"));
  sub->setParameterValue(QStringLiteral("CATEGORY"), value, false);
  sub->setVisible(false);
  f.doc->bookmarkDocumentOrder = true;
  f.doc->setDoStrictValidation(false);
  f.doc->showHideNodes(4, false);

  const QString path = tempPath("roundtrip.vxw");
  QVERIFY2(f.doc->saveContent(path), qPrintable(f.doc->lastError()));
  QVERIFY(IVXWComponentReader::isValidVXWFile(path));
  QVERIFY(readAll(path).startsWith("VXW0001\n<?xml"));
  // The stamp is read from the document in memory, which shows that a successful save writes it
  // there as well as to the file. The dumps compared further down can therefore match.
  QCOMPARE(main->parameterValue(QStringLiteral("LAST_SAVE_BUILD"), 0), QStringLiteral("24627"));

  // Loads into a second, independent document, so nothing can pass merely because it was still in
  // memory from f.
  Fixture g;
  WorkspaceLoader loader(g.doc.get(), path);
  QVERIFY2(loader.loadFile(true, true, 0), qPrintable(loader.errorText()));
  QCOMPARE(dovDump(*g.doc), dovDump(*f.doc));
  QCOMPARE(g.doc->subDocument(QStringLiteral("MyCustom"))->parameterValue(QStringLiteral("CATEGORY"), 0),
           value);
  QCOMPARE(g.doc->mainDocument()->globalParameterMgr()->records(), main->globalParameterMgr()->records());
  QCOMPARE(g.doc->mainDocument()->persistentKey(), main->persistentKey());
  QCOMPARE(g.doc->buildNumber, 24627);
  // Main appears twice: once from the constructor of g's document and once for the main document
  // that the load builds. The sub document follows its main document.
  QCOMPARE(g.delegate->calls("notifyDocumentCreated"),
           (QStringList{"notifyDocumentCreated Main", "notifyDocumentCreated Main",
                        "notifyDocumentCreated MyCustom"}));

  // Writing the loaded workspace again gives the same bytes.
  const QString first = tempPath("first.vxw");
  const QString second = tempPath("second.vxw");
  // Both documents are written by the saver directly, to new paths. Equal bytes mean that loading
  // lost nothing the writer emits and that the order of the output is stable.
  QVERIFY(WorkspaceSaver(f.doc.get(), first, false, false, QString()).saveAll(true, true));
  QVERIFY(WorkspaceSaver(g.doc.get(), second, false, false, QString()).saveAll(true, true));
  QCOMPARE(readAll(second), readAll(first));
}

void TestWorkspaceModel::damagedFileLeavesDocumentUnchanged_data()
{
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QString>("error");
  // The smallest complete file in this table: the marker line, then a root with one main document.
  // Rows built from it differ in one respect, so the expected error can be put down to that
  // change.
  const QByteArray good = "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<WORKSPACE FORMAT_VERSION=\"1\" TYPE=\"0\" NEXT_ID=\"1\">\n"
                          "  <DOCUMENT TITLE=\"Main\">\n"
                          "    <PROPERTIES><PROPERTY NAME=\"TITLE\" VALUE=\"Other\"/></PROPERTIES>\n"
                          "  </DOCUMENT>\n</WORKSPACE>\n";
  // The last two closing lines take 27 bytes, so cutting 30 also removes the line break and the
  // last two characters of the PROPERTIES end tag. The XML breaks off inside a tag.
  QTest::newRow("truncated") << good.left(good.size() - 30)
                             << QStringLiteral("The workspace file is damaged");
  // The marker "VXW0001" and its line break are 8 bytes. What remains is well-formed XML, so the
  // rejection comes from the missing marker alone.
  QTest::newRow("no first line") << good.mid(8) << QStringLiteral("Not a workspace file");
  QTest::newRow("empty file") << QByteArray() << QStringLiteral("Not a workspace file");
  QTest::newRow("other root") << QByteArray("VXW0001\n<CLIP FORMAT_VERSION=\"1\"/>\n")
                              << QStringLiteral("Not a workspace file");
  // replace() edits in place and good is const, hence the copy. The file is otherwise intact, so
  // the version has to be checked and not just the syntax.
  QTest::newRow("newer format") << QByteArray(good).replace("FORMAT_VERSION=\"1\"", "FORMAT_VERSION=\"2\"")
                                << QStringLiteral("Workspace written by a newer format version");
  // The root element is complete here, so the error shows up only if the loader reads on to the
  // end of the input after the root closes.
  QTest::newRow("garbage after root") << good + "<extra" << QStringLiteral("The workspace file is damaged");
  // Well-formed, with the right marker, root and version. It fails only because of what it lacks,
  // so this takes a check of its own after parsing.
  QTest::newRow("no main document") << QByteArray("VXW0001\n<WORKSPACE FORMAT_VERSION=\"1\" TYPE=\"0\"/>\n")
                                    << QStringLiteral("The workspace file has no main document");
}

void TestWorkspaceModel::damagedFileLeavesDocumentUnchanged()
{
  QFETCH(QByteArray, content);
  QFETCH(QString, error);
  Fixture f;
  // The title differs from the "Other" in the damaged files, so a partly applied load would show
  // in the dump.
  f.doc->mainDocument()->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Mine"), false);
  // Equal dumps would not reveal that the main document had been replaced by an equal one.
  // Pointers held elsewhere must stay valid after a failed load, so the address is compared as
  // well.
  DovMainDoc* mainBefore = f.doc->mainDocument();
  const QString before = dovDump(*f.doc);
  const QString path = tempPath("damaged.vxw");
  QVERIFY(writeAll(path, content));
  f.delegate->clearCalls();

  WorkspaceLoader loader(f.doc.get(), path);
  QVERIFY(!loader.loadFile(true, true, 0));
  // Compares only the start of the text, which leaves room for detail after the fixed message.
  QVERIFY2(loader.errorText().startsWith(error), qPrintable(loader.errorText()));
  QCOMPARE(dovDump(*f.doc), before);
  QCOMPARE(f.doc->mainDocument(), mainBefore);
  QCOMPARE(f.delegate->calls("logError"), QStringList{"logError " + loader.errorText()});
  // Begin and end must balance on the failure path too, or a delegate that tracks running
  // operations would believe one is still open.
  QCOMPARE(f.delegate->calls("beginOperation").size(), 1);
  QCOMPARE(f.delegate->calls("endOperation").size(), 1);
}

void TestWorkspaceModel::saveFailureKeepsExistingFile()
{
  Fixture f;
  const QString path = tempPath("kept.vxw");
  f.doc->mainDocument()->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("First"), false);
  QVERIFY(f.doc->saveContent(path));
  const QByteArray saved = readAll(path);
  const QString savedDate = f.doc->mainDocument()->parameterValue(QStringLiteral("LAST_SAVE_DATE"), 0);
  // Moves the clock so that a stamp from the failed save would differ from savedDate. The last
  // check of this test also needs a known time.
  DovModelTestHooks::setClock([] { return QDateTime(QDate(2030, 1, 2), QTime(3, 4, 5)); });
  f.doc->mainDocument()->setParameterValue(QStringLiteral("TITLE"), QStringLiteral("Second"), false);
  // Taken after the title was changed. A failed save must keep the unsaved edit and not go back to
  // the state on disk.
  const QString before = dovDump(*f.doc);
  f.delegate->clearCalls();

  DovModelTestHooks::failNextSave(QStringLiteral("Disk full"));
  QVERIFY(!f.doc->saveContent(path));
  QCOMPARE(f.doc->lastError(), QStringLiteral("Disk full"));
  QCOMPARE(readAll(path), saved);
  QCOMPARE(dovDump(*f.doc), before); // no save stamp left behind
  QCOMPARE(f.doc->mainDocument()->parameterValue(QStringLiteral("LAST_SAVE_DATE"), 0), savedDate);
  QVERIFY(f.delegate->calls("notifySaved").isEmpty());

  // Unlike failNextSave, this stays in force for the folder until it is changed. It is lifted
  // below because the final save goes to the same folder.
  DovModelTestHooks::failSavesUnder(platform::seams::Folders::tempFolder());
  QVERIFY(!WorkspaceSaver(f.doc.get(), path, false, false, QString()).saveAll(true, false));
  QCOMPARE(readAll(path), saved);
  DovModelTestHooks::failSavesUnder(QString());

  // A real write failure (missing folder) reports the path; nothing changes.
  const QString missing = tempPath("no/such/folder/x.vxw");
  QVERIFY(!f.doc->saveContent(missing));
  QVERIFY(f.doc->lastError().contains(missing));
  // The document's path stays that of the last successful save. It may be held with native
  // separators, so it is converted before the comparison.
  QCOMPARE(QDir::fromNativeSeparators(f.doc->filePath), path);

  // The next save goes through and carries the new stamp.
  QVERIFY(f.doc->saveContent(path));
  // Reads the values from the file and not from the document. The stamp is the fixed clock's time
  // in ISO form.
  QCOMPARE(IVXWComponentReader::headerValue(path, QStringLiteral("LAST_SAVE_DATE")),
           QStringLiteral("2030-01-02T03:04:05"));
  QCOMPARE(IVXWComponentReader::headerValue(path, QStringLiteral("TITLE")), QStringLiteral("Second"));
}

void TestWorkspaceModel::notifySavedOnlyForTheKindsOwnSuffix_data()
{
  QTest::addColumn<int>("type");
  QTest::addColumn<QString>("file");
  QTest::addColumn<bool>("notified");
  // A type has one suffix of its own, matched without regard to case: vds for type 1 and vxw for
  // types 0, 2 and 5. Saving under another suffix still succeeds, but notifySaved is left out.
  QTest::newRow("workspace vxw") << 0 << "a.vxw" << true;
  QTest::newRow("workspace VXW") << 0 << "a.VXW" << true;
  QTest::newRow("workspace as vxt") << 0 << "a.vxt" << false;
  QTest::newRow("etl tool vxw") << 2 << "a.vxw" << true;
  QTest::newRow("custom format vds") << 1 << "a.vds" << true;
  QTest::newRow("custom format vxw") << 1 << "a.vxw" << false;
  QTest::newRow("data virtualization vxw") << 5 << "a.vxw" << true;
}

void TestWorkspaceModel::notifySavedOnlyForTheKindsOwnSuffix()
{
  QFETCH(int, type);
  QFETCH(QString, file);
  QFETCH(bool, notified);
  Fixture f;
  f.doc->setDocumentType(type);
  // Cleared after the type is set, so that only calls made by the save are counted.
  f.delegate->clearCalls();
  const QString path = tempPath(file);
  QVERIFY(f.doc->saveContent(path));
  QCOMPARE(f.delegate->calls("notifySaved").size(), notified ? 1 : 0);
  // The path report doesn't depend on the suffix: it comes once even in the rows where notifySaved
  // is not expected.
  QCOMPARE(f.delegate->calls("notifyFilePathUpdated").size(), 1);
  QVERIFY(f.doc->saveContent(path));
  QCOMPARE(f.delegate->calls("notifyFilePathUpdated").size(), 1); // same path: no second report
}

void TestWorkspaceModel::passwordProtectedWorkspace()
{
  DovModelTestHooks::setPasswordCipher([](QString s) { return "enc:" + s; },
                                       [](QString s) { return s.mid(4); });
  Fixture f;
  // The setting holds the encrypted form, so the file carries that and not the plain text.
  f.doc->mainDocument()->setParameterValue(
      QStringLiteral("PASSWORD"), DovModelTestHooks::encryptPassword(QStringLiteral("secret")), false);
  const QString path = tempPath("protected.vxw");
  QVERIFY(f.doc->saveContent(path));

  Fixture g;
  const QString before = dovDump(*g.doc);
  // Queues one answer, which the first load uses up. The second load therefore finds nothing
  // queued.
  g.delegate->script(QStringLiteral("askPassword"), {QStringLiteral("wrong")});
  WorkspaceLoader wrong(g.doc.get(), path);
  QVERIFY(!wrong.loadFile(true, true, 0));
  QCOMPARE(wrong.errorText(), QStringLiteral("Incorrect password"));
  QCOMPARE(dovDump(*g.doc), before);

  WorkspaceLoader empty(g.doc.get(), path); // no scripted answer: empty password
  QVERIFY(!empty.loadFile(true, true, 0));

  g.delegate->script(QStringLiteral("askPassword"), {QStringLiteral("secret")});
  WorkspaceLoader right(g.doc.get(), path);
  QVERIFY2(right.loadFile(true, true, 0), qPrintable(right.errorText()));
  // Three loads, three questions: a wrong or empty answer ends the load at once, without asking
  // again. A caller who wants a retry has to load anew.
  QCOMPARE(g.delegate->calls("askPassword").size(), 3);
}

void TestWorkspaceModel::sampleWorkspaceLoads()
{
  // The fixture root is joined without a separator, so it must end in one. tempPath() adds its own
  // slash to the temporary folder.
  const QString source = platform::seams::Folders::fixtureRoot() + QStringLiteral("workspaces/sample.vxw");
  const QString path = tempPath("sample.vxw");
  // Works on a copy so that the shared sample stays untouched. QFile::copy refuses to overwrite,
  // so the target must not exist yet.
  QVERIFY(QFile::copy(source, path));
  QVERIFY(IVXWComponentReader::isValidVXWFile(path));
  // The title can be read from the file without loading it into a document.
  QCOMPARE(IVXWComponentReader::headerValue(path, QStringLiteral("TITLE")),
           QStringLiteral("Clip roads to zones"));

  Fixture f;
  DovModelTestHooks::failNextLoad(QStringLiteral("Disk unreadable"));
  WorkspaceLoader failing(f.doc.get(), path);
  QVERIFY(!failing.loadFile(true, true, 0));
  QCOMPARE(failing.errorText(), QStringLiteral("Disk unreadable"));
  QCOMPARE(f.doc->workspaceTitle(), QStringLiteral("Untitled"));

  WorkspaceLoader loader(f.doc.get(), path); // the failure was for one load only
  QVERIFY2(loader.loadFile(true, true, 0), qPrintable(loader.errorText()));
  QVERIFY(f.doc->openDocument(path));
  QCOMPARE(f.doc->workspaceTitle(), QStringLiteral("Clip roads to zones"));
  DovMainDoc* main = f.doc->mainDocument();
  QCOMPARE(main->primaryReader(), QStringLiteral("LINEFILE_1"));
  QCOMPARE(main->globalParameterMgr()->getParameters(UserParameterKind), QStringList{"SOURCE_DIR"});
  QCOMPARE(main->parameterValue(QStringLiteral("DESTINATION"), UnpackResolved), QStringLiteral("data/out"));
  QCOMPARE(f.doc->subDocuments().size(), 1);
  // This log was not cleared, so it covers the failed load, the direct load and openDocument.
  // Together they may report the active document only once.
  QCOMPARE(f.delegate->calls("notifyActiveDocChanged"), QStringList{"notifyActiveDocChanged Main"});
}

void TestWorkspaceModel::modifiedFlagFollowsTheStack()
{
  Fixture f;
  DovSuperDocOperationStack* stack = f.doc->operationStack;
  // Each takeFirst() below removes the signal it checks, so the next call sees a later one.
  // Signals that aren't taken stay in the spy until clear().
  QSignalSpy modified(stack, &DovSuperDocOperationStack::modifiedChanged);
  QSignalSpy canUndo(stack, &DovSuperDocOperationStack::canUndoChanged);
  QSignalSpy canRedo(stack, &DovSuperDocOperationStack::canRedoChanged);
  QVERIFY(!stack->isModified());
  QVERIFY(!stack->canUndo() && !stack->canRedo());

  (new SetSettingOperation(f.doc.get(), "TITLE", "A"))->execute(QStringLiteral("Set A"));
  QVERIFY(stack->isModified());
  QVERIFY(stack->canUndo());
  QCOMPARE(modified.takeFirst().at(0).toBool(), true);
  QCOMPARE(canUndo.takeFirst().at(0).toBool(), true);

  // An operation that changed nothing is not an entry.
  (new SetSettingOperation(f.doc.get(), "TITLE", "A"))->execute(QStringLiteral("Same"));
  QCOMPARE(stack->count(), 1);
  QVERIFY(DovModelTestHooks::calls().contains(QStringLiteral("execute Same not recorded")));

  // Marks the current position as clean: one entry applied. From here on the flag depends on the
  // distance to that position and not on whether an operation ran.
  stack->setModified(false); // saved here
  QVERIFY(!stack->isModified());
  stack->undoLast();
  QVERIFY(stack->isModified());
  QCOMPARE(f.doc->workspaceTitle(), QStringLiteral("Untitled"));
  // The first signal in this spy is the one from the undo. An earlier canRedo(false) from the
  // executes would be taken here instead and fail the check.
  QCOMPARE(canRedo.takeFirst().at(0).toBool(), true);
  stack->redoLast();
  QVERIFY(!stack->isModified()); // back at the clean entry
  QCOMPARE(f.doc->workspaceTitle(), QStringLiteral("A"));

  // Clean is the position after "Set A". This undo steps before it, and "Set B" then replaces "Set
  // A". The stack again has one entry, but a different one, so no position matches the saved state
  // any more.
  stack->undoLast();
  (new SetSettingOperation(f.doc.get(), "TITLE", "B"))->execute(QStringLiteral("Set B"));
  QVERIFY(!stack->canRedo()); // redo branch discarded
  QVERIFY(stack->isModified());
  stack->undoLast();
  QVERIFY(stack->isModified()); // the clean entry went with the redo branch

  stack->setModified(false);
  stack->setModified(true); // marked although the entry is the clean one
  QVERIFY(stack->isModified());

  // Emptied so that the counts below cover reset() alone.
  modified.clear();
  canUndo.clear();
  canRedo.clear();
  stack->reset();
  QVERIFY(!stack->isModified() && !stack->canUndo() && !stack->canRedo());
  QCOMPARE(stack->count(), 0);
  QCOMPARE(modified.size(), 1);
  // "Set B" was already undone, so canUndo was false before the reset. The signal is still
  // expected once: reset() reports the state even where it doesn't change.
  QCOMPARE(canUndo.size(), 1);
  QCOMPARE(canUndo.first().at(0).toBool(), false);
  QCOMPARE(canRedo.first().at(0).toBool(), false);

  // Undo and redo are bracketed by the delegate's begin/end.
  (new SetSettingOperation(f.doc.get(), "TITLE", "C"))->execute(QStringLiteral("Set C"));
  f.delegate->clearCalls();
  stack->undoLast();
  QCOMPARE(f.delegate->calls(), (QStringList{"beginOperation object false", "notifyPropertiesChanged",
                                             "endOperation object false"}));
  // An undone entry stays in the list for redo, so its description can still be read.
  QCOMPARE(stack->item(0)->description, QStringLiteral("Set C"));
}

void TestWorkspaceModel::delegateDefaults()
{
  // The plain base class, without recording. The test owns it and deletes it after the document,
  // in the same order as in Fixture.
  auto* delegate = new DovSuperDocDelegate;
  auto doc = std::make_unique<DovSuperDoc>(delegate);
  QCOMPARE(delegate->superDoc(), doc.get());
  QCOMPARE(delegate->bookmarkBannerMetrics(), (std::pair<int, int>(60, 30)));
  using B = DovObjProps;
  QCOMPARE(delegate->bannerLayout(B::Transformer),
           (QList<B::BannerComponent>{B::ObjectImage, B::Title, B::ParameterButton, B::FeatureCacheButton,
                                      B::ExpandCollapseButton}));
  // The same as for a transformer but without the expand/collapse button.
  QCOMPARE(delegate->bannerLayout(B::RecordNode),
           (QList<B::BannerComponent>{B::ObjectImage, B::Title, B::ParameterButton, B::FeatureCacheButton}));
  QCOMPARE(delegate->bannerLayout(B::Bookmark),
           (QList<B::BannerComponent>{B::ExpandCollapseButton, B::Title}));
  QCOMPARE(delegate->bannerLayout(B::Annotation), QList<B::BannerComponent>{B::Title});
  const ui::core::Colour<int> red = delegate->invalidTooltipColor();
  QCOMPARE(red.toQColor(), QColor(255, 0, 0, 255));
  // With no user interface behind it, the base class answers questions with yes, so work that asks
  // for confirmation goes ahead. Requests that need a host to do something, such as save(), answer
  // false.
  QVERIFY(delegate->askQuestion("q", "", "", ""));
  QVERIFY(delegate->askOkCancel("q", "", ""));
  QVERIFY(delegate->showWarningMessage("w", "", "", "", "", false));
  QVERIFY(delegate->confirmBuildCompatibility(doc.get(), 99999, 24627, "99999"));
  QVERIFY(delegate->isPermanentPath("/x.vxw"));
  QVERIFY(delegate->reportsFlag());
  QVERIFY(!delegate->save());
  QVERIFY(!delegate->readControlFile(nullptr, "x", nullptr, nullptr, nullptr));
  // The empty answer counts as a password like any other, so with this delegate a protected
  // workspace fails to load, as in passwordProtectedWorkspace.
  QCOMPARE(delegate->askPassword("p"), QString());
  QCOMPARE(delegate->stripLinkColorFromHtml("<a>x</a>", true), QStringLiteral("<a>x</a>"));
  QCOMPARE(delegate->currentDocument(), doc->primaryDocument());
  QVERIFY(!delegate->downloadTransformer("X", 1));
  QVERIFY(delegate->connectedServerInfo().first.isEmpty());
  const auto item = delegate->createHistoryItem(nullptr, QStringLiteral("Move"), 3, nullptr);
  QCOMPARE(item->description, QStringLiteral("Move"));
  QCOMPARE(item->number, 3);
  QVERIFY(!item->optionalValue);

  // The delegate passes the call on to its document's stack, with no operation executed.
  delegate->setModified();
  QVERIFY(doc->operationStack->isModified());
  doc->mainDocument()->setParameterValue("TITLE", "T", false);
  delegate->resetSuperDocument();
  QCOMPARE(doc->workspaceTitle(), QStringLiteral("Untitled"));
  QVERIFY(!doc->operationStack->isModified());
  // Closing goes further than the reset before it: no main document is left afterwards.
  QVERIFY(delegate->closeDocument(false));
  QVERIFY(!doc->mainDocument());
  doc.reset();
  delete delegate;

  // A super document made without a delegate still has one.
  DovSuperDoc lone(nullptr);
  QVERIFY(lone.delegate());
  QCOMPARE(lone.delegate()->superDoc(), &lone);
}

void TestWorkspaceModel::subDocumentsAreParkedUntilDeleted()
{
  Fixture f;
  DovSubDoc* a = f.doc->createSubDocument(QStringLiteral("Custom"));
  DovSubDoc* b = f.doc->createSubDocument(QStringLiteral("Custom"));
  QCOMPARE(a->title(), QStringLiteral("Custom"));
  // The first of several equal names stays as it is, and numbering starts at 2. The second
  // "Custom" becomes "Custom_2".
  QCOMPARE(b->title(), QStringLiteral("Custom_2"));
  QCOMPARE(f.doc->document(QStringLiteral("Custom_2")), b);
  QCOMPARE(f.delegate->calls("notifyEmbeddedTransformersChanged").size(), 2);
  f.delegate->clearCalls();
  // Removal takes the document out of the list and tells the delegate, but the object lives on
  // until deleteRemovedDocs(). Code that still holds the pointer can use it until then.
  QVERIFY(f.doc->removeUnreferencedSubDocument(a, true));
  QCOMPARE(f.doc->subDocuments(), QList<DovSubDoc*>{b});
  QCOMPARE(f.delegate->calls("notifyDocumentRemoved"), QStringList{"notifyDocumentRemoved Custom"});
  QCOMPARE(a->title(), QStringLiteral("Custom")); // parked, still alive
  // A parked document is no longer in the list, so a second removal is refused and it can't be
  // parked twice.
  QVERIFY(!f.doc->removeUnreferencedSubDocument(a, true));
  // From here on a is dangling and must not be used. The two documents counted below are the main
  // one and b.
  f.doc->deleteRemovedDocs();
  QCOMPARE(f.doc->documents().size(), 2);
}

void TestWorkspaceModel::parameterReferencesResolve()
{
  Fixture f;
  DovMainDoc* main = f.doc->mainDocument();
  GlobalParameterMgr* mgr = main->globalParameterMgr();
  GlobalParameterRecord root;
  root.name = QStringLiteral("ROOT");
  // Only the default is set and the value stays empty. Resolving DIR therefore also checks that
  // the default steps in.
  root.defaultValue = QStringLiteral("/data");
  GlobalParameterRecord dir;
  dir.name = QStringLiteral("DIR");
  dir.value = QStringLiteral("$(ROOT)/roads");
  GlobalParameterRecord loop;
  loop.name = QStringLiteral("LOOP");
  loop.value = QStringLiteral("$(LOOP)x");
  QVERIFY(mgr->addRecord(root) && mgr->addRecord(dir) && mgr->addRecord(loop));
  // A name can be added only once. The second record is refused and the first one stays.
  QVERIFY(!mgr->addRecord(root));
  main->setParameterValue(QStringLiteral("DESTINATION"), QStringLiteral("$(DIR)/out $(NOPE)"), false);
  QCOMPARE(main->parameterValue(QStringLiteral("DESTINATION"), UnpackStored),
           QStringLiteral("$(DIR)/out $(NOPE)"));
  // $(DIR) becomes $(ROOT)/roads and then /data/roads, so replaced text is searched for references
  // again. The unknown $(NOPE) is left standing and doesn't turn into empty text.
  QCOMPARE(main->parameterValue(QStringLiteral("DESTINATION"), UnpackResolved),
           QStringLiteral("/data/roads/out $(NOPE)"));
  // The stored form tells an unset value from a default: it is empty here, while the shown form
  // below gives "/data".
  QCOMPARE(mgr->parameterValue(QStringLiteral("ROOT"), UnpackStored), QString());
  QCOMPARE(mgr->parameterValue(QStringLiteral("ROOT"), UnpackShown), QStringLiteral("/data"));
  // A reference to itself stops at the depth limit of 16 instead of hanging.
  QCOMPARE(mgr->parameterValue(QStringLiteral("LOOP"), UnpackResolved),
           QStringLiteral("$(LOOP)") + QString(17, QLatin1Char('x')));
  // 31 parameters, each naming the next twice, grow within a bound: past it
  // a reference stays as written.
  for (int i = 0; i <= 30; ++i) {
    // arg() fills both %1 marks, so P0 is "$(P1)$(P1)" and 300 times p. Each level doubles the
    // text, and a full expansion down to P30 would need about a billion copies.
    GlobalParameterRecord chain;
    chain.name = QStringLiteral("P%1").arg(i);
    chain.value =
        i == 30 ? QStringLiteral("x") : QStringLiteral("$(P%1)$(P%1)").arg(i + 1) + QString(300, 'p');
    QVERIFY(mgr->addRecord(chain));
  }
  const QString p0 = mgr->parameterValue(QStringLiteral("P0"), UnpackResolved);
  // The bound is 16 million characters. The 400 on top leave room for the text after the point
  // where it is reached, such as the 305 characters checked below.
  QVERIFY2(p0.size() <= 16'000'000 + 400, qPrintable(QString::number(p0.size())));
  // The lower limit rules out a pass by not expanding at all.
  QVERIFY(p0.size() > 1'000'000);
  // The first $(P1) used up the room, so the second one stays as written, followed by P0's own 300
  // p.
  QVERIFY(p0.endsWith(QStringLiteral("$(P1)") + QString(300, 'p')));
  // Three spellings count as references, and the names come in the order of the text. The unclosed
  // "$(A" at the end adds no entry.
  QCOMPARE(
      mgr->getGlobalParameterReferences(QStringLiteral("a$(A)b VEX_MacroValues['B'] VEX_MacroValues(C) $(A")),
      (QStringList{"A", "B", "C"}));
  // True only if the reference makes up the whole text. One character in front is enough to make
  // it false.
  QVERIFY(mgr->getIsParameterReference(QStringLiteral("$(DIR)")));
  QVERIFY(!mgr->getIsParameterReference(QStringLiteral("x$(DIR)")));
}

void TestWorkspaceModel::renameTracking()
{
  // The tracking state is static and so outlives a single test. This check needs it untouched, and
  // the reset at the end leaves it that way for whatever runs next.
  QVERIFY(!VEXFormat::renamedFeatureTypes());
  VEXFormat::beginItemRenameTracking();
  VEXFormat::setItemRenameWriter(QStringLiteral("PACKSTORE_1"));
  // The blank and the semicolon both become underscores, giving "a_b_c". That name is in the list
  // of taken ones, so "_2" is added.
  QCOMPARE(VEXFormat::validateFeatTypeName(QStringLiteral("a b;c"), {QStringLiteral("a_b_c")}, nullptr),
           QStringLiteral("a_b_c_2"));
  QCOMPARE(VEXFormat::validateAttributeName(QStringLiteral("ok"), {}), QStringLiteral("ok"));
  VEXFormat::endItemRenameTracking();
  QCOMPARE(VEXFormat::validateAttributeName(QStringLiteral("x,y"), {}), QStringLiteral("x_y")); // not tracked
  // Renames are kept by writer and then by the name before the change. The value is the final
  // name, including the number.
  QCOMPARE(
      VEXFormat::renamedFeatureTypes()->value(QStringLiteral("PACKSTORE_1")).value(QStringLiteral("a b;c")),
      QStringLiteral("a_b_c_2"));
  // Still null: "ok" was checked during tracking but needed no change, and "x,y" was changed only
  // after tracking had ended.
  QVERIFY(!VEXFormat::renamedAttributes());
  VEXFormat::endItemRenameTracking(); // twice is harmless
  VEXFormat::resetTracking();
}

void TestWorkspaceModel::catalogueLoadsDefinitionsAndReportsBrokenOnes()
{
  const QString starter = QStringLiteral(VEX_STARTER_TRANSFORMERS);
  // The folders are set before the manager is fetched and asked for anything, since the lookups
  // below depend on them.
  platform::seams::Catalogue::useFolders(
      {starter, platform::seams::Folders::fixtureRoot() + QStringLiteral("transformers")});
  TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  const TransformerCfg* clipper = mgr->getTransformer(QStringLiteral("Clipper"));
  QVERIFY(clipper);
  QCOMPARE(clipper->version(), 2);
  QCOMPARE(clipper->inputPorts().size(), 2);
  QCOMPARE(clipper->outputPorts().first().name, QStringLiteral("Inside"));
  // Without a version the lookup gave version 2. Version 1 stays available when asked for by
  // number, and its three output ports show that it is a separate definition.
  QCOMPARE(mgr->getTransformer(QStringLiteral("Clipper"), 1)->outputPorts().size(), 3);
  QCOMPARE(clipper->parameterValue(QStringLiteral("MERGE_ATTRIBUTES")), QStringLiteral("NO"));
  // A version that doesn't exist gives null. The lookup doesn't fall back to the current one.
  QVERIFY(!mgr->getTransformer(QStringLiteral("Clipper"), 7));
  QCOMPARE(mgr->currentTransformerVersion(QStringLiteral("AttributeManager")), 3);
  QCOMPARE(mgr->currentTransformerVersion(QStringLiteral("Nothing")), -1);
  QCOMPARE(mgr->getTransformerNameFromAlias(QStringLiteral("Filter")), QStringLiteral("Tester"));

  // A copy of the list, so clearing the manager's errors below doesn't change it. The single
  // broken file was reported without keeping the other definitions from loading.
  const QList<TransformerReadError> errors = mgr->transformerReadErrors();
  QCOMPARE(errors.size(), 1);
  QVERIFY(errors.first().file.endsWith(QStringLiteral("broken.vxdef.json")));
  mgr->clearTransformerReadErrors();
  QVERIFY(mgr->transformerReadErrors().isEmpty());
  QVERIFY(platform::seams::Catalogue::addDefinition(
      R"({"name": "Extra", "versions": [{"version": 1, "inputs": [{"name": "In"}], "outputs": []}]})"));
  // The manager fetched at the start already knows the added definition, so it need not be fetched
  // again.
  QVERIFY(mgr->transformerExists(QStringLiteral("Extra"), 1));
}

// Supplies main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestWorkspaceModel)
#include "tst_vexuiwkspmodel.moc"
