#pragma once
// The Geographic Transformations gallery: browses the geographic transformations.

#include "qvexext/qvexgallerydialog.h"

class QVEXTransformationGallery : public QVEXGalleryDialog
{
  Q_OBJECT
public:
  QVEXTransformationGallery(int mode, const QStringList& selected, const QString& current, QWidget* parent);
};
