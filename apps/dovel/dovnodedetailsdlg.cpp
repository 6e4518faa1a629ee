/*
 * Shows a form for the objects selected on the current canvas and writes its edits back. A
 * finished selection reaches selectionChanged, which keeps the form if it still fits, or else
 * settles pending edits through confirmLeaveItem, deletes the old item and has the factory create
 * a new one for updateDialogFromView to install. Edits set the modified state, from which
 * updateApplyEnabled derives the two buttons. Three flags hold off reactions to the panel's own
 * work: m_busy during applies and item updates, m_rebuilding during a change of form, and
 * m_navigating during a step through the history.
 */
#include "dovnodedetailsdlg.h"

#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovmultinodedetailsitem.h"
#include "dovnodedetailsitem.h"
#include "dovnodedetailsitemfactory.h"
#include "dovrunaction.h"
#include "qvexmodifiedvalidator.h"

#include "dovdoc.h"
#include "dovobjprops.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/model/validatefields.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

DovNodeDetailsDlg::DovNodeDetailsDlg(DovMainWindow* window) : QWidget(window)
{
  const QString title = tr("Parameter Editor");
  setObjectName(title);
  setWindowTitle(title);
  connect(window, &DovMainWindow::currentCanvasChanged, this, &DovNodeDetailsDlg::onCanvasChanged);

  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("DetailsToolBar"));
  m_toolBar->setIconSize(QSize(16, 16));
  m_back = new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kBack), tr("Back"), m_toolBar);
  m_back->setObjectName(QStringLiteral("DetailsBack"));
  m_back->setToolTip(tr("Go to prior selection."));
  m_back->setShortcuts(QKeySequence::Back);
  m_forward =
      new QAction(QVEXResourceManager::getResourceIcon(qvexres::Icon::kForward), tr("Forward"), m_toolBar);
  m_forward->setObjectName(QStringLiteral("DetailsForward"));
  m_forward->setToolTip(tr("Go to next selection."));
  m_forward->setShortcuts(QKeySequence::Forward);
  for (QAction* action : {m_back, m_forward}) {
    action->setEnabled(false);
    // The keys act while the focus is in the panel, not on the canvas.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A shortcut limited to a widget and its children works from the widget that holds the action,
    // so the panel needs the actions as well as the tool bar.
    addAction(action);
  }
  connect(m_back, &QAction::triggered, this, &DovNodeDetailsDlg::back);
  connect(m_forward, &QAction::triggered, this, &DovNodeDetailsDlg::forward);
  m_toolBar->addActions({m_back, m_forward});

  m_pages = new QStackedWidget(this);
  m_message = new QLabel(tr("No Item selected"), m_pages);
  m_message->setObjectName(QStringLiteral("DetailsMessage"));
  m_message->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  m_message->setWordWrap(true);
  m_pages->addWidget(m_message);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_toolBar);
  layout->addWidget(m_pages, 1);
  auto* row = new QHBoxLayout();
  row->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  // The box supplies two standard buttons, which are given their own texts; their clicks are
  // connected one by one instead of through accepted and rejected.
  m_apply = buttons->button(QDialogButtonBox::Ok);
  m_reset = buttons->button(QDialogButtonBox::Cancel);
  m_apply->setText(tr("Apply"));
  m_reset->setText(tr("Reset"));
  // Enter in a form field applies through the button, not by default.
  m_apply->setAutoDefault(false);
  m_reset->setAutoDefault(false);
  row->addWidget(buttons);
  layout->addLayout(row);
  connect(m_apply, &QPushButton::clicked, this, &DovNodeDetailsDlg::onApply);
  connect(m_reset, &QPushButton::clicked, this, &DovNodeDetailsDlg::onDiscardChanges);

  m_modified = new QVEXModifiedValidator(this);
  connect(m_modified, &ui::param::model::Validator::validityChanged, this,
          &DovNodeDetailsDlg::updateApplyEnabled);
  updateApplyEnabled();

  // A wide form never widens the dock.
  QSizePolicy policy = m_pages->sizePolicy();
  policy.setHorizontalPolicy(QSizePolicy::Ignored);
  policy.setVerticalPolicy(QSizePolicy::Expanding);
  m_pages->setSizePolicy(policy);

  showMessage(QString());
  m_toolBar->hide();
  // The signal tells only of later changes, so a canvas that is already current is taken over
  // here. This comes last because it uses the tool bar, pages, buttons and modified state made
  // above.
  onCanvasChanged(window->currentCanvas());
}

// The connections go first, so that no canvas or document signal reaches a panel being torn down.
// The item is deleted before Qt deletes the child widgets.
DovNodeDetailsDlg::~DovNodeDetailsDlg()
{
  disconnect(m_selectionConnection);
  if (m_notifier)
    m_notifier->disconnect(this);
  delete m_item;
  m_item = nullptr;
}

DovCanvas* DovNodeDetailsDlg::canvas() const { return m_canvas; }

// Null while the message page is shown, even if an item exists.
QWidget* DovNodeDetailsDlg::currentView() const
{
  return m_item && m_pages->currentWidget() != m_message ? m_pages->currentWidget() : nullptr;
}

// Hides Apply and Reset. It therefore has to follow removeCurrentItem, which shows them again.
void DovNodeDetailsDlg::showMessage(const QString& text)
{
  m_message->setText(text);
  m_pages->setCurrentWidget(m_message);
  m_apply->hide();
  m_reset->hide();
}

void DovNodeDetailsDlg::markModified() { m_modified->setModified(true); }

void DovNodeDetailsDlg::markClean() { m_modified->setModified(false); }

bool DovNodeDetailsDlg::isModified() const { return m_modified->isModified(); }

// Reset needs only an edit; Apply also needs valid fields, and an item without a validator counts
// as valid. confirmLeaveItem reads the enabled state of Apply as the answer to whether the edits
// can be applied, so this must run after each change of either condition.
void DovNodeDetailsDlg::updateApplyEnabled()
{
  const bool modified = m_modified->isModified();
  m_reset->setEnabled(modified);
  m_apply->setEnabled(modified && (!m_itemFields || m_itemFields->isValid()));
}

// The view and its tool bar entries are fetched again for the new mode, which also marks the form
// as unmodified.
void DovNodeDetailsDlg::setReadOnly(bool readOnly)
{
  if (readOnly == m_readOnly)
    return;
  m_readOnly = readOnly;
  updateDialogFromView();
}

// The order matters: pending edits are settled while m_canvas is still the canvas they belong to,
// and the old canvas and document are disconnected before the pointers change.
void DovNodeDetailsDlg::onCanvasChanged(DovCanvas* canvas)
{
  if (canvas == m_canvas)
    return;
  // The tab has already changed: invalid edits can only be reported.
  confirmLeaveItem(false);
  m_forwardList.clear();
  m_backList.clear();
  updateHistoryActions();
  disconnect(m_selectionConnection);
  if (m_notifier)
    m_notifier->disconnect(this);
  m_notifier = nullptr;
  m_canvas = canvas;
  m_readOnly = m_canvas && m_canvas->isLocked();
  removeCurrentItem();
  m_toolBar->hide();
  showMessage(QString());
  // Without a canvas or a document the panel stays at an empty message with its tool bar hidden.
  if (!m_canvas || !m_canvas->document())
    return;
  m_toolBar->show();
  m_notifier = m_canvas->document()->appNotifier();
  if (m_notifier) {
    connect(m_notifier, &DovDocAppNotifier::objectsModified, this, &DovNodeDetailsDlg::onObjModified);
    connect(m_notifier, &DovDocAppNotifier::objectsRemoved, this, &DovNodeDetailsDlg::onObjRemoved);
  }
  // The canvas reports a gesture's selection once, at its end.
  m_selectionConnection =
      connect(m_canvas, &DovCanvas::selectionDone, this, &DovNodeDetailsDlg::selectionChanged);
  selectionChanged();
}

// Decides whether the shown form survives the new selection, and builds another only if it does
// not. A hidden panel builds nothing and drops its form; showEvent calls this again when it
// appears.
void DovNodeDetailsDlg::selectionChanged()
{
  if (!m_canvas)
    return;
  if (!isVisible()) {
    if (m_item) {
      removeCurrentItem();
      showMessage(tr("No Item selected"));
    }
    return;
  }
  const QList<const DovObjProps*> selected = m_canvas->selectedObjects();
  if (m_item) {
    QList<DovObjectID> raw;
    QList<DovObjectID> targets;
    // Selected parts that lead to the same target count once. Ids 5, 6 and 7 with targets 5, 5 and
    // 7 give raw ids 5, 6, 7 but targets 5, 7.
    QSet<DovObjectID> seen;
    for (const DovObjProps* info : selected) {
      if (!info)
        continue;
      raw << info->objectId();
      const DovObjectID target = detailsTargetOf(info->objectId(), m_canvas);
      if (!seen.contains(target)) {
        seen.insert(target);
        targets << target;
      }
    }
    if (m_item->acceptsSelection(targets)) {
      // The item took the selection over, so the current entry follows it without a new step in
      // the history.
      m_current = raw;
      return;
    }
    const QList<DovObjectID> shown = m_item->objectIds();
    if (selected.size() == 1 && selected.first() && shown.size() == 1 &&
        shown.first() == detailsTargetOf(selected.first()->objectId(), m_canvas)) {
      // A port or attribute of the shown object keeps its form.
      if (!m_navigating)
        addToHistory({selected.first()->objectId()});
      return;
    }
    // A form whose first id is INVALID_ID already stands for an empty selection and need not be
    // built again.
    if (selected.isEmpty() && !shown.isEmpty() && shown.first() == DovObject::INVALID_ID)
      return;
  }
  // Settling edits can run the event loop, through a message box or onApply, and deliver another
  // selection meanwhile. That inner call must not replace the item this one is working on.
  if (m_rebuilding)
    return;
  m_rebuilding = true;
  // No question in these cases: step has asked already, and a busy flag left by onObjRemoved means
  // that the edited object is gone.
  if (m_navigating || m_busy) {
    m_navigating = false;
  } else if (!confirmLeaveItem(true)) {
    // The user stays with invalid edits: the selection goes back to the
    // shown object, whose form keeps them.
    m_rebuilding = false;
    if (m_item)
      m_canvas->selectObjects(m_item->objectIds());
    return;
  }
  removeCurrentItem();
  QList<DovObjectID> ids;
  for (const DovObjProps* info : selected)
    ids << (info ? info->objectId() : DovObject::INVALID_ID);
  addToHistory(ids);
  m_item = DovNodeDetailsItemFactory::create(ids, m_canvas, this);
  if (m_item) {
    // Repeating the current entry adds nothing, so this second call records a step only when the
    // item shows other ids than those selected.
    addToHistory(m_item->objectIds());
    connect(m_item, &DovNodeDetailsItem::viewModified, this, &DovNodeDetailsDlg::onQueryModified);
    connect(m_item, &DovNodeDetailsItem::movingFromItem, this, &DovNodeDetailsDlg::onChangeMultiView);
    connect(m_item, &DovNodeDetailsItem::newDisplayItem, this, &DovNodeDetailsDlg::updateDialogFromView);
    updateDialogFromView();
  } else {
    // A port, an attribute or a breakpoint alone: say where its parameters are.
    showMessage(tr("The selected part has no parameters of its own. Select the object that holds it to "
                   "edit its parameters."));
  }
  m_rebuilding = false;
  // Building a form may move the focus; the canvas gets it back so that keys go on working there.
  if (m_canvas)
    m_canvas->setFocus(Qt::OtherFocusReason);
}

void DovNodeDetailsDlg::resetToolBar()
{
  // Back and Forward stay (a click on one of them may be what rebuilds the
  // page); the item's entries go, the separators made here with them.
  for (QAction* action : m_toolBar->actions()) {
    if (action == m_back || action == m_forward)
      continue;
    m_toolBar->removeAction(action);
    if (action->isSeparator() && action->parent() == m_toolBar)
      delete action;
  }
  if (m_toolBar->actions().isEmpty())
    m_toolBar->addActions({m_back, m_forward});
}

// Drops the item together with any edits, without asking, so callers settle those first. It also
// ends the busy state, which is how the flag left by onObjRemoved is cleared.
void DovNodeDetailsDlg::removeCurrentItem()
{
  markClean();
  if (m_item) {
    // The view leaves the stack while its item still exists.
    if (m_installedView)
      m_pages->removeWidget(m_installedView);
    disconnect(m_itemFieldsConnection);
    m_itemFields = nullptr;
    // Tool-bar entries may be the item's children: off the tool bar first.
    resetToolBar();
    DovNodeDetailsItem* item = m_item;
    // Cleared before the deletion, so that slots reached while the item goes see no item and
    // return.
    m_item = nullptr;
    delete item;
  }
  m_installedView = nullptr;
  m_apply->show();
  m_reset->show();
  resetToolBar();
  updateApplyEnabled();
  m_busy = false;
}

// Installs what the item currently shows. It runs for a new item, when the item changes its
// display and when the read-only mode changes, so each step allows for a view that is already in
// place.
void DovNodeDetailsDlg::updateDialogFromView()
{
  if (!m_item)
    return;
  QWidget* view = m_item->view(m_readOnly);
  // Removing a page from the stack does not delete it, so a view the item swaps out can be shown
  // again later.
  if (m_installedView && m_installedView != view)
    m_pages->removeWidget(m_installedView);
  m_installedView = view;
  if (view) {
    if (m_pages->indexOf(view) < 0)
      m_pages->addWidget(view);
    m_pages->setCurrentWidget(view);
  }
  resetToolBar();
  const QList<QAction*> actions = m_item->toolBarActions(m_readOnly);
  if (!actions.isEmpty())
    m_toolBar->addSeparator();
  for (QAction* action : actions) {
    // A null entry in the item's list stands for a separator.
    if (!action) {
      m_toolBar->addSeparator();
      continue;
    }
    m_toolBar->addAction(action);
    if (auto* run = qobject_cast<DovRunAction*>(action))
      run->updateRunHighlighter();
  }
  m_apply->setVisible(m_item->canApply() && !m_readOnly);
  m_reset->setVisible(m_item->canReset() && !m_readOnly);
  // A freshly installed view counts as unmodified.
  markClean();
  // The validator may differ from view to view; without this the earlier one would go on switching
  // the Apply button.
  disconnect(m_itemFieldsConnection);
  m_itemFields = m_item->validator();
  if (m_itemFields)
    m_itemFieldsConnection = connect(m_itemFields, &ui::param::model::ValidateFields::validityChanged, this,
                                     &DovNodeDetailsDlg::updateApplyEnabled);
  updateApplyEnabled();
}

// The modified mark goes first, which disables both buttons during the apply. Events are processed
// before this returns, so a caller should not assume that m_item is still the same item.
void DovNodeDetailsDlg::onApply()
{
  if (!m_item)
    return;
  markClean();
  // While this is set, onQueryModified and onObjModified return at once, so the form neither
  // becomes modified nor is rebuilt by its own changes. The events are processed before it is
  // cleared so that queued reports fall under it too.
  m_busy = true;
  m_item->apply();
  // The change reports the apply causes are no edits of the user's.
  QCoreApplication::processEvents();
  m_busy = false;
}

void DovNodeDetailsDlg::onQueryModified()
{
  if (m_busy)
    return;
  markModified();
  if (m_item) {
    // What the item can apply or reset is asked again with each edit, as the answer may have
    // changed with it.
    m_apply->setVisible(m_item->canApply());
    m_reset->setVisible(m_item->canReset());
  }
}

// Removing the item first makes selectionChanged skip the checks that would keep the form, so a
// new one is built for the same selection.
void DovNodeDetailsDlg::onDiscardChanges()
{
  removeCurrentItem();
  selectionChanged();
}

// The item showing several objects is about to change its inner page. If the user chooses to keep
// invalid edits, setProceed(false) tells it to stay; otherwise the validator of the page being
// left is let go.
void DovNodeDetailsDlg::onChangeMultiView()
{
  if (!m_item)
    return;
  if (!confirmLeaveItem(true)) {
    if (auto* multi = dynamic_cast<DovMultiNodeDetailsItem*>(m_item))
      multi->setProceed(false);
    return;
  }
  disconnect(m_itemFieldsConnection);
  m_itemFields = nullptr;
  if (m_installedView) {
    // The multi item's box stays; only its inner page changes.
    updateApplyEnabled();
  }
}

// Returns true when the form may be left, by then with no edits pending. Edits of a vanished
// object are dropped, valid ones applied without a question, and those on a locked canvas dropped.
// Only invalid edits of a live object reach the user. With ask set to false the message is shown
// but leaving cannot be refused, so the result is always true.
bool DovNodeDetailsDlg::confirmLeaveItem(bool ask)
{
  if (!m_item || !m_modified->isModified())
    return true;
  // Edits of an object that is gone (undo removed it, the canvas reports
  // the selection before the removal) have nothing left to go to.
  DovDoc* shownDoc = m_canvas ? m_canvas->document() : nullptr;
  const QList<DovObjectID> shownIds = m_item->objectIds();
  if (!shownDoc || std::any_of(shownIds.cbegin(), shownIds.cend(), [shownDoc](DovObjectID id) {
        return id != DovObject::INVALID_ID && !shownDoc->objectWithID(id);
      })) {
    markClean();
    return true;
  }
  // Enabled means modified and valid, see updateApplyEnabled.
  if (m_apply->isEnabled()) {
    onApply();
    markClean();
    return true;
  }
  if (!m_canvas || m_canvas->isLocked()) {
    markClean();
    return true;
  }
  const QList<DovObjectID> ids = m_item->objectIds();
  DovDoc* doc = m_canvas->document();
  DovObject* object = doc && !ids.isEmpty() ? doc->objectWithID(ids.first()) : nullptr;
  if (!object) {
    markClean();
    return true;
  }
  const QString message =
      tr("Parameter Editor had modifications for '%0' that were not applied because you left "
         "some fields invalid.")
          .arg(object->name());
  if (ask) {
    if (!QVEXMessageBox::showOkCancel(this, message,
                                      tr("These edits will be lost.  Do you wish to continue?"), QString()))
      return false;
  } else {
    QVEXMessageBox::showError(this, message);
  }
  markClean();
  return true;
}

// The item decides whether it can refresh itself or needs a rebuild. The busy flag keeps fields it
// refreshes from counting as edits by the user. The rebuild waits until the call has returned,
// because it deletes the item.
void DovNodeDetailsDlg::onObjModified(DovDocAppNotifier::ModificationSet changes)
{
  if (m_busy || !m_item)
    return;
  bool rebuild = false;
  m_busy = true;
  m_item->onObjectsModified(m_modified->isModified(), changes, &rebuild);
  m_busy = false;
  if (rebuild) {
    removeCurrentItem();
    selectionChanged();
  }
}

void DovNodeDetailsDlg::onObjRemoved(QList<qulonglong> ids)
{
  if (!m_item)
    return;
  const QList<DovObjectID> shown = m_item->objectIds();
  // The item stays until the next rebuild, which drops its edits without a
  // question: there is nothing left they could go to.
  if (shown.size() == 1 && ids.contains(shown.first()))
    m_busy = true;
}

// Works like a browser history: with A current, selecting B puts A at the front of the back list,
// makes B current and empties the forward list. Selecting B again changes nothing.
void DovNodeDetailsDlg::addToHistory(const QList<DovObjectID>& ids)
{
  if (m_navigating)
    return;
  if (ids != m_current) {
    // A selection naming no object (nothing selected, the workspace's own
    // properties) is no place to go back to.
    if (std::any_of(m_current.cbegin(), m_current.cend(),
                    [](DovObjectID id) { return id != DovObject::INVALID_ID; }))
      m_backList.prepend(m_current);
    m_current = ids;
    m_forwardList.clear();
  }
  updateHistoryActions();
}

// Takes entries from the front until one still names a living object, and removes the dead ids
// from it. From (3), (4, 9) with 3 and 9 deleted it returns (4) and leaves the list empty. Entries
// passed over are used up.
QList<DovObjectID> DovNodeDetailsDlg::takeLiveEntry(QList<QList<DovObjectID>>& from) const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  while (!from.isEmpty()) {
    QList<DovObjectID> entry = from.takeFirst();
    entry.removeIf([doc](DovObjectID id) { return !doc || !doc->objectWithID(id); });
    if (!entry.isEmpty())
      return entry;
  }
  return {};
}

// Serves both directions by swapping the lists. With A in the back list and B current, Back makes
// A current and puts B at the front of the forward list. The edits are settled before either list
// is touched, so a refusal leaves the history as it was.
void DovNodeDetailsDlg::step(QList<QList<DovObjectID>>& from, QList<QList<DovObjectID>>& to)
{
  if (!m_canvas || !confirmLeaveItem(true))
    return;
  const QList<DovObjectID> entry = takeLiveEntry(from);
  if (entry.isEmpty()) {
    // Only deleted objects or empty selections were left: nothing changes.
    updateHistoryActions();
    return;
  }
  to.prepend(m_current);
  m_current = entry;
  // The selection this makes is the entry itself: it is not recorded again.
  m_navigating = true;
  m_canvas->selectObjects(entry);
  selectionChanged();
  // selectionChanged clears this only when it rebuilds the form; on its early returns the flag
  // would stay set and later selections would go unrecorded.
  m_navigating = false;
  updateHistoryActions();
}

void DovNodeDetailsDlg::back() { step(m_backList, m_forwardList); }

void DovNodeDetailsDlg::forward() { step(m_forwardList, m_backList); }

// The buttons go by list length alone, so one may be enabled with only deleted objects behind it.
// The step then uses those entries up and this call disables it.
void DovNodeDetailsDlg::updateHistoryActions()
{
  m_back->setEnabled(!m_backList.isEmpty());
  m_forward->setEnabled(!m_forwardList.isEmpty());
}

void DovNodeDetailsDlg::keyPressEvent(QKeyEvent* event)
{
  // F1 (or Help) shows the help of the object whose form is shown; other
  // keys end here too, so that they never reach the canvas behind.
  if (m_item && m_canvas && (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help)) {
    const QList<DovObjectID> ids = m_item->objectIds();
    DovDoc* doc = m_canvas->document();
    DovObject* object = doc && !ids.isEmpty() ? doc->objectWithID(ids.first()) : nullptr;
    const QString topic = object ? doc->helpContext(object->id()) : QString();
    if (!topic.isEmpty())
      QVEXHelpAssistant::instance()->showHelp(topic);
  }
  event->accept();
}

void DovNodeDetailsDlg::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  // Spontaneous events come from the window system, as when the window is restored, and leave the
  // form alone. Only a real show builds it.
  if (!event->spontaneous())
    selectionChanged();
  m_apply->setText(tr("Apply"));
  m_reset->setText(tr("Reset"));
}

void DovNodeDetailsDlg::hideEvent(QHideEvent* event)
{
  QWidget::hideEvent(event);
  if (!event->spontaneous()) {
    // The panel is already hidden, so leaving is not open to refusal: valid edits are applied and
    // invalid ones only reported. selectionChanged then finds the panel invisible and drops the
    // form.
    confirmLeaveItem(false);
    selectionChanged();
  }
}
