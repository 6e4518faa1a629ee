#include "dovnodedetailsdlg.h"

#include "dovbookmarkdetailsitem.h"
#include "dovcanvas.h"
#include "dovcommentdetailsitem.h"
#include "dovmainwindow.h"
#include "qvexbookmarkeditorview.h"
#include "qvexcommenteditorview.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"

#include <QHBoxLayout>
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
  layout->addWidget(m_toolBar);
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
  disconnect(m_selectionConnection);
  if (m_notifier)
    m_notifier->disconnect(this);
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
  if (object && object->id() == m_shownId && m_view)
    return;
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
  m_apply->setEnabled(m_view && !readOnly);
  m_reset->setEnabled(m_view && !readOnly);
}

void DovNodeDetailsDlg::showItem(QWidget* view, const QList<QAction*>& actions)
{
  m_view = view;
  if (!view)
    return;
  m_hint->hide();
  m_formLayout->addWidget(view);
  view->show();
  for (QAction* action : actions)
    m_toolBar->addAction(action);
  m_toolBar->setVisible(!actions.isEmpty());
}

void DovNodeDetailsDlg::clearItem()
{
  m_toolBar->clear();
  m_toolBar->hide();
  // The items delete their forms.
  m_bookmarkItem.reset();
  m_commentItem.reset();
  m_view = nullptr;
  m_shownId = 0;
  m_hint->show();
  m_apply->setEnabled(false);
  m_reset->setEnabled(false);
}

void DovNodeDetailsDlg::onApply()
{
  if (m_bookmarkItem)
    m_bookmarkItem->apply();
  else if (m_commentItem)
    m_commentItem->apply();
}

void DovNodeDetailsDlg::onDiscardChanges()
{
  if (!m_shownId)
    return;
  DovDocAppNotifier::ModificationSet all;
  all.insert(m_shownId, QFlags<DovObjProps::Modification>(DovObjProps::ModGeneral));
  if (m_bookmarkItem)
    m_bookmarkItem->onObjectsModified(all);
  else if (m_commentItem)
    m_commentItem->onObjectsModified(all);
}

void DovNodeDetailsDlg::onObjModified(DovDocAppNotifier::ModificationSet changes)
{
  if (!m_shownId)
    return;
  if (m_bookmarkItem)
    m_bookmarkItem->onObjectsModified(changes);
  else if (m_commentItem)
    m_commentItem->onObjectsModified(changes);
}

void DovNodeDetailsDlg::onObjRemoved(QList<qulonglong> ids)
{
  if (m_shownId && ids.contains(m_shownId))
    clearItem();
}
