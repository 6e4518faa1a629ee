#pragma once
// Ports: where feature connections (DovFeatPort) and attribute connections
// (DovAttPort) attach. A port belongs to a feature type or an attribute and
// carries its owner's id with the port bit set.

#include "dovobject.h"

#include <QList>
#include <QString>
#include <memory>

class DovNetworkNode;
class DovLink;
class DovFeatLink;
class DovAttLink;
class DovAttribute;
class DovFeatureType;

class DovPort : public DovComponent
{
public:
  ~DovPort() override;
  DovNetworkNode* parentNode() const;
  // DovObjProps::PortType: 1 in, 2 out.
  int direction() const;
  QString name() const override;
  QString displayName() const override;
  DovObject* owner() const { return parentObject(); }
  QList<DovLink*> connections() const { return m_links; }
  // A connection joins this port and `other` (either way round); walks the
  // shorter of the two ports' lists.
  bool isLinkedTo(const DovPort* other) const;

protected:
  DovPort(int kind, DovObject* owner) : DovComponent(kind, owner) {}
  void aboutToBeRemoved() override;
  QList<DovLink*>& connectionsRef() { return m_links; }
  const QList<DovLink*>& connectionsRef() const { return m_links; }

private:
  friend class DovLink;
  friend class DovFeatLink;
  QList<DovLink*> m_links; // run order
};

class DovFeatPort : public DovPort
{
public:
  explicit DovFeatPort(DovFeatureType* owner) : DovPort(DovObjProps::FeaturePort, owner) {}
  ~DovFeatPort() override;
  DovFeatureType* featureType() const;
  QList<DovFeatLink*> connectedFeatureLinks() const;
  QList<DovFeatPort*> connectedPorts() const;
  int linkIndex(const DovFeatLink* link) const;
  void setLinkIndex(DovFeatLink* link, int index);
  // Puts `links` (connections of this port) last, in that order; the other
  // connections keep theirs. One pass, however many connections there are.
  void placeLinksLast(const QList<DovFeatLink*>& links);
  bool inUse() const { return !connections().isEmpty(); }
  // 16 hex digits of the SHA-1 of (node persistent key + "/" + port key).
  QString uniqueIdentifier() const;
  bool isRejectedPort() const;
  bool isDynamicPort() const;
  void writeProperties(DovObjPropsSetter* setter) const override;

  // Feature cache of an output port: the file "<cache folder>/<unique
  // identifier>.vxs" (it may not exist; empty when the document has no
  // cache folder), its state (DovObjProps::CacheState) and whether the
  // inspector shows it (key 41).
  QString featureStoreFile() const;
  int cacheState() const;
  // The state when the cache can be viewed (2 up to date, 3 stale, with
  // features to show), else 0.
  int cacheStateForView() const;
  bool isViewing() const;
  void setViewing(bool viewing);

  // Feature count of the running or last translation (keys 38 and 39):
  // the count text, empty when none.
  QString countText() const { return m_count ? m_count->text : QString(); }
  int countMode() const { return m_count ? m_count->mode : 0; }
  // Model internal (count hand-over, clearLogCounts); reports 0x1 on the
  // port and its node when the values change.
  void setCount(const QString& text, int mode);

private:
  // Only ports a translation counted hold one: made by the first count,
  // dropped when the count is cleared.
  struct Count
  {
    QString text;
    int mode = 0;
  };
  std::unique_ptr<Count> m_count;
};

class DovAttPort : public DovPort
{
public:
  explicit DovAttPort(DovAttribute* owner) : DovPort(DovObjProps::AttributePort, owner) {}
  ~DovAttPort() override;
  DovAttribute* attribute() const;
  DovFeatPort* featurePort() const;
  QList<DovAttPort*> connectedPorts() const;
  // 0 none, 1 connected, 2 connected upstream only.
  int portConnectionStatus() const;
};
