#include "qvexbookmarknavigator.h"

#include "dovcanvas.h"
#include "dovcanvastracker.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/connect.h"
#include "vexuicore/text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMap>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QToolButton>

#include <map>

QVEXBookmarkNavigator::QVEXBookmarkNavigator(QObject* documentSource, QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("QVEXBookmarkNavigator"));
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(5, 0, 0, 0);
  m_previous = new QToolButton(this);
  m_previous->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarPrev));
  m_previous->setToolTip(tr("Previous bookmark"));
  m_previous->setFixedSize(20, 20);
  m_previous->setStyleSheet(QStringLiteral("border-radius: 10px"));
  connect(m_previous, &QToolButton::clicked, this, &QVEXBookmarkNavigator::onPrev);
  m_list = new QVEXComboBox(QStringLiteral("slider"), this);
  m_list->setEditable(true);
  m_list->setCompleter(nullptr);
  ui::core::timedConnect(m_list, SIGNAL(textOrIndexChanged(QString)), this, SLOT(onTextOrIndexChanged()),
                         250);
  m_next = new QToolButton(this);
  m_next->setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kToolbarNext));
  m_next->setStyleSheet(QStringLiteral("border-radius: 10px"));
  m_next->setFixedSize(20, 20);
  m_next->setToolTip(tr("Next bookmark"));
  connect(m_next, &QToolButton::clicked, this, &QVEXBookmarkNavigator::onNext);
  layout->addWidget(m_previous);
  layout->addWidget(m_list);
  layout->addWidget(m_next);
  m_tracker = new DovDocTracker(documentSource, this);
  connect(m_tracker, &DovCanvasTracker::currentCanvasChanged, this, &QVEXBookmarkNavigator::refresh);
  m_previous->setEnabled(false);
  m_next->setEnabled(false);
}

QList<DovObjectID> QVEXBookmarkNavigator::listedBookmarks(DovDoc* doc)
{
  QList<DovObjectID> candidates;
  if (!doc)
    return candidates;
  QSet<DovObjectID> contained;
  QMap<DovObjectID, QString> names;
  // Only bookmarks inside bookmarks matter here: asking each bookmark for
  // every object it holds would measure every node of the document once per
  // bookmark.
  const QList<DovBookmarkNode*> bookmarks = doc->bookmarks();
  for (DovBookmarkNode* bookmark : bookmarks) {
    for (DovBookmarkNode* inner : bookmarks) {
      if (!bookmark->containsNode(inner))
        continue;
      contained.insert(inner->id());
      if (inner->behaviour() != 1) {
        candidates.removeAll(inner->id());
        names.remove(inner->id());
      }
    }
    const int choice = bookmark->behaviour();
    if (choice == 2)
      continue;
    if (choice == 1 || !contained.contains(bookmark->id())) {
      if (!candidates.contains(bookmark->id()))
        candidates << bookmark->id();
      names.insert(bookmark->id(), bookmark->name());
    }
  }
  // Only what is still a candidate (a later bookmark may have taken an
  // earlier one in).
  for (auto it = names.begin(); it != names.end();)
    it = candidates.contains(it.key()) ? std::next(it) : names.erase(it);
  if (doc->parent() && doc->parent()->bookmarkDocumentOrder)
    return candidates;
  QStringList sorted = names.values();
  sorted.removeDuplicates();
  ui::core::sortStringList(sorted, 1);
  QList<DovObjectID> ordered;
  // Equal names keep ascending id order (the map is ordered by id).
  for (const QString& name : std::as_const(sorted))
    for (auto it = names.cbegin(); it != names.cend(); ++it)
      if (it.value() == name)
        ordered << it.key();
  return ordered;
}

void QVEXBookmarkNavigator::refresh()
{
  if (!isVisible())
    return;
  const DovObjectID remembered = m_current;
  const QSignalBlocker blockList(m_list);
  m_list->clear();
  DovDoc* doc = m_tracker->currentDocument();
  followHistory(doc);
  if (!doc || doc->bookmarks().isEmpty()) {
    m_previous->setEnabled(false);
    m_next->setEnabled(false);
    return;
  }
  m_list->addItem(tr("Show Workspace"), QVariant::fromValue<qulonglong>(DovObject::INVALID_ID));
  int found = -1;
  int number = 1;
  for (DovObjectID id : listedBookmarks(doc)) {
    DovNode* node = doc->nodeWithID(id);
    m_list->addItem(QStringLiteral("%1: %2").arg(number++).arg(node ? node->name() : QString()),
                    QVariant::fromValue<qulonglong>(id));
    if (id == remembered)
      found = m_list->count() - 1;
  }
  QLineEdit* edit = m_list->lineEdit();
  const QSignalBlocker blockEdit(edit);
  if (found > 0) {
    m_list->setCurrentIndex(found);
    m_previous->setEnabled(true);
    m_next->setEnabled(found != m_list->count() - 1);
  } else {
    m_current = DovObject::INVALID_ID;
    m_list->setCurrentIndex(0);
    if (edit)
      edit->setText(tr("All"));
    m_previous->setEnabled(false);
    m_next->setEnabled(m_list->count() > 1);
  }
  m_list->recomputeMinimumPopupWidth();
}

void QVEXBookmarkNavigator::followHistory(DovDoc* doc)
{
  DovSuperDocOperationStack* stack = doc && doc->parent() ? doc->parent()->operationStack : nullptr;
  if (m_history == stack)
    return;
  disconnect(m_historyConnection);
  m_history = stack;
  if (stack)
    m_historyConnection = connect(stack, &DovSuperDocOperationStack::currentItemChanged, this,
                                  &QVEXBookmarkNavigator::refresh, Qt::QueuedConnection);
}

void QVEXBookmarkNavigator::updateButtons(int index)
{
  m_previous->setEnabled(index > 0);
  m_next->setEnabled(index >= 0 && index != m_list->count() - 1);
}

void QVEXBookmarkNavigator::goTo(DovObjectID id)
{
  if (m_list->count() == 0)
    return;
  const int index = m_list->findData(QVariant::fromValue<qulonglong>(id));
  if (index < 0)
    return;
  {
    const QSignalBlocker blockList(m_list);
    m_list->setCurrentIndex(index);
    updateButtons(index);
    if (index == 0 && m_list->lineEdit()) {
      const QSignalBlocker blockEdit(m_list->lineEdit());
      m_list->lineEdit()->setText(tr("All"));
    }
  }
  m_current = id;
  DovCanvas* canvas = m_tracker->currentCanvas();
  if (!canvas)
    return;
  if (id == DovObject::INVALID_ID) {
    canvas->zoomToExtents();
    return;
  }
  canvas->zoomToObject(id, 230);
  canvas->selectObject(id);
}

void QVEXBookmarkNavigator::onNext()
{
  const int index = m_list->findData(QVariant::fromValue<qulonglong>(m_current));
  const int target = index < 0 ? m_list->count() - 1 : index + 1;
  // Past the end reads as id 0, the whole workspace's entry.
  const QVariant data = m_list->itemData(target);
  goTo(data.isValid() ? data.toULongLong() : DovObject::INVALID_ID);
}

void QVEXBookmarkNavigator::onPrev()
{
  const int index = m_list->findData(QVariant::fromValue<qulonglong>(m_current));
  const int target = index < 0 ? 1 : index - 1;
  const QVariant data = m_list->itemData(target);
  goTo(data.isValid() ? data.toULongLong() : DovObject::INVALID_ID);
}

void QVEXBookmarkNavigator::onTextOrIndexChanged()
{
  const QString text = m_list->currentText();
  if (text.isEmpty())
    return;
  for (int i = 0; i < m_list->count(); ++i) {
    if (m_list->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
      goTo(m_list->itemData(i).toULongLong());
      return;
    }
  }
}

void QVEXBookmarkNavigator::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (!event->spontaneous())
    refresh();
}
