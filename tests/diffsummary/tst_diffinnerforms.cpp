// The marks of the property comparison on fields made of forms of their
// own: multi-parameters, authenticators, XML flattening options and format
// prompts, whole (one side only) and changed, and the format prompt's
// settings box marked as it opens.

#include "dovdiffhighlight.h"

#include "qvexext/qvexformatprompt.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterformatprompt.h"
#include "qvexext/qvexparameterinnerform.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexqueryview.h"
#include "seams/seamstest.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "ui/wksp/diff/regularparameters.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

const QString kMulti = QStringLiteral(
    "GUI MULTIPARAMETER MP GUI<space>TEXT<space>A<space>A:%GUI<space>TEXT<space>B<space>B: Options:");
const QString kAuthenticator = QStringLiteral("GUI AUTHENTICATOR AU BASIC%TOKEN Authentication:");
const QString kFlattening = QStringLiteral("GUI XML_FLATTEN_OPTIONS XF XML Flattening:");
const QString kPrompt = QStringLiteral("GUI READERPROMPT RP FORMAT%DATASET Reader:");
const QStringList kCsv = {QStringLiteral("GUI TEXT FORMAT Format:"),
                          QStringLiteral("DEFAULT_VALUE FORMAT CSV")};

// A colour as the table writes it: m modified, d deleted, a added.
QString code(const QColor& colour)
{
  if (!colour.isValid())
    return {};
  if (colour == diffModifiedColour())
    return QStringLiteral("m");
  if (colour == diffDeletedColour())
    return QStringLiteral("d");
  if (colour == diffAddedColour())
    return QStringLiteral("a");
  return QStringLiteral("?");
}

QString labelCode(const QVEXParameter* p)
{
  const QString sheet = p->label() ? p->label()->styleSheet() : QString();
  for (const QColor& c : {diffModifiedColour(), diffDeletedColour(), diffAddedColour()})
    if (!sheet.isEmpty() && sheet.contains(c.name()))
      return code(c);
  return {};
}

// What a field shows marked: "INNER:value/label" for each marked inner
// parameter, the prompt's "components:" and "settings:", the field's own
// "value:" and "label:".
QStringList marksOf(QVEXParameter* field)
{
  QStringList marks;
  if (!field)
    return marks;
  if (auto* inner = qobject_cast<QVEXParameterInnerForm*>(field))
    for (QVEXParameter* p : inner->innerView()->parameters())
      if (!code(p->styledValue()).isEmpty() || !labelCode(p).isEmpty())
        marks << p->name() + QLatin1Char(':') + code(p->styledValue()) + QLatin1Char('/') + labelCode(p);
  if (auto* prompt = qobject_cast<QVEXParameterFormatPrompt*>(field)) {
    if (prompt->formatPrompt()->styledComponents().isValid())
      marks << QStringLiteral("components:") + code(prompt->formatPrompt()->styledComponents());
    if (prompt->formatPrompt()->styledSettings().isValid())
      marks << QStringLiteral("settings:") + code(prompt->formatPrompt()->styledSettings());
  }
  if (field->styledValue().isValid())
    marks << QStringLiteral("value:") + code(field->styledValue());
  if (!labelCode(field).isEmpty())
    marks << QStringLiteral("label:") + labelCode(field);
  return marks;
}

// Two forms, their comparison and their views, marked as the property
// comparison marks them.
struct Compared
{
  ui::param::model::Form* before = nullptr;
  ui::param::model::Form* after = nullptr;
  std::unique_ptr<QVEXQueryView> viewBefore;
  std::unique_ptr<QVEXQueryView> viewAfter;

  Compared(const QStringList& linesBefore, const QHash<QString, QString>& valuesBefore,
           const QStringList& linesAfter, const QHash<QString, QString>& valuesAfter,
           bool afterViewLacksAll = false)
  {
    before = new ui::param::model::Form(linesBefore);
    before->setValues(valuesBefore);
    after = new ui::param::model::Form(linesAfter);
    after->setValues(valuesAfter);
    viewBefore = std::make_unique<QVEXQueryView>(before);
    viewAfter = std::make_unique<QVEXQueryView>(afterViewLacksAll ? new ui::param::model::Form(QStringList())
                                                                  : after);
    if (afterViewLacksAll)
      after->setParent(viewAfter.get());
    viewBefore->setReadOnly(true);
    viewAfter->setReadOnly(true);
    const ui::wksp::diff::RegularParameters differences(before, after, false, false);
    highlightFormDifferences(differences, viewBefore.get(), viewAfter.get());
  }
};

QStringList withCsv(const QString& line) { return kCsv + QStringList{line}; }

} // namespace

class TestDiffInnerForms : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void marksByKind_data()
  {
    QTest::addColumn<QStringList>("linesBefore");
    QTest::addColumn<QString>("valueBefore");
    QTest::addColumn<QStringList>("linesAfter");
    QTest::addColumn<QString>("valueAfter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("afterViewLacks");
    QTest::addColumn<QStringList>("marksBefore");
    QTest::addColumn<QStringList>("marksAfter");
    const QStringList none;
    // Changed: only the inner parameters that differ, value only.
    QTest::newRow("multi-parameter changed")
        << QStringList{kMulti} << "A,1,B,2" << QStringList{kMulti} << "A,1,B,3"
        << "MP" << false << QStringList{"B:m/"} << QStringList{"B:m/"};
    QTest::newRow("authenticator changed")
        << QStringList{kAuthenticator} << "AUTH_METHOD,BASIC,AUTH_USERNAME,anna"
        << QStringList{kAuthenticator} << "AUTH_METHOD,BASIC,AUTH_USERNAME,ben"
        << "AU" << false << QStringList{"AUTH_USERNAME:m/"} << QStringList{"AUTH_USERNAME:m/"};
    QTest::newRow("flattening changed")
        << QStringList{kFlattening} << "XML_SEPARATOR,." << QStringList{kFlattening} << "XML_SEPARATOR,_"
        << "XF" << false << QStringList{"XML_SEPARATOR:m/"} << QStringList{"XML_SEPARATOR:m/"};
    // A changed format prompt: its value, and its settings button as the
    // settings forms differ.
    QTest::newRow("format prompt changed")
        << withCsv(kPrompt) << "CSV_SEPARATOR,COMMA" << withCsv(kPrompt) << "CSV_SEPARATOR,TAB"
        << "RP" << false << QStringList{"settings:m", "value:m"} << QStringList{"settings:m", "value:m"};
    // Whole: every inner parameter with value and label, then the field's
    // label.
    QTest::newRow("multi-parameter deleted")
        << QStringList{kMulti} << "A,1" << none << ""
        << "MP" << false << QStringList{"A:d/d", "B:d/d", "label:d"} << none;
    QTest::newRow("authenticator added") << none << "" << QStringList{kAuthenticator} << "AUTH_METHOD,TOKEN"
                                         << "AU" << false << none
                                         << QStringList{"AUTH_METHOD:a/a", "AUTH_USERNAME:a/a",
                                                        "AUTH_PASSWORD:a/a", "AUTH_TOKEN:a/a", "label:a"};
    QTest::newRow("flattening deleted") << QStringList{kFlattening} << "" << none << ""
                                        << "XF" << false
                                        << QStringList{"XML_FLATTEN:d/d", "XML_SEPARATOR:d/d",
                                                       "XML_ATTRIBUTES:d/d", "XML_IGNORE:d/d", "label:d"}
                                        << none;
    QTest::newRow("format prompt added") << kCsv << "" << withCsv(kPrompt) << "CSV_SEPARATOR,TAB"
                                         << "RP" << false << none << QStringList{"components:a", "label:a"};
    // A changed parameter the other view does not show marks neither side.
    QTest::newRow("after view lacks it") << QStringList{kMulti} << "A,1" << QStringList{kMulti} << "A,2"
                                         << "MP" << true << none << none;
  }

  void marksByKind()
  {
    QFETCH(QStringList, linesBefore);
    QFETCH(QString, valueBefore);
    QFETCH(QStringList, linesAfter);
    QFETCH(QString, valueAfter);
    QFETCH(QString, name);
    QFETCH(bool, afterViewLacks);
    QFETCH(QStringList, marksBefore);
    QFETCH(QStringList, marksAfter);
    const Compared compared(linesBefore, {{name, valueBefore}}, linesAfter, {{name, valueAfter}},
                            afterViewLacks);
    QCOMPARE(marksOf(compared.viewBefore->parameterNamed(name)), marksBefore);
    QCOMPARE(marksOf(compared.viewAfter->parameterNamed(name)), marksAfter);
  }

  // The settings box of each prompt, opened with its button, marks what
  // differs as it opens: the changed separator on both sides, and a side
  // without settings (no format) compares as an empty form, so every
  // setting of the other side is deleted and both buttons are marked.
  void settingsBoxMarksAsItOpens_data()
  {
    QTest::addColumn<QString>("formatAfter");
    QTest::addColumn<QStringList>("boxBefore");
    QTest::addColumn<QStringList>("boxAfter");
    QTest::newRow("separator changed")
        << "CSV" << QStringList{"CSV_SEPARATOR:m"} << QStringList{"CSV_SEPARATOR:m"};
    QTest::newRow("after without settings")
        << "" << QStringList{"NAMED_CONNECTION:d", "CSV_SEPARATOR:d", "CSV_FIELD_NAMES:d", "CSV_SKIP_LINES:d"}
        << QStringList();
  }

  void settingsBoxMarksAsItOpens()
  {
    QFETCH(QString, formatAfter);
    QFETCH(QStringList, boxBefore);
    QFETCH(QStringList, boxAfter);
    const Compared compared(withCsv(kPrompt), {{"RP", "CSV_SEPARATOR,COMMA"}}, withCsv(kPrompt),
                            {{"FORMAT", formatAfter}, {"RP", "CSV_SEPARATOR,TAB"}});
    for (QVEXQueryView* view : {compared.viewBefore.get(), compared.viewAfter.get()}) {
      auto* field = qobject_cast<QVEXParameterFormatPrompt*>(view->parameterNamed("RP"));
      QVERIFY(field);
      QCOMPARE(field->formatPrompt()->styledSettings(), diffModifiedColour());
      if (!field->formatPrompt()->settingsButton()->isEnabled())
        continue; // no format: nothing to open
      QStringList marks;
      DialogAnswer answer;
      answer.kind = "query";
      answer.callback = [&marks](QObject* dialog) -> QVariant {
        for (QVEXParameter* p : static_cast<QVEXQueryDialog*>(dialog)->view()->parameters())
          if (p->styledValue().isValid())
            marks << p->name() + QLatin1Char(':') + code(p->styledValue());
        return QDialog::Rejected;
      };
      DialogScript::push(answer);
      view->show();
      QTest::mouseClick(field->formatPrompt()->settingsButton(), Qt::LeftButton);
      QCOMPARE(marks, view == compared.viewBefore.get() ? boxBefore : boxAfter);
    }
  }
};

QTEST_MAIN(TestDiffInnerForms)
#include "tst_diffinnerforms.moc"
