#include "vxtportconfigurationport.h"

#include "qvexext/qvexthemesettings.h"
#include "qvexres/qvexresourcemanager.h"

#include <QLabel>
#include <QStackedLayout>

VxtPortConfigurationPort::VxtPortConfigurationPort(QWidget* parent, VxtPortMgrWidget* list, bool isInput)
    : VxtBannerBase(parent), input_(isInput), list_(list)
{
  QStackedLayout* layout = buildPieces(QStringLiteral("banner_xformfeat_t"));
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("bannerDirectionIcon"));
  const QString file = QVEXThemeSettings::instance()->findImageFile(
      isInput ? QStringLiteral("port_input_connected") : QStringLiteral("port_output_connected"),
      QVEXThemeSettings::SvgFile);
  const int size = std::max(1, bannerHeight(QStringLiteral("banner_xformfeat_t")));
  if (!file.isEmpty())
    icon->setPixmap(QVEXResourceManager::getPixmapFromSVG(file, QSize(size, size)));
  icon->setAlignment(isInput ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
  layout->addWidget(icon);
  layout->setCurrentWidget(textLabel());
  setLayout(layout);
}
