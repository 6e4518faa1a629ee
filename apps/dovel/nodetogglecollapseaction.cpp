/*
 * Turns a check or uncheck of the action into one expand or collapse operation on the object with
 * the stored id. The object is looked up in the canvas's document at each toggle, so an id that is
 * gone by then makes the toggle do nothing. Before a bookmark collapses, its contents are tested
 * for members shared with unrelated bookmarks, and a conflict ends in an error box instead of an
 * operation.
 */
#include "nodetogglecollapseaction.h"

#include "dovcanvas.h"
#include "dovfileactions.h"
#include "nodeexpandcollapseoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/text.h"

#include <QHash>
#include <QStringList>
#include <QTextDocumentFragment>

NodeToggleCollapseAction::NodeToggleCollapseAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXAbstractToggledAction(QStringLiteral("ToggleCollapse"), parent), m_canvas(canvas), m_id(id)
{
  setCheckable(true);
  updateState();
}

void NodeToggleCollapseAction::updateState()
{
  // The canvas pointer turns null when the canvas is destroyed, which leaves the action disabled.
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
}

bool NodeToggleCollapseAction::containmentConflict(DovBookmarkNode* bookmark, QString* message,
                                                   QString* details)
{
  const QSet<DovObject*> contained = bookmark->containedObjects();
  const QSet<DovBookmarkNode*> around = bookmark->containingBookmarks();
  QHash<QString, QStringList> conflicts;
  for (DovObject* object : contained) {
    const int kind = object->objectType();
    // Connections do not count: one that lies in two bookmarks blocks neither.
    if (kind == DovObjProps::FeatureLink || kind == DovObjProps::AttributeLink)
      continue;
    for (DovBookmarkNode* other : object->containingBookmarks()) {
      // Nested bookmarks may share members. With node n in A and B, collapsing A is refused unless
      // B is itself a member of A or contains A.
      if (other == bookmark || contained.contains(other) || around.contains(other))
        continue;
      QString name;
      if (kind == DovObjProps::Annotation || kind == DovObjProps::SummaryAnnotation)
        name = QTextDocumentFragment::fromHtml(object->name()).toPlainText();
      else
        name = object->displayName().toHtmlEscaped();
      // Grouped by display name, so bookmarks of the same name share one line of the details.
      conflicts[other->displayName()] << name;
    }
  }
  if (conflicts.isEmpty())
    return false;
  if (message)
    *message =
        tr("Unable to collapse '%0' because some objects are also contained in other bookmarks.  Please "
           "either remove the objects from this bookmark or change the other bookmarks to be fully "
           "contained within this one.")
            .replace(QStringLiteral("%0"), ui::core::truncateAddEllipsis(bookmark->displayName(), 50));
  if (details) {
    QString text = tr("The following bookmarks contain objects that are also within this bookmark.") +
                   QStringLiteral("\n\n");
    for (auto it = conflicts.cbegin(); it != conflicts.cend(); ++it)
      text += tr("%0 contains: %1")
                  .replace(QStringLiteral("%0"), it.key())
                  .replace(QStringLiteral("%1"),
                           ui::core::truncateAddEllipsis(it.value().join(QStringLiteral(", ")), 200)) +
              QStringLiteral("\n");
    *details = text;
  }
  return true;
}

void NodeToggleCollapseAction::onToggled(bool checked)
{
  if (!m_canvas || m_canvas->isLocked())
    return;
  DovDoc* doc = m_canvas->document();
  DovObject* object = doc ? doc->objectWithID(m_id) : nullptr;
  if (!object)
    return;
  // Only the collapse of a bookmark can be refused; expanding and collapsing other nodes go
  // straight to the operation.
  if (checked && object->objectType() == DovObjProps::Bookmark) {
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(object)) {
      QString message;
      QString details;
      if (containmentConflict(bookmark, &message, &details)) {
        QVEXMessageBox::showError(m_canvas, message, details, tr("Multiple Bookmark Containment"), QString(),
                                  QString());
        return;
      }
    }
  }
  auto* op = new NodeExpandCollapseOperation(doc, m_id, checked, true);
  op->setCanvas(m_canvas);
  op->execute(checked ? tr("Collapse Node") : tr("Expand Node"));
}
