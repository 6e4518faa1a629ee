#include "transformerdynamicportconnectionopertion.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include "dovapp.h"

#include "dovsuperdoc.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "ui/xform/view/inlinequerier.h"
#include "ui/xform/view/maptextlabelmanager.h"
#include "vexformat.h"
#include "vexobj/datatypes.h"
#include "vexuicore/files.h"
#include "vexuicore/formatmetafile.h"
#include "vexuicore/names.h"
#include "vexuicore/text.h"

#include <QFile>

#include <algorithm>

namespace {

bool kindWithin(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }

// The parameters each kind keeps its inputs in.
QStringList parametersOf(int kind)
{
  using Op = TransformerDynamicPortConnectionOpertion;
  switch (kind) {
  case Op::InlineQuerierKind:
  case Op::RCallerKind:
    return {QStringLiteral("TABLE_DEF")};
  case Op::MapTextLabellerKind:
    return {QStringLiteral("LABELEZ_DEF"), QStringLiteral("INPUT_TAGS")};
  case Op::MapnikRasterizerKind:
    return {QStringLiteral("MAPNIK_CONFIG")};
  case Op::PDFPageFormatterKind:
    return {QStringLiteral("PAGE_OBJECTS")};
  case Op::FeatureWriterKind:
    return {QStringLiteral("WRITER_FEATURE_TYPE_PARAMS"), QStringLiteral("OUTPUT_PORTS")};
  default:
    return {};
  }
}

QString validRVariable(const QString& name)
{
  return ui::xform::view::InlineQuerier::makeValidRVariable(name);
}

QString sdfQuoted(const QStringList& list, const QString& separator)
{
  return ui::core::listToSdfString(list, separator, 0, nullptr, QStringLiteral("\""));
}

} // namespace

int TransformerDynamicPortConnectionOpertion::kindOf(const QString& type)
{
  static const QStringList kTypes{QStringLiteral("InlineQuerier"),    QStringLiteral("MapTextLabeller"),
                                  QStringLiteral("MapnikRasterizer"), QStringLiteral("PDFPageFormatter"),
                                  QStringLiteral("FeatureWriter"),    QStringLiteral("RCaller")};
  const qsizetype at = kTypes.indexOf(type);
  return at < 0 ? OtherKind : int(at) + 1;
}

QSet<QString> TransformerDynamicPortConnectionOpertion::inputNames(const DovTransformerNode* node)
{
  QSet<QString> names;
  for (DovFeatureType* ft : node->inputFeatureTypes())
    names.insert(ft->name());
  return names;
}

TransformerDynamicPortConnectionOpertion::TransformerDynamicPortConnectionOpertion(
    DovTransformerNode* transformer, DovObjectID sourceId)
    : NodeOperation<DovTransformerNode>(transformer ? transformer->document() : nullptr,
                                        {transformer ? transformer->id() : DovObject::INVALID_ID})
{
  if (!transformer)
    return;
  m_kind = kindOf(transformer->transformerTypeName());
  QString typeSystem = QStringLiteral("SQLITE3");
  if (m_kind == FeatureWriterKind) {
    typeSystem = transformer->parameterValue(QStringLiteral("FORMAT"), 2);
    if (typeSystem.isEmpty())
      typeSystem = QStringLiteral("NULL");
  }
  m_typeMapper.reset(getVEXDataTypeMapper(typeSystem, false, DovApp::session()));
  const QSet<QString> taken = inputNames(transformer);
  DovDoc* doc = transformer->document();
  auto* source = dynamic_cast<DovFeatureType*>(doc ? doc->objectWithID(sourceId) : nullptr);
  if (!source || !kindWithin(source->objectType(), DovObjProps::FeatureTypeMask))
    return;
  QString name = source->name();
  if (name.isEmpty() && source->parentObject())
    name = source->parentObject()->name();
  if (m_kind == FeatureWriterKind) {
    const QPair<QString, QString> split = ui::core::getSchemaNameAndSchemaQualifierName(
        name, m_typeMapper ? m_typeMapper->format() : typeSystem);
    m_schemaQualifier = split.first;
    name = split.second;
  }
  if (source->parentObject() &&
      kindWithin(source->parentObject()->objectType(), DovObjProps::NetworkNodeMask)) {
    VEXDataTypeMgr* sourceTypes = source->dataTypeMgr();
    for (DovAttribute* attribute : source->attributes()) {
      const vxw::AttributeDef def = attribute->attributeDef();
      AttributeRecord record{def.name, def.type, def.formatName, def.formatType};
      if (m_typeMapper && record.nativeFormat == m_typeMapper->format() && !record.nativeFormat.isEmpty())
        record.type = record.nativeType;
      else if (m_typeMapper && sourceTypes)
        record.type = sourceTypes->convert(record.type, m_typeMapper.get());
      if (record.type.isEmpty())
        record.type = m_typeMapper ? m_typeMapper->defaultAttributeTypeName() : record.nativeType;
      m_attributes.append(record);
    }
  }
  m_portName = ui::core::uniqueName(name, -1, taken);
}

TransformerDynamicPortConnectionOpertion::~TransformerDynamicPortConnectionOpertion() = default;

void TransformerDynamicPortConnectionOpertion::computeNewValues(DovTransformerNode* node)
{
  const QList<std::pair<QString, QString>> present = node->parameterList();
  // The stored texts: undo writes them back, so parameter references in
  // them survive.
  for (const QString& parameter : parametersOf(m_kind)) {
    m_oldValues.insert(parameter, node->parameterValue(parameter, 0));
    if (std::none_of(present.begin(), present.end(), [&](const auto& p) { return p.first == parameter; }))
      m_absentBefore.insert(parameter);
  }
  const QString encodedName = ui::core::vexParsableTextEncode(m_portName);
  switch (m_kind) {
  case InlineQuerierKind:
  case RCallerKind: {
    const bool r = m_kind == RCallerKind;
    QStringList columns;
    for (const AttributeRecord& a : std::as_const(m_attributes)) {
      // List attributes do not go into a table of the querier.
      if (!r && a.name.contains(QLatin1String("{}")))
        continue;
      columns << (r ? validRVariable(a.name) : a.name) << (r ? validRVariable(a.type) : a.type);
    }
    const QString old = m_oldValues.value(QStringLiteral("TABLE_DEF"));
    const QString entry = (r ? ui::core::vexParsableTextEncode(validRVariable(m_portName)) : encodedName) +
                          QLatin1Char(',') +
                          ui::core::vexParsableTextEncode(sdfQuoted(columns, QStringLiteral(",")));
    m_newValues.insert(QStringLiteral("TABLE_DEF"), old.isEmpty() ? entry : old + QLatin1Char(',') + entry);
    break;
  }
  case MapTextLabellerKind: {
    ui::xform::view::MapTextLabellerConfig config;
    config.layerName = m_portName;
    for (const AttributeRecord& a : std::as_const(m_attributes))
      config.attributeNames << a.name;
    config.flag = false;
    ui::xform::view::MapTextLabelManager labels(m_oldValues.value(QStringLiteral("LABELEZ_DEF")));
    const QStringList before = labels.summaryData();
    labels.addLayer(config);
    m_newValues.insert(QStringLiteral("LABELEZ_DEF"), labels.data());
    const QStringList after = labels.summaryData();
    QString tags = m_oldValues.value(QStringLiteral("INPUT_TAGS"));
    // The tags are a comma-separated list: a layer name holding a comma or
    // a blank goes in encoded.
    for (qsizetype i = before.size(); i + 2 < after.size(); i += 3)
      tags +=
          (tags.isEmpty() ? QString() : QStringLiteral(",")) + ui::core::vexParsableTextEncode(after.at(i));
    m_newValues.insert(QStringLiteral("INPUT_TAGS"), tags);
    break;
  }
  case MapnikRasterizerKind: {
    const QString old = m_oldValues.value(QStringLiteral("MAPNIK_CONFIG"));
    const QString style = QStringLiteral("line");
    m_newValues.insert(QStringLiteral("MAPNIK_CONFIG"),
                       old + (old.isEmpty() ? QString() : QStringLiteral(";")) + encodedName +
                           QLatin1Char(';') + style + QLatin1Char(';') + styleText(style));
    break;
  }
  case PDFPageFormatterKind: {
    const QString old = m_oldValues.value(QStringLiteral("PAGE_OBJECTS"));
    m_newValues.insert(QStringLiteral("PAGE_OBJECTS"), old +
                                                           (old.isEmpty() ? QString() : QStringLiteral(",")) +
                                                           encodedName + QLatin1Char(' '));
    break;
  }
  case FeatureWriterKind:
    computeWriterValues(node);
    break;
  default:
    break;
  }
}

QString TransformerDynamicPortConnectionOpertion::styleText(const QString& style)
{
  QFile file(ui::core::prettyUpFileName(ui::core::vexHome() + QStringLiteral("plugins/mapnik/") + style +
                                        QStringLiteral(".vex")));
  QString text;
  if (file.open(QIODevice::ReadOnly))
    text = QString::fromLocal8Bit(file.readAll());
  ui::param::model::Form form(text.split(QLatin1Char('\n')), nullptr, nullptr);
  return ui::core::vexParsableTextEncode(sdfQuoted(form.toStringList(false), QStringLiteral(";")));
}

void TransformerDynamicPortConnectionOpertion::computeWriterValues(DovTransformerNode* node)
{
  vex::v1_1::ISession* session = DovApp::session();
  const QString format = node->parameterValue(QStringLiteral("FORMAT"), 2);
  const std::shared_ptr<ui::core::FormatMetafile> metafile =
      ui::core::FormatMetafile::instance(format, session, {});
  const QString old = m_oldValues.value(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS"));
  const QStringList entries = old.isEmpty() ? QStringList() : old.split(QLatin1Char(';'));

  // The metafile information: the list's own, the transformer's, or the
  // format's.
  static const QString infoTag = QStringLiteral("WRITER_METAFILE_INFO,");
  QString info;
  if (!entries.isEmpty() && entries.first().startsWith(infoTag))
    info = old.mid(infoTag.size()).section(QLatin1Char(';'), 0, 0);
  else
    info = node->parameterValue(QStringLiteral("WRITER_METAFILE"), 0);
  if (ui::core::stringToStringDict(info, QStringLiteral(","), true).isEmpty())
    info = metafile->formatMetafileInfo();
  const VEXObjFormat formatObject(info, session);
  Q_UNUSED(formatObject);

  // Names in use: every ":"-separated piece of the entries' first fields,
  // decoded so that they compare with the new name as written by the user.
  QSet<QString> inUse;
  for (const QString& entry : entries) {
    if (entry.startsWith(QLatin1String("WRITER_METAFILE_INFO")))
      continue;
    const QString first = entry.section(QLatin1Char(','), 0, 0);
    if (first.isEmpty())
      continue;
    for (const QString& piece : first.split(QLatin1Char(':'))) {
      inUse.insert(piece);
      inUse.insert(ui::core::vexParsableTextDecode(
          QString(piece).replace(QLatin1String("<u003a>"), QStringLiteral(":"))));
    }
  }
  QString name = VEXFormat::validateFeatTypeName(m_portName.trimmed(), inUse, session);
  name = qvex::vexParsableTextEncodeExtra(name, QLatin1Char(':'), QStringLiteral("<u003a>"));

  // Attributes: the format's own keep their names, the others are made
  // valid against every other name.
  QSet<QString> allNames;
  for (const AttributeRecord& a : std::as_const(m_attributes))
    allNames.insert(a.name);
  const QStringList formatAttributeNames = metafile->formatAttributes(false);
  const QSet<QString> formatNames(formatAttributeNames.begin(), formatAttributeNames.end());
  QStringList userList;
  QStringList formatList;
  for (const AttributeRecord& a : std::as_const(m_attributes)) {
    const QString type = a.nativeType.isEmpty() || a.nativeFormat != format ? a.type : a.nativeType;
    if (!formatNames.isEmpty() && formatNames.contains(a.name)) {
      formatList << a.name << type;
      continue;
    }
    if (!allNames.isEmpty())
      allNames.remove(a.name);
    const QString valid = VEXFormat::validateAttributeName(a.name, allNames);
    userList << valid << type;
    allNames.insert(valid);
  }

  // Format parameters from the runtime macros of the directives.
  const QStringList directives = ui::core::vexParsableTextDecodedSplit(
      node->parameterValue(QStringLiteral("FORMAT_DIRECTIVES"), 2), QStringLiteral(","));
  QStringList macros;
  for (qsizetype i = 0; i + 1 < directives.size(); i += 2)
    if (directives.at(i) == QLatin1String("RUNTIME_MACROS")) {
      macros = ui::core::sdfStringToList(directives.at(i + 1), QLatin1Char(','));
      break;
    }
  const QStringList formatParameters =
      QVEXDeflineParmeters(format, false, session, macros.join(QLatin1Char(',')), info);

  QString geometry;
  bool geometryPair = false;
  if (!metafile->featureTypeAllowsMultiGeom()) {
    geometryPair = true;
    DovSuperDoc* superDoc = node->document() ? node->document()->parent() : nullptr;
    if (superDoc && superDoc->mainDocument()) {
      if (!metafile->formatParameter(QStringLiteral("DEFAULT_GEOMETRY_TYPE"), geometry) || geometry.isEmpty())
        if (VEXGeomTypeMgr* geometries = superDoc->vexGeomTypeMgr(format, false, true))
          geometry = geometries->makeFormatSpecific(false, QStringLiteral("vex_no_geom"));
    }
  }

  QString text = old + (old.isEmpty() ? QString() : QStringLiteral(";")) + name + QLatin1Char(':') + name +
                 QStringLiteral(",ftp_feature_type_name,") + name;
  auto pair = [&text](const QString& key, const QString& value) {
    text += QLatin1Char(',') + key + QLatin1Char(',') + value;
  };
  if (!m_schemaQualifier.isEmpty())
    pair(QStringLiteral("ftp_feature_type_qualifier"), ui::core::vexParsableTextEncode(m_schemaQualifier));
  pair(QStringLiteral("ftp_writer"), format);
  if (geometryPair)
    pair(QStringLiteral("ftp_geometry"), geometry);
  pair(QStringLiteral("ftp_attribute_source"), QStringLiteral("0"));
  if (!userList.isEmpty())
    pair(
        QStringLiteral("ftp_user_attributes"),
        ui::core::vexParsableTextEncode(ui::core::vexParsableTextEncodedJoin(userList, QStringLiteral(","))));
  if (!formatList.isEmpty())
    pair(QStringLiteral("ftp_format_attributes"),
         ui::core::vexParsableTextEncode(sdfQuoted(formatList, QStringLiteral(","))));
  if (!formatParameters.isEmpty())
    pair(QStringLiteral("ftp_format_parameters"),
         ui::core::vexParsableTextEncode(
             ui::core::vexParsableTextEncodedJoin(formatParameters, QStringLiteral(","))));
  m_newValues.insert(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS"), text);

  if (node->parameterValue(QStringLiteral("OUTPUT_PORTS_MODE"), 2) == QLatin1String("PER_EACH_INPUT")) {
    const QString ports = node->parameterValue(QStringLiteral("OUTPUT_PORTS"), 0);
    m_newValues.insert(QStringLiteral("OUTPUT_PORTS"),
                       ports + QLatin1Char(' ') + name + QLatin1Char(' ') + name);
    if (TransformerCfg* cfg = node->transformerCfg())
      cfg->registerOutputPorts({name + QLatin1Char(':') + name});
  } else {
    // "OUTPUT_PORTS" is neither read nor written.
    m_oldValues.remove(QStringLiteral("OUTPUT_PORTS"));
    m_absentBefore.remove(QStringLiteral("OUTPUT_PORTS"));
  }
}

void TransformerDynamicPortConnectionOpertion::writeParameters(DovTransformerNode* node)
{
  if (m_oldValues.isEmpty() && m_applying)
    computeNewValues(node);
  const QHash<QString, QString>& values = m_applying ? m_newValues : m_oldValues;
  // The node's values feed its definition when the ports are rebuilt.
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    node->setParameterValue(it.key(), it.value(), true);
  if (!m_applying && !m_absentBefore.isEmpty()) {
    QList<std::pair<QString, QString>> list = node->parameterList();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const auto& p) { return m_absentBefore.contains(p.first); }),
               list.end());
    node->setParameterList(list);
  }
}

void TransformerDynamicPortConnectionOpertion::doOnNode(DovTransformerNode* node)
{
  const QSet<QString> before = inputNames(node);
  m_applying = 1;
  if (m_kind == OtherKind)
    return;
  writeParameters(node);
  node->updatePorts(true);
  for (DovFeatureType* ft : node->inputFeatureTypes())
    if (!before.contains(ft->name())) {
      m_newFeatureTypeId = ft->id();
      return;
    }
  // A catalogue that derives no port from these parameters: the port is
  // added per connection, under the id of the first redo.
  if (m_portName.isEmpty() || before.contains(m_portName))
    return;
  if (DovFeatureType* ft =
          node->addFeatureTypeComponent(m_portName, DovObjProps::InputPort, m_newFeatureTypeId, true))
    m_newFeatureTypeId = ft->id();
}

void TransformerDynamicPortConnectionOpertion::revert(DovTransformerNode* node)
{
  m_applying = 0;
  if (!node || m_kind == OtherKind)
    return;
  writeParameters(node);
  node->updatePorts(true);
  // A port added per connection goes with its connections.
  for (DovFeatureType* ft : node->inputFeatureTypes())
    if (ft->id() == m_newFeatureTypeId) {
      if (DovFeatPort* port = ft->port())
        for (DovLink* link : port->connections())
          delete link;
      node->removeFeatureTypeComponent(ft);
      break;
    }
}
