#include "dovobjectrenameoperation.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"

#include <dovmaindoc.h>
#include <dovmanagers.h>
#include <vexuicore/dovsettingsmgr.h>

namespace {

constexpr int kNodeMask = 0x7d;

bool isNode(int kind) { return dovKindWithin(kind, kNodeMask); }

// The size the object is drawn at on the current canvas; invalid without one.
QSizeF drawnSize(DovObjectID id)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovCanvas* canvas = window && window->tabWidget() ? window->tabWidget()->currentCanvas() : nullptr;
  DovCanvasSceneController* controller = canvas ? canvas->sceneController() : nullptr;
  DovGraphicsItem* item = controller ? controller->itemForObject(id) : nullptr;
  QGraphicsItem* top = item ? item->topLevelItem() : nullptr;
  return top ? top->boundingRect().size() : QSizeF();
}

RecordNodeMgr* recordNodes(DovDoc* doc)
{
  auto* main = dynamic_cast<DovMainDoc*>(doc);
  return main ? main->recordNodeMgr() : nullptr;
}

} // namespace

DovObjectRenameOperation::DovObjectRenameOperation(DovDoc& document, DovObjectID id, const QString& text,
                                                   bool descriptionMode)
    : DovDocOperation<DovDoc>(&document), m_id(id), m_newText(text), m_descriptionMode(descriptionMode)
{}

DovObjectRenameOperation::~DovObjectRenameOperation() = default;

void DovObjectRenameOperation::applyNow() { DovDocOperation<DovDoc>::redo(); }

void DovObjectRenameOperation::doIt(DovDoc* doc)
{
  DovObject* object = doc->objectWithID(m_id);
  if (!object)
    return;
  const int kind = object->objectType();
  if (kind == DovObjProps::RecordNode) {
    auto* node = dynamic_cast<DovRecordNode*>(object);
    m_oldText = object->name();
    if (RecordNodeMgr* manager = recordNodes(doc); manager && node)
      manager->renameNode(node, m_newText, true, false);
    else
      object->setName(m_newText);
    return;
  }
  if (m_oldText.isNull())
    m_oldText = m_descriptionMode ? object->description() : object->name();
  bool resized = false;
  const int policy = object->sizePolicy();
  if (policy == DovObjProps::SizeToText && isNode(kind)) {
    const QSizeF drawn = drawnSize(m_id);
    if (drawn.isValid()) {
      m_savedSize = object->size();
      if (drawn != m_savedSize) {
        object->setSize(drawn, true);
        resized = true;
      }
    }
  } else if (policy == DovObjProps::SizeWidthResizable && DovSettingsMgr::defaultNodeSizeToTextSize() &&
             kind != DovObjProps::Bookmark) {
    m_savedSize = object->size();
    object->setSize(QSizeF(-1, -1), true);
  }
  if (!resized && m_oldText == m_newText) {
    setNoChange(true);
    return;
  }
  if (m_descriptionMode)
    object->setDescription(m_newText);
  else
    object->setName(m_newText);
  if (isNode(kind))
    if (auto* node = dynamic_cast<DovNode*>(object))
      node->update();
}

void DovObjectRenameOperation::undoIt(DovDoc* doc)
{
  DovObject* object = doc->objectWithID(m_id);
  if (!object)
    return;
  const int kind = object->objectType();
  if (kind == DovObjProps::RecordNode) {
    auto* node = dynamic_cast<DovRecordNode*>(object);
    if (RecordNodeMgr* manager = recordNodes(doc); manager && node)
      manager->renameNode(node, m_oldText, true, false);
    else
      object->setName(m_oldText);
    return;
  }
  if (m_descriptionMode) {
    object->setDescription(m_oldText);
  } else {
    object->setName(m_oldText);
    if (m_savedSize.width() >= 0 && m_savedSize.height() >= 0)
      object->setSize(m_savedSize, true);
  }
  if (isNode(kind))
    if (auto* node = dynamic_cast<DovNode*>(object))
      node->update();
}
