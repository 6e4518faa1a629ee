#pragma once
// Watches the user's own transformers folder (where the transformer design
// program saves new definitions) and reloads the transformers shortly after
// a definition there is added, changed or removed, so that quick add and the
// gallery offer it at once. The application object owns one.

#include <QObject>

class QFileSystemWatcher;
class QTimer;

class UserTransformerFolderWatcher : public QObject
{
  Q_OBJECT
public:
  explicit UserTransformerFolderWatcher(QObject* parent);

  // The folder watched: the user resource folder's "transformers".
  static QString folder();
  // Whether the definition file lies in that folder: the user's own.
  static bool holds(const QString& definitionFile);
  // While on (a catalogue of thousands of definitions from a few folders
  // being built), holds resolves each folder once; each change of the
  // setting forgets what was resolved.
  static void holdResolvedFolders(bool on);

private:
  void watchFiles();

  QFileSystemWatcher* m_watcher;
  QTimer* m_reload;
};
