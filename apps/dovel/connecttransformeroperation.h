#pragma once
// A transformer insertion bound to one port or connection: the Junction,
// Logger and Inspector commands and tunnel creation put the new transformer
// on the target and connect it by the given mode.

#include "transformerinsertoperation.h"

class ConnectTransformerOperation : public TransformerInsertOperation
{
public:
  // An empty node name names the transformer after a target port (a
  // connection leaves the model's name).
  ConnectTransformerOperation(DovDoc* doc, const QString& name, bool embedded, DovObjectID target,
                              int connectMode, const QString& nodeName,
                              const QPointF& connectionPoint = QPointF());
  ~ConnectTransformerOperation() override;

  DovObjectID target() const { return m_target; }

protected:
  DovNode* createNode(DovDoc* doc, DovLayout* layout) override;

private:
  DovObjectID m_target;
  QString m_nodeName;
};
