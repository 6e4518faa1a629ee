/*
 * Paints a banner as three scaled pieces, an icon and an elided text, with the cut and outlined
 * pieces kept in static caches that the banners share. buildPieces has to run first: it cuts the
 * theme picture, fixes the height and fills both the plain and the shown pieces. The outline calls
 * then swap the shown pieces for copies with lines and round corners, and paintEvent draws only
 * the shown ones. Both picture caches are emptied when the theme's generation number changes.
 */
#include "vxtbannerbase.h"

#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexutils.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QToolTip>

namespace {
// The pieces are drawn on in the picture's own pixels and scaled by the zoom when painted, so the
// width is divided by the zoom first. A border width of 3 at zoom 0.5 gives a pen 6 wide here,
// about 3 on screen.
QPen bannerPen()
{
  QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  const double zoom = theme->defaultZoomScale();
  QPen pen(QBrush(bannerBorderColour()),
           theme->themeNumber(QStringLiteral("Transformer/BorderWidth"), 3.0) / zoom, Qt::SolidLine,
           Qt::SquareCap, Qt::BevelJoin);
  return pen;
}

// The outline of one rounded corner: the two sides that meet there.
QPainterPath cornerOutline(const QRectF& r, qreal radius, int corner)
{
  // Qt counts arc angles counter-clockwise from three o'clock, and each arc starts where the line
  // before it ended, so the path is one unbroken stroke. Corner 1 of a 40 by 40 rectangle at the
  // origin with radius 12 runs from (0,40) up to (0,12), turns to (12,0) and ends at (40,0).
  QPainterPath path;
  const qreal d = 2 * radius;
  switch (corner) {
  case 1:
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.left(), r.top() + radius);
    path.arcTo(QRectF(r.left(), r.top(), d, d), 180, -90);
    path.lineTo(r.right(), r.top());
    break;
  case 2:
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - radius, r.top());
    path.arcTo(QRectF(r.right() - d, r.top(), d, d), 90, -90);
    path.lineTo(r.right(), r.bottom());
    break;
  case 4:
    path.moveTo(r.left(), r.top());
    path.lineTo(r.left(), r.bottom() - radius);
    path.arcTo(QRectF(r.left(), r.bottom() - d, d, d), 180, 90);
    path.lineTo(r.right(), r.bottom());
    break;
  default:
    path.moveTo(r.left(), r.bottom());
    path.lineTo(r.right() - radius, r.bottom());
    path.arcTo(QRectF(r.right() - d, r.bottom() - d, d, d), 270, 90);
    path.lineTo(r.right(), r.top());
    break;
  }
  return path;
}
} // namespace

QColor bannerBorderColour()
{
  return QVEXThemeSettings::instance()
      ->themeValue(QStringLiteral("Transformer/BorderColour"),
                   ui::core::Colour<int>::fromQColor(QColor(76, 110, 228, 255)))
      .toQColor();
}

void drawBannerEdge(QPixmap& piece, int edge)
{
  if (piece.isNull())
    return;
  QPainter painter(&piece);
  painter.setPen(bannerPen());
  // The last row and column are one less than the size. A wide pen is centred on the line, so
  // about half of it falls outside the piece and is cut off.
  const int w = piece.width() - 1;
  const int h = piece.height() - 1;
  switch (edge) {
  case 1:
    painter.drawLine(0, 0, w, 0);
    break;
  case 2:
    painter.drawLine(0, 0, 0, h);
    break;
  case 4:
    painter.drawLine(w, 0, w, h);
    break;
  default:
    painter.drawLine(0, h, w, h);
    break;
  }
}

void roundBannerCorner(QPixmap& piece, int corner)
{
  if (piece.isNull())
    return;
  QPixmap rounded(piece.size());
  // A new pixmap has undefined content; the fill keeps the area outside the rounded corner
  // see-through.
  rounded.fill(Qt::transparent);
  QPainter painter(&rounded);
  painter.setRenderHint(QPainter::Antialiasing);
  QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  // The radius is in picture pixels like the pen, and no larger than the piece's shorter side: 12
  // at zoom 0.5 asks for 24, but a piece 20 wide gets 20.
  const qreal radius = std::min<qreal>(theme->themeNumber(QStringLiteral("Transformer/BorderRadius"), 12.0) /
                                           theme->defaultZoomScale(),
                                       std::min(piece.width(), piece.height()));
  const QRectF rect(0, 0, piece.width(), piece.height());
  painter.setClipPath(ui::ext::createPartialRoundedRectangle(rect, radius, ui::ext::Corners(corner)));
  painter.drawPixmap(0, 0, piece);
  // The clip applies to the picture only; left on, it would also trim the outer half of the
  // stroke.
  painter.setClipping(false);
  painter.setPen(bannerPen());
  painter.drawPath(cornerOutline(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, corner));
  // Painting has to end before the piece takes over the pixmap.
  painter.end();
  piece = rounded;
}

VxtBannerBase::VxtBannerBase(QWidget* parent) : QWidget(parent)
{
  // Measured once per font: a paste builds a banner for every port.
  static QHash<QString, int> widths;
  const QString key = font().key();
  auto width = widths.find(key);
  if (width == widths.end())
    width = widths.insert(key, getTextWidthForWidget(QStringLiteral("ReasonableSizedXFormername"), this));
  setMinimumWidth(*width);
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

int VxtBannerBase::bannerHeight(const QString& imageKey)
{
  QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  // The product is cut down to a whole number: a picture 45 high at zoom 0.5 gives 22.
  return int(theme->loadPixmap(imageKey).height() * theme->defaultZoomScale());
}

void VxtBannerBase::buildPieces(const QString& imageKey)
{
  imageKey_ = imageKey;
  // Cut once per picture and theme: every banner of the list shares them.
  struct Cut
  {
    QPixmap left, middle, right;
    int height = 0;
  };
  static QHash<QString, Cut> cuts;
  static quint64 generation = 0;
  QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  // Only the cache is dropped here; a banner built earlier holds its own pieces until buildPieces
  // runs on it again.
  if (generation != theme->generation()) {
    cuts.clear();
    generation = theme->generation();
  }
  auto found = cuts.find(imageKey);
  if (found == cuts.end()) {
    const QPixmap image = theme->loadPixmap(imageKey);
    const int w = image.width();
    const int h = image.height();
    Cut cut;
    cut.height = h;
    // A strip picture gives square ends as tall as it and the stretch
    // between. A picture narrower than two squares (a canvas cap or node)
    // gives ends of a fifth of its width and a thin column beside the left
    // end as the stretch, so that a glyph in its middle is not smeared.
    if (w >= 2 * h) {
      // The stretch takes in two columns of each end, so it is not empty even when the picture is
      // exactly two squares wide. A 200 by 40 picture gives ends of 40 and a middle of 124 columns
      // starting at 38.
      cut.left = image.copy(0, 0, h, h);
      cut.middle = image.copy(h - 2, 0, w - 2 * h + 4, h);
      cut.right = image.copy(w - h, 0, h, h);
    } else {
      // A 50 by 40 picture gives ends of 10 and a stretch of two columns starting at 10. The lower
      // limits of 1 keep very narrow pictures from giving empty pieces.
      const int end = std::max(1, w / 5);
      cut.left = image.copy(0, 0, end, h);
      cut.middle = image.copy(end, 0, std::max(1, std::min(2, w - 2 * end)), h);
      cut.right = image.copy(w - end, 0, end, h);
    }
    found = cuts.insert(imageKey, cut);
  }
  left_ = found->left;
  middle_ = found->middle;
  right_ = found->right;
  const int h = found->height;
  const int end = left_.width();
  const int b = std::max(1, bannerHeight(imageKey));
  // The ends keep their proportions at the banner's height: 40 wide and 40 high becomes 20 wide in
  // a banner of 20. A picture without height would divide by zero, hence the test.
  endWidth_ = h > 0 ? std::max(1, end * b / h) : b;
  setFixedHeight(b);
  shownLeft_ = left_;
  shownMiddle_ = middle_;
  shownRight_ = right_;
  hasPieces_ = true;
}

void VxtBannerBase::setEndIcon(const QPixmap& icon, bool atLeft)
{
  // The icon takes no room from the text by itself; setTextMargins sets that apart.
  icon_ = icon;
  iconAtLeft_ = atLeft;
  update();
}

// The banner paints what it owns: the three pieces, then its icon; only the
// text is a label of its own.
void VxtBannerBase::paintEvent(QPaintEvent*)
{
  // Before buildPieces has run there is nothing to paint on, and the text is left out as well.
  if (shownMiddle_.isNull())
    return;
  QPainter painter(this);
  const int h = height();
  // In a very narrow banner the ends share the width and the middle vanishes: at width 30, ends of
  // 20 shrink to 15 each.
  const int endWidth = std::min(endWidth_, width() / 2);
  painter.drawPixmap(QRect(0, 0, endWidth, h), shownLeft_);
  painter.drawPixmap(QRect(endWidth, 0, width() - 2 * endWidth, h), shownMiddle_);
  painter.drawPixmap(QRect(width() - endWidth, 0, endWidth, h), shownRight_);
  if (!icon_.isNull()) {
    // The size is in logical pixels, so an icon of 64 pixels at ratio 2 counts as 32. Each side is
    // then limited to the banner's height.
    const QSize size = icon_.deviceIndependentSize().toSize().boundedTo(QSize(h, h));
    const int x = iconAtLeft_ ? 0 : width() - size.width();
    painter.drawPixmap(QRect(QPoint(x, (h - size.height()) / 2), size), icon_);
  }
  const QString shown = shownText();
  if (shown.isEmpty())
    return;
  painter.setPen(palette().color(foregroundRole()));
  painter.setFont(font());
  const QRect textRect = rect().adjusted(textLeft_, 0, -textRight_, 0);
  painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void VxtBannerBase::setText(const QString& text)
{
  if (text == text_)
    return;
  text_ = text;
  // No widget has width -1, so the next shownText call elides anew.
  elidedWidth_ = -1;
  update();
}

void VxtBannerBase::setTextMargins(int left, int right)
{
  textLeft_ = left;
  textRight_ = right;
  elidedWidth_ = -1;
  update();
}

QString VxtBannerBase::shownText() const
{
  // A const getter that fills its cache: the text is elided again only after a resize or a reset
  // to -1. At width 200 it has 160 to fit in, and at 40 or less it has 0.
  if (elidedWidth_ != width()) {
    const QFontMetricsF metrics(font());
    elided_ = metrics.elidedText(text_, DovSettingsMgr::getTextTruncationMethod(), std::max(0, width() - 40));
    elidedWidth_ = width();
  }
  return elided_;
}

bool VxtBannerBase::event(QEvent* event)
{
  // The whole name is the tip of an elided one, asked for only when shown.
  if (event->type() == QEvent::ToolTip && hasPieces_) {
    if (text_.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), Qt::convertFromPlainText(text_), this);
    return true;
  }
  return QWidget::event(event);
}

void VxtBannerBase::outlineAsHeader() { showOutline(Outline::Header); }

void VxtBannerBase::outlineAsLast() { showOutline(Outline::Last); }

void VxtBannerBase::outlineAsMiddle() { showOutline(Outline::Middle); }

void VxtBannerBase::showOutline(Outline kind)
{
  // Without pieces the kind is not recorded, so the same call still takes effect once buildPieces
  // has run.
  if (outline_ == kind || middle_.isNull())
    return;
  outline_ = kind;
  struct Pieces
  {
    QPixmap left, middle, right;
  };
  static QHash<QString, Pieces> cache;
  static quint64 generation = 0;
  QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  if (generation != theme->generation()) {
    cache.clear();
    generation = theme->generation();
  }
  // The kind is part of the key, as one picture can be shown in each outline: Last of the picture
  // "strip" is stored as "strip/2".
  const QString key = imageKey_ + QLatin1Char('/') + QString::number(int(kind));
  auto it = cache.find(key);
  if (it == cache.end()) {
    // The copies start from the plain cut, so a banner that changes place carries over nothing of
    // its former outline. Drawing on a copy detaches it and leaves the plain pieces as they were.
    Pieces p{left_, middle_, right_};
    switch (kind) {
    case Outline::Header:
      roundBannerCorner(p.left, 1);
      drawBannerEdge(p.middle, 1);
      roundBannerCorner(p.right, 2);
      break;
    case Outline::Last:
      roundBannerCorner(p.left, 4);
      drawBannerEdge(p.middle, 8);
      roundBannerCorner(p.right, 8);
      break;
    default:
      // Inner banners get only the two outer side lines; a line on the middle piece would divide
      // the box.
      drawBannerEdge(p.left, 2);
      drawBannerEdge(p.right, 4);
      break;
    }
    it = cache.insert(key, p);
  }
  shownLeft_ = it->left;
  shownMiddle_ = it->middle;
  shownRight_ = it->right;
  update();
}
