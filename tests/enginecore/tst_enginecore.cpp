// The engine's core in process: what the Tester's clauses and the
// Calculator's expressions answer on a feature, what they refuse, and a
// dataset written and read back with its attribute types and geometry.

#include "seams/seamstest.h"
#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"
#include "vexengine/engineexpression.h"
#include "vexengine/translationexecutor.h"
#include "vexengine/translationfile.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Expected counts across the tests depend on these five rows. Lyon, Graz and Ghent have more than
// 250,000 people, only Lyon is in France, and only Graz and Ghent begin with G. Porto's 232000 is
// the divisor that reaches zero in the Calculator tests. Changing a row means working those counts
// out again.
const char* const kCities = "name,population,country\nLyon,522000,FR\nPorto,232000,PT\nGraz,291000,AT\n"
                            "Ghent,263000,BE\nBern,134000,CH\n";
// Knot's ring crosses itself at (50 50), so it is an invalid polygon; Square is a valid one. The
// WKT holds commas, so it is quoted to stay one CSV field.
const char* const kZones = "ZONE,WKT\nKnot,\"POLYGON ((0 0, 100 100, 100 0, 0 100, 0 0))\"\n"
                           "Square,\"POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))\"\n";

// A translation file of one transformer: a CSV reader's rows reach each of
// its named inputs, and each of its outputs feeds a Logger.
QString oneTransformer(const QString& folder, const QByteArray& rows, const QString& type,
                       const QList<QPair<QString, QString>>& parameters, const QStringList& inputs,
                       const QStringList& outputs)
{
  // The rows go beside the workspace file, which names them by the relative path rows.csv. An
  // empty string is returned when either file cannot be opened for writing.
  QFile csv(folder + "/rows.csv");
  if (!csv.open(QIODevice::WriteOnly))
    return {};
  csv.write(rows);
  csv.close();
  // The ids are fixed because routing() looks counts up by them: the reader's feature type is node
  // 1, the transformer under test is node 2, links into it start at 10, links out of it at 20, and
  // the Loggers at 30.
  QString xml = "VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><DATASETS>"
                "<DATASET KEYWORD=\"CSV_1\" ROLE=\"READER\" FORMAT=\"CSV\" NAME=\"rows\" ENABLED=\"true\">"
                "<DATASET_PARM NAME=\"SourceDataset_CSV_1\" VALUE=\"rows.csv\"/></DATASET></DATASETS>"
                "<FEATURE_TYPES><FEATURE_TYPE ID=\"1\" UID=\"ft-1\" KEYWORD=\"CSV_1\" IS_SOURCE=\"true\" "
                "FEATURE_TYPE_NAME=\"rows\"/></FEATURE_TYPES><TRANSFORMERS>";
  // The type goes into the XML as it stands, and so do the input names below, so callers must pass
  // names without markup characters. Parameter values and output names are escaped instead.
  xml += QString("<TRANSFORMER ID=\"2\" UID=\"xf-2\" TYPE=\"%1\" NAME=\"Under\">").arg(type);
  // Values are escaped because they carry XML's own characters: the <lf> between clauses, the
  // comparisons < and >, and double quotes. Unescaped, a clause such as "@Value(pop) < 5" would
  // make the workspace malformed XML.
  for (const auto& p : parameters)
    xml += QString("<XFORM_PARM PARM_NAME=\"%1\" PARM_VALUE=\"%2\"/>").arg(p.first, p.second.toHtmlEscaped());
  for (const QString& in : inputs)
    xml += QString("<PORT DIR=\"in\" NAME=\"%1\"/>").arg(in);
  // Output names need escaping too, since "<Rejected>" is one of them. The link below escapes the
  // same name, so port and link still agree once the XML is read.
  for (const QString& out : outputs)
    xml += QString("<PORT DIR=\"out\" NAME=\"%1\"/>").arg(out.toHtmlEscaped());
  xml += "</TRANSFORMER>";
  // Each output gets a Logger whose prefix is the port's name. A log line such as "PASSED: Feature
  // Type: `rows'; name = Lyon" therefore shows which port a feature left by as well as what it
  // carried.
  for (int i = 0; i < outputs.size(); ++i)
    xml += QString("<TRANSFORMER ID=\"%1\" UID=\"xf-%1\" TYPE=\"Logger\" NAME=\"%2\">"
                   "<XFORM_PARM PARM_NAME=\"LOG_PREFIX\" PARM_VALUE=\"%2\"/>"
                   "<PORT DIR=\"in\" NAME=\"Input\"/><PORT DIR=\"out\" NAME=\"Logged\"/></TRANSFORMER>")
               .arg(30 + i)
               .arg(outputs.at(i).toHtmlEscaped());
  xml += "</TRANSFORMERS><FEAT_LINKS>";
  // Each input is linked to the same reader port, so a transformer with two inputs receives the
  // whole file on both. The Clipper cases rely on this: Knot and Square arrive both as clippers
  // and as candidates.
  for (int i = 0; i < inputs.size(); ++i)
    xml += QString("<FEAT_LINK ID=\"%1\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:rows\" TARGET_NODE=\"2\" "
                   "TARGET_PORT_DESC=\"in:%2\"/>")
               .arg(10 + i)
               .arg(inputs.at(i));
  // Output i has link id 20 + i and leads to Logger 30 + i. With PASSED and FAILED, link 20
  // carries the passed features to Logger 30 and link 21 the failed ones to Logger 31.
  for (int i = 0; i < outputs.size(); ++i)
    xml += QString("<FEAT_LINK ID=\"%1\" SOURCE_NODE=\"2\" SOURCE_PORT_DESC=\"out:%2\" TARGET_NODE=\"%3\" "
                   "TARGET_PORT_DESC=\"in:Input\"/>")
               .arg(20 + i)
               .arg(outputs.at(i).toHtmlEscaped())
               .arg(30 + i);
  xml += "</FEAT_LINKS></DOCUMENT><RUN FEATURE_COUNTS=\"true\"/></WORKSPACE>\n";
  QFile file(folder + "/one.vxw");
  if (!file.open(QIODevice::WriteOnly))
    return {};
  // The local QFile is closed, and its buffer flushed, when the function returns, so the caller
  // can open the path at once.
  file.write(xml.toUtf8());
  return file.fileName();
}

} // namespace

// Runs the engine's classes directly, without starting a program. The expression tests parse a
// text and evaluate it on a feature built by hand; the translation tests write a workspace and its
// CSV into a temporary folder, read it with TranslationFile and run it with TranslationExecutor;
// the dataset tests use the reader and writer alone. Each _data function fills the table for the
// slot of the same name, which Qt Test calls once per row, so column names and types must match
// the QFETCH lines.
class TestEngineCore : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls init before each test function and again before each data row, and cleanup after
  // it, so the two macros bracket single rows rather than the whole run.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void expressions_data()
  {
    QTest::addColumn<QString>("text");
    // The expected value is a QVariant so that a row can ask for three outcomes: true or a
    // computed value, false, or QVariant() for no answer at all.
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("bare word equals text") << "@Value(ZONE) = A" << QVariant(true);
    // lanes is 2. Compared as text, "2" would sort after "10" and the answer would be true, so
    // false shows that the numbers were compared.
    QTest::newRow("numbers compare as numbers") << "@Value(lanes) > 10" << QVariant(false);
    // code is the text "42". It counts as a number here because it is written as one; as text,
    // "42" would sort after "100" and give false.
    QTest::newRow("text that holds a number") << "@Value(code) < 100" << QVariant(true);
    QTest::newRow("arithmetic") << "@Value(lanes) * 2 + 1" << QVariant(qlonglong(5));
    // lanes is an int, so 2 / 4 in integer arithmetic would be 0. The expected 0.5 pins down that
    // division does not truncate.
    QTest::newRow("division gives a real") << "@Value(lanes) / 4" << QVariant(0.5);
    QTest::newRow("text joins with +") << "'Road ' + @Value(ZONE)" << QVariant(QString("Road A"));
    // ZONE is A, so the first part is false. NOT covers the whole comparison after it: 2 != 2 is
    // false, NOT makes it true, and the OR passes.
    QTest::newRow("AND, OR, NOT") << "@Value(ZONE) = B OR NOT @Value(lanes) != 2" << QVariant(true);
    QTest::newRow("word operator") << "@Value(name) Begins With Main" << QVariant(true);
    QTest::newRow("regular expression") << "@Value(name) Matches Regex ^M.*t$" << QVariant(true);
    QTest::newRow("missing attribute") << "@Value(speed) Attribute Is Missing" << QVariant(true);
    QTest::newRow("a variable") << "$(limit) + 1" << QVariant(qlonglong(31));
    QTest::newRow("division by zero is no value") << "@Value(lanes) / 0" << QVariant();
    // Real values: "NAN" codes, gaps, late text, quotes, big whole numbers.
    QTest::newRow("NAN is a word, equal to no number") << "@Value(admin2) = 12345" << QVariant(false);
    // NAN is present text, so it has a definite answer: it differs from the number. Contrast the
    // absent speed below, where != yields no answer.
    QTest::newRow("NAN differs from a number") << "@Value(admin2) != 12345" << QVariant(true);
    QTest::newRow("NAN equals its own text") << "@Value(admin2) = NAN" << QVariant(true);
    // A gap compared has no answer, neither true nor false.
    QTest::newRow("an empty value passes no ordering") << "@Value(gap) < 5" << QVariant();
    // speed is not among the feature's attributes and gap is present but empty. Both leave a
    // comparison with a number unanswered, so neither can slip through as if it were 0.
    QTest::newRow("an absent value passes no ordering") << "@Value(speed) >= 0" << QVariant();
    QTest::newRow("a missing value equals no number") << "@Value(speed) != 5" << QVariant();
    QTest::newRow("NOT of it has no answer either") << "NOT @Value(gap) < 5" << QVariant();
    // Parts without an answer follow three-valued logic. Here gap < 5 has none, but lanes = 2 is
    // true, and one true part is enough for an OR.
    QTest::newRow("an OR another part decides") << "@Value(gap) < 5 OR @Value(lanes) = 2" << QVariant(true);
    // The mirror case for AND: lanes = 3 is false, which settles the result whatever the
    // unanswered part might have been.
    QTest::newRow("an AND another part decides")
        << "@Value(gap) < 5 AND @Value(lanes) = 3" << QVariant(false);
    // ENG * 2 has no value, so its comparison has no answer, and lanes = 3 is false. No part is
    // true, so the OR stays unanswered, and NOT of that is unanswered as well rather than true.
    QTest::newRow("an OR nothing decides") << "NOT (@Value(late) * 2 > 1 OR @Value(lanes) = 3)" << QVariant();
    // Comparing a gap with text does have an answer. Only against numbers is an empty value left
    // undecided, so clauses can still look for gaps with = ''.
    QTest::newRow("an empty value equals empty text") << "@Value(gap) = ''" << QVariant(true);
    QTest::newRow("a missing value plus a number is no value") << "@Value(gap) + 1" << QVariant();
    // Text that is no number answers false both to > 100 and to <= 100 in the next row. The two
    // operators are therefore not opposites, and one must not be rewritten as NOT of the other.
    QTest::newRow("late text is not above a number") << "@Value(late) > 100" << QVariant(false);
    QTest::newRow("late text is not below one either") << "@Value(late) <= 100" << QVariant(false);
    // The right side is the bare word EN, so both sides are text. ENG begins with EN and is
    // longer, which puts it after.
    QTest::newRow("texts order as text") << "@Value(late) > EN" << QVariant(true);
    QTest::newRow("a number written with a fraction") << "@Value(code) = 42.0" << QVariant(true);
    // big is the text 9007199254740993, one more than 2 to the power 53. A double cannot hold it
    // and rounds it to 9007199254740992, so comparing through doubles would wrongly call the two
    // equal.
    QTest::newRow("whole numbers compare exactly") << "@Value(big) = 9007199254740992" << QVariant(false);
    QTest::newRow("the same whole number") << "@Value(big) = 9007199254740993" << QVariant(true);
    QTest::newRow("a doubled single quote") << "@Value(quote) = 'it''s'" << QVariant(true);
    // Without the C++ escapes the middle text is "say ""hi""": each doubled quote inside stands
    // for one, and the last quote closes it, giving say "hi" between the angle brackets.
    QTest::newRow("a doubled double quote")
        << "'<' + \"say \"\"hi\"\"\" + '>'" << QVariant(QString("<say \"hi\">"));
    QTest::newRow("the other quote needs no doubling") << "\"it's\"" << QVariant(QString("it's"));
    // The unquoted pattern keeps its own bar and brackets and ends before the AND. Main Street
    // matches ^Ma(in|rket) and then t$, so both halves are true.
    QTest::newRow("a regular expression keeps its operators")
        << "@Value(name) Matches Regex ^Ma(in|rket) AND @Value(name) Matches Regex t$" << QVariant(true);
    // The pattern has to stop before the bracket that closes the group; had it swallowed that
    // bracket, the group would be unclosed. ^X.* does not match Main Street, so lanes = 2 is what
    // makes the result true.
    QTest::newRow("a pattern inside brackets")
        << "(@Value(name) Matches Regex ^X.*) OR @Value(lanes) = 2" << QVariant(true);
    // Grouped from the left this is 8, 5, 6. Grouped from the right, 10 - (2 - (3 + 1)) would be
    // 12.
    QTest::newRow("a flat sum, left to right") << "10 - 2 - 3 + 1" << QVariant(qlonglong(6));
    // 2 * 3 is 6 and 8 / 4 is 2, so the sum is 1 + 6 - 2 = 5.
    QTest::newRow("products before sums") << "1 + 2 * 3 - 8 / 4" << QVariant(qlonglong(5));
  }
  void expressions()
  {
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    EngineFeature f;
    // The types are chosen for the rows: lanes is a real int, while code and big are digits held
    // as text, as a CSV might give them. speed is left out on purpose to stand for a missing
    // attribute.
    f.attributes = {{"ZONE", QString("A")},
                    {"lanes", 2},
                    {"code", QString("42")},
                    {"name", QString("Main Street")},
                    {"admin2", QString("NAN")},
                    {"gap", QString("")},
                    {"late", QString("ENG")},
                    {"quote", QString("it's")},
                    {"big", QString("9007199254740993")}};
    EngineExpression e;
    QString error;
    QVERIFY2(e.parse(text, &error), qPrintable(error));
    // evaluate() is used rather than test(), because test() gives just a bool and could not tell
    // an unanswered comparison from a false one. The map supplies $(limit).
    QCOMPARE(e.evaluate(f, {{"limit", 30}}), expected);
  }

  void refusedExpressions_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unclosed quote") << "@Value(a) = 'x"
                                    << "a quoted text is not closed";
    QTest::newRow("unclosed bracket") << "(@Value(a) = 1"
                                      << "missing \")\"";
    QTest::newRow("nothing after an operator") << "@Value(a) ="
                                               << "a value is missing";
    // The two quotes at the end are read as one quote inside the text, so nothing is left to close
    // it.
    QTest::newRow("a quote doubled at the end is still open") << "@Value(a) = 'x''"
                                                              << "a quoted text is not closed";
    QTest::newRow("10,000 nested brackets")
        << QString(10000, '(') + "1" + QString(10000, ')') << "nested deeper than 100 levels";
    // NOT and the minus sign nest without brackets, so the depth limit has to count them too. A
    // parser that called itself once per sign without a bound would run out of stack on a million
    // of them.
    QString nots;
    for (int i = 0; i < 1000000; ++i)
      nots += "NOT ";
    QTest::newRow("NOT a million times") << nots + "1"
                                         << "nested deeper than 100 levels";
    QTest::newRow("a minus sign a million times") << QString(1000000, '-') + "1"
                                                  << "nested deeper than 100 levels";
  }
  void refusedExpressions()
  {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    EngineExpression e;
    QString error;
    // The message is tested by a part of it, so it may also carry the place or the text concerned.
    // The row fails if the parse succeeds, whatever the message.
    QVERIFY(!e.parse(text, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
  }

  // Text is a number only when it is written as one: none of these words
  // equals, orders against or adds to a number, as QString::toDouble would make them.
  void wordsAreNotNumbers()
  {
    EngineExpression equal;
    EngineExpression below;
    EngineExpression sum;
    QString error;
    QVERIFY(equal.parse("@Value(v) = 12345", &error));
    // Any real number is below 1e300 or above -1e300, and infinity passes the second part. A false
    // result therefore shows that the word was not taken for a number at all, not just that it was
    // out of range.
    QVERIFY(below.parse("@Value(v) < 1e300 OR @Value(v) > -1e300", &error));
    QVERIFY(sum.parse("@Value(v) * 1", &error));
    // These are spellings a looser conversion might accept: names for not-a-number and infinity,
    // hexadecimal, an exponent too large for a double, a decimal comma, and digits of another
    // script.
    for (const char* word :
         {"NAN", "nan", "inf", "-Infinity", "+INF", "nan(0x1)", "0x10", "1e999", "1,5", "١٢"}) {
      EngineFeature f;
      // The last word is not ASCII, so it must be decoded as UTF-8. The number list further down
      // is plain ASCII and uses fromLatin1.
      f.attributes = {{"v", QString::fromUtf8(word)}};
      QVERIFY2(!equal.test(f, {}), word);
      QVERIFY2(!below.test(f, {}), word);
      QString reason;
      // Besides having no value, a failed calculation explains itself through the third argument.
      // The Calculator's rejection messages in routing_data() use the same wording.
      QCOMPARE(sum.evaluate(f, {}, &reason), QVariant());
      QVERIFY2(reason.contains("needs two numbers"), qPrintable(reason));
    }
    // A real NaN read from a file passes no comparison either.
    EngineFeature f;
    f.attributes = {{"v", std::nan("")}};
    QVERIFY(!equal.test(f, {}));
    QVERIFY(!below.test(f, {}));
    // The accepted spellings: surrounding spaces, a leading plus, a fraction of zero and an
    // exponent. 1.2345e4 is 12345, so each of these must equal it.
    for (const char* number : {" 12345 ", "+12345", "12345.0", "1.2345e4"}) {
      f.attributes = {{"v", QString::fromLatin1(number)}};
      QVERIFY2(equal.test(f, {}), number);
    }
  }

  // Long flat expressions are read and computed without recursion over their
  // length; only nesting is bounded, and 100 levels of it still work.
  void longExpressions()
  {
    // The joined texts are flat: 20,000 operands side by side and no brackets. They must not count
    // towards the 100-level limit, though they are far longer than it.
    QStringList terms;
    QStringList clauses;
    for (int i = 0; i < 20000; ++i) {
      terms << "@Value(one)";
      clauses << "@Value(one) = 1";
    }
    EngineFeature f;
    f.attributes = {{"one", 1}};
    EngineExpression e;
    QString error;
    // One EngineExpression is parsed again and again here, so each parse must fully replace what
    // the last one left behind.
    QVERIFY2(e.parse(terms.join(" + "), &error), qPrintable(error));
    QCOMPARE(e.evaluate(f, {}), QVariant(qlonglong(20000)));
    QVERIFY2(e.parse(terms.join(" * "), &error), qPrintable(error));
    QCOMPARE(e.evaluate(f, {}), QVariant(qlonglong(1)));
    QVERIFY2(e.parse(clauses.join(" AND "), &error), qPrintable(error));
    QVERIFY(e.test(f, {}));
    QVERIFY2(e.parse(clauses.join(" OR ") + " OR 0", &error), qPrintable(error));
    QVERIFY(e.test(f, {}));
    // Starting from text makes + join instead of add, and the number at the end is joined too:
    // 20,000 times ab, followed by 1.
    QVERIFY2(e.parse("'' + " + QStringList(20000, "'ab'").join(" + ") + " + @Value(one)", &error),
             qPrintable(error));
    QCOMPARE(e.evaluate(f, {}), QVariant(QString("ab").repeated(20000) + "1"));
    // 99 brackets sit just under the limit of 100 levels and must still be read. This guards
    // against a limit that counts more than one level for a bracket.
    QVERIFY2(e.parse(QString(99, '(') + "@Value(one) + 1" + QString(99, ')'), &error), qPrintable(error));
    QCOMPARE(e.evaluate(f, {}), QVariant(qlonglong(2)));
  }

  // The Tester's composite expression over its numbered clauses, and the
  // features a transformer cannot handle on its rejected port, counted on
  // that port's connection like any other, with the reason they carry.
  // Clauses: 1 more than 250,000 people, 2 in France, 3 a name beginning with G.
  void routing_data()
  {
    using Parameters = QList<QPair<QString, QString>>;
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<QString>("type");
    QTest::addColumn<Parameters>("parameters");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<QStringList>("outputs");
    // Counts come in the order of the outputs column, so {1, 4} for a Tester means one PASSED and
    // four FAILED.
    QTest::addColumn<QList<qint64>>("counts"); // per output; empty: the run fails
    QTest::addColumn<QString>("text");         // in the log, or the failure's reason
    const QString clauses =
        "@Value(population) > 250000<lf>@Value(country) = FR<lf>@Value(name) Begins With G";
    // The Logic given here never leads to the counts a composite row expects. Under OR the three
    // clauses pass Lyon, Graz and Ghent, 3 and 2, and under AND none, 0 and 5, so a composite that
    // was ignored would show up.
    const auto tester = [&](const QString& composite, const QString& logic = "OR") {
      return Parameters{{"TEST_CLAUSE", clauses}, {"BOOL_OP", logic}, {"COMPOSITE_TEST", composite}};
    };
    const QStringList testerOut{"PASSED", "FAILED"};
    const QStringList calculatorOut{"Output", "<Rejected>"};
    // Clause 1 lets through Lyon, Graz and Ghent. Lyon is in France, while the other two begin
    // with G and so fail NOT 3, which leaves Lyon alone.
    QTest::newRow("composite with brackets")
        << QByteArray(kCities) << "Tester" << tester("1 AND (2 OR NOT 3)") << QStringList{"INPUT"}
        << testerOut << QList<qint64>{1, 4} << "PASSED: Feature Type: `rows'; name = Lyon";
    // Read as (NOT 1) OR (3 AND 1), this passes Porto and Bern by the first part and Graz and
    // Ghent by the second. Grouped as (NOT 1 OR 3) AND 1 it would pass only Graz and Ghent.
    QTest::newRow("NOT binds first, AND before OR")
        << QByteArray(kCities) << "Tester" << tester("NOT 1 OR 3 AND 1") << QStringList{"INPUT"} << testerOut
        << QList<qint64>{4, 1} << "FAILED: Feature Type: `rows'; name = Lyon";
    QTest::newRow("words in any case, over the Logic")
        << QByteArray(kCities) << "Tester" << tester("1 and not 2", "AND") << QStringList{"INPUT"}
        << testerOut << QList<qint64>{2, 3} << "PASSED: Feature Type: `rows'; name = Ghent";
    // No city meets all three clauses: Lyon does not begin with G, and Graz and Ghent are not in
    // France. The text is empty because the counts are the whole check.
    QTest::newRow("no composite: the Logic")
        << QByteArray(kCities) << "Tester" << tester("", "AND") << QStringList{"INPUT"} << testerOut
        << QList<qint64>{0, 5} << "";
    QTest::newRow("composite names a test it does not have")
        << QByteArray(kCities) << "Tester" << tester("1 OR 4") << QStringList{"INPUT"} << testerOut
        << QList<qint64>() << "the composite test \"1 OR 4\" cannot be read: there is no test 4";
    QTest::newRow("composite bracket not closed")
        << QByteArray(kCities) << "Tester" << tester("(1 OR 2") << QStringList{"INPUT"} << testerOut
        << QList<qint64>() << "missing \")\"";
    QTest::newRow("composite numbers without an operator")
        << QByteArray(kCities) << "Tester" << tester("1 2") << QStringList{"INPUT"} << testerOut
        << QList<qint64>() << "\"2\" is not expected there";
    // The divisor is zero only for Porto, 232000 - 232000. The rejected feature keeps its
    // attributes and gains the message, which begins with the name of the attribute being set.
    QTest::newRow("calculator: division by zero is rejected")
        << QByteArray(kCities) << "Calculator"
        << Parameters{{"EXPRESSION", "ratio := 1000 / (@Value(population) - 232000)"}} << QStringList{"Input"}
        << calculatorOut << QList<qint64>{4, 1}
        << "<Rejected>: Feature Type: `rows'; name = Porto; population = 232000; country = PT; "
           "vex_rejection_message = ratio: division by zero";
    QTest::newRow("calculator: arithmetic on text is rejected")
        << QByteArray(kCities) << "Calculator" << Parameters{{"EXPRESSION", "twice := @Value(name) * 2"}}
        << QStringList{"Input"} << calculatorOut << QList<qint64>{0, 5}
        << "vex_rejection_message = twice: * needs two numbers, not \"Bern\" and \"2\"";
    QTest::newRow("calculator: = for := fails the run, naming the line")
        << QByteArray(kCities) << "Calculator"
        << Parameters{{"EXPRESSION",
                       "big := @Value(population) > 250000<lf><lf>half = @Value(population) / 2"}}
        << QStringList{"Input"} << calculatorOut << QList<qint64>()
        << "the expression on line 3 \"half = @Value(population) / 2\" cannot be read: to set half write "
           "\"half := @Value(population) / 2\"";
    QTest::newRow("calculator: a line it cannot read fails the run")
        << QByteArray(kCities) << "Calculator"
        << Parameters{{"EXPRESSION", "a := 1<lf>b := (@Value(population) + 1"}} << QStringList{"Input"}
        << calculatorOut << QList<qint64>()
        << "the expression on line 2 \"(@Value(population) + 1\" cannot be read";
    // Monaco's 2.02 can be added to. Nowhere's area is empty, and the row makes sure it is neither
    // taken as 0 nor joined as text to give "1".
    QTest::newRow("calculator: a gap plus a number is rejected, not text")
        << QByteArray("name,area\nMonaco,2.02\nNowhere,\n") << "Calculator"
        << Parameters{{"EXPRESSION", "bigger := @Value(area) + 1"}} << QStringList{"Input"} << calculatorOut
        << QList<qint64>{1, 1} << "vex_rejection_message = bigger: + needs two numbers, not \"\" and \"1\"";
    // The rows mix codes and gaps: Alta is the only one with a numeric admin2, Brava and Duna have
    // the word in two cases, Costa's admin2 is empty and Brava's pop is empty. The counts of the
    // tester rows below follow from this.
    const QByteArray places = "name,admin2,pop\nAlta,12345,10\nBrava,NAN,\nCosta,,3\nDuna,nan,7\n"
                              "Este,\"it's\",12\n";
    QTest::newRow("tester: NAN codes equal no number")
        << places << "Tester" << Parameters{{"TEST_CLAUSE", "@Value(admin2) = 12345"}} << QStringList{"INPUT"}
        << testerOut << QList<qint64>{1, 4} << "PASSED: Feature Type: `rows'; name = Alta";
    QTest::newRow("tester: a gap is not below 5")
        << places << "Tester" << Parameters{{"TEST_CLAUSE", "@Value(pop) < 5"}} << QStringList{"INPUT"}
        << testerOut << QList<qint64>{1, 4} << "PASSED: Feature Type: `rows'; name = Costa";
    // A gap or a part that cannot be computed has no answer: NOT of it is
    // none, an OR is true when another part is.
    QTest::newRow("tester: NOT of a gap's comparison does not pass")
        << places << "Tester" << Parameters{{"TEST_CLAUSE", "NOT (@Value(pop) < 5)"}} << QStringList{"INPUT"}
        << testerOut << QList<qint64>{3, 2} << "FAILED: Feature Type: `rows'; name = Brava";
    // Costa passes because 3 is below 5. Brava's pop is a gap, so the first part has no answer,
    // but its name makes the second part true.
    QTest::newRow("tester: a gap inside an OR that is otherwise true")
        << places << "Tester" << Parameters{{"TEST_CLAUSE", "@Value(pop) < 5 OR @Value(name) = Brava"}}
        << QStringList{"INPUT"} << testerOut << QList<qint64>{2, 3}
        << "PASSED: Feature Type: `rows'; name = Brava";
    // Alta passes by 12345 * 2 > 1 and Este by pop 12 > 11. Este's admin2 cannot be multiplied,
    // yet that must not spoil the other part. Brava, Costa and Duna have no true part.
    QTest::newRow("tester: arithmetic on a code inside an OR")
        << places << "Tester" << Parameters{{"TEST_CLAUSE", "@Value(admin2) * 2 > 1 OR @Value(pop) > 11"}}
        << QStringList{"INPUT"} << testerOut << QList<qint64>{2, 3}
        << "PASSED: Feature Type: `rows'; name = Este";
    // Alta's comparison is true, so NOT makes it false. The other four cannot be computed and stay
    // unanswered, so they go to FAILED too, and the Tester has no rejected port to send them to.
    QTest::newRow("tester: NOT of arithmetic on codes and gaps passes nothing")
        << places << "Tester" << Parameters{{"TEST_CLAUSE", "NOT (@Value(admin2) * 2 > 1)"}}
        << QStringList{"INPUT"} << testerOut << QList<qint64>{0, 5}
        << "FAILED: Feature Type: `rows'; name = Duna";
    // The same rule must hold across clauses. Costa's 3 > 5 is false, so NOT 1 passes it, while
    // Brava's gap has no answer and fails. Treating the gap as false would give two passes.
    QTest::newRow("tester: a composite NOT of a gap's clause does not pass")
        << places << "Tester"
        << Parameters{{"TEST_CLAUSE", "@Value(pop) > 5<lf>@Value(admin2) = 12345"},
                      {"COMPOSITE_TEST", "NOT 1"}}
        << QStringList{"INPUT"} << testerOut << QList<qint64>{1, 4}
        << "PASSED: Feature Type: `rows'; name = Costa";
    // Alta, Duna and Este have more than 5. Brava's first clause is unanswered but its second is
    // true, so only Costa fails.
    QTest::newRow("tester: a composite OR decided by its other clause")
        << places << "Tester"
        << Parameters{{"TEST_CLAUSE", "@Value(pop) > 5<lf>@Value(name) = Brava"},
                      {"COMPOSITE_TEST", "1 OR 2"}}
        << QStringList{"INPUT"} << testerOut << QList<qint64>{4, 1}
        << "FAILED: Feature Type: `rows'; name = Costa";
    QTest::newRow("tester: a quote inside a quoted value")
        << places << "Tester" << Parameters{{"TEST_CLAUSE", "@Value(admin2) = 'it''s'"}}
        << QStringList{"INPUT"} << testerOut << QList<qint64>{1, 4}
        << "PASSED: Feature Type: `rows'; name = Este";
    // The message quotes just the first 200 characters of the clause, followed by dots. routing()
    // also holds each failure message under 1000 characters, which this clause of over 20,000
    // would break if quoted whole.
    QTest::newRow("tester: 10,000 nested brackets fail the run, named by their start")
        << places << "Tester"
        << Parameters{{"TEST_CLAUSE", QString(10000, '(') + "@Value(pop) > 1" + QString(10000, ')')}}
        << QStringList{"INPUT"} << testerOut << QList<qint64>()
        << "the test clause \"" + QString(200, '(') +
               "...\" cannot be read: the expression is nested deeper "
               "than 100 levels";
    // With no port to reject to, the five features go on through Output with the attribute left
    // empty, which the Logger shows as "twice = ;".
    QTest::newRow("calculator without a rejected port keeps no value")
        << QByteArray(kCities) << "Calculator" << Parameters{{"EXPRESSION", "twice := @Value(name) * 2"}}
        << QStringList{"Input"} << QStringList{"Output"} << QList<qint64>{5} << "twice = ;";
    const auto mapper = [](const char* map) {
      return Parameters{{"SOURCE_ATTR", "country"},
                        {"OUTPUT_ATTR", "land"},
                        {"VALUE_MAP", map},
                        {"DEFAULT_OUTPUT", "elsewhere"}};
    };
    // The multiplication has no value, and joining 'x' to it must not bring it back. If the
    // missing part were taken as empty text, label would be x.
    QTest::newRow("calculator: a part it cannot compute leaves the whole without a value")
        << QByteArray(kCities) << "Calculator"
        << Parameters{{"EXPRESSION", "label := (@Value(name) * 2) + 'x'"}} << QStringList{"Input"}
        << QStringList{"Output"} << QList<qint64>{5} << "label = ;";
    QTest::newRow("value mapper: a matching row")
        << QByteArray(kCities) << "AttributeValueMapper" << mapper("FR France<lf>PT Portugal")
        << QStringList{"Input"} << QStringList{"Output"} << QList<qint64>{5}
        << "country = PT; land = Portugal";
    // Austria is not in the map, so its feature gets DEFAULT_OUTPUT. Unmatched features are still
    // passed on, hence the count of 5.
    QTest::newRow("value mapper: no row matches, the default")
        << QByteArray(kCities) << "AttributeValueMapper" << mapper("FR France<lf>PT Portugal")
        << QStringList{"Input"} << QStringList{"Output"} << QList<qint64>{5}
        << "country = AT; land = elsewhere";
    const auto ranges = [](const char* table) {
      return Parameters{{"SOURCE_ATTR", "population"}, {"OUTPUT_ATTR", "size"}, {"RANGES", table}};
    };
    // The two spaces after 200000 leave the upper bound empty, which means no upper limit, so
    // Lyon's 522000 falls into large.
    QTest::newRow("range mapper: an open upper range")
        << QByteArray(kCities) << "AttributeRangeMapper" << ranges("0 200000 small<lf>200000  large")
        << QStringList{"Input"} << QStringList{"Output"} << QList<qint64>{5}
        << "population = 522000; country = FR; size = large";
    // Bern's 134000 is both the end of small and the start of mid. It must land in mid, so a range
    // holds its lower bound but not its upper one.
    QTest::newRow("range mapper: the lower bound belongs to its range")
        << QByteArray(kCities) << "AttributeRangeMapper" << ranges("0 134000 small<lf>134000 200000 mid")
        << QStringList{"Input"} << QStringList{"Output"} << QList<qint64>{5}
        << "population = 134000; country = CH; size = mid";
    QTest::newRow("range mapper: a bound that is no number fails the run")
        << QByteArray(kCities) << "AttributeRangeMapper" << ranges("low 10 x") << QStringList{"Input"}
        << QStringList{"Output"} << QList<qint64>() << "the range \"low\" to \"10\" is not a pair of numbers";
    // Both zones arrive on both inputs. Knot is rejected once as a clipper and once as a
    // candidate, making 2, and Square as a candidate lies inside Square as the clipper, making 1.
    QTest::newRow("clipper: an invalid geometry is rejected")
        << QByteArray(kZones) << "Clipper" << Parameters() << QStringList{"Clipper", "Candidate"}
        << QStringList{"Inside", "Outside", "<Rejected>"} << QList<qint64>{1, 0, 2}
        << "vex_rejection_message = Under (Clipper): a feature of rows has an invalid geometry: "
           "Self-intersection";
    // Unlike the Calculator, which can pass a feature on without a value, the Clipper ends the run
    // when an invalid geometry has no rejected port to go to.
    QTest::newRow("clipper without a rejected port fails the run")
        << QByteArray(kZones) << "Clipper" << Parameters() << QStringList{"Clipper", "Candidate"}
        << QStringList{"Inside", "Outside"} << QList<qint64>()
        << "has an invalid geometry: Self-intersection";
  }
  void routing()
  {
    using Parameters = QList<QPair<QString, QString>>;
    QFETCH(QByteArray, rows);
    QFETCH(QString, type);
    QFETCH(Parameters, parameters);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, outputs);
    QFETCH(QList<qint64>, counts);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = oneTransformer(dir.path(), rows, type, parameters, inputs, outputs);
    TranslationFile file;
    QString error;
    QVERIFY2(file.read(path, &error), qPrintable(error));
    TranslationExecutor executor(file, dir.filePath("caches"), dir.path());
    QStringList log;
    TranslationExecutor::Hooks hooks;
    // The hook keeps a reference to the list, so the list has to be declared before the run and
    // outlive it.
    hooks.log = [&log](const QString& line) { log << line; };
    const bool ok = executor.run(hooks, &error);
    // An empty count list marks a row whose run must fail, with text then holding the reason. Rows
    // that succeed need one count for each output.
    if (counts.isEmpty()) {
      QVERIFY(!ok);
      QVERIFY2(error.contains(text), qPrintable(error));
      QVERIFY2(error.size() < 1000, qPrintable(error.left(1000)));
      // Refused before any feature moved.
      QVERIFY2(!log.join('\n').contains("Feature Type:"), qPrintable(log.join('\n')));
      return;
    }
    QVERIFY2(ok, qPrintable(error));
    // Only the step of node 2 is read, one count per output by its link id. A link that was not
    // counted gives -1, so a row expecting 0 also demands that an idle connection is listed. If
    // the step were missing the list would be empty and differ.
    QList<qint64> actual;
    for (const TranslationExecutor::Step& step : executor.steps())
      if (step.nodeId == "2")
        for (int i = 0; i < outputs.size(); ++i)
          actual << step.counts.value("LINK 1 " + QByteArray::number(20 + i), -1);
    QCOMPARE(actual, counts);
    const QString all = log.join('\n');
    QVERIFY2(all.contains(text), qPrintable(all));
  }

  // A FeatureWriter onto a file the run reads (a FeatureReader's) or writes
  // (a writer's), and a writer onto a FeatureReader's file, are refused
  // before a feature moves, naming both; the files stay as they were.
  void featureWritersNeverReplaceWhatTheRunReads_data()
  {
    QTest::addColumn<QString>("writerTo");        // the writer CSV_2's destination
    QTest::addColumn<QString>("featureWriterTo"); // the FeatureWriter's
    QTest::addColumn<QString>("refusal");         // %1 the folder; empty: the run writes both
    QTest::newRow("FeatureWriter onto the FeatureReader's file")
        << "out.csv"
        << "in.csv"
        << "The FeatureWriter Write would replace %1/in.csv, which the FeatureReader Read reads as %1/in.csv";
    // The path is spelled in a roundabout way, through a folder that does not exist, so a plain
    // comparison of the two texts would miss that both lead to out.csv. The refusal names the
    // tidied path.
    QTest::newRow("FeatureWriter onto the writer's file")
        << "out.csv"
        << "./sub/../out.csv"
        << "The FeatureWriter Write would write %1/out.csv, which the writer CSV_2 writes too";
    QTest::newRow("writer onto the FeatureReader's file")
        << "in.csv"
        << "other.csv"
        << "The writer CSV_2 would replace %1/in.csv, which the FeatureReader Read reads as %1/in.csv";
    QTest::newRow("each onto a file of its own") << "out.csv"
                                                 << "other.csv"
                                                 << "";
  }
  void featureWritersNeverReplaceWhatTheRunReads()
  {
    QFETCH(QString, writerTo);
    QFETCH(QString, featureWriterTo);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    // The output is compared byte for byte, so the rows hold what a careless round trip would
    // change: a quoted comma, an accented letter, leading zeros in the zip codes and an empty last
    // field.
    const QByteArray rows = "name,zip,area\n\"Saint-\u00c9tienne, Loire\",042000,79.97\nAin,01400,\n";
    QFile in(dir.filePath("in.csv"));
    QVERIFY(in.open(QIODevice::WriteOnly));
    in.write(rows);
    in.close();
    // A Creator starts the FeatureReader, whose one output port feeds both the writer and the
    // FeatureWriter. The two destinations are filled in by a single arg call, %1 for the writer
    // and %2 for the FeatureWriter.
    const QString xml =
        QString("VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><DATASETS>"
                "<DATASET KEYWORD=\"CSV_2\" ROLE=\"WRITER\" FORMAT=\"CSV\" NAME=\"out\">"
                "<DATASET_PARM NAME=\"DestDataset_CSV_2\" VALUE=\"%1\"/></DATASET></DATASETS>"
                "<FEATURE_TYPES><FEATURE_TYPE ID=\"1\" KEYWORD=\"CSV_2\" IS_SOURCE=\"false\" "
                "FEATURE_TYPE_NAME=\"in\"/></FEATURE_TYPES><TRANSFORMERS>"
                "<TRANSFORMER ID=\"2\" TYPE=\"Creator\" NAME=\"Start\"><PORT DIR=\"out\" NAME=\"CREATED\"/>"
                "</TRANSFORMER><TRANSFORMER ID=\"3\" TYPE=\"FeatureReader\" NAME=\"Read\">"
                "<XFORM_PARM PARM_NAME=\"FORMAT\" PARM_VALUE=\"CSV\"/>"
                "<XFORM_PARM PARM_NAME=\"DATASET\" PARM_VALUE=\"in.csv\"/>"
                "<PORT DIR=\"in\" NAME=\"Initiator\"/><PORT DIR=\"out\" NAME=\"in\"/></TRANSFORMER>"
                "<TRANSFORMER ID=\"4\" TYPE=\"FeatureWriter\" NAME=\"Write\">"
                "<XFORM_PARM PARM_NAME=\"FORMAT\" PARM_VALUE=\"CSV\"/>"
                "<XFORM_PARM PARM_NAME=\"DATASET\" PARM_VALUE=\"%2\"/>"
                "<PORT DIR=\"in\" NAME=\"Input\"/><PORT DIR=\"out\" NAME=\"Summary\"/></TRANSFORMER>"
                "</TRANSFORMERS><FEAT_LINKS>"
                "<FEAT_LINK ID=\"5\" SOURCE_NODE=\"2\" SOURCE_PORT_DESC=\"out:CREATED\" TARGET_NODE=\"3\" "
                "TARGET_PORT_DESC=\"in:Initiator\"/>"
                "<FEAT_LINK ID=\"6\" SOURCE_NODE=\"3\" SOURCE_PORT_DESC=\"out:in\" TARGET_NODE=\"1\" "
                "TARGET_PORT_DESC=\"in:in\"/>"
                "<FEAT_LINK ID=\"7\" SOURCE_NODE=\"3\" SOURCE_PORT_DESC=\"out:in\" TARGET_NODE=\"4\" "
                "TARGET_PORT_DESC=\"in:Input\"/></FEAT_LINKS></DOCUMENT><RUN/></WORKSPACE>\n")
            .arg(writerTo, featureWriterTo);
    QFile workspace(dir.filePath("run.vxw"));
    QVERIFY(workspace.open(QIODevice::WriteOnly));
    workspace.write(xml.toUtf8());
    workspace.close();
    TranslationFile translation;
    QString error;
    QVERIFY2(translation.read(workspace.fileName(), &error), qPrintable(error));
    TranslationExecutor executor(translation, dir.filePath("caches"), dir.path());
    QStringList log;
    TranslationExecutor::Hooks hooks;
    hooks.log = [&log](const QString& line) { log << line; };
    const bool ran = executor.run(hooks, &error);
    // A file that cannot be opened gives an empty array. As the expected rows are not empty, a
    // missing file fails the comparisons below.
    const auto contents = [&dir](const QString& name) {
      QFile f(dir.filePath(name));
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Checked before the two outcomes part, because the input must be unchanged whether the run
    // was refused or went through.
    QCOMPARE(contents("in.csv"), rows);
    if (!refusal.isEmpty()) {
      QVERIFY(!ran);
      // The whole message is compared here, not a part. arg replaces each %1, so a refusal that
      // names the folder twice is filled in both places.
      QCOMPARE(error, refusal.arg(dir.path()) + ": choose another destination");
      // Neither destination may exist after a refusal, which shows that no writer had put a file
      // in place before the conflict was found.
      QVERIFY(!QFileInfo::exists(dir.filePath("out.csv")));
      QVERIFY(!QFileInfo::exists(dir.filePath("other.csv")));
      return;
    }
    QVERIFY2(ran, qPrintable(error));
    QCOMPARE(contents("out.csv"), rows);
    QCOMPARE(contents("other.csv"), rows);
  }

  // A feature that leaves a rejected port no enabled connection takes: with
  // the workspace's "TERMINATE_REJECTED" at "YES" the run fails at it and
  // writes nothing; with any other value it is dropped, counted on its port,
  // and the run goes on. Porto's population makes the Calculator divide by zero.
  void unconnectedRejected_data()
  {
    QTest::addColumn<QString>("terminate"); // the keyword's value; empty: not in the header
    QTest::addColumn<QString>("link");      // the rejected port's connection to a Logger: "", "true", "false"
    QTest::addColumn<bool>("fails");
    QTest::newRow("YES, not connected") << "YES"
                                        << "" << true;
    // A disabled connection counts as none: the port has a link in the workspace, yet the run must
    // fail just as without one.
    QTest::newRow("YES, its connection disabled") << "YES"
                                                  << "false" << true;
    QTest::newRow("YES, connected") << "YES"
                                    << "true" << false;
    QTest::newRow("NO") << "NO"
                        << "" << false;
    // The value is matched exactly, so yes in lower case does not switch termination on and
    // behaves like NO.
    QTest::newRow("lower-case yes continues") << "yes"
                                              << "" << false;
    QTest::newRow("not in the header") << ""
                                       << "" << false;
  }
  void unconnectedRejected()
  {
    QFETCH(QString, terminate);
    QFETCH(QString, link);
    QFETCH(bool, fails);
    QTemporaryDir dir;
    QFile csv(dir.filePath("rows.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(kCities);
    csv.close();
    QString xml = "VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><PROPERTIES>";
    if (!terminate.isEmpty())
      xml += QString("<PROPERTY NAME=\"TERMINATE_REJECTED\" VALUE=\"%1\"/>").arg(terminate);
    // The rejected port carries PORT_ID 41, which is how its count is found later. The Output port
    // goes to the CSV writer, so out.csv shows which features got through.
    xml +=
        "</PROPERTIES><DATASETS>"
        "<DATASET KEYWORD=\"CSV_1\" ROLE=\"READER\" FORMAT=\"CSV\" NAME=\"rows\">"
        "<DATASET_PARM NAME=\"SourceDataset_CSV_1\" VALUE=\"rows.csv\"/></DATASET>"
        "<DATASET KEYWORD=\"W_1\" ROLE=\"WRITER\" FORMAT=\"CSV\" NAME=\"out\">"
        "<DATASET_PARM NAME=\"DestDataset_W_1\" VALUE=\"out.csv\"/></DATASET></DATASETS>"
        "<FEATURE_TYPES><FEATURE_TYPE ID=\"1\" KEYWORD=\"CSV_1\" IS_SOURCE=\"true\" "
        "FEATURE_TYPE_NAME=\"rows\"/><FEATURE_TYPE ID=\"2\" KEYWORD=\"W_1\" IS_SOURCE=\"false\" "
        "FEATURE_TYPE_NAME=\"cities\"/></FEATURE_TYPES><TRANSFORMERS>"
        "<TRANSFORMER ID=\"3\" TYPE=\"Calculator\" NAME=\"Ratio\">"
        "<XFORM_PARM PARM_NAME=\"EXPRESSION\" PARM_VALUE=\"ratio := 1000 / (@Value(population) - 232000)\"/>"
        "<PORT DIR=\"in\" NAME=\"Input\"/><PORT DIR=\"out\" NAME=\"Output\"/>"
        "<PORT DIR=\"out\" NAME=\"&lt;Rejected&gt;\" PORT_ID=\"41\"/></TRANSFORMER>"
        "<TRANSFORMER ID=\"5\" TYPE=\"Logger\" NAME=\"Log\"><PORT DIR=\"in\" NAME=\"Input\"/>"
        "<PORT DIR=\"out\" NAME=\"Logged\"/></TRANSFORMER></TRANSFORMERS><FEAT_LINKS>"
        "<FEAT_LINK ID=\"6\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:rows\" TARGET_NODE=\"3\" "
        "TARGET_PORT_DESC=\"in:Input\"/>"
        "<FEAT_LINK ID=\"7\" SOURCE_NODE=\"3\" SOURCE_PORT_DESC=\"out:Output\" TARGET_NODE=\"2\" "
        "TARGET_PORT_DESC=\"in:cities\"/>";
    // Without this link the Logger stays in the workspace but nothing reaches it. Leaving the link
    // out and disabling it are separate rows of the table.
    if (!link.isEmpty())
      xml +=
          QString(
              "<FEAT_LINK ID=\"8\" ENABLED=\"%1\" SOURCE_NODE=\"3\" "
              "SOURCE_PORT_DESC=\"out:&lt;Rejected&gt;\" TARGET_NODE=\"5\" TARGET_PORT_DESC=\"in:Input\"/>")
              .arg(link);
    xml += "</FEAT_LINKS></DOCUMENT><RUN FEATURE_COUNTS=\"true\"/></WORKSPACE>\n";
    QFile file(dir.filePath("rejected.vxw"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    file.close();
    TranslationFile translation;
    QString error;
    QVERIFY2(translation.read(file.fileName(), &error), qPrintable(error));
    TranslationExecutor executor(translation, dir.filePath("caches"), dir.path());
    QStringList logged;
    TranslationExecutor::Hooks hooks;
    hooks.log = [&logged](const QString& line) { logged << line; };
    const bool ok = executor.run(hooks, &error);
    if (fails) {
      QVERIFY(!ok);
      QVERIFY2(error.contains("Ratio rejected a feature") && error.contains("ratio: division by zero"),
               qPrintable(error));
      // The first city, Lyon, is computed before Porto fails, so the writer may already have had a
      // feature. A failed run must still leave no out.csv.
      QVERIFY(!QFileInfo::exists(dir.filePath("out.csv")));
      return;
    }
    QVERIFY2(ok, qPrintable(error));
    // The key holds the port's own id, 41, not that of a link, because the count must exist even
    // when no connection does. The -1 start value tells a missing count from a zero.
    qint64 rejected = -1;
    for (const TranslationExecutor::Step& step : executor.steps())
      if (step.nodeId == "3")
        rejected = step.counts.value("PORT 0 41", -1);
    QCOMPARE(rejected, 1);
    // A feature dropped where nothing takes it is said in the log, once.
    QCOMPARE(logged.filter("Ratio rejected a feature, which no connection takes").size(),
             link == "true" ? 0 : 1);
    DatasetReader reader;
    QVERIFY2(reader.open("CSV", dir.filePath("out.csv"), &error) && reader.select(QString(), &error),
             qPrintable(error));
    EngineFeature f;
    QStringList names;
    while (reader.next(&f, &error))
      names << f.value("name").toString();
    // Porto alone is missing and the other four keep the order of the input file.
    QCOMPARE(names, (QStringList{"Lyon", "Graz", "Ghent", "Bern"}));
  }

  // What a run shows in the Visual Preview: the features a VISUALIZER
  // writer receives, every writer's while the output is redirected there,
  // and with the Terminators redirected too, what reaches a Terminator in
  // place of a stop. They go to the run's inspector store; nothing goes to
  // the redirected writer's file.
  void visualizedOutput_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("settings"); // PROPERTY elements of the main document
    QTest::addColumn<bool>("terminator");  // a Terminator on the reader's features too
    QTest::addColumn<int>("shown");        // features in the inspector store; -1: the run fails
    QTest::addColumn<bool>("fileWritten");
    const QString redirect = "<PROPERTY NAME=\"DESTINATION\" VALUE=\"VISUALIZER\"/>";
    // The flags and counts go together: five features reach a shown writer, none are shown for a
    // plain CSV writer, and a file appears only in that plain case.
    QTest::newRow("a VISUALIZER writer") << "VISUALIZER"
                                         << "" << false << 5 << false;
    QTest::newRow("a CSV writer") << "CSV"
                                  << "" << false << 0 << true;
    QTest::newRow("a CSV writer, redirected") << "CSV" << redirect << false << 5 << false;
    // Redirecting the writers alone does not disarm a Terminator. Its own property, added in the
    // next row, is needed for that.
    QTest::newRow("a Terminator stops the run") << "CSV" << redirect << true << -1 << false;
    // Ten features are shown because each of the five rows reaches both the redirected writer and
    // the Terminator, and is stored once for each.
    QTest::newRow("a redirected Terminator shows what reaches it")
        << "CSV" << redirect + "<PROPERTY NAME=\"REDIRECT_TERMINATORS\" VALUE=\"VISUALIZER\"/>" << true << 10
        << false;
  }
  void visualizedOutput()
  {
    QFETCH(QString, format);
    QFETCH(QString, settings);
    QFETCH(bool, terminator);
    QFETCH(int, shown);
    QFETCH(bool, fileWritten);
    QTemporaryDir dir;
    QFile csv(dir.filePath("rows.csv"));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(kCities);
    csv.close();
    // The Terminator and its link are in each workspace, and only its ENABLED value differs. That
    // keeps the rows comparable and also shows that a disabled Terminator neither stops the run
    // nor shows anything.
    QString xml = "VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><PROPERTIES>" + settings +
                  "</PROPERTIES><DATASETS>"
                  "<DATASET KEYWORD=\"CSV_1\" ROLE=\"READER\" FORMAT=\"CSV\" NAME=\"rows\">"
                  "<DATASET_PARM NAME=\"SourceDataset_CSV_1\" VALUE=\"rows.csv\"/></DATASET>"
                  "<DATASET KEYWORD=\"W_1\" ROLE=\"WRITER\" FORMAT=\"%1\" NAME=\"shown\">"
                  "<DATASET_PARM NAME=\"DestDataset_W_1\" VALUE=\"out.csv\"/></DATASET></DATASETS>"
                  "<FEATURE_TYPES><FEATURE_TYPE ID=\"1\" KEYWORD=\"CSV_1\" IS_SOURCE=\"true\" "
                  "FEATURE_TYPE_NAME=\"rows\"/><FEATURE_TYPE ID=\"2\" KEYWORD=\"W_1\" IS_SOURCE=\"false\" "
                  "FEATURE_TYPE_NAME=\"cities\"/></FEATURE_TYPES><TRANSFORMERS>"
                  "<TRANSFORMER ID=\"3\" TYPE=\"Terminator\" NAME=\"Stop\" ENABLED=\"%2\">"
                  "<PORT DIR=\"in\" NAME=\"Input\"/></TRANSFORMER></TRANSFORMERS><FEAT_LINKS>"
                  "<FEAT_LINK ID=\"4\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:rows\" TARGET_NODE=\"2\" "
                  "TARGET_PORT_DESC=\"in:cities\"/>"
                  "<FEAT_LINK ID=\"5\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:rows\" TARGET_NODE=\"3\" "
                  "TARGET_PORT_DESC=\"in:Input\"/>"
                  "</FEAT_LINKS></DOCUMENT><RUN INSPECTOR_FOLDER=\"%3\"/></WORKSPACE>\n";
    QFile file(dir.filePath("shown.vxw"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The workspace asks for a folder of its own, from-workspace. It is there as a decoy: the run
    // must not create it.
    file.write(xml.arg(format, terminator ? "true" : "false", dir.filePath("from-workspace")).toUtf8());
    file.close();
    TranslationFile translation;
    QString error;
    QVERIFY2(translation.read(file.fileName(), &error), qPrintable(error));
    TranslationExecutor executor(translation, dir.filePath("caches"), dir.path());
    // The store's folder comes from the program that runs the translation.
    executor.setInspectorFolder(dir.filePath("inspector"));
    const bool ok = executor.run({}, &error);
    QVERIFY(!QFileInfo::exists(dir.filePath("from-workspace")));
    // Tested ahead of the failing case, so a run stopped by the Terminator is also held to leaving
    // no output file.
    QCOMPARE(QFileInfo::exists(dir.filePath("out.csv")), fileWritten);
    if (shown < 0) {
      QVERIFY(!ok);
      QVERIFY2(error.contains("Stop stopped the translation"), qPrintable(error));
      return;
    }
    QVERIFY2(ok, qPrintable(error));
    const QString store = dir.filePath("inspector/inspector.vxs");
    // The store must be absent, not just empty, when no feature was shown.
    QCOMPARE(QFileInfo::exists(store), shown > 0);
    if (shown == 0)
      return;
    // The store is reported as the only cache file written, even where two destinations were
    // redirected, so both share one store.
    QCOMPARE(executor.cachesWritten(), QStringList{store});
    DatasetReader reader;
    QVERIFY2(reader.open("VXS", store, &error) && reader.select(QString(), &error), qPrintable(error));
    EngineFeature f;
    QStringList names;
    while (reader.next(&f, &error))
      names << f.value("name").toString();
    QCOMPARE(names.size(), shown);
    QCOMPARE(names.first(), QString("Lyon"));
  }

  // A written dataset reads back with its attributes' types and geometry.
  void datasetsRoundTrip_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("CSV") << "CSV"
                         << "out.csv";
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "out.json";
    QTest::newRow("SQLite") << "SQLITE3"
                            << "out.sqlite";
    QTest::newRow("pack store") << "PACKSTORE"
                                << "out.pks";
  }
  void datasetsRoundTrip()
  {
    QFETCH(QString, format);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(format, path, {}, &error), qPrintable(error));
    // The name holds a comma, so a CSV must quote it to keep the columns apart. For i = 2 the
    // feature is id 2, "road, 2", length 3.0 and a line to (2 2), which are the values checked at
    // the end.
    for (int i = 1; i <= 3; ++i) {
      EngineFeature f;
      f.featureType = "roads";
      f.attributes = {{"id", i}, {"name", QString("road, %1").arg(i)}, {"length", 1.5 * i}};
      f.geometry = EngineGeometry::fromWkt(QString("LINESTRING (0 0, %1 %1)").arg(i), &error);
      QVERIFY2(writer.write(f, &error), qPrintable(error));
    }
    QVERIFY(!QFileInfo::exists(path)); // only under its temporary name until committed
    // commit is what puts the file under its final name. The reader below would find nothing at
    // path without it.
    QVERIFY2(writer.commit(&error), qPrintable(error));

    DatasetReader reader;
    QVERIFY2(reader.open(format, path, &error) && reader.select(QString(), &error), qPrintable(error));
    EngineFeature f;
    QList<EngineFeature> read;
    while (reader.next(&f, &error))
      read.append(f);
    // next() returns false both at the end of the data and on a failure, so the error text has to
    // be looked at to tell a complete read from one cut short.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 3);
    QCOMPARE(read.at(1).value("name").toString(), QString("road, 2"));
    QCOMPARE(read.at(1).value("id").toLongLong(), 2);
    QCOMPARE(read.at(1).value("length").toDouble(), 3.0);
    // QVERIFY leaves the test when the geometry is missing, so the next line does not hand a null
    // pointer to toWkt.
    QVERIFY(read.at(1).geometry);
    QCOMPARE(EngineGeometry::toWkt(read.at(1).geometry.get()), QString("LINESTRING (0 0, 2 2)"));
  }

  // A CSV file of one column has no separator for the driver to find; it
  // still reads, its values keeping their types, and the blank line apart.
  void singleColumnCsvReads()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath("codes.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Windows line ends are used, and the blank line stands between two values, so it is tested in
    // the middle of the data and not just at its end.
    file.write("code\r\n7\r\n42\r\n\r\n9\r\n");
    file.close();
    DatasetReader reader;
    QString error;
    QVERIFY2(reader.open("CSV", path, &error) && reader.select(QString(), &error), qPrintable(error));
    QCOMPARE(reader.schemas().size(), 1);
    // The feature type takes its name from the file, codes, and the attribute takes its name from
    // the header line, code.
    QCOMPARE(reader.schemas().constFirst().name, QString("codes"));
    QCOMPARE(reader.schemas().constFirst().attributes.size(), 1);
    QCOMPARE(reader.schemas().constFirst().attributes.constFirst().first, QString("code"));
    EngineFeature f;
    QList<qlonglong> codes;
    while (reader.next(&f, &error)) {
      // Each feature must carry just the one attribute, so a wrongly guessed separator or an added
      // column would be noticed.
      QCOMPARE(f.attributes.size(), 1);
      codes.append(f.value("code").toLongLong());
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty value would turn into 0 in toLongLong, so a blank line read as a feature would give
    // 7, 42, 0, 9.
    QCOMPARE(codes, (QList<qlonglong>{7, 42, 9}));
  }
};

// Supplies main() and runs the class's test slots. The moc file included after it is needed
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestEngineCore)
#include "tst_enginecore.moc"
