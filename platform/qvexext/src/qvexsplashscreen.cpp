#include "qvexext/qvexsplashscreen.h"

#include "qvexext/qvexapplication.h"

#include <QLinearGradient>
#include <QPainter>

namespace {
// A plain generated picture: a gradient with the program key and version.
QPixmap splashPicture(const QString& key)
{
  QPixmap pixmap(480, 280);
  QPainter painter(&pixmap);
  QLinearGradient gradient(0, 0, 480, 280);
  gradient.setColorAt(0, QColor(40, 60, 140));
  gradient.setColorAt(1, QColor(90, 130, 220));
  painter.fillRect(pixmap.rect(), gradient);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(32);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRect(24, 60, 432, 60), Qt::AlignLeft | Qt::AlignVCenter, key);
  font.setPixelSize(16);
  font.setBold(false);
  painter.setFont(font);
  painter.drawText(QRect(24, 120, 432, 30), Qt::AlignLeft | Qt::AlignVCenter, QVEXVersionForTitleBar());
  return pixmap;
}
} // namespace

QVEXSplashScreen::QVEXSplashScreen(const char* key, QScreen* screen)
    : QSplashScreen(screen, splashPicture(QString::fromUtf8(key))), key_(QString::fromUtf8(key))
{
  setObjectName(QStringLiteral("splashScreen"));
}
