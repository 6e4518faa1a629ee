#include "transformercfg.h"

#include <QJsonArray>

namespace {
QStringList stringList(const QJsonValue& value)
{
  QStringList out;
  for (const QJsonValue& v : value.toArray())
    out << v.toString();
  return out;
}

QList<TransformerCfg::PortDefinition> ports(const QJsonValue& value)
{
  QList<TransformerCfg::PortDefinition> out;
  for (const QJsonValue& v : value.toArray()) {
    const QJsonObject o = v.toObject();
    out.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("dynamic")).toBool(),
                o.value(QStringLiteral("rejected")).toBool()});
  }
  return out;
}

// The parameter name of a GUI line: the token after the flags and the type.
QString guiLineName(const QString& line)
{
  const QStringList tokens = line.split(QLatin1Char(' '));
  static const QStringList flags = {QStringLiteral("OPTIONAL"), QStringLiteral("NO_EDIT"),
                                    QStringLiteral("LITERAL"), QStringLiteral("PRIVATE")};
  int i = 1;
  while (i < tokens.size() && flags.contains(tokens[i]))
    ++i;
  const QString type = i < tokens.size() ? tokens[i] : QString();
  if (type == QLatin1String("MESSAGE") || type == QLatin1String("GROUP"))
    return QString();  // generated names
  return i + 1 < tokens.size() ? tokens[i + 1] : QString();
}
} // namespace

TransformerCfg::TransformerCfg() = default;
TransformerCfg::~TransformerCfg() = default;

bool TransformerCfg::fromJson(const QJsonObject& d, const QJsonObject& v, const QString& filePath,
                              TransformerCfg& out, QString& message)
{
  TransformerCfg cfg;
  cfg.m_name = d.value(QStringLiteral("name")).toString();
  if (cfg.m_name.isEmpty()) {
    message = QStringLiteral("The definition has no name");
    return false;
  }
  if (!v.value(QStringLiteral("version")).isDouble()) {
    message = QStringLiteral("A version of %1 has no version number").arg(cfg.m_name);
    return false;
  }
  cfg.m_displayName = d.value(QStringLiteral("displayName")).toString(cfg.m_name);
  cfg.m_version = v.value(QStringLiteral("version")).toInt();
  cfg.m_kind = d.value(QStringLiteral("kind")).toInt();
  cfg.m_guid = d.value(QStringLiteral("guid")).toString();
  cfg.m_fromExchange = d.value(QStringLiteral("fromExchange")).toBool();
  cfg.m_package = d.value(QStringLiteral("package")).toString();
  cfg.m_filePath = filePath;
  cfg.m_lastEditBuild = v.value(QStringLiteral("lastEditBuild")).toInt();
  cfg.m_minimumBuild = v.value(QStringLiteral("minimumBuild")).toInt(d.value(QStringLiteral("minimumBuild")).toInt());
  cfg.m_aliases = stringList(d.value(QStringLiteral("aliases")));
  cfg.m_categories = stringList(d.value(QStringLiteral("categories")));
  cfg.m_dependenciesMet = d.value(QStringLiteral("dependenciesMet")).toBool(true);
  cfg.m_visibleInGallery = d.value(QStringLiteral("visibleInGallery")).toBool(true);
  cfg.m_mayBeDeleted = d.value(QStringLiteral("mayBeDeleted")).toBool();
  cfg.m_deprecated = d.value(QStringLiteral("deprecated")).toBool();
  cfg.m_upgradeName = d.value(QStringLiteral("upgradeName")).toString();
  cfg.m_upgradeNotice = v.value(QStringLiteral("upgradeNotice")).toString();
  cfg.m_description = stringList(d.value(QStringLiteral("description")));
  cfg.m_flags = stringList(d.value(QStringLiteral("flags")));
  cfg.m_python = d.value(QStringLiteral("python")).toString();
  cfg.m_ombrelmap = d.value(QStringLiteral("ombrelmap")).toString();
  cfg.m_inputs = ports(v.value(QStringLiteral("inputs")));
  cfg.m_outputs = ports(v.value(QStringLiteral("outputs")));
  cfg.m_guiLines = stringList(v.value(QStringLiteral("parameters")));
  for (const QString& line : std::as_const(cfg.m_guiLines)) {
    if (line.startsWith(QLatin1String("GUI "))) {
      const QString name = guiLineName(line);
      if (!name.isEmpty() && !cfg.m_parameterNames.contains(name))
        cfg.m_parameterNames << name;
    } else if (line.startsWith(QLatin1String("DEFAULT_VALUE ")) || line.startsWith(QLatin1String("DEFAULT_MACRO "))) {
      const QString rest = line.section(QLatin1Char(' '), 1);
      const QString name = rest.section(QLatin1Char(' '), 0, 0);
      cfg.m_values.insert(name, rest.section(QLatin1Char(' '), 1));
    }
  }
  out = cfg;
  return true;
}

QString TransformerCfg::name() const { return m_name; }
QString TransformerCfg::displayName() const { return m_displayName.isEmpty() ? m_name : m_displayName; }
int TransformerCfg::version() const { return m_version; }
int TransformerCfg::kind() const { return m_kind; }
bool TransformerCfg::isCustom() const { return m_kind == 2 || m_kind == 3; }
QString TransformerCfg::guid() const { return m_guid; }
bool TransformerCfg::fromExchange() const { return m_fromExchange; }
QString TransformerCfg::packageName() const { return m_package; }
QString TransformerCfg::filePath() const { return m_filePath; }
int TransformerCfg::lastEditBuild() const { return m_lastEditBuild; }
int TransformerCfg::minimumBuild() const { return m_minimumBuild; }
QStringList TransformerCfg::aliases() const { return m_aliases; }
QStringList TransformerCfg::categories() const { return m_categories; }
bool TransformerCfg::dependenciesMet() const { return m_dependenciesMet; }
bool TransformerCfg::availableInGallery() const
{
  return m_visibleInGallery && !m_flags.contains(QStringLiteral("hidden"));
}
bool TransformerCfg::mayBeDeleted() const { return m_mayBeDeleted; }
QStringList TransformerCfg::descriptionLines() const { return m_description; }
bool TransformerCfg::isJunction() const { return m_flags.contains(QStringLiteral("junction")); }
bool TransformerCfg::deprecated() const { return m_deprecated; }
QString TransformerCfg::upgradeTransformerName() const { return m_upgradeName; }
QString TransformerCfg::upgradeNotice() const { return m_upgradeNotice; }
QStringList TransformerCfg::flags() const { return m_flags; }
QList<TransformerCfg::PortDefinition> TransformerCfg::inputPorts() const { return m_inputs; }
QList<TransformerCfg::PortDefinition> TransformerCfg::outputPorts() const { return m_outputs; }
QStringList TransformerCfg::getParameterNames() const { return m_parameterNames; }
QString TransformerCfg::parameterValue(const QString& name, int) const { return m_values.value(name); }
void TransformerCfg::setParameterValue(const QString& name, const QString& value, bool) { m_values.insert(name, value); }
QStringList TransformerCfg::guiLines() const { return m_guiLines; }
QString TransformerCfg::pythonRequirement() const { return m_python; }
QString TransformerCfg::ombrelmapValue() const { return m_ombrelmap; }
TransformerCfg* TransformerCfg::copy() const { return new TransformerCfg(*this); }
