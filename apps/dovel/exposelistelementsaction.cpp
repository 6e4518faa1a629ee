#include "exposelistelementsaction.h"

#include "dovcanvas.h"
#include "dovcanvasattribute.h"
#include "exposelistelementoperation.h"

#include "dovfeaturetype.h"
#include "qvexext/qvexmultilistpromptdlg.h"

ExposeListElementsAction::ExposeListElementsAction(DovCanvas* canvas, const DovObjProps* info,
                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ExposeElements"), parent), m_canvas(canvas)
{
  setText(tr("E&xpose Elements"));
  m_id = info ? info->objectId() : 0;
  const DovAttribute* attribute = canvasAttribute(canvas, m_id);
  setVisible(attribute && attribute->name().contains(QLatin1String("{}")) &&
             info->objectType() != DovObjProps::AliasAttribute);
}

ExposeListElementsAction::~ExposeListElementsAction() = default;

void ExposeListElementsAction::onTriggered()
{
  DovAttribute* attribute = canvasAttribute(m_canvas, m_id);
  if (!attribute)
    return;
  const QString name = attribute->name();
  QVEXMultiListPromptDlg prompt(name, {name}, true, nullptr);
  if (prompt.exec() != QDialog::Accepted)
    return;
  // The attribute is looked up again: the prompt ran the event loop.
  attribute = canvasAttribute(m_canvas, m_id);
  DovFeatureType* featureType = attribute ? attribute->featureType() : nullptr;
  if (!featureType)
    return;
  (new ExposeListElementOperation(featureType->document(), featureType->id(), prompt.selectedListAttributes(),
                                  m_id))
      ->execute(tr("Expose List Elements"), false);
}
