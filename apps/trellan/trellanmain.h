#pragma once
// The start of the quick translation program, callable from tests.

#include <QObject>
#include <QStringList>

// The localisation context of main's own texts.
class VEXTrellan : public QObject
{
  Q_OBJECT
};

namespace vextrellan {

// The command-line arguments (program path first) as the one file text the
// window starts: "" when nothing is to be started (no arguments, the
// usage-statistics options, a test-suite run).
QString startFileText(const QStringList& arguments, bool testsuite);

int run(int argc, char** argv);

} // namespace vextrellan
