// Custom transformers made from a selection and empty ones, deleted with
// their instances, and output-node changes, as redo/undo/redo round trips on
// the model's dump under the same ids; the names of new input and output
// nodes; the create custom transformer command on a canvas.

#include "autoconnecttransformeraction.h"
#include "canvasnotifierdelegate.h"
#include "createcustomtransformeraction.h"
#include "customtransformercreatefromselectionoperation.h"
#include "customtransformercreateoperation.h"
#include "customtransformerdeleteoperation.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcreatetransformerdlg.h"
#include "dovdialogeditor.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovobjmenucreator.h"
#include "dovsuperdocview.h"
#include "embedtransformeraction.h"
#include "linktransformeraction.h"
#include "loadwait.h"
#include "qvexautoconnectdlg.h"
#include "subdocionodeoutputchange.h"
#include "uniqueionodename.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodelbuilder.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "seams/catalogue.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

// reader -> A -> M -> B -> writer, with A -> H -> writer beside the path
// and B -> T (two outputs) -> writer; the rows select by these names.
struct Workspace
{
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  std::unique_ptr<DovCanvas> canvas;
  QHash<QString, DovObjectID> ids;

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    ids["reader"] = builder.reader("CSV", "roads", {{"name", "string"}}, {}, {0, 0});
    ids["A"] = builder.transformer("Renamer", "A", {400, 0});
    ids["M"] = builder.transformer("Renamer", "M", {800, 0});
    ids["B"] = builder.transformer("Renamer", "B", {1200, 0});
    ids["H"] = builder.transformer("Renamer", "H", {800, -400});
    ids["T"] = builder.transformer("Tester", "T", {1600, 0});
    ids["writer"] = builder.writer("CSV", "out", {{"name", "string"}}, {}, {2000, 0});
    ids["reader-A"] = builder.link(ids["reader"], "out:roads", ids["A"], "in:Input");
    ids["A-M"] = builder.link(ids["A"], "out:Output", ids["M"], "in:Input");
    ids["M-B"] = builder.link(ids["M"], "out:Output", ids["B"], "in:Input");
    ids["A-H"] = builder.link(ids["A"], "out:Output", ids["H"], "in:Input");
    ids["B-T"] = builder.link(ids["B"], "out:Output", ids["T"], "in:INPUT");
    ids["B-writer"] = builder.link(ids["B"], "out:Output", ids["writer"], "in:out");
    ids["T-writer"] = builder.link(ids["T"], "out:PASSED", ids["writer"], "in:out");
    ids["H-writer"] = builder.link(ids["H"], "out:Output", ids["writer"], "in:out");
  }
  ~Workspace() { canvas.reset(); }

  DovSuperDoc* superDoc() const { return builder.superDoc(); }
  DovMainDoc* doc() const { return superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return superDoc()->operationStack; }
  // Without the view positions, which scrolling moves.
  QString dump() const
  {
    static const QRegularExpression view(QStringLiteral(" view=\\S*"));
    return dovDumpWithoutHistory(*superDoc()).replace(view, QString());
  }
  DovNetworkNode* node(const QString& name) const
  {
    return dynamic_cast<DovNetworkNode*>(doc()->nodeWithID(ids.value(name)));
  }
  QList<DovObjectID> select(const QStringList& names) const
  {
    QList<DovObjectID> list;
    for (const QString& name : names)
      list << ids.value(name);
    return list;
  }
  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(1400, 900);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    VERIFY_LOADED(canvas->sceneController());
    QTest::qWait(80);
  }
};

vxw::AttributeDef attribute(const char* name, const char* type)
{
  vxw::AttributeDef definition;
  definition.name = QString::fromLatin1(name);
  definition.type = QString::fromLatin1(type);
  return definition;
}

QHash<QString, QString> titled(const QString& title) { return {{QStringLiteral("TITLE"), title}}; }

QStringList portNames(const DovTransformerNode* node, int direction)
{
  QStringList names;
  for (DovFeatureType* ft : node->featureTypes(direction))
    names << ft->name();
  std::sort(names.begin(), names.end());
  return names;
}

// A saved workspace without what every save writes anew (the save stamp,
// the thumbnail), the view positions scrolling moves, and the id counter,
// which never goes back (ids are not reused in a session).
QString savedForm(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral("<unreadable %1>").arg(path);
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  lines.removeIf([](const QString& line) {
    return line.contains(QLatin1String("NAME=\"LAST_SAVE_")) ||
           line.contains(QLatin1String("NAME=\"A0_PREVIEW_IMAGE\""));
  });
  static const QRegularExpression varying(QStringLiteral(" (VIEW_POSITION|NEXT_ID)=\"[^\"]*\""));
  return lines.join(QLatin1Char('\n')).replace(varying, QString());
}

bool clickEntry(QMenu* menu, const QString& id)
{
  for (QAction* action : menu->actions())
    if (action->objectName() == id && action->isEnabled()) {
      action->trigger();
      QCoreApplication::processEvents();
      return true;
    }
  return false;
}

bool saveAs(const QString& path)
{
  const QStringList filters = DocumentController::saveAsFilterString().split(QStringLiteral(";;"));
  DialogScript::push(QStringLiteral("savefile"), QVariantList{path, filters.value(0)});
  return clickEntry(DovApp::mainWindow()->fileMenu(), "FileSaveAs") && QFile::exists(path);
}

DovCanvas* currentCanvas() { return DovApp::mainWindow()->currentCanvas(); }

} // namespace

class TestCustomFromSelection : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    platform::seams::Catalogue::useFolders(
        {QStringLiteral(VEX_STARTER_TRANSFORMERS),
         platform::seams::Folders::fixtureRoot() + QStringLiteral("transformers")});
    DovSettingsMgr::setCreateSummaryAnnotations(false);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void fromSelection_data();
  void fromSelection();
  void collapsedBookmarkKeepsCrossingConnections();
  void bookmarkMenuTakesTheContents_data();
  void bookmarkMenuTakesTheContents();
  void annotationsFollowTheirAnchors();
  void uniqueNames_data();
  void uniqueNames();
  void emptyCustomTransformer();
  void deleteDefinition_data();
  void deleteDefinition();
  void outputNodeChange();
  void ioNodeProperties();
  void commandOnCanvas();
  void refusesCollapsedBookmarkWithFeatureTypes();
  void embedAndLink();
  void autoConnect_data();
  void autoConnect();
  void sampleSelectAllUndoRedoSavesTheSameFiles();
};

void TestCustomFromSelection::fromSelection_data()
{
  QTest::addColumn<QStringList>("selection");
  QTest::addColumn<QStringList>("moved");
  QTest::addColumn<QStringList>("stays");
  QTest::addColumn<QStringList>("inputs");
  QTest::addColumn<QStringList>("outputs");
  QTest::addColumn<bool>("onCanvas");
  // A and B selected: M on the path between them moves, H hanging off A
  // stays (A's Output then leaves too); A-M and M-B move although not
  // selected.
  QTest::newRow("path between two selected")
      << QStringList{"A", "B"} << QStringList{"A", "M", "B", "A-M", "M-B"}
      << QStringList{"H", "T", "reader", "writer"} << QStringList{"Input"}
      << QStringList{"Output", "Output_1"} << false;
  QTest::newRow("path between two selected, on a canvas")
      << QStringList{"A", "B"} << QStringList{"A", "M", "B"} << QStringList{"H", "T"} << QStringList{"Input"}
      << QStringList{"Output", "Output_1"} << true;
  // One outside output port (A's) feeds two inner inputs: two input nodes;
  // two inner outputs named alike reach the outside: Output and Output_1.
  QTest::newRow("one outside port into two inner ports, outputs named alike")
      << QStringList{"M", "H"} << QStringList{"M", "H"} << QStringList{"A", "B"}
      << QStringList{"Input", "Input_1"} << QStringList{"Output", "Output_1"} << false;
  // The writer is fed by B and T: T's PASSED and B's Output both leave.
  QTest::newRow("two outputs of two nodes")
      << QStringList{"B", "T"} << QStringList{"B", "T", "B-T"} << QStringList{"M"} << QStringList{"Input"}
      << QStringList{"Output", "PASSED"} << false;
  // Feature types alone move nothing.
  QTest::newRow("feature types only")
      << QStringList{"reader", "writer"} << QStringList{} << QStringList{"reader", "writer"} << QStringList{}
      << QStringList{} << false;
}

// Build, undo, redo: the document as before after undo, the same objects
// under the same ids after every redo; the instance has one port per
// input/output node and takes every crossing connection.
void TestCustomFromSelection::fromSelection()
{
  QFETCH(QStringList, selection);
  QFETCH(QStringList, moved);
  QFETCH(QStringList, stays);
  QFETCH(QStringList, inputs);
  QFETCH(QStringList, outputs);
  QFETCH(bool, onCanvas);
  Workspace w;
  if (onCanvas)
    w.show();
  // Connections crossing the edge of the moved nodes, counted before.
  int crossing = 0;
  for (DovFeatLink* link : w.doc()->featureLinks()) {
    const bool from = moved.contains(w.ids.key(link->fromPort()->parentNode()->id()));
    const bool to = moved.contains(w.ids.key(link->toPort()->parentNode()->id()));
    crossing += from != to;
  }
  const QString before = w.dump();

  auto* op =
      new CustomTransformerCreateFromSelectionOperation(w.doc(), true, titled("Custom"), w.select(selection));
  op->execute(QStringLiteral("Create Custom Transformer"));
  QCoreApplication::processEvents();
  const QString after = w.dump();

  for (const QString& name : moved)
    QVERIFY2(!w.doc()->objectWithID(w.ids.value(name)), qPrintable(name));
  for (const QString& name : stays)
    QVERIFY2(w.doc()->objectWithID(w.ids.value(name)), qPrintable(name));
  DovSubDoc* sub = w.superDoc()->subDocument(QStringLiteral("Custom"));
  QVERIFY(sub);
  auto* instance = dynamic_cast<DovTransformerNode*>(w.doc()->nodeWithID(op->transformerId()));
  QVERIFY(instance);
  QCOMPARE(instance->subDocument(), sub);
  QCOMPARE(portNames(instance, DovObjProps::InputPort), inputs);
  QCOMPARE(portNames(instance, DovObjProps::OutputPort), outputs);
  QCOMPARE(sub->subDocNodes(true, true).size(), inputs.size() + outputs.size());
  int instanceLinks = 0;
  for (DovFeatureType* ft : instance->allFeatureTypes())
    instanceLinks += ft->port() ? ft->port()->connectedFeatureLinks().size() : 0;
  QCOMPARE(instanceLinks, crossing);
  QCOMPARE(op->outerConnectionIds().size(), crossing);
  // Every IO node is joined to its inner port.
  for (DovSubDocIONode* io : sub->subDocNodes(true, true))
    QCOMPARE(io->featureType()->port()->connectedFeatureLinks().size(), 1);

  const QList<DovObjectID> ioIds = op->ioNodeIds();
  const QString key = sub->persistentKey();
  w.stack()->undoLast();
  QCoreApplication::processEvents();
  COMPARE_DUMP(w.dump(), before);
  QVERIFY(!w.superDoc()->subDocument(QStringLiteral("Custom")));
  w.stack()->redoLast();
  // A canvas gives the new instance its drawn size once it caught up.
  (void)QTest::qWaitFor([&] { return w.dump() == after; }, onCanvas ? 3000 : 0);
  COMPARE_DUMP(w.dump(), after);
  QCOMPARE(op->ioNodeIds(), ioIds);
  QCOMPARE(w.superDoc()->subDocument(QStringLiteral("Custom"))->persistentKey(), key);
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
  w.stack()->redoLast();
  (void)QTest::qWaitFor([&] { return w.dump() == after; }, onCanvas ? 3000 : 0);
  COMPARE_DUMP(w.dump(), after);
}

// Nodes hidden in a collapsed bookmark move with it, and their connections
// to the outside become ports of the instance all the same.
void TestCustomFromSelection::collapsedBookmarkKeepsCrossingConnections()
{
  Workspace w;
  const DovObjectID bookmarkId = w.builder.bookmark(w.select({"M", "B"}), true, QStringLiteral("Inner"));
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(w.doc()->nodeWithID(bookmarkId));
  QVERIFY(bookmark);
  bookmark->setCollapsed(true);
  const QString before = w.dump();
  QList<DovObjectID> selection = w.select({"M", "B"});
  selection.prepend(bookmarkId);
  auto* op = new CustomTransformerCreateFromSelectionOperation(w.doc(), false, titled("Folded"), selection);
  op->execute(QStringLiteral("Create Custom Transformer"));
  auto* instance = dynamic_cast<DovTransformerNode*>(w.doc()->nodeWithID(op->transformerId()));
  QVERIFY(instance);
  // A -> M comes in; B -> T and B -> writer go out of one inner port.
  QCOMPARE(portNames(instance, DovObjProps::InputPort), QStringList{"Input"});
  QCOMPARE(portNames(instance, DovObjProps::OutputPort), QStringList{"Output"});
  QCOMPARE(op->outerConnectionIds().size(), 3);
  QVERIFY(w.node("T")->inputs().first()->connectedPorts().first()->parentNode() == instance);
  const QString after = w.dump();
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
  w.stack()->redoLast();
  COMPARE_DUMP(w.dump(), after);
}

void TestCustomFromSelection::bookmarkMenuTakesTheContents_data()
{
  QTest::addColumn<bool>("collapsed");
  QTest::newRow("open") << false;
  QTest::newRow("collapsed") << true;
}

// The bookmark's own "Create Custom Transformer..." takes what the bookmark
// holds, hidden or shown: the new transformer holds M and B, the bookmark
// stays, and undo gives the workspace back exactly.
void TestCustomFromSelection::bookmarkMenuTakesTheContents()
{
  QFETCH(bool, collapsed);
  Workspace w;
  const DovObjectID bookmarkId = w.builder.bookmark(w.select({"M", "B"}), true, QStringLiteral("Inner"));
  auto* bookmark = dynamic_cast<DovBookmarkNode*>(w.doc()->nodeWithID(bookmarkId));
  QVERIFY(bookmark);
  bookmark->setCollapsed(collapsed);
  w.stack()->reset();
  w.show();
  const QString before = w.dump();
  DovGraphicsItem* item = w.canvas->sceneController()->itemForObject(bookmarkId);
  QVERIFY(item);
  const QPointF banner = item->sceneBoundingRect().topLeft() + QPointF(40, 12);
  std::unique_ptr<QMenu> menu(w.canvas->sceneController()->menuCreator()->createContextMenu({item}, banner));
  QList<QAction*> entries;
  for (QAction* action : menu->actions())
    if (action->objectName() == QLatin1String("CreateCustomTransformerAction") && action->isVisible())
      entries << action;
  QCOMPARE(entries.size(), 1);
  DialogScript::push(DialogAnswer{QStringLiteral("dialog"), QVariant(), false, [](QObject* dialog) {
                                    qobject_cast<DovCreateTransformerDlg*>(dialog)->nameField()->setText(
                                        QStringLiteral("Inner"));
                                    return QVariant(1);
                                  }});
  entries.first()->trigger();
  QCoreApplication::processEvents();
  DovSubDoc* sub = w.superDoc()->subDocument(QStringLiteral("Inner"));
  QVERIFY(sub);
  QStringList held;
  for (DovNode* node : sub->allNodes())
    if (node->objectType() == DovObjProps::Transformer)
      held << node->name();
  held.sort();
  QCOMPARE(held, (QStringList{"B", "M"}));
  QVERIFY(!w.doc()->nodeWithID(w.ids["M"]) && !w.doc()->nodeWithID(w.ids["B"]));
  QVERIFY(w.doc()->nodeWithID(bookmarkId));
  // The canvas sizes the new node to its text from the event loop.
  auto settled = [&w] {
    QCoreApplication::processEvents();
    QTest::qWait(50);
    return w.dump();
  };
  const QString after = settled();
  QVERIFY(after != before);
  w.stack()->undoLast();
  COMPARE_DUMP(settled(), before);
  w.stack()->redoLast();
  COMPARE_DUMP(settled(), after);
  w.stack()->undoLast();
  COMPARE_DUMP(settled(), before);
}

// An annotation anchored to a moved object moves; one anchored to an
// object that stays, stays.
void TestCustomFromSelection::annotationsFollowTheirAnchors()
{
  Workspace w;
  const DovObjectID onMoved = w.builder.annotation(w.ids["M"], QStringLiteral("moves"));
  const DovObjectID onStaying = w.builder.annotation(w.ids["H"], QStringLiteral("stays"));
  const QString before = w.dump();
  auto* op =
      new CustomTransformerCreateFromSelectionOperation(w.doc(), false, titled("Noted"), w.select({"M"}));
  op->execute(QStringLiteral("Create Custom Transformer"));
  QVERIFY(!w.doc()->nodeWithID(onMoved));
  QVERIFY(w.doc()->nodeWithID(onStaying));
  DovSubDoc* sub = w.superDoc()->subDocument(QStringLiteral("Noted"));
  QVERIFY(sub);
  QCOMPARE(sub->annotationNodes().size(), 1);
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
}

void TestCustomFromSelection::uniqueNames_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("expected");
  QTest::newRow("free") << "Result"
                        << "Result";
  QTest::newRow("an IO node's name") << "Output"
                                     << "Output_1";
  QTest::newRow("next after the taken ones") << "Input"
                                             << "Input_2";
  QTest::newRow("suffix counted on") << "Output_3"
                                     << "Output_4";
  QTest::newRow("suffix of a free name") << "Result_3"
                                         << "Result";
  QTest::newRow("title and IO node") << "Other_Output"
                                     << "Other_Output_1";
  QTest::newRow("title and an inner port") << "Other_PASSED"
                                           << "Other_PASSED_1";
  QTest::newRow("number too large") << "Output_99999999999"
                                    << "Output_1";
}

void TestCustomFromSelection::uniqueNames()
{
  QFETCH(QString, name);
  QFETCH(QString, expected);
  Workspace w;
  w.builder.subDocument("Other").input("Input").input("Input_1").output("Output").output("Output_3");
  w.builder.transformer("Tester", "Inner", {0, 0}, {}, QStringLiteral("Other"));
  QCOMPARE(uniqueIONodeName(w.doc(), name), expected);
}

// One input node at (100, -100), one output node at (1500, -100), one
// instance; undo removes them; redo brings them back under the same ids.
void TestCustomFromSelection::emptyCustomTransformer()
{
  Workspace w;
  const QString before = w.dump();
  auto* op = new CustomTransformerCreateOperation(w.doc(), titled("Empty"));
  op->execute(QStringLiteral("Create Custom Transformer"));
  DovSubDoc* sub = w.superDoc()->subDocument(QStringLiteral("Empty"));
  QVERIFY(sub);
  QCOMPARE(sub->subDocNodes(true, false).size(), 1);
  QCOMPARE(sub->subDocNodes(false, true).size(), 1);
  QCOMPARE(sub->subDocNodes(true, false).first()->position(), QPointF(100, -100));
  QCOMPARE(sub->subDocNodes(false, true).first()->position(), QPointF(1500, -100));
  auto* instance = dynamic_cast<DovTransformerNode*>(w.doc()->nodeWithID(op->transformerId()));
  QVERIFY(instance && instance->subDocument() == sub);
  QCOMPARE(instance->inputs().size(), 1);
  QCOMPARE(instance->outputs().size(), 1);
  const QString after = w.dump();
  const QString key = sub->persistentKey();
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
  w.stack()->redoLast();
  COMPARE_DUMP(w.dump(), after);
  // The definition made again keeps its key.
  QCOMPARE(w.superDoc()->subDocument(QStringLiteral("Empty"))->persistentKey(), key);
}

void TestCustomFromSelection::deleteDefinition_data()
{
  QTest::addColumn<bool>("withInstances");
  QTest::newRow("instances in two documents") << true;
  QTest::newRow("no instance") << false;
}

// Every instance in every document goes, then the definition; one undo
// brings all of it back.
void TestCustomFromSelection::deleteDefinition()
{
  QFETCH(bool, withInstances);
  Workspace w;
  DovSubDoc* shared = w.builder.subDocument("Shared").input("In").output("Out").document();
  QVERIFY(shared);
  if (withInstances) {
    w.builder.subDocument("Host").input("HostIn");
    DovSubDoc* host = w.superDoc()->subDocument(QStringLiteral("Host"));
    QVERIFY(host->addSubDocTransformer(shared, true, true, 0, QString()));
    w.builder.instance("Shared", "Used");
  }
  shared->setGuid(QStringLiteral("{guid-of-shared}"));
  const QString key = shared->persistentKey();
  const QString before = w.dump();
  auto* op = new CustomTransformerDeleteOperation(shared);
  QCOMPARE(op->instanceDeletionCount(), withInstances ? 2 : 0);
  op->execute(QStringLiteral("Delete Custom Transformer Definition"));
  QVERIFY(!w.superDoc()->subDocument(QStringLiteral("Shared")));
  for (DovDoc* doc : w.superDoc()->documents())
    for (DovTransformerNode* t : doc->transformerNodes())
      QVERIFY(t->subDocumentTitle() != QLatin1String("Shared"));
  const QString after = w.dump();
  // Undone, the definition is back at its place in the document order, under
  // its own identity, with its content and instances as before; again after
  // a second redo and undo.
  for (int round = 0; round < 2; ++round) {
    w.stack()->undoLast();
    DovSubDoc* restored = w.superDoc()->subDocument(QStringLiteral("Shared"));
    QVERIFY(restored);
    QCOMPARE(w.superDoc()->subDocuments().indexOf(restored), 0);
    QCOMPARE(restored->persistentKey(), key);
    QCOMPARE(restored->guid(), QStringLiteral("{guid-of-shared}"));
    COMPARE_DUMP(w.dump(), before);
    w.stack()->redoLast();
    COMPARE_DUMP(w.dump(), after);
  }
}

// Mode and attribute list come back exactly, in their order, and every
// attribute keeps its id over undo and redo.
void TestCustomFromSelection::outputNodeChange()
{
  Workspace w;
  DovSubDoc* sub = w.builder.subDocument("Out").input("In").output("Result").document();
  DovSubDocIONode* output = sub->subDocNodes(false, true).first();
  output->setAttributePropagationMode(0, {attribute("b", "string"), attribute("a", "real64")});
  const auto ids = [output] {
    QStringList out;
    for (DovAttribute* a : output->featureType()->attributes())
      out << a->name() + "=" + QString::number(a->id());
    return out;
  };
  const QList<vxw::AttributeDef> before = output->outputAttributes();
  const QStringList idsBefore = ids();
  const QString dumpBefore = w.dump();
  auto* op = new SubdocIONodeOutputChange(output, 1, {attribute("c", "string"), attribute("a", "real64")});
  op->execute(QStringLiteral("Edit Custom Transformer Output"));
  QCOMPARE(output->attributePropagationMode(), 1);
  const QList<vxw::AttributeDef> changed{attribute("c", "string"), attribute("a", "real64")};
  QCOMPARE(output->outputAttributes(), changed);
  const QStringList idsAfter = ids();
  const QString dumpAfter = w.dump();
  w.stack()->undoLast();
  QCOMPARE(output->attributePropagationMode(), 0);
  QCOMPARE(output->outputAttributes(), before);
  QCOMPARE(ids(), idsBefore);
  COMPARE_DUMP(w.dump(), dumpBefore);
  w.stack()->redoLast();
  QCOMPARE(output->outputAttributes(), changed);
  QCOMPARE(ids(), idsAfter);
  COMPARE_DUMP(w.dump(), dumpAfter);
}

// The properties of a definition's nodes: an input renames its port (and the
// instance's), a loop chooses the input it returns to among the inputs; each
// one history entry that undo takes back.
void TestCustomFromSelection::ioNodeProperties()
{
  Workspace w;
  auto* op = new CustomTransformerCreateOperation(w.doc(), titled("Looping"));
  op->execute(QStringLiteral("Create Custom Transformer"));
  DovSubDoc* sub = w.superDoc()->subDocument(QStringLiteral("Looping"));
  QVERIFY(sub);
  auto* instance = dynamic_cast<DovTransformerNode*>(w.doc()->nodeWithID(op->transformerId()));
  DovSubDocIONode* input = sub->subDocNodes(true, false).value(0);
  QVERIFY(input && instance);
  const QString port = input->name();
  DovSubDocIONode* second = sub->addSubDocIONode(0, DovObject::INVALID_ID);
  second->setName(QStringLiteral("Second"));
  DovSubDocIONode* loop = sub->addSubDocIONode(2, DovObject::INVALID_ID);
  QVERIFY(second && loop);
  DovDialogEditor editor(nullptr);

  const QString before = w.dump();
  DialogScript::push(QStringLiteral("query"), QVariantMap{{"NAME", "Roads"}});
  QVERIFY(input->edit(&editor));
  QCOMPARE(w.stack()->text(w.stack()->currentIndex() - 1), QStringLiteral("Edit Transformer Input"));
  QCOMPARE(input->name(), QStringLiteral("Roads"));
  QVERIFY(instance->featureType(QStringLiteral("Roads"), DovObjProps::InputPort));
  const QString renamed = w.dump();
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
  QCOMPARE(input->name(), port);
  w.stack()->redoLast();
  COMPARE_DUMP(w.dump(), renamed);

  // The loop's target is the input chosen among the inputs (its name).
  DialogScript::push(QStringLiteral("query"), QVariantMap{{"CHOICEMAC", "Second"}});
  QVERIFY(loop->edit(&editor));
  QCOMPARE(loop->name(), QStringLiteral("Second"));
  QCOMPARE(w.stack()->text(w.stack()->currentIndex() - 1), QStringLiteral("Edit Custom Transformer Loop"));
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), renamed);
}

// Ctrl+T on the selection asks for the properties and makes one history
// entry; nothing selected makes an empty custom transformer; Cancel makes
// nothing; a locked canvas disables the command.
void TestCustomFromSelection::commandOnCanvas()
{
  Workspace w;
  w.show();
  CreateCustomTransformerAction action(w.canvas.get(), {}, nullptr);
  w.canvas->addAction(&action);
  QVERIFY(action.isEnabled());
  const int entries = w.stack()->count();

  DialogScript::push(QStringLiteral("dialog"), 0);
  QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(w.stack()->count(), entries);

  DialogScript::push(DialogAnswer{QStringLiteral("dialog"), QVariant(), false, [](QObject* dialog) {
                                    auto* create = qobject_cast<DovCreateTransformerDlg*>(dialog);
                                    create->nameField()->setText(QStringLiteral("Blank"));
                                    return QVariant(1);
                                  }});
  QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(w.stack()->count(), entries + 1);
  QCOMPARE(w.stack()->text(w.stack()->currentIndex() - 1), QStringLiteral("Create Custom Transformer"));
  QVERIFY(w.superDoc()->subDocument(QStringLiteral("Blank")));
  QCOMPARE(w.superDoc()->subDocument(QStringLiteral("Blank"))->subDocNodes(true, true).size(), 2);

  w.canvas->selectObjects(w.select({"A", "B"}));
  QCOMPARE(action.collectObjectIds().size(), 2);
  DialogScript::push(DialogAnswer{QStringLiteral("dialog"), QVariant(), false, [](QObject* dialog) {
                                    qobject_cast<DovCreateTransformerDlg*>(dialog)->nameField()->setText(
                                        QStringLiteral("Picked"));
                                    return QVariant(1);
                                  }});
  QTest::keyClick(w.canvas->view()->viewport(), Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(w.stack()->count(), entries + 2);
  QVERIFY(w.superDoc()->subDocument(QStringLiteral("Picked")));
  QVERIFY(!w.doc()->nodeWithID(w.ids["M"]));

  // An accepted dialog without a name creates nothing.
  DialogScript::push(QStringLiteral("dialog"), 1);
  action.trigger();
  QCOMPARE(w.stack()->count(), entries + 2);

  w.canvas->setLocked(true);
  action.updateState();
  QVERIFY(!action.isEnabled());
  action.trigger();
  QCOMPARE(w.stack()->count(), entries + 2);
  QCOMPARE(DialogScript::pendingAnswers(), 0);
}

// A collapsed bookmark holding a feature type is refused with the message
// naming it; nothing is created and no dialog opens.
void TestCustomFromSelection::refusesCollapsedBookmarkWithFeatureTypes()
{
  Workspace w;
  const DovObjectID bookmarkId = w.builder.bookmark(w.select({"reader", "A"}), true,
                                                    QStringLiteral("Sources") + QString(210, QChar('x')));
  dynamic_cast<DovBookmarkNode*>(w.doc()->nodeWithID(bookmarkId))->setCollapsed(true);
  w.show();
  const int entries = w.stack()->count();
  DialogScript::push(QStringLiteral("messagebox"), 0);
  CreateCustomTransformerAction action(w.canvas.get(), {bookmarkId}, nullptr);
  action.trigger();
  QCOMPARE(w.stack()->count(), entries);
  const QList<platform::seams::DialogRecord> records = DialogScript::records();
  QVERIFY(!records.isEmpty());
  const QStringList texts = records.last().texts;
  QVERIFY2(texts.join('|').contains(QStringLiteral("contain dataset feature types")),
           qPrintable(texts.join('|')));
  QVERIFY(texts.join('|').contains(QStringLiteral("...")) || texts.join('|').contains(QChar(0x2026)));
  QCOMPARE(records.last().title, QStringLiteral("Unable to create custom transformer"));
}

void TestCustomFromSelection::autoConnect_data()
{
  QTest::addColumn<bool>("makeNew");
  QTest::addColumn<QStringList>("made");
  // T's outputs PASSED and FAILED: new writer feature types copying the
  // reader's schema, each connected.
  QTest::newRow("make new feature types") << true << QStringList{"FAILED", "PASSED"};
  // No feature type of those names anywhere and none to copy: nothing to
  // connect, no history entry.
  QTest::newRow("nothing to connect") << false << QStringList{};
}

// Auto Connect on T through its menu action: one history entry that undo
// and redo take back and forth under the same ids, or none at all.
void TestCustomFromSelection::autoConnect()
{
  QFETCH(bool, makeNew);
  QFETCH(QStringList, made);
  Workspace w;
  w.show();
  const QString before = w.dump();
  const int entries = w.stack()->count();
  AutoConnectTransformerAction action(w.canvas.get(), w.ids["T"], nullptr);
  QVERIFY(action.isVisible());
  DialogScript::push(DialogAnswer{QStringLiteral("dialog"), QVariant(), false, [makeNew](QObject* dialog) {
                                    auto* connect = qobject_cast<QVEXAutoConnectDlg*>(dialog);
                                    if (!connect)
                                      return QVariant(0);
                                    (makeNew ? connect->cloneYes() : connect->cloneNo())->setChecked(true);
                                    connect->cloneChoice()->setCurrentIndex(
                                        connect->cloneChoice()->findText(QStringLiteral("roads")));
                                    return QVariant(1);
                                  }});
  action.trigger();
  QCOMPARE(DialogScript::pendingAnswers(), 0);
  QStringList writerFeatureTypes;
  for (DovRecordNode* node : w.doc()->recordNodeMgr()->getList(false))
    if (node->keyword() == w.doc()->writers().first() && node->name() != QLatin1String("out"))
      writerFeatureTypes << node->name() + "<-" +
                                (node->inputs().value(0) &&
                                         !node->inputs().first()->connectedPorts().isEmpty()
                                     ? node->inputs().first()->connectedPorts().first()->name()
                                     : QString());
  writerFeatureTypes.sort();
  QStringList expected;
  for (const QString& name : made)
    expected << name + "<-" + name;
  QCOMPARE(writerFeatureTypes, expected);
  if (made.isEmpty()) {
    QCOMPARE(w.stack()->count(), entries);
    COMPARE_DUMP(w.dump(), before);
    return;
  }
  QCOMPARE(w.stack()->count(), entries + 1);
  QCOMPARE(w.stack()->text(w.stack()->currentIndex() - 1), QStringLiteral("Auto Connect Transformer"));
  const QString after = w.dump();
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
  w.stack()->redoLast();
  COMPARE_DUMP(w.dump(), after);
}

// A linked custom transformer embedded: a definition tab, the node keeps
// its connections and values; one undo restores the link. Linking it back
// takes the catalogue's definition again and drops the tab no one uses.
void TestCustomFromSelection::embedAndLink()
{
  Workspace w;
  DovTransformerNode* linked = w.doc()->addTransformer(QStringLiteral("MyCustom"), 0, true, true);
  QVERIFY(linked);
  const DovObjectID id = linked->id();
  linked->setParameterValue(QStringLiteral("THRESHOLD"), QStringLiteral("42"), false);
  w.builder.link(w.ids["A"], "out:Output", id, "in:Input");
  const DovObjectID out = w.builder.link(id, "out:Passed", w.ids["writer"], "in:out");
  w.show();
  const QString before = w.dump();

  EmbedTransformerAction embed(w.canvas.get(), id, nullptr);
  QVERIFY(embed.isVisible());
  LinkTransformerAction notEmbedded(w.canvas.get(), id, nullptr);
  QVERIFY(!notEmbedded.isVisible());
  embed.trigger();
  QCOMPARE(w.stack()->text(w.stack()->currentIndex() - 1), QStringLiteral("Embed Custom Transformer"));
  auto* node = dynamic_cast<DovTransformerNode*>(w.doc()->nodeWithID(id));
  QVERIFY(node && node->subDocument());
  QCOMPARE(node->subDocument()->subDocNodes(true, true).size(), 3);
  QVERIFY(w.doc()->linkWithID(out));
  QCOMPARE(node->parameterValue(QStringLiteral("THRESHOLD"), 0), QStringLiteral("42"));
  const QString embedded = w.dump();
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);
  w.stack()->redoLast();
  COMPARE_DUMP(w.dump(), embedded);

  node = dynamic_cast<DovTransformerNode*>(w.doc()->nodeWithID(id));
  const QString title = node->subDocumentTitle();
  LinkTransformerAction link(w.canvas.get(), id, nullptr);
  QVERIFY(link.isVisible());
  link.trigger();
  QCOMPARE(w.stack()->text(w.stack()->currentIndex() - 1), QStringLiteral("Make Custom Transformer Linked"));
  node = dynamic_cast<DovTransformerNode*>(w.doc()->nodeWithID(id));
  QVERIFY(node && !node->subDocument());
  QVERIFY(node->transformerCfg() && node->transformerCfg()->canBeEmbedded());
  QCOMPARE(node->transformerTypeName(), QStringLiteral("MyCustom"));
  QVERIFY(!w.superDoc()->subDocument(title));
  QVERIFY(w.doc()->linkWithID(out));
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), embedded);
}

// On the sample workspace: Ctrl+A, Ctrl+T, save: a new custom transformer
// tab, its instance with every connection; Ctrl+Z, save: the file saved
// before; Ctrl+Shift+Z, save: the first result.
void TestCustomFromSelection::sampleSelectAllUndoRedoSavesTheSameFiles()
{
  ui::core::SettingsManager::instance()->testEnvironment = false;
  DovSettingsMgr::setHideTour(true);
  DovModelTestHooks::setClock([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC); });
  QTemporaryDir dir;
  DovApp app;
  app.commandLineInfo().parse({"vexdovel"});
  QVERIFY(app.init());
  DovMainWindow* window = DovApp::mainWindow();
  window->resize(1500, 950);
  window->show();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  const QString workspace = dir.filePath("sample.vxw");
  QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
  QFile::setPermissions(workspace, QFile::ReadOwner | QFile::WriteOwner);
  DovApp::activeDocumentController()->openFile(workspace, -1);
  DovSuperDoc* superDoc = DovApp::activeDocument();
  window->tabWidget()->setActiveDocument(superDoc->primaryDocument());
  QVERIFY(currentCanvas());
  VERIFY_LOADED(currentCanvas()->sceneController());
  QSignalSpy ticks(window, &DovMainWindow::idleTick);
  QVERIFY(ticks.wait(2000) && ticks.wait(2000));
  const QString original = dir.filePath("original.vxw");
  const QString created = dir.filePath("created.vxw");
  const QString undone = dir.filePath("undone.vxw");
  const QString redone = dir.filePath("redone.vxw");
  QVERIFY(saveAs(original));
  DovMainDoc* main = superDoc->mainDocument();
  const int documents = superDoc->documents().size();
  const int links = main->featureLinks().size();

  currentCanvas()->setFocus();
  QWidget* viewport = currentCanvas()->view()->viewport();
  QTest::keyClick(viewport, Qt::Key_A, Qt::ControlModifier);
  QVERIFY(!currentCanvas()->selectedObjects().isEmpty());
  DialogScript::push(DialogAnswer{QStringLiteral("dialog"), QVariant(), false, [](QObject* dialog) {
                                    auto* create = qobject_cast<DovCreateTransformerDlg*>(dialog);
                                    if (!create)
                                      return QVariant(0);
                                    create->nameField()->setText(QStringLiteral("ClipRoads"));
                                    return QVariant(1);
                                  }});
  QTest::keyClick(viewport, Qt::Key_T, Qt::ControlModifier);
  QCOMPARE(DialogScript::pendingAnswers(), 0);
  QCOMPARE(superDoc->operationStack->text(superDoc->operationStack->currentIndex() - 1),
           QStringLiteral("Create Custom Transformer"));
  DovSubDoc* sub = superDoc->subDocument(QStringLiteral("ClipRoads"));
  QVERIFY(sub);
  QCOMPARE(superDoc->documents().size(), documents + 1);
  // The new definition's tab is the current one.
  QTRY_COMPARE(window->tabWidget()->currentDocument(), static_cast<DovDoc*>(sub));
  // The instance replaces every transformer of the main document and takes
  // every connection the moved objects had with the feature types.
  QCOMPARE(main->transformerNodes().size(), 1);
  DovTransformerNode* instance = main->transformerNodes().first();
  QCOMPARE(instance->subDocument(), sub);
  QStringList ends;
  for (DovFeatLink* link : main->featureLinks())
    ends << QStringLiteral("%1.%2>%3.%4")
                .arg(link->fromPort()->parentNode()->name(), link->fromPort()->name(),
                     link->toPort()->parentNode()->name(), link->toPort()->name());
  ends.sort();
  QCOMPARE(ends, QStringList({"ClipRoads.Inside>roads_clipped.roads_clipped", "roads.roads>ClipRoads.Input",
                              "zones.zones>ClipRoads.Clipper"}));
  QVERIFY(links > ends.size());
  QTest::qWait(200);
  // Pictures of the window at each step, for a look when asked for.
  const QString pictures = qEnvironmentVariable("CUSTOMFROMSELECTION_SCREENSHOTS");
  auto picture = [&pictures, window](const char* name) {
    if (!pictures.isEmpty())
      window->grab().save(QDir(pictures).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
  };
  picture("created");
  QVERIFY(saveAs(created));

  QTest::keyClick(window->tabWidget()->currentWidget(), Qt::Key_Z, Qt::ControlModifier);
  QCoreApplication::processEvents();
  QVERIFY(!superDoc->subDocument(QStringLiteral("ClipRoads")));
  QTRY_COMPARE(window->tabWidget()->currentDocument(), static_cast<DovDoc*>(main));
  QTest::qWait(200);
  picture("undone");
  QVERIFY(saveAs(undone));
  COMPARE_DUMP(savedForm(undone), savedForm(original));

  QTest::keyClick(window->tabWidget()->currentWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  QCoreApplication::processEvents();
  QVERIFY(superDoc->subDocument(QStringLiteral("ClipRoads")));
  // The definition's tab is back in front, as after the first Ctrl+T.
  QTRY_COMPARE(window->tabWidget()->currentDocument(),
               static_cast<DovDoc*>(superDoc->subDocument(QStringLiteral("ClipRoads"))));
  QTest::qWait(200);
  picture("redone");
  QVERIFY(saveAs(redone));
  // The definition made again keeps its key (the file's UID) and its
  // objects theirs: the first result.
  COMPARE_DUMP(savedForm(redone), savedForm(created));
}

QTEST_MAIN(TestCustomFromSelection)
#include "tst_customfromselection.moc"
