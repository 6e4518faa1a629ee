#pragma once
// The breakpoint glyph of a connection: an octagon that the connection line
// centres on its feature-count label and keeps at least as wide as it; it
// carries the label text, so the count stays readable on a breakpoint.

#include "dovcomponentgraphicsitem.h"

#include <QPainterPath>
#include <QString>

class DovTopLevelGraphicsItem;

class DovBreakpointItem : public DovComponentGraphicsItem
{
  Q_OBJECT
  Q_PROPERTY(QString label READ label)
public:
  DovBreakpointItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel);
  ~DovBreakpointItem() override;

  // The side becomes the larger of the theme's minimum size and the width;
  // asking for the current side again changes nothing.
  void fitToWidth(double width);
  double glyphSide() const { return m_rect.width(); }
  QPainterPath octagon() const { return m_octagon; }
  // The object's label (the connection's feature count).
  QString label() const;

  QRectF boundingRect() const override { return m_rect; }
  // Empty while the breakpoint is hidden, so that it takes no clicks.
  QPainterPath shape() const override;
  bool startEditing(bool viaMainComponent = false, bool selectAll = false,
                    DovSuperDocOperation* operation = nullptr) override;
  bool activate() override { return false; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QRectF calculateBoundingRect() const override { return m_rect; }

private:
  bool isHiddenBreakpoint() const;
  double themeMinimumSize() const;

  QRectF m_rect;
  QPainterPath m_octagon;
};
