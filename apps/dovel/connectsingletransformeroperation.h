#pragma once
// One Junction, Logger or Inspector fed by several selected output ports:
// the middle port is connected by the insertion itself, the others then
// feed the new transformer's first input.

#include "transformerinsertoperation.h"

class ConnectSingleTransformerOperation : public TransformerInsertOperation
{
public:
  ConnectSingleTransformerOperation(DovDoc* doc, const QString& name, bool embedded,
                                    const QList<DovObjectID>& ports, int connectMode);
  ~ConnectSingleTransformerOperation() override;

  // The ports connected after the one the insertion handles.
  QList<DovObjectID> furtherPorts() const { return m_furtherPorts; }

protected:
  DovNode* createNode(DovDoc* doc, DovLayout* layout) override;

private:
  QList<DovObjectID> m_furtherPorts;
};
