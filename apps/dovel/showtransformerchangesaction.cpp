/*
 * Shows a transformer's change log as HTML in the help viewer. The constructor keeps the
 * workspace, the document's title and the object's id, and changeLog resolves them in that order
 * each time it is asked.
 */
#include "showtransformerchangesaction.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexhelpassistant.h"
#include "transformercfg.h"

ShowTransformerChangesAction::ShowTransformerChangesAction(DovDoc* document, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Show Changes"), QStringLiteral("ShowTransformerChanges"), parent),
      m_id(id)
{
  if (document) {
    m_superDoc = document->parent();
    m_documentTitle = document->title();
  }
}

DovDoc* ShowTransformerChangesAction::document() const
{
  return m_superDoc ? m_superDoc->document(m_documentTitle) : nullptr;
}

QString ShowTransformerChangesAction::changeLog() const
{
  DovDoc* doc = document();
  DovObject* object = doc ? doc->objectWithID(m_id) : nullptr;
  if (!object || object->objectType() != DovObjProps::Transformer)
    return QString();
  // The exact kind check above is what permits this static_cast; without it another kind of object
  // would be read as a transformer.
  return TransformerCfg::transformerChangeLog(static_cast<DovTransformerNode*>(object)->transformerCfg());
}

void ShowTransformerChangesAction::onTriggered()
{
  if (m_id == DovObject::INVALID_ID)
    return;
  QVEXHelpAssistant::instance()->showHelp(QStringList{QStringLiteral("text/html"), changeLog()}, true);
}
