#pragma once
// The part of an object's record that its look is chosen from: its kind,
// image, enabled state, colour, custom kind and hidden and breakpoint marks.
// A component keeps one when its whole record is released (see
// DovComponentGraphicsItem::lookInfo), so a far-out picture of a large
// document fetches no record again: under a hundred bytes (marks that are
// bools kept as bits) instead of a kilobyte or more. Everything else
// answers empty.

#include "dovobjprops.h"

#include <QList>
#include <QVariant>
#include <array>

class DovLookInfo final : public DovObjProps
{
public:
  explicit DovLookInfo(const DovObjProps& whole) { assign(whole); }

  void assign(const DovObjProps& other) override;
  DovObjectID objectId() const override { return m_objectId; }
  DovObjectID ownerId() const override { return m_ownerId; }
  int objectType() const override { return m_objectType; }
  QPointF position() const override { return {}; }
  QSizeF size() const override { return {}; }
  double zValue() const override { return 0; }
  QString title() const override { return {}; }
  QString name() const override { return {}; }
  QString text() const override { return {}; }
  QString toolTip() const override { return {}; }
  QString statusText() const override { return {}; }
  QString displayText() const override { return {}; }
  std::pair<QString, int> taggedText() const override { return {}; }
  bool isVisible() const override { return m_visible; }
  QString imageName() const override { return m_imageName; }
  QVariant property(int key) const override;
  bool hasProperty(int key) const override;
  void clear() override;

private:
  static constexpr std::array<int, 5> kKeys = {DovObjProps::PropEnabled, DovObjProps::PropColour,
                                               DovObjProps::PropCustomKind, DovObjProps::PropHiddenLink,
                                               DovObjProps::PropBreakpointHit};
  static int slotOf(int key);

  DovObjectID m_objectId = 0;
  DovObjectID m_ownerId = 0;
  int m_objectType = 0;
  bool m_visible = true;
  // Which of kKeys the record had (bit i for kKeys[i]).
  quint8 m_held = 0;
  // Of those, the ones whose value is a bool, and their values (bit i each):
  // most marks are, and a look is kept by every component far out.
  quint8 m_boolSlots = 0;
  quint8 m_bools = 0;
  QString m_imageName;
  // The other values held, in the order of kKeys.
  QList<QVariant> m_values;
};
