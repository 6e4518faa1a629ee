// QVEXString and QVEXStringArray: round trips through their encodings,
// embedded zero bytes and null pointers, the converters' lifetime, recoding
// through the toolkit's encodings, and the list operations the engine calls.

#include "qvexstring.h"
#include "qvexstringarray.h"

#include "seams/seamstest.h"

#include <QTest>
#include <QTextCodec>

namespace {

// An empty name stands for "no codec" and gives null. codecForName also gives null for a name it
// doesn't know, so a caller has to tell the two apart by the name.
QTextCodec* codecNamed(const QByteArray& name)
{
  return name.isEmpty() ? nullptr : QTextCodec::codecForName(name);
}

// The size is passed separately because QByteArray built from a bare literal stops at the first
// zero: "ab\0c" would give two bytes instead of four.
QByteArray bytesOf(const char* data, int size) { return QByteArray(data, size); }

// An engine-side string that is not a QVEXString; it notes the order in which
// its length and data are asked for.
class ForeignString : public vex::v1_1::IString
{
public:
  // Keeps the bytes as given, embedded zeros included, so length() can report more than a reader
  // of the C string would find.
  explicit ForeignString(const QByteArray& bytes) : m_bytes(bytes) {}
  ForeignString& assignCString(const char* text) override
  {
    m_bytes = text ? QByteArray(text) : QByteArray();
    return *this;
  }
  // A null pointer empties the string whatever the count says; otherwise exactly count bytes are
  // taken, zeros included.
  ForeignString& assignBuffer(const char* data, uint32_t count) override
  {
    m_bytes = data ? QByteArray(data, count) : QByteArray();
    return *this;
  }
  // The pointer is never null, since constData() of even a null QByteArray points to a zero byte.
  const char* data() const override
  {
    calls << QStringLiteral("data");
    return m_bytes.constData();
  }
  uint32_t length() const override
  {
    calls << QStringLiteral("length");
    return uint32_t(m_bytes.size());
  }
  void recodeThirtyAsOne() override {}
  void recodeOneAsThirty() override {}
  void recodeThirtyAsOneVariant() override {}
  void recodeOneAsThirtyVariant() override {}

  // Public so that a test can look at the result without calling data() or length(), which would
  // add entries to calls.
  QByteArray m_bytes;
  // Mutable because the two const getters write to it. It is never cleared, so it covers the
  // object's whole life.
  mutable QStringList calls;
};

// Reduces a list to its bytes in element order; codecs are left out, so tests that care about them
// check them separately.
QList<QByteArray> elementBytes(const QVEXStringArray& list)
{
  QList<QByteArray> result;
  for (const QVEXString& element : list)
    result << element.bytes();
  return result;
}

} // namespace

class TestQVEXString : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test runs init and cleanup around each data row, not just once per test function.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Qt Test pairs a slot with its _data slot by name and runs it once per row. The column names
  // and types there must match the QFETCH lines.
  void roundTrip_data();
  void roundTrip();
  void bytesAndNullPointers();
  void equalsCString_data();
  void equalsCString();
  void assignIString();
  void convertersLifetime();
  void recode_data();
  void recode();

  void arrayFromTexts();
  void arrayAppendKeepsCodecs();
  void arrayZeroBytes();
  void arrayTokens_data();
  void arrayTokens();
  void arrayTokensCarryNoCodec();
  void arrayRemoveAndContains_data();
  void arrayRemoveAndContains();
  void arrayElementAtDoesNotReachCopies();
};

void TestQVEXString::roundTrip_data()
{
  QTest::addColumn<QByteArray>("codecName");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("readBack");

  const QString accents = QString::fromUtf8("\xc3\xa9\xe2\x82\xac"); // é€
  const QString zeroInside(QStringLiteral("a\0b").constData(), 3);
  const QString e = QString::fromUtf8("\xc3\xa9");
  const QString zeroAndAccent = QString(QChar('a')) + QChar(0) + e;

  QTest::newRow("local 8-bit: ascii") << QByteArray() << "abc" << QByteArray("abc") << "abc";
  // The expected bytes follow the machine's local encoding, but the read-back text does not, so
  // this row needs a local encoding that can hold both é and €.
  QTest::newRow("local 8-bit: accents") << QByteArray() << accents << accents.toLocal8Bit() << accents;
  QTest::newRow("local 8-bit: embedded zero")
      << QByteArray() << zeroInside << bytesOf("a\0b", 3) << zeroInside;
  // QString and QByteArray compare null and empty as equal, so these rows require no bytes and no
  // text, not nullness.
  QTest::newRow("local 8-bit: null text") << QByteArray() << QString() << QByteArray() << "";
  QTest::newRow("local 8-bit: empty text") << QByteArray() << "" << QByteArray() << "";
  QTest::newRow("utf-8: accents") << QByteArray("UTF-8") << accents << bytesOf("\xc3\xa9\xe2\x82\xac", 5)
                                  << accents;
  QTest::newRow("latin-1: accent") << QByteArray("ISO-8859-1") << e << bytesOf("\xe9", 1) << e;
  // Latin-1 has no €, so encoding is lossy: é becomes E9, € becomes a question mark, and reading
  // back gives "é?" instead of the original text.
  QTest::newRow("latin-1: unmappable")
      << QByteArray("ISO-8859-1") << accents << QByteArray("\xe9?") << e + "?";
  QTest::newRow("latin-1: embedded zero")
      << QByteArray("ISO-8859-1") << zeroAndAccent << bytesOf("a\0\xe9", 3) << zeroAndAccent;
  QTest::newRow("latin-1: null text") << QByteArray("ISO-8859-1") << QString() << QByteArray() << "";
  // Low byte first and no byte order mark: U+00E9 becomes E9 00. The zero belongs to the
  // character, so the length can't be found by searching for a terminator.
  QTest::newRow("utf-16le: accent") << QByteArray("UTF-16LE") << e << bytesOf("\xe9\0", 2) << e;
  // Three characters at two bytes each make six bytes, 61 00 00 00 62 00, four of them zero.
  QTest::newRow("utf-16le: embedded zero")
      << QByteArray("UTF-16LE") << zeroInside << bytesOf("a\0\0\0b\0", 6) << zeroInside;
}

// Text -> bytes -> text, through the constructor, assignText, assignBuffer and a list.
void TestQVEXString::roundTrip()
{
  QFETCH(QByteArray, codecName);
  QFETCH(QString, text);
  QFETCH(QByteArray, bytes);
  QFETCH(QString, readBack);
  QTextCodec* codec = codecNamed(codecName);
  // Without this check, a codec that Qt doesn't offer would come through as null and the row would
  // run as a local 8-bit one.
  QVERIFY(codecName.isEmpty() || codec);

  const QVEXString made(text, codec);
  QCOMPARE(made.bytes(), bytes);
  QCOMPARE(made.length(), uint32_t(bytes.size()));
  QVERIFY(made.data() != nullptr);
  QCOMPARE(QByteArray(made.data(), made.length()), bytes);
  // A terminator follows the counted bytes and is not part of length(): for é in UTF-16LE the
  // length is 2 and data()[2] is zero.
  QCOMPARE(made.data()[made.length()], '\0');
  QCOMPARE(made.toQString(), readBack);

  // Here the codec is set before there is any text; assignText has to encode with it just as the
  // constructor does.
  QVEXString assigned(codec);
  assigned.assignText(text);
  QCOMPARE(assigned.bytes(), bytes);

  // The buffer is taken as already encoded; the codec comes into play only when toQString decodes
  // it.
  QVEXString fromBuffer(codec);
  fromBuffer.assignBuffer(bytes.constData(), uint32_t(bytes.size()));
  QCOMPARE(fromBuffer.toQString(), readBack);

  // Through a list and back out into a string that keeps its own codec.
  const QVEXStringArray list(QStringList{text}, codec);
  // Null or empty text still makes one element, so the count is 1 in each row.
  QCOMPARE(list.elementCount(), 1u);
  QCOMPARE(list.at(0).codec(), codec);
  QVEXString out(codec);
  QCOMPARE(list.getElement(0, out), 0);
  QCOMPARE(out.bytes(), bytes);
  QCOMPARE(out.toQString(), readBack);
}

void TestQVEXString::bytesAndNullPointers()
{
  // Even a string that was never assigned gives a pointer to a zero byte, so data() can be read as
  // a C string without a null check.
  QVEXString fresh;
  QCOMPARE(fresh.length(), 0u);
  QVERIFY(fresh.data() != nullptr);
  QCOMPARE(fresh.data()[0], '\0');

  QVEXString s(QStringLiteral("abc"));
  // Null replaces the old "abc" with nothing; it does not leave the string unchanged.
  s.assignCString(nullptr);
  QCOMPARE(s.length(), 0u);
  QVERIFY(s.data() != nullptr);
  QCOMPARE(s.data()[0], '\0');

  s.assignBuffer("ab\0cd", 5);
  QCOMPARE(s.length(), 5u);
  QCOMPARE(s.bytes(), bytesOf("ab\0cd", 5));

  // The null pointer outweighs the count of 7, and nothing is read through it.
  s.assignBuffer(nullptr, 7);
  QCOMPARE(s.length(), 0u);
  QVERIFY(s.data() != nullptr);

  // With no count to go by, the same literal that gave five bytes through assignBuffer ends at its
  // first zero.
  s.assignCString("ab\0cd");
  QCOMPARE(s.bytes(), QByteArray("ab"));

  // The cast selects the C string constructor; a bare nullptr would fit the codec pointer
  // constructor equally well.
  const QVEXString fromNull(static_cast<const char*>(nullptr));
  QCOMPARE(fromNull.length(), 0u);
  QVERIFY(fromNull.data() != nullptr);

  QVEXString copy(s);
  QCOMPARE(copy.bytes().constData(), s.bytes().constData()); // shared, not copied
}

void TestQVEXString::equalsCString_data()
{
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QByteArray>("codecName");
  QTest::addColumn<bool>("nullArgument");
  QTest::addColumn<QByteArray>("argument");
  QTest::addColumn<bool>("equal");

  QTest::newRow("same bytes") << QByteArray("abc") << QByteArray() << false << QByteArray("abc") << true;
  // The codec takes no part: the raw byte E9 equals E9 without any decoding.
  QTest::newRow("same bytes, other codec")
      << QByteArray("\xe9") << QByteArray("ISO-8859-1") << false << QByteArray("\xe9") << true;
  QTest::newRow("prefix") << QByteArray("abc") << QByteArray() << false << QByteArray("ab") << false;
  QTest::newRow("longer argument") << QByteArray("ab") << QByteArray() << false << QByteArray("abc") << false;
  // The stored string has four bytes and the argument two. A comparison that stopped at the first
  // zero on both sides would wrongly call them equal.
  QTest::newRow("argument stops at zero")
      << bytesOf("ab\0c", 4) << QByteArray() << false << QByteArray("ab") << false;
  // The reverse case: the argument arrives as a bare pointer, so only its "ab" is seen and it
  // matches the two stored bytes.
  QTest::newRow("zero in argument") << QByteArray("ab") << QByteArray() << false << bytesOf("ab\0c", 4)
                                    << true;
  QTest::newRow("null equals no bytes") << QByteArray() << QByteArray() << true << QByteArray() << true;
  QTest::newRow("null is not text") << QByteArray("a") << QByteArray() << true << QByteArray() << false;
  QTest::newRow("empty equals no bytes") << QByteArray() << QByteArray() << false << QByteArray("") << true;
}

void TestQVEXString::equalsCString()
{
  QFETCH(QByteArray, bytes);
  QFETCH(QByteArray, codecName);
  QFETCH(bool, nullArgument);
  QFETCH(QByteArray, argument);
  QFETCH(bool, equal);
  QVEXString s(codecNamed(codecName));
  // setBytes stores the row's bytes without encoding them, whatever codec the string has.
  s.setBytes(bytes);
  // Null needs its own flag, because constData() of a null QByteArray is a valid pointer to an
  // empty string.
  QCOMPARE(s.equalsCString(nullArgument ? nullptr : argument.constData()), equal);
}

void TestQVEXString::assignIString()
{
  QTextCodec* latin1 = QTextCodec::codecForName("ISO-8859-1");
  QTextCodec* utf8 = QTextCodec::codecForName("UTF-8");

  // From a QVEXString: the bytes, not the codec.
  const QVEXString source(QString::fromUtf8("\xc3\xa9"), latin1);
  QVEXString target(utf8);
  target.assignIString(source);
  // Encoding é for the target's UTF-8 codec would have given C3 A9. The single E9 shows that the
  // bytes were handed over without recoding.
  QCOMPARE(target.bytes(), QByteArray("\xe9"));
  QCOMPARE(target.codec(), utf8);

  // From another implementation: its whole reported length, zeros included,
  // asked for length first and data second.
  ForeignString foreign(bytesOf("x\0y\0", 4));
  target.assignIString(foreign);
  QCOMPARE(target.bytes(), bytesOf("x\0y\0", 4));
  // The exact list also shows that each getter is called just once.
  QCOMPARE(foreign.calls, (QStringList{"length", "data"}));

  // Onto itself.
  target.assignIString(target);
  QCOMPARE(target.bytes(), bytesOf("x\0y\0", 4));
}

// Converters are made on first need and dropped only when a string takes
// another string's codec.
void TestQVEXString::convertersLifetime()
{
  QTextCodec* latin1 = QTextCodec::codecForName("ISO-8859-1");
  QVEXString s(QStringLiteral("abc"), latin1);
  // The constructor had to encode the text and so made the encoder; the decoder waits for the
  // first toQString.
  QVERIFY(s.hasEncoder());
  QVERIFY(!s.hasDecoder());
  QCOMPARE(s.toQString(), QStringLiteral("abc"));
  QVERIFY(s.hasDecoder());

  // These six calls replace the content but not the codec, so the existing converters still fit
  // and are kept. That includes assignIString from another QVEXString.
  s.assignByteArray("x");
  s.setBytes("y");
  s.assignText(QStringLiteral("z"));
  s.assignIString(QVEXString("w"));
  s.assignCString("v");
  s.assignBuffer("u", 1);
  QVERIFY(s.hasEncoder() && s.hasDecoder());

  // A copy takes over the codec but not the converters; it starts with neither.
  const QVEXString copy(s);
  QVERIFY(!copy.hasEncoder() && !copy.hasDecoder());
  QCOMPARE(copy.codec(), latin1);

  const QVEXString sameCodec(QByteArray("t").constData(), latin1);
  // The converters go even though both strings use the same codec, so there is no shortcut for
  // equal codecs.
  s.assignVexString(sameCodec);
  QVERIFY(!s.hasEncoder() && !s.hasDecoder());
  QCOMPARE(s.codec(), latin1);

  QVEXString viaOperator(QStringLiteral("q"), latin1);
  // The right-hand side has no codec, and that null is taken over as well, replacing Latin-1.
  viaOperator = QVEXString("r");
  QVERIFY(!viaOperator.hasEncoder());
  QCOMPARE(viaOperator.codec(), static_cast<QTextCodec*>(nullptr));
}

void TestQVEXString::recode_data()
{
  QTest::addColumn<QByteArray>("codecName");
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("operation"); // 5 to 8: the interface's recoding operations
  QTest::addColumn<QString>("expected");

  const QString e = QString::fromUtf8("\xc3\xa9");
  // é is C3 A9 in UTF-8; read one byte per character, those two bytes are Ã and ©. The first pair
  // of operations turns é into this text and the second pair turns it back.
  const QString mojibake = QString::fromUtf8("\xc3\x83\xc2\xa9"); // Ã©
  // Each operation and its variant share the same rows and expectations; the suffix keeps the row
  // names apart.
  for (int op : {5, 7}) {
    const QByteArray suffix = op == 7 ? " (variant)" : "";
    QTest::newRow("thirty as one" + suffix) << QByteArray() << e << op << mojibake;
    // The string's own codec must not influence the resulting text, only the bytes it is stored
    // in. Latin-1 can hold both Ã and ©.
    QTest::newRow("thirty as one, latin-1 codec" + suffix) << QByteArray("ISO-8859-1") << e << op << mojibake;
    QTest::newRow("thirty as one, ascii" + suffix) << QByteArray() << "abc" << op << "abc";
    QTest::newRow("thirty as one, empty" + suffix) << QByteArray() << "" << op << "";
  }
  for (int op : {6, 8}) {
    const QByteArray suffix = op == 8 ? " (variant)" : "";
    QTest::newRow("one as thirty" + suffix) << QByteArray() << mojibake << op << e;
    QTest::newRow("one as thirty, utf-8 codec" + suffix) << QByteArray("UTF-8") << mojibake << op << e;
    // A character the conversion can't represent turns into a question mark instead of
    // disappearing, so the original text can't be recovered.
    QTest::newRow("one as thirty, unmappable" + suffix)
        << QByteArray() << QString::fromUtf8("\xe2\x82\xac") << op << "?";
    QTest::newRow("one as thirty, empty" + suffix) << QByteArray() << "" << op << "";
  }
}

void TestQVEXString::recode()
{
  QFETCH(QByteArray, codecName);
  QFETCH(QString, text);
  QFETCH(int, operation);
  QFETCH(QString, expected);
  QTextCodec* codec = codecNamed(codecName);
  QVEXString s(text, codec);
  // The calls go through the interface, so they reach the overrides by virtual dispatch.
  vex::v1_1::IString& asEngineSees = s;
  switch (operation) {
  case 5:
    asEngineSees.recodeThirtyAsOne();
    break;
  case 6:
    asEngineSees.recodeOneAsThirty();
    break;
  case 7:
    asEngineSees.recodeThirtyAsOneVariant();
    break;
  default:
    asEngineSees.recodeOneAsThirtyVariant();
    break;
  }
  QCOMPARE(s.toQString(), expected);
  QCOMPARE(s.codec(), codec);
  // The result has to be stored in the string's own codec, exactly as if the expected text had
  // been encoded afresh.
  QCOMPARE(s.bytes(), QVEXString(expected, codec).bytes());
  if (text.isEmpty())
    QCOMPARE(s.length(), 0u);
}

void TestQVEXString::arrayFromTexts()
{
  QTextCodec* latin1 = QTextCodec::codecForName("ISO-8859-1");
  QVEXStringArray list(QStringList{QString::fromUtf8("\xc3\xa9"), "b", QString()}, latin1);
  QCOMPARE(list.elementCount(), 3u);
  // The null text is kept as an empty element instead of being skipped, so positions still match
  // the source list.
  QCOMPARE(elementBytes(list), (QList<QByteArray>{"\xe9", "b", ""}));
  for (const QVEXString& element : list)
    QCOMPARE(element.codec(), latin1);

  // A null pointer also appends: the count goes from 3 to 4, and the new empty element gets the
  // list's codec.
  list.appendCString(nullptr);
  QCOMPARE(list.elementCount(), 4u);
  QCOMPARE(list.at(3).length(), 0u);
  QCOMPARE(list.at(3).codec(), latin1);

  // Clearing removes the elements only; the list's codec remains for later additions.
  list.clearElements();
  QCOMPARE(list.elementCount(), 0u);
  QCOMPARE(list.codec(), latin1);
}

void TestQVEXString::arrayAppendKeepsCodecs()
{
  QTextCodec* latin1 = QTextCodec::codecForName("ISO-8859-1");
  QTextCodec* utf16 = QTextCodec::codecForName("UTF-16LE");
  QVEXStringArray list(QStringList{}, latin1);

  const QVEXString own(QStringLiteral("x"), utf16);
  list.appendIString(own);
  QCOMPARE(list.at(0).codec(), utf16);
  QCOMPARE(list.at(0).bytes().constData(), own.bytes().constData()); // shared

  // A foreign string has no codec to bring along, so its element takes the list's.
  list.appendIString(ForeignString("y"));
  QCOMPARE(list.at(1).codec(), latin1);

  // setElement takes the list's codec and drops the element's converters.
  QVEXString& first = static_cast<QVEXString&>(list.elementAt(0));
  // Decoding first makes a decoder for UTF-16LE, so there is something to drop. Kept, it would no
  // longer fit the element, whose codec becomes Latin-1.
  QCOMPARE(first.toQString(), QStringLiteral("x"));
  QVERIFY(first.hasDecoder());
  QCOMPARE(list.setElement(0, QVEXString("z")), 0);
  QCOMPARE(list.at(0).codec(), latin1);
  QCOMPARE(list.at(0).bytes(), QByteArray("z"));
  QVERIFY(!list.at(0).hasDecoder());

  // Setting an element from itself keeps its bytes.
  QCOMPARE(list.setElement(1, list.elementAt(1)), 0);
  QCOMPARE(list.at(1).bytes(), QByteArray("y"));
}

// Whole lengths where the source reports one, the text up to its first zero
// where only data is read.
void TestQVEXString::arrayZeroBytes()
{
  const QByteArray withZeros = bytesOf("ab\0cd", 5);
  QVEXStringArray list;
  list.appendIString(ForeignString(withZeros));
  QCOMPARE(list.at(0).bytes(), withZeros);

  ForeignString out("old");
  // All five bytes arrive, so getElement hands over a counted buffer; passing a C string would
  // have left "ab" in out.
  QCOMPARE(list.getElement(0, out), 0);
  QCOMPARE(out.m_bytes, withZeros);

  // Unlike appendIString, setElement reads the source only up to its first zero, so the five bytes
  // shrink to "ab".
  list.setElement(0, ForeignString(withZeros));
  QCOMPARE(list.at(0).bytes(), QByteArray("ab"));

  list.appendIString(ForeignString(withZeros));
  QVERIFY(list.containsIString(ForeignString(withZeros))); // "ab" is element 0
  // The list is now "ab" and the five-byte string. The probe is cut to "ab", so it removes the
  // first and leaves the second, although its own bytes equal the second in full.
  QCOMPARE(list.removeAllIString(ForeignString(withZeros)), 1);
  QCOMPARE(list.at(0).bytes(), withZeros);
  QVERIFY(!list.containsCString("ab"));

  // An element without bytes hands out the shared empty string, length 0.
  list.appendCString("");
  ForeignString empty("x");
  // Index 1 is the element just added; index 0 still holds the five bytes.
  list.getElement(1, empty);
  QCOMPARE(empty.m_bytes, QByteArray());
}

void TestQVEXString::arrayTokens_data()
{
  QTest::addColumn<bool>("anyOf");
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("separators");
  QTest::addColumn<QList<QByteArray>>("pieces");

  using L = QList<QByteArray>;
  // Splitting yields at least one piece when a separator is given, so empty text adds one empty
  // element.
  QTest::newRow("empty text") << false << QByteArray("") << QByteArray(",") << L{""};
  QTest::newRow("two in a row") << false << QByteArray("a,,b") << QByteArray(",") << L{"a", "", "b"};
  QTest::newRow("at both ends") << false << QByteArray(",a,") << QByteArray(",") << L{"", "a", ""};
  // The separator counts only as a whole: the single colon stays inside "b:c", and the one at the
  // end leaves an empty last piece.
  QTest::newRow("separator string") << false << QByteArray("a::b:c::") << QByteArray("::")
                                    << L{"a", "b:c", ""};
  QTest::newRow("case-sensitive") << false << QByteArray("aXbxc") << QByteArray("x") << L{"aXb", "c"};
  // An empty separator leaves the text in one piece, unlike QString::split, which would cut
  // between the characters.
  QTest::newRow("no separator") << false << QByteArray("abc") << QByteArray("") << L{"abc"};
  QTest::newRow("null text") << false << QByteArray() << QByteArray(",") << L{""};
  QTest::newRow("any of two") << true << QByteArray("a,b;c") << QByteArray(",;") << L{"a", "b", "c"};
  // These characters have a meaning inside a regular expression's character class; here each must
  // count only as itself.
  QTest::newRow("any of, special characters")
      << true << QByteArray("a]b\\c^d-e[f") << QByteArray("]\\^-[") << L{"a", "b", "c", "d", "e", "f"};
  // The separators stand in the opposite order in the text, yet each one cuts, leaving an empty
  // piece between them.
  QTest::newRow("any of, not as a string")
      << true << QByteArray("a;,b") << QByteArray(",;") << L{"a", "", "b"};
  // With no separator characters nothing is appended, not even the whole text, in contrast to the
  // empty separator string above.
  QTest::newRow("any of, none given") << true << QByteArray("a,b") << QByteArray("") << L{};
  // é must count as one character; cutting at its two bytes separately would add an empty piece.
  // That relies on UTF-8 as the local encoding. The literal is split because a following b would
  // be read as part of the hex escape.
  QTest::newRow("any of, accents") << true
                                   << QByteArray("a\xc3\xa9"
                                                 "b")
                                   << QByteArray("\xc3\xa9") << L{"a", "b"};
}

void TestQVEXString::arrayTokens()
{
  QFETCH(bool, anyOf);
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, separators);
  QFETCH(QList<QByteArray>, pieces);

  QVEXStringArray list;
  // An element present beforehand shows that the pieces are added to the list and don't replace
  // it.
  list.appendCString("kept");
  const char* textPointer = text.isNull() ? nullptr : text.constData();
  if (anyOf)
    list.appendTokensAtAnyOf(textPointer, separators.constData());
  else
    list.appendTokens(textPointer, separators.constData());
  QCOMPARE(elementBytes(list), QList<QByteArray>{"kept"} + pieces);
}

void TestQVEXString::arrayTokensCarryNoCodec()
{
  QTextCodec* latin1 = QTextCodec::codecForName("ISO-8859-1");
  QVEXStringArray list(QStringList{"first"}, latin1);
  // Text and separator are decoded with the list's codec...
  list.appendTokens("\xe9|b", "|");
  QCOMPARE(list.elementCount(), 3u);
  QCOMPARE(list.at(0).codec(), latin1);
  // ...and the pieces hold local 8-bit bytes without a codec.
  QCOMPARE(list.at(1).codec(), static_cast<QTextCodec*>(nullptr));
  // The byte E9 is decoded as Latin-1 to é and then encoded anew, which gives C3 A9 where the
  // local encoding is UTF-8.
  QCOMPARE(list.at(1).bytes(), QString::fromUtf8("\xc3\xa9").toLocal8Bit());
  QCOMPARE(list.at(2).bytes(), QByteArray("b"));
}

void TestQVEXString::arrayRemoveAndContains_data()
{
  QTest::addColumn<QList<QByteArray>>("elements");
  QTest::addColumn<bool>("nullProbe");
  QTest::addColumn<QByteArray>("probe");
  QTest::addColumn<int>("removed");
  QTest::addColumn<QList<QByteArray>>("left");

  using L = QList<QByteArray>;
  QTest::newRow("three of one") << L{"x", "y", "x", "x"} << false << QByteArray("x") << 3 << L{"y"};
  // Removing the first x moves the second into its place, so a loop that simply stepped on would
  // miss it.
  QTest::newRow("adjacent") << L{"x", "x", "y", "x"} << false << QByteArray("x") << 3 << L{"y"};
  QTest::newRow("none") << L{"x", "y"} << false << QByteArray("z") << 0 << L{"x", "y"};
  QTest::newRow("prefix is not equal") << L{"xy", "x"} << false << QByteArray("x") << 1 << L{"xy"};
  // A null probe equals an element without bytes, the same rule as in equalsCString.
  QTest::newRow("null probe finds empty") << L{"", "a", ""} << true << QByteArray() << 2 << L{"a"};
  QTest::newRow("empty list") << L{} << false << QByteArray("x") << 0 << L{};
}

void TestQVEXString::arrayRemoveAndContains()
{
  QFETCH(QList<QByteArray>, elements);
  QFETCH(bool, nullProbe);
  QFETCH(QByteArray, probe);
  QFETCH(int, removed);
  QFETCH(QList<QByteArray>, left);

  // Elements with different codecs: equality is of bytes only.
  QTextCodec* latin1 = QTextCodec::codecForName("ISO-8859-1");
  QVEXStringArray list(QStringList{}, latin1);
  // Even positions get Latin-1 and odd ones no codec. In "three of one" the x elements at 0, 2 and
  // 3 therefore differ in codec, and all three must go.
  for (int i = 0; i < elements.size(); ++i) {
    QVEXString element(i % 2 ? nullptr : latin1);
    element.setBytes(elements.at(i));
    list.appendIString(element);
  }
  const char* probePointer = nullProbe ? nullptr : probe.constData();
  QCOMPARE(list.containsCString(probePointer), removed > 0);
  // Taken before the removal, so removing has to separate the two lists first.
  QVEXStringArray copy = list;
  QCOMPARE(list.removeAllCString(probePointer), removed);
  QCOMPARE(elementBytes(list), left);
  QCOMPARE(elementBytes(copy), elements); // the copy is untouched
  QVERIFY(!list.containsCString(probePointer));
}

// Writing through elementAt reaches only the list it was asked of, even when
// a copy still shares the storage.
void TestQVEXString::arrayElementAtDoesNotReachCopies()
{
  QVEXStringArray list(QStringList{"a", "b"}, nullptr);
  const QVEXStringArray copy = list;
  // elementAt hands out a writable reference, so the list must have its own storage before the
  // reference is returned.
  list.elementAt(1).assignCString("changed");
  QCOMPARE(elementBytes(list), (QList<QByteArray>{"a", "changed"}));
  QCOMPARE(elementBytes(copy), (QList<QByteArray>{"a", "b"}));
}

// Runs the tests with a QCoreApplication, without a GUI. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestQVEXString)
#include "test_qvexstring.moc"
