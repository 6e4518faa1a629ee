#include "pasteglobalparameteraction.h"

#include "clipboardtransfer.h"
#include "objectcommandstate.h"

PasteGlobalParameterAction::PasteGlobalParameterAction(DovDoc* document, const QString& insertAfter,
                                                       QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("edit-paste"), qvexres::Icon::kGenericPaste, tr("Paste"),
                                  QStringLiteral("PasteGlobalParameters"), parent),
      m_document(document), m_insertAfter(insertAfter)
{
  setText(tr("Paste User Parameter"));
  updateState();
}

void PasteGlobalParameterAction::updateState()
{
  // Copied workspace objects take the clipboard's paste, even when
  // parameters travel with them.
  objectcommands::setEnabledIfChanged(this,
                                      clipboardContentKind() == 4 && !objectcommands::currentCanvasLocked());
}

void PasteGlobalParameterAction::onTriggered()
{
  pastePublishedParametersFromClipboard(m_document, m_insertAfter);
}
