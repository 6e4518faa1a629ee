// The string toolkit: encoding table, conversions, exceptions, wildcards.

#include <seams/seamstest.h>
#include <tmk/tmk.h>

#include <QRegularExpression>
#include <QTest>

using namespace tmk::ex;

// Lets QTest::addColumn and QFETCH carry the enum in a QVariant. The macro has to stand at global
// scope, outside any namespace.
Q_DECLARE_METATYPE(tmk::ex::EncodingType)

class TmkTest : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Several spellings lead to one type: "UTF-8" and "utf8", or "ISO-8859-1", "latin1" and
  // "ISO8859-1". Letter case does not matter, as "System" and "vex_utf8" show.
  void encodingNames_data()
  {
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<EncodingType>("type");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << EncodingType::UTF8;
    QTest::newRow("utf8 lower") << QByteArray("utf8") << EncodingType::UTF8;
    QTest::newRow("ISO-8859-1") << QByteArray("ISO-8859-1") << EncodingType::Latin1;
    QTest::newRow("latin1") << QByteArray("latin1") << EncodingType::Latin1;
    QTest::newRow("ISO8859-1") << QByteArray("ISO8859-1") << EncodingType::Latin1;
    QTest::newRow("UTF-16") << QByteArray("utf-16") << EncodingType::UTF16;
    QTest::newRow("SYSTEM") << QByteArray("System") << EncodingType::SystemAlias;
    QTest::newRow("ANSI") << QByteArray("ANSI") << EncodingType::AnsiAlias;
    QTest::newRow("VEX_UTF8") << QByteArray("vex_utf8") << EncodingType::EngineUTF8;
  }
  void encodingNames()
  {
    QFETCH(QByteArray, name);
    QFETCH(EncodingType, type);
    QCOMPARE(Encoding(name.constData()).type(), type);
    QCOMPARE(Encoding::fromName(name, std::nothrow).type(), type);
    // The name an Encoding reports for itself must be accepted again and give the same type,
    // whichever spelling it was built from.
    QCOMPARE(int(type), int(Encoding(Encoding(name.constData()).name().constData()).type()));
  }

  void unknownEncoding()
  {
    QVERIFY_THROWS_EXCEPTION(InvalidEncodingException, Encoding("KOI-7"));
    // The cast selects the constructor taking a C string. A null name is reported with the same
    // exception as an unknown one.
    QVERIFY_THROWS_EXCEPTION(InvalidEncodingException, Encoding(static_cast<const char*>(nullptr)));
    const Encoding unknown = Encoding::fromName("KOI-7", std::nothrow);
    // The std::nothrow form does not throw; it returns an object of type 31 that still holds the
    // name as given, so the caller can report it.
    QCOMPARE(int(unknown.type()), 31);
    QCOMPARE(unknown.name(), QByteArray("KOI-7"));
    // Looks at the message alone. That the constructor throws is settled by the first check of
    // this test; without a throw this block would do nothing.
    try {
      Encoding("KOI-7");
    } catch (const Throwable& e) {
      QVERIFY(QString::fromUtf8(e.what()).contains("KOI-7"));
    }
  }

  void aliasesEvaluate()
  {
    QCOMPARE(Encoding(EncodingType::AnsiAlias).evaluate().type(), EncodingType::Latin1);
    // What the system alias stands for depends on the machine, so either result passes. The ANSI
    // alias above has a fixed target, Latin1.
    const EncodingType system = Encoding(EncodingType::SystemAlias).evaluate().type();
    QVERIFY(system == EncodingType::UTF8 || system == EncodingType::Latin1);
    // EngineUTF8 is a type of its own, not an alias: evaluate() leaves it alone and it does not
    // equal UTF8, although roundTrips() expects the same bytes from both.
    QCOMPARE(Encoding(EncodingType::EngineUTF8).evaluate().type(), EncodingType::EngineUTF8);
    QVERIFY(Encoding(EncodingType::UTF8) != Encoding(EncodingType::EngineUTF8));
  }

  void roundTrips_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QByteArray>("latin1");
    QTest::newRow("empty") << QString() << QByteArray() << QByteArray();
    QTest::newRow("ascii") << QString("Main St") << QByteArray("Main St") << QByteArray("Main St");
    QTest::newRow("e acute") << QString::fromUtf8("é") << QByteArray("\xc3\xa9") << QByteArray("\xe9");
    // The expected bytes are split into two literals because a hex escape takes in every hex digit
    // that follows: "\xac" directly followed by "b" would be read as one escape. In Latin-1 the
    // euro sign becomes "?".
    QTest::newRow("euro not latin1") << QString::fromUtf8("a€b")
                                     << QByteArray("a\xe2\x82\xac"
                                                   "b")
                                     << QByteArray("a?b");
    // The emoji is two UTF-16 units but one character, so Latin-1 gets a single "?", not two.
    QTest::newRow("surrogate pair") << QString::fromUtf8("x😀") << QByteArray("x\xf0\x9f\x98\x80")
                                    << QByteArray("x?");
  }
  void roundTrips()
  {
    QFETCH(QString, text);
    QFETCH(QByteArray, utf8);
    QFETCH(QByteArray, latin1);
    const UString<> u(text);
    QCOMPARE(QByteArray(u.rawBytes(), qsizetype(u.byteCount())), utf8);
    QCOMPARE(u.toQString(), text);
    QCOMPARE(UString<EncodingType::EngineUTF8>(u).bytes(), utf8);
    const UString<EncodingType::Latin1> l(text);
    QCOMPARE(l.bytes(), latin1);
    const auto wide = u.toUTF16();
    // size() counts UTF-16 units here, not bytes, and therefore fits QString's length as it is.
    QCOMPARE(QString(reinterpret_cast<const QChar*>(wide.codeUnits()), qsizetype(wide.size())), text);
    // Holds for the "empty" row too: a string without text still gives a pointer that can be
    // passed on.
    QVERIFY(u.rawBytes() != nullptr);
    // Declared bytes in another encoding convert into the string's own.
    const UString<> fromLatin1(latin1.constData(), size_t(latin1.size()), Encoding(EncodingType::Latin1),
                               TranscodingMethod(0));
    // Compared with the Latin-1 bytes and not with the original text, because the replaced
    // characters are lost: the euro row comes back as "a?b".
    QCOMPARE(fromLatin1.toQString(), QString::fromLatin1(latin1));
  }

  // The recoding steps of the engine strings: the type-30 form read as type 1
  // and back.
  void recodeThirtyAsOne()
  {
    const QString text = QString::fromUtf8("é");
    // The length is in bytes, hence two for each UTF-16 unit. "é" is one unit, 2 bytes, and
    // becomes the two bytes C3 A9.
    const UString<EncodingType::EngineUTF8> thirty(text.utf16(), size_t(text.size()) * 2,
                                                   Encoding(EncodingType::UTF16), TranscodingMethod(0));
    // Declares those two bytes as Latin-1 without changing them, so they now stand for two
    // characters, C3 for "Ã" and A9 for "©".
    const UString<EncodingType::Latin1> one(thirty.rawBytes(), thirty.byteCount(),
                                            Encoding(EncodingType::Latin1), TranscodingMethod(0));
    const auto asOne = one.toUTF16();
    const QString recoded(reinterpret_cast<const QChar*>(asOne.codeUnits()), qsizetype(asOne.size()));
    QCOMPARE(recoded, QString::fromUtf8("Ã©"));

    // The way back: the two characters become the bytes C3 and A9 again, which the next step
    // declares as the engine's form and so reads as one "é".
    const UString<EncodingType::Latin1> back1(recoded.utf16(), size_t(recoded.size()) * 2,
                                              Encoding(EncodingType::UTF16), TranscodingMethod(0));
    const UString<EncodingType::EngineUTF8> back30(back1.rawBytes(), back1.byteCount(),
                                                   Encoding(EncodingType::EngineUTF8), TranscodingMethod(0));
    QCOMPARE(back30.toQString(), text);
  }

  void upperCaseAndOrder()
  {
    // Upper-casing can lengthen the text: "ß" becomes "SS", so the result needs more room than its
    // source.
    QCOMPARE(UString<>(QString::fromUtf8("straße é")).getAsUpperCase().toQString(),
             QString::fromUtf8("STRASSE É"));
    QVERIFY(UString<>("a") < UString<>("b"));
    // "B" is 0x42 and "a" is 0x61, so capitals sort before small letters; this is no alphabetical
    // order for display.
    QVERIFY(UString<>("B") < UString<>("a")); // byte order
    QVERIFY(UString<>("x") == UString<>(QString("x")));
    // The view ends after the given 3 characters, not at the terminating null of the literal.
    const UStringView view("abcdef", 3);
    QCOMPARE(UString<>(view).toQString(), QString("abc"));
  }

  void fatalErrorMessagesAndFrames()
  {
    try {
      throw FatalError("Internal error running translation", "Assertion: Expression: id != 0\n",
                       StackFrame{Q_FUNC_INFO, __FILE__, __LINE__});
    } catch (const Throwable& e) {
      QCOMPARE(e.messages(),
               QStringList({"Internal error running translation", "Assertion: Expression: id != 0\n"}));
      QCOMPARE(e.frames().size(), 1);
      QVERIFY(e.frames().first().function.contains("fatalErrorMessagesAndFrames"));
      // what() joins the messages with a line break and keeps the one the second message already
      // ends in. Frames are not part of it.
      QCOMPARE(QString::fromUtf8(e.what()),
               QString("Internal error running translation\nAssertion: Expression: id != 0\n"));
      const QStringList set = tmq::buildMessageSet(e);
      // Two messages and one frame make three lines, the frame last, written as "  at function
      // (file:line)".
      QCOMPARE(set.size(), 3);
      QVERIFY(QRegularExpression("^  at .*fatalErrorMessagesAndFrames.* \\(.*tst_tmk\\.cpp:\\d+\\)$")
                  .match(set.last())
                  .hasMatch());
      // The first call marks the exception and returns true, later calls return false, so an
      // exception passing several handlers is logged once. Catching by reference matters here:
      // both calls must see the same object.
      QVERIFY(detail::testAndSetAlreadyLogged(e));
      QVERIFY(!detail::testAndSetAlreadyLogged(e));
    }
    FatalError built("first");
    // addMessage() and addFrame() can be chained and change the object itself, as the two messages
    // read from "built" show.
    built.addMessage("second").addFrame({"f", "g.cpp", 3});
    QCOMPARE(built.messages(), QStringList({"first", "second"}));
    QCOMPARE(tmq::buildMessageSet(built).last(), QString("  at f (g.cpp:3)"));
    // The mark belongs to one exception object; a new one is not affected by the exception marked
    // above.
    QVERIFY(detail::testAndSetAlreadyLogged(FatalError("fresh")));
  }

  // The pattern must cover the whole text, and characters that have a meaning in regular
  // expressions but not in wildcards stand for themselves.
  void wildcards_data()
  {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("star suffix") << "*.vxt" << false << "tool.vxt" << true;
    QTest::newRow("star other suffix") << "*.vxt" << false << "tool.vxtj" << false;
    QTest::newRow("case-insensitive") << "*.vxt" << false << "TOOL.VXT" << true;
    QTest::newRow("case-sensitive") << "*.vxt" << true << "TOOL.VXT" << false;
    QTest::newRow("question mark") << "a?c" << false << "abc" << true;
    QTest::newRow("question needs one") << "a?c" << false << "ac" << false;
    QTest::newRow("class") << "file[12].txt" << false << "file2.txt" << true;
    // "!" after the bracket negates the class, as in a shell: "2" is in the set and therefore does
    // not match.
    QTest::newRow("negated class") << "file[!12].txt" << false << "file2.txt" << false;
    QTest::newRow("dot literal") << "a.b" << false << "axb" << false;
    QTest::newRow("regex chars literal") << "a+(b)" << false << "a+(b)" << true;
    // Unlike in a shell, the star also runs across "/", so one pattern reaches files in
    // subfolders.
    QTest::newRow("star crosses slash") << "*.vds" << false << "dir/roads.vds" << true;
    // A bracket that is never closed is taken as an ordinary character; the pattern stays valid.
    QTest::newRow("unclosed bracket") << "a[b" << false << "a[b" << true;
    QTest::newRow("whole text") << "vxt" << false << "a.vxt" << false;
  }
  void wildcards()
  {
    QFETCH(QString, pattern);
    QFETCH(bool, caseSensitive);
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(URegex(pattern, caseSensitive).matches(text), matches);
  }

  void emptyRegexMatchesEverything()
  {
    QVERIFY(URegex().matches(QString()));
    // A default-built URegex accepts line breaks as well, which a plain "." in a regular
    // expression would not.
    QVERIFY(URegex().matches("any\nthing"));
  }

  void datetimeText()
  {
    const QString text = datetime::now().toDatetimeString();
    // The form is eight digits, an underscore and six digits, for example 20240131_235959, which
    // can be used in a file name.
    QVERIFY2(QRegularExpression("^\\d{8}_\\d{6}$").match(text).hasMatch(), qPrintable(text));
  }

  void dllFunctionAndPointer()
  {
    int total = 0;
    tmk::dll::function<void(const unsigned char*, unsigned long)> receive =
        [&total](const unsigned char*, unsigned long n) { total += int(n); };
    QVERIFY(bool(receive));
    receive(nullptr, 5);
    // The copy holds the same reference to "total" as its source, so both calls add to one sum: 5
    // + 2 = 7.
    auto copy = receive;
    copy(nullptr, 2);
    QCOMPARE(total, 7);
    // A function object without a target tests as false, so callers can check it before the call.
    QVERIFY(!tmk::dll::function<void()>());
    int deleted = 0;
    {
      // The pointer brings its own deleter, which has to run once when the inner block ends.
      // Counting catches both a leak (0) and a double deletion (2).
      tmk::dll::unique_ptr<int> p(new int(1), [&deleted](int* q) {
        ++deleted;
        delete q;
      });
    }
    QCOMPARE(deleted, 1);
  }
};

// No test here needs a window or a picture, so a core application is enough and no display is
// required.
QTEST_GUILESS_MAIN(TmkTest)
#include "tst_tmk.moc"
