/*
 * Connects one bookmark with the form that edits it. The item keeps the bookmark's id and looks
 * the node up again for each use, so a bookmark deleted meanwhile shows up as null and not as a
 * dangling pointer. view makes the form on demand, hasChanges compares it with the node, apply
 * writes the differences through one operation, and onObjectsModified refills the form when the
 * node changed and no edits are pending.
 */
#include "dovbookmarkdetailsitem.h"

#include "bookmarksetpropertiesoperation.h"
#include "dovcanvas.h"
#include "dovrunaction.h"
#include "qvexbookmarkeditorview.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>

// A null bookmark is accepted and gives the invalid id.
DovBookmarkDetailsItem::DovBookmarkDetailsItem(DovBookmarkNode* bookmark, DovCanvas* canvas, QObject* parent)
    : DovQueryViewDetailsItem(bookmark ? bookmark->id() : DovObject::INVALID_ID, parent),
      m_id(bookmark ? bookmark->id() : DovObject::INVALID_ID), m_canvas(canvas)
{}

DovBookmarkNode* DovBookmarkDetailsItem::bookmark() const
{
  // The cast also gives null when the id belongs to an object that is not a bookmark.
  return dynamic_cast<DovBookmarkNode*>(objectIn(m_canvas, m_id));
}

// The tool-bar actions are the item's children and go with it.
DovBookmarkDetailsItem::~DovBookmarkDetailsItem() = default;

QVEXBookmarkEditorView* DovBookmarkDetailsItem::form() const
{
  // Null until view has made the form, which hasChanges, and through it apply, takes as nothing to
  // write.
  return qobject_cast<QVEXBookmarkEditorView*>(m_queryView.data());
}

QList<QAction*> DovBookmarkDetailsItem::toolBarActions(bool)
{
  DovBookmarkNode* shown = bookmark();
  // Once filled, the list is returned as it is, so a later switch of the caching setting or a
  // change of the bookmark's contents does not alter it. If the bookmark is gone on the first
  // call, the empty list is not final and the next call tries again.
  if (!m_actions.isEmpty() || !shown)
    return m_actions;
  auto* help = new QAction(QVEXResourceManager::getThemeIcon(QStringLiteral("help-browser"),
                                                             qvexres::Icon::kFeatureInformationView),
                           tr("Launch Bookmark Help"), this);
  // Copied into the handler, so that the action works without the node.
  const QString topic = shown->helpContext();
  connect(help, &QAction::triggered, this, [topic] { QVEXHelpAssistant::instance()->showHelp(topic); });
  QList<QAction*> actions{help};
  DovDoc* doc = shown->document();
  if (doc && ui::core::SettingsManager::instance()->getRunWithFeatureCaching() &&
      dynamic_cast<DovMainDoc*>(doc) && DovRunAction::hasRunnableContents(shown)) {
    actions << nullptr;
    for (DovRunAction::RunKind kind : {DovRunAction::RunTo, DovRunAction::RunJust, DovRunAction::RunFrom})
      actions << new DovRunAction(kind, doc, {m_id}, DovRunAction::ObjectToolBar, this);
  }
  m_actions = actions;
  return m_actions;
}

// Returns null if the bookmark was gone before a form was made; an existing form is still returned
// after the bookmark goes. The read-only state is set on each call, not just the first.
QWidget* DovBookmarkDetailsItem::view(bool readOnly)
{
  DovBookmarkNode* shown = bookmark();
  if (!m_queryView && shown) {
    m_queryView = new QVEXBookmarkEditorView(shown, nullptr);
    attachView();
  }
  if (m_queryView)
    m_queryView->setReadOnly(readOnly);
  return m_queryView;
}

bool DovBookmarkDetailsItem::hasChanges() const
{
  QVEXBookmarkEditorView* editor = form();
  DovBookmarkNode* shown = bookmark();
  if (!editor || !shown)
    return false;
  // The colour is judged by the form's own change flag and not by comparing values; the other
  // three are compared with the node.
  return editor->colourChanged() || editor->name() != shown->name() ||
         editor->isSticky() != shown->sticky() || editor->behaviour() != shown->behaviour();
}

void DovBookmarkDetailsItem::apply()
{
  // Only what the user changed is written: an untouched colour choice keeps
  // the bookmark's stored colour and name, and no change at all records
  // nothing; a bookmark that is gone takes nothing either.
  if (!hasChanges())
    return;
  // Neither pointer needs a check here, as hasChanges answers true only when both exist.
  QVEXBookmarkEditorView* editor = form();
  DovBookmarkNode* shown = bookmark();
  QString paletteName = shown->colourName();
  ui::core::Colour<int> colour = shown->colour();
  // The stored palette name is handed in along with the request, and whatever it holds afterwards
  // goes into the operation.
  if (editor->colourChanged())
    colour = editor->colour(&paletteName);
  auto* op = new BookmarkSetPropertiesOperation(shown, editor->name(), colour, paletteName,
                                                editor->isSticky(), editor->behaviour());
  op->execute(tr("Edit Bookmark Parameters"), false);
}

void DovBookmarkDetailsItem::onObjectsModified(bool hasPendingEdits,
                                               const DovDocAppNotifier::ModificationSet& changes,
                                               bool* rebuild)
{
  // Set before the early returns, so the caller gets an answer on every path.
  if (rebuild)
    *rebuild = false;
  // Unapplied edits stay in the form: a refill would overwrite them without
  // a word (selecting objects reports them modified, too).
  if (hasPendingEdits)
    return;
  const auto it = changes.constFind(m_id);
  QVEXBookmarkEditorView* editor = form();
  DovBookmarkNode* shown = bookmark();
  if (it == changes.cend() || !editor || !shown)
    return;
  // Other kinds of modification leave the form alone.
  if (int(it.value()) & (DovObjProps::ModGeneral | DovObjProps::ModToolBar))
    editor->updateFromBookmark(shown);
}
