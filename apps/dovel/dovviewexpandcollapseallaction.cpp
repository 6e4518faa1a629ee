/*
 * Serves four menu entries with one class: the constructor picks the texts for its kind and
 * direction from a table, and the trigger runs one operation on the current canvas's document. The
 * canvas is looked up anew on each call, so the action follows the user from tab to tab.
 */
#include "dovviewexpandcollapseallaction.h"

#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "expandcollapsealloperation.h"

DovViewExpandCollapseAllAction::DovViewExpandCollapseAllAction(int kind, bool expand, DovMainWindow* window)
    : QVEXAbstractTriggeredAction(tr("&Expand All"), dovconst::kActViewExpandCollapseAll, window),
      IAddToToolBarAction(true), m_window(window), m_kind(kind), m_expand(expand)
{
  struct Row
  {
    const char* text;
    const char* id;
    const char* iconText;
    const char* undo;
    const char* tip;
    const char* status;
  };
  // The row order matters, because the index below is computed: attributes before bookmarks, and
  // expand before collapse within each pair. QT_TR_NOOP only marks the texts for translation; tr()
  // looks them up when a row is used.
  static const Row rows[] = {
      {QT_TR_NOOP("&Attributes"), "ExpandNode", QT_TR_NOOP("Expand"), QT_TR_NOOP("Show All Attributes"),
       QT_TR_NOOP("Show Attributes"),
       QT_TR_NOOP("Expand ports of all objects to make the attributes visible")},
      {QT_TR_NOOP("&Attributes"), "CollapseNode", QT_TR_NOOP("Collapse"), QT_TR_NOOP("Hide All Attributes"),
       QT_TR_NOOP("Hide Attributes"), QT_TR_NOOP("Collapse ports of all objects to hide the attributes")},
      {QT_TR_NOOP("&Bookmarks"), "ExpandBookmark", QT_TR_NOOP("Expand"), QT_TR_NOOP("Expand All Bookmarks"),
       QT_TR_NOOP("Expand All Bookmarks"), QT_TR_NOOP("Expand all bookmarks to make their contents visible")},
      {QT_TR_NOOP("&Bookmarks"), "CollapseBookmark", QT_TR_NOOP("Collapse"),
       QT_TR_NOOP("Collapse All Bookmarks"), QT_TR_NOOP("Collapse All Bookmarks"),
       QT_TR_NOOP("Collapse all bookmarks to make their contents invisible")},
  };
  // Another kind has no row: the action hides itself and its undo text stays empty.
  if (kind != 1 && kind != 125) {
    setVisible(false);
    return;
  }
  // Kind 125 with expand false gives 0 + 1, "CollapseNode"; kind 1 with expand true gives 2 + 0,
  // "ExpandBookmark".
  const Row& row = rows[(kind == 1 ? 2 : 0) + (expand ? 0 : 1)];
  setObjectName(QString::fromLatin1(row.id));
  setText(tr(row.text));
  setIconText(tr(row.iconText));
  m_undoText = tr(row.undo);
  setToolTip(tr(row.tip));
  setStatusTip(tr(row.status));
}

void DovViewExpandCollapseAllAction::updateState()
{
  DovCanvas* canvas = m_window ? m_window->currentCanvas() : nullptr;
  dovfileactions::setEnabledIfChanged(this, canvas && canvas->document() && !canvas->isLocked());
}

void DovViewExpandCollapseAllAction::onTriggered()
{
  DovCanvas* canvas = m_window ? m_window->currentCanvas() : nullptr;
  // Checked again, since the canvas may have been switched or locked after the last updateState().
  if (!canvas || !canvas->document() || canvas->isLocked())
    return;
  auto* op = new ExpandCollapseAllOperation(canvas->document(), m_kind == 1 ? 1 : 112, m_expand);
  op->execute(m_undoText, false);
}
