#pragma once
// The component of every workspace object drawn as a box with a banner:
// transformers, sub-document IO nodes, record nodes, feature types and
// attributes, bookmarks and annotations. It keeps a size of its own that it
// reports to the document, margins for its outline, the banner components
// (title, buttons, images) that its banner layout manager creates and
// places, in-place title editing, activation by double click and keys, and
// the relayout that sizes the other node components of its top-level item.

#include "dovcomponentgraphicsitem.h"

#include "dovbannerlayoutmanager.h"

#include <QFlags>
#include <QMarginsF>
#include <QPainterPath>
#include <QSizeF>

#include <memory>

class DovGraphicsTextItem;
class QPainter;

class DovNodeComponentGraphicsItem : public DovComponentGraphicsItem
{
  Q_OBJECT
  Q_PROPERTY(QString parameterState READ parameterState)
public:
  // The two options of the preferred rectangle; this class reads only the
  // first: the minimum size alone, without measuring the title.
  enum PreferredRectOption
  {
    MinimumOnly = 0x1,
    FitContentOption = 0x2
  };
  Q_DECLARE_FLAGS(PreferredRectOptions, PreferredRectOption)

  DovNodeComponentGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                               DovCanvasObjectInfo* initial);
  ~DovNodeComponentGraphicsItem() override;

  // Raised to the minimum size; reported to the document when it changed.
  void setComponentSize(const QSizeF& size);
  // Off for a stand-in that does not draw the object's own body: its size is
  // not the object's, so it never reports one and the document's stays.
  void setReportsGeometry(bool reports) { m_reportsGeometry = reports; }
  bool reportsGeometry() const { return m_reportsGeometry; }
  QSizeF componentSize() const { return m_componentSize; }
  void setMargins(const QMarginsF& margins);
  QMarginsF margins() const { return m_ownMargins ? *m_ownMargins : kDefaultMargins; }

  void objectModified(int flags) override;
  QRectF textRect() const override;
  bool startEditing(bool viaMainComponent = false, bool selectAll = false,
                    DovSuperDocOperation* operation = nullptr) override;
  bool activate() override;

  virtual bool isEditingTitle() const;
  virtual void finishEditingTitle();
  virtual QPainterPath outlinePath(const QMarginsF& extra) const;
  virtual QPainterPath outlinePath() const;
  virtual QRectF preferredRect(PreferredRectOptions options = {}) const;
  virtual double bannerMinimumWidth() const;
  virtual DovGraphicsTextItem* titleItem() const;

  QString parameterState() const;
  DovBannerLayoutManager* bannerLayoutManager() const { return m_layoutManager; }
  // Asking for the banner components makes shelved ones (see below).
  DovBannerComponents& bannerComponents()
  {
    ensureBannerParts();
    return m_bannerComponents;
  }
  const DovBannerComponents& bannerComponents() const
  {
    ensureBannerParts();
    return m_bannerComponents;
  }

  // The banner components of a node of a large document are made only when
  // the node is first drawn at a zoom that shows them, hovered, or asked
  // for: until then the node keeps the sizes they need and draws its banner
  // without them. shelveBannerParts measures and deletes them (nothing
  // while the title is edited); ensureBannerParts makes them again as
  // they would be made now.
  void shelveBannerParts();
  void ensureBannerParts() const;
  // Shelves the parts of a node made shelved (or made whole) with its
  // measures known: from its look, else from its parts, made once and
  // measured (which tells the look to the nodes that follow). A node that
  // kept a stored size never measured its banner while it was made.
  void shelveWithMeasures();
  // While one lives (a large document put on the canvas in slices), the
  // main banner of each new visible node starts shelved: its parts are
  // made only when its measures are not known from a node of the same look
  // (DovBannerLayoutManager::measureFromLook), or when first needed.
  class ShelvedBuildScope
  {
  public:
    ShelvedBuildScope() : m_previous(s_buildShelved) { s_buildShelved = true; }
    ~ShelvedBuildScope() { s_buildShelved = m_previous; }
    ShelvedBuildScope(const ShelvedBuildScope&) = delete;
    ShelvedBuildScope& operator=(const ShelvedBuildScope&) = delete;

  private:
    bool m_previous;
  };
  bool bannerPartsShelved() const { return m_partsShelved; }
  // Called by a paint of the banner: when the painter's zoom shows them
  // (a title at least two pixels high), makes them from the event loop (a
  // paint must not add items).
  void requestBannerParts(const QPainter* painter);

public slots:
  void resize() override;
  // Called by the top-level item after it moved: emits positionChanged. The
  // top-level item tells its components instead of every component asking
  // Qt for scene-position changes, which makes Qt test every such item of
  // the scene on every move of any item.
  void ownerMoved() { emit positionChanged(); }
  // Renames the object after its title was edited in place, as one undoable
  // edit of the document; nothing when the text did not change.
  void commitTitleEdit();

  // Whether a ShelvedBuildScope lives.
  static bool buildsShelved() { return s_buildShelved; }

protected:
  // Starts with the banner parts shelved and their measures unknown.
  void startShelved();
  // The banner parts follow the record through this call (see
  // DovGraphicsItem::ForwardedPartScope).
  void forwardInfo(DovObjProps* info) override;
  // The title item if it is made, without making shelved parts.
  virtual DovGraphicsTextItem* existingTitleItem() const;
  // Stores the size as it is, without the minimum, relayout or report.
  void storeComponentSize(const QSizeF& size);
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

public:
  // Tells the document the size the component is drawn at (a node's: its
  // arranged width), which fills a size the document left unset.
  void reportGeometry();

private:
  bool handleReturn(QKeyEvent* event);

  QSizeF m_componentSize{-1, -1};
  // Every node has the same margins unless told others: only other
  // margins are kept, in a record of their own.
  static constexpr QMarginsF kDefaultMargins{10, 12, 10, 12};
  std::unique_ptr<QMarginsF> m_ownMargins;
  DovBannerLayoutManager* m_layoutManager = nullptr;
  DovBannerComponents m_bannerComponents;
  bool m_reportsGeometry = true; // beside the flags below: no padding of its own
  // What the shelved parts need, measured when they were shelved; it holds
  // while the object and the theme stay as they were (the low half of the
  // theme generation, beside the flags: a theme would have to change 2^32
  // times between two looks for stale measures to pass).
  bool m_partsShelved = false;
  bool m_shelvedStale = false;
  bool m_partsRequested = false;
  quint32 m_shelvedThemeGeneration = 0;
  QSizeF m_shelvedBannerMinimum;
  qreal m_shelvedTitleHeight = 0;
  // Whether the shelved measures hold, also when they are measured again
  // from the look of the node (see measureFromLook).
  bool shelvedMeasuresHold() const;
  static inline bool s_buildShelved = false;
  void connectBannerParts();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DovNodeComponentGraphicsItem::PreferredRectOptions)
