/*
 * Starts programs detached, either one of three from the install folder or any named one. Both
 * functions offer a LaunchRecord to the Launcher first and start a process only when it is not
 * intercepted.
 */
#include "runvexcommand.h"

#include "seams/folders.h"
#include "seams/launcher.h"

#include <QFileInfo>
#include <QProcess>

QString VEXCommandProgramPath(int kind)
{
  switch (kind) {
  case kVEXAuthoringProgram:
    // Joined without a separator, so installFolder() has to end with one.
    return platform::seams::Folders::installFolder() + "vexdovel";
  case kVEXInspectionProgram:
    return platform::seams::Folders::installFolder() + "vexlookrin";
  case kVEXDesignProgram:
    return platform::seams::Folders::installFolder() + "vexmendrel";
  default:
    return {};
  }
}

bool RunVEXCommand(int kind, const QStringList& arguments)
{
  const QString program = VEXCommandProgramPath(kind);
  if (program.isEmpty())
    return false;
  platform::seams::LaunchRecord launch;
  launch.via = QStringLiteral("RunVEXCommand");
  launch.programKind = kind;
  launch.program = program;
  launch.arguments = arguments;
  // Comes before the file check, so an intercepted launch answers true even when the program is
  // not installed.
  if (platform::seams::Launcher::intercept(launch))
    return true;
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable())
    return false;
  return QProcess::startDetached(program, arguments);
}

bool RunCommandline(const QString& program, const QStringList& arguments)
{
  if (program.isEmpty())
    return false;
  platform::seams::LaunchRecord launch;
  launch.via = QStringLiteral("RunCommandline");
  launch.program = program;
  launch.arguments = arguments;
  if (platform::seams::Launcher::intercept(launch))
    return true;
  // No file check here, since a bare name still has to be found through PATH.
  return QProcess::startDetached(program, arguments);
}
