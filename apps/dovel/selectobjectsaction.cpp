/*
 * Keeps the ids given at construction and selects them when triggered; a canvas destroyed in the
 * meantime reads as null and is skipped.
 */
#include "selectobjectsaction.h"

#include "dovcanvas.h"

SelectObjectsAction::SelectObjectsAction(DovCanvas* canvas, const QList<DovObjectID>& ids, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Select All Objects in Bookmark"),
                                  QStringLiteral("SelectAllObjectsInBookmark"), parent),
      m_canvas(canvas), m_ids(ids)
{}

void SelectObjectsAction::onTriggered()
{
  if (m_canvas)
    m_canvas->selectObjects(m_ids);
}
