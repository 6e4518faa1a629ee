#pragma once
// The plain record through which a canvas learns what to draw and offer for
// one workspace object. The document fills it through the setter side; the
// canvas reads it through the DovObjProps side. Reads are plain field
// accesses: the record is filled once per change and read at every paint.

#include "dovobjprops.h"

#include <utility>
#include <vector>

class DovCanvasObjectInfo : public DovObjProps, public DovObjPropsSetter
{
public:
  DovCanvasObjectInfo() = default;
  ~DovCanvasObjectInfo() override;

  // DovObjProps
  // Copies id, owner, name, kind, position, size and visibility.
  void assign(const DovObjProps& other) override;
  DovObjectID objectId() const override { return m_objectId; }
  DovObjectID ownerId() const override { return m_ownerId; }
  int objectType() const override { return m_objectType; }
  QPointF position() const override { return m_position; }
  QSizeF size() const override { return m_size; }
  double zValue() const override { return m_zValue; }
  QString title() const override { return m_title; }
  QString name() const override { return m_name; }
  QString text() const override { return m_text; }
  QString toolTip() const override { return m_toolTip; }
  QString statusText() const override { return m_statusText; }
  QString displayText() const override { return m_displayText.isEmpty() ? m_title : m_displayText; }
  std::pair<QString, int> taggedText() const override { return m_taggedText; }
  bool isVisible() const override { return m_visible; }
  QString imageName() const override { return m_imageName; }
  QVariant property(int key) const override;
  bool hasProperty(int key) const override;
  // Resets id, owner, name, kind, position and size; leaves the rest.
  void clear() override;

  // DovObjPropsSetter
  void setObjectId(DovObjectID id) override { m_objectId = id; }
  void setOwnerId(DovObjectID id) override { m_ownerId = id; }
  void setObjectType(int type) override { m_objectType = type; }
  void setPosition(QPointF position) override { m_position = position; }
  void setSize(QSizeF size) override { m_size = size; }
  void setZValue(double z) override { m_zValue = z; }
  void setTitle(QString title) override { m_title = std::move(title); }
  void setName(QString name) override { m_name = std::move(name); }
  void setText(QString text) override { m_text = std::move(text); }
  void setToolTip(QString toolTip) override { m_toolTip = std::move(toolTip); }
  void setStatusText(QString statusText) override { m_statusText = std::move(statusText); }
  void setVisible(bool visible) override { m_visible = visible; }
  void setImageName(QString imageName) override { m_imageName = std::move(imageName); }
  void setProperty(int key, QVariant value) override;
  void setDisplayText(QString displayText) override { m_displayText = std::move(displayText); }
  void setTaggedText(std::pair<QString, int> taggedText) override { m_taggedText = std::move(taggedText); }

private:
  DovObjectID m_objectId = 0;
  DovObjectID m_ownerId = 0;
  QString m_name;
  QString m_title;
  QString m_text;
  QString m_toolTip;
  QString m_statusText;
  int m_objectType = 0;
  QPointF m_position;
  QSizeF m_size{-1, -1};
  double m_zValue = 0;
  bool m_visible = true;
  QString m_imageName;
  QString m_displayText;
  std::pair<QString, int> m_taggedText{QString(), 0};
  // Sorted by key. A record holds a handful of properties, and every
  // component of a node keeps one: a flat list costs a tenth of a hash.
  std::vector<std::pair<int, QVariant>> m_properties;
};
