/*
 * Offers the current document's transformers in a selection dialog to enable or disable several at
 * once, and is available only while there are some and the canvas is unlocked.
 */
#include "dovtransformersenabledisabletransformersaction.h"

#include "dovcanvas.h"
#include "dovcurrentdocument.h"
#include "dovfileactions.h"
#include "readerwriterprompts.h"

#include "dovdoc.h"
#include "dovnodes.h"

DovTransformersEnableDisableTransformersAction::DovTransformersEnableDisableTransformersAction(
    QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Enable/Disable Transformers..."),
                                  QStringLiteral("TransformersEnableDisableTransformers"), parent)
{
  setToolTip(tr("Enable/Disable Transformers"));
  setStatusTip(tr("Enable/Disable multiple transformers"));
  updateState();
}

void DovTransformersEnableDisableTransformersAction::updateState()
{
  DovCanvas* canvas = dovcurrent::canvas();
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  // doc is set only when there is a canvas, so the test of doc in front also covers the call on
  // canvas.
  dovfileactions::setEnabledIfChanged(this, doc && !doc->transformerNodes().isEmpty() && !canvas->isLocked());
}

void DovTransformersEnableDisableTransformersAction::onTriggered()
{
  DovCanvas* canvas = dovcurrent::canvas();
  DovDoc* doc = dovcurrent::document();
  // The lock is tested again at the time of the click. The document comes from its own lookup
  // here, so canvas may be null.
  if (!doc || (canvas && canvas->isLocked()))
    return;
  QList<DovObject*> objects;
  for (DovTransformerNode* node : doc->transformerNodes())
    objects << node;
  chooseAndEnableDisableObjects(tr("Enable/Disable Multiple Transformers"),
                                QStringLiteral("dov_enable_disable_vxt"), objects);
}
