/*
 * A gallery dialog listing the format names that FormatUtil holds at construction; the buttons,
 * options and flags arguments have no effect.
 */
#include "qvexext/qvexformatgallery.h"

#include "ui/param/model/formatutil.h"

QVEXFormatGallery::QVEXFormatGallery(int mode, int buttons, void* options, QWidget* parent, int flags)
    : QVEXGalleryDialog(mode, tr("Readers and Writers Gallery"),
                        ui::param::model::FormatUtil::instance()->formatNames(), parent)
{
  Q_UNUSED(buttons);
  Q_UNUSED(options);
  Q_UNUSED(flags);
  setObjectName(QStringLiteral("formatGallery"));
}
