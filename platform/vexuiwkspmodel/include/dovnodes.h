#pragma once
// Nodes of a document: network nodes with ports (transformers, feature type
// nodes of readers and writers, custom-transformer IO nodes, bookmarks) and
// annotations.

#include "dovfeaturetype.h"
#include "dovobject.h"
#include "dovparameters.h"

#include "vexuicore/colour.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>

class DovFeatPort;
class DovFeatLink;
class DovMainDoc;
class DovSubDoc;
class TransformerCfg;
class VEXDataTypeMgr;
namespace vex::v1_1 {
class ISession;
}
namespace ui::param::model {
class Form;
}

class DovNetworkNode : public DovNode
{
public:
  enum Direction
  {
    Upstream = 0,
    Downstream = 1
  };
  enum ConnectionFlag
  {
    AllConnections = 0,
    VisibleConnections = 1,
    EnabledConnections = 2
  };

  ~DovNetworkNode() override;
  QList<DovFeatPort*> inputs() const;
  QList<DovFeatPort*> outputs() const;
  QList<DovFeatureType*> inputFeatureTypes() const;
  QList<DovFeatureType*> outputFeatureTypes() const;
  QList<DovFeatureType*> allFeatureTypes() const { return m_featureTypes; }
  // One place up or down among the feature types of its own direction.
  virtual void moveFeatureType(DovFeatureType* featureType, bool up);
  QList<DovNetworkNode*> neighbours(int direction, int connectionFlags) const;
  // a lies downstream of b (a path from b to a).
  static bool isDownstream(const DovNetworkNode* a, const DovNetworkNode* b);
  static bool isUpstream(const DovNetworkNode* a, const DovNetworkNode* b) { return isDownstream(b, a); }
  bool isDownstream(const DovNetworkNode* other) const { return isDownstream(this, other); }
  bool isUpstream(const DovNetworkNode* other) const { return isUpstream(this, other); }
  bool isConnected(int direction, int connectionFlags) const;
  // "in:<feature type>" / "out:<feature type>".
  QString portId(const DovFeatPort* port) const;
  // Also takes "in:<feature type>:<attribute>" keys (answers null: use attPortFromID).
  DovFeatPort* featPortFromID(const QString& portKey, bool exact = true) const;
  // Nodes with more feature types than this look port keys up in an index.
  static constexpr qsizetype kFeatureTypeIndexThreshold = 16;
  DovAttPort* attPortFromID(const QString& portKey) const;
  QString attPortId(const DovAttPort* port) const;

  // Adds a feature type with its port (id wanted per D2); null when the id
  // is taken.
  DovFeatureType* addFeatureTypeComponent(const QString& name, int direction, DovObjectID id, bool report);
  void removeFeatureTypeComponent(DovFeatureType* featureType);

  QList<DovObject*> dependencies() const override { return {}; }
  void setEnabled(bool enabled) override;

protected:
  using DovNode::DovNode;
  virtual DovFeatureType* makeFeatureType(const QString& name, int direction);
  // Names of a direction's feature types in the order the user gave them;
  // empty for the order the node was built in.
  virtual QStringList customFeatureTypeOrder(int) const { return {}; }
  // Puts the feature types (the node's children) in the order shown:
  // inputs, then outputs, each in its custom order where there is one.
  void arrangeFeatureTypes();
  // A direction's feature types in build order.
  QList<DovFeatureType*> builtFeatureTypes(int direction) const;
  void aboutToBeRemoved() override;

  // The first feature type of (direction, name) in port order, through an
  // index on nodes with more feature types than kFeatureTypeIndexThreshold:
  // port keys resolve in constant time on nodes with many ports.
  DovFeatureType* indexedFeatureType(int direction, const QString& name) const;

private:
  friend class DovFeatureType;
  // The index is rebuilt on the next lookup after a feature type is
  // removed, moved or renamed.
  void forgetFeatureTypeIndex() { m_featureTypeIndexValid = false; }

  QList<DovFeatureType*> m_featureTypes; // port order
  mutable QHash<std::pair<int, QString>, DovFeatureType*> m_featureTypeIndex;
  mutable bool m_featureTypeIndexValid = false;
};

class DovTransformerNode : public DovNetworkNode, public DovParameterOwner
{
public:
  enum NodeState
  {
    Complete = 0,
    EditedWithWarnings = 1,
    Incomplete = 2
  };

  // `cfg` is taken over (may be null for a type the catalogue lacks: the node
  // then keeps its recorded type, version, parameters and ports).
  DovTransformerNode(const QString& type, int version, TransformerCfg* cfg);
  ~DovTransformerNode() override;

  TransformerCfg* transformerCfg() const { return m_cfg.get(); }
  void setTransformerCfg(TransformerCfg* cfg, bool rebuildPorts, bool keepValues);
  void setOldTransformerCfg(TransformerCfg* cfg);
  QString transformerTypeName() const { return m_type; }
  // The type a node takes when it changes between a linked and an embedded
  // custom transformer (the catalogue name, or the definition's title).
  void setTransformerTypeName(const QString& type) { m_type = type; }
  int version(bool latest = false) const;
  int nodeState() const;
  // 0 native, 1 linked custom transformer, 2 embedded custom transformer.
  int transformerType() const;
  bool deprecated() const;
  bool updateAvailable = false;
  void checkForUpdates();
  DovSubDoc* subDocument() const;
  QString subDocumentTitle() const { return m_subDocTitle; }
  void setSubDocumentTitle(const QString& title) { m_subDocTitle = title; }
  bool isJunction() const { return m_type == QLatin1String("Junction"); }
  bool showInNavigator() const { return true; }
  DovFeatureType* featureType(const QString& name, int portType,
                              Qt::CaseSensitivity cs = Qt::CaseSensitive) const;
  QList<DovFeatureType*> featureTypes(int portType) const;
  // The custom order of the ports, by feature type name; the ports show in
  // it (names not listed follow in build order). Empty: build order.
  QStringList inputFeatureTypeOrder() const { return m_inputOrder; }
  void setInputFeatureTypeOrder(const QStringList& order);
  QStringList outputFeatureTypeOrder() const { return m_outputOrder; }
  void setOutputFeatureTypeOrder(const QStringList& order);
  // Within the direction's shown order; the move becomes the custom order.
  void moveFeatureType(DovFeatureType* featureType, bool up) override;
  // Adds the definition's ports that are missing (port order of the definition).
  // Rebuilds the ports from the definition and the node's parameter values:
  // dynamic ports appear and disappear with the parameters that name them
  // (their connections go with them); a port that comes back gets the id it
  // had under the same direction and name (D2).
  void updatePorts(bool notify);
  // Re-derives ports and attributes after edits of the node's definition.
  void propagateTransformerCfgChanges();
  // Old port name -> new names between `version` and the node's version
  // (the catalogue's upgrade mapping); portType 1 inputs, 2 outputs.
  QHash<QString, QStringList> renamedPorts(int version, int portType, const TransformerCfg* oldCfg) const;
  // Applies a rename to attribute (mode 0) or feature type (mode 1)
  // references in the parameter values.
  void renameItem(int mode, const QString& oldName, const QString& newName);
  // Recomputes nodeState (reports 0x1 when it changed).
  void revalidate();
  std::optional<ui::param::def::Parameter> parameterDefinition(const QString& name) const override;
  ui::param::def::guitype::Type parameterType(const QString& name) const override;
  void setLastEditBuild(int build) { m_lastEditBuild = build; }
  int lastEditBuild() const { return m_lastEditBuild; }
  void setParmsEdited(bool edited) { m_parmsEdited = edited; }
  bool parmsEdited() const { return m_parmsEdited; }
  bool suppressUpgrade = false;
  int executionIndex = 0;
  // The stored parameters in order (writers) and their replacement (loaders).
  QList<std::pair<QString, QString>> parameterList() const { return m_parameters; }
  void setParameterList(const QList<std::pair<QString, QString>>& parameters);
  // Parameter annotations (PARM_ANNOTATION), name -> text.
  QList<std::pair<QString, QString>> parameterAnnotations;

  QString name() const override;
  // The name read in place, without a copy: valid while the node's
  // parameters and type stay as they are.
  QStringView nameView() const;
  void setName(const QString& name) override;
  QString helpContext() const override;
  void writeProperties(DovObjPropsSetter* setter) const override;
  bool edit(DovEditor* editor) override;
  static QString getContext() { return QStringLiteral("Transformers"); }

  // DovParameterOwner: the node's parameters in definition order.
  QString ownerName() const override;
  QString displayName() const override;
  QStringList parameterNames() const override;
  QString parameterValue(const QString& name, int level) const override;
  void setParameterValue(const QString& name, const QString& value, bool notify) override;
  GlobalParameterMgr* globalParameterMgr() const override;
  bool includesParameter(const QString& name) const override;

  // Comparison: the node's parameters over its definition's GUI lines with
  // the stored values; a node without a definition gets a text form of its
  // stored parameters. Built on demand (again after the parameters
  // changed), owned by the node.
  void generateDiffForm();
  const ui::param::model::Form* diffForm() const;

protected:
  QStringList customFeatureTypeOrder(int direction) const override;

private:
  QString m_type;
  int m_version;
  mutable int m_lastState = -1; // beside the version: no padding after either
  std::unique_ptr<TransformerCfg> m_cfg;
  std::unique_ptr<TransformerCfg> m_oldCfg;
  QString m_subDocTitle;
  QStringList m_inputOrder;
  QStringList m_outputOrder;
  int m_lastEditBuild = 0;
  bool m_parmsEdited = false;
  QList<std::pair<QString, QString>> m_parameters;
  // The comparison's form and what it was built from, in a record made by
  // the first comparison: most nodes are never compared, and a workspace
  // holds tens of thousands of them.
  struct DiffForm
  {
    std::unique_ptr<ui::param::model::Form> form;
    QList<std::pair<QString, QString>> source;
    bool withCfg = false;
  };
  mutable std::unique_ptr<DiffForm> m_diffForm;
  // Feature type ids of ports removed by a rebuild, by (direction, name).
  QHash<std::pair<int, QString>, DovObjectID> m_rebuiltPortIds;
  // The old text of every parameter changed since the last port rebuild, so
  // that the rebuild tells the instance ports the old values made (and may
  // remove) from ports that came from elsewhere. Kept only for definitions
  // with dynamic ports.
  QHash<QString, QString> m_portValuesBeforeChange;
  void rememberPortValue(const QString& name, const QString& oldValue);
  // Keeps the document's name index in step after the name parameter changed.
  void nameMayHaveChanged();
};

// A feature type node of a reader (source, one output port) or writer
// (destination, one input port).
class DovRecordNode : public DovNetworkNode, public DovParameterOwner
{
public:
  DovRecordNode(const QString& keyword, bool isSource);
  ~DovRecordNode() override;

  QString keyword() const { return m_keyword; }
  void setKeyword(const QString& keyword) { m_keyword = keyword; }
  bool isSourceNode() const { return m_source; }
  DovMainDoc* mainDocument() const;
  QString format() const;
  vex::v1_1::ISession* getVexSession() const;
  VEXDataTypeMgr* vexDataTypeMgr() const;
  // Data-virtualization feature types allow operations by code; every other
  // node allows all (codes 0 cut, 1 copy, 2 delete, 3 disable, 4 duplicate).
  bool performsOperation(int code) const;
  // A writer feature type with this schema on that writer; null when refused.
  DovRecordNode* duplicateOnDestination(const QString& writerKeyword);
  QList<vxw::AttributeDef> attributeDefinitions(const QString& name) const override;
  QString nameWithQualifier() const;
  QString nameWithoutQualifier() const { return m_featureTypeName; }
  QString nameQualifier() const { return m_qualifier; }
  void setNameQualifier(const QString& qualifier);
  QString featureTypeName() const { return m_featureTypeName; }
  void setFeatureTypeName(const QString& name);
  QString name() const override { return m_featureTypeName; }
  void setName(const QString& name) override { setFeatureTypeName(name); }
  DovFeatureType* featureType() const;
  DovFeatPort* port() const;

  QStringList geometryNames() const;
  QString geomString(const QString& key, bool = false) const;
  void setGeomString(const QString& key, const QString& types);
  QList<std::pair<QString, QString>> geometries() const { return m_geometries; }
  void clearGeometry(bool notify);
  // Description of one geometry ("" = the main one): its geometry type
  // names, blank-separated.
  QString geomDescription(const QString& key) const;
  QString deflineParm(const QString& name) const;
  void setDeflineParm(const QString& name, const QString& value);
  QList<std::pair<QString, QString>> deflineParms() const { return m_deflineParms; }
  QString nonGUIDeflineParm() const { return m_nonGuiDefline; }
  void setNonGuiDeflineParm(const QString& text) { m_nonGuiDefline = text; }

  bool paramsEdited() const { return m_paramsEdited; }
  void setParamsEdited(bool edited) { m_paramsEdited = edited; }
  bool readSelectedAttributes() const { return m_readSelected; }
  void setReadSelectedAttributes(bool on) { m_readSelected = on; }
  // A reader whose dataset's definition-line settings honour attributes.
  bool readerHonorsDeflineAttributes() const;
  bool canEditAttributes() const;
  bool canVisualize() const;
  bool isDVNode() const;
  bool rejectsFeatures() const;
  bool editable = true;
  bool mergeFeatureTypes() const { return m_merge; }
  void setMergeFeatureTypes(bool on) { m_merge = on; }
  QString mergeFilter() const { return m_mergeFilter; }
  void setMergeFilter(const QString& filter) { m_mergeFilter = filter; }
  int mergeFilterType() const { return m_mergeFilterType; }
  void setMergeFilterType(int type) { m_mergeFilterType = type; }
  bool mergeFilterCaseSensitive() const { return m_mergeCase; }
  void setMergeFilterCaseSensitive(bool on) { m_mergeCase = on; }
  int attributeDefinition() const { return m_attributeDefinition; }
  void setAttributeDefinition(int mode) { m_attributeDefinition = mode; }
  bool dynamicSchema = false;
  int dynamicMode = 0;
  QStringList schemaSources;
  bool dynamicSchemaSecond = false;
  // The writer feature type's adapter list (edited through the schema
  // adapter of the feature-type editors).
  QStringList adapterList;
  // The writer feature type's dynamic schema settings.
  DynamicSchemaInfo dynamicSchemaInfo() const { return m_dynamicSchemaInfo; }
  void setDynamicSchemaInfo(const DynamicSchemaInfo& info);
  // Attributes of the feature types arriving at a fanned-out writer
  // feature type (its input attributes); empty for readers.
  QList<vxw::AttributeDef> inputFanoutAttributes() const;

  // Comparison: the definition-line parameters as a text form; built on
  // demand, owned by the node.
  void generateDiffForm();
  const ui::param::model::Form* diffForm() const;

  void addFieldsBulk(const QList<DovRecordFieldInfo>& fields);
  bool edit(DovEditor* editor) override;
  bool edit(DovEditor* editor, DovRecordField* field);
  bool editFormatAttribute(DovEditor* editor);
  void writeProperties(DovObjPropsSetter* setter) const override;
  static QString getContext() { return QStringLiteral("Feature Types"); }

  // DovParameterOwner: the definition-line parameters.
  QString ownerName() const override;
  QString displayName() const override;
  QStringList parameterNames() const override;
  QString parameterValue(const QString& name, int level) const override;
  void setParameterValue(const QString& name, const QString& value, bool notify) override;
  GlobalParameterMgr* globalParameterMgr() const override;

  // Creates the held feature type (child 1) with its port.
  void createFeatureType(DovObjectID id);

private:
  QString m_keyword;
  bool m_source;
  QString m_featureTypeName;
  QString m_qualifier;
  QList<std::pair<QString, QString>> m_geometries;
  QList<std::pair<QString, QString>> m_deflineParms;
  QString m_nonGuiDefline;
  bool m_paramsEdited = false;
  bool m_readSelected = false;
  bool m_merge = false;
  QString m_mergeFilter;
  int m_mergeFilterType = 0;
  bool m_mergeCase = true;
  int m_attributeDefinition = 0;
  DynamicSchemaInfo m_dynamicSchemaInfo;
  mutable std::unique_ptr<ui::param::model::Form> m_diffForm;
  mutable QList<std::pair<QString, QString>> m_diffFormSource;
};

// Input, output or loop node of a custom transformer definition.
class DovSubDocIONode : public DovNetworkNode
{
public:
  explicit DovSubDocIONode(int ioType);
  ~DovSubDocIONode() override;
  int ioType() const { return m_ioType; }
  bool isSourceNode() const { return m_ioType == 0; }
  QString name() const override { return m_name; }
  void setName(const QString& name) override;
  bool published() const { return m_published; }
  void setPublished(bool published) { m_published = published; }
  DovFeatureType* featureType() const;
  int attributePropagationMode() const { return m_propagation; }
  void setAttributePropagationMode(int mode, const QList<vxw::AttributeDef>& attributes);
  void setAttributePropagationModeOnly(int mode) { m_propagation = mode; }
  // The attributes an output node sends out, and those it always keeps
  // (format attributes), in order.
  QList<vxw::AttributeDef> outputAttributes() const;
  QList<vxw::AttributeDef> fixedAttributes() const;
  // Refreshes the node's ports and its instances' ports; a loop node takes
  // its target input's attributes.
  void requestUpdate(bool notify);
  QStringList exposableAttributes;
  bool exposureBar = false;
  void writeProperties(DovObjPropsSetter* setter) const override;
  bool edit(DovEditor* editor) override;
  static QString getContext() { return QStringLiteral("Transformer Inputs/Outputs"); }
  // Creates the node's feature type with its port.
  void createFeatureType(DovObjectID id);

protected:
  DovFeatureType* makeFeatureType(const QString& name, int direction) override;

private:
  int m_ioType;
  QString m_name;
  bool m_published = true;
  int m_propagation = 0;
};

class DovBookmarkNode : public DovNetworkNode
{
public:
  struct ExternalLinks
  {
    QList<DovFeatLink*> incoming;
    QList<DovFeatLink*> outgoing;
  };

  DovBookmarkNode();
  ~DovBookmarkNode() override;

  // Every node whose rectangle lies inside, plus nested bookmarks' contents.
  QSet<DovObject*> containedObjects() const;
  // Whether `node` is one of containedObjects, without listing them all.
  bool containsNode(const DovNode* node) const;
  QSet<DovObjectID> contents() const { return m_contents; }
  QList<DovObjectID> sortedContents() const;
  bool addToContents(DovObject* object, bool notify);
  void removeFromContents(DovObject* object, bool notify);
  void removeFromContents(DovObjectID id);
  void clearContents();
  void setContents(const QSet<DovObjectID>& ids);
  void updateContents();
  bool sticky() const { return m_sticky; }
  void setSticky(bool sticky);
  ExternalLinks incomingOutgoingLinks() const;
  bool containsEnabledObject(bool recursive) const;
  ui::core::Colour<int> colour() const { return m_colour; }
  QString colourName() const { return m_paletteName; }
  void setColour(const ui::core::Colour<int>& colour, const QString& paletteName);
  // Next colour name of the default bookmark palette that no bookmark of the
  // document uses (the first when all are used).
  QString getNextPaletteColour() const;
  int behaviour() const { return m_behaviour; }
  void setBehaviour(int behaviour) { m_behaviour = behaviour; }
  bool ownContent() const { return true; }
  QString description() const override { return m_description; }
  void setDescription(const QString& description) override;
  QString description(bool plain) const;
  QString name() const override { return m_name; }
  void setName(const QString& name) override;
  QSizeF uncollapsedSize;
  // Saved feature type order of the collapsed edge (PROPERTY elements).
  QList<std::pair<QString, QString>> savedProperties;
  void writeProperties(DovObjPropsSetter* setter) const override;
  bool edit(DovEditor* editor) override;
  static QString getContext() { return QStringLiteral("Bookmarks"); }

private:
  // The document's index of containing bookmarks is out of date.
  void contentsChanged();

  QString m_name;
  QString m_description;
  QSet<DovObjectID> m_contents;
  bool m_sticky = false;
  int m_behaviour = 0;
  ui::core::Colour<int> m_colour;
  QString m_paletteName;
};

// Kinds 4 (summary annotation) and 8 (annotation, as DovCommentNode).
class DovAnnotationNode : public DovNode
{
public:
  explicit DovAnnotationNode(int kind = DovObjProps::SummaryAnnotation);
  ~DovAnnotationNode() override;
  QString text() const { return m_text; }
  void setText(const QString& html);
  QString name() const override { return m_text; }
  void setName(const QString& name) override { setText(name); }
  DovObjectID anchorID() const { return m_anchor; }
  void attach(DovObjectID anchorId);
  bool anchorHidden() const;
  bool followAnchor() const { return m_follow; }
  void setFollowAnchor(bool follow);
  double anchorPosition() const { return m_anchorPosition; }
  void setAnchorPosition(double position);
  bool wordWrap() const { return sizePolicy() == DovObjProps::SizeWordWrap; }
  void setWordWrap(bool on);
  ui::core::Colour<int> colour() const { return m_colour; }
  void setColour(const ui::core::Colour<int>& colour, bool custom);
  bool customColour() const { return m_custom; }
  // The theme's default annotation colour.
  ui::core::Colour<int> defaultColor() const;
  QList<DovObject*> dependencies() const override;
  void writeProperties(DovObjPropsSetter* setter) const override;
  static QString getContext() { return QStringLiteral("Annotations"); }

private:
  QString m_text;
  DovObjectID m_anchor = INVALID_ID;
  bool m_follow = false;
  double m_anchorPosition = 0.5;
  ui::core::Colour<int> m_colour;
  bool m_custom = false;
};

// Every kind-8 annotation is one of these.
class DovCommentNode : public DovAnnotationNode
{
public:
  DovCommentNode() : DovAnnotationNode(DovObjProps::Annotation) {}
};
