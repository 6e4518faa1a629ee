#include "dovbookmarkdetailsitem.h"

#include "bookmarksetpropertiesoperation.h"
#include "qvexbookmarkeditorview.h"

#include "dovnodes.h"

DovBookmarkDetailsItem::DovBookmarkDetailsItem(DovBookmarkNode* bookmark, QObject* parent)
    : QObject(parent), m_id(bookmark ? bookmark->id() : DovObject::INVALID_ID), m_bookmark(bookmark)
{}

DovBookmarkDetailsItem::~DovBookmarkDetailsItem() { delete m_view.data(); }

QVEXBookmarkEditorView* DovBookmarkDetailsItem::view(bool readOnly)
{
  if (!m_view && m_bookmark)
    m_view = new QVEXBookmarkEditorView(m_bookmark, nullptr);
  if (m_view)
    m_view->setReadOnly(readOnly);
  return m_view;
}

void DovBookmarkDetailsItem::apply()
{
  if (!m_view || !m_bookmark)
    return;
  QString paletteName;
  const ui::core::Colour<int> colour = m_view->colour(&paletteName);
  // Built and executed even when nothing differs: one entry per Apply.
  auto* op = new BookmarkSetPropertiesOperation(m_bookmark, m_view->name(), colour, paletteName,
                                                m_view->isSticky(), m_view->behaviour());
  op->execute(tr("Edit Bookmark Parameters"), false);
}

void DovBookmarkDetailsItem::onObjectsModified(const DovDocAppNotifier::ModificationSet& changes)
{
  const auto it = changes.constFind(m_id);
  if (it == changes.cend() || !m_view || !m_bookmark)
    return;
  if (int(it.value()) & (DovObjProps::ModGeneral | DovObjProps::ModToolBar))
    m_view->updateFromBookmark(m_bookmark);
}
