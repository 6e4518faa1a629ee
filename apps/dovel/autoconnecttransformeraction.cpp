/*
 * Asks the user for a writer, then links one transformer's output ports to it in a single compound
 * operation on the super document. The action holds a guarded canvas pointer and the transformer's
 * id, not a node pointer, so node() looks the transformer up afresh before and after the dialog.
 * In onTriggered() an output port ends up with a link to an existing feature type, a duplicate
 * made from a template, or no change.
 */
#include "autoconnecttransformeraction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "duplicateondestinationoperation.h"
#include "quickconnectoperation.h"
#include "qvexautoconnectdlg.h"

#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include <QSet>

AutoConnectTransformerAction::AutoConnectTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("AutoConnectTransformerAction"), parent), m_canvas(canvas),
      m_id(id)
{
  setText(tr("Auto C&onnect..."));
  // The transformer's properties may list action names to hide. Without a canvas or properties the
  // entry keeps its default visibility.
  if (const DovObjProps* info = m_canvas ? m_canvas->objectInfoFor(id) : nullptr)
    setVisible(!info->property(DovObjProps::PropHiddenActions)
                    .value<QSet<QString>>()
                    .contains(QStringLiteral("AutoConnectTransformerAction")));
}

DovTransformerNode* AutoConnectTransformerAction::node() const
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovNode* found = doc ? doc->nodeWithID(m_id) : nullptr;
  // The kind is checked before the static cast, so an id that names another kind of node gives
  // null.
  return found && found->objectType() == DovObjProps::Transformer ? static_cast<DovTransformerNode*>(found)
                                                                  : nullptr;
}

void AutoConnectTransformerAction::onTriggered()
{
  DovTransformerNode* transformer = node();
  DovSuperDoc* superDoc = transformer ? transformer->document()->parent() : nullptr;
  DovMainDoc* main = superDoc ? superDoc->mainDocument() : nullptr;
  // Writers live in the main document only.
  if (!main || transformer->document() != main || m_canvas->isLocked())
    return;
  QVEXAutoConnectDlg dialog(main, DovApp::dialogParent());
  if (dialog.exec() != 1)
    return;
  const QString keyword = dialog.writerKeyword();
  DovObjectID toCopy = dialog.featureTypeToCopy();
  // The transformer may have gone while the dialog was open.
  transformer = node();
  if (!transformer)
    return;

  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  RecordNodeMgr* records = main->recordNodeMgr();
  for (DovFeatureType* output : transformer->featureTypes(DovObjProps::OutputPort)) {
    DovFeatPort* port = output->port();
    if (!port)
      continue;
    const QString name = output->name();
    // An existing feature type in the chosen writer takes precedence over making a copy.
    if (DovRecordNode* target = records ? records->findNode(keyword, name) : nullptr) {
      bool reached = false;
      // A port also counts as reached through nodes in between: with the port linked to node B and
      // B leading on to the target, no direct link is added.
      for (DovFeatPort* connected : port->connectedPorts())
        if (DovNetworkNode* next = connected->parentNode())
          reached = reached || next == target || DovNetworkNode::isDownstream(target, next);
      if (!reached && !target->inputs().isEmpty())
        compound->addOperation(new QuickConnectOperation(main, port, target->inputs().first()));
      // Taken for a found target in each case, so one that is already reached or has no inputs is
      // not duplicated either.
      continue;
    }
    DovRecordNode* source = records ? records->findNode(true, name) : nullptr;
    // A same-named node from the lookup above is preferred as the template, and the dialog's
    // choice is the fallback. With neither, the id is invalid and the output stays unconnected.
    const DovObjectID templateId = source ? source->id() : toCopy;
    if (templateId != DovObject::INVALID_ID)
      compound->addOperation(
          new DuplicateOnDestinationOperation(main, templateId, keyword, name, port->id()));
  }
  // Nothing to connect makes no history entry; the status bar says why the
  // command left the canvas as it was.
  if (compound->operationCount() == 0) {
    // Not executed yet, so the compound still belongs to this method.
    delete compound;
    if (DovMainWindow* window = DovApp::mainWindow())
      window->setStatus(tr("Auto Connect: every output port of '%1' is connected already or has no "
                           "feature type to connect to.")
                            .arg(transformer->name()));
    return;
  }
  compound->execute(tr("Auto Connect Transformer"), false);
}
