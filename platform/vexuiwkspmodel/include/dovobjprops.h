#pragma once
// Object ids, object kinds, change flags, property keys and the two record
// interfaces through which a canvas learns what to draw for one model object.

#include <QFlags>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>
#include <utility>

// Ids are unique within one super document: low 32 bits the top-level serial,
// high 32 bits the child serial inside that top-level object.
using DovObjectID = qulonglong;
using DovObjectIDList = QList<DovObjectID>;

class DovObjProps
{
  Q_GADGET
public:
  // Object kinds (bit flags); an object is "within mask M" when its kind is
  // not 0 and has no bit outside M.
  enum ObjectType
  {
    Bookmark = 1,
    SummaryAnnotation = 4,
    Annotation = 8,
    SubDocIONode = 16,
    RecordNode = 32,
    Transformer = 64,
    FeatureLink = 256,
    AttributeLink = 512,
    FeaturePort = 1024,
    AttributePort = 2048,
    Attribute = 4096,
    ServiceAttribute = 8192,
    FeatureType = 0x4000,
    BookmarkFeatureType = 0x8000,
    Breakpoint = 0x10000,
    AliasAttribute = 0x40000,

    NodeMask = 0x7D,
    NetworkNodeMask = 0x71,
    AnnotationMask = 0x0C,
    CanvasMask = 0x7FF7D,
    NavigableMask = 0x37D,
    PortMask = 0xC00,
    FeatureTypeMask = 0xC000,
    AttributeMask = 0x43000,
    ComponentMask = 0x4FC00,
    CustomTransformerExcludedMask = 0xC30
  };
  Q_ENUM(ObjectType)

  // Change flags reported to a document's notifier.
  enum Modification
  {
    ModGeneral = 0x1,
    ModMoved = 0x2,
    ModResized = 0x4,
    ModStructure = 0x8,
    ModChildren = 0x10,
    ModCollapsed = 0x20,
    ModVertexMoved = 0x40,
    ModVerticesReplaced = 0x80,
    ModVisibility = 0x400,
    ModKeepItemCache = 0x1000,
    ModDecoration = 0x4000,
    ModToolBar = 0x8000,

    ModNewChild = 0x43F,   // flags a newly added child is reported with
    ModBuildAll = 0x143F,  // "build everything" for a new canvas item
    ModNeverOnChild = 0x1E // flags a child never keeps
  };
  Q_DECLARE_FLAGS(Modifications, Modification)
  Q_FLAG(Modifications)

  enum PortType
  {
    InputPort = 1,
    OutputPort = 2,
    NeitherPort = 3
  };
  Q_ENUM(PortType)

  enum SizePolicy
  {
    SizeFixed = 1,
    SizeWidthResizable = 2,
    SizeHeightResizable = 4,
    SizeBothResizable = 6,
    SizeToText = 8,
    SizeWordWrap = 10
  };
  Q_ENUM(SizePolicy)

  enum ImageFlag
  {
    ImageDisabled = 1,
    ImageSelected = 2,
    ImageHovered = 4,
    ImagePressed = 8
  };
  Q_ENUM(ImageFlag)

  // Themes list banner components by these enumerator names (case-insensitive).
  enum BannerComponent
  {
    ObjectImage = 0,
    ExpandCollapseButton = 1,
    Title = 2,
    ParameterButton = 3,
    FeatureCacheButton = 4,
    InputPortSpace = 5
  };
  Q_ENUM(BannerComponent)

  enum CacheState
  {
    CacheNone = 0,
    CacheUpdating = 1,
    CacheUpToDate = 2,
    CacheStale = 3
  };
  Q_ENUM(CacheState)

  enum ParameterState
  {
    ParametersNormal = 0,
    ParametersUnedited = 1,
    ParametersError = 2
  };
  Q_ENUM(ParameterState)

  enum DisclosureState
  {
    DisclosureNone = 0,
    Disclosure1 = 1,
    Disclosure2 = 2,
    Disclosure3 = 3
  };
  Q_ENUM(DisclosureState)

  enum FeatureCountMode
  {
    CountNormal = 0,
    CountRejectedPort = 1,
    CountUnused = 2,
    CountEarlierRun = 3
  };
  Q_ENUM(FeatureCountMode)

  // Names are used as Qt property values.
  enum HighlightType
  {
    NormalHover = 0,
    NormalSelect = 1,
    DragConnect = 2,
    PortConnect = 3,
    SmartDelete = 4,
    IncludeInRun = 5,
    Disconnect = 6,
    DiffAddition = 7,
    DiffDeletion = 8,
    DiffModification = 9,
    DiffAdditionFiltered = 10,
    DiffDeletionFiltered = 11,
    DiffModificationFiltered = 12
  };
  Q_ENUM(HighlightType)

  // Keys of property(key); keys 23, 24, 32 and 36 are unused.
  enum PropertyKey
  {
    PropSizePolicy = 0,
    PropSwitchable = 1,
    PropEnabled = 2,
    PropBannerComponents = 3,
    PropPortImage = 4,
    PropAnchorId = 5,
    PropFollowsAnchor = 6,
    PropAnchorPosition = 7,
    PropDecorationImage = 8,
    PropStateImage = 9,
    PropDecorationAtLeft = 10,
    PropHasOutputSide = 11,
    PropHasInputSide = 12,
    PropTravellers = 13,
    PropCollapsed = 14,
    PropDisclosure = 15,
    PropParameterState = 16,
    PropEditBehaviour = 17,
    PropColour = 18,
    PropIOType = 19,
    PropSticky = 20,
    PropContents = 21,
    PropPortType = 22,
    PropFromPort = 25,
    PropToPort = 26,
    PropItalic = 27,
    PropVertices = 28,
    PropHasBreakpoint = 29,
    PropBreakpointEnabled = 30,
    PropBreakpointHit = 31,
    PropHiddenLink = 33,
    PropBannerImage = 34,
    PropHiddenActions = 35,
    PropRebuildToolbar = 37,
    PropCountText = 38,
    PropCountMode = 39,
    PropCacheState = 40,
    PropCacheViewing = 41,
    PropColumns = 42,
    PropPenWidth = 43,
    PropPenStyle = 44,
    PropCustomKind = 45,
    PropJunction = 46,
    PropDataSource = 47
  };
  Q_ENUM(PropertyKey)

  // Key text and object kind of an object across documents.
  struct PersistentID
  {
    QString name;
    int type = 0;
    bool operator==(const PersistentID& other) const { return name == other.name && type == other.type; }
    bool operator!=(const PersistentID& other) const { return !(*this == other); }
  };

  // Registers the meta types callers put into QVariants and queued
  // connections; idempotent.
  static void registerMetaTypes();

  virtual ~DovObjProps();

  virtual void assign(const DovObjProps& other) = 0;
  virtual DovObjectID objectId() const = 0;
  virtual DovObjectID ownerId() const = 0;
  virtual int objectType() const = 0;
  virtual QPointF position() const = 0;
  virtual QSizeF size() const = 0;
  virtual double zValue() const = 0;
  virtual QString title() const = 0;
  virtual QString name() const = 0;
  virtual QString text() const = 0;
  virtual QString toolTip() const = 0;
  virtual QString statusText() const = 0;
  virtual QString displayText() const = 0;
  virtual std::pair<QString, int> taggedText() const = 0;
  virtual bool isVisible() const = 0;
  virtual QString imageName() const = 0;
  virtual QVariant property(int key) const = 0;
  virtual bool hasProperty(int key) const = 0;
  virtual void clear() = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DovObjProps::Modifications)

using DovObjPersistentID = DovObjProps::PersistentID;

// Hash of the text "<key><decimal kind>".
size_t qHash(const DovObjProps::PersistentID& id, size_t seed = 0);

// The writing side of the record; filled by the model.
class DovObjPropsSetter
{
public:
  virtual ~DovObjPropsSetter();

  virtual void clear() = 0;
  virtual void setObjectId(DovObjectID id) = 0;
  virtual void setOwnerId(DovObjectID id) = 0;
  virtual void setObjectType(int type) = 0;
  virtual void setPosition(QPointF position) = 0;
  virtual void setSize(QSizeF size) = 0;
  virtual void setZValue(double z) = 0;
  virtual void setTitle(QString title) = 0;
  virtual void setName(QString name) = 0;
  virtual void setText(QString text) = 0;
  virtual void setToolTip(QString toolTip) = 0;
  virtual void setStatusText(QString statusText) = 0;
  virtual void setVisible(bool visible) = 0;
  virtual void setImageName(QString imageName) = 0;
  virtual void setProperty(int key, QVariant value) = 0;
  virtual void setDisplayText(QString displayText) = 0;
  virtual void setTaggedText(std::pair<QString, int> taggedText) = 0;
  virtual QVariant property(int key) const = 0;
};

Q_DECLARE_METATYPE(DovObjProps::PersistentID)
Q_DECLARE_METATYPE(DovObjProps::Modifications)
