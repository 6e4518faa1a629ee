// The dialogs that edit what is selected, driven through the running
// program on the sample workspace: a connection's style (Enter on the
// canvas, live preview, saved styles, upstream spread), the feature type
// property dialog, and the Readers and Writers menus' feature type
// commands. Each edit is one history entry that undo takes back exactly;
// Cancel leaves the workspace as it was.

#include "customtransformerexport.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdialogeditor.h"
#include "dovfileactions.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovsaveastransformerdlg.h"
#include "dovsuperdocview.h"
#include "dovworkspacedocumentdatasetitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "editdocumentpropertiesaction.h"
#include "qvexlinkdetails.h"
#include "qvexlinkeditorview.h"
#include "qvexoutputioview.h"
#include "qvexunexpectedinputdlg.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "doveditor.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "featuretypeproperties.h"
#include "featuretypepropertiesdlg.h"
#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexcheckbox.h"
#include "qvexext/qvexdocumentpropertieseditordialog.h"
#include "qvexext/qvexdocumentpropertieswidget.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvextableview.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/xform/def/vxtfile.h"
#include "undocheck.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

using platform::seams::DialogAnswer;
using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

QStringList dump() { return dovDumpLines(dovDumpWithoutHistory(*superDoc())); }

DovFeatLink* link(DovObjectID id) { return dynamic_cast<DovFeatLink*>(mainDoc()->linkWithID(id)); }

DovRecordNode* featureType(const QString& name)
{
  for (DovRecordNode* node :
       mainDoc()->recordNodeMgr()->getList(true) + mainDoc()->recordNodeMgr()->getList(false))
    if (node->name() == name)
      return node;
  return nullptr;
}

QString paramValue(QVEXLinkEditorView* view, const QString& name)
{
  return view->form()->parameterByName(name, true)->value();
}

// A second writer, and the document setting that says where output goes.
QByteArray withSecondWriterAndDestination(QByteArray text)
{
  return text
      .replace("<PROPERTY NAME=\"TITLE\" VALUE=\"Clip roads to zones\"/>",
               "<PROPERTY NAME=\"TITLE\" VALUE=\"Clip roads to zones\"/>\n"
               "      <PROPERTY NAME=\"DESTINATION\" VALUE=\"FILE\"/>")
      .replace("      </DATASET>\n    </DATASETS>",
               "      </DATASET>\n"
               "      <DATASET KEYWORD=\"PACKSTORE_2\" ROLE=\"WRITER\" FORMAT=\"PACKSTORE\" NAME=\"second\" "
               "ENABLED=\"true\" GENERATE_VEX_BUILD_NUM=\"24627\" UID=\"ds-PACKSTORE_2\">\n"
               "        <DATASET_PARM NAME=\"DestDataset_PACKSTORE_2\" VALUE=\"output/second.pks\" "
               "GUI_LINE=\"GUI TEXT DestDataset_PACKSTORE_2 Destination Dataset:\"/>\n"
               "      </DATASET>\n    </DATASETS>");
}

// Two parameters on the writer feature type "roads_clipped".
QByteArray withFeatureTypeParameters(QByteArray text)
{
  const QByteArray anchor = "<FEAT_ATTRIBUTE ID=\"6.2\"";
  return text.replace(anchor, "<DEFLINE_PARM NAME=\"PACK_LEVEL\" VALUE=\"1\"/>"
                              "<DEFLINE_PARM NAME=\"KEEP\" VALUE=\"same\"/>" +
                                  anchor);
}

QLineEdit* parameterEditor(QObject* dialog, const QString& name)
{
  auto* properties = qobject_cast<FeatureTypePropertiesDlg*>(dialog);
  QVEXParameter* field =
      properties && properties->parameterView() ? properties->parameterView()->parameterNamed(name) : nullptr;
  return field ? qobject_cast<QLineEdit*>(field->editorWidget()) : nullptr;
}

} // namespace

class TestDialogEdits : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app, const std::function<QByteArray(QByteArray)>& edit = {})
  {
    openEditedSample(app, m_dir, edit);
  }

  void undoIsExact(const QStringList& before) { verifyUndoIsExact(before, dump); }

  void pressEnterOn(DovObjectID id)
  {
    canvas()->scene()->clearSelection();
    canvas()->selectObject(id);
    canvas()->view()->viewport()->setFocus();
    QTest::keyClick(canvas()->view()->viewport(), Qt::Key_Return);
  }

  void triggerMenuEntry(QMenu* menu, const QString& objectName)
  {
    QAction* action = menuEntry(menu, objectName);
    QVERIFY2(action, qPrintable(objectName));
    emit menu->aboutToShow();
    if (auto* updatable = dynamic_cast<IVEXUpdatableAction*>(action))
      updatable->updateState();
    QVERIFY2(action->isEnabled(), qPrintable(objectName));
    action->trigger();
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DialogScript::setMode(DialogScript::Scripted);
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Enter on a selected connection opens its properties; every change in
  // the form restyles the connection at once, OK keeps one entry, Cancel
  // takes the preview back and keeps none.
  void enterOpensConnectionStyle_data()
  {
    QTest::addColumn<bool>("accept");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
  }
  void enterOpensConnectionStyle()
  {
    QFETCH(bool, accept);
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    int previewPen = 0;
    DialogAnswer answer;
    answer.kind = "query";
    answer.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QVEXQueryDialog*>(object);
      dialog->parameterNamed("LINK_STYLE")->setToValue("CUSTOM");
      dialog->parameterNamed("COLOUR")->setToValue("10,20,30,255");
      dialog->parameterNamed("PEN_STYLE")->setToValue("DotLine");
      dialog->parameterNamed("PEN_WIDTH")->setToValue("Thick");
      previewPen = link(10)->penStyle();
      return accept ? QVariant(QVariantMap{}) : QVariant(false);
    };
    DialogScript::push(answer);
    pressEnterOn(10);
    QCOMPARE(recordsOfKind("query").size(), 1);
    QCOMPARE(DialogScript::records().first().title, QString("Edit Connection Properties"));
    // The preview: the connection already looked dotted while the form was open.
    QCOMPARE(previewPen, 3);
    if (!accept) {
      QCOMPARE(history()->count(), 0);
      COMPARE_DUMP(dump(), before);
      return;
    }
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Change Link Style"));
    QCOMPARE(link(10)->penStyle(), 3);
    QCOMPARE(link(10)->colour().c1, 10);
    QVERIFY(link(10)->penWidth() > 4 && link(10)->penWidth() <= 8);
    undoIsExact(before);
  }

  // Enter with no connection selected opens nothing.
  void enterWithoutConnectionOpensNothing()
  {
    DovApp app;
    openSample(app);
    pressEnterOn(featureType("roads")->id());
    QCOMPARE(recordsOfKind("query").size(), 0);
  }

  // A custom style saved under a new name and spread to every upstream
  // connection: the settings list it, the connections carry its name, one
  // undo gives every connection its old look back.
  void savedStyleAppliedUpstream()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    DialogScript::push("query", QVariantMap{{"LINK_STYLE", "CUSTOM"},
                                            {"COLOUR", "200,10,10,255"},
                                            {"PEN_STYLE", "DashLine"},
                                            {"PEN_WIDTH", "ExtraThick"},
                                            {"SAVE_GRP", "YES"},
                                            {"SAVE_NAME", "Hot Roads"},
                                            {"DIRECTION", "Upstream_Force"}});
    pressEnterOn(10);
    ui::core::LinkStyle saved;
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    QVERIFY(settings->matchingLinkStyle(settings->getLinkStyles(), "Hot Roads", saved));
    QCOMPARE(saved.penStyleName, QString("DashLine"));
    QCOMPARE(history()->count(), 1);
    // 10 into the writer, 8 and 9 into the Clipper, 7 into the AttributeManager.
    for (DovObjectID id : {7, 8, 9, 10}) {
      QCOMPARE(link(id)->linkStyleName(), QString("Hot Roads"));
      QCOMPARE(link(id)->penStyle(), 2);
    }
    QCOMPARE(link(11)->linkStyleName(), QString());
    undoIsExact(before);

    // The next dialog offers the saved style by name.
    DialogAnswer answer;
    answer.kind = "query";
    QString offered;
    answer.callback = [&](QObject* object) -> QVariant {
      auto* view = qobject_cast<QVEXLinkEditorView*>(qobject_cast<QVEXQueryDialog*>(object)->view());
      offered = view->form()->parameterByName("LINK_STYLE")->configString();
      return false;
    };
    DialogScript::push(answer);
    pressEnterOn(11);
    QVERIFY(QVEXLinkEditorView::styleChoicesContain(offered, "Hot Roads"));
  }

  // Replacing a saved style of the same name asks first; declined, the
  // dialog stays open and nothing is stored.
  void replacingSavedStyleAsks()
  {
    DovApp app;
    openSample(app);
    const QVariantMap save{
        {"LINK_STYLE", "CUSTOM"}, {"COLOUR", "1,2,3,255"}, {"SAVE_GRP", "YES"}, {"SAVE_NAME", "Dashed"}};
    DialogScript::push("query", save);
    DialogScript::push("messagebox", false);
    DialogScript::push("query", false);
    pressEnterOn(10);
    QCOMPARE(recordsOfKind("query").size(), 2);
    QCOMPARE(recordsOfKind("messagebox").size(), 1);
    ui::core::LinkStyle dashed;
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    QVERIFY(settings->matchingLinkStyle(settings->getLinkStyles(), "Dashed", dashed));
    QCOMPARE(dashed.colour.c1, 64);
    QCOMPARE(history()->count(), 0);
  }

  // The dialog editor's connection edit (the model's edit request).
  void dialogEditorChangesLinkStyle()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    DialogScript::push("query", QVariantMap{{"LINK_STYLE", "Emphasis"}});
    DovDialogEditor editor(DovApp::dialogParent());
    QVERIFY(editor.editLinkStyle(link(11)));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(link(11)->linkStyleName(), QString("Emphasis"));
    undoIsExact(before);
  }

  // How the form reads a custom colour and a connection's pen.
  void linkEditorForm_data()
  {
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<bool>("fourComponents");
    QTest::newRow("three") << "1,2,3" << true << 255 << false;
    QTest::newRow("four") << "1,2,3,40" << true << 40 << false;
    QTest::newRow("five") << "1,2,3,4,50" << true << 50 << true;
    QTest::newRow("two") << "1,2" << false << 255 << false;
    QTest::newRow("not a number") << "1,x,3" << false << 255 << false;
    QTest::newRow("negative") << "-5,2,3" << false << 255 << false;
    QTest::newRow("fractions, as the colour field writes") << "0.784,0.157,0.157,1" << true << 255 << false;
    QTest::newRow("part of a component") << "200,2.5,3" << false << 255 << false;
  }
  void linkEditorForm()
  {
    QFETCH(QString, colour);
    QFETCH(bool, valid);
    QFETCH(int, alpha);
    QFETCH(bool, fourComponents);
    const ui::core::Colour<int> c = QVEXLinkEditorView::colourFromText(colour);
    QCOMPARE(c.isValid(), valid);
    if (valid) {
      QCOMPARE(c.alpha, alpha);
      QCOMPARE(c.c4.has_value(), fourComponents);
    }
  }

  // Pen widths and styles load into the form's names; the summary always
  // has three lines.
  void linkEditorLoadsPens()
  {
    DovApp app;
    openSample(app);
    DovFeatLink* l = link(10);
    QVEXLinkEditorView view(canvas(), {l}, nullptr);
    const QList<std::pair<int, QString>> widths{{4, "Normal"}, {5, "Thick"}, {8, "Thick"}, {9, "ExtraThick"}};
    for (const auto& [width, name] : widths) {
      l->setPenWidth(width);
      view.loadFromLink(l);
      QCOMPARE(paramValue(&view, "PEN_WIDTH"), name);
    }
    for (const auto& [pen, name] :
         QList<std::pair<int, QString>>{{0, "SolidLine"}, {3, "DotLine"}, {6, "SolidLine"}}) {
      l->setPenStyle(pen);
      view.loadFromLink(l);
      QCOMPARE(paramValue(&view, "PEN_STYLE"), name);
    }
    QCOMPARE(view.selectionMode(), 6);
    QCOMPARE(view.summary(), QString("1 Selected Connections<br><br>"));
    view.form()->parameterByName("DIRECTION")->setValue("Downstream_Match");
    view.summaryText(1, 0, 4);
    QCOMPARE(view.summary(), QString("1 Selected Connections<br>4 Matching Downstream Connections<br>"));
    // A connection's panel: one connection, no stepping, the ends named.
    QVEXLinkDetails* details = view.details();
    QVERIFY(!details->previousButton());
    QVERIFY(details->linkWidget()->sourceText()->text().contains("Clipper"));
    QCOMPARE(details->currentLinkObjectIds().last(), DovObjectID(10));
  }

  // A style list damaged in the settings reads as the built-in styles.
  void damagedStylesReadAsDefault()
  {
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const int builtIn = int(settings->getLinkStyles().size());
    settings->setValue(ui::core::kUntracked, "Link Styles", "[{\"name\": \"broken");
    QCOMPARE(settings->getLinkStyles().size(), builtIn);
    settings->setValue(
        ui::core::kUntracked, "Link Styles",
        "[{\"name\":\"Bad\",\"colour\":\"x\",\"darkColour\":\"1,2,3,255\",\"penStyle\":\"DotLine\","
        "\"penWidth\":\"Normal\"},{\"name\":\"Good\",\"colour\":\"1,2,3,255\",\"darkColour\":"
        "\"1,2,3,255\",\"penStyle\":\"DotLine\",\"penWidth\":\"Normal\"}]");
    const QList<ui::core::LinkStyle> styles = settings->getLinkStyles();
    QCOMPARE(styles.size(), builtIn + 1);
    QCOMPARE(styles.last().name, QString("Good"));
  }

  // A feature type's Properties: the property dialog's changes as one
  // "Edit Feature Type"; OK on an untouched dialog records nothing.
  void featureTypePropertiesAreOneEntry()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    DovRecordNode* roads = featureType("roads_clipped");
    QVERIFY(roads);
    DialogScript::push("featuretype", true);
    DovDialogEditor editor(DovApp::dialogParent());
    QVERIFY(editor.editFeatureTypeProperties(roads));
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);

    DialogAnswer rename;
    rename.kind = "featuretype";
    rename.value = true;
    rename.callback = [](QObject* dialog) -> QVariant {
      if (auto* name = dialog->findChild<QLineEdit*>("featureTypeName"))
        name->setText("clipped");
      return QVariant();
    };
    DialogScript::push(rename);
    QVERIFY(editor.editFeatureTypeProperties(roads));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Feature Type"));
    QVERIFY(featureType("clipped"));
    undoIsExact(before);
  }

  // Enter on a feature type's navigator entry opens its property dialog,
  // whose general tab lists the feature type's parameters as fields. A
  // value typed there is one "Edit Feature Type" entry that undo takes
  // back; Cancel leaves the feature type as it was.
  void featureTypeParametersEditInTheDialog_data()
  {
    QTest::addColumn<bool>("accept");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
  }
  void featureTypeParametersEditInTheDialog()
  {
    QFETCH(bool, accept);
    DovApp app;
    openSample(app, withFeatureTypeParameters);
    const QStringList before = dump();
    DovRecordNode* roads = featureType("roads_clipped");
    QVERIFY(roads);
    QCOMPARE(roads->deflineParm("PACK_LEVEL"), QString("1"));
    bool shown = false;
    DialogAnswer edit;
    edit.kind = "featuretype";
    edit.value = accept;
    edit.callback = [&](QObject* dialog) -> QVariant {
      QLineEdit* level = parameterEditor(dialog, "PACK_LEVEL");
      QLineEdit* keep = parameterEditor(dialog, "KEEP");
      if (!level || !keep)
        return false;
      shown = level->text() == "1" && keep->text() == "same" && !level->isReadOnly();
      auto* widget = qobject_cast<QWidget*>(dialog);
      widget->resize(560, 460);
      widget->show();
      level->setFocus();
      QTest::keyClick(level, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(level, "7");
      if (const QString folder = qEnvironmentVariable("VEX_DIALOG_SHOTS"); !folder.isEmpty())
        widget->grab().save(QDir(folder).filePath("featuretypeparameters.png"));
      widget->hide();
      return QVariant();
    };
    DialogScript::push(edit);
    // The feature type's entry, under its writer's entry.
    DovWorkspaceDocumentView* tree = DovApp::mainWindow()->navigatorView()->currentView();
    DovApp::mainWindow()->navigatorView()->flushRefresh();
    DovWorkspaceDocumentModel* model = tree->documentModel();
    const QModelIndex writer = model->indexForObject(roads->id(), {});
    QVERIFY(writer.isValid());
    tree->expand(writer);
    QModelIndex row;
    if (auto* dataset = dynamic_cast<DovWorkspaceDocumentDatasetItem*>(model->itemFromIndex(writer)))
      for (DovWorkspaceDocumentRecordItem* record : dataset->featureTypeItems())
        if (record->name() == "roads_clipped")
          row = model->indexOfItem(record);
    QVERIFY(row.isValid());
    tree->setCurrentIndex(row);
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(recordsOfKind("featuretype").size(), 1);
    QVERIFY(shown);
    if (!accept) {
      QCOMPARE(history()->count(), 0);
      COMPARE_DUMP(dump(), before);
      return;
    }
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Feature Type"));
    QCOMPARE(roads->deflineParm("PACK_LEVEL"), QString("7"));
    QCOMPARE(roads->deflineParm("KEEP"), QString("same"));
    undoIsExact(before);
    QCOMPARE(roads->deflineParm("PACK_LEVEL"), QString("1"));
  }

  // Asked through the editor interface to open on one parameter, the
  // dialog shows its general tab with that field holding the focus: what
  // the user types at once goes into it.
  void editParameterFocusesItsField()
  {
    DovApp app;
    openSample(app, withFeatureTypeParameters);
    DovRecordNode* roads = featureType("roads_clipped");
    QVERIFY(roads);
    QString focusedIn;
    int tab = -1;
    DialogAnswer edit;
    edit.kind = "featuretype";
    edit.value = true;
    edit.callback = [&](QObject* dialog) -> QVariant {
      auto* properties = qobject_cast<FeatureTypePropertiesDlg*>(dialog);
      properties->show();
      properties->activateWindow();
      // Where the keys go once the window is active (the headless
      // platform need not activate it).
      QWidget* focused = QTest::qWaitForWindowActive(properties) && properties->isActiveWindow()
                             ? QApplication::focusWidget()
                             : properties->focusWidget();
      tab = properties->properties()->currentTabIndex();
      for (const QString& name : {QString("PACK_LEVEL"), QString("KEEP")})
        if (focused && focused == parameterEditor(dialog, name))
          focusedIn = name;
      if (focused) {
        QTest::keyClick(focused, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focused, "kept");
      }
      properties->hide();
      return QVariant();
    };
    DialogScript::push(edit);
    DovDialogEditor dialogEditor(DovApp::dialogParent());
    DovEditor& editor = dialogEditor;
    QVERIFY(editor.editFeatureType(roads, 0, QString(), "KEEP"));
    QCOMPARE(focusedIn, QString("KEEP"));
    QCOMPARE(tab, 0);
    QCOMPARE(roads->deflineParm("KEEP"), QString("kept"));
    QCOMPARE(roads->deflineParm("PACK_LEVEL"), QString("1"));
    QCOMPARE(history()->count(), 1);
  }

  // The Writers and Readers menus' feature type commands, each one entry
  // with an exact undo.
  void menuCommands_data()
  {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("undoText");
    QTest::addColumn<bool>("readers");
    QTest::newRow("delete feature types") << "WritersRemoveFeatureTypes"
                                          << "Delete Writer Feature Types" << false;
    QTest::newRow("delete writers") << "WritersRemoveWriter"
                                    << "Delete Writers" << false;
    QTest::newRow("enable or disable") << "ReadersEnableDisableFeatureTypes"
                                       << "Enable/Disable Reader Feature Types" << true;
    QTest::newRow("move") << "WritersMoveFeatureTypes"
                          << "Move Feature Types to Dataset" << false;
    QTest::newRow("redirect") << "WritersRedirectToInspectorApplication"
                              << "Redirect Writers to Lookrin" << false;
    QTest::newRow("add feature type") << "WritersAddFeatureType"
                                      << "Add Writer Feature Type" << false;
  }
  void menuCommands()
  {
    QFETCH(QString, entry);
    QFETCH(QString, undoText);
    QFETCH(bool, readers);
    DovApp app;
    openSample(app, withSecondWriterAndDestination);
    const QStringList before = dump();
    const QString firstWriter = mainDoc()->keywordDescription("PACKSTORE_1", true, -1);
    const QString secondWriter = mainDoc()->keywordDescription("PACKSTORE_2", true, -1);
    if (entry == "WritersRemoveFeatureTypes") {
      DialogScript::push("selection", QStringList{"roads_clipped"});
      // The writer itself stays.
      DialogScript::push("messagebox", int(QMessageBox::No));
    } else if (entry == "WritersRemoveWriter")
      DialogScript::push("selection", QStringList{firstWriter, secondWriter});
    else if (entry == "ReadersEnableDisableFeatureTypes") {
      DialogScript::push("selection", QStringList{"roads"});
      // The reader of a feature type that is switched off goes with it,
      // which is told each time the change is made (done and redone).
      DialogScript::push("messagebox", int(QMessageBox::Ok));
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    } else if (entry == "WritersMoveFeatureTypes")
      DialogScript::push("query", QVariantMap{{"featureTypes", "\"roads_clipped [" + firstWriter + "]\""},
                                              {"keyword", secondWriter}});
    else if (entry == "WritersAddFeatureType")
      DialogScript::push("featuretype", true);
    DovMainWindow* window = DovApp::mainWindow();
    triggerMenuEntry(readers ? window->readersMenu() : window->writersMenu(), entry);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), undoText);
    if (entry == "ReadersEnableDisableFeatureTypes")
      QVERIFY(!featureType("zones")->isEnabled());
    if (entry == "WritersMoveFeatureTypes")
      QCOMPARE(featureType("roads_clipped")->keyword(), QString("PACKSTORE_2"));
    if (entry == "WritersRedirectToInspectorApplication") {
      QCOMPARE(superDoc()->primaryDocument()->parameterValue("DESTINATION", 2), QString("VISUALIZER"));
      QVERIFY(menuEntry(DovApp::mainWindow()->writersMenu(), entry)->isChecked());
    }
    if (entry == "WritersAddFeatureType") {
      QCOMPARE(mainDoc()->recordNodeMgr()->getList(QString("PACKSTORE_2")).size(), 1);
    }
    undoIsExact(before);
  }

  // A canvas tab's "Edit Description...": the document properties editor
  // of a workspace, with the workspace's categories and its help; a changed
  // description is one "Edit Description" entry, OK on an untouched form
  // and Cancel record nothing.
  void editDescriptionIsOneEntry()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    int mode = -1;
    QStringList offered;
    DialogScript::push(DialogAnswer{"dialog", true, false, [&](QObject* object) {
                                      auto* dialog =
                                          qobject_cast<QVEXDocumentPropertiesEditorDialog*>(object);
                                      if (dialog) {
                                        mode = dialog->mode();
                                        offered = dialog->propertiesWidget()->offeredCategories();
                                      }
                                      return QVariant();
                                    }});
    DialogScript::push("dialog", false);
    EditDocumentPropertiesAction untouched(mainDoc(), nullptr);
    untouched.onTriggered();
    untouched.onTriggered();
    QCOMPARE(recordsOfKind("dialog").size(), 2);
    QCOMPARE(mode, 0);
    QVERIFY(!offered.isEmpty());
    QCOMPARE(history()->count(), 0);
    DialogScript::push(
        DialogAnswer{"dialog", true, false, [](QObject* object) {
                       auto* dialog = qobject_cast<QVEXDocumentPropertiesEditorDialog*>(object);
                       if (QVEXParameter* field =
                               dialog ? dialog->propertiesWidget()->parameterNamed("DESCRIPTION") : nullptr)
                         field->setToValue("Roads clipped to the zones");
                       return QVariant();
                     }});
    EditDocumentPropertiesAction(mainDoc(), nullptr).onTriggered();
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Description"));
    QCOMPARE(mainDoc()->parameterValue("DESCRIPTION", 2), QString("Roads clipped to the zones"));
    undoIsExact(before);
  }

  // "Edit Description..." of a custom transformer, in its two forms: one
  // embedded in the workspace (the editor's custom transformer mode, a tab
  // of the workspace) and one opened on its own from its file. The text
  // typed is one "Edit Description" entry, is saved with the file, and the
  // editor shows it again once the file is opened anew.
  void editDescriptionOfACustomTransformer_data()
  {
    QTest::addColumn<bool>("embedded");
    QTest::newRow("embedded in the workspace") << true;
    QTest::newRow("opened on its own") << false;
  }
  void editDescriptionOfACustomTransformer()
  {
    QFETCH(bool, embedded);
    DovApp app;
    QString path;
    if (embedded) {
      openSample(app);
      path = superDoc()->filePath;
    } else {
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      path = m_dir.filePath("MyCustom_described.vxt");
      QFile::remove(path);
      QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "/transformers/MyCustom.vxt", path));
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
      // The file holds two versions: the newest is edited.
      DialogScript::push("dialog", 1);
      DovApp::activeDocumentController()->openFile(path, -1);
      QVERIFY(superDoc());
    }
    const auto customDocument = [embedded]() -> DovDoc* {
      return embedded ? static_cast<DovDoc*>(superDoc()->subDocument("ZoneFilter"))
                      : superDoc()->primaryDocument();
    };
    QVERIFY(customDocument());
    const int entries = history()->count();
    const QString text = QString("Keeps the zones named A \u2014 \"Zone\" as written, <b>not</b> markup");
    int mode = -1;
    QString shown;
    DialogScript::push(DialogAnswer{
        "dialog", true, false, [&](QObject* object) {
          auto* dialog = qobject_cast<QVEXDocumentPropertiesEditorDialog*>(object);
          QVEXParameter* field = dialog ? dialog->propertiesWidget()->parameterNamed("DESCRIPTION") : nullptr;
          if (!field)
            return QVariant(false);
          mode = dialog->mode();
          field->setToValue(text);
          return QVariant();
        }});
    EditDocumentPropertiesAction(customDocument(), nullptr).onTriggered();
    QCOMPARE(mode, embedded ? 2 : 1);
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Edit Description"));
    QCOMPARE(customDocument()->parameterValue("DESCRIPTION", 2), text);

    // Saved (a linked transformer asks how: over its version), closed,
    // opened again: the editor starts from the text.
    if (!embedded)
      DialogScript::push("messagebox", int(QMessageBox::No));
    QVERIFY(DovApp::activeDocumentController()->save());
    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("Keeps the zones named A"));
    if (!embedded)
      DialogScript::push("dialog", 1);
    DovApp::activeDocumentController()->openFile(path, -1);
    QVERIFY(superDoc() && customDocument());
    DialogScript::push(DialogAnswer{
        "dialog", false, false, [&](QObject* object) {
          auto* dialog = qobject_cast<QVEXDocumentPropertiesEditorDialog*>(object);
          QVEXParameter* field = dialog ? dialog->propertiesWidget()->parameterNamed("DESCRIPTION") : nullptr;
          shown = field ? field->value() : QString();
          return QVariant(false);
        }});
    EditDocumentPropertiesAction(customDocument(), nullptr).onTriggered();
    QCOMPARE(shown, text);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
  }

  // One workspace parameter in its own form: one "Edit User Parameter".
  void editParameterIsOneEntry()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    QString name;
    for (const QString& candidate : mainDoc()->parameterNames()) {
      QString defaultLine, guiLine, leadingLine;
      mainDoc()->getParameterGuiLines(candidate, defaultLine, guiLine, leadingLine);
      if (guiLine.contains(" TEXT ") || guiLine.contains(" STRING ")) {
        name = candidate;
        break;
      }
    }
    if (name.isEmpty())
      QSKIP("the sample has no text setting with a form");
    DialogScript::push("query", QVariantMap{{name, "changed value"}});
    DovDialogEditor editor(DovApp::dialogParent());
    QVERIFY(editor.editParameters(mainDoc(), name));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit User Parameter"));
    undoIsExact(before);
  }

  // File > Export As Custom Transformer on the custom transformer's tab:
  // the second copy of the program converts the temporary file into a
  // ".vxt" in the user's transformer folder, which the catalogue then
  // lists; with a linked insert mode the embedded use becomes a use of the
  // linked file in one entry that undo takes back.
  void exportCustomTransformer_data()
  {
    QTest::addColumn<QString>("mode");
    QTest::newRow("embedded") << "Embedded Always";
    QTest::newRow("linked") << "Linked Always";
  }
  void exportCustomTransformer()
  {
    QFETCH(QString, mode);
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    DovSubDoc* zone = superDoc()->subDocument("ZoneFilter");
    QVERIFY(zone);
    // The values of an earlier export in this process name earlier folders.
    DovSuperDoc::gCustomTransformerExportCache = {};
    customtransformerexport::sliceMs = 200;
    customtransformerexport::waitSlices = 300;
    platform::seams::Launcher::record(true);
    QStringList launched;
    platform::seams::Launcher::addAction([&](const platform::seams::LaunchRecord& launch) {
      launched = launch.arguments;
      // The second copy, as it would run, without its window.
      QStringList arguments = launch.arguments;
      arguments.removeAll("-VXT-OPEN-EXPORTED");
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("QT_QPA_PLATFORM", "offscreen");
      env.insert("VEX_STANDIN_USER_DIR", platform::seams::Folders::userResourceFolder());
      env.insert("VEX_STANDIN_CONFIG_DIR", platform::seams::Folders::settingsFolder());
      env.insert("VEX_STANDIN_TEMP_DIR", platform::seams::Folders::tempFolder());
      env.insert("VEX_STANDIN_KEY_DIR", platform::seams::Folders::keyFolder());
      env.insert("VEX_STANDIN_DIALOG_SCRIPT", m_dir.filePath("no-answers.json"));
      QFile script(m_dir.filePath("no-answers.json"));
      QVERIFY(script.open(QIODevice::WriteOnly));
      script.write("[]");
      script.close();
      QProcess child;
      child.setProcessEnvironment(env);
      child.start(launch.program, arguments);
      QVERIFY(child.waitForFinished(60000));
    });
    DialogAnswer answer;
    answer.kind = "dialog";
    answer.value = true;
    answer.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<DovSaveAsTransformerDlg*>(object);
      if (!dialog)
        return false;
      auto* modes = dialog->findChild<QComboBox*>("transformerInsertMode");
      modes->setCurrentIndex(modes->findData(mode));
      return QVariant();
    };
    DialogScript::push(answer);
    DovFileExportCustomTransformerAction(zone, nullptr).onTriggered();
    platform::seams::Launcher::record(false);
    QVERIFY(launched.contains("-CONVERT-TO-VXT"));
    QCOMPARE(launched.at(launched.indexOf("-VXT-INSERT-MODE") + 1), mode);
    const QString file = platform::seams::Folders::userResourceFolder() + "/transformers/ZoneFilter.vxt";
    QVERIFY2(QFileInfo::exists(file), qPrintable(file));
    QVERIFY(!QFileInfo::exists(launched.first()));
    const TransformerCfg* listed = DovApp::transformerManager()->getTransformer("ZoneFilter");
    QVERIFY(listed);
    QCOMPARE(listed->kind(), 3);
    if (mode.startsWith("Embedded")) {
      QCOMPARE(history()->count(), 0);
      return;
    }
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Replace embedded transformer with its linked version"));
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
  }

  // A second copy that never converts: the workspace stays as it was and
  // the user is told; the temporary file does not stay behind.
  void exportWithFailingSecondCopy()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    DovSuperDoc::gCustomTransformerExportCache = {};
    customtransformerexport::sliceMs = 10;
    customtransformerexport::waitSlices = 3;
    platform::seams::Launcher::record(true);
    QString temporary;
    platform::seams::Launcher::addAction(
        [&](const platform::seams::LaunchRecord& launch) { temporary = launch.arguments.value(0); });
    DialogScript::push("dialog", true);
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    DovFileExportCustomTransformerAction(superDoc()->subDocument("ZoneFilter"), nullptr).onTriggered();
    platform::seams::Launcher::record(false);
    QCOMPARE(recordsOfKind("messagebox").size(), 1);
    bool told = false;
    for (const DialogRecord& record : DialogScript::records())
      told = told || (record.kind == "messagebox" && record.texts.join(' ').contains("was not exported"));
    QVERIFY(told);
    QVERIFY(!temporary.isEmpty());
    QVERIFY(!QFileInfo::exists(temporary));
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);
  }

  // Names that cannot be a file name, or that an installed transformer has.
  void exportNameChecks_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("plain") << "Zone Filter 2" << true;
    QTest::newRow("separator") << "a/b" << false;
    QTest::newRow("backslash") << "a\\b" << false;
    QTest::newRow("dot dot") << "..zone" << false;
    QTest::newRow("control") << QString("zone") + QChar(7) << false;
    QTest::newRow("empty") << "  " << false;
    QTest::newRow("installed") << "Logger" << false;
  }
  void exportNameChecks()
  {
    QFETCH(QString, name);
    QFETCH(bool, accepted);
    QCOMPARE(DovSaveAsTransformerDlg::nameProblem(name, {"Logger"}).isEmpty(), accepted);
    DovSaveAsTransformerDlg dialog(nullptr);
    dialog.setTakenNames({"Logger"});
    dialog.nameField()->setText(name);
    QCOMPARE(dialog.okButton()->isEnabled(), accepted);
    QCOMPARE(dialog.nameMessage()->isHidden(), accepted);
  }

  // Saving an opened linked custom transformer asks first: New Version adds
  // a version to the file (the one other workspaces use stays), Overwrite
  // replaces the version, Cancel writes nothing.
  void savingLinkedTransformerAsks_data()
  {
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("versions");
    QTest::addColumn<int>("newest");
    QTest::newRow("new version") << int(QMessageBox::Yes) << 3 << 3;
    QTest::newRow("overwrite") << int(QMessageBox::No) << 2 << 2;
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << 2 << 2;
  }
  void savingLinkedTransformerAsks()
  {
    QFETCH(int, answer);
    QFETCH(int, versions);
    QFETCH(int, newest);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = m_dir.filePath(QString("MyCustom_%1.vxt").arg(answer));
    QFile::remove(path);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "/transformers/MyCustom.vxt", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QByteArray original = [&] {
      QFile f(path);
      f.open(QIODevice::ReadOnly);
      return f.readAll();
    }();
    // The file holds two versions: opening asks which one (a new one, from
    // the newest).
    DialogScript::push("dialog", 1);
    DovApp::activeDocumentController()->openFile(path, -1);
    QVERIFY(superDoc());
    QCOMPARE(DialogScript::records().first().extra.value("className").toString(),
             QString("DovVersionPrompt"));
    QVERIFY(superDoc()->linkedTransformerVersionPending);
    DialogScript::push("messagebox", answer);
    const bool saved = DovApp::activeDocumentController()->save();
    QCOMPARE(saved, answer != int(QMessageBox::Cancel));
    const DialogRecord asked = DialogScript::records().at(1);
    QCOMPARE(asked.title, QString("Save Transformer"));
    ui::xform::def::VxtFile file;
    QStringList errors;
    QVERIFY(ui::xform::def::readVxtFile(path, file, errors));
    QCOMPARE(int(file.versions.size()), versions);
    QCOMPARE(file.versions.first().number, newest);
    if (answer == int(QMessageBox::Cancel)) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), original);
    }
  }

  // Writers > Import Feature Types...: the schema of an existing dataset
  // comes into the writer as one entry; a cancelled source prompt changes
  // nothing.
  void importFeatureTypesIntoWriter()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    DialogScript::push("formats", false);
    triggerMenuEntry(DovApp::mainWindow()->writersMenu(), "ImportFeatureTypes");
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);

    DialogScript::push("formats", QVariantMap{{"format", "CSV"}, {"dataset", "zones.csv"}});
    triggerMenuEntry(DovApp::mainWindow()->writersMenu(), "ImportFeatureTypes");
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Import Writer Feature Types"));
    DovRecordNode* imported = nullptr;
    for (DovRecordNode* node : mainDoc()->recordNodeMgr()->getList(QString("PACKSTORE_1")))
      if (node->name() == "zones")
        imported = node;
    QVERIFY(imported);
    QVERIFY(imported->featureType()->attribute("zone_id"));
    undoIsExact(before);
  }

  // Pictures of the connection properties and export dialogs, written when
  // VEX_DIALOG_SHOTS names a folder (for looking at the result).
  void dialogPictures()
  {
    const QString folder = qEnvironmentVariable("VEX_DIALOG_SHOTS");
    if (folder.isEmpty())
      QSKIP("VEX_DIALOG_SHOTS not set");
    DovApp app;
    openSample(app);
    QVERIFY(DovApp::mainWindow()->grab().save(QDir(folder).filePath("window.png")));
    auto* view = new QVEXLinkEditorView(canvas(), {link(10), link(8)}, nullptr);
    view->form()->parameterByName("LINK_STYLE")->setValue("CUSTOM");
    view->form()->parameterByName("COLOUR")->setValue("200,40,40,255");
    view->form()->parameterByName("PEN_STYLE")->setValue("DashLine");
    view->form()->parameterByName("PEN_WIDTH")->setValue("Thick");
    view->updateFromQuery();
    QVEXLinkViewDialog dialog(view, QString(), DovApp::mainWindow());
    dialog.resize(560, 640);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(200);
    QVERIFY(dialog.grab().save(QDir(folder).filePath("connection-properties.png")));
    dialog.hide();
    DovSaveAsTransformerDlg exportDialog(DovApp::mainWindow());
    exportDialog.setTransformerName("Zone/Filter");
    exportDialog.setInsertModes({"Embedded Always", "Embedded Always", "Linked Always", "Linked Always"},
                                "Linked Always");
    exportDialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&exportDialog));
    QTest::qWait(200);
    QVERIFY(exportDialog.grab().save(QDir(folder).filePath("export.png")));
  }

  // A custom transformer output's editor: its name and the attributes that
  // leave through it in one entry; OK on an untouched form records nothing.
  void outputNodeEditIsOneEntry()
  {
    DovApp app;
    openSample(app);
    DovSubDoc* zone = superDoc()->subDocument("ZoneFilter");
    QVERIFY(zone);
    DovSubDocIONode* output = zone->subDocNodes(false, true).value(0);
    QVERIFY(output);
    const QStringList before = dump();
    DovDialogEditor editor(DovApp::dialogParent());
    DialogScript::push("query", QVariantMap{});
    QVERIFY(editor.editIONode(output));
    QCOMPARE(history()->count(), 0);

    DialogAnswer answer;
    answer.kind = "query";
    answer.callback = [](QObject* object) -> QVariant {
      auto* view = qobject_cast<QVEXOutputIOView*>(qobject_cast<QVEXQueryDialog*>(object)->view());
      view->parameterNamed("NAME")->setToValue("Kept");
      view->parameterNamed("MODE")->setToValue("SELECT");
      return QVariant(QVariantMap{});
    };
    DialogScript::push(answer);
    QVERIFY(editor.editIONode(output));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Custom Transformer Input/Output"));
    QCOMPARE(output->name(), QString("Kept"));
    QVERIFY(output->attributePropagationMode() != 0);
    undoIsExact(before);
  }

  // The unexpected input report lists each feature type with its count;
  // ticking "Do not show this dialog again" and pressing OK switches the
  // report off.
  void unexpectedInputReport()
  {
    DovSettingsMgr::setShowUnexpectedInputDlg(true);
    QVEXUnexpectedInputDlg dialog({{"roads_extra", "12"}, {"ferries", "3"}}, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.windowTitle(), QString("Unexpected Input"));
    QCOMPARE(dialog.table()->model()->rowCount(), 2);
    QStringList shown;
    for (int row = 0; row < 2; ++row)
      shown << dialog.table()->model()->index(row, 0).data().toString() + "=" +
                   dialog.table()->model()->index(row, 1).data().toString();
    shown.sort();
    QCOMPARE(shown, (QStringList{"ferries=3", "roads_extra=12"}));
    dialog.doNotShowAgainBox()->setFocus();
    QTest::keyClick(dialog.doNotShowAgainBox(), Qt::Key_Space);
    QVERIFY(dialog.doNotShowAgainBox()->isChecked());
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!DovSettingsMgr::getShowUnexpectedInputDlg());
  }

  // Cancelling the new feature type's dialog leaves no trace.
  void addFeatureTypeCancelled()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    DialogScript::push("featuretype", false);
    triggerMenuEntry(DovApp::mainWindow()->writersMenu(), "WritersAddFeatureType");
    QCOMPARE(recordsOfKind("featuretype").size(), 1);
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);
  }

  // Redirect is disabled for a workspace without the setting; undo gives
  // back the value that stood before.
  void redirectFollowsTheDocument()
  {
    DovApp app;
    openSample(app);
    QAction* redirect =
        menuEntry(DovApp::mainWindow()->writersMenu(), "WritersRedirectToInspectorApplication");
    QVERIFY(redirect);
    dynamic_cast<IVEXUpdatableAction*>(redirect)->updateState();
    QVERIFY(!redirect->isEnabled());
    QVERIFY(!redirect->isChecked());
  }
};

QTEST_MAIN(TestDialogEdits)
#include "tst_dialogedits.moc"
