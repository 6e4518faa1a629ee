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

class TstVexUiParamDef : public QObject {
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void guiLineRoundTrip_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("printed"); // "" = the line itself
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<int>("flags");

    const int opt = Type::kOptional;
    // Blanks before the prompt are written as one blank.
    QTest::newRow("choice encoded") << "GUI CHOICE_ENCODED CHOICEMAC Current%Version<space>2  Version:"
                                    << "GUI CHOICE_ENCODED CHOICEMAC Current%Version<space>2 Version:"
                                    << "CHOICE_ENCODED" << 7 << "CHOICEMAC" << "Current%Version<space>2" << "Version:" << 0;
    QTest::newRow("range slider") << "GUI RANGE_SLIDER ANCHOR_POSITION 0%1%2%ON%INCR,0.01 Position" << ""
                                  << "RANGE_SLIDER" << 16 << "ANCHOR_POSITION" << "0%1%2%ON%INCR,0.01" << "Position" << 0;
    QTest::newRow("named group") << "GUI NAMEDGROUP ATTRDEF_GROUP NAME%VALUE Attribute Definition" << ""
                                 << "NAMEDGROUP" << 26 << "ATTRDEF_GROUP" << "NAME%VALUE" << "Attribute Definition" << 0;
    QTest::newRow("quoted lookup")
        << "GUI LOOKUP_CHOICE MODE \"Specified Attributes Only\",SELECT%\"All Attributes\",ALL Attributes to Output" << ""
        << "LOOKUP_CHOICE" << 8 << "MODE" << "\"Specified Attributes Only\",SELECT%\"All Attributes\",ALL"
        << "Attributes to Output" << 0;
    QTest::newRow("lookup with icons")
        << "GUI LOOKUP_CHOICE PEN_WIDTH Normal,Normal,link_normal.png%Thick,Thick,link_thick.png%Extra<space>Thick,ExtraThick,link_extrathick.png Width:"
        << "" << "LOOKUP_CHOICE" << 8 << "PEN_WIDTH"
        << "Normal,Normal,link_normal.png%Thick,Thick,link_thick.png%Extra<space>Thick,ExtraThick,link_extrathick.png"
        << "Width:" << 0;
    QTest::newRow("disclosure group") << "GUI DISCLOSUREGROUP COORD_SYS_GRP COORDSYS Coordinate System" << ""
                                      << "DISCLOSUREGROUP" << 28 << "COORD_SYS_GRP" << "COORDSYS" << "Coordinate System" << 0;
    QTest::newRow("file must exist") << "GUI OPTIONAL FILEMUSTEXIST VEX_TOPIC_MESSAGE All_Files(*)|* Topic:" << ""
                                     << "FILEMUSTEXIST" << 22 << "VEX_TOPIC_MESSAGE" << "All_Files(*)|*" << "Topic:" << opt;
    QTest::newRow("flags as written") << "GUI NO_EDIT OPTIONAL STRING PLACEHOLDER PlaceHolder" << ""
                                      << "STRING" << 2 << "PLACEHOLDER" << "" << "PlaceHolder" << (opt | Type::kNoEdit);
    QTest::newRow("message") << "GUI MESSAGE Selected Template is 'Run Only'.<br>" << ""
                             << "MESSAGE" << 23 << "" << "" << "Selected Template is 'Run Only'.<br>" << 0;
    QTest::newRow("checkbox") << "GUI CHECKBOX WORD_WRAP YES%NO Word Wrap" << ""
                              << "CHECKBOX" << 13 << "WORD_WRAP" << "YES%NO" << "Word Wrap" << 0;
    QTest::newRow("empty config token") << "GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:" << ""
                                        << "LISTBOX_DYNAMIC" << 12 << "FEATURE_TYPES" << "" << "Feature Types to Read:" << opt;
    QTest::newRow("quoted empty config") << "GUI NAMEDGROUP BOOKMARK_GRP \"\" Bookmark" << ""
                                         << "NAMEDGROUP" << 26 << "BOOKMARK_GRP" << "" << "Bookmark" << 0;
    QTest::newRow("ends after name") << "GUI LISTBOX_DYNAMIC FEATURE_TYPES" << ""
                                     << "LISTBOX_DYNAMIC" << 12 << "FEATURE_TYPES" << "" << "" << 0;
    QTest::newRow("group without name") << "GUI GROUP A%B Options" << "" << "GROUP" << 25 << "" << "A%B" << "Options" << 0;
    QTest::newRow("literal") << "GUI LITERAL STRING LIT Literal:" << "" << "STRING" << 2 << "LIT" << "" << "Literal:" << int(Type::kLiteral);
    QTest::newRow("password") << "GUI PASSWORD PWD x Password:" << "" << "PASSWORD" << 4 << "PWD" << "x" << "Password:" << 0;
    QTest::newRow("table") << "GUI TABLE COLS NAME:TEXT:Name%KIND:CHOICE:Kind Columns:" << ""
                           << "TABLE" << 36 << "COLS" << "NAME:TEXT:Name%KIND:CHOICE:Kind" << "Columns:" << 0;
    QTest::newRow("tree") << "GUI TREE TREE_PARM Pick <b>one</b>:" << "" << "TREE" << 37 << "TREE_PARM" << "" << "Pick <b>one</b>:" << 0;
    QTest::newRow("integer") << "GUI INTEGER COUNT 1%10 Count:" << "" << "INTEGER" << 17 << "COUNT" << "1%10" << "Count:" << 0;
    QTest::newRow("active choice")
        << "GUI ACTIVECHOICE_LOOKUP MODE Auto,AUTO%Custom,CUSTOM,++OPTS_GRP+VEX_DISCLOSURE_OPEN Mode:" << ""
        << "ACTIVECHOICE_LOOKUP" << 10 << "MODE" << "Auto,AUTO%Custom,CUSTOM,++OPTS_GRP+VEX_DISCLOSURE_OPEN" << "Mode:" << 0;
    QTest::newRow("private helper") << "GUI PRIVATE TEXT __HIDDEN Hidden" << "" << "TEXT" << 1 << "__HIDDEN" << "" << "Hidden" << int(Type::kPrivate);
    QTest::newRow("named connection") << "GUI OPTIONAL NAMED_CONNECTION CONN  Connection:" << ""
                                      << "NAMED_CONNECTION" << 35 << "CONN" << "" << "Connection:" << opt;
  }

  void guiLineRoundTrip() {
    QFETCH(QString, line);
    QFETCH(QString, printed);
    QFETCH(QString, type);
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(QString, config);
    QFETCH(QString, prompt);
    QFETCH(int, flags);

    const Type t = Type::fromGuiLine(line, true);
    QVERIFY(t.isValid());
    QCOMPARE(t.getType(), type);
    QCOMPARE(t.typeCode(), code);
    QCOMPARE(t.getName(), name);
    QCOMPARE(t.getConfigToken(), config);
    QCOMPARE(t.getDescription(), prompt);
    QCOMPARE(int(t.flags()), flags);
    const QString expected = printed.isEmpty() ? line : printed;
    QCOMPARE(t.getAsString(), expected);
    // The printed line is a fixed point.
    const Type again = Type::fromGuiLine(t.getAsString(), true);
    QCOMPARE(again, t);
    QCOMPARE(again.getAsString(), expected);
    QCOMPARE(Calls::count("vexuiparamdef", "unknownGuiType"), 0);
  }

  void editedTypePrintsItsNewText() {
    Type t = Type::fromGuiLine("GUI OPTIONAL LISTBOX_DYNAMIC FEATURE_TYPES  Feature Types to Read:");
    t.setName("READ_TYPES");
    t.setConfigToken("roads%rivers");
    QCOMPARE(t.getAsString(), QString("GUI OPTIONAL LISTBOX_DYNAMIC READ_TYPES roads%rivers Feature Types to Read:"));
    t.setType("LISTBOX");
    QCOMPARE(t.typeCode(), 11);
    const Type built("CHOICE", Type::kOptional | Type::kPrivate, "MODE", "A%B", "Mode:", false);
    QCOMPARE(built.getAsString(), QString("GUI OPTIONAL PRIVATE CHOICE MODE A%B Mode:"));
    const Type empty;
    QVERIFY(empty.isEmpty());
    QVERIFY(empty.valueIsEncoded());
    QCOMPARE(empty.typeCode(), 0);
    QCOMPARE(empty.getAsString(), QString());
  }

  void malformedLines_data() {
    QTest::addColumn<QString>("line");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("comment") << "# GUI TEXT NAME Prompt";
    QTest::newRow("keyword only") << "GUI";
    QTest::newRow("flags only") << "GUI OPTIONAL NO_EDIT";
    QTest::newRow("no name") << "GUI TEXT";
    QTest::newRow("unbalanced quote") << "GUI LOOKUP_CHOICE MODE \"All,ALL Prompt";
    QTest::newRow("quoted name") << "GUI TEXT \"NA ME\" Prompt";
    QTest::newRow("default line") << "DEFAULT_VALUE NAME 1";
    QTest::newRow("no keyword") << "TEXT NAME Prompt";
  }

  void malformedLines() {
    QFETCH(QString, line);
    const Type t = Type::fromGuiLine(line, true);
    QVERIFY(!t.isValid());
    QVERIFY(t.isEmpty());
    QCOMPARE(t.getAsString(), QString());
  }

  void keywordOptionalAndUnknownTypes() {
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
    QCOMPARE(records[0].arguments.value(0).toString(), QString("FANCY_WIDGET"));
  }

  void defaultLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("macro");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("macro") << "DEFAULT_MACRO CHOICEMAC Current" << true << "CHOICEMAC" << "Current";
    QTest::newRow("value with blanks") << "DEFAULT_VALUE TITLE A title  with blanks" << false << "TITLE" << "A title  with blanks";
    QTest::newRow("empty value") << "DEFAULT_VALUE EMPTY" << false << "EMPTY" << "";
  }

  void defaultLines() {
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
    QVERIFY(!guitype::DefaultLine::parse("GUI TEXT NAME Prompt", d));
    QVERIFY(!guitype::DefaultLine::parse("DEFAULT_VALUE", d));
  }

  void choicesFromConfig() {
    const auto lookup = Type::fromGuiLine(
        "GUI LOOKUP_CHOICE MODE \"Specified Attributes Only\",SELECT%Extra<space>Thick,ExtraThick,thick.png%-----,----- Mode:")
                            .choices();
    QCOMPARE(lookup.size(), 3);
    QCOMPARE(lookup[0].value.toString(), QString("SELECT"));
    QCOMPARE(lookup[0].displayText(), QString("Specified Attributes Only"));
    QCOMPARE(lookup[1].displayText(), QString("Extra Thick"));
    QCOMPARE(lookup[1].icon.value_or(QString()), QString("thick.png"));
    QVERIFY(lookup[2].isSeparator());

    const auto encoded = Type::fromGuiLine("GUI CHOICE_ENCODED C Current%Version<space>2 Version:").choices();
    QCOMPARE(encoded.size(), 2);
    QCOMPARE(encoded[1].value.toString(), QString("Version<space>2"));
    QCOMPARE(encoded[1].displayText(), QString("Version 2"));

    QVERIFY(Type::fromGuiLine("GUI CHOICE_ENCODED C  Version:").choices().isEmpty());
    QCOMPARE(Type::fromGuiLine("GUI NAMEDGROUP G A%B%%C Title").groupMembers(), QStringList({"A", "B", "C"}));
  }

  void activeConfigRewrite() {
    QString config = "Auto,AUTO%Custom,CUSTOM,++OPTS_GRP+VEX_DISCLOSURE_OPEN%Other,OTHER,OTHER_GRP";
    guitype::processActiveCfg("MODE_2", "ACTIVECHOICE_LOOKUP", config,
                              {{"OPTS_GRP", "OPTS_GRP_2"}, {"OTHER_GRP", "OTHER_GRP_2"}}, {{"OTHER", "OTHER_2"}});
    QCOMPARE(config, QString("Auto,AUTO%Custom,CUSTOM,++OPTS_GRP_2+VEX_DISCLOSURE_OPEN%Other,OTHER_2,OTHER_GRP_2"));
    QString untouched = "A%B";
    guitype::processActiveCfg("X", "CHOICE", untouched, {{"A", "Z"}}, {});
    QCOMPARE(untouched, QString("A%B"));
  }

  void definitionsFromGuiTypes() {
    const Parameter check = Parameter::fromGuiType(Type::fromGuiLine("GUI CHECKBOX WORD_WRAP YES%NO Word Wrap"),
                                                   QVariant("YES"));
    QCOMPARE(check.type, int(kCheckboxKind));
    QCOMPARE(std::get<CheckboxSettings>(check.settings).checkedValue.value(), QVariant("YES"));
    QCOMPARE(check.toGuiLine(false), QString("GUI CHECKBOX WORD_WRAP YES%NO Word Wrap"));
    QCOMPARE(check.toGuiLine(true), QString("DEFAULT_VALUE WORD_WRAP YES\nGUI CHECKBOX WORD_WRAP YES%NO Word Wrap"));

    const Parameter range = Parameter::fromGuiType(Type::fromGuiLine("GUI RANGE_SLIDER P 0%1%2%ON%INCR,0.01 Position"));
    QCOMPARE(range.settings.index(), size_t(kRangeKind));
    QCOMPARE(std::get<RangeSettings>(range.settings).step.value(), 0.01);
    QCOMPARE(std::get<RangeSettings>(range.settings).decimals.value(), 2);

    const Parameter file = Parameter::fromGuiType(
        Type::fromGuiLine("GUI FILEMUSTEXIST F Comma_Separated(*.csv)|*.csv|All_Files(*)|* File:"));
    const auto& fs = std::get<FileSettings>(file.settings);
    QVERIFY(fs.mustExist.value());
    QCOMPARE(fs.filters->size(), 2);
    QCOMPARE(fs.filters->at(0).description, QString("Comma Separated(*.csv)"));
    QCOMPARE(fs.filters->at(0).patterns, QStringList{"*.csv"});

    const Parameter table = Parameter::fromGuiType(Type::fromGuiLine("GUI TABLE T NAME:TEXT:Name%KIND:CHOICE:Kind Rows:"));
    const auto& columns = std::get<TableSettings>(table.settings).columns;
    QCOMPARE(columns.size(), 2);
    QCOMPARE(columns[1].name, QString("KIND"));
    QCOMPARE(columns[1].type, int(kDropdownKind));

    const Parameter text = Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT_EDIT_OR_NUM X Value:"));
    QCOMPARE(std::get<TextSettings>(text.settings).editorType.value(), 2);
    const Parameter listbox = Parameter::fromGuiType(Type::fromGuiLine("GUI LISTBOX L a%b Pick:"));
    QCOMPARE(listbox.encoding, ParamValueEncoding::Encoded);
    QCOMPARE(listbox.choiceSettings->entries->size(), 2);

    QVERIFY(Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A Prompt:")) !=
            Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A Other:")));
    QVERIFY(Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A Prompt:")) ==
            Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A  Prompt:")));
  }

  void groupsCompareAndDropDependencies() {
    GroupSettings group;
    group.members << Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT A A:"))
                  << Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT B B:"));
    Parameter g("GRP", "Group", kGroupKind, group);
    g.guiType = Type::fromGuiLine("GUI NAMEDGROUP GRP A%B Group");
    Parameter changedChild = g;
    std::get<GroupSettings>(changedChild.settings).members[0].parameter().prompt = "Changed:";
    QVERIFY(!changedChild.isEquivalent(g));
    QVERIFY(changedChild.equalsExcludingGroupChildren(g));

    ui::condexpr::Term onB = ui::condexpr::Equal{ui::condexpr::ParameterName{"B"}, ui::condexpr::Literal{"yes"}};
    g.condition = ConditionalVisibility{1, {{onB, 0}}, std::nullopt};
    g.removeDependenciesOnParameter("B");
    QCOMPARE(g.groupMembers().size(), 1);
    QVERIFY(g.condition->clauses.isEmpty());
    QCOMPARE(g.toGuiLine(false), QString("GUI NAMEDGROUP GRP A Group"));

    // A holder copies like a value, also inside a group.
    ParamHolder holder(g);
    ParamHolder copy = holder;
    std::get<GroupSettings>(copy.parameter().settings).members.clear();
    QCOMPARE(holder.parameter().groupMembers().size(), 1);
  }

  void conditions_data() {
    using namespace ui::condexpr;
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

  void conditions() {
    using namespace ui::condexpr;
    QFETCH(int, which);
    QFETCH(bool, expected);
    const Term eq = Equal{ParameterName{"MODE"}, Literal{"ALL"}};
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
    const auto valueOf = [&](const QString& n) { return values.value(n); };
    QCOMPARE(evaluate(terms[which], valueOf), expected);
    // Every term survives its JSON form.
    QCOMPARE(termFromJson(toJson(terms[which])), terms[which]);
  }

  void conditionEditing() {
    using namespace ui::condexpr;
    const Term t = AllOf{{Equal{ParameterName{"A"}, Literal{"1"}}, Not{std::make_shared<Term>(IsSet{ParameterName{"B"}})},
                          Contains{ParameterName{"C"}, ParameterName{"A"}}}};
    QCOMPARE(referencedParameters(t), QStringList({"A", "B", "C"}));
    const Term withoutA = removeParameter(t, "A");
    QCOMPARE(referencedParameters(withoutA), QStringList({"B"}));
    QVERIFY(withoutA != t);
    QCOMPARE(termFromJson(QJsonValue("garbage")), Term(Empty{}));
  }

  void formNamesAndJson() {
    Form form;
    form.title = "Settings";
    GroupSettings group;
    group.members << Parameter::fromGuiType(Type::fromGuiLine("GUI TEXT INNER Inner:"), QVariant("x"));
    Parameter g("OUTER_GRP", "Outer", kGroupKind, group);
    g.guiType = Type::fromGuiLine("GUI DISCLOSUREGROUP OUTER_GRP INNER Outer");
    Parameter first = Parameter::fromGuiType(Type::fromGuiLine("GUI CHOICE MODE a%b Mode:"), QVariant("a"));
    first.condition = ConditionalVisibility{1, {{ui::condexpr::IsSet{ui::condexpr::ParameterName{"INNER"}}, 0}}, 2};
    form.parameters << first << g << Parameter::fromGuiType(Type::fromGuiLine("GUI INTEGER LAST 1%5 Last:"));
    QCOMPARE(form.parameterNames(), QStringList({"MODE", "OUTER_GRP", "INNER", "LAST"}));
    QVERIFY(form.findParameterDefinition("INNER"));
    QVERIFY(!form.findParameterDefinition("MISSING"));

    QStringList errors;
    const Form back = json::fromJsonByteArray(json::toJsonByteArray(form), errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join("; ")));
    QCOMPARE(back.parameterNames(), form.parameterNames());
    QCOMPARE(back.title, form.title);
    QVERIFY(back.findParameterDefinition("MODE")->isEquivalent(*form.findParameterDefinition("MODE")));
    QVERIFY(back.findParameterDefinition("INNER")->isEquivalent(*form.findParameterDefinition("INNER")));

    const Form broken = json::fromJsonByteArray("{not json", errors);
    QVERIFY(broken.parameters.isEmpty());
    QVERIFY(!errors.isEmpty());
  }

  void templateGroups() {
    const ParamHolder processing = createGroupProcessingGroup();
    QCOMPARE(processing.parameter().name, QString("GROUP_PROCESSING_GRP"));
    QCOMPARE(processing.parameter().groupMembers().size(), 2);
    QCOMPARE(createOutputAttributeNameGroup().parameter().name, QString("OUTPUT_ATTRIBUTE_NAME_GRP"));
    Parameter p = processing.parameter();
    p.dynamicProperties.insert("x", 1);
    std::get<GroupSettings>(p.settings).members[0].parameter().dynamicProperties.insert("y", 2);
    clearDynamicProperties(p);
    QVERIFY(p.dynamicProperties.isEmpty());
    QVERIFY(p.groupMembers()[0].parameter().dynamicProperties.isEmpty());
    QCOMPARE(valueOrEmptyStatic(std::optional<QString>()), QString());
  }
};

QTEST_GUILESS_MAIN(TstVexUiParamDef)
#include "tst_vexuiparamdef.moc"
