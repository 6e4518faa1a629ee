/*
 * Backs the details pane for selected connections in two forms. For several connections, a scroll
 * area stacks one panel per connection, and a changed selection is absorbed by dropping and adding
 * panels rather than rebuilding the view. For a single feature connection, an editor view supplies
 * a style and a mode, which apply() turns into an operation on the document and
 * updateNumAffected() into a summary of what would change. Both hold ids rather than object
 * pointers and look the connection up in the canvas's document at each use, so one that has gone
 * shows up as null.
 */
#include "dovlinkdetailsitem.h"

#include "dovcanvas.h"
#include "linksetstyleoperation.h"
#include "quickconnectoperation.h"
#include "qvexlinkdetails.h"
#include "qvexlinkeditorview.h"
#include "setlinkpropertiesaction.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovobjprops.h"
#include "qvexext/qvexitemviews.h"
#include "qvexext/qvexstockactions.h"
#include "qvexres/qvexresourcemanager.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QSet>

// QAction shows its text as the tooltip unless one is set, hence the explicit one. The translation
// context is spelled out because a free function has no tr() of its own.
QVEXHelpAction* createHelpAction(const QString& text, const QString& helpContext, bool withIcon,
                                 QObject* parent)
{
  auto* action = new QVEXHelpAction(QString(), text, helpContext, parent);
  action->setText(text);
  if (withIcon)
    action->setIcon(QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/vexhelp.svg")));
  action->setToolTip(QCoreApplication::translate("QObject", "Launch Help"));
  return action;
}

namespace {

// Null covers a missing canvas, a canvas without a document, an invalid id and an object that is
// not a connection, so callers need a single test.
DovLink* linkIn(DovCanvas* canvas, DovObjectID id)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  return doc && id != DovObject::INVALID_ID ? dynamic_cast<DovLink*>(doc->objectWithID(id)) : nullptr;
}

bool isConnectionKind(int kind)
{
  return kind == DovObjProps::FeatureLink || kind == DovObjProps::AttributeLink;
}

} // namespace

// ---------------------------------------------------------------------------
// Several connections

DovLinkDetailsItem::DovLinkDetailsItem(const QList<DovObjectID>& selection, DovCanvas* canvas,
                                       QObject* parent)
    : DovNodeDetailsItem(selection, parent), m_canvas(canvas)
{
  m_scrollArea = new QVEXScrollArea(QStringLiteral("LinkDetails"), nullptr);
  m_scrollArea->setWidgetResizable(true);
  m_inner = new QWidget(m_scrollArea);
  m_layout = new QGridLayout(m_inner);
  for (DovObjectID id : selection)
    addPanel(id);
  m_layout->setRowStretch(m_layout->rowCount(), 1);
  m_scrollArea->setWidget(m_inner);
  m_widget = m_scrollArea;
}

// The inner widget and the panels are children of the scroll area and go with it.
DovLinkDetailsItem::~DovLinkDetailsItem() { delete m_scrollArea; }

// Ids that resolve to no feature or attribute connection are skipped, so there can be fewer panels
// than ids. Rows freed by removed panels are not reused, because rowCount() of a grid layout never
// shrinks.
void DovLinkDetailsItem::addPanel(DovObjectID id)
{
  DovLink* link = linkIn(m_canvas, id);
  if (!link || !isConnectionKind(link->objectType()))
    return;
  auto* panel = new QVEXLinkDetails({link}, m_canvas, m_inner);
  // Below every row used so far: the stretch row moves down with it.
  const int row = m_layout->rowCount();
  m_layout->setRowStretch(row - 1, 0);
  m_layout->addWidget(panel, row, 0);
  m_layout->setRowStretch(row + 1, 1);
  m_panels << panel;
}

// The read-only flag has no effect here; toolBarActions() hides the properties action instead.
QWidget* DovLinkDetailsItem::view(bool) { return m_scrollArea; }

QList<QAction*> DovLinkDetailsItem::toolBarActions(bool readOnly)
{
  auto* action = new SetLinkPropertiesAction(m_canvas, m_ids, this);
  action->setVisible(!readOnly);
  // Remembered so that acceptsSelection() can hand it the new ids.
  m_propertiesAction = action;
  return {action};
}

// Returns false, before anything is touched, if a target exists but is not a connection. Ids
// without an object pass this check and simply get no panel. An empty selection is accepted and
// leaves the present panels up.
bool DovLinkDetailsItem::acceptsSelection(const QList<DovObjectID>& targets)
{
  for (DovObjectID id : targets)
    if (DovObject* object =
            m_canvas && m_canvas->document() ? m_canvas->document()->objectWithID(id) : nullptr;
        object && !isConnectionKind(object->objectType()))
      return false;
  if (targets.isEmpty())
    return true;
  // Compared as sets, so order and duplicates do not matter: 2, 1, 1 matches a view showing 1, 2.
  const QSet<DovObjectID> wanted(targets.cbegin(), targets.cend());
  const QSet<DovObjectID> shown(m_ids.cbegin(), m_ids.cend());
  if (wanted == shown)
    return true;
  m_ids = QList<DovObjectID>(wanted.cbegin(), wanted.cend());
  QSet<DovObjectID> kept;
  // With 1 and 2 shown and 2 and 3 wanted, panel 1 is deleted, panel 2 stays as it is and 3 is
  // appended below. Running backwards keeps removeAt() from shifting indexes still to be visited.
  for (qsizetype i = m_panels.size() - 1; i >= 0; --i) {
    QVEXLinkDetails* panel = m_panels.at(i);
    const DovObjectID id = panel->currentLinkId();
    if (wanted.contains(id)) {
      kept.insert(id);
      continue;
    }
    m_layout->removeWidget(panel);
    m_panels.removeAt(i);
    delete panel;
  }
  for (DovObjectID id : std::as_const(m_ids))
    if (!kept.contains(id))
      addPanel(id);
  m_scrollArea->updateGeometry();
  if (m_propertiesAction)
    m_propertiesAction->setLinkIds(m_ids);
  return true;
}

void DovLinkDetailsItem::onObjectsModified(bool, const DovDocAppNotifier::ModificationSet& changes, bool*)
{
  for (QVEXLinkDetails* panel : std::as_const(m_panels)) {
    if (!linkIn(m_canvas, panel->currentLinkId()))
      continue;
    for (DovObjectID id : panel->currentLinkObjectIds()) {
      const auto found = changes.constFind(id);
      // Either bit of the mask is enough. The break limits a panel to one refresh, however many of
      // its objects changed.
      if (found != changes.constEnd() && (int(*found) & 0x8001) != 0) {
        panel->updateLabel();
        break;
      }
    }
  }
  m_scrollArea->updateGeometry();
}

// ---------------------------------------------------------------------------
// One feature connection

DovFeatureLinkDetailsItem::DovFeatureLinkDetailsItem(DovFeatLink* link, DovCanvas* canvas, QObject* parent)
    : DovQueryViewDetailsItem(link->id(), parent), m_canvas(canvas)
{
  auto* view = new QVEXLinkEditorView(canvas, {link}, nullptr);
  m_queryView = view;
  attachView();
  connect(view, &QVEXQueryView::parameterChanged, this, &DovFeatureLinkDetailsItem::updateNumAffected);
  // The signal reports later changes only, so the first summary is requested here.
  updateNumAffected();
}

DovFeatureLinkDetailsItem::~DovFeatureLinkDetailsItem() = default;

QVEXLinkEditorView* DovFeatureLinkDetailsItem::form() const
{
  return qobject_cast<QVEXLinkEditorView*>(m_queryView.data());
}

// Needs at least one id in m_ids, since first() must not be called on an empty list.
DovFeatLink* DovFeatureLinkDetailsItem::link() const
{
  return dynamic_cast<DovFeatLink*>(linkIn(m_canvas, m_ids.first()));
}

bool DovFeatureLinkDetailsItem::isValidStyle(const ui::core::LinkStyle& style)
{
  return isCompleteLinkStyle(style);
}

QWidget* DovFeatureLinkDetailsItem::view(bool readOnly)
{
  if (m_queryView)
    m_queryView->setReadOnly(readOnly);
  return m_queryView;
}

QList<QAction*> DovFeatureLinkDetailsItem::toolBarActions(bool)
{
  DovFeatLink* shown = link();
  // A connection that is gone falls back to the general connections topic.
  return {createHelpAction(tr("Launch Connection Properties Help"),
                           shown ? shown->helpContext() : QStringLiteral("dov_connections"), true, this)};
}

void DovFeatureLinkDetailsItem::apply()
{
  QVEXLinkEditorView* view = form();
  DovFeatLink* shown = link();
  if (!view || !shown || !shown->document())
    return;
  // Declining to replace a named style still restyles the connections;
  // only the request to save goes.
  if (!view->saveCustomStyle())
    view->clearSaveCustomStyle();
  const ui::core::LinkStyle style = view->currentStyle();
  if (!isValidStyle(style))
    return;
  (new LinkSetStyleOperation(shown->document(), m_ids, style, view->selectionMode()))
      ->execute(tr("Change Link Style"), false);
}

void DovFeatureLinkDetailsItem::updateNumAffected()
{
  QVEXLinkEditorView* view = form();
  DovFeatLink* shown = link();
  if (!view || !shown || !shown->document())
    return;
  const ui::core::LinkStyle style = view->currentStyle();
  // An incomplete style leaves the previous summary standing.
  if (!isValidStyle(style))
    return;
  const int mode = view->selectionMode();
  // In the selected-only mode these starting values are what is shown: 1, 0 and 0 for one
  // connection.
  int selected = int(m_ids.size());
  int upstream = 0;
  int downstream = 0;
  // The message counts the chains only in the modes that spread the style:
  // a long workspace is not walked for a count nobody reads.
  if (mode != LinkSetStyleOperation::SelectedOnly) {
    // A dry run: the operation is never executed.
    LinkSetStyleOperation count(shown->document(), m_ids, style, mode);
    count.collectChanges(selected, upstream, downstream);
  }
  view->summaryText(selected, upstream, downstream);
}

void DovFeatureLinkDetailsItem::onObjectsModified(bool, const DovDocAppNotifier::ModificationSet& changes,
                                                  bool*)
{
  QVEXLinkEditorView* view = form();
  DovFeatLink* shown = link();
  if (!view || !shown)
    return;
  for (DovObjectID id : view->currentLinkObjectIds())
    if (changes.contains(id)) {
      // One reload covers the whole change set, so the first match ends the search.
      view->loadFromLink(shown);
      return;
    }
}
