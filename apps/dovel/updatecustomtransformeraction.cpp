#include "updatecustomtransformeraction.h"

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
TransformerCfg* newestDefinition(const TransformerCfg* definition)
{
  TransformerMgr* manager = TransformerMgr::getTransformerMgr();
  return definition && manager ? manager->getTransformer(definition->name(), ITransformerMgr::NEWEST_VERSION)
                               : nullptr;
}
} // namespace

UpdateCustomTransformerAction::UpdateCustomTransformerAction(DovCanvas* canvas, DovObjectID id,
                                                             QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("UpdateTransformer"), parent), m_canvas(canvas), m_id(id)
{
  setVisible(false);
  DovTransformerNode* transformer = node();
  if (!transformer)
    return;
  if (DovSubDoc* sub = transformer->subDocument(); sub && sub->isUpgradable(false)) {
    setText(tr("Re&load Latest Version"));
    setVisible(true);
  } else if (transformer->transformerType() == 1) {
    const TransformerCfg* current = transformer->transformerCfg();
    const TransformerCfg* newest = newestDefinition(current);
    if (newest && newest->version() > current->version() && newest->kind() == current->kind()) {
      setText(tr("U&pgrade To Latest Version"));
      setVisible(true);
    }
  }
}

UpdateCustomTransformerAction::~UpdateCustomTransformerAction() = default;

DovTransformerNode* UpdateCustomTransformerAction::node() const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovNode* found = doc ? doc->nodeWithID(m_id) : nullptr;
  return found && found->objectType() == DovObjProps::Transformer ? static_cast<DovTransformerNode*>(found)
                                                                  : nullptr;
}

void UpdateCustomTransformerAction::onTriggered()
{
  DovTransformerNode* transformer = node();
  if (!transformer || m_canvas->isLocked())
    return;
  if (DovSubDoc* sub = transformer->subDocument(); sub && transformer->transformerType() != 1) {
    DovSuperDocScopedOperation scope(transformer->document()->parent(), transformer->document(),
                                     tr("Update Transformer"));
    sub->upgrade();
    sub->notifyDocumentChanged(true);
    return;
  }
  if (transformer->transformerType() == 1)
    upgradeLinked(transformer);
}

void UpdateCustomTransformerAction::upgradeLinked(DovTransformerNode* clicked)
{
  const TransformerCfg* current = clicked->transformerCfg();
  DovSuperDoc* super = clicked->document() ? clicked->document()->parent() : nullptr;
  if (!current || !super)
    return;
  const QString key = current->instanceKey();
  QList<DovTransformerNode*> instances;
  for (DovDoc* doc : super->documents())
    for (DovTransformerNode* node : doc->transformerNodes())
      if (node->transformerCfg() && node->transformerCfg()->instanceKey() == key)
        instances << node;
  if (instances.size() > 1) {
    const auto answer = QVEXMessageBox::showYesNoCancelQuestion(
        DovApp::dialogParent(), tr("Found more than one instance of this version of this transformer."),
        tr("Do you wish to upgrade all instances of transformer '%0' version '%1' to the latest version?")
            .arg(current->name())
            .arg(current->version()),
        tr("Multiple Transformers Found"));
    if (answer == QMessageBox::Cancel)
      return;
    if (answer == QMessageBox::No)
      instances = {clicked};
  }
  // The catalogue may have changed while the question was open.
  const TransformerCfg* newest = newestDefinition(current);
  if (!newest || newest->version() <= current->version())
    return;
  DovSuperDocScopedOperation scope(super, clicked->document(), tr("Update Transformer"));
  for (DovTransformerNode* instance : std::as_const(instances))
    instance->setTransformerCfg(newest->copy(), true, true);
}
