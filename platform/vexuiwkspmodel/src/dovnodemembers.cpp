// Members of nodes, feature types, connections and managers that queries and
// edits of the application use beside the core ones: transformer ports and
// states, record node services, IO node attribute lists, palette and theme
// colours, link styles, record node ordering.

#include "dovnodes.h"

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "dovfeaturetype.h"
#include "dovlinkremoval.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "vexformat.h"

#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "vexuicore/settingsmanager.h"

#include <QRegularExpression>
#include <algorithm>
#include <utility>

using ui::param::def::Parameter;
using ui::param::def::guitype::Type;

namespace {
using PortKey = std::pair<int, QString>;

} // namespace

// ---------------------------------------------------------------------------
// DovTransformerNode

void DovTransformerNode::updatePorts(bool notify)
{
  QList<PortKey> wanted;
  QHash<PortKey, bool> dynamicFlags;
  QHash<PortKey, bool> rejectedFlags;
  QSet<PortKey> declared;
  QSet<PortKey> madeBefore;
  if (DovSubDoc* sub = subDocument()) {
    for (DovSubDocIONode* io : sub->subDocNodes(true, false))
      wanted.append({DovObjProps::InputPort, io->name()});
    for (DovSubDocIONode* io : sub->subDocNodes(false, true))
      wanted.append({DovObjProps::OutputPort, io->name()});
    declared = QSet<PortKey>(wanted.begin(), wanted.end());
  } else if (m_cfg) {
    // The definition expands its dynamic ports from parameter values. What
    // the values of the last rebuild made may go; ports from elsewhere stay.
    const QHash<QString, QString> previous = std::exchange(m_portValuesBeforeChange, {});
    auto feed = [this](const QHash<QString, QString>& overrides) {
      for (const auto& p : m_parameters) {
        const QString value = overrides.value(p.first, p.second);
        if (m_cfg->hasParameter(p.first) && m_cfg->parameterValue(p.first) != value)
          m_cfg->setParameterValue(p.first, value, false);
      }
    };
    feed(previous);
    for (const auto& p : m_cfg->inputPorts())
      madeBefore.insert({DovObjProps::InputPort, p.name});
    for (const auto& p : m_cfg->outputPorts())
      madeBefore.insert({DovObjProps::OutputPort, p.name});
    feed({});
    for (const auto& p : m_cfg->inputPorts()) {
      wanted.append({DovObjProps::InputPort, p.name});
      dynamicFlags.insert(wanted.last(), p.dynamic);
    }
    for (const auto& p : m_cfg->outputPorts()) {
      wanted.append({DovObjProps::OutputPort, p.name});
      rejectedFlags.insert(wanted.last(), p.rejected);
    }
    for (const auto& p : m_cfg->declaredInputPorts())
      declared.insert({DovObjProps::InputPort, p.name});
    for (const auto& p : m_cfg->declaredOutputPorts())
      declared.insert({DovObjProps::OutputPort, p.name});
  }
  const QSet<PortKey> wantedSet(wanted.begin(), wanted.end());
  // Instance ports of a dynamic port go when their parameter no longer names
  // them; their connections go with them. Ports the definition declares,
  // ports added per connection and every port of a node without a
  // definition stay, so that an upgrade can still move connections off
  // ports a version dropped.
  const QList<DovFeatureType*> current = allFeatureTypes();
  for (DovFeatureType* ft : current) {
    const PortKey key{ft->direction(), ft->name()};
    if (wantedSet.contains(key) || declared.contains(key) || !madeBefore.contains(key))
      continue;
    m_rebuiltPortIds.insert(key, ft->id());
    QList<DovLink*> links;
    collectFeatureTypeConnections(ft, links);
    deleteConnections(links);
    removeFeatureTypeComponent(ft);
  }
  for (const PortKey& w : wanted) {
    // A port has a name: a nameless one (an input or output of the
    // subdocument without a name) would not be read back from the file.
    if (w.second.isEmpty() || featureType(w.second, w.first))
      continue;
    // A port that comes back takes its old id (D2).
    const DovObjectID old = m_rebuiltPortIds.value(w, INVALID_ID);
    DovFeatureType* ft = addFeatureTypeComponent(w.second, w.first, old, notify);
    if (!ft && old != INVALID_ID)
      ft = addFeatureTypeComponent(w.second, w.first, INVALID_ID, notify);
    if (ft) {
      ft->setDynamicInput(dynamicFlags.value(w, false));
      // Counts on a rejected-features output are shown as such.
      ft->setRejected(rejectedFlags.value(w, false));
    }
  }
}

void DovTransformerNode::propagateTransformerCfgChanges()
{
  if (!m_cfg)
    return;
  // Parameters the definition gained start at their defaults; values of the
  // others are kept.
  for (const QString& n : m_cfg->getParameterNames())
    if (!std::any_of(m_parameters.begin(), m_parameters.end(), [&n](const auto& p) { return p.first == n; }))
      m_parameters.append({n, m_cfg->parameterValue(n)});
  nameMayHaveChanged();
  m_diffForm.reset();
  updatePorts(true);
  // Input attributes the definition declares for its ports.
  const QHash<QString, QList<vxw::AttributeDef>> attributes = m_cfg->getInputAttributes();
  for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
    if (DovFeatureType* ft = featureType(it.key(), DovObjProps::InputPort))
      for (const vxw::AttributeDef& d : it.value())
        if (!ft->attribute(d.name))
          ft->addAttribute(d, false, -1, INVALID_ID);
  revalidate();
  report(DovObjProps::ModGeneral | DovObjProps::ModStructure);
}

QHash<QString, QStringList> DovTransformerNode::renamedPorts(int version, int portType,
                                                             const TransformerCfg* oldCfg) const
{
  QHash<QString, QStringList> renamed;
  if (!m_cfg)
    return renamed;
  const bool outputs = portType == DovObjProps::OutputPort;
  // Onto another transformer the old definition says where its ports go;
  // within one transformer the newer definition does.
  const bool replaced = oldCfg && oldCfg->name() != m_cfg->name();
  for (const TransformerCfg::PortMapping& m :
       replaced ? oldCfg->replacementMappings() : m_cfg->portMappings(version))
    if (m.output == outputs)
      renamed.insert(m.from, m.to);
  // Without an explicit mapping, a port of the old definition that the new
  // one lacks has no successor; ports kept by name need no entry.
  if (oldCfg) {
    const auto newPorts = outputs ? m_cfg->outputPorts() : m_cfg->inputPorts();
    for (const auto& p : outputs ? oldCfg->outputPorts() : oldCfg->inputPorts())
      if (!renamed.contains(p.name) &&
          std::none_of(newPorts.begin(), newPorts.end(), [&p](const auto& q) { return q.name == p.name; }))
        renamed.insert(p.name, {});
  }
  return renamed;
}

void DovTransformerNode::renameItem(int mode, const QString& oldName, const QString& newName)
{
  if (oldName.isEmpty() || oldName == newName)
    return;
  // Attribute references are written "@Value(<name>)" and as "<name>" in
  // attribute-list parameters; feature type references as whole entries
  // of blank-separated lists.
  const QString escaped = QRegularExpression::escape(oldName);
  const QRegularExpression attributeRef(QStringLiteral("@Value\\(%1\\)").arg(escaped));
  const QRegularExpression wholeEntry(QStringLiteral("(^|\\s)%1(?=\\s|$)").arg(escaped));
  bool changed = false;
  for (auto& p : m_parameters) {
    if (p.first == QLatin1String("XFORMER_NAME"))
      continue;
    QString v = p.second;
    if (mode == 0)
      v.replace(attributeRef, QStringLiteral("@Value(%1)").arg(newName));
    v.replace(wholeEntry, QStringLiteral("\\1") + newName);
    if (v != p.second) {
      p.second = v;
      changed = true;
    }
  }
  if (changed)
    report(DovObjProps::ModGeneral);
}

void DovTransformerNode::revalidate()
{
  const int state = nodeState();
  if (m_lastState != -1 && state != m_lastState)
    report(DovObjProps::ModGeneral);
  m_lastState = state;
}

std::optional<Parameter> DovTransformerNode::parameterDefinition(const QString& name) const
{
  if (!m_cfg)
    return std::nullopt;
  for (const TransformerCfg::ParameterInfo& info : m_cfg->parameterInfos())
    if (info.name == name && !info.guiLine.isEmpty())
      return Parameter::fromGuiType(Type::fromGuiLine(info.guiLine, true));
  return std::nullopt;
}

Type DovTransformerNode::parameterType(const QString& name) const
{
  if (m_cfg)
    for (const TransformerCfg::ParameterInfo& info : m_cfg->parameterInfos())
      if (info.name == name)
        return Type::fromGuiLine(info.guiLine, true);
  return Type();
}

int DovTransformerNode::nodeState() const
{
  // Incomplete without a definition, or with a required parameter (one its
  // GUI line does not mark optional) left without a value.
  if (!m_cfg)
    return m_subDocTitle.isEmpty() ? Incomplete : Complete;
  for (const TransformerCfg::ParameterInfo& info : m_cfg->parameterInfos()) {
    if (info.optional || info.type == QLatin1String("MESSAGE") || info.type.endsWith(QLatin1String("GROUP")))
      continue;
    if (parameterValue(info.name, 0).isEmpty())
      return Incomplete;
  }
  return Complete;
}

// ---------------------------------------------------------------------------
// DovRecordNode

vex::v1_1::ISession* DovRecordNode::getVexSession() const
{
  return document() && document()->parent() ? document()->parent()->sharedSession() : nullptr;
}

VEXDataTypeMgr* DovRecordNode::vexDataTypeMgr() const
{
  if (!document() || !document()->parent())
    return nullptr;
  return document()->parent()->vexDataTypeMgr(format(), m_source);
}

bool DovRecordNode::performsOperation(int code) const
{
  // Data-virtualization feature types of the primary reader cannot be cut,
  // deleted, disabled or duplicated; copying is always allowed.
  if (!isDVNode() || code == 1)
    return true;
  DovMainDoc* main = mainDocument();
  return !(main && main->isDatasetToggleLocked(m_keyword));
}

DovRecordNode* DovRecordNode::duplicateOnDestination(const QString& writerKeyword)
{
  DovMainDoc* main = mainDocument();
  if (!main || !main->isWriter(writerKeyword))
    return nullptr;
  DovRecordNode* copy = main->addFeatureType(featureTypeName(), false, writerKeyword, true);
  if (!copy)
    return nullptr;
  if (DovFeatureType* from = featureType())
    if (DovFeatureType* to = copy->featureType()) {
      QList<dov::Attribute> list;
      for (DovAttribute* a : from->attributes()) {
        const vxw::AttributeDef d = a->attributeDef();
        list.append({d.name, d.type, d.formatName, d.formatType, a->exposed(), a->isFormatAttribute()});
      }
      to->updateAttributes(list, true, true);
    }
  for (const auto& g : m_geometries)
    copy->setGeomString(g.first, g.second);
  copy->setPosition(position() + QPointF(rect().width() + 100, 0));
  return copy;
}

QList<vxw::AttributeDef> DovRecordNode::attributeDefinitions(const QString&) const
{
  QList<vxw::AttributeDef> list;
  if (DovFeatureType* ft = featureType())
    for (DovAttribute* a : ft->attributes())
      list << a->attributeDef();
  return list;
}

// ---------------------------------------------------------------------------
// DovSubDocIONode

QList<vxw::AttributeDef> DovSubDocIONode::outputAttributes() const
{
  QList<vxw::AttributeDef> list;
  if (DovFeatureType* ft = featureType())
    for (DovAttribute* a : ft->attributes())
      if (a->isEnabled())
        list << a->attributeDef();
  return list;
}

QList<vxw::AttributeDef> DovSubDocIONode::fixedAttributes() const
{
  QList<vxw::AttributeDef> list;
  if (DovFeatureType* ft = featureType())
    for (DovAttribute* a : ft->attributes())
      if (a->isFormatAttribute())
        list << a->attributeDef();
  return list;
}

void DovSubDocIONode::requestUpdate(bool notify)
{
  auto* sub = dynamic_cast<DovSubDoc*>(document());
  if (!sub)
    return;
  // Instances gain the port of a new IO node.
  if (sub->parent())
    for (DovDoc* doc : sub->parent()->documents())
      for (DovTransformerNode* t : doc->transformerNodes())
        if (t->subDocument() == sub)
          t->updatePorts(notify);
  if (notify)
    report(DovObjProps::ModGeneral);
}

// ---------------------------------------------------------------------------
// Bookmarks and annotations

QString DovBookmarkNode::getNextPaletteColour() const
{
  const QList<ui::core::PaletteColor> palette =
      ui::core::SettingsManager::instance()->getDefaultBookmarkPalette();
  if (palette.isEmpty())
    return QString();
  QSet<QString> used;
  if (document())
    for (DovBookmarkNode* b : document()->bookmarks())
      used.insert(b->colourName());
  for (const ui::core::PaletteColor& c : palette)
    if (!used.contains(c.name))
      return c.name;
  return palette.first().name;
}

ui::core::Colour<int> DovAnnotationNode::defaultColor() const
{
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  return settings->getDefaultAnnotationColor(settings->getActiveTheme());
}

// ---------------------------------------------------------------------------
// DovFeatureType

QString DovFeatureType::adjustedAttributeName(const QString& name, bool) const
{
  QSet<QString> inUse;
  for (DovAttribute* a : m_attributes)
    if (a->name() != name)
      inUse.insert(a->name());
  return VEXFormat::validateAttributeName(name, inUse);
}

QList<vxw::AttributeDef> DovFeatureType::offeredAttributeDefinitions(const QString& key) const
{
  QList<vxw::AttributeDef> list;
  auto addUnique = [&list](const vxw::AttributeDef& d) {
    if (std::none_of(list.begin(), list.end(), [&d](const vxw::AttributeDef& e) { return e.name == d.name; }))
      list << d;
  };
  if (key != QLatin1String("own"))
    for (const vxw::AttributeDef& d : inputAttributes())
      addUnique(d);
  if (key != QLatin1String("input") && !key.isEmpty())
    for (DovAttribute* a : m_attributes)
      addUnique(a->attributeDef());
  if (key.isEmpty() && list.isEmpty())
    for (DovAttribute* a : m_attributes)
      addUnique(a->attributeDef());
  return list;
}

QStringList DovFeatureType::namedGeometries() const
{
  if (auto* record = dynamic_cast<DovRecordNode*>(networkNode()))
    return record->geometryNames();
  return {};
}

VEXDataTypeMgr* DovFeatureType::dataTypeMgr(const QString& format) const
{
  DovDoc* doc = document();
  if (!doc || !doc->parent())
    return nullptr;
  auto* record = dynamic_cast<DovRecordNode*>(networkNode());
  const QString f = !format.isEmpty() ? format : record ? record->format() : QStringLiteral("VXS");
  return doc->parent()->vexDataTypeMgr(f, record ? record->isSourceNode()
                                                 : m_direction == DovObjProps::OutputPort);
}

QHash<QString, QString> DovFeatureType::nameMapping(const QStringList& names) const
{
  QHash<QString, QString> mapping;
  for (const QString& n : names) {
    QString mapped = n;
    for (DovAttribute* a : m_attributes)
      if (a->name().compare(n, Qt::CaseInsensitive) == 0) {
        mapped = a->name();
        break;
      }
    mapping.insert(n, mapped);
  }
  return mapping;
}

// ---------------------------------------------------------------------------
// DovFeatLink

void DovFeatLink::addAttributeLinks(const QSet<std::pair<QString, QString>>& connections)
{
  DovDoc* doc = document();
  DovFeatureType* src = fromPort() ? fromPort()->featureType() : nullptr;
  DovFeatureType* dst = toPort() ? toPort()->featureType() : nullptr;
  if (!doc || !src || !dst)
    return;
  const QSet<std::pair<QString, QString>> existing = attributeConnections();
  // Sorted, so that ids are given in a reproducible order.
  QList<std::pair<QString, QString>> sorted(connections.begin(), connections.end());
  std::sort(sorted.begin(), sorted.end());
  for (const auto& c : sorted) {
    if (existing.contains(c))
      continue;
    DovAttribute* a = src->attribute(c.first);
    DovAttribute* b = dst->attribute(c.second);
    if (!a || !b)
      continue;
    a->setExposed(true);
    b->setExposed(true);
    doc->addAttributeLink(a->port(), b->port(), this, INVALID_ID);
  }
}

void DovFeatLink::setLinkStyle(const ui::core::LinkStyle& style)
{
  static const QHash<QString, int> penStyles{{QStringLiteral("SolidLine"), 1},
                                             {QStringLiteral("DashLine"), 2},
                                             {QStringLiteral("DotLine"), 3},
                                             {QStringLiteral("DashDotLine"), 4},
                                             {QStringLiteral("DashDotDotLine"), 5}};
  static const QHash<QString, int> penWidths{
      {QStringLiteral("Normal"), 2}, {QStringLiteral("Thick"), 6}, {QStringLiteral("ExtraThick"), 10}};
  setLinkStyleName(style.name);
  setColour(ui::core::SettingsManager::darkMode_ ? style.darkColour : style.colour);
  setPenStyle(penStyles.value(style.penStyleName, 1));
  setPenWidth(penWidths.value(style.penWidthName, 2));
}

// ---------------------------------------------------------------------------
// RecordNodeMgr

void RecordNodeMgr::updateNode(DovRecordNode* node)
{
  if (!node || !node->featureType())
    return;
  // Format attributes of the dataset that the node lacks are added, and the
  // node's attributes of those names are marked as format attributes.
  DovFeatureType* ft = node->featureType();
  for (const QString& name : getFormatAttributes(node->keyword())) {
    if (DovAttribute* a = ft->attribute(name)) {
      if (!a->isFormatAttribute()) {
        a->setSourceType(DovAttribute::FormatSource);
        a->notifyOfChange(DovObjProps::ModGeneral);
      }
    } else {
      ft->addAttribute({name, QStringLiteral("char(200)"), QString(), QString()}, true, -1,
                       DovObject::INVALID_ID);
    }
  }
}

void RecordNodeMgr::sortRecordNodeList(const QString& keyword)
{
  QList<DovRecordNode*> nodes = getList(keyword);
  if (nodes.size() < 2 || !m_mainDoc)
    return;
  // The nodes keep the document positions they occupy, in name order.
  QList<DovRecordNode*> sorted = nodes;
  std::stable_sort(sorted.begin(), sorted.end(), [](DovRecordNode* a, DovRecordNode* b) {
    return a->featureTypeName().compare(b->featureTypeName(), Qt::CaseInsensitive) < 0;
  });
  m_mainDoc->reorderTopLevel(QList<DovObject*>(nodes.begin(), nodes.end()),
                             QList<DovObject*>(sorted.begin(), sorted.end()));
}

QStringList RecordNodeMgr::getAttributesForContext(const QString& keyword) const
{
  QStringList names;
  for (DovRecordNode* n : getList(keyword))
    if (DovFeatureType* ft = n->featureType())
      for (const QString& a : ft->attributeNames())
        if (!names.contains(a))
          names << a;
  return names;
}

void DovTransformerNode::rememberPortValue(const QString& name, const QString& oldValue)
{
  if (!m_cfg || !(m_cfg->hasDynamicInput() || m_cfg->hasDynamicOutput()))
    return;
  if (!m_portValuesBeforeChange.contains(name))
    m_portValuesBeforeChange.insert(name, oldValue);
}
