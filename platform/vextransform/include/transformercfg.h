#pragma once
// One version of one transformer definition of the catalogue.

#include "ui/param/def/form.h"
#include "ui/param/model/annotation.h"
#include "vxw/attributedef.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}
namespace vex::v1_1 {
class ISession;
}
namespace ui::xform::def {
struct VxtFile;
struct VxtVersion;
} // namespace ui::xform::def

class TransformerCfg
{
public:
  struct PortDefinition
  {
    QString name;
    bool dynamic = false;
    bool rejected = false;
    bool operator==(const PortDefinition& o) const
    {
      return name == o.name && dynamic == o.dynamic && rejected == o.rejected;
    }
  };

  // A port of an older version and the ports it became in this version.
  struct PortMapping
  {
    QString from;
    QStringList to;
    bool output = false;
    bool operator==(const PortMapping& o) const { return from == o.from && to == o.to && output == o.output; }
  };

  // What the tool tip of an instance changes: preset values, parameters
  // left out and an extra text.
  struct ToolTipAdjustments
  {
    QHash<QString, QString> presetValues;
    QStringList dropNames;
    QString extraText;
  };

  // One parameter as its GUI line declares it.
  struct ParameterInfo
  {
    QString name;
    QString type; // GUI type keyword ("TEXT", "CHOICE", ...)
    bool optional = false;
    QString guiLine;
  };

  TransformerCfg();
  TransformerCfg(const TransformerCfg& other);
  TransformerCfg& operator=(const TransformerCfg& other);
  virtual ~TransformerCfg();

  // Builds one version from a definition file's JSON ("versions" entry
  // `version` of `definition`); false with a message when it is malformed.
  static bool fromJson(const QJsonObject& definition, const QJsonObject& version, const QString& filePath,
                       TransformerCfg& out, QString& message);
  // Builds one linked custom transformer version (kind 3) from a ".vxt" container.
  static void fromVxt(const ui::xform::def::VxtFile& file, const ui::xform::def::VxtVersion& version,
                      const QString& filePath, TransformerCfg& out);

  // --- identity
  virtual QString name() const;
  virtual QString displayName() const;
  int version() const;
  // 0 and 1 native, 2 embedded custom, 3 linked custom, 4 other.
  int kind() const;
  bool isCustom() const;
  QString getIdentifier() const;
  void setIdentifier(const QString& identifier);
  QString guid() const;
  bool fromExchange() const;
  QString packageName() const;
  QString filePath() const;
  int lastEditBuild() const;
  int minimumBuild() const;

  // --- catalogue facts
  QStringList aliases() const;
  QStringList categories() const;
  bool dependenciesMet() const;
  bool availableInGallery() const;
  bool mayBeDeleted() const;
  virtual QStringList descriptionLines() const;
  QList<QPair<QString, QString>> helpKeywordEntries() const;
  bool isJunction() const;
  bool deprecated() const;
  QStringList flags() const;

  // --- upgrades
  QString upgradeTransformerName() const;
  QString upgradeNotice() const;
  // This version's own change-log lines.
  QStringList changeLog() const;
  // The change-log lines of the catalogue's versions of `name` after
  // fromVersion up to toVersion (oldest first).
  QStringList transformerChangeLog(const QString& name, int fromVersion, const QString& toName,
                                   int toVersion) const;
  // This version's change log as an HTML list ("" when there is none).
  static QString transformerChangeLog(const TransformerCfg* definition);
  // The explicit mappings from `fromVersion` to this version.
  QList<PortMapping> portMappings(int fromVersion) const;
  // The mappings of this version's ports onto the transformer that
  // replaces this one (upgradeTransformerName).
  QList<PortMapping> replacementMappings() const;
  // Old input tag -> new input tag.
  QList<QPair<QString, QString>> getInputTagAliases() const;
  virtual bool needsUpgradeOnEdit() const;
  // A new owned definition of the catalogue's newest version; null when
  // this one is the newest or the name is unknown.
  virtual TransformerCfg* upgradeTarget() const;
  virtual void prepareUpgradeTarget(TransformerCfg* target) const;
  virtual void beforeDetailsApply();
  virtual void afterDetailsApply();
  // Copies the values of the parameters both versions have.
  virtual void upgradeFrom(const TransformerCfg& old);
  virtual bool needsPreparation() const;
  virtual void prepare();
  uint8_t definitionReplaced = 0;
  bool pendingUpgrade = false;

  // --- ports (dynamic ports expand into their instances, see the .cpp)
  QList<PortDefinition> inputPorts() const;
  QList<PortDefinition> outputPorts() const;
  // The ports as the definition declares them, without expansion.
  QList<PortDefinition> declaredInputPorts() const;
  QList<PortDefinition> declaredOutputPorts() const;
  bool hasDynamicInput() const;
  bool hasDynamicOutput() const;
  QHash<QString, QList<vxw::AttributeDef>> getInputAttributes() const;
  void setInputAttributes(const QHash<QString, QList<vxw::AttributeDef>>& attributes);
  // Instance ports of the dynamic ports (names kept in the given order).
  void registerOutputPorts(const QStringList& names);
  void registerInputPorts(const QStringList& names);

  // --- parameters (from the GUI lines; values start at their defaults)
  QStringList getParameterNames() const;
  // valueForm 0 stored, 2 resolved ("$(NAME)" replaced by this definition's values).
  QString parameterValue(const QString& name, int valueForm = 0) const;
  QString parameterValue(const QString& name, bool resolved) const;
  void setParameterValue(const QString& name, const QString& value, bool notify = true);
  bool hasParameter(const QString& name) const;
  QString defaultValue(const QString& name) const;
  QList<ParameterInfo> parameterInfos() const;
  QStringList guiLines() const;
  QHash<QString, ui::param::model::Annotation> getParameterAnnotations() const;
  void setParameterAnnotation(const QString& name, const ui::param::model::Annotation& annotation);
  // The definition form of the GUI lines, walked in form order.
  const ui::param::def::Form& form() const;
  QStringList parametersWithMissingAttributeReferences(const QList<vxw::AttributeDef>& available) const;
  // Every non-optional parameter that takes a value has one.
  bool validateParameters(QString& message) const;
  QStringList toolTipLines() const;
  ToolTipAdjustments toolTipAdjustments() const;

  // --- forms
  // A new form built from the definition's GUI lines with its current
  // values; null when the definition is null.
  static ui::param::model::Form* getQuery(const ui::param::def::IUIContext* context,
                                          const TransformerCfg* definition);
  static bool isEditSupported(const TransformerCfg* definition);
  static bool isSlowLoadTransformer(const TransformerCfg* definition);
  static bool isNonQueryViewTransformer(const TransformerCfg* definition);
  static bool hasEmptyCustomEditor(const TransformerCfg* definition);

  // --- environment
  QString pythonRequirement() const;
  QString pythonValue() const;
  QString ombrelmapValue() const;

  // --- copies and counterparts
  // A deep clone the caller owns.
  virtual TransformerCfg* copy() const;
  // Removes this definition (every version of its name) from the catalogue
  // and, for a custom or deletable definition, its file.
  void deleteDefinition();
  virtual TransformerCfg* linkedCounterpart() const;
  virtual int counterpartState() const;
  virtual bool canBeEmbedded() const;
  QString instanceKey() const;
  // The model's workspace text of a linked custom transformer version.
  virtual QString subDocumentString() const;

  // --- data views
  bool supportsOpenFolder() const;
  int dataViewKind() const; // 0 none, 1 source, 2 written, 3 data
  std::optional<QString> featureTypeFolder(const QString& featureType) const;
  QHash<QString, QString> datasetDescription() const;
  std::optional<int> featureTypeViewKind(const QString& featureType) const;
  QHash<QString, QString> viewDescription() const;

  // --- optional queries
  std::optional<int> queryParameter(const QString& encodedName, int argument, bool flag,
                                    vex::v1_1::ISession* session) const;
  std::optional<std::array<QString, 3>> getConnectionParameters() const;

  // --- setters for definitions built in code (custom transformers of the model)
  void setName(const QString& name);
  void setDisplayName(const QString& name);
  void setVersion(int version);
  void setKind(int kind);
  void setFilePath(const QString& path);
  void setCategories(const QStringList& categories);
  void setDescriptionLines(const QStringList& lines);
  void setInputPorts(const QList<PortDefinition>& ports);
  void setOutputPorts(const QList<PortDefinition>& ports);
  // Replaces the parameters; values start at the lines' defaults.
  void setGuiLines(const QStringList& lines);
  void setFromExchange(bool fromExchange);
  void setMayBeDeleted(bool mayBeDeleted);

private:
  // How a dynamic port becomes instance ports: from the blank-separated
  // entries of a parameter's value, or from the registered names; with
  // `instancesOnly` the declared port itself is not a port of the node;
  // `condition` holds parameter values that must match for instances.
  struct DynamicRule
  {
    QString fromParameter;
    bool instancesOnly = false;
    QHash<QString, QString> condition;
  };
  QList<PortDefinition> expand(const QList<PortDefinition>& declared, const QList<DynamicRule>& rules,
                               const QStringList& registered) const;
  void parseGuiLines();

  // What every instance of one catalogue version has in common, read once
  // with the catalogue: the copies the transformers of a workspace hold
  // share it, and only a copy whose definition is changed (a definition
  // built in code, a new set of GUI lines) gets its own.
  struct Definition;
  QSharedDataPointer<Definition> m_def;
  // What an instance changes: its parameter values (they start as the
  // definition's defaults and share them until one is set), its annotations,
  // the instance ports of its dynamic ports, its input attributes and its
  // identifier.
  QString m_identifier;
  QStringList m_registeredInputs;
  QStringList m_registeredOutputs;
  QHash<QString, QList<vxw::AttributeDef>> m_inputAttributes;
  QHash<QString, QString> m_values;
  QHash<QString, ui::param::model::Annotation> m_annotations;
};
