// The parameter-form contexts (basic, transformer, feature type, dataset),
// the dialog runners and prompts, the text helpers, the schema adapter and
// its attribute edits, and the reading of dataset and feature cache schemas,
// on small workspaces built in the test.

#include "basicdoveluicontext.h"
#include "choicepromptlines.h"
#include "convertfeaturetypeattributetypes.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovdatasetuicontext.h"
#include "dovserverresourceparameter.h"
#include "dovtransformeruicontext.h"
#include "dovvexschema.h"
#include "edituserparameterdefault.h"
#include "featuretypecontext.h"
#include "localizecolonseparatedtext.h"
#include "pickcontrastingtextcolor.h"
#include "readerwriterprompts.h"
#include "readfeaturetypesfromdataset.h"
#include "runparameterdialog.h"
#include "updateschemaattributes.h"

#include "dovfeaturetype.h"
#include "dovguitheme.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "dovvexformat.h"
#include "featuretypeeditrecords.h"
#include "featuretypepropertiesdlg.h"
#include "qvexext/qvexformatprompt.h"
#include "qvexext/qvexquerydialog.h"
#include "seams/catalogue.h"
#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "ui/cmd/readallschema.h"
#include "ui/param/def/form.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexobj/datatypes.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

using Pairs = QList<QPair<QString, QString>>;

// The cast yields null when the id belongs to another kind of node, so pass only ids that came
// from the builder's reader or writer. The tests use the pointer without deleting it.
DovRecordNode* recordNode(DovSuperDoc* sd, DovObjectID id)
{
  return dynamic_cast<DovRecordNode*>(sd->mainDocument()->nodeWithID(id));
}

// The same lookup for ids from the builder's transformer call; the id of a reader or writer gives
// null here. Contexts are built straight from the result, without a null check in between.
DovTransformerNode* transformerNode(DovSuperDoc* sd, DovObjectID id)
{
  return dynamic_cast<DovTransformerNode*>(sd->mainDocument()->nodeWithID(id));
}

// QVERIFY returns from this helper alone. If the file cannot be opened the test is marked failed,
// but the calling test function still runs on.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  // Truncate matters for cachedSchemas, which writes the same path twice: without it a shorter
  // second version could keep the tail of the first.
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// A feature store whose header lists the attributes (name, then type when
// it has one).
QByteArray vxs(const QString& featureType, const QList<QStringList>& attributes)
{
  // Each inner list becomes a JSON array of its own, of one string for an attribute without a type
  // and of two for one with a type.
  QJsonArray list;
  for (const QStringList& attribute : attributes)
    list.append(QJsonArray::fromStringList(attribute));
  QJsonObject header{{"featureType", featureType}, {"attributes", list}};
  // The compact form keeps the header on a single line, with the record on the next. For feature
  // type "a" with attribute c of vex_int32, the text is #VXS 1
  // {"attributes":[["c","vex_int32"]],"featureType":"a"}, a line break, then {}.
  return "#VXS 1 " + QJsonDocument(header).toJson(QJsonDocument::Compact) + "\n{}\n";
}

// The schema fixture: one entry per dataset, with the reading's options.
QString writeSchemas(const QString& folder)
{
  // The dataset paths are only keys to look entries up by; the test creates no files under /data.
  // readDataset and readDatasetCancelled pick an entry by naming its path.
  QJsonArray entries;
  // The attributes differ from those the readers are built with (a single "a"), so finding "name"
  // and "lanes" in a result proves that they came from this fixture.
  const QJsonArray roads{
      QJsonObject{{"name", "roads"},
                  {"attributes", QJsonArray{QJsonArray::fromStringList({"name", "vex_char(20)"}),
                                            QJsonArray::fromStringList({"lanes", "vex_int32"})}}}};
  entries << QJsonObject{{"format", "CSV"}, {"dataset", "/data/roads.csv"}, {"featureTypes", roads}};
  // The delay of 3000 ms has to stay well above the 2000 ms limit in readDatasetCancelled;
  // otherwise a reading that ran to its end could pass for a cancelled one.
  entries << QJsonObject{
      {"format", "CSV"}, {"dataset", "/data/slow.csv"}, {"featureTypes", roads}, {"delayMs", 3000}};
  // The feature types are listed here as well, so the failure can come only from the fail entry
  // and not from a lack of types.
  entries << QJsonObject{
      {"format", "CSV"}, {"dataset", "/data/broken.csv"}, {"featureTypes", roads}, {"fail", true}};
  entries << QJsonObject{{"format", "CSV"}, {"dataset", "/data/empty.csv"}, {"featureTypes", QJsonArray()}};
  // The file lies in the caller's folder, so a caller's QTemporaryDir must live until the reading
  // is over.
  const QString path = folder + "/schemas.json";
  writeFile(path, QJsonDocument(entries).toJson());
  return path;
}

// A transformer definition with typed input attributes, for the type caches.
const char* kTypedInput =
    R"({"vexdef":1,"name":"TypedInput","displayName":"TypedInput","kind":0,"categories":["Attributes"],
"versions":[{"version":1,"lastEditBuild":24000,"inputs":[{"name":"IN"},{"name":"A B"}],"outputs":[{"name":"OUT"}],
"inputAttributes":{"IN":[{"name":"n","type":"vex_int32"},{"name":"m","type":"vex_unknown"},
{"name":"x","type":"vex_int32","formatName":"SQLITE3","formatType":"blob"}],
"A<space>B":[{"name":"k","type":"vex_real64"}]},
"parameters":["GUI TEXT NAME Name:"]}]})";

} // namespace

// QTest runs the private slots as tests, apart from init, cleanup and the slots ending in _data,
// which supply the rows for the test of the same name. A test with rows runs once per row. Dialog
// answers are pushed before the call that opens the dialog, and the dialog's traces are read from
// DialogScript::records() afterwards.
class TestParamContexts : public QObject
{
  Q_OBJECT
private slots:
  // Runs before each test and each data row. Tests such as namesEncoding, which expects exactly
  // one dialog record, rely on the records starting out empty.
  void init() { VEX_SEAMS_INIT(); }
  // QTest calls this after a failed test too, so the check also runs when a test function returned
  // early.
  void cleanup() { VEX_SEAMS_CHECK(); }

  // ---------------------------------------------------------------- basic

  void basicContext()
  {
    DovModelBuilder builder;
    // ZED goes in before ALPHA, so the expected order ALPHA, ZED further down can only come from
    // sorting and not from the order of insertion.
    builder.deploymentParameter("ZED", "1", false).deploymentParameter("ALPHA", "2", false);
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    GlobalParameterMgr* manager = sd->mainDocument()->globalParameterMgr();

    // The same class with and without a parameter manager: the null manager is a supported case in
    // which the parameter names are empty and the form is null.
    const BasicDovelUIContext with("Roads", manager);
    const BasicDovelUIContext without("Alone", nullptr);
    QCOMPARE(with.getContextFlags(), 5);
    QCOMPARE(without.getContextFlags(), 1);
    QCOMPARE(with.windowTitle(), QString("Roads"));
    QCOMPARE(without.windowTitle(), QString("Alone"));
    QCOMPARE(with.getDeploymentParameterNames(), QStringList({"ALPHA", "ZED"}));
    QVERIFY(without.getDeploymentParameterNames().isEmpty());
    QVERIFY(with.getUserParameterForm());
    QVERIFY(!without.getUserParameterForm());
    // Both calls echo their argument: this context resolves no references, although it has a
    // manager.
    QCOMPARE(with.unpackValue("$(A)"), QString("$(A)"));
    QCOMPARE(with.getResolvedParameterValue("NAME", ui::param::def::ParamValueEncoding::Plain),
             QString("NAME"));
    QCOMPARE(with.getVersion(), -1);
    QVERIFY(with.supportsLocalization("X") && with.localizeWindowTitle());
    without.logMessage("nowhere to go", 3); // no manager, no document: nothing happens

    BasicDovelUIContext changed("Breakpoint", manager);
    // Setting replaces the flags instead of adding to them: the context starts with 5, and 5
    // combined with 3 would be 7, not the expected 3.
    changed.setContextFlags(3);
    QCOMPARE(changed.getContextFlags(), 3);

    // Without a workspace nothing can be created, and no dialog shows.
    ui::param::def::Parameter parameter("my param", "Prompt", 17);
    QVERIFY(!without.createUserParameter(nullptr, parameter, {}));
    // Cancelled: false; the name was made valid and unused on the way, a
    // reserved name given twice counts once.
    DialogScript::push("userparamdefinition", false);
    // ALPHA is taken by the workspace and ALPHA_2 by the reserved list, so the first two obvious
    // names are both closed and a third has to be found.
    parameter.name = "ALPHA";
    QVERIFY(!with.createUserParameter(nullptr, parameter, {"ALPHA_2", "ALPHA_2"}));
    // The new name stays in the parameter even though the call returned false. A caller that needs
    // the old name after a cancelled dialog has to keep its own copy.
    QVERIFY(parameter.name != "ALPHA" && parameter.name != "ALPHA_2");
    QCOMPARE(DialogScript::records().last().extra.value("invalidNames").toStringList().count("ALPHA_2"), 1);
  }

  // -------------------------------------------------------------- runners

  // Which context the form gets: none, a basic one from the title, or the
  // caller's.
  void runnerContexts()
  {
    // Filled in by the dialog handler below. The lambda captures these locals by reference, so it
    // may run only while this function does.
    const ui::param::def::IUIContext* seen = nullptr;
    QString seenTitle;
    int seenFlags = 0;
    const auto inspect = [&](QObject* dialog) {
      const auto* query = qobject_cast<QVEXQueryDialog*>(dialog);
      seen = query->form()->context();
      // Title and flags are copied while the dialog is open, because a context made by the runner
      // itself may not outlive the run. Afterwards the pointer is only compared, never followed.
      seenTitle = seen ? seen->windowTitle() : QString();
      seenFlags = seen ? seen->getContextFlags() : 0;
      return QVariant(true);
    };
    QHash<QString, QString> values;
    DialogScript::push(DialogAnswer{"query", true, false, inspect});
    QVERIFY(runParameterDialog("T", {"DEFAULT_MACRO A x"}, {"GUI TEXT A A:"}, values));
    QVERIFY(!seen);
    DialogScript::push(DialogAnswer{"query", true, false, inspect});
    QVERIFY(runParameterDialog("T", {"DEFAULT_MACRO A x"}, {"GUI TEXT A A:"}, values, "Context Title"));
    // The fifth argument alone is enough to get a context. Its flags are 1, the value basicContext
    // expects from a context without a manager.
    QCOMPARE(seenTitle, QString("Context Title"));
    QCOMPARE(seenFlags, 1);
    const BasicDovelUIContext own("Own", nullptr);
    DialogScript::push(DialogAnswer{"query", true, false, inspect});
    QVERIFY(runParameterDialog("T", {"DEFAULT_MACRO A x"}, {"GUI TEXT A A:"}, values, "Ignored", &own));
    // Comparing addresses shows that the form got the caller's own object and not a copy. The
    // title "Ignored" has no effect once a context is passed.
    QCOMPARE(seen, &own);
  }

  // Accepted values replace the table: shown "__" fields answer, hidden
  // parameters do not; a refusal leaves the table exactly as it was.
  void runnerValues()
  {
    // The defaults cover the folder and SECRET but not NAME, so in the result the folder comes
    // from its default and NAME only from the typed answer.
    const QStringList lines = {"DEFAULT_MACRO __ProtectedTemplateSelectedFolder__ /tmp/t",
                               "DEFAULT_MACRO SECRET kept"};
    const QStringList gui = {"GUI DIRNAME __ProtectedTemplateSelectedFolder__ Template Folder:",
                             "GUI TEXT NAME Name:", "GUI TEXT SECRET Secret:"};
    // Hiding happens while the dialog is open, after the form took its defaults. SECRET then has
    // the value "kept" but must be missing from the result because it is hidden at the time of
    // accepting.
    const auto hideSecret = [](QObject* dialog) {
      auto* query = qobject_cast<QVEXQueryDialog*>(dialog);
      query->form()->parameterByName("SECRET")->setHidden(true, ui::param::model::Parameter::kCaller);
      // A valid value returned by the handler serves as the dialog's answer; the answer pushed
      // next to it is empty. Handlers that return an empty QVariant leave the pushed answer in
      // force.
      return QVariant(QVariantMap{{"NAME", "typed"}});
    };
    // OLD belongs to no field of the form. Its absence from the expected table shows that
    // accepting replaces the table and does not merge into it.
    QHash<QString, QString> values{{"OLD", "x"}};
    DialogScript::push(DialogAnswer{"query", {}, false, hideSecret});
    QVERIFY(runParameterDialog("T", lines, gui, values));
    QCOMPARE(values,
             (QHash<QString, QString>{{"__ProtectedTemplateSelectedFolder__", "/tmp/t"}, {"NAME", "typed"}}));

    const QHash<QString, QString> before = values;
    // An answer of 0 refuses the dialog. The copy taken just before is what the table must still
    // equal, so a runner may write to the caller's table only after acceptance.
    DialogScript::push("query", 0);
    QVERIFY(!runParameterDialog("T", lines, gui, values));
    QCOMPARE(values, before);
  }

  void choiceLines_data()
  {
    // The rows below stream their values in the order of these columns, and QFETCH must name the
    // same types; QTest stops the test on a mismatch.
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("extra");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("moreLines");
    // The percent sign separates the choices, so one inside a choice has to be encoded: "50%"
    // turns into 50<percent>, and the space in "Version 2" into <space>. Otherwise the list would
    // split into the wrong number of choices.
    QTest::newRow("three choices, encoded")
        << QStringList{"Current", "Version 2", "50%"} << "Current" << QStringList()
        << QStringList{"DEFAULT_MACRO CHOICEMAC Current"}
        << QStringList{"GUI CHOICE_ENCODED CHOICEMAC Current%Version<space>2%50<percent>  Attach to:"};
    // With nothing to offer, the field between macro name and prompt is empty but its separating
    // spaces stay, and the default line ends in a space for the same reason.
    QTest::newRow("no choices") << QStringList() << "" << QStringList()
                                << QStringList{"DEFAULT_MACRO CHOICEMAC "}
                                << QStringList{"GUI CHOICE_ENCODED CHOICEMAC  Attach to:"};
    // The current value is encoded into the default line as it is, but it is not added to the
    // offered choices: the list still holds only "a".
    QTest::newRow("preselection not offered")
        << QStringList{"a"} << "b c" << QStringList() << QStringList{"DEFAULT_MACRO CHOICEMAC b<space>c"}
        << QStringList{"GUI CHOICE_ENCODED CHOICEMAC a  Attach to:"};
    // Extra lines count only in pairs of a default and its field. With three lines the last has no
    // partner, and then the whole extra list is dropped, the complete first pair included.
    QTest::newRow("odd extra lines add none")
        << QStringList{"a"} << "a" << QStringList{"DEFAULT_MACRO X 1", "GUI TEXT X X:", "GUI TEXT Y Y:"}
        << QStringList{"DEFAULT_MACRO CHOICEMAC a"}
        << QStringList{"GUI CHOICE_ENCODED CHOICEMAC a  Attach to:"};
    // The pairs are taken apart again: entries 0 and 2 follow the default line, entries 1 and 3
    // follow the choice field. Their order within each list is kept.
    QTest::newRow("four extra lines add two")
        << QStringList{"a"} << "a"
        << QStringList{"DEFAULT_MACRO X 1", "GUI TEXT X X:", "DEFAULT_MACRO Y 2", "GUI TEXT Y Y:"}
        << QStringList{"DEFAULT_MACRO CHOICEMAC a", "DEFAULT_MACRO X 1", "DEFAULT_MACRO Y 2"}
        << QStringList{"GUI CHOICE_ENCODED CHOICEMAC a  Attach to:", "GUI TEXT X X:", "GUI TEXT Y Y:"};
  }
  void choiceLines()
  {
    QFETCH(QStringList, choices);
    QFETCH(QString, value);
    QFETCH(QStringList, extra);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, moreLines);
    // The first list holds the defaults and the second the form's fields, the two kinds of lines
    // that runParameterDialog takes as separate arguments.
    const auto built = choicePromptLines("Attach to:", choices, value, extra);
    QCOMPARE(built.first, lines);
    QCOMPARE(built.second, moreLines);
  }

  // The answer is decoded; the other values never hold the choice macro; a
  // refusal leaves value and other values alone.
  void promptForChoiceAnswers()
  {
    // An even number of lines, so this pair is used. The dialog answer below does not mention the
    // slider, and its result of 0.5 is therefore the default.
    const QStringList extra = {"DEFAULT_MACRO ANCHOR_POSITION 0.5",
                               "GUI RANGE_SLIDER ANCHOR_POSITION 0%1%2%ON%INCR,0.01 Position"};
    // The value is both input and output: it preselects a choice going in and holds the decoded
    // answer after acceptance.
    QString value = "Current";
    QHash<QString, QString> other{{"KEEP", "1"}};
    // The answer is given in encoded form, as the form itself holds it. Getting "Version 2" with a
    // real space back shows that the prompt decodes before it returns.
    DialogScript::push(
        DialogAnswer{"query", QVariantMap{{"CHOICEMAC", "Version<space>2"}}, false, [](QObject* d) {
                       // Saves a picture of the open dialog only when the environment variable
                       // names a folder. A normal run skips this, and the outcome of the test does
                       // not depend on it.
                       if (!qEnvironmentVariableIsEmpty("VEX_PARAMCONTEXTS_SHOTS"))
                         qobject_cast<QWidget*>(d)->grab().save(
                             qEnvironmentVariable("VEX_PARAMCONTEXTS_SHOTS") + "/choice.png");
                       // Nothing is returned, so the map pushed together with this handler stays
                       // the answer.
                       return QVariant();
                     }});
    QVERIFY(promptForChoice("Attach Annotation", "Attach to:", {"Current", "Version 2"}, value, {}, extra,
                            &other));
    QCOMPARE(value, QString("Version 2"));
    QVERIFY(!other.contains("CHOICEMAC"));
    QCOMPARE(other.value("ANCHOR_POSITION"), QString("0.5"));
    // The table of other values is replaced as in runnerValues: the old entry KEEP is gone, not
    // kept beside the new ones.
    QVERIFY(!other.contains("KEEP"));

    const QHash<QString, QString> before = other;
    DialogScript::push("query", 0);
    QVERIFY(!promptForChoice("Attach Annotation", "Attach to:", {"Current", "Version 2"}, value, {}, extra,
                             &other));
    QCOMPARE(value, QString("Version 2"));
    QCOMPARE(other, before);
  }

  // A form of one field that has a dialog of its own shows only that
  // dialog; refusing it refuses the prompt.
  void ownDialogOnly()
  {
    QHash<QString, QString> values{{"OLD", "x"}};
    // Only the file dialog gets an answer; the loop below then goes through all the records to
    // make sure that no query dialog came up around it.
    DialogScript::push("openfile", "/data/roads.csv");
    QVERIFY(runParameterDialog("Pick", {}, {"GUI FILENAME SOURCE All_Files(*)|* Source:"}, values));
    QCOMPARE(values.value("SOURCE"), QString("/data/roads.csv"));
    for (const auto& record : DialogScript::records())
      QVERIFY2(record.kind != "query", "the query dialog showed");

    const QHash<QString, QString> before = values;
    // An empty path stands for a cancelled file dialog. It must not be stored as the new value of
    // SOURCE, so the whole table has to stay as it was.
    DialogScript::push("openfile", QString());
    QVERIFY(!runParameterDialog("Pick", {}, {"GUI FILENAME SOURCE All_Files(*)|* Source:"}, values));
    QCOMPARE(values, before);
  }

  void singleParameterAndSelection()
  {
    // This runner takes a finished definition instead of text lines, so the line is parsed here
    // first.
    ui::param::def::Form definition = ui::param::model::Form::definitionFromLines({"GUI TEXT COUNT Count:"});
    QHash<QString, QString> values;
    bool readOnly = false;
    // The editor's state is read while the dialog is open and stored in a local, since the editor
    // need not exist any more after the runner returns.
    DialogScript::push(DialogAnswer{"query", true, false, [&](QObject* dialog) {
                                      auto* query = qobject_cast<QVEXQueryDialog*>(dialog);
                                      // The lookup comes first, so a missing editor leaves the
                                      // flag false and fails the check below instead of crashing
                                      // inside the dialog.
                                      readOnly = query->editorNamed("COUNT") &&
                                                 query->editorNamed("COUNT")->isReadOnly();
                                      return QVariant();
                                    }});
    QVERIFY(
        runSingleParameterDialog(definition, {{"COUNT", "7"}, {"OTHER", "x"}}, values, {}, nullptr, true));
    // OTHER was among the starting values but has no field in the form, so it does not reach the
    // result; COUNT does, although it could not be edited.
    QCOMPARE(values, (QHash<QString, QString>{{"COUNT", "7"}}));
    QVERIFY(readOnly);
    DialogScript::push("query", 0);
    QVERIFY(!runSingleParameterDialog(definition, {{"COUNT", "8"}}, values, {}, nullptr, false));
    // The refused run started from 8. Finding 7 shows that starting values are not written to the
    // result until the dialog is accepted.
    QCOMPARE(values.value("COUNT"), QString("7"));

    // The list carries the ticked entries in and the chosen ones out. "b" is ticked at the start
    // and missing from the answer, so the result a, c shows replacement, not addition.
    QStringList selected{"b"};
    DialogScript::push("selection", QStringList{"a", "c"});
    QVERIFY(runSelectionDialog("Pick", {"a", "b", "c"}, selected, "dov_ft_manage"));
    QCOMPARE(selected, QStringList({"a", "c"}));
    QCOMPARE(DialogScript::records().last().helpKey, QString("dov_ft_manage"));
    DialogScript::push("selection", false);
    QVERIFY(!runSelectionDialog("Pick", {"a", "b", "c"}, selected, "dov_ft_manage"));
    QCOMPARE(selected, QStringList({"a", "c"}));
  }

  // ----------------------------------------------------------------- text

  void contrastingText_data()
  {
    // The thresholds are tested from both sides. The background moves when it is 14 levels from
    // the canvas but not at 15, and the text is replaced at a distance of 57 but not at 58.
    QTest::addColumn<int>("offset"); // blended luminance minus the canvas red level
    QTest::addColumn<int>("alpha");
    // Not a red level but how far the text's red lies below the background's luminance; -1 puts
    // the two on the same level.
    QTest::addColumn<int>("textRed");
    QTest::addColumn<bool>("replaced");
    QTest::addColumn<bool>("backgroundMoved");
    // With alpha 0 the background's own colour adds nothing, so it is as close to the canvas as it
    // can be and has to move.
    QTest::newRow("transparent: the canvas alone") << 0 << 0 << -1 << true << true;
    QTest::newRow("14 away: moved") << -14 << 255 << -1 << true << true;
    QTest::newRow("15 away: kept") << -15 << 255 << -1 << true << false;
    // With a canvas red of 240, offset -30 gives a background of 210 and a text red of 153, which
    // is replaced. The next row gives 152 and is kept. At 30 levels from the canvas the background
    // itself stays in both.
    QTest::newRow("text 57 away: replaced") << -30 << 255 << 57 << true << false;
    QTest::newRow("text 58 away: kept") << -30 << 255 << 58 << false << false;
  }
  void contrastingText()
  {
    QFETCH(int, offset);
    QFETCH(int, alpha);
    QFETCH(int, textRed);
    QFETCH(bool, replaced);
    QFETCH(bool, backgroundMoved);
    // The canvas colour depends on the theme, so the levels are worked out from it and not written
    // as constants.
    const QColor canvas = DovGUITheme::instance()->canvasColor();
    // A grey background has the luminance of its level.
    const int level = qBound(0, canvas.red() + offset, 255);
    // Clamping can eat up part of the offset: a canvas red of 10 with offset -15 gives level 0,
    // only 10 away. The row would then test another distance than it names, so it is skipped.
    if (alpha == 255 && level - canvas.red() != offset)
      QSKIP("the theme's canvas is too close to the end of the range");
    QColor background(level, level, level, alpha);
    // The weights 11, 16 and 5 add up to 32, so a grey of level g has luminance 32g / 32 = g. Only
    // the transparent row needs the formula, since there the canvas shows through and need not be
    // grey.
    const int luminance =
        alpha == 0 ? (11 * canvas.red() + 16 * canvas.green() + 5 * canvas.blue()) / 32 : level;
    const int red = textRed < 0 ? luminance : qBound(0, luminance - textRed, 255);
    // The same guard for the text: if clamping at 0 shortened the distance, the row would no
    // longer stand at its threshold.
    if (textRed >= 0 && luminance - red != textRed)
      QSKIP("the text level falls outside the range");
    QColor text(red, 10, 10);
    // Both colours are passed by reference and may change, so the copy is needed to tell whether
    // the background moved.
    const QColor backgroundBefore = background;
    QCOMPARE(pickContrastingTextColor(text, background), replaced);
    QCOMPARE(background != backgroundBefore, backgroundMoved);
    // The replacement depends on the text's old red level: above 99 it turns black, otherwise the
    // pale colour. A red of 153 gives black, a red of 99 the pale one. The local red still holds
    // the old level after the call.
    if (replaced)
      QCOMPARE(text, red > 99 ? QColor(Qt::black) : QColor(244, 243, 237));
  }

  void colonSeparatedText()
  {
    // Three shapes have to come back exactly as given: no colon at all, a second colon with a
    // space at the end, and a colon with no space behind it. A split that trims or rejoins with a
    // fixed separator would change one of them.
    QCOMPARE(localizeColonSeparatedText("no separator"), QString("no separator"));
    QCOMPARE(localizeColonSeparatedText("Label: a: b "), QString("Label: a: b "));
    QCOMPARE(localizeColonSeparatedText("Label:x"), QString("Label:x"));
  }

  // ---------------------------------------------------- transformer context

  // A field inside a format prompt: the prompt's runtime macro names join
  // the names a new user parameter may not take (an unpaired last element
  // is no name); a field elsewhere keeps only the workspace's.
  void userParameterAvoidsTheFormatPromptsMacros()
  {
    DovModelBuilder builder;
    const DovObjectID id = builder.transformer("Renamer", "Renamer_1", {0, 0});
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    const DovTransformerUIContext context(transformerNode(sd.get(), id));
    QVEXFormatPrompt prompt(QStringLiteral("CSV"), QStringLiteral("roads.csv"));
    // The macros form one comma-separated list in which names and values alternate: SEPARATOR with
    // ";", ENCODING with "utf-8", then DANGLING without a value. Reading every element as a name
    // would wrongly block ";" and "utf-8".
    prompt.setRuntimeMacros(QStringLiteral("SEPARATOR,;,ENCODING,utf-8,DANGLING"));
    // Declared after the prompt on purpose of lifetime: locals are destroyed in reverse order, so
    // this child goes first and detaches from its parent. In the other order the prompt would
    // delete a widget that lives on the stack.
    QWidget inner(&prompt);
    // The field is a grandchild of the prompt, so the prompt is found only by walking up the chain
    // of parents, not by looking at the direct parent. It is owned by the inner widget.
    auto* field = new QWidget(&inner);
    ui::param::def::Parameter parameter("SEPARATOR", "Prompt", 17);
    DialogScript::push("userparamdefinition", false);
    QVERIFY(!context.createUserParameter(field, parameter, {}));
    const QStringList invalid = DialogScript::records().last().extra.value("invalidNames").toStringList();
    QVERIFY(invalid.contains("SEPARATOR") && invalid.contains("ENCODING"));
    QVERIFY(!invalid.contains("DANGLING") && !invalid.contains(";") && !invalid.contains("utf-8"));
    // As in basicContext, the parameter is renamed before the dialog shows and keeps the new name
    // after the cancel.
    QVERIFY(parameter.name != "SEPARATOR");

    QWidget elsewhere;
    // The same starting name, but with no format prompt above the widget. Nothing in this
    // workspace uses it, so the name may stay.
    ui::param::def::Parameter free("SEPARATOR", "Prompt", 17);
    DialogScript::push("userparamdefinition", false);
    QVERIFY(!context.createUserParameter(&elsewhere, free, {}));
    QVERIFY(!DialogScript::records().last().extra.value("invalidNames").toStringList().contains("ENCODING"));
    QCOMPARE(free.name, QString("SEPARATOR"));
  }

  // A context whose node is gone answers empty, and never touches the
  // caller's strings.
  void transformerContextWithoutNode()
  {
    DovModelBuilder builder;
    const DovObjectID id = builder.transformer("Renamer", "Renamer_1", {0, 0});
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    // The value is set before the node is removed, so the check while the node exists can fail
    // only because of the spelling in lower case.
    sd->mainDocument()->setParameterValue("VEX_REPROJECTION_ENGINE", "ombrel", false);
    DovTransformerUIContext context(transformerNode(sd.get(), id));
    QCOMPARE(context.windowTitle(), QString("Renamer_1"));
    QVERIFY(!context.usesOmbrelReprojectionEngine()); // letter case counts
    QVERIFY(context.isTransformerContext());
    // Removes the node while the context still refers to it. From here on the context has to
    // notice the loss by itself; a plain stored pointer would be dangling in all the calls below.
    sd->mainDocument()->clearObjects(false);
    QVERIFY(!context.transformerNode());
    QCOMPARE(context.windowTitle(), QString());
    QCOMPARE(context.getTransformerChangeLog(), QString());
    QCOMPARE(context.getNamesEncoding(), QString());
    QCOMPARE(context.getOmbrelmapCompatibility(), QString());
    QVERIFY(!context.usesOmbrelReprojectionEngine());
    QVERIFY(!context.getTransformerCfg());
    QCOMPARE(context.queryTransformerParameter("X", 1, true), 0);
    // The strings start with distinct values, so clearing, overwriting or swapping any of them
    // shows in the comparison.
    QString a = "a", b = "b", c = "c";
    context.getConnectionParameters(a, b, c);
    QCOMPARE(QStringList({a, b, c}), QStringList({"a", "b", "c"}));
    QVERIFY(context.getInputFeatureCaches().empty());
    QVERIFY(context.getSourceAttributeNames().isEmpty());
  }

  // The reader upstream, its feature types (one entry per name, attributes
  // merged) and the attribute names, sorted by code unit.
  void upstreamSources()
  {
    DovModelBuilder builder;
    // Two readers give a feature type of the same name, with attributes that overlap: b occurs in
    // both with different types, while Name and name differ only in letter case.
    const DovObjectID roads = builder.reader("CSV", "roads", {{"b", "vex_int32"}, {"Name", "vex_char(20)"}},
                                             "CSV_1", {}, "/d/one.csv");
    const DovObjectID roads2 =
        builder.reader("CSV", "roads", {{"b", "vex_real64"}, {"name", "vex_char(9)"}}, "CSV_2");
    const DovObjectID clipper = builder.transformer("Clipper", "Clipper_1", {200, 0});
    builder.link(roads, "out:roads", clipper, "in:Clipper");
    builder.link(roads2, "out:roads", clipper, "in:Candidate");
    // Never linked, so this transformer serves the case without any source at the end of the test.
    const DovObjectID lone = builder.transformer("Renamer", "Lone", {200, 200});
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovMainDoc* main = sd->mainDocument();
    // Several datasets are held in one string, separated by spaces. The third has a comma in its
    // name and is put in quotes.
    main->datasetMgr("CSV_1")->datasetName = "/d/one.csv /d/two.csv \"/d/three,3.csv\"";
    // Only the first reader gets a format attribute, so csv_line may appear only when format
    // attributes are asked for.
    main->recordNodeMgr()->setFormatAttributeList("CSV_1", {"csv_line"});

    const DovTransformerUIContext context(transformerNode(sd.get(), clipper));
    QString format, dataset;
    QStringList featureTypes, parameters;
    bool flag = true;
    context.getSourceReaderInfo(format, dataset, featureTypes, parameters, flag);
    QCOMPARE(featureTypes, QStringList({"roads"}));
    QCOMPARE(format, QString("CSV"));
    // The expected dataset comes from the document's own splitting of the string, so this test
    // does not depend on how that splitting works in detail.
    const QStringList datasets = main->keywordDataset("CSV_1");
    QCOMPARE(dataset, datasets.value(0));
    // Only the first dataset fits the output string. The others travel in the parameter list,
    // where a name is followed by its value.
    if (datasets.size() > 1) {
      QCOMPARE(parameters.value(0), QString("_EXTRA_DATASETS"));
      QVERIFY(parameters.value(1).contains(datasets.value(1)));
    }
    for (const QString& p : parameters)
      QVERIFY(!p.contains("SourceDataset") && !p.contains("DestDataset"));

    const auto attributes = context.getSourceFeatureTypeAttributes();
    QCOMPARE(attributes.keys(), QStringList({"roads"}));
    QStringList names;
    for (const vxw::AttributeDef& a : attributes.value("roads"))
      names << a.name;
    // Merging keeps the order in which names are first met: b and Name from CSV_1, then name from
    // CSV_2. The second b adds nothing, and names differing in case stay apart.
    QCOMPARE(names, QStringList({"b", "Name", "name"}));
    // Capital letters come before small ones in code unit order, hence Name, b, name. A sort that
    // ignores case would put b first.
    QCOMPARE(context.getSourceAttributeNames(true, false), QStringList({"Name", "b", "name"}));
    QCOMPARE(context.getSourceAttributeNames(false, true), QStringList({"csv_line"}));
    QCOMPARE(context.getSourceAttributeNames(), QStringList({"Name", "b", "csv_line", "name"}));
    const QList<DovVEXFormat*> formats = context.getDatasetFormats();
    QCOMPARE(formats.size(), main->keywords(true, false).size());
    // The list holds plain pointers that the caller has to delete; the count is checked before,
    // while the list is still valid.
    qDeleteAll(formats);

    // Nothing upstream: everything stays as it was.
    const DovTransformerUIContext alone(transformerNode(sd.get(), lone));
    QString untouched = "kept";
    QStringList none;
    bool same = true;
    // The same variable is passed for two outputs, so a write to either one would change it and
    // fail the check.
    alone.getSourceReaderInfo(untouched, untouched, none, none, same);
    QCOMPARE(untouched, QString("kept"));
    QVERIFY(none.isEmpty() && same);
  }

  // Dataset feature types list their exposed columns; one reached through
  // an input connection lists all and replaces the dataset's entry.
  void sqliteTables()
  {
    DovModelBuilder builder;
    // The two feature types share dataset CSV_1, but only roads is linked to the transformer. That
    // gives one table through the connection and one from the dataset alone.
    const DovObjectID roads = builder.reader("CSV", "roads", {{"a", "number"}, {"b", "nosuch"}}, "CSV_1");
    builder.reader("CSV", "zones", {{"z", "vex_real64"}}, "CSV_1");
    const DovObjectID renamer = builder.transformer("Renamer", "Renamer_1", {200, 0});
    builder.link(roads, "out:roads", renamer, "in:Input");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovFeatureType* zones = nullptr;
    for (DovRecordNode* node : sd->mainDocument()->recordNodeMgr()->getList("CSV_1"))
      if (node->name() == "zones")
        zones = node->featureType();
    QVERIFY(zones);
    // Hides the only attribute of zones. The table has to stay in the map with an empty column
    // list instead of disappearing.
    zones->attribute("z")->setExposed(false);

    const DovTransformerUIContext context(transformerNode(sd.get(), renamer));
    const QMap<QString, QStringList> tables = context.getSqliteFeatureTypeSchemas();
    QCOMPARE(tables.keys(), QStringList({"roads", "zones"}));
    QCOMPARE(tables.value("zones"), QStringList());
    // A table's list is flat, with each column name followed by its type: a, integer, b, text.
    // That is why the type of b is at index 3.
    QCOMPARE(tables.value("roads").value(0), QString("a"));
    QCOMPARE(tables.value("roads").value(1), QString("integer"));
    QCOMPARE(tables.value("roads").value(3), QString("text")); // unknown: SQLite's default
  }

  // Converted types are kept per tag and format; another format empties
  // both caches.
  void typeCaches()
  {
    // The definition has to be in the catalogue before the builder makes a transformer of this
    // kind.
    platform::seams::Catalogue::addDefinition(kTypedInput);
    DovModelBuilder builder;
    const DovObjectID id = builder.transformer("TypedInput", "Typed_1", {0, 0});
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    const DovTransformerUIContext context(transformerNode(sd.get(), id));
    VEXDataTypeMgr* sqlite = sd->vexDataTypeMgr("SQLITE3", false);
    VEXDataTypeMgr* vxsTypes = sd->vexDataTypeMgr("VXS", false);
    QVERIFY(sqlite && vxsTypes);
    // Single types are answered from a cache that only the typed list calls fill. Before the first
    // such call there is nothing to find, even for an attribute that exists.
    QVERIFY(!context.getAttributeType("n"));

    QCOMPARE(context.getTypedInputAttributeList("IN", sqlite).size(), 3);
    const AttributeType* n = context.getInputAttributeType("IN", "n");
    QVERIFY(n);
    // Three ways to a type: n converts from vex_int32 to integer, the unknown type of m falls back
    // to text, and x already carries a SQLITE3 type of its own, blob, which wins over converting
    // its vex_int32.
    QCOMPARE(n->getAsString(1), QString("integer"));
    QCOMPARE(context.getInputAttributeType("IN", "m")->getAsString(1), QString("text"));
    QCOMPARE(context.getInputAttributeType("IN", "x")->getAsString(1), QString("blob"));
    context.getTypedInputAttributeList("IN", sqlite);
    // The same address after a second call shows that the entry was reused. Such a pointer lasts
    // only until another format empties the caches, so n is not used after that point.
    QCOMPARE(context.getInputAttributeType("IN", "n"), n); // converted once
    // A tag the encoding changes is found both ways.
    QCOMPARE(context.getTypedInputAttributeList("A B", sqlite).size(), 1);
    QVERIFY(context.getInputAttributeType("A B", "k"));
    // Asking for a second tag in the same format adds to the cache and keeps the entries of the
    // first.
    QVERIFY(context.getInputAttributeType("IN", "n"));

    // Typing the context's own attributes fills the other cache, which until now was empty; it has
    // to be filled here for the emptying below to be visible.
    context.getTypedAttributeList(sqlite);
    QVERIFY(context.getAttributeType("n"));
    context.getTypedInputAttributeList("IN", vxsTypes);
    QVERIFY(!context.getAttributeType("n")); // another format empties both caches
    QCOMPARE(context.getInputAttributeType("IN", "n")->getAsString(1), QString("vex_int32"));
    // Only the tag asked for after the change of format is filled again; "A B" stays empty until
    // its own typed list is requested.
    QVERIFY(!context.getInputAttributeType("A B", "k"));
  }

  // ------------------------------------------------------- feature caches

  void cachedSchemas()
  {
    QTemporaryDir dir;
    const QString first = dir.filePath("first.vxs");
    const QString second = dir.filePath("second.vxs");
    // Four kinds of entries in one header: a type that gets translated, a geometry entry that is
    // left out, a plain type and an attribute without a type.
    writeFile(first, vxs("roads", {QStringList{"name", "text"}, QStringList{"vex_geometry{0}", "vex_buffer"},
                                   QStringList{"lanes", "vex_int32"}, QStringList{"untyped"}}));
    writeFile(second, vxs("roads", {QStringList{"lanes", "vex_real64"}, QStringList{"extra", "vex_date"}}));
    const auto schema = DovTransformerUIContext::readCachedSchemas({first, second});
    // The two lists run in parallel. lanes occurs in both files and keeps its place and type from
    // the first, vex_int32. The untyped attribute gets vex_varchar(200), and the geometry entry
    // appears in neither list.
    QCOMPARE(schema.first, QStringList({"name", "lanes", "untyped", "extra"}));
    QCOMPARE(schema.second, QStringList({"buffer", "vex_int32", "vex_varchar(200)", "vex_date"}));

    // The same files as they were: read once.
    const int reads = ui::cmd::ReadAllSchema::readCount();
    QCOMPARE(DovTransformerUIContext::readCachedSchemas({first, second}), schema);
    QCOMPARE(ui::cmd::ReadAllSchema::readCount(), reads);
    // Rewritten by a later run: its new attributes show.
    QTest::qWait(20);
    writeFile(second, vxs("roads", {QStringList{"rerun", "vex_int32"}, QStringList{"more", "vex_int32"}}));
    // The paths are the same as before, so a result kept by path alone would still give the old
    // names.
    QVERIFY(DovTransformerUIContext::readCachedSchemas({first, second}).first.contains("rerun"));
  }

  // Up-to-date and stale caches go to the first and third lists; updating,
  // missing and empty ones are never read.
  void splitCaches()
  {
    QTemporaryDir dir;
    const QString current = dir.filePath("current.vxs");
    const QString stale = dir.filePath("stale.vxs");
    const QString updating = dir.filePath("updating.vxs");
    const QString empty = dir.filePath("empty.vxs");
    writeFile(current, vxs("a", {QStringList{"c", "vex_int32"}}));
    writeFile(stale, vxs("b", {QStringList{"s", "vex_int32"}}));
    // This file holds a readable schema, so if "u" is missing from the lists, only its state can
    // have kept it out.
    writeFile(updating, vxs("c", {QStringList{"u", "vex_int32"}}));
    writeFile(empty, QByteArray());
    DovModelBuilder builder;
    const DovObjectID id = builder.transformer("Renamer", "Renamer_1", {0, 0});
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    const DovTransformerUIContext context(transformerNode(sd.get(), id));
    const int reads = ui::cmd::ReadAllSchema::readCount();
    // The leading number is the cache's state. 0 sends the attribute names to list 0 and 1 sends
    // them to list 2, while 2 keeps the file from being opened. D and E have state 0 too, but one
    // file has no content and the other does not exist.
    const std::vector<ui::param::def::InputFeatureCache> caches = {{0, "A", current},
                                                                   {1, "B", stale},
                                                                   {2, "C", updating},
                                                                   {0, "D", empty},
                                                                   {0, "E", dir.filePath("gone.vxs")}};
    const std::array<QStringList, 4> split = context.splitCacheFiles(caches);
    QCOMPARE(split[0], QStringList({"c"}));
    QCOMPARE(split[2], QStringList({"s"}));
    // Five caches but two readings, current and stale. An attempt on any of the other three would
    // raise the count.
    QCOMPARE(ui::cmd::ReadAllSchema::readCount(), reads + 2);
    const auto lists = context.getCacheFileLists(caches);
    // The pair is a shorter view of the same split: its first half matches list 0 and its second
    // half list 2.
    QCOMPARE(lists.first, QStringList({"c"}));
    QCOMPARE(lists.second, QStringList({"s"}));
    QVERIFY(context.splitCacheFiles({})[0].isEmpty());
  }

  // Two inputs fed by the same upstream port give one record.
  void inputCacheRecords()
  {
    DovModelBuilder builder;
    const DovObjectID roads = builder.reader("CSV", "roads", {{"a", "vex_int32"}}, "CSV_1");
    const DovObjectID clipper = builder.transformer("Clipper", "Clipper_1", {200, 0});
    // Both inputs are fed from one port. A record per link would list the same features twice, so
    // the expected count is 1 and not 2.
    builder.link(roads, "out:roads", clipper, "in:Clipper");
    builder.link(roads, "out:roads", clipper, "in:Candidate");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    const DovTransformerUIContext context(transformerNode(sd.get(), clipper));
    const auto caches = context.getInputFeatureCaches();
    QCOMPARE(int(caches.size()), 1);
    QCOMPARE(caches.front().name, QString("roads"));
    // This is the state that splitCaches leaves unread, so a record without a cache causes no
    // attempt to open a file.
    QCOMPARE(caches.front().state, 2); // no cache yet
  }

  // ----------------------------------------------------- schema adapter

  void exposeElements_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("adds");
    QTest::addColumn<QStringList>("removals");
    // Only the list's own elements go: "a{}" never removes "b{7}".
    QTest::newRow("a{} count 2") << "a{}" << 2 << QStringList{"a{1}"} << QStringList{"a{5}"};
    QTest::newRow("b{} count 3") << "b{}" << 3 << QStringList{"b{0}", "b{1}", "b{2}"} << QStringList{"b{7}"};
    // With count 8 the range is 0 to 7, so the existing b{7} is neither added again nor removed.
    // With count 3 it was out of range, and with count 0 every element is.
    QTest::newRow("b{} count 8") << "b{}" << 8
                                 << QStringList{"b{0}", "b{1}", "b{2}", "b{3}", "b{4}", "b{5}", "b{6}"}
                                 << QStringList();
    QTest::newRow("b{} count 0") << "b{}" << 0 << QStringList() << QStringList{"b{7}"};
    // Both pairs of braces take the same index, which gives two names for count 2 and not the four
    // of all combinations.
    QTest::newRow("two places") << "x{}y{}" << 2 << QStringList{"x{0}y{0}", "x{1}y{1}"} << QStringList();
    // A name without braces has no elements to number, so the count has no effect and nothing is
    // proposed.
    QTest::newRow("no braces") << "plain" << 3 << QStringList() << QStringList();
  }
  void exposeElements()
  {
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QStringList, adds);
    QFETCH(QStringList, removals);
    DovModelBuilder builder;
    const DovObjectID id = builder.reader(
        "CSV", "roads", {{"a{0}", "vex_int32"}, {"a{5}", "vex_int32"}, {"b{7}", "vex_int32"}}, "CSV_1");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovVEXSchema schema(recordNode(sd.get(), id));
    // Only collects what would have to change. The attributes of the schema stay as they are in
    // this test.
    FeatureTypeFormatAttrInfo edit;
    schema.determineExposeElements(name, "vex_int32", count, &edit);
    QStringList added;
    // The additions are plain pointers owned by the caller. Their names are copied out first,
    // because they are deleted before the comparison.
    for (FeatureTypeAttrToAddInfo* add : edit.adds) {
      added << add->name;
      QVERIFY(add->formatAttribute);
    }
    qDeleteAll(edit.adds);
    QCOMPARE(added, adds);
    QCOMPARE(edit.removals, removals);
  }

  // Removals, then additions at their listed positions, then type changes;
  // format attributes stay and block an add of their name.
  void schemaAttributeEdits()
  {
    DovModelBuilder builder;
    const DovObjectID id = builder.reader(
        "CSV", "roads",
        {{"keep", "vex_int32"}, {"drop", "vex_int32"}, {"retype", "vex_int32"}, {"valued", "vex_int32"}},
        "CSV_1");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovRecordNode* node = recordNode(sd.get(), id);
    node->featureType()->addAttribute({"vex_format", "vex_char(5)", "CSV", "vex_char(5)"}, true);
    // Gives this attribute a value while its type will stay the same, to show how
    // updateSchemaAttributes treats a value on an unchanged type.
    node->featureType()->attribute("valued")->setValue("42");
    DovVEXSchema schema(node);
    // Asking for neither user nor format attributes means the same as asking for both; it does not
    // give an empty list.
    QCOMPARE(schema.attributeNames(false, false), schema.attributeNames(true, true));
    QCOMPARE(schema.attributeNames(true, false), QStringList({"keep", "drop", "retype", "valued"}));
    QCOMPARE(schema.attributeNames(false, true), QStringList({"vex_format"}));

    // A flat list of names and types in turn. It leaves out drop, gives retype a new type, adds
    // new and names a format attribute. The last element has no type and is ignored.
    const QStringList wanted = {"keep", "vex_int32", "retype",     "vex_real64", "valued",  "vex_int32",
                                "new",  "vex_date",  "vex_format", "vex_int32",  "dangling"};
    FeatureTypeUserAttrInfo edit;
    QHash<QString, int> positions;
    updateSchemaAttributes(&schema, wanted, &edit, &positions);
    // An attribute is removed by not being in the list. vex_format is not reported as an addition,
    // since a format attribute of that name exists already.
    QCOMPARE(edit.removals, QStringList({"drop"}));
    QStringList changed;
    for (auto* c : edit.changes)
      changed << c->name;
    QCOMPARE(changed, QStringList({"retype", "valued"})); // a value counts as a change
    QCOMPARE(edit.adds.size(), 1);
    QCOMPARE(edit.adds.first()->name, QString("new"));
    // Positions count from 0 along the wanted list: keep 0, retype 1, valued 2, new 3.
    QCOMPARE(positions.value("new"), 3);
    QVERIFY(!positions.contains("dangling"));
    // The caller owns the proposed edits. The call above changed nothing in the schema, so the
    // same list can be applied for real below.
    qDeleteAll(edit.adds);
    qDeleteAll(edit.changes);

    schema.updateAttributes(wanted);
    // User attributes come in the wanted order with format attributes behind them, although the
    // list named vex_format as well.
    QCOMPARE(schema.attributeNames(true, true),
             QStringList({"keep", "retype", "valued", "new", "vex_format"}));
    QCOMPARE(schema.attributeType("retype"), QString("vex_real64"));
    // The change that was reported for this attribute did not cost it its value, and vex_format
    // kept its own type against the one in the list.
    QCOMPARE(schema.attributeValue("valued"), QString("42"));
    QCOMPARE(schema.attributeType("vex_format"), QString("vex_char(5)"));

    schema.setWriterSchemaFlag(false);
    const int mode = schema.writerSchemaMode();
    schema.setWriterSchemaFlag(true);
    QCOMPARE(schema.writerSchemaMode(), 2);
    Q_UNUSED(mode);
    QCOMPARE(schema.attributeConnectionStatus("missing", false), 2);
  }

  // ------------------------------------------- feature type and dataset contexts

  void featureTypeContext()
  {
    DovModelBuilder builder;
    // The two sources share b and each has one attribute of its own, so the writer they feed
    // should see a, b and c once each.
    const DovObjectID roads =
        builder.reader("CSV", "roads", {{"a", "vex_int32"}, {"b", "vex_int32"}}, "CSV_1");
    const DovObjectID zones =
        builder.reader("CSV", "zones", {{"b", "vex_int32"}, {"c", "vex_int32"}}, "CSV_2");
    const DovObjectID out = builder.writer("CSV", "out", {}, "CSV_3");
    builder.link(roads, "out:roads", out, "in:out");
    builder.link(zones, "out:zones", out, "in:out");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    RecordNodeMgr* records = sd->mainDocument()->recordNodeMgr();
    // The format attributes of the two readers have no name in common, which makes it visible
    // whose list the writer takes: x and y are from CSV_1, w from CSV_2.
    records->setFormatAttributeList("CSV_1", {"x", "y"});
    records->setFormatAttributeList("CSV_2", {"w"});

    const FeatureTypeContext reader(recordNode(sd.get(), roads));
    QCOMPARE(reader.getContextFlags(), 5);
    // Sorting a copy makes the checks independent of the order in which the context lists the
    // names; that order is not tested here.
    auto sorted = [](QStringList l) {
      l.sort();
      return l;
    };
    QCOMPARE(sorted(reader.getSourceAttributeNames()), QStringList({"a", "b", "x", "y"}));
    QCOMPARE(sorted(reader.getSourceAttributeNames(true, false)), QStringList({"a", "b"}));
    QCOMPARE(sorted(reader.getSourceAttributeNames(false, true)), QStringList({"x", "y"}));

    // Two readers of one format: the first one's format attributes only.
    const FeatureTypeContext writer(recordNode(sd.get(), out));
    QCOMPARE(sorted(writer.getSourceAttributeNames(false, true)), QStringList({"x", "y"}));
    QCOMPARE(sorted(writer.getSourceAttributeNames(true, false)), QStringList({"a", "b", "c"}));
    // The argument makes no difference here: two made-up tags get the same list.
    QCOMPARE(writer.getInputAttributeList("any"), writer.getInputAttributeList("other"));

    // A feature type whose dataset is gone leaves the strings untouched.
    QString a = "a", b = "b", c = "c";
    // Detaches the node from its dataset. This has to stay at the end, since the checks above need
    // the writer with its own keyword.
    recordNode(sd.get(), out)->setKeyword("GONE");
    writer.getConnectionParameters(a, b, c);
    QCOMPARE(QStringList({a, b, c}), QStringList({"a", "b", "c"}));
  }

  // The feature type dialog over the schema adapter: a scripted user edits
  // the attribute table; the answer comes back as records, the node stays
  // as it was until they are applied.
  void featureTypeDialog()
  {
    DovModelBuilder builder;
    const DovObjectID id = builder.reader("CSV", "roads", {{"a", "number"}, {"b", "number"}}, "CSV_1");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    // Schema and context are declared before the dialog that is given their addresses, so they are
    // destroyed after it.
    DovVEXSchema schema(recordNode(sd.get(), id));
    const FeatureTypeContext context(recordNode(sd.get(), id));
    FeatureTypePropertiesDlg dialog(nullptr, &schema, {}, {}, {}, true, &context, nullptr);
    dialog.editAttribute("b");
    if (!qEnvironmentVariableIsEmpty("VEX_PARAMCONTEXTS_SHOTS"))
      dialog.grab().save(qEnvironmentVariable("VEX_PARAMCONTEXTS_SHOTS") + "/featuretype.png");
    // The edit is made in the open dialog's table, as a user would do it. Row 1 is b and column 1
    // its type.
    DialogScript::push(DialogAnswer{"featuretype", true, false, [](QObject* d) {
                                      auto* table = d->findChild<QTableWidget*>("userAttributes");
                                      table->item(1, 1)->setText("string");
                                      return QVariant();
                                    }});
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    const QList<FeatureTypeChangeInfo*> changes = dialog.getChanges();
    QCOMPARE(changes.size(), 1);
    // The records hold the full list of user attributes and not only the changed one, so a comes
    // back as well.
    QCOMPARE(changes.first()->userAttributes->names, QStringList({"a", "b"}));
    QCOMPARE(changes.first()->userAttributes->definitions.value("b")->value(0), QString("string"));
    // The schema still has the old type. Accepting the dialog only produces records, and applying
    // them is a separate step.
    QCOMPARE(schema.attributeType("b"), QString("number"));
    // The test has to free the records itself, from the inside out: the definitions go before the
    // object that holds them, and the change itself comes last. Deleting a null pointer does
    // nothing, so unset parts need no check.
    for (FeatureTypeChangeInfo* change : changes) {
      qDeleteAll(change->userAttributes->definitions);
      delete change->userAttributes;
      delete change->general;
      delete change->formatAttributes;
      delete change;
    }
    DialogScript::push("featuretype", false);
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // The dialog is run a second time here. After a refusal it has to report nothing, not the
    // records of the accepted run before.
    QVERIFY(dialog.getChanges().isEmpty());
  }

  void datasetContext()
  {
    DovModelBuilder builder;
    builder.reader("CSV", "roads", {{"a10", "vex_int32"}, {"a2", "vex_int32"}, {"b", "vex_int32"}}, "CSV_1");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    const DovDatasetUIContext context(sd->mainDocument(), "CSV_1", QString());
    QStringList names;
    for (const vxw::AttributeDef& a : context.getAttributeList())
      names << a.name;
    // Digits are compared as numbers, so a2 comes before a10. A plain comparison of characters
    // would put a10 first, because 1 sorts before 2.
    QCOMPARE(names, QStringList({"a2", "a10", "b"}));
    QCOMPARE(context.getAttributeList(), context.getAttributeList());
  }

  // ------------------------------------------- prompts on the running program

  // Every row of the enable/disable list stands for its own object, also
  // when two share a name; the changes are one undoable entry.
  void enableDisableOnTheProgram()
  {
    // These two settings apply to the whole program and are made before it starts up below.
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    QTemporaryDir dir;
    const QString path = dir.filePath("sample.vxw");
    QVERIFY(QFile::copy(qEnvironmentVariable("VEX_SOURCE_DIR") + "/examples/sample.vxw", path));
    // A copy takes over the permissions of its source, so it is made writable in case the examples
    // folder is read-only.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DovApp app;
    // Only the program name is passed, so no workspace is named on the command line; the sample is
    // opened explicitly afterwards.
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::activeDocumentController()->openFile(path, -1);
    DovSuperDoc* sd = DovApp::activeDocument();
    QList<DovTransformerNode*> nodes = sd->mainDocument()->sortedTransformerNodes();
    // The steps below use the first two nodes by index, so a sample with fewer would otherwise
    // read past the end of the list.
    QVERIFY(nodes.size() >= 2);
    nodes.at(1)->setName(nodes.at(0)->name()); // two rows of one name
    const QString name = nodes.at(0)->name();
    QList<DovObject*> objects;
    for (DovTransformerNode* node : nodes)
      objects << node;
    // Counted after the renaming, so that whatever it may have recorded is not taken for a result
    // of the dialog.
    const int entries = sd->operationStack->count();

    // The shared name goes in once, for the first node. In the dialog the second row is called
    // name (2), so leaving that out unticks the second object alone.
    QStringList keep; // every row ticked but the second of the two names
    for (int i = 0; i < nodes.size(); ++i)
      if (i != 1)
        keep << nodes.at(i)->name();
    DialogScript::push("selection", keep);
    // The objects are passed in the order of the rows. Telling them apart by name would hit the
    // first node for both rows.
    chooseAndEnableDisableObjects("Enable/Disable Multiple Transformers", {}, objects);
    const QStringList items = DialogScript::records().last().extra.value("items").toStringList();
    QVERIFY(items.contains(name) && items.contains(name + " (2)"));
    QVERIFY(nodes.at(0)->isEnabled());
    QVERIFY(!nodes.at(1)->isEnabled());
    QCOMPARE(sd->operationStack->count(), entries + 1);
    // The current index points behind the last entry done, so the entry just made is one below it.
    QCOMPARE(sd->operationStack->text(sd->operationStack->currentIndex() - 1),
             QString("Enable/Disable Multiple Transformers"));
    sd->operationStack->undoLast();
    QVERIFY(nodes.at(1)->isEnabled());

    // Cancelled: nothing changes, nothing is recorded.
    DialogScript::push("selection", false);
    chooseAndEnableDisableObjects("Enable/Disable Multiple Transformers", {}, objects);
    QVERIFY(nodes.at(1)->isEnabled());
    // The position is compared here and not the count, since an undone entry can still be on the
    // stack to be redone.
    QCOMPARE(sd->operationStack->currentIndex(), entries);

    // Two readers: the chosen row answers its keyword.
    DialogScript::push(DialogAnswer{"query", {}, false, [](QObject* dialog) {
                                      auto* query = qobject_cast<QVEXQueryDialog*>(dialog);
                                      const auto* choice = query->form()->parameterByName("CHOICEMAC");
                                      const QStringList offered =
                                          choice->definition().guiType->getConfigToken().split('%');
                                      return QVariant(QVariantMap{{"CHOICEMAC", offered.value(1)}});
                                    }});
    const QString chosen = selectReaderOrWriter("Update Reader", true);
    // The second row has to give the second reader keyword, so rows and keywords must stay in the
    // same order.
    QCOMPARE(chosen, sd->mainDocument()->keywords(true, false).value(1));
    QVERIFY(DialogScript::records().last().texts.contains("CHOICEMAC"));
    // One writer: no question.
    const int records = DialogScript::records().size();
    QCOMPARE(selectReaderOrWriter("Update Writer", false), QString("PACKSTORE_1"));
    QCOMPARE(DialogScript::records().size(), records);

    // The question names the dependent writers, one line each.
    DialogScript::push("messagebox", int(QMessageBox::No));
    QCOMPARE(
        confirmDisableReader(sd->mainDocument(), "LINEFILE_1", {{"PACKSTORE_1", {"a", "b"}}}, false, nullptr),
        QMessageBox::No);
    const QStringList texts = DialogScript::records().last().texts;
    QVERIFY(texts.join('\n').contains("Disabling all feature types will disable"));
    QVERIFY(texts.join('\n').contains(" : a, b"));
  }

  // ------------------------------------ user parameter default, publishing

  void userParameterDefault()
  {
    DovModelBuilder builder;
    // ALIAS contains nothing but a reference to FMT, which makes a chain of two names for the
    // picker below.
    builder.userParameter("FMT", "GUI TEXT FMT Format:", "CSV");
    builder.userParameter("ALIAS", "GUI TEXT ALIAS Alias:", "$(FMT)");
    builder.userParameter("SRC", "GUI TEXT SRC Source:", "/data/a.csv");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    GlobalParameterMgr* manager = sd->mainDocument()->globalParameterMgr();

    // A copy of the definition, so the manager's own is not the object passed to the calls below.
    ui::param::def::Parameter plain = *manager->parameterDefinition("SRC");
    ui::param::def::Form form;
    QHash<QString, QString> start;
    editUserParameterDefault(*manager, "SRC", form, start, plain);
    QCOMPARE(form.parameters.size(), 1);
    // The form and the starting values are both filled by the call, and the start holds the stored
    // value of SRC only, not those of the other parameters.
    QCOMPARE(start, (QHash<QString, QString>{{"SRC", "/data/a.csv"}}));
    QCOMPARE(*form.title, QString("Edit User Parameter  'SRC'"));

    // A reader-value choice referring to ALIAS (itself "$(FMT)") and SRC.
    ui::param::def::Parameter picker("PICK", "Pick:", 3);
    ui::param::def::ReaderValueSettings reader;
    // References are held as names. One points to ALIAS and the other straight to SRC, to test a
    // reference that has to be followed further and one that does not.
    reader.format = ui::param::def::ParameterReference(QString("ALIAS"));
    reader.dataset = ui::param::def::ParameterReference(QString("SRC"));
    picker.choiceSettings = ui::param::def::ChoiceSettings{reader, {}, {}, {}, {}};
    ui::param::def::Form pickForm;
    QHash<QString, QString> pickStart;
    // PICK does not exist in the manager; its definition comes in through the last argument.
    editUserParameterDefault(*manager, "PICK", pickForm, pickStart, picker);
    QCOMPARE(pickForm.parameters.size(), 2); // a hidden stand-in for SRC, then the copy
    const ui::param::def::Parameter& support = pickForm.parameters.first().parameter();
    QCOMPARE(support.name, QString("SRC"));
    // SRC is in the form so that the picker has a dataset to refer to, but it must not show as a
    // field, because only PICK is being edited.
    QVERIFY(support.visibility && support.visibility->isHidden());
    QCOMPARE(pickStart.value("SRC"), QString("/data/a.csv"));
    const auto& copy = std::get<ui::param::def::ReaderValueSettings>(
        pickForm.parameters.last().parameter().choiceSettings->kind);
    // The copy refers to FMT directly. ALIAS was replaced by the name it stands for, so ALIAS
    // needs no hidden field of its own.
    QCOMPARE(std::get<QString>(*copy.format), QString("FMT"));

    // Renaming works in place, so it is tried on a copy. The first call changes nothing and
    // returns false, which leaves the reference to SRC for the second call to find.
    ui::param::def::Parameter renamed = picker;
    QVERIFY(!renameParameterInDefinition(renamed, "SRC", "SRC"));
    QVERIFY(renameParameterInDefinition(renamed, "SRC", "SOURCE"));
    // plain is the definition of SRC itself but refers to no other parameter. Its own name does
    // not count as a reference, so there is nothing to rename.
    QVERIFY(!renameParameterInDefinition(plain, "SRC", "SOURCE"));
  }

  void publishingAdapter()
  {
    DovModelBuilder builder;
    builder.userParameter("SRC", "GUI TEXT SRC Source:", "/data/a.csv");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    GlobalParameterMgr* manager = sd->mainDocument()->globalParameterMgr();
    QVEXServerResource::DovParameter adapter(DovParameterOwnerEntry(manager, sd->mainDocument(), "SRC"));
    // The key has several parts joined by colons, and the parameter's name is the last of them.
    QCOMPARE(adapter.key().split(':').last(), QString("SRC"));
    QVERIFY(adapter.properties().isEmpty());
    adapter.setProperties({{"k", {"v"}}});
    QCOMPARE(adapter.properties().value("k"), QStringList({"v"}));
    // Replacing hands back the value that was there before. Publishing can therefore put in
    // another path and restore the first one with the same call, as the next lines do.
    const QString old = adapter.replaceValue("/srv/a.csv");
    QCOMPARE(old, QString("/data/a.csv"));
    QCOMPARE(adapter.replaceValue(old), QString("/srv/a.csv"));
    // Read through the manager and not the adapter, to show that the adapter writes to the
    // workspace's own parameter.
    QCOMPARE(manager->parameterValue("SRC", 0), QString("/data/a.csv"));
    QVERIFY(!adapter.isUnused());
  }

  // ------------------------------------------------------ dataset reading

  void readDataset_data()
  {
    QTest::addColumn<QString>("dataset");
    QTest::addColumn<bool>("read");
    QTest::newRow("read") << "/data/roads.csv" << true;
    QTest::newRow("failure") << "/data/broken.csv" << false;
    QTest::newRow("no feature types") << "/data/empty.csv" << false;
    QTest::newRow("unknown dataset") << "/data/none.csv" << false;
  }
  void readDataset()
  {
    QFETCH(QString, dataset);
    QFETCH(bool, read);
    QTemporaryDir dir;
    // The fixture is set before any reading starts, and the temporary folder lives until the end
    // of the test, so the file is there when it is needed.
    ui::cmd::ReadAllSchema::setFixtureFile(writeSchemas(dir.path()));
    DovModelBuilder builder;
    builder.reader("CSV", "roads", {{"a", "vex_int32"}}, "CSV_1", {}, "/data/roads.csv");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovMainDoc* main = sd->mainDocument();
    main->featureTypesToReadFlag = true;
    // The entry "before" makes a failed reading recognisable: it must still be there afterwards,
    // while a successful reading replaces it.
    QList<ui::cmd::SchemaResult> results{ui::cmd::SchemaResult{"before", {}, {}, {}, {}, {}, {}}};
    QString format = "F", chosen = "D";
    DialogScript::push("formats", QVariantMap{{"format", "CSV"}, {"dataset", dataset}, {"idList", "roads"}});
    // A dataset the fixture does not list is read by the engine's reader,
    // whose reason for failing is shown.
    const bool unlisted = QByteArray(QTest::currentDataTag()) == "unknown dataset";
    if (unlisted)
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    // The keyword is given but the format and dataset are left empty, so both come from the
    // scripted prompt.
    QCOMPARE(readFeatureTypesFromDataset(main, {}, {}, "CSV_1", true, {}, "dov_ft_update", results, format,
                                         chosen, true, 2, false),
             read);
    if (unlisted)
      QVERIFY(
          DialogScript::records().last().texts.value(1).contains("/data/none.csv: the file does not exist"));
    // The prompt is the first record in all rows; in the row with the unknown dataset a message
    // box follows it.
    const auto record = DialogScript::records().first();
    QCOMPARE(record.title, QString("Specify Data Source"));
    QVERIFY(record.extra.value("settings").toString().contains("TABLELIST"));
    // The format chosen in the prompt is handed back even when the reading then fails, unlike the
    // results.
    QCOMPARE(format, QString("CSV"));
    QCOMPARE(results.first().name, read ? QString("roads") : QString("before"));
    // The names are those of the fixture and not the attribute "a" of the reader in the workspace,
    // so the dataset was really read.
    if (read)
      QCOMPARE(results.first().attributeNames, QStringList({"name", "lanes"}));
  }

  // A cancelled prompt changes nothing, the feature-types-to-read flag
  // included; the progress dialog's Cancel stops a slow reading at once.
  void readDatasetCancelled()
  {
    QTemporaryDir dir;
    ui::cmd::ReadAllSchema::setFixtureFile(writeSchemas(dir.path()));
    DovModelBuilder builder;
    builder.reader("CSV", "roads", {{"a", "vex_int32"}}, "CSV_1", {}, "/data/roads.csv");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    DovMainDoc* main = sd->mainDocument();
    main->featureTypesToReadFlag = true;
    // Starts out empty and is shared by both halves of the test, so the last check covers the
    // cancelled prompt as well as the cancelled reading.
    QList<ui::cmd::SchemaResult> results;
    QString format = "F", chosen = "D";
    DialogScript::push("formats", false);
    QVERIFY(!readFeatureTypesFromDataset(main, {}, {}, {}, true, "Title", "dov_ft_update", results, format,
                                         chosen, true, 1, false));
    QVERIFY(main->featureTypesToReadFlag);
    // The format keeps its first value here; it is written only once the prompt has been accepted.
    QCOMPARE(format, QString("F"));
    QVERIFY(!DialogScript::records().first().extra.value("settings").toString().contains("TABLELIST"));

    // The reading below blocks this function, so the cancel has to come from a timer that fires
    // while events are still handled. The progress dialog is not handed out, hence the search
    // through the top-level windows.
    QTimer::singleShot(100, [] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(w))
          if (progress->isVisible())
            progress->cancel();
    });
    QElapsedTimer timer;
    timer.start();
    // Format and dataset are given, so no answer for a prompt is pushed here and the call goes on
    // to the slow reading.
    QVERIFY(!readFeatureTypesFromDataset(main, "CSV", "/data/slow.csv", {}, true, {}, "dov_ft_manage",
                                         results, format, chosen, false, 1, false));
    // The fixture delays this dataset by 3000 ms and the cancel comes after about 100 ms.
    // Returning within 2000 ms is only possible if the reading was cut short and not waited for.
    QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
    QVERIFY(results.isEmpty());
  }

  void exposedGeometry_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("macros");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("after");
    // The format is written in small letters and still finds the key SourceCSV. The value is
    // quoted because it has a comma; once vex_geometry is taken out a single name is left and the
    // quotes go too.
    QTest::newRow("listed") << "csv"
                            << "SourceCSV_EXPOSE_FORMAT_ATTRS,\"vex_geometry,csv_line\"" << true
                            << "SourceCSV_EXPOSE_FORMAT_ATTRS,csv_line";
    // The key is there but the geometry is not in its list: the answer is false and the text has
    // to stay the same to the letter.
    QTest::newRow("not listed") << "CSV"
                                << "SourceCSV_EXPOSE_FORMAT_ATTRS,csv_line" << false
                                << "SourceCSV_EXPOSE_FORMAT_ATTRS,csv_line";
    QTest::newRow("no key") << "CSV"
                            << "OTHER,1" << false << "OTHER,1";
  }
  void exposedGeometry()
  {
    QFETCH(QString, format);
    QFETCH(QString, macros);
    QFETCH(bool, found);
    QFETCH(QString, after);
    // The macro text is changed in place and the return value tells whether the geometry was in
    // it, so the text can be compared only after the call.
    QCOMPARE(takeExposedGeometryAttribute(format, macros), found);
    QCOMPARE(macros, after);
  }

  // The first name that does not fit the names encoding decides.
  void namesEncoding()
  {
    DovModelBuilder builder;
    // This encoding covers Western European letters only, so the Japanese names below cannot be
    // written in it while "roads" and "ok" can.
    builder.setting("VEX_NAMES_ENCODING", "ISO-8859-1");
    std::unique_ptr<DovSuperDoc> sd = builder.build();
    const QList<ui::cmd::SchemaResult> results = {
        ui::cmd::SchemaResult{"roads", {"ok", QString::fromUtf8("名前")}, {}, {}, {}, {}, {}},
        ui::cmd::SchemaResult{QString::fromUtf8("道路"), {}, {}, {}, {}, {}, {}}};
    // The last argument limits the check to the feature types it names. Neither result is called
    // "other", so nothing is checked and no dialog opens; an empty list, as below, checks them
    // all.
    QVERIFY(confirmNamesEncoding(sd->mainDocument(), results, {"other"}));
    DialogScript::push("encoding", false);
    QVERIFY(!confirmNamesEncoding(sd->mainDocument(), results, {}));
    // Two names do not fit, yet there is one question. It names the attribute of roads, which
    // comes before the second feature type in the list.
    QCOMPARE(DialogScript::records().size(), 1);
    QCOMPARE(DialogScript::records().first().extra.value("name").toString(), QString::fromUtf8("名前"));
  }

  void convertTypes_data()
  {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QVariantMap>("typeMap");
    QTest::addColumn<QStringList>("alsoKeep");
    QTest::addColumn<QStringList>("outNames");
    QTest::addColumn<QStringList>("outTypes");
    QTest::addColumn<QString>("parameters");
    // The plain case: without a starred entry the generic type is converted to the target format,
    // vex_int32 to integer and vex_real64 to real.
    QTest::newRow("generic") << QStringList{"a", "b"} << QVariantMap{{"a", "vex_int32"}, {"b", "vex_real64"}}
                             << QStringList() << QStringList{"a", "b"} << QStringList{"integer", "real"}
                             << "";
    // A key with a star holds the native type and is tried first. blob is known to the target and
    // used as it is; nonsense is not, so b falls back to its generic type and becomes integer.
    QTest::newRow("native, then generic")
        << QStringList{"a", "b"} << QVariantMap{{"*a", "blob"}, {"*b", "nonsense"}, {"b", "vex_int32"}}
        << QStringList() << QStringList{"a", "b"} << QStringList{"blob", "integer"} << "";
    // Of the two format attributes only the one named in the keep set stays. vex_x is dropped
    // although it has a usable type, and so is the name that starts with a star.
    QTest::newRow("format attributes kept on request")
        << QStringList{"vex_geometry", "vex_x", "*skip"}
        << QVariantMap{{"vex_geometry", "vex_int32"}, {"vex_x", "vex_int32"}} << QStringList{"vex_geometry"}
        << QStringList{"vex_geometry"} << QStringList{"integer"} << "";
    // A native type starting with DEF_PARAM: turns the attribute into a parameter. p and q leave
    // the attribute lists and go into one text, with a comma after the name and a semicolon
    // between entries. A comma or space inside a definition is therefore encoded, as in x<comma>y.
    QTest::newRow("parameter attributes")
        << QStringList{"p", "q", "a"}
        << QVariantMap{{"*p", "DEF_PARAM:GUI TEXT P P:"}, {"*q", "DEF_PARAM:x,y"}, {"a", "vex_int32"}}
        << QStringList() << QStringList{"a"} << QStringList{"integer"}
        << "p,GUI<space>TEXT<space>P<space>P:;q,x<comma>y";
  }
  void convertTypes()
  {
    QFETCH(QStringList, names);
    QFETCH(QVariantMap, typeMap);
    QFETCH(QStringList, alsoKeep);
    QFETCH(QStringList, outNames);
    QFETCH(QStringList, outTypes);
    QFETCH(QString, parameters);
    ui::cmd::SchemaResult result;
    result.name = "roads";
    result.attributeNames = names;
    // The test table holds a map of variants, so the types are copied over as strings; the starred
    // keys go in unchanged.
    for (auto it = typeMap.cbegin(); it != typeMap.cend(); ++it)
      result.typeMap.insert(it.key(), it.value().toString());
    // The mapper is held by a unique_ptr, so it is freed even when a failed check leaves the
    // function early.
    std::unique_ptr<VEXDataTypeMgr> sqlite(getVEXDataTypeMapper("SQLITE3", false, nullptr));
    QVERIFY(sqlite);
    FeatureTypeAttributeRecord out;
    // Filled beforehand, because most rows expect an empty text: the conversion has to overwrite
    // this field even when there are no parameter attributes.
    out.parameterAttributes = "replaced";
    convertFeatureTypeAttributeTypes(result, sqlite.get(), out,
                                     QSet<QString>(alsoKeep.cbegin(), alsoKeep.cend()));
    // Names and types run in parallel, so an attribute that is dropped has to be missing from both
    // lists.
    QCOMPARE(out.attributeNames, outNames);
    QCOMPARE(out.attributeTypes, outTypes);
    QCOMPARE(out.parameterAttributes, parameters);
  }
};

// Supplies the main function that runs the slots of the class. The generated moc file is included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestParamContexts)
#include "tst_paramcontexts.moc"
