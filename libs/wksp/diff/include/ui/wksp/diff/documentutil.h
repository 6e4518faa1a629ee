#pragma once
// Small helpers over compared documents.

#include <QHash>
#include <QList>
#include <QString>

class DovSubDoc;

namespace ui::wksp::diff {

// Title -> sub-document, in list order: a later sub-document with a title
// already present replaces the earlier one.
QHash<QString, const DovSubDoc*> hashSubDocumentsByTitle(const QList<DovSubDoc*>& subDocuments);

} // namespace ui::wksp::diff
