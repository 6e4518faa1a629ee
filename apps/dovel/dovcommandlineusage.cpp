/*
 * Recognises a request for help among the raw arguments and builds the help text as one string.
 * The options sit in a local table of key, value placeholder and meaning, which text() turns into
 * aligned lines below a fixed heading. The two functions share no state and do not depend on each
 * other, so they can be called in either order.
 */
#include "dovcommandlineusage.h"

#include "dovconstcommandline.h"

#include <QCoreApplication>

namespace {

// The class is no QObject and inherits no tr(), so this one supplies the class name as translation
// context. It works without an application object and returns the source text when no translator
// is installed.
QString tr(const char* text) { return QCoreApplication::translate("DovCommandLineUsage", text); }

} // namespace

bool DovCommandLineUsage::isAsked(const QStringList& arguments)
{
  // Index 0 is the program itself; with no further arguments the loop does not run and the answer
  // is false.
  for (int i = 1; i < arguments.size(); ++i) {
    // Lowered so that "-H" and "--HELP" match the literals below. The whole argument is compared,
    // so "-helpme" does not count.
    const QString key = arguments.at(i).toLower();
    if (key == QLatin1String("-h") || key == QLatin1String("-?") || key == QLatin1String("-help") ||
        key == QLatin1String("--help") || key == QLatin1String("--h"))
      return true;
  }
  return false;
}

QString DovCommandLineUsage::text()
{
  using namespace dovconst;
  struct Option
  {
    // Held without dashes: the loop below puts one in front and lowers the case.
    QString key;
    // Empty for a switch that takes no value; its line then shows the key alone.
    QString value;
    QString meaning;
  };
  const QList<Option> options{
      {kCmdLineCompare, tr("<first>"), tr("compare the workspace <first> with the file argument")},
      {kCmdLineCompareTitle1, tr("<title>"), tr("title shown for the first compared workspace")},
      {kCmdLineCompareTitle2, tr("<title>"), tr("title shown for the second compared workspace")},
      {kCmdLineCompareBase, tr("<base>"), tr("base workspace of a three-way comparison")},
      {kCmdLineCompareBaseTitle, tr("<title>"), tr("title shown for the base workspace")},
      {kCmdLineMergeTarget, tr("<file>"), tr("merge target of a three-way comparison")},
      {kCmdLineTitleOverride, tr("<title>"), tr("title of the main window in place of the workspace's name")},
      {kCmdLineVexVersion, tr("<n>"), tr("open the file at this version")},
      {kCmdLineOpenTemp, QString(), tr("the file is a temporary copy: deleted once read, opened as unsaved")},
      {kCmdLineForceOpen, QString(),
       tr("open a package or custom transformer file instead of installing it")},
      {kCmdLineDontQueryOnInstall, QString(), tr("install without asking first")},
      {kCmdLineNewEtlTool, QString(), tr("make the file a new ETL tool")},
      {kCmdLineEditingEtlTool, QString(), tr("the file being edited is an ETL tool")},
      {kCmdLineOpenAsVds, tr("<name>"), tr("open the file as a custom format definition")},
      {kCmdLineConvertToVds, QString(),
       tr("convert the file into a custom format (with -%1 and -%2)")
           .arg(kCmdLineVdsFormatName, kCmdLineVdsDescription)},
      {kCmdLineVdsFormatName, tr("<name>"), tr("name of the converted custom format")},
      {kCmdLineVdsDescription, tr("<text>"), tr("description of the converted custom format")},
      {kCmdLineConvertToVxt, QString(),
       tr("convert the custom transformer -%1 of the file into a custom transformer file")
           .arg(kCmdLineVxtSubdoc)},
      {kCmdLineVxtSubdoc, tr("<name>"), tr("the custom transformer to convert")},
      {kCmdLineVxtTransformerName, tr("<name>"), tr("name of the converted transformer")},
      {kCmdLineVxtCategory, tr("<text>"), tr("its category")},
      {kCmdLineVxtInsertMode, tr("<mode>"), tr("its insert mode")},
      {kCmdLineVxtLocation, tr("<folder>"), tr("its location")},
      {kCmdLineVxtEnableBlockedLooping, QString(), tr("enable blocked looping in it")},
      {kCmdLineVxtOpenExported, QString(), tr("stay open after the conversion")},
      {kCmdLineGuiPassthru, tr("<text>"),
       tr("generate a workspace from this text instead of opening a file")},
      {kCmdLineVexTemp, tr("<folder>"), tr("folder for the engine's temporary files")},
      {kCmdLineExitcodeDumpfile, tr("<file>"), tr("write the exit code into this file")},
      {kCmdLineImmediateShutdown, QString(), tr("quit as soon as the program is idle")},
  };
  // An empty string becomes a blank line once the list is joined.
  QStringList lines{tr("Usage: vexdovel [options] [file]"),
                    QString(),
                    tr("Opens the workspace, template, control file or package [file] in VEX Dovel."),
                    tr("Options are typed after one or two dashes, in any case; a value follows its option."),
                    QString(),
                    tr("Options:")};
  for (const Option& option : options) {
    QString left = QStringLiteral("  -") + option.key.toLower();
    if (!option.value.isEmpty())
      left += QLatin1Char(' ') + option.value;
    // Padding never cuts: a left part longer than 38 characters pushes its own meaning to the
    // right, with the space still between them. A ten-letter key with " <n>" makes 3 + 10 + 4 = 17
    // characters and gets 21 of padding.
    lines << left.leftJustified(38) + QLatin1Char(' ') + option.meaning;
  }
  // Written out by hand because it names two spellings, while a table entry holds one key; the
  // width must stay the same as in the loop.
  lines << QStringLiteral("  -h, --help").leftJustified(38) + QLatin1Char(' ') +
               tr("print this text and quit");
  // join() puts line breaks only between the lines, so the last one is added here.
  return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}
