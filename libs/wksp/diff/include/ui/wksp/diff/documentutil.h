#pragma once
// Small helpers over compared documents and document pairs.

#include "ui/wksp/diff/documentref.h"

#include <QHash>
#include <QList>
#include <QString>

class DovDoc;
class DovSubDoc;

namespace ui::wksp::diff {

class RegularParameters;
class UserParameters;

// Title -> sub-document, in list order: a later sub-document with a title
// already present replaces the earlier one.
QHash<QString, const DovSubDoc*> hashSubDocumentsByTitle(const QList<DovSubDoc*>& subDocuments);

// The before (after) document of the pair.
const DovDoc& documentBefore(const DocumentRef& document);
const DovDoc& documentAfter(const DocumentRef& document);
// The main document's before title; a sub-document's before title, or its
// after title when the before side is the empty dummy.
QString documentTitle(const DocumentRef& document);
// True for a sub-document found in one workspace only.
bool isOneSidedDocument(const DocumentRef& document);
const UserParameters& userParametersOf(const DocumentRef& document);
const RegularParameters& metaParametersOf(const DocumentRef& document);

} // namespace ui::wksp::diff
