/*
 * Opens the help of one gallery row, choosing the page by the row's type.
 */
#include "transformergalleryhelpaction.h"

#include "qvextgutilities.h"

TransformerGalleryHelpAction::TransformerGalleryHelpAction(const QString& name, int type, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Help..."), QStringLiteral("TransformerGalleryHelp"), parent),
      m_name(name), m_type(type)
{}

void TransformerGalleryHelpAction::onTriggered()
{
  QVEXTgUtilities* utilities = QVEXTgUtilities::instance();
  // Type 5 opens its page by name alone; type 3 or 7 needs a definition first, and nothing opens
  // when none is found.
  if (m_type >= 4 && m_type <= 6)
    utilities->showBrelkTransformerHelp(m_name, true);
  else if (const TransformerCfg* definition = utilities->transformer(m_name))
    utilities->showTransformerDescription(definition, true);
}
