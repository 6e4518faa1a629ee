#pragma once
// Removes what earlier runs left in the temporary folder: every working
// folder whose lock no live process holds. The private channel folder of the
// running programs stays.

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
