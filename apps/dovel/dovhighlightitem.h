#pragma once
// The coloured band that marks a canvas item while it is hovered, selected,
// offered as a connection target or shown in a comparison. The owner keeps
// the highlight stack and hands over the colours; this item only draws.

#include <QColor>
#include <QGraphicsItem>
#include <optional>

class DovGraphicsItem;
class DovGUITheme;

// True for the comparison highlight types (7 to 12).
bool isDiffHighlightType(int type);

class DovHighlightItem : public QGraphicsItem
{
public:
  explicit DovHighlightItem(DovGraphicsItem* parent);

  // An invalid fill colour stands for the theme's highlight colour.
  void setColors(const QColor& fill, const std::optional<QColor>& outline = std::nullopt);
  QColor fillColor() const { return m_fillColor; }
  std::optional<QColor> outlineColor() const { return m_outlineColor; }
  double width() const { return m_width; }
  double outlineBuffer() const { return m_outlineBuffer; }

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  DovGUITheme* theme() const { return m_theme; }
  void setWidth(double width);
  void setFillColorRaw(const QColor& color) { m_fillColor = color; }
  // The bounds of the shape, grown by the width when they are not empty.
  QRectF grownShapeBounds() const;

private:
  DovGUITheme* m_theme;
  QColor m_fillColor;
  std::optional<QColor> m_outlineColor;
  double m_width = 18;
  double m_outlineBuffer = 25;
};
