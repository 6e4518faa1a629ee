#pragma once

#include <QObject>
#include <QString>

// The process-wide notifier of the transformer gallery: the places that
// download, reload or embed transformers tell the gallery (and whoever else
// listens) through it.
class QVEXTgNotifier : public QObject
{
  Q_OBJECT
public:
  // Created on first use; lives until the process ends.
  static QVEXTgNotifier* instance();

signals:
  // The current canvas of the document view changed.
  void currentDocumentChanged();
  // A custom transformer definition was deleted.
  void transformerDefinitionDeleted(const QString& name);
  // A transformer was downloaded from the online exchange and loaded.
  void brelkTransformerDownloaded(const QString& name);
  // Asks for a reload of every transformer definition.
  void transformerReloadRequested();
  // Emitted after the definitions were reloaded.
  void transformersReloaded();
  // The embedded transformers of the open workspace changed (a document closed).
  void embeddedTransformersChanged();
  // A transformer was inserted from the gallery, quick add or a menu.
  void transformerUsed(const QString& name);
  // The embedded custom transformers of the workspace must be listed anew.
  void rebuildEmbeddedFolder();

private:
  QVEXTgNotifier();
};
