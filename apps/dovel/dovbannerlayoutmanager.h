#pragma once
// Decides which banner components (title, buttons, object image) a node
// component carries, creates them on demand as its child items, places them
// in one row from the left and from the right edge with the title taking the
// room that is left, deletes the ones the object no longer lists, and tells
// the size they need. Stateless: one shared manager of each kind per process.

#include "dovobjprops.h"

#include <QHash>
#include <QSizeF>

class DovNodeComponentGraphicsItem;
class QGraphicsItem;

using DovBannerComponents = QHash<DovObjProps::BannerComponent, QGraphicsItem*>;

class DovBannerLayoutManager
{
public:
  virtual ~DovBannerLayoutManager();

  // The items manager for bookmarks, sub-document IO nodes, record nodes,
  // transformers, attributes and feature types; the empty manager otherwise.
  static DovBannerLayoutManager* forKind(int kind);

  virtual void arrange(DovNodeComponentGraphicsItem* item, DovBannerComponents& components) = 0;
  virtual QSizeF minimumBannerSize(DovNodeComponentGraphicsItem* item,
                                   const DovBannerComponents& components) = 0;
  // A new component item of that kind with the item as parent; null for
  // kinds without an item.
  virtual QGraphicsItem* createComponent(DovNodeComponentGraphicsItem* item,
                                         DovObjProps::BannerComponent kind) = 0;

  // What a shelved banner needs (DovNodeComponentGraphicsItem::shelveBannerParts):
  // its minimum size and its title's height (minus infinity without a title).
  struct ShelvedMeasure
  {
    QSizeF bannerMinimum;
    qreal titleHeight = 0;
  };
  // Nodes that share a look (kind, parts, the states the parts show, font)
  // make parts of the same sizes: the parts of one node, measured before
  // they are shelved, tell every such node its banner's measures from its
  // title alone, without making its parts. measureFromLook answers false
  // when no node of that look was measured yet.
  virtual void rememberLook(DovNodeComponentGraphicsItem* item, const DovBannerComponents& components)
  {
    Q_UNUSED(item)
    Q_UNUSED(components)
  }
  virtual bool measureFromLook(DovNodeComponentGraphicsItem* item, ShelvedMeasure& measure)
  {
    Q_UNUSED(item)
    Q_UNUSED(measure)
    return false;
  }

  // The existing component of the kind, else a new one stored in the table.
  QGraphicsItem* component(DovNodeComponentGraphicsItem* item, DovObjProps::BannerComponent kind,
                           DovBannerComponents& components);

  // The object's banner component list (generic property 3).
  static QList<DovObjProps::BannerComponent> componentList(const DovObjProps* info);
};

class DovBannerLayoutItemsMgr : public DovBannerLayoutManager
{
public:
  void arrange(DovNodeComponentGraphicsItem* item, DovBannerComponents& components) override;
  QSizeF minimumBannerSize(DovNodeComponentGraphicsItem* item,
                           const DovBannerComponents& components) override;
  QGraphicsItem* createComponent(DovNodeComponentGraphicsItem* item,
                                 DovObjProps::BannerComponent kind) override;
  void rememberLook(DovNodeComponentGraphicsItem* item, const DovBannerComponents& components) override;
  bool measureFromLook(DovNodeComponentGraphicsItem* item, ShelvedMeasure& measure) override;
  // Forgets every look measured (tests; memory is bounded anyway).
  static void forgetLooks();
};

class DovBannerLayoutEmptyMgr : public DovBannerLayoutManager
{
public:
  void arrange(DovNodeComponentGraphicsItem*, DovBannerComponents&) override {}
  QSizeF minimumBannerSize(DovNodeComponentGraphicsItem*, const DovBannerComponents&) override
  {
    return QSizeF(0, 0);
  }
  QGraphicsItem* createComponent(DovNodeComponentGraphicsItem*, DovObjProps::BannerComponent) override
  {
    return nullptr;
  }
};
