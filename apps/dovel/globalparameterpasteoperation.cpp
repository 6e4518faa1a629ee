/*
 * Hands the clipboard records to the duplicate operation's constructor unchanged; adding the
 * parameters and undoing that are inherited, with nothing overridden here.
 */
#include "globalparameterpasteoperation.h"

GlobalParameterPasteOperation::GlobalParameterPasteOperation(DovDoc* doc,
                                                             const QList<ParameterMimeData>& records,
                                                             const QString& insertAfter)
    : GlobalParameterDuplicateOperation(doc, records, insertAfter)
{}

GlobalParameterPasteOperation::~GlobalParameterPasteOperation() = default;
