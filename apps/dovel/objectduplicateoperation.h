#pragma once
// Inserts a copy of workspace objects from an XML clip as one undoable step.
// Duplication writes the clip of the given objects once, at construction,
// and loads it back displaced by (50, -50) on every redo; the paste builds on
// the clip constructor, where a clip pasted again at the same place moves a
// further (50, -50) each time, nine times, before the series starts again.
// Every redo recreates the objects under the ids of the first one.

#include "dovdocoperation.h"

#include "ui/param/def/parameter.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <tuple>
#include <utility>

class VXWLoader;

class ObjectDuplicateOperation : public DovDocOperation<DovDoc>
{
public:
  // Duplication of the objects of the ids (and what collapsed bookmarks hold).
  ObjectDuplicateOperation(DovDoc* doc, const QList<DovObjectID>& ids);
  // From a clip at a position, with the repeated-paste shift.
  ObjectDuplicateOperation(DovDoc* doc, const QByteArray& clip, QPointF position);
  ~ObjectDuplicateOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  // A redo whose load failed changed nothing: not worth a history entry.
  bool isNoOp() const override { return m_loadFailed; }

  // Clip id -> id of the created object, connections and nodes together.
  QHash<DovObjectID, DovObjectID> idMapping() const;
  QByteArray clip() const { return m_clip; }
  QPointF position() const { return m_position; }
  // Whether the last load refused the clip, and the loader's reason.
  bool loadFailed() const { return m_loadFailed; }
  QString loadError() const { return m_loadError; }

  // Forgets the repeated-paste series (tests and a new session).
  static void resetRepeatSeries();

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;
  // Called by the loader for an existing object that a loaded one replaces.
  virtual void loadHook(DovDoc* doc, DovObjectID id);

  // Results of the last load, read by the paste.
  QHash<DovObjectID, DovObjectID> m_nodeIdMapping;
  QHash<DovObjectID, DovObjectID> m_connectionIdMapping;
  QHash<QString, QString> m_keywordTable;
  QSet<QString> m_keywordSet;
  QHash<QString, QString> m_parameterNameTable;
  QByteArray m_clip;
  QHash<DovObjectID, DovObjectID> m_replacedObjects;
  QList<DovObjectID> m_objectsToDelete;
  QStringList m_addedParameters;
  QStringList m_parametersToDelete;
  QList<std::pair<ui::param::def::Parameter, QString>> m_parameterDefinitions;
  QHash<QString, QString> m_publishedParameterValues;
  QHash<QString, QString> m_documentParameterValues;
  bool m_pasteFlag = false;
  QStringList m_datasetsToDelete;
  QList<std::pair<QString, QString>> m_datasetUpdates;
  QList<std::tuple<DovObjectID, bool, bool>> m_enabledStateChanges;
  bool m_duplicateFlag = true;
  QPointF m_position;

private:
  void takeResults(const VXWLoader& loader);
  // Records the keys of the object and its ports, feature types and attributes.
  void rememberKeys(const DovObject* object);

  bool m_loadFailed = false;
  QString m_loadError;
  // Persistent keys the first load gave the created objects.
  QHash<DovObjectID, QString> m_persistentKeys;
};
