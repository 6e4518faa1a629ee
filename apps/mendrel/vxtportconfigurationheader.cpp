#include "vxtportconfigurationheader.h"

#include <QStackedLayout>

VxtPortConfigurationHeader::VxtPortConfigurationHeader(QWidget* parent) : VxtBannerBase(parent)
{
  setLayout(buildPieces(QStringLiteral("banner_xformer_t")));
}
