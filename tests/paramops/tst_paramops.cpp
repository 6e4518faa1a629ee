// Parameter and attribute operations. Published parameter deletion over its
// edge cases as one table, then every attribute, sort, schema, transformer
// parameter, deployment parameter and expand/collapse operation as one
// round-trip table: each executed, checked, then undone and redone twice,
// back to the same dump with the same ids. Beside the tables: a parameter
// whose group is gone by the undo, the attribute edit context, the copy
// commands, and the attribute entries of the canvas menus on the running
// program.

#include "attributeaddoperation.h"
#include "attributeeditoperation.h"
#include "attributeedituicontext.h"
#include "attributemoveupdownoperation.h"
#include "attributeshowportoperation.h"
#include "copyattributesfromfeaturetypeaction.h"
#include "copyattributesfromtransformeraction.h"
#include "deletemultipleparameteroperation.h"
#include "deletepublishedparameteroperation.h"
#include "deleteunreferencedpublishedparametersoperation.h"
#include "deploymentparameteraddoperation.h"
#include "deploymentparameteroverrideoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovsuperdocscopedoperation.h"
#include "dovsuperdocview.h"
#include "expandcollapsealloperation.h"
#include "exposelistelementoperation.h"
#include "loadwait.h"
#include "nodeexpandcollapseoperation.h"
#include "schemaupdateoperation.h"
#include "sortattributesoperation.h"
#include "transformereditannotationsoperation.h"
#include "transformereditparmsoperation.h"

#include "documentcontroller.h"
#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexquerydialog.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "ui/cmd/schemaresult.h"
#include "vexobj/datatypes.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QGraphicsScene>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using platform::seams::DialogScript;

namespace {

// Main document: reader roads -> Renamer_1 -> writer out, the reader's
// ROAD_ID feeding the writer's c; user parameters A, group G (B, C), D, C
// referring to A; the writer also holds a list attribute and a bookmark
// holds the Renamer. The custom transformer "Sub" has the parameter P,
// referred to whole by two of its input's attributes, in part by a third
// and by its output's attribute; three instances hold values for P (two
// with references, one the default).
struct Fixture
{
  // Declared before sd, so on destruction the document goes first and the builder that made it
  // last.
  DovModelBuilder builder;
  std::unique_ptr<DovSuperDoc> sd;
  // Only ids are kept. The accessors below look the node up again on each call, so a check that
  // runs after an undo or redo does not use a pointer taken before it.
  DovObjectID reader = 0, writer = 0, renamer = 0, bookmark = 0;
  QList<DovObjectID> instances;

  // The work goes in two stages: the builder describes the main document and the shell of "Sub",
  // then build() hands over the document and the rest is set directly on it. The helpers main(),
  // sub(), input() and writerType() read sd, so they can be called only after build().
  Fixture()
  {
    reader =
        builder.reader("CSV", "roads", {{"ROAD_ID", "vex_int32"}, {"NAME", "vex_char(80)"}}, "CSV_1", {0, 0});
    // The order is deliberately unsorted. Natural order gives a2, a10, b, c, items{}.name, while a
    // plain text sort would put a10 before a2, so the sort case can tell the two apart. The
    // link-fed attribute c stands last, which gives the move-up case room to move it.
    writer = builder.writer("PACKSTORE", "out",
                            {{"b", "vex_int32"},
                             {"a10", "vex_int32"},
                             {"a2", "vex_int32"},
                             {"items{}.name", "vex_char(20)"},
                             {"c", "vex_int32"}},
                            "PACKSTORE_1", {800, 0});
    renamer = builder.transformer("Renamer", "Renamer_1", {400, 0});
    builder.link(reader, "out:roads", renamer, "in:Input");
    builder.link(renamer, "out:Output", writer, "in:out");
    builder.attributeLink(reader, "out:roads:ROAD_ID", writer, "in:out:c");
    // Before any edit layout() reads A, G, G/B, G/C, D. C's default "$(A)/c" is one of three
    // references to A; the second instance and the writer's b add the other two further down.
    builder.userParameter("A", "GUI TEXT A First:", "a")
        .userParameter("B", "GUI TEXT B Second:", "b", "G")
        .userParameter("C", "GUI TEXT C Third:", "$(A)/c", "G")
        .userParameter("D", "GUI TEXT D Fourth:", "d");
    builder.deploymentParameter("STAGE", "test", false);
    builder.subDocument("Sub").input("In").output("Out");
    // The size is read before the new id is appended, so the instances stand at y = 300, 600 and
    // 900.
    for (const char* name : {"Sub_1", "Sub_2", "Sub_3"})
      instances << builder.instance("Sub", name, {0, 300.0 * (instances.size() + 1)});
    bookmark = builder.bookmark({renamer}, false, "Middle");
    sd = builder.build();

    sub()->globalParameterMgr()->addGlobalParameter("P", "GUI TEXT P Prefix:", "pre", 1);
    // The attribute with the partial reference is placed between the two with whole references.
    // Deleting P must therefore take out two attributes that are not neighbours, and undo must put
    // p1 back before mid and p2 after it; the order lines in dump() show whether it did.
    for (const char* name : {"p1", "mid", "p2"})
      input()->addAttribute({name, "vex_char(20)", QString(), QString()}, false, -1, 0);
    input()->setParameterValue("p1", "$(P)", true);
    input()->setParameterValue("mid", "x$(P)", true);
    input()->setParameterValue("p2", "$(P)", true);
    output()->addAttribute({"q", "vex_char(20)", QString(), QString()}, false, -1, 0);
    output()->setParameterValue("q", "y$(P)", true);
    // One value per instance, by index: 0 refers to D, 1 refers to A, 2 holds "pre", the same text
    // as P's default. No other parameter or attribute of the fixture refers to D, so clearing the
    // first instance's value leaves D unreferenced.
    const QStringList values{"$(D)", "$(A)", "pre"};
    for (int i = 0; i < instances.size(); ++i)
      instanceNode(i)->setParameterValue("P", values.at(i), false);
    // The literal value on a2 lets the sort case prove that values travel with their attributes,
    // and "$(A)" on b gives the main document a reference from outside the parameter list and the
    // instances.
    writerType()->attribute("a2")->setValue("two");
    writerType()->attribute("b")->setValue("$(A)");
    // Clears whatever history the building left behind. runRoundTrip and copyAttributes compare
    // the stack's count with exactly 0 or 1, so each test has to start from an empty stack.
    sd->operationStack->reset();
  }
  DovMainDoc* main() const { return sd->mainDocument(); }
  DovSubDoc* sub() const { return sd->subDocument("Sub"); }
  GlobalParameterMgr* parameters() const { return main()->globalParameterMgr(); }
  // Takes the first input node of "Sub" and expects there to be one, since first() must not be
  // called on an empty list. The constructor gives "Sub" a single input, "In", and a single
  // output, "Out".
  IOFeatureType* input() const
  {
    return dynamic_cast<IOFeatureType*>(sub()->subDocNodes(true, false).first()->featureType());
  }
  IOFeatureType* output() const
  {
    return dynamic_cast<IOFeatureType*>(sub()->subDocNodes(false, true).first()->featureType());
  }
  DovTransformerNode* instanceNode(int i) const
  {
    return dynamic_cast<DovTransformerNode*>(main()->nodeWithID(instances.at(i)));
  }
  DovRecordNode* writerNode() const { return dynamic_cast<DovRecordNode*>(main()->nodeWithID(writer)); }
  DovFeatureType* writerType() const { return writerNode()->featureType(); }
  DovAttribute* writerAttribute(const QString& name) const { return writerType()->attribute(name); }
  DovTransformerNode* renamerNode() const
  {
    return dynamic_cast<DovTransformerNode*>(main()->nodeWithID(renamer));
  }
  // Lists the user parameters in the manager's order, a grouped one as "group/name". A group is a
  // record of its own, so with C in G both "G" and "G/C" appear. Checks on this list cover order
  // and membership at once.
  QStringList layout() const
  {
    QStringList out;
    for (const GlobalParameterRecord& r : parameters()->records())
      if (r.kind == UserParameterKind)
        out << (r.group.isEmpty() ? r.name : r.group + "/" + r.name);
    return out;
  }
  // The dump with the attribute order of the edited feature types.
  QString dump() const
  {
    // The two appended lines make a wrong attribute order fail the comparison by itself, for the
    // writer's feature type and for the input of "Sub", the two types whose order the cases
    // change.
    return dovDumpWithoutHistory(*sd) + "\norder " + writerType()->attributeNames().join(',') + "\norder " +
           input()->attributeNames().join(',');
  }
};

// One row of a table. A row states just how to build the operation and what must hold after it
// ran; executing, counting history entries, undoing and redoing are left to runRoundTrip.
struct Case
{
  // Gives back a new operation that has not been executed; runRoundTrip calls execute() on it.
  std::function<DovSuperDocOperation*(Fixture&)> make;
  // Runs once, after the first execute and before any undo by runRoundTrip. The pointer is null if
  // the operation no longer exists by then, so a check that casts and uses it relies on the
  // operation being kept alive.
  std::function<void(Fixture&, DovSuperDocOperation*)> check;
  // Runs before the dump to come back to is taken.
  std::function<void(Fixture&)> setup = {};
};
using Cases = QList<QPair<const char*, Case>>;

// Executes the case's operation, checks it, then undoes and redoes it
// twice: the dumps (ids included) must come back exactly each time.
void runRoundTrip(const Case& c)
{
  // Each row gets a fixture of its own, so no row sees the edits or the history of another.
  Fixture f;
  if (c.setup)
    c.setup(f);
  // Taken after the setup, so undo has to return to the state the setup made and not to the plain
  // fixture. For the same reason a setup must leave the stack empty, or the counts below are off.
  const QString before = f.dump();
  DovSuperDocOperation* op = c.make(f);
  // execute() may end the life of the operation, for example when there is nothing to record. The
  // QPointer then turns null, and the check receives null in place of a dangling pointer.
  QPointer<DovSuperDocOperation> guard(op);
  op->execute(QStringLiteral("Edit"));
  c.check(f, guard.data());
  // A failing QVERIFY or QCOMPARE inside the check returns from that lambda alone. Without this
  // test the function would go on and bury the first failure under later ones.
  if (QTest::currentTestFailed())
    return;
  const QString after = f.dump();
  if (after == before) { // nothing changed: no history entry either
    QCOMPARE(f.sd->operationStack->count(), 0);
    return;
  }
  QCOMPARE(f.sd->operationStack->count(), 1);
  // The second round matters: its undo starts from a state that a redo produced, not the first
  // execute. An operation that uses up its saved data in the first undo, or gives new ids on redo,
  // fails here.
  for (int i = 0; i < 2; ++i) {
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(f.dump(), before);
    f.sd->operationStack->redoLast();
    COMPARE_DUMP(f.dump(), after);
  }
}

// A row carries just its position in the list. The test function builds the same list again and
// picks the case by that number, so a list function must return its cases in the same order on
// every call.
void addRows(const Cases& cases)
{
  QTest::addColumn<int>("index");
  for (int i = 0; i < cases.size(); ++i)
    QTest::newRow(cases[i].first) << i;
}

Cases parameterDeleteCases()
{
  Cases list;
  // p1 and p2 have exactly "$(P)" as their value and are removed with P. mid has "x$(P)", so it
  // stays in the feature type, still with that text.
  list.append({"whole references go with their attributes, the others get an edit",
               {[](Fixture& f) { return new DeletePublishedParameterOperation(f.sub(), "P"); },
                [](Fixture& f, DovSuperDocOperation*) {
                  QVERIFY(!f.sub()->globalParameterMgr()->getIsParameter("P"));
                  QCOMPARE(f.input()->attributeNames(), QStringList({"mid"}));
                  // Kept as they were: undo writes them back all the same.
                  QCOMPARE(f.input()->parameterValue("mid", 0), QString("x$(P)"));
                  QCOMPARE(f.output()->parameterValue("q", 0), QString("y$(P)"));
                }}});
  list.append({"instances lose their own values, the default stays",
               {[](Fixture& f) { return new DeletePublishedParameterOperation(f.sub(), "P"); },
                [](Fixture& f, DovSuperDocOperation*) {
                  QCOMPARE(f.instanceNode(0)->parameterValue("P", 0), QString());
                  QCOMPARE(f.instanceNode(1)->parameterValue("P", 0), QString());
                  QCOMPARE(f.instanceNode(2)->parameterValue("P", 0), QString("pre"));
                  // D was referenced only by the first instance: the one
                  // clean-up of the main document took it.
                  QVERIFY(!f.parameters()->getIsParameter("D"));
                }}});
  // B stands first in G, directly after the group's own record. With B gone the layout is A, G,
  // G/C, D; the undo must put it back between G and G/C, which the dump comparison in runRoundTrip
  // checks.
  list.append({"a member of a group comes back after its predecessor",
               {[](Fixture& f) { return new DeletePublishedParameterOperation(f.main(), "B"); },
                [](Fixture& f, DovSuperDocOperation*) {
                  QCOMPARE(f.layout(), QStringList({"A", "G", "G/C", "D"}));
                }}});
  // In the fixture's names, C plays the title's A and A plays its B. After the setup nothing
  // refers to C, but C's "$(A)/c" still refers to A. The first pass can take C; only then is A
  // unreferenced and open to a second pass. This is why C must come before A in the removed names.
  list.append({"A unreferenced, B only by A: two passes",
               {[](Fixture& f) { return new DeleteUnreferencedPublishedParametersOperation(f.main()); },
                [](Fixture& f, DovSuperDocOperation* op) {
                  const QStringList removed =
                      static_cast<DeleteUnreferencedPublishedParametersOperation*>(op)->removedNames();
                  QVERIFY(!f.parameters()->getIsParameter("C"));
                  QVERIFY(!f.parameters()->getIsParameter("A"));
                  QVERIFY(removed.indexOf("C") < removed.indexOf("A"));
                },
                [](Fixture& f) {
                  // Only C refers to A; the instance and the writer let go.
                  f.instanceNode(1)->setParameterValue("P", "pre", false);
                  // Clears "$(A)" from the writer. Were it left in place, A would still be
                  // referenced after C is gone and would survive the second pass.
                  f.writerAttribute("b")->setValue(QString());
                }}});
  // The unknown name in the middle must neither stop the deletion of the names after it nor show
  // in the result. D and B go together in one history entry, as runRoundTrip demands a count of 1
  // for a changed dump.
  list.append({"several names, one missing",
               {[](Fixture& f) {
                  return new DeleteMultipleParameterOperation(f.main(), {"D", "NOPE", "B"});
                },
                [](Fixture& f, DovSuperDocOperation*) {
                  QCOMPARE(f.layout(), QStringList({"A", "G", "G/C"}));
                }}});
  // The setup adds SYS to the main document with 2 as the last argument. The deletion must leave
  // the dump untouched, so runRoundTrip takes its early way out and demands an empty history. The
  // operation may be gone by the check or may still exist and report itself a no-op.
  list.append(
      {"scope 2 is never deleted",
       {[](Fixture& f) { return new DeletePublishedParameterOperation(f.main(), "SYS"); },
        [](Fixture& f, DovSuperDocOperation* op) {
          QVERIFY(f.parameters()->getIsParameter("SYS"));
          QVERIFY(!op || op->isNoOp());
        },
        [](Fixture& f) { f.parameters()->addGlobalParameter("SYS", "GUI TEXT SYS System:", "s", 2); }}});
  return list;
}

// Set against the fixture's writer, this schema has each kind of difference: a2 changes from
// vex_int32 to vex_char(10), c is the same, z is new, and b, a10 and items{}.name are absent.
ui::cmd::SchemaResult datasetSchema()
{
  ui::cmd::SchemaResult schema;
  schema.name = "out";
  schema.attributeNames = {"a2", "c", "z"};
  schema.fallbackTypeMap = {{"a2", "vex_char(10)"}, {"c", "vex_int32"}, {"z", "vex_real64"}};
  return schema;
}

Cases operationCases()
{
  Cases list;
  // The setup collapses the feature type first; otherwise the check that it is open afterwards
  // would prove nothing about the operation.
  list.append({"add an attribute, feature type opened",
               {[](Fixture& f) {
                  return new AttributeAddOperation(f.main(), f.writerType()->id(), "new", "$(D)",
                                                   "vex_int32");
                },
                [](Fixture& f, DovSuperDocOperation*) {
                  QCOMPARE(f.writerType()->attributeNames().last(), QString("new"));
                  QCOMPARE(f.writerAttribute("new")->value(), QString("$(D)"));
                  QVERIFY(!f.writerType()->isCollapsed());
                },
                [](Fixture& f) { f.writerType()->setCollapsed(true); }}});
  // The definition is handed back unchanged and just the value goes from "two" to "2", so a
  // difference in name or type after the undo would come from the operation itself.
  list.append({"edit only the value",
               {[](Fixture& f) {
                  DovAttribute* a = f.writerAttribute("a2");
                  return new AttributeEditOperation(f.main(), a->id(), a->attributeDef(), "2");
                },
                [](Fixture& f, DovSuperDocOperation*) {
                  QCOMPARE(f.writerAttribute("a2")->value(), QString("2"));
                }}});
  // The name asked for, "a 2", contains a space. The check does not fix how the feature type
  // adjusts it: it reads the name the operation settled on, looks the attribute up under it and
  // makes sure the old name is gone.
  list.append({"rename through the feature type's name rules",
               {[](Fixture& f) {
                  DovAttribute* a = f.writerAttribute("a2");
                  vxw::AttributeDef d = a->attributeDef();
                  d.name = "a 2";
                  return new AttributeEditOperation(f.main(), a->id(), d, "two");
                },
                [](Fixture& f, DovSuperDocOperation* op) {
                  const QString adjusted = static_cast<AttributeEditOperation*>(op)->newDefinition().name;
                  QVERIFY(!adjusted.isEmpty() && f.writerAttribute(adjusted));
                  QVERIFY(!f.writerAttribute("a2"));
                }}});
  // c is fed by the reader's ROAD_ID, and giving it a fixed value must drop that connection. The
  // undo then has to restore the connection along with the old value for the dumps to match.
  list.append({"edit of an attribute fed by a connection disconnects it",
               {[](Fixture& f) {
                  DovAttribute* a = f.writerAttribute("c");
                  return new AttributeEditOperation(f.main(), a->id(), a->attributeDef(), "fixed");
                },
                [](Fixture& f, DovSuperDocOperation* op) {
                  QVERIFY(static_cast<AttributeEditOperation*>(op)->hadInputPort());
                  QVERIFY(f.writerAttribute("c")->port()->connectedPorts().isEmpty());
                  QCOMPARE(f.writerAttribute("c")->value(), QString("fixed"));
                }}});
  // The setup hides b, which holds "$(A)". The operation gets a null string as the new value,
  // after which the attribute must have a port again; undo has to bring back both the reference
  // and the hidden state.
  list.append({"clear a value: the port shows",
               {[](Fixture& f) {
                  DovAttribute* a = f.writerAttribute("b");
                  return new AttributeShowPortOperation(f.main(), a->id(), a->attributeDef(), QString());
                },
                [](Fixture& f, DovSuperDocOperation*) {
                  QCOMPARE(f.writerAttribute("b")->value(), QString());
                  QVERIFY(f.writerAttribute("b")->port());
                },
                [](Fixture& f) { f.writerAttribute("b")->setExposed(false); }}});
  // c starts at index 4, behind items{}.name, and the two trade places, which leaves c at index 3.
  list.append(
      {"move an attribute up",
       {[](Fixture& f) {
          return new AttributeMoveUpDownOperation(f.main(), f.writerType()->id(),
                                                  f.writerAttribute("c")->id(), true);
        },
        [](Fixture& f, DovSuperDocOperation*) {
          QCOMPARE(f.writerType()->attributeNames(), QStringList({"b", "a10", "a2", "c", "items{}.name"}));
        }}});
  // This check does its own undo and redo, because runRoundTrip returns as soon as it sees an
  // unchanged dump and does not reach its undo loop. b is at index 0 before, between and after
  // these steps.
  list.append({"the first attribute up changes nothing",
               {[](Fixture& f) {
                  return new AttributeMoveUpDownOperation(f.main(), f.writerType()->id(),
                                                          f.writerAttribute("b")->id(), true);
                },
                [](Fixture& f, DovSuperDocOperation* op) {
                  QCOMPARE(f.writerType()->attributeNames().first(), QString("b"));
                  // Undo must not move it down.
                  if (op) {
                    f.sd->operationStack->undoLast();
                    QCOMPARE(f.writerType()->attributeNames().first(), QString("b"));
                    f.sd->operationStack->redoLast();
                  }
                }}});
  // Both elements are asked for, but the setup has already added items{0}.name, so items{1}.name
  // is the one name reported as added. Its type, vex_char(20), is that of the list attribute whose
  // id is passed in. Undo must not remove the element that was there before.
  list.append(
      {"expose list elements, one already there",
       {[](Fixture& f) {
          return new ExposeListElementOperation(f.main(), f.writerType()->id(),
                                                {"items{0}.name", "items{1}.name"},
                                                f.writerAttribute("items{}.name")->id());
        },
        [](Fixture& f, DovSuperDocOperation* op) {
          QCOMPARE(static_cast<ExposeListElementOperation*>(op)->addedNames(),
                   QStringList({"items{1}.name"}));
          QCOMPARE(f.writerAttribute("items{1}.name")->attributeDef().type, QString("vex_char(20)"));
        },
        [](Fixture& f) {
          f.writerType()->addAttribute({"items{0}.name", "vex_char(20)", QString(), QString()}, true, -1, 0);
        }}});
  // Digits compare as numbers here, so a2 comes before a10. Besides the order, the check makes
  // sure that a2 keeps its value and that c keeps its connection to the reader while the
  // attributes are rearranged.
  list.append(
      {"sort in natural order, values kept",
       {[](Fixture& f) { return new SortAttributesOperation(f.main(), f.writerType()->id()); },
        [](Fixture& f, DovSuperDocOperation*) {
          QCOMPARE(f.writerType()->attributeNames(), QStringList({"a2", "a10", "b", "c", "items{}.name"}));
          QCOMPARE(f.writerAttribute("a2")->value(), QString("two"));
          QVERIFY(!f.writerAttribute("c")->port()->connectedPorts().isEmpty());
        }}});
  list.append({"schema update drops, adds and retypes",
               {[](Fixture& f) { return new SchemaUpdateOperation(f.writerNode(), datasetSchema()); },
                [](Fixture& f, DovSuperDocOperation*) {
                  QStringList names = f.writerType()->attributeNames();
                  QVERIFY(!names.contains("b") && !names.contains("a10"));
                  QVERIFY(names.contains("z"));
                  // The list attribute, which no schema reports, goes too;
                  // undo brings it back with the others.
                  QVERIFY(!names.contains("items{}.name"));
                }}});
  // The annotation case below expects the same number from lastEditBuild(), so a change of the
  // stamp has to be made in both checks.
  list.append({"transformer parameters with the build stamp",
               {[](Fixture& f) {
                  return new TransformerEditParmsOperation(f.renamerNode(), std::nullopt,
                                                           {{"NEW_NAME", QString()}},
                                                           {{"NEW_NAME", "renamed"}}, false, {}, {});
                },
                [](Fixture& f, DovSuperDocOperation*) {
                  QCOMPARE(f.renamerNode()->parameterValue("NEW_NAME", 0), QString("renamed"));
                  QCOMPARE(f.renamerNode()->lastEditBuild(), 24627);
                }}});
  // NEW_NAME must keep its first place while its text changes, and OTHER must disappear. LAST
  // appears neither in the two maps nor in the list of names, so it has to stay as it is. Undo
  // must put OTHER back behind LAST, its place in the setup.
  list.append(
      {"annotation changed in place, another removed",
       {[](Fixture& f) {
          TransformerEditAnnotationsOperation::Annotations before, after;
          before["NEW_NAME"].text = "old";
          before["OTHER"].text = "gone";
          after["NEW_NAME"].text = "new";
          return new TransformerEditAnnotationsOperation(f.renamerNode(), before, after,
                                                         {"NEW_NAME", "OTHER"});
        },
        [](Fixture& f, DovSuperDocOperation*) {
          const QList<std::pair<QString, QString>> expected{{"NEW_NAME", "new"}, {"LAST", "kept"}};
          QCOMPARE(f.renamerNode()->parameterAnnotations, expected);
          QCOMPARE(f.renamerNode()->lastEditBuild(), 24627);
        },
        [](Fixture& f) {
          f.renamerNode()->parameterAnnotations = {{"NEW_NAME", "old"}, {"LAST", "kept"}, {"OTHER", "gone"}};
        }}});
  // STAGE is already in the fixture, so REGION alone is reported as added. Undo must take away
  // REGION and leave STAGE, which the operation did not create.
  list.append({"deployment parameters added, a held one left alone",
               {[](Fixture& f) {
                  return new DeploymentParameterAddOperation(f.main(), {"STAGE", "REGION"});
                },
                [](Fixture& f, DovSuperDocOperation* op) {
                  QCOMPARE(static_cast<DeploymentParameterAddOperation*>(op)->addedNames(),
                           QStringList({"REGION"}));
                }}});
  // The fixture gives STAGE the value "test" when it declares the deployment parameter. The
  // operation puts "prod" over it, and undo has to return to having no local value, not to an
  // empty or copied one.
  list.append(
      {"local value of a deployment parameter without one",
       {[](Fixture& f) { return new DeploymentParameterOverrideOperation(f.main(), "STAGE", "prod"); },
        [](Fixture& f, DovSuperDocOperation*) {
          QCOMPARE(f.parameters()->parameterValue("STAGE", 2), QString("prod"));
        }}});
  // The writer is collapsed before the operation starts. Undo must open the Renamer again but
  // leave the writer collapsed, so the operation has to tell the nodes it changed from those
  // already in the wanted state.
  list.append({"collapse all transformers and feature types, one already collapsed",
               {[](Fixture& f) { return new ExpandCollapseAllOperation(f.main(), 112, false); },
                [](Fixture& f, DovSuperDocOperation*) {
                  QVERIFY(f.renamerNode()->isCollapsed() && f.writerNode()->isCollapsed());
                },
                [](Fixture& f) { f.writerNode()->setCollapsed(true); }}});
  list.append(
      {"expand all bookmarks",
       {[](Fixture& f) { return new ExpandCollapseAllOperation(f.main(), 1, true); },
        [](Fixture& f, DovSuperDocOperation*) { QVERIFY(!f.main()->nodeWithID(f.bookmark)->isCollapsed()); },
        [](Fixture& f) {
          (new NodeExpandCollapseOperation(f.main(), f.bookmark, true, false))->execute("Collapse");
          // The bookmark was collapsed by a real operation, which leaves an entry in the history.
          // Clearing it keeps the count at 1 after the case's own operation, and the collapsed
          // state becomes the one undo returns to.
          f.sd->operationStack->reset();
        }}});
  return list;
}

// The canvas item of an object on a canvas.
QGraphicsItem* itemOf(DovCanvas* canvas, DovObjectID id)
{
  // Items that are not graphics objects, or not of the canvas's own item class, fall out through
  // the null results of the casts. Hidden items are skipped, since a click needs something on
  // screen; null means there is no visible item for the id.
  for (QGraphicsItem* item : canvas->scene()->items())
    if (auto* shown = qobject_cast<DovGraphicsItem*>(item->toGraphicsObject()))
      if (shown->objectId() == id && shown->isVisible())
        return shown;
  return nullptr;
}

// The menu the canvas builds for an attribute's row (shown on the node's
// banner, so it is reached through the item itself): its visible entries;
// the entry of that text is triggered as a click on it would.
QStringList chooseFromAttributeMenu(DovCanvas* canvas, DovObjectID id, const QString& entry)
{
  // Unlike itemOf, this search also accepts hidden items, because the menu is asked for directly
  // and no mouse position is needed.
  DovGraphicsItem* item = nullptr;
  for (QGraphicsItem* candidate : canvas->scene()->items())
    if (auto* shown = qobject_cast<DovGraphicsItem*>(candidate->toGraphicsObject()))
      if (shown->objectId() == id)
        item = shown;
  if (!item)
    return {};
  // The caller owns the menu here. The chosen action may belong to it, so it is triggered while
  // the pointer still holds the menu. A null menu is allowed for and gives an empty list.
  std::unique_ptr<QMenu> menu(canvas->sceneController()->createContextMenu(item, item->scenePos()));
  QStringList entries;
  QAction* chosen = nullptr;
  for (QAction* action : menu ? menu->actions() : QList<QAction*>())
    if (action->isVisible() && !action->isSeparator()) {
      // Entries are compared by their full text with the ampersands of the shortcuts, so callers
      // must write "Move d&own" and not "Move down". A disabled entry is listed but not triggered.
      entries << action->text();
      if (action->text() == entry && action->isEnabled())
        chosen = action;
    }
  if (chosen)
    chosen->trigger();
  QCoreApplication::processEvents();
  return entries;
}

// Right-clicks the item and chooses the entry of that text in the menu
// that pops up; answers the visible entries of that menu.
QStringList chooseFromMenu(DovCanvas* canvas, DovObjectID id, const QString& entry)
{
  QGraphicsItem* item = itemOf(canvas, id);
  if (!item)
    return {};
  // Scrolls first and lets the view settle, so that the position computed below lies inside the
  // viewport.
  canvas->view()->ensureVisible(item);
  QCoreApplication::processEvents();
  QWidget* viewport = canvas->view()->viewport();
  // On the banner: the node's attribute rows below it have menus of their own.
  const QRectF box = item->sceneBoundingRect();
  // The middle of the item's top edge, moved down by 6 pixels. The shift is added after the
  // mapping to viewport coordinates, so it stays 6 pixels at any zoom of the canvas.
  const QPoint pos = canvas->view()->mapFromScene(QPointF(box.center().x(), box.top())) + QPoint(0, 6);
  QStringList entries;
  // A popup menu can run an event loop of its own, in which case sendEvent below does not return
  // until the menu closes. The timer keeps firing inside that loop and is what reads the menu and
  // ends it, so it has to be started before the click.
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Once a menu has been read, entries is no longer empty and later ticks do nothing. This keeps
    // a second tick from clicking again or adding the same texts twice.
    if (!menu || !entries.isEmpty())
      return;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions())
      if (action->isVisible() && !action->isSeparator()) {
        entries << action->text();
        if (action->text() == entry)
          chosen = action;
      }
    // When the entry is absent or disabled the menu is closed, since an open menu would keep the
    // test waiting.
    if (chosen && chosen->isEnabled())
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
    else
      menu->close();
  });
  watcher.start();
  QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, pos);
  // A mouse press that Qt Test sends straight to a widget does not bring a context menu event with
  // it, so one is sent by hand for the same point.
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
  QApplication::sendEvent(viewport, &event);
  QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, pos);
  QCoreApplication::processEvents();
  return entries;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, and init and cleanup run around each row, not once per
// function.
class TestParamOps : public QObject
{
  Q_OBJECT
private slots:
  void initTestCase() { DovModelBuilder::ensureCatalogue(); }
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    DovSettingsMgr::setPopupAttrs(false);
    // Set again before each row, so a row does not depend on what an earlier one left in these
    // shared settings.
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void parameterDelete_data() { addRows(parameterDeleteCases()); }
  void parameterDelete()
  {
    QFETCH(int, index);
    runRoundTrip(parameterDeleteCases()[index].second);
  }

  // A parameter whose group is gone by the time of the undo comes back at
  // the manager's default place (the top level).
  void parameterDeleteGroupGone()
  {
    Fixture f;
    (new DeletePublishedParameterOperation(f.main(), "B"))->execute("Delete");
    // G is deleted directly on the manager and not through an operation. The deletion of B
    // therefore stays the newest history entry, and undoLast() below undoes that one, with its
    // group no longer there.
    f.parameters()->deleteParameter("G");
    f.sd->operationStack->undoLast();
    QVERIFY(f.parameters()->getIsParameter("B"));
    QString group, after;
    f.parameters()->getParameterGroupLocation("B", group, after);
    QCOMPARE(group, QString());
  }

  void operations_data() { addRows(operationCases()); }
  void operations()
  {
    QFETCH(int, index);
    runRoundTrip(operationCases()[index].second);
  }

  // Only the exact name "VALUE" takes the attribute value kinds; a node's
  // own feature type offers the caller's attributes for every input, a
  // bookmark's feature type what it offers itself (here nothing).
  void attributeEditContext()
  {
    Fixture f;
    const QList<vxw::AttributeDef> given{{"x", "vex_int32", QString(), QString()},
                                         {"y", "vex_int32", QString(), QString()}};
    AttributeEditUIContext own(f.writerType(), given, f.parameters());
    // Compared with the next two lines, this shows that the match is exact and case-sensitive:
    // "VALUE" gives the wide set, while "value" and "NAME" both give 1.
    QCOMPARE(own.getSupportedValueTypes("VALUE"), 0x37);
    QCOMPARE(own.getSupportedValueTypes("value"), 1);
    QCOMPARE(own.getSupportedValueTypes("NAME"), 1);
    QCOMPARE(own.getAttributeList(), given);
    QCOMPARE(own.getInputAttributeList("anything"), given);
    DovFeatureType* service = f.renamerNode()->outputFeatureTypes().first();
    QCOMPARE(AttributeEditUIContext(service, given, f.parameters()).getAttributeList(), given);
    // A feature type with no owner and no attributes, marked as a bookmark's. It is declared
    // before the context that receives its address, so it outlives it. The caller's x and y must
    // not show through, hence the two empty lists.
    DovFeatureType passing(nullptr, "through", DovObjProps::OutputPort, DovObjProps::BookmarkFeatureType);
    AttributeEditUIContext other(&passing, given, f.parameters());
    QVERIFY(other.getAttributeList().isEmpty());
    QVERIFY(other.getInputAttributeList("Input").isEmpty());
  }

  // The copy commands: the reader's exposed attributes under the writer's
  // names, converted to its format, as one history entry; a second copy
  // finds every name there and records nothing. From a transformer, a
  // name met twice is added once and an untyped one takes the format's
  // default type.
  void copyAttributes()
  {
    Fixture f;
    const QString before = f.dump();
    auto* reader = dynamic_cast<DovRecordNode*>(f.main()->nodeWithID(f.reader));
    // The scoped operation ends when the lambda returns, so the history is complete by the time
    // the count is read. The same holds for the braces around the copy from the transformer below.
    const auto copyFromReader = [&] {
      DovSuperDocScopedOperation scope(f.sd.get(), f.main(), "Copy Attributes From Feature Type");
      CopyAttributesFromFeatureTypeAction::copyAttributes(reader, f.writerNode());
    };
    copyFromReader();
    // The fixture's writer has five attributes, at index 0 to 4, so everything from index 5 on was
    // copied. The reader's order is kept: ROAD_ID, then NAME.
    QCOMPARE(f.writerType()->attributeNames().mid(5), QStringList({"ROAD_ID", "NAME"}));
    QVERIFY(!f.writerAttribute("NAME")->attributeDef().type.isEmpty());
    QCOMPARE(f.sd->operationStack->count(), 1);
    copyFromReader();
    QCOMPARE(f.sd->operationStack->count(), 1);
    f.sd->operationStack->undoLast();
    COMPARE_DUMP(f.dump(), before);

    DovFeatureType* output = f.renamerNode()->outputFeatureTypes().first();
    // The untyped "extra" is added first and the one with vex_int32 second. The checks want one
    // "extra" on the writer with its format's default type, so the first one met decides.
    output->addAttribute({"extra", QString(), QString(), QString()}, false, -1, 0);
    output->addAttribute({"extra", "vex_int32", QString(), QString()}, false, -1, 0);
    {
      DovSuperDocScopedOperation scope(f.sd.get(), f.main(), "Copy Attributes From Transformer");
      CopyAttributesFromTransformerAction::copyAttributes(f.renamerNode(), f.writerNode());
    }
    QCOMPARE(f.writerType()->attributeNames().filter("extra").size(), 1);
    QCOMPARE(f.writerAttribute("extra")->attributeDef().type,
             f.writerNode()->vexDataTypeMgr()->defaultAttributeTypeName());
  }

  // On the running program with the sample workspace: the writer feature
  // type's menu adds an attribute through the attribute form and sorts; an
  // attribute's menu moves it and renames it through the form, another's
  // deletes it; Edit > Undo takes each step back to the opened workspace.
  void attributeMenusOnTheProgram()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1500, 950);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTemporaryDir dir;
    // The test works on a copy in a temporary directory that is removed on return, so the sample
    // itself stays unchanged.
    const QString path = dir.filePath("sample.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", path));
    // QFile::copy carries the permissions over, so a read-only source would give a read-only copy.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(path, -1);
    DovSuperDoc* sd = DovApp::activeDocument();
    window->tabWidget()->setActiveDocument(sd->primaryDocument());
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    VERIFY_LOADED(canvas->sceneController());
    // Waits for two idle ticks of the main window, up to 2000 ms each, before the menus are used.
    // A missing tick fails the test here and not later at some menu entry.
    QSignalSpy ticks(window, &DovMainWindow::idleTick);
    QVERIFY(ticks.wait(2000) && ticks.wait(2000));
    DovMainDoc* main = sd->mainDocument();
    DovRecordNode* writer = nullptr;
    for (DovRecordNode* node : main->recordNodes())
      if (!node->isSourceNode())
        writer = node;
    QVERIFY(writer);
    // Done before the dump below is taken, so this change is part of the state the five undos must
    // return to.
    main->setDeflineAttrs(writer->keyword(), true);
    DovFeatureType* type = writer->featureType();
    const QString opened = dovDumpWithoutHistory(*sd);
    // The history is counted from here and not from zero, so entries made while opening the
    // workspace do not disturb the checks.
    const int entries = sd->operationStack->count();

    // The answer must be waiting before the menu entry is chosen, because the form opens while the
    // entry is being handled.
    DialogScript::push(QStringLiteral("query"), QVariantMap{{"NAME", "PRIORITY"}, {"VALUE", "high"}});
    const QStringList nodeMenu = chooseFromMenu(canvas, writer->id(), "Add A&ttribute...");
    QVERIFY2(nodeMenu.contains("&Sort Attributes"), qPrintable(nodeMenu.join('|')));
    QVERIFY(nodeMenu.contains("E&xpose Attributes..."));
    QCOMPARE(sd->operationStack->text(sd->operationStack->count() - 1), QString("Edit Attribute"));
    DovAttribute* priority = type->attribute("PRIORITY");
    QVERIFY(priority);
    QCOMPARE(priority->value(), QString("high"));
    QCOMPARE(type->attributeNames().last(), QString("PRIORITY"));
    chooseFromMenu(canvas, writer->id(), "&Sort Attributes");
    QCOMPARE(type->attributeNames(), QStringList({"NAME", "PRIORITY", "ROAD_ID", "ZONE"}));
    // The pointer was taken before the sort and is used after it, so this also shows that sorting
    // moves the attribute itself and does not replace it.
    QCOMPARE(priority->value(), QString("high"));

    // The id is kept because the name will not last: the same attribute is moved here and then
    // renamed from NAME to LABEL, and the menu has to find it both times.
    const DovObjectID nameId = type->attribute("NAME")->id();
    const QStringList attributeMenu = chooseFromAttributeMenu(canvas, nameId, "Move d&own");
    QVERIFY2(attributeMenu.contains("&Delete") && attributeMenu.contains("Move &up") &&
                 attributeMenu.contains("&Properties...") && !attributeMenu.contains("Clear Value"),
             qPrintable(attributeMenu.join('|')));
    QCOMPARE(type->attributeNames(), QStringList({"PRIORITY", "NAME", "ROAD_ID", "ZONE"}));
    QCOMPARE(sd->operationStack->text(sd->operationStack->count() - 1), QString("Move Attribute Down"));

    DialogScript::push(QStringLiteral("query"), QVariantMap{{"NAME", "LABEL"}, {"VALUE", "x"}});
    chooseFromAttributeMenu(canvas, nameId, "&Properties...");
    QCOMPARE(type->attributeNames(), QStringList({"PRIORITY", "LABEL", "ROAD_ID", "ZONE"}));
    QCOMPARE(type->attribute("LABEL")->value(), QString("x"));

    const DovObjectID zoneId = type->attribute("ZONE")->id();
    chooseFromAttributeMenu(canvas, zoneId, "&Delete");
    QVERIFY(!type->attribute("ZONE"));
    QCOMPARE(sd->operationStack->text(sd->operationStack->count() - 1), QString("Delete Attribute"));
    // Five steps, one entry each: add, sort, move down, rename, delete. The undo loop below runs
    // five times for the same reason.
    QCOMPARE(sd->operationStack->count(), entries + 5);

    QAction* undo = nullptr;
    // Found by object name, which does not depend on the text shown in the menu.
    for (QAction* action : window->editMenu()->actions())
      if (action->objectName() == QLatin1String("EditUndo"))
        undo = action;
    QVERIFY(undo);
    for (int i = 0; i < 5; ++i) {
      // trigger() does nothing on a disabled action, so without this check a missing history entry
      // would show up only in the final dump. The events processed after each undo give the action
      // time to update its state.
      QVERIFY(undo->isEnabled());
      undo->trigger();
      QCoreApplication::processEvents();
    }
    COMPARE_DUMP(dovDumpWithoutHistory(*sd), opened);
  }

  // Edit Attribute's Value field, "Create User Parameter...": the new
  // parameter goes in with the attribute that refers to it, in the same
  // history entry, is written to the saved workspace, and one undo takes
  // both away.
  void attributeValueCreatesUserParameter()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1500, 950);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(path, -1);
    DovSuperDoc* sd = DovApp::activeDocument();
    window->tabWidget()->setActiveDocument(sd->primaryDocument());
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    VERIFY_LOADED(canvas->sceneController());
    DovMainDoc* main = sd->mainDocument();
    DovRecordNode* writer = nullptr;
    for (DovRecordNode* node : main->recordNodes())
      if (!node->isSourceNode())
        writer = node;
    QVERIFY(writer);
    const QString opened = dovDumpWithoutHistory(*sd);
    const int entries = sd->operationStack->count();

    // Both answers are queued before the menu is used, because the definition dialog opens from
    // inside the attribute form, while that form's callback is still running.
    DialogScript::push(QStringLiteral("userparamdefinition"),
                       QStringLiteral("GUI TEXT PRIORITY_LEVEL Priority:"));
    platform::seams::DialogAnswer form;
    form.kind = QStringLiteral("query");
    // VALUE is left out on purpose: the callback fills that field through its menu.
    form.value = QVariantMap{{"NAME", "PRIORITY"}};
    bool created = false;
    // The callback writes to the local flag by reference, which works because the form is opened
    // and closed within this function. If the dialog, the field, its menu or the action cannot be
    // found, the flag stays false and the QVERIFY after the menu call reports it.
    form.callback = [&created](QObject* dialog) {
      auto* query = qobject_cast<QVEXQueryDialog*>(dialog);
      QVEXParameter* value = query ? query->parameterNamed("VALUE") : nullptr;
      QMenu* menu = value ? value->userParameterMenu() : nullptr;
      if (menu) {
        // The menu is not really shown, so its signal is sent by hand. Anything that fills or
        // updates the menu on that signal has then run before the action is looked up.
        emit menu->aboutToShow();
        if (QAction* create = menu->findChild<QAction*>("createUserParameter")) {
          create->trigger();
          // Read straight after the trigger: by then the definition dialog has been answered and
          // the field must hold the reference to the new parameter.
          created = value->value() == QLatin1String("$(PRIORITY_LEVEL)");
        }
      }
      return QVariant();
    };
    DialogScript::push(form);
    chooseFromMenu(canvas, writer->id(), "Add A&ttribute...");
    QVERIFY(created);
    // One more entry, although both a parameter and an attribute were added. Two entries would let
    // a single undo leave the parameter behind.
    QCOMPARE(sd->operationStack->count(), entries + 1);
    DovAttribute* priority = writer->featureType()->attribute("PRIORITY");
    QVERIFY(priority);
    QCOMPARE(priority->value(), QString("$(PRIORITY_LEVEL)"));
    QVERIFY(main->globalParameterMgr()->getIsParameter("PRIORITY_LEVEL"));

    QAction* undo = nullptr;
    for (QAction* action : window->editMenu()->actions())
      if (action->objectName() == QLatin1String("EditUndo"))
        undo = action;
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    QVERIFY(!main->globalParameterMgr()->getIsParameter("PRIORITY_LEVEL"));
    COMPARE_DUMP(dovDumpWithoutHistory(*sd), opened);
    // Redone and saved: the file holds the parameter the attribute names.
    sd->operationStack->redoLast();
    QVERIFY(main->globalParameterMgr()->getIsParameter("PRIORITY_LEVEL"));
    // Saves to the path the workspace was opened from, which is the temporary copy, and the same
    // file is read back below.
    QVERIFY(DovApp::activeDocumentController()->save());
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray text = saved.readAll();
    // Two separate facts: the first text shows that the attribute's reference was written, the
    // second that the definition of the parameter it names was written too.
    QVERIFY(text.contains("$(PRIORITY_LEVEL)"));
    QVERIFY(text.contains("GUI TEXT PRIORITY_LEVEL"));
  }
};

// The test class uses Q_OBJECT and is defined in a source file, not a header, so the code moc
// generates for it is included here, after the class it needs to see.
QTEST_MAIN(TestParamOps)
#include "tst_paramops.moc"
