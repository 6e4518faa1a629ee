// The Parameter Editor and Schema Preview docks driven through the running
// program on the sample workspace: the item each kind of selection gets,
// Apply as one undoable entry that undoes exactly, unapplied edits settled
// before the item goes, and the schema preview following the selection.

#include "customfilterproxymodel.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovfeaturetypedetailsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovmultinodedetailsitem.h"
#include "dovnodedetailsdlg.h"
#include "dovnodedetailsitemfactory.h"
#include "dovnoselectiondetailsitem.h"
#include "dovrunaction.h"
#include "dovschemapreviewdetailsitem.h"
#include "dovschemapreviewdlg.h"
#include "dovschemapreviewmodel.h"
#include "dovsuperdocview.h"
#include "dovtransformerdetailsitem.h"
#include "loadwait.h"
#include "qvexcommenteditorview.h"
#include "schemapreviewtreeview.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "featuretypeproperties.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexdefaultsbutton.h"
#include "qvexext/qvexdocumentpropertieswidget.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/xform/view/userdefaults.h"
#include "undocheck.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <memory>

using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

DovNodeDetailsDlg* panel() { return DovApp::mainWindow()->detailsPanel(); }
QStringList dump() { return dovDumpLines(dovDumpWithoutHistory(*superDoc())); }

DovNode* node(const QString& name)
{
  for (DovNode* n : mainDoc()->allNodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

QVEXQueryView* transformerForm()
{
  auto* item = dynamic_cast<DovTransformerDetailsItem*>(panel()->currentItem());
  return item ? item->formView() : nullptr;
}

QComboBox* comboOf(QVEXQueryView* form, const QString& name)
{
  QVEXParameter* field = form ? form->parameterNamed(name) : nullptr;
  return field ? field->findChild<QComboBox*>() : nullptr;
}

QLineEdit* lineOf(QWidget* form, const QString& name)
{
  auto* view = qobject_cast<QVEXQueryView*>(form);
  QVEXParameter* field = view ? view->parameterNamed(name) : nullptr;
  return field ? field->findChild<QLineEdit*>() : nullptr;
}

} // namespace

class TestDetailsPanel : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app)
  {
    openEditedSample(app, m_dir, {}, QSize(1600, 1000));
    if (QTest::currentTestFailed())
      return;
    // The Parameter Editor shown, as the user opens it.
    DovApp::mainWindow()->showParameterEditor();
    QTRY_VERIFY(panel()->isVisible());
    QCOMPARE(history()->count(), 0);
  }

  void select(const QList<DovObjectID>& ids)
  {
    canvas()->selectObjects(ids);
    QCoreApplication::processEvents();
    QTest::qWait(20);
  }

  void screenshot(const QString& name)
  {
    // For a look at the result: DETAILS_SCREENSHOTS names a folder.
    if (const QString folder = qEnvironmentVariable("DETAILS_SCREENSHOTS"); !folder.isEmpty()) {
      QTest::qWait(300);
      DovApp::mainWindow()->grab().save(QDir(folder).filePath(name + ".png"));
    }
  }

  void undoIsExact(const QStringList& before)
  {
    // The canvas sizes renamed nodes to their text from the event loop.
    verifyUndoIsExact(before, dump, [] {
      QCoreApplication::processEvents();
      QTest::qWait(20);
    });
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DialogScript::setMode(DialogScript::Scripted);
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // A transformer of the main document carries its partial runs on the
  // Parameter Editor's tool bar; one inside a custom transformer has none
  // there (the workspace runs from the main document only).
  void runActionsOnlyForTheMainDocument()
  {
    DovApp app;
    openSample(app);
    auto runs = [] {
      int n = 0;
      for (QAction* action : panel()->toolBar()->actions())
        n += qobject_cast<DovRunAction*>(action) ? 1 : 0;
      return n;
    };
    select({node("Logger")->id()});
    QTRY_VERIFY(transformerForm());
    QCOMPARE(runs(), 3);
    DovSubDoc* zone = superDoc()->subDocument("ZoneFilter");
    QVERIFY(zone);
    DovApp::mainWindow()->tabWidget()->setActiveDocument(zone);
    QTRY_VERIFY(canvas() && canvas()->document() == zone);
    VERIFY_LOADED(canvas()->sceneController());
    DovTransformerNode* inner = zone->transformerNodes().value(0);
    QVERIFY(inner);
    canvas()->selectObjects({inner->id()});
    QTRY_VERIFY(transformerForm());
    QCOMPARE(runs(), 0);
  }

  // The Logger's form in place: "Level:" changed and applied is one entry
  // named after the transformer; undo brings the workspace back exactly
  // and refills the same form in place.
  void transformerFormAppliesOneEntry()
  {
    DovApp app;
    openSample(app);
    auto* logger = dynamic_cast<DovTransformerNode*>(node("Logger"));
    QVERIFY(logger);
    const QStringList before = dump();
    select({logger->id()});
    QTRY_VERIFY(transformerForm());
    QVEXQueryView* form = transformerForm();
    QComboBox* level = comboOf(form, "LOG_LEVEL");
    QVERIFY(level);
    QCOMPARE(level->currentText(), QString("Information"));
    QVERIFY(!panel()->applyButton()->isEnabled());
    QTest::keyClick(level, Qt::Key_Down);
    QCOMPARE(level->currentText(), QString("Warning"));
    QVERIFY(panel()->isModified());
    QVERIFY(panel()->applyButton()->isEnabled());
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Update Parameters for 'Logger'"));
    QCOMPARE(logger->parameterValue("LOG_LEVEL", 0), QString("Warning"));
    QVERIFY(!panel()->isModified());
    screenshot("details_logger");
    undoIsExact(before);
    // The form followed the undo in place.
    QCOMPARE(transformerForm(), form);
    QTRY_COMPARE(comboOf(form, "LOG_LEVEL")->currentText(), QString("Information"));
    QVERIFY(!panel()->isModified());

    // Apply with the value typed back records nothing.
    QTest::keyClick(level, Qt::Key_Down);
    QTest::keyClick(level, Qt::Key_Up);
    QVERIFY(panel()->isModified());
    const QStringList unchanged = dump();
    const int applied = history()->currentIndex();
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->currentIndex(), applied);
    COMPARE_DUMP(dump(), unchanged);
  }

  // The defaults button on the tool bar: the form's values, applied or
  // not, saved as the user's defaults for the transformer type through the
  // model's store of transformer defaults; they come back with "reset to
  // saved" after a change, as an edit to apply, and the transformer itself
  // keeps its values until then.
  void transformerDefaultsButton()
  {
    DovApp app;
    openSample(app);
    auto* logger = dynamic_cast<DovTransformerNode*>(node("Logger"));
    select({logger->id()});
    QTRY_VERIFY(transformerForm());
    auto* defaults = panel()->toolBar()->findChild<QVEXDefaultsButton*>("DetailsDefaults");
    QVERIFY(defaults);
    QVERIFY(defaults->isVisible());
    QVERIFY(!defaults->hasSavedDefaults());
    QComboBox* level = comboOf(transformerForm(), "LOG_LEVEL");
    QTest::keyClick(level, Qt::Key_Down);
    QCOMPARE(level->currentText(), QString("Warning"));
    defaults->saveAction()->trigger();
    QVERIFY(defaults->hasSavedDefaults());
    const QString stored = transformerForm()->parameterNamed("LOG_LEVEL")->value();
    ui::xform::view::clearCachedDefaults();
    const QHash<QString, QString> saved = ui::param::model::DefaultManager("VEX_SAVE_TO_WORKSPACE")
                                              .getDefaultSetValues(logger->transformerCfg()->name());
    QCOMPARE(saved.value("LOG_LEVEL"), stored);
    QVERIFY(logger->parameterValue("LOG_LEVEL", 0) != stored);
    QVERIFY(ui::core::SettingsManager::instance()
                ->getSettingString(ui::core::kUntracked, "Defaults/Transformer/Logger", QString())
                .isEmpty());

    QTest::keyClick(comboOf(transformerForm(), "LOG_LEVEL"), Qt::Key_Up);
    QCOMPARE(comboOf(transformerForm(), "LOG_LEVEL")->currentText(), QString("Information"));
    defaults->resetToSavedAction()->trigger();
    QCOMPARE(comboOf(transformerForm(), "LOG_LEVEL")->currentText(), QString("Warning"));
    QCOMPARE(history()->count(), 0);
  }

  // A form just shown holds no edits, whatever the transformer: nothing is
  // applied when the selection moves on.
  void freshFormIsClean_data()
  {
    QTest::addColumn<QString>("name");
    for (const char* name : {"Logger", "Clipper", "AttributeManager", "ZoneFilter_1"})
      QTest::newRow(name) << QString(name);
  }
  void freshFormIsClean()
  {
    QFETCH(QString, name);
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    select({node(name)->id()});
    QTRY_VERIFY(dynamic_cast<DovTransformerDetailsItem*>(panel()->currentItem()));
    QTest::qWait(50);
    QVERIFY(!panel()->isModified());
    select({node("Sources")->id()});
    QTRY_VERIFY(!dynamic_cast<DovTransformerDetailsItem*>(panel()->currentItem()));
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);
  }

  // A valid edit left unapplied is applied when the selection moves on; an
  // invalid one asks, and Cancel keeps the user on the form with the edit.
  void pendingEditsAreSettled()
  {
    DovApp app;
    openSample(app);
    auto* logger = dynamic_cast<DovTransformerNode*>(node("Logger"));
    DovNode* clipper = node("Clipper");
    select({logger->id()});
    QTRY_VERIFY(transformerForm());
    QTest::keyClick(comboOf(transformerForm(), "LOG_LEVEL"), Qt::Key_Down);
    select({clipper->id()});
    QTRY_VERIFY(transformerForm() && !comboOf(transformerForm(), "LOG_LEVEL"));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Update Parameters for 'Logger'"));
    QCOMPARE(logger->parameterValue("LOG_LEVEL", 0), QString("Warning"));
    QCOMPARE(recordsOfKind("messagebox").size(), 0);

    // Invalid: a number out of its range.
    select({logger->id()});
    QTRY_VERIFY(comboOf(transformerForm(), "LOG_LEVEL"));
    QVEXQueryView* form = transformerForm();
    QLineEdit* maximum = lineOf(form, "MAX_FEATURES");
    QVERIFY(maximum);
    maximum->selectAll();
    QTest::keyClicks(maximum, "abc");
    QTest::keyClick(maximum, Qt::Key_Tab);
    QTRY_VERIFY(panel()->isModified());
    QTRY_VERIFY(!panel()->applyButton()->isEnabled());
    const QStringList kept = dump();
    DialogScript::push("messagebox", int(QMessageBox::Cancel));
    select({clipper->id()});
    QTRY_COMPARE(recordsOfKind("messagebox").size(), 1);
    QCOMPARE(transformerForm(), form);
    QVERIFY(panel()->isModified());
    COMPARE_DUMP(dump(), kept);
    // OK drops the edit and moves on; nothing reached the model.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    select({clipper->id()});
    QTRY_VERIFY(transformerForm() != form);
    COMPARE_DUMP(dump(), kept);

    // The canvas commits before copy, delete, runs: valid edits go in.
    select({logger->id()});
    QTRY_VERIFY(comboOf(transformerForm(), "LOG_LEVEL"));
    QTest::keyClick(comboOf(transformerForm(), "LOG_LEVEL"), Qt::Key_Down);
    QVERIFY(canvas()->hasPendingEdits());
    QVERIFY(canvas()->commitPendingEdits());
    QCOMPARE(logger->parameterValue("LOG_LEVEL", 0), QString("Error"));
    QVERIFY(!canvas()->hasPendingEdits());
  }

  // Nothing selected: the workspace's properties; a changed description is
  // one "Edit <document>" entry, Apply without a change records nothing.
  void workspacePropertiesWithNothingSelected()
  {
    DovApp app;
    openSample(app);
    select({});
    QTRY_VERIFY(dynamic_cast<DovNoSelectionDetailsItem*>(panel()->currentItem()));
    auto* item = dynamic_cast<DovNoSelectionDetailsItem*>(panel()->currentItem());
    QCOMPARE(item->objectIds(), QList<DovObjectID>{DovObject::INVALID_ID});
    QVEXDocumentPropertiesWidget* widget = item->propertiesWidget();
    QLineEdit* description = lineOf(widget, "DESCRIPTION");
    QVERIFY(description);
    const QStringList before = dump();
    QTest::keyClicks(description, "Clips roads to zones.");
    QVERIFY(panel()->isModified());
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit %1").arg(mainDoc()->title()));
    QCOMPARE(mainDoc()->metadataValues().value("DESCRIPTION"), QString("Clips roads to zones."));
    // Only the description was written: the other properties stay as the
    // file had them.
    const QStringList written = dump();
    QCOMPARE(written.size(), before.size() + 1);
    screenshot("details_workspace");
    const QHash<QString, QString> metadata = mainDoc()->metadataValues();
    history()->undoLast();
    QCOMPARE(mainDoc()->metadataValues().value("DESCRIPTION"), QString());
    QCOMPARE(mainDoc()->metadataValues().value("TITLE"), QString("Clip roads to zones"));
    history()->redoLast();
    QCOMPARE(mainDoc()->metadataValues(), metadata);
    history()->undoLast();
    // The undo reached the form without marking it modified.
    QTRY_COMPARE(description->text(), QString());
    QVERIFY(!panel()->isModified());
    const int entries = history()->count();
    QTest::keyClicks(description, "x");
    QTest::keyClick(description, Qt::Key_Backspace);
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), entries);
  }

  // The workspace page's defaults button: the properties saved as the
  // user's defaults come back after a change, as an edit to apply; the
  // first page of the run got the system defaults. On a locked canvas the
  // button is hidden and Help stays.
  void workspaceDefaultsButton()
  {
    DovApp app;
    openSample(app);
    select({});
    QTRY_VERIFY(dynamic_cast<DovNoSelectionDetailsItem*>(panel()->currentItem()));
    auto* item = dynamic_cast<DovNoSelectionDetailsItem*>(panel()->currentItem());
    auto* defaults = panel()->toolBar()->findChild<QVEXDefaultsButton*>("DetailsDefaults");
    QVERIFY(defaults);
    QVERIFY(defaults->isVisible());
    QVERIFY(DovNoSelectionDetailsItem::systemDefaultsGiven());
    QLineEdit* category = lineOf(item->propertiesWidget(), "CATEGORY");
    QVERIFY(category);
    // The Category field offers the catalogue's categories.
    QVERIFY(category->completer());
    QVERIFY(item->propertiesWidget()->offeredCategories().size() > 1);
    QTest::keyClicks(category, "Transport");
    defaults->saveAction()->trigger();
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    category->clear();
    QTest::keyClicks(category, "Other");
    defaults->resetToSavedAction()->trigger();
    QCOMPARE(category->text(), QString("Transport"));
    QVERIFY(panel()->isModified());
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);

    // The tool bar keeps the buttons of earlier pages hidden: only the
    // shown ones count.
    const auto shown = [this](const char* name) {
      int count = 0;
      for (QToolButton* button : panel()->toolBar()->findChildren<QToolButton*>(name))
        count += button->isVisible() ? 1 : 0;
      return count;
    };
    QCOMPARE(shown("DetailsDefaults"), 1);
    canvas()->setLocked(true);
    QTRY_COMPARE(shown("DetailsDefaults"), 0);
    QTRY_COMPARE(shown("DetailsHelp"), 1);
    canvas()->setLocked(false);
  }

  // The item for each kind of selection, and the chooser's order over
  // several objects: reader feature types, transformers (natural order),
  // writer feature types, bookmarks, with separators between the groups.
  void itemForEachSelection()
  {
    DovApp app;
    openSample(app);
    DovNode* roads = node("roads");
    DovNode* clipper = node("Clipper");
    DovNode* logger = node("Logger");
    DovNode* written = node("roads_clipped");
    DovNode* sources = node("Sources");
    QVERIFY(roads && clipper && logger && written && sources);

    select({roads->id()});
    QTRY_VERIFY(dynamic_cast<DovFeatureTypeDetailsItem*>(panel()->currentItem()));
    // A port of the shown object keeps its form; alone from elsewhere it
    // gets the transformer that holds it.
    auto* port = dynamic_cast<DovTransformerNode*>(clipper)->outputs().value(0);
    QVERIFY(port);
    QCOMPARE(detailsTargetOf(port->id(), canvas()), clipper->id());
    QCOMPARE(detailsTargetOf(DovObject::INVALID_ID, canvas()), DovObject::INVALID_ID);

    select({written->id(), sources->id(), logger->id(), roads->id(), clipper->id()});
    QTRY_VERIFY(dynamic_cast<DovMultiNodeDetailsItem*>(panel()->currentItem()));
    auto* multi = dynamic_cast<DovMultiNodeDetailsItem*>(panel()->currentItem());
    QStringList entries;
    for (int i = 0; i < multi->chooser()->count(); ++i)
      entries << (multi->chooser()->itemData(i).isValid() ? multi->chooser()->itemText(i) : QString("|"));
    QCOMPARE(entries, (QStringList{"roads", "|", "Clipper", "Logger", "|", "roads_clipped", "|", "Sources"}));
    QCOMPARE(multi->chooser()->currentIndex(), 0);
    QVERIFY(dynamic_cast<DovFeatureTypeDetailsItem*>(multi->innerItem()));
    QVERIFY(!multi->previousButton()->isEnabled());
    screenshot("details_multi");

    // Next skips the separator; a pending valid edit of the shown entry is
    // applied before the next one shows.
    QTest::mouseClick(multi->nextButton(), Qt::LeftButton);
    QCOMPARE(multi->chooser()->currentText(), QString("Clipper"));
    QVERIFY(dynamic_cast<DovTransformerDetailsItem*>(multi->innerItem()));
    QTest::mouseClick(multi->nextButton(), Qt::LeftButton);
    QCOMPARE(multi->chooser()->currentText(), QString("Logger"));
    QTest::keyClick(comboOf(transformerForm()
                                ? transformerForm()
                                : dynamic_cast<DovTransformerDetailsItem*>(multi->innerItem())->formView(),
                            "LOG_LEVEL"),
                    Qt::Key_Down);
    QVERIFY(panel()->isModified());
    QTest::mouseClick(multi->nextButton(), Qt::LeftButton);
    QCOMPARE(multi->chooser()->currentText(), QString("roads_clipped"));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(dynamic_cast<DovTransformerNode*>(logger)->parameterValue("LOG_LEVEL", 0), QString("Warning"));

    // A smaller selection of several objects is taken over in place.
    select({clipper->id(), written->id()});
    QCOMPARE(panel()->currentItem(), multi);
    QCOMPARE(multi->chooser()->currentText(), QString("roads_clipped"));
    QCOMPARE(multi->chooser()->count(), 3);
    // One object left: its own item.
    select({clipper->id()});
    QTRY_VERIFY(dynamic_cast<DovTransformerDetailsItem*>(panel()->currentItem()));
    // A port alone gets no item of its own; among other objects it stands
    // for the transformer that holds it.
    QVERIFY(!DovNodeDetailsItemFactory::create({port->id()}, canvas(), nullptr));
    std::unique_ptr<DovNodeDetailsItem> two(
        DovNodeDetailsItemFactory::create({port->id(), clipper->id()}, canvas(), nullptr));
    auto* chooser = dynamic_cast<DovMultiNodeDetailsItem*>(two.get());
    QVERIFY(chooser);
    QCOMPARE(chooser->chooser()->count(), 1);
    QCOMPARE(chooser->objectIds(), QList<DovObjectID>{clipper->id()});
  }

  // A feature type renamed in its properties is one "Edit Feature Type"
  // entry; undo brings the workspace back exactly.
  void featureTypeEditIsOneEntry()
  {
    DovApp app;
    openSample(app);
    auto* zones = dynamic_cast<DovRecordNode*>(node("zones"));
    QVERIFY(zones);
    const QStringList before = dump();
    select({zones->id()});
    QTRY_VERIFY(dynamic_cast<DovFeatureTypeDetailsItem*>(panel()->currentItem()));
    auto* item = dynamic_cast<DovFeatureTypeDetailsItem*>(panel()->currentItem());
    auto* name = item->properties()->findChild<QLineEdit*>("featureTypeName");
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, "districts");
    QVERIFY(panel()->isModified());
    // Nothing reaches the model before Apply.
    COMPARE_DUMP(dump(), before);
    QTest::mouseClick(panel()->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Feature Type"));
    QCOMPARE(zones->featureTypeName(), QString("districts"));
    undoIsExact(before);
    QCOMPARE(zones->featureTypeName(), QString("zones"));
  }

  // A new object's form holding an edit not yet applied, then Edit > Undo
  // from the menu: the undo removes the object and reports the selection
  // before the removal; the edit is dropped (nothing is applied to the
  // object that is gone, no entry is made) and the dock shows what is left.
  void pendingEditOfRemovedObjectIsDropped_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::newRow("bookmark") << "bookmark"
                              << "Sources";
    QTest::newRow("annotation") << "annotation" << QString();
    QTest::newRow("feature type") << "feature type"
                                  << "zones";
    QTest::newRow("transformer") << "transformer"
                                 << "Logger";
  }
  void pendingEditOfRemovedObjectIsDropped()
  {
    QFETCH(QString, kind);
    QFETCH(QString, name);
    DovApp app;
    openSample(app);
    DovObject* original = name.isEmpty() ? mainDoc()->annotationNodes().value(0) : node(name);
    QVERIFY(original);
    const QStringList before = dump();
    auto objectsOfKind = [&original] {
      QList<DovObject*> objects;
      for (DovNode* n : mainDoc()->allNodes())
        objects << n;
      for (DovBookmarkNode* b : mainDoc()->bookmarks())
        objects << b;
      for (DovAnnotationNode* a : mainDoc()->annotationNodes())
        objects << a;
      QSet<DovObjectID> ids;
      for (DovObject* object : objects)
        if (object->objectType() == original->objectType())
          ids.insert(object->id());
      return ids;
    };
    const QSet<DovObjectID> kindBefore = objectsOfKind();
    select({original->id()});
    canvas()->view()->setFocus();
    QTest::keyClick(canvas()->view()->viewport(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(canvas()->view()->viewport(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(history()->count(), 1);
    // The pasted copy of the object alone, as the user picks it.
    const QList<DovObjectID> added = (objectsOfKind() - kindBefore).values();
    QCOMPARE(added.size(), 1);
    const DovObjectID copy = added.first();
    QVERIFY(copy != DovObject::INVALID_ID);
    select({copy});
    QTRY_VERIFY(panel()->currentItem() && panel()->currentItem()->objectIds() == QList<DovObjectID>{copy});
    QWidget* view = panel()->currentView();
    QVERIFY(view);
    if (kind == "bookmark") {
      QLineEdit* field = lineOf(view, "NAME");
      QVERIFY(field);
      QTest::keyClicks(field, "_renamed");
    } else if (kind == "annotation") {
      auto* form = qobject_cast<QVEXCommentEditorView*>(view);
      QVERIFY(form && form->editor());
      QTest::keyClicks(form->editor(), "More. ");
    } else if (kind == "feature type") {
      auto* item = dynamic_cast<DovFeatureTypeDetailsItem*>(panel()->currentItem());
      QLineEdit* field = item ? item->properties()->findChild<QLineEdit*>("featureTypeName") : nullptr;
      QVERIFY(field);
      QTest::keyClicks(field, "_renamed");
    } else {
      QComboBox* level = comboOf(transformerForm(), "LOG_LEVEL");
      QVERIFY(level);
      QTest::keyClick(level, Qt::Key_Down);
    }
    QTRY_VERIFY(panel()->isModified());
    const QStringList pasted = dump();

    QAction* undo = menuEntry(DovApp::mainWindow()->editMenu(), "EditUndo");
    QVERIFY(undo && undo->isEnabled());
    undo->trigger();
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QVERIFY(!mainDoc()->objectWithID(copy));
    // Only the paste was taken back: it can be redone, nothing new is there.
    QCOMPARE(history()->currentIndex(), 0);
    QVERIFY(history()->canRedo());
    COMPARE_DUMP(dump(), before);
    QVERIFY(!panel()->isModified());
    QVERIFY(!panel()->currentItem() || !panel()->currentItem()->objectIds().contains(copy));
    QCOMPARE(recordsOfKind("messagebox").size(), 0);
    // Redo gives back the pasted object as it was pasted, without the edit.
    history()->redoLast();
    QCoreApplication::processEvents();
    COMPARE_DUMP(dump(), pasted);
  }

  // A locked canvas shows the items read-only, without Apply and Reset.
  void lockedCanvasIsReadOnly()
  {
    DovApp app;
    openSample(app);
    select({node("Logger")->id()});
    QTRY_VERIFY(transformerForm());
    canvas()->setLocked(true);
    QVERIFY(panel()->applyButton()->isHidden());
    QVERIFY(transformerForm()->isReadOnly());
    canvas()->setLocked(false);
    QVERIFY(!panel()->applyButton()->isHidden());
    QVERIFY(!transformerForm()->isReadOnly());
  }

  // The schema preview follows the selection: a transformer's output ports
  // with their attributes, a filter that keeps the groups, the placeholder
  // for a selection without output ports.
  void schemaPreviewFollowsSelection()
  {
    DovApp app;
    openSample(app);
    DovMainWindow* window = DovApp::mainWindow();
    window->showSchemaPreview();
    auto* preview = window->findChild<DovSchemaPreviewDlg*>();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    DovNode* clipper = node("Clipper");
    select({clipper->id()});
    QTRY_VERIFY(preview->currentItem());
    DovSchemaPreviewDetailsItem* item = preview->currentItem();
    QStringList ports;
    for (int i = 0; i < item->portList()->count(); ++i)
      ports << item->portList()->itemText(i);
    QCOMPARE(ports, (QStringList{"Clipper: Inside", "Clipper: Outside", "Clipper: <Rejected>"}));
    QVERIFY(!item->backButton()->isEnabled());
    QVERIFY(item->forwardButton()->isEnabled());
    DovFeatureType* inside = dynamic_cast<DovNetworkNode*>(clipper)->outputFeatureTypes().value(0);
    QVERIFY(inside);
    QCOMPARE(item->currentPortId(), inside->id());
    const int attributes = int(inside->attributes().size());
    DovSchemaPreviewModel* model = item->schemaModel();
    if (attributes > 0) {
      QCOMPARE(model->rowCount(), 1);
      QCOMPARE(model->index(0, 0).data().toString(), QString("Attributes"));
      QCOMPARE(model->rowCount(model->index(0, 0)), attributes);
      // A filter matching nothing keeps the group without rows.
      QTest::keyClicks(item->filterLine(), "no such attribute");
      QCOMPARE(item->filterModel()->rowCount(), 1);
      QCOMPARE(item->filterModel()->rowCount(item->filterModel()->index(0, 0)), 0);
      item->filterLine()->clear();
    }
    screenshot("schema_preview");
    QTest::mouseClick(item->forwardButton(), Qt::LeftButton);
    QCOMPARE(item->portList()->currentText(), QString("Clipper: Outside"));
    QTest::mouseClick(item->forwardButton(), Qt::LeftButton);
    QCOMPARE(item->portList()->currentText(), QString("Clipper: <Rejected>"));
    QVERIFY(!item->forwardButton()->isEnabled());
    // The same selection again: no new item, the chosen port stays.
    select({clipper->id()});
    QCOMPARE(preview->currentItem(), item);
    // A reader's feature type: its own attributes, labelled by its format.
    auto* roads = dynamic_cast<DovRecordNode*>(node("roads"));
    QVERIFY(roads && roads->featureType());
    select({roads->id()});
    QTRY_VERIFY(preview->currentItem() && preview->currentItem() != item);
    item = preview->currentItem();
    QCOMPARE(item->portList()->count(), 1);
    QVERIFY(item->portList()->itemText(0).endsWith(": roads"));
    const QStringList names = roads->featureType()->attributeNames();
    QVERIFY(!names.isEmpty());
    QCOMPARE(item->schemaModel()->rowCount(item->schemaModel()->index(0, 0)), int(names.size()));
    QCOMPARE(item->schemaModel()->index(0, 0, item->schemaModel()->index(0, 0)).data().toString(),
             names.first());
    screenshot("schema_preview_reader");
    // Only a bookmark that is expanded: the placeholder.
    select({node("Sources")->id()});
    QTRY_VERIFY(!preview->currentItem());
  }

  // Typing in the preview's filter is a view of the schema: the workspace
  // stays unmodified, the history as it was, and the canvas where it was.
  void schemaFilterChangesNoDocument()
  {
    DovApp app;
    openSample(app);
    DovMainWindow* window = DovApp::mainWindow();
    window->showSchemaPreview();
    auto* preview = window->findChild<DovSchemaPreviewDlg*>();
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    select({node("Clipper")->id()});
    QTRY_VERIFY(preview->currentItem());
    DovSchemaPreviewDetailsItem* item = preview->currentItem();
    QCoreApplication::processEvents();
    const int entries = history()->count();
    const bool modified = history()->isModified();
    const QPointF centre = canvas()->view()->mapToScene(canvas()->view()->viewport()->rect().center());
    const qreal scale = canvas()->view()->transform().m11();
    QSignalSpy entriesChanged(history(), &DovSuperDocOperationStack::currentItemChanged);
    QSignalSpy modifiedChanged(history(), &DovSuperDocOperationStack::modifiedChanged);
    item->filterLine()->setFocus();
    QTest::keyClicks(item->filterLine(), "nam");
    QTest::keyClick(item->filterLine(), Qt::Key_Backspace);
    QTest::keyClicks(item->filterLine(), "Me");
    QCoreApplication::processEvents();
    QCOMPARE(item->filterLine()->text(), QString("naMe"));
    QCOMPARE(history()->count(), entries);
    QCOMPARE(history()->isModified(), modified);
    QCOMPARE(entriesChanged.count(), 0);
    QCOMPARE(modifiedChanged.count(), 0);
    QCOMPARE(canvas()->view()->transform().m11(), scale);
    QCOMPARE(canvas()->view()->mapToScene(canvas()->view()->viewport()->rect().center()), centre);
  }

  // The schema tree's model: groups in order, rows under them, parents that
  // lead back, filtering by name or type in any case.
  void schemaModel()
  {
    VEX_SEAMS_CHECK();
    DovSchemaPreviewModel model({{"ROAD_ID", "vex_int32"}, {"NAME", "vex_buffer"}},
                                {{"<geometry>", "spatial"}});
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Property"));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Data Type"));
    const QModelIndex geometry = model.index(1, 0);
    QCOMPARE(geometry.data().toString(), QString("Geometry"));
    QVERIFY(geometry.data(Qt::FontRole).value<QFont>().bold());
    const QModelIndex row = model.index(0, 0, geometry);
    QCOMPARE(model.parent(row), geometry);
    QCOMPARE(model.parent(row).row(), 1);
    QVERIFY(!model.index(0, 0, model.index(0, 0)).data(Qt::FontRole).value<QFont>().bold());
    CustomFilterProxyModel proxy;
    proxy.setSourceModel(&model);
    proxy.setFilterKeyColumn(-1);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterFixedString("INT32");
    QCOMPARE(proxy.rowCount(), 2);
    QCOMPARE(proxy.rowCount(proxy.index(0, 0)), 1);
    QCOMPARE(proxy.index(0, 0, proxy.index(0, 0)).data().toString(), QString("ROAD_ID"));
    QCOMPARE(proxy.rowCount(proxy.index(1, 0)), 0);
    model.setSchema({}, {{"geom", "spatial"}});
    QCOMPARE(model.rowCount(), 1);
    QCOMPARE(model.index(0, 0).data().toString(), QString("Geometry"));
    model.clear();
    QCOMPARE(model.rowCount(), 0);
  }
};

QTEST_MAIN(TestDetailsPanel)
#include "tst_detailspanel.moc"
