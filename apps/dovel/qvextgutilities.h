#pragma once
// The process-wide helper of the transformer gallery and quick add: lookups
// in the transformer catalogue and in the workspace's custom transformers,
// the lists drawn from the online exchange, the recent list, the reload of
// every definition, the deletion of a custom transformer definition, the
// insertion into the current canvas, Markdown conversion, link builders and
// the generated description pages shown in the help browser.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>

class DovCanvas;
class DovDoc;
class DovSubDoc;
class TransformerCfg;

class QVEXTgUtilities : public QObject
{
  Q_OBJECT
public:
  // Created on first use; lives until the process ends.
  static QVEXTgUtilities* instance();

  // Catalogue and workspace lookups.
  TransformerCfg* transformer(const QString& name, int version = -1) const;
  TransformerCfg* transformerByAlias(const QString& alias) const;
  QString localizedCategoryName(const QString& category) const;
  QStringList categoryTransformers(const QString& category) const;
  // In natural sort order.
  QStringList transformerCategories() const;
  // Without duplicates, first occurrence kept.
  QStringList visibleTransformerNames() const;
  // The custom transformers of the super document being edited.
  QList<DovSubDoc*> subDocuments() const;
  // Every installed definition's newest version by name, read in one pass
  // over the catalogue (a lookup by name walks the whole catalogue).
  QHash<QString, TransformerCfg*> newestTransformers() const;
  // The current canvas and the document it shows, or null.
  DovCanvas* currentCanvas() const;
  DovDoc* currentDocument() const;
  DovSubDoc* subDocument(const QString& name) const;
  // A new definition (the caller deletes it) of the custom transformer of
  // that name embedded in the workspace being edited: kind 2, its header's
  // category and description, the workspace file as its file. Null when
  // the workspace has no such custom transformer.
  TransformerCfg* subDocumentTransformer(const QString& name) const;
  // The current canvas's document can take that custom transformer.
  bool canInsertSubDocument(const QString& name) const;
  QList<DovSubDoc*> searchSubDocuments(const QString& query) const;

  // The online exchange ("Brelk"); empty answers without an exchange.
  bool isBrelkAvailable() const;
  void refreshBrelk() const;
  static void refreshRemoteTransformers();
  bool isCachedBrelkTransformer(const QString& name) const;
  QStringList searchBrelkTransformers(const QString& query) const;
  QStringList brelkTags() const;
  QStringList brelkTagTransformers(const QString& tag) const;
  QStringList brelkTransformerNames() const;
  // Folded quality level (1 community, 3 verified, 5 official, others as
  // they are) to the names of that level, each list sorted.
  QHash<qint8, QStringList> brelkTransformersByQuality() const;

  // The recent list the gallery writes, newest first; a gap ends it.
  QStringList recentTransformers() const;
  // Under the wait cursor: reloads the catalogue, then tells the gallery
  // (QVEXTgNotifier::transformersReloaded).
  void reloadTransformers();
  // Asks, then deletes the custom transformer definition (an embedded one
  // as one undoable step; a linked one with every instance of it).
  void deleteTransformerDefinition(const QString& name, bool embedded);
  // Into the current canvas (the main document's when the start page shows).
  // At `position` of the scene; a null point puts it at the pointer, where
  // quick add inserts (connected to the selection when the user wants that).
  void insertTransformer(const QString& name, int version, bool custom, QPointF position = QPointF(0, 0));
  void insertCustomTransformer(const QString& name, QPointF position = QPointF(0, 0));
  void insertTransformerVersion(const QString& name, int version, QPointF position = QPointF(0, 0));

  QString markdownToHtml(const QString& markdown) const;
  static QString linkParagraph(const QString& text, const QString& url);
  static QString addLinkTitleAttributes(const QString& html, const QString& extra);
  void showCategoryHelp(const QString& categoryDisplayName, bool syncAssistant) const;

  // Description pages for the help browser.
  static QString descriptionPage(const QString& title, const QString& body);
  static QString descriptionBody(const QString& description, const QString& category, const QString& usage,
                                 const QString& history, const QString& lastSaveDate,
                                 const QString& lastSaveBuild, const QString& pythonCompatibility);
  QString packageHelpMarkdown(const TransformerCfg* definition) const;
  QString transformerHelpKeyword(const TransformerCfg* definition) const;
  void showTransformerDescription(const TransformerCfg* definition, bool syncAssistant) const;
  // The description page the help browser shows for the definition; empty
  // when it has none.
  QString transformerDescriptionHtml(const TransformerCfg* definition) const;
  void showTransformerHelp(const QString& name, bool syncAssistant) const;
  void showBrelkTransformerHelp(const QString& name, bool syncAssistant) const;
  void showPackageTransformerHelp(const QString& name, bool syncAssistant) const;

private:
  QVEXTgUtilities() = default;
  static void showHelpKeyword(const QString& keyword, bool syncAssistant);
};
