/*
 * Builds one port's banner, puts a direction icon at one end and sets text margins that keep the
 * name clear of it. The two icons are rendered at banner height and shared until the theme's
 * generation changes.
 */
#include "vxtportconfigurationport.h"

#include "qvexext/qvexthemesettings.h"
#include "qvexres/qvexresourcemanager.h"

QPixmap VxtPortConfigurationPort::directionIcon(bool isInput)
{
  // Rendered once per direction and theme; every port banner shares it.
  static QPixmap icons[2];
  static quint64 generation = 0;
  QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  if (generation != theme->generation()) {
    icons[0] = icons[1] = QPixmap();
    generation = theme->generation();
  }
  QPixmap& icon = icons[isInput ? 1 : 0];
  // A missing file leaves the pixmap null: the next call searches again, and the constructor sets
  // no margins.
  if (icon.isNull()) {
    const QString file = theme->findImageFile(isInput ? QStringLiteral("port_input_connected")
                                                      : QStringLiteral("port_output_connected"),
                                              QVEXThemeSettings::SvgFile);
    const int size = std::max(1, bannerHeight(QStringLiteral("banner_xformfeat_t")));
    if (!file.isEmpty())
      icon = QVEXResourceManager::getPixmapFromSVG(file, QSize(size, size));
  }
  return icon;
}

VxtPortConfigurationPort::VxtPortConfigurationPort(QWidget* parent, VxtPortMgrWidget* list, bool isInput)
    : VxtBannerBase(parent), input_(isInput), list_(list)
{
  buildPieces(QStringLiteral("banner_xformfeat_t"));
  const QPixmap icon = directionIcon(isInput);
  // An input icon 24 wide gives a left margin of max(20, 30) = 30; one 12 wide gives max(20, 18) =
  // 20.
  setEndIcon(icon, isInput);
  // The name starts after an input's icon, which sits at the left end.
  if (isInput && !icon.isNull())
    setTextMargins(std::max(20, int(icon.deviceIndependentSize().width()) + 6), 0);
  else if (!isInput && !icon.isNull())
    setTextMargins(20, int(icon.deviceIndependentSize().width()));
}
