#pragma once
// Feature types listed inside network nodes and their attributes.

#include "dovmodeltypes.h"
#include "dovobject.h"
#include "dovparameters.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class DovFeatPort;
class DovAttPort;
class DovNetworkNode;
class DovAttribute;
class DovTransformerNode;
class VEXDataTypeMgr;

class DovFeatureType : public DovComponent
{
public:
  // `direction` is a DovObjProps::PortType (1 input, 2 output).
  DovFeatureType(DovObject* owner, const QString& name, int direction, int kind = DovObjProps::FeatureType);
  ~DovFeatureType() override;

  QString name() const override;
  void setName(const QString& name) override;
  int direction() const { return m_direction; }
  // 0 reader side, 1 writer side.
  int inputOutput() const { return m_direction == DovObjProps::OutputPort ? 0 : 1; }
  DovFeatPort* port() const { return m_port; }
  DovObject* owner() const { return parentObject(); }
  DovNetworkNode* networkNode() const;

  QList<DovAttribute*> attributes() const { return m_attributes; }
  QStringList attributeNames() const;
  DovAttribute* attribute(const QString& name) const;
  int indexOfAttribute(const DovAttribute* attribute) const;
  // Inserts at `index` (-1 appends) under the wanted id; null when the id is
  // in use. Its port (when exposed) comes back under its old id.
  DovAttribute* addAttribute(const vxw::AttributeDef& def, bool isFormatAttribute = false, int index = -1,
                             DovObjectID id = DovObject::INVALID_ID);
  void addBulkAttributes(const QList<ServiceAttrInfo>& attributes);
  void removeAttribute(DovAttribute* attribute);
  void updateAttribute(const vxw::AttributeDef& oldDef, const vxw::AttributeDef& newDef);
  // Replaces the list; attributes whose name stays keep their ids.
  void updateAttributes(const QList<dov::Attribute>& attributes, bool keepValues, bool notify);
  void moveAttributeUp(DovAttribute* attribute);
  void moveAttributeDown(DovAttribute* attribute);
  QList<vxw::AttributeDef> inputAttributes() const;
  // The name the format accepts (VEXFormat::validateAttributeName against
  // the other attributes' names).
  QString adjustedAttributeName(const QString& name, bool forWriter) const;
  // Attributes offered for `key`: the input attributes ("" or "input"), the
  // own attributes ("own"), or both.
  QList<vxw::AttributeDef> offeredAttributeDefinitions(const QString& key) const;
  // Geometry names of the feature type's node (record nodes).
  QStringList namedGeometries() const;
  // The super document's data type manager of the node's format.
  VEXDataTypeMgr* dataTypeMgr(const QString& format = {}) const;
  // name -> the name this feature type's attributes use for it (case-
  // insensitive match, else unchanged).
  QHash<QString, QString> nameMapping(const QStringList& names) const;
  bool isDynamicInput() const { return m_dynamic; }
  void setDynamicInput(bool dynamic) { m_dynamic = dynamic; }
  bool isRejected() const { return m_rejected; }
  void setRejected(bool rejected) { m_rejected = rejected; }

  // Creates the feature type's port under the owner's id with the port bit.
  void createPort();

private:
  friend class DovAttribute;
  // Attribute lookups by name stay constant-time on wide feature types; the
  // index is rebuilt on the next lookup after a removal, reorder or rename.
  void forgetAttributeIndex() { m_attributeIndexValid = false; }

  int m_direction;
  bool m_dynamic = false;
  bool m_rejected = false;
  mutable bool m_attributeIndexValid = false;
  DovFeatPort* m_port = nullptr;
  QList<DovAttribute*> m_attributes;
  mutable QHash<QString, DovAttribute*> m_attributeIndex; // the first of each name
};

// The feature type of a transformer port.
class DovServiceFeat : public DovFeatureType
{
public:
  using DovFeatureType::DovFeatureType;
  DovTransformerNode* node() const;
};

// The feature type of a custom-transformer IO node; as a parameter owner
// ("io:<node id>") its parameters are its attributes' values.
class IOFeatureType : public DovFeatureType, public DovParameterOwner
{
public:
  using DovFeatureType::DovFeatureType;
  QString ownerName() const override;
  QString displayName() const override;
  QStringList parameterNames() const override;
  QString parameterValue(const QString& name, int level) const override;
  void setParameterValue(const QString& name, const QString& value, bool notify) override;
  GlobalParameterMgr* globalParameterMgr() const override;
};

class DovAttribute : public DovComponent
{
public:
  enum SourceType
  {
    UserSource = 1,
    FormatSource = 2,
    // A user attribute whose name is fixed: only its value is edited.
    FixedNameSource = 3
  };

  DovAttribute(DovFeatureType* owner, const vxw::AttributeDef& def, int kind = DovObjProps::Attribute);
  ~DovAttribute() override;

  QString name() const override { return m_def.name; }
  void setName(const QString& name) override;
  vxw::AttributeDef attributeDef() const { return m_def; }
  void setAttributeDef(const vxw::AttributeDef& def);
  QString value(int level = 0) const;
  void setValue(const QString& value);
  bool hasValue() const { return !m_value.isEmpty(); }
  bool exposed() const { return m_port != nullptr; }
  void setExposed(bool exposed);
  DovAttPort* port() const { return m_port; }
  void showPort() { setExposed(true); }
  int sourceType() const { return m_sourceType; }
  void setSourceType(int type) { m_sourceType = type; }
  bool isFormatAttribute() const { return m_sourceType == FormatSource; }
  // An attribute waiting for an update of its definition: an edit that
  // changes nothing still records one, so that the update is written.
  bool hasPendingUpdate() const { return m_pendingUpdate; }
  void setPendingUpdate(bool pending) { m_pendingUpdate = pending; }
  bool isUserCreated() const { return m_userCreated; }
  void setUserCreated(bool user) { m_userCreated = user; }
  DovFeatureType* featureType() const;
  bool canMoveUp() const;
  bool canMoveDown() const;
  void setEnabled(bool enabled) override;
  // Besides the common properties, the edit behaviour (17): 4, delete
  // allowed, for a user attribute of a feature type node whose attributes
  // may be edited; 0 otherwise.
  void writeProperties(DovObjPropsSetter* setter) const override;
  void portGone(DovAttPort* port);

protected:
  void aboutToBeRemoved() override;

private:
  vxw::AttributeDef m_def;
  QString m_value;
  int m_sourceType = UserSource;
  bool m_userCreated = false;
  bool m_pendingUpdate = false;
  DovAttPort* m_port = nullptr;
};

// An attribute of a transformer port's feature type.
class DovServiceAttr : public DovAttribute
{
public:
  DovServiceAttr(DovFeatureType* owner, const vxw::AttributeDef& def)
      : DovAttribute(owner, def, DovObjProps::ServiceAttribute)
  {}
};

// A field reference handed to DovRecordNode::edit.
struct DovRecordField
{
  enum Kind
  {
    User = 0,
    Format = 1,
    Geometry = 2
  };
  QString name;
  int kind = User;
};
