#pragma once
// Installs a package file (".vpkg", an archive holding "package.json" and
// the files it lists) into the user resource folder: transformers into
// <user>/transformers/, formats into <user>/formats/, the record and help into
// <user>/packages/<name>/. Nothing is written unless the whole package is
// sound; a package that needs a newer build, lacks a listed file, names a
// file outside itself or carries unsafe entry paths is refused.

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
  // without it nothing is shown. The installer asks no question. Reloads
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
