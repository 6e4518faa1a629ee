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
    : DovQueryViewDetailsItem(bookmark ? bookmark->id() : DovObject::INVALID_ID, parent),
      m_id(bookmark ? bookmark->id() : DovObject::INVALID_ID), m_bookmark(bookmark)
{}

// The tool-bar actions are the item's children and go with it.
DovBookmarkDetailsItem::~DovBookmarkDetailsItem() = default;

QVEXBookmarkEditorView* DovBookmarkDetailsItem::form() const
{
  return qobject_cast<QVEXBookmarkEditorView*>(m_queryView.data());
}

QList<QAction*> DovBookmarkDetailsItem::toolBarActions(bool)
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

QWidget* DovBookmarkDetailsItem::view(bool readOnly)
{
  if (!m_queryView && m_bookmark) {
    m_queryView = new QVEXBookmarkEditorView(m_bookmark, nullptr);
    attachView();
  }
  if (m_queryView)
    m_queryView->setReadOnly(readOnly);
  return m_queryView;
}

bool DovBookmarkDetailsItem::hasChanges() const
{
  QVEXBookmarkEditorView* editor = form();
  if (!editor || !m_bookmark)
    return false;
  return editor->colourChanged() || editor->name() != m_bookmark->name() ||
         editor->isSticky() != m_bookmark->sticky() || editor->behaviour() != m_bookmark->behaviour();
}

void DovBookmarkDetailsItem::apply()
{
  // Only what the user changed is written: an untouched colour choice keeps
  // the bookmark's stored colour and name, and no change at all records
  // nothing.
  if (!hasChanges())
    return;
  QVEXBookmarkEditorView* editor = form();
  QString paletteName = m_bookmark->colourName();
  ui::core::Colour<int> colour = m_bookmark->colour();
  if (editor->colourChanged())
    colour = editor->colour(&paletteName);
  auto* op = new BookmarkSetPropertiesOperation(m_bookmark, editor->name(), colour, paletteName,
                                                editor->isSticky(), editor->behaviour());
  op->execute(tr("Edit Bookmark Parameters"), false);
}

void DovBookmarkDetailsItem::onObjectsModified(bool hasPendingEdits,
                                               const DovDocAppNotifier::ModificationSet& changes,
                                               bool* rebuild)
{
  if (rebuild)
    *rebuild = false;
  // Unapplied edits stay in the form: a refill would overwrite them without
  // a word (selecting objects reports them modified, too).
  if (hasPendingEdits)
    return;
  const auto it = changes.constFind(m_id);
  QVEXBookmarkEditorView* editor = form();
  if (it == changes.cend() || !editor || !m_bookmark)
    return;
  if (int(it.value()) & (DovObjProps::ModGeneral | DovObjProps::ModToolBar))
    editor->updateFromBookmark(m_bookmark);
}
