// Install mode in process: the custom transformer and custom format
// decisions, driven through DovApp::run as the program runs them, with every
// box scripted and the conflict dialog clicked as a user would; and the
// file routines the installations share.

#include "commandlineinstaller.h"
#include "dovapp.h"
#include "filereplacement.h"
#include "foundfiles.h"
#include "qvexresourceconflictdlg.h"

#include "dovplatform.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "transformermgr.h"
#include "ui/xform/def/vxtfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

using platform::seams::DialogAnswer;
using platform::seams::DialogRecord;
using platform::seams::DialogScript;
using platform::seams::Folders;
namespace xf = ui::xform::def;

namespace {

// QStringLiteral accepts only a string literal, so the macro has to expand to a quoted one.
// Tool.vxt in this folder is the model for the generated transformers and the base of the damaged
// ones.
const QString kData = QStringLiteral(VEX_INSTALL_TEST_DATA);

// A file that cannot be opened and an empty file both give an empty array, so comparing the result
// with non-empty bytes also proves that the file exists.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns false when the file cannot be opened or fewer bytes are accepted than given. The result
// of mkpath is not looked at, because a folder that could not be made shows up as a failed open.
bool writeAll(const QString& path, const QByteArray& data)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

// Writes a custom transformer file named `name` with the versions given as
// "1:a 2:b" (number and version text), newest first, from the data file's
// first version.
void writeTool(const QString& path, const QString& name, const QString& versions)
{
  // QVERIFY2 expands to a plain return when it fails, so this helper has to stay void; the failure
  // is recorded, but only this function is left, not the calling test.
  xf::VxtFile tool;
  QStringList errors;
  QVERIFY2(xf::readVxtFile(kData + "/Tool.vxt", tool, errors), qPrintable(errors.join("\n")));
  // The model supplies whatever a version holds besides its number, text and macros, so generated
  // files differ only in what the tests control.
  const xf::VxtVersion model = tool.versions.first();
  tool.name = name;
  // The name stands in three places: the tool's own name, the TITLE header and the macro names
  // below. All three are set here because renaming has to change all three.
  tool.header.insert("TITLE", name);
  tool.versions.clear();
  // The text lists versions oldest first while the file keeps them newest first, hence the
  // reversal: "1:a 2:b" is stored as 2:b, then 1:a. An empty text gives no versions at all.
  QStringList items = versions.split(' ', Qt::SkipEmptyParts);
  std::reverse(items.begin(), items.end());
  for (const QString& item : items) {
    xf::VxtVersion v = model;
    // For "2:b" the number is 2 and the text is "b". The text is the rest after the first colon,
    // so it may hold colons itself but no space, since spaces separate the versions.
    v.number = item.section(':', 0, 0).toInt();
    v.text = item.section(':', 1);
    // The macro name starts with the tool's name, as in Tool_WORKSPACE_NAME with the value Tool,
    // which gives the renaming test a third spot to check.
    v.macros = {{name + "_WORKSPACE_NAME", name}};
    tool.versions << v;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QString error;
  QVERIFY2(xf::writeVxtFile(path, tool, &error), qPrintable(error));
}

// "file=name 1:a 2:b" for every file of the folder, by file name.
QStringList describeTools(const QString& folder)
{
  QStringList out;
  // Hidden files are included so that a leftover with a dot name shows as an extra entry. Sorting
  // by name fixes the order the expected lists must follow: "Tool.vxt" comes before "Tool_2.vxt"
  // because '.' sorts before '_'. A folder that does not exist gives an empty list.
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& file : names) {
    xf::VxtFile tool;
    QStringList errors;
    // The result and the errors are not examined: a file that cannot be parsed still gets its
    // line, so it cannot go unnoticed in a comparison or an emptiness check.
    xf::readVxtFile(folder + "/" + file, tool, errors);
    QStringList versions;
    // Walking backwards undoes the reversal made by writeTool, so a file reads back in the
    // notation it was written from.
    for (auto it = tool.versions.crbegin(); it != tool.versions.crend(); ++it)
      versions << QString::number(it->number) + ":" + it->text;
    out << file + "=" + (QStringList{tool.name} + versions).join(' ');
  }
  return out;
}

// The kinds used here are "transformers", "formats" and "packages". The path is asked for on each
// call instead of being kept, so it follows whatever folder is set up for the current test.
QString userFolder(const QString& kind) { return Folders::userResourceFolder() + "/" + kind; }

// A short description of each record: kind, then the title for dialogs and
// the first text for boxes; every record must be parented to the install
// progress dialog.
QStringList describeRecords()
{
  QStringList out;
  for (const DialogRecord& r : DialogScript::records()) {
    // A wrong parent adds a line of its own before the record's normal line, so the comparison
    // with the expected list fails and shows the parent found.
    if (r.parentObjectName != QLatin1String("InstallProgressDialog"))
      out << "wrong parent: " + r.parentObjectName;
    if (r.kind == QLatin1String("dialog"))
      out << "dialog: " + r.title;
    else if (r.kind == QLatin1String("installwarning"))
      out << "installwarning: " + r.extra.value("name").toString();
    else
      out << r.kind + ": " + r.texts.value(0);
  }
  return out;
}

// Queues the answers: "warning:yes", "warning:no", "box", "overwrite",
// "rename:<name>", "rename" (the proposed name) and "cancel"; the conflict
// dialog is shown and clicked.
void queueAnswers(const QStringList& answers)
{
  // Answers are queued in list order, so they must stand in the order in which the program opens
  // its boxes.
  for (const QString& answer : answers) {
    if (answer.startsWith("warning:")) {
      // Only the exact text "warning:yes" accepts; whatever else follows "warning:" declines.
      DialogScript::push("installwarning", answer == "warning:yes");
    } else if (answer == "box") {
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    } else {
      DialogAnswer a;
      a.kind = "dialog";
      // The answer is captured by value because the callback runs later, during runInstallMode,
      // when a list passed as a temporary is already gone. Capturing it by reference would leave
      // it dangling.
      a.callback = [answer](QObject* object) -> QVariant {
        auto* dialog = qobject_cast<QVEXResourceConflictDlg*>(object);
        if (!dialog)
          return 0;
        dialog->show();
        // The simulated clicks and keys need a window that is really on screen. If it does not
        // appear in time, the callback gives up with 0 and clicks nothing.
        if (!QTest::qWaitForWindowExposed(dialog))
          return 0;
        if (answer == "cancel") {
          QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
          // Cancel and OK hand back the same empty QVariant, so the different outcomes the rows
          // expect come from the button clicked and not from the returned value.
          return QVariant();
        }
        // Overwrite and a typed name are only choices; the OK click after these branches confirms
        // them. A plain "rename" enters neither branch and accepts the dialog as it opened, which
        // gives "Tool_2" in the rename-only row.
        if (answer == "overwrite") {
          QTest::mouseClick(dialog->overwriteButton(), Qt::LeftButton);
        } else if (answer.startsWith("rename:")) {
          // The field opens with a proposed name, so it is selected and deleted first; otherwise
          // the typed name would be mixed with it.
          dialog->nameField()->selectAll();
          QTest::keyClick(dialog->nameField(), Qt::Key_Backspace);
          QTest::keyClicks(dialog->nameField(), answer.section(':', 1));
        }
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        return QVariant();
      };
      DialogScript::push(a);
    }
  }
}

// Starts the program in install mode for `file` and runs it to its end.
int runInstallMode(const QString& file, bool query)
{
  // The application object lives for this call only, so each run goes through a complete start and
  // end. The negative results for a failed start differ from the 0 and 1 that the tests expect, so
  // the two cannot be confused.
  DovApp app;
  QStringList args{"vexdovel", file};
  // The switch drops the install warning only. The closing message box still appears, so a run
  // with query false needs a "box" answer all the same.
  if (!query)
    args << "-DONT_QUERY_ON_INSTALL";
  // The arguments are parsed before init() so that startup already knows it is in install mode,
  // which the main window check below relies on.
  app.commandLineInfo().parse(args);
  if (!app.init())
    return -1;
  if (DovApp::mainWindow())
    return -2; // install mode never builds the main window
  return app.run();
}

} // namespace

// Qt Test runs each private slot as a test, once per row when a slot of the same name ending in
// _data supplies rows, with init() before and cleanup() after each row. The helpers at the end are
// private but not slots, so they are not run as tests.
class TestInstall : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    // The manager is shared by the whole process and outlives each DovApp. Without unloading it,
    // transformers loaded for one row would still count as installed in the next, whose folders
    // hold other files.
    TransformerMgr::getTransformerMgr()->unload();
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // --- custom transformers ------------------------------------------------

  void customTransformerDecisions_data()
  {
    // Column names and types must match the QFETCH lines of the test exactly, and each row must
    // stream its values in this order.
    QTest::addColumn<QStringList>("installed"); // "file=name versions"
    QTest::addColumn<QString>("file");          // "file=name versions"
    QTest::addColumn<bool>("query");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("expectedRecords");
    QTest::addColumn<QStringList>("expectedFolder");
    QTest::addColumn<int>("exitCode");

    // The %1 is filled with the name the resource ends up with, so after a rename it is the new
    // name and not the one in the source file.
    const QString done = "messagebox: Successfully installed '%1'.";
    QTest::newRow("nothing installed")
        << QStringList{} << "Tool.vxt=Tool 1:a 2:b" << true << QStringList{"warning:yes", "box"}
        << QStringList{"installwarning: Tool", done.arg("Tool")} << QStringList{"Tool.vxt=Tool 1:a 2:b"} << 0;
    QTest::newRow("nothing installed, not asked")
        << QStringList{} << "Tool.vxt=Tool 1:a" << false << QStringList{"box"}
        << QStringList{done.arg("Tool")} << QStringList{"Tool.vxt=Tool 1:a"} << 0;
    // Declining is a normal end and not an error: nothing is copied, no closing box appears and
    // the exit code is 0.
    QTest::newRow("nothing installed, warning declined")
        << QStringList{} << "Tool.vxt=Tool 1:a" << true << QStringList{"warning:no"}
        << QStringList{"installwarning: Tool"} << QStringList{} << 0;
    // Identical versions need neither a warning nor a conflict dialog, even with query on; one box
    // reports that there is nothing to do.
    QTest::newRow("same versions") << QStringList{"Tool.vxt=Tool 1:a 2:b"} << "Tool.vxt=Tool 1:a 2:b" << true
                                   << QStringList{"box"}
                                   << QStringList{"messagebox: The transformer 'Tool' is already installed."}
                                   << QStringList{"Tool.vxt=Tool 1:a 2:b"} << 0;
    // The versions in the file, 1 and 2, are both installed with the same text, so the file adds
    // nothing. The installed copy has to keep its version 4.
    QTest::newRow("file holds fewer identical versions")
        << QStringList{"Tool.vxt=Tool 1:a 2:b 4:d"} << "Tool.vxt=Tool 1:a 2:b" << true << QStringList{"box"}
        << QStringList{"messagebox: The transformer 'Tool' is already installed."}
        << QStringList{"Tool.vxt=Tool 1:a 2:b 4:d"} << 0;
    // Version 2 differs only in the case of its text, "b" against "B", which must count as a
    // different version and lead to the conflict dialog.
    QTest::newRow("different text, overwrite")
        << QStringList{"Tool.vxt=Tool 1:a 2:b"} << "Tool.vxt=Tool 1:a 2:B" << true
        << QStringList{"overwrite", "box"}
        << QStringList{"dialog: Overwrite Custom Transformer", done.arg("Tool")}
        << QStringList{"Tool.vxt=Tool 1:a 2:B"} << 0;
    QTest::newRow("different text, rename")
        << QStringList{"Tool.vxt=Tool 1:a 2:b"} << "Tool.vxt=Tool 1:a 2:B" << true
        << QStringList{"rename:Better", "box"}
        << QStringList{"dialog: Overwrite Custom Transformer", done.arg("Better")}
        << QStringList{"Better.vxt=Better 1:a 2:B", "Tool.vxt=Tool 1:a 2:b"} << 0;
    QTest::newRow("different text, cancelled")
        << QStringList{"Tool.vxt=Tool 1:a 2:b"} << "Tool.vxt=Tool 1:a 2:B" << true << QStringList{"cancel"}
        << QStringList{"dialog: Overwrite Custom Transformer"} << QStringList{"Tool.vxt=Tool 1:a 2:b"} << 0;
    // Version 2 differs and version 4 exists only in the installed file, so overwriting would lose
    // version 4. The dialog then carries the Rename title, and its proposal is "Tool_2" because
    // "Tool" is taken.
    QTest::newRow("installed version missing from the file: rename only")
        << QStringList{"Tool.vxt=Tool 1:a 2:b 4:d"} << "Tool.vxt=Tool 1:a 2:B" << true
        << QStringList{"rename", "box"}
        << QStringList{"dialog: Rename Custom Transformer", done.arg("Tool_2")}
        << QStringList{"Tool.vxt=Tool 1:a 2:b 4:d", "Tool_2.vxt=Tool_2 1:a 2:B"} << 0;
    // The namesake is found by the name inside, not by its file name.
    QTest::newRow("newer file replaces every namesake")
        << QStringList{"Old.vxt=Tool 1:a 2:b", "Other.vxt=Other 1:x"} << "Tool.vxt=Tool 1:a 2:b 3:c" << true
        << QStringList{"warning:yes", "box"} << QStringList{"installwarning: Tool", done.arg("Tool")}
        << QStringList{"Other.vxt=Other 1:x", "Tool.vxt=Tool 1:a 2:b 3:c"} << 0;
    // The installed Tool.vxt holds a transformer named Other, so there is no namesake to replace
    // and the file must stay. The new one keeps the name Tool inside and only its file becomes
    // Tool_2.vxt.
    QTest::newRow("file name taken by another transformer")
        << QStringList{"Tool.vxt=Other 1:x"} << "Tool.vxt=Tool 1:a" << false << QStringList{"box"}
        << QStringList{done.arg("Tool")} << QStringList{"Tool.vxt=Other 1:x", "Tool_2.vxt=Tool 1:a"} << 0;
    // A built-in name is refused before any question: query is on, yet no install warning is
    // expected, and the exit code is 1 because nothing could be installed.
    QTest::newRow("clash with a built-in transformer")
        << QStringList{} << "Creator.vxt=Creator 1:a" << true << QStringList{"box"}
        << QStringList{"messagebox: A transformer named 'Creator' is already installed, and "
                       "cannot be overwritten."}
        << QStringList{} << 1;
  }
  void customTransformerDecisions()
  {
    QFETCH(QStringList, installed);
    QFETCH(QString, file);
    QFETCH(bool, query);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expectedRecords);
    QFETCH(QStringList, expectedFolder);
    QFETCH(int, exitCode);

    const QString folder = userFolder("transformers");
    // An entry such as "Tool.vxt=Tool 1:a 2:b" is split at '=' into the file name and the rest,
    // and the rest at its first space into the name "Tool" and the versions "1:a 2:b".
    for (const QString& entry : installed)
      writeTool(folder + "/" + entry.section('=', 0, 0), entry.section('=', 1).section(' ', 0, 0),
                entry.section('=', 1).section(' ', 1));
    // The source lies outside the resource folders, so it is not itself found as an installed
    // transformer.
    const QString source = Folders::tempFolder() + "/downloads/" + file.section('=', 0, 0);
    writeTool(source, file.section('=', 1).section(' ', 0, 0), file.section('=', 1).section(' ', 1));
    // The answers have to be queued before the run, because the boxes open inside it and nothing
    // can be added until it returns.
    queueAnswers(answers);

    QCOMPARE(runInstallMode(source, query), exitCode);
    QCOMPARE(describeRecords(), expectedRecords);
    QCOMPARE(describeTools(folder), expectedFolder);
    // Installing copies the file; the user's download must still be there whatever was decided.
    QVERIFY(QFile::exists(source));
  }

  // Renaming rewrites the name lines of the copy and nothing else.
  void renamedTransformerKeepsItsOtherBytes()
  {
    const QString folder = userFolder("transformers");
    writeTool(folder + "/Tool.vxt", "Tool", "1:a 2:b");
    const QString source = Folders::tempFolder() + "/Tool.vxt";
    // Version 2 has another text than the installed one, which is what brings up the conflict
    // dialog where the new name is typed.
    writeTool(source, "Tool", "1:a 2:changed");
    queueAnswers({"rename:Renamed", "box"});
    QCOMPARE(runInstallMode(source, true), 0);

    // The expected bytes are built from the source with three replacements, each applied to every
    // occurrence, so the macros of both versions are covered. Comparing whole files catches any
    // other changed byte, line ends included.
    QByteArray expected = readAll(source);
    expected.replace("# TRANSFORMER_BEGIN Tool", "# TRANSFORMER_BEGIN Renamed");
    expected.replace("#! TITLE=\"Tool\"", "#! TITLE=\"Renamed\"");
    expected.replace("Tool_WORKSPACE_NAME", "Renamed_WORKSPACE_NAME");
    QCOMPARE(readAll(folder + "/Renamed.vxt"), expected);
  }

  // A damaged or hostile file of any installable kind is refused with its
  // reason in one error box naming the file, before any question; nothing
  // is installed and install mode ends with 1.
  void damagedFilesAreRefusedWithTheirReason_data()
  {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reasonPart");

    const QByteArray tool = readAll(kData + "/Tool.vxt");
    // The expected message uses the base name of the file, "Damaged", even in rows whose content
    // says Tool: a file that was refused is not named by what it claims inside.
    const QString vxtFailed = "Installation of transformer 'Damaged' failed.";
    QByteArray notXml = tool;
    // Each variant is a copy of the good file with one kind of damage, so the expected reason can
    // only come from that damage. The replacement touches every version in the file.
    notXml.replace("<WORKSPACE ", "<WORKSPACE <<");
    QByteArray otherRoot = tool;
    otherRoot.replace("<WORKSPACE ", "<CLIP ").replace("</WORKSPACE>", "</CLIP>");
    QByteArray cutWorkspace = tool;
    cutWorkspace.replace("</WORKSPACE>", "");
    QByteArray hostileName = tool;
    hostileName.replace("# TRANSFORMER_BEGIN Tool", "# TRANSFORMER_BEGIN ../evil");
    QTest::newRow("vxt empty") << "Damaged.vxt" << QByteArray() << vxtFailed
                               << "is not a custom transformer file";
    QTest::newRow("vxt truncated") << "Damaged.vxt" << tool.left(tool.size() / 2) << vxtFailed
                                   << "is not closed";
    QTest::newRow("vxt a workspace file")
        << "Damaged.vxt" << QByteArray("VXW0001\n<WORKSPACE/>\n") << vxtFailed << "the first line must be";
    QTest::newRow("vxt without a name line")
        << "Damaged.vxt" << QByteArray("#! VXT 1\n#! TITLE=\"Nameless\"\nMACRO Other_WORKSPACE_NAME Other\n")
        << vxtFailed << "TRANSFORMER_BEGIN";
    // The length is given explicitly because the data contains a zero byte, where a plain C string
    // would end.
    QTest::newRow("vxt binary") << "Damaged.vxt" << QByteArray("\x89PNG\r\n\x1a\n\0\xff", 10) << vxtFailed
                                << "UTF-8";
    QTest::newRow("vxt workspace not XML") << "Damaged.vxt" << notXml << vxtFailed << "not well-formed XML";
    QTest::newRow("vxt workspace of another root")
        << "Damaged.vxt" << otherRoot << vxtFailed << "root element is CLIP";
    QTest::newRow("vxt workspace cut off")
        << "Damaged.vxt" << cutWorkspace << vxtFailed << "not well-formed XML";
    QTest::newRow("vxt name leaving the folder")
        << "Damaged.vxt" << hostileName << vxtFailed << "\"../evil\", which cannot be a file name";

    // Format names appear in upper case, so damaged.vds is reported as 'DAMAGED', whereas a
    // transformer keeps the case of its file name.
    const QString vdsFailed = "Installation of custom format 'DAMAGED' failed.";
    QTest::newRow("vds empty") << "damaged.vds" << QByteArray() << vdsFailed << "holds no workspace";
    QTest::newRow("vds without first line")
        << "damaged.vds" << QByteArray("<WORKSPACE TYPE=\"1\"/>\n") << vdsFailed << "VXW0001";
    QTest::newRow("vds not XML") << "damaged.vds" << QByteArray("VXW0001\n<WORKSPACE TYPE=\"1\"") << vdsFailed
                                 << "not well-formed XML";
    QTest::newRow("vds of another root")
        << "damaged.vds" << QByteArray("VXW0001\n<CLIP/>\n") << vdsFailed << "root element is CLIP";

    const QString vpkgFailed = "The package could not be installed.";
    QTest::newRow("vpkg empty") << "damaged.vpkg" << QByteArray() << vpkgFailed
                                << "is not a readable package";
    QTest::newRow("vpkg not an archive")
        << "damaged.vpkg" << QByteArray("PK\x03\x04") << vpkgFailed << "is not a readable package";
  }
  void damagedFilesAreRefusedWithTheirReason()
  {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QString, reasonPart);
    const QString source = Folders::tempFolder() + "/downloads/" + file;
    QVERIFY(writeAll(source, bytes));
    // Only one answer is queued although query is on, because the refusal has to come before the
    // install warning.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    QCOMPARE(runInstallMode(source, true), 1);

    const QList<DialogRecord> records = DialogScript::records();
    // The count is checked first, since QCOMPARE leaves the test on a mismatch and first() must
    // not be called on an empty list.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().extra.value("icon").toInt(), int(QMessageBox::Critical));
    QCOMPARE(records.first().texts.value(0), message);
    // The first text is the general message and the second the reason. The reason must show the
    // path with the platform's own separators, hence the conversion in the next check.
    const QString reason = records.first().texts.value(1);
    QVERIFY2(reason.contains(QDir::toNativeSeparators(source)), qPrintable(reason));
    QVERIFY2(reason.contains(reasonPart), qPrintable(reason));
    QCOMPARE(readAll(source), bytes);
    // describeTools gives one line per file whether or not it parses, so it serves to show that
    // the formats and packages folders are empty too.
    for (const char* kind : {"transformers", "formats", "packages"})
      QVERIFY2(describeTools(userFolder(kind)).isEmpty(), kind);
  }

  // A plain installation replaces the namesakes of every resource folder.
  void namesakesInEveryResourceFolderAreReplaced()
  {
    const QString extra = Folders::tempFolder() + "/extra";
    qputenv("VEX_STANDIN_EXTRA_RESOURCES", extra.toUtf8());
    // The file is called Shared.vxt but holds a transformer named Tool, so it is a namesake only
    // by its content.
    writeTool(extra + "/transformers/Shared.vxt", "Tool", "1:a");
    writeTool(userFolder("transformers") + "/Tool.vxt", "Tool", "1:a 2:b");
    const QString source = Folders::tempFolder() + "/Tool.vxt";
    writeTool(source, "Tool", "1:a 2:b 3:c");
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    // The exit code is kept and compared after the variable is unset. A failing QCOMPARE returns
    // at once, which would otherwise leave the extra folder in place for the tests that follow.
    const int exitCode = runInstallMode(source, false);
    qunsetenv("VEX_STANDIN_EXTRA_RESOURCES");
    QCOMPARE(exitCode, 0);
    QCOMPARE(describeTools(extra + "/transformers"), QStringList{});
    QCOMPARE(describeTools(userFolder("transformers")), QStringList{"Tool.vxt=Tool 1:a 2:b 3:c"});
  }

  // Installing over namesakes never leaves the user without either copy.
  void failedReplacementKeepsTheInstalledFiles()
  {
    const QString folder = userFolder("transformers");
    // A namesake that cannot be moved aside: its backup name would be longer
    // than a file name may be.
    const QString longName = QString(251, 'x') + ".vxt";
    // 251 characters plus the 4 of ".vxt" make 255, the usual limit for one file name: the file
    // itself can be created, but a name with anything added cannot.
    writeTool(folder + "/" + longName, "Tool", "1:a 2:b");
    writeTool(folder + "/Tool.vxt", "Tool", "1:a");
    // Taken once both namesakes exist. Tool.vxt can be moved aside while the long one cannot, so
    // an equal listing afterwards shows that whatever had been moved was put back.
    const QString before = describeTools(folder).join('\n');
    const QString source = Folders::tempFolder() + "/Tool.vxt";
    writeTool(source, "Tool", "1:a 2:b 3:c");
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    QCOMPARE(runInstallMode(source, false), 1);
    QCOMPARE(describeRecords(), QStringList{"messagebox: Installation of transformer 'Tool' failed."});
    QCOMPARE(describeTools(folder).join('\n'), before);
  }

  void unreadableTransformerFileFails()
  {
    // A folder named like a transformer file cannot be copied.
    const QString source = Folders::tempFolder() + "/Broken.vxt";
    QVERIFY(QDir().mkpath(source));
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    QCOMPARE(runInstallMode(source, false), 1);
    QCOMPARE(describeRecords(), QStringList{"messagebox: Installation of transformer 'Broken' failed."});
    QVERIFY(describeTools(userFolder("transformers")).isEmpty());
  }

  // --- custom formats -----------------------------------------------------

  void customFormatDecisions_data()
  {
    QTest::addColumn<QStringList>("installed"); // user formats: "file=FORMAT 1 name line"
    QTest::addColumn<QString>("file");          // the file to install, "file=name line"
    QTest::addColumn<bool>("query");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("expectedRecords");
    QTest::addColumn<QStringList>("expectedFolder"); // "file=first name line"
    QTest::addColumn<int>("exitCode");

    const QString done = "messagebox: Successfully installed '%1'.";
    QTest::newRow("new format") << QStringList{} << "highways.vds=HIGHWAYS" << true
                                << QStringList{"warning:yes", "box"}
                                << QStringList{"installwarning: HIGHWAYS", done.arg("HIGHWAYS")}
                                << QStringList{"highways.vds=HIGHWAYS"} << 0;
    QTest::newRow("new format, declined")
        << QStringList{} << "highways.vds=HIGHWAYS" << true << QStringList{"warning:no"}
        << QStringList{"installwarning: HIGHWAYS"} << QStringList{} << 0;
    // The format is called MY, the part before the first dot in upper case, while the installed
    // file keeps its whole name, my.roads.vds.
    QTest::newRow("name up to the first dot")
        << QStringList{} << "my.roads.vds=MY" << false << QStringList{"box"} << QStringList{done.arg("MY")}
        << QStringList{"my.roads.vds=MY"} << 0;
    QTest::newRow("overwrite") << QStringList{"streets.vds=STREETS old"} << "streets.vds=STREETS new" << true
                               << QStringList{"overwrite", "box"}
                               << QStringList{"dialog: Overwrite Custom Format", done.arg("STREETS")}
                               << QStringList{"streets.vds=STREETS new"} << 0;
    // The file spells its name "Streets" but the session knows it as STREETS, so the name lines
    // have to be matched without regard to case to become "Avenues". The installed format stays as
    // it was.
    QTest::newRow("rename to a free name")
        << QStringList{"streets.vds=STREETS old"} << "streets.vds=Streets new" << true
        << QStringList{"rename:Avenues", "box"}
        << QStringList{"dialog: Overwrite Custom Format", done.arg("Avenues")}
        << QStringList{"Avenues.vds=Avenues new", "streets.vds=STREETS old"} << 0;
    QTest::newRow("conflict cancelled")
        << QStringList{"streets.vds=STREETS old"} << "streets.vds=STREETS new" << true
        << QStringList{"cancel"} << QStringList{"dialog: Overwrite Custom Format"}
        << QStringList{"streets.vds=STREETS old"} << 0;
    // As with transformers, a built-in name is refused without a warning, and the exit code is 1.
    QTest::newRow("built-in refused")
        << QStringList{} << "csv.vds=CSV" << true << QStringList{"box"}
        << QStringList{"messagebox: A format named 'CSV' is already installed, and cannot be "
                       "overwritten."}
        << QStringList{} << 1;
  }
  void customFormatDecisions()
  {
    QFETCH(QStringList, installed);
    QFETCH(QString, file);
    QFETCH(bool, query);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, expectedRecords);
    QFETCH(QStringList, expectedFolder);
    QFETCH(int, exitCode);

    const QString folder = userFolder("formats");
    for (const QString& entry : installed)
      QVERIFY(writeAll(folder + "/" + entry.section('=', 0, 0), formatText(entry.section('=', 1))));
    const QString source = Folders::tempFolder() + "/downloads/" + file.section('=', 0, 0);
    QVERIFY(writeAll(source, formatText(file.section('=', 1))));
    queueAnswers(answers);

    QCOMPARE(runInstallMode(source, query), exitCode);
    QCOMPARE(describeRecords(), expectedRecords);
    QCOMPARE(describeFormats(folder), expectedFolder);
  }

  // The file the session already has, however it is named, is "already
  // installed" and is never copied onto itself.
  void sameFormatFileIsAlreadyInstalled_data()
  {
    QTest::addColumn<QString>("how");
    QTest::newRow("as listed") << "absolute";
    QTest::newRow("relative path") << "relative";
    QTest::newRow("through a link") << "link";
  }
  void sameFormatFileIsAlreadyInstalled()
  {
    QFETCH(QString, how);
    const QString folder = userFolder("formats");
    const QString installed = folder + "/streets.vds";
    const QByteArray text = formatText("STREETS one");
    QVERIFY(writeAll(installed, text));
    QString path = installed;
    if (how == "relative") {
      // The result depends on the working directory, which must stay unchanged until the run has
      // resolved the path.
      path = QDir::current().relativeFilePath(installed);
    } else if (how == "link") {
      // The link has the same file name as its target, so it stands for the same format name; only
      // following it shows that it is the installed file and not a conflicting one.
      path = Folders::tempFolder() + "/elsewhere/streets.vds";
      QDir().mkpath(QFileInfo(path).absolutePath());
      QVERIFY(QFile::link(installed, path));
    }
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    QCOMPARE(runInstallMode(path, true), 0);
    QCOMPARE(describeRecords(), QStringList{"messagebox: The custom format 'STREETS' is already installed."});
    // Copying a file onto itself could empty it, so the content is compared as well as the
    // message.
    QCOMPARE(readAll(installed), text);
  }

  // The proposed and typed names of a format conflict ignore case, as the
  // session's format names do.
  void formatRenameRefusesATakenNameInAnotherCase()
  {
    QVERIFY(writeAll(userFolder("formats") + "/streets.vds", formatText("STREETS old")));
    const QString source = Folders::tempFolder() + "/streets.vds";
    QVERIFY(writeAll(source, formatText("STREETS new")));
    // Both flags start with the value that fails the checks at the end, so the test also fails if
    // the callback is never run.
    bool okWhileTaken = true;
    bool okWhenFree = false;
    DialogAnswer a;
    a.kind = "dialog";
    // The flags are captured by reference, which works because the run ends inside this function.
    // They are checked outside the callback because QVERIFY returns without a value, which a
    // lambda returning QVariant does not allow.
    a.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QVEXResourceConflictDlg*>(object);
      dialog->nameField()->clear();
      // The built-in format is CSV, so lower-case "csv" must disable OK. Adding "2" makes "csv2",
      // a free name, and OK must come back.
      QTest::keyClicks(dialog->nameField(), "csv");
      okWhileTaken = dialog->okButton()->isEnabled();
      QTest::keyClicks(dialog->nameField(), "2");
      okWhenFree = dialog->okButton()->isEnabled();
      // No button is clicked; returning 0 ends the dialog without accepting it, so the run ends
      // with 0 as a cancelled conflict does.
      return 0;
    };
    DialogScript::push(a);
    QCOMPARE(runInstallMode(source, true), 0);
    QVERIFY(!okWhileTaken);
    QVERIFY(okWhenFree);
  }

  void transformerListIsRejected()
  {
    const QString list = Folders::tempFolder() + "/tools.vxtlist";
    QVERIFY(writeAll(list, "Tool.vxt\n"));
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    QCOMPARE(runInstallMode(list, true), 1);
    QCOMPARE(describeRecords(), QStringList{"messagebox: VXT list is no longer supported."});
  }

  // --- shared file routines -----------------------------------------------

  void copyReplacingText_data()
  {
    QTest::addColumn<QByteArray>("input");
    // The list is flat: text to find, its replacement, next text to find, and so on.
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("odd last element ignored")
        << QByteArray("xAx\nA") << QStringList{"A", "B", "C"} << false << QByteArray("xBx\nB");
    // The pairs are applied one after the other to the same text: "AA" becomes "BB" by the first
    // pair and "CC" by the second.
    QTest::newRow("later pairs see earlier results")
        << QByteArray("AA\n") << QStringList{"A", "B", "B", "C"} << false << QByteArray("CC\n");
    QTest::newRow("case-sensitive by default")
        << QByteArray("a A\n") << QStringList{"A", "B"} << false << QByteArray("a B\n");
    QTest::newRow("ignoring case") << QByteArray("# FORMAT 1 Roads\r\n# format 1 ROADS\r\n")
                                   << QStringList{"# FORMAT 1 ROADS", "# FORMAT 1 Mine"} << true
                                   << QByteArray("# FORMAT 1 Mine\r\n# FORMAT 1 Mine\r\n");
    // CR LF, a lone CR and a lone LF each count as a line end and are copied as found. The last
    // line has none and must not gain one.
    QTest::newRow("line ends kept, no final one added")
        << QByteArray("A\r\nA\rA\n\nA") << QStringList{"A", "BB"} << false
        << QByteArray("BB\r\nBB\rBB\n\nBB");
    // The bytes e9 and ff are not valid UTF-8 here. Decoding and encoding the text as UTF-8 would
    // replace them, so the replacement has to leave such bytes alone.
    QTest::newRow("bytes that are not UTF-8 kept")
        << QByteArray("caf\xe9 A \xff\n") << QStringList{"A", "B"} << false << QByteArray("caf\xe9 B \xff\n");
    QTest::newRow("no match across lines")
        << QByteArray("A\nB\n") << QStringList{"A\nB", "X"} << false << QByteArray("A\nB\n");
  }
  void copyReplacingText()
  {
    QFETCH(QByteArray, input);
    QFETCH(QStringList, pairs);
    QFETCH(bool, ignoreCase);
    QFETCH(QByteArray, expected);
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("in"), input));
    QVERIFY(CommandLineInstaller::copyReplacingText(dir.filePath("in"), dir.filePath("out"), pairs,
                                                    ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive));
    QCOMPARE(readAll(dir.filePath("out")), expected);
  }

  void copyReplacingTextReportsFailures()
  {
    QTemporaryDir dir;
    QVERIFY(
        !CommandLineInstaller::copyReplacingText(dir.filePath("missing"), dir.filePath("out"), {"A", "B"}));
    // When the source cannot be read, no empty destination may be left behind, since it would look
    // like an installed file.
    QVERIFY(!QFile::exists(dir.filePath("out")));
    QVERIFY(writeAll(dir.filePath("in"), "A\n"));
    // The destination's folder is a file: nothing can be written there.
    QVERIFY(writeAll(dir.filePath("blocker"), "x"));
    QVERIFY(!CommandLineInstaller::copyReplacingText(dir.filePath("in"), dir.filePath("blocker/out"),
                                                     {"A", "B"}));
  }

  void uniqueFileNames()
  {
    QTemporaryDir dir;
    const QString d = dir.path();
    // The result comes back as a cleaned path, so the double slash turns into a single one even
    // when the name is free.
    QCOMPARE(uniqueFileName(d + "//a.vds"), d + "/a.vds");
    QVERIFY(writeAll(d + "/a.vds", "x"));
    QVERIFY(writeAll(d + "/a_2.vds", "x"));
    // Numbering starts at 2 and skips names in use: a.vds and a_2.vds exist, so the result is
    // a_3.vds.
    QCOMPARE(uniqueFileName(d + "/a.vds"), d + "/a_3.vds");
    QVERIFY(writeAll(d + "/a.b.vds", "x"));
    // The number goes after the part before the first dot and only the last suffix is kept, so
    // a.b.vds continues as a_2.vds, which is taken, and then a_3.vds.
    QCOMPARE(uniqueFileName(d + "/a.b.vds"), d + "/a_3.vds");
    // A folder takes a name as much as a file does.
    QVERIFY(QDir().mkpath(d + "/c.vxt"));
    QCOMPARE(uniqueFileName(d + "/c.vxt"), d + "/c_2.vxt");
  }

  void foundFilesComeInNameOrderIgnoringCase()
  {
    QTemporaryDir dir;
    for (const char* name : {"b.vxt", "A.vxt", "a2.vxt", "notes.txt"})
      QVERIFY(writeAll(dir.filePath(name), "x"));
    // A default-constructed pattern matches every name, so notes.txt is found as well.
    const FoundFiles all = findMatchingFiles(VEXDirectory(dir.path()), tmk::ex::URegex());
    QStringList names;
    for (const FoundFile& entry : all)
      names << entry.name().toQString();
    // "A.vxt" comes before "a2.vxt" because, with case ignored, the first difference is '.'
    // against '2', and '.' sorts first.
    QCOMPARE(names, (QStringList{"A.vxt", "a2.vxt", "b.vxt", "notes.txt"}));
    // An entry holds only its name until file() is first called. That call creates the file object
    // and later ones return the same object, as the equal addresses show; the last entry stays
    // without one.
    QVERIFY(!all.entries().front().hasFile());
    const VEXFile* first = &all.entries().front().file();
    QCOMPARE(first, &all.entries().front().file());
    QCOMPARE(first->path(), QDir::cleanPath(dir.filePath("A.vxt")));
    QVERIFY(!all.entries().back().hasFile());

    const FoundFiles none = findMatchingFiles(VEXDirectory(dir.path()), tmk::ex::URegex("*.vds"));
    QVERIFY(none.empty());
    // A search without matches still remembers the folder it looked in.
    QCOMPARE(none.folder().path(), VEXDirectory(dir.path()).path());
  }

  void fileReplacementRestoresOnFailure()
  {
    QTemporaryDir dir;
    QVERIFY(writeAll(dir.filePath("new.vxt"), "new"));
    QVERIFY(writeAll(dir.filePath("dest/old.vxt"), "old"));
    // The copy cannot be made: the wanted folder is a file.
    QVERIFY(writeAll(dir.filePath("file"), "x"));
    // The old file is listed for replacement while the new one goes to a place that cannot exist,
    // so the install fails and must leave the old file with its content.
    FileReplacement failing(dir.filePath("new.vxt"), {dir.filePath("dest/old.vxt")});
    QVERIFY(!failing.install(dir.filePath("file/new.vxt")));
    QVERIFY(!failing.errorString().isEmpty());
    QCOMPARE(readAll(dir.filePath("dest/old.vxt")), QByteArray("old"));

    // The old file is listed twice and is also the destination. The duplicate must not count as a
    // file that cannot be moved aside, and the new copy must take the name just freed.
    FileReplacement replacement(dir.filePath("new.vxt"),
                                {dir.filePath("dest/old.vxt"), dir.filePath("dest/old.vxt")});
    QVERIFY(replacement.install(dir.filePath("dest/old.vxt")));
    QCOMPARE(replacement.installedPath(), QDir::cleanPath(dir.filePath("dest/old.vxt")));
    QCOMPARE(readAll(dir.filePath("dest/old.vxt")), QByteArray("new"));
    // Hidden files are listed too, so a backup left behind after a successful install would show
    // up here.
    QCOMPARE(QDir(dir.filePath("dest")).entryList(QDir::Files | QDir::Hidden), QStringList{"old.vxt"});
  }

private:
  // A small custom format definition: "NAME rest" gives the two name lines.
  static QByteArray formatText(const QString& item)
  {
    // "STREETS old" gives the name STREETS for both name lines and "old" for the NOTE attribute,
    // which tells two files of the same format name apart.
    const QString name = item.section(' ', 0, 0);
    const QString rest = item.section(' ', 1);
    return QString("VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<!-- # FORMAT 1 %1 -->\n<!-- MACRO WORKSPACE_NAME %1 -->\n"
                   "<WORKSPACE TYPE=\"1\" NOTE=\"%2\"/>\n")
        .arg(name, rest)
        .toUtf8();
  }
  // "file=NAME rest" from the name lines of every file of the folder.
  static QStringList describeFormats(const QString& folder)
  {
    QStringList out;
    for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
      const QString text = QString::fromUtf8(readAll(folder + "/" + file));
      const QString name = text.section("# FORMAT 1 ", 1).section(' ', 0, 0);
      // A macro name that differs from the format name is added as " macro:" and its value, so a
      // rename that changed only one of the two lines fails the comparison.
      const QString macro = text.section("MACRO WORKSPACE_NAME ", 1).section(' ', 0, 0);
      const QString rest = text.section("NOTE=\"", 1).section('"', 0, 0);
      out << file + "=" + name + (macro == name ? QString() : " macro:" + macro) +
                 (rest.isEmpty() ? QString() : " " + rest);
    }
    return out;
  }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included after it for the slots to be found.
QTEST_MAIN(TestInstall)
#include "test_install.moc"
