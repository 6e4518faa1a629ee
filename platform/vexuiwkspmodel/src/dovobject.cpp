/*
 * Keeps the ownership tree of a document's objects and turns their changes into notifications. A
 * parent owns its children through unique pointers, while the links back to parent and document
 * are plain pointers, so registering and destroying follow a fixed order. Setters that store a
 * value compare it first, then call report, which marks the object as changed in its document and
 * passes the change to the app notifier. The top-level object holds the counter for child ids and
 * stands for its whole subtree when bookmarks are looked up. An object outside a document reports
 * nothing.
 */
#include "dovobject.h"

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "doveditor.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "vexuicore/safetextdocument.h"

#include <QSet>
#include <QUuid>
#include <algorithm>
#include <functional>

namespace {
// With the test hook on, kind 4 and id 17 give the key 4-17, the same on each run; otherwise the
// key is random and neither argument affects it.
QString newKey(int kind, DovObjectID id)
{
  if (DovModelTestHooks::deterministicKeys())
    return QStringLiteral("%1-%2").arg(kind).arg(id);
  return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
} // namespace

// ---------------------------------------------------------------------------
// DovObject

DovObject::DovObject(int kind, DovObject* parent) : m_kind(kind), m_parent(parent) {}

DovObject::~DovObject()
{
  // Runs while the children still exist, so that one removal report and one unregistering pass
  // cover the whole subtree. The children destroyed by the clear below find this object marked as
  // dying and leave m_children alone while it is being emptied.
  prepareDestruction();
  m_children.clear();
}

DovObject* DovObject::topLevel() const
{
  const DovObject* o = this;
  while (o->m_parent)
    o = o->m_parent;
  return const_cast<DovObject*>(o);
}

// Reorders the named children among the slots they already occupy; the others keep their index.
// With children A, B, C, D and the order D, B, the slots 1 and 3 are refilled and the result is A,
// D, C, B.
void DovObject::arrangeChildren(const QList<DovObject*>& order)
{
  const QSet<DovObject*> arranged(order.begin(), order.end());
  std::vector<std::unique_ptr<DovObject>*> places;
  for (auto& c : m_children)
    if (arranged.contains(c.get()))
      places.push_back(&c);
  // The counts differ when the order names something that is not a direct child, or names a child
  // twice. Nothing has been moved yet, so the list stays as it was.
  if (places.size() != size_t(order.size()))
    return;
  std::vector<DovObject*> taken;
  // Every slot gives up its child before one is refilled: a reset on a slot that still owned its
  // child would delete that child, although the order places it elsewhere.
  for (auto* place : places)
    taken.push_back(place->release());
  for (size_t i = 0; i < places.size(); ++i)
    places[i]->reset(order.at(qsizetype(i)));
}

QList<DovObject*> DovObject::children() const
{
  QList<DovObject*> list;
  list.reserve(int(m_children.size()));
  for (const auto& c : m_children)
    list << c.get();
  return list;
}

DovObject* DovObject::child(DovObjectID id) const
{
  for (const auto& c : m_children)
    if (c->m_id == id)
      return c.get();
  return nullptr;
}

QList<DovObject*> DovObject::dependencies() const { return {}; }

// Kind 0 is never displayed. An object without a document passes the tests that need one. A row
// folded away under a collapsed node still counts as displayed here; fillCommon adds that test.
bool DovObject::isDisplayed() const
{
  if (m_kind == 0 || m_hidden)
    return false;
  const DovDoc* doc = m_document;
  if (doc && doc->parent() && !doc->parent()->showHideNodeState(m_kind))
    return false;
  return !isHiddenInCollapsedBookmark();
}

QString DovObject::name() const { return m_name; }

void DovObject::setName(const QString& name)
{
  if (m_name == name)
    return;
  m_name = name;
  report(DovObjProps::ModGeneral);
}

QString DovObject::displayName() const { return name(); }
QString DovObject::description() const { return name(); }
// The base class stores no description: reading gives the name, and writing is ignored without a
// report.
void DovObject::setDescription(const QString&) {}

QString DovObject::summaryText(bool formatted) const
{
  const QString text = displayName();
  // The name is escaped before it is wrapped, so that angle brackets in it show as text instead of
  // being read as markup.
  return formatted ? QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()) : text;
}

QString DovObject::helpContext() const { return QStringLiteral("dov_object_%1").arg(m_kind); }

QString DovObject::iconKey(bool enabledLook) const
{
  return QStringLiteral("kind%1%2").arg(m_kind).arg(enabledLook ? QString() : QStringLiteral("_disabled"));
}

void DovObject::setEnabled(bool enabled)
{
  if (m_enabled == enabled)
    return;
  m_enabled = enabled;
  report(DovObjProps::ModGeneral);
}

bool DovObject::canBeEnabled() const
{
  // Kinds are tested as bits, so one bit shared with the combined mask is enough.
  return (m_kind & (DovObjProps::NetworkNodeMask | DovObjProps::FeatureLink | DovObjProps::AttributeMask |
                    DovObjProps::Breakpoint)) != 0;
}

bool DovObject::isHidden() const { return m_hidden || isHiddenInCollapsedBookmark(); }

void DovObject::setHidden(bool hidden)
{
  if (m_hidden == hidden)
    return;
  m_hidden = hidden;
  report(DovObjProps::ModVisibility);
  // A connection's breakpoint reads the connection's hidden flag, and the
  // connection lays out its glyph again.
  if (auto* link = dynamic_cast<DovFeatLink*>(this); link && link->breakpoint())
    link->breakpoint()->notifyOfChange(QFlags<DovObjProps::Modification>(DovObjProps::ModGeneral) |
                                       DovObjProps::ModChildren);
}

bool DovObject::isHiddenInCollapsedBookmark() const
{
  // Asked for every item a canvas makes: the document's list is read as it
  // is, without a set made of it.
  if (!m_document)
    return false;
  // Membership is looked up for the top-level object, so a component is hidden along with the node
  // that owns it. A bookmark is skipped in its own list, because collapsing it hides its contents
  // and not its box.
  const DovObject* top = topLevel();
  const QList<DovBookmarkNode*> containing = m_document->bookmarksContaining(top->id());
  for (DovBookmarkNode* b : containing)
    if (b != top && b->isCollapsed())
      return true;
  return false;
}

QSet<DovBookmarkNode*> DovObject::containingBookmarks() const
{
  QSet<DovBookmarkNode*> result;
  if (!m_document)
    return result;
  const DovObject* top = topLevel();
  for (DovBookmarkNode* b : m_document->bookmarksContaining(top->id()))
    if (b != top)
      result.insert(b);
  return result;
}

// Takes the containing bookmark with the smallest area: 10 by 10 (100) wins over 20 by 8 (160). On
// equal areas the first one met stays, and the set has no fixed order. Null means that no bookmark
// contains the object.
DovBookmarkNode* DovObject::innermostBookmark() const
{
  DovBookmarkNode* best = nullptr;
  for (DovBookmarkNode* b : containingBookmarks()) {
    const QRectF r = b->boundingRect();
    if (!best || r.width() * r.height() < best->boundingRect().width() * best->boundingRect().height())
      best = b;
  }
  return best;
}

void DovObject::setCollapsed(bool collapsed)
{
  if (m_collapsed == collapsed)
    return;
  // Stored ahead of the reports, since a listener that answers one by reading the properties must
  // already find the new state.
  m_collapsed = collapsed;
  report(DovObjProps::ModCollapsed);
  // The attribute rows fold away with their node, or come back with it.
  std::function<void(const DovObject*)> foldChildren = [&foldChildren](const DovObject* owner) {
    // Goes down through all levels, because a port can sit below its row. Children of other kinds
    // get no report themselves, but their own children are still visited.
    for (DovObject* child : owner->children()) {
      if (child->objectType() & (DovObjProps::Attribute | DovObjProps::AttributePort))
        child->report(DovObjProps::ModVisibility);
      foldChildren(child);
    }
  };
  if (!dynamic_cast<DovBookmarkNode*>(this)) {
    foldChildren(this);
    // The node lays its rows out again.
    topLevel()->report(DovObjProps::ModChildren);
  }
  // A bookmark's contents are hidden while it is collapsed, and the
  // connections crossing its edge end at its box: all of them are drawn anew.
  if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(this)) {
    const QFlags<DovObjProps::Modification> redraw(DovObjProps::ModVisibility);
    if (m_document)
      for (DovObjectID id : bookmark->sortedContents())
        if (DovObject* object = m_document->objectWithID(id))
          object->report(redraw);
    const DovBookmarkNode::ExternalLinks crossing = bookmark->incomingOutgoingLinks();
    for (DovFeatLink* link : crossing.incoming)
      link->report(redraw);
    for (DovFeatLink* link : crossing.outgoing)
      link->report(redraw);
  }
}

void DovObject::setSizePolicy(int policy)
{
  if (m_sizePolicy == policy)
    return;
  m_sizePolicy = policy;
  report(DovObjProps::ModResized);
}

// Without notify, the document is not told that the object changed either, since noteChanged is
// reached through report.
void DovObject::setSize(QSizeF size, bool notify)
{
  if (m_size == size)
    return;
  m_size = size;
  if (notify)
    report(DovObjProps::ModResized);
}

QRectF DovObject::boundingRect() const { return QRectF(QPointF(), m_size); }
// There is no position at this level, so the rectangle's corner is dropped and its size alone is
// kept. DovNode stores the corner too.
void DovObject::setBoundingRect(QRectF rect, bool notify) { setSize(rect.size(), notify); }

QList<DovObject*> DovObject::attachedObjects() const
{
  QList<DovObject*> list;
  if (!m_document)
    return list;
  for (DovAnnotationNode* a : m_document->annotationsAnchoredTo(m_id))
    if (a != this)
      list << a;
  return list;
}

bool DovObject::isAttached() const
{
  auto* a = dynamic_cast<const DovAnnotationNode*>(this);
  return a && a->anchorID() != INVALID_ID;
}

namespace {
// The attribute rows of a collapsed node, and their ports, are folded away.
bool foldedAway(const DovObject* object)
{
  if (!(object->objectType() & (DovObjProps::Attribute | DovObjProps::AttributePort)))
    return false;
  // The walk starts at the parent: a row's own collapsed flag folds what lies below it, not the
  // row itself.
  for (const DovObject* owner = object->parentObject(); owner; owner = owner->parentObject())
    if (owner->isCollapsed())
      return true;
  return false;
}
} // namespace

void DovObject::fillCommon(DovObjPropsSetter* s) const
{
  // Clears the setter first, so values that are to be added to the common ones have to be written
  // after this call.
  s->clear();
  s->setObjectId(m_id);
  // The owner is the top-level object even for deeper children: a port below an attribute names
  // the node, not the attribute. A top-level object has no owner.
  s->setOwnerId(m_parent ? topLevel()->id() : INVALID_ID);
  s->setObjectType(m_kind);
  s->setSize(m_size);
  // Asked once: a connection's name is made of its ends' names.
  const QString shown = name();
  s->setName(shown);
  s->setTitle(shown);
  s->setToolTip(ui::core::plainToolTip(shown));
  s->setVisible(isDisplayed() && !foldedAway(this));
  s->setProperty(DovObjProps::PropSizePolicy, m_sizePolicy);
  if (canBeEnabled()) {
    s->setProperty(DovObjProps::PropSwitchable, true);
    s->setProperty(DovObjProps::PropEnabled, m_enabled);
  }
  s->setProperty(DovObjProps::PropCollapsed, m_collapsed);
}

void DovObject::writeProperties(DovObjPropsSetter* setter) const
{
  if (setter)
    fillCommon(setter);
}

// The second report goes to the top-level object, not to the direct parent, and without the flags
// in ModNeverOnChild. It is sent even when no flag is left.
void DovObject::notifyOfChange(QFlags<DovObjProps::Modification> flags, bool reportToParent)
{
  report(flags);
  if (reportToParent && m_parent)
    m_parent->topLevel()->report(flags & ~QFlags<DovObjProps::Modification>(DovObjProps::ModNeverOnChild));
}

bool DovObject::edit(DovEditor*) { return false; }

void DovObject::report(QFlags<DovObjProps::Modification> flags)
{
  if (!m_document || m_destroying)
    return;
  // The document records the change even while reports are switched off; that switch silences just
  // the notifier.
  m_document->noteChanged(this);
  if (!m_document->reportsEnabled())
    return;
  m_document->appNotifier()->onObjectModified(this, flags);
}

// Serials are handed out by the top-level object, so components at different depths share one
// number range. INVALID_ID is returned when the wanted id is refused or the range is used up.
DovObjectID DovObject::allocateChildID(DovObjectID wanted)
{
  DovObject* top = topLevel();
  if (wanted != INVALID_ID) {
    // Serial 0 and 0x7FFFFFFF are refused, which leaves 1 to 0x7FFFFFFE for a wanted id.
    const DovObjectID serial = childSerialPart(wanted) & 0x7FFFFFFFull;
    if (TopLevelIDPart(wanted) != top->m_id || serial == 0 || serial >= 0x7FFFFFFFull) {
      DovModelTestHooks::addError(
          QStringLiteral("wanted child id %1 does not belong to %2").arg(wanted).arg(top->m_id));
      return INVALID_ID;
    }
    const DovObjectID id = makeChildID(top->m_id, serial);
    // In a document its index knows every child; only a detached object
    // has its children looked through.
    if (top->m_document ? top->m_document->objectWithID(id) != nullptr : top->child(id) != nullptr) {
      DovModelTestHooks::addError(QStringLiteral("id %1 is in use").arg(id));
      return INVALID_ID;
    }
    // Moves the counter past the wanted serial so that it is not handed out again: with the
    // counter at 3, a wanted 7 sets it to 8, while with the counter at 9 a wanted 2 leaves it
    // alone.
    top->m_nextChild = std::max(top->m_nextChild, serial + 1);
    return id;
  }
  for (;;) {
    if (top->m_nextChild >= 0x7FFFFFFFull)
      return INVALID_ID;
    const DovObjectID id = makeChildID(top->m_id, top->m_nextChild++);
    // A serial already taken in the document is passed over, and the counter has moved on by then,
    // so the loop ends at a free id or at the limit.
    if (!top->m_document || !top->m_document->objectWithID(id))
      return id;
  }
}

// Takes ownership of the child, whose id must already be set because its key is built from the
// serial: under the key k1, serial 3 becomes k1.3. Ports are left without a key.
void DovObject::adoptChild(DovObject* child, bool reportAdd)
{
  child->m_parent = this;
  // Component keys follow their top-level object's key, so that they survive
  // a save and reload and change with a pasted copy.
  if (child->m_key.isEmpty() && child->m_kind != DovObjProps::FeaturePort &&
      child->m_kind != DovObjProps::AttributePort)
    child->m_key = topLevel()->m_key.isEmpty()
                       ? newKey(child->m_kind, child->m_id)
                       : topLevel()->m_key + QLatin1Char('.') + QString::number(childSerialPart(child->m_id));
  m_children.emplace_back(child);
  // Registered before it is reported, so that a listener can already find the new child by its id.
  // The report covers the child alone, not its descendants.
  if (m_document)
    child->registerTree(m_document);
  if (reportAdd && m_document && m_document->reportsEnabled())
    m_document->appNotifier()->onObjectAdded(child);
}

void DovObject::destroyChild(DovObject* child)
{
  delete child; // prepareDestruction reports and releases it from m_children
}

void DovObject::registerTree(DovDoc* doc)
{
  m_document = doc;
  doc->registerObject(this);
  for (const auto& c : m_children)
    c->registerTree(doc);
}

// Children go first, the reverse of registerTree. With m_document cleared, later changes to these
// objects report nothing.
void DovObject::unregisterTree()
{
  for (const auto& c : m_children)
    c->unregisterTree();
  if (m_document)
    m_document->unregisterObject(this);
  m_document = nullptr;
}

// The topmost dying object does the work for its subtree: it reports the removal, unregisters
// everything below it and leaves its parent's list. Its descendants then find no document and a
// dying ancestor, and do nothing more. A second call returns at once.
void DovObject::prepareDestruction()
{
  if (m_destroying)
    return;
  m_destroying = true;
  bool ancestorDying = false;
  for (DovObject* p = m_parent; p; p = p->m_parent)
    if (p->m_destroying)
      ancestorDying = true;
  if (m_document && !ancestorDying) {
    // Both calls come before unregistering, so the object can still be looked up in the document
    // while they run. Its own change reports are already silenced by m_destroying.
    aboutToBeRemoved();
    if (m_document->reportsEnabled())
      m_document->appNotifier()->onObjectRemoved(this, m_parent != nullptr);
    // Kept in a local because unregisterTree clears m_document, and detachTopLevel still needs the
    // document.
    DovDoc* doc = m_document;
    unregisterTree();
    if (!m_parent)
      doc->detachTopLevel(this);
  } else if (m_document) {
    unregisterTree();
  }
  if (m_parent && !ancestorDying) {
    auto& siblings = m_parent->m_children;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
      if (it->get() == this) {
        // The destructor may already be running, so the slot must give up its pointer before it is
        // erased; otherwise the object would be deleted twice.
        it->release();
        siblings.erase(it);
        break;
      }
    }
  }
}

// ---------------------------------------------------------------------------
// DovComponent, DovNode

QList<DovObject*> DovComponent::dependencies() const { return {topLevel()}; }

void DovNode::setPosition(QPointF position)
{
  if (m_position == position)
    return;
  m_position = position;
  report(DovObjProps::ModMoved);
}

QRectF DovNode::boundingRect() const
{
  // A size with one negative side counts as 0 by 0, as does a default QSizeF of -1 by -1. Position
  // (10, 50) with size 30 by 20 gives a rectangle from y 30 to y 50.
  QSizeF s = size();
  if (s.width() < 0 || s.height() < 0)
    s = QSizeF(0, 0);
  // y grows upward: the position is the top-left corner, so the node
  // reaches down from it.
  return QRectF(m_position.x(), m_position.y() - s.height(), s.width(), s.height());
}

void DovNode::setBoundingRect(QRectF rect, bool notify)
{
  // The top-left corner, the one with the larger y, becomes the position.
  const QRectF r = rect.normalized();
  // The inverse of boundingRect: a rectangle at (10, 30) of 30 by 20 gives the position (10, 50).
  // The move is reported before the size is stored, so a listener to that report still sees the
  // old size.
  const QPointF position(r.left(), r.top() + r.height());
  const bool moved = position != m_position;
  m_position = position;
  if (moved && notify)
    report(DovObjProps::ModMoved);
  setSize(r.size(), notify);
}

void DovNode::refresh(bool) { update(); }

void DovNode::setZPosition(double z)
{
  if (m_z == z)
    return;
  m_z = z;
  report(DovObjProps::ModGeneral);
}

// Returns the first summary annotation anchored to this node, or null when there is none or the
// node is in no document.
DovAnnotationNode* DovNode::summaryAnnotation() const
{
  if (!document())
    return nullptr;
  for (DovAnnotationNode* a : document()->annotationsAnchoredTo(id()))
    if (a->objectType() == DovObjProps::SummaryAnnotation)
      return a;
  return nullptr;
}

QString DovNode::annotationText(int which) const
{
  // For the name wc and id 7, 0 gives the plain name and other values give wc (7).
  return which == 0 ? name() : QStringLiteral("%1 (%2)").arg(name()).arg(id());
}
