#pragma once
// The feature-cache state button of a node: its picture tells whether the
// object's feature cache is being written, up to date or stale, and whether
// it is being viewed; it hides itself while there is no cache. A click shows
// the cached features in the inspector.

#include "dovabstractcanvasbutton.h"

class DovFeatureCacheButton : public DovAbstractCanvasButton
{
  Q_OBJECT
  Q_PROPERTY(QString cacheState READ cacheState)
  Q_PROPERTY(bool isViewing READ isViewing)
public:
  explicit DovFeatureCacheButton(DovGraphicsItem* item);

  // "up-to-date", "stale", "updating" or "missing", from the picture shown.
  QString cacheState() const;
  bool isViewing() const { return isOn(); }

public slots:
  // Shows the object's caches; with Shift or Ctrl held adds them to or takes
  // them out of what the inspector shows.
  void toggle(bool on);

protected slots:
  void updateInfo(DovObjProps* info) override;

protected:
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  DovGraphicsItem* m_owner = nullptr;
  DovObjectID m_objectId = 0;
};
