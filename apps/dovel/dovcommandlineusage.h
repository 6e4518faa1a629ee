#pragma once
// What `vexdovel --help` prints: the file argument and the options the
// program reads, each with what it does. Asked for before the application
// starts, so that it needs no display.

#include <QString>
#include <QStringList>

class DovCommandLineUsage
{
public:
  // Whether the arguments (the program first) ask for the usage:
  // "-h", "-?", "-help" or "--help", in any case.
  static bool isAsked(const QStringList& arguments);
  static QString text();
};
