#pragma once
// A canonical text dump of a super document or one document, for tests
// that compare states ("undo restores exactly" = equal dumps). Covers the
// document shell: documents, settings, global parameters and the stack's
// entry texts; objects are added with them.

#include <QString>

class DovSuperDoc;
class DovDoc;

QString dovDump(const DovSuperDoc& superDoc);
QString dovDump(const DovDoc& doc);
