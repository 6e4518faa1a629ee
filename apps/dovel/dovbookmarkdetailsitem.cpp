#include "dovbookmarkdetailsitem.h"

#include "bookmarksetpropertiesoperation.h"
#include "dovrunaction.h"
#include "qvexbookmarkeditorview.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>

DovBookmarkDetailsItem::DovBookmarkDetailsItem(DovBookmarkNode* bookmark, QObject* parent)
    : QObject(parent), m_id(bookmark ? bookmark->id() : DovObject::INVALID_ID), m_bookmark(bookmark)
{}

// The tool-bar actions are the item's children and go with it.
DovBookmarkDetailsItem::~DovBookmarkDetailsItem() { delete m_view.data(); }

QList<QAction*> DovBookmarkDetailsItem::toolBarActions()
{
  if (!m_actions.isEmpty() || !m_bookmark)
    return m_actions;
  auto* help = new QAction(QVEXResourceManager::getThemeIcon(QStringLiteral("help-browser"),
                                                             qvexres::Icon::kFeatureInformationView),
                           tr("Launch Bookmark Help"), this);
  const QString topic = m_bookmark->helpContext();
  connect(help, &QAction::triggered, this, [topic] { QVEXHelpAssistant::instance()->showHelp(topic); });
  QList<QAction*> actions{help};
  DovDoc* doc = m_bookmark->document();
  if (doc && ui::core::SettingsManager::instance()->getRunWithFeatureCaching() &&
      dynamic_cast<DovMainDoc*>(doc) && DovRunAction::hasRunnableContents(m_bookmark)) {
    actions << nullptr;
    for (DovRunAction::RunKind kind : {DovRunAction::RunTo, DovRunAction::RunJust, DovRunAction::RunFrom})
      actions << new DovRunAction(kind, doc, {m_id}, DovRunAction::ObjectToolBar, this);
  }
  m_actions = actions;
  return m_actions;
}

QVEXBookmarkEditorView* DovBookmarkDetailsItem::view(bool readOnly)
{
  if (!m_view && m_bookmark)
    m_view = new QVEXBookmarkEditorView(m_bookmark, nullptr);
  if (m_view)
    m_view->setReadOnly(readOnly);
  return m_view;
}

bool DovBookmarkDetailsItem::hasChanges() const
{
  if (!m_view || !m_bookmark)
    return false;
  return m_view->colourChanged() || m_view->name() != m_bookmark->name() ||
         m_view->isSticky() != m_bookmark->sticky() || m_view->behaviour() != m_bookmark->behaviour();
}

void DovBookmarkDetailsItem::apply()
{
  // Only what the user changed is written: an untouched colour choice keeps
  // the bookmark's stored colour and name, and no change at all records
  // nothing.
  if (!hasChanges())
    return;
  QString paletteName = m_bookmark->colourName();
  ui::core::Colour<int> colour = m_bookmark->colour();
  if (m_view->colourChanged())
    colour = m_view->colour(&paletteName);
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
