#pragma once
// Snapshots of a super document's contents for brackets (undo of a group of
// changes made outside operations). A snapshot is the stand-in workspace XML
// of every document; restoring it works in place: documents keep their
// object identity, objects come back under their recorded ids.

#include <QByteArray>

class DovSuperDoc;

// The contents of every document (settings, parameters, datasets, header,
// objects, the id allocator) as bytes; never empty for a valid super document.
QByteArray dovSnapshotSuperDoc(const DovSuperDoc* superDoc);

// Replaces the contents of the super document with the snapshot, in place.
// Every document whose contents differ gets onGraphCleared and then one
// onObjectAdded per top-level object on its notifier; documents only in the
// snapshot are created (notifyDocumentCreated) and documents missing from it
// are removed (notifyDocumentRemoved, parked until deleteRemovedDocs); the
// delegate's rebindCanvas is called for each document replaced in place.
// Answers false (and changes nothing) for a snapshot that cannot be read.
bool dovRestoreSuperDoc(DovSuperDoc* superDoc, const QByteArray& snapshot);
