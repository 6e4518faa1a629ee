#include "dovnodedetailsdlg.h"

#include "dovbookmarkdetailsitem.h"
#include "dovcanvas.h"
#include "dovcommentdetailsitem.h"
#include "dovmainwindow.h"
#include "dovrunaction.h"
#include "qvexbookmarkeditorview.h"
#include "qvexcommenteditorview.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexrichedit.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/model/validatefields.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

DovNodeDetailsDlg::DovNodeDetailsDlg(DovMainWindow* window) : QWidget(window)
{
  const QString title = tr("Parameter Editor");
  setObjectName(title);
  setWindowTitle(title);
  auto* layout = new QVBoxLayout(this);
  m_toolBar = new QToolBar(this);
  m_toolBar->setObjectName(QStringLiteral("DetailsToolBar"));
  m_toolBar->setIconSize(QSize(16, 16));
  layout->addWidget(m_toolBar, 0, Qt::AlignTop);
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
    addAction(action);
  }
  connect(m_back, &QAction::triggered, this, &DovNodeDetailsDlg::back);
  connect(m_forward, &QAction::triggered, this, &DovNodeDetailsDlg::forward);
  m_hint = new QLabel(tr("Select one bookmark or annotation to edit its parameters."), this);
  m_hint->setWordWrap(true);
  m_hint->setAlignment(Qt::AlignCenter);
  layout->addWidget(m_hint, 1);
  m_formLayout = new QVBoxLayout();
  layout->addLayout(m_formLayout, 1);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  m_apply = new QPushButton(tr("Apply"), this);
  m_reset = new QPushButton(tr("Reset"), this);
  buttons->addWidget(m_apply);
  buttons->addWidget(m_reset);
  layout->addLayout(buttons);
  connect(m_apply, &QPushButton::clicked, this, &DovNodeDetailsDlg::onApply);
  connect(m_reset, &QPushButton::clicked, this, &DovNodeDetailsDlg::onDiscardChanges);
  connect(window, &DovMainWindow::currentCanvasChanged, this, &DovNodeDetailsDlg::onCanvasChanged);
  clearItem();
}

DovNodeDetailsDlg::~DovNodeDetailsDlg() = default;

void DovNodeDetailsDlg::onCanvasChanged(DovCanvas* canvas)
{
  if (canvas == m_canvas)
    return;
  // The tab has already changed: invalid edits can only be reported.
  confirmLeaveItem(false);
  disconnect(m_selectionConnection);
  if (m_notifier)
    m_notifier->disconnect(this);
  // Another canvas: the ids of the old one mean nothing there.
  m_backList.clear();
  m_forwardList.clear();
  updateHistoryActions();
  m_canvas = canvas;
  m_notifier = nullptr;
  if (m_canvas) {
    m_selectionConnection =
        connect(m_canvas, &DovCanvas::selectionDone, this, &DovNodeDetailsDlg::selectionChanged);
    if (DovDoc* doc = m_canvas->document())
      m_notifier = doc->appNotifier();
  }
  if (m_notifier) {
    connect(m_notifier, &DovDocAppNotifier::objectsModified, this, &DovNodeDetailsDlg::onObjModified);
    connect(m_notifier, &DovDocAppNotifier::objectsRemoved, this, &DovNodeDetailsDlg::onObjRemoved);
  }
  selectionChanged();
}

void DovNodeDetailsDlg::selectionChanged()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  const QList<const DovObjProps*> selected =
      m_canvas ? m_canvas->selectedObjects() : QList<const DovObjProps*>();
  DovObject* object = doc && selected.size() == 1 && selected.first()
                          ? doc->objectWithID(selected.first()->objectId())
                          : nullptr;
  QList<DovObjectID> ids;
  for (const DovObjProps* info : selected)
    ids << (info ? info->objectId() : DovObject::INVALID_ID);
  if (object && object->id() == m_shownId && m_view) {
    addToHistory(ids);
    return;
  }
  // The shown form goes: its edits are applied first, or, when the user
  // chooses to stay with invalid ones, the selection is held back.
  if (!m_navigating && !confirmLeaveItem(true)) {
    if (m_canvas && m_shownId) {
      m_navigating = true;
      m_canvas->selectObjects({m_shownId});
      m_navigating = false;
    }
    return;
  }
  addToHistory(ids);
  clearItem();
  const bool readOnly = m_canvas && m_canvas->isLocked();
  if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(object);
      bookmark && object->objectType() == DovObjProps::Bookmark) {
    m_bookmarkItem = std::make_unique<DovBookmarkDetailsItem>(bookmark, nullptr);
    m_shownId = object->id();
    QWidget* view = m_bookmarkItem->view(readOnly);
    showItem(view, m_bookmarkItem->toolBarActions());
  } else if (auto* annotation = dynamic_cast<DovAnnotationNode*>(object);
             annotation && object->objectType() == DovObjProps::Annotation) {
    m_commentItem = std::make_unique<DovCommentDetailsItem>(annotation, m_canvas, nullptr);
    m_shownId = object->id();
    // The form first: its tool-bar entries come with it.
    QWidget* view = m_commentItem->view(readOnly);
    showItem(view, m_commentItem->toolBarActions());
  }
  watchEdits(m_view);
  m_apply->setEnabled(m_view && !readOnly);
  m_reset->setEnabled(m_view && !readOnly);
}

void DovNodeDetailsDlg::watchEdits(QWidget* view)
{
  m_modified = false;
  auto* form = qobject_cast<QVEXQueryView*>(view);
  if (!form)
    return;
  connect(form, &QVEXQueryView::parameterChanged, this, &DovNodeDetailsDlg::markModified);
  if (auto* comment = qobject_cast<QVEXCommentEditorView*>(view); comment && comment->editor())
    connect(comment->editor(), &QTextEdit::textChanged, this, &DovNodeDetailsDlg::markModified);
}

void DovNodeDetailsDlg::markModified()
{
  if (!m_filling && m_view && sender() &&
      (sender() == m_view || m_view->isAncestorOf(qobject_cast<QWidget*>(sender()))))
    m_modified = true;
}

bool DovNodeDetailsDlg::isModified() const
{
  if (!m_modified)
    return false;
  // A bookmark's form tells for itself: edits typed back to the stored
  // values are none.
  return !m_bookmarkItem || m_bookmarkItem->hasChanges();
}

QString DovNodeDetailsDlg::shownObjectName() const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovObject* object = doc && m_shownId ? doc->objectWithID(m_shownId) : nullptr;
  return object ? object->name() : QString();
}

bool DovNodeDetailsDlg::confirmLeaveItem(bool ask)
{
  auto* form = qobject_cast<QVEXQueryView*>(m_view.data());
  if (!form || !isModified() || !m_shownId) {
    m_modified = false;
    return true;
  }
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc || !doc->objectWithID(m_shownId)) {
    // The object is gone: there is nothing the edits could go to.
    m_modified = false;
    return true;
  }
  form->commitViewChanges();
  const bool valid = !form->validator() || form->validator()->isValid();
  if (valid) {
    onApply();
    return true;
  }
  if (m_canvas->isLocked()) {
    m_modified = false;
    return true;
  }
  const QString message =
      tr("Parameter Editor had modifications for '%0' that were not applied because you left "
         "some fields invalid.")
          .arg(shownObjectName());
  if (ask) {
    if (!QVEXMessageBox::showOkCancel(this, message,
                                      tr("These edits will be lost.  Do you wish to continue?"), QString()))
      return false;
  } else {
    QVEXMessageBox::showError(this, message);
  }
  m_modified = false;
  return true;
}

void DovNodeDetailsDlg::showItem(QWidget* view, const QList<QAction*>& actions)
{
  m_view = view;
  if (!view)
    return;
  m_hint->hide();
  m_formLayout->addWidget(view);
  view->show();
  // The item's entries follow Back and Forward; a null entry is a separator.
  if (!actions.isEmpty())
    m_toolBar->addSeparator();
  for (QAction* action : actions) {
    if (!action) {
      m_toolBar->addSeparator();
      continue;
    }
    m_toolBar->addAction(action);
    if (auto* run = qobject_cast<DovRunAction*>(action))
      run->updateRunHighlighter();
  }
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
  // Without a canvas (or on the start page) there is nothing to step through.
  m_toolBar->setVisible(m_canvas && m_canvas->document());
}

void DovNodeDetailsDlg::clearItem()
{
  resetToolBar();
  // The items delete their forms.
  m_bookmarkItem.reset();
  m_commentItem.reset();
  m_view = nullptr;
  m_shownId = 0;
  m_modified = false;
  m_hint->show();
  m_apply->setEnabled(false);
  m_reset->setEnabled(false);
}

void DovNodeDetailsDlg::onApply()
{
  m_modified = false;
  // The refill that the applied change causes is no edit of the user's.
  m_filling = true;
  if (m_bookmarkItem)
    m_bookmarkItem->apply();
  else if (m_commentItem)
    m_commentItem->apply();
  m_filling = false;
}

void DovNodeDetailsDlg::onDiscardChanges()
{
  if (!m_shownId)
    return;
  DovDocAppNotifier::ModificationSet all;
  all.insert(m_shownId, QFlags<DovObjProps::Modification>(DovObjProps::ModGeneral));
  m_filling = true;
  if (m_bookmarkItem)
    m_bookmarkItem->onObjectsModified(all);
  else if (m_commentItem)
    m_commentItem->onObjectsModified(all);
  m_filling = false;
  m_modified = false;
}

void DovNodeDetailsDlg::onObjModified(DovDocAppNotifier::ModificationSet changes)
{
  // Unapplied edits stay in the form: a refill would overwrite them
  // without a word (selecting objects reports them modified, too).
  if (!m_shownId || isModified())
    return;
  m_filling = true;
  if (m_bookmarkItem)
    m_bookmarkItem->onObjectsModified(changes);
  else if (m_commentItem)
    m_commentItem->onObjectsModified(changes);
  m_filling = false;
}

void DovNodeDetailsDlg::onObjRemoved(QList<qulonglong> ids)
{
  if (m_shownId && ids.contains(m_shownId))
    clearItem();
}

void DovNodeDetailsDlg::addToHistory(const QList<DovObjectID>& ids)
{
  if (m_navigating)
    return;
  if (ids != m_current) {
    m_backList.prepend(m_current);
    m_current = ids;
    m_forwardList.clear();
  }
  updateHistoryActions();
}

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
  m_navigating = false;
  updateHistoryActions();
}

void DovNodeDetailsDlg::back() { step(m_backList, m_forwardList); }

void DovNodeDetailsDlg::forward() { step(m_forwardList, m_backList); }

void DovNodeDetailsDlg::updateHistoryActions()
{
  m_back->setEnabled(!m_backList.isEmpty());
  m_forward->setEnabled(!m_forwardList.isEmpty());
}

void DovNodeDetailsDlg::keyPressEvent(QKeyEvent* event)
{
  // F1 (or Help) shows the help of the object whose form is shown; other
  // keys end here too, so that they never reach the canvas behind.
  if (m_shownId && m_canvas && (event->key() == Qt::Key_F1 || event->key() == Qt::Key_Help)) {
    DovDoc* doc = m_canvas->document();
    const QString topic = doc && doc->objectWithID(m_shownId) ? doc->helpContext(m_shownId) : QString();
    if (!topic.isEmpty())
      QVEXHelpAssistant::instance()->showHelp(topic);
  }
  event->accept();
}
