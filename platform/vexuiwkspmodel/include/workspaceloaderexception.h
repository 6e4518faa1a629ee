#pragma once
// Thrown by value by the application's control-file reader; caught by the
// model's loader, which turns it into a failed load with `message`.

#include <QString>

class WorkspaceLoaderException
{
public:
  WorkspaceLoaderException(const QString& message = {}, bool firstFlag = false, bool secondFlag = false)
      : message(message), firstFlag(firstFlag), secondFlag(secondFlag)
  {}

  QString message;
  bool firstFlag;
  bool secondFlag;
};
