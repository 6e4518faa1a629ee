#pragma once
// The Readers and Writers gallery: browses the readers and writers of the format catalogue.

#include "qvexext/qvexgallerydialog.h"

class QVEXFormatGallery : public QVEXGalleryDialog
{
  Q_OBJECT
public:
  QVEXFormatGallery(int mode, int buttons, void* options, QWidget* parent, int flags);
};
