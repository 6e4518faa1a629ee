#pragma once
// The process-wide helper of the transformer gallery: reloads every
// transformer definition and refreshes the online exchange's catalogue. The
// Tools menu's reload and the options dialog's apply use it.

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class DovCanvas;
class DovDoc;
class TransformerCfg;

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

  // The newest (or the given) version of an installed definition; null when
  // the catalogue has none.
  TransformerCfg* transformer(const QString& name, int version = -1) const;
  // Every installed definition's newest version by name, read in one pass
  // over the catalogue (a lookup by name walks the whole catalogue).
  QHash<QString, TransformerCfg*> newestTransformers() const;
  // The catalogue's visible transformer names, without duplicates.
  QStringList visibleTransformerNames() const;
  // The exchange's transformer names; empty without an exchange client.
  QStringList brelkTransformerNames() const;
  // The localized transformer categories, sorted.
  QStringList transformerCategories() const;
  // The sub-documents (custom transformers) of the open workspace, in order.
  QList<DovDoc*> subDocuments() const;
  // The document shown by the current canvas, or null.
  DovDoc* currentDocument() const;
  DovCanvas* currentCanvas() const;

  // Insert into the current canvas at the pointer, connected to the
  // selection when the user wants that; one history entry. False when
  // there is no canvas that can take it.
  bool insertTransformerVersion(const QString& name, int version);
  bool insertCustomTransformer(const QString& name);

private:
  QVEXTgUtilities() = default;
  bool insert(const QString& name, bool custom, int version);
};
