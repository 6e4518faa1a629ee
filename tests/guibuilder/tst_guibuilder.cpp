// The parameter GUI builder driven as a user drives it: adding every GUI
// type from the Add menu, renaming (a taken name is refused), moving into
// and out of groups, cut and paste between two builders, delete, and undo
// and redo of each back to the exact definition; the undo stack itself; the
// definition editor's round trip of every type's configuration; the user
// parameter definition dialog and the preview dialog answered by script.

#include "qvexext/qvexapplicationoperation.h"
#include "qvexext/qvexapplicationoperationstack.h"
#include "qvexext/qvexconditionalvisibilitypanel.h"
#include "qvexext/qvexguibuildercallback.h"
#include "qvexext/qvexguibuildercontroller.h"
#include "qvexext/qvexguibuildertestdlg.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterdefinitioneditor.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexuserparamdefinitiondlg.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "ui/param/def/form.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/userparametermime.h"
#include "ui/param/model/validatefields.h"
#include "vexuicore/services.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace def = ui::param::def;
namespace model = ui::param::model;
using platform::seams::DialogScript;

namespace {

// The owner as the user parameter manager is: its stack, parameters used
// elsewhere, and preview values made defaults directly on the form.
class TestCallback : public QVEXGuiBuilderCallback
{
public:
  // Answers from the inUse set, which stays empty unless a test fills it, so by default no
  // parameter counts as used elsewhere.
  bool isParameterInUse(const QString& name) const override { return inUse.contains(name); }
  QString ownerTitle() const override { return QStringLiteral("sample.vxw"); }
  // Walks the names of the edited form and writes their values as defaults straight into the form
  // behind the designed pointer. No operation is pushed here, so undoing the change is the
  // business of whoever calls this.
  void previewDefaultsEdited(model::Form** designed, const model::Form* preview,
                             const model::Form* edited) override
  {
    // The edited form supplies both the names and the values, while the preview form is asked only
    // whether the user could see the parameter.
    for (const QString& name : edited->parameterNames()) {
      const model::Parameter* shown = preview->parameterByName(name, false);
      if (!shown || shown->hidden() || shown->hiddenForAnyReason())
        continue;
      (*designed)->setDefaultValue(name, edited->parameterByName(name, false)->value());
    }
  }
  // Hands out the address of a member, so the pointer is valid only while this callback object
  // exists.
  QVEXApplicationOperationStack* operationStack() override { return &stack; }

  // Held by value and public, so a test can undo, redo and read count and index directly instead
  // of going through the controller.
  QVEXApplicationOperationStack stack;
  // Names for which a delete has to ask first; deleteAsksForParametersInUse puts C here.
  QSet<QString> inUse;
};

// The builder's panes in a window, as the user parameter manager lays them out.
struct Builder
{
  // Puts the controller's two panes side by side in a splitter. The controller gets the address of
  // the callback member and the window, so the struct has to stay where it was built.
  Builder()
  {
    window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("builderWindow"));
    controller = new QVEXGuiBuilderController(nullptr, &callback, window.get(), QStringLiteral("manager"));
    auto* layout = new QHBoxLayout(window.get());
    auto* splitter = new QSplitter(window.get());
    splitter->addWidget(controller->previewPane());
    splitter->addWidget(controller->configurationPane());
    layout->addWidget(splitter);
    window->resize(1100, 700);
    // The window must be shown: isVisible is false for a child of a hidden window, and the tests
    // rely on it for the name message and on real mouse clicks in the tree.
    window->show();
  }

  // Parses the lines into original and gives that form to the controller. The tests compare the
  // controller's form with original after an undo, so original has to keep the loaded state.
  void load(const QStringList& lines, const QString& select = {})
  {
    original = model::Form::definitionFromLines(lines);
    controller->setForm(&original, select);
  }

  // Searches recursively, so a group member such as B is found as well as a top level entry.
  // Returns the first match, or null when the tree has no entry of that name.
  QTreeWidgetItem* item(const QString& name) const
  {
    const auto found = controller->parameterTree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
  }

  // Clicks the middle of the entry's row as a user would, with Control held to extend the
  // selection. A failed QVERIFY2 leaves this helper only: the test is marked failed, but its next
  // lines still run.
  void click(const QString& name, Qt::KeyboardModifiers modifiers = {}) const
  {
    QTreeWidget* tree = controller->parameterTree();
    QTreeWidgetItem* it = item(name);
    QVERIFY2(it, qPrintable(name));
    // Scrolling first brings the row into the viewport and opens collapsed parents; without it the
    // rectangle below could be empty or outside the visible area and the click would miss.
    tree->scrollToItem(it);
    // visualItemRect is in viewport coordinates, so the click goes to the viewport and not to the
    // tree widget itself.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(it).center());
  }

  // Finds an editor child by object name and type. The result is null when either does not match,
  // for example when a line edit is asked for under the name of a label.
  template <typename T>
  T* field(const char* name) const
  {
    return controller->definitionEditor()->findChild<T*>(QLatin1String(name));
  }

  // Types text into an editor field and finishes the edit with Return.
  void type(const char* fieldName, const QString& text) const
  {
    auto* edit = field<QLineEdit>(fieldName);
    QVERIFY2(edit, fieldName);
    edit->setFocus();
    // The typed text replaces the selection. An empty text would leave the old one standing,
    // because keyClicks then sends no key at all.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // Declared before the window on purpose of order: members are destroyed in reverse, so the
  // window and the panes in it go first, while the callback and its stack still exist.
  TestCallback callback;
  std::unique_ptr<QWidget> window;
  // Plain pointer that this struct does not delete; the controller was given the window when it
  // was built.
  QVEXGuiBuilderController* controller = nullptr;
  // The form as loaded, the yardstick for every check that an undo restored the exact definition.
  def::Form original;
};

// The form as text: parameters in order, group members in brackets.
QString structure(const QList<def::ParamHolder>& list)
{
  // Builds the text recursively. The form of kGroupedForm gives "A,G[B,C],D", and a group X
  // without members gives "X[]", so an empty group can be told from a plain parameter.
  QStringList parts;
  for (const def::ParamHolder& h : list) {
    QString part = h.parameter().name;
    if (h.parameter().settings.index() == def::kGroupKind)
      part += QLatin1Char('[') + structure(h.parameter().groupMembers()) + QLatin1Char(']');
    parts << part;
  }
  return parts.join(QLatin1Char(','));
}

// Every definition line of the form, depth first, with its default line.
QStringList lines(const def::Form& form)
{
  // The result can be fed back to definitionFromLines, which is how the tests check that an edited
  // form reads back as the same form.
  QStringList out;
  // A std::function and not auto, because the lambda calls itself and so needs a name with a
  // complete type inside its own body.
  std::function<void(const QList<def::ParamHolder>&)> add = [&](const QList<def::ParamHolder>& list) {
    for (const def::ParamHolder& h : list) {
      // toGuiLine(true) returns a default and its GUI line as one text with a newline between
      // them. Splitting gives one entry per line: D of kGroupedForm becomes "DEFAULT_VALUE D 42"
      // followed by "GUI INTEGER D 0%100 Delta:".
      out << h.parameter().toGuiLine(true).split(QLatin1Char('\n'));
      // Members follow directly after their group's own line, the same order in which kGroupedForm
      // lists G, B and C.
      add(h.parameter().groupMembers());
    }
  };
  add(form.parameters);
  return out;
}

// The form most tests start from, read as A, G[B,C], D. The group line names its members as B%C
// and their own lines come after it; the default of D stands before the GUI line of D.
const QStringList kGroupedForm = {
    QStringLiteral("GUI TEXT A Alpha:"),  QStringLiteral("GUI NAMEDGROUP G B%C Group G"),
    QStringLiteral("GUI TEXT B Beta:"),   QStringLiteral("GUI TEXT C Gamma:"),
    QStringLiteral("DEFAULT_VALUE D 42"), QStringLiteral("GUI INTEGER D 0%100 Delta:"),
};

// Records its calls in a shared log, so the test can check which of prepare, redo and undo the
// stack called and in what order.
class Operation : public QVEXApplicationOperation
{
public:
  // Keeps a reference to the log, so the log has to outlive the operation. In operationStack it is
  // declared before the stack and therefore destroyed after it.
  Operation(QStringList& log, const QString& name) : log_(log), name_(name) {}
  void prepare() override { log_ << "prepare " + name_; }
  void redo() override { log_ << "redo " + name_; }
  void undo() override { log_ << "undo " + name_; }

private:
  QStringList& log_;
  QString name_;
};

} // namespace

// QtTest runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows for the slot of the same name without that ending.
class TestGuiBuilder : public QObject
{
  Q_OBJECT
private slots:
  // QtTest calls init and cleanup around each data row, not once per test function, so both macros
  // run again for every GUI type and every move.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void operationStack();
  void addEachGuiType_data();
  void addEachGuiType();
  void renameToTakenNameIsRefused();
  void renameFollowsReferencesAndUndoes();
  void unfinishedEditAppliesOnSelectionChange();
  void moves_data();
  void moves();
  void movesByTreeClicks();
  void cutAndPasteBetweenBuilders();
  void unreadableClipboardPastesNothing();
  void deleteAsksForParametersInUse();
  void createdDeploymentParameter();
  void editorRoundTripsEveryType_data();
  void editorRoundTripsEveryType();
  void editorEditsConfiguration_data();
  void editorEditsConfiguration();
  void editorEditsCondition();
  void passwordDefaultIsSealed();
  void editorStylingIsRecorded();
  void commitRefusesInvalidName();
  void previewValuesBecomeDefaults();
  void previewRefusesInvalidAnswer();
  void userParamDefinitionDialog();
  void screenshot();
};

void TestGuiBuilder::operationStack()
{
  QStringList log;
  QVEXApplicationOperationStack stack;
  QSignalSpy changed(&stack, &QVEXApplicationOperationStack::stackChanged);
  // Both overloads are used, one with a unique_ptr and one with a plain pointer. Either way the
  // stack runs the operation at once, prepare before redo.
  stack.doOperation(std::make_unique<Operation>(log, "a"));
  stack.doOperation(new Operation(log, "b"));
  QCOMPARE(log, QStringList({"prepare a", "redo a", "prepare b", "redo b"}));
  QCOMPARE(stack.count(), 2);
  QCOMPARE(stack.index(), 2);
  QVERIFY(stack.canUndo());
  QVERIFY(!stack.canRedo());

  stack.undo();
  stack.undo();
  stack.undo(); // nothing left to undo
  // The third undo finds the index already at 0 and leaves it there; the log check below shows
  // that it called no operation.
  QCOMPARE(stack.index(), 0);
  QVERIFY(stack.canRedo());
  stack.redo(); // prepare is not called again
  // The first four entries were checked above. What follows must be two undos and one redo, with
  // no "prepare a" between them.
  QCOMPARE(log.mid(4), QStringList({"undo b", "undo a", "redo a"}));

  // A new operation drops the one that could have been redone.
  stack.doOperation(std::make_unique<Operation>(log, "c"));
  // Before this call the stack held a as done and b as redoable. c takes the place of b, so the
  // count stays 2 and the index goes from 1 to 2.
  QCOMPARE(stack.count(), 2);
  QCOMPARE(stack.index(), 2);
  stack.undo();
  QCOMPARE(log.last(), QStringLiteral("undo c"));
  // One signal for each step that changed something: two operations, two undos, one redo, the new
  // operation and its undo make 7.
  QCOMPARE(changed.count(), 2 + 2 + 1 + 1 + 1); // the refused undo emits nothing

  stack.clear();
  QCOMPARE(stack.count(), 0);
  QCOMPARE(stack.index(), 0);
  QVERIFY(!stack.canUndo() && !stack.canRedo());
  // The 7 signals so far and one for clear.
  QCOMPARE(changed.count(), 8);
}

void TestGuiBuilder::addEachGuiType_data()
{
  QTest::addColumn<QString>("type");
  QTest::addColumn<bool>("group");
  // Rows come from the list of known types, so a type added there is tested without touching this
  // function.
  for (const QString& type : def::guitype::Type::knownTypes()) {
    const int code = def::guitype::Type::typeCodeOf(type);
    // A type counts as a group when its code lies between kGroup and kActiveDisclosureGroup, both
    // included. This depends on the group codes being contiguous; the flag decides the expected
    // structure and which lookup the preview needs.
    QTest::newRow(qPrintable(type)) << type
                                    << (code >= def::guitype::Type::kGroup &&
                                        code <= def::guitype::Type::kActiveDisclosureGroup);
  }
}

void TestGuiBuilder::addEachGuiType()
{
  QFETCH(QString, type);
  QFETCH(bool, group);
  Builder b;
  b.load(kGroupedForm);
  // A is selected so that the place of the new parameter is known: directly after A and before G.
  b.click(QStringLiteral("A"));
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("A"));

  QMenu menu;
  b.controller->populateAddMenu(&menu);
  int entries = 0;
  // Separators are not counted, so the number of entries can be compared with the number of known
  // types.
  for (QAction* action : menu.actions())
    entries += action->isSeparator() ? 0 : 1;
  QCOMPARE(entries, def::guitype::Type::knownTypes().size());
  // The action is found by object name, "add_" and the type, for example add_TEXT, so the check
  // does not depend on the text the menu shows.
  QAction* add = menu.findChild<QAction*>(QStringLiteral("add_") + type);
  QVERIFY(add);
  QSignalSpy changed(b.controller, &QVEXGuiBuilderController::parametersChanged);
  add->trigger();

  // The controller chooses the new name itself and selects the new parameter, so the primary
  // selection tells the test what it is called.
  const QString name = b.controller->primarySelection();
  QVERIFY(!name.isEmpty() && name != QStringLiteral("A"));
  QCOMPARE(b.callback.stack.count(), 1);
  QCOMPARE(changed.count(), 1);
  const def::Parameter* added = b.controller->form()->findParameterDefinition(name);
  QVERIFY(added);
  QCOMPARE(added->guiType->getType(), type);
  // A new group shows up with empty brackets: the selected A is not drawn into it, and the form
  // reads A, the new group, G[B,C], D.
  const QString expected = QStringLiteral("A,%1,G[B,C],D").arg(group ? name + "[]" : name);
  QCOMPARE(structure(b.controller->form()->parameters), expected);
  // The new line reads back as the same definition.
  const def::Form reread = model::Form::definitionFromLines(lines(*b.controller->form()));
  QCOMPARE(lines(reread), lines(*b.controller->form()));
  // The editor shows it, and the preview has its field.
  QCOMPARE(b.controller->definitionEditor()->originalDefinition().name, name);
  // The preview keeps groups and parameters behind separate lookups, so the type decides which one
  // has to find the new name.
  if (group)
    QVERIFY(b.controller->previewView()->parameterGroupNamed(name));
  else
    QVERIFY(b.controller->previewView()->parameterNamed(name));

  b.callback.stack.undo();
  // Compared as text first, because a difference in the lines is readable in the test output; the
  // comparison of the forms below then covers what the lines do not show.
  QCOMPARE(lines(*b.controller->form()), lines(b.original));
  QVERIFY(*b.controller->form() == b.original);
  // Undo also brings back the selection from before the edit, and not merely the form.
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("A"));
  b.callback.stack.redo();
  QCOMPARE(structure(b.controller->form()->parameters), expected);
}

void TestGuiBuilder::renameToTakenNameIsRefused()
{
  Builder b;
  b.load(kGroupedForm);
  // C sits inside the group while the names tried below, A and D, are at the top level, so names
  // must be unique across the whole form and not just within a group.
  b.click(QStringLiteral("C"));
  auto* nameEdit = b.field<QLineEdit>("nameEdit");
  auto* message = b.field<QLabel>("nameMessage");
  QCOMPARE(nameEdit->text(), QStringLiteral("C"));

  // The message stands beside the field while the name is taken.
  nameEdit->setFocus();
  nameEdit->selectAll();
  // Typed without Return: the field already holds the taken name, but the edit is not finished and
  // the form is still unchanged.
  QTest::keyClicks(nameEdit, QStringLiteral("A"));
  QVERIFY(message->isVisible());
  QVERIFY(message->text().contains(QStringLiteral("'A'")));
  QVERIFY(!b.controller->validator()->isValid());

  // Finishing the edit is refused with a message before anything changes.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Ok));
  // The scripted answer has to be pushed before this key, because the message box opens while the
  // Return is still being handled.
  QTest::keyClick(nameEdit, Qt::Key_Return);
  const auto records = DialogScript::records();
  QCOMPARE(records.size(), 1);
  QCOMPARE(records.first().kind, QStringLiteral("messagebox"));
  QVERIFY(records.first().texts.join(' ').contains(QStringLiteral("already used")));
  QCOMPARE(b.callback.stack.count(), 0);
  QVERIFY(*b.controller->form() == b.original);
  // The refused text is replaced by the old name, which is also why the validator reports valid
  // again below.
  QCOMPARE(nameEdit->text(), QStringLiteral("C"));
  QVERIFY(b.controller->renameMap().isEmpty());
  QVERIFY(b.controller->validator()->isValid());
  const QStringList names = b.controller->form()->parameterNames();
  for (const QString& name : names)
    QVERIFY2(!name.contains('{'), qPrintable(name)); // no temporary name is left anywhere

  // Leaving the field for another parameter refuses the name the same way.
  nameEdit->setFocus();
  nameEdit->selectAll();
  QTest::keyClicks(nameEdit, QStringLiteral("D"));
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Ok));
  // No Return this time: clicking A finishes the edit of C. The name D is refused, but the
  // selection still moves on to A.
  b.click(QStringLiteral("A"));
  // The records add up over the test: one message from the Return and one from the click.
  QCOMPARE(DialogScript::records().size(), 2);
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("A"));
  QCOMPARE(b.callback.stack.count(), 0);
  QVERIFY(*b.controller->form() == b.original);
}

// B is referred to in three other places here: the member list of G, the condition of D and the
// default of A. One rename has to update all of them as one edit.
void TestGuiBuilder::renameFollowsReferencesAndUndoes()
{
  Builder b;
  b.load(kGroupedForm);
  // D is shown only while B reads "x".
  {
    // Built on a copy and then stored back as original, so the comparison after the undos includes
    // the condition and the default added here.
    def::Form withCondition = b.original;
    def::ConditionalVisibility condition;
    condition.clauses << def::ConditionalVisibility::Clause{
        ui::condexpr::Equal{ui::condexpr::ParameterName{"B"}, ui::condexpr::Literal{"x"}},
        def::VisibilityProperty::kShown};
    // The state that applies when no clause matches, so D is hidden for any B other than "x".
    condition.elseState = def::VisibilityProperty::kHidden;
    withCondition.findParameterDefinition("D")->condition = condition;
    withCondition.findParameterDefinition("A")->defaultValue = QVariant(QStringLiteral("$(B)/out"));
    b.original = withCondition;
    b.controller->setForm(&b.original);
  }
  b.click(QStringLiteral("B"));
  b.type("nameEdit", QStringLiteral("BETA"));
  QCOMPARE(b.callback.stack.count(), 1);
  QCOMPARE(structure(b.controller->form()->parameters), QStringLiteral("A,G[BETA,C],D"));
  // The map leads from the name the form was loaded with to the current one. It is what an owner
  // needs to follow the rename elsewhere.
  QCOMPARE(b.controller->renameMap(), (QHash<QString, QString>{{"B", "BETA"}}));
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("BETA"));
  const auto& clause = b.controller->form()->findParameterDefinition("D")->condition->clauses.first();
  QCOMPARE(ui::condexpr::referencedParameters(clause.condition), QStringList{"BETA"});
  // toGuiLine(false) leaves out the default line; the member list on the group's own line has to
  // read BETA%C.
  QVERIFY(b.controller->form()->findParameterDefinition("G")->toGuiLine(false).contains("BETA%C"));
  QCOMPARE(b.controller->form()->findParameterDefinition("A")->defaultValue->toString(),
           QStringLiteral("$(BETA)/out"));

  // Renaming again keeps the first name as the key.
  b.type("nameEdit", QStringLiteral("B2"));
  // After B, BETA, B2 the map holds B to B2 and no entry for BETA, since BETA existed only between
  // two edits.
  QCOMPARE(b.controller->renameMap(), (QHash<QString, QString>{{"B", "B2"}}));

  // The two renames are two edits, so each undo takes the map back one step: first to B and BETA,
  // then to empty.
  b.callback.stack.undo();
  QCOMPARE(b.controller->renameMap(), (QHash<QString, QString>{{"B", "BETA"}}));
  b.callback.stack.undo();
  QVERIFY(b.controller->renameMap().isEmpty());
  QCOMPARE(lines(*b.controller->form()), lines(b.original));
  QVERIFY(*b.controller->form() == b.original);
  // The editor's field follows undo and redo as well; otherwise the next finished edit could write
  // a stale name back.
  QCOMPARE(b.field<QLineEdit>("nameEdit")->text(), QStringLiteral("B"));
  b.callback.stack.redo();
  QCOMPARE(b.controller->renameMap(), (QHash<QString, QString>{{"B", "BETA"}}));
  QCOMPARE(b.field<QLineEdit>("nameEdit")->text(), QStringLiteral("BETA"));
}

void TestGuiBuilder::unfinishedEditAppliesOnSelectionChange()
{
  Builder b;
  b.load(kGroupedForm);
  b.click(QStringLiteral("A"));
  auto* prompt = b.field<QLineEdit>("promptEdit");
  prompt->setFocus();
  prompt->selectAll();
  // No Return follows, so at this point the new prompt exists only in the field.
  QTest::keyClicks(prompt, QStringLiteral("First:"));
  b.click(QStringLiteral("C"));
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("C"));
  QCOMPARE(b.controller->form()->findParameterDefinition("A")->prompt, QStringLiteral("First:"));
  // The prompt change is one edit, and the change of selection adds none.
  QCOMPARE(b.callback.stack.count(), 1);
  // The same line edit is reused for the newly selected parameter, so it now shows the prompt of
  // C.
  QCOMPARE(prompt->text(), QStringLiteral("Gamma:"));
  b.callback.stack.undo();
  QVERIFY(*b.controller->form() == b.original);
  // C was selected when undo was called; the selection goes back to A because that is where the
  // undone edit was made.
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("A"));
  QCOMPARE(prompt->text(), QStringLiteral("Alpha:"));
}

void TestGuiBuilder::moves_data()
{
  // Each row gives the names to select, the bit mask of moves that must be offered, the one move
  // to make and the structure expected afterwards. In the first row A moves down from before
  // G[B,C] and becomes its first member, giving G[A,B,C],D.
  QTest::addColumn<QStringList>("selection");
  QTest::addColumn<int>("allowed");
  QTest::addColumn<int>("move");
  QTest::addColumn<QString>("result");
  const int up = QVEXApplicationOperation::Up, down = QVEXApplicationOperation::Down,
            top = QVEXApplicationOperation::Top, bottom = QVEXApplicationOperation::Bottom;
  // Form: A, G[B, C], D.
  QTest::newRow("first down into group") << QStringList{"A"} << (down | bottom) << down << "G[A,B,C],D";
  // Bottom means the end of the form here: A goes past the group and past D without entering G.
  QTest::newRow("first to bottom") << QStringList{"A"} << (down | bottom) << bottom << "G[B,C],D,A";
  // The mirror image of the first row: moving up from directly below a group enters it as its last
  // member.
  QTest::newRow("last up into group") << QStringList{"D"} << (up | top) << up << "A,G[B,C,D]";
  QTest::newRow("last to top") << QStringList{"D"} << (up | top) << top << "D,A,G[B,C]";
  QTest::newRow("first member up out of group")
      << QStringList{"B"} << (up | down | bottom) << up << "A,B,G[C],D";
  // Inside a group, Down swaps B with its neighbour C, and the group keeps both.
  QTest::newRow("first member down") << QStringList{"B"} << (up | down | bottom) << down << "A,G[C,B],D";
  QTest::newRow("last member down out of group")
      << QStringList{"C"} << (up | down | top) << down << "A,G[B],C,D";
  // Top is relative to the member's own group: C goes to the head of G, not to the head of the
  // form.
  QTest::newRow("last member to top of group")
      << QStringList{"C"} << (up | down | top) << top << "A,G[C,B],D";
  // A group moves as a block with its members.
  QTest::newRow("group up") << QStringList{"G"} << (up | down | top | bottom) << up << "G[B,C],A,D";
  QTest::newRow("group down") << QStringList{"G"} << (up | down | top | bottom) << down << "A,D,G[B,C]";
  // A and D are selected with G between them. Although A is already first, Up is allowed because
  // it closes the gap: D moves up to stand next to A.
  QTest::newRow("gap closes up") << QStringList{"A", "D"} << (up | down | top | bottom) << up << "A,D,G[B,C]";
  // The names are given in reverse, but the result keeps them in form order, A before D.
  QTest::newRow("gap closes down") << QStringList{"D", "A"} << (up | down | top | bottom) << down
                                   << "G[B,C],A,D";
  // B is already inside the selected G, so it is not moved separately and stays in its group.
  QTest::newRow("member goes with its group")
      << QStringList{"G", "B"} << (up | down | top | bottom) << top << "G[B,C],A,D";
  // A is at the top level and B inside G, so the mask is 0 and the requested Up has to leave the
  // form as it was.
  QTest::newRow("different levels do not move") << QStringList{"A", "B"} << 0 << up << "A,G[B,C],D";
}

void TestGuiBuilder::moves()
{
  QFETCH(QStringList, selection);
  QFETCH(int, move);
  Builder b;
  b.load(kGroupedForm);
  b.controller->selectParameters(selection);
  QTEST(b.controller->allowedSelectionMoves(), "allowed");
  // Called even when the mask does not allow the move, which is how the last row shows that the
  // controller itself refuses it.
  b.controller->onMoveSelectedParameters(move);
  QTEST(structure(b.controller->form()->parameters), "result");
  QFETCH(int, allowed);
  // An allowed move is one edit; a refused one none.
  QCOMPARE(b.callback.stack.count(), (allowed & move) ? 1 : 0);
  // Group lines list their members as moved, and read back the same way.
  const def::Form reread = model::Form::definitionFromLines(lines(*b.controller->form()));
  // A GUI group line names its members, so this fails if a move changed the tree but left the old
  // list on the group's line.
  QCOMPARE(structure(reread.parameters), structure(b.controller->form()->parameters));
  // For the refused row the stack is empty and undo does nothing, so the checks below hold for
  // every row.
  b.callback.stack.undo();
  QCOMPARE(lines(*b.controller->form()), lines(b.original));
  QVERIFY(*b.controller->form() == b.original);
}

void TestGuiBuilder::movesByTreeClicks()
{
  Builder b;
  b.load(kGroupedForm);
  QSignalSpy selection(b.controller, &QVEXGuiBuilderController::selectionChanged);
  QSignalSpy primary(b.controller, &QVEXGuiBuilderController::primarySelectionChanged);
  b.click(QStringLiteral("A"));
  b.click(QStringLiteral("D"), Qt::ControlModifier);
  QCOMPARE(b.controller->selectedParameters(), QStringList({"A", "D"}));
  // The entry clicked last becomes the primary selection, even though A comes first in the form.
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("D"));
  // A lower bound for the selection signal, while the primary selection must change exactly twice,
  // once per click.
  QVERIFY(selection.count() >= 2);
  QCOMPARE(primary.count(), 2);
  b.controller->onMoveSelectedParameters(QVEXApplicationOperation::Top);
  // A is already at the top, so Top brings D up beside it and pushes the group down.
  QCOMPARE(structure(b.controller->form()->parameters), QStringLiteral("A,D,G[B,C]"));
  QCOMPARE(b.controller->selectedParameters(), QStringList({"A", "D"}));

  // Collapsing the group from a member selects the group.
  b.click(QStringLiteral("C"));
  // The toggle state reads 0 while the group around the selection is open, 1 once it is collapsed,
  // and 2 further down, where A belongs to no group.
  QCOMPARE(b.controller->getGroupToggleState(), 0);
  b.controller->toggleGroupOpenState();
  QCOMPARE(b.controller->getGroupToggleState(), 1);
  // C can no longer be seen in the collapsed tree, so the selection moves to the group that hides
  // it.
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("G"));
  QVERIFY(!b.item("G")->isExpanded());
  b.controller->toggleGroupOpenState();
  QVERIFY(b.item("G")->isExpanded());
  b.click(QStringLiteral("A"));
  QCOMPARE(b.controller->getGroupToggleState(), 2);
  b.controller->deselectAll();
  QVERIFY(b.controller->selectedParameters().isEmpty());
  QCOMPARE(b.controller->allowedSelectionMoves(), 0);
  QCOMPARE(b.callback.stack.count(), 1); // selection and opening groups are no edits
}

void TestGuiBuilder::cutAndPasteBetweenBuilders()
{
  // Two builders with separate callbacks and stacks, so the clipboard is the link between them and
  // each has its own undo history.
  Builder first;
  first.load(kGroupedForm);
  Builder second;
  second.load({QStringLiteral("GUI TEXT D Another D:"), QStringLiteral("GUI TEXT E Epsilon:")});

  first.click(QStringLiteral("G"));
  first.click(QStringLiteral("D"), Qt::ControlModifier);
  // The selection is the group and D. B and C go along as members of G, which leaves A alone in
  // the form.
  first.controller->onCutSelectedParameters();
  QVERIFY(model::userparametermime::mimeDataContainsParameters(QApplication::clipboard()->mimeData()));
  QVERIFY(QVEXGuiBuilderController::canPaste());
  QCOMPARE(structure(first.controller->form()->parameters), QStringLiteral("A"));
  QCOMPARE(first.callback.stack.count(), 1);

  // Pasted after the selection; a taken name gets a free one.
  second.click(QStringLiteral("D"));
  second.controller->onPasteParameters();
  // G, B and C are free in the second form and keep their names. D is taken there, so the pasted
  // one becomes D_2, and E stays behind the pasted parameters.
  QCOMPARE(structure(second.controller->form()->parameters), QStringLiteral("D,G[B,C],D_2,E"));
  QCOMPARE(second.controller->selectedParameters(), QStringList({"G", "D_2"}));
  const def::Parameter* pasted = second.controller->form()->findParameterDefinition("D_2");
  // The new name has to appear in both lines: a default line still naming D would belong to the D
  // that was there before.
  QCOMPARE(pasted->toGuiLine(true), QStringLiteral("DEFAULT_VALUE D_2 42\nGUI INTEGER D_2 0%100 Delta:"));
  QCOMPARE(second.controller->form()->findParameterDefinition("B")->prompt, QStringLiteral("Beta:"));
  QCOMPARE(second.callback.stack.count(), 1);
  // Pasted parameters are new: they are not renames.
  QVERIFY(second.controller->renameMap().isEmpty());

  // Undoing the paste and undoing the cut are independent edits on two stacks, and each brings
  // back its own form exactly.
  second.callback.stack.undo();
  QCOMPARE(lines(*second.controller->form()), lines(second.original));
  first.callback.stack.undo();
  QCOMPARE(lines(*first.controller->form()), lines(first.original));
  QVERIFY(*first.controller->form() == first.original);
}

void TestGuiBuilder::unreadableClipboardPastesNothing()
{
  Builder b;
  b.load(kGroupedForm);
  auto* mime = new QMimeData;
  // The format is the one the builder accepts but the content cannot be read, so canPaste has to
  // look at the data and not just at the format.
  mime->setData(QString::fromLatin1(model::userparametermime::kMimeTypeV3), "{ not json");
  // The clipboard takes ownership of the mime data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(mime);
  QVERIFY(!QVEXGuiBuilderController::canPaste());
  b.click(QStringLiteral("A"));
  // Called although canPaste is false: pasting has to cope by itself and push no edit.
  b.controller->onPasteParameters();
  QCOMPARE(b.callback.stack.count(), 0);
  QVERIFY(*b.controller->form() == b.original);
}

void TestGuiBuilder::deleteAsksForParametersInUse()
{
  Builder b;
  b.load(kGroupedForm);
  b.callback.inUse = {QStringLiteral("C")};

  // Deleting the group deletes its members; C is in use: the user says No.
  b.click(QStringLiteral("G"));
  // The value false stands for the answer No; the script must be filled before the delete asks.
  DialogScript::push(QStringLiteral("messagebox"), false);
  b.controller->onDeleteSelectedParameters();
  QCOMPARE(DialogScript::records().size(), 1);
  QVERIFY(DialogScript::records().first().texts.join(' ').contains(QStringLiteral("C")));
  QCOMPARE(b.callback.stack.count(), 0);
  QVERIFY(*b.controller->form() == b.original);

  DialogScript::push(QStringLiteral("messagebox"), true);
  b.controller->onDeleteSelectedParameters();
  QCOMPARE(structure(b.controller->form()->parameters), QStringLiteral("A,D"));
  // After the delete the next remaining entry is selected, here D, which followed the group.
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("D"));
  QCOMPARE(b.callback.stack.count(), 1);

  // A parameter nobody uses goes without a question.
  b.controller->onDeleteSelectedParameters();
  QCOMPARE(structure(b.controller->form()->parameters), QStringLiteral("A"));
  // D was the last entry, so with nothing after it the selection falls back to the one before.
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("A"));

  b.callback.stack.undo();
  b.callback.stack.undo();
  QCOMPARE(lines(*b.controller->form()), lines(b.original));
  QVERIFY(*b.controller->form() == b.original);
  // Two undos lead back to the state before the first delete, including its selection, the group
  // G.
  QCOMPARE(b.controller->primarySelection(), QStringLiteral("G"));
  b.callback.stack.redo();
  // One redo repeats the first delete alone, so D is still there.
  QCOMPARE(structure(b.controller->form()->parameters), QStringLiteral("A,D"));
}

void TestGuiBuilder::createdDeploymentParameter()
{
  Builder b;
  b.load(kGroupedForm);
  b.click(QStringLiteral("A"));
  // The user names a new deployment parameter; the default refers to it.
  platform::seams::DialogAnswer named;
  // The answer is for the dialog that asks for the name. The callback fills that dialog in before
  // the value true is taken as accepting it.
  named.kind = QStringLiteral("dialog");
  named.value = true;
  named.callback = [](QObject* dialog) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("deploymentNameEdit"));
    QTest::keyClicks(edit, QStringLiteral("SERVER_URL"));
    return QVariant();
  };
  DialogScript::push(named);
  auto* menu = b.field<QMenu>("deploymentMenu");
  // The menu is not popped up in the test, so aboutToShow is emitted by hand; the actions looked
  // up next are the ones present after that signal.
  emit menu->aboutToShow();
  menu->findChild<QAction*>(QStringLiteral("newDeploymentParameter"))->trigger();
  QCOMPARE(b.callback.stack.count(), 1);
  // The new name and the default that refers to it belong to one edit, as the count of 1 above and
  // the single undo at the end show.
  QCOMPARE(b.controller->createdDeploymentParameters(), QSet<QString>{"SERVER_URL"});
  QCOMPARE(b.controller->form()->findParameterDefinition("A")->defaultValue->toString(),
           QStringLiteral("$(SERVER_URL)"));
  // Offered again for the next parameter.
  b.click(QStringLiteral("D"));
  // Emitted again so the menu is brought up to date; it now offers the name created for A to D as
  // well.
  emit menu->aboutToShow();
  QVERIFY(menu->findChild<QAction*>(QStringLiteral("useDeployment_SERVER_URL")));

  // A taken name keeps the dialog from accepting: nothing is created.
  named.callback = [](QObject* dialog) {
    dialog->findChild<QLineEdit*>(QStringLiteral("deploymentNameEdit"))
        ->setText(QStringLiteral("SERVER_URL"));
    return QVariant();
  };
  DialogScript::push(named);
  menu->findChild<QAction*>(QStringLiteral("newDeploymentParameter"))->trigger();
  // Still the one edit from before: the answer asked to accept, but the taken name SERVER_URL
  // prevented it.
  QCOMPARE(b.callback.stack.count(), 1);

  b.callback.stack.undo();
  QVERIFY(b.controller->createdDeploymentParameters().isEmpty());
  QVERIFY(*b.controller->form() == b.original);
}

void TestGuiBuilder::editorRoundTripsEveryType_data()
{
  QTest::addColumn<QString>("line");
  // One line for each known type, with variations in spelling that have to survive: quoted texts,
  // <space>, empty configurations and icons or extra values in the choices.
  const QStringList all = {
      "GUI TEXT T1 Text:",
      "GUI OPTIONAL STRING S1 String:",
      "GUI TEXT_EDIT_OR_NUM T2 Value:",
      "GUI PASSWORD PW1 ENCRYPTED Password:",
      "GUI PASSWORD_CONFIRM PW2 ENCRYPTED Confirm:",
      "GUI CHOICE C1 a%b%c Choice:",
      "GUI CHOICE_ENCODED CHOICEMAC Current%Version<space>2  Version:",
      "GUI LOOKUP_CHOICE MODE \"Specified Attributes Only\",SELECT%\"All Attributes\",ALL Attributes to "
      "Output",
      "GUI STRING_OR_LOOKUP_CHOICE PEN Normal,Normal,link_normal.png%Extra<space>Thick,ExtraThick Width:",
      "GUI ACTIVECHOICE_LOOKUP AC None,NONE%Custom,CUSTOM,++GRP+VEX_DISCLOSURE_OPEN Mode:",
      "GUI LISTBOX LB a%b%c Items:",
      "GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:",
      "GUI CHECKBOX WORD_WRAP YES%NO Word Wrap",
      "GUI COLOR CL COLOR_SPEC%RGB Colour:",
      "GUI COLOR_ENCODED CE COLOR_SPEC%RGBA Colour:",
      "GUI RANGE_SLIDER ANCHOR_POSITION 0%1%2%ON%INCR,0.01 Position",
      "GUI INTEGER MAXF 0%1000000 Maximum Features to Log:",
      "GUI FLOAT FL  Tolerance:",
      "GUI DIRNAME D1 Folder:",
      "GUI DIRNAME_SRC D2 Source Folder:",
      "GUI FILENAME F1 Text_Files(*.txt)|*.txt|All_Files(*)|* File:",
      "GUI OPTIONAL FILEMUSTEXIST VEX_TOPIC_MESSAGE All_Files(*)|* Topic:",
      "GUI MESSAGE Selected Template is 'Run Only'.<br>",
      "GUI NAMEDMESSAGE NM Read<space>this",
      "GUI GROUP A%B Plain Group",
      "GUI NAMEDGROUP G1 A%B Named Group",
      "GUI ACTIVEGROUP G2 A%B Active Group",
      "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS Coordinate System",
      "GUI ACTIVEDISCLOSUREGROUP G3 A Active Disclosure",
      "GUI COORDSYS CS  Coordinate System:",
      "GUI ENCODING EN  Encoding:",
      "GUI ATTR AT  Attribute:",
      "GUI OPTIONAL ATTRLIST GROUP_BY  Group By:",
      "GUI NAMED_DB_CONNECTION DB SQLITE3 Connection:",
      "GUI NAMED_CONNECTION WC  Web Connection:",
      "GUI TABLE TB NAME:TEXT:Name%VALUE:INTEGER:Value Rows:",
      "GUI TREE TR Tree:",
      "GUI MULTIPARAMETER MP GUI<space>TEXT<space>A<space>A:%GUI<space>TEXT<space>B<space>B: Options:",
      "GUI AUTHENTICATOR AU BASIC%TOKEN Authentication:",
      "GUI XML_FLATTEN_OPTIONS XF Flattening:",
      "GUI READERPROMPT RP FORMAT%DATASET Reader:",
      "GUI WRITERPROMPT WP FORMAT%DATASET Writer:",
      "GUI OPTIONAL TEXT_EDIT_PYTHON PYTHON_SOURCE Source:",
      "GUI TEXT_EDIT_SQL_CFG SQL SQL Statement:",
  };
  // A new GUI type makes this fail until a line for it is added above.
  QCOMPARE(all.size(), def::guitype::Type::knownTypes().size());
  for (const QString& line : all)
    QTest::newRow(qPrintable(def::guitype::Type::fromGuiLine(line).getType())) << line;
}

void TestGuiBuilder::editorRoundTripsEveryType()
{
  QFETCH(QString, line);
  def::Parameter p = def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine(line));
  // Groups and messages carry no value, so they get no default. The others all get the text b,
  // whatever their type, since the editor has to return a default it was not asked to change.
  if (p.settings.index() != def::kGroupKind && p.settings.index() != def::kMessageKind)
    p.defaultValue = QVariant(QStringLiteral("b"));
  QVEXParameterDefinitionEditor editor(nullptr);
  // The second argument keeps the name editable; editorStylingIsRecorded passes false and finds
  // the name field disabled.
  editor.setDefinition(p, true, {QStringLiteral("OTHER")});
  QVERIFY(editor.validator()->isValid());
  const def::Parameter back = editor.getDefinition();
  // The text comparison shows what differs when it fails, and the comparison of the definitions
  // below is the complete one.
  QCOMPARE(back.toGuiLine(true), p.toGuiLine(true));
  QVERIFY(back == p);
  // The configuration shown writes back the same settings.
  QCOMPARE(editor.findChild<QComboBox*>("typeCombo")->currentText(), p.guiType->getType());
}

void TestGuiBuilder::editorEditsConfiguration_data()
{
  // The edit column is a small script: steps are separated by semicolons and the parts of a step
  // by colons, with the action first. "cell:1:0:Version 3" sets row 1, column 0. Text may contain
  // colons, which are joined again, but no semicolon.
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("edit");
  QTest::addColumn<QString>("expected");
  QTest::newRow("choice row added") << "GUI CHOICE C1 a%b%c Choice:"
                                    << "addRow:d"
                                    << "GUI CHOICE C1 a%b%c%d Choice:";
  // Rows count from 0, so row 1 is b.
  QTest::newRow("choice row removed") << "GUI CHOICE C1 a%b%c Choice:"
                                      << "removeRow:1"
                                      << "GUI CHOICE C1 a%c Choice:";
  // The table is given a plain space and the line is written with <space>. The empty part before
  // the prompt also disappears, because the line is built anew.
  QTest::newRow("encoded choice") << "GUI CHOICE_ENCODED CV Current%Version<space>2  Version:"
                                  << "cell:1:0:Version 3"
                                  << "GUI CHOICE_ENCODED CV Current%Version<space>3 Version:";
  // Row 0 is not edited, yet its quoted text comes out with <space>: the whole configuration is
  // written in one spelling once any part of it changes.
  QTest::newRow("lookup display")
      << "GUI LOOKUP_CHOICE MODE \"Specified Attributes Only\",SELECT%All,ALL Output"
      << "cell:1:0:Every Attribute"
      << "GUI LOOKUP_CHOICE MODE "
         "Specified<space>Attributes<space>Only,SELECT%Every<space>Attribute,ALL Output";
  QTest::newRow("check box values") << "GUI CHECKBOX WW YES%NO Wrap"
                                    << "text:checkedEdit:ON;text:uncheckedEdit:OFF"
                                    << "GUI CHECKBOX WW ON%OFF Wrap";
  QTest::newRow("colour alpha") << "GUI COLOR CL COLOR_SPEC%RGB Colour:"
                                << "check:alphaCheck"
                                << "GUI COLOR CL COLOR_SPEC%RGBA Colour:";
  QTest::newRow("slider maximum") << "GUI RANGE_SLIDER AP 0%1%2%ON%INCR,0.01 Position"
                                  << "text:maximumEdit:10"
                                  << "GUI RANGE_SLIDER AP 0%10%2%ON%INCR,0.01 Position";
  // An empty minimum leaves nothing before the percent sign, so 0%1000000 becomes %50, a range
  // with an upper end only.
  QTest::newRow("integer range") << "GUI INTEGER MAXF 0%1000000 Maximum:"
                                 << "text:minimumEdit:;text:maximumEdit:50"
                                 << "GUI INTEGER MAXF %50 Maximum:";
  // The comma splits the text into two cells, the description and the pattern. The space in the
  // description is written as an underscore.
  QTest::newRow("file filter added")
      << "GUI FILENAME F1 Text_Files(*.txt)|*.txt File:"
      << "addRow:CSV Files(*.csv),*.csv"
      << "GUI FILENAME F1 Text_Files(*.txt)|*.txt|CSV_Files(*.csv)|*.csv File:";
  QTest::newRow("table column type") << "GUI TABLE TB NAME:TEXT:Name%VALUE:INTEGER:Value Rows:"
                                     << "cell:1:1:FLOAT"
                                     << "GUI TABLE TB NAME:TEXT:Name%VALUE:FLOAT:Value Rows:";
  // A plain choice has one text per entry, so after the change each entry uses it twice: a becomes
  // a,a.
  QTest::newRow("choice becomes lookup") << "GUI CHOICE C1 a%b Choice:"
                                         << "type:LOOKUP_CHOICE"
                                         << "GUI LOOKUP_CHOICE C1 a,a%b,b Choice:";
  // Both boxes start ticked for a plain line, so one click each clears them, and the words
  // OPTIONAL and PRIVATE appear.
  QTest::newRow("optional and private") << "GUI TEXT T1 Text:"
                                        << "check:requiredCheck;check:publishedCheck"
                                        << "GUI OPTIONAL PRIVATE TEXT T1 Text:";
  QTest::newRow("literal") << "GUI TEXT T1 Text:"
                           << "check:disableAttrCheck"
                           << "GUI LITERAL TEXT T1 Text:";
  // The value "Pick one:" contains the separator and so also tests the joining of the parts. The
  // default comes out as a line of its own before the GUI line.
  QTest::newRow("default and prompt") << "GUI CHOICE C1 a%b Choice:"
                                      << "default:b;text:promptEdit:Pick one:"
                                      << "DEFAULT_VALUE C1 b\nGUI CHOICE C1 a%b Pick one:";
  // A message has no separate prompt; its text is edited in the prompt field.
  QTest::newRow("message text") << "GUI NAMEDMESSAGE NM Old"
                                << "text:promptEdit:New text"
                                << "GUI NAMEDMESSAGE NM New text";
}

void TestGuiBuilder::editorEditsConfiguration()
{
  QFETCH(QString, line);
  QFETCH(QString, edit);
  QVEXParameterDefinitionEditor editor(nullptr);
  editor.resize(500, 700);
  // Shown because the steps use the keyboard focus and real clicks.
  editor.show();
  const def::Parameter p = def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine(line));
  editor.setDefinition(p, true, {});
  QSignalSpy edited(&editor, &QVEXParameterDefinitionEditor::definitionEdited);
  QAbstractItemModel* table = editor.tableModel();
  for (const QString& step : edit.split(';')) {
    const QStringList parts = step.split(':');
    const QString what = parts.first();
    if (what == "addRow") {
      QTest::mouseClick(editor.findChild<QPushButton*>("addRowButton"), Qt::LeftButton);
      // For "addRow:CSV Files(*.csv),*.csv" this gives two cells, which go into the last row, the
      // one the button has just added.
      const QStringList cells = parts.mid(1).join(':').split(',');
      for (int c = 0; c < cells.size(); ++c)
        table->setData(table->index(table->rowCount() - 1, c), cells[c]);
    } else if (what == "removeRow") {
      table->removeRow(parts.value(1).toInt());
    } else if (what == "cell") {
      table->setData(table->index(parts.value(1).toInt(), parts.value(2).toInt()), parts.mid(3).join(':'));
    } else if (what == "text") {
      auto* lineEdit = editor.findChild<QLineEdit*>(parts.value(1));
      QVERIFY2(lineEdit, qPrintable(parts.value(1)));
      lineEdit->setFocus();
      lineEdit->selectAll();
      // Clears the field explicitly, so that an empty text, as in "text:minimumEdit:", leaves it
      // empty.
      QTest::keyClick(lineEdit, Qt::Key_Delete);
      QTest::keyClicks(lineEdit, parts.mid(2).join(':'));
      QTest::keyClick(lineEdit, Qt::Key_Return);
    } else if (what == "check") {
      auto* check = editor.findChild<QCheckBox*>(parts.value(1));
      QVERIFY2(check, qPrintable(parts.value(1)));
      // Clicks near the left edge, where the box is drawn. A check box reacts only over its box
      // and label, so the middle of a wide one could miss.
      QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    } else if (what == "default") {
      auto* combo = editor.findChild<QComboBox*>("defaultCombo");
      combo->setFocus();
      combo->lineEdit()->selectAll();
      QTest::keyClicks(combo->lineEdit(), parts.value(1));
      QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    } else if (what == "type") {
      auto* combo = editor.findChild<QComboBox*>("typeCombo");
      const int index = combo->findText(parts.value(1));
      QVERIFY(index >= 0);
      combo->setCurrentIndex(index);
      // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
      // the signal is sent by hand.
      emit combo->activated(index);
    }
  }
  // At least one signal is required and no exact number, since a row may consist of several steps.
  QVERIFY(edited.count() >= 1);
  const def::Parameter back = editor.getDefinition();
  QTEST(back.toGuiLine(true), "expected");
  // What the editor wrote reads back as the same definition.
  const def::Form reread = model::Form::definitionFromLines(back.toGuiLine(true).split('\n'));
  QCOMPARE(reread.parameters.size(), 1);
  QCOMPARE(reread.parameters.first().parameter().toGuiLine(true), back.toGuiLine(true));
}

void TestGuiBuilder::editorEditsCondition()
{
  namespace ce = ui::condexpr;
  QVEXParameterDefinitionEditor editor(nullptr);
  editor.show();
  def::Parameter p = def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine("GUI TEXT T1 Text:"));
  // The names offered in the condition's combo box. Index 1, chosen below, is LEVEL.
  editor.setParameterNames({"MODE", "LEVEL"});
  editor.setDefinition(p, true, {});
  auto* box = editor.findChild<QGroupBox*>("conditionBox");
  box->setChecked(true);
  // setChecked does not emit clicked, so the signal a user's click would send is emitted here; the
  // same goes for activated on the combo boxes below.
  emit box->clicked(true);
  auto* parameter = editor.findChild<QComboBox*>("conditionParameterCombo");
  parameter->setCurrentIndex(1);
  emit parameter->activated(1);
  auto* value = editor.findChild<QLineEdit*>("conditionValueEdit");
  QTest::keyClicks(value, QStringLiteral("Error"));
  QTest::keyClick(value, Qt::Key_Return);
  auto* thenCombo = editor.findChild<QComboBox*>("conditionThenCombo");
  // Looked up by the stored value and not by the text shown, so the labels may change freely.
  thenCombo->setCurrentIndex(thenCombo->findData(int(def::VisibilityProperty::kHidden)));
  emit thenCombo->activated(thenCombo->currentIndex());
  auto* elseCombo = editor.findChild<QComboBox*>("conditionElseCombo");
  elseCombo->setCurrentIndex(elseCombo->findData(int(def::VisibilityProperty::kShown)));
  emit elseCombo->activated(elseCombo->currentIndex());

  const def::Parameter edited = editor.getDefinition();
  QVERIFY(edited.condition);
  QCOMPARE(edited.condition->clauses.size(), 1);
  QVERIFY(edited.condition->clauses.first().condition ==
          ce::Term(ce::Equal{ce::ParameterName{"LEVEL"}, ce::Literal{"Error"}}));
  QCOMPARE(edited.condition->clauses.first().state, int(def::VisibilityProperty::kHidden));
  // The else state is optional; -1 stands for a missing one and so makes the comparison fail.
  QCOMPARE(edited.condition->elseState.value_or(-1), int(def::VisibilityProperty::kShown));
  // The condition works as intended on values.
  QCOMPARE(edited.condition->evaluate([](const QString&) { return QStringLiteral("Error"); }),
           int(def::VisibilityProperty::kHidden));

  // A condition the panel cannot show is kept; only its result changes.
  def::Parameter complex = p;
  def::ConditionalVisibility c;
  // Two terms joined by AllOf, while the panel has one parameter and one value field.
  c.clauses << def::ConditionalVisibility::Clause{
      ce::AllOf{
          {ce::IsSet{ce::ParameterName{"MODE"}}, ce::Equal{ce::ParameterName{"LEVEL"}, ce::Literal{"x"}}}},
      def::VisibilityProperty::kShown};
  complex.condition = c;
  editor.setDefinition(complex, true, {});
  // Loading and reading back without an edit must not reduce the condition to the part the panel
  // can show.
  QVERIFY(editor.getDefinition() == complex);
  // The parameter box is disabled, so the user cannot replace a condition that is not shown in
  // full.
  QVERIFY(!parameter->isEnabled());
  thenCombo->setCurrentIndex(thenCombo->findData(int(def::VisibilityProperty::kShownReadOnly)));
  emit thenCombo->activated(thenCombo->currentIndex());
  const def::Parameter kept = editor.getDefinition();
  // The result goes from shown to shown read-only, and both terms of the condition stay as they
  // were.
  QVERIFY(kept.condition->clauses.first().condition == c.clauses.first().condition);
  QCOMPARE(kept.condition->clauses.first().state, int(def::VisibilityProperty::kShownReadOnly));

  // Unticking the box drops the condition.
  box->setChecked(false);
  emit box->clicked(false);
  QVERIFY(!editor.getDefinition().condition);
}

// A password's default value shows dots and reaches the definition only
// sealed (the same sealed text however often it is asked for); a reference
// to another parameter and other types' defaults stay as typed.
void TestGuiBuilder::passwordDefaultIsSealed()
{
  QVEXParameterDefinitionEditor editor(nullptr);
  editor.resize(500, 700);
  editor.show();
  auto* combo = editor.findChild<QComboBox*>("defaultCombo");
  QVERIFY(combo && combo->lineEdit());
  // Replaces the default as a user would: select, delete, type, Return. Delete comes first so that
  // nothing of the previous default remains.
  const auto typeDefault = [combo](const QString& text) {
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
    QTest::keyClicks(combo->lineEdit(), text);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
  };
  editor.setDefinition(def::Parameter::fromGuiType(
                           def::guitype::Type::fromGuiLine("GUI OPTIONAL PASSWORD PW not_used Password:")),
                       true, {});
  QCOMPARE(combo->lineEdit()->echoMode(), QLineEdit::Password);
  typeDefault("hunter-99");
  const def::Parameter sealed = editor.getDefinition();
  QVERIFY(sealed.defaultValue);
  const QString value = sealed.defaultValue->toString();
  QVERIFY2(value.startsWith("vexsealed:"), qPrintable(value));
  // Unsealing gives back exactly the typed text, so sealing loses nothing.
  QCOMPARE(ui::core::rsaDecrypt(value), QString("hunter-99"));
  QVERIFY(!sealed.toGuiLine(true).contains("hunter-99"));
  QCOMPARE(editor.getDefinition().defaultValue->toString(), value);
  // Shown again, the sealed default is kept as it is.
  editor.setDefinition(sealed, true, {});
  // The sealed text itself was loaded as the default; sealing it a second time would give a
  // different value here.
  QCOMPARE(editor.getDefinition().defaultValue->toString(), value);
  typeDefault("$(DEPLOY_PW)");
  QCOMPARE(editor.getDefinition().defaultValue->toString(), QString("$(DEPLOY_PW)"));

  editor.setDefinition(def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine("GUI TEXT T1 Text:")),
                       true, {});
  // One combo box serves all types, so the dots have to be switched off again for a text
  // parameter.
  QCOMPARE(combo->lineEdit()->echoMode(), QLineEdit::Normal);
  typeDefault("plain");
  QCOMPARE(editor.getDefinition().defaultValue->toString(), QString("plain"));

  // A default typed as text, then the type made a password: sealed too.
  auto* types = editor.findChild<QComboBox*>("typeCombo");
  QVERIFY(types);
  const int password = types->findText("PASSWORD");
  // On failure the message lists the types the combo box does offer.
  QVERIFY2(password >= 0, qPrintable(QStringList([types] {
                                       QStringList all;
                                       for (int i = 0; i < types->count(); ++i)
                                         all << types->itemText(i);
                                       return all;
                                     }())
                                         .join(',')));
  types->setFocus();
  // Moves by real arrow keys, one entry per press in the direction of PASSWORD. The limit of 50
  // presses ends the loop if a key does not move the index.
  for (int guard = 0; types->currentIndex() != password && guard < 50; ++guard)
    QTest::keyClick(types, types->currentIndex() < password ? Qt::Key_Down : Qt::Key_Up);
  QCOMPARE(combo->lineEdit()->echoMode(), QLineEdit::Password);
  // An absent default becomes an empty text here, so the check below fails with a message instead
  // of reading an empty optional.
  const QString switched = editor.getDefinition().defaultValue.value_or(QVariant()).toString();
  QVERIFY2(switched.startsWith("vexsealed:"), qPrintable(switched));
  QCOMPARE(ui::core::rsaDecrypt(switched), QString("plain"));
}

void TestGuiBuilder::editorStylingIsRecorded()
{
  QVEXParameterDefinitionEditor editor(nullptr);
  editor.setDefinition(def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine("GUI INTEGER N 0%5 N:")),
                       false, {});
  const QColor red(Qt::red);
  editor.stylePrompt(red);
  editor.styleConfiguration({2}, 0, red);
  editor.getConditionalVisibilityPanel()->styleThenValue(red);
  // Three styling calls but two records, because the condition panel keeps its own list, which is
  // checked below.
  QCOMPARE(editor.styleRecords().size(), 2);
  QCOMPARE(editor.styleRecords().at(0).first, QStringLiteral("prompt"));
  // The record names the second argument, 0, before the entry of the list, 2. That position is the
  // minimum field, so the maximum has to stay unstyled.
  QCOMPARE(editor.styleRecords().at(1).first, QStringLiteral("configuration:0:2"));
  QVERIFY(editor.findChild<QWidget*>("minimumEdit")->styleSheet().contains(red.name()));
  QVERIFY(editor.findChild<QWidget*>("maximumEdit")->styleSheet().isEmpty());
  QCOMPARE(editor.getConditionalVisibilityPanel()->styleRecords().first().first, QStringLiteral("thenValue"));
  // A name that is not editable stays, whatever the field holds.
  QVERIFY(!editor.findChild<QLineEdit*>("nameEdit")->isEnabled());
}

void TestGuiBuilder::commitRefusesInvalidName()
{
  Builder b;
  b.load(kGroupedForm);
  // With no edit pending there is nothing to refuse, and commit succeeds.
  QVERIFY(b.controller->commitChanges());
  b.click(QStringLiteral("A"));
  auto* nameEdit = b.field<QLineEdit>("nameEdit");
  nameEdit->setFocus();
  nameEdit->selectAll();
  QTest::keyClicks(nameEdit, QStringLiteral("bad name"));
  QVERIFY(!b.controller->validator()->isValid());
  // The unfinished edit is applied on commit: refused, the old name stays.
  DialogScript::push(QStringLiteral("messagebox"), int(QMessageBox::Ok));
  // Commit still returns true: the refused name is dropped, the old one is back in the field and
  // nothing invalid remains.
  QVERIFY(b.controller->commitChanges());
  QCOMPARE(DialogScript::records().size(), 1);
  QVERIFY(*b.controller->form() == b.original);
  QCOMPARE(nameEdit->text(), QStringLiteral("A"));
}

void TestGuiBuilder::previewValuesBecomeDefaults()
{
  Builder b;
  // B is selected on loading, and the preview's record below names it as the selected parameter.
  b.load(kGroupedForm, QStringLiteral("B"));
  platform::seams::DialogAnswer answer;
  answer.kind = QStringLiteral("guibuildertest");
  // Values for the four parameters that carry one; the group G has none.
  answer.value = QVariantHash{{"A", "first"}, {"B", "second"}, {"C", "third"}, {"D", "7"}};
  DialogScript::push(answer);
  QVERIFY(b.controller->showPreview(nullptr, QStringLiteral("/data/sample.vxw"), QString(), {}));
  const auto record = DialogScript::records().first();
  QCOMPARE(record.kind, QStringLiteral("guibuildertest"));
  QCOMPARE(record.texts.mid(2), QStringList({"/data/sample.vxw", "B"}));
  // Four new defaults make one edit, so a single undo takes all of them back.
  QCOMPARE(b.callback.stack.count(), 1);
  QCOMPARE(b.controller->form()->findParameterDefinition("A")->toGuiLine(true),
           QStringLiteral("DEFAULT_VALUE A first\nGUI TEXT A Alpha:"));
  // D had the default 42 before, so this shows that an existing default is replaced.
  QCOMPARE(b.controller->form()->findParameterDefinition("D")->defaultValue->toString(), QStringLiteral("7"));
  // The group carries no value: its definition stays as it was.
  QVERIFY(b.controller->form()->findParameterDefinition("G")->equalsExcludingGroupChildren(
      *b.original.findParameterDefinition("G")));
  QVERIFY(!b.controller->form()->findParameterDefinition("G")->defaultValue);
  b.callback.stack.undo();
  QVERIFY(*b.controller->form() == b.original);

  // Cancel changes nothing.
  DialogScript::push(QStringLiteral("guibuildertest"), false);
  QVERIFY(!b.controller->showPreview(nullptr, QString(), QString(), {}));
  QCOMPARE(b.callback.stack.count(), 1);
  // The count of 1 with index 0 is the undone edit, still there to be redone: a cancelled preview
  // does not drop it.
  QCOMPARE(b.callback.stack.index(), 0);
}

void TestGuiBuilder::previewRefusesInvalidAnswer()
{
  model::Form form(QStringList{"GUI INTEGER N 0%10 Number:", "GUI TEXT T Text:"});
  // A starting value, so the refusal below can be told from a form whose values were cleared.
  form.setValues({{"N", "3"}});
  QVEXGuiBuilderTestDlg dialog(&form, true, QString(), nullptr);
  // 99 lies outside the range 0 to 10 while the text for T is acceptable. The answer is refused as
  // a whole, so T stays empty too.
  DialogScript::push(QStringLiteral("guibuildertest"), QVariantHash{{"N", "99"}, {"T", "x"}});
  QCOMPARE(dialog.exec(), int(QDialog::Rejected));
  QCOMPARE(DialogScript::records().last().kind, QStringLiteral("guibuildertestrefused"));
  // The caller's form is untouched.
  QCOMPARE(form.parameterByName("N")->value(), QStringLiteral("3"));
  QCOMPARE(form.parameterByName("T")->value(), QString());

  // N alone is answered, with 9 inside the range, and on accepting it is written to the caller's
  // form.
  DialogScript::push(QStringLiteral("guibuildertest"), QVariantHash{{"N", "9"}});
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  QCOMPARE(form.parameterByName("N")->value(), QStringLiteral("9"));
}

void TestGuiBuilder::userParamDefinitionDialog()
{
  def::Parameter p = def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine("GUI TEXT NEW_PARAM New:"));
  QVEXUserParamDefinitionDlg dialog(nullptr, p, {QStringLiteral("TAKEN")}, nullptr);

  // The scripted answer is a whole definition as text. Its name is in the list of taken names
  // passed to the dialog, so it is refused.
  DialogScript::push(QStringLiteral("userparamdefinition"), QStringLiteral("GUI CHOICE TAKEN a%b Pick:"));
  QCOMPARE(dialog.exec(), int(QDialog::Rejected));
  QCOMPARE(DialogScript::records().last().kind, QStringLiteral("userparamdefinitionrefused"));
  QVERIFY(DialogScript::records().last().texts.first().contains("TAKEN"));
  def::Parameter out = p;
  dialog.getDefinition(out);
  // After the refusal the dialog still returns the definition it was opened with.
  QVERIFY(out == p);

  // The default and its GUI line travel as one text, separated by a newline, just as
  // toGuiLine(true) writes them.
  DialogScript::push(
      QStringLiteral("userparamdefinition"),
      QStringLiteral("DEFAULT_VALUE LEVEL Warning\nGUI CHOICE LEVEL Information%Warning%Error Level:"));
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  // The first record comes from the first run of the dialog and ends with the definition it was
  // opened with.
  QCOMPARE(DialogScript::records().first().texts.last(), QStringLiteral("GUI TEXT NEW_PARAM New:"));
  dialog.getDefinition(out);
  QCOMPARE(out.toGuiLine(true),
           QStringLiteral("DEFAULT_VALUE LEVEL Warning\nGUI CHOICE LEVEL Information%Warning%Error Level:"));

  // A callback fills the dialog as the user would; a taken name keeps OK from closing it.
  platform::seams::DialogAnswer typed;
  typed.kind = QStringLiteral("userparamdefinition");
  typed.value = true;
  typed.callback = [](QObject* object) {
    // The callback receives a plain QObject, so the cast is needed to reach the dialog's editor.
    auto* d = qobject_cast<QVEXUserParamDefinitionDlg*>(object);
    auto* name = d->editor()->findChild<QLineEdit*>("nameEdit");
    name->setText(QStringLiteral("TAKEN"));
    return QVariant();
  };
  DialogScript::push(typed);
  // The answer value is true, yet the dialog ends as rejected, because the taken name does not let
  // it be accepted.
  QCOMPARE(dialog.exec(), int(QDialog::Rejected));
}

void TestGuiBuilder::screenshot()
{
  Builder b;
  // A small realistic form with a lookup choice, a disclosure group of two members and a check
  // box. LEVEL is selected, so its table of choices is on view.
  b.load({"GUI TEXT MESSAGE_PREFIX Message Prefix:", "DEFAULT_VALUE LEVEL Warning",
          "GUI LOOKUP_CHOICE LEVEL Information,INFO%Warning,WARN%Error,ERROR Level:",
          "GUI DISCLOSUREGROUP LIMITS MAX_FEATURES%OUTPUT_FOLDER Limits",
          "GUI INTEGER MAX_FEATURES 0%1000000 Maximum Features to Log:",
          "GUI OPTIONAL DIRNAME OUTPUT_FOLDER Output Folder:", "GUI CHECKBOX VERBOSE YES%NO Verbose"},
         QStringLiteral("LEVEL"));
  b.window->setWindowTitle(QStringLiteral("User Parameters for 'sample.vxw'"));
  // A taken name shows its message beside the field.
  auto* name = b.field<QLineEdit>("nameEdit");
  name->setFocus();
  name->selectAll();
  // VERBOSE belongs to the check box at the end of the form. Without a Return the edit stays
  // unfinished, so the message beside the field remains and no message box opens.
  QTest::keyClicks(name, QStringLiteral("VERBOSE"));
  QVERIFY(b.field<QLabel>("nameMessage")->isVisible());
  // Lets pending layout and paint events run before the window is grabbed.
  QTest::qWait(50);
  // The picture is saved only when this variable holds a path; without it the test still checks
  // the message and the preview.
  const QString path = qEnvironmentVariable("VEX_GUIBUILDER_SCREENSHOT");
  if (!path.isEmpty())
    QVERIFY(b.window->grab().save(path));
  // MAX_FEATURES is inside the group LIMITS, so the preview has to find nested parameters too.
  QVERIFY(b.controller->previewView()->parameterNamed("MAX_FEATURES"));
}

// Supplies main with an application object, which the widgets need. The moc file is included after
// it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestGuiBuilder)
#include "tst_guibuilder.moc"
