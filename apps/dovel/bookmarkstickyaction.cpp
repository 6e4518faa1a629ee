#include "bookmarkstickyaction.h"

#include "bookmarkpickupdropoperation.h"
#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovgraphicsitem.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexext/qvexthemesettings.h"

#include <QIcon>

BookmarkStickyAction::BookmarkStickyAction(DovCanvas* canvas, DovGraphicsItem* bookmarkItem, QObject* parent)
    : QVEXAbstractToggledAction(tr("Move Contents With Bookmark"), QStringLiteral("BookmarkSticky"), parent),
      m_canvas(canvas)
{
  setCheckable(true);
  const DovObjProps* info = bookmarkItem ? bookmarkItem->objectInfo() : nullptr;
  if (info) {
    m_id = info->objectId();
    setCheckedSilently(info->property(DovObjProps::PropSticky).toBool());
  }
  updateState();
  const QString icon =
      QVEXThemeSettings::instance()->findImageFile(QStringLiteral("bookmark"), QVEXThemeSettings::SvgFile);
  if (!icon.isEmpty())
    setIcon(QIcon(icon));
}

void BookmarkStickyAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (auto* bookmark = doc ? dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(m_id)) : nullptr) {
    setVisible(!bookmark->isCollapsed());
    // The check shows what a click would undo: picked up or dropped.
    if (isChecked() != bookmark->sticky())
      setCheckedSilently(bookmark->sticky());
  }
}

void BookmarkStickyAction::onToggled(bool checked)
{
  // The check already shows the click; refreshing first would turn it back
  // to the old state, and the next click would record a step that changes
  // nothing.
  DovDoc* doc = m_canvas && !m_canvas->isLocked() ? m_canvas->document() : nullptr;
  auto* bookmark = doc ? dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(m_id)) : nullptr;
  if (!bookmark || bookmark->sticky() == checked) {
    updateState();
    return;
  }
  const DovObjProps* info = m_canvas->objectInfoFor(m_id);
  const QList<DovObjectID> contents =
      info ? info->property(DovObjProps::PropContents).value<QList<DovObjectID>>()
           : bookmark->sortedContents();
  auto* op = new BookmarkPickupDropOperation(doc, m_id, checked, contents);
  const QPointer<BookmarkStickyAction> self(this);
  op->execute(checked ? tr("Pick Up All Objects in Bookmark") : tr("Drop All Objects in Bookmark"));
  // The entry may stay on screen (the pop-up bar): it shows what was done.
  if (self)
    updateState();
}
