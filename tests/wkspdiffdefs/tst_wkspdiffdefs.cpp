// Parameter-definition comparison: the setting codes of every settings kind
// and choice kind that records codes, the record's change flags, the walk
// over condition operands, and the user parameters of two workspaces built
// with the model's builder where one property changes at a time.

#include "ui/wksp/diff/definitiondifferences.h"
#include "ui/wksp/diff/settingscomparison.h"
#include "ui/wksp/diff/userparameters.h"

#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeltesthooks.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"

#include "seams/seamstest.h"

#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <variant>

using namespace ui::wksp::diff;
namespace def = ui::param::def;
namespace cx = ui::condexpr;
using Choices = def::ChoiceSettings;

// Needed so that definitions can be columns of the test tables. The macro has to stand at global
// scope and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(def::Parameter)

namespace {

// A definition of settings kind S, changed by `change`; `type` is the
// definition's type number.
template <typename S>
def::Parameter definition(const std::function<void(S&)>& change = {}, int type = 0)
{
  // S decides the settings kind and starts with its members as default-constructed. Without a
  // change function the result is the plain definition that most rows use as their before side.
  S settings;
  if (change)
    change(settings);
  // Name and prompt are the same for each definition made here, and choice settings and extras
  // stay unset. Two results can therefore differ only in settings and type number.
  return def::Parameter(QStringLiteral("P"), QStringLiteral("P"), type, settings);
}

// The definition is taken by value, so shared ones such as dropdown in choiceCodes_data can be
// reused in many rows without one row affecting the next.
def::Parameter withChoices(def::Parameter p, const Choices& choices)
{
  p.choiceSettings = choices;
  return p;
}

template <typename K>
Choices choices(const std::function<void(K&)>& change = {})
{
  // Only the kind is filled in; the entries stay unset. A row that needs both has to add the
  // entries itself, as the number row with attribute choices does.
  K kind;
  if (change)
    change(kind);
  Choices c;
  c.kind = kind;
  return c;
}

Choices userChoices(const QStringList& values)
{
  // The kind is left as it is by default, which the comparison treats as user-defined choices. The
  // entries become set even for an empty list, so they are no longer unset.
  Choices c;
  QList<def::ChoiceElement> entries;
  for (const QString& v : values) {
    def::ChoiceElement e;
    e.value = v;
    entries << e;
  }
  c.entries = entries;
  return c;
}

// Patterns and description are given separately, so a row can keep the pattern and vary only the
// description text.
def::FileFilter filter(const QStringList& patterns, const QString& description)
{
  def::FileFilter f;
  f.patterns = patterns;
  f.description = description;
  return f;
}

// NaN is not equal to itself. Rows that put it on both sides still expect a code, which pins the
// comparison to plain floating-point inequality.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Throws while a settings value or a condition is being replaced, which
// leaves the variant holding no alternative.
struct ThrowsMidway
{
  // Used with emplace, which gives up the old value and then builds the new one through this
  // conversion. When the conversion throws, there is neither an old nor a new value.
  operator def::CheckboxSettings() const { throw std::runtime_error("midway"); }
  operator cx::Equal() const { throw std::runtime_error("midway"); }
};

cx::Operand name(const QString& n) { return cx::ParameterName{n}; }
cx::Operand text(const QString& t) { return cx::Literal{t}; }

QString slotText(const std::optional<tmk::ex::UString<>>& slot)
{
  return slot ? slot->toQString() : QStringLiteral("<none>");
}

// A title setting, a reader and three user parameters; built twice for a
// workspace and its copy.
std::unique_ptr<DovSuperDoc> limitsWorkspace()
{
  // workspaceUserParameter checks against the texts used here, such as the value 10 and the prompt
  // Maximum count of LIMIT. The closing colon of the definition line is not part of the prompt
  // expected there.
  DovModelBuilder b;
  b.setting(QStringLiteral("TITLE"), QStringLiteral("Limits"))
      .userParameter(QStringLiteral("LIMIT"), QStringLiteral("GUI INTEGER LIMIT 1%1000 Maximum count:"),
                     QStringLiteral("10"))
      .userParameter(QStringLiteral("KEEP"), QStringLiteral("GUI CHECKBOX KEEP YES%NO Keep features:"),
                     QStringLiteral("YES"))
      .userParameter(QStringLiteral("OUT_DIR"), QStringLiteral("GUI DIRNAME OUT_DIR Output Folder:"),
                     QStringLiteral("out"));
  b.reader(QStringLiteral("CSV"), QStringLiteral("points"), {{"ID", "vex_int32"}}, {}, QPointF(0, 0),
           QStringLiteral("data/points.csv"));
  return b.build();
}

using Mutation = std::function<void(GlobalParameterMgr*)>;
// Terms travel through the test table as makers: a variant of terms cannot
// be a table value.
using TermMaker = std::function<cx::Term()>;

template <typename Alternative>
TermMaker makeTerm(Alternative alternative)
{
  // The term is built once and captured by value, and each call returns a copy. A test can
  // therefore not alter the term of its row.
  const cx::Term term = std::move(alternative);
  return [term] { return term; };
}

// Works on a copy of the record list and sets the whole list again, because editing the copy alone
// would not reach the manager. A name that isn't found leaves the records as they were, and the
// test then fails for want of a change.
void setRecord(GlobalParameterMgr* m, const QString& name,
               const std::function<void(GlobalParameterRecord&)>& change)
{
  QList<GlobalParameterRecord> records = m->records();
  for (GlobalParameterRecord& r : records)
    if (r.name == name)
      change(r);
  m->setRecords(records);
}

// Edits the parsed definition, for properties that a mutation doesn't express through the
// definition line. An unknown name fails the check and leaves this helper before anything is
// stored.
void changeDefinition(GlobalParameterMgr* m, const QString& name,
                      const std::function<void(def::Parameter&)>& change)
{
  std::optional<def::Parameter> d = m->parameterDefinition(name);
  QVERIFY(d.has_value());
  change(*d);
  m->setParameterDefinition(*d);
}

} // namespace

Q_DECLARE_METATYPE(Mutation)
Q_DECLARE_METATYPE(TermMaker)

class TestWkspDiffDefs : public QObject
{
  Q_OBJECT

private slots:
  // Both workspaces of a comparison are built separately, so their keys must come out alike. No
  // transformer catalogue is set up, since limitsWorkspace places no transformers.
  void initTestCase() { DovModelTestHooks::setDeterministicKeys(true); }
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void settingsCodes_data();
  void settingsCodes();
  void choiceCodes_data();
  void choiceCodes();
  void definitionRecord_data();
  void definitionRecord();
  void conditionOperands_data();
  void conditionOperands();
  void valuelessVariantsFail();
  void visibilityClausesUseFirstOperands();
  void equivalentDefinitionsWithRules();
  void matchingInputs();
  void workspaceCopyIsIdentical();
  void workspaceUserParameter_data();
  void workspaceUserParameter();
};

// Each row gives two definitions and the exact code lists that compareSettings must record. The
// lists are compared with their order, so the rows pin the order of recording as well as the
// codes. Many rows exist to show which unset member equals which explicit value.
void TestWkspDiffDefs::settingsCodes_data()
{
  QTest::addColumn<def::Parameter>("before");
  QTest::addColumn<def::Parameter>("after");
  QTest::addColumn<QList<int>>("settingsCodes");
  QTest::addColumn<QList<int>>("choiceCodes");
  using Cb = def::CheckboxSettings;
  using Co = def::ColorSettings;
  using Dt = def::DatetimeSettings;
  using Fi = def::FileSettings;
  using Ge = def::GeometrySettings;
  using Lb = def::ListboxSettings;
  using Nu = def::NumberSettings;
  using Te = def::TextSettings;
  using Tr = def::TreeSettings;
  const QList<int> none;

  // Checkbox: values compare as text, unset reading "YES" and "NO".
  QTest::newRow("checkbox checked value")
      << definition<Cb>() << definition<Cb>([](Cb& s) { s.checkedValue = QVariant("Y"); }) << QList<int>{0}
      << none;
  QTest::newRow("checkbox unset checked reads YES")
      << definition<Cb>() << definition<Cb>([](Cb& s) { s.checkedValue = QVariant("YES"); }) << none << none;
  // The number 1 and the text "1" are different variants but read the same as text, so no code is
  // recorded.
  QTest::newRow("checkbox number and digit text")
      << definition<Cb>([](Cb& s) { s.checkedValue = QVariant(1); })
      << definition<Cb>([](Cb& s) { s.checkedValue = QVariant("1"); }) << none << none;
  QTest::newRow("checkbox unchecked value")
      << definition<Cb>() << definition<Cb>([](Cb& s) { s.uncheckedValue = QVariant("OFF"); })
      << QList<int>{1} << none;
  QTest::newRow("checkbox unset unchecked reads NO")
      << definition<Cb>() << definition<Cb>([](Cb& s) { s.uncheckedValue = QVariant("NO"); }) << none << none;
  QTest::newRow("checkbox value required")
      << definition<Cb>() << definition<Cb>([](Cb& s) { s.valueRequired = true; }) << QList<int>{2} << none;
  // All three members change at once, which shows that the codes come in the order 0, 1, 2 and
  // that one difference doesn't stop the comparison.
  QTest::newRow("checkbox all in order") << definition<Cb>() << definition<Cb>([](Cb& s) {
    s.checkedValue = QVariant("ON");
    s.uncheckedValue = QVariant("OFF");
    s.valueRequired = true;
  }) << QList<int>{0, 1, 2} << none;

  // Color: members 1, 3, 4 and 2 in that order.
  QTest::newRow("color all in order") << definition<Co>() << definition<Co>([](Co& s) {
    // The codes don't follow the order of these assignments. The next two rows tie paletteName to
    // 2 and withAlpha to 3, which leaves 0 and 1 for colourSpec and format.
    s.colourSpec = 1;
    s.withAlpha = true;
    s.format = 2;
    s.paletteName = QStringLiteral("Web");
  }) << QList<int>{0, 1, 2, 3} << none;
  QTest::newRow("color palette") << definition<Co>()
                                 << definition<Co>([](Co& s) { s.paletteName = QStringLiteral("Web"); })
                                 << QList<int>{2} << none;
  QTest::newRow("color alpha") << definition<Co>() << definition<Co>([](Co& s) { s.withAlpha = true; })
                               << QList<int>{3} << none;
  QTest::newRow("color unset reads as zero, false and empty")
      << definition<Co>() << definition<Co>([](Co& s) {
           // Each value set here equals what an unset member reads as, so setting it explicitly is
           // no difference.
           s.colourSpec = 0;
           s.withAlpha = false;
           s.format = 0;
           s.paletteName = QString();
         })
      << none << none;

  // Datetime: the time format formed from members 1 and 2, then member 3.
  QTest::newRow("datetime date only")
      << definition<Dt>() << definition<Dt>([](Dt& s) { s.mode = 0; }) << QList<int>{0} << none;
  // Mode 0 makes the format date only, and withSeconds is then not looked at: set on one side and
  // unset on the other, it still gives no code.
  QTest::newRow("datetime date only wins over milliseconds") << definition<Dt>([](Dt& s) {
    s.mode = 0;
    s.withSeconds = true;
  }) << definition<Dt>([](Dt& s) { s.mode = 0; }) << none << none;
  // Neither side is date only and neither asks for milliseconds, so both form the same time format
  // although different members are set. The code belongs to the derived format, not to the
  // members.
  QTest::newRow("datetime both plain") << definition<Dt>([](Dt& s) { s.withSeconds = false; })
                                       << definition<Dt>([](Dt& s) { s.mode = 5; }) << none << none;
  QTest::newRow("datetime milliseconds")
      << definition<Dt>() << definition<Dt>([](Dt& s) { s.withSeconds = true; }) << QList<int>{0} << none;
  QTest::newRow("datetime format") << definition<Dt>() << definition<Dt>([](Dt& s) { s.format = 3; })
                                   << QList<int>{1} << none;

  // File.
  QTest::newRow("file modes 0 and 2 are one class")
      << definition<Fi>() << definition<Fi>([](Fi& s) { s.mode = 2; }) << none << none;
  // Together with the row before, this shows that the modes are compared by class: 0 and 2 fall
  // together, 1 stands apart.
  QTest::newRow("file mode 0 and 1") << definition<Fi>() << definition<Fi>([](Fi& s) { s.mode = 1; })
                                     << QList<int>{0} << none;
  QTest::newRow("file must exist") << definition<Fi>() << definition<Fi>([](Fi& s) { s.mustExist = true; })
                                   << QList<int>{1} << none;
  QTest::newRow("file access") << definition<Fi>() << definition<Fi>([](Fi& s) { s.access = 1; })
                               << QList<int>{2} << none;
  QTest::newRow("file multiple paths")
      << definition<Fi>() << definition<Fi>([](Fi& s) { s.multiple = true; }) << QList<int>{3} << none;
  // folder gives the same code as multiple because both feed one derived value. The next row shows
  // the precedence: once multiple is set on both sides, a difference in folder no longer matters.
  QTest::newRow("file existing path")
      << definition<Fi>() << definition<Fi>([](Fi& s) { s.folder = true; }) << QList<int>{3} << none;
  QTest::newRow("file multiple wins over existing")
      << definition<Fi>([](Fi& s) { s.multiple = true; }) << definition<Fi>([](Fi& s) {
           s.multiple = true;
           s.folder = true;
         })
      << none << none;
  // Code 4 follows the filter list itself. Code 5 appears only in rows where one side has a filter
  // other than exactly All_Files(*) and the other side has none; here neither side has one, so 4
  // stands alone.
  QTest::newRow("file unset filters against all files") << definition<Fi>() << definition<Fi>([](Fi& s) {
    s.filters = QList<def::FileFilter>{filter({"*"}, "All_Files(*)")};
  }) << QList<int>{4} << none;
  QTest::newRow("file unset filters against no filters")
      << definition<Fi>() << definition<Fi>([](Fi& s) { s.filters = QList<def::FileFilter>{}; }) << none
      << none;
  // An unset list against a real CSV filter differs in both respects: the list is another one, and
  // only one side restricts the files.
  QTest::newRow("file one csv filter") << definition<Fi>() << definition<Fi>([](Fi& s) {
    s.filters = QList<def::FileFilter>{filter({"*.csv"}, "CSV_Files(*.csv)")};
  }) << QList<int>{4, 5} << none;
  QTest::newRow("file all files description is case-sensitive")
      << definition<Fi>([](Fi& s) { s.filters = QList<def::FileFilter>{filter({"*"}, "All_Files(*)")}; })
      << definition<Fi>([](Fi& s) { s.filters = QList<def::FileFilter>{filter({"*"}, "All_files(*)")}; })
      << QList<int>{4, 5} << none;
  // The same two filters in another order still count as a different list. Both sides have filters
  // of their own, so code 5 is not added.
  QTest::newRow("file filters in another order") << definition<Fi>([](Fi& s) {
    s.filters = QList<def::FileFilter>{filter({"*.a"}, "A"), filter({"*.b"}, "B")};
  }) << definition<Fi>([](Fi& s) {
    s.filters = QList<def::FileFilter>{filter({"*.b"}, "B"), filter({"*.a"}, "A")};
  }) << QList<int>{4} << none;
  // Three flags are changed and no code is expected: compareSettings gives no sign of them, and a
  // caller can't conclude from empty codes that the settings are equal.
  QTest::newRow("file later flags have no code") << definition<Fi>() << definition<Fi>([](Fi& s) {
    s.allowUrl = true;
    s.showHidden = true;
    s.relative = true;
  }) << none << none;

  // Geometry: the third bound is numbered before the second.
  QTest::newRow("geometry unset bounds read as zeros")
      << definition<Ge>() << definition<Ge>([](Ge& s) { s.bounds = def::GeometryBounds{}; }) << none << none;
  QTest::newRow("geometry kind unset reads 1")
      << definition<Ge>() << definition<Ge>([](Ge& s) { s.kind = 1; }) << none << none;
  // Unset reads as 1, as the row before shows, so only a value other than 1 is a difference.
  QTest::newRow("geometry kind") << definition<Ge>() << definition<Ge>([](Ge& s) { s.kind = 2; })
                                 << QList<int>{0} << none;
  QTest::newRow("geometry dimension unset reads 15")
      << definition<Ge>() << definition<Ge>([](Ge& s) { s.dimension = 15; }) << none << none;
  QTest::newRow("geometry dimension")
      << definition<Ge>() << definition<Ge>([](Ge& s) { s.dimension = 3; }) << QList<int>{1} << none;
  // All four bounds differ from the zeros that unset bounds read as. The rows that follow tie maxX
  // to 3, minY to 4 and maxY to 5, so minX has 2: both X bounds are coded before the Y bounds.
  QTest::newRow("geometry bounds 2a 2b 2c 2d") << definition<Ge>() << definition<Ge>([](Ge& s) {
    s.bounds = def::GeometryBounds{1, 2, 3, 4};
  }) << QList<int>{2, 3, 4, 5} << none;
  QTest::newRow("geometry second bound") << definition<Ge>() << definition<Ge>([](Ge& s) {
    def::GeometryBounds b;
    b.minY = 5;
    s.bounds = b;
  }) << QList<int>{4} << none;
  QTest::newRow("geometry third bound") << definition<Ge>() << definition<Ge>([](Ge& s) {
    def::GeometryBounds b;
    b.maxX = 5;
    s.bounds = b;
  }) << QList<int>{3} << none;
  // Both sides hold the same NaN in maxY, and the code is still recorded because NaN is unequal to
  // itself. The other three bounds are zero on both sides and stay silent.
  QTest::newRow("geometry NaN against NaN") << definition<Ge>([](Ge& s) {
    def::GeometryBounds b;
    b.maxY = kNaN;
    s.bounds = b;
  }) << definition<Ge>([](Ge& s) {
    def::GeometryBounds b;
    b.maxY = kNaN;
    s.bounds = b;
  }) << QList<int>{5} << none;

  // Listbox: members 1 and 3 only.
  QTest::newRow("listbox sorted and duplicates") << definition<Lb>() << definition<Lb>([](Lb& s) {
    // Four members are set but only two codes are expected; separator and valueRequired have none.
    s.sorted = true;
    s.allowDuplicates = true;
    s.separator = QStringLiteral(",");
    s.valueRequired = true;
  }) << QList<int>{0, 1} << none;

  // Number.
  QTest::newRow("number unset against whole")
      << definition<Nu>() << definition<Nu>([](Nu& s) { s.minimum = 2.0; }) << QList<int>{0, 6} << none;
  // A minimum is coded twice: 6 for its value and 0 for whether it is a whole number. 1.5 and 2.5
  // are both fractions, so only 6 is recorded. 2.0 against 2.5 gives 0 and 6, and so does unset
  // against 2.0, since unset doesn't count as whole.
  QTest::newRow("number two fractions")
      << definition<Nu>([](Nu& s) { s.minimum = 1.5; }) << definition<Nu>([](Nu& s) { s.minimum = 2.5; })
      << QList<int>{6} << none;
  QTest::newRow("number whole against fraction")
      << definition<Nu>([](Nu& s) { s.minimum = 2.0; }) << definition<Nu>([](Nu& s) { s.minimum = 2.5; })
      << QList<int>{0, 6} << none;
  // NaN is not whole on either side, so code 0 stays away, but the two values are unequal and give
  // 6.
  QTest::newRow("number NaN is neither whole nor equal")
      << definition<Nu>([](Nu& s) { s.minimum = kNaN; }) << definition<Nu>([](Nu& s) { s.minimum = kNaN; })
      << QList<int>{6} << none;
  QTest::newRow("number member 7") << definition<Nu>() << definition<Nu>([](Nu& s) { s.defaultNumber = 4; })
                                   << QList<int>{1} << none;
  // The literal is the lowest finite double. It equals what an unset maximum reads as, so no code
  // results, while the 0 in the next row does differ from it.
  QTest::newRow("number member 2 unset reads lowest")
      << definition<Nu>() << definition<Nu>([](Nu& s) { s.maximum = -1.7976931348623157e308; }) << none
      << none;
  QTest::newRow("number member 2") << definition<Nu>() << definition<Nu>([](Nu& s) { s.maximum = 0; })
                                   << QList<int>{2} << none;
  // Here the unset value is at the other end: an unset step reads as the highest finite double.
  QTest::newRow("number member 3 unset reads highest")
      << definition<Nu>() << definition<Nu>([](Nu& s) { s.step = 1.7976931348623157e308; }) << none << none;
  // Four members change and four codes appear. Code 6 is absent because the minimum is unset on
  // both sides, so the numbers have a gap between 5 and 7.
  QTest::newRow("number flags and member 3") << definition<Nu>() << definition<Nu>([](Nu& s) {
    s.integer = true;
    s.step = 10;
    s.minimumInclusive = true;
    s.maximumInclusive = true;
  }) << QList<int>{3, 4, 5, 7} << none;
  // For number settings compareSettings looks at the choice entries as well and records their
  // difference in choiceCodes, not in settingsCodes. definitionRecord_data shows what follows when
  // the choice comparison reports the same entries again.
  QTest::newRow("number choice entries")
      << withChoices(definition<Nu>(), userChoices({"1", "2"}))
      << withChoices(definition<Nu>(), userChoices({"1", "3"})) << none << QList<int>{0};
  QTest::newRow("number choice entries of any choice kind")
      << withChoices(definition<Nu>(), choices<Choices::AttributeSettings>())
      << withChoices(definition<Nu>(),
                     [] {
                       // choices fills in only the kind, so the entries are borrowed from
                       // userChoices. The row shows that the number comparison reads the entries
                       // whatever choice kind goes with them.
                       Choices c = choices<Choices::AttributeSettings>();
                       c.entries = userChoices({"a"}).entries;
                       return c;
                     }())
      << none << QList<int>{0};

  QTest::newRow("password") << definition<def::PasswordSettings>()
                            << definition<def::PasswordSettings>(
                                   [](def::PasswordSettings& s) { s.confirm = true; })
                            << QList<int>{0} << none;

  // Text, plain editor (alternative 0).
  QTest::newRow("text editor types 6 and 8")
      << definition<Te>([](Te& s) { s.editorType = 6; }) << definition<Te>([](Te& s) { s.editorType = 8; })
      << QList<int>{0} << none;
  // With type number 1 an unset editorType and an explicit 0 lead to the same editor.
  QTest::newRow("text multi-line unset against 0")
      << definition<Te>({}, 1) << definition<Te>([](Te& s) { s.editorType = 0; }, 1) << none << none;
  QTest::newRow("text editor type 1 gets a button")
      << definition<Te>() << definition<Te>([](Te& s) { s.editorType = 1; }) << QList<int>{0, 1} << none;
  // The settings are the same on both sides; the type number alone gives both codes. The rows on
  // trim and upperCase below pass type 1 on both sides, so nothing but the changed member can give
  // a code.
  QTest::newRow("text type number 1 against 0")
      << definition<Te>({}, 1) << definition<Te>({}, 0) << QList<int>{0, 1} << none;
  QTest::newRow("text inline editor")
      << definition<Te>({}, 1) << definition<Te>([](Te& s) { s.trim = true; }, 1) << QList<int>{1} << none;
  // Unset reads as true for this member, so it is the explicit false that makes a difference.
  QTest::newRow("text member 5 unset reads true")
      << definition<Te>({}, 1) << definition<Te>([](Te& s) { s.upperCase = false; }, 1) << QList<int>{1}
      << none;
  // Six members are set and two codes come out; the other four leave no trace here. Codes 0 and 1
  // are absent as well, because the type number and the editor members behind them agree.
  QTest::newRow("text members 3 and 6") << definition<Te>() << definition<Te>([](Te& s) {
    s.allowEmpty = true;
    s.encoded = true;
    s.multiLine = true;
    s.placeholder = QStringLiteral("x");
    s.validateName = true;
    s.monospace = true;
  }) << QList<int>{2, 3} << none;
  // The two editors are different alternatives, so their members are not compared: not even
  // allowEmpty, which gives a code between two plain editors, is recorded.
  QTest::newRow("text plain against list editor") << definition<Te>() << definition<Te>([](Te& s) {
    s.editor = def::ListTextEditor{};
    s.allowEmpty = true;
  }) << none << none;
  // The entries are the same two in another order, and order counts.
  QTest::newRow("text list editor entries") << definition<Te>([](Te& s) {
    s.editor = def::ListTextEditor{QStringList{"a", "b"}};
  }) << definition<Te>([](Te& s) {
    s.editor = def::ListTextEditor{QStringList{"b", "a"}};
  }) << QList<int>{0} << none;
  QTest::newRow("text list editor unset entries read empty")
      << definition<Te>([](Te& s) { s.editor = def::ListTextEditor{}; })
      << definition<Te>([](Te& s) { s.editor = def::ListTextEditor{QStringList{}}; }) << none << none;
  // When both sides use this editor no member is compared, so neither allowEmpty nor editorType
  // gives a code.
  QTest::newRow("text other editors record nothing")
      << definition<Te>([](Te& s) { s.editor = def::SqlTextEditor{}; }) << definition<Te>([](Te& s) {
           s.editor = def::SqlTextEditor{};
           s.allowEmpty = true;
           s.editorType = 6;
         })
      << none << none;

  // Tree: member 1 and the separator.
  QTest::newRow("tree separator unset reads dot")
      << definition<Tr>() << definition<Tr>([](Tr& s) { s.separator = QStringLiteral("."); }) << none << none;
  // Parents and separator have codes 0 and 1, while the changed depth has none.
  QTest::newRow("tree parents and separator") << definition<Tr>() << definition<Tr>([](Tr& s) {
    s.selectableParents = true;
    s.separator = QStringLiteral("/");
    s.depth = 3;
  }) << QList<int>{0, 1} << none;

  // Kinds without codes, and kinds that differ.
  QTest::newRow("dropdown has no codes")
      << definition<def::DropdownSettings>()
      << definition<def::DropdownSettings>([](def::DropdownSettings& s) { s.editable = true; }) << none
      << none;
  // Settings of this kind can differ without any code; compareSettings stays silent.
  QTest::newRow("group has no codes")
      << definition<def::GroupSettings>()
      << definition<def::GroupSettings>([](def::GroupSettings& s) { s.groupType = 2; }) << none << none;
  // With different settings kinds there is nothing to compare member by member. Not even the
  // choice entries of the number side are recorded.
  QTest::newRow("other kinds record nothing")
      << withChoices(definition<Nu>(), userChoices({"1"})) << definition<Te>([](Te& s) { s.editorType = 6; })
      << none << none;
}

void TestWkspDiffDefs::settingsCodes()
{
  QFETCH(def::Parameter, before);
  QFETCH(def::Parameter, after);
  QFETCH(QList<int>, settingsCodes);
  QFETCH(QList<int>, choiceCodes);
  // The record starts out empty, and compareSettings only appends codes to it. The four changed
  // flags must still be clear afterwards; they are filled in by compareDefinitions, which
  // definitionRecord tests.
  DefinitionDifferences d;
  compareSettings(before, after, d);
  QCOMPARE(d.settingsCodes, settingsCodes);
  QCOMPARE(d.choiceCodes, choiceCodes);
  QVERIFY(!d.settingsChanged && !d.choiceChanged && !d.extrasChanged && !d.kindChanged);
}

// The rows hold the settings fixed and vary the choice settings, except where attribute choices
// are compared across settings kinds. Again the order of the codes is part of what is expected.
void TestWkspDiffDefs::choiceCodes_data()
{
  QTest::addColumn<def::Parameter>("before");
  QTest::addColumn<def::Parameter>("after");
  QTest::addColumn<QList<int>>("codes");
  using At = Choices::AttributeSettings;
  using Db = Choices::DbConnectionSettings;
  using Web = Choices::WebConnectionSettings;
  using Cs = Choices::CoordinateSystemSettings;
  using Gt = Choices::GeometryTransformationSettings;
  const def::Parameter dropdown = definition<def::DropdownSettings>();
  const def::Parameter textual = definition<def::TextSettings>();
  const def::Parameter number = definition<def::NumberSettings>();
  const def::Parameter checkbox = definition<def::CheckboxSettings>();
  // Combines a shared definition with attribute choices. Without a change function both sides of a
  // row carry equal choices, and only the settings kinds can make a difference.
  auto attr = [](const def::Parameter& p, const std::function<void(At&)>& change = {}) {
    return withChoices(p, choices<At>(change));
  };
  const QList<int> none;

  QTest::newRow("db connection") << withChoices(dropdown, choices<Db>())
                                 << withChoices(dropdown, choices<Db>([](Db& k) {
                                                  k.format = QStringLiteral("POSTGRES");
                                                  k.category = QStringLiteral("database");
                                                  k.allowEmbedded = true;
                                                }))
                                 << QList<int>{0, 1};
  // The format alone gives code 1, so the 0 in the row before comes from category or
  // allowEmbedded. Three changed members gave only two codes there.
  QTest::newRow("db connection format only")
      << withChoices(dropdown, choices<Db>())
      << withChoices(dropdown, choices<Db>([](Db& k) { k.format = QStringLiteral("POSTGRES"); }))
      << QList<int>{1};

  // Attribute choices: the kinds of the two definitions count too.
  QTest::newRow("attribute dropdown against text") << attr(dropdown) << attr(textual) << QList<int>{2};
  // The attribute choices are equal; the codes come from the settings kinds. Dropdown against text
  // gives 2, dropdown against checkbox 0 and 1, and text against number all three, which fits
  // number and checkbox being treated alike.
  QTest::newRow("attribute dropdown against checkbox")
      << attr(dropdown) << attr(checkbox) << QList<int>{0, 1};
  QTest::newRow("attribute text against number") << attr(textual) << attr(number) << QList<int>{0, 1, 2};
  QTest::newRow("attribute member 6")
      << attr(dropdown) << attr(dropdown, [](At& k) { k.kind = 2; }) << QList<int>{3};
  QTest::newRow("attribute member 6 unset reads 0")
      << attr(dropdown) << attr(dropdown, [](At& k) { k.kind = 0; }) << none;
  // Both sides set list and only one sets user. The two flags form one value, which therefore
  // still differs and gives code 6 once.
  QTest::newRow("attribute first include value") << attr(dropdown, [](At& k) {
    k.list = true;
    k.user = true;
  }) << attr(dropdown, [](At& k) {
    k.list = true;
  }) << QList<int>{6};
  // False and unset form the same value, so spelling out the defaults is no change.
  QTest::newRow("attribute include none against unset false") << attr(dropdown) << attr(dropdown, [](At& k) {
    k.user = false;
    k.list = false;
  }) << none;
  // format and inputTag feed a second combined value. Having one flag instead of the other changes
  // that value once, so there is a single 7 and not a code per flag.
  QTest::newRow("attribute second include value")
      << attr(dropdown, [](At& k) { k.format = true; }) << attr(dropdown, [](At& k) { k.inputTag = true; })
      << QList<int>{7};
  // Codes are recorded in a fixed order that is not ascending. Reading them off the neighbouring
  // rows: 2 comes from the text kind, 3 from kind, 6 from user, 7 from format, 8 from exclude and
  // 5 from multiple, which leaves 4 for typed or allowNew.
  QTest::newRow("attribute order of codes") << attr(dropdown) << attr(textual, [](At& k) {
    k.kind = 1;
    k.user = true;
    k.format = true;
    k.typed = true;
    k.exclude = QStringList{"a"};
    k.multiple = false;
    k.allowNew = true;
  }) << QList<int>{2, 3, 6, 7, 4, 8, 5};
  // The excluded names are compared as a list, so the same names in another order count as a
  // change.
  QTest::newRow("attribute excluded names in another order") << attr(dropdown, [](At& k) {
    k.exclude = QStringList{"a", "b"};
  }) << attr(dropdown, [](At& k) {
    k.exclude = QStringList{"b", "a"};
  }) << QList<int>{8};
  QTest::newRow("attribute member 7 unset against true")
      << attr(dropdown) << attr(dropdown, [](At& k) { k.multiple = true; }) << none;
  // Unset reads as true here, as the row before shows, so only an explicit false gives code 5.
  QTest::newRow("attribute member 7 unset against false")
      << attr(dropdown) << attr(dropdown, [](At& k) { k.multiple = false; }) << QList<int>{5};

  QTest::newRow("web connection") << withChoices(dropdown, choices<Web>())
                                  << withChoices(dropdown, choices<Web>([](Web& k) {
                                                   k.services = QStringList{"S"};
                                                   k.categories = QStringList{"C"};
                                                 }))
                                  << QList<int>{0, 1};
  // The categories alone give 1, which leaves code 0 for the services in the row before.
  QTest::newRow("web connection categories")
      << withChoices(dropdown, choices<Web>())
      << withChoices(dropdown, choices<Web>([](Web& k) { k.categories = QStringList{"C"}; }))
      << QList<int>{1};

  QTest::newRow("user-defined entries") << withChoices(dropdown, userChoices({"a", "b"}))
                                        << withChoices(dropdown, userChoices({"a", "c"})) << QList<int>{0};
  // The order of the entries is compared too, since it is the order a user sees them in.
  QTest::newRow("user-defined entries in another order")
      << withChoices(dropdown, userChoices({"a", "b"})) << withChoices(dropdown, userChoices({"b", "a"}))
      << QList<int>{0};
  // A definition without choice settings equals one with default-constructed choices, so adding an
  // empty object is no change.
  QTest::newRow("unset choices read as user-defined") << dropdown << withChoices(dropdown, Choices{}) << none;
  QTest::newRow("unset choices against entries")
      << dropdown << withChoices(dropdown, userChoices({"a"})) << QList<int>{0};
  // The row changes three members beside the entries and expects silence: of user-defined choices
  // only the entries are coded. The lambda is called on the spot to build the after side.
  QTest::newRow("user-defined value lists have no code") << dropdown << [&] {
    Choices c;
    c.values = QStringList{"a"};
    c.displays = QStringList{"A"};
    c.flags = 3;
    return withChoices(dropdown, c);
  }() << none;

  // Two members, two codes. definitionRecord_data changes allowCustom alone and gets 1, so 0
  // belongs to mode.
  QTest::newRow("coordinate system") << withChoices(dropdown, choices<Cs>())
                                     << withChoices(dropdown, choices<Cs>([](Cs& k) {
                                                      k.mode = 1;
                                                      k.allowCustom = true;
                                                    }))
                                     << QList<int>{0, 1};
  QTest::newRow("coordinate system unset reads 0")
      << withChoices(dropdown, choices<Cs>()) << withChoices(dropdown, choices<Cs>([](Cs& k) { k.mode = 0; }))
      << none;

  // Code 1 is recorded before code 0. The expected list must keep this order, as sorting it would
  // make the check fail.
  QTest::newRow("geometry transformation order")
      << withChoices(dropdown, choices<Gt>()) << withChoices(dropdown, choices<Gt>([](Gt& k) {
                                                               k.from = 1;
                                                               k.to = 2;
                                                               k.source = QStringLiteral("s");
                                                               k.target = QStringLiteral("t");
                                                             }))
      << QList<int>{1, 0, 2, 3};
  // A change of to alone gives 3, so in the row before it is the last code and not the second.
  QTest::newRow("geometry transformation second integer")
      << withChoices(dropdown, choices<Gt>([](Gt& k) { k.to = 1; }))
      << withChoices(dropdown, choices<Gt>([](Gt& k) { k.to = 2; })) << QList<int>{3};

  // Different choice kinds have no members in common to compare, so no code is recorded. In a full
  // comparison the choice flag shows this difference.
  QTest::newRow("choice kinds differ")
      << withChoices(dropdown, userChoices({"a"})) << attr(dropdown, [](At& k) { k.kind = 3; }) << none;
  QTest::newRow("reader values have no codes")
      << withChoices(dropdown, choices<Choices::ReaderValueSettings>())
      << withChoices(dropdown, choices<Choices::ReaderValueSettings>([](Choices::ReaderValueSettings& k) {
                       k.format = def::ParameterReference(QStringLiteral("FORMAT"));
                     }))
      << none;
}

void TestWkspDiffDefs::choiceCodes()
{
  QFETCH(def::Parameter, before);
  QFETCH(def::Parameter, after);
  QFETCH(QList<int>, codes);
  DefinitionDifferences d;
  compareChoiceSettings(before, after, d);
  QCOMPARE(d.choiceCodes, codes);
  // compareChoiceSettings writes to one list only; settings codes come from compareSettings alone.
  QVERIFY(d.settingsCodes.isEmpty());
}

// compareDefinitions joins the settings and choice comparisons into one optional record with
// flags. An empty flags text stands for no record at all, which is the answer for definitions that
// agree in all parts it looks at.
void TestWkspDiffDefs::definitionRecord_data()
{
  QTest::addColumn<def::Parameter>("before");
  QTest::addColumn<def::Parameter>("after");
  QTest::addColumn<QString>("flags"); // "" = no record
  QTest::addColumn<QList<int>>("settingsCodes");
  QTest::addColumn<QList<int>>("choiceCodes");
  using At = Choices::AttributeSettings;
  const QList<int> none;
  const def::Parameter text = definition<def::TextSettings>();
  const def::Parameter number = definition<def::NumberSettings>();

  // A prompt is not part of the definition record. Where user parameters are compared, it is
  // reported as a property of its own.
  def::Parameter otherPrompt = text;
  otherPrompt.prompt = QStringLiteral("Another prompt");
  QTest::newRow("only other members differ") << text << otherPrompt << QString() << none << none;
  // Spelling out default choices and extras must not produce a record, since unset parts read as
  // these defaults.
  def::Parameter explicitDefaults = text;
  explicitDefaults.choiceSettings = Choices{};
  explicitDefaults.extras = def::ExtraSettings{};
  QTest::newRow("unset choices and extras read as defaults")
      << text << explicitDefaults << QString() << none << none;
  // The choice flag stays clear although three choice codes are recorded: the choice settings are
  // equal, and the codes come from the differing settings kinds, as in the text against number row
  // of choiceCodes_data.
  QTest::newRow("kinds differ") << withChoices(text, choices<At>()) << withChoices(number, choices<At>())
                                << QStringLiteral("settings,kind") << none << QList<int>{0, 1, 2};
  // The entries are reported by the number settings comparison and again by the choice comparison,
  // so code 0 appears twice. The settings flag is clear, since the settings themselves agree.
  QTest::newRow("number entries count twice")
      << withChoices(number, userChoices({"1"})) << withChoices(number, userChoices({"2"}))
      << QStringLiteral("choice") << none << QList<int>{0, 0};
  def::Parameter extras = number;
  extras.extras = def::ExtraSettings{};
  extras.extras->c = 4;
  // Extras have no codes; their flag is the only sign of the difference.
  QTest::newRow("extras only") << number << extras << QStringLiteral("extras") << none << none;
  // Settings and choices change together here: each sets its own flag and writes to its own code
  // list, so neither result hides the other.
  QTest::newRow("settings and choices")
      << withChoices(definition<def::PasswordSettings>(), choices<Choices::CoordinateSystemSettings>())
      << withChoices(definition<def::PasswordSettings>([](def::PasswordSettings& s) { s.confirm = true; }),
                     choices<Choices::CoordinateSystemSettings>(
                         [](Choices::CoordinateSystemSettings& k) { k.allowCustom = true; }))
      << QStringLiteral("settings,choice") << QList<int>{0} << QList<int>{1};
  // Unset choices count as user-defined, so this is a difference of choice kinds: the flag is set
  // and the code list stays empty.
  QTest::newRow("choice kinds differ") << text << withChoices(text, choices<Choices::EncodingSettings>())
                                       << QStringLiteral("choice") << none << none;
}

void TestWkspDiffDefs::definitionRecord()
{
  QFETCH(def::Parameter, before);
  QFETCH(def::Parameter, after);
  QFETCH(QString, flags);
  QFETCH(QList<int>, settingsCodes);
  QFETCH(QList<int>, choiceCodes);
  const std::optional<DefinitionDifferences> d = compareDefinitions(before, after);
  // Rows that expect no record end here, before the optional is dereferenced.
  if (flags.isEmpty()) {
    QVERIFY(!d.has_value());
    return;
  }
  QVERIFY(d.has_value());
  // The names are joined in the order settings, choice, extras, kind, so the flags column has to
  // use the same order.
  QStringList got;
  if (d->settingsChanged)
    got << "settings";
  if (d->choiceChanged)
    got << "choice";
  if (d->extrasChanged)
    got << "extras";
  if (d->kindChanged)
    got << "kind";
  QCOMPARE(got.join(','), flags);
  QCOMPARE(d->settingsCodes, settingsCodes);
  QCOMPARE(d->choiceCodes, choiceCodes);
}

// The walk fills a left and a right slot with the first operands it meets. The rows show which
// terms give operands, which give none, and in which order nested terms are visited.
void TestWkspDiffDefs::conditionOperands_data()
{
  QTest::addColumn<TermMaker>("term");
  QTest::addColumn<QString>("leftBefore"); // "<none>" = empty slot
  QTest::addColumn<QString>("left");
  QTest::addColumn<QString>("right");
  const QString none = QStringLiteral("<none>");
  const TermMaker equal = makeTerm(cx::Equal{name("A"), text("x")});
  QTest::newRow("equal") << equal << none << "A"
                         << "x";
  QTest::newRow("not equal") << makeTerm(cx::NotEqual{name("B"), text("y")}) << none << "B"
                             << "y";
  QTest::newRow("contains") << makeTerm(cx::Contains{name("C"), text("z")}) << none << "C"
                            << "z";
  QTest::newRow("empty literal fills its slot") << makeTerm(cx::Equal{name("A"), text("")}) << none << "A"
                                                << "";
  // A pattern match has operands, but the walk takes none of them, so both slots stay empty.
  QTest::newRow("pattern match gives nothing")
      << makeTerm(cx::Matches{name("A"), text("x"), QStringLiteral("^x$")}) << none << none << none;
  // This term has one operand, so the right slot stays open and a later term can still fill it.
  QTest::newRow("set-test gives its left operand") << makeTerm(cx::IsSet{name("D")}) << none << "D" << none;
  QTest::newRow("empty gives nothing") << makeTerm(cx::Empty{}) << none << none << none;
  // Each slot is filled on its own. The set-test gives D on the left and nothing on the right; the
  // first Equal finds the left taken and adds only e; the second finds both taken. The result D
  // and e comes from two different terms.
  QTest::newRow("all of, first match per slot")
      << makeTerm(cx::AllOf{
             {cx::IsSet{name("D")}, cx::Equal{name("E"), text("e")}, cx::Equal{name("F"), text("f")}}})
      << none << "D"
      << "e";
  // The first two terms give nothing and don't end the walk, so G and g come from the third.
  QTest::newRow("any of skips what gives nothing")
      << makeTerm(cx::AnyOf{
             {cx::Empty{}, cx::Matches{name("M"), text("m"), "m"}, cx::NotEqual{name("G"), text("g")}}})
      << none << "G"
      << "g";
  // Not holds its term through a shared pointer, because a term can't contain another one by
  // value. The walk goes straight through the negation.
  QTest::newRow("not walks its term")
      << makeTerm(cx::Not{std::make_shared<cx::Term>(cx::Contains{name("H"), text("h")})}) << none << "H"
      << "h";
  // A default Not has a null pointer, and the walk must take it as a term without operands.
  QTest::newRow("not without a term") << makeTerm(cx::Not{}) << none << none << none;
  QTest::newRow("depth first") << makeTerm(cx::AllOf{
                                      {cx::AnyOf{{cx::IsSet{name("I")}}},
                                       cx::Not{std::make_shared<cx::Term>(cx::Equal{name("J"), text("j")})}}})
                               << none << "I"
                               << "j";
  // The left slot holds X before the walk starts, and A must not replace it. The right slot is
  // empty and receives x.
  QTest::newRow("a filled slot is kept") << equal << "X"
                                         << "X"
                                         << "x";
}

void TestWkspDiffDefs::conditionOperands()
{
  QFETCH(TermMaker, term);
  QFETCH(QString, leftBefore);
  QFETCH(QString, left);
  QFETCH(QString, right);
  std::optional<tmk::ex::UString<>> l, r;
  // The marker text stands for an empty slot in the table and is turned back into an unset
  // optional here; any other text fills the slot in advance.
  if (leftBefore != QLatin1String("<none>"))
    l = tmk::ex::UString<>(leftBefore);
  collectConditionOperands(term(), l, r);
  QCOMPARE(slotText(l), left);
  QCOMPARE(slotText(r), right);
}

// A settings value or condition left without an alternative is a
// programming error that the dispatch reports, never skips.
void TestWkspDiffDefs::valuelessVariantsFail()
{
  def::Parameter broken = definition<def::NumberSettings>();
  try {
    // The target type is named explicitly, so emplace builds it through the conversion in
    // ThrowsMidway, which throws.
    broken.settings.emplace<def::CheckboxSettings>(ThrowsMidway{});
  } catch (const std::runtime_error&) {
  }
  // Makes sure the set-up worked; otherwise the test would compare two ordinary definitions of
  // different kinds and prove nothing.
  QVERIFY(broken.settings.valueless_by_exception());
  DefinitionDifferences d;
  try {
    compareSettings(broken, definition<def::CheckboxSettings>(), d);
    // Reached only when nothing was thrown: an empty result would look like no difference, which
    // is the outcome this test rules out.
    QFAIL("no error");
  } catch (const std::bad_variant_access& e) {
    QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("std::visit: variant is valueless"));
  }

  cx::Term term = cx::Equal{name("A"), text("a")};
  try {
    // Term derives from its variant type, and the cast to that base makes emplace work on the
    // variant itself.
    static_cast<cx::TermVariant&>(term).emplace<cx::Equal>(ThrowsMidway{});
  } catch (const std::runtime_error&) {
  }
  QVERIFY(term.valueless_by_exception());
  std::optional<tmk::ex::UString<>> l, r;
  QVERIFY_THROWS_EXCEPTION(std::bad_variant_access, collectConditionOperands(term, l, r));
}

// The clause comparison reads each side's first left and right operand.
void TestWkspDiffDefs::visibilityClausesUseFirstOperands()
{
  using Clause = def::ConditionalVisibility::Clause;
  // Each clause is a condition and the state it leads to. The before list has three clauses and
  // the after list four, compared by position.
  const QList<Clause> before{
      Clause{cx::AllOf{{cx::IsSet{name("A")}, cx::Equal{name("B"), text("x")}}}, 1},
      Clause{cx::Empty{}, 1},
      Clause{cx::Equal{name("A"), text("x")}, 1},
  };
  const QList<Clause> after{
      Clause{cx::AllOf{{cx::IsSet{name("A")}, cx::Equal{name("C"), text("x")}}}, 1},
      Clause{cx::Empty{}, 2},
      Clause{cx::Equal{name("A"), text("y")}, 1},
      Clause{cx::Empty{}, 1},
  };
  const QList<ClauseDifference> d = compareVisibilityClauses(before, after);
  // The longer list sets the size, so the extra clause of the after side gets an entry of its own.
  QCOMPARE(d.size(), 4);
  // Packs the four flags into digits in the order parameter, condition, value, result. 0110, for
  // example, means that condition and value differ while parameter and result agree.
  auto flags = [](const ClauseDifference& c) {
    return QString("%1%2%3%4")
        .arg(c.parameterDiffers)
        .arg(c.conditionDiffers)
        .arg(c.valueDiffers)
        .arg(c.resultDiffers);
  };
  // First name A and first text x on both sides, but the lists differ.
  QCOMPARE(flags(d[0]), QStringLiteral("0100"));
  // Empty conditions give no operands: parameter and value differ.
  QCOMPARE(flags(d[1]), QStringLiteral("1011"));
  // A equals x against A equals y: the name is the same, the condition and the compared value
  // differ, and both clauses lead to 1.
  QCOMPARE(flags(d[2]), QStringLiteral("0110"));
  // The fourth clause has no partner on the before side, so each of its flags is set.
  QCOMPARE(flags(d[3]), QStringLiteral("1111"));
}

namespace {

// A model form over definitions made in code, with values.
std::unique_ptr<ui::param::model::Form> formOf(const QList<def::Parameter>& parameters,
                                               const QHash<QString, QString>& values)
{
  // The order of the list is the order of the parameters in the form, and the tests read modified
  // entries by position. Values are matched to parameters by name.
  def::Form definition;
  for (const def::Parameter& p : parameters)
    definition.parameters << def::ParamHolder(p);
  auto form = std::make_unique<ui::param::model::Form>(definition);
  form->setValues(values);
  return form;
}

// The rule depends on MODE, which the forms of the test don't contain. It matters only as part of
// the definition: each parameter made here has an equal rule, with 1 for the clause and 0 for the
// other case.
def::Parameter ruled(const QString& parameterName)
{
  def::Parameter p(parameterName, parameterName + ":", 0, def::TextSettings{});
  def::ConditionalVisibility rule;
  rule.clauses << def::ConditionalVisibility::Clause{cx::Equal{name("MODE"), text("advanced")}, 1};
  rule.elseState = 0;
  p.condition = rule;
  return p;
}

} // namespace

// Rules belong to the definition: equivalent definitions with rules are not
// a change, however the rules read; a value change of such a pair is.
void TestWkspDiffDefs::equivalentDefinitionsWithRules()
{
  auto before = formOf({ruled("A"), ruled("B")}, {{"A", "a"}, {"B", "b"}});
  // The changed member makes the two definitions of B no longer equivalent, yet it is none that a
  // difference is recorded for. That separates the question of equivalence from the record of
  // differences.
  def::Parameter renumbered = ruled("B");
  renumbered.promptNumber = 3; // a member the comparison does not read
  auto after = formOf({ruled("A"), renumbered}, {{"A", "changed"}, {"B", "b"}});
  const UserParameters result(before.get(), after.get(), {}, {});
  // Neither pair is identical: A has another value, and B has definitions that aren't equivalent
  // although no visible property changed.
  QVERIFY(result.identical.isEmpty());
  QCOMPARE(result.modified.size(), 2);
  const ModifiedUserParameterProperties& a = result.modified[0].properties;
  QCOMPARE(result.modified[0].before->name(), QStringLiteral("A"));
  // A has equivalent definitions, so its rule isn't reported at all; the value is the only
  // property recorded.
  QVERIFY(a.value && !a.configuration && !a.conditionalVisibility);
  // Not equivalent, and both carry a rule: the rule is reported with every
  // clause flag clear, but there is no definition record.
  const ModifiedUserParameterProperties& b = result.modified[1].properties;
  QCOMPARE(result.modified[1].before->name(), QStringLiteral("B"));
  QVERIFY(!b.value && !b.configuration);
  QVERIFY(b.conditionalVisibility.has_value());
  QCOMPARE(b.conditionalVisibility->clauses.size(), 1);
  const ClauseDifference& c = b.conditionalVisibility->clauses.first();
  QVERIFY(!c.parameterDiffers && !c.conditionDiffers && !c.valueDiffers && !c.resultDiffers);
  QVERIFY(!b.conditionalVisibility->elseStateDiffers);
}

// Suffixes, key names and comparison texts match and compare parameters the
// way the parameter-form comparison does.
void TestWkspDiffDefs::matchingInputs()
{
  // This lambda hides the operand helper of the same name. The prompt is made from the parameter
  // name, so a renamed parameter has another prompt as well, which the later checks rely on.
  auto text = [](const QString& n) { return def::Parameter(n, n + ":", 0, def::TextSettings{}); };
  auto before = formOf({text("PATH_1"), text("SourceDataset_CSV"), text("STAMP")},
                       {{"PATH_1", "p"}, {"SourceDataset_CSV", "a.csv"}, {"STAMP", "monday"}});
  auto after = formOf({text("PATH"), text("SourceDataset_CSV_2"), text("STAMP")},
                      {{"PATH", "p"}, {"SourceDataset_CSV_2", "a.csv"}, {"STAMP", "tuesday"}});
  // Matched by name only, nothing pairs up but STAMP, whose value differs.
  const UserParameters plain(before.get(), after.get(), {}, {});
  // By name, PATH_1 and SourceDataset_CSV have no partner and count as deleted, while PATH and
  // SourceDataset_CSV_2 count as added. STAMP pairs up and goes from monday to tuesday.
  QCOMPARE(plain.deleted.size(), 2);
  QCOMPARE(plain.added.size(), 2);
  QCOMPARE(plain.modified.size(), 1);
  // Every pair matches. The prompts of the renamed pairs differ with their
  // names, so those are modified by their prompt only; STAMP, compared by
  // its comparison text, is identical.
  const UserParameters matched(before.get(), after.get(), QStringLiteral("_1"), QString(),
                               {{"SourceDataset_CSV", "SourceDataset_zones"}},
                               {{"SourceDataset_CSV_2", "SourceDataset_zones"}}, {{"STAMP", "day"}},
                               {{"STAMP", "day"}});
  // PATH_1 without the suffix _1 becomes PATH, and both dataset parameters map to the key name
  // SourceDataset_zones, so each finds its partner. STAMP has the comparison text day on both
  // sides, which hides its different values.
  QVERIFY(matched.deleted.isEmpty());
  QVERIFY(matched.added.isEmpty());
  QCOMPARE(matched.modified.size(), 2);
  QCOMPARE(matched.identical.size(), 1);
  QCOMPARE(matched.identical.first().first->name(), QStringLiteral("STAMP"));
  QCOMPARE(matched.modified[0].after->name(), QStringLiteral("PATH"));
  QVERIFY(matched.modified[0].properties.prompt && !matched.modified[0].properties.value);
  QCOMPARE(matched.modified[1].after->name(), QStringLiteral("SourceDataset_CSV_2"));
  QVERIFY(matched.modified[1].properties.prompt && !matched.modified[1].properties.value);
}

// The copy as built compares identical: value, prompt and definitions agree.
void TestWkspDiffDefs::workspaceCopyIsIdentical()
{
  std::unique_ptr<DovSuperDoc> original = limitsWorkspace();
  std::unique_ptr<DovSuperDoc> copy = limitsWorkspace();
  const UserParameters same(original->mainDocument()->globalParameterMgr()->getQuery(0),
                            copy->mainDocument()->globalParameterMgr()->getQuery(0), {}, {});
  // The three are LIMIT, KEEP and OUT_DIR; the TITLE setting is not a user parameter and isn't
  // counted. The mutations of the next test start from this agreement, so a difference found there
  // comes from the mutation.
  QCOMPARE(same.identical.size(), 3);
  QVERIFY(same.modified.isEmpty() && same.deleted.isEmpty() && same.added.isEmpty());
}

// Each row changes one property of one parameter in the copy and lists the properties that must be
// reported. Only rows with configuration give flags and codes for the definition record.
void TestWkspDiffDefs::workspaceUserParameter_data()
{
  QTest::addColumn<Mutation>("mutation");
  QTest::addColumn<QString>("parameter");
  QTest::addColumn<QStringList>("properties");
  QTest::addColumn<QString>("flags");
  QTest::addColumn<QList<int>>("settingsCodes");
  QTest::addColumn<QList<int>>("choiceCodes");
  const QList<int> none;

  QTest::newRow("value") << Mutation(
                                [](GlobalParameterMgr* m) { m->setParameterValue("LIMIT", "20", false); })
                         << "LIMIT" << QStringList{"value"} << QString() << none << none;
  // The definition line keeps its type and range and changes only the text after them, so the
  // prompt is reported without a configuration change.
  QTest::newRow("prompt") << Mutation([](GlobalParameterMgr* m) {
    setRecord(m, "LIMIT",
              [](GlobalParameterRecord& r) { r.guiLine = "GUI INTEGER LIMIT 1%1000 Largest count:"; });
  }) << "LIMIT" << QStringList{"prompt"}
                          << QString() << none << none;
  // Only the default goes from 10 to 5. The current value stays at 10 and must not be reported.
  QTest::newRow("default") << Mutation([](GlobalParameterMgr* m) {
    setRecord(m, "LIMIT", [](GlobalParameterRecord& r) { r.defaultValue = "5"; });
  }) << "LIMIT" << QStringList{"default"}
                           << QString() << none << none;
  // std::get throws unless LIMIT was parsed into number settings, so the row also depends on that.
  // The new maximum of 100 gives code 2, as in settingsCodes_data.
  QTest::newRow("definition: number maximum") << Mutation([](GlobalParameterMgr* m) {
    changeDefinition(m, "LIMIT",
                     [](def::Parameter& d) { std::get<def::NumberSettings>(d.settings).maximum = 100; });
  }) << "LIMIT" << QStringList{"configuration"}
                                              << "settings" << QList<int>{2} << none;
  // LIMIT is a number, so its entries are recorded by the settings and by the choice comparison:
  // code 0 twice under the choice flag alone.
  QTest::newRow("definition: number choices") << Mutation([](GlobalParameterMgr* m) {
    changeDefinition(m, "LIMIT", [](def::Parameter& d) { d.choiceSettings = userChoices({"10", "100"}); });
  }) << "LIMIT" << QStringList{"configuration"}
                                              << "choice" << none << QList<int>{0, 0};
  // ON%OFF in place of YES%NO changes the checked and the unchecked value, codes 0 and 1. The
  // stored value YES is left alone and isn't reported.
  QTest::newRow("definition: checkbox values") << Mutation([](GlobalParameterMgr* m) {
    setRecord(m, "KEEP",
              [](GlobalParameterRecord& r) { r.guiLine = "GUI CHECKBOX KEEP ON%OFF Keep features:"; });
  }) << "KEEP" << QStringList{"configuration"} << "settings"
                                               << QList<int>{0, 1} << none;
  // A folder and a file parameter share one settings kind, so there is no kind flag. Code 3 comes
  // from the path type, 4 and 5 from the CSV filter that the folder didn't have.
  QTest::newRow("definition: folder to file") << Mutation([](GlobalParameterMgr* m) {
    setRecord(m, "OUT_DIR", [](GlobalParameterRecord& r) {
      r.guiLine = "GUI FILENAME OUT_DIR CSV_Files(*.csv)|*.csv Output Folder:";
    });
  }) << "OUT_DIR" << QStringList{"configuration"}
                                              << "settings" << QList<int>{3, 4, 5} << none;
  // A number becomes a text, so the kinds differ and no member codes can be recorded. The prompt
  // is the same and stays out of the list.
  QTest::newRow("definition: other kind") << Mutation([](GlobalParameterMgr* m) {
    setRecord(m, "LIMIT", [](GlobalParameterRecord& r) { r.guiLine = "GUI TEXT LIMIT Maximum count:"; });
  }) << "LIMIT" << QStringList{"configuration"}
                                          << "settings,kind" << none << none;
  // An extras difference on a real parameter shows up through its flag only, as it does for
  // definitions made in code.
  QTest::newRow("definition: extras") << Mutation([](GlobalParameterMgr* m) {
    changeDefinition(m, "KEEP", [](def::Parameter& d) {
      d.extras = def::ExtraSettings{};
      d.extras->texts = QStringList{"note"};
    });
  }) << "KEEP" << QStringList{"configuration"}
                                      << "extras" << none << none;
}

void TestWkspDiffDefs::workspaceUserParameter()
{
  QFETCH(Mutation, mutation);
  QFETCH(QString, parameter);
  QFETCH(QStringList, properties);
  QFETCH(QString, flags);
  QFETCH(QList<int>, settingsCodes);
  QFETCH(QList<int>, choiceCodes);

  std::unique_ptr<DovSuperDoc> original = limitsWorkspace();
  std::unique_ptr<DovSuperDoc> copy = limitsWorkspace();
  GlobalParameterMgr* before = original->mainDocument()->globalParameterMgr();
  GlobalParameterMgr* after = copy->mainDocument()->globalParameterMgr();

  // The change is made before getQuery is called, so the query for the after side is taken from
  // the changed parameters.
  mutation(after);
  const UserParameters result(before->getQuery(0), after->getQuery(0), {}, {});
  QVERIFY(result.deleted.isEmpty());
  QVERIFY(result.added.isEmpty());
  // With three parameters and one mutation, two must stay identical; a change that spills over to
  // another parameter fails here.
  QCOMPARE(result.identical.size(), 2);
  QCOMPARE(result.modified.size(), 1);
  const ModifiedUserParameter& m = result.modified.first();
  QCOMPARE(m.before->name(), parameter);
  QCOMPARE(m.after->name(), parameter);

  const ModifiedUserParameterProperties& p = m.properties;
  // The recorded properties are collected in a fixed order and compared as a whole, so an extra
  // property fails the row just as a missing one does.
  QStringList got;
  if (p.value)
    got << "value";
  if (p.prompt)
    got << "prompt";
  if (p.defaultValue)
    got << "default";
  // Three flags share one name because no row expects any of them; the entry is there to make an
  // unexpected one show up.
  if (p.published || p.required || p.attributeAssignment)
    got << "flags";
  if (p.configuration)
    got << "configuration";
  if (p.conditionalVisibility)
    got << "visibility";
  QCOMPARE(got, properties);
  // Only one row changes the value, so the pair can be written out here: before first, then after.
  // The same holds for the prompt and the default below.
  if (p.value)
    QCOMPARE(*p.value, std::make_pair(QStringLiteral("10"), QStringLiteral("20")));
  if (p.prompt)
    QCOMPARE(*p.prompt, std::make_pair(QStringLiteral("Maximum count"), QStringLiteral("Largest count")));
  if (p.defaultValue)
    QCOMPARE(*p.defaultValue, std::make_pair(QStringLiteral("10"), QStringLiteral("5")));
  // Rows without a definition record end here, since the checks below dereference it.
  if (!p.configuration)
    return;
  QStringList gotFlags;
  if (p.configuration->settingsChanged)
    gotFlags << "settings";
  if (p.configuration->choiceChanged)
    gotFlags << "choice";
  if (p.configuration->extrasChanged)
    gotFlags << "extras";
  if (p.configuration->kindChanged)
    gotFlags << "kind";
  QCOMPARE(gotFlags.join(','), flags);
  QCOMPARE(p.configuration->settingsCodes, settingsCodes);
  QCOMPARE(p.configuration->choiceCodes, choiceCodes);
}

// This main starts a core application without a GUI, which is enough for comparing definitions and
// parameters. The moc include has to follow the class, as the class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestWkspDiffDefs)
#include "tst_wkspdiffdefs.moc"
