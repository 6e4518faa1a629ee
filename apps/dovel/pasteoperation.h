#pragma once
// Pastes copied workspace content into one document as one history entry:
// the objects of an XML clip at a point, the source's header lines, and
// everything the load reports besides (datasets, published parameters with
// their definitions, groups and values, document values, custom transformer
// definitions, objects replaced). Each report becomes an owned
// sub-operation or a direct edit; undo takes all of it back in a fixed
// order. Only the parameter groups this paste created are removed when
// empty, so a user's empty groups survive the paste and its undo.

#include "objectduplicateoperation.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class DatasetUpdateOperation;
class DeleteMultipleParameterOperation;
class DovMultiParameterEditOperation;
class DovObjectRenameOperation;
class DovSuperDocCompoundOperation;
class GlobalParameterMgr;
class LinkReconnectOperation;
class ObjectDeleteOperation;
class PublishedParamEditDefinitionOperation;

class PasteOperation : public ObjectDuplicateOperation
{
public:
  PasteOperation(DovDoc* doc, const QByteArray& clip, const QByteArray& headerText, QPointF point);
  ~PasteOperation() override;

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

  // Clip id -> id of the object made for it (meaningful after a doIt).
  using ObjectDuplicateOperation::idMapping;

protected:
  void loadHook(DovDoc* doc, DovObjectID id) override { renameReplacedObject(doc, id); }

private:
  // Queues the pasted objects for the canvas's clearing of a group.
  void queueClearing(DovDoc* doc);
  // Frees the name of an existing object that a loaded one replaces.
  void renameReplacedObject(DovDoc* doc, DovObjectID id);
  QStringList headerLines(GlobalParameterMgr* manager);
  void buildReconnections(DovDoc* doc);
  void moveConnections(DovDoc* doc, DovObjectID oldId, DovObjectID newId);
  std::unique_ptr<DovMultiParameterEditOperation> buildValueEdit(const QHash<QString, QString>& values,
                                                                 DovDoc* doc, DovParameterOwner* owner);
  void cleanUpPublishedParameters(DovDoc* doc, const QSet<QString>& namesBefore);
  void restoreDatasetEnabled(DovMainDoc* main, const QString& keyword) const;
  // Deletes the empty groups among `groups` (enclosing groups emptied on the
  // way too): through operations collected in the answer, or directly.
  std::unique_ptr<DovSuperDocCompoundOperation> removeEmptyGroups(QStringList groups, DovDoc* doc,
                                                                  bool withOperations);

  QByteArray m_headerText;
  QStringList m_addedDefinitions;
  std::unique_ptr<ObjectDeleteOperation> m_objectDeletion;
  std::unique_ptr<ObjectDeleteOperation> m_datasetDeletion;
  std::unique_ptr<DeleteMultipleParameterOperation> m_parameterDeletion;
  std::vector<std::unique_ptr<DatasetUpdateOperation>> m_datasetUpdateOps;
  // (existing keyword, loaded keyword) of each update, in the same order.
  QList<std::pair<QString, QString>> m_updateKeywords;
  std::unique_ptr<PublishedParamEditDefinitionOperation> m_definitionEdit;
  std::unique_ptr<DovSuperDocCompoundOperation> m_groupMoves;
  std::unique_ptr<DovMultiParameterEditOperation> m_publishedValueEdit;
  std::unique_ptr<DovSuperDocCompoundOperation> m_emptyGroupRemoval;
  std::vector<std::unique_ptr<DovObjectRenameOperation>> m_renames;
  std::vector<std::unique_ptr<LinkReconnectOperation>> m_reconnections;
  std::optional<QHash<QString, bool>> m_datasetEnabledStates;
  // Groups the first redo created: the only ones the paste removes when
  // empty, and the only ones its undo deletes.
  QSet<QString> m_groupsBefore;
  // Datasets of the document before the first redo: undo leaves them.
  QSet<QString> m_datasetsBefore;
  bool m_groupsBeforeKnown = false;
  bool m_clearingQueued = false;
  // The header lines a paste leaves out are said once, not at every redo.
  bool m_headerLinesReported = false;
};
