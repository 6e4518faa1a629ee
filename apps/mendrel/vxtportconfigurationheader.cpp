/*
 * Builds its banner from the banner_xformer_t pieces as soon as constructed.
 */
#include "vxtportconfigurationheader.h"

VxtPortConfigurationHeader::VxtPortConfigurationHeader(QWidget* parent) : VxtBannerBase(parent)
{
  buildPieces(QStringLiteral("banner_xformer_t"));
}
