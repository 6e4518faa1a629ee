#pragma once
// Custom transformer definitions as the transformer design program edits
// them: value records copied whole and compared member by member, their
// JSON form ".vxtj" and the reading of the older ".vxt" container into
// them. The catalogue reads the same records to offer a ".vxtj" definition
// for insertion.

#include "ui/param/def/form.h"
#include "ui/param/def/parameter.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace ui::core {
class JSONStreamer;
}
namespace ui::param::def {
class IUIContext;
}

namespace ui::xform::def {

// The ".vxtj" form this library reads and writes.
inline constexpr int kVxtjFormVersion = 2;

struct DecorationInfo
{
  QString name;
  bool left = true;
  bool operator==(const DecorationInfo& o) const { return name == o.name && left == o.left; }
  bool operator!=(const DecorationInfo& o) const { return !(*this == o); }
};

struct BasePort
{
  QString name;
  std::optional<QString> displayName;
  std::optional<QString> description;

  virtual ~BasePort() = default;
  virtual QString templateIdentifier() const { return {}; }
  virtual bool isInput() const = 0;
  // The display name when present, else the name.
  virtual QString displayText() const { return displayName && !displayName->isEmpty() ? *displayName : name; }

protected:
  BasePort() = default;
  BasePort(const BasePort&) = default;
  BasePort& operator=(const BasePort&) = default;
  bool baseEquals(const BasePort& o) const
  {
    return name == o.name && displayName == o.displayName && description == o.description;
  }
};

struct InputPort : BasePort
{
  std::optional<QString> executionTemplateId;
  std::optional<QString> condition;

  InputPort() = default;
  explicit InputPort(const QString& portName) { name = portName; }
  QString templateIdentifier() const override { return executionTemplateId.value_or(QString()); }
  bool isInput() const override { return true; }
  bool operator==(const InputPort& o) const
  {
    return baseEquals(o) && executionTemplateId == o.executionTemplateId && condition == o.condition;
  }
  bool operator!=(const InputPort& o) const { return !(*this == o); }
};

struct OutputPort : BasePort
{
  struct Attribute
  {
    QString name;
    QString type;
    bool operator==(const Attribute& o) const { return name == o.name && type == o.type; }
    bool operator!=(const Attribute& o) const { return !(*this == o); }
  };
  struct Preserve
  {
    QStringList inputs;
    bool preserve = true;
    QString prefix;
    bool operator==(const Preserve& o) const
    {
      return inputs == o.inputs && preserve == o.preserve && prefix == o.prefix;
    }
  };
  struct PreserveGeometry
  {
    QStringList inputs;
    bool preserve = true;
    bool operator==(const PreserveGeometry& o) const { return inputs == o.inputs && preserve == o.preserve; }
  };

  QList<Attribute> attributesAdded;
  QList<Preserve> preservedAttributes;
  QStringList geometryAdded;
  QList<PreserveGeometry> preservedGeometry;

  OutputPort() = default;
  explicit OutputPort(const QString& portName) { name = portName; }
  bool isInput() const override { return false; }
  bool operator==(const OutputPort& o) const
  {
    return baseEquals(o) && attributesAdded == o.attributesAdded &&
           preservedAttributes == o.preservedAttributes && geometryAdded == o.geometryAdded &&
           preservedGeometry == o.preservedGeometry;
  }
  bool operator!=(const OutputPort& o) const { return !(*this == o); }
};

enum class PortDirection : int32_t
{
  In = 0,
  Out = 1
};

struct ReplacedBy
{
  QString transformerName;
  std::optional<int> version;
  bool operator==(const ReplacedBy& o) const
  {
    return transformerName == o.transformerName && version == o.version;
  }
  bool operator!=(const ReplacedBy& o) const { return !(*this == o); }
};

// A port of the older version (currentPort) and the port of this version
// it becomes (newPort).
struct PortMapping
{
  QString currentPort;
  QString newPort;
  std::optional<PortDirection> direction;
  bool operator==(const PortMapping& o) const
  {
    return currentPort == o.currentPort && newPort == o.newPort && direction == o.direction;
  }
  bool operator!=(const PortMapping& o) const { return !(*this == o); }
};

struct UpgradeData
{
  std::optional<ReplacedBy> replacedBy;
  QList<PortMapping> portMappings;
  QStringList further;
  bool isEmpty() const { return !replacedBy && portMappings.isEmpty() && further.isEmpty(); }
  bool operator==(const UpgradeData& o) const
  {
    return replacedBy == o.replacedBy && portMappings == o.portMappings && further == o.further;
  }
  bool operator!=(const UpgradeData& o) const { return !(*this == o); }
};

struct TransformerVersion
{
  int32_t number = 0;
  QStringList developerComments;
  QStringList whatChanged;
  QStringList executionLines;
  std::optional<int32_t> featureHoldingIndex; // 0 None, 1 Grouped, 2 All
  ui::param::def::Form parameters;
  std::optional<QString> upgradeWarning;
  QList<InputPort> inputPorts;
  QList<OutputPort> outputPorts;
  std::optional<UpgradeData> upgrade;

  bool operator==(const TransformerVersion& o) const
  {
    return number == o.number && developerComments == o.developerComments && whatChanged == o.whatChanged &&
           executionLines == o.executionLines && featureHoldingIndex == o.featureHoldingIndex &&
           parameters == o.parameters && upgradeWarning == o.upgradeWarning && inputPorts == o.inputPorts &&
           outputPorts == o.outputPorts && upgrade == o.upgrade;
  }
  bool operator!=(const TransformerVersion& o) const { return !(*this == o); }
};

struct Transformer
{
  QString name; // package name + "." + plain name when a package is set
  QStringList aliases;
  QStringList categories;
  QStringList comments;
  std::optional<DecorationInfo> decoration;
  QList<TransformerVersion> versions; // newest first after a save

  // The part before the last "." ("" without one), and the part after it.
  QString packageName() const;
  QString plainName() const;

  bool operator==(const Transformer& o) const
  {
    return name == o.name && aliases == o.aliases && categories == o.categories && comments == o.comments &&
           decoration == o.decoration && versions == o.versions;
  }
  bool operator!=(const Transformer& o) const { return !(*this == o); }
};

// Reads ".vxtj" bytes into `out`. Problems are appended to `errors` (empty
// means success); what could be read is kept. Besides malformed JSON this
// refuses a newer form, versions without a number or with a number twice,
// ports of one kind sharing a name, and form 1 upgrade mappings that name
// ports the versions do not have. Form 2 keeps on a version the mapping of its
// ports onto the newest version's (on the newest version: onto the
// replacing transformer's); the mappings of form 1, from the next older
// version's ports onto the version's own, are carried over into that form.
bool toTransformer(const QByteArray& json, Transformer& out, QStringList& errors);
// The problems of a definition's content (the checks toTransformer makes
// after reading); empty when it is sound.
QStringList checkTransformer(const Transformer& transformer);

// Writes the whole definition as one ".vxtj" object; optional parts are
// left out when absent.
void toStream(const Transformer& transformer, ui::core::JSONStreamer& streamer);
// The bytes toStream writes, indented.
QByteArray toVxtjBytes(const Transformer& transformer);

// One member of an open object: the port clipboard's {"inputPorts": [...]}
// or {"outputPorts": [...]}.
void toStream(const QString& key, const QList<InputPort>& ports, ui::core::JSONStreamer& streamer);
void toStream(const QString& key, const QList<OutputPort>& ports, ui::core::JSONStreamer& streamer);
// From "inputPorts" / "outputPorts"; empty when absent. Entries that are
// not port objects with a name are skipped with a message.
QList<InputPort> toInputPorts(const QJsonObject& object, QList<QString>& errors);
QList<OutputPort> toOutputPorts(const QJsonObject& object, QList<QString>& errors);

// Reads the ".vxt" container into definitions: one transformer with its
// versions (ports from INPUT/OUTPUT, the parameter form from the GUI lines,
// the comments from DESCRIPTION).
QList<Transformer> readVXTTransformersFromFile(const QString& path, const ui::param::def::IUIContext& context,
                                               QStringList& errors, bool strict);

// The catalogue's JSON definition ("vexdef" form 1) of a ".vxtj"
// transformer: every version with its ports, GUI lines and the port
// mappings of the older versions' upgrade data on the newest version.
QJsonObject toCatalogueDefinition(const Transformer& transformer);

ui::param::def::Parameter transformerNameParameterDef();
QList<OutputPort::Attribute> createRejectedAttributesAdded();
// The type column of the output port pane: "text", "integer", "real",
// "boolean", "buffer", "list" or a type name such as "vex_char(200)".
QString outputPortAttributeTypeAsString(const OutputPort::Attribute& attribute);
// An empty text sets `fallback`.
void stringToOutputPortAttributeType(const QString& text, OutputPort::Attribute& attribute,
                                     const QString& fallback);
// "output port" -> "OutputPort".
QString changeToCamelCase(const QString& text);

} // namespace ui::xform::def
