// Tests of the operation framework: document operations found by title,
// compounds, scoped edits, the deployment-parameter snapshot, connection
// records, the object snapshot and the schema operations.

#include "dovdocoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "dovdeploymentparametersnapshot.h"
#include "attributelinkrecord.h"
#include "dovobjectsnapshot.h"
#include "featurelinkrecord.h"
#include "ionoderecord.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovlinks.h"
#include "dovports.h"
#include "dovoperation.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"

#include "ui/param/def/paramholder.h"
#include "ui/param/def/parameter.h"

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
  {
  }
  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }
  QStringList log;

protected:
  void doItOnObject(DovObject* object) override
  {
    m_old.insert(object->id(), object->name());
    object->setName(m_name);
    log << QStringLiteral("do %1").arg(object->id());
  }
  void undoItOnObject(DovObject* object) override
  {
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
  SetValueOperation(DovDoc* doc, QString owner, QString name, QString value, bool captureDeployment = false)
      : DovDocOperation<T>(doc), m_owner(std::move(owner)), m_name(std::move(name)), m_value(std::move(value)),
        m_capture(captureDeployment)
  {
  }
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return false; }
  std::function<void(T*)> seenAtUndo;

protected:
  void doIt(T* doc) override
  {
    DovParameterOwner* owner = doc->parameterOwner(m_owner);
    if (!owner)
      return;
    if (m_capture)
      this->captureDeploymentParameters();
    m_old = owner->parameterValue(m_name, 0);
    owner->setParameterValue(m_name, m_value, true);
  }
  void undoIt(T* doc) override
  {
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
  LogOperation(DovSuperDoc* sd, QStringList* log, QString name, bool executable = true, bool noOp = false)
      : DovSuperDocOperation(sd), m_log(log), m_name(std::move(name)), m_executable(executable), m_noOp(noOp)
  {
  }
  void redo() override { m_log->append("redo " + m_name); }
  void undo() override { m_log->append("undo " + m_name); }
  bool isExecutable() const override { return m_executable; }
  bool isNoOp() const override { return m_noOp; }

private:
  QStringList* m_log;
  QString m_name;
  bool m_executable, m_noOp;
};

// Deletes feature connections; the object snapshot taken when it is built
// brings them and their attribute connections back at undo.
class DeleteLinksOperation : public DovDocOperation<DovDoc>
{
public:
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
    for (DovObjectID id : m_ids)
      delete doc->linkWithID(id);
  }
  void undoIt(DovDoc*) override
  {
    snapshot.pruneLinkRecords();
    snapshot.restore();
  }

private:
  QList<DovObjectID> m_ids;

public:
  DovObjectSnapshot snapshot;
};

// A delegate whose connected server defines the given deployment parameters.
class ServerDelegate : public RecordingDelegate
{
public:
  QStringList serverNames;
  std::pair<QString, std::vector<ui::param::def::ParamHolder>> connectedServerInfo() override
  {
    std::vector<ui::param::def::ParamHolder> list;
    for (const QString& n : serverNames)
      list.emplace_back(ui::param::def::Parameter(n, n, 0));
    return {QStringLiteral("server"), list};
  }
};

// A small workspace: reader -> transformer -> writer, one custom transformer.
struct Fixture {
  DovModelBuilder builder;
  DovObjectID reader = 0, transformer = 0, writer = 0, link1 = 0, link2 = 0, direct = 0, attLink = 0;
  std::unique_ptr<DovSuperDoc> sd;

  Fixture()
  {
    DovModelBuilder::ensureCatalogue();
    reader = builder.reader("CSV", "roads", {{"id", "int"}, {"name", "char(20)"}}, "CSV_1");
    transformer = builder.transformer("Renamer", "Renamer_1", {200, 0});
    writer = builder.writer("PACKSTORE", "out", {{"id", "int"}, {"name", "char(20)"}}, "PACKSTORE_1", {400, 0});
    link1 = builder.link(reader, "out:roads", transformer, "in:Input");
    link2 = builder.link(transformer, "out:Output", writer, "in:out");
    direct = builder.link(reader, "out:roads", writer, "in:out");
    attLink = builder.attributeLink(reader, "out:roads:name", writer, "in:out:name");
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
  QStringList lines = dovDump(sd).split('\n');
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const QString& l) { return l.trimmed().startsWith(QLatin1String("entry ")); }),
              lines.end());
  return lines.join('\n');
}

// The first line where two dumps differ, for readable failures.
QString dumpDifference(const QString& actual, const QString& expected)
{
  const QStringList a = actual.split('\n'), e = expected.split('\n');
  for (int i = 0; i < qMax(a.size(), e.size()); ++i)
    if (a.value(i) != e.value(i))
      return QStringLiteral("line %1:\n  actual:   %2\n  expected: %3").arg(i).arg(a.value(i), e.value(i));
  return QString();
}

} // namespace

#define COMPARE_DUMP(actual, expected) QCOMPARE(dumpDifference((actual), (expected)), QString())

class TestDovelOps : public QObject
{
  Q_OBJECT
private slots:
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
};

void TestDovelOps::documentOperation_roundTrip()
{
  Fixture f;
  const QString before = contents(*f.sd);
  auto* op = new RenameOperation(f.main(), {f.transformer}, "Renamed");
  op->execute("Rename");
  const QString after = contents(*f.sd);
  QVERIFY(after != before);
  QCOMPARE(f.main()->nodeWithID(f.transformer)->name(), QString("Renamed"));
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
  op->addExtraOperation(new LogOperation(f.sd.get(), &log, "extra"));
  QVERIFY(op->document() == nullptr);
  const QString guid = f.sub()->guid();
  const int revision = f.sub()->revision();
  op->execute("Set");
  f.sd->operationStack->undoLast();
  QCOMPARE(log, QStringList({"redo extra", "undo extra"}));
  QCOMPARE(f.sub()->guid(), guid);
  QCOMPARE(f.sub()->revision(), revision);
}

void TestDovelOps::documentOperation_subDocumentGuid()
{
  Fixture f;
  auto* op = new SetValueOperation<DovSubDoc>(f.sub(), "doc:Sub", "SUB_DOC_NAME", "Other");
  op->execute("Set");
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
  QCOMPARE(op->log, QStringList({QString("do %1").arg(f.link1), QString("do %1").arg(f.transformer)}));
  f.sd->operationStack->undoLast();
  // Undo walks the list in the same order.
  QCOMPARE(op->log.mid(2), QStringList({QString("undo %1").arg(f.link1), QString("undo %1").arg(f.transformer)}));
  QCOMPARE(f.main()->nodeWithID(f.reader)->name(), readerName);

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
    DovSuperDocCompoundOperation empty(f.sd.get());
    empty.redo();
    empty.undo();
    QVERIFY(empty.isNoOp());
  }
  auto* all = new DovSuperDocCompoundOperation(f.sd.get());
  all->addOperation(new LogOperation(f.sd.get(), &log, "a", true, true));
  all->addOperation(nullptr);
  all->addOperation(new LogOperation(f.sd.get(), &log, "b", true, true));
  QCOMPARE(all->operationCount(), 2);
  all->redo();
  QVERIFY(all->isNoOp());
  all->addExtraOperation(new LogOperation(f.sd.get(), &log, "x", true, true));
  all->redo();
  QVERIFY(!all->isNoOp());
  delete all;

  log.clear();
  auto* op = new DovSuperDocCompoundOperation(f.sd.get());
  op->addOperation(new LogOperation(f.sd.get(), &log, "a"));
  op->addOperation(new LogOperation(f.sd.get(), &log, "b", true, true));
  op->addOperation(new RenameOperation(f.main(), {f.transformer}, "C"));
  op->execute("Compound");
  QCOMPARE(f.sd->operationStack->count(), 1);
  f.sd->operationStack->undoLast();
  QCOMPARE(log, QStringList({"redo a", "redo b", "undo b", "undo a"}));
  QCOMPARE(f.main()->nodeWithID(f.transformer)->name(), QString("Renamer_1"));

  // Nothing changed: no history entry.
  auto* none = new DovSuperDocCompoundOperation(f.sd.get());
  none->addOperation(new LogOperation(f.sd.get(), &log, "n", true, true));
  none->execute("Nothing");
  QCOMPARE(f.sd->operationStack->count(), 1);
  QCOMPARE(f.sd->operationStack->currentIndex(), 0);
}

void TestDovelOps::compound_forceAndClear()
{
  Fixture f;
  QStringList log;
  auto* op = new DovSuperDocCompoundOperation(f.sd.get());
  op->addOperation(new LogOperation(f.sd.get(), &log, "old"));
  op->clear();
  QCOMPARE(op->operationCount(), 0);
  // Already applied by its creator: skipped the first time, counted as a change.
  op->addOperation(new LogOperation(f.sd.get(), &log, "done", false));
  op->addOperation(new LogOperation(f.sd.get(), &log, "new"));
  op->execute("Create");
  QCOMPARE(log, QStringList({"redo new"}));
  f.sd->operationStack->undoLast();
  f.sd->operationStack->redoLast();
  QCOMPARE(log, QStringList({"redo new", "undo new", "undo done", "redo done", "redo new"}));
}

void TestDovelOps::scoped_recordsOneEntry()
{
  Fixture f;
  auto* delegate = f.builder.delegate();
  const QString before = contents(*f.sd);
  f.main()->setGuid("{main}");
  delegate->clearCalls();
  {
    DovSuperDocScopedOperation scope(f.sd.get(), f.main(), "Direct Edit");
    f.main()->nodeWithID(f.transformer)->setName("A");
    f.main()->nodeWithID(f.reader)->setName("B");
  }
  QCOMPARE(f.sd->operationStack->count(), 1);
  QCOMPARE(f.sd->operationStack->text(0), QString("Direct Edit"));
  QCOMPARE(f.main()->guid(), QString());
  QCOMPARE(delegate->calls("beginOperation").first(), QString("beginOperation null true"));
  QCOMPARE(delegate->calls("endOperation").last(), QString("endOperation null true"));
  f.sd->operationStack->undoLast();
  QCOMPARE(f.main()->nodeWithID(f.transformer)->name(), QString("Renamer_1"));

  // Without a document: no notification, no GUID touched, nothing changed: no entry.
  f.sub()->setGuid("{g}");
  const int revision = f.sub()->revision();
  {
    DovSuperDocScopedOperation scope(f.sd.get(), nullptr, "Nothing");
  }
  QCOMPARE(f.sub()->guid(), QString("{g}"));
  QCOMPARE(f.sub()->revision(), revision);
  QCOMPARE(f.sd->operationStack->currentIndex(), 0);
  Q_UNUSED(before);
}

void TestDovelOps::deploymentSnapshot_data()
{
  QTest::addColumn<QString>("defaultValue");
  QTest::addColumn<QString>("value");
  QTest::addColumn<bool>("onServer");
  QTest::addColumn<bool>("referencedAfter");
  QTest::addColumn<bool>("removed");
  QTest::addColumn<bool>("keepsValue");
  QTest::newRow("missing, no default") << "" << "v" << false << false << true << true;
  QTest::newRow("missing, value is default") << "v" << "v" << false << false << true << false;
  QTest::newRow("missing, value differs") << "d" << "v" << false << false << true << true;
  QTest::newRow("on the server") << "" << "v" << true << false << false << false;
  QTest::newRow("still referenced") << "" << "v" << false << true << false << false;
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
  delegate->setParent(f.sd.get());
  f.sd->setDelegate(delegate);
  if (onServer)
    delegate->serverNames << "DEP";
  GlobalParameterMgr* gpm = f.main()->globalParameterMgr();
  GlobalParameterRecord r;
  r.name = "OTHER";
  r.guiLine = "TEXT OTHER Other";
  gpm->addRecord(r);
  r = {};
  r.name = "DEP";
  r.kind = DeploymentParameterKind;
  r.value = value;
  r.defaultValue = defaultValue;
  r.uid = "uid-1";
  QList<GlobalParameterRecord> records = gpm->records();
  records.insert(0, r);  // not at the end: undo must put it back in place
  gpm->setRecords(records);
  DovParameterOwner* owner = f.main()->parameterOwner(gpm->ownerName());
  QVERIFY(owner);
  // The transformer's value references the parameter; the edit removes the reference.
  auto* node = dynamic_cast<DovTransformerNode*>(f.main()->nodeWithID(f.transformer));
  const QString ownerName = node->ownerName();
  const QString param = node->parameterNames().first();
  node->setParameterValue(param, "$(DEP)", false);
  const QString before = contents(*f.sd);

  auto* op = new SetValueOperation<DovMainDoc>(f.main(), ownerName, param, referencedAfter ? "$(DEP) x" : "plain",
                                               true);
  op->execute("Edit");
  QCOMPARE(!gpm->getIsParameter("DEP"), removed);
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
  op->seenAtUndo = [&](DovDoc* doc) { seen = doc->globalParameterMgr()->getIsParameter("DEP"); };
  op->execute("Edit");
  QVERIFY(!gpm->getIsParameter("DEP"));
  f.sd->operationStack->undoLast();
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
  record.capture(link);
  delete link;
  DovFeatLink* back = record.restore(f.main(), false);
  QVERIFY(back);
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
  const DovObjectID writer2 = f.main()->addFeatureType("out", false, "PACKSTORE_1", true)->id();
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
  record.remove(f.main());
  QVERIFY(!f.main()->linkWithID(f.attLink));
}

void TestDovelOps::ioNodeRecord()
{
  Fixture f;
  DovSubDocIONode* out = f.sub()->subDocNodes(false, true).first();
  out->setPosition({55, -12});
  IONodeRecord record;
  record.capture(out);
  const DovObjectID id = out->id();
  const QString name = out->name();
  delete out;
  QCOMPARE(record.recreate(f.sub()), id);
  auto* back = dynamic_cast<DovSubDocIONode*>(f.sub()->nodeWithID(id));
  QVERIFY(back);
  QCOMPARE(back->name(), name);
  QCOMPARE(back->position(), QPointF(55, -12));
  QCOMPARE(back->ioType(), int(SubDocOutput));
}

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
  const QString before = contents(*f.sd);
  auto* op = new DeleteLinksOperation(f.main(), {f.direct, f.link2}, allAttributeLinks, writeClip, allFeatureLinks);
  QCOMPARE(!op->snapshot.clip().isEmpty(), hasClip);
  op->execute("Delete");
  QVERIFY(!f.main()->linkWithID(f.direct));
  QVERIFY(!f.main()->linkWithID(f.attLink));
  const QString after = contents(*f.sd);
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    // Only the connections that were gone are made again.
    QCOMPARE(op->snapshot.featureLinkRecordIds().size(), 2);
    QVERIFY(f.main()->linkWithID(f.direct));
    QCOMPARE(f.main()->linkWithID(f.attLink) != nullptr, hasClip);
    if (hasClip)
      COMPARE_DUMP(contents(*f.sd), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(contents(*f.sd), after);
  }
}

void TestDovelOps::objectSnapshot_gather()
{
  Fixture f;
  DovObjectSnapshot snapshot(f.main());
  auto* att = dynamic_cast<DovAttLink*>(f.main()->linkWithID(f.attLink));
  snapshot.gather(att);
  snapshot.gather(att);
  QCOMPARE(snapshot.objectCount(), 1);
  const AttrLinkInfo info = snapshot.attributeLinkTable().value(f.attLink);
  QCOMPARE(info.index, 0);
  QCOMPARE(info.source, QString("name"));
  QCOMPARE(info.destination, QString("name"));
  snapshot.capture(false, false, false);
  QVERIFY(snapshot.clip().isEmpty());
}

QTEST_MAIN(TestDovelOps)
#include "tst_dovelops.moc"
