// The custom transformer input editor and the smaller dialogs, opened where
// the running program opens them on a copy of the sample workspace: every
// accepted edit is one history entry that undoes exactly, and Cancel leaves
// the workspace as it was.

#include "createuserparameteraction.h"
#include "customtransformerexport.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcreatetransformerdlg.h"
#include "dovdialogeditor.h"
#include "dovfileactions.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovsuperdocview.h"
#include "dovversionprompt.h"
#include "dovworkspacedocumentbookmarksitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "dovworkspacesearchdlg.h"
#include "editinputionodeaction.h"
#include "qvexautoconnectdlg.h"
#include "qvexinputioview.h"
#include "qvexresourceconflictdlg.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparametercheckbox.h"
#include "qvexext/qvexquerydialog.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "undocheck.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using platform::seams::DialogAnswer;
using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

// The documents, one line per object; where a tab's view is scrolled to is
// the canvas's, not the workspace's, and opening a dialog may move it.
QStringList dump()
{
  // Removes the blank before the word as well, so "document A view=3,4 x" becomes "document A x"
  // with single spacing. Being static, the pattern is compiled once for the many dumps.
  static const QRegularExpression view(QStringLiteral(" view=\\S+"));
  QStringList lines = dovDumpLines(dovDumpWithoutHistory(*superDoc()));
  // The filter is limited to lines that begin with "document ", so the same text in another
  // object's line still takes part in comparisons.
  for (QString& line : lines)
    if (line.startsWith(QLatin1String("document ")))
      line.remove(view);
  return lines;
}
DovSubDoc* zoneFilter() { return superDoc()->subDocument("ZoneFilter"); }
// Looks the node up afresh on each call, so tests can use it after an undo or redo without holding
// an old pointer. It yields null when the custom transformer or its input is not there.
DovSubDocIONode* zoneInput()
{
  return zoneFilter() ? zoneFilter()->subDocNodes(true, false).value(0) : nullptr;
}

DatasetMgr* roadsReader()
{
  for (DatasetMgr* dataset : mainDoc()->datasets())
    if (dataset->keyword == "LINEFILE_1")
      return dataset;
  return nullptr;
}

// A missing node and a node without a feature type both give an empty list, so an empty result
// does not prove that the node exists.
QStringList attributeNames(DovSubDocIONode* node)
{
  return node && node->featureType() ? node->featureType()->attributeNames() : QStringList();
}

// The roads reach the custom transformer's one use, so that its input
// offers their attributes.
QByteArray withRoadsIntoZoneFilter(QByteArray text)
{
  // Links port "out:roads" of node 1 to port "in:Features" of node 20, ahead of the workspace's
  // own links. If the tag were not found the text would stay as it is, and the input editor would
  // list no attributes.
  return text.replace("<FEAT_LINKS>",
                      "<FEAT_LINKS>\n      <FEAT_LINK ID=\"40\" UID=\"256-40\" SOURCE_NODE=\"1\" "
                      "SOURCE_PORT_DESC=\"out:roads\" TARGET_NODE=\"20\" TARGET_PORT_DESC=\"in:Features\" "
                      "ENABLED=\"true\" HIDDEN=\"false\" EXECUTION_IDX=\"0\" NEXT_CHILD=\"1\"/>");
}

// Null for another kind of dialog and for a query dialog with another view; callers have to check.
QVEXInputIOView* inputView(QObject* dialog)
{
  auto* query = qobject_cast<QVEXQueryDialog*>(dialog);
  return query ? qobject_cast<QVEXInputIOView*>(query->view()) : nullptr;
}

// Requires exactly one item of that name, so a missing or a duplicated attribute fails. The
// failure returns from this helper alone and the calling code goes on.
void tick(QListWidget* list, const QString& name, bool on)
{
  const QList<QListWidgetItem*> items = list->findItems(name, Qt::MatchExactly);
  QVERIFY2(items.size() == 1, qPrintable(name));
  items.first()->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

// Uses key events rather than setText(), because a line edit emits textEdited for typing and not
// for a text set by the program. The old text is removed first, so an empty new text clears the
// field.
void retype(QLineEdit* edit, const QString& text)
{
  edit->setFocus();
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

} // namespace

// Tests that need a workspace create a DovApp and open the sample in it. Answers to dialogs are
// pushed to DialogScript before the step that opens the dialog, in the order in which the dialogs
// appear. Entries are then counted in the history and dumps compared before and after undo.
class TestMoreDialogs : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app, const std::function<QByteArray(QByteArray)>& edit = {})
  {
    openEditedSample(app, m_dir, edit);
  }

  // Passes the dump function along so that the state after the undo can be taken with it. The last
  // entry is left undone, which is why tests that go on from the edited state call redoLast()
  // first.
  void undoIsExact(const QStringList& before) { verifyUndoIsExact(before, dump); }

  // The custom transformer's tab (its view position is part of the dump).
  void showZoneFilter()
  {
    DovApp::mainWindow()->tabWidget()->setActiveDocument(zoneFilter());
    // The canvas may follow the tab change a little later, so this waits until it exists and shows
    // the right document before its scene is used.
    QTRY_VERIFY(canvas() && canvas()->document() == zoneFilter());
    VERIFY_LOADED(canvas()->sceneController());
    // Brings the input node into the visible part of the view; a click at a point outside the
    // viewport would not reach it.
    if (DovGraphicsItem* item = canvas()->sceneController()->itemForObject(zoneInput()->id()))
      canvas()->view()->centerOn(item);
    QCoreApplication::processEvents();
  }

  // Opens the custom transformer's tab and double-clicks its input node.
  void doubleClickZoneInput()
  {
    showZoneFilter();
    DovGraphicsItem* item = canvas()->sceneController()->itemForObject(zoneInput()->id());
    QVERIFY(item);
    const QRectF rect = item->sceneBoundingRect();
    // The point is found in scene coordinates, centred and 8 units above the lower edge, then
    // mapped through the view, so it stays right for any scroll position.
    const QPoint point = canvas()->view()->mapFromScene(QPointF(rect.center().x(), rect.bottom() - 8));
    // A graphics view receives its mouse events on its viewport, not on the view widget itself.
    QTest::mouseDClick(canvas()->view()->viewport(), Qt::LeftButton, {}, point);
  }

  // Scripts the input editor's dialog: `drive` acts on its view as the user
  // does, then OK (true) or Cancel (false).
  static void whenInputEditorOpens(std::function<void(QVEXInputIOView*)> drive, bool accept)
  {
    DialogAnswer answer;
    answer.kind = "query";
    // `drive` is captured by value because the callback runs after this function has returned.
    answer.callback = [drive, accept](QObject* dialog) -> QVariant {
      QVEXInputIOView* view = inputView(dialog);
      // QVERIFY contains a plain return, which would not compile in a lambda that returns a
      // QVariant; the inner lambda returns void. Since a failure leaves only that inner lambda,
      // the view is tested again before use.
      [&] { QVERIFY(view); }();
      if (view)
        drive(view);
      // An empty map is OK with no further field changes, so what `drive` did to the view is what
      // gets applied; 0 is Cancel.
      return accept ? QVariant(QVariantMap{}) : QVariant(0);
    };
    DialogScript::push(answer);
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DialogScript::setMode(DialogScript::Scripted);
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The input editor from a double click on the input node: the name and
  // the attributes the use delivers, ticked ones exposed with a published
  // parameter each, in one entry "Edit Transformer Input"; Cancel and an
  // untouched OK leave the history alone.
  void inputEditorRenamesAndExposes()
  {
    DovApp app;
    openSample(app, withRoadsIntoZoneFilter);
    QVERIFY(zoneInput());
    showZoneFilter();
    // Taken with the tab already open, so that showing it again in doubleClickZoneInput() does not
    // count as a difference.
    const QStringList before = dump();

    // Makes real edits before cancelling; otherwise an unchanged history would say nothing about
    // whether Cancel drops them.
    whenInputEditorOpens(
        [](QVEXInputIOView* view) {
          QCOMPARE(view->knownAttributeNames(), QStringList({"ROAD_ID", "NAME"}));
          QVERIFY(view->showsAttributeList());
          retype(qobject_cast<QLineEdit*>(view->parameterNamed("NAME")->editorWidget()), "Changed");
          tick(view->attributeList(), "ROAD_ID", true);
        },
        false);
    doubleClickZoneInput();
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);

    whenInputEditorOpens([](QVEXInputIOView*) {}, true);
    doubleClickZoneInput();
    QCOMPARE(history()->count(), 0);

    whenInputEditorOpens(
        [](QVEXInputIOView* view) {
          retype(qobject_cast<QLineEdit*>(view->parameterNamed("NAME")->editorWidget()), "Roads");
          tick(view->attributeList(), "ROAD_ID", true);
        },
        true);
    doubleClickZoneInput();
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Transformer Input"));
    QCOMPARE(zoneInput()->name(), QString("Roads"));
    QCOMPARE(attributeNames(zoneInput()), QStringList{"ROAD_ID"});
    // The value has to be a reference to the published parameter. For "$(ROAD_ID)", 10 characters
    // long, mid(2, 7) drops "$(" and ")" and leaves "ROAD_ID", the name looked up below.
    const QString value = zoneInput()->featureType()->attribute("ROAD_ID")->value();
    QVERIFY2(value.startsWith("$(") && value.endsWith(")"), qPrintable(value));
    GlobalParameterMgr* parameters = zoneFilter()->globalParameterMgr();
    QVERIFY(parameters->getIsParameter(value.mid(2, value.size() - 3)));
    undoIsExact(before);
    // The undo has to take the parameter away together with the attribute, since both belong to
    // one entry.
    QVERIFY(!parameters->getIsParameter(value.mid(2, value.size() - 3)));

    // Unticking an exposure removes it and its parameter.
    history()->redoLast();
    // The start for the next step is the exposed state, so undoing the second entry must lead back
    // here and not to the untouched sample.
    const QStringList exposed = dump();
    whenInputEditorOpens(
        [](QVEXInputIOView* view) {
          QCOMPARE(view->selectedAttributeNames(), QStringList{"ROAD_ID"});
          tick(view->attributeList(), "ROAD_ID", false);
        },
        true);
    doubleClickZoneInput();
    QCOMPARE(history()->count(), 2);
    QVERIFY(attributeNames(zoneInput()).isEmpty());
    QVERIFY(!parameters->getIsParameter(value.mid(2, value.size() - 3)));
    undoIsExact(exposed);
  }

  // Unticking "Publish" swaps the list for its message at once; applied,
  // the input loses its exposures in one entry, and publishing it again
  // exposes what is ticked.
  void unpublishingAndPublishing()
  {
    DovApp app;
    openSample(app, withRoadsIntoZoneFilter);
    DovDialogEditor editor(DovApp::dialogParent());
    // First exposes NAME through the editor, so that there is something to lose when the input is
    // unpublished.
    whenInputEditorOpens([](QVEXInputIOView* view) { tick(view->attributeList(), "NAME", true); }, true);
    QVERIFY(editor.editIONode(zoneInput()));
    QCOMPARE(attributeNames(zoneInput()), QStringList{"NAME"});
    const QStringList exposed = dump();

    whenInputEditorOpens(
        [](QVEXInputIOView* view) {
          auto* publish = qobject_cast<QVEXParameterCheckBox*>(view->parameterNamed("PUBLISH"));
          QVERIFY(publish);
          // click() toggles the box and sends its signals as a user's click does. The checks that
          // follow run while the dialog is still open, so the list has to give way to the message
          // before OK.
          publish->checkBox()->click();
          QVERIFY(!view->isPublishChecked());
          QVERIFY(!view->showsAttributeList());
          QCOMPARE(view->unpublishedMessage()->text(),
                   QString("Can not expose attributes when transformer input is not published."));
        },
        true);
    QVERIFY(editor.editIONode(zoneInput()));
    // The exposure above is the first entry, so the unpublishing is number two, at index 1.
    QCOMPARE(history()->count(), 2);
    QCOMPARE(history()->text(1), QString("Edit Transformer Input"));
    QVERIFY(!zoneInput()->published());
    QVERIFY(attributeNames(zoneInput()).isEmpty());
    undoIsExact(exposed);

    // undoIsExact() has just published the input again; the redo returns to the unpublished state
    // that the next step starts from.
    history()->redoLast();
    const QStringList unpublished = dump();
    whenInputEditorOpens(
        [](QVEXInputIOView* view) {
          QVERIFY(!view->showsAttributeList());
          auto* publish = qobject_cast<QVEXParameterCheckBox*>(view->parameterNamed("PUBLISH"));
          publish->checkBox()->click();
          // The list has to come back before anything can be ticked in it.
          QVERIFY(view->showsAttributeList());
          tick(view->attributeList(), "ROAD_ID", true);
        },
        true);
    QVERIFY(editor.editIONode(zoneInput()));
    QVERIFY(zoneInput()->published());
    // NAME, exposed before the input was unpublished, does not return: only what is ticked this
    // time is exposed.
    QCOMPARE(attributeNames(zoneInput()), QStringList{"ROAD_ID"});
    undoIsExact(unpublished);
  }

  // The custom transformer's "Expose External Attribute..." is offered for
  // a custom transformer only; with no use delivering anything it says so
  // instead of opening. An attribute added by hand is listed, ticked and
  // exposed with a parameter named after it.
  void exposeExternalAttributeAndAddByHand()
  {
    DovApp app;
    openSample(app);
    // For the primary document the action exists but stays invisible.
    EditInputIoNodeAction hidden(superDoc()->primaryDocument(), nullptr);
    QVERIFY(!hidden.isVisible());
    EditInputIoNodeAction nothing(zoneFilter(), nullptr);
    QVERIFY(nothing.isVisible());
    QCOMPARE(nothing.text(), QString("&Expose External Attribute..."));
    // Answers the message box that the trigger opens; the record read afterwards holds its text.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    nothing.trigger();
    QCOMPARE(DialogScript::records().last().texts.value(0), QString("No attributes available."));
    QCOMPARE(history()->count(), 0);

    showZoneFilter();
    const QStringList before = dump();
    whenInputEditorOpens(
        [](QVEXInputIOView* view) {
          QVERIFY(view->knownAttributeNames().isEmpty());
          // Cancelled in the attribute dialog: nothing is added.
          DialogScript::push("dialog", false);
          QTest::mouseClick(view->addButton(), Qt::LeftButton);
          QVERIFY(view->knownAttributeNames().isEmpty());
          // A copy of the record, taken before the second click on Add opens another dialog.
          const DialogRecord asked = DialogScript::records().last();
          QCOMPARE(asked.title, QString("Expose Attribute"));
          DialogScript::push("dialog", QVariantMap{{"name", "width"}, {"type", "vex_real64"}});
          QTest::mouseClick(view->addButton(), Qt::LeftButton);
          QCOMPARE(view->knownAttributeNames(), QStringList{"width"});
          QCOMPARE(view->selectedAttributeNames(), QStringList{"width"});
        },
        true);
    doubleClickZoneInput();
    QCOMPARE(history()->count(), 1);
    DovAttribute* width = zoneInput()->featureType()->attribute("width");
    QVERIFY(width);
    QCOMPARE(width->attributeDef().type, QString("vex_real64"));
    // The parameter takes the attribute's name in upper case, "WIDTH", while its prompt keeps the
    // spelling as typed, "width:".
    QCOMPARE(width->value(), QString("$(WIDTH)"));
    GlobalParameterMgr* parameters = zoneFilter()->globalParameterMgr();
    QVERIFY(parameters->getIsParameter("WIDTH"));
    QCOMPARE(parameters->parameterDefinition("WIDTH")->prompt, QString("width:"));
    undoIsExact(before);
  }

  // Publishing a reader's feature types to read opens their own editor:
  // the parameter (renamed in it) and the reader's list are one entry
  // "Create User Parameter"; editing it later by name is one entry "Edit
  // User Parameter: ..." that also turns the list into one that follows
  // the dataset, and undo puts the fixed list back.
  void featureTypesToReadParameter()
  {
    DovApp app;
    openSample(app);
    QVERIFY(roadsReader());
    const QStringList before = dump();
    // Undo and redo of these entries rebuild the documents: every object is
    // looked up afresh.
    auto parameters = [] { return mainDoc()->globalParameterMgr(); };

    // The answer has to be waiting before the action is triggered: "names" picks the feature types
    // and "name" renames the parameter.
    DialogScript::push("featuretypestoread",
                       QVariantMap{{"names", QStringList{"roads"}}, {"name", "ROADS_TO_READ"}});
    CreateUserParameterAction create(mainDoc(), roadsReader(), "FEATURE_TYPES", nullptr);
    create.trigger();
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Create User Parameter"));
    QVERIFY(parameters()->getIsParameter("ROADS_TO_READ"));
    // The reader no longer holds the list itself but a reference to the parameter.
    QCOMPARE(roadsReader()->parameterValue("FEATURE_TYPES", 0), QString("$(ROADS_TO_READ)"));
    // The way back must work too: from the parameter's definition to the reader that uses it.
    QVERIFY(featureTypesParameterDataset(
                parameters(), nullptr, *parameters()->parameterDefinition("ROADS_TO_READ")) == roadsReader());
    undoIsExact(before);

    // Cancel leaves everything alone.
    history()->redoLast();
    const QStringList created = dump();
    DovDialogEditor editor(DovApp::dialogParent());
    // 0 is Cancel, which editUserParameter() reports as false.
    DialogScript::push("featuretypestoread", 0);
    QVERIFY(!editor.editUserParameter(parameters(), "ROADS_TO_READ"));
    QCOMPARE(history()->count(), 1);
    COMPARE_DUMP(dump(), created);

    // Gives no "name", so the parameter remains ROADS_TO_READ, as the entry's text confirms.
    DialogScript::push("featuretypestoread", QVariantMap{{"dynamic", true}, {"prompt", "Roads:"}});
    QVERIFY(editor.editUserParameter(parameters(), "ROADS_TO_READ"));
    QCOMPARE(history()->count(), 2);
    QCOMPARE(history()->text(1), QString("Edit User Parameter: ROADS_TO_READ"));
    QCOMPARE(parameters()->parameterDefinition("ROADS_TO_READ")->prompt, QString("Roads:"));
    QCOMPARE(roadsReader()->featureTypesMode, QString("dynamic"));
    QVERIFY(roadsReader()->autoDynamicList);
    undoIsExact(created);
    // Only the second entry was undone: the parameter is still there, and the reader's mode is
    // back at "static".
    QCOMPARE(roadsReader()->featureTypesMode, QString("static"));
    QVERIFY(!roadsReader()->autoDynamicList);
  }

  void versionPrompt_data()
  {
    // The columns up to "requested" are the prompt's input, the rest its expected state. The new
    // version number is the highest one plus one: 1, 3, 2 gives 4, and no versions at all give 1.
    QTest::addColumn<QList<int>>("versions");
    QTest::addColumn<bool>("allowNew");
    QTest::addColumn<int>("requested");
    QTest::addColumn<int>("newVersion");
    QTest::addColumn<bool>("newChecked");
    QTest::addColumn<bool>("newEnabled");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("message");
    const QString several = "Selected file contains multiple versions of transformer 'Router'.";
    // -1 means that no version was requested. The list keeps the given order, so its first entry,
    // "1", is current although 3 is the highest.
    QTest::newRow("three versions") << QList<int>{1, 3, 2} << true << -1 << 4 << true << true << "1"
                                    << several;
    // With an empty list the current text is empty and reads as number 0, which is the answer once
    // the existing version is chosen.
    QTest::newRow("no versions") << QList<int>{} << true << -1 << 1 << true << true << "" << several;
    // Version 7 is not in the list, so the first entry becomes current. A request still selects
    // the existing versions rather than a new one.
    QTest::newRow("requested, not listed")
        << QList<int>{1, 2} << true << 7 << 3 << false << true << "1"
        << "Selected file contains some versions of transformer 'Router' that are newer than the version you "
           "requested to edit.";
    QTest::newRow("requested")
        << QList<int>{1, 2, 5} << true << 2 << 6 << false << true << "2"
        << "Selected file contains some versions of transformer 'Router' that are newer "
           "than the version you requested to edit.";
    // The next number, 10, is worked out all the same, but its button is disabled and the existing
    // version is preselected.
    QTest::newRow("no new version allowed")
        << QList<int>{4, 9} << false << -1 << 10 << false << false << "4"
        << "Selected file contains some versions of transformer 'Router' created in newer versions of dovel.";
  }

  // The version prompt's choices; switching to a new version disables the
  // list and answers the new number whatever the list shows.
  void versionPrompt()
  {
    QFETCH(QList<int>, versions);
    QFETCH(bool, allowNew);
    QFETCH(int, requested);
    QFETCH(int, newVersion);
    QFETCH(bool, newChecked);
    QFETCH(bool, newEnabled);
    QFETCH(QString, current);
    QFETCH(QString, message);
    DovVersionPrompt prompt("Router", versions, allowNew, requested, nullptr);
    QCOMPARE(prompt.windowTitle(), QString("Select Transformer Version"));
    QCOMPARE(prompt.newVersionNumber(), newVersion);
    QCOMPARE(prompt.versionChoice()->count(), versions.size());
    for (int i = 0; i < versions.size(); ++i)
      QCOMPARE(prompt.versionChoice()->itemText(i), QString::number(versions.at(i)));
    QCOMPARE(prompt.newVersionChoice()->isChecked(), newChecked);
    QCOMPARE(prompt.newVersionChoice()->isEnabled(), newEnabled);
    QCOMPARE(prompt.existingVersionChoice()->isChecked(), !newChecked);
    QCOMPARE(prompt.versionChoice()->isEnabled(), !newChecked);
    QCOMPARE(prompt.versionChoice()->currentText(), current);
    QCOMPARE(prompt.message()->text(), message);
    // Before any click the answer follows the preselected button: the new number, or the version
    // that the list shows.
    QCOMPARE(prompt.selectedVersion(), newChecked ? newVersion : current.toInt());
    prompt.show();
    // Mouse events need a window on screen, so the clicks wait until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    QTest::mouseClick(prompt.existingVersionChoice(), Qt::LeftButton);
    QVERIFY(prompt.versionChoice()->isEnabled());
    QCOMPARE(prompt.selectedVersion(), current.toInt());
    // A disabled button ignores clicks, so this part would fail in the row that allows no new
    // version.
    if (newEnabled) {
      QTest::mouseClick(prompt.newVersionChoice(), Qt::LeftButton);
      QVERIFY(!prompt.versionChoice()->isEnabled());
      QCOMPARE(prompt.selectedVersion(), newVersion);
    }
  }

  // Opening a custom transformer file of two versions asks which one is
  // edited; the one picked is the one read, and Cancel opens nothing.
  void openingSeveralVersionsAsks()
  {
    DovApp app;
    openSample(app);
    const QString path = m_dir.filePath("MyCustom.vxt");
    // QFile::copy() does not overwrite, so a file left at this path is removed first. Its absence
    // is no error, so the result is not checked.
    QFile::remove(path);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "/transformers/MyCustom.vxt", path));
    // Cancels the version prompt. The workspace open before has to stay, which its file name
    // shows.
    DialogScript::push("dialog", 0);
    DovApp::activeDocumentController()->openFile(path, -1);
    QVERIFY(QFileInfo(superDoc()->filePath).fileName() != "MyCustom.vxt");

    DialogAnswer pick;
    pick.kind = "dialog";
    pick.callback = [](QObject* dialog) -> QVariant {
      auto* prompt = qobject_cast<DovVersionPrompt*>(dialog);
      [&] { QVERIFY(prompt); }();
      if (!prompt)
        return 0;
      [&] {
        QCOMPARE(prompt->message()->text(),
                 QString("Selected file contains multiple versions of transformer 'MyCustom'."));
        // Three as the next number means that the highest version in the file is 2.
        QCOMPARE(prompt->newVersionNumber(), 3);
      }();
      // The existing versions have to be chosen first: with the new version selected, the prompt
      // answers its number, 3, whatever the list shows.
      prompt->existingVersionChoice()->click();
      prompt->versionChoice()->setCurrentText("1");
      return 1;
    };
    DialogScript::push(pick);
    DovApp::activeDocumentController()->openFile(path, -1);
    QCOMPARE(QFileInfo(superDoc()->filePath).fileName(), QString("MyCustom.vxt"));
    // The opened document carries the picked version, so the choice reached the reading of the
    // file and did not stop at the prompt.
    QCOMPARE(superDoc()->primaryDocument()->parameterValue("VEX_LINKED_TRANSFORMER_VERSION", 0),
             QString("1"));
  }

  // The creation dialog's remembered defaults: "AttrResolution" follows the
  // attribute reference choice, a saved set is what the next dialog opens
  // with (the proposed title stays), and a damaged saved set reads as the
  // built-in one with one log line.
  void createTransformerDefaults()
  {
    {
      // The braces end this dialog's life before the next one is built, so the second can know the
      // changed choice only from the saved defaults.
      DovCreateTransformerDlg dialog({"Filters"}, "Proposed", nullptr);
      QCOMPARE(dialog.getDefaults().value("AttrResolution"), QString("0"));
      QCOMPARE(dialog.nameField()->text(), QString("Proposed"));
      QVERIFY(dialog.handleWithPublishedParameters());
      dialog.attributeReferencesChoice()->setCurrentIndex(1);
      QCOMPARE(dialog.getDefaults().value("AttrResolution"), QString("1"));
      // Saves the set with the choice at index 1; the dialog itself is never accepted.
      dialog.defaultsButton()->saveAction()->trigger();
    }
    {
      DovCreateTransformerDlg dialog({"Filters"}, "Second", nullptr);
      QCOMPARE(dialog.attributeReferencesChoice()->currentIndex(), 1);
      QCOMPARE(dialog.nameField()->text(), QString("Second"));
      // Acts on the open dialog at once, without a new one being needed.
      dialog.defaultsButton()->resetToBuiltInAction()->trigger();
      QCOMPARE(dialog.attributeReferencesChoice()->currentIndex(), 0);
      // An empty title cannot be accepted.
      dialog.nameField()->clear();
      // A title of one blank has to be refused as well. The result then still reads Rejected, the
      // value a dialog has before it is accepted.
      QTest::keyClicks(dialog.nameField(), " ");
      dialog.accept();
      QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    // Three kinds of damage: text that is not JSON, a number where a string is expected, and a
    // string that is not an index.
    for (const QString& damaged :
         {QString("{not json"), QString(R"({"AttrResolution": 7})"), QString(R"({"AttrResolution": "x"})")}) {
      ui::core::SettingsManager::instance()->setValue(ui::core::kUntracked, "Defaults/CreateTransformer",
                                                      damaged);
      // The first two kinds log a warning; the third falls back without one. An expected message
      // that never arrives fails the test, so it may be announced only where it comes.
      if (!damaged.contains("\"x\""))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Remembered defaults \"CreateTransformer\""));
      // Opening a second dialog checks that the damaged set still reads as the built-in one after
      // the first has dealt with it.
      for (int twice = 0; twice < 2; ++twice) {
        DovCreateTransformerDlg dialog({}, "T", nullptr);
        QCOMPARE(dialog.attributeReferencesChoice()->currentIndex(), 0);
      }
    }
  }

  // The automatic connection's questions on the sample (one writer, three
  // feature types): the writer starts chosen, the feature type to clone
  // must be chosen while "Yes" is ticked, "No" needs none.
  void autoConnectDialog()
  {
    DovApp app;
    openSample(app);
    QVEXAutoConnectDlg dialog(mainDoc(), nullptr);
    QCOMPARE(dialog.windowTitle(), QString("AutoConnect"));
    QCOMPARE(dialog.writerChoice()->count(), 1);
    QVERIFY(!dialog.writerChoice()->currentText().isEmpty());
    // The first entry is blank and stands for nothing chosen yet, which is what makes the first OK
    // below fail.
    QCOMPARE(dialog.cloneChoice()->itemText(0), QString());
    QVERIFY(dialog.cloneChoice()->count() > 2);
    QVERIFY(dialog.cloneYes()->isChecked());
    QVERIFY(dialog.cloneChoice()->isEnabled() && dialog.cloneLabel()->isEnabled());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Once shown it grows in width only.
    QCOMPARE(dialog.maximumHeight(), dialog.height());
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);

    // "Yes" is ticked with the blank entry current, so OK shows a message, the dialog stays open
    // and no writer is reported.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(DialogScript::records().last().title, QString("No Feature Type Selected"));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.writerKeyword().isEmpty());

    // With "No" the clone list and its label are disabled, and the same OK is accepted.
    QTest::mouseClick(dialog.cloneNo(), Qt::LeftButton);
    QVERIFY(!dialog.cloneChoice()->isEnabled() && !dialog.cloneLabel()->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.writerKeyword(), QString("PACKSTORE_1"));
    // No feature type is to be cloned, so the dialog reports null.
    QVERIFY(!dialog.cloneSource());

    // No writer at all: once a feature type is chosen, the writer is missing.
    QVEXAutoConnectDlg none(nullptr, nullptr);
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    // "No" gets past the question about the feature type, so that the check for a writer is
    // reached.
    none.cloneNo()->setChecked(true);
    // Called directly, because this dialog is never shown and so has no window to click in.
    none.onOK();
    QCOMPARE(DialogScript::records().last().title, QString("No Writer Selected"));
    QCOMPARE(none.result(), int(QDialog::Rejected));
  }

  void workspaceSearchDialog_data()
  {
    // "initial" and "answer" carry the prefix, "shown" does not: "**" marks a wildcard search and
    // "''" an advanced one, while an exact search has none.
    QTest::addColumn<QString>("initial");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("answer");
    QTest::newRow("wildcard") << "**s*tcl" << 1 << QString() << "s*tcl"
                              << "**s*tcl";
    // Starts from an empty search, so the answer is built from the typed text and the prefix of
    // mode 2.
    QTest::newRow("advanced") << "" << 2 << "a AND b"
                              << ""
                              << "''a AND b";
    QTest::newRow("exact") << "roads" << 0 << QString() << "roads"
                           << "roads";
    // A start text that is not among the earlier searches is not taken over: the field is blank
    // and the answer empty.
    QTest::newRow("not recent") << "elsewhere" << 0 << QString() << ""
                                << "";
    // Without any text the answer is the prefix by itself, the same form that is left out of the
    // list of earlier searches.
    QTest::newRow("empty wildcard") << "" << 1 << QString() << ""
                                    << "**";
    // A mode other than 1 or 2 is taken as exact, so 7 comes back as 0.
    QTest::newRow("other mode") << "roads" << 7 << QString() << "roads"
                                << "roads";
  }

  // The earlier searches are listed without their prefixes (a prefix alone
  // is left out); the answer carries the mode's prefix.
  void workspaceSearchDialog()
  {
    QFETCH(QString, initial);
    QFETCH(int, mode);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, answer);
    // Of the five earlier searches, "**" and "" leave no text once the prefix is gone and are
    // dropped; the other three keep their order.
    DovWorkspaceSearchDlg dialog(initial, {"**s*tcl", "**", "", "roads", "''x OR y"}, mode, nullptr);
    QCOMPARE(dialog.windowTitle(), QString("Workspace Search"));
    QStringList listed;
    for (int i = 0; i < dialog.textChoice()->count(); ++i)
      listed << dialog.textChoice()->itemText(i);
    QCOMPARE(listed, QStringList({"s*tcl", "roads", "x OR y"}));
    QCOMPARE(dialog.textChoice()->currentText(), shown);
    QCOMPARE(dialog.wildcardChoice()->isChecked(), mode == 1);
    QCOMPARE(dialog.advancedChoice()->isChecked(), mode == 2);
    QCOMPARE(dialog.exactChoice()->isChecked(), mode != 1 && mode != 2);
    // Typing goes to the combo box's line edit; rows without typed text answer with what the field
    // showed at the start.
    if (!typed.isEmpty())
      QTest::keyClicks(dialog.textChoice()->lineEdit(), typed);
    QCOMPARE(dialog.searchText(), answer);
    QCOMPARE(dialog.searchMode(), mode == 1 || mode == 2 ? mode : 0);
  }

  // Export As Custom Transformer under the name of an installed transformer
  // of another kind: the resource conflict dialog resolves it before any
  // file is written; declined, nothing is exported, renamed, the export
  // goes on under the new name.
  void exportNameClashIsResolved()
  {
    DovApp app;
    openSample(app);
    const QStringList before = dump();
    // The cache is static and outlives a single test, so it is emptied to keep an earlier export
    // from influencing this one.
    DovSuperDoc::gCustomTransformerExportCache = {};
    customtransformerexport::sliceMs = 10;
    customtransformerexport::waitSlices = 3;
    platform::seams::Launcher::record(true);
    QStringList launched;
    // Keeps the arguments of the latest launch. An empty list therefore shows that nothing was
    // launched at all.
    platform::seams::Launcher::addAction(
        [&](const platform::seams::LaunchRecord& launch) { launched = launch.arguments; });
    // Scripts the export dialog: finds its name field by object name, enters the name of the
    // installed transformer and accepts.
    auto exportAsLogger = [] {
      DialogAnswer answer;
      answer.kind = "dialog";
      answer.callback = [](QObject* object) -> QVariant {
        if (auto* dialog = qobject_cast<QWidget*>(object))
          if (auto* name = dialog->findChild<QLineEdit*>("transformerName"))
            name->setText("Logger");
        return QVariant(true);
      };
      DialogScript::push(answer);
    };

    exportAsLogger();
    // Two dialogs appear in turn, so this answer comes second: it declines in the conflict dialog.
    DialogScript::push("dialog", false);
    DovFileExportCustomTransformerAction(zoneFilter(), nullptr).onTriggered();
    QVERIFY(launched.isEmpty());
    const DialogRecord conflict = DialogScript::records().last();
    // Makes sure that the last dialog was the conflict dialog and not some other one that happened
    // to be declined.
    QCOMPARE(conflict.extra.value("className").toString(), QString("QVEXResourceConflictDlg"));
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);

    exportAsLogger();
    QString proposed;
    DialogAnswer rename;
    rename.kind = "dialog";
    rename.callback = [&proposed](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QVEXResourceConflictDlg*>(object);
      if (!dialog)
        return false;
      // The checks sit in a lambda returning void, because their macros return without a value. A
      // failed one skips the remaining checks and the new name, but the dialog still gets its
      // answer.
      [&] {
        QVERIFY(dialog->overwriteButton()->isHidden());
        QVERIFY(!dialog->overwriteChosen());
        // The installed name is refused, any other taken.
        dialog->nameField()->setText("Logger");
        QVERIFY(!dialog->okButton()->isEnabled());
        dialog->nameField()->setText("ZoneLogger");
        QVERIFY(dialog->okButton()->isEnabled());
      }();
      // Read while the dialog is open, after the accepted name has been entered.
      proposed = dialog->newName();
      return true;
    };
    DialogScript::push(rename);
    // The second copy never converts here: the user is told.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    DovFileExportCustomTransformerAction(zoneFilter(), nullptr).onTriggered();
    platform::seams::Launcher::record(false);
    QCOMPARE(proposed, QString("ZoneLogger"));
    QVERIFY(!launched.isEmpty());
    // The name is the argument that follows its switch. If the switch were missing, indexOf()
    // would give -1 and the first argument would be compared instead, which is not the name.
    QCOMPARE(launched.at(launched.indexOf("-VXT-TRANSFORMER-NAME") + 1), QString("ZoneLogger"));
    // The new name goes into the exported file's arguments only; the workspace's own custom
    // transformer is not renamed.
    COMPARE_DUMP(dump(), before);
  }

  // "Edit Attribute" with OK on an untouched form: no entry, and the
  // attribute keeps its incoming attribute connection.
  void untouchedAttributeEditRecordsNothing()
  {
    DovApp app;
    openSample(app);
    // A missing node and one of another kind both give null, which the next line catches.
    auto* tester = dynamic_cast<DovTransformerNode*>(mainDoc()->nodeWithID(3));
    QVERIFY(tester);
    DovFeatureType* input = tester->featureType("Input", DovObjProps::InputPort);
    QVERIFY(input && input->attribute("ROAD_ID"));
    // The link has to exist beforehand, or finding it after the edit would prove nothing.
    QVERIFY(mainDoc()->linkWithID(12));
    const QStringList before = dump();
    DovDialogEditor editor(DovApp::dialogParent());
    // An empty map means OK with no field touched.
    DialogScript::push("query", QVariantMap{});
    editor.editAttributeDefinition(input, input->attribute("ROAD_ID")->attributeDef());
    QCOMPARE(DialogScript::records().last().title, QString("Edit Attribute"));
    QCOMPARE(history()->count(), 0);
    QVERIFY(mainDoc()->linkWithID(12));
    COMPARE_DUMP(dump(), before);
  }

  // Edit Attribute, form and developer prompt: which field has the focus,
  // a fixed name that stays, an untouched OK that records only for an
  // attribute waiting for an update, an edit that keeps the attribute's id.
  void attributeDefinitionEdits_data()
  {
    QTest::addColumn<QString>("given"); // "" adds a new attribute
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<bool>("developer");
    // For the form the answer's keys are "NAME" and "VALUE", for the developer prompt "name",
    // "type" and "value". "entries" is the history count expected afterwards, and an empty "value"
    // expects the old one.
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("type"); // "" not checked
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("nameEnabled");
    const int user = DovAttribute::UserSource;
    const int fixed = DovAttribute::FixedNameSource;
    QTest::newRow("new attribute") << "" << user << false << false
                                   << QVariant(QVariantMap{{"NAME", "LANES"}, {"VALUE", "2"}}) << 1 << "LANES"
                                   << "2"
                                   << ""
                                   << "NAME" << true;
    QTest::newRow("value only") << "ROAD_ID" << user << false << false
                                << QVariant(QVariantMap{{"VALUE", "7"}}) << 1 << "ROAD_ID"
                                << "7"
                                << ""
                                << "VALUE" << true;
    // The answer tries to rename the attribute to OTHER. The name has to stay ROAD_ID while the
    // value 8 from the same answer is applied, and the name field is disabled.
    QTest::newRow("fixed name") << "ROAD_ID" << fixed << false << false
                                << QVariant(QVariantMap{{"NAME", "OTHER"}, {"VALUE", "8"}}) << 1 << "ROAD_ID"
                                << "8"
                                << ""
                                << "VALUE" << false;
    QTest::newRow("untouched") << "ROAD_ID" << user << false << false << QVariant(QVariantMap{}) << 0
                               << "ROAD_ID"
                               << ""
                               << ""
                               << "VALUE" << true;
    // The same untouched answer as in the row above, but the waiting update makes OK record one
    // entry although name and value stay.
    QTest::newRow("untouched, update pending")
        << "ROAD_ID" << user << true << false << QVariant(QVariantMap{}) << 1 << "ROAD_ID"
        << ""
        << ""
        << "VALUE" << true;
    // The developer prompt is not a query dialog, so the callback finds no fields: the focus stays
    // "" and the name counts as enabled.
    QTest::newRow("developer prompt")
        << "ROAD_ID" << user << false << true
        << QVariant(QVariantMap{{"name", "ROAD_ID"}, {"type", "vex_int32"}, {"value", "9"}}) << 1 << "ROAD_ID"
        << "9"
        << "vex_int32"
        << "" << true;
    QTest::newRow("developer untouched")
        << "ROAD_ID" << user << false << true << QVariant(true) << 0 << "ROAD_ID"
        << ""
        << ""
        << "" << true;
  }
  void attributeDefinitionEdits()
  {
    QFETCH(QString, given);
    QFETCH(int, source);
    QFETCH(bool, pending);
    QFETCH(bool, developer);
    QFETCH(QVariant, answer);
    QFETCH(int, entries);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, type);
    QFETCH(QString, focus);
    QFETCH(bool, nameEnabled);
    DovApp app;
    openSample(app);
    auto* tester = dynamic_cast<DovTransformerNode*>(mainDoc()->nodeWithID(3));
    QVERIFY(tester);
    DovFeatureType* input = tester->featureType("Input", DovObjProps::InputPort);
    DovAttribute* roadId = input ? input->attribute("ROAD_ID") : nullptr;
    QVERIFY(roadId);
    // Both are set directly on the attribute and not through an edit, so they add no entry to the
    // count checked later.
    roadId->setSourceType(source);
    roadId->setPendingUpdate(pending);
    const DovObjectID id = roadId->id();
    const QString oldValue = roadId->value();
    // The setting lives in a single shared object. It is switched off again right after the edit
    // and before the checks, since a failed check would leave the test with the mode still on.
    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(developer);
    QString focused;
    bool nameField = true;
    DialogAnswer reply;
    reply.kind = developer ? "dialog" : "query";
    reply.value = answer;
    // The callback only looks at the dialog. Its invalid QVariant leaves reply.value as the
    // answer, while `focused` and `nameField` are kept for the checks.
    reply.callback = [&](QObject* object) -> QVariant {
      if (auto* dialog = qobject_cast<QVEXQueryDialog*>(object)) {
        // The focus is on an editor widget inside the parameter's own widget, so the field is
        // found by asking which parameter contains that editor.
        for (const QString& field : {QString("NAME"), QString("VALUE")})
          if (dialog->firstEditor() && dialog->parameterNamed(field)->isAncestorOf(dialog->firstEditor()))
            focused = field;
        nameField = dialog->parameterNamed("NAME")->isEnabled();
      }
      return QVariant();
    };
    DialogScript::push(reply);
    DovDialogEditor editor(DovApp::dialogParent());
    // An empty definition asks for a new attribute; otherwise the existing one's definition is
    // handed in.
    const bool recorded = editor.editAttributeDefinition(
        input, given.isEmpty() ? vxw::AttributeDef() : input->attribute(given)->attributeDef());
    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(false);
    // The scripted answer must have been used: had no dialog opened, the rows that expect no entry
    // could pass unnoticed.
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(recorded, entries > 0);
    QCOMPARE(history()->count(), entries);
    QCOMPARE(focused, focus);
    QCOMPARE(nameField, nameEnabled);
    DovAttribute* after = input->attribute(name);
    QVERIFY(after);
    QCOMPARE(after->value(), value.isEmpty() ? oldValue : value);
    // An edit has to change the attribute in place; a replacement under the same name would have
    // another id.
    if (!given.isEmpty())
      QCOMPARE(after->id(), id);
    if (!type.isEmpty())
      QCOMPARE(after->attributeDef().type, type);
    if (entries > 0) {
      QCOMPARE(history()->text(0), QString("Edit Attribute"));
      history()->undoLast();
      // After the undo a newly added LANES is gone, and ROAD_ID has its value from before the
      // edit.
      QCOMPARE(bool(input->attribute("LANES")), false);
      QCOMPARE(input->attribute("ROAD_ID")->value(), oldValue);
    }
  }

  // A reader whose feature types to read are a list that follows the
  // dataset: the choice is one undoable entry (or nothing on Cancel), never
  // a change behind the history's back.
  void dynamicFeatureTypesToReadThroughHistory()
  {
    DovApp app;
    // Turns the reader's fixed list into one that follows the dataset by replacing its GUI line.
    openSample(app, [](QByteArray text) {
      return text.replace("GUI_LINE=\"GUI OPTIONAL LISTBOX FEATURE_TYPES roads Feature Types to Read:\"",
                          "GUI_LINE=\"GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:\"");
    });
    // Shows that the replacement took place; with the line unchanged the rest would test the fixed
    // list.
    QCOMPARE(roadsReader()->parameterType("FEATURE_TYPES").getType(), QString("LISTBOX_DYNAMIC"));
    // Set before the dump, so that the undo is compared with a state that already contains it.
    roadsReader()->modifiedFeatureTypes = QStringList{"roads", "lanes"};
    const QStringList before = dump();
    DovDialogEditor editor(DovApp::dialogParent());
    DialogScript::push("selection", false);
    // The editor returns true even though the selection is cancelled, so only the history and the
    // dump tell that nothing changed.
    QVERIFY(editor.editDataset(roadsReader(), "FEATURE_TYPES"));
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);

    DialogScript::push("selection", QVariant(QStringList{"lanes"}));
    QVERIFY(editor.editDataset(roadsReader(), "FEATURE_TYPES"));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Feature Types to Read"));
    QCOMPARE(roadsReader()->parameterValue("FEATURE_TYPES", 0), QString("lanes"));
    undoIsExact(before);
  }

  // The navigator's "Inputs" of a custom transformer tab offers "Expose
  // External Attribute..."; what is ticked there is exposed as one entry.
  void exposeFromTheNavigator()
  {
    DovApp app;
    openSample(app, withRoadsIntoZoneFilter);
    showZoneFilter();
    DovNavigatorView* navigator = DovApp::mainWindow()->navigatorView();
    QVERIFY(navigator);
    DovWorkspaceDocumentView* tree = nullptr;
    // The assignment is part of the condition on purpose: the view is fetched again on each retry,
    // until it has a model with at least one row.
    QTRY_VERIFY((tree = navigator->currentView()) && tree->documentModel() &&
                tree->documentModel()->rowCount({}) > 0);
    navigator->flushRefresh();
    DovWorkspaceDocumentModel* model = tree->documentModel();
    QModelIndex inputs;
    // Compares the start of the text, so anything that follows "Inputs" in the row's label does
    // not matter.
    for (int i = 0; i < model->rowCount({}); ++i)
      if (model->index(i, 0, {}).data().toString().startsWith("Inputs"))
        inputs = model->index(i, 0, {});
    QVERIFY(inputs.isValid());
    auto* item = dynamic_cast<DovWorkspaceDocumentInputIONodeItems*>(model->itemFromIndex(inputs));
    QVERIFY(item);
    // The test owns the menu, which has to live until its action has been triggered below.
    std::unique_ptr<QMenu> menu(item->contextMenu());
    QVERIFY(menu);
    QAction* expose = nullptr;
    for (QAction* action : menu->actions())
      if (action->text() == "&Expose External Attribute...")
        expose = action;
    QVERIFY(expose);
    const QStringList before = dump();
    whenInputEditorOpens(
        [](QVEXInputIOView* view) {
          // From the navigator the input's name is not offered for editing: its field is either
          // absent or hidden.
          QVERIFY(!view->parameterNamed("NAME") || !view->parameterNamed("NAME")->isVisible());
          tick(view->attributeList(), "NAME", true);
        },
        true);
    expose->trigger();
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Transformer Input"));
    QCOMPARE(attributeNames(zoneInput()), QStringList{"NAME"});
    undoIsExact(before);
  }

  // Pictures of this program's dialogs, written when VEX_DIALOG_SHOTS names
  // a folder (for looking at the result).
  void dialogPictures()
  {
    const QString folder = qEnvironmentVariable("VEX_DIALOG_SHOTS");
    if (folder.isEmpty())
      QSKIP("VEX_DIALOG_SHOTS not set");
    DovApp app;
    openSample(app, withRoadsIntoZoneFilter);
    // A widget is shown for the picture and hidden again, so one dialog can be taken twice in
    // different states. A failed check leaves this lambda only, and the next picture is still
    // attempted.
    auto shoot = [&folder](QWidget* widget, const QString& name) {
      widget->show();
      QVERIFY(QTest::qWaitForWindowExposed(widget));
      // Exposed does not mean completely painted; the pause lets the remaining events run before
      // the picture is taken.
      QTest::qWait(300);
      QVERIFY(widget->grab().save(QDir(folder).filePath(name + ".png")));
      widget->hide();
    };
    {
      auto* view = new QVEXInputIOView(zoneInput(), true, nullptr);
      tick(view->attributeList(), "ROAD_ID", true);
      QVEXQueryDialog dialog(view, DovApp::mainWindow());
      dialog.setWindowTitle("Edit Transformer Input");
      dialog.resize(520, 460);
      shoot(&dialog, "input-editor");
      // Switches the open view to its unpublished state, so the second picture shows the message
      // in place of the list.
      view->setPublished(false);
      shoot(&dialog, "input-editor-unpublished");
    }
    DovVersionPrompt prompt("MyCustom", {2, 1}, true, -1, DovApp::mainWindow());
    shoot(&prompt, "version-prompt");
    DovCreateTransformerDlg create({"Filters"}, "ZoneSplitter", DovApp::mainWindow());
    shoot(&create, "create-transformer");
    QVEXAutoConnectDlg connect(mainDoc(), DovApp::mainWindow());
    shoot(&connect, "autoconnect");
    DovWorkspaceSearchDlg search("**s*tcl", {"**s*tcl", "roads"}, 1, DovApp::mainWindow());
    shoot(&search, "workspace-search");
    // The last argument forbids overwriting, so the picture shows the form used for an installed
    // transformer, with the taken names given as a list.
    QVEXResourceConflictDlg conflict(
        "Rename Custom Transformer",
        "A transformer named 'Logger' is already installed and cannot be "
        "overwritten.<br><br>Would you like to:",
        " ", "Export the transformer under a new name:", "Don't export the transformer", "Logger",
        {"Logger", "Logger_1"}, DovApp::mainWindow(), false);
    shoot(&conflict, "resource-conflict");
  }
};

QTEST_MAIN(TestMoreDialogs)
#include "tst_moredialogs.moc"
