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
