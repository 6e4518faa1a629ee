/*
 * Holds one version of a transformer in two layers: the facts in a reference-counted Definition,
 * and the values, annotations, registered ports and input attributes of the single object. A
 * loader, fromJson() or fromVxt(), fills the definition and then runs parseGuiLines(), which
 * derives parameters, defaults and the definition form from the GUI lines and resets the values to
 * those defaults. The current values then decide which ports expand() lists, what
 * validateParameters() misses and what a form from getQuery() shows. For an upgrade, a copy of the
 * newest catalogue definition takes over the old object's values.
 */
#include "transformercfg.h"

#include "transformermgr.h"

#include "qvexlog/qvexlogmanager.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/form.h"
#include "ui/xform/def/vxtfile.h"
#include "vexuicore/text.h"

#include <QFile>
#include <QJsonArray>
#include <QRegularExpression>

namespace {
// Anything but an array gives an empty list. Elements that are not strings are kept as empty
// strings, so the positions stay as they were.
QStringList stringList(const QJsonValue& value)
{
  QStringList out;
  for (const QJsonValue& v : value.toArray())
    out << v.toString();
  return out;
}

// Goes through QVariant so that numbers and booleans become text as well: true is stored as "true"
// and 5 as "5". Rule conditions need this, because expand() compares them with parameter values,
// which are text.
QHash<QString, QString> stringHash(const QJsonValue& value)
{
  QHash<QString, QString> out;
  const QJsonObject o = value.toObject();
  for (auto it = o.begin(); it != o.end(); ++it)
    out.insert(it.key(), it.value().toVariant().toString());
  return out;
}

// The GUI types that hold no value of their own.
bool isValueless(const QString& type)
{
  // parseGuiLines() creates no value for these types on its own, and validateParameters() never
  // reports them as missing. A type added here is therefore exempt from both.
  static const QStringList types = {QStringLiteral("MESSAGE"),
                                    QStringLiteral("NAMEDMESSAGE"),
                                    QStringLiteral("GROUP"),
                                    QStringLiteral("NAMEDGROUP"),
                                    QStringLiteral("DISCLOSUREGROUP"),
                                    QStringLiteral("ACTIVEGROUP"),
                                    QStringLiteral("ACTIVEDISCLOSUREGROUP")};
  return types.contains(type);
}

// Name, type and flags of a "GUI ..." line, read by the GUI-line parser;
// MESSAGE and GROUP lines get generated names as the forms give them.
bool parseGuiLine(const QString& line, TransformerCfg::ParameterInfo& info, int& generated)
{
  const ui::param::def::guitype::Type type = ui::param::def::guitype::Type::fromGuiLine(line);
  if (!type.isValid())
    return false;
  info.type = type.getType();
  info.optional = type.isOptional();
  info.name = type.getName();
  // Both kinds share one counter, so an unnamed MESSAGE followed by an unnamed GROUP gives
  // __MESSAGE_1 and __GROUP_2. The numbers depend on the order of the lines. Names that begin with
  // "__" are also skipped by validateParameters().
  if (info.name.isEmpty() && info.type == QLatin1String("MESSAGE"))
    info.name = QStringLiteral("__MESSAGE_%1").arg(++generated);
  else if (info.name.isEmpty() && info.type == QLatin1String("GROUP"))
    info.name = QStringLiteral("__GROUP_%1").arg(++generated);
  info.guiLine = line;
  // A line of another type without a name has no key to store a value under, so the caller drops
  // it.
  return !info.name.isEmpty();
}

// Appends exactly one port for each array element, even for one that is not an object. ruleList()
// does the same, which is what keeps the index of a port and of its rule equal.
QList<TransformerCfg::PortDefinition> portList(const QJsonValue& value)
{
  QList<TransformerCfg::PortDefinition> out;
  for (const QJsonValue& v : value.toArray()) {
    const QJsonObject o = v.toObject();
    out.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("dynamic")).toBool(),
                o.value(QStringLiteral("rejected")).toBool()});
  }
  return out;
}

// Reads the rules out of the same array that portList() reads the ports from. Static ports get a
// rule too, so no element may be skipped here.
template <typename Rule>
QList<Rule> ruleList(const QJsonValue& value)
{
  QList<Rule> out;
  for (const QJsonValue& v : value.toArray()) {
    const QJsonObject o = v.toObject();
    Rule rule;
    rule.fromParameter = o.value(QStringLiteral("fromParameter")).toString();
    // A rule with a source parameter implies instancesOnly, whatever the JSON says: expand() then
    // lists the decoded names but not the declared port itself.
    rule.instancesOnly = o.value(QStringLiteral("instancesOnly")).toBool() || !rule.fromParameter.isEmpty();
    rule.condition = stringHash(o.value(QStringLiteral("when")));
    out.append(rule);
  }
  return out;
}

// Keys that are absent become empty strings. The order of the braces must follow the field order
// of AttributeDef: name, type, format name, format type.
QList<vxw::AttributeDef> attributeList(const QJsonValue& value)
{
  QList<vxw::AttributeDef> out;
  for (const QJsonValue& v : value.toArray()) {
    const QJsonObject o = v.toObject();
    out.append({o.value(QStringLiteral("name")).toString(), o.value(QStringLiteral("type")).toString(),
                o.value(QStringLiteral("formatName")).toString(),
                o.value(QStringLiteral("formatType")).toString()});
  }
  return out;
}

// Each element is expected to be a two-element array. A shorter one is still kept, with an empty
// string for the part it lacks, since QJsonArray::at() returns an undefined value past the end.
QList<QPair<QString, QString>> pairList(const QJsonValue& value)
{
  QList<QPair<QString, QString>> out;
  for (const QJsonValue& v : value.toArray()) {
    const QJsonArray pair = v.toArray();
    out.append({pair.at(0).toString(), pair.at(1).toString()});
  }
  return out;
}

// Trims each part and drops the blank ones: " a, ,b" gives "a" and "b".
QStringList commaList(const QString& text)
{
  QStringList out;
  for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
    if (!part.trimmed().isEmpty())
      out << part.trimmed();
  return out;
}
} // namespace

// The facts of one version, kept apart from the values so that copies of a TransformerCfg can
// refer to the same block. It is complete only in this source file; users of the class reach it
// through the accessors.
struct TransformerCfg::Definition : QSharedData
{
  QString m_name;
  QString m_displayName;
  int m_version = 0;
  // fromVxt() sets 3. Kinds 2 and 3 count as custom in isCustom(), and only kind 3 can be
  // embedded.
  int m_kind = 0;
  QString m_guid;
  bool m_fromExchange = false;
  QString m_package;
  QString m_filePath;
  int m_lastEditBuild = 0;
  int m_minimumBuild = 0;
  QStringList m_aliases;
  QStringList m_categories;
  bool m_dependenciesMet = true;
  bool m_visibleInGallery = true;
  // Lets deleteDefinition() remove the file on disk even when the kind is not a custom one.
  bool m_mayBeDeleted = false;
  bool m_deprecated = false;
  QString m_upgradeName;
  QString m_upgradeNotice;
  QStringList m_changeLog;
  QStringList m_description;
  QList<QPair<QString, QString>> m_helpKeywords;
  // Free-form markers tested by exact, case-sensitive text, such as "hidden", "junction",
  // "editSupported", "slowLoad" and "nonQueryView".
  QStringList m_flags;
  QString m_python;
  QString m_ombrelmap;
  // 0 means no data view: datasetDescription() and viewDescription() are then empty and
  // featureTypeViewKind() has no value.
  int m_viewKind = 0;
  bool m_supportsOpenFolder = false;
  QList<PortDefinition> m_inputs;
  QList<PortDefinition> m_outputs;
  QList<DynamicRule> m_inputRules;  // parallel to m_inputs
  QList<DynamicRule> m_outputRules; // parallel to m_outputs
  QList<QPair<QString, QString>> m_inputTagAliases;
  QList<QPair<int, PortMapping>> m_portMappings; // (fromVersion, mapping)
  QList<PortMapping> m_replacementMappings;      // onto the replacing transformer
  // The source of m_parameters, m_defaults and m_definitionForm. After a change here
  // parseGuiLines() has to run, or those three describe the old lines.
  QStringList m_guiLines;
  QList<ParameterInfo> m_parameters;
  // Holds the default of every parsed default line, including names that have no GUI line.
  QHash<QString, QString> m_defaults;
  // Built from the GUI lines when they are set (immutable).
  std::shared_ptr<const ui::param::def::Form> m_definitionForm;
  QStringList m_toolTip;
  ToolTipAdjustments m_toolTipAdjustments;
  // Filled by fromVxt() only, from the workspace bytes read as UTF-8.
  QString m_subDocument;
};

// The definition is allocated at once, so the accessors can use m_def without a null check.
TransformerCfg::TransformerCfg() : m_def(new Definition) {}
// The copy operations and the destructor are defaulted here because the shared pointer needs the
// complete Definition to copy or release it.
TransformerCfg::TransformerCfg(const TransformerCfg& other) = default;
TransformerCfg& TransformerCfg::operator=(const TransformerCfg& other) = default;
TransformerCfg::~TransformerCfg() = default;

// Reads the facts common to all versions from d and those of a single version from v. All checks
// come before the first write, so on failure out is untouched, message says why and false is
// returned. On success message is left as it was. Port mappings and input attributes are added to
// what out holds, so pass a newly constructed object.
bool TransformerCfg::fromJson(const QJsonObject& d, const QJsonObject& v, const QString& filePath,
                              TransformerCfg& out, QString& message)
{
  const QString name = d.value(QStringLiteral("name")).toString();
  if (name.isEmpty()) {
    message = QStringLiteral("The definition has no name");
    return false;
  }
  // A version written as text, such as "3", is refused here; toInt() below would silently turn it
  // into 0.
  if (!v.value(QStringLiteral("version")).isDouble()) {
    message = QStringLiteral("A version of %1 has no version number").arg(name);
    return false;
  }
  // A missing key is accepted and reads as an empty list. Only a value of another type is an
  // error, since the list helpers would otherwise turn it into an empty list without notice.
  for (const char* key : {"inputs", "outputs", "parameters"}) {
    const QJsonValue value = v.value(QLatin1String(key));
    if (!value.isUndefined() && !value.isArray()) {
      message = QStringLiteral("Version %1 of %2: \"%3\" is not a list")
                    .arg(v.value(QStringLiteral("version")).toInt())
                    .arg(name, QLatin1String(key));
      return false;
    }
  }
  TransformerCfg& cfg = out;
  Definition& def = *cfg.m_def;
  def.m_name = name;
  // The fallback applies only if the key is missing or not a string. An empty string gets through
  // and is handled by displayName().
  def.m_displayName = d.value(QStringLiteral("displayName")).toString(name);
  cfg.m_identifier = d.value(QStringLiteral("identity")).toString();
  def.m_version = v.value(QStringLiteral("version")).toInt();
  def.m_kind = d.value(QStringLiteral("kind")).toInt();
  def.m_guid = d.value(QStringLiteral("guid")).toString();
  def.m_fromExchange = d.value(QStringLiteral("fromExchange")).toBool();
  def.m_package = d.value(QStringLiteral("package")).toString();
  def.m_filePath = filePath;
  def.m_lastEditBuild = v.value(QStringLiteral("lastEditBuild")).toInt();
  // The version's own minimum build takes precedence over the one given for the whole transformer;
  // with neither it is 0.
  def.m_minimumBuild =
      v.value(QStringLiteral("minimumBuild")).toInt(d.value(QStringLiteral("minimumBuild")).toInt());
  def.m_aliases = stringList(d.value(QStringLiteral("aliases")));
  def.m_categories = stringList(d.value(QStringLiteral("categories")));
  // This flag and the next count as true when absent, so a definition has to turn them off
  // explicitly.
  def.m_dependenciesMet = d.value(QStringLiteral("dependenciesMet")).toBool(true);
  def.m_visibleInGallery = d.value(QStringLiteral("visibleInGallery")).toBool(true);
  def.m_mayBeDeleted = d.value(QStringLiteral("mayBeDeleted")).toBool();
  def.m_deprecated = d.value(QStringLiteral("deprecated")).toBool();
  def.m_upgradeName = d.value(QStringLiteral("upgradeName")).toString();
  def.m_upgradeNotice = v.value(QStringLiteral("upgradeNotice")).toString();
  def.m_changeLog = stringList(v.value(QStringLiteral("changeLog")));
  def.m_description = stringList(d.value(QStringLiteral("description")));
  def.m_helpKeywords = pairList(d.value(QStringLiteral("helpKeywords")));
  def.m_flags = stringList(d.value(QStringLiteral("flags")));
  def.m_python = d.value(QStringLiteral("python")).toString();
  def.m_ombrelmap = d.value(QStringLiteral("ombrelmap")).toString();
  def.m_viewKind = d.value(QStringLiteral("viewKind")).toInt();
  def.m_supportsOpenFolder = d.value(QStringLiteral("supportsOpenFolder")).toBool();
  def.m_inputs = portList(v.value(QStringLiteral("inputs")));
  def.m_outputs = portList(v.value(QStringLiteral("outputs")));
  // Must read the same two arrays as the port lists above: expand() finds the rule of a port by
  // its index.
  def.m_inputRules = ruleList<DynamicRule>(v.value(QStringLiteral("inputs")));
  def.m_outputRules = ruleList<DynamicRule>(v.value(QStringLiteral("outputs")));
  const QJsonObject attributes = v.value(QStringLiteral("inputAttributes")).toObject();
  for (auto it = attributes.begin(); it != attributes.end(); ++it)
    cfg.m_inputAttributes.insert(it.key(), attributeList(it.value()));
  def.m_inputTagAliases = pairList(v.value(QStringLiteral("inputTagAliases")));
  for (const QJsonValue& m : v.value(QStringLiteral("portMappings")).toArray()) {
    const QJsonObject o = m.toObject();
    def.m_portMappings.append(
        {o.value(QStringLiteral("fromVersion")).toInt(),
         {o.value(QStringLiteral("from")).toString(), stringList(o.value(QStringLiteral("to"))),
          o.value(QStringLiteral("output")).toBool()}});
  }
  for (const QJsonValue& m : v.value(QStringLiteral("replacementMappings")).toArray()) {
    const QJsonObject o = m.toObject();
    def.m_replacementMappings.append({o.value(QStringLiteral("from")).toString(),
                                      stringList(o.value(QStringLiteral("to"))),
                                      o.value(QStringLiteral("output")).toBool()});
  }
  def.m_toolTip = stringList(v.value(QStringLiteral("toolTip")));
  const QJsonObject adjust = v.value(QStringLiteral("toolTipAdjustments")).toObject();
  def.m_toolTipAdjustments.presetValues = stringHash(adjust.value(QStringLiteral("presetValues")));
  def.m_toolTipAdjustments.dropNames = stringList(adjust.value(QStringLiteral("dropNames")));
  def.m_toolTipAdjustments.extraText = adjust.value(QStringLiteral("extraText")).toString();
  def.m_guiLines = stringList(v.value(QStringLiteral("parameters")));
  // Needs the lines stored just before. It also fills the values of cfg, replacing whatever they
  // were.
  cfg.parseGuiLines();
  return true;
}

// Fills cfg from one version of a parsed VXT file. There is no failure result: absent headers
// leave empty texts, empty lists or 0. Facts that have no source in the file, such as the
// identifier and the flags, keep the value they had in cfg.
void TransformerCfg::fromVxt(const ui::xform::def::VxtFile& file, const ui::xform::def::VxtVersion& version,
                             const QString& filePath, TransformerCfg& cfg)
{
  Definition& def = *cfg.m_def;
  const auto header = [&file](const char* key) { return file.header.value(QLatin1String(key)); };
  def.m_name = file.name;
  // An empty title falls back to the name, so a display name is present whenever the file has a
  // name.
  def.m_displayName = header("TITLE").isEmpty() ? file.name : header("TITLE");
  def.m_version = version.number;
  def.m_kind = 3;
  def.m_package = header("PACKAGE");
  def.m_filePath = filePath;
  // toInt() gives 0 for a header that is absent or is not a number.
  def.m_lastEditBuild = header("LAST_SAVE_BUILD").toInt();
  def.m_aliases = commaList(header("ALIASES"));
  def.m_categories = commaList(header("CATEGORY"));
  def.m_mayBeDeleted = true;
  def.m_description = header("DESCRIPTION").isEmpty() ? QStringList() : QStringList{header("DESCRIPTION")};
  def.m_python = header("PYTHON_COMPATIBILITY");
  // The version text becomes one change log entry, however many lines it has. An empty text gives
  // an empty log instead of one blank entry.
  def.m_changeLog = version.text.isEmpty() ? QStringList() : QStringList{version.text};
  // The ports are appended below, so old ones have to go first.
  def.m_inputs.clear();
  def.m_outputs.clear();
  for (const QString& input : version.inputs)
    def.m_inputs.append({input, false, false});
  for (const QString& output : version.outputs)
    def.m_outputs.append({output, false, false});
  // One default rule for each port keeps the lists parallel. The ports are all static, so expand()
  // never looks at these rules as long as the ports stay so.
  def.m_inputRules = QList<DynamicRule>(def.m_inputs.size());
  def.m_outputRules = QList<DynamicRule>(def.m_outputs.size());
  def.m_guiLines = version.parameterLines;
  def.m_subDocument = QString::fromUtf8(version.workspace);
  cfg.parseGuiLines();
}

// Rebuilds everything that depends on the GUI lines. It discards the current values and starts
// again from the defaults, so values have to be set after this call and not before it.
void TransformerCfg::parseGuiLines()
{
  Definition& def = *m_def;
  def.m_parameters.clear();
  def.m_defaults.clear();
  m_values.clear();
  // Starting from 0 on each run gives the same lines the same generated names again.
  int generated = 0;
  for (const QString& line : std::as_const(def.m_guiLines)) {
    // Lines without the "GUI " prefix are tried as default lines; those that do not parse are
    // ignored. Defaults may stand before or after their GUI line, because the two are only joined
    // after the loop.
    if (line.startsWith(QLatin1String("GUI "))) {
      ParameterInfo info;
      if (!parseGuiLine(line, info, generated))
        continue;
      // A name is defined once: a later GUI line for it is ignored, as the forms do.
      const bool known = std::any_of(def.m_parameters.begin(), def.m_parameters.end(),
                                     [&info](const ParameterInfo& p) { return p.name == info.name; });
      if (!known)
        def.m_parameters.append(info);
    } else {
      ui::param::def::guitype::DefaultLine defaultLine;
      if (ui::param::def::guitype::DefaultLine::parse(line, defaultLine))
        def.m_defaults.insert(defaultLine.name, defaultLine.value); // the last one wins
    }
  }
  // Built here, not on first use: the catalogue's definitions are read from
  // worker threads too and must not change after loading.
  def.m_definitionForm = std::make_shared<const ui::param::def::Form>(
      ui::param::model::Form::definitionFromLines(def.m_guiLines));
  // A parameter without a default line still gets an entry, with an empty value. hasParameter()
  // and upgradeFrom() depend on the entry being there.
  for (const ParameterInfo& p : std::as_const(def.m_parameters))
    if (!isValueless(p.type))
      m_values.insert(p.name, def.m_defaults.value(p.name));
  // A default for a name without GUI line is still a value (hidden helpers).
  for (auto it = def.m_defaults.begin(); it != def.m_defaults.end(); ++it)
    if (!m_values.contains(it.key()))
      m_values.insert(it.key(), it.value());
}

// --- identity and facts ----------------------------------------------------

QString TransformerCfg::name() const { return m_def->m_name; }
// Covers definitions whose display name was never set or is an empty string.
QString TransformerCfg::displayName() const
{
  return m_def->m_displayName.isEmpty() ? name() : m_def->m_displayName;
}
int TransformerCfg::version() const { return m_def->m_version; }
int TransformerCfg::kind() const { return m_def->m_kind; }
bool TransformerCfg::isCustom() const { return m_def->m_kind == 2 || m_def->m_kind == 3; }
QString TransformerCfg::getIdentifier() const { return m_identifier; }
void TransformerCfg::setIdentifier(const QString& identifier) { m_identifier = identifier; }
QString TransformerCfg::guid() const { return m_def->m_guid; }
bool TransformerCfg::fromExchange() const { return m_def->m_fromExchange; }
QString TransformerCfg::packageName() const { return m_def->m_package; }
QString TransformerCfg::filePath() const { return m_def->m_filePath; }
int TransformerCfg::lastEditBuild() const { return m_def->m_lastEditBuild; }
int TransformerCfg::minimumBuild() const { return m_def->m_minimumBuild; }
QStringList TransformerCfg::aliases() const { return m_def->m_aliases; }
QStringList TransformerCfg::categories() const { return m_def->m_categories; }
bool TransformerCfg::dependenciesMet() const { return m_def->m_dependenciesMet; }
// Two independent switches can hide a transformer: the visibleInGallery fact and the "hidden"
// flag. Either one is enough.
bool TransformerCfg::availableInGallery() const
{
  return m_def->m_visibleInGallery && !m_def->m_flags.contains(QStringLiteral("hidden"));
}
bool TransformerCfg::mayBeDeleted() const { return m_def->m_mayBeDeleted; }
QStringList TransformerCfg::descriptionLines() const { return m_def->m_description; }
QList<QPair<QString, QString>> TransformerCfg::helpKeywordEntries() const { return m_def->m_helpKeywords; }
bool TransformerCfg::isJunction() const { return m_def->m_flags.contains(QStringLiteral("junction")); }
bool TransformerCfg::deprecated() const { return m_def->m_deprecated; }
QStringList TransformerCfg::flags() const { return m_def->m_flags; }

// --- upgrades ----------------------------------------------------------------

QString TransformerCfg::upgradeTransformerName() const { return m_def->m_upgradeName; }
QString TransformerCfg::upgradeNotice() const { return m_def->m_upgradeNotice; }
QStringList TransformerCfg::changeLog() const { return m_def->m_changeLog; }

// Gathers the change log lines between two versions, oldest first. For the same transformer
// fromVersion is excluded and toVersion included: from 3 to 5 gives the lines of 4 and 5. When
// toName names another transformer, fromVersion has no meaning for it, so all its versions up to
// toVersion count.
QStringList TransformerCfg::transformerChangeLog(const QString& name, int fromVersion, const QString& toName,
                                                 int toVersion) const
{
  const TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  const QString target = toName.isEmpty() ? name : toName;
  QList<const TransformerCfg*> versions;
  for (const TransformerCfg* cfg : mgr->allVersions(target))
    if ((target != name || cfg->version() > fromVersion) && cfg->version() <= toVersion)
      versions << cfg;
  // Sorting here makes the result independent of the order in which the manager lists the
  // versions.
  std::sort(versions.begin(), versions.end(),
            [](const TransformerCfg* a, const TransformerCfg* b) { return a->version() < b->version(); });
  QStringList lines;
  for (const TransformerCfg* cfg : std::as_const(versions))
    lines << cfg->changeLog();
  return lines;
}

// Renders the change log of a single version as an HTML list. A null definition or an empty log
// gives a null string, not an empty list element.
QString TransformerCfg::transformerChangeLog(const TransformerCfg* definition)
{
  if (!definition || definition->m_def->m_changeLog.isEmpty())
    return QString();
  QString html = QStringLiteral("<ul>");
  // Escaping makes characters such as angle brackets and ampersands show up as text instead of
  // being read as markup.
  for (const QString& line : definition->m_def->m_changeLog)
    html += QStringLiteral("<li>%1</li>").arg(line.toHtmlEscaped());
  return html + QStringLiteral("</ul>");
}

// Matches the version exactly: mappings declared for version 2 are not returned for version 1 or
// 3. The result is empty if that version has no entry.
QList<TransformerCfg::PortMapping> TransformerCfg::portMappings(int fromVersion) const
{
  QList<PortMapping> out;
  for (const auto& entry : m_def->m_portMappings)
    if (entry.first == fromVersion)
      out << entry.second;
  return out;
}

QList<TransformerCfg::PortMapping> TransformerCfg::replacementMappings() const
{
  return m_def->m_replacementMappings;
}

QList<QPair<QString, QString>> TransformerCfg::getInputTagAliases() const { return m_def->m_inputTagAliases; }
bool TransformerCfg::needsUpgradeOnEdit() const { return false; }

// Returns a new object that the caller owns, or null if there is nothing to upgrade to. The
// catalogue's own definition is only copied, never changed.
TransformerCfg* TransformerCfg::upgradeTarget() const
{
  const TransformerMgr* mgr = TransformerMgr::getTransformerMgr();
  const QString target = m_def->m_upgradeName.isEmpty() ? name() : m_def->m_upgradeName;
  const TransformerCfg* newest = mgr->getTransformer(target, ITransformerMgr::NEWEST_VERSION);
  // Within the same transformer only a higher version counts as an upgrade. A replacement under
  // another name is accepted with any version number, as the two numberings are unrelated.
  if (!newest || (target == name() && newest->version() <= m_def->m_version))
    return nullptr;
  TransformerCfg* upgraded = newest->copy();
  // The old values are carried over first, so prepareUpgradeTarget() works on a target that
  // already holds them and can adjust them.
  upgraded->upgradeFrom(*this);
  prepareUpgradeTarget(upgraded);
  return upgraded;
}

void TransformerCfg::prepareUpgradeTarget(TransformerCfg*) const {}
void TransformerCfg::beforeDetailsApply() {}
void TransformerCfg::afterDetailsApply() {}

// Carries over the values of names this definition also has. Values of names it lacks are dropped,
// and names that are new here keep their defaults. With old values A=1, B=2 and defaults B=0, C=5,
// the result is B=2, C=5.
void TransformerCfg::upgradeFrom(const TransformerCfg& old)
{
  for (auto it = old.m_values.begin(); it != old.m_values.end(); ++it)
    if (m_values.contains(it.key()))
      m_values.insert(it.key(), it.value());
  // The upgraded object takes the place of the old one, so it goes on under the same identifier.
  m_identifier = old.m_identifier;
}

bool TransformerCfg::needsPreparation() const { return false; }
void TransformerCfg::prepare() {}

// --- ports -------------------------------------------------------------------

// A static port is listed as declared. A dynamic port lists itself (the
// place to connect) unless it only stands for instances; its instances
// follow it: the decoded blank-separated entries of its parameter, or the
// registered names, when its condition holds.
QList<TransformerCfg::PortDefinition> TransformerCfg::expand(const QList<PortDefinition>& declared,
                                                             const QList<DynamicRule>& rules,
                                                             const QStringList& registered) const
{
  QList<PortDefinition> out;
  // Registered names carry no hint of the port they belong to, so they are all listed under the
  // first dynamic port that has no source parameter and whose condition holds. Without this flag
  // later ports would go through them again.
  bool registeredPlaced = false;
  for (int i = 0; i < declared.size(); ++i) {
    const PortDefinition& port = declared[i];
    if (!port.dynamic) {
      out << port;
      continue;
    }
    // value() returns a default rule when the index lies past the end, where operator[] would not
    // be allowed.
    const DynamicRule rule = rules.value(i);
    if (!rule.instancesOnly)
      out << port;
    // All entries of the condition must match the stored values exactly; an empty condition holds.
    // If it fails, only the instances are left out, while the port itself may already be in the
    // list.
    bool holds = true;
    for (auto it = rule.condition.begin(); it != rule.condition.end(); ++it)
      holds = holds && parameterValue(it.key()) == it.value();
    if (!holds)
      continue;
    QStringList names;
    // The value is split before decoding, so a blank inside a name must be encoded to survive.
    // With a static port In and a dynamic port whose parameter holds "a b", the result is In, a,
    // b.
    if (!rule.fromParameter.isEmpty()) {
      for (const QString& entry :
           parameterValue(rule.fromParameter).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        names << ui::core::vexParsableTextDecode(entry);
    } else if (!registeredPlaced) {
      names = registered;
      registeredPlaced = true;
    }
    for (const QString& instance : std::as_const(names)) {
      // A port name may appear only once. An instance is dropped if its name is already listed or
      // belongs to a static port declared further on, which the loop will list by itself.
      const bool taken = std::any_of(out.begin(), out.end(),
                                     [&instance](const PortDefinition& p) { return p.name == instance; }) ||
                         std::any_of(declared.begin(), declared.end(), [&instance](const PortDefinition& p) {
                           return !p.dynamic && p.name == instance;
                         });
      // An instance is marked dynamic and inherits the rejected flag of the port it stands for.
      if (!taken)
        out.append({instance, true, port.rejected});
    }
  }
  return out;
}

// Worked out anew on each call, so the result follows changes of parameter values and registered
// names. Use declaredInputPorts() for the list without instances.
QList<TransformerCfg::PortDefinition> TransformerCfg::inputPorts() const
{
  return expand(m_def->m_inputs, m_def->m_inputRules, m_registeredInputs);
}
QList<TransformerCfg::PortDefinition> TransformerCfg::outputPorts() const
{
  return expand(m_def->m_outputs, m_def->m_outputRules, m_registeredOutputs);
}
QList<TransformerCfg::PortDefinition> TransformerCfg::declaredInputPorts() const { return m_def->m_inputs; }
QList<TransformerCfg::PortDefinition> TransformerCfg::declaredOutputPorts() const { return m_def->m_outputs; }
// Looks at the declared ports, so it is true even while a dynamic port has no instances.
bool TransformerCfg::hasDynamicInput() const
{
  return std::any_of(m_def->m_inputs.begin(), m_def->m_inputs.end(),
                     [](const PortDefinition& p) { return p.dynamic; });
}
bool TransformerCfg::hasDynamicOutput() const
{
  return std::any_of(m_def->m_outputs.begin(), m_def->m_outputs.end(),
                     [](const PortDefinition& p) { return p.dynamic; });
}
QHash<QString, QList<vxw::AttributeDef>> TransformerCfg::getInputAttributes() const
{
  return m_inputAttributes;
}
void TransformerCfg::setInputAttributes(const QHash<QString, QList<vxw::AttributeDef>>& attributes)
{
  m_inputAttributes = attributes;
}
// Replaces the earlier names instead of adding to them; an empty list removes all registered
// instances.
void TransformerCfg::registerOutputPorts(const QStringList& names) { m_registeredOutputs = names; }
void TransformerCfg::registerInputPorts(const QStringList& names) { m_registeredInputs = names; }

// --- parameters --------------------------------------------------------------

QStringList TransformerCfg::getParameterNames() const
{
  // Lists names in the order of their GUI lines, including generated ones. Names known only from a
  // default line are not included, although hasParameter() knows them.
  QStringList names;
  for (const ParameterInfo& p : m_def->m_parameters)
    names << p.name;
  return names;
}

// Form 2 returns the value with its $(NAME) references replaced; any other form returns it as
// stored. An unknown name gives a null string.
QString TransformerCfg::parameterValue(const QString& name, int valueForm) const
{
  const QString stored = m_values.value(name);
  if (valueForm != 2)
    return stored;
  // References to this definition's own parameters are resolved (one level
  // deep per pass, at most a few passes so that cycles end).
  static const QRegularExpression reference(QStringLiteral("\\$\\(([A-Za-z0-9_]+)\\)"));
  // Each pass replaces the references found in the text so far. With A = "$(B)/x", B = "$(C)" and
  // C = "c", the passes for A give "$(C)/x" and then "c/x", where the loop ends because no "$(" is
  // left.
  QString resolved = stored;
  for (int pass = 0; pass < 8 && resolved.contains(QLatin1String("$(")); ++pass) {
    QString next;
    qsizetype last = 0;
    auto it = reference.globalMatch(resolved);
    bool changed = false;
    while (it.hasNext()) {
      const QRegularExpressionMatch m = it.next();
      next += resolved.mid(last, m.capturedStart() - last);
      // A reference to the parameter itself or to an unknown name stays in the text as written.
      // Both are left to whoever reads the result.
      if (m.captured(1) != name && m_values.contains(m.captured(1))) {
        next += m_values.value(m.captured(1));
        changed = true;
      } else {
        next += m.captured(0);
      }
      last = m.capturedEnd();
    }
    // Appends the text behind the last match; without matches this is the whole text.
    next += resolved.mid(last);
    resolved = next;
    // A pass that replaced nothing would repeat itself, since only references that cannot be
    // resolved remain.
    if (!changed)
      break;
  }
  return resolved;
}

QString TransformerCfg::parameterValue(const QString& name, bool resolved) const
{
  return parameterValue(name, resolved ? 2 : 0);
}

// A name need not be declared: an unknown one is added, even with an empty value, and
// hasParameter() is true for it from then on. The lookup is done on a const view because a
// non-const find() would detach the shared container even if nothing changes.
void TransformerCfg::setParameterValue(const QString& name, const QString& value, bool)
{
  // The values stay shared with the catalogue's until one really changes.
  const auto it = std::as_const(m_values).find(name);
  if (it != m_values.cend() && *it == value)
    return;
  m_values.insert(name, value);
}

bool TransformerCfg::hasParameter(const QString& name) const { return m_values.contains(name); }
// This is the default from the definition, which setParameterValue() does not alter. It is a null
// string if no default line names the parameter.
QString TransformerCfg::defaultValue(const QString& name) const { return m_def->m_defaults.value(name); }
QList<TransformerCfg::ParameterInfo> TransformerCfg::parameterInfos() const { return m_def->m_parameters; }
QStringList TransformerCfg::guiLines() const { return m_def->m_guiLines; }

QStringList
TransformerCfg::parametersWithMissingAttributeReferences(const QList<vxw::AttributeDef>& available) const
{
  // The name ends at the first closing parenthesis, so one that contains a parenthesis has to be
  // encoded. It is decoded below before the comparison.
  static const QRegularExpression reference(QStringLiteral("@Value\\(([^)]*)\\)"));
  QStringList out;
  for (const ParameterInfo& p : m_def->m_parameters) {
    // Looks at the stored text, without resolving $(NAME) references first.
    auto it = reference.globalMatch(m_values.value(p.name));
    while (it.hasNext()) {
      const QString attribute = ui::core::vexParsableTextDecode(it.next().captured(1));
      const bool known =
          std::any_of(available.begin(), available.end(),
                      [&attribute](const vxw::AttributeDef& a) { return a.name == attribute; });
      if (!known) {
        // One missing attribute is enough. Leaving the loop here keeps a parameter with several
        // missing ones from being listed more than once.
        out << p.name;
        break;
      }
    }
  }
  return out;
}

// Checks only that required parameters are not empty, not whether their values make sense. On
// success message is cleared; on failure it has one line for each missing parameter, in the order
// of the GUI lines.
bool TransformerCfg::validateParameters(QString& message) const
{
  QStringList missing;
  for (const ParameterInfo& p : m_def->m_parameters)
    if (!p.optional && !isValueless(p.type) && !p.name.startsWith(QLatin1String("__")) &&
        m_values.value(p.name).isEmpty())
      missing << p.name;
  if (missing.isEmpty()) {
    message.clear();
    return true;
  }
  QStringList lines;
  for (const QString& name : std::as_const(missing))
    lines << QStringLiteral("Required parameter '%1' has no value").arg(name);
  message = lines.join(QLatin1Char('\n'));
  return false;
}

QStringList TransformerCfg::toolTipLines() const { return m_def->m_toolTip; }
TransformerCfg::ToolTipAdjustments TransformerCfg::toolTipAdjustments() const
{
  return m_def->m_toolTipAdjustments;
}

// --- forms -------------------------------------------------------------------

ui::param::model::Form* TransformerCfg::getQuery(const ui::param::def::IUIContext* context,
                                                 const TransformerCfg* definition)
{
  // A definition is required, a context is merely passed on. The form is allocated with new and
  // handed to the caller.
  if (!definition)
    return nullptr;
  auto* form = new ui::param::model::Form(definition->m_def->m_guiLines, context);
  QHash<QString, QString> values;
  // Values without a field in the form, such as hidden helpers known only from a default line, are
  // left out. Changes made in the form do not reach the definition by themselves; the caller has
  // to write them back.
  const QStringList names = form->parameterNames();
  for (auto it = definition->m_values.begin(); it != definition->m_values.end(); ++it)
    if (names.contains(it.key()))
      values.insert(it.key(), it.value());
  form->setValues(values);
  for (auto it = definition->m_annotations.begin(); it != definition->m_annotations.end(); ++it)
    form->setAnnotation(it.key(), it.value());
  return form;
}

const ui::param::def::Form& TransformerCfg::form() const
{
  // Stands in for objects whose GUI lines were never parsed, so that a reference can be returned
  // in any case. Otherwise the reference belongs to the definition and must not outlive it.
  static const ui::param::def::Form empty;
  return m_def->m_definitionForm ? *m_def->m_definitionForm : empty;
}

QHash<QString, ui::param::model::Annotation> TransformerCfg::getParameterAnnotations() const
{
  return m_annotations;
}

void TransformerCfg::setParameterAnnotation(const QString& name,
                                            const ui::param::model::Annotation& annotation)
{
  m_annotations.insert(name, annotation);
}

// Like the other static checks here, it accepts null and answers false for it.
bool TransformerCfg::isEditSupported(const TransformerCfg* d)
{
  return d && d->m_def->m_flags.contains(QStringLiteral("editSupported"));
}
bool TransformerCfg::isSlowLoadTransformer(const TransformerCfg* d)
{
  return d && d->m_def->m_flags.contains(QStringLiteral("slowLoad"));
}
bool TransformerCfg::isNonQueryViewTransformer(const TransformerCfg* d)
{
  return d && d->m_def->m_flags.contains(QStringLiteral("nonQueryView"));
}
bool TransformerCfg::hasEmptyCustomEditor(const TransformerCfg* d)
{
  // True for an editor that has nothing to show: editing is supported, but no GUI line gave a
  // parameter.
  return d && isEditSupported(d) && d->m_def->m_parameters.isEmpty();
}

// --- environment, copies -----------------------------------------------------

QString TransformerCfg::pythonRequirement() const { return m_def->m_python; }
QString TransformerCfg::pythonValue() const { return m_def->m_python; }
QString TransformerCfg::ombrelmapValue() const { return m_def->m_ombrelmap; }
TransformerCfg* TransformerCfg::copy() const { return new TransformerCfg(*this); }

void TransformerCfg::deleteDefinition()
{
  TransformerMgr::getTransformerMgr()->removeDefinition(name());
  // The catalogue entry is dropped in any case, the file only under the conditions below. So a
  // built-in definition that may not be deleted vanishes from the catalogue while its file stays.
  const QString path = filePath();
  if ((isCustom() || mayBeDeleted()) && !path.isEmpty() && QFile::exists(path))
    QFile::remove(path);
}

TransformerCfg* TransformerCfg::linkedCounterpart() const { return nullptr; }
int TransformerCfg::counterpartState() const { return 0; }
bool TransformerCfg::canBeEmbedded() const { return m_def->m_kind == 3; }
QString TransformerCfg::instanceKey() const
{
  // Tells versions of the same transformer apart: version 3 of Sort gives "Sort:3". The identifier
  // is not part of it, so two objects of the same version share a key.
  return QStringLiteral("%1:%2").arg(name()).arg(m_def->m_version);
}
QString TransformerCfg::subDocumentString() const { return m_def->m_subDocument; }

// --- data views --------------------------------------------------------------

bool TransformerCfg::supportsOpenFolder() const { return m_def->m_supportsOpenFolder; }
int TransformerCfg::dataViewKind() const { return m_def->m_viewKind; }
std::optional<QString> TransformerCfg::featureTypeFolder(const QString&) const { return std::nullopt; }

// The dataset is published under the key PATH here, but under DATASET in viewDescription(). Both
// use value form 2, so references to other parameters are already replaced.
QHash<QString, QString> TransformerCfg::datasetDescription() const
{
  if (m_def->m_viewKind == 0)
    return {};
  return {{QStringLiteral("FORMAT"), parameterValue(QStringLiteral("FORMAT"), 2)},
          {QStringLiteral("PATH"), parameterValue(QStringLiteral("DATASET"), 2)}};
}

// The feature type plays no part here: the view kind of the definition applies to all of them.
std::optional<int> TransformerCfg::featureTypeViewKind(const QString&) const
{
  if (m_def->m_viewKind == 0)
    return std::nullopt;
  return m_def->m_viewKind;
}

QHash<QString, QString> TransformerCfg::viewDescription() const
{
  if (m_def->m_viewKind == 0)
    return {};
  return {{QStringLiteral("FORMAT"), parameterValue(QStringLiteral("FORMAT"), 2)},
          {QStringLiteral("DATASET"), parameterValue(QStringLiteral("DATASET"), 2)},
          {QStringLiteral("RUNTIME_MACROS"), parameterValue(QStringLiteral("RUNTIME_MACROS"), 2)}};
}

std::optional<int> TransformerCfg::queryParameter(const QString&, int, bool, vex::v1_1::ISession*) const
{
  return std::nullopt;
}

std::optional<std::array<QString, 3>> TransformerCfg::getConnectionParameters() const { return std::nullopt; }

// --- setters -----------------------------------------------------------------

void TransformerCfg::setName(const QString& name) { m_def->m_name = name; }
void TransformerCfg::setDisplayName(const QString& name) { m_def->m_displayName = name; }
void TransformerCfg::setVersion(int version) { m_def->m_version = version; }
void TransformerCfg::setKind(int kind) { m_def->m_kind = kind; }
void TransformerCfg::setFilePath(const QString& path) { m_def->m_filePath = path; }
void TransformerCfg::setCategories(const QStringList& categories) { m_def->m_categories = categories; }
void TransformerCfg::setDescriptionLines(const QStringList& lines) { m_def->m_description = lines; }
// The rules are reset together with the ports, because the old ones would be matched by index to
// the wrong ports. Source parameters and conditions that were loaded earlier are lost by this
// call.
void TransformerCfg::setInputPorts(const QList<PortDefinition>& ports)
{
  m_def->m_inputs = ports;
  m_def->m_inputRules = QList<DynamicRule>(ports.size());
}
void TransformerCfg::setOutputPorts(const QList<PortDefinition>& ports)
{
  m_def->m_outputs = ports;
  m_def->m_outputRules = QList<DynamicRule>(ports.size());
}
// Besides replacing the parameters this resets all values to the new defaults. Values that should
// survive have to be saved before the call and set again after it.
void TransformerCfg::setGuiLines(const QStringList& lines)
{
  m_def->m_guiLines = lines;
  parseGuiLines();
}
void TransformerCfg::setFromExchange(bool fromExchange) { m_def->m_fromExchange = fromExchange; }
void TransformerCfg::setMayBeDeleted(bool mayBeDeleted) { m_def->m_mayBeDeleted = mayBeDeleted; }
