/*
 * Opens the general gallery dialog on a fixed list of coordinate system names. The mode is passed
 * on unchanged and the base class does the rest; this class adds the title, the list and an object
 * name.
 */
#include "qvexext/qvexcoordsysgallery.h"

namespace {
// The coordinate systems the stand-in knows.
const QStringList kCoordSys{QStringLiteral("LL84"),
                            QStringLiteral("LL-WGS84"),
                            QStringLiteral("EPSG:4326"),
                            QStringLiteral("EPSG:3857"),
                            QStringLiteral("UTM83-10"),
                            QStringLiteral("UTM83-11"),
                            QStringLiteral("SPHERICAL_MERCATOR")};
} // namespace

QVEXCoordSysGallery::QVEXCoordSysGallery(int mode, QWidget* parent)
    : QVEXGalleryDialog(mode, tr("Coordinate System Gallery"), kCoordSys, parent)
{
  setObjectName(QStringLiteral("coordSysGallery"));
}
