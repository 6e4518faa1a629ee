#pragma once
// Starts a sibling program of the install folder, or any program, detached
// and without a shell. While platform::seams::Launcher records, nothing is
// started: the launch is recorded and reported as started.

#include <QString>
#include <QStringList>

// Program kinds of RunVEXCommand.
enum VEXProgramKind
{
  kVEXAuthoringProgram = 0,
  kVEXInspectionProgram = 1,
  // The transformer design program, for definitions opened for design.
  kVEXDesignProgram = 2
};

// Kind 0 starts <install>/vexdovel, kind 1 <install>/vexlookrin, kind 2
// <install>/vexmendrel; false when
// the program is missing or could not be started.
bool RunVEXCommand(int kind, const QStringList& arguments);

// The same for any program (looked up in PATH when given without a folder).
bool RunCommandline(const QString& program, const QStringList& arguments);

// The path RunVEXCommand starts for a kind ("" for an unknown kind).
QString VEXCommandProgramPath(int kind);
