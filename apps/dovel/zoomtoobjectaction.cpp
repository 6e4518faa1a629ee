/*
 * Settles label and visibility once, on construction; triggering needs just the stored id and a
 * canvas that still exists.
 */
#include "zoomtoobjectaction.h"

#include "dovcanvas.h"
#include "dovconstactions.h"
#include "objectkinddisplayname.h"

#include <QSet>

ZoomToObjectAction::ZoomToObjectAction(DovCanvas* canvas, const DovObjProps* record, QObject* parent)
    : QVEXAbstractTriggeredAction(dovconst::kActZoomToObjectAction, parent), m_canvas(canvas),
      m_id(record ? record->objectId() : 0)
{
  setText(tr("&Zoom %1").arg(objectKindDisplayName(record, 1)));
  if (canvas && record) {
    const DovObjectID shown = canvas->displayedObject(m_id);
    // Another id than the object's own means that something else stands for it on the canvas, and
    // the label then names that container.
    if (shown != m_id && !canvas->lacksItemFor(shown))
      if (const DovObjProps* container = canvas->objectInfoFor(shown))
        setText(tr("&Zoom to containing %1").arg(objectKindDisplayName(container)));
  }
  // The property holds a set of action names, compared with this action's objectName().
  if (record && record->hasProperty(DovObjProps::PropHiddenActions)) {
    const auto hidden = record->property(DovObjProps::PropHiddenActions).value<QSet<QString>>();
    setVisible(!hidden.contains(objectName()));
  }
}

void ZoomToObjectAction::onTriggered()
{
  if (!m_canvas || !m_id)
    return;
  m_canvas->zoomToObject(m_id, 100);
  m_canvas->selectObject(m_id);
}
