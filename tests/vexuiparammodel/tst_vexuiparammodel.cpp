// Live parameter forms, validators, the parameter clipboard, the format
// catalogue view, the defaults store and the named connections.

#include "emptyuicontext.h"
#include "seams/calls.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "testfixtures.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/param/model/form.h"
#include "ui/param/model/formatutil.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "ui/param/model/parameter.h"
#include "ui/param/model/stringvalidator.h"
#include "ui/param/model/userparametermime.h"
#include "ui/param/model/validatefields.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace ui::param::model;
namespace def = ui::param::def;

namespace {

// Input shared by several form tests, mixing the cases a parser has to sort out: a comment line,
// defaults after and before other GUI lines, a group that names its members before they are
// declared, a message without a name, a second UNITS and a GUI line that ends after its type.
// Thirteen lines follow the comment, and seven of them become parameters; two are rejected and
// four are defaults. Changing a line here moves the expected names, values and rejected lines in
// formFromGuiLines, and the groups and positions in structureEdits.
const QStringList kLines = {
    "# dataset parameters",
    "GUI CHOICE_ENCODED CHOICEMAC Current%Version<space>2  Version:",
    "DEFAULT_MACRO CHOICEMAC Current",
    "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS%UNITS Coordinate System",
    "GUI COORDSYS COORDSYS  Coordinate System:",
    "GUI CHOICE UNITS Metres%Feet Units:",
    "DEFAULT_VALUE UNITS Feet",
    "DEFAULT_VALUE UNITS Metres",
    "GUI MESSAGE Selected Template is 'Run Only'.<br>",
    "GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:",
    "GUI TEXT UNITS Duplicate:",
    "GUI TEXT",
    "GUI PRIVATE TEXT __HELPER Helper",
    "DEFAULT_VALUE __HELPER hidden",
};

class TextSource : public QObject
{
  Q_OBJECT
  Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
public:
  QString text() const { return text_; }
  void setText(const QString& t)
  {
    // The text is stored before the signal goes out, so a slot that calls text() reads the new
    // value. There is no check for equal text: setting the same string twice emits twice.
    text_ = t;
    emit textChanged();
  }
signals:
  void textChanged();

private:
  QString text_;
};

// Validation function with a result that depends on the text alone, so the test can switch a
// validator between valid and invalid at will.
class RejectFoo : public StringValidateFunc
{
public:
  bool validate(const QString& text, QString& message) const override
  {
    if (text.contains("foo")) {
      // The reason is appended to what the caller passes in. The test expects exactly "no foo", so
      // the validator has to hand over an empty message for each check.
      message += "no foo";
      return false;
    }
    return true;
  }
};

// A context that answers only the attribute list; everything else is empty.
class AttributeContext : public paramtest::EmptyUIContext
{
public:
  QList<vxw::AttributeDef> attributes;

  QList<vxw::AttributeDef> getAttributeList() const override { return attributes; }
};

// Creates missing parent folders first, since QFile does not. A failed QVERIFY returns from this
// helper only: the test is marked as failed, but its caller carries on. The file is flushed and
// closed when f goes out of scope, so the bytes are on disk once the function returns.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

} // namespace

// Each private slot is a test, run by Qt Test in the order of declaration; a slot ending in _data
// fills the rows for the slot of the same name. Forms are local to their test, but FormatUtil,
// NamedConnectionMgr and the DefaultManager database are shared by the process, so changes made to
// them can be seen beyond the object that made them.
class TstVexUiParamModel : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls init and cleanup around every test function, and around every row of a
  // data-driven one.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void formFromGuiLines()
  {
    Form form(kLines);
    // Names come in the order of the accepted GUI lines, with the group ahead of its members. The
    // message line carries no name, so the form makes up __MESSAGE_1 for it.
    QCOMPARE(form.parameterNames(), QStringList({"CHOICEMAC", "COORD_SYS_GRP", "COORDSYS", "UNITS",
                                                 "__MESSAGE_1", "FEATURE_TYPES", "__HELPER"}));
    // COORDSYS and UNITS are missing here because the group COORD_SYS_GRP lists them as
    // COORDSYS%UNITS; only parameters outside every group are roots.
    QCOMPARE(form.rootParameterNames(),
             QStringList({"CHOICEMAC", "COORD_SYS_GRP", "__MESSAGE_1", "FEATURE_TYPES", "__HELPER"}));
    // The duplicate name and the line without a name are rejected.
    QCOMPARE(form.rejectedLines(), QStringList({"GUI TEXT UNITS Duplicate:", "GUI TEXT"}));

    // A plain lookup does not answer for groups, so code that needs one has to pass true. Even
    // then an unknown name gives null.
    QVERIFY(!form.parameterByName("COORD_SYS_GRP"));
    QVERIFY(form.parameterByName("COORD_SYS_GRP", true));
    QVERIFY(!form.parameterByName("MISSING", true));
    Parameter* choice = form.parameterByName("CHOICEMAC");
    QCOMPARE(choice->type(), QString("CHOICE_ENCODED"));
    QCOMPARE(choice->value(), QString("Current")); // default line after... before the GUI line
    QCOMPARE(form.parameterByName("UNITS")->value(), QString("Metres")); // the last default wins
    QCOMPARE(form.parameterByName("UNITS")->captionNoColon(), QString("Units"));
    QCOMPARE(form.groupContainingParameter("UNITS")->name(), QString("COORD_SYS_GRP"));
    QVERIFY(form.parameterByName("FEATURE_TYPES")->optional());

    // The dictionary holds values only: the message and the group have none and stay out, while
    // their neighbours UNITS and __HELPER are in.
    const auto dict = form.toDict();
    QCOMPARE(dict.value("UNITS"), QString("Metres"));
    QCOMPARE(dict.value("__HELPER"), QString("hidden")); // a shown "__" field answers too
    QVERIFY(!dict.contains("__MESSAGE_1"));
    QVERIFY(!dict.contains("COORD_SYS_GRP"));
    QCOMPARE(form.toDict(true).value("__HELPER"), QString("hidden"));
  }

  // A form filled line by line is the form built from all the lines at once,
  // whatever the order of group, member and default lines.
  void lineByLine_data()
  {
    QTest::addColumn<QStringList>("lines");
    // The group line names NAME and VALUE before either has a GUI line, so the form must attach
    // the members when they turn up.
    QTest::newRow("attribute editor")
        << QStringList{"GUI NAMEDGROUP ATTRDEF_GROUP NAME%VALUE Attribute Definition", "GUI STRING NAME Name",
                       "GUI OPTIONAL TEXT_EDIT_OR_NUM VALUE Value"};
    // The opposite order: VALUE and its default exist before the group that claims them, and
    // OUTSIDE stands between the group and its second member NAME without becoming part of it.
    QTest::newRow("members first") << QStringList{
        "GUI OPTIONAL TEXT_EDIT_OR_NUM VALUE Value", "DEFAULT_MACRO VALUE 7",
        "GUI NAMEDGROUP ATTRDEF_GROUP NAME%VALUE Attribute Definition",
        "GUI TEXT OUTSIDE Outside:", "GUI STRING NAME Name"};
    // INNER gets its default before it is declared and sits two groups deep. The two nameless
    // messages check that generated names count the same way when the lines arrive one at a time.
    QTest::newRow("defaults before, nested groups")
        << QStringList{"DEFAULT_VALUE INNER deep",
                       "GUI DISCLOSUREGROUP OUTER_GRP A%INNER_GRP Outer",
                       "GUI NAMEDGROUP INNER_GRP INNER Inner",
                       "GUI MESSAGE First note",
                       "GUI TEXT INNER Inner:",
                       "GUI MESSAGE Second note",
                       "GUI CHOICE A x%y A:",
                       "DEFAULT_VALUE A y"};
    QTest::newRow("the dataset lines") << kLines;
  }

  void lineByLine()
  {
    QFETCH(QStringList, lines);
    const Form whole(lines);
    // The cast selects the constructor that takes a context; with a null one the form starts with
    // no parameters, and parseGuiLine fills it.
    Form built(static_cast<const def::IUIContext*>(nullptr));
    QCOMPARE(built.count(), 0);
    for (const QString& line : lines)
      built.parseGuiLine(line);
    QCOMPARE(built.parameterNames(), whole.parameterNames());
    // Equal names would not reveal a member left in the wrong group or a lost default, so the
    // definitions, values, printed lines and rejected lines are compared as well.
    QVERIFY(built.definition() == whole.definition());
    QCOMPARE(built.toDict(true), whole.toDict(true));
    QCOMPARE(built.toStringList(true), whole.toStringList(true));
    QCOMPARE(built.rejectedLines(), whole.rejectedLines());
  }

  void formPrintsItsLinesBack()
  {
    Form form(kLines);
    // This value is set at run time and is not a default in kLines. For the dictionaries below to
    // match, the printed default lines must carry the current values.
    form.parameterByName("FEATURE_TYPES")->setValue("roads rivers");
    const QStringList lines = form.toStringList(true);
    QVERIFY(lines.contains("GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:"));
    QVERIFY(lines.contains("GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS%UNITS Coordinate System"));
    QVERIFY(lines.contains("GUI MESSAGE Selected Template is 'Run Only'.<br>"));
    Form again(lines);
    QCOMPARE(again.parameterNames(), form.parameterNames());
    QCOMPARE(again.toDict(true), form.toDict(true));
    // The duplicate UNITS line and the nameless GUI TEXT line belong to the input only: printing
    // leaves them out, so reading the result back rejects nothing.
    QVERIFY(again.rejectedLines().isEmpty());
    QCOMPARE(again.toStringList(true), lines); // a fixed point
  }

  // A parameter's config change is the form's: it prints, survives edits and
  // gives the new choices.
  void configChangeReachesTheForm()
  {
    Form form(QStringList{"GUI CHOICE UNITS Metres%Feet Units:", "GUI NAMEDGROUP GRP UNITS Group",
                          "GUI TEXT OTHER Other:"});
    Parameter* units = form.parameterByName("UNITS");
    units->setValue("Feet");
    // With true the string is parsed again, so the choices grow from two to three. The value Feet,
    // set just before, is still among them and must not be lost.
    units->setConfigString("Metres%Feet%Miles", true);
    QCOMPARE(units->configString(), QString("Metres%Feet%Miles"));
    QCOMPARE(units->definition().choiceSettings->entries->size(), 3);
    QVERIFY(form.toStringList(false).contains("GUI CHOICE UNITS Metres%Feet%Miles Units:"));
    // The parameter and the form must agree: the form's definition is what a rebuild starts from,
    // so a change kept only in the parameter would vanish at the next structure edit.
    QCOMPARE(form.definition().findParameterDefinition("UNITS")->choiceSettings->entries->size(), 3);
    form.removeParameter("OTHER"); // a rebuild keeps the new config and the value
    QCOMPARE(form.parameterByName("UNITS")->configString(), QString("Metres%Feet%Miles"));
    QCOMPARE(form.parameterByName("UNITS")->value(), QString("Feet"));
    // Without reparsing only the text changes.
    form.parameterByName("UNITS")->setConfigString("A%B", false);
    // A%B would parse to two choices, but the three from Metres%Feet%Miles are still there, while
    // the printed line already shows the new text. The two can differ until someone reparses.
    QCOMPARE(form.parameterByName("UNITS")->definition().choiceSettings->entries->size(), 3);
    QVERIFY(form.toStringList(false).contains("GUI CHOICE UNITS A%B Units:"));
  }

  void structureEdits()
  {
    Form form(kLines);
    // The spy is in place before the first edit, so its final count covers every structure change
    // of this test.
    QSignalSpy changed(&form, &Form::definitionChanged);
    form.parameterByName("UNITS")->setValue("Feet");
    const def::Parameter extra = def::Parameter::fromGuiType(
        def::guitype::Type::fromGuiLine("GUI INTEGER ZONE 1%60 Zone:"), QVariant("33"));
    // The second argument names the predecessor. COORDSYS is a group member, so ZONE joins the
    // same group right behind it, and the printed member list becomes COORDSYS%ZONE%UNITS.
    form.insertParameter(extra, "COORDSYS");
    QCOMPARE(form.parameterNames().mid(2, 3), QStringList({"COORDSYS", "ZONE", "UNITS"}));
    QCOMPARE(form.parameterByName("UNITS")->value(), QString("Feet")); // values survive edits
    QString group, predecessor;
    // Returns whether the name was found, and fills group and predecessor through the reference
    // arguments.
    QVERIFY(form.parameterGroupLocation("ZONE", group, predecessor));
    QCOMPARE(group, QString("COORD_SYS_GRP"));
    QCOMPARE(predecessor, QString("COORDSYS"));
    QVERIFY(form.toStringList(false).contains(
        "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS%ZONE%UNITS Coordinate System"));

    // Removal has to drop the name from the group's member list too; otherwise the printed group
    // line would still refer to a parameter that no longer exists.
    form.removeParameter("COORDSYS");
    QVERIFY(!form.parameterByName("COORDSYS"));
    QVERIFY(
        form.toStringList(false).contains("GUI DISCLOSUREGROUP COORD_SYS_GRP ZONE%UNITS Coordinate System"));
    QVERIFY(!form.parameterGroupLocation("COORDSYS", group, predecessor));

    // Both members exist already, so they move rather than being copied: CHOICEMAC and
    // FEATURE_TYPES leave the root list, and the new group stands at its end.
    form.appendGroup("MORE_GRP", "More", {"CHOICEMAC", "FEATURE_TYPES"});
    QCOMPARE(form.rootParameterNames(),
             QStringList({"COORD_SYS_GRP", "__MESSAGE_1", "__HELPER", "MORE_GRP"}));
    form.appendMessage("NOTE", "Read <b>this</b>");
    // The index tells which alternative the settings hold, which shows that the parameter was
    // stored as a message and not as a field with a caption.
    QCOMPARE(form.parameterByName("NOTE", true)->definition().settings.index(), size_t(def::kMessageKind));
    // Nothing refers to __HELPER, so it goes, although this test never hid it with setHidden.
    form.removeUnreferencedHiddenParameters();
    QVERIFY(!form.parameterByName("__HELPER"));
    // One signal for each structure edit: insertParameter, removeParameter, appendGroup,
    // appendMessage and removeUnreferencedHiddenParameters. The setValue call at the start adds
    // none, since values are not part of the definition's structure.
    QCOMPARE(changed.count(), 5);
  }

  void valuesBatchAndConditions()
  {
    def::Form definition =
        Form::definitionFromLines({"GUI CHOICE MODE ALL%SOME Mode:", "GUI TEXT ATTRS Attributes:"});
    def::Parameter* attrs = definition.findParameterDefinition("ATTRS");
    // The case yields 0 while MODE equals ALL, and the leading 1 applies otherwise: ALL hides
    // ATTRS and SOME shows it, as the checks below confirm. The condition is put into the
    // definition before the form is built from it.
    attrs->condition = def::ConditionalVisibility{
        1,
        {{ui::condexpr::Equal{ui::condexpr::ParameterName{"MODE"}, ui::condexpr::Literal{"ALL"}}, 0}},
        std::nullopt};
    Form form(definition);
    QSignalSpy values(&form, &Form::parameterValueChanged);
    QSignalSpy batches(&form, &Form::valuesChanged);
    form.parameterByName("MODE")->setValue("ALL");
    QVERIFY(form.parameterByName("ATTRS")->hiddenForAnyReason());
    QVERIFY(!form.toDict().contains("ATTRS"));
    // The state is exactly kCondition, so no other hiding reason is mixed in.
    QCOMPARE(form.parameterByName("ATTRS")->state(), int(Parameter::kCondition));
    // ATTRS is still hidden when the batch begins and takes its value all the same. UNKNOWN has no
    // parameter and is passed over without a signal.
    form.setValues({{"MODE", "SOME"}, {"ATTRS", "a b"}, {"UNKNOWN", "x"}});
    QVERIFY(!form.parameterByName("ATTRS")->hidden());
    // MODE to ALL is the first change; the batch adds MODE to SOME and the new ATTRS value, which
    // makes three.
    QCOMPARE(values.count(), 3);
    QCOMPARE(batches.count(), 2);                   // one for the single change, one for the batch
    form.parameterByName("ATTRS")->setValue("a b"); // unchanged: no signal
    QCOMPARE(values.count(), 3);

    // The last argument replaces values for the output only: ATTRS holds "a b" on the form but is
    // written with the quoted greeting. The workspace path comes first, as an option with two
    // dashes, and its quotes keep the blank in it from splitting the word.
    const QStringList lines =
        Form::commandLinesForForm(form, "VEX_SAVE_TO_WORKSPACE", "/tmp/w s.vxw", {{"ATTRS", "say \"hi\""}});
    QCOMPARE(lines, QStringList({"    --VEX_SAVE_TO_WORKSPACE '/tmp/w s.vxw'", "    MODE 'SOME'",
                                 "    ATTRS 'say \"hi\"'"}));
  }

  // The logged command line pasted into a POSIX shell: every value comes
  // back as it was, one word each, and nothing in it runs.
  void commandLineIsSafeInAShell_data()
  {
    // Each row pairs a parameter name with its value. The values that contain a command would
    // create a file called MARK if the shell ran them, and the test looks for that file at the
    // end.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("command substitution") << "ATTRS"
                                          << "$(touch MARK)";
    QTest::newRow("backticks") << "ATTRS"
                               << "`touch MARK`";
    // A newline ends a command in the shell, so outside quotes the second line would run by
    // itself.
    QTest::newRow("newline and command") << "ATTRS"
                                         << "a\ntouch MARK";
    // A single quote in the value would close the surrounding quotes and expose the substitution
    // behind it, so the writer has to treat that character specially.
    QTest::newRow("single quotes") << "ATTRS"
                                   << "it's '$(touch MARK)'";
    QTest::newRow("double quotes and backslash") << "ATTRS"
                                                 << "say \"hi\" \\\" ; touch MARK #";
    // Unquoted, the variables would be replaced and the wildcards would turn into file names or
    // change the number of words.
    QTest::newRow("variables and globs") << "ATTRS"
                                         << "$HOME ${IFS} * ?";
    // An empty value still needs a pair of quotes; with nothing written the shell would see three
    // words instead of four.
    QTest::newRow("empty") << "ATTRS"
                           << "";
    // A blank would end the name within the GUI line, so ${IFS} takes its place: the shell would
    // expand it to whitespace between the command and its argument.
    QTest::newRow("hostile name") << "$(touch${IFS}MARK)"
                                  << "x";
  }

  void commandLineIsSafeInAShell()
  {
    QFETCH(QString, name);
    QFETCH(QString, value);
    Form form(Form::definitionFromLines({"GUI TEXT " + name + " Value:"}));
    QVERIFY(form.parameterByName(name));
    form.parameterByName(name)->setValue(value);
    QTemporaryDir dir;
    // The path carries a substitution of its own, so the option line is put to the same test as
    // the value. It is only printed, never opened.
    const QString path = dir.filePath("w $(touch MARK).vxw");
    const QStringList lines = Form::commandLinesForForm(form, "VEX_SAVE_TO_WORKSPACE", path, {}, "    ");
    QCOMPARE(lines.size(), 2);
    // Ordinary names appear bare, followed by a blank and the opening quote. The row whose name
    // starts with a dollar sign is left out, because its name cannot stand bare.
    if (!name.startsWith('$'))
      QVERIFY(lines.at(1).startsWith("    " + name + " '"));

    // printf prints each word the shell made on a line of its own, ended
    // by a NUL so that newlines inside a value show.
    QProcess shell;
    // The rows say touch MARK without a folder, so a command that did run would leave its file
    // here, where the last check looks and where the temporary folder is cleared away.
    shell.setWorkingDirectory(dir.path());
    shell.start("/bin/sh", {"-c", "printf '%s\\0' " + lines.join(' ')});
    QVERIFY(shell.waitForFinished(5000));
    QCOMPARE(shell.exitCode(), 0);
    const QList<QByteArray> words = shell.readAllStandardOutput().split('\0');
    // Four words, each followed by a NUL, leave an empty piece after the last separator: 4 + 1 =
    // 5. A value split in two or dropped altogether changes this number.
    QCOMPARE(words.size(), 5);
    QCOMPARE(QString::fromUtf8(words.at(0)), QString("--VEX_SAVE_TO_WORKSPACE"));
    QCOMPARE(QString::fromUtf8(words.at(1)), path);
    QCOMPARE(QString::fromUtf8(words.at(2)), name);
    QCOMPARE(QString::fromUtf8(words.at(3)), value);
    QVERIFY(!QFile::exists(dir.filePath("MARK")));
  }

  // Reasons set from outside (the caller's 0x80 among them) count as hidden,
  // survive structure edits, and decide what removeUnreferencedHiddenParameters
  // takes away; references in values, defaults and conditions keep a parameter.
  void hiddenParametersAndTheirRemoval()
  {
    // Each name tells the case it plays in the removal. CHAIN_END stands before CHAIN_START, whose
    // default refers to it, so a single pass from the top would still find it referenced; it can
    // go only once CHAIN_START has gone.
    def::Form definition = Form::definitionFromLines(
        {"GUI TEXT SHOWN Shown:", "GUI TEXT GONE Gone:", "GUI TEXT BY_VALUE By value:",
         "GUI TEXT BY_CONDITION By condition:", "GUI TEXT CHAIN_END Chain end:",
         "GUI TEXT CHAIN_START Chain start:", "DEFAULT_VALUE CHAIN_START uses $(CHAIN_END)",
         "GUI NAMEDGROUP HIDDEN_GRP IN_GROUP Hidden group",
         "GUI TEXT IN_GROUP In group:", "GUI NAMEDGROUP MIXED_GRP KEPT_MEMBER%DROPPED_MEMBER Mixed",
         "GUI TEXT KEPT_MEMBER Kept member:", "GUI TEXT DROPPED_MEMBER Dropped member:",
         "GUI TEXT STATIC Static:", "GUI TEXT CONDITIONAL Conditional:"});
    // This condition gives 1 either way, so SHOWN stays visible; its use is to mention
    // BY_CONDITION, which keeps that parameter from being removed.
    definition.findParameterDefinition("SHOWN")->condition = def::ConditionalVisibility{
        1, {{ui::condexpr::IsSet{ui::condexpr::ParameterName{"BY_CONDITION"}}, 1}}, std::nullopt};
    // Hidden by its own fixed setting, with nothing referring to it, so STATIC is removed although
    // no caller hides it.
    definition.findParameterDefinition("STATIC")->visibility = def::VisibilityProperty{0};
    // Hidden as soon as SHOWN has a value. Since a condition can change its mind later, being
    // hidden by it alone is no ground for removal, and CONDITIONAL is in the final list.
    definition.findParameterDefinition("CONDITIONAL")->condition = def::ConditionalVisibility{
        1, {{ui::condexpr::IsSet{ui::condexpr::ParameterName{"SHOWN"}}, 0}}, std::nullopt};
    Form form(definition);
    // One value does two jobs: it supplies the references that keep BY_VALUE and KEPT_MEMBER, and
    // it makes SHOWN set, which triggers the condition of CONDITIONAL.
    form.parameterByName("SHOWN")->setValue("text with $(BY_VALUE) and $(KEPT_MEMBER)");
    QVERIFY(form.parameterByName("CONDITIONAL", true)->hidden()); // hidden by condition only

    for (const char* name :
         {"GONE", "BY_VALUE", "BY_CONDITION", "CHAIN_END", "CHAIN_START", "HIDDEN_GRP", "MIXED_GRP"})
      form.parameterByName(name, true)->setHidden(true, Parameter::kCaller);
    Parameter* gone = form.parameterByName("GONE");
    // hidden() looks at all reasons, while state() and hiddenForAnyReason() without an argument
    // leave the caller's out. Code that wants to know whether a parameter is shown must therefore
    // ask hidden().
    QVERIFY(gone->hidden());
    QVERIFY(!gone->hiddenForAnyReason()); // not among the five low reasons
    QCOMPARE(gone->state(), 0);
    // A group hidden from outside hides its members at once.
    QVERIFY(form.parameterByName("IN_GROUP")->hiddenForAnyReason(Parameter::kGroup));
    // The plain dictionary skips hidden parameters; passing true brings them in.
    QVERIFY(!form.toDict().contains("GONE"));
    QVERIFY(form.toDict(true).contains("GONE"));

    // Seven of thirteen go: GONE, both ends of the chain, HIDDEN_GRP with IN_GROUP, DROPPED_MEMBER
    // and STATIC. Reaching the chain's far end means looking again after each removal.
    form.removeUnreferencedHiddenParameters();
    // Members of a group hidden for good go with it unless referenced; the
    // group stays while a member stays.
    QCOMPARE(form.parameterNames(),
             QStringList({"SHOWN", "BY_VALUE", "BY_CONDITION", "MIXED_GRP", "KEPT_MEMBER", "CONDITIONAL"}));
    // The reasons survived the rebuilds: what stays hidden is still hidden.
    QVERIFY(form.parameterByName("BY_VALUE")->hidden());
    // MIXED_GRP stays for the sake of this member and is still hidden by the caller, so the group
    // reason on the member must hold after the rebuild too.
    QVERIFY(form.parameterByName("KEPT_MEMBER")->hiddenForAnyReason(Parameter::kGroup));
    QVERIFY(!form.parameterByName("SHOWN")->hidden());
    QVERIFY(form.hasVisibleParameters());

    // Only caller-hidden parameters left: nothing visible.
    Form hiddenOnly(QStringList{"GUI TEXT A A:", "GUI TEXT B B:"});
    QVERIFY(hiddenOnly.hasVisibleParameters());
    hiddenOnly.parameterByName("A")->setHidden(true, Parameter::kCaller);
    hiddenOnly.parameterByName("B")->setHidden(true, Parameter::kUser);
    QVERIFY(!hiddenOnly.hasVisibleParameters());
    // The reason passed here is the only one B had, so clearing it shows B again; A stays hidden
    // for its own reason, and one visible parameter is enough.
    hiddenOnly.parameterByName("B")->setHidden(false, Parameter::kUser);
    QVERIFY(hiddenOnly.hasVisibleParameters());
  }

  // Default lines of names that have no GUI line are kept and printed back;
  // setDefaultMacroValue adds such names or sets a parameter's default.
  void defaultMacrosOutsideTheForm()
  {
    // OUTSIDE and PLAIN have no GUI line. OUTSIDE comes twice, around the declared parameter, so
    // the test can tell that the later value wins.
    const QStringList lines = {"DEFAULT_MACRO OUTSIDE first",
                               "GUI TEXT INSIDE Inside:", "DEFAULT_MACRO INSIDE in",
                               "DEFAULT_MACRO OUTSIDE second", "DEFAULT_VALUE PLAIN p v"};
    Form form(lines);
    QCOMPARE(form.parameterNames(), QStringList{"INSIDE"});
    QCOMPARE(form.defaultMacroValues(), (QHash<QString, QString>{{"OUTSIDE", "second"}, {"PLAIN", "p v"}}));
    QVERIFY(!form.toDict(true).contains("OUTSIDE"));
    // A parameter's default is printed just before its GUI line and as DEFAULT_VALUE, even though
    // it was read as DEFAULT_MACRO. Names outside the form come last and keep the keyword they
    // were read with.
    QCOMPARE(form.toStringList(true), QStringList({"DEFAULT_VALUE INSIDE in",
                                                   "GUI TEXT INSIDE Inside:", "DEFAULT_MACRO OUTSIDE second",
                                                   "DEFAULT_VALUE PLAIN p v"}));
    QCOMPARE(form.toStringList(false), QStringList{"GUI TEXT INSIDE Inside:"});

    QSignalSpy values(&form, &Form::parameterValueChanged);
    // For a name with a parameter, both the current value and the default in the definition
    // change, with a single value signal.
    form.setDefaultMacroValue("INSIDE", "new");
    QCOMPARE(form.parameterByName("INSIDE")->value(), QString("new"));
    QCOMPARE(form.definition().findParameterDefinition("INSIDE")->defaultValue->toString(), QString("new"));
    QCOMPARE(values.count(), 1);
    // For a name without a parameter the text is stored as it stands: $(INSIDE) is not replaced by
    // "new".
    form.setDefaultMacroValue("ADDED", "$(INSIDE)");
    form.setDefaultMacroValue("PLAIN", "q");
    QCOMPARE(form.defaultMacroValues().value("ADDED"), QString("$(INSIDE)"));
    QVERIFY(form.toStringList(true).endsWith("DEFAULT_MACRO ADDED $(INSIDE)"));
    // PLAIN was read as DEFAULT_VALUE; setting it through setDefaultMacroValue changes its keyword
    // as well as its value.
    QVERIFY(form.toStringList(true).contains("DEFAULT_MACRO PLAIN q"));
    Form again(form.toStringList(true));
    QCOMPARE(again.defaultMacroValues(), form.defaultMacroValues());
    QCOMPARE(again.toStringList(true), form.toStringList(true));
  }

  // The members that carry state next to the parameters: definition updates
  // keep values, annotations, contexts, tool tips, the attribute choices
  // from the context (never owned by the form).
  void formStateAndContext()
  {
    AttributeContext context;
    context.attributes = {{"ROAD_ID", "vex_int32", {}, {}}, {"ZONE", "vex_char(20)", {}, {}}};
    // Allocated by hand so that the test can delete the form while the context is still alive and
    // then look at the context.
    auto* form = new Form(QStringList{"GUI TEXT TITLE Title:", "GUI ATTR KEY  Key Attribute:",
                                      "GUI OPTIONAL ATTRLIST MORE  More:"},
                          &context);
    QCOMPARE(form->context(), &context);
    QCOMPARE(form->count(), 3);
    // Fills the choices of ATTR and ATTRLIST parameters from the context's attribute list. TITLE
    // is plain text and gets no choice settings at all.
    form->updateUserParametersOrAttributesFromQuery();
    for (const char* name : {"KEY", "MORE"}) {
      // The entries are optional; the empty fallback turns a missing list into a failed size
      // check, which ends the test before entries[1] is read.
      const auto entries = form->parameterByName(name)->definition().choiceSettings->entries.value_or(
          QList<def::ChoiceElement>());
      QCOMPARE(entries.size(), 2);
      QCOMPARE(entries[1].value.toString(), QString("ZONE"));
    }
    QVERIFY(!form->parameterByName("TITLE")->definition().choiceSettings);
    QCOMPARE(form->definition().findParameterDefinition("KEY")->choiceSettings->entries->size(), 2);

    form->parameterByName("TITLE")->setValue("Roads");
    form->setAnnotation("TITLE", {"check the title", true});
    // KEY was given no value before, and the new default shows up as its value at once.
    form->setDefaultValue("KEY", "ZONE");
    QCOMPARE(form->parameterByName("KEY")->value(), QString("ZONE"));

    QSignalSpy changed(form, &Form::definitionChanged);
    // A copy is edited and handed back whole. Two changes, a prompt and a title, lead to a single
    // definitionChanged, and the unchanged name TITLE ties the old value and annotation to the new
    // definition.
    def::Form edited = form->definition();
    edited.findParameterDefinition("TITLE")->prompt = "Heading:";
    edited.title = QString("Dataset");
    form->updateDefinition(edited);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(form->parameterByName("TITLE")->captionAddColon(), QString("Heading:"));
    QCOMPARE(form->parameterByName("TITLE")->value(), QString("Roads"));
    QCOMPARE(form->title(), QString("Dataset"));
    QCOMPARE(form->annotations().value("TITLE"), (Annotation{"check the title", true}));

    // The heading is the caption without its colon, and each extra line follows after a break. An
    // unknown name gives an empty string instead of an empty heading.
    QCOMPARE(form->toolTip("TITLE", {"first", "second"}), QString("<b>Heading</b><br>first<br>second"));
    QCOMPARE(form->toolTip("MISSING", {}), QString());
    form->setLocalizationContext("reader");
    form->setLocalize(true);
    form->setDefaultsContext("VEX_SAVE_TO_WORKSPACE");
    form->setHelpContexts({{"TITLE", "help_title"}});
    QCOMPARE(form->localizationContext(), QString("reader"));
    QVERIFY(form->localize());
    QCOMPARE(form->defaultsContext(), QString("VEX_SAVE_TO_WORKSPACE"));
    QCOMPARE(form->helpContexts().size(), 1);
    delete form; // the context outlives the form
    QCOMPARE(context.attributes.size(), 2);
  }

  void validators()
  {
    SingleStringValidator single;
    QVERIFY(single.isIdle());
    QSignalSpy validity(&single, &Validator::validityChanged);
    single.setText("");
    QVERIFY(!single.isValid()); // empty is invalid unless allowed
    single.setOptions(SingleStringValidator::kEmptyIsValid);
    QVERIFY(single.isValid());
    single.setFunction(new RejectFoo);
    single.setText("a foo b");
    QVERIFY(!single.isValid());
    QCOMPARE(single.message(), QString("no foo"));
    single.setText("bar");
    QVERIFY(single.isValid());
    QVERIFY(single.message().isEmpty());
    // Leaving the idle state as invalid counts as the first change. Allowing empty text is the
    // second, "a foo b" the third and "bar" the fourth; attaching the function to the still empty
    // text changes nothing.
    QCOMPARE(validity.count(), 4);

    auto* file = new FileValidateFunc;
    // The extension is given without a dot and compared without regard to case, so work.VXW
    // passes; the message for the rejected path names it with the dot.
    file->setRequiredExtension("vxw");
    SingleStringValidator path;
    path.setFunction(file);
    path.setText("/data/work.VXW");
    QVERIFY(path.isValid());
    path.setText("/data/work.txt");
    QVERIFY(!path.isValid());
    QVERIFY(path.message().contains(".vxw"));

    TextSource source;
    StringValidator bound;
    // A bound validator stays out of the idle state from the first text its source reports; nobody
    // calls setText on the validator itself.
    bound.setSource(&source);
    source.setText("x");
    QVERIFY(!bound.isIdle());

    ValidateFields fields;
    QSignalSpy fieldsValidity(&fields, &ValidateFields::validityChanged);
    auto* a = new SingleStringValidator;
    fields.add(&single);
    fields.add(a);
    // The new member a is still idle and does not count against the set; only after its text is
    // set to empty does it make the whole set invalid.
    QVERIFY(fields.isValid());
    a->setText("");
    QVERIFY(!fields.isValid());
    delete a; // a destroyed member leaves the set
    QVERIFY(fields.isValid());
    QCOMPARE(fields.count(), 1);
    // One change when a turns invalid and one when its destruction makes the set valid again. The
    // deletion has to be reported, or a listener would go on showing an error with no field behind
    // it.
    QCOMPARE(fieldsValidity.count(), 2);

    Form form(QStringList{
        "GUI TEXT NEEDED Needed:", "GUI OPTIONAL TEXT MAYBE Maybe:",
        "GUI OPTIONAL FILENAME SAVE_AS Workspaces(*.vxw)|*.vxw Save As:", "GUI DIRNAME DIR Folder:"});
    ValidateFields* formValidity = form.validator();
    // NEEDED and DIR are required and empty. The two optional parameters are empty as well but do
    // not count as errors.
    QVERIFY(!formValidity->isValid());
    form.parameterByName("NEEDED")->setValue("v");
    form.parameterByName("DIR")->setValue("/data");
    QVERIFY(formValidity->isValid());
    // A file parameter's literal validator checks a file path; callers may
    // require an extension.
    QVERIFY(!form.parameterByName("DIR")->literalValidator()->function());
    SingleStringValidator* saveAs = form.parameterByName("SAVE_AS")->literalValidator();
    // The validator hands out the base type, so a caller that wants to demand an extension has to
    // cast and check for null. The folder parameter above has no function at all.
    auto* fileCheck = dynamic_cast<FileValidateFunc*>(saveAs->function());
    QVERIFY(fileCheck);
    fileCheck->setRequiredExtension("vxw");
    // Optional permits an empty value, not a wrong one: a path with another extension makes the
    // parameter and the form invalid, and clearing it makes them valid again.
    form.parameterByName("SAVE_AS")->setValue("/data/out.txt");
    QVERIFY(!saveAs->isValid());
    QVERIFY(!formValidity->isValid());
    form.parameterByName("SAVE_AS")->setValue("/data/out.vxw");
    QVERIFY(formValidity->isValid());
    form.parameterByName("SAVE_AS")->setValue(""); // optional
    QVERIFY(formValidity->isValid());
    // Structure edits keep the validator set that callers hold, with the
    // new parameters in it.
    QSignalSpy formValidityChanged(formValidity, &ValidateFields::validityChanged);
    form.insertParameter(
        def::Parameter::fromGuiType(def::guitype::Type::fromGuiLine("GUI TEXT ADDED Added:")), "DIR");
    QCOMPARE(form.validator(), formValidity);
    QVERIFY(!formValidity->isValid()); // the new required parameter is empty
    form.parameterByName("ADDED")->setValue("x");
    QVERIFY(formValidity->isValid());
    form.removeParameter("ADDED");
    QVERIFY(formValidity->isValid());
    // Back to the four parameters the form began with: the removed one must leave the set, or its
    // state would still count.
    QCOMPARE(formValidity->count(), 4);
    // A lower bound: the insertion makes the set invalid and the value for ADDED makes it valid
    // again, and a rebuild may report more than that.
    QVERIFY(formValidityChanged.count() >= 2);
  }

  void clipboardRoundTrip()
  {
    using namespace userparametermime;
    ParameterMimeData entry;
    entry.guiType =
        def::guitype::Type::fromGuiLine("GUI LOOKUP_CHOICE MODE \"All Attributes\",ALL%Some,SOME Mode:");
    entry.definition = def::Parameter::fromGuiType(entry.guiType, QVariant("ALL"));
    // The value differs from the default ALL on purpose, so an entry that lost one of the two, or
    // mixed them up, would not compare equal.
    entry.value = "SOME";
    entry.text2 = "user";
    ParameterMimeData second;
    // A group without members writes its empty list as a pair of quotes; these must survive, or
    // Group would be read as the member list.
    second.guiType = def::guitype::Type::fromGuiLine("GUI NAMEDGROUP GRP \"\" Group");
    second.definition = def::Parameter::fromGuiType(second.guiType);
    QMimeData mime;
    QVERIFY(!mimeDataContainsParameters(&mime));
    toMimeData({entry, second}, &mime);
    QVERIFY(mime.hasFormat("application/x-vex-published-parameter_v3"));
    QVERIFY(mimeDataContainsParameters(&mime));
    const auto back = fromMimeData(&mime);
    QCOMPARE(back.size(), 2);
    QVERIFY(back[0] == entry);
    QCOMPARE(back[1].guiType.getAsString(), QString("GUI NAMEDGROUP GRP \"\" Group"));

    // A payload of another program: older type, entries with only a GUI
    // line, and entries that cannot be read.
    const QJsonArray foreign{
        QJsonObject{
            {"name", "COUNT"}, {"guiLine", "GUI INTEGER COUNT 1%9 Count:"}, {"default", "3"}, {"value", "4"}},
        QJsonObject{{"guiLine", "not a gui line"}}, QJsonValue("text"),
        QJsonObject{{"name", "BROKEN"}, {"definition", QJsonObject{{"parameters", "nope"}}}}};
    QMimeData old;
    old.setData("application/x-vex-published-parameter_v2", QJsonDocument(foreign).toJson());
    QVERIFY(mimeDataContainsParameters(&old));
    const auto read = fromMimeData(&old);
    // One entry of four is readable. A bad GUI line, a bare string and a definition of the wrong
    // shape are each skipped without giving up the rest of the payload.
    QCOMPARE(read.size(), 1);
    QCOMPARE(read[0].definition.name, QString("COUNT"));
    // COUNT is an integer parameter, yet its default comes back as the string from the payload.
    QCOMPARE(read[0].definition.defaultValue.value(), QVariant("3"));
    QCOMPARE(read[0].value, QString("4"));

    QMimeData garbage;
    // Well-formed JSON of the wrong kind: the type alone makes no promise about the content, and
    // an object in place of the array yields an empty list.
    garbage.setData("application/x-vex-published-parameter_v3", "{\"not\": \"an array\"}");
    QVERIFY(fromMimeData(&garbage).isEmpty());
    QVERIFY(fromMimeData(nullptr).isEmpty());
  }

  void formatCatalogue()
  {
    // The ROADS custom format and the "Broken Server" connection are the tests' own.
    const TestFixtures fixtures;
    QVERIFY(!fixtures.root().isEmpty());
    FormatUtil* util = FormatUtil::instance();
    // Asking for the instance must not read the catalogue; the flag turns true only after the
    // first query below.
    QVERIFY(!util->loaded());
    QVERIFY(util->formatNames().contains("SQLDB")); // loads on first use
    QVERIFY(util->loaded());
    const auto vxs = util->properties("vxs"); // by upper-case name
    QCOMPARE(vxs.value("FORMAT_LONG_NAME"), QString("VEX Feature Store"));
    QCOMPARE(vxs.value("FORMAT_TYPE"), QString("FILE"));
    QVERIFY(util->properties("NO_SUCH_FORMAT").isEmpty());
    QVERIFY(util->isReader("VXS") && util->isWriter("VXS"));
    QVERIFY(!util->isReader("VISUALIZER"));
    QVERIFY(util->formatCategories("CSV").contains("Tabular"));
    QCOMPARE(util->helpContext("VXS", 1), QString("vxs_writer"));
    QVERIFY(util->helpContext("VXS", 6).isEmpty());
    // Messages are kept under integer keys, so the text for the missing client library is fetched
    // by key and not by position.
    QCOMPARE(util->errorMessages("SQLDB", true).value(2),
             QString("The SQL database client library is not installed."));
    QVERIFY(util->properties("ROADS").value("VDS_FILE").endsWith("roads.vds"));
    QCOMPARE(getFormatProperty("CSV", "FORMAT_FAMILY", "x"), QString("CSV"));
    QCOMPARE(getFormatProperty("CSV", "NOPE", "x"), QString("x"));
    QCOMPARE(getFormatForFamily("sql"), QString("SQLITE3"));
    QCOMPARE(Catagories::instance()->localizedName("point_cloud"), QString("Point Cloud"));

    // A reload reads the registry the fixture root now names.
    const QString root = platform::seams::Folders::tempFolder() + "/fixtures/";
    writeFile(root + "formats.json",
              R"([{"name": "ONLY", "longName": "Only Format", "type": "FILE", "reader": true, "writer": false,
                   "dependenciesMet": false, "platformSupported": false}])");
    // Remembered because the root is a setting shared by the process, and this test points it at
    // its own folder for a while.
    const QString fixtureRoot = platform::seams::Folders::fixtureRoot();
    platform::seams::Folders::setFixtureRoot(root);
    QSignalSpy loadedSpy(util, &FormatUtil::formatsLoaded);
    // The catalogue is already loaded at this point, so the flag asks for it to be read afresh
    // before loadFormats runs.
    util->setReloadFormats(true);
    util->loadFormats();
    QCOMPARE(loadedSpy.count(), 1);
    QVERIFY(util->formatNames().contains("ONLY"));
    // The new registry replaces the old one and is not merged into it: a format that is no longer
    // listed disappears.
    QVERIFY(!util->formatNames().contains("VXS"));
    QVERIFY(!util->formatDependenciesMet("ONLY", true));
    QVERIFY(!util->isPlatformSupported("ONLY"));
    // ONLY lacks both its dependencies and platform support, and gets two messages. Key 2 is the
    // one under which SQLDB reported its missing library.
    QCOMPARE(util->errorMessages("ONLY", true).keys(), QList<int>({0, 2}));
    platform::seams::Folders::setFixtureRoot(fixtureRoot);
  }

  void defaultsPersist()
  {
    {
      DefaultManager manager("Reader/CSV");
      QCOMPARE(manager.primaryDefaultSet(), QString("VEX_DEFAULT"));
      manager.updateDefaultSetValues(DefaultManager::kVexDefaultSetId, {{"SEPARATOR", ";"}, {"SKIP", "1"}});
      manager.updateDefaultSetValues("MINE", {{"SEPARATOR", "|"}});
      manager.updateDefaultSetValues(DefaultManager::kVexDefaultSetId,
                                     {{"SEPARATOR", ","}}); // replaces the set
      // Reader is a prefix of Reader/CSV and uses the same set and key. The values must not mix:
      // the comma and "tab" are read back separately below.
      DefaultManager other("Reader");
      other.updateDefaultSetValues(DefaultManager::kVexDefaultSetId, {{"SEPARATOR", "tab"}});
    }
    // Closing the shared database makes the managers created afterwards read from the stored file,
    // so the checks show what was saved and not what was still in memory.
    DefaultManager::closeStaticDatabase();
    QVERIFY(QFile::exists(platform::seams::Folders::settingsFolder() + "/defaults.ini"));

    DefaultManager manager("Reader/CSV");
    // SKIP is gone because the second update replaced the whole set instead of adding to it.
    const QHash<QString, QString> expected{{"SEPARATOR", ","}};
    QCOMPARE(manager.getValuesForPrimaryDefaultSet(), expected);
    QCOMPARE(DefaultManager("Reader").getValuesForPrimaryDefaultSet().value("SEPARATOR"), QString("tab"));
    QStringList sets = manager.defaultSets();
    // The checks rely on which sets exist and not on the order in which they are listed.
    sets.sort();
    QCOMPARE(sets, QStringList({"MINE", "VEX_DEFAULT"}));

    DefaultManager::copyContext("Reader/CSV", "Writer/CSV");
    manager.setContext("Writer/CSV");
    QCOMPARE(manager.getDefaultSetValues("MINE").value("SEPARATOR"), QString("|"));
    // Removing the set from the copy must leave the source alone: Reader/CSV still has its two
    // sets.
    manager.removeDefaultSet("MINE");
    QCOMPARE(manager.defaultSets(), QStringList({"VEX_DEFAULT"}));
    QCOMPARE(DefaultManager("Reader/CSV").defaultSets().size(), 2);

    // Only the listed keys, into the same sets; the target's other keys stay.
    DefaultManager target("Target");
    target.updateDefaultSetValues("MINE", {{"KEEP", "1"}, {"SEPARATOR", "old"}});
    // Only SEPARATOR exists in the source. MISSING and a/b are skipped and leave no empty entries
    // behind, and in MINE the old separator becomes the bar while KEEP stays. The target manager
    // was created before the copy and still sees the result.
    DefaultManager::copyContext("Reader/CSV", "Target", {"SEPARATOR", "MISSING", "a/b"});
    QCOMPARE(target.getDefaultSetValues("MINE"),
             (QHash<QString, QString>{{"KEEP", "1"}, {"SEPARATOR", "|"}}));
    QCOMPARE(target.getValuesForPrimaryDefaultSet(), expected);
  }

  void namedConnections()
  {
    // The ROADS custom format and the "Broken Server" connection are the tests' own.
    const TestFixtures fixtures;
    QVERIFY(!fixtures.root().isEmpty());
    NamedConnectionMgr* mgr = NamedConnectionMgr::instance();
    QVERIFY(mgr->getNamedConnections().contains("Roads Database"));
    // An unknown name gives null, whereas a known connection that cannot be built throws, as
    // Broken Server does below. Callers have to handle both.
    QVERIFY(!mgr->getNamedConnection("No Such Connection"));
    auto db = mgr->getNamedConnection("Roads Database");
    QVERIFY(db);
    QCOMPARE(db->type(), QString("database"));
    auto* database = dynamic_cast<IVEXDatabaseConnection*>(db.get());
    QVERIFY(database);
    QVERIFY(database->connectionText().contains("host=db.example.test"));
    auto token = mgr->getNamedConnection("Map Tiles Token");
    QCOMPARE(dynamic_cast<IVEXTokenConnection*>(token.get())->values(), QStringList{"tile-token-123"});
    auto oauth = mgr->getNamedConnection("Cloud Drive");
    QCOMPARE(dynamic_cast<IVEXOAuthV2Connection*>(oauth.get())->webService()->clientId(),
             QString("cloud-client"));

    // The exception is caught by hand because its text is checked as well: the message has to name
    // the connection. The flag catches the case where nothing is thrown.
    bool thrown = false;
    try {
      mgr->getNamedConnection("Broken Server");
    } catch (const WebServiceException& e) {
      thrown = true;
      QVERIFY(getWebServiceErrorMsg(e).contains("Broken Server"));
    }
    QVERIFY(thrown);

    // Broken Server is listed although opening it throws, so the listing does not depend on a
    // connection being usable.
    QCOMPARE(mgr->getNamedConnectionsByService("vex server"),
             QStringList({"Publishing Server", "Broken Server"}));
    QCOMPARE(mgr->getNamedConnectionsByService("SQLDB", QString("web")), QStringList());
    QCOMPARE(QVEXDependentConnections(*mgr->getNamedConnection("Roads Replica")),
             QStringList{"Roads Database"});

    QSignalSpy changed(mgr, &NamedConnectionMgr::connectionChanged);
    QSignalSpy deleted(mgr, &NamedConnectionMgr::connectionDeleted);
    // db is only the source of the connection data; the new description is seen by asking the
    // manager again.
    mgr->updateNamedConnection(*db, "Changed");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(mgr->getNamedConnection("Roads Database")->description(), QString("Changed"));
    mgr->removeNamedConnection("Roads Database");
    QCOMPARE(deleted.count(), 1);
    QVERIFY(!mgr->getNamedConnection("Roads Database"));

    // The caller owns the thread object, hence the unique_ptr. Its result fields are read only
    // after wait has returned true, when the thread no longer writes to them.
    std::unique_ptr<NcThread> thread(mgr->getNcThread());
    thread->start();
    QVERIFY(thread->wait(5000));
    QVERIFY(thread->ok);
    QVERIFY(thread->allNames.contains("Roads Database")); // the thread reads the store itself
    QCOMPARE(thread->serverNames, QStringList({"Publishing Server", "Broken Server"}));

    QVERIFY(namedConnectionShouldBeDataset("SQLDB"));
    QVERIFY(!namedConnectionShouldBeDataset("CSV"));
    std::unique_ptr<Form> query(getNamedConnectionQuery("SQLDB", nullptr));
    QVERIFY(query->parameterByName("NAMED_CONNECTION"));
    // An unknown format gives null and not an empty form, so callers must test the pointer before
    // using it.
    QVERIFY(!VEXSettingsBoxUtils::getSettingsBoxQuery("NO_SUCH", true, nullptr));
    // A format's settings box: its connection (needed by a database only),
    // then the format's own settings with their defaults.
    std::unique_ptr<Form> csvBox(VEXSettingsBoxUtils::getSettingsBoxQuery("CSV", true, nullptr));
    QCOMPARE(csvBox->parameterNames(),
             QStringList({"NAMED_CONNECTION", "CSV_SEPARATOR", "CSV_FIELD_NAMES", "CSV_SKIP_LINES"}));
    QVERIFY(csvBox->parameterByName("NAMED_CONNECTION")->optional());
    QCOMPARE(csvBox->parameterByName("CSV_SEPARATOR")->value(), QString("COMMA"));
    std::unique_ptr<Form> databaseBox(VEXSettingsBoxUtils::getSettingsBoxQuery("SQLDB", true, nullptr));
    QCOMPARE(databaseBox->parameterNames(), QStringList({"NAMED_CONNECTION"}));
    // The database format cannot be used without a connection, so the same field that is optional
    // for CSV is required here.
    QVERIFY(!databaseBox->parameterByName("NAMED_CONNECTION")->optional());

    Form dataset(QStringList{
        "GUI TEXT FIRST First:", "GUI FILENAME DATASET All_Files(*)|* Dataset:", "GUI TEXT LAST Last:"});
    dataset.parameterByName("DATASET")->setValue("Roads Database");
    // The parameter is exchanged in place: NAMED_CONNECTION takes the position of DATASET between
    // FIRST and LAST and carries its value over. The manager was told to remove Roads Database
    // above, and with true as the second argument the conversion still takes place.
    convertNamedConnectionDataset(dataset, true);
    QCOMPARE(dataset.parameterNames(), QStringList({"FIRST", "NAMED_CONNECTION", "LAST"}));
    QCOMPARE(dataset.parameterByName("NAMED_CONNECTION")->value(), QString("Roads Database"));
  }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include after it is
// required because classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstVexUiParamModel)
#include "tst_vexuiparammodel.moc"
