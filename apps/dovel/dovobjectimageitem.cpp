#include "dovobjectimageitem.h"

#include "dovcomponentgraphicsitem.h"

DovObjectImageItem::DovObjectImageItem(DovGUITheme* theme, DovComponentGraphicsItem* parent)
    : QObject(nullptr), DovThemeImageItem(QString(), theme, parent)
{
  if (!parent)
    return;
  if (!DovGraphicsItem::makesForwardedPart(parent))
    QObject::connect(parent, &DovGraphicsItem::infoChanged, this, &DovObjectImageItem::updateInfo);
  updateInfo(parent->objectInfo());
}

void DovObjectImageItem::updateInfo(DovObjProps* info)
{
  // A vanished object keeps its last picture.
  if (!info)
    return;
  const QString document = info->property(DovObjProps::PropBannerImage).toString();
  if (document != themeImage())
    useDocument(document);
  setImageName(info->property(DovObjProps::PropEnabled).toBool() ? QStringLiteral("enabled")
                                                                 : QStringLiteral("disabled"));
}
