#include "transformerdynamicportconnectionopertion.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include "vexuicore/names.h"
#include "vexuicore/text.h"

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

// A name R accepts as a variable: letters, digits, "." and "_", not
// starting with a digit or "_".
QString validRVariable(const QString& name)
{
  QString out;
  for (QChar c : name)
    out += (c.isLetterOrNumber() || c == QLatin1Char('.') || c == QLatin1Char('_')) ? c : QLatin1Char('.');
  if (out.isEmpty() || out.front().isDigit() || out.front() == QLatin1Char('_'))
    out.prepend(QLatin1Char('X'));
  return out;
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
  const QSet<QString> taken = inputNames(transformer);
  DovDoc* doc = transformer->document();
  auto* source = dynamic_cast<DovFeatureType*>(doc ? doc->objectWithID(sourceId) : nullptr);
  if (!source || !kindWithin(source->objectType(), DovObjProps::FeatureTypeMask))
    return;
  QString name = source->name();
  if (name.isEmpty() && source->parentObject())
    name = source->parentObject()->name();
  if (source->parentObject() &&
      kindWithin(source->parentObject()->objectType(), DovObjProps::NetworkNodeMask)) {
    for (DovAttribute* attribute : source->attributes()) {
      const vxw::AttributeDef def = attribute->attributeDef();
      AttributeRecord record{def.name, def.type, def.formatName, def.formatType};
      if (record.type.isEmpty())
        record.type = record.nativeType;
      m_attributes.append(record);
    }
  }
  m_portName = ui::core::uniqueName(name, -1, taken);
}

TransformerDynamicPortConnectionOpertion::~TransformerDynamicPortConnectionOpertion() = default;

void TransformerDynamicPortConnectionOpertion::computeNewValues(DovTransformerNode* node)
{
  const QList<std::pair<QString, QString>> present = node->parameterList();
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
  case PDFPageFormatterKind: {
    const QString old = m_oldValues.value(QStringLiteral("PAGE_OBJECTS"));
    m_newValues.insert(QStringLiteral("PAGE_OBJECTS"), old +
                                                           (old.isEmpty() ? QString() : QStringLiteral(",")) +
                                                           encodedName + QLatin1Char(' '));
    break;
  }
  default:
    // The other kinds describe their inputs in forms of their own; their
    // parameters keep their values and the port alone is added.
    for (auto it = m_oldValues.cbegin(); it != m_oldValues.cend(); ++it)
      m_newValues.insert(it.key(), it.value());
    break;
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
