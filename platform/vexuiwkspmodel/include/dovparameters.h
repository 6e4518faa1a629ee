#pragma once
// Global parameters of one document: user (published) parameters, server
// product parameters and deployment parameters, in manager order.

#include "dovmodeltypes.h"
#include "dovobject.h"
#include "dovobjprops.h"
#include "ui/param/def/guitype.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/userparametermime.h"
#include "vxw/attributedef.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>

class DovDoc;
class DovMainDoc;
class DovEditor;
class DovParameterOwner;
class DovRecordNode;
class GlobalParameterMgr;
class DatasetMgr;
namespace ui::param::def {
struct Parameter;
}
namespace ui::param::model {
class Form;
}
namespace tmk::ex {
class Encoding;
}

// Something that holds parameters: documents (their settings), the global
// parameter manager, datasets, transformers, feature type nodes. Owners are
// found again by ownerName through DovDoc::parameterOwner.
class DovParameterOwner
{
public:
  virtual ~DovParameterOwner();
  /* 1*/ virtual QString ownerName() const = 0;
  /* 2*/ virtual QString displayName() const;
  /* 3*/ virtual QStringList parameterNames() const = 0;
  /* 4*/ virtual QString parameterValue(const QString& name, int level) const = 0;
  /* 5*/ virtual void setParameterValue(const QString& name, const QString& value, bool notify) = 0;
  /* 6*/ virtual GlobalParameterMgr* globalParameterMgr() const = 0;
  // The definition of one parameter; none for an unknown name or an owner
  // that keeps no definitions.
  /* 7*/ virtual std::optional<ui::param::def::Parameter> parameterDefinition(const QString& name) const;
  /* 8*/ virtual bool includesParameter(const QString& name) const;
  /* 9*/ virtual bool canEditParameter(const QString& name) const;
  // Routes to the editor's editParameters, editDescription or editDataset.
  /*10*/ virtual bool editParameter(DovEditor* editor, const QString& name);
  /*11*/ virtual bool canLinkParameter(const QString& name) const;
  // Upper-cased name, unique among global parameters.
  /*12*/ virtual QString suggestedUserParameterName(const QString& name) const;
  // Attributes offered to a user-parameter definition made from this
  // parameter (feature type nodes: the feature type's attributes).
  /*13*/ virtual QList<vxw::AttributeDef> attributeDefinitions(const QString& name) const;
  // Replaces the definition of the parameter the definition names.
  /*14*/ virtual void setParameterDefinition(const ui::param::def::Parameter& definition);
  /*15*/ virtual int parameterKind(const QString& name) const;
  /*16*/ virtual bool ownerAllows() const;
  /*17*/ virtual QString parameterCategory(const QString& name) const;
  /*18*/ virtual QString parameterIconKey(const QString& name) const;
  /*19*/ virtual bool showsInNavigator(const QString& name) const;
  /*20*/ virtual bool isParameterEditable(const QString& name) const;
  /*21*/ virtual bool validateParameter(const QString& name, QString& message) const;
  // The GUI type of the parameter's definition; an empty type for an
  // unknown name.
  /*22*/ virtual ui::param::def::guitype::Type parameterType(const QString& name) const;
  // The document the owner belongs to.
  DovDoc* ownerDocument() const;

  // parameterDefinition for callers that read a nullable pointer: the
  // definition is kept by the owner until the next call for that name.
  const ui::param::def::Parameter* parameterDefinitionPtr(const QString& name) const;
  // = parameterValue.
  QString value(const QString& name, int level) const { return parameterValue(name, level); }
  // The parameter's "DEFAULT_MACRO <name> <value>" line, its "GUI ..." line
  // (empty when it has no form) and a leading line (its group line or "");
  // `changeFlag` gets 1 when the value differs from the default.
  void getParameterGuiLines(const QString& name, QString& defaultLine, QString& guiLine, QString& leadingLine,
                            int level = 1, int* changeFlag = nullptr, bool = false) const;

private:
  mutable QHash<QString, std::shared_ptr<ui::param::def::Parameter>> m_definitionPtrs;
};

// Documents and datasets are parameter lists over GUI definition lines.
using DovParameterList = DovParameterOwner;

// One use of a parameter.
class DovParameterOwnerEntry
{
public:
  DovParameterOwnerEntry() = default;
  DovParameterOwnerEntry(DovParameterOwner* owner, DovDoc* document, const QString& parameterName)
      : owner(owner), document(document), parameterName(parameterName)
  {}
  DovParameterOwner* owner = nullptr;
  DovDoc* document = nullptr;
  QString parameterName;

  // "<document title>:<owner name>:<parameter name>", colons escaped "\:".
  QString getUniqueName() const;
  void setValue(const QString& value);
  QString documentName() const;
  QString description() const;
  QString decodedValue(int level) const;
  bool isEncoded() const;
  bool isParameterReference() const;
  // 0 when the parameter takes no part in a run: its owner no longer holds
  // it, or the owner is a disabled dataset or transformer; else 1.
  int getUsage() const;
  bool operator==(const DovParameterOwnerEntry& o) const
  {
    return owner == o.owner && document == o.document && parameterName == o.parameterName;
  }
};

// One global parameter or group as it is stored and written.
struct GlobalParameterRecord
{
  QString name;
  int kind = UserParameterKind;
  int scope = PublishedScope;
  QString group; // parent group name; empty = top level
  bool isGroup = false;
  QString guiLine;
  QString defaultValue;
  QString value;
  std::optional<QString> localOverride; // deployment parameters only
  QString uid;
  QString condition; // visibility rule text
  bool operator==(const GlobalParameterRecord& o) const;
};

// Also a model object with its own id (kind 0, never displayed, not among
// DovDoc::getAllObjects; found through objectWithID), so that the details
// panel can address it; changes report 0x1 on it.
class GlobalParameterMgr : public DovObject, public DovParameterOwner
{
public:
  using ParameterMimeData = ui::param::model::userparametermime::ParameterMimeData;

  explicit GlobalParameterMgr(DovDoc* document);
  ~GlobalParameterMgr() override;

  DovDoc* document() const;
  using DovObject::id;
  QString name() const override;

  QStringList getParameters(int kind) const;
  QStringList getGroupParameters() const;
  bool getIsGroupParameter(const QString& name) const;
  bool getIsParameter(const QString& name) const;
  int getParameterKind(const QString& name) const; // -1 when unknown
  int getScope(const QString& name) const;         // -1 when unknown
  bool getParameterGroupLocation(const QString& name, QString& group, QString& after) const;

  // DovParameterOwner ("gpm"). Values (unpack levels: 0 stored, 1 default
  // when empty, 2 references resolved).
  QString ownerName() const override;
  QString displayName() const override;
  QStringList parameterNames() const override;
  QString parameterValue(const QString& name, int level) const override;
  void setParameterValue(const QString& name, const QString& value, bool notify) override;
  GlobalParameterMgr* globalParameterMgr() const override;
  // Read from the parameter's GUI line until a whole definition is set;
  // a set definition (with its conditions) is kept while the parameter lives.
  std::optional<ui::param::def::Parameter> parameterDefinition(const QString& name) const override;
  void setParameterDefinition(const ui::param::def::Parameter& definition) override;
  void deleteParameter(const QString& name);
  // A parameter with its GUI line; -> the name actually used (valid, unique).
  // group "" = top level; position -1 = end of the group.
  QString addGlobalParameter(const QString& name, const QString& guiLine, const QString& value, int scope,
                             const QString& group = QString(), int position = -1);
  QString addParameterToDefaultLocation(const QString& name, const QString& guiLine, const QString& value,
                                        int scope);
  // The forms callers use: a GUI type and value, or a whole definition
  // (group "" = top level, position -1 = end). The owner and dataset name
  // the use that asked for the parameter; an empty name takes the type's
  // name upper-cased.
  QString addGlobalParameter(DovParameterOwner* owner, const QString& name,
                             const ui::param::def::guitype::Type& type, const QString& value, int scope,
                             DatasetMgr* dataset);
  QString addGlobalParameter(DovParameterOwner* owner, const QString& key, const QString& group, int position,
                             const ui::param::def::Parameter& definition, int scope, DatasetMgr* dataset);
  QString addParameterToDefaultLocation(DovParameterOwner* owner, const QString& name,
                                        const ui::param::def::guitype::Type& type, const QString& value,
                                        int scope, DatasetMgr* dataset);
  QString addParameterToDefaultLocation(DovParameterOwner* owner, const QString& key,
                                        const ui::param::def::Parameter& definition, int scope,
                                        DatasetMgr* dataset);
  // Replaces the GUI type of the parameter the type names.
  void updateGuiType(const ui::param::def::guitype::Type& type, bool notify);
  // The value-change entry: reports the change (0x1) when the value differs.
  void parameterValueChanged(const QString& name, const QString& oldValue, const QString& newValue);
  QString getParameterValueForMappingFile(const QString& name, const tmk::ex::Encoding& from,
                                          const tmk::ex::Encoding& to, int level) const;

  ui::param::def::guitype::Type getParameterType(const QString& name) const;
  bool isAutogeneratedParameterType(const QString& name) const;
  bool supportsLocalization(const QString& name) const;
  bool getIsStandAlone(const QString& name) const;
  // The parameter is referenced by some dataset's "FEATURE_TYPES".
  bool isParmFeatureTypesToRead(const QString& name) const;
  // The dataset whose "FEATURE_TYPES" (or `linkedParameter`) references it.
  DatasetMgr* getDatasetManagerForParameter(const QString& name, const QString& linkedParameter) const;
  bool ownerIsReferenced(const QString& name, const QSet<DovParameterOwner*>& owners) const;
  bool anyOwnerEnabled(const QString& name) const;
  // Reports 0x1 on every owner object that references the parameter.
  void rebuildParameterPropertyReferences(const QString& name);

  // Clipboard: the named parameters plus every parameter their values or
  // definitions reference, dependencies first; adding makes names unique
  // and rewrites references to renamed ones; -> names added.
  QList<ParameterMimeData> toMimeData(const QStringList& names) const;
  QStringList addFromMimeData(const QList<ParameterMimeData>& parameters, const QString& after);

  // DovObject: kind 0, never on a canvas.
  void writeProperties(DovObjPropsSetter* setter) const override;
  QList<DovObject*> dependencies() const override { return {}; }
  QString addGroup(const QString& name, const QString& parentGroup = QString());
  // "" after = first in the group.
  void moveParameter(const QString& name, const QString& group, const QString& after);
  // Rewrites every "$(old)" reference in every owner of the super document.
  bool renameParameter(const QString& oldName, const QString& newName);

  // Who references a parameter, in document order (D14).
  QList<DovParameterOwnerEntry> getOwners(const QString& name) const;
  bool hasOwners(const QString& name, int mask = 0) const;
  bool isActive(const QString& name) const;
  // User parameters of scope 1 that nothing references, manager order
  // (scope 0 ones were made by the user on their own, scope 2 are the
  // system's: clean-ups keep both).
  QStringList getUnreferencedParameters() const;
  bool removeUnreferencedParameter(const QString& name);
  void removeAllUnreferencedParameters();
  // The names plus every parameter they reference, dependencies first.
  QStringList getMinimalDependencyTree(const QStringList& names, bool = false) const;
  QSet<QString> getInvalidNames(const QSet<QString>& extra = {}) const;

  // Deployment parameters.
  bool addOrUpdateDeploymentParameter(const DeploymentParameterStruct& parameter, bool notify);
  void setDeploymentParameterOverride(const QString& name, const std::optional<QString>& value);

  // Name validation: characters outside [A-Za-z0-9_] become "_", a leading
  // digit gets "_" in front, clashes get "_2", "_3", ...
  void validateName(QString& name, const QSet<QString>& avoid) const;
  void validateName(ui::param::def::Parameter& definition, const QSet<QString>& avoid) const;
  QString validateParameterName(const QString& name, const QSet<QString>& seen) const;

  // A form of that kind's parameters (definitions and current values,
  // groups with their members, depth-first); owned by the manager and
  // rebuilt when asked again after the parameters changed, so callers must
  // not keep it across edits.
  ui::param::model::Form* getQuery(int kind);
  // Referenced but not defined on the connected server (the delegate's
  // connectedServerInfo list).
  bool isMissingDeploymentParameter(const QString& name) const;
  // Definitions set through setParameterDefinition, manager order (saved
  // with the workspace).
  QList<ui::param::def::Parameter> keptDefinitions() const;

  // Comparison marks.
  void setParameterDiffType(const QString& name, int type) { m_diffTypes.insert(name, type); }
  int getParameterDiffType(const QString& name) const { return m_diffTypes.value(name, 0); }
  // Every mark gone, as before the first comparison.
  void clearParameterDiffTypes() { m_diffTypes.clear(); }
  // Parameters chosen for a comparison merge, name -> DiffType.
  void clearParametersToMerge() { m_toMerge.clear(); }
  void addParameterToMerge(const QString& name, int diffType) { m_toMerge.insert(name, diffType); }
  bool parametersToMergeEmpty() const { return m_toMerge.isEmpty(); }
  QHash<QString, int> parametersToMerge() const { return m_toMerge; }

  // References "$(NAME)".
  QString getParameterReference(const QString& name) const;
  bool getIsParameterReference(const QString& value, QString* name = nullptr) const;
  QString getParameterName(const QString& value) const;
  QStringList getGlobalParameterReferences(const QString& value, bool = false, bool = false) const;
  bool getContainsParameterReference(const QString& value, bool = false, bool = false) const;
  QString resolveParameterReferences(const QString& value, bool encoded = false) const;

  // Whole records, in manager order (readers, writers and test builders).
  QList<GlobalParameterRecord> records() const;
  void setRecords(const QList<GlobalParameterRecord>& records);
  // Appends a record; false (nothing changed) when its name is taken.
  bool addRecord(const GlobalParameterRecord& record);

private:
  QString resolve(const QString& value, int depth) const;
  int indexOf(const QString& name) const;
  // Whether the group lies within the ancestor group (or is it).
  bool isWithinGroup(const QString& group, const QString& ancestor) const;
  void changed(bool deployment);
  QString addWithDefinition(const QString& key, const QString& group, int position,
                            const ui::param::def::Parameter& definition, int scope);

  DovDoc* m_document;
  QList<GlobalParameterRecord> m_records;
  QHash<QString, int> m_diffTypes;
  QHash<QString, int> m_toMerge;
  QHash<QString, ui::param::def::Parameter> m_definitions;
  // getQuery's forms by kind, with the records they were built from.
  QHash<int, std::shared_ptr<ui::param::model::Form>> m_queries;
  QHash<int, QList<GlobalParameterRecord>> m_querySources;
};

// One dataset parameter as stored and written (DATASET_PARM).
struct DatasetParameterRecord
{
  QString name;
  QString guiLine;
  QString value;
  QString category;
  bool operator==(const DatasetParameterRecord& o) const
  {
    return name == o.name && guiLine == o.guiLine && value == o.value && category == o.category;
  }
};

// One dataset (reader or writer) of the main document.
class DatasetMgr : public DovParameterOwner
{
public:
  static const QString kDynamicGuiTypeFeatureTypesToRead; // "LISTBOX_DYNAMIC"

  DatasetMgr(DovMainDoc* mainDoc, const QString& keyword);
  ~DatasetMgr() override;

  DovMainDoc* mainDoc;
  QString keyword;
  QString role; // "READER", "WRITER", "SCHEMA_READER"
  QString format;
  QString datasetName;
  bool enabled = true;
  int generateBuild = 0;
  QString featureTypesMode; // "static", "dynamic" or ""
  QString uid;
  bool api = false;
  QList<DatasetParameterRecord> parameters;
  QList<std::pair<QString, QString>> properties; // definition-line settings
  QStringList formatAttributes;
  // Feature types to read: names the user changed in the list, and the
  // workspace's feature type names when they were saved; the list follows
  // the feature type nodes while autoDynamicList is on.
  QStringList modifiedFeatureTypes;
  QStringList workspaceFeatureTypes;
  bool autoDynamicList = false;

  bool isWriter() const { return role == QLatin1String("WRITER"); }
  bool isEnabled() const { return enabled; }
  QString name() const { return datasetName; }
  QString getFormatName() const { return format; }
  // "SourceDataset_" or "DestDataset_".
  QString getKeywordPrefix() const;
  QString getKeywordSpecificParameterName(const QString& generic) const;
  QString getGenericParameterName(const QString& specific, bool = false) const;
  QString getDatasetParameterName() const;
  // The user parameter the dataset parameter references ("" when none).
  QString getDatasetPublishedParameterName() const;
  QString property(const QString& name) const;
  void setProperty(const QString& name, const QString& value);

  // DovParameterOwner ("ds:<keyword>").
  QString ownerName() const override;
  QString displayName() const override;
  QStringList parameterNames() const override;
  QString parameterValue(const QString& name, int level) const override;
  void setParameterValue(const QString& name, const QString& value, bool notify) override;
  GlobalParameterMgr* globalParameterMgr() const override;
  bool editParameter(DovEditor* editor, const QString& name) override;
  // The definition from the parameter's GUI line; setting one replaces the
  // GUI line (and the default), so it is saved with the dataset.
  std::optional<ui::param::def::Parameter> parameterDefinition(const QString& name) const override;
  void setParameterDefinition(const ui::param::def::Parameter& definition) override;
  void addFormatParameter(const QString& guiLine, const QString& name, const QString& value,
                          int position = -1);
  void addFormatParameter(const ui::param::def::guitype::Type& type, const QString& value, int position);
  void removeFormatParameter(const QString& name);
  // A METAFILE parameter (no form of its own).
  void addMetafileParameter(const QString& name, const QString& value);
  ui::param::def::guitype::Type parameterType(const QString& name) const override;
  QString parameterCategory(const QString& name) const override;
  // Parameters with a GUI line that are not the dataset parameter.
  QStringList getFormatParameters() const;
  bool countsAsFormParameter(const QString& name) const;
  // Parameters without a GUI line (fixed values written as they are).
  QStringList getHardCodedParameters() const;
  // Named-connection parameters of the dataset (GUI type NAMED_CONNECTION
  // or NAMED_DB_CONNECTION).
  QStringList embeddedConnectionParameters() const;
  // The value does not fit the parameter's GUI type (a choice not offered,
  // a required value missing).
  bool isInvalidValue(const QString& name) const;
  QString helpContext(const QString& name) const;
  // Format, dataset text (level 2) and runtime macros ("--NAME value" pairs
  // of the format parameters) for a reading command.
  void getConnectionParameters(QString& format, QString& dataset, QString& macros, bool, bool, bool) const;
  void getConnectionParameters(QString& format, QString& dataset, QString& macros) const;
  bool supportsDatasetFanout() const;
  // 0 none, 1 fan-out by attribute ("FANOUT_GROUP" = "YES"), 2 by expression.
  int fanoutMode() const;
  bool zipMode() const;

  // Comparison: pairing key (role/format/dataset name), the dataset value
  // compared on its own, and a form over the dataset's parameters (built
  // on demand, owned by the dataset).
  QString diffComparisonKey() const;
  QString diffDatasetValue() const;
  void generateDiffForm();
  const ui::param::model::Form* diffForm() const;
  int diffType = 0;
  // The path relative to the workspace's folder when it lies below it,
  // else unchanged.
  QString relativePathFromAbsolutePath(const QString& path, DovDoc* document) const;

  // Feature types to read: "FEATURE_TYPES" from the enabled feature type nodes.
  void updateFeatureTypesToRead();
  // The same from the dataset's feature type nodes, in the document's order,
  // as the caller found them.
  void updateFeatureTypesToRead(const QList<DovRecordNode*>& featureTypes);
  // Replaces the GUI line of "FEATURE_TYPES" (value kept).
  void updateFeatureTypesToReadGuiType(const QString& guiLine);
  void makeFeatureTypesToReadDynamic();
  void makeFeatureTypesToReadStatic();
  // Remembers which feature types the user changed (ids of feature type
  // nodes) and the workspace's feature type names at that time.
  void saveModifiedFeatureTypesList(const QList<DovObjectID>& ids, const QSet<QString>& workspaceNames);
  void addFeatureTypesToRead(const QStringList& names);
  void removeFeatureTypesToRead(const QStringList& names);

private:
  int indexOf(const QString& name) const;
  mutable std::unique_ptr<ui::param::model::Form> m_diffForm;
  mutable QList<DatasetParameterRecord> m_diffFormSource;
};

// What a workspace remembers of its publication on the server product: the
// publishing properties the server manager hands back, the publication and
// data-virtualization texts, the connection substitutions made for the
// upload (original connection name or parameter -> server name) and an
// opaque block of shared server resources. One per main document; saved
// with the workspace under "VEXSERVER".
class ServerParameterMgr
{
public:
  QStringList properties() const { return m_properties; }
  void setProperties(const QStringList& properties) { m_properties = properties; }
  QString publicationServer() const { return m_publicationServer; }
  void setPublicationServer(const QString& text) { m_publicationServer = text; }
  QString publicationRepository() const { return m_publicationRepository; }
  void setPublicationRepository(const QString& text) { m_publicationRepository = text; }
  QString dvApiName() const { return m_dvApiName; }
  void setDvApiName(const QString& text) { m_dvApiName = text; }
  QString dvNamespace() const { return m_dvNamespace; }
  void setDvNamespace(const QString& text) { m_dvNamespace = text; }
  QString dvVersion() const { return m_dvVersion; }
  void setDvVersion(const QString& text) { m_dvVersion = text; }
  QHash<QString, QString> substitutions() const { return m_substitutions; }
  void setSubstitutions(const QHash<QString, QString>& map) { m_substitutions = map; }
  // Empty when none.
  QByteArray sharedResources;

  bool isEmpty() const;
  void clear();

private:
  QStringList m_properties;
  QString m_publicationServer;
  QString m_publicationRepository;
  QString m_dvApiName;
  QString m_dvNamespace;
  QString m_dvVersion;
  QHash<QString, QString> m_substitutions;
};
