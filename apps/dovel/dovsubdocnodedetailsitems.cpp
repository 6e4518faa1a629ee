/*
 * Builds a form for an input, output or loop node and carries edits back to the document. An edit
 * in the form raises viewModified; apply() turns the form's contents into an operation, or lets
 * the input form do so itself, and onObjectsModified() reloads the form when the node's id is
 * among the changes. The items share the ioNodeIn() lookup: once it gives null, applying and
 * reloading do nothing.
 */
#include "dovsubdocnodedetailsitems.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovobjectrenameoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "qvexinputioview.h"
#include "qvexioloopdetails.h"
#include "qvexoutputioview.h"
#include "subdocionodeoutputchange.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "qvexext/qvexitemviews.h"

namespace {

const QString kHelpTopic = QStringLiteral("dov_custom_vxt_io_dlg");

// Null without a canvas or document, and also when the id is unknown or belongs to another kind of
// object, since the dynamic_cast then fails.
DovSubDocIONode* ioNodeIn(DovCanvas* canvas, DovObjectID id)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  return doc ? dynamic_cast<DovSubDocIONode*>(doc->objectWithID(id)) : nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Input

DovSubDocInputNodeDetailsItem::DovSubDocInputNodeDetailsItem(DovSubDocIONode* node, DovCanvas* canvas,
                                                             QObject* parent)
    : DovQueryViewDetailsItem(node->id(), parent), m_canvas(canvas)
{
  auto* view = new QVEXInputIOView(node, true, nullptr);
  m_queryView = view;
  connect(view, &QVEXInputIOView::viewChanged, this, &DovNodeDetailsItem::viewModified);
  attachView();
}

DovSubDocInputNodeDetailsItem::~DovSubDocInputNodeDetailsItem() = default;

// Null when m_queryView holds no input form, so callers test the result before using it.
QVEXInputIOView* DovSubDocInputNodeDetailsItem::form() const
{
  return qobject_cast<QVEXInputIOView*>(m_queryView.data());
}

DovSubDocIONode* DovSubDocInputNodeDetailsItem::node() const { return ioNodeIn(m_canvas, m_ids.first()); }

QWidget* DovSubDocInputNodeDetailsItem::view(bool readOnly)
{
  // The mode is set at each request, so the same form serves both reading and editing.
  if (m_queryView)
    m_queryView->setReadOnly(readOnly);
  return m_queryView;
}

QList<QAction*> DovSubDocInputNodeDetailsItem::toolBarActions(bool)
{
  return {helpToolAction({{kHelpTopic, QString()}})};
}

// The node is looked up first, so the form is not applied once its node has left the document.
void DovSubDocInputNodeDetailsItem::apply()
{
  // The form records its own entry, "Edit Transformer Input".
  if (QVEXInputIOView* view = form(); view && node())
    view->apply();
}

void DovSubDocInputNodeDetailsItem::onObjectsModified(bool, const DovDocAppNotifier::ModificationSet& changes,
                                                      bool*)
{
  // Changes to other objects are ignored; reloading for them would overwrite what the user has
  // typed but not yet applied.
  if (QVEXInputIOView* view = form(); view && changes.contains(m_ids.first()) && node())
    view->updateFromNode();
}

// ---------------------------------------------------------------------------
// Output

DovSubDocOutputNodeDetailsItem::DovSubDocOutputNodeDetailsItem(DovSubDocIONode* node, DovCanvas* canvas,
                                                               QObject* parent)
    : DovQueryViewDetailsItem(node->id(), parent), m_canvas(canvas)
{
  auto* view = new QVEXOutputIOView(node, nullptr);
  m_queryView = view;
  connect(view, &QVEXOutputIOView::viewChanged, this, &DovNodeDetailsItem::viewModified);
  attachView();
}

DovSubDocOutputNodeDetailsItem::~DovSubDocOutputNodeDetailsItem() = default;

QVEXOutputIOView* DovSubDocOutputNodeDetailsItem::form() const
{
  return qobject_cast<QVEXOutputIOView*>(m_queryView.data());
}

DovSubDocIONode* DovSubDocOutputNodeDetailsItem::node() const { return ioNodeIn(m_canvas, m_ids.first()); }

QWidget* DovSubDocOutputNodeDetailsItem::view(bool readOnly)
{
  if (m_queryView)
    m_queryView->setReadOnly(readOnly);
  return m_queryView;
}

QList<QAction*> DovSubDocOutputNodeDetailsItem::toolBarActions(bool)
{
  return {helpToolAction({{kHelpTopic, QString()}})};
}

void DovSubDocOutputNodeDetailsItem::apply()
{
  QVEXOutputIOView* view = form();
  DovSubDocIONode* output = node();
  DovDoc* doc = output ? output->document() : nullptr;
  DovSuperDoc* superDoc = DovApp::activeDocument();
  // This check comes before the compound is allocated, so an early return leaves nothing to free.
  if (!view || !doc || !superDoc)
    return;
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  // Spaces around the name do not count: for a node named Out, typing Out with a trailing space
  // adds no rename. A blank field keeps the old name.
  const QString name = view->outputName().trimmed();
  if (!name.isEmpty() && name != output->name())
    compound->addOperation(new DovObjectRenameOperation(*doc, output->id(), name, false));
  // Added whether or not the name changed, so the compound has at least this child. Select mode is
  // passed as 1, the other mode as 0.
  compound->addOperation(
      new SubdocIONodeOutputChange(output, view->isSelectMode() ? 1 : 0, view->selectedAttributes()));
  compound->execute(tr("Edit Custom Transformer Output"), false);
}

void DovSubDocOutputNodeDetailsItem::onObjectsModified(bool,
                                                       const DovDocAppNotifier::ModificationSet& changes,
                                                       bool*)
{
  if (QVEXOutputIOView* view = form(); view && changes.contains(m_ids.first()) && node())
    view->updateFromNode();
}

// ---------------------------------------------------------------------------
// Loop

DovSubDocLoopNodeDetailsItem::DovSubDocLoopNodeDetailsItem(DovSubDocIONode* loopNode, DovCanvas* canvas,
                                                           QObject* parent)
    : DovNodeDetailsItem({loopNode->id()}, parent), m_canvas(canvas)
{
  // The scroll area is made without a parent, so this item has to delete it.
  m_scrollArea = new QVEXScrollArea(QStringLiteral("LoopDetails"), nullptr);
  m_scrollArea->setWidgetResizable(true);
  m_loopDetails = new QVEXIOLoopDetails(loopNode, m_scrollArea);
  m_scrollArea->setWidget(m_loopDetails);
  m_widget = m_scrollArea;
  connect(m_loopDetails, &QVEXIOLoopDetails::viewChanged, this, &DovNodeDetailsItem::viewModified);
}

// This frees m_loopDetails too, which is a child of the scroll area.
DovSubDocLoopNodeDetailsItem::~DovSubDocLoopNodeDetailsItem() { delete m_scrollArea; }

DovSubDocIONode* DovSubDocLoopNodeDetailsItem::node() const { return ioNodeIn(m_canvas, m_ids.first()); }

QWidget* DovSubDocLoopNodeDetailsItem::view(bool readOnly)
{
  m_loopDetails->setReadOnly(readOnly);
  return m_scrollArea;
}

QList<QAction*> DovSubDocLoopNodeDetailsItem::toolBarActions(bool)
{
  return {helpToolAction({{kHelpTopic, QString()}})};
}

bool DovSubDocLoopNodeDetailsItem::canApply() { return !m_loopDetails->isEmpty(); }

void DovSubDocLoopNodeDetailsItem::apply()
{
  DovSubDocIONode* loop = node();
  DovDoc* doc = loop ? loop->document() : nullptr;
  const QString target = m_loopDetails->currentText();
  // The order matters: without a loop node doc is null, so loop->name() is not reached. Choosing
  // the name the loop already has makes no history entry.
  if (!doc || m_loopDetails->isEmpty() || target.isEmpty() || target == loop->name())
    return;
  (new DovObjectRenameOperation(*doc, loop->id(), target, false))
      ->execute(tr("Edit Custom Transformer Loop"), false);
}

void DovSubDocLoopNodeDetailsItem::onObjectsModified(bool, const DovDocAppNotifier::ModificationSet& changes,
                                                     bool*)
{
  if (!changes.contains(m_ids.first()) || !node())
    return;
  m_loopDetails->refresh();
  // Comes after refresh(), so that the layout asks for the size of the new contents.
  m_scrollArea->updateGeometry();
}
