#pragma once
// The node component of every object kind except bookmarks, annotations and
// ports: it draws the coloured head of the box, either the theme image named
// by the object (in the object's disabled, selected and hovered state,
// stretched over the item) or, for the reserved image name "ManualDrawOval",
// a rounded rectangle in the theme's colours and the object's own colour.

#include "dovnodecomponentgraphicsitem.h"

#include <QPixmap>

class DovBannerComponentItem : public DovNodeComponentGraphicsItem
{
  Q_OBJECT
public:
  // The image name that asks for a banner drawn by hand.
  static const QString ManualDrawOval;

  DovBannerComponentItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel, DovCanvasObjectInfo* initial);

  bool isDrawnBanner() const;
  QPixmap bannerPixmap() const;
  virtual QPainterPath bannerPath() const;

  void objectModified(int flags) override;
  QRectF layoutRect() const override;
  QSizeF minimumSize() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // The box filled in the colour the banner shows (the picture's average
  // colour), without outline, rounded corners or smoothing.
  void paintLowDetail(DovPlainSink& sink) override;
  bool hasPlainForm() const override { return true; }

protected:
  QRectF calculateBoundingRect() const override;

private:
  // The picture's (or the drawn banner's) own minimum, before ports count.
  QSizeF pictureMinimumSize() const;
};
