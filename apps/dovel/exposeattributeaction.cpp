#include "exposeattributeaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovnodes.h"

ExposeAttributeAction::ExposeAttributeAction(DovCanvas* canvas, DovObjectID featureTypeId, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ExposeAttribute"), parent), m_canvas(canvas)
{
  setText(tr("E&xpose Attributes..."));
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  m_node = doc ? dynamic_cast<DovRecordNode*>(doc->nodeWithID(featureTypeId)) : nullptr;
  DovMainDoc* main = m_node ? m_node->mainDocument() : nullptr;
  setVisible(m_node && !m_node->isSourceNode() && main && main->deflineAttrs(m_node->keyword()));
  updateState();
}

ExposeAttributeAction::~ExposeAttributeAction() = default;

void ExposeAttributeAction::updateState() { setEnabled(m_canvas && !m_canvas->isLocked()); }

void ExposeAttributeAction::onTriggered()
{
  if (!m_canvas || m_canvas->isLocked() || !m_node)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  m_node->editFormatAttribute(&editor);
}
