#include "dovschemapreviewdlg.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovschemapreviewdetailsitem.h"

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovports.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

DovSchemaPreviewDlg::DovSchemaPreviewDlg(DovMainWindow* window) : QWidget(window), m_window(window)
{
  setObjectName(QStringLiteral("SchemaPreview"));
  setWindowTitle(tr("Schema Preview"));
  m_pages = new QStackedWidget(this);
  m_placeholder = new QWidget(m_pages);
  auto* placeholderLayout = new QVBoxLayout(m_placeholder);
  auto* hint =
      new QLabel(tr("<p><b>To view schema:</b></p><ul><li>Select a canvas object</li><li>Then choose "
                    "a Port at the top of this window</li></ul>"),
                 m_placeholder);
  hint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  placeholderLayout->addWidget(hint);
  placeholderLayout->addStretch(1);
  m_pages->addWidget(m_placeholder);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_pages);
  connect(window, &DovMainWindow::currentCanvasChanged, this, &DovSchemaPreviewDlg::onCanvasChanged);
  onCanvasChanged(window->currentCanvas());
}

DovSchemaPreviewDlg::~DovSchemaPreviewDlg()
{
  for (const QMetaObject::Connection& connection : std::as_const(m_connections))
    disconnect(connection);
  dropItem();
}

DovCanvas* DovSchemaPreviewDlg::canvas() const { return m_canvas; }

void DovSchemaPreviewDlg::dropItem()
{
  if (!m_item)
    return;
  if (QWidget* page = m_item->widget())
    m_pages->removeWidget(page);
  DovSchemaPreviewDetailsItem* item = m_item;
  m_item = nullptr;
  delete item;
}

void DovSchemaPreviewDlg::clear()
{
  m_pages->setCurrentWidget(m_placeholder);
  dropItem();
  m_startPort = DovObject::INVALID_ID;
  m_selection.clear();
}

void DovSchemaPreviewDlg::onCanvasChanged(DovCanvas* canvas)
{
  if (canvas == m_canvas)
    return;
  for (const QMetaObject::Connection& connection : std::as_const(m_connections))
    disconnect(connection);
  m_connections.clear();
  dropItem();
  m_startPort = DovObject::INVALID_ID;
  m_selection.clear();
  m_canvas = canvas;
  m_pages->setCurrentWidget(m_placeholder);
  if (!m_canvas || !m_canvas->document())
    return;
  if (DovDocAppNotifier* notifier = m_canvas->document()->appNotifier()) {
    m_connections << connect(notifier, &DovDocAppNotifier::objectsModified, this,
                             &DovSchemaPreviewDlg::scheduleSelectionChanged);
    m_connections << connect(notifier, &DovDocAppNotifier::objectsRemoved, this,
                             &DovSchemaPreviewDlg::scheduleSelectionChanged);
  }
  m_connections << connect(m_canvas->sceneController(), &DovCanvasSceneController::selectionChanged, this,
                           &DovSchemaPreviewDlg::scheduleSelectionChanged);
  m_connections << connect(m_canvas, &DovCanvas::nonDistinctSelection, this,
                           &DovSchemaPreviewDlg::scheduleSelectionChanged);
  selectionChanged();
}

void DovSchemaPreviewDlg::scheduleSelectionChanged()
{
  // A burst of reports (a rubber band, a batch of changes) is read once.
  if (m_pending)
    return;
  m_pending = true;
  QTimer::singleShot(0, this, [this] {
    m_pending = false;
    selectionChanged();
  });
}

void DovSchemaPreviewDlg::showEvent(QShowEvent* event)
{
  QWidget::showEvent(event);
  if (!event->spontaneous())
    selectionChanged();
}

DovObjectID DovSchemaPreviewDlg::schemaPreviewTopLevelNodeId(DovObjectID id, DovDoc* document)
{
  if (!document || id == DovObject::INVALID_ID)
    return DovObject::INVALID_ID;
  DovObject* object = document->objectWithID(DovObject::TopLevelIDPart(id));
  if (!object)
    return DovObject::INVALID_ID;
  const int kind = object->objectType();
  return kind == DovObjProps::RecordNode || kind == DovObjProps::Transformer || kind == DovObjProps::Bookmark
             ? object->id()
             : DovObject::INVALID_ID;
}

DovObjectID DovSchemaPreviewDlg::focusFeatureTypeId(DovCanvas* canvas)
{
  QGraphicsScene* scene = canvas ? canvas->scene() : nullptr;
  auto* item = scene ? dynamic_cast<DovGraphicsItem*>(scene->focusItem()) : nullptr;
  const DovObjProps* info = item ? item->objectInfo() : nullptr;
  DovDoc* doc = canvas->document();
  DovObject* object = info && doc ? doc->objectWithID(info->objectId()) : nullptr;
  if (!object)
    return DovObject::INVALID_ID;
  switch (object->objectType()) {
  case DovObjProps::FeatureType:
  case DovObjProps::BookmarkFeatureType:
    return object->id();
  case DovObjProps::FeaturePort:
    if (auto* port = dynamic_cast<DovFeatPort*>(object); port && port->featureType())
      return port->featureType()->id();
    return DovObject::INVALID_ID;
  case DovObjProps::ServiceAttribute:
  case DovObjProps::Attribute:
    if (auto* attribute = dynamic_cast<DovAttribute*>(object); attribute && attribute->featureType())
      return attribute->featureType()->id();
    return DovObject::INVALID_ID;
  default:
    return DovObject::INVALID_ID;
  }
}

void DovSchemaPreviewDlg::selectionChanged()
{
  if (!m_canvas || !m_window || !m_window->isSchemaPreviewOpen())
    return;
  QGraphicsScene* scene = m_canvas->scene();
  DovDoc* doc = m_canvas->document();
  const QList<QGraphicsItem*> selected = scene ? scene->selectedItems() : QList<QGraphicsItem*>();
  if (selected.isEmpty() || !doc) {
    clear();
    return;
  }
  DovObjectID port = DovObject::INVALID_ID;
  DovObjectID focusNode = DovObject::INVALID_ID;
  if (selected.size() == 1)
    port = focusFeatureTypeId(m_canvas);
  if (port == DovObject::INVALID_ID)
    if (auto* focus = dynamic_cast<DovGraphicsItem*>(scene->focusItem()))
      if (const DovObjProps* info = focus->objectInfo(); info && info->objectId() != DovObject::INVALID_ID)
        focusNode = schemaPreviewTopLevelNodeId(info->objectId(), doc);

  const QSet<QGraphicsItem*> current(selected.cbegin(), selected.cend());
  if (current == m_selection && port == m_startPort)
    return;
  m_selection = current;
  m_startPort = port;

  // Several selected: stay on the port shown when its node is still among
  // them.
  if (m_item && selected.size() > 1) {
    const DovObjectID shownPort = m_item->currentPortId();
    const DovObjectID shownNode = schemaPreviewTopLevelNodeId(shownPort, doc);
    if (shownPort != DovObject::INVALID_ID && shownNode != DovObject::INVALID_ID)
      for (QGraphicsItem* item : selected)
        if (auto* graphics = dynamic_cast<DovGraphicsItem*>(item);
            graphics && graphics->objectInfo() && graphics->objectInfo()->objectId() == shownNode) {
          focusNode = shownNode;
          port = shownPort;
          break;
        }
  }

  QList<DovNetworkNode*> nodes;
  bool qualifies = false;
  for (QGraphicsItem* item : selected) {
    auto* graphics = dynamic_cast<DovGraphicsItem*>(item);
    const DovObjProps* info = graphics ? graphics->objectInfo() : nullptr;
    if (!info || info->objectId() == DovObject::INVALID_ID)
      continue;
    const DovObjectID top = schemaPreviewTopLevelNodeId(info->objectId(), doc);
    DovObject* object = top != DovObject::INVALID_ID ? doc->objectWithID(top) : nullptr;
    if (!object)
      continue;
    auto* node = dynamic_cast<DovNetworkNode*>(object);
    if (!node)
      continue;
    if (object->objectType() == DovObjProps::Bookmark && !object->isCollapsed())
      continue;
    if (object->objectType() != DovObjProps::Transformer && object->objectType() != DovObjProps::RecordNode &&
        object->objectType() != DovObjProps::Bookmark)
      continue;
    nodes << node;
    if (object->objectType() == DovObjProps::RecordNode || !node->outputFeatureTypes().isEmpty())
      qualifies = true;
  }
  if (nodes.isEmpty() || !qualifies) {
    clear();
    return;
  }
  dropItem();
  m_item = new DovSchemaPreviewDetailsItem(nodes, doc, this, port, focusNode);
  m_item->widget()->setParent(m_pages);
  m_pages->addWidget(m_item->widget());
  m_pages->setCurrentWidget(m_item->widget());
}
