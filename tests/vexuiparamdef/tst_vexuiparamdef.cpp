// Parameter definition values: the GUI-line parser and printer, definitions
// built from lines, conditions and the JSON form of definition forms.

#include "seams/calls.h"
#include "seams/seamstest.h"
#include "ui/condexpr.h"
#include "ui/param/def/form.h"
#include "ui/param/def/guitype.h"
#include "ui/param/def/json.h"
#include "ui/param/def/parameter.h"

#include <QtTest>

using namespace ui::param::def;
using guitype::Type;
using platform::seams::Calls;

// Runs GUI lines, conditions and definition forms through the parser, the printer and the JSON
// form, and checks that nothing is lost on the way. Most slots follow one path: text is read into
// a Type, the Type becomes a Parameter, and the Parameter is printed as a line again or put into a
// Form, written as JSON and read back. The larger line tables sit in slots ending in _data, which
// Qt Test pairs with the slot of the same name and runs row by row. Recorded calls show whether a
// type keyword was unknown to the parser. Checks return from the slot on failure, so later lines
// may rely on sizes and variant kinds tested above them.
class TstVexUiParamDef : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls init and cleanup around every data row, not once per slot, so each row starts
  // with its own seam set-up and is checked by itself.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Each row streams its values in the order of the addColumn calls, and their types must match
  // both the column and the QFETCH in guiLineRoundTrip. A new column therefore has to be added in
  // all three places.
  void guiLineRoundTrip_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("printed"); // "" = the line itself
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("flags");

    // Held as int so that the streamed value fits the int column of flags, whatever type the
    // constant itself has. The casts on other flag values in this table serve the same purpose.
    const int opt = Type::kOptional;
    // Blanks before the prompt are written as one blank.
    QTest::newRow("choice encoded") << "GUI CHOICE_ENCODED CHOICEMAC Current%Version<space>2  Version:"
                                    << "GUI CHOICE_ENCODED CHOICEMAC Current%Version<space>2 Version:"
                                    << "CHOICE_ENCODED" << 7 << "CHOICEMAC"
                                    << "Current%Version<space>2"
                                    << "Version:" << 0;
    QTest::newRow("range slider") << "GUI RANGE_SLIDER ANCHOR_POSITION 0%1%2%ON%INCR,0.01 Position"
                                  << ""
                                  << "RANGE_SLIDER" << 16 << "ANCHOR_POSITION"
                                  << "0%1%2%ON%INCR,0.01"
                                  << "Position" << 0;
    QTest::newRow("named group") << "GUI NAMEDGROUP ATTRDEF_GROUP NAME%VALUE Attribute Definition"
                                 << ""
                                 << "NAMEDGROUP" << 26 << "ATTRDEF_GROUP"
                                 << "NAME%VALUE"
                                 << "Attribute Definition" << 0;
    // Blanks inside quotes do not end the config token, so the token runs up to ALL and the prompt
    // starts at Attributes. The quotes stay part of the token; they are removed only when
    // choices() splits it.
    QTest::newRow("quoted lookup") << "GUI LOOKUP_CHOICE MODE \"Specified Attributes Only\",SELECT%\"All "
                                      "Attributes\",ALL Attributes to Output"
                                   << ""
                                   << "LOOKUP_CHOICE" << 8 << "MODE"
                                   << "\"Specified Attributes Only\",SELECT%\"All Attributes\",ALL"
                                   << "Attributes to Output" << 0;
    QTest::newRow("lookup with icons") << "GUI LOOKUP_CHOICE PEN_WIDTH "
                                          "Normal,Normal,link_normal.png%Thick,Thick,link_thick.png%Extra<"
                                          "space>Thick,ExtraThick,link_extrathick.png Width:"
                                       << ""
                                       << "LOOKUP_CHOICE" << 8 << "PEN_WIDTH"
                                       << "Normal,Normal,link_normal.png%Thick,Thick,link_thick.png%Extra<"
                                          "space>Thick,ExtraThick,link_extrathick.png"
                                       << "Width:" << 0;
    QTest::newRow("disclosure group") << "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS Coordinate System"
                                      << ""
                                      << "DISCLOSUREGROUP" << 28 << "COORD_SYS_GRP"
                                      << "COORDSYS"
                                      << "Coordinate System" << 0;
    // OPTIONAL is a flag and not the type: it goes into flags, and the type is the next word,
    // FILEMUSTEXIST.
    QTest::newRow("file must exist") << "GUI OPTIONAL FILEMUSTEXIST VEX_TOPIC_MESSAGE All_Files(*)|* Topic:"
                                     << ""
                                     << "FILEMUSTEXIST" << 22 << "VEX_TOPIC_MESSAGE"
                                     << "All_Files(*)|*"
                                     << "Topic:" << opt;
    // Flags print in the order they were read, here NO_EDIT before OPTIONAL. STRING takes no
    // config token, so the word after the name is already the prompt.
    QTest::newRow("flags as written") << "GUI NO_EDIT OPTIONAL STRING PLACEHOLDER PlaceHolder"
                                      << ""
                                      << "STRING" << 2 << "PLACEHOLDER"
                                      << ""
                                      << "PlaceHolder" << (opt | Type::kNoEdit);
    // A MESSAGE line has neither name nor config token. All text after the keyword is the prompt,
    // so its first word must not be taken for a name.
    QTest::newRow("message") << "GUI MESSAGE Selected Template is 'Run Only'.<br>"
                             << ""
                             << "MESSAGE" << 23 << ""
                             << ""
                             << "Selected Template is 'Run Only'.<br>" << 0;
    QTest::newRow("checkbox") << "GUI CHECKBOX WORD_WRAP YES%NO Word Wrap"
                              << ""
                              << "CHECKBOX" << 13 << "WORD_WRAP"
                              << "YES%NO"
                              << "Word Wrap" << 0;
    // The two blanks after the name stand for an empty config token. With a single blank, Feature
    // would be read as the config and the prompt would lose its first word, so the printer must
    // write both blanks again.
    QTest::newRow("empty config token")
        << "GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:"
        << ""
        << "LISTBOX_DYNAMIC" << 12 << "FEATURE_TYPES"
        << ""
        << "Feature Types to Read:" << opt;
    // A quoted empty token gives the same empty config as two blanks, yet the line must print with
    // its quotes. The value of the config alone is thus not enough to print the line as it was
    // read.
    QTest::newRow("quoted empty config") << "GUI NAMEDGROUP BOOKMARK_GRP \"\" Bookmark"
                                         << ""
                                         << "NAMEDGROUP" << 26 << "BOOKMARK_GRP"
                                         << ""
                                         << "Bookmark" << 0;
    // A line may stop after the name even for a type that takes a config token. Config and prompt
    // are then empty, and no trailing blanks are printed.
    QTest::newRow("ends after name") << "GUI LISTBOX_DYNAMIC FEATURE_TYPES"
                                     << ""
                                     << "LISTBOX_DYNAMIC" << 12 << "FEATURE_TYPES"
                                     << ""
                                     << "" << 0;
    // GROUP has no name, so the first token after the keyword is the config. NAMEDGROUP differs in
    // just this: its first token is the name.
    QTest::newRow("group without name") << "GUI GROUP A%B Options"
                                        << ""
                                        << "GROUP" << 25 << ""
                                        << "A%B"
                                        << "Options" << 0;
    // LITERAL is a flag as well: the type remains STRING with code 2.
    QTest::newRow("literal") << "GUI LITERAL STRING LIT Literal:"
                             << ""
                             << "STRING" << 2 << "LIT"
                             << ""
                             << "Literal:" << int(Type::kLiteral);
    QTest::newRow("password") << "GUI PASSWORD PWD x Password:"
                              << ""
                              << "PASSWORD" << 4 << "PWD"
                              << "x"
                              << "Password:" << 0;
    QTest::newRow("table") << "GUI TABLE COLS NAME:TEXT:Name%KIND:CHOICE:Kind Columns:"
                           << ""
                           << "TABLE" << 36 << "COLS"
                           << "NAME:TEXT:Name%KIND:CHOICE:Kind"
                           << "Columns:" << 0;
    // TREE takes no config token, so the prompt starts right after the name and keeps its markup
    // and blanks unchanged.
    QTest::newRow("tree") << "GUI TREE TREE_PARM Pick <b>one</b>:"
                          << ""
                          << "TREE" << 37 << "TREE_PARM"
                          << ""
                          << "Pick <b>one</b>:" << 0;
    QTest::newRow("integer") << "GUI INTEGER COUNT 1%10 Count:"
                             << ""
                             << "INTEGER" << 17 << "COUNT"
                             << "1%10"
                             << "Count:" << 0;
    QTest::newRow("active choice")
        << "GUI ACTIVECHOICE_LOOKUP MODE Auto,AUTO%Custom,CUSTOM,++OPTS_GRP+VEX_DISCLOSURE_OPEN Mode:"
        << ""
        << "ACTIVECHOICE_LOOKUP" << 10 << "MODE"
        << "Auto,AUTO%Custom,CUSTOM,++OPTS_GRP+VEX_DISCLOSURE_OPEN"
        << "Mode:" << 0;
    QTest::newRow("private helper") << "GUI PRIVATE TEXT __HIDDEN Hidden"
                                    << ""
                                    << "TEXT" << 1 << "__HIDDEN"
                                    << ""
                                    << "Hidden" << int(Type::kPrivate);
    QTest::newRow("named connection") << "GUI OPTIONAL NAMED_CONNECTION CONN  Connection:"
                                      << ""
                                      << "NAMED_CONNECTION" << 35 << "CONN"
                                      << ""
                                      << "Connection:" << opt;
  }

  // The parts are compared before the printed text, so a failure shows whether reading or printing
  // went wrong.
  void guiLineRoundTrip()
  {
    QFETCH(QString, line);
    QFETCH(QString, printed);
    QFETCH(QString, type);
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QString, config);
    QFETCH(QString, prompt);
    QFETCH(int, flags);

    // With true as the second argument the line must begin with GUI;
    // keywordOptionalAndUnknownTypes passes false to read a line without it.
    const Type t = Type::fromGuiLine(line, true);
    QVERIFY(t.isValid());
    QCOMPARE(t.getType(), type);
    QCOMPARE(t.typeCode(), code);
    QCOMPARE(t.getName(), name);
    QCOMPARE(t.getConfigToken(), config);
    QCOMPARE(t.getDescription(), prompt);
    QCOMPARE(int(t.flags()), flags);
    // An empty printed column means that the line must come back unchanged, down to its blanks.
    // Only the first row needs a text of its own.
    const QString expected = printed.isEmpty() ? line : printed;
    QCOMPARE(t.getAsString(), expected);
    // The printed line is a fixed point.
    const Type again = Type::fromGuiLine(t.getAsString(), true);
    QCOMPARE(again, t);
    QCOMPARE(again.getAsString(), expected);
    // A type missing from the known ones would be read as text and recorded, so a count of zero
    // shows that the keyword was recognised.
    QCOMPARE(Calls::count("vexuiparamdef", "unknownGuiType"), 0);
  }

  // Every type keyword: its code, the settings kind and choice kind of the
  // definition read from its line, whether values are encoded, what the
  // settings say about the type; the line prints back and the definition
  // survives the JSON form of definition forms.
  void everyTypeKeyword_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("code");
    // The number is both Parameter::type and the index of the alternative held in
    // Parameter::settings.
    QTest::addColumn<int>("settingsKind");
    QTest::addColumn<int>("choiceKind"); // -1: no choice settings
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<QString>("detail");
    // The line also serves as the row name, so a failure report shows the input directly. An empty
    // detail selects no extra check in everyTypeKeyword.
    const auto row = [](const char* line, int code, int kind, int choice, bool encoded,
                        const char* detail = "") {
      QTest::newRow(line) << QString::fromUtf8(line) << code << kind << choice << encoded
                          << QString::fromUtf8(detail);
    };
    row("GUI TEXT T Text:", 1, kTextKind, -1, false);
    row("GUI STRING S String:", 2, kTextKind, -1, false);
    row("GUI TEXT_EDIT_OR_NUM E Expression:", 3, kTextKind, -1, false, "editor2");
    row("GUI PASSWORD PWD x Password:", 4, kPasswordKind, -1, false, "single");
    row("GUI OPTIONAL PASSWORD_CONFIRM ws_password not_used Password:", 5, kPasswordKind, -1, false,
        "confirm");
    row("GUI CHOICE C a%b%c Choice:", 6, kDropdownKind, 0, false, "choices3");
    // Only the encoded flag sets this row apart from the plain CHOICE above: both become a
    // dropdown with a list of entries. The token a<space>b%c gives two entries, because the blank
    // is written as <space> and does not split.
    row("GUI CHOICE_ENCODED CE a<space>b%c Choice:", 7, kDropdownKind, 0, true, "choices2");
    row("GUI LOOKUP_CHOICE L One,1,one.png%Two,2 Lookup:", 8, kDropdownKind, 0, false, "choices2");
    row("GUI STRING_OR_LOOKUP_CHOICE SL One,1%Two,2 Either:", 9, kDropdownKind, 0, false, "editable");
    row("GUI ACTIVECHOICE_LOOKUP AC Auto,AUTO%Custom,CUSTOM,++OPTS_GRP+VEX_DISCLOSURE_OPEN Mode:", 10,
        kDropdownKind, 0, false, "active");
    row("GUI LISTBOX LB a%b List:", 11, kListboxKind, 0, true, "choices2");
    row("GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:", 12, kListboxKind, 0, true);
    row("GUI CHECKBOX CB YES%NO Check:", 13, kCheckboxKind, -1, false, "checked:YES");
    row("GUI COLOR CO COLOR_SPEC%RGB Colour:", 14, kColorKind, -1, false, "opaque");
    row("GUI COLOR_ENCODED CE COLOR_SPEC%RGBA Colour:", 15, kColorKind, -1, true, "alpha");
    row("GUI RANGE_SLIDER R 0%1%2%ON%INCR,0.01 Range:", 16, kRangeKind, -1, false);
    row("GUI INTEGER I 1%10 Integer:", 17, kNumberKind, -1, false, "integer");
    row("GUI FLOAT F  Float:", 18, kNumberKind, -1, false, "float");
    row("GUI DIRNAME D Folder:", 19, kFileKind, -1, false, "folder");
    row("GUI DIRNAME_SRC DS Source Folder:", 20, kFileKind, -1, false, "folder");
    row("GUI FILENAME FN Text_Files(*.txt)|*.txt File:", 21, kFileKind, -1, false, "filters1");
    row("GUI OPTIONAL FILEMUSTEXIST VEX_TOPIC_MESSAGE All_Files(*)|* Topic:", 22, kFileKind, -1, false,
        "mustExist");
    row("GUI MESSAGE Read <b>this</b> first.", 23, kMessageKind, -1, false, "text:Read <b>this</b> first.");
    row("GUI NAMEDMESSAGE NM Named message", 24, kMessageKind, -1, false, "text:Named message");
    // GROUP and NAMEDGROUP share group type 0, so the group type alone cannot tell them apart; the
    // type code can. The rows below continue with 1 for active, 2 for disclosure and 3 for both.
    row("GUI GROUP A%B Group", 25, kGroupKind, -1, false, "group0");
    row("GUI NAMEDGROUP NG A%B Named group", 26, kGroupKind, -1, false, "group0");
    row("GUI ACTIVEGROUP AG A%B Active group", 27, kGroupKind, -1, false, "group1");
    row("GUI DISCLOSUREGROUP DG A%B Disclosure group", 28, kGroupKind, -1, false, "group2");
    row("GUI ACTIVEDISCLOSUREGROUP ADG A%B Active disclosure group", 29, kGroupKind, -1, false, "group3");
    // From here the choice kind is not 0: the values come from a source other than a list in the
    // line. The numbers are indices into the variant choiceSettings->kind, so reordering its
    // alternatives changes them.
    row("GUI COORDSYS CS  Coordinate System:", 30, kDropdownKind, 3, false);
    row("GUI ENCODING EN  Encoding:", 31, kDropdownKind, 6, false);
    row("GUI ATTR AT  Attribute:", 32, kDropdownKind, 1, false, "single");
    row("GUI OPTIONAL ATTRLIST GROUP_BY  Group By:", 33, kDropdownKind, 1, false, "multiple");
    row("GUI NAMED_DB_CONNECTION DB SQLDB Connection:", 34, kDropdownKind, 4, false);
    row("GUI OPTIONAL NAMED_CONNECTION CONN  Connection:", 35, kDropdownKind, 13, false);
    row("GUI TABLE TB NAME:TEXT:Name%KIND:CHOICE:Kind Columns:", 36, kTableKind, -1, true, "columns2");
    row("GUI TREE TR Tree:", 37, kTreeKind, -1, false);
  }

  void everyTypeKeyword()
  {
    QFETCH(QString, line);
    QFETCH(int, code);
    QFETCH(int, settingsKind);
    QFETCH(int, choiceKind);
    QFETCH(bool, encoded);
    QFETCH(QString, detail);

    const Type t = Type::fromGuiLine(line);
    QCOMPARE(t.typeCode(), code);
    // Known types are listed in code order starting at code 1, so code 7 is found at index 6. A
    // keyword inserted in the middle would shift the codes of those after it. value() yields a
    // default for an index out of range, which fails the comparison instead of the access.
    QCOMPARE(Type::knownTypes().value(code - 1), t.getType());
    QCOMPARE(t.getAsString(), line);
    QCOMPARE(t.settingsKind(), settingsKind);
    QCOMPARE(t.valueIsEncoded(), encoded);
    // The LITERAL flag keeps the code of its type.
    Type literal = t;
    // The flag is added to the existing ones, so an OPTIONAL line is tested with both flags set.
    literal.setFlags(t.flags() | Type::kLiteral);
    QCOMPARE(literal.typeCode(), code);

    const Parameter p = Parameter::fromGuiType(t);
    QCOMPARE(p.type, settingsKind);
    // The stored kind and the variant must agree, because the std::get calls below pick the
    // alternative by type and throw std::bad_variant_access on another one. This check ends the
    // slot before that can happen.
    QCOMPARE(int(p.settings.index()), settingsKind);
    // choiceSettings is optional; -1 stands for its absence and can never equal a real index.
    QCOMPARE(p.choiceSettings ? int(p.choiceSettings->kind.index()) : -1, choiceKind);
    QCOMPARE(p.encoding, encoded ? ParamValueEncoding::Encoded : ParamValueEncoding::Plain);
    // With false the result is the GUI line alone, without a DEFAULT_VALUE line before it.
    QCOMPARE(p.toGuiLine(false), line);
    // required is filled in only for OPTIONAL lines. Without the flag it stays unset, which is a
    // different state from holding false or true.
    QCOMPARE(p.required.has_value(), t.isOptional());

    // The detail text picks one extra check, and some tags carry the expected value behind a fixed
    // word: choices3 is cut at 7 and gives 3, checked:YES is cut at 8 and gives YES. The tag
    // single is used by both PASSWORD and ATTR, so the variant index decides which settings are
    // read. A tag that matches no branch checks nothing, so a new tag needs its own branch.
    if (detail == "editor2")
      QCOMPARE(std::get<TextSettings>(p.settings).editorType.value_or(0), 2);
    else if (detail == "single" || detail == "confirm")
      QCOMPARE(p.settings.index() == size_t(kPasswordKind)
                   ? std::get<PasswordSettings>(p.settings).confirm.value_or(false)
                   : std::get<AttributeSettings>(p.choiceSettings->kind).multiple.value_or(false),
               detail == "confirm");
    else if (detail == "multiple")
      QVERIFY(std::get<AttributeSettings>(p.choiceSettings->kind).multiple.value_or(false));
    else if (detail.startsWith("choices"))
      QCOMPARE(int(p.choiceSettings->entries.value_or(QList<ChoiceElement>()).size()), detail.mid(7).toInt());
    else if (detail == "editable")
      QVERIFY(std::get<DropdownSettings>(p.settings).editable.value_or(false));
    else if (detail == "active")
      QVERIFY(std::get<DropdownSettings>(p.settings).active.value_or(false));
    else if (detail.startsWith("checked:"))
      QCOMPARE(std::get<CheckboxSettings>(p.settings).checkedValue.value_or(QVariant()).toString(),
               detail.mid(8));
    else if (detail == "opaque" || detail == "alpha")
      QCOMPARE(std::get<ColorSettings>(p.settings).withAlpha.value_or(false), detail == "alpha");
    else if (detail == "integer" || detail == "float")
      QCOMPARE(std::get<NumberSettings>(p.settings).integer.value_or(false), detail == "integer");
    else if (detail == "folder")
      QVERIFY(std::get<FileSettings>(p.settings).folder);
    else if (detail == "filters1")
      QCOMPARE(std::get<FileSettings>(p.settings).filters.value_or(QList<FileFilter>()).size(), 1);
    else if (detail == "mustExist")
      QVERIFY(std::get<FileSettings>(p.settings).mustExist.value_or(false));
    else if (detail.startsWith("text:"))
      QCOMPARE(std::get<MessageSettings>(p.settings).text.value_or(QString()), detail.mid(5));
    else if (detail.startsWith("group")) {
      const auto& g = std::get<GroupSettings>(p.settings);
      QCOMPARE(g.groupType.value_or(-1), detail.mid(5).toInt());
      // The names in A%B give two members although no definitions of A and B are supplied, so a
      // group read from a single line already knows its members.
      QCOMPARE(g.members.size(), 2);
      // Only codes 27 and 29, the two active groups, can be switched. An unset value counts as
      // false.
      QCOMPARE(g.switchable.value_or(false),
               code == Type::kActiveGroup || code == Type::kActiveDisclosureGroup);
    } else if (detail == "columns2")
      QCOMPARE(std::get<TableSettings>(p.settings).columns.size(), 2);

    // The definition survives the JSON form of a definition form.
    Form form;
    form.parameters << p;
    QStringList errors;
    // Reading reports problems through the list instead of failing, so the errors are checked
    // before the result is used.
    const Form back = json::fromJsonByteArray(json::toJsonByteArray(form), errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
    QCOMPARE(back.parameters.size(), 1);
    // Equivalence is checked on the whole definition, so settings with no detail tag of their own
    // are covered here too.
    QVERIFY(back.parameters[0].parameter().isEquivalent(p));
    QCOMPARE(Calls::count("vexuiparamdef", "unknownGuiType"), 0);
  }

  void editedTypePrintsItsNewText()
  {
    // With an empty config the line holds two blanks. Once a config is set, the token takes its
    // place between them and single blanks remain on both sides, while the flag is kept.
    Type t = Type::fromGuiLine("GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:");
    t.setName("READ_TYPES");
    t.setConfigToken("roads%rivers");
    QCOMPARE(t.getAsString(),
             QString("GUI OPTIONAL LISTBOX_DYNAMIC READ_TYPES roads%rivers Feature Types to Read:"));
    // The code follows the new keyword and drops from 12 to 11; it is not kept from the line that
    // was read.
    t.setType("LISTBOX");
    QCOMPARE(t.typeCode(), 11);
    // A type built from parts has no written flag order to keep, so its flags print in a fixed
    // one, here OPTIONAL before PRIVATE.
    const Type built("CHOICE", Type::kOptional | Type::kPrivate, "MODE", "A%B", "Mode:", false);
    QCOMPARE(built.getAsString(), QString("GUI OPTIONAL PRIVATE CHOICE MODE A%B Mode:"));
    const Type empty;
    QVERIFY(empty.isEmpty());
    // A type without a keyword reports its values as encoded, although its code is 0 and it prints
    // as empty text. Callers that test only valueIsEncoded cannot tell it from a real encoded
    // type.
    QVERIFY(empty.valueIsEncoded());
    QCOMPARE(empty.typeCode(), 0);
    QCOMPARE(empty.getAsString(), QString());
  }

  void malformedLines_data()
  {
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("comment") << "# GUI TEXT NAME Prompt";
    QTest::newRow("keyword only") << "GUI";
    QTest::newRow("flags only") << "GUI OPTIONAL NO_EDIT";
    // A missing name makes the line invalid, whereas a missing prompt does not: the row that ends
    // after the name in guiLineRoundTrip_data is read without trouble.
    QTest::newRow("no name") << "GUI TEXT";
    // The quote never closes, so the end of the config token cannot be found. The whole line is
    // rejected instead of being cut at a blank.
    QTest::newRow("unbalanced quote") << "GUI LOOKUP_CHOICE MODE \"All,ALL Prompt";
    QTest::newRow("quoted name") << "GUI TEXT \"NA ME\" Prompt";
    QTest::newRow("default line") << "DEFAULT_VALUE NAME 1";
    // This line fails only because malformedLines asks for the leading GUI; a similar one is
    // accepted when the keyword is optional.
    QTest::newRow("no keyword") << "TEXT NAME Prompt";
  }

  void malformedLines()
  {
    QFETCH(QString, line);
    const Type t = Type::fromGuiLine(line, true);
    QVERIFY(!t.isValid());
    // A rejected line gives the empty type, with no parts filled in from the words read before the
    // error.
    QVERIFY(t.isEmpty());
    QCOMPARE(t.getAsString(), QString());
  }

  void keywordOptionalAndUnknownTypes()
  {
    // The missing keyword is accepted, but printing writes it, so such a line does not come back
    // as it was given.
    const Type bare = Type::fromGuiLine("OPTIONAL TEXT NAME Prompt:", false);
    QVERIFY(bare.isValid());
    QCOMPARE(bare.getAsString(), QString("GUI OPTIONAL TEXT NAME Prompt:"));

    // An unknown type reads as a text parameter, is recorded, and keeps its
    // text when printed.
    const Type unknown = Type::fromGuiLine("GUI FANCY_WIDGET NAME Fancy value:");
    QVERIFY(unknown.isValid());
    QCOMPARE(unknown.typeCode(), int(Type::kText));
    QCOMPARE(unknown.settingsKind(), int(kTextKind));
    QCOMPARE(unknown.getName(), QString("NAME"));
    QCOMPARE(unknown.getDescription(), QString("Fancy value:"));
    QCOMPARE(unknown.getAsString(), QString("GUI FANCY_WIDGET NAME Fancy value:"));
    const auto records = Calls::entries("vexuiparamdef", "unknownGuiType");
    QCOMPARE(records.size(), 1);
    // The recorded argument is the keyword as written, although the type now reports the code of
    // TEXT.
    QCOMPARE(records[0].arguments.value(0).toString(), QString("FANCY_WIDGET"));
  }

  void defaultLines_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("macro");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("macro") << "DEFAULT_MACRO CHOICEMAC Current" << true << "CHOICEMAC"
                           << "Current";
    // The value is everything after the blank that follows the name, and inner runs of blanks are
    // kept. It is not split into tokens as a GUI line is.
    QTest::newRow("value with blanks") << "DEFAULT_VALUE TITLE A title  with blanks" << false << "TITLE"
                                       << "A title  with blanks";
    // A line without a value is valid and means an empty one. It prints with no trailing blank.
    QTest::newRow("empty value") << "DEFAULT_VALUE EMPTY" << false << "EMPTY"
                                 << "";
  }

  void defaultLines()
  {
    QFETCH(QString, line);
    QFETCH(bool, macro);
    QFETCH(QString, name);
    QFETCH(QString, value);
    guitype::DefaultLine d;
    QVERIFY(guitype::DefaultLine::parse(line, d));
    QCOMPARE(d.isMacro, macro);
    QCOMPARE(d.name, name);
    QCOMPARE(d.value, value);
    QCOMPARE(d.toString(), line);
    // parse reports through its return value that a line is not a default line. A keyword without
    // a name, as in the next check, is refused too, unlike a name without a value.
    QVERIFY(!guitype::DefaultLine::parse("GUI TEXT NAME Prompt", d));
    QVERIFY(!guitype::DefaultLine::parse("DEFAULT_VALUE", d));
  }

  void choicesFromConfig()
  {
    // The config splits at each percent sign into entries, and each entry at commas into display
    // text, value and an optional icon. Quotes are removed and <space> becomes a blank, so
    // Extra<space>Thick is shown as Extra Thick. An entry of dashes is a separator.
    const auto lookup =
        Type::fromGuiLine("GUI LOOKUP_CHOICE MODE \"Specified Attributes "
                          "Only\",SELECT%Extra<space>Thick,ExtraThick,thick.png%-----,----- Mode:")
            .choices();
    QCOMPARE(lookup.size(), 3);
    QCOMPARE(lookup[0].value.toString(), QString("SELECT"));
    QCOMPARE(lookup[0].displayText(), QString("Specified Attributes Only"));
    QCOMPARE(lookup[1].displayText(), QString("Extra Thick"));
    QCOMPARE(lookup[1].icon.value_or(QString()), QString("thick.png"));
    QVERIFY(lookup[2].isSeparator());

    const auto encoded = Type::fromGuiLine("GUI CHOICE_ENCODED C Current%Version<space>2 Version:").choices();
    QCOMPARE(encoded.size(), 2);
    // For an encoded choice the value keeps <space> while only the display text is decoded.
    // Decoding both would change the value that is stored.
    QCOMPARE(encoded[1].value.toString(), QString("Version<space>2"));
    QCOMPARE(encoded[1].displayText(), QString("Version 2"));

    // An empty config gives no choices, not one choice with an empty value. In the same way the
    // empty piece in A%B%%C adds no group member.
    QVERIFY(Type::fromGuiLine("GUI CHOICE_ENCODED C  Version:").choices().isEmpty());
    QCOMPARE(Type::fromGuiLine("GUI NAMEDGROUP G A%B%%C Title").groupMembers(), QStringList({"A", "B", "C"}));
  }

  void activeConfigRewrite()
  {
    QString config = "Auto,AUTO%Custom,CUSTOM,++OPTS_GRP+VEX_DISCLOSURE_OPEN%Other,OTHER,OTHER_GRP";
    // The config is rewritten in place. The first map renames groups in the third field of an
    // entry, the second renames values in the second field: Other,OTHER,OTHER_GRP becomes
    // Other,OTHER_2,OTHER_GRP_2, and its display text stays. The leading ++ and the
    // +VEX_DISCLOSURE_OPEN around a group name must survive.
    guitype::processActiveCfg("MODE_2", "ACTIVECHOICE_LOOKUP", config,
                              {{"OPTS_GRP", "OPTS_GRP_2"}, {"OTHER_GRP", "OTHER_GRP_2"}},
                              {{"OTHER", "OTHER_2"}});
    QCOMPARE(config,
             QString("Auto,AUTO%Custom,CUSTOM,++OPTS_GRP_2+VEX_DISCLOSURE_OPEN%Other,OTHER_2,OTHER_GRP_2"));
    QString untouched = "A%B";
    // CHOICE is not an active type, so its config is left alone even though the map holds a name
    // that occurs in it.
    guitype::processActiveCfg("X", "CHOICE", untouched, {{"A", "Z"}}, {});
    QCOMPARE(untouched, QString("A%B"));
  }

  void definitionsFromGuiTypes()
  {
    const Parameter check =
        Parameter::fromGuiType(Type::fromGuiLine("GUI CHECKBOX WORD_WRAP YES%NO Word Wrap"), QVariant("YES"));
    QCOMPARE(check.type, int(kCheckboxKind));
    QCOMPARE(std::get<CheckboxSettings>(check.settings).checkedValue.value(), QVariant("YES"));
    QCOMPARE(check.toGuiLine(false), QString("GUI CHECKBOX WORD_WRAP YES%NO Word Wrap"));
    // The value given to fromGuiType becomes a DEFAULT_VALUE line placed before the GUI line and
    // joined to it by a newline.
    QCOMPARE(check.toGuiLine(true),
             QString("DEFAULT_VALUE WORD_WRAP YES\nGUI CHECKBOX WORD_WRAP YES%NO Word Wrap"));

    const Parameter range =
        Parameter::fromGuiType(Type::fromGuiLine("GUI RANGE_SLIDER P 0%1%2%ON%INCR,0.01 Position"));
    QCOMPARE(range.settings.index(), size_t(kRangeKind));
    QCOMPARE(std::get<RangeSettings>(range.settings).step.value(), 0.01);
    QCOMPARE(std::get<RangeSettings>(range.settings).decimals.value(), 2);

    const Parameter file = Parameter::fromGuiType(
        Type::fromGuiLine("GUI FILEMUSTEXIST F Comma_Separated(*.csv)|*.csv|All_Files(*)|* File:"));
    const auto& fs = std::get<FileSettings>(file.settings);
    QVERIFY(fs.mustExist.value());
    // The filter text is read in pairs of description and patterns separated by bars, so four
    // pieces make two filters. Underscores in a description turn into blanks, because a blank
    // would have ended the config token.
    QCOMPARE(fs.filters->size(), 2);
    QCOMPARE(fs.filters->at(0).description, QString("Comma Separated(*.csv)"));
    QCOMPARE(fs.filters->at(0).patterns, QStringList{"*.csv"});

    const Parameter table =
        Parameter::fromGuiType(Type::fromGuiLine("GUI TABLE T NAME:TEXT:Name%KIND:CHOICE:Kind Rows:"));
    const auto& columns = std::get<TableSettings>(table.settings).columns;
    QCOMPARE(columns.size(), 2);
    QCOMPARE(columns[1].name, QString("KIND"));
    // Each column is written as name, type keyword and title. The keyword maps to the same kinds
    // that parameters use, so CHOICE gives a dropdown column.
    QCOMPARE(columns[1].type, int(kDropdownKind));

    const Parameter text = Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT_EDIT_OR_NUM X Value:"));
    QCOMPARE(std::get<TextSettings>(text.settings).editorType.value(), 2);
    const Parameter listbox = Parameter::fromGuiType(Type::fromGuiLine("GUI LISTBOX L a%b Pick:"));
    QCOMPARE(listbox.encoding, ParamValueEncoding::Encoded);
    QCOMPARE(listbox.choiceSettings->entries->size(), 2);

    QVERIFY(Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A Prompt:")) !=
            Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A Other:")));
    // For TEXT the extra blank is mere spacing before the prompt, since the type has no config
    // token, so both lines give equal definitions.
    QVERIFY(Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A Prompt:")) ==
            Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A  Prompt:")));
  }

  void groupsCompareAndDropDependencies()
  {
    GroupSettings group;
    group.members << Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A A:"))
                  << Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT B B:"));
    Parameter g("GRP", "Group", kGroupKind, group);
    // This constructor takes no GUI type, so it is set by hand; toGuiLine needs it below to print
    // NAMEDGROUP.
    g.guiType = Type::fromGuiLine("GUI NAMEDGROUP GRP A%B Group");
    Parameter changedChild = g;
    // The copy must own its children. If members were shared with g, this change would reach g as
    // well and the two would still be equivalent.
    std::get<GroupSettings>(changedChild.settings).members[0].parameter().prompt = "Changed:";
    QVERIFY(!changedChild.isEquivalent(g));
    QVERIFY(changedChild.equalsExcludingGroupChildren(g));

    ui::condexpr::Term onB =
        ui::condexpr::Equal{ui::condexpr::ParameterName{"B"}, ui::condexpr::Literal{"yes"}};
    g.condition = ConditionalVisibility{1, {{onB, 0}}, std::nullopt};
    // One call has three effects, checked below: member B leaves the group, the clause that tests
    // B is dropped, and the config printed for the group shrinks from A%B to A. The condition
    // itself stays, with an empty clause list.
    g.removeDependenciesOnParameter("B");
    QCOMPARE(g.groupMembers().size(), 1);
    QVERIFY(g.condition->clauses.isEmpty());
    QCOMPARE(g.toGuiLine(false), QString("GUI NAMEDGROUP GRP A Group"));

    // A holder copies like a value, also inside a group.
    ParamHolder holder(g);
    ParamHolder copy = holder;
    std::get<GroupSettings>(copy.parameter().settings).members.clear();
    // One member is left because B was removed above. Clearing the copy must not touch it.
    QCOMPARE(holder.parameter().groupMembers().size(), 1);
  }

  void conditions_data()
  {
    using namespace ui::condexpr;
    // The number is an index into the terms list in conditions, so the two lists must keep the
    // same order. A term inserted in the middle shifts the rows after it.
    QTest::addColumn<int>("which");
    QTest::addColumn<bool>("expected");
    QTest::newRow("equal") << 0 << true;
    QTest::newRow("not equal") << 1 << false;
    QTest::newRow("contains") << 2 << true;
    QTest::newRow("matches") << 3 << true;
    QTest::newRow("is set on empty") << 4 << false;
    QTest::newRow("all of") << 5 << false;
    QTest::newRow("any of") << 6 << true;
    QTest::newRow("not") << 7 << false;
    QTest::newRow("empty") << 8 << true;
    QTest::newRow("bad regex") << 9 << false;
  }

  void conditions()
  {
    using namespace ui::condexpr;
    QFETCH(int, which);
    QFETCH(bool, expected);
    const Term eq = Equal{ParameterName{"MODE"}, Literal{"ALL"}};
    // AllOf is false because its IsSet part is, while AnyOf is true through its Equal part. An
    // empty term holds, so a parameter without a condition counts as met. An invalid pattern makes
    // Matches false instead of raising an error, and it still has to survive JSON as plain text.
    // Not keeps its term behind a pointer, so equality after reading back must compare the terms
    // and not the pointers.
    const QList<Term> terms = {
        eq,
        NotEqual{ParameterName{"MODE"}, Literal{"ALL"}},
        Contains{ParameterName{"LIST"}, Literal{"roads"}},
        Matches{ParameterName{"COUNT"}, Literal{}, "[0-9]+"},
        IsSet{ParameterName{"EMPTY"}},
        AllOf{{eq, IsSet{ParameterName{"EMPTY"}}}},
        AnyOf{{IsSet{ParameterName{"EMPTY"}}, eq}},
        Not{std::make_shared<Term>(eq)},
        Empty{},
        Matches{ParameterName{"COUNT"}, Literal{}, "[unclosed"},
    };
    const QHash<QString, QString> values{{"MODE", "ALL"}, {"LIST", "rivers roads"}, {"COUNT", "42"}};
    // A name without a value gives an empty string. EMPTY is deliberately absent from the hash,
    // which is why IsSet is false for it.
    const auto valueOf = [&](const QString& n) { return values.value(n); };
    QCOMPARE(evaluate(terms[which], valueOf), expected);
    // Every term survives its JSON form.
    QCOMPARE(termFromJson(toJson(terms[which])), terms[which]);
  }

  void conditionEditing()
  {
    using namespace ui::condexpr;
    const Term t = AllOf{{Equal{ParameterName{"A"}, Literal{"1"}},
                          Not{std::make_shared<Term>(IsSet{ParameterName{"B"}})},
                          Contains{ParameterName{"C"}, ParameterName{"A"}}}};
    // A occurs in two terms but is listed once, and the names nested in Not and on the right side
    // of Contains are found too.
    QCOMPARE(referencedParameters(t), QStringList({"A", "B", "C"}));
    // Removing A also removes the Contains term, since A is its right side, and with it the only
    // use of C. Only the term on B is left. The result is a new term and t keeps all three parts.
    const Term withoutA = removeParameter(t, "A");
    QCOMPARE(referencedParameters(withoutA), QStringList({"B"}));
    QVERIFY(withoutA != t);
    // A JSON value that is no term reads as the empty term, not as an error.
    QCOMPARE(termFromJson(QJsonValue("garbage")), Term(Empty{}));
  }

  void formNamesAndJson()
  {
    Form form;
    form.title = "Settings";
    GroupSettings group;
    group.members << Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT INNER Inner:"), QVariant("x"));
    Parameter g("OUTER_GRP", "Outer", kGroupKind, group);
    g.guiType = Type::fromGuiLine("GUI DISCLOSUREGROUP OUTER_GRP INNER Outer");
    Parameter first = Parameter::fromGuiType(Type::fromGuiLine("GUI CHOICE MODE a%b Mode:"), QVariant("a"));
    first.condition =
        ConditionalVisibility{1, {{ui::condexpr::IsSet{ui::condexpr::ParameterName{"INNER"}}, 0}}, 2};
    form.parameters << first << g << Parameter::fromGuiType(Type::fromGuiLine("GUI INTEGER LAST 1%5 Last:"));
    // Names come in definition order, with a group listed before its own members.
    QCOMPARE(form.parameterNames(), QStringList({"MODE", "OUTER_GRP", "INNER", "LAST"}));
    // The search goes into groups, so INNER is found although it is not at the top level. A
    // missing name gives a null result, which must be tested before use.
    QVERIFY(form.findParameterDefinition("INNER"));
    QVERIFY(!form.findParameterDefinition("MISSING"));

    QStringList errors;
    const Form back = json::fromJsonByteArray(json::toJsonByteArray(form), errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
    QCOMPARE(back.parameterNames(), form.parameterNames());
    QCOMPARE(back.title, form.title);
    // Dereferencing is possible here because the name lists were compared above, so both forms
    // hold MODE and INNER.
    QVERIFY(back.findParameterDefinition("MODE")->isEquivalent(*form.findParameterDefinition("MODE")));
    QVERIFY(back.findParameterDefinition("INNER")->isEquivalent(*form.findParameterDefinition("INNER")));

    // Members that no GUI line carries survive too.
    Form rich;
    Parameter p = Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT RICH Rich:"), QVariant("v"));
    p.kindOverride = 3;
    p.guarded = true;
    p.yesNo = false;
    p.autoPublish = true;
    p.valueSource = ValueSource{2, "$(OTHER)"};
    p.presentationFlagA = true;
    p.presentationFlagB = true;
    p.encoding = ParamValueEncoding::PartsEncoded;
    // Some extras are set and others left empty, so the check also shows that an unset value comes
    // back unset and not as a default.
    p.extras = ExtraSettings{QStringList{"x", "y"}, true, std::nullopt, 4, std::nullopt};
    p.visibility = VisibilityProperty{2};
    p.acceptedKinds = QStringList{"1", "16"};
    p.required = true;
    p.promptNumber = 2;
    p.kind = 16;
    p.isPrivate = true;
    p.dynamicProperties.insert("note", "kept");
    p.conditionalValue =
        ConditionalValue{"d", {{ui::condexpr::IsSet{ui::condexpr::ParameterName{"A"}}, "set"}}, "else"};
    rich.parameters << p;
    const Form richBack = json::fromJsonByteArray(json::toJsonByteArray(rich), errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
    QVERIFY(richBack.parameters[0].parameter().isEquivalent(p));
    // The form never had a title, and reading must not turn this into an empty one.
    QVERIFY(!richBack.title);
    // A null title reads as absent; an unknown encoding is reported.
    const Form nullTitle = json::fromJsonByteArray(
        R"({"title": null, "parameters": [{"name": "A", "guiLine": "GUI TEXT A A:", "encoding": 9}]})",
        errors);
    QVERIFY(!nullTitle.title);
    // Exactly one problem is expected, from the encoding 9; the null title adds none.
    QCOMPARE(errors.size(), 1);
    // The list is reused, so it must be emptied first. Otherwise the error left from the encoding
    // would satisfy the last check on its own.
    errors.clear();

    // Text that is not JSON gives a form without parameters and at least one error.
    const Form broken = json::fromJsonByteArray("{not json", errors);
    QVERIFY(broken.parameters.isEmpty());
    QVERIFY(!errors.isEmpty());
  }

  void templateGroups()
  {
    const ParamHolder processing = createGroupProcessingGroup();
    QCOMPARE(processing.parameter().name, QString("GROUP_PROCESSING_GRP"));
    QCOMPARE(processing.parameter().groupMembers().size(), 2);
    QCOMPARE(createOutputAttributeNameGroup().parameter().name, QString("OUTPUT_ATTRIBUTE_NAME_GRP"));
    // Works on a copy, so the const holder keeps its own properties.
    Parameter p = processing.parameter();
    p.dynamicProperties.insert("x", 1);
    std::get<GroupSettings>(p.settings).members[0].parameter().dynamicProperties.insert("y", 2);
    // Clearing must go down into the group: one property is set on the group and one on its first
    // member, and both have to be gone.
    clearDynamicProperties(p);
    QVERIFY(p.dynamicProperties.isEmpty());
    QVERIFY(p.groupMembers()[0].parameter().dynamicProperties.isEmpty());
    // An empty optional gives an empty string instead of an access to a missing value.
    QCOMPARE(valueOrEmptyStatic(std::optional<QString>()), QString());
  }
};

// The guiless main creates a QCoreApplication, so the test runs without a display. The include
// after it brings in the moc output that a Q_OBJECT class defined in a source file needs.
QTEST_GUILESS_MAIN(TstVexUiParamDef)
#include "tst_vexuiparamdef.moc"
