#pragma once
// The hint an empty canvas shows in the middle of its visible area: what can
// be dropped or typed, and a link to the new-user tutorial. It keeps its size
// at every zoom and fades in and out as the canvas empties and fills.

#include <QColor>
#include <QFont>
#include <QGraphicsObject>
#include <QList>
#include <QString>

class DovCanvas;
class DovGraphicsTextHintItem;
class QPropertyAnimation;

class DovBlankCanvasGraphicsItem : public QGraphicsObject
{
public:
  explicit DovBlankCanvasGraphicsItem(DovCanvas* canvas, QGraphicsItem* parent = nullptr);
  ~DovBlankCanvasGraphicsItem() override;

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  // Centres the hint on the canvas's visible area.
  void reposition();
  void showHint();
  void hideHint();

  DovGraphicsTextHintItem* tutorialLink() const { return m_tutorialLink; }
  QList<DovGraphicsTextHintItem*> textItems() const { return m_texts; }
  bool isFadingIn() const;
  bool isFadingOut() const;

private:
  // The look of the hint's texts, as the theme gives it.
  struct TextLook
  {
    QFont font;
    QColor textColor;
    QColor linkColor;
    Qt::Alignment alignment;
  };
  DovGraphicsTextHintItem* createTextHint(const QString& text, const TextLook& look);
  void layoutChildren(QGraphicsItem* dropPicture, QGraphicsItem* tutorialPicture);
  void onFadeOutFinished();

  QPropertyAnimation* m_fadeIn = nullptr;
  QPropertyAnimation* m_fadeOut = nullptr;
  DovCanvas* m_canvas = nullptr;
  QList<DovGraphicsTextHintItem*> m_texts;
  DovGraphicsTextHintItem* m_tutorialLink = nullptr;
};
