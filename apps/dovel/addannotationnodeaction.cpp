/*
 * Turns a trigger into one compound operation, built from objects given at construction or from
 * the canvas selection. The three constructors differ in where the canvas and the objects come
 * from and share setUp, which must run after the members are filled because it picks the texts
 * from m_objects and computes the enabled state. Objects are kept as id, kind and hidden flag
 * rather than as pointers, so the action refers to no document object between construction and
 * trigger.
 */
#include "addannotationnodeaction.h"

#include "addannotationoperation.h"
#include "commentattachdetachoperation.h"
#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "showhidenodeclassesoperation.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "qvexres/qvexresourcemanager.h"

#include <QKeySequence>

namespace {
// Objects a new annotation can be attached to: bookmarks, custom
// transformer nodes, feature types, transformers and connections.
constexpr int kAnchorKinds = DovObjProps::Bookmark | DovObjProps::SubDocIONode | DovObjProps::RecordNode |
                             DovObjProps::Transformer | DovObjProps::FeatureLink;
} // namespace

AddAnnotationNodeAction::AddAnnotationNodeAction(DovSuperDocView* view, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("NodeAddAnnotationNode"), parent), IAddToToolBarAction(true),
      m_canvas(view ? view->currentCanvas() : nullptr)
{
  // With no parent given, the canvas becomes the owner and the action is deleted together with it.
  if (!parent && m_canvas)
    setParent(m_canvas);
  // The cast gives null for a null parent or one of another class, and then no view switches are
  // followed.
  if (auto* window = qobject_cast<DovMainWindow*>(parent))
    connect(window, &DovMainWindow::superDocViewChanged, this, [this](DovSuperDocView* v) {
      m_canvas = v ? v->currentCanvas() : nullptr;
      updateState();
    });
  if (view)
    connect(view, &DovSuperDocView::currentCanvasChanged, this, &AddAnnotationNodeAction::changeCanvas);
  setUp();
}

AddAnnotationNodeAction::AddAnnotationNodeAction(DovCanvas* canvas, bool ignoreSelection,
                                                 const QPointF& insertionPoint, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("NodeAddAnnotationNode"), parent ? parent : canvas),
      IAddToToolBarAction(true), m_canvas(canvas), m_ignoreSelection(ignoreSelection),
      m_insertionPoint(insertionPoint)
{
  setUp();
}

AddAnnotationNodeAction::AddAnnotationNodeAction(DovCanvas* canvas, const QList<const DovObjProps*>& objects,
                                                 QObject* parent, double anchorFraction)
    : QVEXAbstractTriggeredAction(QStringLiteral("NodeAddAnnotationNode"), parent ? parent : canvas),
      IAddToToolBarAction(true), m_canvas(canvas), m_anchorFraction(anchorFraction)
{
  // Null entries are skipped, so m_objects may end up shorter than the list passed in, or empty,
  // which gives the texts of the plain insert.
  for (const DovObjProps* info : objects)
    if (info)
      m_objects << objectOf(info);
  setUp();
}

AddAnnotationNodeAction::Object AddAnnotationNodeAction::objectOf(const DovObjProps* info)
{
  return {info->objectId(), info->objectType(), info->property(DovObjProps::PropHiddenLink).toBool()};
}

void AddAnnotationNodeAction::setUp()
{
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericAnnotation));
  if (!m_objects.isEmpty()) {
    setText(tr("&Attach Annotation"));
  } else {
    setText(tr("Insert &Annotation"));
    setToolTip(tr("Insert Annotation"));
    setStatusTip(tr("Insert an unattached annotation"));
  }
  setIconText(tr("Annotation"));
  setShortcut(QKeySequence(tr("Ctrl+K")));
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  updateState();
}

void AddAnnotationNodeAction::changeCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
  updateState();
}

void AddAnnotationNodeAction::updateState()
{
  bool enabled = m_canvas && !m_canvas->isLocked();
  // One object that is not a hidden link is enough to enable the action, since onTriggered drops
  // the hidden ones. With no stored objects the lock alone decides.
  if (enabled && !m_objects.isEmpty())
    enabled =
        std::any_of(m_objects.cbegin(), m_objects.cend(), [](const Object& o) { return !o.hiddenLink; });
  dovfileactions::setEnabledIfChanged(this, enabled);
}

void AddAnnotationNodeAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  // The lock is tested again because it may have changed since the last updateState.
  if (!doc || m_canvas->isLocked())
    return;
  QList<Object> objects = m_objects;
  // Objects given at construction win over the selection, which is read only now, so it is the
  // selection at trigger time.
  if (objects.isEmpty() && !m_ignoreSelection)
    for (const DovObjProps* info : m_canvas->selectedObjects())
      objects << objectOf(info);
  // Hidden links must go before the counting below: a node selected together with one hidden link
  // then counts as a single object.
  objects.erase(std::remove_if(objects.begin(), objects.end(), [](const Object& o) { return o.hiddenLink; }),
                objects.end());

  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  // Adds one new annotation for each object whose kind has a bit in kAnchorKinds and skips the
  // others. The fraction is the same for the whole list and is -1 unless the constructor for given
  // objects set it.
  auto addNew = [&](const QList<Object>& list) {
    for (const Object& o : list) {
      if (!(o.kind & kAnchorKinds))
        continue;
      auto* add = new AddAnnotationOperation(doc);
      add->setAnchorId(o.id);
      add->setAnchorFraction(m_anchorFraction);
      compound->addOperation(add);
    }
  };
  QString text;
  if (objects.isEmpty()) {
    // This branch is also reached when the selection held nothing but hidden links.
    auto* add = new AddAnnotationOperation(doc);
    add->setPosition(m_insertionPoint);
    compound->addOperation(add);
    text = tr("Insert Annotation");
  } else if (objects.size() == 1) {
    addNew(objects);
    text = tr("Attach Annotation(s)");
  } else {
    // Kinds are bit flags, so a mask test sorts the objects. One anchor and three annotations give
    // three attach operations and no new annotation; two anchors and one annotation give two new
    // annotations, and the selected one stays as it is.
    QList<Object> anchors;
    QList<Object> notes;
    for (const Object& o : std::as_const(objects)) {
      if (o.kind & kAnchorKinds)
        anchors << o;
      else if (o.kind & DovObjProps::AnnotationMask)
        notes << o;
    }
    if (anchors.size() == 1) {
      for (const Object& note : std::as_const(notes))
        compound->addOperation(new CommentAttachDetachOperation(doc, note.id, anchors.first().id, false));
      text = tr("Attach Annotation");
    } else {
      addNew(objects);
      text = tr("Attach Annotation(s)");
    }
  }
  // A new annotation the user cannot see would be lost on them.
  DovSuperDoc* superDoc = doc->parent();
  if (superDoc && !superDoc->showHideNodeState(DovObjProps::Annotation))
    compound->addOperation(new ShowHideNodeClassesOperation(true, DovObjProps::Annotation));
  compound->execute(text, false);
}
