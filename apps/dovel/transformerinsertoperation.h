#pragma once
// Inserts a transformer of the catalogue, or an instance of a custom
// transformer defined in this workspace, by name and version: placed beside
// what was selected, connected to the selection when the user wants new
// transformers connected, and with the parameters its definition marks for
// automatic publication turned into user parameters. Built by the insert
// actions (quick add, gallery, menu) and by connection replacement.

#include "nodeinsertoperation.h"

#include <QList>
#include <QString>

class DovTransformerNode;

class TransformerInsertOperation : public NodeInsertOperation
{
public:
  // connectMode 2 (automatic insertion into the selection) when the user
  // wants new transformers connected, else 0.
  TransformerInsertOperation(DovDoc* doc, const QString& name, bool embedded, int version,
                             const QList<DovObjectID>& selection, const QPointF& connectionPoint = QPointF());
  ~TransformerInsertOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  QString transformerName() const { return m_name; }
  bool isEmbedded() const { return m_embedded; }
  int version() const { return m_version; }
  QList<DovObjectID> selection() const { return m_selection; }
  // 0 no connections, 1 each selected port, 2 automatic insertion.
  int connectMode() const { return m_connectMode; }
  void setConnectMode(int mode) { m_connectMode = mode; }

protected:
  DovNode* createNode(DovDoc* doc, DovLayout* layout) override;
  bool startsNameEdit() const override { return false; }

  QList<DovObjectID> m_selection;

private:
  // A transformer put down on a connection (dropped there, or quick added
  // with the pointer over it) is put into that connection: it joins the
  // selection, at that point. A drop inserts when the user's setting for
  // drops onto connections says so; otherwise it is placed clear of it.
  void takeConnectionUnderInsertPoint(DovDoc* doc, DovLayout* layout);
  void placeFromSelection(DovDoc* doc, DovTransformerNode* node, DovLayout* layout);
  void connectToSelection(DovDoc* doc, DovTransformerNode* node);
  void publishAutomaticParameters(DovDoc* doc, DovTransformerNode* node);

  QString m_name;
  bool m_embedded;
  int m_version;
  int m_connectMode;
  QPointF m_connectionPoint;
};
