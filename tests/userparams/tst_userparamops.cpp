// The published and deployment parameter operations over a small
// workspace: each case executes one edit, checks what it did, then undoes
// and redoes it twice, back to the exact dump each time. Beside the table:
// renames refused before anything changes, the unreferenced clean-up that
// ends when a pass deletes nothing, and the manager's classification.

#include "appendparametermoveoperations.h"
#include "deletemultipleparameteroperation.h"
#include "deletepublishedparameteroperation.h"
#include "deleteunreferencedpublishedparametersoperation.h"
#include "deploymentparameteraddoperation.h"
#include "deploymentparameteroverrideoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "globalparameterduplicateoperation.h"
#include "globalparametermoveoperation.h"
#include "globalparameterpasteoperation.h"
#include "publishedparamaddoperation.h"
#include "publishedparameditdefinitionoperation.h"
#include "userparametermanagerresult.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "seams/seamstest.h"
#include "ui/param/def/form.h"
#include "ui/param/model/form.h"

#include <QTest>
#include <functional>
#include <memory>

namespace {

// Main document: A, group G (B, C), D; C's value refers to A, the Renamer
// refers to B. The custom transformer "Sub" has P, referenced by two of its
// input's attributes whole and by one in part; an instance in the main
// document holds its own value for P.
struct Fixture
{
  // sd is declared after builder, so it is destroyed first, while the builder that made it still
  // exists.
  DovModelBuilder builder;
  std::unique_ptr<DovSuperDoc> sd;
  // The fixture keeps ids rather than node pointers. node() resolves an id again on each call, so
  // a check run after an operation does not rely on a pointer taken before it.
  DovObjectID renamer = 0;
  DovObjectID instance = 0;
  QString renamerParameter;

  Fixture()
  {
    DovModelBuilder::ensureCatalogue();
    renamer = builder.transformer("Renamer", "Renamer_1", {200, 0});
    // In manager order this gives A, G, G/B, G/C, D: the group is a record of its own, ahead of
    // its members. The layouts expected in the cases start from this list.
    builder.userParameter("A", "GUI TEXT A First:", "a")
        .userParameter("B", "GUI TEXT B Second:", "b", "G")
        .userParameter("C", "GUI TEXT C Third:", "$(A)/c", "G")
        .userParameter("D", "GUI TEXT D Fourth:", "d");
    builder.subDocument("Sub").input("In").output("Out");
    instance = builder.instance("Sub", "Sub_1", {0, 300});
    sd = builder.build();
    auto* node = dynamic_cast<DovTransformerNode*>(main()->nodeWithID(renamer));
    // The name is read from the node and remembered, so that the checks ask for the same parameter
    // that is set here.
    renamerParameter = node->parameterNames().first();
    node->setParameterValue(renamerParameter, "$(B)", false);

    GlobalParameterMgr* subParameters = sub()->globalParameterMgr();
    subParameters->addGlobalParameter("P", "GUI TEXT P Prefix:", "pre", 1);
    // p1 and p2 stand on either side of mid, so undoing the delete of P has to put one attribute
    // back before mid and one after it to reach the same dump.
    IOFeatureType* io = ioType();
    for (const char* name : {"p1", "mid", "p2"})
      io->addAttribute({name, "vex_char(20)", QString(), QString()}, false, -1, 0);
    io->setParameterValue("p1", "$(P)", true);
    io->setParameterValue("mid", "x$(P)", true);
    io->setParameterValue("p2", "$(P)", true);
    // This value is also the reference that keeps D in use. The unreferenced clean-up leaves D
    // alone because of it, just as it leaves B because of the Renamer.
    if (auto* inst = dynamic_cast<DovTransformerNode*>(main()->nodeWithID(instance)))
      inst->setParameterValue("P", "$(D)", false);
  }
  DovMainDoc* main() const { return sd->mainDocument(); }
  DovSubDoc* sub() const { return sd->subDocument("Sub"); }
  GlobalParameterMgr* parameters() const { return main()->globalParameterMgr(); }
  IOFeatureType* ioType() const
  {
    return dynamic_cast<IOFeatureType*>(sub()->subDocNodes(true, false).first()->featureType());
  }
  DovTransformerNode* node(DovObjectID id) const
  {
    return dynamic_cast<DovTransformerNode*>(main()->nodeWithID(id));
  }
  // The user parameters with their groups, in manager order.
  QStringList layout(DovDoc* doc = nullptr) const
  {
    // A record in a group is written as group/name and any other by its bare name, so one list
    // comparison covers order and membership together. A null doc means the main document.
    QStringList out;
    for (const GlobalParameterRecord& r : (doc ? doc : main())->globalParameterMgr()->records())
      out << (r.group.isEmpty() ? r.name : r.group + "/" + r.name);
    return out;
  }
  QString dump() const
  {
    QStringList lines = dovDump(*sd).split('\n');
    // Lines whose text begins with "entry " after leading blanks are dropped, so they take no part
    // in the before and after comparisons.
    lines.removeIf([](const QString& l) { return l.trimmed().startsWith(QLatin1String("entry ")); });
    return lines.join('\n');
  }
};

QString firstDifference(const QString& actual, const QString& expected)
{
  const QStringList a = actual.split('\n'), e = expected.split('\n');
  // value(i) yields an empty string past the end, so the shorter text can be read up to the longer
  // one's length. As a result, extra empty lines at the end of one text do not count as a
  // difference.
  for (int i = 0; i < qMax(a.size(), e.size()); ++i)
    if (a.value(i) != e.value(i))
      return QStringLiteral("line %1: actual [%2] expected [%3]").arg(i).arg(a.value(i), e.value(i));
  return QString();
}

ui::param::def::Parameter definition(const QString& line, const QString& defaultValue = QString())
{
  // A null defaultValue keeps whatever default the line itself gave. An empty but non-null string
  // is still written as the default.
  ui::param::def::Parameter p =
      ui::param::def::Parameter::fromGuiType(ui::param::def::guitype::Type::fromGuiLine(line, true));
  if (!defaultValue.isNull())
    p.defaultValue = QVariant(defaultValue);
  return p;
}

// Returns a copy, so a case can edit it while the untouched one serves as the old definition. The
// result is dereferenced without a test, so the name must exist in the manager.
ui::param::def::Parameter stored(GlobalParameterMgr* m, const QString& name)
{
  return *m->parameterDefinition(name);
}

// roundTrip runs setup, make and check in that order on one fixture. check runs once, after the
// first execute; the later undo and redo steps are judged by dumps alone.
struct Case
{
  std::function<DovSuperDocOperation*(Fixture&)> make;
  std::function<void(Fixture&)> check;
  // Changes to the fixture before the dump to return to is taken.
  std::function<void(Fixture&)> setup = {};
};

using Cases = QList<QPair<const char*, Case>>;

// The list is built afresh for the data rows and again for each row run. A row carries just an
// index, so the order must be the same on every call.
Cases cases()
{
  Cases list;
  // In the main document the Renamer keeps the text $(B) although B is gone. Compare the custom
  // transformer case below, where attribute parameters that are nothing but the reference are
  // removed.
  list.append({"delete keeps owners' values",
               {[](Fixture& f) { return new DeletePublishedParameterOperation(f.main(), "B"); },
                [](Fixture& f) {
                  QVERIFY(!f.parameters()->getIsParameter("B"));
                  QCOMPARE(f.node(f.renamer)->parameterValue(f.renamerParameter, 0), QString("$(B)"));
                }}});
  // C sits between B and D in the records, so undo must restore both its group and its place after
  // B; a return at the end of the list would show up in the dump.
  list.append({"delete in a group comes back after its predecessor",
               {[](Fixture& f) { return new DeletePublishedParameterOperation(f.main(), "C"); },
                [](Fixture& f) {
                  QCOMPARE(f.layout(), QStringList({"A", "G", "G/B", "D"}));
                }}});
  // B and C survive the delete and take the group's place between A and D, now without a group.
  // Undo has to recreate G and put both back inside it.
  list.append({"delete of a group lets its members go back in",
               {[](Fixture& f) { return new DeletePublishedParameterOperation(f.main(), "G"); },
                [](Fixture& f) {
                  QCOMPARE(f.layout(), QStringList({"A", "B", "C", "D"}));
                }}});
  // p1 and p2 hold exactly $(P) and lose their parameters, while mid holds x$(P) and keeps it
  // unchanged. The setup step confirms that the instance holds $(D) beforehand, so the empty value
  // found afterwards is the result of the delete.
  list.append({"delete in a custom transformer takes whole references and clears instances",
               {[](Fixture& f) { return new DeletePublishedParameterOperation(f.sub(), "P"); },
                [](Fixture& f) {
                  QCOMPARE(f.ioType()->parameterNames(), QStringList({"mid"}));
                  QCOMPARE(f.ioType()->parameterValue("mid", 0), QString("x$(P)"));
                  QCOMPARE(f.node(f.instance)->parameterValue("P", 0), QString());
                },
                [](Fixture& f) { QCOMPARE(f.node(f.instance)->parameterValue("P", 0), QString("$(D)")); }}});
  // NOPE is skipped without stopping the rest: D before it and A after it both go. The names are
  // also given out of manager order, which undo must not carry over into the restored order.
  list.append({"delete several, one missing",
               {[](Fixture& f) {
                  return new DeleteMultipleParameterOperation(f.main(), {"D", "NOPE", "A"});
                },
                [](Fixture& f) {
                  QCOMPARE(f.layout(), QStringList({"G", "G/B", "G/C"}));
                }}});
  list.append({"add a tree: group without members, members on their own",
               {[](Fixture& f) {
                  ui::param::def::Form tree;
                  ui::param::def::Parameter group = definition("GUI NAMEDGROUP H X Extra");
                  // The settings are a variant, so the group alternative is assigned first;
                  // std::get on the next line throws if another alternative is active.
                  group.settings = ui::param::def::GroupSettings();
                  std::get<ui::param::def::GroupSettings>(group.settings).members
                      << ui::param::def::ParamHolder(definition("GUI TEXT X X:", "x"));
                  tree.parameters << ui::param::def::ParamHolder(group)
                                  << ui::param::def::ParamHolder(definition("GUI TEXT X X again:"));
                  auto* compound = new DovSuperDocCompoundOperation(f.sd.get());
                  appendPublishedParamAddOperation(f.main(), tree, compound);
                  return compound;
                },
                [](Fixture& f) {
                  // X occurs twice in the tree, inside H and beside it, but is added once, and
                  // outside the group. Its value x comes from the member, as the second X has no
                  // default, so the first occurrence wins.
                  QCOMPARE(f.layout(), QStringList({"A", "G", "G/B", "G/C", "D", "H", "X"}));
                  QVERIFY(f.parameters()->getIsGroupParameter("H"));
                  QCOMPARE(f.parameters()->parameterValue("X", 0), QString("x"));
                }}});
  list.append({"edit with the same names writes definitions, renames nothing",
               {[](Fixture& f) {
                  ui::param::def::Parameter old = stored(f.parameters(), "A");
                  ui::param::def::Parameter edited = old;
                  edited.prompt = "Renamed prompt:";
                  edited.defaultValue = QVariant("new");
                  // New and old definitions are two lists matched by position. A rename is a pair
                  // whose names differ; here both are A, so the prompt and the default are all
                  // that change.
                  return new PublishedParamEditDefinitionOperation(f.main(), {edited}, {old});
                },
                [](Fixture& f) {
                  QCOMPARE(f.parameters()->parameterDefinition("A")->prompt, QString("Renamed prompt:"));
                  QCOMPARE(f.parameters()->parameterValue("A", 0), QString("new"));
                }}});
  // Unlike a delete, a rename rewrites the users of the name: the Renamer's $(B) becomes $(BEE),
  // and the parameter keeps its place in G.
  list.append({"rename carries the references",
               {[](Fixture& f) {
                  ui::param::def::Parameter old = stored(f.parameters(), "B");
                  ui::param::def::Parameter edited = old;
                  edited.name = "BEE";
                  return new PublishedParamEditDefinitionOperation(f.main(), {edited}, {old});
                },
                [](Fixture& f) {
                  QCOMPARE(f.layout(), QStringList({"A", "G", "G/BEE", "G/C", "D"}));
                  QCOMPARE(f.node(f.renamer)->parameterValue(f.renamerParameter, 0), QString("$(BEE)"));
                }}});
  // Both renames must act as one step. Done one after the other, A to B would leave two kinds of
  // $(B) that could not be told apart. The expected result is that C's $(A)/c reads $(B)/c while
  // the Renamer's $(B) reads $(A).
  list.append({"swap of two names",
               {[](Fixture& f) {
                  ui::param::def::Parameter a = stored(f.parameters(), "A");
                  ui::param::def::Parameter b = stored(f.parameters(), "B");
                  ui::param::def::Parameter a2 = a, b2 = b;
                  a2.name = "B";
                  b2.name = "A";
                  return new PublishedParamEditDefinitionOperation(f.main(), {a2, b2}, {a, b});
                },
                [](Fixture& f) {
                  QCOMPARE(f.layout(), QStringList({"B", "G", "G/A", "G/C", "D"}));
                  QCOMPARE(f.node(f.renamer)->parameterValue(f.renamerParameter, 0), QString("$(A)"));
                  QCOMPARE(f.parameters()->parameterValue("C", 0), QString("$(B)/c"));
                  // A leading brace marks a temporary name, and none may remain once the swap is
                  // done.
                  for (const QString& name : f.parameters()->parameterNames())
                    QVERIFY2(!name.startsWith('{'), qPrintable(name));
                }}});
  list.append({"move into a group and back out",
               {[](Fixture& f) {
                  auto* compound = new DovSuperDocCompoundOperation(f.sd.get());
                  // The arguments are the parameter, its target group and the name it goes after.
                  // The first move gives A, G, G/B, G/D, G/C. The second has an empty group and no
                  // predecessor, so C leaves G and goes to the very front.
                  compound->addOperation(new GlobalParameterMoveOperation(f.main(), "D", "G", "B"));
                  compound->addOperation(new GlobalParameterMoveOperation(f.main(), "C", "", ""));
                  return compound;
                },
                [](Fixture& f) {
                  QCOMPARE(f.layout(), QStringList({"C", "A", "G", "G/B", "G/D"}));
                }}});
  // The name D is taken by the original, so the copy becomes D_2 and follows it.
  list.append(
      {"duplicate adds copies under free names",
       {[](Fixture& f) { return new GlobalParameterDuplicateOperation(f.main(), QStringList{"D"}, "D"); },
        [](Fixture& f) {
          QCOMPARE(f.layout(), QStringList({"A", "G", "G/B", "G/C", "D", "D_2"}));
        }}});
  list.append({"paste from records",
               {[](Fixture& f) {
                  // The records are taken while C still exists, so the pasted copy meets a name in
                  // use. The check counts records only: A, G, B, C and D make five, and the copy
                  // makes six.
                  const auto records = f.parameters()->toMimeData({"C"});
                  return new GlobalParameterPasteOperation(f.main(), records, "A");
                },
                [](Fixture& f) { QCOMPARE(f.parameters()->getParameters(0).size(), 6); }}});
  // SERVER exists before the starting dump is taken, so the operation adds just STAGE and leaves
  // the value prod alone. Undo must then remove STAGE but not SERVER; otherwise the dump would
  // differ.
  list.append(
      {"deployment add records only what it added",
       {[](Fixture& f) {
          return new DeploymentParameterAddOperation(f.main(), {"SERVER", "STAGE"});
        },
        [](Fixture& f) {
          QCOMPARE(f.parameters()->getParameters(DeploymentParameterKind), QStringList({"SERVER", "STAGE"}));
          QCOMPARE(f.parameters()->parameterValue("SERVER", 0), QString("prod"));
        },
        [](Fixture& f) {
          DeploymentParameterStruct existing;
          existing.name = "SERVER";
          existing.value = "prod";
          f.parameters()->addOrUpdateDeploymentParameter(existing, false);
        }}});
  list.append(
      {"manager result as one compound",
       {[](Fixture& f) {
          // Rename A to Z, move D into G after B, delete C, add N.
          ui::param::def::Form edited = f.parameters()->getQuery(0)->definition();
          // These are copies, so changing them does not touch the form until its parameter list is
          // replaced below. That list then reads Z, G with B and D, N; D is absent from the top
          // level because it is now a member of G.
          ui::param::def::Parameter a = *edited.findParameterDefinition("A");
          a.name = "Z";
          ui::param::def::Parameter d = *edited.findParameterDefinition("D");
          ui::param::def::Parameter g = *edited.findParameterDefinition("G");
          auto& members = std::get<ui::param::def::GroupSettings>(g.settings).members;
          members.removeIf([](const ui::param::def::ParamHolder& h) { return h.parameter().name == "C"; });
          members << ui::param::def::ParamHolder(d);
          edited.parameters = {ui::param::def::ParamHolder(a), ui::param::def::ParamHolder(g),
                               ui::param::def::ParamHolder(definition("GUI TEXT N New:", "n"))};
          // The pair tells compute that Z is the old A, so it is treated as a rename and not as a
          // delete and an add.
          const UserParameterManagerResult r =
              UserParameterManagerResult::compute(f.parameters(), edited, {{"A", "Z"}});
          QString message;
          // QVERIFY leaves with a bare return, which does not fit a lambda that returns an
          // operation. A refusal is therefore printed, and the compound is still built for the
          // check to judge.
          if (!r.check(f.parameters(), &message))
            qWarning() << message;
          auto* compound = new DovSuperDocCompoundOperation(f.sd.get());
          compound->addOperation(new DeleteMultipleParameterOperation(f.main(), r.deleted));
          compound->addExtraOperation(new DeleteUnreferencedPublishedParametersOperation(f.main()));
          compound->addOperation(
              new PublishedParamEditDefinitionOperation(f.main(), r.newDefinitions, r.oldDefinitions));
          compound->addOperation(new PublishedParamAddOperation(f.main(), r.added, true));
          // The moves are appended after the deletes, the edit and the add, so the edited form's
          // order is applied to the parameters that remain, N included. The empty string stands
          // for the top level.
          appendParameterMoveOperations(compound, f.main(), QString(), edited.parameters);
          return compound;
        },
        [](Fixture& f) {
          // Z (once A) lost its only reference with C: the clean-up takes it.
          QCOMPARE(f.layout(), QStringList({"G", "G/B", "G/D", "N"}));
          // The Renamer's reference keeps B through the clean-up, and the instance's $(D) does the
          // same for D. N has no reference either, yet is expected to stay.
          QCOMPARE(f.node(f.renamer)->parameterValue(f.renamerParameter, 0), QString("$(B)"));
        }}});
  return list;
}

} // namespace

// Each test function builds its own Fixture, so no document state passes from one to the next.
class TestUserParamOps : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls init and cleanup around every test function and every data row, so the seams are
  // set up and checked per case.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void roundTrip_data()
  {
    QTest::addColumn<int>("index");
    const Cases all = cases();
    for (int i = 0; i < all.size(); ++i)
      QTest::newRow(all[i].first) << i;
  }

  void roundTrip()
  {
    QFETCH(int, index);
    const Case c = cases()[index].second;
    Fixture f;
    if (c.setup)
      c.setup(f);
    // Taken after setup, so undo is expected to return to the prepared state and not to the bare
    // fixture.
    const QString before = f.dump();
    c.make(f)->execute(QStringLiteral("Edit"));
    c.check(f);
    // A failing QCOMPARE inside a case's lambda returns from that lambda only. Without this test
    // the function would go on into undo and redo with a state already known to be wrong.
    if (QTest::currentTestFailed())
      return;
    const QString after = f.dump();
    // An operation that did nothing would pass every comparison below, so a visible change is
    // required first.
    QVERIFY(after != before);
    // The second round undoes a state produced by redo instead of by execute, which catches an
    // operation whose saved state is good for one use.
    for (int i = 0; i < 2; ++i) {
      f.sd->operationStack->undoLast();
      QCOMPARE(firstDifference(f.dump(), before), QString());
      f.sd->operationStack->redoLast();
      QCOMPARE(firstDifference(f.dump(), after), QString());
    }
  }

  // A rename onto a name that another parameter keeps is refused with a
  // message; nothing changes and no temporary name is left.
  void renameOntoTakenNameRefused()
  {
    Fixture f;
    const QString before = f.dump();
    ui::param::def::Parameter a = stored(f.parameters(), "A");
    ui::param::def::Parameter taken = a;
    taken.name = "D";
    QString message;
    QVERIFY(!PublishedParamEditDefinitionOperation::checkNames(f.parameters(), {taken}, {a}, {}, &message));
    QCOMPARE(message,
             QString("The user parameter 'A' cannot be renamed to 'D': another user parameter has that "
                     "name."));
    // Freed by a delete of the same edit, the name can be taken.
    QVERIFY(PublishedParamEditDefinitionOperation::checkNames(f.parameters(), {taken}, {a}, {"D"}, nullptr));
    // The operation is built without heeding checkNames, to show that execute refuses the clash
    // itself. The unchanged stack count means that there is nothing to undo afterwards.
    auto* op = new PublishedParamEditDefinitionOperation(f.main(), {taken}, {a});
    const int entries = f.sd->operationStack->count();
    op->execute("Edit");
    QCOMPARE(f.sd->operationStack->count(), entries);
    QCOMPARE(firstDifference(f.dump(), before), QString());
    // Two parameters given one name are refused the same way.
    ui::param::def::Parameter b = stored(f.parameters(), "B");
    ui::param::def::Parameter b2 = b;
    // No existing parameter is called Q, so the clash lies purely between the two new names.
    b2.name = "Q";
    ui::param::def::Parameter a2 = a;
    a2.name = "Q";
    QVERIFY(
        !PublishedParamEditDefinitionOperation::checkNames(f.parameters(), {a2, b2}, {a, b}, {}, &message));
    QCOMPARE(message, QString("Two user parameters cannot both be named 'Q'."));
  }

  // UA is unreferenced and UB is referenced only by UA: the first pass
  // deletes UA, the second UB; undo brings UB back first, then UA.
  void unreferencedCleanUpPasses()
  {
    Fixture f;
    GlobalParameterMgr* m = f.parameters();
    m->addGlobalParameter("UA", "GUI TEXT UA UA:", "$(UB)", 1);
    m->addGlobalParameter("UB", "GUI TEXT UB UB:", "b", 1);
    m->addGlobalParameter("KEPT", "GUI TEXT KEPT Kept:", "k", 0); // made in the manager: kept
    const QString before = f.dump();
    auto* op = new DeleteUnreferencedPublishedParametersOperation(f.main());
    op->execute("Clean up");
    // The operation is read after execute, so it must still be alive once it has run. The final
    // pass that finds nothing is not counted.
    QCOMPARE(op->passCount(), 2);
    // C, and A referenced only by C, go the same way.
    QCOMPARE(op->removedNames(), QStringList({"C", "UA", "A", "UB"}));
    QVERIFY(m->getIsParameter("KEPT"));
    // A single undo takes back both passes together.
    f.sd->operationStack->undoLast();
    QCOMPARE(firstDifference(f.dump(), before), QString());
  }

  // The manager's classification: giving A the name B while deleting the
  // old B deletes B and renames A; a new parameter may reuse the old name of
  // a renamed one; deleted names leave the survivors' conditions.
  void managerClassification()
  {
    Fixture f;
    GlobalParameterMgr* m = f.parameters();
    ui::param::def::Form edited = m->getQuery(0)->definition();
    ui::param::def::Parameter a = *edited.findParameterDefinition("A");
    a.name = "B";
    ui::param::def::Parameter newA = definition("GUI TEXT A Reused:");
    // The new list, with its copy of D, is built before the assignment replaces the old one, so
    // the lookup still finds D.
    edited.parameters = {ui::param::def::ParamHolder(a), ui::param::def::ParamHolder(newA),
                         ui::param::def::ParamHolder(*edited.findParameterDefinition("D"))};
    const UserParameterManagerResult r = UserParameterManagerResult::compute(m, edited, {{"A", "B"}});
    QCOMPARE(r.deleted, QStringList({"G", "B", "C"}));
    // The survivors are A, now B, and D under its own name. D is unchanged and so has no entry in
    // newDefinitions, which holds one item.
    QCOMPARE(r.survivors.size(), 2);
    QCOMPARE(r.survivors.first(), (QPair<QString, QString>("A", "B")));
    QCOMPARE(r.added.size(), 1);
    QCOMPARE(r.added.first().name, QString("A"));
    QCOMPARE(r.newDefinitions.size(), 1);
    QCOMPARE(r.newDefinitions.first().name, QString("B"));
    // The name B is still in use in the manager at this point, but its holder is in the deleted
    // list, so the rename passes.
    QVERIFY(r.check(m, nullptr));
  }
};

QTEST_GUILESS_MAIN(TestUserParamOps)
#include "tst_userparamops.moc"
