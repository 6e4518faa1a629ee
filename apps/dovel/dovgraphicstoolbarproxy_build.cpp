// The pop-up tool bar's contents by object kind.

#include "dovgraphicstoolbarproxy.h"

#include "bookmarkstickyaction.h"
#include "dovcanvas.h"
#include "dovcommentgraphicsitem.h"
#include "dovgraphicsitem.h"
#include "dovrunaction.h"
#include "dovtoplevelgraphicsitem.h"
#include "editdatasetparametersaction.h"
#include "editpropertiesaction.h"
#include "enabledisablebookmarkaction.h"
#include "enabledisabledatasetaction.h"
#include "enabledisablenodeaction.h"
#include "openworkspacefolderaction.h"
#include "visualizeaction.h"
#include "wordwrapcommentaction.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovsuperdoc.h"
#include "qvexext/ivexupdatableaction.h"
#include "qvexext/qvexthemesettings.h"
#include "transformercfg.h"

#include <QAction>
#include <memory>

namespace {
// The kinds the builder tells apart; any other kind gets the properties
// entry alone.
enum Kind
{
  // These values are compared with objectType() of both the item's info and the node looked up in
  // the document, so each has to equal what those two report for its kind.
  KindBookmark = 1,
  KindAnnotation = 8,
  KindRecordNode = 32,
  KindTransformer = 64
};

// Adds the action and has it follow the object while the tool bar lives.
void addWithRefresh(DovGraphicsToolbarProxy* bar, QAction* action, DovGraphicsItem* item)
{
  // Unlike the bar's own addAction, which ignores null, this helper reads the action straight
  // away, so callers must pass a real one.
  bar->addAction(action);
  DovGraphicsItem* main = item ? item->mainComponent() : nullptr;
  // The lookup goes by name and gives null for an action that does not answer to it; such an
  // action still joins the bar but does not follow the object.
  auto* entry = static_cast<IVEXUpdatableAction*>(action->qt_metacast("IVEXUpdatableAction"));
  // The action is the connection's context object, so Qt drops the connection when the action or
  // the main component is destroyed, and the captured entry pointer is not used after its action
  // is gone.
  if (main && entry)
    QObject::connect(main, &DovGraphicsItem::infoChanged, action, [entry] { entry->updateState(); });
}

void addEnableDisableAction(DovGraphicsToolbarProxy* bar, DovNetworkNode* node, DovGraphicsItem* item)
{
  addWithRefresh(bar, new EnableDisableNodeAction(node, bar), item);
  bar->addSeparator();
}

void addEnableDisableBookmarkAction(DovGraphicsToolbarProxy* bar, DovBookmarkNode* bookmark,
                                    DovGraphicsItem* item, DovCanvas* canvas)
{
  addWithRefresh(bar, new EnableDisableBookmarkAction(bookmark, canvas, bar), item);
  bar->addSeparator();
}

// Runs start only from the workspace's main document, not from a custom
// transformer's own canvas.
bool isMainDocument(DovDoc* doc)
{
  DovSuperDoc* super = doc ? doc->parent() : nullptr;
  return super && static_cast<DovDoc*>(super->mainDocument()) == doc;
}

// Adds nothing, not even a separator, unless the canvas shows the main document. Otherwise it
// appends three run entries, in the order to, just, from, then a separator and the cache entry,
// all parented to the bar so that they go with it.
void addRunEntries(DovGraphicsToolbarProxy* bar, DovCanvas* canvas, DovObjectID id)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  if (!isMainDocument(doc))
    return;
  for (DovRunAction::RunKind kind : {DovRunAction::RunTo, DovRunAction::RunJust, DovRunAction::RunFrom}) {
    auto* run = new DovRunAction(kind, doc, {id}, DovRunAction::ObjectToolBar, bar);
    bar->addAction(run);
    run->updateRunHighlighter();
  }
  // The caches the last run left on the object.
  bar->addSeparator();
  bar->addAction(VisualizeAction::createForObjects(canvas, {id}, bar));
}
} // namespace

// Starts with the properties entry, then appends what the kind calls for. A returned bar has no
// parent item and belongs to the caller.
DovGraphicsToolbarProxy* DovGraphicsToolbarProxy::buildByKind(const Builder& builder, DovGraphicsItem* item)
{
  DovCanvas* canvas = builder.canvas;
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  DovObjProps* info = item ? item->objectInfo() : nullptr;
  // A document implies a canvas and an info implies an item, so past this check canvas, doc, item
  // and info are all non-null and the cases use them without testing again.
  if (!doc || canvas->isLocked() || !info)
    return nullptr;

  // Discarded unless a rule below completes it.
  auto bar = std::make_unique<DovGraphicsToolbarProxy>(item, QPointF(0, -25));
  // The inverse scale offsets the default zoom: a default of 1.25 gives 0.8, so a bar 30 high
  // covers 24 scene units, which updatePosition allows for. Zero or a negative default falls back
  // to 1.
  const double zoom = QVEXThemeSettings::instance()->defaultZoomScale();
  bar->setScale(zoom > 0 ? 1 / zoom : 1);

  const DovObjectID id = info->objectId();
  const int kind = info->objectType();
  if (kind != KindAnnotation) {
    // Inside the tool bar the properties entry answers to no shortcut: the
    // canvas has its own for the selection.
    auto* properties = new EditPropertiesAction(canvas, info, bar.get());
    properties->setShortcut(QKeySequence());
    bar->addAction(properties);
  }

  switch (kind) {
  case KindRecordNode: {
    bar->addSeparator();
    auto* main = dynamic_cast<DovMainDoc*>(doc);
    auto* record = main ? dynamic_cast<DovRecordNode*>(main->objectWithID(id)) : nullptr;
    // The kind is compared as well as the class, since the cast alone would accept a derived class
    // of another kind. Returning here destroys the bar together with the properties entry already
    // on it.
    if (!record || record->objectType() != KindRecordNode)
      return nullptr;
    addEnableDisableAction(bar.get(), record, item);
    addWithRefresh(bar.get(), new EnableDisableDatasetAction(main, id, bar.get()), item);
    addWithRefresh(bar.get(), new EditDataSetParametersAction(canvas, id, bar.get()), item);
    bar->addSeparator();
    addWithRefresh(bar.get(), new OpenWorkspaceFolderAction(canvas, id, bar.get()), item);
    addWithRefresh(bar.get(), VisualizeAction::createForCanvas(canvas, id, bar.get()), item);
    bar->addSeparator();
    addRunEntries(bar.get(), canvas, id);
    break;
  }
  case KindTransformer: {
    // Separators can be added freely in these cases. Without a configuration this one and the next
    // stand side by side, and updateSeparators hides the second when the bar is shown.
    bar->addSeparator();
    auto* transformer = dynamic_cast<DovTransformerNode*>(doc->objectWithID(id));
    if (!transformer || transformer->objectType() != KindTransformer)
      return nullptr;
    const TransformerCfg* cfg = transformer->transformerCfg();
    if (cfg && cfg->supportsOpenFolder())
      addWithRefresh(bar.get(), new OpenWorkspaceFolderAction(canvas, id, bar.get()), item);
    if (cfg && cfg->dataViewKind() != 0)
      addWithRefresh(bar.get(), VisualizeAction::createForCanvas(canvas, id, bar.get()), item);
    bar->addSeparator();
    addEnableDisableAction(bar.get(), transformer, item);
    addRunEntries(bar.get(), canvas, id);
    break;
  }
  case KindBookmark: {
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->objectWithID(id));
    if (!bookmark || bookmark->objectType() != KindBookmark)
      return nullptr;
    addEnableDisableBookmarkAction(bar.get(), bookmark, item, canvas);
    bar->addAction(new BookmarkStickyAction(canvas, item, bar.get()));
    bar->addSeparator();
    addRunEntries(bar.get(), canvas, id);
    break;
  }
  // A note being edited leaves the bar without entries. It is still returned, but itemChange keeps
  // a bar with no visible action hidden.
  case KindAnnotation: {
    // While its text is edited the note shows its own formatting tool bar.
    auto* comment = dynamic_cast<DovCommentGraphicsItem*>(item->mainComponent());
    if (comment && !comment->isEditingTitle()) {
      bar->addAction(new WordWrapCommentAction(canvas, info, bar.get()));
      bar->addAction(new EditPropertiesAction(canvas, info, bar.get()));
    }
    break;
  }
  default:
    break;
  }
  return bar.release();
}
