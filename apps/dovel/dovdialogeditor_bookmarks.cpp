// The bookmark edit of DovDialogEditor: the bookmark form in a dialog, its
// values applied as one "Edit Bookmark Parameters" step.

#include "dovdialogeditor.h"

#include "bookmarksetpropertiesoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "qvexbookmarkeditorview.h"

#include "dovnodes.h"
#include "qvexext/qvexquerydialog.h"

#include <QCoreApplication>

// Builds the form from the bookmark, runs it modally and turns its values into an operation only
// on acceptance; a null bookmark or a cancelled dialog returns false.
bool DovDialogEditor::editBookmark(DovBookmarkNode* bookmark)
{
  if (!bookmark)
    return false;
  // Comes before the form is built, so that the form starts from the bookmark as those edits leave
  // it.
  commitCanvasEdits();
  auto* view = new QVEXBookmarkEditorView(bookmark, nullptr);
  QVEXQueryDialog dialog(view, DovApp::dialogParent());
  dialog.setHelpContext(bookmark->helpContext());
  const QString title = QCoreApplication::translate("DovDialogEditor", "Edit Bookmark Parameters");
  dialog.setWindowTitle(title);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  QString paletteName;
  // Called ahead of the constructor because it also fills paletteName, and C++ leaves the
  // evaluation order of arguments unspecified.
  const ui::core::Colour<int> colour = view->colour(&paletteName);
  auto* op = new BookmarkSetPropertiesOperation(bookmark, view->name(), colour, paletteName, view->isSticky(),
                                                view->behaviour());
  op->execute(title, false);
  return true;
}
