#pragma once
// Reads and writes viewspaces in the ".vjv" form:
// {"vexviewspace": 1, "workingDirectory": ..., "cleanUp": bool,
//  "views": [{"datasets": [{"format", "dataset", "parameters": [...]}]}]}.

#include "qvexviewspace.h"

#include <QObject>
#include <QUrl>

class QVEXJsonViewspaceSaver : public QObject
{
  Q_OBJECT
public:
  explicit QVEXJsonViewspaceSaver(QObject* parent = nullptr) : QObject(parent) {}
  // Writes through a save file, so a failed write leaves no half file; false
  // when the URL is not a local file or the file cannot be written.
  bool saveToFile(const QUrl& url, const QVEXViewspace& viewspace);
  QString errorString() const { return error_; }
  // False (with error) when the file is missing or not a viewspace.
  static bool loadFromFile(const QString& path, QVEXViewspace& out, QString* error = nullptr);

private:
  QString error_;
};
