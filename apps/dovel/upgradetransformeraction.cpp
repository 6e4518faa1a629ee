/*
 * Offers the single-transformer upgrade only where it applies and looks the transformer up anew
 * each time it is needed. setUp keeps the document's title, the object id and a QPointer to the
 * super document instead of a node pointer. node() resolves these for the visibility test and
 * again in onTriggered, which does nothing if the transformer has gone by then.
 */
#include "upgradetransformeraction.h"

#include "dovcanvas.h"
#include "transformerupgrade.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "dovsuperdoc.h"

#include <QSet>

UpgradeTransformerAction::UpgradeTransformerAction(DovDoc* document, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("UpgradeTransformerAction"), parent)
{
  setUp(document, id);
}

UpgradeTransformerAction::UpgradeTransformerAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("UpgradeTransformerAction"), parent)
{
  setUp(canvas ? canvas->document() : nullptr, id);
  // The canvas can only narrow what setUp decided: an object that lists this action's object name
  // among its hidden actions hides it even when an upgrade exists.
  if (!isVisible() || !canvas)
    return;
  if (const DovObjProps* info = canvas->objectInfoFor(id))
    if (info->property(DovObjProps::PropHiddenActions).value<QSet<QString>>().contains(objectName()))
      setVisible(false);
}

UpgradeTransformerAction::~UpgradeTransformerAction() = default;

void UpgradeTransformerAction::setUp(DovDoc* document, DovObjectID id)
{
  setText(tr("Upgrade Transformer..."));
  m_id = id;
  if (document) {
    m_superDoc = document->parent();
    m_documentTitle = document->title();
  }
  setVisible(transformerupgrade::isUpgradable(node()));
}

DovTransformerNode* UpgradeTransformerAction::node() const
{
  DovDoc* doc = m_superDoc ? m_superDoc->document(m_documentTitle) : nullptr;
  DovNode* found = doc ? doc->nodeWithID(m_id) : nullptr;
  // The type check has to come before the static_cast, since the id can belong to another kind of
  // node.
  return found && found->objectType() == DovObjProps::Transformer ? static_cast<DovTransformerNode*>(found)
                                                                  : nullptr;
}

void UpgradeTransformerAction::onTriggered()
{
  if (DovTransformerNode* transformer = node())
    transformerupgrade::upgradeSingleTransformer(transformer, m_superDoc,
                                                 transformerupgrade::upgradeTypeName(transformer));
}
