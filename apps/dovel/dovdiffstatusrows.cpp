#include "dovdiffstatusrows.h"

#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexlabel.h"
#include "qvexres/qvexresourcemanager.h"

#include <QCoreApplication>
#include <QHBoxLayout>

namespace {

QString tr(const char* text) { return QCoreApplication::translate("DovDiffStatusRows", text); }

} // namespace

QHBoxLayout* enabledRow(bool enabled, bool beforeSide, int placement)
{
  auto* layout = new QHBoxLayout;
  if (placement != 1 && placement != 2)
    return layout;
  auto* label = new QVEXLabel(beforeSide ? QStringLiteral("beforeEnabled") : QStringLiteral("afterEnabled"),
                              enabled ? tr("Enabled") : tr("Disabled"));
  if (placement == 1) {
    layout->addWidget(label, 0, Qt::AlignLeft);
    layout->addStretch(1);
  } else {
    layout->addStretch(1);
    layout->addWidget(label, 0, Qt::AlignRight);
  }
  return layout;
}

QHBoxLayout* runtimeOrderRow(unsigned int runtimeOrder, bool, int placement)
{
  auto* layout = new QHBoxLayout;
  if (placement != 1 && placement != 2)
    return layout;
  auto* icon = new QVEXLabel(QStringLiteral("RunTimeOrderInfo"), QString());
  icon->setPixmap(QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/help.svg")).pixmap(20, 20));
  icon->setToolTip(tr("Click to learn more about Runtime Order"));
  QObject::connect(icon, &QVEXLabel::clicked, icon,
                   [] { QVEXHelpAssistant::instance()->showHelp(QStringLiteral("dov_set_order"), true); });
  auto* label = new QVEXLabel(QStringLiteral("RunTimeOrder"), tr("Runtime Order: %1").arg(runtimeOrder));
  const Qt::Alignment side = placement == 1 ? Qt::AlignLeft : Qt::AlignRight;
  if (placement == 2)
    layout->addStretch(1);
  layout->addWidget(icon, 0, side);
  layout->addWidget(label, 0, side);
  if (placement == 1)
    layout->addStretch(1);
  return layout;
}
