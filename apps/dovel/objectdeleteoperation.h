#pragma once
// The one undoable deletion: removes objects of one document together with
// everything that cannot live without them (connections of deleted nodes,
// contents of collapsed bookmarks, readers and writers left without feature
// types, embedded custom transformer definitions left without instances,
// published parameters left without references) and brings all of it back
// on undo under the same object ids, from a clip written at construction
// (kept in its parsed form: every undo loads it without parsing).

#include "dovdocoperation.h"
#include "dovio.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

class DeleteMultipleParameterOperation;
class DovDocCanvasNotifier;
class DetachAllAnnotationsOperation;
class DynamicSchemaUpdateOperation;
class DovObjectSnapshot;
class SmartDeleteOperation;
class ReaderFeatureTypesSetting;

class ObjectDeleteOperation : public DovDocOperation<DovDoc>
{
public:
  // Deletes the objects the ids find (ids that find nothing are dropped).
  // Interactive: asks whether readers and writers left without feature types
  // and embedded definitions left without instances go too. Reconnect: the
  // neighbours of deleted nodes are connected to each other.
  ObjectDeleteOperation(DovDoc* doc, const QList<DovObjectID>& ids, bool interactive, bool reconnect);
  ObjectDeleteOperation(DovDoc* doc, const QList<DovObject*>& objects, bool interactive, bool reconnect);
  // Removes the datasets of the keywords together with the objects (usually
  // their feature types); never asks.
  ObjectDeleteOperation(DovDoc* doc, const QList<DovObject*>& objects, const QStringList& datasetKeywords);
  ~ObjectDeleteOperation() override;

  bool isStructuralChange() const override { return m_structuralChange; }
  bool invalidatesFeatureCaches() const override { return true; }

  // The given objects' ids followed by the contents of collapsed bookmarks.
  QList<DovObjectID> objectIds() const { return m_objectIds; }
  // Readers and writers removed with the objects.
  QStringList datasetKeywords() const { return m_datasetKeywords; }
  // Titles of the embedded custom transformer definitions removed.
  QStringList embeddedDefinitions() const
  {
    return m_keepEmbeddedDefinitions ? QStringList() : m_embeddedDefinitions;
  }
  // Keeps embedded definitions even when their last instance goes: the undo
  // of an insertion takes the instance away, never a definition that was
  // there before it.
  void setKeepEmbeddedDefinitions(bool keep) { m_keepEmbeddedDefinitions = keep; }
  // The clip of everything deleted.
  QByteArray clip() const { return m_clipTree.isEmpty() ? m_clip : m_clipTree.bytes(); }
  // Whether the neighbours of deleted nodes get connected.
  bool reconnects() const { return m_reconnect; }
  bool hasReconnection() const { return m_reconnection != nullptr; }
  // Old keyword -> keyword given at the last undo's reload of the clip.
  QHash<QString, QString> loaderKeywordTable() const { return m_loaderKeywordTable; }
  // Published parameters the last redo removed because this deletion took
  // their last reference away.
  QStringList removedParameterNames() const;

  // Run by the dataset update, which owns such an operation and applies it
  // directly.
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

  // When false, published parameters this deletion leaves unreferenced stay.
  // Only the dataset update clears it.
  bool parameterCleanUp = true;

protected:
  // The dataset variant keeps no annotation detach and no question.
  struct DatasetTag
  {};
  ObjectDeleteOperation(DatasetTag, DovDoc* doc, const QList<DovObject*>& objects,
                        const QStringList& datasetKeywords);

private:
  void constructFromObjects(DovDoc* doc, QList<DovObject*> objects, bool interactive);
  void constructForDatasets(DovDoc* doc, QList<DovObject*> objects);
  void expandCollapsedBookmarks(QList<DovObject*>& objects) const;
  QSet<DovObject*> plan(DovDoc* doc, const QList<DovObject*>& objects);
  void datasetCheck(DovMainDoc* main, const QSet<DovObject*>& closure, const QList<DovObject*>& objects);
  void embeddedDefinitionCheck(const QList<DovObject*>& objects, bool interactive);
  void writeClip(DovDoc* doc, const QSet<DovObject*>& closure);
  void saveHeader(DovMainDoc* main);
  void restoreDatasetPositions(DovMainDoc* main, const QStringList& keywords) const;
  void removeFeatureCaches(DovDoc* doc) const;
  void renumberDynamicWriters(DovMainDoc* main, const QSet<QString>& writers) const;
  void removeEmbeddedDefinitions(DovDoc* doc) const;
  void cleanUpParameters(DovDoc* doc, const QSet<QString>& unreferencedBefore);
  void restoreParameters();
  void selectAfterUndo(DovDoc* doc) const;
  void restoreBookmarkMembership(DovDoc* doc) const;
  // Lets the canvases keep the items of what this deletion removes, hidden,
  // for its undo to show again.
  void offerItemsToKeep(DovDoc* doc);
  void captureLinkPlaces(DovDoc* doc);
  void restoreLinkPlaces(DovDoc* doc) const;

  // The readers whose feature types the deletion takes (or that it takes
  // away): only their lists of feature types to read can change with it.
  void noteTouchedReaders(const QSet<DovObject*>& closure);
  using ReaderSettings = QHash<QString, ReaderFeatureTypesSetting*>;
  void captureReaderSettings(DovMainDoc* main, ReaderSettings& into) const;
  void applyReaderSettings(DovMainDoc* main, const ReaderSettings& from) const;
  void updateTouchedReaderLists(DovMainDoc* main) const;
  static void clearReaderSettings(ReaderSettings& settings);

  QList<DovObjectID> m_objectIds;
  // The clip of the objects, or (datasets alone) its text.
  DovClipTree m_clipTree;
  QByteArray m_clip;
  QStringList m_datasetKeywords;
  QByteArray m_headerText;
  QStringList m_touchedReaders;
  ReaderSettings m_readerSettingsBefore;
  ReaderSettings m_readerSettingsAfter;
  std::unique_ptr<DovObjectSnapshot> m_linkSnapshot;
  std::unique_ptr<DetachAllAnnotationsOperation> m_annotationDetach;
  std::unique_ptr<SmartDeleteOperation> m_reconnection;
  bool m_reconnect = false;
  bool m_restoreFlag = true;
  bool m_structuralChange = true;
  QStringList m_embeddedDefinitions;
  bool m_keepEmbeddedDefinitions = false;
  std::unique_ptr<DynamicSchemaUpdateOperation> m_dynamicSchemaUpdate;
  QHash<QString, int> m_datasetPositions;
  QHash<QString, QString> m_loaderKeywordTable;
  // Deleted node id -> ids of the bookmarks that held it: undo puts it back
  // into each (a sticky bookmark's contents are not a matter of geometry).
  QHash<DovObjectID, QList<DovObjectID>> m_bookmarkMembership;
  // Only the published parameters that lose their last reference here are
  // removed, pass by pass; undo takes the passes back.
  QList<DeleteMultipleParameterOperation*> m_parameterPasses;
  // Where each deleted feature connection stood in its ports' lists of
  // connections at the last redo: the clip reload puts connections last, and
  // the order at a port is the order the features take.
  struct LinkPlace
  {
    DovObjectID link;
    DovObjectID port;
    int index;
  };
  QList<LinkPlace> m_linkPlaces;
  // The notifier that was told which items may be kept.
  QPointer<DovDocCanvasNotifier> m_itemKeeper;
};
