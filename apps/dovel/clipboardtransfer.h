#pragma once
// Workspace objects on the system clipboard. A copy puts one QMimeData with
// three parts on the clipboard: the selection as workspace XML
// ("application/x-vex-workspace"), the header lines of the main document
// ("application/x-vex-dovel-header") and a plain-text rendering. The two
// older names of the first two parts are still read. Published parameters
// travel in their own format ("application/x-vex-published-parameter_v3").
// A paste reads the parts back into a paste operation; a payload that cannot
// be read is reported and changes nothing.

#include "dovobjprops.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QStringList>

class DovDoc;
class DovObject;
class DovSuperDocOperation;
class QMimeData;

namespace clipboardformat {
extern const QString kWorkspaceXml;   // "application/x-vex-workspace"
extern const QString kLegacyXml;      // "VEX Dovel XML Clipboard Type"
extern const QString kHeader;         // "application/x-vex-dovel-header"
extern const QString kLegacyHeader;   // "VEX Dovel Header Clipboard Type"
extern const QString kPublishedParms; // "application/x-vex-published-parameter_v3"
} // namespace clipboardformat

// Whether the clipboard holds objects or published parameters.
bool clipboardHasPasteableContent();
// 1 objects, 4 published parameters, 0 nothing pasteable.
int clipboardContentKind();
void putTextOnClipboard(const QString& text);

// The objects of the ids, plus what collapsed bookmarks among them hold.
QSet<DovObject*> collectObjectsForClip(DovDoc* document, const QList<DovObjectID>& ids);
// A new mime data the caller owns: XML, header and text parts.
QMimeData* buildClipboardMimeData(DovDoc* document, const QList<DovObjectID>& ids,
                                  const QSet<QString>& datasetKeywords, bool mergeFlag);
void copySelectionToClipboard(DovDoc* document, const QList<DovObjectID>& ids);

// Sets bytes to the header part when there is one.
void readClipboardHeaderPart(const QMimeData* mimeData, QByteArray& bytes);
// With an XML part: xmlBytes receives it and the answer is null. Without one
// but with published parameters: a parameter paste operation (the caller
// owns it), null when the list is empty.
DovSuperDocOperation* decodeClipboardPayload(DovDoc* document, const QMimeData* mimeData,
                                             QByteArray& xmlBytes);

// Pastes the clipboard's objects at a workspace position ("Paste Objects
// from Clipboard") or its published parameters. False, with a message to the
// user, when the payload cannot be read; false without one when there is
// nothing to paste.
bool pasteObjectsFromClipboard(DovDoc* document, QPointF position);
// A paste operation of a selection of one document for another, without the
// system clipboard (the caller owns it); null when nothing can be pasted.
// With the merge flag the paste replaces the target's components of the
// same identity, keeps the source's places and brings the parameters queued
// on the source (its parameter manager's merge queue and its workspace
// parameter names to merge); the position is then unused.
DovSuperDocOperation* makePasteOperationFromSelection(DovDoc* targetDocument, DovDoc* sourceDocument,
                                                      const QList<DovObjectID>& ids,
                                                      const QSet<QString>& datasetKeywords, bool mergeFlag,
                                                      QPointF position);

void copyPublishedParametersToClipboard(DovDoc* document, const QStringList& names);
void pastePublishedParametersFromClipboard(DovDoc* document, const QString& afterName);
DovSuperDocOperation* makeParameterPasteOperation(DovDoc* document, const QString& afterName,
                                                  const QMimeData* mimeData);
