#pragma once
// A banner of the port list: a strip cut from a theme picture into a left
// square, a stretchable middle and a right square, with an elided text over
// it. The banner paints the text itself and elides it when it is first
// painted at a width: a paste of many ports builds many banners that are
// never seen. The header (the transformer) and each port have one; the port list
// outlines them together as one box.

#include <QPixmap>
#include <QWidget>

class VxtBannerBase : public QWidget
{
  Q_OBJECT
public:
  explicit VxtBannerBase(QWidget* parent);

  // The full text; shown elided, always as plain text, and whole as the
  // tool tip.
  void setText(const QString& text);
  QString text() const { return text_; }
  // The text as painted at the banner's current width.
  QString shownText() const;
  // Room kept free before and after the text (an end icon's place).
  void setTextMargins(int left, int right);

  void outlineAsHeader();
  void outlineAsLast();
  void outlineAsMiddle();

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  // Cuts the theme picture of the key.
  void buildPieces(const QString& imageKey);
  // A picture painted over the pieces at the left or the right end.
  void setEndIcon(const QPixmap& icon, bool atLeft);
  // The banner's height in pixels: the picture's height at the theme's zoom.
  static int bannerHeight(const QString& imageKey);

private:
  enum class Outline
  {
    None,
    Header,
    Last,
    Middle
  };
  // Shows the outlined pieces of the kind; a banner keeps its outline while
  // its place in the list stays, and all banners of one picture share them.
  void showOutline(Outline kind);
  QString text_;
  // The elided text and the width it was elided for (-1: not yet).
  mutable QString elided_;
  mutable int elidedWidth_ = -1;
  int textLeft_ = 20;
  int textRight_ = 0;
  bool hasPieces_ = false;
  // The pieces as cut, and the ones shown (outlined copies once outlined).
  QPixmap left_, middle_, right_;
  QPixmap shownLeft_, shownMiddle_, shownRight_;
  QPixmap icon_;
  bool iconAtLeft_ = true;
  int endWidth_ = 0;
  QString imageKey_;
  Outline outline_ = Outline::None;
};

// The outline colour of the banners ("Transformer/BorderColour").
QColor bannerBorderColour();
// Draws one side of a piece: 1 top, 2 left, 4 right, 8 bottom.
void drawBannerEdge(QPixmap& piece, int edge);
// Rounds one corner of a piece and outlines it: 1 top left, 2 top right,
// 4 bottom left, 8 bottom right.
void roundBannerCorner(QPixmap& piece, int corner);
