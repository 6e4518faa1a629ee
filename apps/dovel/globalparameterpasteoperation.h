#pragma once
// Adds user parameters read from the clipboard after a given parameter;
// undo deletes the names the paste added.

#include "globalparameterduplicateoperation.h"

class GlobalParameterPasteOperation : public GlobalParameterDuplicateOperation
{
public:
  GlobalParameterPasteOperation(DovDoc* doc, const QList<ParameterMimeData>& records,
                                const QString& insertAfter);
  ~GlobalParameterPasteOperation() override;
};
