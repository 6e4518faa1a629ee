#include "vxtbannerbase.h"

#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexutils.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QTextDocument>

namespace {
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
  rounded.fill(Qt::transparent);
  QPainter painter(&rounded);
  painter.setRenderHint(QPainter::Antialiasing);
  QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  const qreal radius = std::min<qreal>(theme->themeNumber(QStringLiteral("Transformer/BorderRadius"), 12.0) /
                                           theme->defaultZoomScale(),
                                       std::min(piece.width(), piece.height()));
  const QRectF rect(0, 0, piece.width(), piece.height());
  painter.setClipPath(ui::ext::createPartialRoundedRectangle(rect, radius, ui::ext::Corners(corner)));
  painter.drawPixmap(0, 0, piece);
  painter.setClipping(false);
  painter.setPen(bannerPen());
  painter.drawPath(cornerOutline(rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, corner));
  painter.end();
  piece = rounded;
}

VxtBannerBase::VxtBannerBase(QWidget* parent) : QWidget(parent)
{
  setMinimumWidth(getTextWidthForWidget(QStringLiteral("ReasonableSizedXFormername"), this));
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
}

int VxtBannerBase::bannerHeight(const QString& imageKey)
{
  QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  return int(theme->loadPixmap(imageKey).height() * theme->defaultZoomScale());
}

QStackedLayout* VxtBannerBase::buildPieces(const QString& imageKey)
{
  auto* stack = new QStackedLayout;
  stack->setStackingMode(QStackedLayout::StackAll);
  const QPixmap image = QVEXThemeSettings::instance()->loadPixmap(imageKey);
  const int w = image.width();
  const int h = image.height();
  // A strip picture gives square ends as tall as it and the stretch between.
  // A picture narrower than two squares (a canvas cap or node) gives ends of
  // a fifth of its width and a thin column beside the left end as the
  // stretch, so that a glyph in its middle is not smeared across the banner.
  if (w >= 2 * h) {
    left_ = image.copy(0, 0, h, h);
    middle_ = image.copy(h - 2, 0, w - 2 * h + 4, h);
    right_ = image.copy(w - h, 0, h, h);
  } else {
    const int end = std::max(1, w / 5);
    left_ = image.copy(0, 0, end, h);
    middle_ = image.copy(end, 0, std::max(1, std::min(2, w - 2 * end)), h);
    right_ = image.copy(w - end, 0, end, h);
  }
  const int end = left_.width();
  const int b = std::max(1, bannerHeight(imageKey));
  const int endWidth = h > 0 ? std::max(1, end * b / h) : b;
  setFixedHeight(b);
  auto* pieces = new QWidget(this);
  auto* row = new QHBoxLayout(pieces);
  row->setSpacing(0);
  row->setContentsMargins(0, 0, 0, 0);
  leftLabel_ = new QLabel(pieces);
  middleLabel_ = new QLabel(pieces);
  rightLabel_ = new QLabel(pieces);
  leftLabel_->setFixedSize(endWidth, b);
  rightLabel_->setFixedSize(endWidth, b);
  middleLabel_->setFixedHeight(b);
  middleLabel_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  for (QLabel* label : {leftLabel_, middleLabel_, rightLabel_}) {
    label->setScaledContents(true);
    row->addWidget(label);
  }
  showPieces(left_, middle_, right_);
  textLabel_ = new QLabel(this);
  textLabel_->setObjectName(QStringLiteral("bannerText"));
  // Names come from the definition file: never markup.
  textLabel_->setTextFormat(Qt::PlainText);
  textLabel_->setIndent(20);
  textLabel_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
  stack->addWidget(pieces);
  stack->addWidget(textLabel_);
  // Every layer shows; the current one is raised, and the text goes on top.
  stack->setCurrentWidget(textLabel_);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  return stack;
}

void VxtBannerBase::showPieces(const QPixmap& left, const QPixmap& middle, const QPixmap& right)
{
  leftLabel_->setPixmap(left);
  middleLabel_->setPixmap(middle);
  rightLabel_->setPixmap(right);
}

void VxtBannerBase::setText(const QString& text)
{
  text_ = text;
  elide();
}

void VxtBannerBase::resizeEvent(QResizeEvent* event)
{
  QWidget::resizeEvent(event);
  elide();
}

void VxtBannerBase::elide()
{
  if (!textLabel_)
    return;
  const QFontMetricsF metrics(font());
  textLabel_->setText(
      metrics.elidedText(text_, DovSettingsMgr::getTextTruncationMethod(), std::max(0, width() - 40)));
  textLabel_->setToolTip(Qt::convertFromPlainText(text_));
}

void VxtBannerBase::outlineAsHeader()
{
  QPixmap l = left_, m = middle_, r = right_;
  roundBannerCorner(l, 1);
  drawBannerEdge(m, 1);
  roundBannerCorner(r, 2);
  showPieces(l, m, r);
}

void VxtBannerBase::outlineAsLast()
{
  QPixmap l = left_, m = middle_, r = right_;
  roundBannerCorner(l, 4);
  drawBannerEdge(m, 8);
  roundBannerCorner(r, 8);
  showPieces(l, m, r);
}

void VxtBannerBase::outlineAsMiddle()
{
  QPixmap l = left_, r = right_;
  drawBannerEdge(l, 2);
  drawBannerEdge(r, 4);
  showPieces(l, middle_, r);
}
