/*
 * Turns the argument list into flags, name and value pairs and paths in one pass, and builds the
 * list for a running viewer alongside. Each call starts from a fresh object, so nothing of an
 * earlier call remains.
 */
#include "qvexargumentinterpreter.h"

#include <QDir>
#include <QObject>

int QVEXArgumentInterpreter::interpret(const QStringList& arguments, bool withProgram)
{
  *this = QVEXArgumentInterpreter();
  const QStringList args = withProgram ? arguments.mid(1) : arguments;
  bool optionsDone = false;
  for (int i = 0; i < args.size(); ++i) {
    const QString& a = args.at(i);
    // A running viewer has a folder of its own: the paths it is handed are
    // made absolute against this process's folder, where they were typed.
    const bool isPath = optionsDone || a == QLatin1String("-") || !a.startsWith(QLatin1Char('-'));
    // Options go on unchanged; a path "a.csv" typed in /data is handed on as "/data/a.csv".
    forward_ << (isPath && !a.isEmpty() && QDir::isRelativePath(a) ? QDir::current().absoluteFilePath(a) : a);
    if (!optionsDone && a == QLatin1String("--")) {
      // From here on everything is a path, even "-x.csv".
      optionsDone = true;
    } else if (!optionsDone && a == QLatin1String("--single-application")) {
      reuse_ = true;
    } else if (!optionsDone && a == QLatin1String("--no-source-prompt")) {
      sourcePrompt_ = false;
    } else if (!optionsDone && a == QLatin1String("--delete-on-close")) {
      deleteOnClose_ = true;
    } else if (!optionsDone && a == QLatin1String("-p")) {
      const QString pair = args.value(i + 1);
      const int eq = int(pair.indexOf(QLatin1Char('=')));
      // "a=b=c" gives the name a and the value "b=c"; "a" (eq is -1) and "=5" (eq is 0) are
      // refused.
      if (i + 1 >= args.size() || eq <= 0) {
        error_ = QObject::tr("The option -p needs a parameter as <name>=<value>");
        return 1;
      }
      parameters_.append({pair.left(eq), pair.mid(eq + 1)});
      forward_ << pair;
      // The pair is used up, so the loop must not take it for a path.
      ++i;
    } else if (!optionsDone && a.startsWith(QLatin1Char('-')) && a.size() > 1) {
      error_ = QObject::tr("Unknown option '%1'").arg(a);
      return 1;
    } else {
      paths_.append(a);
    }
  }
  return 0;
}

QStringList QVEXArgumentInterpreter::parameterList() const
{
  QStringList out;
  for (const auto& p : parameters_)
    out << p.first << p.second;
  return out;
}
