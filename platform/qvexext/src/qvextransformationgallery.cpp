#include "qvexext/qvextransformationgallery.h"

namespace {
// The geographic transformations the stand-in knows.
const QStringList kTransformations{QStringLiteral("NAD27_to_NAD83_1"), QStringLiteral("NAD83_to_WGS84_1"),
                                   QStringLiteral("ED50_to_ETRS89_1"), QStringLiteral("OSGB36_to_WGS84_1")};
} // namespace

QVEXTransformationGallery::QVEXTransformationGallery(int mode, const QStringList& selected,
                                                     const QString& current, QWidget* parent)
    : QVEXGalleryDialog(mode, tr("Geographic Transformation Gallery"), kTransformations, parent)
{
  Q_UNUSED(selected);
  Q_UNUSED(current);
  setObjectName(QStringLiteral("transformationGallery"));
}
