#pragma once
// The paste of a comparison merge: the chosen components of one document
// (the source, the read-only side) become the components of the same
// identity in another (the target, the editable side). A component both
// sides hold is taken over where it stands when only its values differ
// (a transformer's parameters, a connection's enabled state); otherwise the
// target's counterpart is replaced by a copy that keeps the source's
// identity and place. A connection comes with the end nodes the target
// lacks, and a copied node with the source's connections to nodes the
// target has. The parameters queued on the source's parameter manager and
// the document parameters named on the source come along too.
//
// Everything the operation needs of the source is read when it is made, so
// undo and redo work on the target alone and record only what they change.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DovClipTree;
class ObjectDeleteOperation;
class PasteOperation;

class MergePasteOperation : public DovDocOperation<DovDoc>
{
public:
  // ids: objects of `source`; datasetKeywords: datasets of `source`.
  MergePasteOperation(DovDoc* target, DovDoc* source, const QList<DovObjectID>& ids,
                      const QSet<QString>& datasetKeywords);
  ~MergePasteOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  bool isNoOp() const override;

  // What the source's nodes became in the target (source id -> target id),
  // after a redo; nodes taken over in place are not listed.
  QHash<DovObjectID, DovObjectID> copiedObjects() const { return m_copied; }
  // Whether the last redo's clip did not load, and the loader's reason. A
  // failed redo takes back what it had done before the paste: the target
  // is as it was.
  bool failed() const { return m_failed; }
  QString failureReason() const { return m_failureReason; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  // A component both sides hold whose values are taken over in place.
  struct InPlaceEdit
  {
    DovObjProps::PersistentID id;
    QList<std::pair<QString, QString>> values;
    std::optional<bool> enabled;
    // Filled at each redo: what undo puts back.
    QList<std::pair<QString, QString>> parametersBefore;
    bool enabledBefore = true;
  };
  // A copied node: the identity and the place it takes from its source.
  struct CopiedNode
  {
    QString key;
    int type = 0;
    std::optional<QPointF> position;
  };
  // A source connection to make between target nodes: its ends by their
  // identity, the connection itself in the connections' clip.
  struct Connection
  {
    QString key;
    DovObjectID sourceId = 0;
    DovObjectID sourceFrom = 0;
    DovObjectID sourceTo = 0;
    DovObjProps::PersistentID from;
    DovObjProps::PersistentID to;
  };
  struct ParameterState;

  void readInPlaceEdits(DovDoc* target, DovDoc* source, const QList<DovObjectID>& ids,
                        QList<DovObjectID>& replaced, QList<DovObjectID>& copied);
  void readConnections(DovDoc* target, DovDoc* source, const QSet<DovObjectID>& copied,
                       const QSet<DovObjectID>& chosenLinks);
  void readParameters(DovDoc* target, DovDoc* source);
  // What undo does: everything a redo did, last step first.
  void takeBack(DovDoc* doc);
  void applyInPlaceEdits(DovDoc* doc);
  void undoInPlaceEdits(DovDoc* doc);
  // false (with the loader's reason) when the connections' clip does not load.
  bool makeConnections(DovDoc* doc, QString& error);
  void applyParameters(DovDoc* doc);

  QList<InPlaceEdit> m_edits;
  std::unique_ptr<ObjectDeleteOperation> m_replacedDeletion;
  std::unique_ptr<PasteOperation> m_paste;
  QHash<DovObjectID, CopiedNode> m_copyIdentity;
  QList<Connection> m_connections;
  // The connections to make and their attribute connections as the model
  // writes them (breakpoint, style, route and all), read at every redo.
  std::unique_ptr<DovClipTree> m_connectionClip;
  // Persistent keys of the attribute connections, by source id.
  QHash<DovObjectID, QString> m_attributeKeys;
  // Source id -> id the first run gave, so that a redo gives the same ids.
  QHash<DovObjectID, DovObjectID> m_connectionIds;
  // Made by the last redo, taken away by undo.
  QList<DovObjectID> m_madeConnections;
  QHash<DovObjectID, DovObjectID> m_copied;
  std::unique_ptr<ParameterState> m_parameters;
  DovObjectID m_nextIdBefore = 0;
  bool m_failed = false;
  QString m_failureReason;
};
