// Tests of the operation framework: document operations found by title,
// compounds, scoped edits, the deployment-parameter snapshot, connection
// records, the object snapshot and the schema operations.

#include "attributedeleteoperation.h"
#include "attributehideexposeoperation.h"
#include "attributelinkrecord.h"
#include "deletemultipleparameteroperation.h"
#include "deletepublishedparameteroperation.h"
#include "deleteunreferencedpublishedparametersoperation.h"
#include "detachallannotationsoperation.h"
#include "dovdeploymentparametersnapshot.h"
#include "dovdocoperation.h"
#include "dovdynamicschemainfo.h"
#include "dovio.h"
#include "dovmultiparametereditoperation.h"
#include "dovobjectsnapshot.h"
#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "dovswapnamedconnectionoperation.h"
#include "dynamicschemaupdateoperation.h"
#include "featurelinkrecord.h"
#include "ionoderecord.h"
#include "packedpythonversion.h"
#include "vexuicore/services.h"
#include <QBuffer>

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"

#include "ui/param/def/parameter.h"
#include "ui/param/def/paramholder.h"

#include "seams/seamstest.h"

#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Renames objects by id; the old names come back on undo.
class RenameOperation : public DovObjectOperation<DovObject>
{
public:
  RenameOperation(DovDoc* doc, const QList<DovObjectID>& ids, const QString& name)
      : DovObjectOperation<DovObject>(doc, ids), m_name(name)
  {}
  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }
  // Ids in the order they were handled, with "do" or "undo" in front. It is public so that a test
  // can read it while the operation sits in the history.
  QStringList log;

protected:
  void doItOnObject(DovObject* object) override
  {
    // The name is stored before it is overwritten, and stored again at each redo. Ids must be
    // distinct within one operation: a second visit to the same object would store the new name as
    // the old one.
    m_old.insert(object->id(), object->name());
    object->setName(m_name);
    log << QStringLiteral("do %1").arg(object->id());
  }
  void undoItOnObject(DovObject* object) override
  {
    // The entry is read and left in the table, so the operation can be redone and undone as often
    // as wanted.
    object->setName(m_old.value(object->id()));
    log << QStringLiteral("undo %1").arg(object->id());
  }

private:
  QString m_name;
  QHash<DovObjectID, QString> m_old;
};

// Sets a parameter of a parameter owner; captures missing deployment
// parameters before it removes references.
template <typename T>
class SetValueOperation : public DovDocOperation<T>
{
public:
  // The owner is given by name, such as "doc:Sub" or a node's owner name, and is looked up at each
  // redo and undo. The operation thus holds no pointer to an object that another edit may delete.
  SetValueOperation(DovDoc* doc, QString owner, QString name, QString value, bool captureDeployment = false)
      : DovDocOperation<T>(doc), m_owner(std::move(owner)), m_name(std::move(name)),
        m_value(std::move(value)), m_capture(captureDeployment)
  {}
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return false; }
  // Optional hook, called at undo before the old value is written back. A test uses it to see what
  // state undoIt starts from.
  std::function<void(T*)> seenAtUndo;

protected:
  void doIt(T* doc) override
  {
    // An owner that can't be found makes the whole step a no-op: nothing is captured, and m_old
    // keeps what it held.
    DovParameterOwner* owner = doc->parameterOwner(m_owner);
    if (!owner)
      return;
    if (m_capture)
      this->captureDeploymentParameters();
    // The old value is read at redo time rather than at construction, so undo gives back what
    // stood there just before this run.
    m_old = owner->parameterValue(m_name, 0);
    owner->setParameterValue(m_name, m_value, true);
  }
  void undoIt(T* doc) override
  {
    // The order matters to the caller: at this point the reference that the edit removed is still
    // absent, while whatever is restored ahead of undoIt is already visible.
    if (seenAtUndo)
      seenAtUndo(doc);
    if (DovParameterOwner* owner = doc->parameterOwner(m_owner))
      owner->setParameterValue(m_name, m_old, true);
  }

private:
  QString m_owner, m_name, m_value, m_old;
  bool m_capture;
};

// Logs its redo and undo; answers the executable and no-change flags given.
class LogOperation : public DovSuperDocOperation
{
public:
  // The two flags default to an ordinary operation that runs and counts as a change. Tests pass
  // executable as false to stand for a step whose creator has already applied it, and noOp as true
  // for a step that reports no effect although it still logs.
  LogOperation(DovSuperDoc* sd, QStringList* log, QString name, bool executable = true, bool noOp = false)
      : DovSuperDocOperation(sd), m_log(log), m_name(std::move(name)), m_executable(executable), m_noOp(noOp)
  {}
  void redo() override { m_log->append("redo " + m_name); }
  void undo() override { m_log->append("undo " + m_name); }
  bool isExecutable() const override { return m_executable; }
  bool isNoOp() const override { return m_noOp; }

private:
  // Not owned. The list has to live until the last redo or undo of this operation; destroying the
  // operation does not touch it.
  QStringList* m_log;
  QString m_name;
  bool m_executable, m_noOp;
};

// Deletes feature connections; the object snapshot taken when it is built
// brings them and their attribute connections back at undo.
class DeleteLinksOperation : public DovDocOperation<DovDoc>
{
public:
  // The snapshot is taken here, while the connections still exist, so the operation must be built
  // before they are deleted. The three flags go straight to the capture call, which lets a data
  // row choose what is recorded.
  DeleteLinksOperation(DovDoc* doc, const QList<DovObjectID>& ids, bool allAttributeLinks, bool writeClip,
                       bool allFeatureLinks)
      : DovDocOperation<DovDoc>(doc), m_ids(ids), snapshot(doc)
  {
    snapshot.capture(allAttributeLinks, writeClip, allFeatureLinks);
  }
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doIt(DovDoc* doc) override
  {
    // The connections are looked up by id each time, because undo makes new objects under the old
    // ids. An id that finds nothing gives a null pointer, and deleting null does nothing.
    for (DovObjectID id : m_ids)
      delete doc->linkWithID(id);
  }
  void undoIt(DovDoc*) override
  {
    // Which connections are gone is known at undo time and not at capture, so the records are
    // pruned here, right before the restore. Without this step, records of connections that still
    // stand would take part in it.
    snapshot.pruneLinkRecords();
    snapshot.restore();
  }

private:
  QList<DovObjectID> m_ids;

public:
  DovObjectSnapshot snapshot;
};

// Deletes a node with its connections; undo reloads them from a clip and
// attaches the annotations again, as the object delete does.
class DeleteNodeOperation : public DovDocOperation<DovDoc>
{
public:
  // All that undo needs is collected in the constructor: the node, the connections on its ports
  // and the annotations anchored to either. The id must name a network node, since the cast result
  // is used unchecked. Connections added after construction are not part of the clip.
  DeleteNodeOperation(DovDoc* doc, DovObjectID id) : DovDocOperation<DovDoc>(doc), m_id(id), detach(doc)
  {
    auto* node = dynamic_cast<DovNetworkNode*>(doc->nodeWithID(id));
    QSet<DovObject*> objects{node};
    detach.addObject(node);
    // Annotations can be anchored to a connection as well as to the node, and those connections go
    // with the node, so their anchors are recorded too.
    detach.addPortConnections(node);
    // Input and output ports are walked together. The set holds a connection once, even if it were
    // met from both of its ends.
    for (DovFeatPort* port : node->inputs() + node->outputs())
      for (DovLink* link : port->connections())
        objects.insert(link);
    // The buffer writes straight into m_clip, so the saved XML outlives the constructor and can be
    // loaded at each undo.
    QBuffer buffer(&m_clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, doc->parent()->documentType());
    DovSuperDocSaver(doc->parent(), &writer, false).saveClip(objects, doc);
  }
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doIt(DovDoc* doc) override { delete doc->nodeWithID(m_id); }
  void undoIt(DovDoc* doc) override
  {
    VXWLoader(doc->parent(), 2)
        .loadClipboardBuffer(m_clip, doc, false, false, {}, false, true, false, nullptr, true);
    // This has to follow the load: the recorded anchors are ids, and the node and its connections
    // stand under those ids again only once the clip has been read.
    detach.undoIt(doc);
  }

private:
  DovObjectID m_id;
  QByteArray m_clip;

public:
  DetachAllAnnotationsOperation detach;
};

// A delegate whose connected server defines the given deployment parameters.
class ServerDelegate : public RecordingDelegate
{
public:
  // Empty by default, which stands for a server that defines none of the workspace's deployment
  // parameters.
  QStringList serverNames;
  // Builds the list afresh from serverNames at each call, so names added after the delegate was
  // set still count. Each name serves as the first two arguments of its parameter, and the server
  // itself is reported as "server".
  std::pair<QString, std::vector<ui::param::def::ParamHolder>> connectedServerInfo() override
  {
    std::vector<ui::param::def::ParamHolder> list;
    for (const QString& n : serverNames)
      list.emplace_back(ui::param::def::Parameter(n, n, 0));
    return {QStringLiteral("server"), list};
  }
};

// A small workspace: reader -> transformer -> writer, one custom transformer.
struct Fixture
{
  DovModelBuilder builder;
  // Objects are kept by id and not by pointer, because operations delete them and make them again
  // under the same id. Tests look them up anew after each undo or redo.
  DovObjectID reader = 0, transformer = 0, writer = 0, link1 = 0, link2 = 0, direct = 0, attLink = 0,
              writer2 = 0;
  // Declared after the builder, so the document is destroyed first when a test ends.
  std::unique_ptr<DovSuperDoc> sd;

  Fixture()
  {
    DovModelBuilder::ensureCatalogue();
    reader = builder.reader("CSV", "roads", {{"id", "int"}, {"name", "char(20)"}}, "CSV_1");
    transformer = builder.transformer("Renamer", "Renamer_1", {200, 0});
    // The writer's feature type is "out" while its dataset is "PACKSTORE_1". This is why its port
    // is "in:out" in the connections below.
    writer =
        builder.writer("PACKSTORE", "out", {{"id", "int"}, {"name", "char(20)"}}, "PACKSTORE_1", {400, 0});
    link1 = builder.link(reader, "out:roads", transformer, "in:Input");
    link2 = builder.link(transformer, "out:Output", writer, "in:out");
    // A second way from reader to writer that bypasses the transformer. The attribute connection
    // below joins the same two feature types; objectSnapshot checks that it disappears once this
    // connection and link2 are deleted.
    direct = builder.link(reader, "out:roads", writer, "in:out");
    attLink = builder.attributeLink(reader, "out:roads:name", writer, "in:out:name");
    // Starts without connections. Tests use it as the target of a mapped connection, as the end of
    // a second attribute connection, or as a feature type that an edit must leave alone.
    writer2 = builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_2", {400, 100});
    builder.subDocument("Sub").input("In").output("Out");
    sd = builder.build();
    sd->subDocument("Sub")->setGuid("{sub-guid}");
  }
  DovMainDoc* main() const { return sd->mainDocument(); }
  DovSubDoc* sub() const { return sd->subDocument("Sub"); }
};

// The document contents of a dump, without the history's entry lines.
QString contents(const DovSuperDoc& sd)
{
  // The history grows and moves with each execute, undo and redo, so its entry lines would make
  // two dumps differ even when the document is the same. Lines are trimmed before the test because
  // they may be indented.
  QStringList lines = dovDump(sd).split('\n');
  lines.erase(
      std::remove_if(lines.begin(), lines.end(),
                     [](const QString& l) { return l.trimmed().startsWith(QLatin1String("entry ")); }),
      lines.end());
  return lines.join('\n');
}

// The contents with object lines in id order: objects made again under
// their recorded ids come back at the end of the model's document order.
QString sortedContents(const DovSuperDoc& sd)
{
  // Sorts each unbroken run of object lines and leaves other lines in place, so an object can't
  // drift from one section into another. For example, a header, object 3, object 1 and a footer
  // become the header, object 1, object 3 and the footer. The sort goes by text, so 10 comes
  // before 2, which is enough because both sides of a comparison are sorted alike.
  QStringList lines = contents(sd).split('\n');
  QStringList out;
  QStringList objects;
  for (const QString& l : lines) {
    if (l.startsWith(QLatin1String("  object "))) {
      objects << l;
      continue;
    }
    // A line of another kind ends the run: the collected objects are put out in front of it and
    // the run starts empty again.
    std::sort(objects.begin(), objects.end());
    out << objects << l;
    objects.clear();
  }
  // A run that reaches the end of the dump has no following line to flush it.
  std::sort(objects.begin(), objects.end());
  out << objects;
  return out.join('\n');
}

} // namespace

// Each test builds its own fixture, so none depends on the order of the slots. A slot with a
// matching _data slot runs once per row. The check macros return from the test function when they
// fail, so a pointer may be used freely after it has been verified.
class TestDovelOps : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls init before and cleanup after each test function, and for each row of a
  // data-driven one. Cleanup also runs when a check has failed.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void documentOperation_roundTrip();
  void documentOperation_missingDocumentRunsOnlyExtras();
  void documentOperation_subDocumentGuid();
  void documentOperation_kindFilter();
  void compound_orderAndFlags();
  void compound_forceAndClear();
  void scoped_recordsOneEntry();
  void deploymentSnapshot_data();
  void deploymentSnapshot();
  void deploymentSnapshot_restoredBeforeUndoIt();
  void featureLinkRecord();
  void attributeLinkRecord();
  void ioNodeRecord();
  void objectSnapshot_data();
  void objectSnapshot();
  void objectSnapshot_gather();
  void dynamicSchemaInfo_data();
  void dynamicSchemaInfo();
  void dynamicSchemaUpdate_data();
  void dynamicSchemaUpdate();
  void detachAllAnnotations();
  void deleteUnreferencedPublishedParameters();
  void deletePublishedParameters();
  void parameterEditKeepsConditionParts();
  void swapNamedConnection_embed();
  void swapNamedConnection_useConnection();
  void parameterEdit();
  void multiParameterEdit();
  void packedPythonVersion_data();
  void packedPythonVersion();
  void attributeDelete();
  void attributeDelete_withoutPort();
  void attributeHideExpose_data();
  void attributeHideExpose();
  void allOperations_roundTrip_data();
  void allOperations_roundTrip();
};

void TestDovelOps::documentOperation_roundTrip()
{
  Fixture f;
  const QString before = contents(*f.sd);
  // Executing an operation hands it over to the history, so tests do not delete it afterwards. An
  // operation that is driven by calling redo() directly stays with the test, as in
  // compound_orderAndFlags.
  auto* op = new RenameOperation(f.main(), {f.transformer}, "Renamed");
  op->execute("Rename");
  const QString after = contents(*f.sd);
  QVERIFY(after != before);
  QCOMPARE(f.main()->nodeWithID(f.transformer)->name(), QString("Renamed"));
  // Two turns are needed: the first shows that undo works after execute, the second that it works
  // after a redo, when the operation has recorded its old state a second time. The other
  // round-trip tests loop twice for the same reason.
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(contents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(contents(*f.sd), after);
  }
}

void TestDovelOps::documentOperation_missingDocumentRunsOnlyExtras()
{
  Fixture f;
  QStringList log;
  // A main-document operation whose title names a custom transformer finds nothing.
  auto* op = new SetValueOperation<DovMainDoc>(f.sub(), "doc:Sub", "SUB_DOC_NAME", "X");
  // The extra operation gives the test something to observe, since the main part of the operation
  // is expected to do nothing.
  op->addExtraOperation(new LogOperation(f.sd.get(), &log, "extra"));
  QVERIFY(op->document() == nullptr);
  const QString guid = f.sub()->guid();
  // The guid and revision are taken before the run, because a change counted on the custom
  // transformer's document would show up in one of them.
  const int revision = f.sub()->revision();
  op->execute("Set");
  f.sd->operationStack->undoLast();
  // The extra ran once in each direction although no document was found, so extras do not depend
  // on doIt being reached.
  QCOMPARE(log, QStringList({"redo extra", "undo extra"}));
  QCOMPARE(f.sub()->guid(), guid);
  QCOMPARE(f.sub()->revision(), revision);
}

void TestDovelOps::documentOperation_subDocumentGuid()
{
  Fixture f;
  auto* op = new SetValueOperation<DovSubDoc>(f.sub(), "doc:Sub", "SUB_DOC_NAME", "Other");
  op->execute("Set");
  // The fixture set "{sub-guid}". Running an edit on a custom transformer's document empties the
  // GUID, as its contents no longer match it, and undo puts the recorded one back.
  QCOMPARE(f.sub()->guid(), QString());
  f.sd->operationStack->undoLast();
  QCOMPARE(f.sub()->guid(), QString("{sub-guid}"));
  // The main document's GUID is never touched by the templates.
  f.main()->setGuid("{main}");
  (new SetValueOperation<DovDoc>(f.main(), "doc:Main", "TITLE", "T"))->execute("Set");
  QCOMPARE(f.main()->guid(), QString("{main}"));
}

void TestDovelOps::documentOperation_kindFilter()
{
  Fixture f;
  const QString readerName = f.main()->nodeWithID(f.reader)->name();
  // Unknown and wrong-kind ids are skipped, the others still handled.
  auto* op = new RenameOperation(f.main(), {424242, f.link1, f.transformer}, "N");
  op->execute("Rename");
  // Three ids went in and two were handled: 424242 names nothing. The connection passes because
  // the operation works on the general object type, so its filter takes nodes and connections
  // alike.
  QCOMPARE(op->log, QStringList({QString("do %1").arg(f.link1), QString("do %1").arg(f.transformer)}));
  f.sd->operationStack->undoLast();
  // Undo walks the list in the same order.
  QCOMPARE(op->log.mid(2),
           QStringList({QString("undo %1").arg(f.link1), QString("undo %1").arg(f.transformer)}));
  QCOMPARE(f.main()->nodeWithID(f.reader)->name(), readerName);

  // The filters take a kind as a plain number. 12 is 4 + 8, so the annotation filter has to accept
  // its bit also when another one is set with it, while 8 alone is refused by the network node
  // filter.
  QVERIFY(DovKindFilter<DovAnnotationNode>::accepts(4));
  QVERIFY(DovKindFilter<DovAnnotationNode>::accepts(12));
  QVERIFY(!DovKindFilter<DovAnnotationNode>::accepts(0));
  QVERIFY(!DovKindFilter<DovCommentNode>::accepts(4));
  QVERIFY(DovKindFilter<DovNetworkNode>::accepts(32));
  QVERIFY(!DovKindFilter<DovNetworkNode>::accepts(8));
  QVERIFY(DovKindFilter<DovAttribute>::accepts(0x800));
  QVERIFY(!DovKindFilter<DovFeatureType>::accepts(0x4001));
}

void TestDovelOps::compound_orderAndFlags()
{
  Fixture f;
  QStringList log;
  {
    // Redo, undo and isNoOp must all work without children. The compound lives on the stack here
    // because it does not enter the history.
    DovSuperDocCompoundOperation empty(f.sd.get());
    empty.redo();
    empty.undo();
    QVERIFY(empty.isNoOp());
  }
  auto* all = new DovSuperDocCompoundOperation(f.sd.get());
  all->addOperation(new LogOperation(f.sd.get(), &log, "a", true, true));
  all->addOperation(nullptr);
  all->addOperation(new LogOperation(f.sd.get(), &log, "b", true, true));
  // Three additions give a count of 2: a null operation is dropped, so callers may pass the result
  // of a factory without testing it.
  QCOMPARE(all->operationCount(), 2);
  all->redo();
  // A compound is a no-op when its children all say so, although both of them were run.
  QVERIFY(all->isNoOp());
  // The extra reports no effect itself, and still the compound stops being a no-op once it has
  // one. Both flags are read after a redo.
  all->addExtraOperation(new LogOperation(f.sd.get(), &log, "x", true, true));
  all->redo();
  QVERIFY(!all->isNoOp());
  // This compound was run by hand and not executed, so the test still owns it. Its children go
  // with it.
  delete all;

  log.clear();
  auto* op = new DovSuperDocCompoundOperation(f.sd.get());
  op->addOperation(new LogOperation(f.sd.get(), &log, "a"));
  // This child reports no change but sits between two that do. It must still be redone and undone
  // in its place, and the entry as a whole counts as a change.
  op->addOperation(new LogOperation(f.sd.get(), &log, "b", true, true));
  op->addOperation(new RenameOperation(f.main(), {f.transformer}, "C"));
  op->execute("Compound");
  QCOMPARE(f.sd->operationStack->count(), 1);
  f.sd->operationStack->undoLast();
  // Undo runs backwards: the rename first, then b, then a. The rename writes to its own log, so it
  // shows here only through the transformer's name being back.
  QCOMPARE(log, QStringList({"redo a", "redo b", "undo b", "undo a"}));
  QCOMPARE(f.main()->nodeWithID(f.transformer)->name(), QString("Renamer_1"));

  // Nothing changed: no history entry.
  auto* none = new DovSuperDocCompoundOperation(f.sd.get());
  none->addOperation(new LogOperation(f.sd.get(), &log, "n", true, true));
  none->execute("Nothing");
  // The undone compound is still there to be redone: one entry, current index 0. Executing a
  // compound without effect leaves this redo part alone instead of cutting it off.
  QCOMPARE(f.sd->operationStack->count(), 1);
  QCOMPARE(f.sd->operationStack->currentIndex(), 0);
}

void TestDovelOps::compound_forceAndClear()
{
  Fixture f;
  QStringList log;
  auto* op = new DovSuperDocCompoundOperation(f.sd.get());
  op->addOperation(new LogOperation(f.sd.get(), &log, "old"));
  // Clearing drops the child before anything has run, which is why "old" is absent from the log
  // below.
  op->clear();
  QCOMPARE(op->operationCount(), 0);
  // Already applied by its creator: skipped the first time, counted as a change.
  op->addOperation(new LogOperation(f.sd.get(), &log, "done", false));
  op->addOperation(new LogOperation(f.sd.get(), &log, "new"));
  op->execute("Create");
  // "done" is not executable, so execute passes over it. It still belongs to the entry, and the
  // later undo and redo run it like the other child.
  QCOMPARE(log, QStringList({"redo new"}));
  f.sd->operationStack->undoLast();
  f.sd->operationStack->redoLast();
  // Undo goes from "new" to "done" and redo from "done" to "new", so the step that was skipped the
  // first time keeps its position.
  QCOMPARE(log, QStringList({"redo new", "undo new", "undo done", "redo done", "redo new"}));
}

void TestDovelOps::scoped_recordsOneEntry()
{
  Fixture f;
  auto* delegate = f.builder.delegate();
  const QString before = contents(*f.sd);
  f.main()->setGuid("{main}");
  // Forgets the calls made while the fixture was built, so that the first and last calls looked at
  // below come from the scope.
  delegate->clearCalls();
  {
    // The scope covers whatever is changed until the closing brace. The entry is made when the
    // object is destroyed, so the checks have to stand outside the block.
    DovSuperDocScopedOperation scope(f.sd.get(), f.main(), "Direct Edit");
    f.main()->nodeWithID(f.transformer)->setName("A");
    f.main()->nodeWithID(f.reader)->setName("B");
  }
  // Two names were changed directly, without an operation object, and both end up in a single
  // entry under the given title.
  QCOMPARE(f.sd->operationStack->count(), 1);
  QCOMPARE(f.sd->operationStack->text(0), QString("Direct Edit"));
  QCOMPARE(f.main()->guid(), QString());
  QCOMPARE(delegate->calls("beginOperation").first(), QString("beginOperation null true"));
  QCOMPARE(delegate->calls("endOperation").last(), QString("endOperation null true"));
  f.sd->operationStack->undoLast();
  // Undo works although no undo code was written for the edits: the scope itself accounts for the
  // difference.
  QCOMPARE(f.main()->nodeWithID(f.transformer)->name(), QString("Renamer_1"));

  // Without a document: no notification, no GUID touched, nothing changed: no entry.
  f.sub()->setGuid("{g}");
  const int revision = f.sub()->revision();
  {
    DovSuperDocScopedOperation scope(f.sd.get(), nullptr, "Nothing");
  }
  QCOMPARE(f.sub()->guid(), QString("{g}"));
  QCOMPARE(f.sub()->revision(), revision);
  // Index 0 is where the undo above left the history, so the empty scope added nothing.
  QCOMPARE(f.sd->operationStack->currentIndex(), 0);
  Q_UNUSED(before);
}

// The first four columns set the scene: the parameter's default and value, whether the server
// defines it, and whether the edited value still refers to it. "removed" says whether the edit
// takes it out of the workspace; "keepsValue" says whether its record stores a value and is looked
// at only in rows where it is removed.
void TestDovelOps::deploymentSnapshot_data()
{
  QTest::addColumn<QString>("defaultValue");
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("onServer");
  QTest::addColumn<bool>("referencedAfter");
  QTest::addColumn<bool>("removed");
  QTest::addColumn<bool>("keepsValue");
  QTest::newRow("missing, no default") << ""
                                       << "v" << false << false << true << true;
  // A value equal to the default need not be stored: with "v" as both, the record holds no value.
  // With "d" and "v", or with an empty default, it does.
  QTest::newRow("missing, value is default") << "v"
                                             << "v" << false << false << true << false;
  QTest::newRow("missing, value differs") << "d"
                                          << "v" << false << false << true << true;
  // Each of the last two rows breaks one condition for removal. A parameter goes only if the
  // server does not define it and nothing refers to it any more.
  QTest::newRow("on the server") << ""
                                 << "v" << true << false << false << false;
  QTest::newRow("still referenced") << ""
                                    << "v" << false << true << false << false;
}

void TestDovelOps::deploymentSnapshot()
{
  QFETCH(QString, defaultValue);
  QFETCH(QString, value);
  QFETCH(bool, onServer);
  QFETCH(bool, referencedAfter);
  QFETCH(bool, removed);
  QFETCH(bool, keepsValue);

  Fixture f;
  auto* delegate = new ServerDelegate;
  // Parented to the document, the delegate is deleted with it and needs no clean-up in the test.
  delegate->setParent(f.sd.get());
  f.sd->setDelegate(delegate);
  if (onServer)
    delegate->serverNames << "DEP";
  GlobalParameterMgr* gpm = f.main()->globalParameterMgr();
  GlobalParameterRecord r;
  r.name = "OTHER";
  r.guiLine = "TEXT OTHER Other";
  gpm->addRecord(r);
  // The record is reused, so it is emptied first; otherwise the prompt line of OTHER would be
  // carried over to DEP.
  r = {};
  r.name = "DEP";
  r.kind = DeploymentParameterKind;
  r.value = value;
  r.defaultValue = defaultValue;
  r.uid = "uid-1";
  QList<GlobalParameterRecord> records = gpm->records();
  records.insert(0, r); // not at the end: undo must put it back in place
  gpm->setRecords(records);
  DovParameterOwner* owner = f.main()->parameterOwner(gpm->ownerName());
  QVERIFY(owner);
  // The transformer's value references the parameter; the edit removes the reference.
  auto* node = dynamic_cast<DovTransformerNode*>(f.main()->nodeWithID(f.transformer));
  // The operation takes the owner's name, not the node, and looks the node up by it at each step.
  const QString ownerName = node->ownerName();
  const QString param = node->parameterNames().first();
  node->setParameterValue(param, "$(DEP)", false);
  const QString before = contents(*f.sd);

  // In the "still referenced" row the new value is "$(DEP) x". It differs from the old "$(DEP)",
  // so there is an edit to undo, but the reference stays in it. The last argument turns on the
  // capture of deployment parameters.
  auto* op = new SetValueOperation<DovMainDoc>(f.main(), ownerName, param,
                                               referencedAfter ? "$(DEP) x" : "plain", true);
  op->execute("Edit");
  QCOMPARE(!gpm->getIsParameter("DEP"), removed);
  // One record when DEP was removed, none otherwise. OTHER is never recorded, as it is not a
  // deployment parameter.
  QCOMPARE(op->deploymentParameterSnapshot()->records().size(), removed ? 1 : 0);
  if (removed)
    QCOMPARE(op->deploymentParameterSnapshot()->records().first().value.has_value(), keepsValue);
  const QString after = contents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(contents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(contents(*f.sd), after);
  }
}

void TestDovelOps::deploymentSnapshot_restoredBeforeUndoIt()
{
  Fixture f;
  f.builder.superDoc();
  GlobalParameterMgr* gpm = f.main()->globalParameterMgr();
  DeploymentParameterStruct p;
  p.name = "DEP";
  p.value = "1";
  gpm->addOrUpdateDeploymentParameter(p, true);
  auto* node = dynamic_cast<DovTransformerNode*>(f.main()->nodeWithID(f.transformer));
  const QString param = node->parameterNames().first();
  node->setParameterValue(param, "$(DEP)", false);
  auto* op = new SetValueOperation<DovDoc>(f.main(), node->ownerName(), param, "plain", true);
  bool seen = false;
  // The hook refers to a local variable by reference. That holds because the undo that calls it
  // happens within this test.
  op->seenAtUndo = [&](DovDoc* doc) { seen = doc->globalParameterMgr()->getIsParameter("DEP"); };
  op->execute("Edit");
  QVERIFY(!gpm->getIsParameter("DEP"));
  f.sd->operationStack->undoLast();
  // DEP was back before the old value "$(DEP)" was written, so the restored reference never points
  // at an absent parameter. The check after it shows that DEP also stays once undo has ended.
  QVERIFY(seen);
  QVERIFY(gpm->getIsParameter("DEP"));
}

void TestDovelOps::featureLinkRecord()
{
  Fixture f;
  auto* link = dynamic_cast<DovFeatLink*>(f.main()->linkWithID(f.link1));
  link->appendPoint({10, 20});
  link->appendPoint({30, 40});
  link->setHidden(true);
  link->setEnabled(false);
  FeatureLinkRecord record;
  // The record must copy everything it needs, since the connection is deleted on the next line.
  // Two points, hidden and disabled are all set away from a fresh connection, so a property that
  // was left out would show.
  record.capture(link);
  delete link;
  DovFeatLink* back = record.restore(f.main(), false);
  QVERIFY(back);
  // The connection comes back as a new object under its old id, so ids held by others find it
  // again.
  QCOMPARE(back->id(), f.link1);
  QCOMPARE(back->points(), QList<QPointF>({{10, 20}, {30, 40}}));
  QVERIFY(back->hiddenFlag());
  QVERIFY(!back->isEnabled());
  // Already connected: nothing doubled.
  QVERIFY(!record.restore(f.main(), true));

  // Mapped: the to-node translated, the from-node kept.
  FeatureLinkRecord direct;
  direct.capture(dynamic_cast<DovFeatLink*>(f.main()->linkWithID(f.direct)));
  delete f.main()->linkWithID(f.direct);
  const DovObjectID writer2 = f.writer2;
  // The two maps translate node ids for the from-end and the to-end. An empty map keeps the
  // recorded node, so this connection runs from the reader to the second writer.
  DovFeatLink* mapped = direct.restoreMapped(f.main(), {}, {{f.writer, writer2}});
  QVERIFY(mapped);
  QCOMPARE(mapped->fromPort()->parentNode()->id(), f.reader);
  QCOMPARE(mapped->toPort()->parentNode()->id(), writer2);

  // A deleted from-node makes nothing.
  delete mapped;
  delete f.main()->nodeWithID(f.reader);
  QVERIFY(!direct.restore(f.main(), false));
}

void TestDovelOps::attributeLinkRecord()
{
  Fixture f;
  auto* att = dynamic_cast<DovAttLink*>(f.main()->linkWithID(f.attLink));
  QVERIFY(att);
  AttributeLinkRecord record;
  record.capture(att);
  // An id naming something else than a connection is left alone.
  AttributeLinkRecord wrong = record;
  wrong.linkId = f.transformer;
  wrong.remove(f.main());
  QVERIFY(f.main()->nodeWithID(f.transformer));
  record.remove(f.main());
  QVERIFY(!f.main()->linkWithID(f.attLink));
  DovAttLink* back = record.restore(f.main());
  QVERIFY(back);
  QCOMPARE(back->id(), f.attLink);
  // Removing again after the restore shows that the record finds the new object by id and is not
  // tied to the one it was captured from.
  record.remove(f.main());
  QVERIFY(!f.main()->linkWithID(f.attLink));
}

void TestDovelOps::ioNodeRecord()
{
  Fixture f;
  // Of the two nodes in the custom transformer, these arguments select the output; the ioType
  // check at the end confirms it. The position is moved to uneven values so that a default
  // position can't pass.
  DovSubDocIONode* out = f.sub()->subDocNodes(false, true).first();
  out->setPosition({55, -12});
  IONodeRecord record;
  record.capture(out);
  // Id and name are copied out before the node is deleted, because the pointer is dead afterwards.
  const DovObjectID id = out->id();
  const QString name = out->name();
  delete out;
  // Recreating returns the id of the new node, which has to be the recorded one and not the next
  // free id.
  QCOMPARE(record.recreate(f.sub()), id);
  auto* back = dynamic_cast<DovSubDocIONode*>(f.sub()->nodeWithID(id));
  QVERIFY(back);
  QCOMPARE(back->name(), name);
  QCOMPARE(back->position(), QPointF(55, -12));
  QCOMPARE(back->ioType(), int(SubDocOutput));
}

// "hasClip" is the expected outcome and follows writeClip. In the second row attribute connections
// are not captured either, so feature connections alone can come back.
void TestDovelOps::objectSnapshot_data()
{
  QTest::addColumn<bool>("allAttributeLinks");
  QTest::addColumn<bool>("writeClip");
  QTest::addColumn<bool>("allFeatureLinks");
  QTest::addColumn<bool>("hasClip");
  QTest::newRow("everything") << true << true << true << true;
  QTest::newRow("no clip") << false << false << true << false;
}

void TestDovelOps::objectSnapshot()
{
  QFETCH(bool, allAttributeLinks);
  QFETCH(bool, writeClip);
  QFETCH(bool, allFeatureLinks);
  QFETCH(bool, hasClip);
  Fixture f;
  // Restored connections are appended to the model, so the plain dump would differ in order. Only
  // the sorted form can be compared here.
  const QString sortedBefore = sortedContents(*f.sd);
  auto* op =
      new DeleteLinksOperation(f.main(), {f.direct, f.link2}, allAttributeLinks, writeClip, allFeatureLinks);
  QCOMPARE(!op->snapshot.clip().isEmpty(), hasClip);
  op->execute("Delete");
  QVERIFY(!f.main()->linkWithID(f.direct));
  // The attribute connection was not in the list of ids; it went along with the feature
  // connections.
  QVERIFY(!f.main()->linkWithID(f.attLink));
  const QString sortedAfter = sortedContents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    // Only the connections that were gone are made again.
    QCOMPARE(op->snapshot.featureLinkRecordIds().size(), 2);
    QVERIFY(f.main()->linkWithID(f.direct));
    // The attribute connection returns in the first row and stays away in the second. The full
    // dump can therefore be compared with the starting state only in the first row, while the
    // state after redo is the same for both.
    QCOMPARE(f.main()->linkWithID(f.attLink) != nullptr, hasClip);
    if (hasClip)
      COMPARE_DUMP(sortedContents(*f.sd), sortedBefore);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(sortedContents(*f.sd), sortedAfter);
  }
}

void TestDovelOps::objectSnapshot_gather()
{
  Fixture f;
  DovObjectSnapshot snapshot(f.main());
  auto* att = dynamic_cast<DovAttLink*>(f.main()->linkWithID(f.attLink));
  snapshot.gather(att);
  // Gathering the same connection twice must count it once, as operations may reach an object by
  // several paths.
  snapshot.gather(att);
  QCOMPARE(snapshot.objectCount(), 1);
  // The table keeps the connection's attribute names and its index under its id, which is enough
  // to tell the two ends without the object.
  const AttrLinkInfo info = snapshot.attributeLinkTable().value(f.attLink);
  QCOMPARE(info.index, 0);
  QCOMPARE(info.source, QString("name"));
  QCOMPARE(info.destination, QString("name"));
  // Without the clip flag the capture writes no clip, even though an object has been gathered.
  snapshot.capture(false, false, false);
  QVERIFY(snapshot.clip().isEmpty());
}

// One row has the three modes at 0 and each other row sets a single one, so a mode that isDefault
// forgot would fail in its own row.
void TestDovelOps::dynamicSchemaInfo_data()
{
  QTest::addColumn<int>("featureTypeMode");
  QTest::addColumn<int>("definitionMode");
  QTest::addColumn<int>("geometryMode");
  QTest::addColumn<bool>("isDefault");
  QTest::newRow("all modes 0") << 0 << 0 << 0 << true;
  QTest::newRow("feature type mode") << 1 << 0 << 0 << false;
  QTest::newRow("definition mode") << 0 << 2 << 0 << false;
  QTest::newRow("geometry mode") << 0 << 0 << 1 << false;
}

void TestDovelOps::dynamicSchemaInfo()
{
  QFETCH(int, featureTypeMode);
  QFETCH(int, definitionMode);
  QFETCH(int, geometryMode);
  QFETCH(bool, isDefault);
  DovDynamicSchemaInfo info;
  // The ordinal, names and removal list are set in each row, including the default one, so none of
  // them may influence isDefault.
  info.setOrdinal(3);
  // Names play no part in isDefault.
  info.setFeatureTypeName("ft");
  info.setDefinitionName("def");
  info.setGeometryName("geom");
  info.setAttributesToRemove({"a", "b"});
  info.setFeatureTypeNameMode(featureTypeMode);
  info.setDefinitionNameMode(definitionMode);
  info.setGeometryNameMode(geometryMode);
  QCOMPARE(info.isDefault(), isDefault);
  QCOMPARE(info.ordinal(), 3);
  const DovDynamicSchemaInfo copy = info;
  // Two records are compared through value(), which stands for their contents. The copy has to
  // keep the ordinal as well.
  QCOMPARE(copy.value(), info.value());
  QCOMPARE(copy.ordinal(), 3);

  // The feature type keeps its record.
  Fixture f;
  auto* node = dynamic_cast<DovRecordNode*>(f.main()->nodeWithID(f.writer));
  // The static pair set and of stores the record with the node and reads it back, so an operation
  // can find it later without holding it itself.
  DovDynamicSchemaInfo::set(node, info);
  QCOMPARE(DovDynamicSchemaInfo::of(node).value(), info.value());
}

// "removed" lists the keywords of readers that are going away, "sources" the schema sources of the
// writer before that. "changed" tells whether the operation should list the writer as affected.
void TestDovelOps::dynamicSchemaUpdate_data()
{
  QTest::addColumn<bool>("dynamic");
  QTest::addColumn<QStringList>("sources");
  QTest::addColumn<QStringList>("removed");
  QTest::addColumn<bool>("changed");
  QTest::addColumn<QStringList>("sourcesAfter");
  QTest::addColumn<bool>("dynamicAfter");
  QTest::newRow("one of two") << true << QStringList{"R", "S"} << QStringList{"R"} << true << QStringList{"S"}
                              << true;
  // Once its last source is gone there is nothing left to take a schema from, so the writer stops
  // being dynamic.
  QTest::newRow("the only one") << true << QStringList{"R"} << QStringList{"R"} << true << QStringList{}
                                << false;
  // From A, R, B the removal of R and X leaves A, B. X is not held and is passed over, and the
  // remaining sources keep their order.
  QTest::newRow("middle, order kept")
      << true << QStringList{"A", "R", "B"} << QStringList{"R", "X"} << true << QStringList{"A", "B"} << true;
  QTest::newRow("not dynamic") << false << QStringList{"R"} << QStringList{"R"} << false << QStringList{"R"}
                               << false;
  QTest::newRow("keyword not held") << true << QStringList{"S"} << QStringList{"R"} << false
                                    << QStringList{"S"} << true;
}

void TestDovelOps::dynamicSchemaUpdate()
{
  QFETCH(bool, dynamic);
  QFETCH(QStringList, sources);
  QFETCH(QStringList, removed);
  QFETCH(bool, changed);
  QFETCH(QStringList, sourcesAfter);
  QFETCH(bool, dynamicAfter);
  Fixture f;
  auto* node = dynamic_cast<DovRecordNode*>(f.main()->nodeWithID(f.writer));
  node->dynamicSchema = dynamic;
  node->schemaSources = sources;
  // Starts as manual so that a switch to dynamic is visible. The name set below differs from the
  // feature type's own "out" for the same reason.
  node->setAttributeDefinition(kManual);
  DovDynamicSchemaInfo info;
  info.setFeatureTypeName("from_schema");
  DovDynamicSchemaInfo::set(node, info);
  // Another writer feature type that takes nothing from the removed readers.
  auto* other = dynamic_cast<DovRecordNode*>(f.main()->nodeWithID(f.writer2));
  other->dynamicSchema = true;
  // A control: this writer is dynamic too, but its source is not among the removed ones, so it
  // must come out unchanged.
  other->schemaSources = {"Z"};
  // The dump does not show the schema fields: compare them as well.
  auto state = [&] {
    return contents(*f.sd) + QStringLiteral("\nschema %1 %2 %3 %4")
                                 .arg(node->schemaSources.join(','))
                                 .arg(node->dynamicSchema)
                                 .arg(node->attributeDefinition())
                                 .arg(node->featureTypeName());
  };
  const QString before = state();

  // The constructor already changes the model, so the state before is taken above and the results
  // are checked before execute is called.
  auto* op = new DynamicSchemaUpdateOperation(f.main(), removed);
  QCOMPARE(op->featureTypeIds(), changed ? QList<DovObjectID>{f.writer} : QList<DovObjectID>{});
  QCOMPARE(node->schemaSources, sourcesAfter);
  QCOMPARE(node->dynamicSchema, dynamicAfter);
  // A writer that loses a source but stays dynamic takes its definition mode and its name from the
  // stored record. In the other rows, including the one where the last source goes, the manual
  // definition and the name "out" stay.
  if (changed && dynamicAfter) {
    QCOMPARE(node->attributeDefinition(), int(kDynamic));
    QCOMPARE(node->featureTypeName(), QString("from_schema"));
  } else {
    QCOMPARE(node->attributeDefinition(), int(kManual));
    QCOMPARE(node->featureTypeName(), QString("out"));
  }
  QCOMPARE(other->schemaSources, QStringList{"Z"});
  const QString after = state();
  op->execute("Remove Readers");
  // Execute must not apply the change a second time: the state is the same as right after
  // construction.
  COMPARE_DUMP(state(), after);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    // In rows without a change the two states are equal, so the loop then checks that undo and
    // redo leave the writer alone.
    COMPARE_DUMP(state(), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(state(), after);
  }
}

void TestDovelOps::detachAllAnnotations()
{
  Fixture f;
  DovDoc* doc = f.main();
  // One connection per port: the clip loader appends reloaded connections to
  // their ports' run order.
  delete doc->linkWithID(f.direct);
  // Three annotations for three cases: on the node to be deleted, on a connection that goes with
  // it, and on a node that stays. Ids are kept because pointers may not survive the edit.
  DovObjectID onNode = doc->addComment("<p>node</p>")->id();
  DovObjectID onLink = doc->addComment("<p>link</p>")->id();
  DovObjectID elsewhere = doc->addComment("<p>reader</p>")->id();
  dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(onNode))->attach(f.transformer);
  dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(onLink))->attach(f.link2);
  dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(elsewhere))->attach(f.reader);
  const QString before = sortedContents(*f.sd);

  // Construction records the anchors; the node itself is deleted at execute.
  auto* op = new DeleteNodeOperation(doc, f.transformer);
  // Only annotations on deleted objects are recorded.
  QCOMPARE(op->detach.attachments().value(onNode), f.transformer);
  QCOMPARE(op->detach.attachments().value(onLink), f.link2);
  QVERIFY(!op->detach.attachments().contains(elsewhere));
  op->execute("Delete");
  const QString after = sortedContents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    // Looks the annotation up afresh on each call, as undo may have replaced the object.
    auto anchor = [&](DovObjectID id) {
      return dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(id))->anchorID();
    };
    QCOMPARE(anchor(onNode), f.transformer);
    QCOMPARE(anchor(onLink), f.link2);
    QCOMPARE(anchor(elsewhere), f.reader);
    COMPARE_DUMP(sortedContents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(sortedContents(*f.sd), after);
  }

  // Summary annotations (kind 4) are recorded but never attached again.
  f.sd->operationStack->undoLast();
  auto* summary = doc->addInfo(f.reader);
  // This object is used by itself, outside the history. It records anchors now and is asked to put
  // them back by a direct call to undoIt.
  DetachAllAnnotationsOperation detach(doc);
  detach.addObject(doc->nodeWithID(f.reader));
  QCOMPARE(detach.attachments().value(summary->id()), f.reader);
  QCOMPARE(detach.attachments().value(elsewhere), f.reader);
  // Both annotations are moved to the writer. After undoIt the plain one is back on the reader,
  // while the summary stays where it was put, although both had been recorded.
  summary->attach(f.writer);
  dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(elsewhere))->attach(f.writer);
  detach.undoIt(doc);
  QCOMPARE(summary->anchorID(), f.writer);
  QCOMPARE(dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(elsewhere))->anchorID(), f.reader);
}

namespace {
// The reader's "name" attribute with a second connection, to writer2's "id".
struct AttributeFixture : Fixture
{
  // These point at the live objects and are handy for setting up. Once an attribute has been
  // deleted, "name" is dead even after undo, so it has to be fetched again from the feature type.
  DovFeatureType* readerType = nullptr;
  DovAttribute* name = nullptr;
  DovObjectID secondLink = 0;
  AttributeFixture()
  {
    // The local variable hides the id of the same name already in its own initialiser, so the id
    // needs the explicit "this".
    auto* reader = dynamic_cast<DovRecordNode*>(main()->nodeWithID(this->reader));
    readerType = reader->featureType();
    name = readerType->attribute("name");
    DovAttribute* target =
        dynamic_cast<DovRecordNode*>(main()->nodeWithID(writer2))->featureType()->attribute("id");
    // An attribute has a port only while it is exposed, and the connection below needs one at each
    // end.
    target->setExposed(true);
    secondLink = main()->addAttributeLink(name->port(), target->port())->id();
  }
};
} // namespace

namespace {
// Owns a clean-up and runs it after its own change, as the edits do.
class CleanUpAfterEditOperation : public SetValueOperation<DovDoc>
{
public:
  // The base class is left at its default, without the deployment capture, so any parameter that
  // goes is the clean-up's doing.
  CleanUpAfterEditOperation(DovDoc* doc, const QString& owner, const QString& name, const QString& value)
      : SetValueOperation<DovDoc>(doc, owner, name, value)
  {
    cleanup = new DeleteUnreferencedPublishedParametersOperation(doc);
    // The clean-up is handed over as an extra, which makes it part of the same history entry. The
    // member pointer is kept just for reading its results.
    addExtraOperation(cleanup);
  }
  DeleteUnreferencedPublishedParametersOperation* cleanup;
};

// A database writer that uses a named connection, with its header lines.
struct ConnectionFixture : AttributeFixture
{
  DatasetMgr* dataset = nullptr;
  ConnectionFixture()
  {
    dataset = main()->datasetMgr("PACKSTORE_1");
    // The connection is put between two other parameters, so a swap that appends its result at the
    // end would be noticed.
    dataset->addFormatParameter("GUI TEXT DestDataset_PACKSTORE_1 Destination", "DestDataset_PACKSTORE_1",
                                "out.db");
    dataset->addFormatParameter("GUI NAMED_CONNECTION PACKSTORE_1_CONNECTION Connection",
                                "PACKSTORE_1_CONNECTION", "$(CONN)");
    dataset->addFormatParameter("GUI TEXT PACKSTORE_1_MODE Mode", "PACKSTORE_1_MODE", "INSERT");
    // The dataset holds "$(CONN)" and nothing else in the fixture refers to it, so CONN becomes
    // unreferenced as soon as that value goes.
    main()->globalParameterMgr()->addGlobalParameter("CONN", "GUI NAMED_CONNECTION CONN Connection", "mydb",
                                                     1);
    // One line passes the parameter's value on under its macro name, the other declares its type.
    // A swap has to replace both.
    main()->headerMgr()->addLines("PACKSTORE_1", {"PACKSTORE_1_CONNECTION \"$(PACKSTORE_1_CONNECTION)\"",
                                                  "GUI NAMED_CONNECTION PACKSTORE_1_CONNECTION Connection"});
  }
  QStringList parameterNames() const
  {
    QStringList names;
    for (const DatasetParameterRecord& r : dataset->parameters)
      names << r.name;
    return names;
  }
  // The state before the change, for operations whose creator changes the model.
  QString preChange;
  // Adds the writer's schema fields to the state, which the dump leaves out. The factories that
  // change them need this form.
  QString schemaState() const
  {
    auto* node = dynamic_cast<DovRecordNode*>(main()->nodeWithID(writer));
    return state() + QStringLiteral("\nschema %1 %2 %3 %4")
                         .arg(node->schemaSources.join(','))
                         .arg(node->dynamicSchema)
                         .arg(node->attributeDefinition())
                         .arg(node->featureTypeName());
  }
  // Joins the sorted dump with the dataset's parameters and header lines. These two stay in their
  // own order, so a parameter or line that comes back in the wrong place counts as a difference.
  QString state() const
  {
    QStringList s{sortedContents(*sd)};
    for (const DatasetParameterRecord& r : dataset->parameters)
      s << QStringLiteral("param %1=%2 [%3]").arg(r.name, r.value, r.guiLine);
    s << main()->headerMgr()->lines("PACKSTORE_1");
    return s.join('\n');
  }
};
} // namespace

void TestDovelOps::deleteUnreferencedPublishedParameters()
{
  Fixture f;
  GlobalParameterMgr* gpm = f.main()->globalParameterMgr();
  // A refers to B, which makes a chain: as long as A stands, B is in use. UNUSED has no reference
  // to begin with.
  gpm->addGlobalParameter("A", "GUI TEXT A A", "$(B)", 1);
  gpm->addGlobalParameter("KEEP", "GUI TEXT KEEP Keep", "k", 2); // system scope: never removed
  gpm->addGlobalParameter("B", "GUI TEXT B B", "b", 1);
  gpm->addGlobalParameter("UNUSED", "GUI TEXT UNUSED Unused", "u", 1);
  auto* node = dynamic_cast<DovTransformerNode*>(f.main()->nodeWithID(f.transformer));
  const QString param = node->parameterNames().first();
  node->setParameterValue(param, "$(A)", false);
  const QString before = contents(*f.sd);
  // The edit drops the only reference to A; B goes too, because only A used it.
  auto* op = new CleanUpAfterEditOperation(f.main(), node->ownerName(), param, "plain");
  op->execute("Edit");
  QCOMPARE(gpm->parameterNames(), QStringList({"KEEP"}));
  // A, B and UNUSED make three. B becomes free only after A is gone, so looking once at the
  // references as they stood before would miss it.
  QCOMPARE(op->cleanup->removedNames().size(), 3);
  const QString after = contents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(contents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(contents(*f.sd), after);
  }
}

// Deleting published parameters leaves the values that used them as they
// are (their owners' values are recorded for undo); undo brings back the
// parameters at their places, in reverse order of deletion.
void TestDovelOps::deletePublishedParameters()
{
  Fixture f;
  GlobalParameterMgr* gpm = f.main()->globalParameterMgr();
  gpm->addGlobalParameter("FIRST", "GUI TEXT FIRST First", "1", 1);
  gpm->addGlobalParameter("MIDDLE", "GUI TEXT MIDDLE Middle", "m", 1);
  gpm->addGlobalParameter("LAST", "GUI TEXT LAST Last", "2", 1);
  auto* node = dynamic_cast<DovTransformerNode*>(f.main()->nodeWithID(f.transformer));
  const QString param = node->parameterNames().first();
  // The value mixes text with two references, so any rewriting of it at deletion would be seen.
  node->setParameterValue(param, "a_$(FIRST)_b_$(LAST)", false);
  const QString before = contents(*f.sd);

  auto* single = new DeletePublishedParameterOperation(f.main(), "FIRST");
  single->execute("Delete Parameter");
  QCOMPARE(node->parameterValue(param, 0), QString("a_$(FIRST)_b_$(LAST)"));
  QCOMPARE(gpm->parameterNames(), QStringList({"MIDDLE", "LAST"}));
  f.sd->operationStack->undoLast();
  COMPARE_DUMP(contents(*f.sd), before);
  // FIRST is back at the front and not appended, with the other two in their old order.
  QCOMPARE(gpm->parameterNames(), QStringList({"FIRST", "MIDDLE", "LAST"}));

  // The names are given in the opposite order to the list. Deletion goes LAST, then FIRST; undo
  // must go the other way for each recorded position to be right again.
  auto* multiple = new DeleteMultipleParameterOperation(f.main(), {"LAST", "FIRST"});
  multiple->execute("Delete Parameters");
  QCOMPARE(node->parameterValue(param, 0), QString("a_$(FIRST)_b_$(LAST)"));
  QCOMPARE(gpm->parameterNames(), QStringList({"MIDDLE"}));
  const QString after = contents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(contents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(contents(*f.sd), after);
  }

  // A name the manager does not hold changes nothing and leaves no entry.
  const int entries = f.sd->operationStack->count();
  (new DeletePublishedParameterOperation(f.main(), "NOPE"))->execute("Delete Parameter");
  COMPARE_DUMP(contents(*f.sd), after);
  QCOMPARE(f.sd->operationStack->count(), entries);
}

// Undoing a value edit writes the old value and puts the definition's
// condition parts back as they stood after the edit, whatever the write of
// the old value did to them; parts given at construction count until the
// first redo records its own.
void TestDovelOps::parameterEditKeepsConditionParts()
{
  using ui::param::def::ConditionalValue;
  using ui::param::def::ConditionalVisibility;
  Fixture f;
  GlobalParameterMgr* gpm = f.main()->globalParameterMgr();
  gpm->addGlobalParameter("P", "GUI TEXT P Prompt", "old", 1);
  // The definition is a copy: changing its condition has no effect until it is written back with
  // setParameterDefinition.
  auto definition = gpm->parameterDefinition("P");
  QVERIFY(definition);
  ConditionalVisibility shown;
  shown.defaultState = 1;
  shown.elseState = 2;
  definition->condition = shown;
  gpm->setParameterDefinition(*definition);

  auto* op = new DovParameterEditOperation(f.main(), gpm, "P", "old", "new", false);
  op->execute("Edit");
  QCOMPARE(gpm->parameterValue("P", 0), QString("new"));
  // The first redo records the parts as they stand after the new value was written: the condition
  // is there, and no conditional value.
  QVERIFY(op->recordedParts() && op->recordedParts()->condition == shown);
  QVERIFY(!op->recordedParts()->conditionalValue);

  // Something changes the parts behind the operation's back.
  auto changed = gpm->parameterDefinition("P");
  // Both parts are changed in opposite directions: one removed, one added. Undo must then bring
  // back the condition and also clear the conditional value, not just fill in what is absent.
  changed->condition.reset();
  changed->conditionalValue = ConditionalValue{"x", {}, QString("y")};
  gpm->setParameterDefinition(*changed);
  f.sd->operationStack->undoLast();
  QCOMPARE(gpm->parameterValue("P", 0), QString("old"));
  QVERIFY(gpm->parameterDefinition("P")->condition == shown);
  QVERIFY(!gpm->parameterDefinition("P")->conditionalValue);

  // An owner without definitions: the value alone.
  auto* node = dynamic_cast<DovTransformerNode*>(f.main()->nodeWithID(f.transformer));
  const QString param = node->parameterNames().first();
  const QString before = node->parameterValue(param, 0);
  // This owner has no definitions to put parts into. Parts handed over at construction must not
  // stop the value itself from being undone.
  ParameterConditionParts given;
  given.condition = shown;
  auto* plain = new DovParameterEditOperation(f.main(), node, param, before, "v", given, false);
  plain->execute("Edit");
  f.sd->operationStack->undoLast();
  QCOMPARE(node->parameterValue(param, 0), before);
}

void TestDovelOps::swapNamedConnection_embed()
{
  ConnectionFixture f;
  const QString before = f.state();
  // Each line describes one parameter that the connection's form offers. The values below come by
  // name, and PORT gets none on purpose.
  const QStringList form{"GUI TEXT HOST Host", "GUI PASSWORD PASSWORD Password",
                         "GUI TEXT ACCESS_TOKEN Token", "GUI TEXT PORT Port"};
  auto* op = new DovSwapNamedConnectionOperation(
      f.main(), "PACKSTORE_1", "PACKSTORE_OUT_", "PACKSTORE_1_CONNECTION", form,
      {{"HOST", "db.example"}, {"PASSWORD", "s3cret"}, {"ACCESS_TOKEN", "tok-123"}});
  // The swap runs inside a compound here, under the title of the whole action; the use-connection
  // test executes it directly.
  auto* compound = new DovSuperDocCompoundOperation(f.sd.get());
  compound->addOperation(op);
  compound->execute("Exposed Connection Parameters for Datasets 'PACKSTORE_1'");
  // The embedded parameters stand where the connection stood, in form order.
  QCOMPARE(f.parameterNames(), QStringList({"DestDataset_PACKSTORE_1", "HOST", "PASSWORD", "ACCESS_TOKEN",
                                            "PORT", "PACKSTORE_1_MODE"}));
  QCOMPARE(f.dataset->parameterValue("HOST", 0), QString("db.example"));
  // A form parameter without a value is still created, with an empty value.
  QCOMPARE(f.dataset->parameterValue("PORT", 0), QString());
  // Secrets only in their encrypted form.
  const QString after = f.state();
  // The whole state is searched, including header lines and published parameters. The token is
  // declared as plain text in the form, so its handling can't rest on the PASSWORD type alone.
  QVERIFY(!after.contains("s3cret"));
  QVERIFY(!after.contains("tok-123"));
  QVERIFY(f.dataset->parameterValue("PASSWORD", 0).startsWith("vexsealed:"));
  // The stored text decrypts to the password, so embedding keeps it usable.
  QCOMPARE(ui::core::rsaDecrypt(f.dataset->parameterValue("PASSWORD", 0)), QString("s3cret"));
  // The connection's published parameter is no longer referenced: gone.
  QVERIFY(!f.main()->globalParameterMgr()->getIsParameter("CONN"));
  const QStringList header = f.main()->headerMgr()->lines("PACKSTORE_1");
  QVERIFY(!header.join('\n').contains("PACKSTORE_1_CONNECTION"));
  // The macro name carries the dataset keyword in front, while the reference uses the form's own
  // name: HOST becomes PACKSTORE_1_HOST with the value "$(HOST)".
  QVERIFY(header.contains("PACKSTORE_1_HOST \"$(HOST)\""));
  QVERIFY(!header.contains(QString()));
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(f.state(), before);
    f.sd->operationStack->redoLast();
    // The state contains the encrypted texts, so a redo has to produce the very same ones and not
    // merely texts that decrypt alike.
    COMPARE_DUMP(f.state(), after);
  }
}

void TestDovelOps::swapNamedConnection_useConnection()
{
  ConnectionFixture f;
  // Turns the fixture round: the connection is taken out and two direct parameters are put between
  // the destination and the mode, with header lines to match.
  f.dataset->removeFormatParameter("PACKSTORE_1_CONNECTION");
  f.dataset->addFormatParameter("GUI TEXT PACKSTORE_1_HOST Host", "PACKSTORE_1_HOST", "db.example", 1);
  f.dataset->addFormatParameter("GUI TEXT PACKSTORE_1_USER User", "PACKSTORE_1_USER", "me", 2);
  f.main()->headerMgr()->setLines(
      "PACKSTORE_1", {"PACKSTORE_1_HOST \"$(PACKSTORE_1_HOST)\"", "GUI TEXT PACKSTORE_1_HOST Host"});
  const QString before = f.state();
  // This constructor goes the other way, from parameters to a connection. MISSING names nothing in
  // the dataset and has to be passed over.
  auto* op = new DovSwapNamedConnectionOperation(
      f.main(), "PACKSTORE_1", "PACKSTORE_OUT_",
      QStringList{"PACKSTORE_1_HOST", "PACKSTORE_1_USER", "MISSING"},
      "GUI NAMED_CONNECTION PACKSTORE_OUT_CONNECTION_PACKSTORE_1 Connection", "mydb");
  op->execute("Use Connection for Dataset 'PACKSTORE_1'");
  // The new parameter stands where the first replaced one stood, between the destination and the
  // mode.
  QCOMPARE(f.parameterNames(), QStringList({"DestDataset_PACKSTORE_1", "PACKSTORE_OUT_CONNECTION_PACKSTORE_1",
                                            "PACKSTORE_1_MODE"}));
  const QString reference = f.dataset->parameterValue("PACKSTORE_OUT_CONNECTION_PACKSTORE_1", 0);
  QString published;
  // The dataset does not hold "mydb" itself but a reference to a published parameter that does.
  // The test follows the reference, so it does not depend on the name chosen for that parameter.
  QVERIFY(f.main()->globalParameterMgr()->getIsParameterReference(reference, &published));
  QCOMPARE(f.main()->globalParameterMgr()->parameterValue(published, 0), QString("mydb"));
  // Exactly the macro line and the type line: no empty line.
  const QStringList header = f.main()->headerMgr()->lines("PACKSTORE_1");
  QCOMPARE(header, QStringList({"PACKSTORE_1_CONNECTION \"$(PACKSTORE_OUT_CONNECTION_PACKSTORE_1)\"",
                                "GUI NAMED_CONNECTION PACKSTORE_OUT_CONNECTION_PACKSTORE_1 Connection"}));
  const QString after = f.state();
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(f.state(), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(f.state(), after);
  }
}

void TestDovelOps::parameterEdit()
{
  Fixture f;
  GlobalParameterMgr* gpm = f.main()->globalParameterMgr();
  gpm->addGlobalParameter("P", "GUI TEXT P P", "p", 1);
  DeploymentParameterStruct dep;
  dep.name = "DEP";
  dep.value = "d";
  // With no server defining it, this deployment parameter counts as missing and may go once its
  // reference is dropped.
  gpm->addOrUpdateDeploymentParameter(dep, true);
  auto* node = dynamic_cast<DovTransformerNode*>(f.main()->nodeWithID(f.transformer));
  const QString param = node->parameterNames().first();
  node->setParameterValue(param, "$(P) $(DEP)", false);
  const QString before = contents(*f.sd);
  // The old value is passed in by the caller. The last argument asks for the clean-up of
  // parameters that the edit leaves without a reference.
  auto* op = new DovParameterEditOperation(f.main(), node, param, "$(P) $(DEP)", "plain", true);
  op->execute("Edit Parameter");
  QCOMPARE(node->parameterValue(param, 0), QString("plain"));
  // Both the published and the missing deployment parameter went with the reference.
  QVERIFY(!gpm->getIsParameter("P"));
  QVERIFY(!gpm->getIsParameter("DEP"));
  const QString after = contents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(contents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(contents(*f.sd), after);
  }
  // An owner that is gone: nothing written, no failure.
  delete node;
  f.sd->operationStack->undoLast();
  f.sd->operationStack->redoLast();
}

void TestDovelOps::multiParameterEdit()
{
  Fixture f;
  // "TITLE" on a custom transformer's document: later steps still find it.
  DovSubDoc* sub = f.sub();
  sub->setParameterValue("TITLE", "Old", false);
  // Read back instead of assumed, so the old value passed to the operation is exactly what the
  // document reports.
  const QString oldTitle = sub->parameterValue("TITLE", 0);
  const QString before = contents(*f.sd);
  // SUB_DOC_NAME is the name by which the document is found. Changing it from "Sub" to "New" moves
  // the lookup key in the middle of the operation, and undo has to start from the new name.
  auto* op = new DovMultiParameterEditOperation(sub, sub, {{"TITLE", oldTitle}, {"SUB_DOC_NAME", "Sub"}},
                                                {{"TITLE", "Renamed"}, {"SUB_DOC_NAME", "New"}}, {}, false);
  op->execute("Rename");
  // The local pointer is used because the fixture's sub() searches for "Sub", which is no longer
  // the name at this point.
  QCOMPARE(sub->parameterValue("SUB_DOC_NAME", 0), QString("New"));
  const QString after = contents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(contents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(contents(*f.sd), after);
  }
  // Fewer old values than new: the extra names keep their new values on undo.
  f.main()->setParameterValue("A", "0", false);
  auto* partial = new DovMultiParameterEditOperation(f.main(), f.main(), {{"A", "0"}},
                                                     {{"A", "1"}, {"B", "2"}}, {{"A", 0}, {"B", 2}}, false);
  partial->execute("Edit");
  f.sd->operationStack->undoLast();
  QCOMPARE(f.main()->parameterValue("A", 0), QString("0"));
  // A has an old value and goes back to "0". B has none recorded, so undo has nothing to write and
  // "2" stays.
  QCOMPARE(f.main()->parameterValue("B", 0), QString("2"));
}

// "code" is what the callback answers for the text; the other columns are the expected version.
// The first rows cover the callback, the later ones, with answer 0, the reading of the text
// itself.
void TestDovelOps::packedPythonVersion_data()
{
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<int>("code");
  QTest::addColumn<int>("major");
  QTest::addColumn<int>("minor");
  QTest::addColumn<int>("resultCode");
  // Empty text gives 2.7 without asking. The answer 99 is there to show up if it were used after
  // all.
  QTest::newRow("empty") << QByteArray() << 99 << 2 << 7 << 0;
  // A known code decides by itself, whatever the text says: 1 gives 2.7, 6 gives 3.9 and 7 gives
  // 3.11, and the code is kept in the result.
  QTest::newRow("code 1") << QByteArray("x") << 1 << 2 << 7 << 1;
  QTest::newRow("code 6") << QByteArray("x") << 6 << 3 << 9 << 6;
  QTest::newRow("code 7") << QByteArray("x") << 7 << 3 << 11 << 7;
  // 8 lies beyond the accepted codes and gives version 0.0 with code 0. It does not fall back to
  // reading the text.
  QTest::newRow("code 8") << QByteArray("x") << 8 << 0 << 0 << 0;
  QTest::newRow("27") << QByteArray("27") << 0 << 2 << 7 << 0;
  // The first digit is the major version and the rest the minor one, so "310" is 3.10 and not
  // 31.0.
  QTest::newRow("310") << QByteArray("310") << 0 << 3 << 10 << 0;
  QTest::newRow("311") << QByteArray("311") << 0 << 3 << 11 << 0;
  // The minor version takes two digits at most: "3117" is read as 3 and 11, and the last 7 is
  // dropped.
  QTest::newRow("3117") << QByteArray("3117") << 0 << 3 << 11 << 0;
  QTest::newRow("27 and more") << QByteArray("27 xyz") << 0 << 2 << 7 << 0;
  // After the major digit, a blank, a plus or a form feed may stand before the minor version. In
  // front of the major digit none is accepted, as the last two rows show.
  QTest::newRow("3 space 7") << QByteArray("3 7") << 0 << 3 << 7 << 0;
  QTest::newRow("3 plus 7") << QByteArray("3+7") << 0 << 3 << 7 << 0;
  QTest::newRow("37 space") << QByteArray("37 ") << 0 << 3 << 7 << 0;
  QTest::newRow("form feed before minor") << QByteArray("3\f7") << 0 << 3 << 7 << 0;
  // What follows the minor digits matters: a space ends the number, with or without more text
  // behind it, but a form feed or a letter makes the whole text invalid.
  QTest::newRow("form feed after minor") << QByteArray("37\f") << 0 << 0 << 0 << 0;
  QTest::newRow("single byte") << QByteArray("3") << 0 << 0 << 0 << 0;
  QTest::newRow("3 space") << QByteArray("3 ") << 0 << 0 << 0 << 0;
  QTest::newRow("3.7") << QByteArray("3.7") << 0 << 0 << 0 << 0;
  QTest::newRow("27 letter") << QByteArray("27a") << 0 << 0 << 0 << 0;
  QTest::newRow("space 37") << QByteArray(" 37") << 0 << 0 << 0 << 0;
  QTest::newRow("plus 37") << QByteArray("+37") << 0 << 0 << 0 << 0;
}

void TestDovelOps::packedPythonVersion()
{
  QFETCH(QByteArray, text);
  QFETCH(int, code);
  QFETCH(int, major);
  QFETCH(int, minor);
  QFETCH(int, resultCode);
  bool asked = false;
  const PythonVersion v =
      ::packedPythonVersion(tmk::ex::UStringView(text.constData(), size_t(text.size())), [&](const QString&) {
        asked = true;
        return uint8_t(code);
      });
  QCOMPARE(v.major(), major);
  QCOMPARE(v.minor(), minor);
  QCOMPARE(v.code(), resultCode);
  // The flags are 1 in each row, for failed readings too, so they say nothing about success.
  QCOMPARE(v.flags(), 1);
  // The callback is consulted for any text that is not empty and for no other.
  QCOMPARE(asked, !text.isEmpty());
}

void TestDovelOps::attributeDelete()
{
  AttributeFixture f;
  f.main()->globalParameterMgr()->addGlobalParameter("P", "GUI TEXT P P", "p", 1);
  // This value is the only reference to P, so the parameter has to disappear along with the
  // attribute.
  f.name->setValue("$(P)");
  f.name->setSourceType(DovAttribute::FormatSource);
  // Position, id and port id are noted down first, because the attribute object does not survive
  // the deletion.
  const int index = f.readerType->indexOfAttribute(f.name);
  const DovObjectID id = f.name->id();
  const DovObjectID portId = f.name->port()->id();
  const QString before = sortedContents(*f.sd);
  auto* op = new AttributeDeleteOperation(f.readerType, id);
  op->execute("Delete Attribute");
  QVERIFY(!f.readerType->attribute("name"));
  QVERIFY(!f.main()->linkWithID(f.attLink));
  QVERIFY(!f.main()->globalParameterMgr()->getIsParameter("P"));
  const QString after = sortedContents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    // Undo makes a new attribute object, so it is fetched by name on each turn and then compared
    // with the noted values.
    DovAttribute* back = f.readerType->attribute("name");
    QVERIFY(back);
    QCOMPARE(back->id(), id);
    QCOMPARE(back->port()->id(), portId);
    QCOMPARE(f.readerType->indexOfAttribute(back), index);
    QCOMPARE(back->value(0), QString("$(P)"));
    QCOMPARE(back->sourceType(), int(DovAttribute::FormatSource));
    // Both connections, under their ids, between the same ports.
    QVERIFY(f.main()->linkWithID(f.attLink));
    QVERIFY(f.main()->linkWithID(f.secondLink));
    COMPARE_DUMP(sortedContents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(sortedContents(*f.sd), after);
  }
}

void TestDovelOps::attributeDelete_withoutPort()
{
  Fixture f;
  DovFeatureType* type = dynamic_cast<DovRecordNode*>(f.main()->nodeWithID(f.writer2))->featureType();
  DovAttribute* id = type->attribute("id");
  // Hiding the attribute takes its port away, so the delete operation has no port or connections
  // to record and must not assume any.
  id->setExposed(false);
  const DovObjectID attributeId = id->id();
  const QString before = contents(*f.sd);
  (new AttributeDeleteOperation(type, attributeId))->execute("Delete Attribute");
  f.sd->operationStack->undoLast();
  // Undo brings the attribute back as it was, without giving it a port.
  QVERIFY(!type->attribute("id")->port());
  COMPARE_DUMP(contents(*f.sd), before);
  // Gone before the redo: nothing removed, no failure.
  delete type->attribute("id");
  f.sd->operationStack->redoLast();
  QVERIFY(!type->attribute("id"));
}

void TestDovelOps::attributeHideExpose_data()
{
  QTest::addColumn<bool>("expose");
  QTest::newRow("hide a connected attribute") << false;
  QTest::newRow("expose an unconnected attribute") << true;
}

void TestDovelOps::attributeHideExpose()
{
  QFETCH(bool, expose);
  AttributeFixture f;
  DovAttribute* attribute = f.name;
  if (expose) {
    attribute = f.readerType->attribute("id");
    // The attribute must be hidden to begin with, or exposing it would change nothing. The
    // reader's "id" is chosen because it has no attribute connections.
    attribute->setExposed(false);
  }
  const QString before = sortedContents(*f.sd);
  // The disconnect operation is built beforehand and handed over. It is given in both rows, though
  // only hiding has connections to cut.
  auto* op = new AttributeHideExposeOperation(f.main(), attribute->id(), expose,
                                              new AttributeDisconnectOperation(attribute));
  op->execute(expose ? "Expose" : "Hide");
  // The attribute object itself stays alive throughout, unlike in the delete test, so the pointer
  // may still be used here.
  QCOMPARE(attribute->exposed(), expose);
  // Hiding removes the port, so both connections that ended at it must be gone, not just the
  // first.
  if (!expose) {
    QVERIFY(!f.main()->linkWithID(f.attLink));
    QVERIFY(!f.main()->linkWithID(f.secondLink));
  }
  const QString after = sortedContents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(sortedContents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(sortedContents(*f.sd), after);
  }
}

namespace {
using OperationFactory = std::function<DovSuperDocOperation*(ConnectionFixture&)>;

// A short form without a token or a port, shared by the embed entries in the table below.
const QStringList kEmbedForm{"GUI TEXT HOST Host", "GUI PASSWORD PASSWORD Password"};

// Maps a row name to a function that builds one operation on a fresh fixture. A function may
// prepare the fixture first: the state before is taken after it returns, so its preparations count
// as the starting point. To cover a new operation it is enough to add an entry here.
QHash<QString, OperationFactory> operationFactories()
{
  QHash<QString, OperationFactory> table;
  table["rename objects"] = [](ConnectionFixture& f) {
    // 999999 names no object, so the round trip also covers an id that is skipped.
    return new RenameOperation(f.main(), {f.transformer, f.link1, 999999}, "Renamed");
  };
  table["compound"] = [](ConnectionFixture& f) {
    // Both children rename the same object, which makes the undo order visible. Backwards, the
    // name goes from "B" to "A" to "Renamer_1"; forwards it would end at "A".
    auto* c = new DovSuperDocCompoundOperation(f.sd.get());
    c->addOperation(new RenameOperation(f.main(), {f.transformer}, "A"));
    c->addOperation(new RenameOperation(f.main(), {f.transformer}, "B"));
    return c;
  };
  table["dynamic schema update"] = [](ConnectionFixture& f) {
    auto* node = dynamic_cast<DovRecordNode*>(f.main()->nodeWithID(f.writer));
    node->dynamicSchema = true;
    node->schemaSources = {"CSV_1", "OTHER"};
    // Must stand after the preparations and before the constructor, which already applies its
    // change. Taken later, the two states would be equal and the test would fail.
    f.preChange = f.schemaState();
    return new DynamicSchemaUpdateOperation(f.main(), {"CSV_1"});
  };
  table["delete node, annotations attached again"] = [](ConnectionFixture& f) {
    // Leaves one connection per port, since reloaded connections are appended and would otherwise
    // end up in a different order.
    delete f.main()->linkWithID(f.direct);
    f.main()->addComment("<p>c</p>")->attach(f.transformer);
    return new DeleteNodeOperation(f.main(), f.transformer);
  };
  table["delete links, object snapshot"] = [](ConnectionFixture& f) {
    return new DeleteLinksOperation(f.main(), {f.direct}, true, true, true);
  };
  table["embed connection"] = [](ConnectionFixture& f) {
    return new DovSwapNamedConnectionOperation(f.main(), "PACKSTORE_1", "PACKSTORE_OUT_",
                                               "PACKSTORE_1_CONNECTION", kEmbedForm,
                                               {{"HOST", "h"}, {"PASSWORD", "pw"}});
  };
  table["two embeds in a compound"] = [](ConnectionFixture& f) {
    auto* other = f.main()->datasetMgr("PACKSTORE_2");
    // The second writer refers to CONN as well. After the first embed CONN is thus still in use,
    // and it may go only with the second one. Both operations are built before either has run, so
    // they can't rely on what they saw at construction.
    other->addFormatParameter("GUI NAMED_CONNECTION PACKSTORE_2_CONNECTION C", "PACKSTORE_2_CONNECTION",
                              "$(CONN)");
    auto* c = new DovSuperDocCompoundOperation(f.sd.get());
    c->addOperation(new DovSwapNamedConnectionOperation(f.main(), "PACKSTORE_1", "PACKSTORE_OUT_",
                                                        "PACKSTORE_1_CONNECTION", kEmbedForm, {}));
    c->addOperation(new DovSwapNamedConnectionOperation(f.main(), "PACKSTORE_2", "PACKSTORE_OUT_",
                                                        "PACKSTORE_2_CONNECTION", kEmbedForm, {}));
    return c;
  };
  table["use connection"] = [](ConnectionFixture& f) {
    return new DovSwapNamedConnectionOperation(f.main(), "PACKSTORE_1", "PACKSTORE_OUT_",
                                               QStringList{"PACKSTORE_1_MODE"},
                                               "GUI NAMED_CONNECTION PACKSTORE_OUT_CONN_PACKSTORE_1 C", "db");
  };
  table["parameter edit with clean-up"] = [](ConnectionFixture& f) {
    // The connection's value is the only reference to CONN, so the clean-up asked for by the last
    // argument has something to remove.
    return new DovParameterEditOperation(f.main(), f.dataset, "PACKSTORE_1_CONNECTION", "$(CONN)", "x", true);
  };
  table["multi parameter edit"] = [](ConnectionFixture& f) {
    return new DovMultiParameterEditOperation(f.main(), f.dataset, {{"PACKSTORE_1_MODE", "INSERT"}},
                                              {{"PACKSTORE_1_MODE", "UPDATE"}}, {}, false);
  };
  table["attribute delete"] = [](ConnectionFixture& f) {
    return new AttributeDeleteOperation(f.readerType, f.name->id());
  };
  table["attribute hide"] = [](ConnectionFixture& f) {
    return new AttributeHideExposeOperation(f.main(), f.name->id(), false,
                                            new AttributeDisconnectOperation(f.name));
  };
  return table;
}
} // namespace

void TestDovelOps::allOperations_roundTrip_data()
{
  QTest::addColumn<QString>("operation");
  QStringList names = operationFactories().keys();
  // A hash gives its keys in no particular order, so they are sorted to keep the order of the rows
  // stable.
  names.sort();
  for (const QString& name : names)
    QTest::newRow(qPrintable(name)) << name;
}

// Redo, undo, redo, undo: the workspace is exactly as before and after, with
// the same ids, whatever the operation.
void TestDovelOps::allOperations_roundTrip()
{
  QFETCH(QString, operation);
  ConnectionFixture f;
  f.builder.superDoc();
  auto schema = [&] { return f.schemaState(); };
  // The row names come from the same table, so the lookup finds its function. A name without an
  // entry would give an empty function, which throws when called.
  DovSuperDocOperation* op = operationFactories().value(operation)(f);
  // An empty preChange means that the constructor left the model alone, so the current state is
  // the starting one.
  const QString before = f.preChange.isEmpty() ? schema() : f.preChange;
  op->execute("Edit");
  const QString after = schema();
  // Guards the loop: an operation without any effect would pass the comparisons below without
  // testing anything.
  QVERIFY(after != before);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(schema(), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(schema(), after);
  }
}

// The class with Q_OBJECT is defined in a source file and not in a header, so the generated moc
// code has to be included after it.
QTEST_MAIN(TestDovelOps)
#include "tst_dovelops.moc"
