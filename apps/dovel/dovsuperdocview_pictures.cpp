// The two pictures taken from the document view: the workspace thumbnail
// stored with the workspace (and a template's picture file), and the
// screenshot attached to each new history entry.

#include "dovsuperdocview.h"

#include "dovcanvas.h"
#include "dovgraphicsscene.h"
#include "dovlinkcomponentgraphicsitem.h"

#include "dovdoc.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexstartpage.h"

#include <QBuffer>
#include <QFile>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace {
constexpr int kThumbnailSide = 400;
constexpr int kScreenshotWidth = 640;
constexpr int kScreenshotHeight = 480;
} // namespace

QImage DovSuperDocView::thumbnailOf(QGraphicsScene* scene)
{
  const QSizeF scaled =
      scene->sceneRect().size().scaled(QSizeF(kThumbnailSide, kThumbnailSide), Qt::KeepAspectRatio);
  // Halves away from zero, never an empty image.
  const QSize size(std::max(1, int(std::round(scaled.width()))),
                   std::max(1, int(std::round(scaled.height()))));
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                         QPainter::SmoothPixmapTransform);
  DovLinkComponentGraphicsItem::applyDeferredCountChanges(scene, scene->sceneRect());
  // A large workspace fits the picture only far out: drawn as a far-out
  // view draws it, not part by part.
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene))
    canvasScene->renderWhole(&painter, Qt::KeepAspectRatioByExpanding);
  else
    scene->render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatioByExpanding);
  painter.end();
  return image;
}

void DovSuperDocView::captureThumbnail(const std::optional<QString>& path)
{
  DovSuperDoc* superDoc = superDocument();
  DovDoc* doc = superDoc ? superDoc->primaryDocument() : nullptr;
  DovCanvas* canvas = doc ? canvasOf(doc) : nullptr;
  if (!canvas)
    return;
  if (doc->getAllObjects().isEmpty()) {
    superDoc->setThumbnail(QVEXStartPage::kImageUrlPrefix);
    if (path) {
      QFile file(*path);
      if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.close();
    }
    return;
  }
  const QImage image = thumbnailOf(canvas->scene());
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  superDoc->setThumbnail(QVEXStartPage::kImageUrlPrefix + QString::fromLatin1(bytes.toBase64()));
  // A picture file that cannot be written is not reported.
  if (path)
    image.save(*path, "PNG");
}

void DovSuperDocView::generateScreenshot(DovSuperDocOperationScreenshotItem* item)
{
  DovCanvas* canvas = item && !isStartPageCurrent() ? currentCanvas() : nullptr;
  if (!canvas)
    return;
  const QPixmap grabbed = canvas->grabViewport();
  if (grabbed.isNull())
    return;
  item->screenshot = grabbed.scaled(QSize(kScreenshotWidth, kScreenshotHeight), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation);
}
