/*
 * Turns a failed internal check into a FatalError that carries the condition, function, shortened
 * source path and line.
 */
#include "ui/wksp/diff/internalcheck.h"

#include <tmk/exceptions.h>

namespace ui::wksp::diff {

// "C:\b\libs\wksp\diff\src\links.cpp" becomes "libs/wksp/diff/src/links".
QString engineSourcePath(const char* file)
{
  QString path = QString::fromUtf8(file);
  path.replace(QLatin1Char('\\'), QLatin1Char('/'));
  const int root = path.lastIndexOf(QLatin1String("libs/wksp/diff/"));
  if (root >= 0)
    path = path.mid(root);
  const int slash = path.lastIndexOf(QLatin1Char('/'));
  const int dot = path.lastIndexOf(QLatin1Char('.'));
  // A dot in a directory name must not cut the path, so only one after the last slash counts.
  if (dot > slash)
    path.truncate(dot);
  return path;
}

// Never returns normally, so code after a failed check does not run.
void failInternalCheck(const char* condition, const char* function, const char* file, int line)
{
  tmk::ex::StackFrame frame;
  frame.function = QString::fromUtf8(function);
  frame.file = engineSourcePath(file);
  frame.line = line;
  throw tmk::ex::FatalError(QStringLiteral("Internal error running translation"),
                            QStringLiteral("Assertion") + QStringLiteral(": ") +
                                QStringLiteral("Expression: ") + QString::fromUtf8(condition) +
                                QLatin1Char('\n'),
                            frame);
}

} // namespace ui::wksp::diff
