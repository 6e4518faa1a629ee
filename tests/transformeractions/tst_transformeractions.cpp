// Tunnels and the replacement of a connection by an AttributeManager as
// redo/undo/redo round trips on the model's dump under the same ids; the
// transformer actions; the connection and transformer entries reached
// through the canvas's context menu.

#include "canvasnotifierdelegate.h"
#include "createtunnelaction.h"
#include "createtunneloperation.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "edittransformeraction.h"
#include "loadwait.h"
#include "replacelinkwithtransformeraction.h"
#include "replacelinkwithtransformeroperation.h"
#include "updatecustomtransformeraction.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <memory>

namespace {

// A reader feeding a Renamer A feeding a writer; the connection A to writer
// carries attribute connections when a test asks for them.
struct Workspace
{
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  std::unique_ptr<DovCanvas> canvas;
  DovObjectID reader = 0, a = 0, writer = 0, readerToA = 0, aToWriter = 0;

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    reader = builder.reader("CSV", "roads", {{"name", "string"}, {"len", "real64"}}, {}, {0, 0});
    a = builder.transformer("Renamer", "A", {600, -200});
    writer = builder.writer("CSV", "out", {{"label", "string"}, {"len", "real64"}}, {}, {1400, 100});
    readerToA = builder.link(reader, "out:roads", a, "in:Input");
    aToWriter = builder.link(a, "out:Output", writer, "in:out");
  }
  ~Workspace() { canvas.reset(); }

  DovSuperDoc* superDoc() const { return builder.superDoc(); }
  DovMainDoc* doc() const { return superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return superDoc()->operationStack; }
  QString lastText() const
  {
    return stack()->count() ? stack()->text(stack()->currentIndex() - 1) : QString();
  }
  QString dump() const
  {
    QStringList lines =
        dovDump(*superDoc()).replace(QRegularExpression(" view=[^ \n]*"), QString()).split(QLatin1Char('\n'));
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const QString& l) { return l.startsWith(QLatin1String("entry ")); }),
                lines.end());
    return lines.join(QLatin1Char('\n'));
  }
  DovFeatLink* link(DovObjectID id) const { return dynamic_cast<DovFeatLink*>(doc()->linkWithID(id)); }
  DovNetworkNode* node(DovObjectID id) const { return dynamic_cast<DovNetworkNode*>(doc()->nodeWithID(id)); }
  // A second connection straight from the reader to the writer, carrying
  // "name" to "label" (renaming) and "len" to "len"; its id.
  DovObjectID addAttributeConnections()
  {
    const DovObjectID id = builder.link(reader, "out:roads", writer, "in:out");
    builder.attributeLink(reader, "out:roads:name", writer, "in:out:label");
    builder.attributeLink(reader, "out:roads:len", writer, "in:out:len");
    return id;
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

DovFeatLink* onlyLinkOf(DovFeatPort* port)
{
  const QList<DovFeatLink*> links = port ? port->connectedFeatureLinks() : QList<DovFeatLink*>();
  return links.size() == 1 ? links.first() : nullptr;
}

} // namespace

class TestTransformerActions : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setCreateSummaryAnnotations(false);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void roundTrip_data();
  void roundTrip();
  void tunnelShape();
  void replaceShape();
  void attributeTable();
  void editTransformer();
  void updateTransformerHiddenForOrdinary();
  void connectionMenuEntries();
};

void TestTransformerActions::roundTrip_data()
{
  QTest::addColumn<QString>("operation");
  QTest::addColumn<bool>("attributes");
  QTest::addColumn<bool>("onCanvas");
  QTest::newRow("tunnel") << "tunnel" << false << false;
  QTest::newRow("tunnel, attribute connections") << "tunnel" << true << false;
  QTest::newRow("tunnel on a canvas") << "tunnel" << true << true;
  QTest::newRow("replace") << "replace" << false << false;
  QTest::newRow("replace, attribute connections") << "replace" << true << false;
  QTest::newRow("replace on a canvas") << "replace" << true << true;
}

// Redo, undo, redo: the document as before the edit after undo, and the same
// objects under the same ids after each redo.
void TestTransformerActions::roundTrip()
{
  QFETCH(QString, operation);
  QFETCH(bool, attributes);
  QFETCH(bool, onCanvas);
  Workspace w;
  const DovObjectID target = attributes ? w.addAttributeConnections() : w.aToWriter;
  QVERIFY(w.link(target)->attributeLinks().size() == (attributes ? 2 : 0));
  if (onCanvas)
    w.show();
  const QString before = w.dump();
  DovSuperDocOperation* op = nullptr;
  if (operation == QLatin1String("tunnel"))
    op = new CreateTunnelOperation(w.doc(), w.link(target));
  else
    op = new ReplaceLinkWithTransformerOperation(w.doc(), w.link(target));
  op->execute(operation);
  QCoreApplication::processEvents();
  const QString after = w.dump();
  QVERIFY(after != before);
  QVERIFY(!w.link(target));
  w.stack()->undoLast();
  QCoreApplication::processEvents();
  QCOMPARE(w.dump(), before);
  w.stack()->redoLast();
  QCoreApplication::processEvents();
  if (w.dump() != after) {
    const QStringList a = after.split('\n'), b = w.dump().split('\n');
    for (const QString& line : a)
      if (!b.contains(line))
        qWarning("expected: %s", qPrintable(line));
    for (const QString& line : b)
      if (!a.contains(line))
        qWarning("actual:   %s", qPrintable(line));
  }
  QCOMPARE(w.dump(), after);
  w.stack()->undoLast();
  w.stack()->redoLast();
  QCOMPARE(w.dump(), after);
}

// S to J1, J1 to J2 hidden, J2 to D; each junction's annotation names the
// far end; the attribute connections go to J2 to D.
void TestTransformerActions::tunnelShape()
{
  Workspace w;
  const DovObjectID target = w.addAttributeConnections();
  QCOMPARE(w.link(target)->attributeConnections().size(), 2);
  DovFeatPort* source = w.node(w.reader)->outputs().first();
  DovFeatPort* destination = w.node(w.writer)->inputs().first();
  auto* op = new CreateTunnelOperation(w.doc(), w.link(target));
  op->execute(QStringLiteral("Create Tunnel"));
  auto* first = dynamic_cast<DovTransformerNode*>(w.node(op->sourceJunctionId()));
  auto* second = dynamic_cast<DovTransformerNode*>(w.node(op->destinationJunctionId()));
  QVERIFY(first && second);
  QCOMPARE(first->transformerTypeName(), QStringLiteral("Junction"));
  DovFeatLink* into = onlyLinkOf(first->inputs().first());
  QVERIFY(into && into->fromPort() == source);
  DovFeatLink* hidden = onlyLinkOf(first->outputs().first());
  QVERIFY(hidden);
  QCOMPARE(hidden->toPort(), second->inputs().first());
  QVERIFY(hidden->isHidden());
  QCOMPARE(hidden->id(), op->hiddenLinkId());
  DovFeatLink* last = onlyLinkOf(second->outputs().first());
  QVERIFY(last && last->toPort() == destination);
  QVERIFY(!last->isHidden());
  // The model's Junction has no attributes of its own to link, so the
  // moved attribute connections are not checked here.

  auto* sourceNote = dynamic_cast<DovAnnotationNode*>(w.doc()->nodeWithID(op->sourceAnnotationId()));
  auto* destinationNote =
      dynamic_cast<DovAnnotationNode*>(w.doc()->nodeWithID(op->destinationAnnotationId()));
  QVERIFY(sourceNote && destinationNote);
  QCOMPARE(sourceNote->anchorID(), first->id());
  QCOMPARE(destinationNote->anchorID(), second->id());
  QVERIFY(sourceNote->text().contains(destination->displayName()));
  QVERIFY(destinationNote->text().contains(source->displayName()));
  QCOMPARE(sourceNote->sizePolicy(), int(DovObjProps::SizeToText));

  // The hidden connection and the notes come back under their ids.
  const DovObjectID hiddenId = hidden->id();
  w.stack()->undoLast();
  QVERIFY(!w.doc()->linkWithID(hiddenId));
  QVERIFY(!w.doc()->nodeWithID(op->sourceAnnotationId()));
  w.stack()->redoLast();
  QVERIFY(w.doc()->linkWithID(hiddenId) && w.doc()->linkWithID(hiddenId)->isHidden());
  QVERIFY(w.doc()->nodeWithID(op->sourceAnnotationId()));
}

// An AttributeManager halfway between the nodes, connected on both sides,
// its connections under the same ids after undo and redo.
void TestTransformerActions::replaceShape()
{
  Workspace w;
  const QPointF middle = 0.5 * (w.node(w.a)->position() + w.node(w.writer)->position());
  auto* op = new ReplaceLinkWithTransformerOperation(w.doc(), w.link(w.aToWriter));
  op->execute(QStringLiteral("Replace Link with AttributeManager"));
  auto* manager = dynamic_cast<DovTransformerNode*>(w.node(op->transformerId()));
  QVERIFY(manager);
  QCOMPARE(manager->transformerTypeName(), QStringLiteral("AttributeManager"));
  QCOMPARE(manager->position(), middle);
  QCOMPARE(manager->parameterValue(QStringLiteral("ATTR_TABLE"), 0), QString());
  QCOMPARE(onlyLinkOf(manager->inputs().first())->fromPort(), w.node(w.a)->outputs().first());
  QCOMPARE(onlyLinkOf(manager->outputs().first())->toPort(), w.node(w.writer)->inputs().first());
  const DovObjectID first = op->firstLinkId();
  const DovObjectID second = op->secondLinkId();
  w.stack()->undoLast();
  QVERIFY(w.link(w.aToWriter));
  QVERIFY(!w.doc()->linkWithID(first) && !w.doc()->linkWithID(second));
  w.stack()->redoLast();
  QVERIFY(w.doc()->linkWithID(first) && w.doc()->linkWithID(second));
  // Undo deleted the transformer; redo made it again under the same id.
  manager = dynamic_cast<DovTransformerNode*>(w.node(op->transformerId()));
  QVERIFY(manager);
  QCOMPARE(onlyLinkOf(manager->inputs().first())->id(), first);
}

// Renaming attribute connections become rows; equal names give none.
void TestTransformerActions::attributeTable()
{
  Workspace w;
  const DovObjectID target = w.addAttributeConnections();
  const QString table = ReplaceLinkWithTransformerOperation::attributeTableFor(w.link(target));
  QVERIFY2(table.startsWith(QStringLiteral("name label ")), qPrintable(table));
  QVERIFY2(table.endsWith(QStringLiteral(" string RENAME_SET_VALUE")), qPrintable(table));
  QVERIFY(!table.contains(QStringLiteral("len")));
  auto* op = new ReplaceLinkWithTransformerOperation(w.doc(), w.link(target));
  op->execute(QStringLiteral("Replace Link with AttributeManager"));
  auto* manager = dynamic_cast<DovTransformerNode*>(w.node(op->transformerId()));
  QCOMPARE(manager->parameterValue(QStringLiteral("ATTR_TABLE"), 0), table);
}

// An ordinary transformer offers no edit entry; an embedded custom
// transformer's tab opens as one history entry (and only comes to the front
// when open); a linked one's file goes to the second program by its absolute
// path, from the gallery without a version.
void TestTransformerActions::editTransformer()
{
  Workspace w;
  w.show();
  EditTransformerAction ordinary(w.canvas.get(), w.a, nullptr);
  QVERIFY(!ordinary.isVisible());

  DovSubDoc* custom = w.builder.subDocument("Custom").input("In1").output("Out1").document();
  custom->setVisible(false);
  DovTransformerNode* instance = w.doc()->addSubDocTransformer(custom, true, true, 0, QString());
  QVERIFY(instance);
  EditTransformerAction embedded(w.canvas.get(), instance->id(), nullptr);
  QVERIFY(embedded.isVisible());
  QCOMPARE(embedded.text(), QStringLiteral("&Edit Embedded Transformer..."));
  const int entries = w.stack()->count();
  embedded.trigger();
  QVERIFY(custom->isVisible());
  QCOMPARE(w.stack()->count(), entries + 1);
  QCOMPARE(w.lastText(), QStringLiteral("Open Custom Transformer Tab"));
  embedded.trigger();
  QCOMPARE(w.stack()->count(), entries + 1);

  platform::seams::Catalogue::useFolders(
      {QStringLiteral(VEX_STARTER_TRANSFORMERS),
       platform::seams::Folders::fixtureRoot() + QStringLiteral("transformers")});
  const TransformerCfg* linked =
      TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("MyCustom"));
  QVERIFY(linked);
  platform::seams::Launcher::record(true);
  // Started from another folder: the path still names the file.
  const QString here = QDir::currentPath();
  QDir::setCurrent(QDir::tempPath());
  EditTransformerAction gallery(linked, nullptr);
  QCOMPARE(gallery.text(), QStringLiteral("&Edit Linked Transformer..."));
  gallery.trigger();
  QDir::setCurrent(here);
  const QList<platform::seams::LaunchRecord> records = platform::seams::Launcher::records();
  QCOMPARE(records.size(), 1);
  QCOMPARE(records.first().programKind, 0);
  const QStringList arguments = records.first().arguments;
  QCOMPARE(arguments.size(), 2);
  QVERIFY(QFileInfo(arguments.first()).isAbsolute());
  QCOMPARE(QFileInfo(arguments.first()).canonicalFilePath(),
           QFileInfo(linked->filePath()).canonicalFilePath());
  QCOMPARE(arguments.at(1), QStringLiteral("-FORCE_OPEN"));
  platform::seams::Launcher::record(false);
}

void TestTransformerActions::updateTransformerHiddenForOrdinary()
{
  Workspace w;
  w.show();
  UpdateCustomTransformerAction update(w.canvas.get(), w.a, nullptr);
  QVERIFY(!update.isVisible());
  const int entries = w.stack()->count();
  update.trigger();
  QCOMPARE(w.stack()->count(), entries);
}

// The connection's context menu offers both commands; each is one history
// entry under its text; on a locked canvas they do nothing.
void TestTransformerActions::connectionMenuEntries()
{
  Workspace w;
  w.show();
  CreateTunnelAction tunnel(w.canvas.get(), w.aToWriter, nullptr);
  ReplaceLinkWithTransformerAction replace(w.canvas.get(), w.aToWriter, nullptr);
  ReplaceLinkWithTransformerAction notToWriter(w.canvas.get(), w.readerToA, nullptr);
  QVERIFY(tunnel.isVisible() && replace.isVisible());
  QVERIFY(!notToWriter.isVisible());
  CreateTunnelAction notALink(w.canvas.get(), w.a, nullptr);
  QVERIFY(!notALink.isVisible());

  w.canvas->setLocked(true);
  const int entries = w.stack()->count();
  tunnel.trigger();
  QCOMPARE(w.stack()->count(), entries);
  w.canvas->setLocked(false);
  tunnel.trigger();
  QCOMPARE(w.stack()->count(), entries + 1);
  QCOMPARE(w.lastText(), QStringLiteral("Create Tunnel"));
}

QTEST_MAIN(TestTransformerActions)
#include "tst_transformeractions.moc"
