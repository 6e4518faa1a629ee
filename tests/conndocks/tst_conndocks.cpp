// The Feature Type Connections and Attribute Connections panels and the
// Parameter Editor's connection and custom transformer pages, driven through
// the running program on the sample workspace: what each shows for the
// current canvas and its selection, each button and Apply as one history
// entry that undoes exactly, and the panels following the canvas.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsview.h"
#include "dovlinkdetailsitem.h"
#include "dovmainwindow.h"
#include "dovnodedetailsdlg.h"
#include "dovobjectrenameoperation.h"
#include "dovsubdocnodedetailsitems.h"
#include "dovsuperdocview.h"
#include "dovtransformerdetailsitem.h"
#include "objectdeleteoperation.h"
#include "quickconnectoperation.h"
#include "qvexattributeconnectionsdialog.h"
#include "qvexfeaturetypeconnectionsdialog.h"
#include "qvexinputioview.h"
#include "qvexioloopdetails.h"
#include "qvexlinkdetails.h"
#include "qvexlinkeditorview.h"
#include "qvexoutputioview.h"
#include "setlinkpropertiesaction.h"
#include "subdocioinsertoperation.h"

#include "ads/DockWidget.h"
#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexitemviews.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexpushbutton.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "undocheck.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using platform::seams::DialogScript;

namespace {

DovNodeDetailsDlg* details() { return DovApp::mainWindow()->detailsPanel(); }
// Where the canvas is scrolled to is no part of an edit: a new connection
// may be scrolled into view.
QStringList dump()
{
  QStringList lines = dovDumpLines(dovDumpWithoutHistory(*superDoc()));
  static const QRegularExpression view(QStringLiteral(" view=\\S+"));
  for (QString& line : lines)
    if (line.startsWith(QLatin1String("document ")))
      line.remove(view);
  return lines;
}

template <class T>
T* dockPanel(const QString& name)
{
  ads::CDockWidget* dock = DovApp::mainWindow()->dockWindow(name);
  return dock ? qobject_cast<T*>(dock->widget()) : nullptr;
}

QVEXFeatureTypeConnectionsDialog* featurePanel()
{
  return dockPanel<QVEXFeatureTypeConnectionsDialog>(DovMainWindow::kDockFeatureTypeConnections);
}

QVEXAttributeConnectionsDialog* attributePanel()
{
  return dockPanel<QVEXAttributeConnectionsDialog>(DovMainWindow::kDockAttributeConnections);
}

DovNode* node(DovDoc* doc, const QString& name)
{
  for (DovNode* n : doc->allNodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

DovNode* node(const QString& name) { return node(mainDoc(), name); }

QStringList texts(const QAbstractItemModel* model)
{
  QStringList list;
  for (int row = 0; row < model->rowCount(); ++row)
    list << model->index(row, 0).data().toString();
  return list;
}

QStringList texts(const QListWidget* list) { return texts(list->model()); }

QStringList boxTexts(const QComboBox* box) { return texts(box->model()); }

// Clicks the row showing `text`, with Ctrl to add it to the selection.
void clickRow(QAbstractItemView* view, const QString& text, Qt::KeyboardModifiers modifiers = {})
{
  const QModelIndexList found =
      view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
  QVERIFY2(!found.isEmpty(), qPrintable(text));
  view->scrollTo(found.first());
  QTest::mouseClick(view->viewport(), Qt::LeftButton, modifiers, view->visualRect(found.first()).center());
}

QStringList selectedTexts(QAbstractItemView* view)
{
  QStringList list;
  for (const QModelIndex& index : view->selectionModel()->selectedIndexes())
    list << index.data().toString();
  list.sort();
  return list;
}

QComboBox* comboOf(QVEXQueryView* form, const QString& name)
{
  QVEXParameter* field = form ? form->parameterNamed(name) : nullptr;
  return field ? field->findChild<QComboBox*>() : nullptr;
}

QLineEdit* lineOf(QVEXQueryView* form, const QString& name)
{
  QVEXParameter* field = form ? form->parameterNamed(name) : nullptr;
  return field ? field->findChild<QLineEdit*>() : nullptr;
}

QString valueOf(QVEXQueryView* form, const QString& name)
{
  const ui::param::model::Parameter* parameter = form->form()->parameterByName(name);
  return parameter ? parameter->value() : QString();
}

} // namespace

class TestConnDocks : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app) { openEditedSample(app, m_dir, {}, QSize(1600, 1000)); }

  void showDock(const QString& name)
  {
    DovApp::mainWindow()->showDockWidget(name);
    QCoreApplication::processEvents();
  }

  void showCanvasOf(DovDoc* doc)
  {
    DovApp::mainWindow()->tabWidget()->setActiveDocument(doc);
    QTRY_COMPARE(canvas() ? canvas()->document() : nullptr, doc);
    VERIFY_LOADED(canvas()->sceneController());
  }

  void select(const QList<DovObjectID>& ids)
  {
    canvas()->selectObjects(ids);
    QCoreApplication::processEvents();
    QTest::qWait(20);
  }

  void screenshot(const QString& name)
  {
    // For a look at the result: CONNDOCKS_SCREENSHOTS names a folder.
    if (const QString folder = qEnvironmentVariable("CONNDOCKS_SCREENSHOTS"); !folder.isEmpty()) {
      QTest::qWait(300);
      DovApp::mainWindow()->grab().save(QDir(folder).filePath(name + ".png"));
    }
  }

  void settle()
  {
    QCoreApplication::processEvents();
    QTest::qWait(20);
  }

  // Undo gives back `before` exactly, redo the edited state, and undo again.
  void undoIsExact(const QStringList& before)
  {
    verifyUndoIsExact(before, dump, [this] { settle(); });
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DialogScript::setMode(DialogScript::Scripted);
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Enter on the canvas opens the connection properties for the selected
  // connections alone (a transformer selected with them is left out);
  // Cancel leaves no entry. With no connection selected Enter opens no
  // connection properties.
  void enterOpensThePropertiesOfTheSelectedConnections()
  {
    DovApp app;
    openSample(app);
    QList<DovObjectID> links;
    for (DovFeatLink* l : mainDoc()->featureLinks())
      if (links.size() < 2)
        links << l->id();
    QCOMPARE(links.size(), 2);
    DovNode* logger = nullptr;
    for (DovNode* n : mainDoc()->allNodes())
      if (n->name() == "Logger")
        logger = n;
    QVERIFY(logger);
    select(links + QList<DovObjectID>{logger->id()});
    QCOMPARE(canvas()->selectedObjects().size(), 3);
    DialogScript::push("query", false);
    const qsizetype asked = DialogScript::records().size();
    QTest::keyClick(canvas()->view()->viewport(), Qt::Key_Return);
    QTRY_COMPARE(DialogScript::records().size(), asked + 1);
    QCOMPARE(DialogScript::records().last().title, QString("Edit Connection Properties"));
    QCOMPARE(history()->count(), 0);

    select({});
    QTest::keyClick(canvas()->view()->viewport(), Qt::Key_Return);
    settle();
    QCOMPARE(DialogScript::records().size(), asked + 1);
  }

  // Every output port is a source and every input port a destination,
  // feature type ports first, then transformers'; the connections list
  // every feature connection. Connect and Disconnect are one entry each and
  // undo exactly; a pair that would close a loop is left out.
  void featureTypeConnectionsEdit()
  {
    DovApp app;
    openSample(app);
    showDock(DovMainWindow::kDockFeatureTypeConnections);
    QVEXFeatureTypeConnectionsDialog* panel = featurePanel();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(texts(panel->sourcesModel()),
             (QStringList{"roads.roads", "zones.zones", "AttributeManager.Output", "Clipper.<Rejected>",
                          "Clipper.Inside", "Clipper.Outside", "Logger.Logged", "ZoneFilter_1.Passed"}));
    QCOMPARE(texts(panel->destinationsModel()).first(), QString("roads_clipped.roads_clipped"));
    QCOMPARE(panel->connectionsModel()->rowCount(), mainDoc()->featureLinks().size());
    QVERIFY(panel->hintLabel()->isHidden());
    for (QVEXPushButton* button :
         {panel->connectButton(), panel->disconnectButton(), panel->autoConnectButton()})
      QVERIFY(!button->isEnabled());

    // The reader's feature type straight into the writer's.
    const QStringList before = dump();
    clickRow(panel->sourcesView(), "roads.roads");
    QVERIFY(!panel->connectButton()->isEnabled());
    QVERIFY(panel->autoConnectButton()->isEnabled());
    clickRow(panel->destinationsView(), "roads_clipped.roads_clipped");
    QVERIFY(panel->connectButton()->isEnabled());
    QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Feature Connections: Connect"));
    const QString made = "roads.roads -> roads_clipped.roads_clipped";
    QVERIFY(texts(panel->connectionsModel()).contains(made));
    // The selection survives the rebuild by its texts.
    QCOMPARE(selectedTexts(panel->sourcesView()), QStringList{"roads.roads"});
    screenshot("feature_type_connections");
    undoIsExact(before);
    QVERIFY(!texts(panel->connectionsModel()).contains(made));

    // Clipper lies downstream of the AttributeManager: nothing joins them
    // backwards, and the entry changes nothing.
    const int entries = history()->currentIndex();
    clickRow(panel->sourcesView(), "Clipper.Inside");
    clickRow(panel->destinationsView(), "AttributeManager.Input");
    QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
    settle();
    COMPARE_DUMP(dump(), before);
    QVERIFY(history()->currentIndex() <= entries + 1);

    // Disconnect of two selected connections is one entry.
    const QStringList start = dump();
    const int count = history()->currentIndex();
    clickRow(panel->connectionsView(), "Clipper.Inside -> roads_clipped.roads_clipped");
    clickRow(panel->connectionsView(), "Clipper.Outside -> Logger.Input", Qt::ControlModifier);
    QCOMPARE(selectedTexts(panel->connectionsView()).size(), 2);
    QVERIFY(panel->disconnectButton()->isEnabled());
    QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
    QCOMPARE(history()->currentIndex(), count + 1);
    QCOMPARE(history()->text(history()->currentIndex() - 1), QString("Feature Connections: Disconnect"));
    QVERIFY(!texts(panel->connectionsModel()).contains("Clipper.Outside -> Logger.Input"));
    undoIsExact(start);
  }

  // Auto Connect pairs a source with the first destination whose owner
  // matches by the strictest rule that finds one, trying every row before
  // the next rule.
  void autoConnectMatching_data()
  {
    QTest::addColumn<QStringList>("owners");
    QTest::addColumn<QString>("source");
    QTest::addColumn<int>("row");
    QTest::newRow("exact before a case-blind match") << QStringList{"Roads", "roads"} << "roads" << 1;
    QTest::newRow("ignoring case") << QStringList{"zones", "ROADS"} << "roads" << 1;
    QTest::newRow("blanks as underscores") << QStringList{"zones", "my_roads"} << "my roads" << 1;
    QTest::newRow("numbered copy") << QStringList{"zones", "roads_2"} << "roads" << 1;
    QTest::newRow("contained") << QStringList{"ROADS", "zones"} << "roads_main" << 0;
    QTest::newRow("an earlier rule wins") << QStringList{"roads", "roads_main"} << "roads_main" << 1;
    QTest::newRow("short names are no copies") << QStringList{"r_2"} << "x" << -1;
    QTest::newRow("none") << QStringList{"zones"} << "roads" << -1;
  }
  void autoConnectMatching()
  {
    QFETCH(QStringList, owners);
    QFETCH(QString, source);
    QFETCH(int, row);
    QStandardItemModel model;
    for (const QString& owner : owners) {
      auto* item = new QStandardItem(owner + ".port");
      item->setData(owner, QVEXFeatureTypeConnectionsDialog::kOwnerRole);
      model.appendRow(item);
    }
    QCOMPARE(QVEXFeatureTypeConnectionsDialog::matchingDestinationRow(&model, source), row);
  }

  // Auto Connect with nothing that matches leaves the history alone; on a
  // custom transformer's canvas the lists hold its ports, its input and
  // output nodes' last; a locked canvas disables every button; the canvas
  // selection is shown in the lists.
  void featureTypeConnectionsFollowTheCanvas()
  {
    DovApp app;
    openSample(app);
    showDock(DovMainWindow::kDockFeatureTypeConnections);
    QVEXFeatureTypeConnectionsDialog* panel = featurePanel();
    QTRY_VERIFY(panel->isVisible());
    const QStringList before = dump();
    clickRow(panel->sourcesView(), "Logger.Logged");
    QVERIFY(panel->autoConnectButton()->isEnabled());
    QTest::mouseClick(panel->autoConnectButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);

    // Selecting on the canvas selects in the lists.
    DovFeatLink* written = nullptr;
    for (DovFeatLink* l : mainDoc()->featureLinks())
      if (l->toPort()->parentNode()->name() == "roads_clipped")
        written = l;
    QVERIFY(written);
    select({written->id(), node("Logger")->id()});
    QTRY_COMPARE(selectedTexts(panel->connectionsView()),
                 QStringList{"Clipper.Inside -> roads_clipped.roads_clipped"});
    QCOMPARE(selectedTexts(panel->sourcesView()), QStringList{"Logger.Logged"});
    QCOMPARE(selectedTexts(panel->destinationsView()), QStringList{"Logger.Input"});
    QVERIFY(panel->connectButton()->isEnabled());

    canvas()->setLocked(true);
    clickRow(panel->connectionsView(), "Clipper.Outside -> Logger.Input");
    for (QVEXPushButton* button :
         {panel->connectButton(), panel->disconnectButton(), panel->autoConnectButton()})
      QVERIFY(!button->isEnabled());
    canvas()->setLocked(false);

    DovSubDoc* zone = superDoc()->subDocument("ZoneFilter");
    showCanvasOf(zone);
    QTRY_COMPARE(texts(panel->sourcesModel()),
                 (QStringList{"ZoneTest.FAILED", "ZoneTest.PASSED", "Features.Features"}));
    QCOMPARE(texts(panel->destinationsModel()), (QStringList{"ZoneTest.INPUT", "Passed.Passed"}));
    QCOMPARE(panel->connectionsModel()->rowCount(), 2);
    // Join the unused output to the output node: one entry, exact undo.
    const QStringList inside = dump();
    clickRow(panel->sourcesView(), "ZoneTest.FAILED");
    clickRow(panel->destinationsView(), "Passed.Passed");
    QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(panel->connectionsModel()->rowCount(), 3);
    undoIsExact(inside);

    // Back on the main canvas: a change that leaves the ports as they were
    // keeps the lists (and what is selected in them); a rename shows.
    showCanvasOf(mainDoc());
    QTRY_VERIFY(texts(panel->sourcesModel()).contains("Logger.Logged"));
    clickRow(panel->sourcesView(), "Logger.Logged");
    QStandardItem* kept = panel->sourcesModel()->item(0);
    auto* logger = dynamic_cast<DovTransformerNode*>(node("Logger"));
    (new DovObjectRenameOperation(*mainDoc(), logger->id(), "Outside zone", true))
        ->execute("Edit Description", false);
    settle();
    QCOMPARE(panel->sourcesModel()->item(0), kept);
    QCOMPARE(selectedTexts(panel->sourcesView()), QStringList{"Logger.Logged"});
    (new DovObjectRenameOperation(*mainDoc(), logger->id(), "Audit", false))->execute("Rename", false);
    settle();
    QVERIFY(texts(panel->sourcesModel()).contains("Audit.Logged"));
    QVERIFY(!texts(panel->sourcesModel()).contains("Logger.Logged"));
    QVERIFY(texts(panel->connectionsModel()).contains("Clipper.Outside -> Audit.Input"));

    // Escape in the panel leaves it in its dock.
    QTest::keyClick(panel->sourcesView(), Qt::Key_Escape);
    QVERIFY(panel->isVisible());
  }

  // Only connections into a writer's feature type are offered, sorted;
  // selecting one on the canvas makes it current. Connect feeds each
  // selected destination from the one source in one entry; Disconnect and
  // Auto Connect are one entry each; every one undoes exactly.
  void attributeConnectionsEdit()
  {
    DovApp app;
    openSample(app);
    // A second connection into the writer, whose source has attributes.
    auto* roads = dynamic_cast<DovRecordNode*>(node("roads"));
    auto* writer = dynamic_cast<DovRecordNode*>(node("roads_clipped"));
    QVERIFY(roads && writer);
    (new QuickConnectOperation(mainDoc(), roads->outputs().first(), writer->inputs().first()))
        ->execute("Connect", false);
    settle();
    showDock(DovMainWindow::kDockAttributeConnections);
    QVEXAttributeConnectionsDialog* panel = attributePanel();
    QVERIFY(panel);
    QTRY_VERIFY(panel->isVisible());
    QCOMPARE(boxTexts(panel->connectionBox()),
             (QStringList{"Clipper.Inside -> roads_clipped", "roads.roads -> roads_clipped"}));
    QCOMPARE(panel->connectionBox()->currentIndex(), -1);
    QVERIFY(panel->hintLabel()->isVisible());
    QVERIFY(texts(panel->sourceList()).isEmpty());
    for (QVEXPushButton* button :
         {panel->connectButton(), panel->disconnectButton(), panel->autoConnectButton()})
      QVERIFY(!button->isEnabled());

    // Picked in the box: the Clipper sends no attributes, and says so.
    panel->connectionBox()->setCurrentIndex(0);
    QVERIFY(texts(panel->sourceList()).isEmpty());
    QVERIFY(panel->hintLabel()->isVisible());
    QCOMPARE(panel->hintLabel()->text(),
             QString("Clipper.Inside has no exposed attributes to connect from."));

    DovFeatLink* fromRoads = roads->outputs().first()->connectedFeatureLinks().last();
    select({fromRoads->id()});
    QTRY_COMPARE(panel->connectionBox()->currentText(), QString("roads.roads -> roads_clipped"));
    QVERIFY(panel->hintLabel()->isHidden());
    QCOMPARE(texts(panel->sourceList()), (QStringList{"NAME", "ROAD_ID"}));
    QCOMPARE(texts(panel->destinationList()), (QStringList{"NAME", "ROAD_ID", "ZONE"}));
    QVERIFY(texts(panel->connectionList()).isEmpty());
    QVERIFY(panel->autoConnectButton()->isEnabled());

    const QStringList before = dump();
    const int start = history()->currentIndex();
    clickRow(panel->sourceList(), "ROAD_ID");
    clickRow(panel->destinationList(), "ROAD_ID");
    clickRow(panel->destinationList(), "ZONE", Qt::ControlModifier);
    QVERIFY(panel->connectButton()->isEnabled());
    QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
    QCOMPARE(history()->currentIndex(), start + 1);
    QCOMPARE(history()->text(start), QString("Attribute Connections: Connect"));
    QTRY_COMPARE(texts(panel->connectionList()), (QStringList{"ROAD_ID -> ROAD_ID", "ROAD_ID -> ZONE"}));
    QCOMPARE(texts(panel->destinationList()), QStringList{"NAME"});
    screenshot("attribute_connections");
    const QStringList connected = dump();
    undoIsExact(before);
    history()->redoLast();
    settle();
    COMPARE_DUMP(dump(), connected);
    QTRY_COMPARE(texts(panel->connectionList()).size(), 2);

    clickRow(panel->connectionList(), "ROAD_ID -> ZONE");
    QVERIFY(panel->disconnectButton()->isEnabled());
    QTest::mouseClick(panel->disconnectButton(), Qt::LeftButton);
    QCOMPARE(history()->currentIndex(), start + 2);
    QCOMPARE(history()->text(start + 1), QString("Attribute Connections: Disconnect"));
    QTRY_COMPARE(texts(panel->connectionList()), QStringList{"ROAD_ID -> ROAD_ID"});
    undoIsExact(connected);
    history()->redoLast();
    settle();

    const QStringList one = dump();
    QTest::mouseClick(panel->autoConnectButton(), Qt::LeftButton);
    QCOMPARE(history()->currentIndex(), start + 3);
    QCOMPARE(history()->text(start + 2), QString("Attribute Connections: AutoConnect"));
    QTRY_COMPARE(texts(panel->connectionList()), (QStringList{"NAME -> NAME", "ROAD_ID -> ROAD_ID"}));
    undoIsExact(one);

    // A custom transformer's canvas has no writers: nothing to offer.
    showCanvasOf(superDoc()->subDocument("ZoneFilter"));
    QTRY_COMPARE(panel->connectionBox()->count(), 0);
    QVERIFY(texts(panel->sourceList()).isEmpty());
    QVERIFY(panel->hintLabel()->isVisible());
    QTest::keyClick(panel->connectionBox(), Qt::Key_Escape);
    QVERIFY(panel->isVisible());
  }

  // One feature connection shows its style form: Apply restyles it as one
  // "Change Link Style" entry that undoes exactly; a colour that cannot be
  // read applies nothing. Several connections show one panel each, and the
  // page keeps the panels of those that stay selected.
  void connectionPagesInTheParameterEditor()
  {
    DovApp app;
    openSample(app);
    DovApp::mainWindow()->showParameterEditor();
    QTRY_VERIFY(details()->isVisible());
    DovFeatLink* clipped = nullptr;
    DovFeatLink* outside = nullptr;
    for (DovFeatLink* l : mainDoc()->featureLinks()) {
      if (l->toPort()->parentNode()->name() == "roads_clipped")
        clipped = l;
      if (l->toPort()->parentNode()->name() == "Logger")
        outside = l;
    }
    DovAttLink* attribute = mainDoc()->attributeLinks().value(0);
    QVERIFY(clipped && outside && attribute);

    // A page just shown holds no edits: moving on applies nothing.
    const QStringList untouched = dump();
    for (DovObjectID id : {clipped->id(), outside->id()}) {
      select({id});
      QTRY_VERIFY(dynamic_cast<DovFeatureLinkDetailsItem*>(details()->currentItem()));
      QTest::qWait(50);
      QVERIFY(!details()->isModified());
      select({node("Logger")->id()});
      QTRY_VERIFY(dynamic_cast<DovTransformerDetailsItem*>(details()->currentItem()));
    }
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), untouched);

    select({clipped->id()});
    QTRY_VERIFY(dynamic_cast<DovFeatureLinkDetailsItem*>(details()->currentItem()));
    auto* item = dynamic_cast<DovFeatureLinkDetailsItem*>(details()->currentItem());
    QVEXLinkEditorView* form = item->form();
    QVERIFY(form && form->isVisible());
    QCOMPARE(valueOf(form, "LINK_STYLE"), QString("CUSTOM"));
    QCOMPARE(item->toolBarActions(false).size(), 1);
    const QStringList before = dump();
    QComboBox* width = comboOf(form, "PEN_WIDTH");
    QVERIFY(width);
    const QString widthBefore = valueOf(form, "PEN_WIDTH");
    QTest::keyClick(width, Qt::Key_Down);
    QVERIFY(valueOf(form, "PEN_WIDTH") != widthBefore);
    QVERIFY(details()->isModified());
    QVERIFY(details()->applyButton()->isEnabled());
    screenshot("parameter_editor_connection");
    QTest::mouseClick(details()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Change Link Style"));
    QVERIFY(clipped->penWidth() != 0);
    undoIsExact(before);

    // An unreadable custom colour: Apply changes nothing.
    form->form()->parameterByName("COLOUR")->setValue("red,green");
    form->updateFromQuery();
    details()->onQueryModified();
    const int entries = history()->currentIndex();
    item->apply();
    settle();
    QCOMPARE(history()->currentIndex(), entries);
    COMPARE_DUMP(dump(), before);

    // Several connections: one panel each, kept while they stay selected.
    details()->onDiscardChanges();
    select({clipped->id(), outside->id(), attribute->id()});
    QTRY_VERIFY(dynamic_cast<DovLinkDetailsItem*>(details()->currentItem()));
    auto* panels = dynamic_cast<DovLinkDetailsItem*>(details()->currentItem());
    QCOMPARE(panels->panels().size(), 3);
    QVERIFY(panels->propertiesAction());
    QCOMPARE(panels->propertiesAction()->text(), QString("Properties..."));
    QVERIFY(!details()->applyButton()->isVisible());
    auto shownIds = [&] {
      QSet<DovObjectID> ids;
      for (QVEXLinkDetails* panel : panels->panels())
        ids.insert(panel->currentLinkId());
      return ids;
    };
    QCOMPARE(shownIds(), (QSet<DovObjectID>{clipped->id(), outside->id(), attribute->id()}));
    QVEXLinkDetails* kept = nullptr;
    for (QVEXLinkDetails* panel : panels->panels())
      if (panel->currentLinkId() == outside->id())
        kept = panel;
    QVERIFY(kept);
    select({outside->id(), attribute->id()});
    QCOMPARE(details()->currentItem(), panels);
    QCOMPARE(shownIds(), (QSet<DovObjectID>{outside->id(), attribute->id()}));
    QVERIFY(panels->panels().contains(kept));
    QCOMPARE(QSet<DovObjectID>(panels->propertiesAction()->linkIds().cbegin(),
                               panels->propertiesAction()->linkIds().cend()),
             (QSet<DovObjectID>{outside->id(), attribute->id()}));
    // "Properties..." opens the connection properties for the shown
    // connections; so does Enter on the canvas with the page shown.
    DialogScript::push("query", false);
    panels->propertiesAction()->trigger();
    DialogScript::push("query", false);
    canvas()->view()->viewport()->setFocus();
    QTest::keyClick(canvas()->view()->viewport(), Qt::Key_Return);
    QStringList titles;
    for (const platform::seams::DialogRecord& record : DialogScript::records())
      if (record.kind == "query")
        titles << record.title;
    QCOMPARE(titles, (QStringList{"Edit Connection Properties", "Edit Connection Properties"}));
    QCOMPARE(history()->count(), 1);
    // Nothing selected keeps the panels; a transformer replaces them.
    select({});
    QCOMPARE(details()->currentItem(), panels);
    select({node("Logger")->id()});
    QTRY_VERIFY(dynamic_cast<DovTransformerDetailsItem*>(details()->currentItem()));
    // A locked canvas hides "Properties...".
    select({attribute->id()});
    QTRY_VERIFY(dynamic_cast<DovLinkDetailsItem*>(details()->currentItem()));
    details()->setReadOnly(true);
    panels = dynamic_cast<DovLinkDetailsItem*>(details()->currentItem());
    QVERIFY(!panels->propertiesAction()->isVisible());
    details()->setReadOnly(false);
  }

  // Inside a custom transformer: an output's name and mode applied as one
  // entry (the rename before the output change), an input's port name as
  // one entry, a loop's target chosen among the inputs; each undoes
  // exactly. A loop without any input to return to offers no Apply.
  void customTransformerNodePages()
  {
    DovApp app;
    openSample(app);
    DovApp::mainWindow()->showParameterEditor();
    QTRY_VERIFY(details()->isVisible());
    DovSubDoc* zone = superDoc()->subDocument("ZoneFilter");
    showCanvasOf(zone);
    DovSubDocIONode* output = zone->subDocNodes(false, true).value(0);
    DovSubDocIONode* input = zone->subDocNodes(true, false).value(0);
    QVERIFY(output && input);

    const QStringList before = dump();
    // Pages just shown hold no edits: moving on applies nothing.
    for (DovObjectID id : {output->id(), input->id()}) {
      select({id});
      QTRY_VERIFY(details()->currentItem() &&
                  details()->currentItem()->objectIds() == QList<DovObjectID>{id});
      QTest::qWait(50);
      QVERIFY(!details()->isModified());
    }
    select({});
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);

    select({output->id()});
    QTRY_VERIFY(dynamic_cast<DovSubDocOutputNodeDetailsItem*>(details()->currentItem()));
    auto* outputItem = dynamic_cast<DovSubDocOutputNodeDetailsItem*>(details()->currentItem());
    QLineEdit* name = lineOf(outputItem->form(), "NAME");
    QVERIFY(name);
    QCOMPARE(name->text(), QString("Passed"));
    name->selectAll();
    QTest::keyClicks(name, "InZone");
    QTest::keyClick(name, Qt::Key_Tab);
    QTRY_VERIFY(details()->applyButton()->isEnabled());
    screenshot("parameter_editor_output");
    QTest::mouseClick(details()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Custom Transformer Output"));
    QCOMPARE(output->name(), QString("InZone"));
    // The instance's port follows its definition's output.
    QVERIFY(dynamic_cast<DovTransformerNode*>(node("ZoneFilter_1"))->featureType("InZone", 2));
    undoIsExact(before);
    QTRY_COMPARE(lineOf(outputItem->form(), "NAME")->text(), QString("Passed"));

    select({input->id()});
    QTRY_VERIFY(dynamic_cast<DovSubDocInputNodeDetailsItem*>(details()->currentItem()));
    auto* inputItem = dynamic_cast<DovSubDocInputNodeDetailsItem*>(details()->currentItem());
    QLineEdit* port = lineOf(inputItem->form(), "NAME");
    QVERIFY(port);
    QCOMPARE(port->text(), QString("Features"));
    port->selectAll();
    QTest::keyClicks(port, "Candidates");
    QTest::keyClick(port, Qt::Key_Tab);
    QTRY_VERIFY(details()->applyButton()->isEnabled());
    const int entries = history()->currentIndex();
    QTest::mouseClick(details()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->currentIndex(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Edit Transformer Input"));
    QCOMPARE(input->name(), QString("Candidates"));
    undoIsExact(before);

    // A loop returns to one of two inputs.
    (new SubDocIOInsertOperation(zone, 0))->execute("Insert Custom Transformer Input", false);
    auto* loopInsert = new SubDocIOInsertOperation(zone, 2);
    loopInsert->execute("Insert Custom Transformer Loop", false);
    settle();
    DovSubDocIONode* loop = dynamic_cast<DovSubDocIONode*>(loopInsert->insertedNode(zone));
    QVERIFY(loop);
    const QList<DovSubDocIONode*> inputs = zone->subDocNodes(true, false);
    QCOMPARE(inputs.size(), 2);
    const QStringList withLoop = dump();
    select({loop->id()});
    QTRY_VERIFY(dynamic_cast<DovSubDocLoopNodeDetailsItem*>(details()->currentItem()));
    QTest::qWait(50);
    QVERIFY(!details()->isModified());
    auto* loopItem = dynamic_cast<DovSubDocLoopNodeDetailsItem*>(details()->currentItem());
    QVEXComboBox* chooser = loopItem->loopDetails()->chooser();
    QCOMPARE(chooser->count(), 2);
    QVERIFY(loopItem->loopDetails()->noInputsLabel()->isHidden());
    const QString target =
        chooser->currentText() == inputs.at(1)->name() ? inputs.at(0)->name() : inputs.at(1)->name();
    chooser->setCurrentText(target);
    QTRY_VERIFY(details()->applyButton()->isEnabled());
    const int loopEntries = history()->currentIndex();
    QTest::mouseClick(details()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->currentIndex(), loopEntries + 1);
    QCOMPARE(history()->text(loopEntries), QString("Edit Custom Transformer Loop"));
    QCOMPARE(loop->name(), target);
    undoIsExact(withLoop);

    // Without inputs there is nothing to loop to, and nothing to apply.
    QList<DovObjectID> inputIds;
    for (DovSubDocIONode* in : inputs)
      inputIds << in->id();
    (new ObjectDeleteOperation(zone, inputIds, false, false))->execute("Delete", false);
    settle();
    select({});
    select({loop->id()});
    QTRY_VERIFY(dynamic_cast<DovSubDocLoopNodeDetailsItem*>(details()->currentItem()));
    loopItem = dynamic_cast<DovSubDocLoopNodeDetailsItem*>(details()->currentItem());
    QVERIFY(loopItem->loopDetails()->isEmpty());
    QVERIFY(loopItem->loopDetails()->noInputsLabel()->isVisible());
    QVERIFY(!details()->applyButton()->isVisible());
    QVERIFY(!details()->resetButton()->isVisible());
  }
};

QTEST_MAIN(TestConnDocks)
#include "tst_conndocks.moc"
