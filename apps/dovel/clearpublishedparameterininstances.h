#pragma once
// When a custom transformer's published parameter goes away or changes its
// name, the custom transformer's instances in the other documents lose the
// values they held for it (those equal to its default are left alone). The
// edits that restore them are appended, not executed; at most one clean-up
// of unreferenced parameters is queued per document whose cleared values
// held a reference.

#include <QList>
#include <QString>

class DovSubDoc;
class DovParameterEditOperation;
class DeleteUnreferencedPublishedParametersOperation;

void clearPublishedParameterInInstances(DovSubDoc* subDocument, const QString& name,
                                        QList<DovParameterEditOperation*>& edits,
                                        QList<DeleteUnreferencedPublishedParametersOperation*>& cleanups,
                                        const QString& defaultText);
