#pragma once
// Connections between ports and the breakpoint a feature connection carries.

#include "dovobject.h"

#include "vexuicore/colour.h"
#include "vexuicore/valuetypes.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QString>
#include <memory>
#include <utility>

class DovPort;
class DovFeatPort;
class DovAttPort;
class DovAttLink;
class Breakpoint;
namespace ui::core {
struct LinkStyle;
}

class DovLink : public DovObject
{
public:
  ~DovLink() override;
  DovPort* fromPort() const { return m_from; }
  DovPort* toPort() const { return m_to; }
  // "<from node>.<port> -> <to node>.<port>"
  QString text() const;
  QString name() const override { return text(); }
  QString helpContext() const override;
  QList<DovObject*> dependencies() const override;

protected:
  friend class DovDoc;
  DovLink(int kind, DovPort* from, DovPort* to);
  // Detaches both ends (idempotent).
  void disconnectEnds();
  void attachEnds(int sourceIndex);
  void aboutToBeRemoved() override;

  DovPort* m_from;
  DovPort* m_to;
};

class DovFeatLink : public DovLink
{
public:
  DovFeatLink(DovFeatPort* from, DovFeatPort* to, int sourceIndex);
  ~DovFeatLink() override;

  DovFeatPort* fromPort() const;
  DovFeatPort* toPort() const;
  DovFeatPort* visibleFromPort() const { return fromPort(); }
  DovFeatPort* visibleToPort() const { return toPort(); }
  // Moves the end matching the port's direction; false when refused.
  bool reconnect(DovFeatPort* port);

  QSet<DovAttLink*> attributeLinks() const;
  QSet<std::pair<QString, QString>> attributeConnections() const;
  // Adds attribute connections between the named (source, destination)
  // attributes of the two feature types, exposing them when needed.
  void addAttributeLinks(const QSet<std::pair<QString, QString>>& connections);

  QString linkStyleName() const { return m_styleName; }
  void setLinkStyleName(const QString& name);
  ui::core::Colour<int> colour() const { return m_colour; }
  void setColour(const ui::core::Colour<int>& colour);
  int penStyle() const { return m_penStyle; }
  void setPenStyle(int style);
  int penWidth() const { return m_penWidth; }
  void setPenWidth(int width);
  // Name, colour (dark variant in dark mode), pen style and width from the
  // style's names.
  void setLinkStyle(const ui::core::LinkStyle& style);

  QList<QPointF> points() const { return m_points; }
  void appendPoint(QPointF point);
  void insertPoint(int index, QPointF point);
  void removePoint(int index);
  void movePoint(int index, QPointF point);
  void clearPoints();
  void setPoints(const QList<QPointF>& points);

  bool hasBreakpoint() const { return m_breakpoint != nullptr; }
  Breakpoint* breakpoint() const { return m_breakpoint; }
  // Adds (or answers the existing) breakpoint; `id` is the wanted id.
  Breakpoint* addBreakpoint(DovObjectID id = DovObject::INVALID_ID);
  void removeBreakpoint();
  void setBreakpointEnabled(bool enabled);
  QString breakpointId() const;
  bool breakpointHit() const { return m_breakpointHit; }
  void setBreakpointHit(bool hit);

  void setEnabled(bool enabled) override;
  void writeProperties(DovObjPropsSetter* setter) const override;
  bool edit(DovEditor* editor) override;

  // Feature count of the running or last translation (keys 38 and 39).
  QString countText() const { return m_count ? m_count->text : QString(); }
  int countMode() const { return m_count ? m_count->mode : 0; }
  // Model internal (count hand-over, clearLogCounts); reports 0x1 when the
  // values change.
  void setCount(const QString& text, int mode);

protected:
  void aboutToBeRemoved() override;

private:
  // Only connections a translation counted hold one: made by the first
  // count, dropped when the count is cleared.
  struct Count
  {
    QString text;
    int mode = 0;
  };
  std::unique_ptr<Count> m_count;
  QString m_styleName;
  ui::core::Colour<int> m_colour;
  int m_penStyle = 0; // 0: the default style
  int m_penWidth = 0;
  QList<QPointF> m_points;
  Breakpoint* m_breakpoint = nullptr;
  bool m_breakpointHit = false;
};

class DovAttLink : public DovLink
{
public:
  DovAttLink(DovAttPort* from, DovAttPort* to, DovFeatLink* featureLink);
  ~DovAttLink() override;
  DovAttPort* fromPort() const;
  DovAttPort* toPort() const;
  // The feature connection the attribute connection belongs to (may be null).
  DovFeatLink* featureLink() const;
  QString sourceAttributeName() const;
  QString destinationAttributeName() const;

private:
  DovObjectID m_featureLink;
};

class Breakpoint : public DovComponent
{
public:
  static const QString kParmBreakpointName;           // "NAME"
  static const QString kParmBreakpointAction;         // "ACTION"
  static const QString kParmBreakpointCondition;      // "CONDITION"
  static const QString kParmBreakpointTestClause;     // "TEST_CLAUSE"
  static const QString kParmBreakpointBoolOperator;   // "BOOL_OP"
  static const QString kParmBreakpointCompositeTest;  // "COMPOSITE_TEST"
  static const QString kParmBreakpointHitCountClause; // "HITCOUNT"

  explicit Breakpoint(DovFeatLink* link);
  ~Breakpoint() override;

  // Values in insertion order.
  QList<std::pair<QString, QString>> orderedValues() const { return m_values; }
  QHash<QString, QString> parmValues() const;
  void setParmValues(const QHash<QString, QString>& values);
  void setParmValue(const QString& key, const QString& value);
  QString parmValue(const QString& key) const;
  // Decimal text of the owning connection's id.
  QString uniqueID() const;
  QString name() const override { return parmValue(kParmBreakpointName); }
  void setEnabled(bool enabled) override;
  // Besides the common keys, the connection's hidden flag (33) and its
  // feature count (38, 39): the glyph stands in for the connection's label.
  void writeProperties(DovObjPropsSetter* setter) const override;

private:
  QList<std::pair<QString, QString>> m_values;
};
