// What the document controller answers when the model asks: compatibility
// of a transformer about to be placed, the problem heading, tool tips of
// transformer nodes, the embedded upgrade question, the checks after a load
// and the housekeeping between edits.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmultiparametereditoperation.h"
#include "runparameterdialog.h"

#include "compoundtransformercfg.h"
#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovplatform.h"
#include "dovsubdoc.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexthemesettings.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "vexuicore/services.h"

#include <QDialogButtonBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>

using platform::seams::DialogScript;

namespace {

// The test tables and the dialog script work with int. Zero is QMessageBox::NoButton, so the
// tables can use it to mean that no question is expected.
int button(QMessageBox::StandardButton b) { return int(b); }

// A definition read from the catalogue's JSON form.
template <class Cfg = TransformerCfg>
std::unique_ptr<Cfg> definition(const QJsonObject& fields, const QJsonObject& version = {})
{
  // Both objects are copied so that defaults can be filled in: the name "Tester" only when the
  // caller gave none, the version number 1 in every case, replacing one passed in.
  QJsonObject d = fields;
  if (!d.contains("name"))
    d.insert("name", "Tester");
  QJsonObject v = version;
  v.insert("version", 1);
  auto cfg = std::make_unique<Cfg>();
  QString message;
  // The base class reads the JSON straight into the object, also when Cfg is a derived type. The
  // message is not passed on, so a definition that fails to load shows up only in the checks of
  // the calling test.
  TransformerCfg::fromJson(d, v, QString(), *cfg, message);
  return cfg;
}

QString lastUndoText(DovSuperDoc* doc)
{
  // The index counts the steps done, so the newest one sits just below it: after one edit the
  // index is 1 and its text is at 0. With nothing done the result is empty.
  DovSuperDocOperationStack* stack = doc->operationStack;
  return stack->currentIndex() > 0 ? stack->text(stack->currentIndex() - 1) : QString();
}

// The controller with an upgrade that changes the definition, so that the
// bracket around it can be seen.
class UpgradingController : public DocumentController
{
public:
  // Lets a test tell that the upgrade ran exactly once after Yes and not at all after No.
  int upgrades = 0;

protected:
  // Stands in for the real upgrade with one visible change, which embeddedUpgradeQuestion() later
  // undoes to get "old definition" back.
  void upgradeSubDocument(DovSubDoc* subDoc) override
  {
    ++upgrades;
    subDoc->setParameterValue("DESCRIPTION", "new definition", true);
  }
};

} // namespace

class TestModelQuestions : public QObject
{
  Q_OBJECT
private slots:
  // Builds a fresh application for every test and every data row, so edits, undo steps and
  // settings of the document do not carry over.
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    m_app = std::make_unique<DovApp>();
    // Only the program name is given, so the application starts without files or options from the
    // test's own command line.
    m_app->commandLineInfo().parse({"vexdovel"});
    // When this fails, Qt Test skips the test function, so no test runs with the two pointers
    // below unset.
    QVERIFY(m_app->init());
    // Both are looked up again for each test, after init() has succeeded, because cleanup()
    // destroys the application they came from.
    m_controller = DovApp::activeDocumentController();
    m_doc = DovApp::activeDocument();
  }
  void cleanup()
  {
    // The application goes first, so that whatever happens while it shuts down comes before the
    // final check.
    m_app.reset();
    VEX_SEAMS_CHECK();
  }

  // The red heading: blanks become non-breaking, the theme's colour fills
  // the style; no problem, no heading.
  void invalidHeading_data()
  {
    QTest::addColumn<QString>("problem");
    QTest::addColumn<QString>("text");
    // Both blanks are replaced, which keeps the heading on one line.
    QTest::newRow("three words") << "needs a value"
                                 << "needs&nbsp;a&nbsp;value";
    QTest::newRow("none") << ""
                          << "";
  }
  void invalidHeading()
  {
    QFETCH(QString, problem);
    QFETCH(QString, text);
    // The colour is read from the theme instead of being written out, so a change of theme colours
    // does not break the test.
    const ui::core::Colour<int> red = QVEXThemeSettings::instance()->invalidTooltipRed();
    const QString expected =
        text.isEmpty() ? QString()
                       : QString("<style>red{color:rgb(%1,%2,%3);}</style><big><red>%4</red></big><br><br>")
                             .arg(red.c1)
                             .arg(red.c2)
                             .arg(red.c3)
                             .arg(text);
    QCOMPARE(DocumentController::invalidHeadingHtml(problem), expected);
  }

  // Ombrelmap compatibility: one table of requirement, workspace setting
  // and answer. Yes changes the workspace in one undoable edit.
  void ombrelmapCompatibility_data()
  {
    QTest::addColumn<QString>("required");
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<bool>("withLabels");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("informativePart");
    // Rows without a question come first. "Auto" on either side fits any value on the other, equal
    // values fit, and a requirement that is not set asks nothing here.
    QTest::newRow("transformer auto") << "OMBRELMAP_AUTO"
                                      << "OMBRELMAP_3_3" << false << 0 << true << "";
    QTest::newRow("workspace auto") << "OMBRELMAP_3_3"
                                    << "OMBRELMAP_AUTO" << false << 0 << true << "";
    QTest::newRow("equal") << "OMBRELMAP_3_3"
                           << "OMBRELMAP_3_3" << false << 0 << true << "";
    QTest::newRow("not set follows python") << "OMBRELMAP_NOT_SET"
                                            << "OMBRELMAP_3_3" << false << 0 << true << "";
    // Both labels have to appear: the version the transformer needs and the one the workspace has.
    QTest::newRow("conflict, yes")
        << "OMBRELMAP_3_3"
        << "OMBRELMAP_2_9" << true << button(QMessageBox::Yes) << true
        << "Partner 3.3, but workspace's Ombrel Ombrelmap Compatibility is set to Partner 2.9";
    QTest::newRow("conflict, no") << "OMBRELMAP_3_3"
                                  << "OMBRELMAP_2_9" << true << button(QMessageBox::No) << false
                                  << "Partner 3.3";
    // Without a label table the raw value takes the label's place, so the user still sees which
    // version is meant.
    QTest::newRow("no label shows the value")
        << "OMBRELMAP_3_3"
        << "OMBRELMAP_2_9" << false << button(QMessageBox::No) << false << "OMBRELMAP_3_3";
  }
  void ombrelmapCompatibility()
  {
    QFETCH(QString, required);
    QFETCH(QString, workspace);
    QFETCH(bool, withLabels);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, informativePart);
    DovDoc* primary = m_doc->primaryDocument();
    // The starting value is part of the setup, so the stack is reset right after it. An index of 1
    // further down can then only come from the controller's own edit.
    primary->setParameterValue("OMBRELMAP_COMPATIBILITY", workspace, false);
    m_doc->operationStack->reset();
    auto cfg = definition({{"ombrelmap", required}});
    const QHash<QString, QString> labels{{"OMBRELMAP_3_3", "Partner 3.3"}, {"OMBRELMAP_2_9", "Partner 2.9"}};
    // An answer is queued only where a question is expected; the count of records below confirms
    // that no other row asked.
    if (answer)
      DialogScript::push("messagebox", answer);
    QCOMPARE(m_controller->confirmOmbrelmapCompatibility(cfg.get(), m_doc, withLabels ? &labels : nullptr),
             result);
    QCOMPARE(DialogScript::records().size(), answer ? 1 : 0);
    // Zero never equals Yes, so rows without a question also expect the workspace to keep its
    // value.
    const bool changed = answer == button(QMessageBox::Yes);
    QCOMPARE(primary->parameterValue("OMBRELMAP_COMPATIBILITY", 2), changed ? required : workspace);
    // Without a question there is no record, and first() must not be called on an empty list.
    if (!answer)
      return;
    const auto record = DialogScript::records().first();
    QCOMPARE(record.title, QString("Ombrel Ombrelmap Compatibility Mismatch"));
    QCOMPARE(record.helpKey, QString("dov_docParameter_OMBRELMAP_COMPATIBILITY"));
    // The main text is at 0 and the informative text at 1. QVERIFY2 prints the text that was
    // found, since a bare contains() would only report false.
    QVERIFY2(record.texts.value(1).contains(informativePart), qPrintable(record.texts.value(1)));
    QCOMPARE(m_doc->operationStack->currentIndex(), changed ? 1 : 0);
    if (changed) {
      QCOMPARE(lastUndoText(m_doc), QString("Change Ombrel Ombrelmap Compatibility"));
      // One undo has to restore the old setting completely, which shows that the change is a
      // single step.
      m_doc->operationStack->undoLast();
      QCOMPARE(primary->parameterValue("OMBRELMAP_COMPATIBILITY", 2), workspace);
    }
  }

  // Python compatibility: the requirement's effective version against the
  // workspace's setting; Yes sets the workspace to it in one undoable edit.
  void pythonCompatibility_data()
  {
    QTest::addColumn<QString>("requirement");
    QTest::addColumn<QString>("workspace");
    QTest::addColumn<bool>("withLabels");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");
    // The "python" field is present but empty, and that counts as no requirement: even the old
    // setting 27 raises no question.
    QTest::newRow("no requirement") << ""
                                    << "27" << true << 0 << true << "";
    QTest::newRow("same version") << "python311"
                                  << "python311" << true << 0 << true << "";
    // Yes stores the requirement itself, so the workspace goes from 27 to python311.
    QTest::newRow("conflict, yes") << "python311"
                                   << "27" << true << button(QMessageBox::Yes) << true
                                   << "This transformer requires 'Python 3.11'.  This means the workspace "
                                      "must be set exclusively to this version.";
    QTest::newRow("conflict, no") << "python311"
                                  << "36" << true << button(QMessageBox::No) << false
                                  << "This transformer requires 'Python 3.11'.  This means the workspace "
                                     "must be set exclusively to this version.";
    // Unlike the Ombrelmap question, this one does not fall back to the raw value: with no label
    // table the quotes stay empty.
    QTest::newRow("no label, empty quotes")
        << "python311"
        << "27" << false << button(QMessageBox::No) << false
        << "This transformer requires ''.  This means the workspace must be set exclusively to this version.";
  }
  void pythonCompatibility()
  {
    QFETCH(QString, requirement);
    QFETCH(QString, workspace);
    QFETCH(bool, withLabels);
    QFETCH(int, answer);
    QFETCH(bool, result);
    QFETCH(QString, text);
    DovDoc* primary = m_doc->primaryDocument();
    primary->setParameterValue("PYTHON_COMPATIBILITY", workspace, false);
    // Same setup as in ombrelmapCompatibility(): the undo index must start at 0 for the count
    // below to mean anything.
    m_doc->operationStack->reset();
    auto cfg = definition({{"python", requirement}});
    const QHash<QString, QString> labels{{"python311", "Python 3.11"}};
    if (answer)
      DialogScript::push("messagebox", answer);
    QCOMPARE(m_controller->confirmPythonCompatibility(cfg.get(), m_doc, withLabels ? &labels : nullptr),
             result);
    QCOMPARE(DialogScript::records().size(), answer ? 1 : 0);
    const bool changed = answer == button(QMessageBox::Yes);
    QCOMPARE(primary->parameterValue("PYTHON_COMPATIBILITY", 2), changed ? QString("python311") : workspace);
    if (!answer)
      return;
    QCOMPARE(DialogScript::records().first().texts.value(0), text);
    QCOMPARE(m_doc->operationStack->currentIndex(), changed ? 1 : 0);
    if (changed)
      QCOMPARE(lastUndoText(m_doc), QString("Change Python Compatibility"));
  }

  // A custom transformer whose own header names an unsupported Python is
  // refused with a warning, whatever the workspace says.
  void unsupportedCustomTransformerPython()
  {
    // Two versions are involved: the definition requires python311, while the header of its own
    // network names 25. The refusal comes from the header.
    auto cfg = definition<CompoundTransformerCfg>({{"python", "python311"}, {"kind", 2}});
    cfg->getNetwork()->setHeader({{"PYTHON_COMPATIBILITY", "25"}});
    DialogScript::push("messagebox", 1);
    // No label table is passed, yet the warning names the version readably: "25" is shown as
    // "Python 2.5".
    QVERIFY(!m_controller->confirmPythonCompatibility(cfg.get(), m_doc, nullptr));
    const auto record = DialogScript::records().value(0);
    QCOMPARE(record.texts.value(0),
             QString("The transformer has unsupported Python Compatibility (Python 2.5) and "
                     "will need to be updated before it can be added to a workspace."));
    // The refusal must leave no step behind, as nothing in the workspace was changed.
    QCOMPARE(m_doc->operationStack->currentIndex(), 0);
    // Without a Python requirement the header is never looked at.
    auto plain = definition<CompoundTransformerCfg>({{"kind", 2}});
    plain->getNetwork()->setHeader({{"PYTHON_COMPATIBILITY", "25"}});
    // No answer is queued for this call, because the same header must raise no warning here.
    QVERIFY(m_controller->confirmPythonCompatibility(plain.get(), m_doc, nullptr));
  }

  // The information text of a transformer node, from its definition's
  // tool-tip lines or a summary of its parameters, with the settings'
  // additions.
  void transformerToolTip_data()
  {
    // "fields" describes the transformer as a whole, such as its kind or replacement, while
    // "version" holds what belongs to one version: tip lines, parameters and adjustments.
    // definition() takes them separately.
    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<QJsonObject>("version");
    QTest::addColumn<bool>("showVersion");
    QTest::addColumn<QString>("expected");
    // A line without markup is treated as plain text: "<" is escaped and each blank becomes
    // non-breaking, so "a < b" turns into "a&nbsp;&lt;&nbsp;b".
    QTest::newRow("plain line") << QJsonObject{} << QJsonObject{{"toolTip", QJsonArray{"Mode: a < b"}}}
                                << false << "<br>Mode:&nbsp;a&nbsp;&lt;&nbsp;b";
    // The tag makes this line count as markup. It goes through as written, and its ordinary blanks
    // stay as they are.
    QTest::newRow("marked line kept")
        << QJsonObject{} << QJsonObject{{"toolTip", QJsonArray{"one <br>two three"}}} << false
        << "<br>one <br>two three";
    // The kind only adds a mark in front of the lines; the lines themselves are built as usual.
    // Kind 2 gives "[Embedded]" and kind 3 "[Linked]".
    QTest::newRow("embedded") << QJsonObject{{"kind", 2}} << QJsonObject{{"toolTip", QJsonArray{"x"}}}
                              << false << "[Embedded]<br>x";
    QTest::newRow("linked") << QJsonObject{{"kind", 3}} << QJsonObject{{"toolTip", QJsonArray{"x"}}} << false
                            << "[Linked]<br>x";
    // With no tip lines the parameters are summarised. GROUP_BY has no value, so it is left out
    // and takes GROUP_BY_MODE with it, although that one has the default "each". XFORMER_NAME is
    // left out despite its value "t1". The colon of the prompt "Mode:" does not reach the table.
    QTest::newRow("summary without empty group by")
        << QJsonObject{}
        << QJsonObject{{"parameters",
                        QJsonArray{
                            "GUI TEXT MODE Mode:", "DEFAULT_VALUE MODE fast",
                            "GUI OPTIONAL TEXT GROUP_BY Group By:",
                            "GUI OPTIONAL TEXT GROUP_BY_MODE Group Mode:", "DEFAULT_VALUE GROUP_BY_MODE each",
                            "GUI TEXT XFORMER_NAME Name:", "DEFAULT_VALUE XFORMER_NAME t1"}}}
        << false << "<table><tr><td>Mode</td><td>fast</td></tr></table>";
    // The counterpart: once GROUP_BY has the value "id", both it and its mode are listed.
    QTest::newRow("summary keeps a set group by")
        << QJsonObject{}
        << QJsonObject{{"parameters",
                        QJsonArray{"GUI OPTIONAL TEXT GROUP_BY Group By:", "DEFAULT_VALUE GROUP_BY id",
                                   "GUI OPTIONAL TEXT GROUP_BY_MODE Group Mode:",
                                   "DEFAULT_VALUE GROUP_BY_MODE each"}}}
        << false
        << "<table><tr><td>Group By</td><td>id</td></tr><tr><td>Group Mode</td><td>each</td></tr></table>";
    // All three adjustments at once: MODE has no default and gets "slow" from the presets, SECRET
    // is dropped although it has a value, and the extra text follows the table after a line break.
    QTest::newRow("adjusted summary")
        << QJsonObject{}
        << QJsonObject{{"parameters", QJsonArray{"GUI TEXT MODE Mode:", "GUI TEXT SECRET Secret:",
                                                 "DEFAULT_VALUE SECRET x"}},
                       {"toolTipAdjustments", QJsonObject{{"presetValues", QJsonObject{{"MODE", "slow"}}},
                                                          {"dropNames", QJsonArray{"SECRET"}},
                                                          {"extraText", "More"}}}}
        << false << "<table><tr><td>Mode</td><td>slow</td></tr></table><br>More";
    // Without parameters no empty table is written; the line break before the extra text stays.
    QTest::newRow("empty summary adds only the extra text")
        << QJsonObject{} << QJsonObject{{"toolTipAdjustments", QJsonObject{{"extraText", "More"}}}} << false
        << "<br>More";
    // The replacement is named only while versions are shown. The next row has the same definition
    // with the setting off and must lose that line.
    QTest::newRow("replaced, versions shown")
        << QJsonObject{{"deprecated", true}, {"upgradeName", "NewTester"}}
        << QJsonObject{{"toolTip", QJsonArray{"x"}}} << true << "<br>x<br>Replaced by: NewTester";
    QTest::newRow("replaced, versions hidden")
        << QJsonObject{{"deprecated", true}, {"upgradeName", "NewTester"}}
        << QJsonObject{{"toolTip", QJsonArray{"x"}}} << false << "<br>x";
  }
  void transformerToolTip()
  {
    QFETCH(QJsonObject, fields);
    QFETCH(QJsonObject, version);
    QFETCH(bool, showVersion);
    QFETCH(QString, expected);
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    // Set in every row, also to false, so the result does not depend on what the setting held
    // before. The read-back proves that the stored value is the one the getter reports.
    settings->setValue("Show Transformer Version", showVersion, ui::core::kSwitch);
    QCOMPARE(settings->getShowTransformerVersion(), showVersion);
    // Pinned to off because the whole text is compared exactly, and this setting must not have a
    // say in it.
    settings->setInternalTellmarkDeveloperMode(false);
    auto cfg = definition(fields, version);
    // release() hands the definition to the node and leaves cfg null, so cfg must not be used from
    // here on.
    DovTransformerNode node("Tester", 1, cfg.release());
    QCOMPARE(m_controller->transformerToolTip(&node), expected);
  }

  // A definition's marked lines and extra text keep their markup, but a
  // picture or background they name from the disk is left out of the tip.
  void transformerToolTipFetchesNothingFromOutside_data()
  {
    // A definition can bring markup into the tip in two ways, as a marked line or as extra text,
    // and each has its own row.
    QTest::addColumn<QJsonObject>("version");
    QTest::newRow("marked line") << QJsonObject{
        {"toolTip", QJsonArray{"<img src=\"file:///dev/zero\"><br>two&nbsp;three"}}};
    QTest::newRow("extra text") << QJsonObject{
        {"toolTipAdjustments",
         QJsonObject{{"extraText", "<p style=\"background-image: url(/dev/zero)\">two three</p>"}}}};
  }
  void transformerToolTipFetchesNothingFromOutside()
  {
    QFETCH(QJsonObject, version);
    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(false);
    auto cfg = definition(QJsonObject{}, version);
    DovTransformerNode node("Tester", 1, cfg.release());
    const QString tip = m_controller->transformerToolTip(&node);
    // Looks at the raw markup, so a path that is present but would not be displayed still counts
    // as a failure.
    QVERIFY2(!tip.contains("/dev/zero"), qPrintable(tip));
    QTextDocument shown;
    shown.setHtml(tip);
    // Guards against the opposite mistake: an empty tip would pass the check above, but the
    // wording has to survive. One row joins the words with a non-breaking blank and the other with
    // a plain one, so blanks are evened out before comparing.
    QCOMPARE(shown.toPlainText().simplified().replace(QChar::Nbsp, ' '), QString("two three"));
  }

  // The embedded upgrade question: No changes nothing; Yes brackets the
  // upgrade as one undo entry whose undo brings the old definition back.
  void embeddedUpgradeQuestion_data()
  {
    QTest::addColumn<int>("answer");
    QTest::newRow("no") << button(QMessageBox::No);
    QTest::newRow("yes") << button(QMessageBox::Yes);
  }
  void embeddedUpgradeQuestion()
  {
    QFETCH(int, answer);
    DovSubDoc* sub = m_doc->createSubDocument("ZoneFilter");
    // The old text is set before the reset, so it is the state that undo leads back to and not a
    // step of its own.
    sub->setParameterValue("DESCRIPTION", "old definition", false);
    m_doc->operationStack->reset();
    // A controller of its own is needed, as the upgrade is observed through an overridden method.
    // It is pointed at the same document as m_controller, so its steps land on the stack checked
    // below.
    UpgradingController controller;
    controller.setSuperDoc(m_doc);
    DialogScript::push("messagebox", answer);
    const bool yes = answer == button(QMessageBox::Yes);
    QCOMPARE(controller.upgradeEmbeddedTransformer(sub), yes);
    const auto record = DialogScript::records().value(0);
    QCOMPARE(
        record.texts.value(0),
        QString("The custom transformer 'ZoneFilter' has been modified since this workspace was saved."));
    QCOMPARE(record.texts.value(1), QString("Would you like to upgrade to the new definition?"));
    QCOMPARE(record.title, DovApp::applicationDisplayName());
    QCOMPARE(controller.upgrades, yes ? 1 : 0);
    // The edit made by the upgrade must be the only step on the stack after Yes; after No the
    // stack stays empty.
    QCOMPARE(m_doc->operationStack->currentIndex(), yes ? 1 : 0);
    if (!yes)
      return;
    QCOMPARE(lastUndoText(m_doc), QString("Upgrade Embedded Custom Transformer"));
    QCOMPARE(sub->parameterValue("DESCRIPTION", 2), QString("new definition"));
    m_doc->operationStack->undoLast();
    // The sub-document is fetched again by name, so the check does not rely on the old pointer
    // still being the one in the document after the undo.
    QCOMPARE(m_doc->subDocument("ZoneFilter")->parameterValue("DESCRIPTION", 2), QString("old definition"));
  }

  // A build-11999 workspace with strict validation and a transformer whose
  // parameter refers to a missing attribute: No turns strict validation
  // off; a build-12000 file is never asked, nor is a workspace whose
  // references are all met.
  void missingAttributeReferences_data()
  {
    // "strict" is the state expected after the check; every row starts with strict validation on.
    QTest::addColumn<int>("build");
    QTest::addColumn<int>("answer"); // 0: no question expected
    QTest::addColumn<bool>("strict");
    QTest::newRow("old, no") << 11999 << button(QMessageBox::No) << false;
    QTest::newRow("old, yes") << 11999 << button(QMessageBox::Yes) << true;
    // The limit lies between these builds: 11999 is still asked about and 12000 no longer is,
    // although the missing reference is the same.
    QTest::newRow("current") << 12000 << 0 << true;
  }
  void missingAttributeReferences()
  {
    QFETCH(int, build);
    QFETCH(int, answer);
    QFETCH(bool, strict);
    // The definition has one attribute parameter and one input. The test connects nothing to that
    // input, so no attribute can reach the node.
    auto cfg = definition({}, {{"parameters", QJsonArray{"GUI ATTR SOURCE_ATTR Attribute:"}},
                               {"inputs", QJsonArray{QJsonObject{{"name", "INPUT"}}}}});
    // This is the reference that cannot be met: it asks for the value of an attribute that exists
    // nowhere in the workspace.
    cfg->setParameterValue("SOURCE_ATTR", "@Value(missing_attr)", false);
    auto* node = new DovTransformerNode("Tester", 1, cfg.release());
    QVERIFY(m_doc->mainDocument()->insertTopLevel(node, 0, false));
    // Switched on explicitly, so that a false further down can only be the result of answering No.
    m_doc->setDoStrictValidation(true);
    if (answer)
      DialogScript::push("messagebox", answer);
    m_controller->checkMissingAttributeReferences(build);
    QCOMPARE(DialogScript::records().size(), answer ? 1 : 0);
    // Checked in all rows: Yes and the unasked case must both leave validation on.
    QCOMPARE(m_doc->getDoStrictValidation(), strict);
    if (answer)
      QCOMPARE(DialogScript::records().first().title, QString("Missing Attribute References Detected"));
  }

  // Formerly disabled attributes: at most five feature types and three
  // names each are listed; Leave Enabled keeps them and the modified mark,
  // Delete removes them in one undoable step.
  void formerlyDisabledAttributes_data()
  {
    QTest::addColumn<int>("featureTypes");
    QTest::addColumn<int>("perType");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("list");
    // Seven names in one type exceed the limit of three, so a0 to a2 are written out and "..."
    // stands for the other four.
    QTest::newRow("seven in one, leave") << 1 << 7 << button(QMessageBox::No) << "R_t0: a0, a1, a2, ...";
    // Here the number of types is over the limit: five lines are written and a sixth holds only
    // the dots. With one name per type no line is shortened.
    QTest::newRow("seven types, leave")
        << 7 << 1 << button(QMessageBox::No) << "R_t0: a0\nR_t1: a0\nR_t2: a0\nR_t3: a0\nR_t4: a0\n...";
    // Both counts are within their limits, so the list is complete and has no dots.
    QTest::newRow("two, delete") << 1 << 2 << button(QMessageBox::Yes) << "R_t0: a0, a1";
  }
  void formerlyDisabledAttributes()
  {
    QFETCH(int, featureTypes);
    QFETCH(int, perType);
    QFETCH(int, answer);
    QFETCH(QString, list);
    DovMainDoc* main = m_doc->mainDocument();
    auto* node = new DovTransformerNode("R", 1, nullptr);
    // The name matters for the expected list, where each heading joins node and feature type: "R"
    // and "t0" give "R_t0".
    node->setName("R");
    QVERIFY(main->insertTopLevel(node, 0, false));
    // Collects the attributes as they are created, because the controller has to be told about
    // each one separately.
    QList<DovAttribute*> reported;
    for (int t = 0; t < featureTypes; ++t) {
      DovFeatureType* type =
          node->addFeatureTypeComponent(QString("t%1").arg(t), DovObjProps::OutputPort, 0, false);
      for (int a = 0; a < perType; ++a) {
        vxw::AttributeDef def;
        def.name = QString("a%1").arg(a);
        reported << type->addAttribute(def);
      }
    }
    // Everything built so far is setup. After the reset, the modified mark checked below has to
    // come from resolving the attributes, whichever answer was given.
    m_doc->operationStack->reset();
    for (DovAttribute* attribute : reported)
      m_controller->addFormerlyDisabledAttribute(attribute);
    DialogScript::push("messagebox", answer);
    m_controller->resolveFormerlyDisabledAttributes();
    // The list is used up by either answer, so the same attributes are not brought up a second
    // time.
    QVERIFY(m_controller->formerlyDisabledAttributes().isEmpty());
    const auto record = DialogScript::records().value(0);
    QCOMPARE(record.title, QString("Disabled Attributes Unsupported"));
    // The list and the closing question form one text, so the dots, line breaks and order are all
    // compared exactly.
    QCOMPARE(record.texts.value(1), list + "\n\nDelete attributes or leave enabled?");
    QVERIFY(m_doc->operationStack->isModified());
    const bool deleted = answer == button(QMessageBox::Yes);
    // Only the first type is looked at, which is enough because the row that deletes has a single
    // type with two attributes.
    QCOMPARE(node->featureTypes(DovObjProps::OutputPort).first()->attributes().size(), deleted ? 0 : perType);
    if (deleted) {
      QCOMPARE(lastUndoText(m_doc), QString("Delete Formerly Disabled Attributes"));
      // Both attributes were deleted, and one undo must bring both back; a step for each would
      // restore only one.
      m_doc->operationStack->undoLast();
      QCOMPARE(node->featureTypes(DovObjProps::OutputPort).first()->attributes().size(), perType);
    }
  }

  // The parameter dialog answers the form's values; Cancel answers false
  // and leaves the table alone.
  void parameterDialog()
  {
    QHash<QString, QString> values{{"KEEP", "1"}};
    // A map as the answer stands for accepting the dialog with these values; the 0 pushed later
    // stands for Cancel.
    DialogScript::push("query", QVariantMap{{"NAME", "typed"}});
    // The first list gives the value offered for NAME, the second describes the field in which it
    // is edited.
    QVERIFY(runParameterDialog("Title", {"DEFAULT_MACRO NAME offered"}, {"GUI TEXT NAME Name:"}, values));
    QCOMPARE(values.value("NAME"), QString("typed"));
    QVERIFY(!values.contains("KEEP")); // accepted values replace the table
    const auto record = DialogScript::records().value(0);
    QCOMPARE(record.title, QString("Title"));
    // The record holds the values the dialog opened with, so it says "offered" although "typed"
    // was the answer.
    QCOMPARE(record.extra.value("values").toMap().value("NAME").toString(), QString("offered"));
    DialogScript::push("query", 0);
    QHash<QString, QString> untouched;
    QVERIFY(!runParameterDialog("Title", {}, {"GUI TEXT NAME Name:"}, untouched));
    QVERIFY(untouched.isEmpty());
  }

  // The query dialog as a user meets it: the two password entries must
  // agree before OK closes it; OK writes the typed values into the form.
  void queryDialogChecksPasswordConfirmation()
  {
    // Declared before the dialog, which keeps a pointer to it, so the form outlives its user.
    ui::param::model::Form form(
        {"GUI TEXT NAME Name:", "GUI OPTIONAL PASSWORD_CONFIRM PW not_used Password:"});
    QVEXQueryDialog dialog(&form, nullptr);
    dialog.show();
    QLineEdit* name = dialog.editorNamed("NAME");
    QLineEdit* password = dialog.editorNamed("PW");
    // The second password entry is no parameter of the form. It is found by its object name, the
    // parameter's name followed by "_confirm".
    auto* confirm = dialog.findChild<QLineEdit*>("PW_confirm");
    // The key events below need real widgets, so a missing one has to end the test here.
    QVERIFY(name && password && confirm);
    QCOMPARE(password->echoMode(), QLineEdit::Password);
    QTest::keyClicks(name, "plan");
    QTest::keyClicks(password, "abc");
    QTest::keyClicks(confirm, "abd");
    QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    // "abc" against "abd": the click must leave the dialog open and show the problem label.
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.findChild<QLabel*>("problem")->isVisible());
    // Nothing may be written while the entries disagree, not even NAME, which has no problem of
    // its own.
    QCOMPARE(form.toDict(true).value("NAME"), QString());
    // Only the last letter is corrected, from "abd" to "abc", and the same button is clicked
    // again. This shows that the dialog can still be used after a refusal.
    QTest::keyClick(confirm, Qt::Key_Backspace);
    QTest::keyClicks(confirm, "c");
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(form.toDict(true).value("NAME"), QString("plan"));
    // The password reaches the form only sealed.
    QCOMPARE(ui::core::rsaDecrypt(form.toDict(true).value("PW")), QString("abc"));
  }

  // Housekeeping: without a debugger no hit counts; clearing a hit when
  // none stopped the run still clears the status; a format without a
  // replacement comes back unchanged; equal metadata makes no edit.
  void housekeeping()
  {
    // The suffix makes the literal unsigned, since QCOMPARE wants both sides to be of the same
    // type.
    QCOMPARE(m_controller->requestBreakpointHitCount("bp"), 0u);
    QVERIFY(!m_controller->isStoppedAtBreakpoint());
    m_controller->clearBreakpointHit();
    QVERIFY(m_doc->stoppedBreakpointId.isNull());
    QCOMPARE(m_controller->replacementFormat(nullptr, "NO_SUCH_FORMAT", true), QString("NO_SUCH_FORMAT"));
    DovDoc* primary = m_doc->primaryDocument();
    // Equal metadata yields a null pointer, so there is no operation to free here. The one created
    // below is owned by the caller and therefore goes into a unique_ptr.
    QVERIFY(!m_controller->createMetadataEditOperation(primary, primary->metadataValues()));
    // A copy is changed and the document stays as it is, so the operation is created from the
    // difference between the two.
    QHash<QString, QString> changed = primary->metadataValues();
    changed.insert("DESCRIPTION", "new text");
    std::unique_ptr<DovMultiParameterEditOperation> op(
        m_controller->createMetadataEditOperation(primary, changed));
    QVERIFY(op);
    // No document was removed in this test, so the call only has to get through with nothing to
    // purge.
    m_controller->purgeRemovedDocuments();
  }

private:
  // Owns the application for the length of one test. The two pointers below are merely borrowed
  // and must not be used once cleanup() has run.
  std::unique_ptr<DovApp> m_app;
  DocumentController* m_controller = nullptr;
  DovSuperDoc* m_doc = nullptr;
};

QTEST_MAIN(TestModelQuestions)
#include "test_modelquestions.moc"
