// The parameter form view over the catalogue's every-GUI-type fixture: the
// field of each type, values typed as a user types them, the rules that
// hide, show and switch fields while the user edits, validation beside the
// fields with OK kept disabled, the query dialog (interactive and scripted)
// and definitions that cannot be read.

#include "queryviewtestcontext.h"
#include "qvexext/qvexenablewhenvalid.h"
#include "qvexext/qvexformatprompt.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterauthenticator.h"
#include "qvexext/qvexparametercheckbox.h"
#include "qvexext/qvexparameterchoice.h"
#include "qvexext/qvexparameterformatprompt.h"
#include "qvexext/qvexparametergroup.h"
#include "qvexext/qvexparameterguilinetable.h"
#include "qvexext/qvexparametermessage.h"
#include "qvexext/qvexparametermultiparam.h"
#include "qvexext/qvexparameterpassword.h"
#include "qvexext/qvexparameterxmlflattenoptions.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvextesterqueryview.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/calls.h"
#include "seams/catalogue.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/validatefields.h"
#include "vexuicore/services.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <memory>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;
using queryviewtest::TestContext;
namespace model = ui::param::model;
namespace def = ui::param::def;

namespace {

// Stands in the stored column of the password rows. It is not the expected text: the test checks
// the "vexsealed:" prefix and decrypts the value, then compares the result with what was typed.
const QString kSealed = QStringLiteral("SEALED");

// Gives an empty list when the catalogue has no such transformer. init() turns that into a clear
// failure, so no test has to check for it.
QStringList fixtureLines()
{
  // The folder is set before the manager is asked, so the lookup runs with the fixture folder in
  // place.
  platform::seams::Catalogue::useFolders(
      {platform::seams::Folders::fixtureRoot() + QStringLiteral("transformers/forms")});
  const TransformerCfg* cfg =
      TransformerMgr::getTransformerMgr()->getTransformer(QStringLiteral("EveryGuiType"));
  return cfg ? cfg->guiLines() : QStringList();
}

// Needs a fresh context, because the user parameter is appended rather than set. The blank in
// "road name" is deliberate: the attribute rows expect it stored as road<space>name. ROAD_WIDTH is
// the one user parameter here, and userParameterButton() relies on that when it compares the
// reserved names.
void fillContext(TestContext& context)
{
  context.attributes = {{QStringLiteral("fid"), QStringLiteral("vex_int32"), {}, {}}};
  context.inputAttributes.insert(QStringLiteral("Input"),
                                 {{QStringLiteral("id"), QStringLiteral("vex_int32"), {}, {}},
                                  {QStringLiteral("road name"), QStringLiteral("vex_char(40)"), {}, {}}});
  def::Parameter width(QStringLiteral("ROAD_WIDTH"), QStringLiteral("Road Width:"), def::kTextKind,
                       def::TextSettings{});
  context.userParameters.parameters << def::ParamHolder(width);
}

// Looks for the entry in three places: the editor itself, the entry inside an editable combo box,
// then the first line edit below the field. The result is null for a combo box that cannot be
// edited, and retype() reports that as a failure.
QLineEdit* firstLineEdit(QVEXParameter* field)
{
  if (auto* edit = qobject_cast<QLineEdit*>(field->editorWidget()))
    return edit;
  if (auto* combo = qobject_cast<QComboBox*>(field->editorWidget()))
    return combo->lineEdit();
  return field->findChild<QLineEdit*>();
}

// Replaces the text of the field's entry as a user does: select all, type.
void retype(QLineEdit* edit, const QString& text)
{
  // A failed check returns from this helper only. The test is marked as failed, but the caller
  // goes on with its next line.
  QVERIFY(edit);
  edit->setFocus();
  edit->selectAll();
  // Backspace removes the selection by itself, so an empty text also works: keyClicks() then types
  // nothing and the entry is left empty. The "empty required field" row depends on this.
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, text);
}

QPushButton* okOf(QVEXQueryDialog& dialog) { return dialog.okButton(); }

// With VEX_QUERYVIEW_SHOTS naming a folder, the dialog is saved there as a
// picture (run under xvfb-run to look at the real rendering).
void saveShotIfAsked(QWidget* dialog, const QString& name)
{
  // Does nothing in a normal run. When the variable is set, the folder must already exist, since
  // save() creates no folders and its result is not looked at here.
  const QString folder = qEnvironmentVariable("VEX_QUERYVIEW_SHOTS");
  if (folder.isEmpty())
    return;
  // Pending layout and show events are handled first, so that the picture has the sizes the dialog
  // settles on.
  QCoreApplication::processEvents();
  dialog->grab().save(folder + "/" + name + ".png");
  // findChild() looks only below the given widget. A dialog therefore gives a second picture of
  // its view's inner widget, while messageReadsNoFile(), which passes the view itself, gets the
  // first picture only.
  if (auto* view = dialog->findChild<QVEXQueryView*>())
    view->widget()->grab().save(folder + "/" + name + "_whole.png");
}

// Puts the records one after another as text. The result is not one valid JSON document; it serves
// to search titles, texts and extra values for a password in a single check.
QString recordsAsJson()
{
  QByteArray all;
  for (const auto& r : DialogScript::records())
    all += QJsonDocument::fromVariant(r.toVariantMap()).toJson();
  return QString::fromUtf8(all);
}

} // namespace

// Qt Test calls init() and cleanup() around each test function, and around each row of those that
// have a _data slot. Context and fixture lines are thus new for each row, while the temporary
// folder is shared by the whole run.
class TestQueryView : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    fillContext(m_context);
    // The context is filled before a form is built, because newForm() joins these lines with that
    // context.
    m_lines = fixtureLines();
    // The size check also catches the empty list of a missing transformer. When init() fails, Qt
    // Test skips the test function, so no test runs against an empty form.
    QVERIFY2(m_lines.size() > 40, "the every-GUI-type fixture is not in the catalogue");
  }
  void cleanup()
  {
    VEX_SEAMS_CHECK();
    // Drops what a test left behind, such as the name for a new user parameter and the recorded
    // creations. It also empties the user parameters that fillContext() appends to; otherwise
    // ROAD_WIDTH would be there twice from the second test on.
    m_context = TestContext();
  }

  void everyTypeFromTypingToPrintedLine_data();
  void everyTypeFromTypingToPrintedLine();
  void activeChoiceOpensItsGroup();
  void conditionalRuleAndActiveGroupActLive();
  void disclosureGroupsOpenAndClose();
  void invalidInputKeepsOkDisabled_data();
  void invalidInputKeepsOkDisabled();
  void cancelLeavesTheFormAlone();
  void scriptedAnswersPassOkValidation();
  void unreadableLinesShowAWarningRow();
  void userParameterButton();
  void ownDialogAndTesterView();
  void messageReadsNoFile_data();
  void messageReadsNoFile();
  void innerFormFieldsKeepWhatIsTyped();

private:
  // The form gets the address of m_context, not a copy, so a test can change the context after
  // building the form and the form works with the change. Tests that open a QVEXQueryDialog keep
  // the form in a unique_ptr; those that hand it to a QVEXQueryView do not delete it themselves.
  model::Form* newForm() { return new model::Form(m_lines, &m_context); }

  TestContext m_context;
  QStringList m_lines;
  // Holds the files that the must-exist rows type in. They are opened for writing, which creates
  // or empties them, so it does not matter whether a file is there from an earlier row.
  QTemporaryDir m_dir;
};

// One row per GUI type: the widget made for it, how a user enters a value,
// the value stored in the form and printed back in the form's lines.
void TestQueryView::everyTypeFromTypingToPrintedLine_data()
{
  // The action selects the branch of the test that plays the user, and a new word here needs a
  // branch there. The input is a QVariant because rows pass texts, row numbers or string lists,
  // and {} where the action needs no input. The last column is the text as the form stores it,
  // with blanks and commas encoded where the type does so.
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("widget");
  QTest::addColumn<QString>("action");
  QTest::addColumn<QVariant>("input");
  QTest::addColumn<QString>("stored");
  // The GUI type becomes the row's tag, so a single type can be run by naming it on the command
  // line after the function name.
  const auto row = [](const char* type, const char* name, const char* widget, const char* action,
                      const QVariant& input, const QString& stored) {
    QTest::newRow(type) << QString(name) << QString(widget) << QString(action) << input << stored;
  };
  row("TEXT", "TITLE", "QVEXParameterText", "type", "Weekly Summary", "Weekly Summary");
  row("STRING", "LABEL", "QVEXParameterText", "type", "side", "side");
  row("TEXT_EDIT_OR_NUM", "AMOUNT", "QVEXParameterText", "type", "42", "42");
  row("LITERAL STRING", "CODE", "QVEXParameterText", "type", "B2", "B2");
  row("PASSWORD", "TOKEN", "QVEXParameterPassword", "password", "tok-8812", kSealed);
  row("PASSWORD_CONFIRM", "SECRET", "QVEXParameterPassword", "password", "sec-4471", kSealed);
  row("CHOICE", "LEVEL", "QVEXParameterChoice", "down", {}, "High");
  // The stored text is compared, not the shown one: a blank inside a value appears as <space>, so
  // this entry is "Version 2" to the user.
  row("CHOICE_ENCODED", "VARIANT", "QVEXParameterChoice", "down", {}, "Version<space>2");
  row("LOOKUP_CHOICE", "PEN", "QVEXParameterChoice", "down", {}, "ExtraThick");
  row("STRING_OR_LOOKUP_CHOICE", "SEPARATOR", "QVEXParameterChoice", "type", "|", "|");
  row("ACTIVECHOICE_LOOKUP", "MODE", "QVEXParameterChoice", "down", {}, "CUSTOM");
  row("INTEGER", "COUNT", "QVEXParameterNumber", "type", "80", "80");
  row("FLOAT", "RATIO", "QVEXParameterNumber", "type", "0.75", "0.75");
  // The numbers are list rows counted from 0. Two rows are toggled and three items are expected,
  // so the field must start with a selection of its own. A plain blank separates the items, which
  // is why the one inside "town halls" has to be encoded.
  row("LISTBOX", "LAYERS", "QVEXParameterListBox", "rows", QVariant(QVariantList{1, 2}),
      "roads rivers town<space>halls");
  row("LISTBOX_DYNAMIC", "FEATURE_TYPES", "QVEXParameterListBox", "none", {}, "");
  row("CHECKBOX", "VERBOSE", "QVEXParameterCheckBox", "click", {}, "YES");
  row("COLOR", "FILL", "QVEXParameterColour", "answer:colour", "0,1,0", "0,1,0");
  // The encoded type stores its commas as <comma>, while the plain COLOR row above keeps 0,1,0 as
  // it is.
  row("COLOR_ENCODED", "STROKE", "QVEXParameterColour", "answer:colour", "1,0,0,0.5",
      "1<comma>0<comma>0<comma>0.5");
  row("RANGE_SLIDER", "OPACITY", "QVEXParameterSlider", "right", {}, "0.51");
  row("DIRNAME", "OUT_DIR", "QVEXParameterFile", "type", "/data/out", "/data/out");
  row("DIRNAME_SRC", "SRC_DIR", "QVEXParameterFile", "answer:directory", "/data/src", "/data/src");
  row("FILENAME", "LOG_FILE", "QVEXParameterFile", "answer:openfile", "/data/run.log", "/data/run.log");
  // EXISTING is a marker, not a value. The test creates an empty file and expects its path
  // instead, since the folder's name is known only at run time.
  row("FILEMUSTEXIST", "IN_FILE", "QVEXParameterFile", "existing", {}, "EXISTING");
  row("ACTIVEGROUP", "FILTER_GRP", "QVEXParameterGroup", "click", {}, "YES");
  row("DISCLOSUREGROUP", "ADVANCED_GRP", "QVEXParameterGroup", "none", {}, "VEX_DISCLOSURE_CLOSED");
  // The group's stored value has two parts joined by a percent sign: whether it is active, then
  // whether it is open. Closing it changes the second part and must leave YES alone.
  row("ACTIVEDISCLOSUREGROUP", "EXTRA_GRP", "QVEXParameterGroup", "disclose", {},
      "YES%VEX_DISCLOSURE_CLOSED");
  row("NAMEDGROUP", "OUTPUT_GRP", "QVEXParameterGroup", "none", {}, "");
  row("GROUP", "__GROUP_1", "QVEXParameterGroup", "none", {}, "");
  row("MESSAGE", "__MESSAGE_1", "QVEXParameterMessage", "none", {}, "");
  row("NAMEDMESSAGE", "NOTE", "QVEXParameterMessage", "none", {}, "");
  row("COORDSYS", "CRS", "QVEXParameterChoice", "type", "EPSG:2056", "EPSG:2056");
  row("ENCODING", "ENC", "QVEXParameterChoice", "down", {}, "UTF-8");
  row("ATTR", "KEY_ATTR", "QVEXParameterChoice", "down2", {}, "road<space>name");
  row("ATTRLIST", "KEEP_ATTRS", "QVEXParameterAttributeList", "answer:selection",
      QVariant(QStringList{"id", "road name"}), "id road<space>name");
  // FIRST is a marker as well. The connection's name comes from the fixture, so the test reads it
  // from the combo box before comparing.
  row("NAMED_DB_CONNECTION", "DB", "QVEXParameterChoice", "down", {}, "FIRST");
  row("NAMED_CONNECTION", "WEB", "QVEXParameterChoice", "none", {}, "");
  // The table's cells are stored in one line separated by blanks. "old name" and "new" therefore
  // become old<space>name new, and a reader can still tell two cells from three.
  row("TABLE", "MAPPING", "QVEXParameterGuiLineTable", "table", QVariant(QStringList{"old name", "new"}),
      "old<space>name new");
  row("TREE", "PATH", "QVEXParameterText", "type", "a/b", "a/b");
}

void TestQueryView::everyTypeFromTypingToPrintedLine()
{
  QFETCH(QString, name);
  QFETCH(QString, widget);
  QFETCH(QString, action);
  QFETCH(QVariant, input);
  QFETCH(QString, stored);
  model::Form* form = newForm();
  QVEXQueryView view(form);
  view.resize(700, 900);
  view.show();
  QVEXParameter* field = view.parameterNamed(name);
  QVERIFY2(field, qPrintable(name));
  // The class name must match exactly, so a subclass would fail. The casts below rely on this
  // check and use their results without looking for null.
  QCOMPARE(QString(field->metaObject()->className()), widget);
  // The spy is attached only after the view is built and shown, so signals sent during
  // construction do not count. Rows with the action "none" need that, as they expect no change at
  // all.
  QSignalSpy changed(&view, &QVEXQueryView::parameterChanged);

  QString expected = stored;
  if (action == "type") {
    retype(firstLineEdit(field), input.toString());
  } else if (action == "password") {
    auto* password = qobject_cast<QVEXParameterPassword*>(field);
    QCOMPARE(password->passwordEdit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(password->passwordEdit(), input.toString());
    // PASSWORD has no confirmation entry, so this is null and one typing is enough. For
    // PASSWORD_CONFIRM the value must still be empty after the first entry, because a half-entered
    // password may not reach the form.
    if (QLineEdit* confirm = password->confirmationEdit()) {
      QCOMPARE(confirm->echoMode(), QLineEdit::Password);
      QVERIFY(form->parameterByName(name)->value().isEmpty()); // nothing until both agree
      QTest::keyClicks(confirm, input.toString());
    }
  } else if (action == "down" || action == "down2") {
    auto* combo = qobject_cast<QVEXParameterChoice*>(field)->comboBox();
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    if (action == "down2")
      QTest::keyClick(combo, Qt::Key_Down);
    // One press of Down from the first entry lands on entry 1, so that entry's data is the
    // expected value. The count is checked first, because itemData(1) would be an invalid variant
    // in a list with a single entry.
    if (expected == "FIRST") {
      QVERIFY(combo->count() > 1); // the fixture's named connections
      expected = combo->itemData(1).toString();
    }
  } else if (action == "rows") {
    auto* list = field->findChild<QListWidget*>();
    for (const QVariant& r : input.toList()) {
      list->setCurrentRow(r.toInt());
      QTest::keyClick(list, Qt::Key_Space);
    }
  } else if (action == "click") {
    // The click goes 4 pixels from the left edge, onto the box. A check box reacts only on its box
    // and label, so a click in the middle of a wide, stretched one could hit empty space and
    // change nothing.
    if (auto* check = qobject_cast<QVEXParameterCheckBox*>(field))
      QTest::mouseClick(check->checkBox(), Qt::LeftButton, {}, QPoint(4, check->checkBox()->height() / 2));
    else
      qobject_cast<QVEXParameterGroup*>(field)->activeCheckBox()->click();
  } else if (action == "disclose") {
    QTest::mouseClick(qobject_cast<QVEXParameterGroup*>(field)->disclosureButton(), Qt::LeftButton);
  } else if (action.startsWith("answer:")) {
    // The answer must be queued before the click, because the dialog opens inside the click and
    // takes its answer there. mid(7) cuts off "answer:", so "answer:colour" queues an answer for
    // "colour".
    DialogScript::push(action.mid(7), input);
    // Fields with a push button are opened through it. The others have tool buttons, and the name
    // pattern keeps the test from pressing a different one, such as the user parameter button.
    if (auto* button = field->findChild<QPushButton*>())
      QTest::mouseClick(button, Qt::LeftButton);
    else
      QTest::mouseClick(field->findChildren<QToolButton*>(QRegularExpression("^(browse|pick)_")).value(0),
                        Qt::LeftButton);
  } else if (action == "right") {
    auto* slider = field->findChild<QSlider*>();
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
  } else if (action == "existing") {
    const QString path = m_dir.filePath("in.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    retype(firstLineEdit(field), path);
    expected = path;
  } else if (action == "table") {
    auto* table = qobject_cast<QVEXParameterGuiLineTable*>(field);
    // The table needs a row before a cell can be edited. The new row is expected at index 0, so
    // the fixture's table must start empty.
    QTest::mouseClick(table->findChild<QToolButton*>("addRow_MAPPING"), Qt::LeftButton);
    const QStringList cells = input.toStringList();
    for (int column = 0; column < cells.size(); ++column) {
      // editItem() opens the cell's editor, which is then fetched through its index, so the text
      // passes through the same delegate as a user's typing. Return commits it.
      table->tableWidget()->editItem(table->tableWidget()->item(0, column));
      auto* editor = qobject_cast<QLineEdit*>(
          table->tableWidget()->indexWidget(table->tableWidget()->model()->index(0, column)));
      QVERIFY(editor);
      QTest::keyClicks(editor, cells[column]);
      QTest::keyClick(editor, Qt::Key_Return);
      // The delegate hands the text over on the next turn of the event loop.
      QTRY_COMPARE(table->tableWidget()->item(0, column)->text(), cells[column]);
    }
  }

  // The tests pass true wherever the name may be that of a group, as in several rows here.
  const model::Parameter* p = form->parameterByName(name, true);
  QVERIFY(p);
  // A sealed value is checked by its prefix and by decrypting it. The plain password may then
  // appear neither in the form's printed lines nor in the log.
  if (expected == kSealed) {
    QVERIFY2(p->value().startsWith("vexsealed:"), qPrintable(p->value()));
    QCOMPARE(ui::core::rsaDecrypt(p->value()), input.toString());
    for (const QString& line : form->toStringList(true))
      QVERIFY(!line.contains(input.toString()));
    for (const auto& entry : QVEXLogManager::instance()->entries())
      QVERIFY(!entry.text.contains(input.toString()));
  } else {
    // The form and the field must agree on the same encoded text. A field that showed the value
    // but did not pass it on, or passed it on unencoded, fails here.
    QCOMPARE(p->storedValue(), expected);
    QCOMPARE(field->value(), expected);
  }
  if (action != "none")
    QVERIFY(!changed.isEmpty());
  else
    QVERIFY(changed.isEmpty());
  // The GUI lines print back unchanged.
  const QStringList printed = form->toStringList(true);
  // Values print back; a plain disclosure group's marker is display state only.
  if (!p->storedValue().isEmpty() && form->toDict(true).contains(name))
    QVERIFY2(printed.contains("DEFAULT_VALUE " + name + " " + p->storedValue()),
             qPrintable(printed.join("\n")));
  // Editing may change DEFAULT_VALUE lines only. Each GUI line of the fixture, not just the one
  // for this row, must come back character for character.
  for (const QString& line : m_lines)
    if (line.startsWith("GUI "))
      QVERIFY2(printed.contains(line), qPrintable(line));
}

// Choosing the active entry shows its group, open; another entry hides it
// again and its fields leave the answer.
void TestQueryView::activeChoiceOpensItsGroup()
{
  model::Form* form = newForm();
  QVEXQueryView view(form);
  view.show();
  QVEXParameterGroup* advanced = view.parameterGroupNamed("ADVANCED_GRP");
  // isHidden() tells whether the group itself was hidden, whereas isVisible() further down also
  // needs the parents on screen. That is why the view is shown first.
  QVERIFY(advanced && advanced->isHidden());
  QVERIFY(!advanced->isOpen());
  // toDict(false) is the answer as the form would give it. DEPTH belongs to the hidden group, so
  // it must be missing here, appear once MODE is CUSTOM, and go again afterwards.
  QVERIFY(!form->toDict(false).contains("DEPTH"));
  QComboBox* mode = qobject_cast<QVEXParameterChoice*>(view.parameterNamed("MODE"))->comboBox();
  mode->setFocus();
  QTest::keyClick(mode, Qt::Key_Down);
  QCOMPARE(form->parameterByName("MODE")->value(), QString("CUSTOM"));
  QVERIFY(advanced->isVisible());
  QVERIFY(advanced->isOpen());
  QVERIFY(view.parameterNamed("DEPTH")->isVisible());
  QVERIFY(form->toDict(false).contains("DEPTH"));
  // Showing the group also opens it, and that is written to the form as its marker, not only to
  // the widget.
  QCOMPARE(form->parameterByName("ADVANCED_GRP", true)->storedValue(), QString("VEX_DISCLOSURE_OPEN"));
  QTest::keyClick(mode, Qt::Key_Up);
  QVERIFY(advanced->isHidden());
  QVERIFY(!form->toDict(false).contains("DEPTH"));
}

// A definition's visibility rule hides and shows a field while the user
// edits the value it tests; an active group switches its members, and a
// switched-off required member does not hold OK back.
void TestQueryView::conditionalRuleAndActiveGroupActLive()
{
  std::unique_ptr<model::Form> original(newForm());
  // GUI lines carry no rules: the rule is part of the definition.
  def::Form definition = original->definition();
  // The pointer leads into the local copy of the definition. Setting the rule there does not touch
  // the form until updateDefinition() hands the copy back, and that happens before the dialog is
  // built on the form.
  def::Parameter* logFile = definition.findParameterDefinition("LOG_FILE");
  def::ConditionalVisibility rule;
  rule.defaultState = def::VisibilityProperty::kHidden;
  // With VERBOSE at YES the clause matches and LOG_FILE is shown. With another value no clause
  // matches and the else state hides it again. The default state is hidden too, so the field is
  // out of sight from the start.
  rule.clauses << def::ConditionalVisibility::Clause{
      ui::condexpr::Equal{ui::condexpr::ParameterName{"VERBOSE"}, ui::condexpr::Literal{"YES"}},
      def::VisibilityProperty::kShown};
  rule.elseState = def::VisibilityProperty::kHidden;
  logFile->condition = rule;
  original->updateDefinition(definition);

  QVEXQueryDialog dialog(original.get(), nullptr);
  dialog.show();
  QVEXParameter* log = dialog.parameterNamed("LOG_FILE");
  // The label is a widget apart from the field. It is checked as well, since a rule that hid only
  // the field would leave its caption standing alone.
  QVERIFY(log->isHidden() && log->label()->isHidden());
  auto* verbose = qobject_cast<QVEXParameterCheckBox*>(dialog.parameterNamed("VERBOSE"));
  verbose->checkBox()->click();
  QVERIFY(log->isVisible() && log->label()->isVisible());
  verbose->checkBox()->click();
  QVERIFY(log->isHidden());

  // The active group: its required member is off, then on and empty.
  QVEXParameter* expression = dialog.parameterNamed("FILTER_EXPR");
  // FILTER_EXPR is required and still empty, yet OK is enabled while its group is off. Switching
  // the group on makes the same empty value count, and OK goes off without a key being typed.
  QVERIFY(!expression->isEnabled());
  QVERIFY(okOf(dialog)->isEnabled());
  dialog.view()->parameterGroupNamed("FILTER_GRP")->activeCheckBox()->click();
  QVERIFY(expression->isEnabled());
  QVERIFY(!okOf(dialog)->isEnabled());
  QVERIFY(expression->messageLabel()->isVisible());
  retype(firstLineEdit(expression), "speed > 30");
  QVERIFY(okOf(dialog)->isEnabled());
  dialog.resize(640, 1000);
  saveShotIfAsked(&dialog, "everyguitype");
  QTest::mouseClick(okOf(dialog), Qt::LeftButton);
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // The values are read from the original form, not from the dialog, to show that accepting
  // carries them over.
  QCOMPARE(original->parameterByName("FILTER_GRP", true)->value(), QString("YES"));
  QCOMPARE(original->parameterByName("FILTER_EXPR")->value(), QString("speed > 30"));
}

// Disclosure groups open and close from their button and from the view;
// the state is the marker of the group's stored value.
void TestQueryView::disclosureGroupsOpenAndClose()
{
  model::Form* form = newForm();
  QVEXQueryView view(form);
  view.show();
  QVEXParameterGroup* extras = view.parameterGroupNamed("EXTRA_GRP");
  QVERIFY(extras->isOpen() && view.parameterNamed("EXTRA_NOTE")->isVisible());
  QTest::mouseClick(extras->disclosureButton(), Qt::LeftButton);
  QVERIFY(!extras->isOpen());
  QVERIFY(!view.parameterNamed("EXTRA_NOTE")->isVisible());
  // The stored value carries the marker, while value() gives only the part before the percent
  // sign. Code that asks whether the group is active gets YES whether it is open or closed.
  QCOMPARE(form->parameterByName("EXTRA_GRP", true)->storedValue(), QString("YES%VEX_DISCLOSURE_CLOSED"));
  QCOMPARE(form->parameterByName("EXTRA_GRP", true)->value(), QString("YES"));
  view.openTopLevelDisclosureGroups();
  QVERIFY(extras->isOpen() && view.parameterNamed("EXTRA_NOTE")->isVisible());
  QCOMPARE(form->parameterByName("EXTRA_GRP", true)->storedValue(), QString("YES%VEX_DISCLOSURE_OPEN"));
  view.closeTopLevelDisclosureGroups();
  QVERIFY(!extras->isOpen());
  // ADVANCED_GRP is hidden at this point because MODE has not been set to CUSTOM. Closing the
  // top-level groups must not leave it open either.
  QCOMPARE(view.parameterGroupNamed("ADVANCED_GRP")->isOpen(), false);
}

void TestQueryView::invalidInputKeepsOkDisabled_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("bad");
  QTest::addColumn<QString>("good");
  QTest::addColumn<QString>("message");
  QTest::newRow("empty required field") << "TITLE"
                                        << ""
                                        << "Report 2"
                                        << "A value is required.";
  // The good value is the marker EXISTING again; the test puts the path of a file it creates in
  // its place.
  QTest::newRow("missing must-exist file") << "IN_FILE"
                                           << "/no/such/input.csv"
                                           << "EXISTING"
                                           << "The file does not exist.";
  // The bar separates the two entries: the part before it goes into the password, the part after
  // it into the confirmation. "abc|abd" differs in the last letter only.
  QTest::newRow("differing confirmation") << "SECRET"
                                          << "abc|abd"
                                          << "abc|abc"
                                          << "The two passwords differ.";
  // The good value is the upper bound itself, so the row also shows that the range includes its
  // ends.
  QTest::newRow("number out of range") << "COUNT"
                                       << "500"
                                       << "100"
                                       << "Enter a value from 0 to 100.";
  // 2.5 lies within 0 to 100, so the refusal must come from the whole-number rule and show that
  // message, not the one about the range.
  QTest::newRow("not a whole number") << "COUNT"
                                      << "2.5"
                                      << "3"
                                      << "Enter a whole number.";
  QTest::newRow("not a number") << "RATIO"
                                << "half"
                                << "0.5"
                                << "Enter a number.";
}

// Each refused value shows its message beside the field and keeps OK
// disabled until the user mends it; OK then writes the value.
void TestQueryView::invalidInputKeepsOkDisabled()
{
  QFETCH(QString, name);
  QFETCH(QString, bad);
  QFETCH(QString, good);
  QFETCH(QString, message);
  // Declared before the dialog, so it is destroyed after it. The dialog works on this form and
  // must not outlive it.
  std::unique_ptr<model::Form> original(newForm());
  QVEXQueryDialog dialog(original.get(), nullptr);
  dialog.show();
  // The form starts out acceptable. Without this check, OK could be disabled for a reason that has
  // nothing to do with the bad value.
  QVERIFY(okOf(dialog)->isEnabled());
  QVEXParameter* field = dialog.parameterNamed(name);
  const auto enter = [&](const QString& text) {
    if (auto* password = qobject_cast<QVEXParameterPassword*>(field)) {
      retype(password->passwordEdit(), text.section('|', 0, 0));
      retype(password->confirmationEdit(), text.section('|', 1, 1));
    } else {
      retype(firstLineEdit(field), text);
    }
  };
  // The field checks only that the file exists, so an empty one will do. The marker is replaced
  // here because the path is compared again at the end.
  if (good == "EXISTING") {
    good = m_dir.filePath("exists.csv");
    QFile file(good);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  enter(bad);
  QVERIFY(!okOf(dialog)->isEnabled());
  QVERIFY(field->messageLabel()->isVisible());
  QCOMPARE(field->messageLabel()->text(), message);
  QVERIFY(field->isAncestorOf(field->messageLabel())); // beside the field, not elsewhere
  // The dialog's own line must end with the same message; it may have other text in front, such as
  // the name of the field.
  QVERIFY(dialog.findChild<QLabel*>("problem")->text().endsWith(message));
  // Clicking the disabled button must have no effect: the dialog stays open and the bad value does
  // not reach the form.
  QTest::mouseClick(okOf(dialog), Qt::LeftButton);
  QVERIFY(dialog.isVisible());
  enter(good);
  QVERIFY(okOf(dialog)->isEnabled());
  QVERIFY(!field->messageLabel()->isVisible());
  QTest::mouseClick(okOf(dialog), Qt::LeftButton);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  const QString written = original->parameterByName(name)->value();
  // The written password is sealed and cannot be compared as text, so it is decrypted first. The
  // other rows are stored as they were typed.
  if (name == "SECRET")
    QCOMPARE(ui::core::rsaDecrypt(written), QString("abc"));
  else
    QCOMPARE(written, good);
}

// Cancel after edits: the caller's form is untouched and heard nothing.
void TestQueryView::cancelLeavesTheFormAlone()
{
  std::unique_ptr<model::Form> original(newForm());
  const QHash<QString, QString> before = original->toDict(true);
  // The spy listens to the caller's form from before the dialog exists. A dialog that wrote each
  // edit and took it back on Cancel would restore the values, but it would still be caught here.
  QSignalSpy heard(original.get(), &model::Form::parameterValueChanged);
  QVEXQueryDialog dialog(original.get(), nullptr);
  dialog.show();
  retype(firstLineEdit(dialog.parameterNamed("TITLE")), "Changed");
  QTest::mouseClick(dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QCOMPARE(original->toDict(true), before);
  QVERIFY(heard.isEmpty());
}

// Scripted answers are typed into the fields and must pass OK's checks: a
// refused answer is recorded with the fields' messages and answers 0 with
// the form untouched. No password appears in a record or the log.
void TestQueryView::scriptedAnswersPassOkValidation()
{
  std::unique_ptr<model::Form> original(newForm());
  const QHash<QString, QString> before = original->toDict(true);
  {
    QVEXQueryDialog dialog(original.get(), nullptr);
    dialog.setWindowTitle("Every Type");
    // Two answers are given and only COUNT is out of range. TOKEN is fine by itself, but the
    // answer is refused as a whole, so neither may reach the form.
    DialogScript::push("query", QVariantMap{{"COUNT", "500"}, {"TOKEN", "hunter-22"}});
    QCOMPARE(dialog.exec(), 0);
  }
  QCOMPARE(original->toDict(true), before);
  const auto records = DialogScript::records();
  // A refused answer leaves two records: the query as it was opened, then the refusal with its
  // messages. They are compared by position.
  QCOMPARE(records.size(), 2);
  QCOMPARE(records[0].kind, QString("query"));
  QCOMPARE(records[0].title, QString("Every Type"));
  QVERIFY(records[0].extra.value("editors").toStringList().contains("COUNT"));
  // DEPTH has no editor on screen until MODE is CUSTOM, so it must not be listed as one a user
  // could fill in.
  QVERIFY(!records[0].extra.value("editors").toStringList().contains("DEPTH")); // hidden
  QVERIFY(!records[0].extra.value("values").toMap().contains("TOKEN"));
  QCOMPARE(records[1].kind, QString("queryrefused"));
  QCOMPARE(records[1].texts, QStringList{"COUNT: Enter a value from 0 to 100."});

  {
    QVEXQueryDialog dialog(original.get(), nullptr);
    // DEPTH can be answered only because the same answer sets MODE to CUSTOM, which shows its
    // group. A QVariantMap is sorted by key, so DEPTH comes before MODE in it, and both must still
    // be taken.
    DialogScript::push(
        "query", QVariantMap{{"COUNT", "50"}, {"TOKEN", "hunter-22"}, {"MODE", "CUSTOM"}, {"DEPTH", "4"}});
    QCOMPARE(dialog.exec(), 1);
  }
  QCOMPARE(original->parameterByName("COUNT")->value(), QString("50"));
  QCOMPARE(original->parameterByName("DEPTH")->value(), QString("4"));
  QCOMPARE(ui::core::rsaDecrypt(original->parameterByName("TOKEN")->value()), QString("hunter-22"));
  QVERIFY(!recordsAsJson().contains("hunter-22"));
  for (const auto& entry : QVEXLogManager::instance()->entries())
    QVERIFY(!entry.text.contains("hunter-22"));
  // A plain accept without values accepts what the fields hold.
  QVEXQueryDialog again(original.get(), nullptr);
  // The answer is a plain number here, not a map of values. The form already holds the values
  // accepted above, and they must pass OK's checks a second time.
  DialogScript::push("query", 1);
  QCOMPARE(again.exec(), 1);
}

// A line the form cannot read and a type this build does not know: the
// dialog still opens, a warning row names both (logged once), the unknown
// type is edited as text and the unread parameter keeps its value.
void TestQueryView::unreadableLinesShowAWarningRow()
{
  // The quote before 10 is never closed, which makes the line unreadable. Its DEFAULT_VALUE line
  // is sound, so 15 must survive although no field is built from the definition.
  const QString broken = "GUI INTEGER SPEED \"10%20 Speed:";
  const QString unknown = "GUI FANCYDIAL ANGLE Angle:";
  const QStringList lines{
      "GUI TEXT GOOD Good:",   "DEFAULT_VALUE GOOD fine", broken, "DEFAULT_VALUE SPEED 15", unknown,
      "DEFAULT_VALUE ANGLE 30"};
  model::Form original(lines, &m_context);
  // The log is shared and may hold earlier entries, so only those added from this point on are
  // counted.
  const int logged = QVEXLogManager::instance()->entries().size();
  // The dialog is opened twice on the same form. Both times the warning row must be there, but the
  // log may gain only one entry for each problem.
  for (int open = 0; open < 2; ++open) {
    QVEXQueryDialog dialog(&original, nullptr);
    dialog.show();
    QLabel* warning = dialog.view()->warningRow();
    QVERIFY(warning && warning->isVisible());
    QCOMPARE(dialog.view()->definitionProblems(), (QStringList{broken, unknown}));
    // The row shows its text as markup, so the quote in the broken line appears as an entity.
    // Searching for the raw line would find nothing.
    QVERIFY(warning->text().contains(broken.toHtmlEscaped()));
    QVERIFY(warning->text().contains(unknown.toHtmlEscaped()));
    saveShotIfAsked(&dialog, "warningrow");
    QVEXParameter* angle = dialog.parameterNamed("ANGLE");
    QCOMPARE(QString(angle->metaObject()->className()), QString("QVEXParameterText"));
    retype(firstLineEdit(angle), "45");
    QVERIFY(okOf(dialog)->isEnabled());
    QTest::mouseClick(okOf(dialog), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QHash<QString, QString> values, notes;
    // Asked after accepting: SPEED has no readable definition, yet its value is still part of what
    // the view answers.
    dialog.view()->queryValues(false, values, notes);
    QCOMPARE(values.value("SPEED"), QString("15"));
  }
  QCOMPARE(original.parameterByName("ANGLE")->value(), QString("45"));
  QCOMPARE(original.defaultMacroValues().value("SPEED"), QString("15"));
  QStringList newEntries;
  const auto entries = QVEXLogManager::instance()->entries();
  for (int i = logged; i < entries.size(); ++i)
    newEntries << entries[i].text;
  QCOMPARE(newEntries.filter("SPEED").size(), 1);
  QCOMPARE(newEntries.filter("FANCYDIAL").size(), 1);
}

// Fields that take references offer the workspace's user parameters as
// "$(NAME)" and create a new one through the context; a literal field
// offers neither.
void TestQueryView::userParameterButton()
{
  model::Form* form = newForm();
  QVEXQueryView view(form);
  view.show();
  QVERIFY(!view.parameterNamed("CODE")->userParameterButton());
  QToolButton* button = view.parameterNamed("TITLE")->userParameterButton();
  QVERIFY(button);
  QMenu* menu = view.parameterNamed("TITLE")->userParameterMenu();
  // The signal a menu sends just before it opens is sent by hand. The entries are looked up after
  // it, so no popup has to appear on the screen.
  emit menu->aboutToShow();
  QAction* pick = menu->findChild<QAction*>("reference_ROAD_WIDTH");
  QVERIFY(pick);
  pick->trigger();
  QCOMPARE(form->parameterByName("TITLE")->value(), QString("$(ROAD_WIDTH)"));
  QCOMPARE(firstLineEdit(view.parameterNamed("TITLE"))->text(), QString("$(ROAD_WIDTH)"));

  // The user cancels the creation: nothing changes.
  QLineEdit* count = firstLineEdit(view.parameterNamed("COUNT"));
  QMenu* countMenu = view.parameterNamed("COUNT")->userParameterMenu();
  emit countMenu->aboutToShow();
  // The name in the context is still empty, so createUserParameter() returns false, as it does
  // when a user cancels. The field must keep its 5.
  countMenu->findChild<QAction*>("createUserParameter")->trigger();
  QCOMPARE(count->text(), QString("5"));
  m_context.nameForNewUserParameter = "MAX_COUNT";
  emit countMenu->aboutToShow();
  countMenu->findChild<QAction*>("createUserParameter")->trigger();
  QCOMPARE(m_context.createdUserParameters, QStringList{"MAX_COUNT"});
  // The context stores the names of the latest call only. ROAD_WIDTH is passed as reserved so that
  // a new user parameter cannot take a name already in use.
  QCOMPARE(m_context.reservedNamesSeen, QStringList{"ROAD_WIDTH"});
  QCOMPARE(form->parameterByName("COUNT")->value(), QString("$(MAX_COUNT)"));
  QVERIFY(view.parameterNamed("COUNT")->isValid()); // a reference is checked where it is resolved
}

// A field with a dialog of its own runs it alone; the breakpoint tester's
// form holds only its own values.
void TestQueryView::ownDialogAndTesterView()
{
  model::Form* form = newForm();
  QVEXQueryView view(form);
  QVERIFY(!view.parameterNamed("TITLE")->offersOwnDialog());
  QVEXParameter* log = view.parameterNamed("LOG_FILE");
  QVERIFY(log->offersOwnDialog());
  // An answer has to be waiting before runOwnDialog() is called. A path makes it return true and
  // stores the path; the empty answer further down stands for Cancel, returns false and leaves the
  // earlier path in place.
  DialogScript::push("openfile", "/data/other.log");
  QVERIFY(log->runOwnDialog(nullptr));
  QCOMPARE(form->parameterByName("LOG_FILE")->value(), QString("/data/other.log"));
  // The third text in the record is the file filter, in the form Qt's file dialogs take, with two
  // semicolons between the entries.
  QCOMPARE(DialogScript::records().last().texts.value(2), QString("Log Files(*.log);;All Files(*)"));
  DialogScript::push("openfile", "");
  QVERIFY(!log->runOwnDialog(nullptr));
  QCOMPARE(form->parameterByName("LOG_FILE")->value(), QString("/data/other.log"));
  auto* message = qobject_cast<QVEXParameterMessage*>(view.parameterNamed("NOTE"));
  message->updateMessage("<b>Changed</b>");
  QCOMPARE(message->message(), QString("<b>Changed</b>"));

  QCOMPARE(QVEXTesterQueryView::defaultTesterOperatorSet().size(), 13);
  QCOMPARE(QVEXTesterQueryView::defaultGuiLines(QVEXTesterQueryView::defaultTesterOperatorSet()),
           (QStringList{"GUI NAMEDGROUP CONDITION BOOL_OP%TEST_CLAUSE Condition",
                        "GUI LOOKUP_CHOICE BOOL_OP \"AND\",AND%\"OR\",OR Logic:",
                        "GUI OPTIONAL TEXT TEST_CLAUSE Test Clauses:", "DEFAULT_MACRO BOOL_OP OR"}));
  // The tester needs no form from outside. OR is selected at the start because of the
  // DEFAULT_MACRO line in its default lines.
  QVEXTesterQueryView tester;
  auto* logic = qobject_cast<QVEXParameterChoice*>(tester.parameterNamed("BOOL_OP"));
  QCOMPARE(logic->comboBox()->currentText(), QString("OR"));
  // HITCOUNT is not a field of the tester's form. It must be passed over when the values are set
  // and must not turn up when they are read back, so the whole hash is compared.
  tester.setQueryValues({{"BOOL_OP", "AND"}, {"TEST_CLAUSE", "speed > 3"}, {"HITCOUNT", "4"}});
  QCOMPARE(logic->comboBox()->currentText(), QString("AND"));
  QHash<QString, QString> values, notes;
  tester.queryValues(true, values, notes);
  QCOMPARE(values, (QHash<QString, QString>{{"BOOL_OP", "AND"}, {"TEST_CLAUSE", "speed > 3"}}));
}

// A definition's message is rich text: it shows as written, but a picture
// or background it names on disk is never read; a picture of its own (a
// data address) still shows.
void TestQueryView::messageReadsNoFile_data()
{
  QTest::addColumn<QString>("markup");
  QTest::addColumn<int>("least"); // height of the label at least, from the picture that may show
  // Static, because the rows run after this function has returned. A local folder would be deleted
  // by then, and the test would pass merely because there was no picture to read.
  static QTemporaryDir dir;
  const QString picture = dir.filePath("tall.png");
  // The height is the measure: drawn at its 600 pixels, this picture would push the label over the
  // limit of 400 that the test sets.
  QImage tall(8, 600, QImage::Format_ARGB32);
  tall.fill(Qt::red);
  QVERIFY(tall.save(picture));
  QImage own(8, 40, QImage::Format_ARGB32);
  own.fill(Qt::blue);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  own.save(&buffer, "PNG");
  QTest::newRow("file address") << QString("<b>Check</b> <img src=\"file://%1\">").arg(picture) << 0;
  // This row has no quotes round the path, stands on a second line and asks for a height of 600
  // itself. The label must stay low in spite of that attribute.
  QTest::newRow("plain path, second line") << QString("Check\n<img src=%1 height=600>").arg(picture) << 0;
  QTest::newRow("table background")
      << QString("<table background=\"%1\" height=10><tr><td>Check</td></tr></table>").arg(picture) << 0;
  QTest::newRow("own picture")
      << QString("Check <img src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(png.toBase64()))
      << 40;
}

void TestQueryView::messageReadsNoFile()
{
  QFETCH(QString, markup);
  QFETCH(int, least);
  auto* form = new model::Form(QStringList{"GUI NAMEDMESSAGE NOTE " + markup}, &m_context);
  QVEXQueryView view(form);
  view.resize(500, 300);
  view.show();
  QVERIFY(QTest::qWaitForWindowExposed(&view));
  auto* message = qobject_cast<QVEXParameterMessage*>(view.parameterNamed("NOTE"));
  QVERIFY(message);
  QLabel* label = message->findChild<QLabel*>("message_text_NOTE");
  QVERIFY(label);
  QVERIFY2(label->text().contains("Check"), qPrintable(label->text()));
  // The field still reports the markup exactly as the definition gave it. Only what is passed to
  // the label differs, so printing the form loses nothing.
  QCOMPARE(message->message(), markup);
  // What the label is given names no file for it to read.
  QVERIFY2(!label->text().contains("tall.png"), qPrintable(label->text()));
  // The lower limit proves that the embedded picture of 40 pixels is drawn, the upper one that the
  // picture of 600 is not. A row with 0 has no lower limit to speak of.
  const int height = label->sizeHint().height();
  QVERIFY2(height >= least && height < 400, qPrintable(QString::number(height)));
  saveShotIfAsked(&view, QString("message-%1").arg(QTest::currentDataTag()).replace(' ', '_'));
}

// Fields made of a form of their own: what is typed into the inner fields
// (and accepted in a format prompt's settings box) is the parameter's
// value, and the saved form shows it again in a new view.
void TestQueryView::innerFormFieldsKeepWhatIsTyped()
{
  // The inner form's lines are packed into one outer line: a blank inside them is written as
  // <space>, and a percent sign separates them. The first line therefore defines two text fields,
  // A and B.
  const QStringList lines = {
      "GUI MULTIPARAMETER MP GUI<space>TEXT<space>A<space>A:%GUI<space>TEXT<space>B<space>B: Options:",
      "GUI AUTHENTICATOR AU BASIC%TOKEN Authentication:",
      "GUI XML_FLATTEN_OPTIONS XF XML Flattening:",
      "GUI TEXT FORMAT Format:",
      "DEFAULT_VALUE FORMAT CSV",
      "GUI READERPROMPT RP FORMAT%DATASET Reader:"};
  auto* form = new model::Form(lines);
  auto view = std::make_unique<QVEXQueryView>(form);
  view->show();
  QVERIFY(QTest::qWaitForWindowExposed(view.get()));

  auto* multi = qobject_cast<QVEXParameterMultiParam*>(view->parameterNamed("MP"));
  QVERIFY(multi);
  // An inner field that needs a value keeps the field, and the form, invalid.
  QVERIFY(!multi->isValid());
  // Validity has to climb from the inner field to the outer one and on to the view's validator. If
  // it stopped on the way, the form could be accepted with A and B empty.
  QVERIFY(!view->validator()->isValid());
  QTest::keyClicks(multi->innerView()->findChild<QLineEdit*>("A"), "one");
  // The text has blanks and a comma on purpose. If the packed value did not encode such
  // characters, it would come apart in the wrong places when read back.
  QTest::keyClicks(multi->innerView()->findChild<QLineEdit*>("B"), "two words, one comma");
  QVERIFY(multi->isValid());
  auto* authenticator = qobject_cast<QVEXParameterAuthenticator*>(view->parameterNamed("AU"));
  QVERIFY(authenticator);
  QVEXParameter* token = authenticator->innerView()->parameterNamed("AUTH_TOKEN");
  QVERIFY(token->isHidden()); // BASIC asks for a user, not a token
  auto* method =
      qobject_cast<QVEXParameterChoice*>(authenticator->innerView()->parameterNamed("AUTH_METHOD"));
  method->comboBox()->setCurrentIndex(method->comboBox()->findText("TOKEN"));
  QVERIFY(!token->isHidden());
  QTest::keyClicks(authenticator->innerView()->findChild<QLineEdit*>("AUTH_TOKEN"), "t0k");
  auto* flattening = qobject_cast<QVEXParameterXmlFlattenOptions*>(view->parameterNamed("XF"));
  QVERIFY(flattening);
  auto* flatten = flattening->innerView()->findChild<QCheckBox*>("XML_FLATTEN");
  QTest::mouseClick(flatten, Qt::LeftButton, {}, QPoint(8, flatten->height() / 2)); // on its box
  auto* prompt = qobject_cast<QVEXParameterFormatPrompt*>(view->parameterNamed("RP"));
  QVERIFY(prompt);
  // The prompt takes its format from the FORMAT parameter named in its line, whose default is CSV.
  // The settings box opened below is therefore the one for CSV.
  QCOMPARE(prompt->formatPrompt()->format(), QStringLiteral("CSV"));
  // Queued before the click, as the settings box opens inside it and takes this answer.
  DialogScript::push("query", QVariantHash{{"CSV_SEPARATOR", "TAB"}});
  QTest::mouseClick(prompt->formatPrompt()->settingsButton(), Qt::LeftButton);

  // A field with an inner form keeps its values packed into a single text. This splits it into
  // names and values, so each can be compared without fixing the order or the encoding.
  auto valuesOf = [](const model::Form& f, const QString& name) {
    return QVEXParameterInnerForm::splitValues(f.parameterByName(name)->value());
  };
  QCOMPARE(valuesOf(*form, "MP").value("B"), QStringLiteral("two words, one comma"));
  QCOMPARE(valuesOf(*form, "AU").value("AUTH_METHOD"), QStringLiteral("TOKEN"));
  QCOMPARE(valuesOf(*form, "AU").value("AUTH_TOKEN"), QStringLiteral("t0k"));
  // The click switched the box off, so it must have been on at the start.
  QCOMPARE(valuesOf(*form, "XF").value("XML_FLATTEN"), QStringLiteral("NO"));
  QCOMPARE(valuesOf(*form, "RP").value("CSV_SEPARATOR"), QStringLiteral("TAB"));

  // Saved and read again.
  auto* reloaded = new model::Form(form->toStringList(true));
  // Here the packed texts are compared whole, which also catches a change in encoding or order
  // that splitting the values would hide.
  for (const char* name : {"MP", "AU", "XF", "RP"})
    QCOMPARE(reloaded->parameterByName(name)->value(), form->parameterByName(name)->value());
  QVEXQueryView again(reloaded);
  auto* multiAgain = qobject_cast<QVEXParameterMultiParam*>(again.parameterNamed("MP"));
  QCOMPARE(multiAgain->innerView()->findChild<QLineEdit*>("B")->text(),
           QStringLiteral("two words, one comma"));
  auto* flatteningAgain = qobject_cast<QVEXParameterXmlFlattenOptions*>(again.parameterNamed("XF"));
  QVERIFY(!flatteningAgain->innerView()->findChild<QCheckBox*>("XML_FLATTEN")->isChecked());
  auto* promptAgain = qobject_cast<QVEXParameterFormatPrompt*>(again.parameterNamed("RP"));
  // The settings are read from the query behind the box without opening it, so no scripted answer
  // is needed.
  QCOMPARE(promptAgain->formatPrompt()->settingsBoxQuery()->parameterByName("CSV_SEPARATOR")->value(),
           QStringLiteral("TAB"));
}

// Creates the application object that widgets need before it runs the tests. The include below
// brings in the meta-object code, which must be compiled here because the class is declared in
// this source file.
QTEST_MAIN(TestQueryView)
#include "tst_queryview.moc"
