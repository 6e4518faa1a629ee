/*
 * Fills the shared template with the document's bookmarks; the word Bookmark goes into both the
 * tool tip and the text under which the attach operation is executed.
 */
#include "attachtobookmarknodeaction.h"

AttachToBookmarkNodeAction::AttachToBookmarkNodeAction(DovCanvas* canvas, DovObjectID annotationId,
                                                       QObject* parent)
    : AbstractAttachAction<DovBookmarkNode>(
          canvas, annotationId, [](DovDoc* doc) { return doc->bookmarks(); },
          QStringLiteral("AttachToBookmarkNode"),
          QCoreApplication::translate("AttachToBookmarkNodeAction", "Attach to &Bookmark..."),
          QCoreApplication::translate("AbstractAttachAction", "Bookmark"), parent)
{}
