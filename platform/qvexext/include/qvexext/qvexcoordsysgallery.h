#pragma once
// The Coordinate Systems gallery: browses the coordinate systems.

#include "qvexext/qvexgallerydialog.h"

class QVEXCoordSysGallery : public QVEXGalleryDialog
{
  Q_OBJECT
public:
  QVEXCoordSysGallery(int mode, QWidget* parent);
};
