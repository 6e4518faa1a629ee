/*
 * Replaces the catalogue definition of transformer nodes with a sub-document of the workspace. The
 * constructor settles visibility from the clicked node; onTriggered finds that node again by id,
 * gathers the nodes with the same instance key and lets the user choose the extent. embedInstances
 * then does the switch and relies on its caller for the history scope, which is how the action for
 * all transformers can reuse it.
 */
#include "embedtransformeraction.h"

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

EmbedTransformerAction::EmbedTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("EmbedTransformer"), parent), m_canvas(canvas), m_id(id)
{
  setText(tr("Embed"));
  DovTransformerNode* transformer = node();
  const TransformerCfg* definition = transformer ? transformer->transformerCfg() : nullptr;
  setVisible(definition && definition->canBeEmbedded());
}

DovTransformerNode* EmbedTransformerAction::node() const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovNode* found = doc ? doc->nodeWithID(m_id) : nullptr;
  // The object type is what justifies the static_cast; an id that now belongs to another kind of
  // node yields null.
  return found && found->objectType() == DovObjProps::Transformer ? static_cast<DovTransformerNode*>(found)
                                                                  : nullptr;
}

void EmbedTransformerAction::onTriggered()
{
  DovTransformerNode* clicked = node();
  TransformerCfg* definition = clicked ? clicked->transformerCfg() : nullptr;
  DovSuperDoc* superDoc = clicked ? clicked->document()->parent() : nullptr;
  // m_canvas can be used without a test of its own at the end of this chain: superDoc is set only
  // if node() found the transformer, which needs a live canvas.
  if (!definition || !definition->canBeEmbedded() || !superDoc || m_canvas->isLocked())
    return;
  const QString key = definition->instanceKey();
  QList<DovTransformerNode*> instances;
  for (DovDoc* doc : superDoc->documents())
    for (DovTransformerNode* transformer : doc->transformerNodes())
      if (transformer->transformerCfg() && transformer->transformerCfg()->instanceKey() == key)
        instances << transformer;
  // With three matching nodes, Yes embeds all three, No just the clicked one, and Cancel leaves
  // before a history entry is opened. A single match is embedded without a question.
  if (instances.size() > 1) {
    const QMessageBox::StandardButton answer = QVEXMessageBox::showYesNoCancelQuestion(
        DovApp::dialogParent(), tr("Found more than one instance of this version of this transformer."),
        tr("Do you wish to embed all instances of transformer '%0' version '%1'?")
            .arg(definition->name())
            .arg(definition->version()),
        tr("Multiple Transformers Found"));
    if (answer == QMessageBox::Cancel)
      return;
    if (answer == QMessageBox::No)
      instances = {clicked};
  }
  {
    // The inner block ends the scope, and with it the history entry, before the panels are
    // refreshed.
    DovSuperDocScopedOperation scope(superDoc, clicked->document(), tr("Embed Custom Transformer"));
    embedInstances(superDoc, definition, instances);
  }
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
}

bool EmbedTransformerAction::embedInstances(DovSuperDoc* superDoc, TransformerCfg* definition,
                                            const QList<DovTransformerNode*>& instances)
{
  // The definition is embedded once for the whole list. If that fails, the function returns before
  // touching any node.
  DovSubDoc* sub = superDoc ? superDoc->embedTransformerDoc(definition, nullptr) : nullptr;
  if (!sub)
    return false;
  for (DovTransformerNode* instance : instances) {
    sub->notifyDocumentChanged(true);
    // The node keeps its own values under the embedded definition.
    const QList<std::pair<QString, QString>> values = instance->parameterList();
    // The values had to be read before this point, because the node's type name, sub-document and
    // definition are replaced from here on.
    instance->setTransformerTypeName(sub->title());
    instance->setSubDocumentTitle(sub->title());
    instance->setTransformerCfg(nullptr, true, true);
    instance->setParameterValue(QStringLiteral("SUB_DOC_NAME"), sub->title(), false);
    // The names are read after the switch, so they are those of the embedded definition. If the
    // node had values for A and B and now has only A, A is restored and B is dropped.
    const QStringList names = instance->parameterNames();
    for (const auto& value : values)
      if (names.contains(value.first))
        instance->setParameterValue(value.first, value.second, true);
    sub->notifyDocumentChanged(true);
  }
  return true;
}
