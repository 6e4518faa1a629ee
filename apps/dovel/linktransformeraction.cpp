/*
 * Replaces a transformer's embedded definition with a copy of the catalogue's custom definition of
 * the same name. The constructor looks that counterpart up once and decides from it whether the
 * action is visible. onTriggered() finds the node again by id, gathers the nodes that share its
 * sub-document and relinks them inside one scope. A run gives the counterpart away, so one action
 * object links at most once.
 */
#include "linktransformeraction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocscopedoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "transformercfg.h"
#include "transformermgr.h"

namespace {

// The catalogue's custom transformer an embedded definition came from.
TransformerCfg* linkedCounterpart(const DovSubDoc* sub)
{
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  if (!sub || !catalogue || sub->subDocKind() != 2)
    return nullptr;
  // The stored name comes first; the sub-document's title is only the fallback.
  QString name = sub->parameterValue(QStringLiteral("SUB_DOC_NAME"), 2);
  if (name.isEmpty())
    name = sub->title();
  TransformerCfg* definition = catalogue->getTransformer(name, ITransformerMgr::NEWEST_VERSION);
  // The caller gets a copy of its own to keep or give up; the catalogue's definition is not handed
  // out.
  return definition && definition->isCustom() ? definition->copy() : nullptr;
}

void linkTo(DovTransformerNode* instance, TransformerCfg* definition)
{
  instance->setSubDocumentTitle(QString());
  instance->setTransformerTypeName(definition->name());
  instance->setTransformerCfg(definition, true, true);
}

} // namespace

LinkTransformerAction::LinkTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("LinkTransformer"), parent), m_canvas(canvas), m_id(id)
{
  setText(tr("Link"));
  if (DovTransformerNode* transformer = node())
    m_counterpart.reset(linkedCounterpart(transformer->subDocument()));
  setVisible(m_counterpart && m_counterpart->counterpartState() != 3);
}

LinkTransformerAction::~LinkTransformerAction() = default;

DovTransformerNode* LinkTransformerAction::node() const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  // Looked up on each call instead of keeping a pointer, as the node may be gone by the time the
  // action is triggered.
  DovNode* found = doc ? doc->nodeWithID(m_id) : nullptr;
  return found && found->objectType() == DovObjProps::Transformer ? static_cast<DovTransformerNode*>(found)
                                                                  : nullptr;
}

void LinkTransformerAction::onTriggered()
{
  DovTransformerNode* clicked = node();
  DovSubDoc* sub = clicked ? clicked->subDocument() : nullptr;
  if (!sub || !m_counterpart || m_canvas->isLocked())
    return;
  DovSuperDoc* superDoc = sub->parent();
  QList<DovTransformerNode*> instances;
  // Instances may sit in any document of the super document, so all of them are searched, not just
  // the clicked one's.
  for (DovDoc* doc : superDoc->documents())
    for (DovTransformerNode* transformer : doc->transformerNodes())
      if (transformer->subDocument() == sub)
        instances << transformer;
  if (instances.size() > 1) {
    const QMessageBox::StandardButton answer = QVEXMessageBox::showYesNoCancelQuestion(
        DovApp::dialogParent(), tr("Found more than one instance of this transformer."),
        tr("Do you wish to link all instances of this transformer?"), tr("Multiple Transformers Found"));
    if (answer == QMessageBox::Cancel)
      return;
    if (answer == QMessageBox::No)
      instances = {clicked};
  }
  {
    DovSuperDocScopedOperation scope(superDoc, clicked->document(), tr("Make Custom Transformer Linked"));
    // The clicked node comes last because release() empties m_counterpart, from which the other
    // instances still need their copies.
    for (DovTransformerNode* instance : std::as_const(instances))
      if (instance != clicked)
        linkTo(instance, m_counterpart->copy());
    linkTo(clicked, m_counterpart.release());
    // Must follow the relinking: with three instances and the answer No, two still use the
    // definition at this point and it stays.
    superDoc->removeUnreferencedSubDocument(sub, true);
  }
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
}
