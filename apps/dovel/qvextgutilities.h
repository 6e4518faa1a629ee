#pragma once
// The process-wide helper of the transformer gallery: reloads every
// transformer definition and refreshes the online exchange's catalogue. The
// Tools menu's reload and the options dialog's apply use it.

#include <QObject>

class QVEXTgUtilities : public QObject
{
  Q_OBJECT
public:
  // Created on first use; lives until the process ends.
  static QVEXTgUtilities* instance();

  // Under the wait cursor: reloads the catalogue, then tells the gallery
  // (QVEXTgNotifier::transformersReloaded).
  void reloadTransformers();
  // Refreshes the exchange's catalogue when an exchange is installed.
  static void refreshRemoteTransformers();

private:
  QVEXTgUtilities() = default;
};
