/*
 * Builds a group of hint texts and pictures around one origin and keeps that origin on the centre
 * of the canvas's visible area. The constructor creates the children, stacks them once in
 * layoutChildren and then follows the canvas's viewportChanged signal through reposition. Showing
 * and hiding go through two opacity animations that write the same property, so each of showHint
 * and hideHint stops the other's animation before starting its own. The item is really hidden only
 * when the fade-out has run to its end.
 */
#include "dovblankcanvasgraphicsitem.h"

#include "dovcanvas.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicstexthintitem.h"
#include "dovguitheme.h"
#include "dovthemeimageitem.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QPropertyAnimation>
#include <QTextDocument>
#include <cmath>
#include <limits>

// Neither positions the item nor starts a fade: until reposition is called or the canvas reports a
// viewport change, the hint stays where a new item starts. The theme's fonts and colours are read
// here once, so a later theme change does not reach the texts.
DovBlankCanvasGraphicsItem::DovBlankCanvasGraphicsItem(DovCanvas* canvas, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_canvas(canvas)
{
  m_fadeIn = new QPropertyAnimation(this, "opacity", this);
  m_fadeIn->setStartValue(0.0);
  m_fadeIn->setEndValue(1.0);
  m_fadeIn->setDuration(100);
  m_fadeIn->setEasingCurve(QEasingCurve::InCubic);
  m_fadeOut = new QPropertyAnimation(this, "opacity", this);
  m_fadeOut->setStartValue(1.0);
  m_fadeOut->setEndValue(0.0);
  m_fadeOut->setDuration(100);
  m_fadeOut->setEasingCurve(QEasingCurve::OutCubic);
  QObject::connect(m_fadeOut, &QAbstractAnimation::finished, this, [this] { onFadeOutFinished(); });

  // The link has to receive its own mouse events, or linkActivated would not fire.
  setHandlesChildEvents(false);
  // Same size at every zoom; just above items at the default stacking.
  setFlags(QGraphicsItem::ItemIgnoresTransformations);
  // For double, min() is the smallest positive normal number and not the most negative one, so
  // this is a hair above the default z of 0.
  setZValue(std::numeric_limits<double>::min());

  // A null canvas, or one without a delegate or theme, falls back to the shared theme, so the
  // texts have a style in any case.
  DovGraphicsItemDelegate* delegate = canvas ? canvas->itemDelegate() : nullptr;
  DovGUITheme* theme = delegate && delegate->theme() ? delegate->theme() : DovGUITheme::instance();
  const DovBlankCanvasHintStyle style = theme->blankCanvasHintStyle();
  const TextLook large{style.largeFont, style.textColor, style.linkColor, style.alignment};
  const TextLook small{style.smallFont, style.textColor, style.linkColor, style.alignment};

  auto* dropPicture = new DovThemeImageItem(QStringLiteral("drop_files_hint"), theme, this);
  auto* tutorialPicture = new DovThemeImageItem(QStringLiteral("tutorial_hint"), theme, this);
  const char* context = "DovCanvas";
  // The order matters: layoutChildren reads these texts by index 0 to 3, and the link is taken as
  // the last entry.
  m_texts << createTextHint(QCoreApplication::translate(context, "Drop files here"), large)
          << createTextHint(QCoreApplication::translate(context, "or"), small)
          << createTextHint(
                 QCoreApplication::translate(context, "Type to add<br>Transformers, Readers and Writers"),
                 large)
          << createTextHint(QCoreApplication::translate(context, "<a href=\"tutorial\">Dovel Essentials</a>"),
                            small);
  m_tutorialLink = m_texts.last();
  m_tutorialLink->setCursor(Qt::PointingHandCursor);
  // The delegate is looked up at the click and not captured. The link's target is ignored, as
  // there is only one link; without a delegate the click does nothing.
  QObject::connect(m_tutorialLink, &QGraphicsTextItem::linkActivated, this, [this](const QString&) {
    DovGraphicsItemDelegate* delegate = m_canvas ? m_canvas->itemDelegate() : nullptr;
    if (delegate)
      delegate->showNewUserDialog();
  });

  // Needs all children to exist, since it centres the group by their common bounding rectangle.
  layoutChildren(dropPicture, tutorialPicture);

  // Stays centred on the visible area as the view scrolls and zooms.
  if (canvas)
    QObject::connect(canvas, &DovCanvas::viewportChanged, this, [this] { reposition(); });
}

DovBlankCanvasGraphicsItem::~DovBlankCanvasGraphicsItem() = default;

// Makes a text whose x offset matches the theme's alignment: centred text straddles x = 0,
// right-aligned text ends there and other text starts there. The y position is left to
// layoutChildren.
DovGraphicsTextHintItem* DovBlankCanvasGraphicsItem::createTextHint(const QString& text, const TextLook& look)
{
  auto* item = new DovGraphicsTextHintItem(this);
  // Every link gets the theme's link colour.
  const QColor& link = look.linkColor;
  // The alpha goes in as a fraction from 0 to 1, so 255 is written as 1 and 0 as 0.
  const QString linkStyle = QStringLiteral("style=\"%1\"")
                                .arg(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                                         .arg(link.red())
                                         .arg(link.green())
                                         .arg(link.blue())
                                         .arg(QString::number(float(link.alpha()) / 255.0f, 'g', -1)));
  QString html = text;
  html.replace(QStringLiteral("<a "), QStringLiteral("<a %1 ").arg(linkStyle));
  item->setDefaultTextColor(look.textColor);
  item->setFont(look.font);
  // arg() fills the lowest-numbered marker present, so a lone %2 works like %1.
  item->setHtml(QStringLiteral("<div align=\"center\">%2</div>").arg(html));
  item->document()->setDocumentMargin(0);
  // Centring inside the div needs a fixed text width; the natural width is taken, so the shorter
  // line of a two-line text is centred under the longer one.
  item->setTextWidth(item->boundingRect().width());
  const double width = item->boundingRect().width();
  if (look.alignment & Qt::AlignHCenter)
    item->moveBy(-width / 2, 0);
  else if (look.alignment & Qt::AlignRight)
    item->moveBy(-width, 0);
  return item;
}

// Stacks the rows downwards from y = 0 and then shifts them all up by half the height. Offsets are
// truncated to whole units: with a first text 25 high, half is 12 and the picture starts at 25 +
// 12 = 37; if that is 40 high, the next text starts at 77 + 12 = 89.
void DovBlankCanvasGraphicsItem::layoutChildren(QGraphicsItem* dropPicture, QGraphicsItem* tutorialPicture)
{
  DovGraphicsTextHintItem* dropText = m_texts.at(0);
  DovGraphicsTextHintItem* orText = m_texts.at(1);
  DovGraphicsTextHintItem* typeText = m_texts.at(2);
  DovGraphicsTextHintItem* linkText = m_texts.at(3);
  auto height = [](QGraphicsItem* item) { return item->boundingRect().height(); };
  auto width = [](QGraphicsItem* item) { return item->boundingRect().width(); };

  const double half = std::trunc(height(dropText) / 2);
  dropText->setY(0);

  const QRectF dropBounds = dropPicture->boundingRect();
  const double dropY = std::trunc(height(dropText)) + half;
  // Subtracting the left edge as well centres a picture whose bounding rectangle does not start at
  // 0.
  dropPicture->setPos(-(dropBounds.left() + dropBounds.width() / 2), dropY);

  const double orY = std::trunc(dropY + height(dropPicture)) + half;
  orText->setY(orY);

  // This gap is a little smaller than the others: with half = 12 it adds 9.6 before truncation.
  const double typeY = std::trunc(std::trunc(orY + height(orText)) + 0.8 * half);
  typeText->setY(typeY);

  // Bottom row: the tutorial picture and its link side by side.
  const double centreLine = std::trunc(typeY + height(typeText)) + 3 * half;
  const double gap = std::trunc(width(tutorialPicture) / 4);
  const double rowWidth = width(tutorialPicture) + gap + width(linkText);
  tutorialPicture->setPos(-rowWidth / 2, centreLine - height(tutorialPicture) / 2);
  // setPos replaces the x offset createTextHint gave the link. With a picture 40 wide, a gap of 10
  // and a link 100 wide, the row is 150: the picture starts at -75 and the link at -25, ending at
  // 75.
  linkText->setPos(tutorialPicture->x() + width(tutorialPicture) + gap, centreLine - height(linkText) / 2);

  // Centre the whole group on the item's origin.
  const QRectF all = childrenBoundingRect();
  // The item ignores the view's scale, so its origin is the one point that stays fixed while
  // zooming; the group has to be centred there to look centred at every zoom.
  const double shift = std::trunc(all.top() + all.height() / 2);
  for (QGraphicsItem* child : childItems())
    child->moveBy(0, -shift);
}

QRectF DovBlankCanvasGraphicsItem::boundingRect() const { return childrenBoundingRect(); }

void DovBlankCanvasGraphicsItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*)
{
  // Only the children draw.
}

void DovBlankCanvasGraphicsItem::reposition()
{
  if (m_canvas)
    setPos(m_canvas->viewportCenterInScene());
}

void DovBlankCanvasGraphicsItem::showHint()
{
  // Stopping an animation early does not emit finished, so a fade-out cut short here cannot hide
  // the item afterwards. The fade-in starts from opacity 0 even if the hint was still partly
  // visible.
  m_fadeOut->stop();
  setVisible(true);
  m_fadeIn->start();
}

void DovBlankCanvasGraphicsItem::hideHint()
{
  // The item stays visible, and its link clickable, until onFadeOutFinished runs.
  m_fadeIn->stop();
  m_fadeOut->start();
}

bool DovBlankCanvasGraphicsItem::isFadingIn() const
{
  return m_fadeIn->state() == QAbstractAnimation::Running;
}

bool DovBlankCanvasGraphicsItem::isFadingOut() const
{
  return m_fadeOut->state() == QAbstractAnimation::Running;
}

void DovBlankCanvasGraphicsItem::onFadeOutFinished()
{
  setVisible(false);
  // A null rectangle stands for the whole scene, so all layers are redrawn, cached background
  // included.
  if (scene())
    scene()->invalidate(QRectF(), QGraphicsScene::AllLayers);
}
