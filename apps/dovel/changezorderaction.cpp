/*
 * Moves objects to the front or back of a canvas through an undoable operation. Both constructors
 * end in setUp, which sets texts, icon and object name from the direction and then the enabled
 * state. They differ in where the canvas comes from: given once, or replaced at each change of the
 * window's current canvas.
 */
#include "changezorderaction.h"

#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "nodemovezorderoperation.h"

#include "dovdoc.h"
#include "qvexres/qvexresourcemanager.h"

ChangeZOrderAction::ChangeZOrderAction(bool toFront, DovCanvas* canvas, const QList<DovObjectID>& ids,
                                       QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("NodeChangeZOrder"), parent), IAddToToolBarAction(true),
      m_canvas(canvas), m_ids(ids), m_toFront(toFront)
{
  setUp();
}

ChangeZOrderAction::ChangeZOrderAction(bool toFront, DovMainWindow* window)
    : QVEXAbstractTriggeredAction(QStringLiteral("NodeChangeZOrder"), window), IAddToToolBarAction(true),
      m_toFront(toFront)
{
  // The canvas is unset until this signal first arrives, so the Edit-menu form starts out
  // disabled.
  connect(window, &DovMainWindow::currentCanvasChanged, this, &ChangeZOrderAction::changeCanvas);
  setUp();
}

void ChangeZOrderAction::setUp()
{
  setIconText(m_toFront ? tr("Front") : tr("Back"));
  setText(m_toFront ? tr("&Bring to Front") : tr("&Send to Back"));
  setIcon(QVEXResourceManager::getResourceIcon(m_toFront ? qvexres::Icon::kBringToFront
                                                         : qvexres::Icon::kSendToBack));
  setObjectName(m_toFront ? dovconst::kActEditSendToFront : dovconst::kActEditSendToBack);
  updateState();
}

void ChangeZOrderAction::changeCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
  updateState();
}

void ChangeZOrderAction::updateState()
{
  // The canvas is held in a QPointer, which turns null when the canvas is deleted, so the first
  // test also covers a closed canvas.
  dovfileactions::setEnabledIfChanged(this, m_canvas && m_canvas->hasSelection() && !m_canvas->isLocked());
}

void ChangeZOrderAction::onTriggered()
{
  // Checked again because the canvas may have been locked or closed since the state was last
  // updated.
  if (!m_canvas || m_canvas->isLocked() || !m_canvas->document())
    return;
  QList<DovObjectID> ids = m_ids;
  // Without listed ids, the selection is read at the moment of triggering, not when the action was
  // built. The Edit-menu form lists none and so takes this path.
  if (ids.isEmpty())
    for (const DovObjProps* record : m_canvas->selectedObjects())
      ids << record->objectId();
  (new NodeMoveZOrderOperation(*m_canvas->document(), ids, m_toFront))
      ->execute(m_toFront ? tr("Bring Objects to Front") : tr("Send Objects to Back"), false);
}
