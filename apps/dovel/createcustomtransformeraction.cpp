/*
 * Decides which objects of a canvas go into a new custom transformer and starts the operation that
 * builds it. Both constructors share setUp and differ in their source of objects: one follows the
 * view's current canvas and its selection, the other is bound to one canvas and a given list of
 * ids. Triggering collects the ids, checks them for bookmarks that may not move, asks for the
 * properties and then runs one of two operations. The canvas is held weakly, so it is tested
 * before use and again after the dialog.
 */
#include "createcustomtransformeraction.h"

#include "customtransformercreatefromselectionoperation.h"
#include "customtransformercreateoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcreatetransformerdlg.h"
#include "dovfileactions.h"
#include "dovsuperdocview.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexres/qvexresourcemanager.h"
#include "transformermgr.h"
#include "vexuicore/text.h"

#include <QKeySequence>
#include <QSet>

namespace {

// Kinds that never become part of a custom transformer: input/output nodes,
// feature types and ports.
constexpr int kExcludedKinds = 0xC30;

// True when the kind has a bit outside the mask 0xC30 (16, 32, 1024 and 2048). Kind 16 leaves 0
// and is refused, kind 1 leaves 1 and passes; kind 0 is refused too.
bool allowedKind(int kind) { return (kind & ~kExcludedKinds) != 0; }

// Ids that do not resolve are left out, so the result can be smaller than the bookmark's own list,
// and it is empty without a document.
QSet<DovObject*> heldObjects(const DovBookmarkNode* bookmark)
{
  QSet<DovObject*> held;
  DovDoc* doc = bookmark->document();
  for (DovObjectID id : bookmark->contents())
    if (DovObject* object = doc ? doc->objectWithID(id) : nullptr)
      held.insert(object);
  return held;
}

} // namespace

CreateCustomTransformerAction::CreateCustomTransformerAction(DovSuperDocView* view)
    : QVEXAbstractTriggeredAction(QStringLiteral("CreateCustomTransformerAction"), view)
{
  setText(tr("Create Cu&stom Transformer"));
  setUp();
  if (view) {
    m_canvas = view->currentCanvas();
    connect(view, &DovSuperDocView::currentCanvasChanged, this,
            &CreateCustomTransformerAction::canvasChanged);
  }
  updateState();
}

// Without an owner the canvas becomes the parent and the action goes with it.
CreateCustomTransformerAction::CreateCustomTransformerAction(DovCanvas* canvas, const QList<DovObjectID>& ids,
                                                             QObject* owner)
    : QVEXAbstractTriggeredAction(QStringLiteral("CreateCustomTransformerAction"),
                                  owner ? owner : static_cast<QObject*>(canvas)),
      m_canvas(canvas), m_ids(ids)
{
  setText(tr("Create Cu&stom Transformer..."));
  setUp();
  // An object can list actions it does not want shown. The list is looked at for a single object;
  // with several ids the action stays visible.
  if (m_ids.size() == 1 && m_canvas)
    if (const DovObjProps* info = m_canvas->objectInfoFor(m_ids.first()))
      setVisible(!info->property(DovObjProps::PropHiddenActions)
                      .value<QSet<QString>>()
                      .contains(QStringLiteral("CreateCustomTransformerAction")));
  updateState();
}

void CreateCustomTransformerAction::setUp()
{
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kTransformerEmbedded));
  setToolTip(tr("Insert Custom Transformer"));
  setStatusTip(tr("Create and insert a new Custom Transformer from selected objects"));
  setShortcut(QKeySequence(tr("Ctrl+T")));
}

void CreateCustomTransformerAction::canvasChanged(DovCanvas* canvas)
{
  m_canvas = canvas;
  updateState();
}

void CreateCustomTransformerAction::updateState()
{
  // A locked canvas takes no edits.
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
}

// Given ids take precedence over the selection, which is not read at all when there are any.
QList<DovObjectID> CreateCustomTransformerAction::collectObjectIds() const
{
  QList<DovObjectID> ids;
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!m_ids.isEmpty()) {
    // Given objects (a bookmark's contents): those that cannot become part
    // of a custom transformer stay where they are.
    for (DovObjectID id : m_ids) {
      DovObject* object = doc ? doc->objectWithID(id) : nullptr;
      if (!object || allowedKind(object->objectType()))
        ids.append(id);
    }
    return ids;
  }
  if (!m_canvas)
    return ids;
  const QList<const DovObjProps*> selected = m_canvas->selectedObjects();
  for (const DovObjProps* record : selected) {
    const int kind = record->objectType();
    if (allowedKind(kind))
      ids.append(record->objectId());
    if (kind != DovObjProps::Bookmark || !doc)
      continue;
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(doc->objectWithID(record->objectId()));
    if (!bookmark || bookmark->objectType() != DovObjProps::Bookmark)
      continue;
    // In a larger selection an expanded bookmark brings no contents along, since those objects can
    // be selected themselves. Selected alone, or collapsed, it stands for what it holds.
    if (!bookmark->isCollapsed() && selected.size() != 1)
      continue;
    // Contents already in the list are not added again.
    for (DovObject* object : bookmark->containedObjects())
      if (allowedKind(object->objectType()) && !ids.contains(object->id()))
        ids.append(object->id());
  }
  return ids;
}

void CreateCustomTransformerAction::onTriggered()
{
  if (!m_canvas || m_canvas->isLocked() || !m_canvas->document())
    return;
  DovDoc* doc = m_canvas->document();
  const QList<DovObjectID> ids = collectObjectIds();

  // Collapsed bookmarks holding objects that cannot move refuse the command;
  // a bookmark holding exactly the objects before it names the transformer.
  QStringList offenders;
  int offendingKind = DovObjProps::RecordNode;
  QString suggestedName;
  // taken gathers the objects seen so far, so the order of ids matters. For a, b, K with bookmark
  // K holding a and b, taken without K is {a, b}, equals held, and K's name is proposed; a later
  // match replaces an earlier one.
  QSet<DovObject*> taken;
  for (DovObjectID id : ids) {
    DovObject* object = doc->objectWithID(id);
    taken.insert(object);
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(object);
    if (!bookmark || bookmark->objectType() != DovObjProps::Bookmark)
      continue;
    const QSet<DovObject*> held = heldObjects(bookmark);
    if (bookmark->isCollapsed())
      for (DovObject* content : held)
        if (content->objectType() & kExcludedKinds) {
          offendingKind = content->objectType();
          offenders << ui::core::truncateAddEllipsis(bookmark->name(), 200);
          // One such object is enough; going on would list the bookmark again.
          break;
        }
    // Once a bookmark is refused the dialog will not open, so no name is needed any more.
    if (!offenders.isEmpty())
      continue;
    // A bookmark does not count among its own contents, so it is taken out for the comparison and
    // put back.
    taken.remove(bookmark);
    if (taken == held)
      suggestedName = bookmark->name();
    taken.insert(bookmark);
  }
  if (!offenders.isEmpty()) {
    const bool featureTypes = offendingKind == DovObjProps::RecordNode;
    const QString heading = featureTypes ? tr("The following bookmarks contain dataset feature types:")
                                         : tr("The following bookmarks contain input/output nodes:");
    const QString hint = featureTypes ? tr("  Please remove dataset feature types from the bookmarks before "
                                           "creating a custom transformer")
                                      : tr("  Please remove input/output nodes from the bookmarks before "
                                           "creating a custom transformer");
    const QString separator = QStringLiteral("<br>&nbsp;&nbsp;&nbsp;");
    QVEXMessageBox::showError(m_canvas, tr("Unable to create custom transformer.") + hint,
                              heading + separator + offenders.join(separator),
                              tr("Unable to create custom transformer"), QString(), QString());
    return;
  }

  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  DovCreateTransformerDlg dialog(catalogue ? catalogue->getCategories() : QStringList(), suggestedName,
                                 DovApp::dialogParent());
  if (!dialog.exec())
    return;
  // The canvas may have gone while the dialog was open.
  if (!m_canvas || m_canvas->document() != doc)
    return;
  const QHash<QString, QString> properties = dialog.properties();

  DovSuperDocOperation* operation = nullptr;
  if (!ids.isEmpty()) {
    // The definition is built while the operation is constructed.
    QVEXScopedCursor wait(Qt::WaitCursor);
    operation = new CustomTransformerCreateFromSelectionOperation(doc, dialog.handleWithPublishedParameters(),
                                                                  properties, ids);
  } else {
    operation = new CustomTransformerCreateOperation(doc, properties);
  }
  operation->execute(tr("Create Custom Transformer"), false);
}
