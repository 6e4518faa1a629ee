#pragma once
// Installs a package file (".vpkg", an archive holding "package.json" and
// the files it lists) into the user resource folder: transformers into
// <user>/transformers/, formats into <user>/formats/, the record and help into
// <user>/packages/<name>/. Nothing is written unless the whole package is
// sound; a package that needs a newer build (or gives no valid one), lacks a
// listed file, lists a file twice, names a file outside itself, carries
// unsafe entry paths or would replace a file another package installed is
// refused. A file of the user's own and a downgrade are replaced only when
// the user agrees.

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

class QVEXPackageInstaller
{
public:
  // True when installed; `nameOrError` gets the package name, or the reason
  // on failure. With `interactive` the outcome is shown in a message box
  // parented to `parent` (an error on failure, an information on success);
  // without it nothing is shown and every question is answered no. Reloads
  // the package manager, and the transformer catalogue when it is loaded,
  // after an installation.
  static bool install(const QString& path, QString& nameOrError, bool interactive, QWidget* parent);

  // What an install attempt did (test seam; cleared by resetAll).
  struct Record
  {
    QString path; // the package file
    QString name; // the package name ("" when unreadable)
    QString version;
    bool installed = false;
    QString error;              // the reason when not installed
    QStringList files;          // files written, absolute paths
    QStringList skippedEntries; // archive entries refused for their path
  };
  static QList<Record> records();
  static void clearRecords();
};
