#pragma once
// Shows the input port of every transformer, in every document of the
// workspace, on which it is hidden. Undo hides exactly the ports it showed;
// each redo looks again at what is hidden then. Documents are kept by
// title and transformers by id, so the records survive documents and
// nodes being replaced between redo and undo.

#include "dovobjprops.h"
#include "dovoperation.h"

#include <QList>
#include <QString>

class ShowAllTransformerInputPortsOperation : public DovSuperDocOperation
{
public:
  explicit ShowAllTransformerInputPortsOperation(DovSuperDoc* superDoc);
  ~ShowAllTransformerInputPortsOperation() override;

  void redo() override;
  void undo() override;

  struct Record
  {
    QString documentTitle;
    QList<DovObjectID> transformers;
  };
  QList<Record> records() const { return m_records; }

private:
  QList<Record> m_records;
};
