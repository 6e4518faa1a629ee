// The fast tokenizer of workspace files: every token it gives must be what
// QXmlStreamReader gives (names, attributes, texts, whitespace flags, line
// numbers); whatever it does not take must be refused before anything is
// built, so that the load falls back to QXmlStreamReader.
#include "dovxmltokenizer.h"

#include "seams/seamstest.h"

#include <QFile>
#include <QtTest>
#include <random>

namespace {
// One line per token: "S name a=v b=w @line", "E name @line", "C0 text"
// (C1: whitespace only). Comments and the document's start are left out.
QString fastDump(const QByteArray& xml)
{
  // Drives the tokenizer by the plain readNext() loop and writes its tokens in the format that
  // qtDump() writes too, so the two strings can be compared whole. The caller's bytes must outlive
  // the loop only, as every token is copied into the list.
  DovXmlTokenizer r(xml);
  QStringList out;
  while (!r.atEnd()) {
    switch (r.readNext()) {
    case QXmlStreamReader::StartElement: {
      QString s = QStringLiteral("S ") + r.name();
      // Attributes are listed in the order the tokenizer gives them, with references already
      // resolved in the values, so a change of order or a lost character shows up in the
      // comparison.
      for (int i = 0; i < r.attributeCount(); ++i)
        s += QLatin1Char(' ') + r.attributeName(i) + QLatin1Char('=') + r.attributeValue(i);
      // arg() binds to the literal alone, not to the text gathered in s, so a "%1" inside an
      // attribute value is not taken for a placeholder.
      out << s + QStringLiteral(" @%1").arg(r.lineNumber());
      break;
    }
    case QXmlStreamReader::EndElement:
      out << QStringLiteral("E %1 @%2").arg(r.name()).arg(r.lineNumber());
      break;
    case QXmlStreamReader::Characters:
      // The flag tells layout from content: "C1" for raw spaces between tags, "C0" for anything
      // else. The text is appended after arg() has run, so a "%" in it stays as it is.
      out << QStringLiteral("C%1 ").arg(int(r.isWhitespace())) + r.text();
      break;
    case QXmlStreamReader::Invalid:
      // An error leaves a mark in the dump, so a reading that breaks off cannot equal one that
      // merely has fewer tokens.
      out << QStringLiteral("ERROR");
      break;
    default:
      break;
    }
  }
  return out.join(QLatin1Char('|'));
}

// The reference side of every comparison: the same document through QXmlStreamReader, written
// token for token as fastDump() does. The two functions must change together, or equal tokens
// would compare as different.
QString qtDump(const QByteArray& xml, bool* ok = nullptr)
{
  QXmlStreamReader r(xml);
  // With namespace processing on, the undeclared prefix in <a:A/> would be an error and xmlns
  // would vanish from the attributes. The rows "qualified name" and "namespace declaration" count
  // on the reader taking both.
  r.setNamespaceProcessing(false);
  QStringList out;
  while (!r.atEnd()) {
    switch (r.readNext()) {
    case QXmlStreamReader::StartElement: {
      QString s = QStringLiteral("S ") + r.name().toString();
      for (const QXmlStreamAttribute& a : r.attributes())
        s += QLatin1Char(' ') + a.name().toString() + QLatin1Char('=') + a.value().toString();
      out << s + QStringLiteral(" @%1").arg(r.lineNumber());
      break;
    }
    case QXmlStreamReader::EndElement:
      out << QStringLiteral("E %1 @%2").arg(r.name().toString()).arg(r.lineNumber());
      break;
    case QXmlStreamReader::Characters:
      out << QStringLiteral("C%1 ").arg(int(r.isWhitespace())) + r.text().toString();
      break;
    case QXmlStreamReader::Invalid:
      out << QStringLiteral("ERROR");
      break;
    default:
      break;
    }
  }
  // Asked only after the loop, since an error may come as late as the last token.
  if (ok)
    *ok = !r.hasError();
  return out.join(QLatin1Char('|'));
}

// Gives a workspace file without its first line, so line numbers in the dumps count from the
// file's second line. A file that cannot be opened gives an empty array.
QByteArray workspaceXml(const QString& path)
{
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArray();
  const QByteArray bytes = f.readAll();
  // Without any line feed indexOf() gives -1, and mid(0) returns the whole content.
  return bytes.mid(bytes.indexOf('\n') + 1);
}
} // namespace

// Qt Test runs the private slots as tests. It pairs a slot with the one of the same name ending in
// _data, which fills the table of rows, and calls init() and cleanup() around each row as well as
// around each test without rows.
class TestDovXmlTokenizer : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void wellFormedPieces_data();
  void wellFormedPieces();
  void refusedInput_data();
  void refusedInput();
  void readNextStartElementWalksLikeQt();
  void writerOutputIsTakenWhole();
  void damagedCopiesAreRefusedOrReadAlike();
  void aCheckThatPausesAnswersAlike_data();
  void aCheckThatPausesAnswersAlike();
};

// The expected tokens are written in the dump format, and the same string has to hold for both
// readers.
void TestDovXmlTokenizer::wellFormedPieces_data()
{
  QTest::addColumn<QByteArray>("xml");
  QTest::addColumn<QString>("tokens");
  QTest::newRow("empty element") << QByteArray("<A/>") << QStringLiteral("S A @1|E A @1");
  QTest::newRow("declaration and comments")
      << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- # FORMAT 1 X -->\n<A/>\n<!-- end -->\n")
      << QStringLiteral("S A @3|E A @3");
  QTest::newRow("declaration in single quotes")
      << QByteArray("<?xml version='1.0'?><A/>") << QStringLiteral("S A @1|E A @1");
  QTest::newRow("attributes, both quotes, spaces around =")
      << QByteArray("<A x='1'\ty = \"2\" z=\"\"/>") << QStringLiteral("S A x=1 y=2 z= @1|E A @1");
  QTest::newRow("entities in a value")
      << QByteArray("<A v=\"&lt;&gt;&amp;&quot;&apos;\"/>") << QStringLiteral("S A v=<>&\"' @1|E A @1");
  // XML turns a raw tab or line feed in a value into a space, but keeps one that is written as a
  // reference. &#x41; is 65, the letter A.
  QTest::newRow("character references kept literally in a value")
      << QByteArray("<A v=\"a&#9;b&#10;c&#13;d&#x41;\"/>") << QStringLiteral("S A v=a\tb\nc\rdA @1|E A @1");
  QTest::newRow("text with references is one token, not whitespace")
      << QByteArray("<A>  &lt;x&#13;&#x1F600;</A>")
      << QStringLiteral("S A @1|C0   <x\r") + QString::fromUcs4(U"\U0001F600", 1) + QStringLiteral("|E A @1");
  // The text is a single space, yet its flag is 0: whitespace counts as layout only when it stands
  // in the file as such.
  QTest::newRow("referenced spaces are content")
      << QByteArray("<A>&#32;</A>") << QStringLiteral("S A @1|C0  |E A @1");
  QTest::newRow("layout whitespace") << QByteArray("<A>\n  <B/>\n</A>")
                                     << QStringLiteral("S A @1|C1 \n  |S B @2|E B @2|C1 \n|E A @3");
  QTest::newRow("'>' alone in text and value")
      << QByteArray("<A v=\">\">a>b</A>") << QStringLiteral("S A v=> @1|C0 a>b|E A @1");
  QTest::newRow("UTF-8 in names' values and text")
      << QByteArray("<A v=\"\xC3\xA9\xE2\x82\xAC\">\xF0\x9F\x98\x80</A>")
      << QStringLiteral("S A v=\u00E9\u20AC @1|C0 ") + QString::fromUcs4(U"\U0001F600", 1) +
             QStringLiteral("|E A @1");
  QTest::newRow("end tag with space, names with digits, dots, dashes")
      << QByteArray("<A_1.x-y >t</A_1.x-y\n>") << QStringLiteral("S A_1.x-y @1|C0 t|E A_1.x-y @2");
  QTest::newRow("DEL is a character") << QByteArray("<A>\x7F</A>") << QStringLiteral("S A @1|C0 \x7F|E A @1");
  // U+FEFF inside the document is a character, wherever it stands.
  QTest::newRow("U+FEFF opening a value and a text") << QByteArray("<A v=\"\xEF\xBB\xBF\">\xEF\xBB\xBFt</A>")
                                                     << QStringLiteral("S A v=\uFEFF @1|C0 \uFEFFt|E A @1");
  // A converter such as QString::fromUtf8 drops a U+FEFF that opens its input. Here the mark also
  // follows a reference, where a new run of raw bytes begins.
  QTest::newRow("U+FEFF twice, after a reference, by reference")
      << QByteArray("<A v=\"&amp;\xEF\xBB\xBF\xEF\xBB\xBF\">&#xFEFF;\xEF\xBB\xBF</A>")
      << QStringLiteral("S A v=&\uFEFF\uFEFF @1|C0 \uFEFF\uFEFF|E A @1");
}

void TestDovXmlTokenizer::wellFormedPieces()
{
  QFETCH(QByteArray, xml);
  QFETCH(QString, tokens);
  QString why;
  QVERIFY2(DovXmlTokenizer::accepts(xml, &why), qPrintable(why));
  QCOMPARE(fastDump(xml), tokens);
  bool qtOk = false;
  // Qt's reader is held to the same string, so a wrong expectation in the table fails as well.
  QCOMPARE(qtDump(xml, &qtOk), tokens);
  QVERIFY(qtOk);
}

// The column "why" holds a part of the expected reason. "malformed" tells what the fallback would
// meet: true if QXmlStreamReader fails too, false if it can still read the document.
void TestDovXmlTokenizer::refusedInput_data()
{
  QTest::addColumn<QByteArray>("xml");
  QTest::addColumn<QString>("why");
  QTest::addColumn<bool>("malformed"); // QXmlStreamReader refuses it too

  // Malformed: QXmlStreamReader gives the error text.
  QTest::newRow("empty") << QByteArray() << "no root element" << true;
  QTest::newRow("only a declaration") << QByteArray("<?xml version=\"1.0\"?>") << "no root element" << true;
  QTest::newRow("unterminated element") << QByteArray("<A><B/>") << "unterminated element" << true;
  QTest::newRow("unterminated start tag") << QByteArray("<A x=\"1\"") << "unterminated start tag" << true;
  QTest::newRow("unterminated value") << QByteArray("<A x=\"1/>") << "unterminated attribute value" << true;
  QTest::newRow("value without quotes") << QByteArray("<A x=1/>") << "attribute value without quotes" << true;
  QTest::newRow("attribute without value") << QByteArray("<A x/>") << "attribute without a value" << true;
  QTest::newRow("attributes run together")
      << QByteArray("<A x=\"1\"y=\"2\"/>") << "separated by whitespace" << true;
  QTest::newRow("attribute redefined") << QByteArray("<A x=\"1\" x=\"2\"/>") << "attribute redefined" << true;
  QTest::newRow("'<' in a value") << QByteArray("<A x=\"<\"/>") << "'<' in an attribute value" << true;
  QTest::newRow("mismatched end tag") << QByteArray("<A></B>") << "does not match" << true;
  QTest::newRow("second root") << QByteArray("<A/><B/>") << "content after the root" << true;
  QTest::newRow("text after the root") << QByteArray("<A/>x") << "content after the root" << true;
  QTest::newRow("unterminated entity") << QByteArray("<A>&amp</A>") << "reference" << true;
  QTest::newRow("unknown entity") << QByteArray("<A>&nbsp;</A>") << "unknown entity" << true;
  QTest::newRow("reference to NUL") << QByteArray("<A>&#0;</A>") << "forbidden character" << true;
  QTest::newRow("reference to a surrogate") << QByteArray("<A>&#xD800;</A>") << "forbidden character" << true;
  // One past the last code point, 0x10FFFF.
  QTest::newRow("reference beyond Unicode")
      << QByteArray("<A>&#x110000;</A>") << "forbidden character" << true;
  QTest::newRow("reference without digits")
      << QByteArray("<A>&#x;</A>") << "malformed character reference" << true;
  // The length is given because the array would otherwise end at the NUL: 3 bytes of tag, "a", the
  // NUL, "b" and 4 bytes of end tag make 10.
  QTest::newRow("raw NUL") << QByteArray("<A>a\0b</A>", 10) << "forbidden control character" << true;
  QTest::newRow("raw control character")
      << QByteArray("<A x=\"\x01\"/>") << "forbidden control character" << true;
  QTest::newRow("invalid UTF-8 byte") << QByteArray("<A>\xFF</A>") << "invalid UTF-8" << true;
  // C0 80 would be a two-byte form of U+0000, and UTF-8 allows only the shortest form.
  QTest::newRow("overlong UTF-8") << QByteArray("<A>\xC0\x80</A>") << "invalid UTF-8" << true;
  QTest::newRow("UTF-8 surrogate") << QByteArray("<A>\xED\xA0\x80</A>") << "invalid UTF-8" << true;
  QTest::newRow("U+FFFE") << QByteArray("<A>\xEF\xBF\xBE</A>") << "invalid UTF-8" << true;
  // E2 opens a sequence of three bytes, but '<' follows after the second.
  QTest::newRow("truncated UTF-8") << QByteArray("<A>\xE2\x82</A>") << "invalid UTF-8" << true;
  QTest::newRow("]]> in text") << QByteArray("<A>]]></A>") << "\"]]>\"" << true;
  QTest::newRow("-- in a comment") << QByteArray("<!-- a -- b --><A/>") << "inside a comment" << true;
  QTest::newRow("unterminated comment") << QByteArray("<!-- a <A/>") << "unterminated comment" << true;
  QTest::newRow("declaration not first")
      << QByteArray(" <?xml version=\"1.0\"?><A/>") << "before the root" << true;

  // Well-formed, but outside what the writer produces.
  QTest::newRow("raw CR") << QByteArray("<A>a\r\nb</A>") << "raw carriage return" << false;
  // A reader has to turn this tab into a space; a tab written as &#9; is taken, as a row above
  // shows.
  QTest::newRow("raw tab in a value") << QByteArray("<A x=\"a\tb\"/>") << "raw tab or line feed" << false;
  QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF<A/>") << "byte-order mark" << false;
  QTest::newRow("DOCTYPE") << QByteArray("<!DOCTYPE A><A/>") << "before the root" << false;
  QTest::newRow("CDATA") << QByteArray("<A><![CDATA[x]]></A>") << "inside the root" << false;
  QTest::newRow("comment inside the root") << QByteArray("<A><!-- c --></A>") << "inside the root" << false;
  QTest::newRow("processing instruction") << QByteArray("<A/><?pi x?>") << "after the root" << false;
  QTest::newRow("qualified name") << QByteArray("<a:A/>") << "name outside the subset" << false;
  QTest::newRow("namespace declaration")
      << QByteArray("<A xmlns=\"urn:x\"/>") << "namespace declaration" << false;
  // The letter may start an XML name, so QXmlStreamReader accepts it. The reason expected here is
  // the one that empty input gets.
  QTest::newRow("non-ASCII name") << QByteArray("<\xC3\xA9/>") << "no root element" << false;
  QTest::newRow("other encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><A/>")
                                  << "declaration outside the subset" << false;
  QTest::newRow("standalone") << QByteArray("<?xml version=\"1.0\" standalone=\"yes\"?><A/>")
                              << "declaration outside the subset" << false;
  // Leading zeros are legal in XML: this is 65, the letter A, in eight digits.
  QTest::newRow("zero-padded reference")
      << QByteArray("<A>&#00000065;</A>") << "malformed character reference" << false;
  // The names a0 to a299 all differ, so the refusal comes from their number and not from a
  // repeated attribute.
  QByteArray many("<A");
  for (int i = 0; i < 300; ++i)
    many += " a" + QByteArray::number(i) + "=\"1\"";
  QTest::newRow("hundreds of attributes") << many + "/>"
                                          << "too many attributes" << false;
}

// Checks each row three ways: accepts() refuses it with the expected reason, a direct read ends in
// an error, and QXmlStreamReader fails exactly where the row says so.
void TestDovXmlTokenizer::refusedInput()
{
  QFETCH(QByteArray, xml);
  QFETCH(QString, why);
  QFETCH(bool, malformed);
  QString reason;
  QVERIFY(!DovXmlTokenizer::accepts(xml, &reason));
  QVERIFY2(reason.contains(why), qPrintable(reason));
  // Reading on after the refusal stays at the error.
  DovXmlTokenizer t(xml);
  // The loop ends only if atEnd() becomes true after an error, which is part of what is tested.
  while (!t.atEnd())
    t.readNext();
  QVERIFY(t.hasError());
  QVERIFY(!t.errorString().isEmpty());
  QCOMPARE(t.readNext(), QXmlStreamReader::Invalid);
  bool qtOk = true;
  qtDump(xml, &qtOk);
  QCOMPARE(!qtOk, malformed);
}

// Both readers start with 1 R 1, 1 X 2, 1 Y 2, 0 Y 2, 0 X 2, 1 Z 3, 0 Z 3, 0 R 4. A false result
// marks an end tag, and the text "t" is passed over without a step of its own.
void TestDovXmlTokenizer::readNextStartElementWalksLikeQt()
{
  const QByteArray xml("<R a=\"1\">\n <X><Y/>t</X>\n <Z b=\"&amp;\"/>\n</R>\n");
  DovXmlTokenizer fast(xml);
  QXmlStreamReader qt(xml);
  QStringList fastWalk, qtWalk;
  while (!fast.atEnd()) {
    const bool found = fast.readNextStartElement();
    // Steps that found nothing are recorded too, so the name and line at each end tag are compared
    // as well.
    fastWalk << QStringLiteral("%1 %2 %3").arg(found).arg(fast.name()).arg(fast.lineNumber());
  }
  while (!qt.atEnd()) {
    const bool found = qt.readNextStartElement();
    qtWalk << QStringLiteral("%1 %2 %3").arg(found).arg(qt.name().toString()).arg(qt.lineNumber());
  }
  QCOMPARE(fastWalk, qtWalk);
  QVERIFY(!fast.hasError());
}

void TestDovXmlTokenizer::writerOutputIsTakenWhole()
{
  // Every workspace the writer made for the tests and examples.
  const QStringList files = {QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"),
                             QStringLiteral(VEX_EXAMPLES_DIR "/large.vxw"),
                             QStringLiteral(VEX_WORKSPACE_FIXTURES "/small.vxw"),
                             QStringLiteral(VEX_WORKSPACE_FIXTURES "/sample.vxw")};
  for (const QString& file : files) {
    const QByteArray xml = workspaceXml(file);
    // A missing file fails here under its own path, rather than as a document without a root.
    QVERIFY2(!xml.isEmpty(), qPrintable(file));
    QString why;
    QVERIFY2(DovXmlTokenizer::accepts(xml, &why), qPrintable(file + QStringLiteral(": ") + why));
    // No expected tokens are written down for whole files; QXmlStreamReader's reading is the
    // measure.
    QCOMPARE(fastDump(xml), qtDump(xml));
  }
}

void TestDovXmlTokenizer::damagedCopiesAreRefusedOrReadAlike()
{
  // Random small damage to a real workspace: whatever the tokenizer still
  // takes, QXmlStreamReader must take and read the same way.
  const QByteArray original = workspaceXml(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  QVERIFY(!original.isEmpty());
  // A fixed seed makes a failure repeatable. The standard fixes the sequence of mt19937, and the
  // plain remainders below keep it so, whereas the standard distributions may differ between
  // libraries.
  std::mt19937 random(20261217);
  // Markup characters, whitespace, a control character and pieces of UTF-8 sequences: bytes likely
  // to change how a document is split into tokens.
  static const char pool[] = "<>&;#x\"'/=!?-] \t\n\r\x01\xC3\xA9\xFF\xED\xEF\xBF";
  int taken = 0;
  for (int round = 0; round < 2000; ++round) {
    QByteArray damaged = original;
    const int edits = 1 + int(random() % 3);
    for (int k = 0; k < edits; ++k) {
      // The position may equal the size, so that an insertion can append: for 10 bytes it runs
      // from 0 to 10. The added 1 also keeps the divisor above zero once a copy has been truncated
      // to nothing.
      const int at = int(random() % uint(damaged.size() + 1));
      // sizeof counts the terminating NUL of the literal; the 1 taken off keeps it out of the
      // choice.
      const char c = pool[random() % (sizeof(pool) - 1)];
      switch (random() % 4) {
      case 0:
        // Only replacing needs this check, as there is no byte to overwrite at the very end.
        if (at < damaged.size())
          damaged[at] = c;
        break;
      case 1:
        damaged.insert(at, c);
        break;
      case 2:
        damaged.remove(at, 1 + int(random() % 4));
        break;
      default:
        damaged.truncate(at);
      }
    }
    // A refused copy needs no comparison, since refusing is always allowed: the load then falls
    // back to QXmlStreamReader.
    if (!DovXmlTokenizer::accepts(damaged))
      continue;
    ++taken;
    bool qtOk = false;
    const QString qt = qtDump(damaged, &qtOk);
    QVERIFY2(qtOk, damaged.constData());
    QCOMPARE(fastDump(damaged), qt);
  }
  // Most single-character damage inside values and texts is still XML.
  QVERIFY(taken > 100);
}

void TestDovXmlTokenizer::aCheckThatPausesAnswersAlike_data()
{
  // The program's read lets its window paint while the whole file is
  // checked: the pauses change nothing of the answer, wherever the first
  // problem lies.
  QTest::addColumn<QByteArray>("xml");
  QTest::addColumn<bool>("farIn"); // thousands of tokens before the answer
  const QByteArray large = workspaceXml(QStringLiteral(VEX_EXAMPLES_DIR "/large.vxw"));
  // The start of the last end tag, so the damage below comes after nearly all of the file.
  const qsizetype end = large.lastIndexOf("</");
  QTest::newRow("whole") << large << true;
  // A name cannot begin with a digit, so the check stops here. insert() changes the array in
  // place, hence the copy of large for each damaged row.
  QTest::newRow("damaged near the end") << QByteArray(large).insert(end, "<1/>") << true;
  QTest::newRow("damaged at the start")
      << QByteArray(large).insert(large.indexOf('>') + 1, "&nope;") << false;
}

void TestDovXmlTokenizer::aCheckThatPausesAnswersAlike()
{
  QFETCH(QByteArray, xml);
  QFETCH(bool, farIn);
  QString why;
  // The run without a callback sets the answer and the reason that the run with pauses must
  // repeat.
  const bool accepted = DovXmlTokenizer::accepts(xml, &why);
  int pauses = 0;
  QString whyWithPauses;
  QCOMPARE(DovXmlTokenizer::accepts(xml, &whyWithPauses, [&pauses] { ++pauses; }), accepted);
  QCOMPARE(whyWithPauses, why);
  // Three pauses or more are required when the answer lies far in, and two at most when it comes
  // early. This shows that the callback is really called during a long check and that an early
  // refusal ends it.
  QCOMPARE(pauses > 2, farIn);
}

// The tests need no window system, so this main sets up a QCoreApplication. The moc file is
// included below because the class with Q_OBJECT is declared in a source file.
QTEST_GUILESS_MAIN(TestDovXmlTokenizer)
#include "tst_dovxmltokenizer.moc"
