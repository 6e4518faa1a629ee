#pragma once
// The breakpoint glyph of a connection: an octagon that the connection line
// centres on its feature-count label and keeps at least as wide as it.

#include "dovcomponentgraphicsitem.h"

#include <QPainterPath>

class DovTopLevelGraphicsItem;

class DovBreakpointItem : public DovComponentGraphicsItem
{
  Q_OBJECT
public:
  DovBreakpointItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel);
  ~DovBreakpointItem() override;

  // The side becomes the larger of the theme's minimum size and the width.
  void setGlyphWidth(double width);
  double glyphSide() const { return m_side; }
  QPainterPath octagon() const { return m_octagon; }

  QPainterPath shape() const override;
  bool startEditing(bool viaMainComponent = false, bool selectAll = false,
                    DovSuperDocOperation* operation = nullptr) override;
  bool activate() override { return false; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QRectF calculateBoundingRect() const override;

private:
  double m_side = 0;
  QPainterPath m_octagon;
};
