#pragma once
// Removes what earlier translation runs left in the temporary folder: run
// folders no live engine holds, and the runs' parameter and control files
// while no run is going on.

#include "qvexext/qvexaction.h"

class PurgeTempFilesAction : public QVEXAction
{
  Q_OBJECT
public:
  explicit PurgeTempFilesAction(QObject* parent);

  // The folders removed; also what execute() does.
  static QStringList purge(const QString& folder);

public slots:
  void execute();

signals:
  void executed();
};
