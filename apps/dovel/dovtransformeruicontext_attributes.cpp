// The transformer context's attribute lists with types converted for a
// target format, and the two caches of converted types.

#include "dovtransformeruicontext.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "transformercfg.h"
#include "vexobj/datatypes.h"
#include "vexuicore/text.h"

namespace {

const QString kFeatureStoreFormat = QStringLiteral("VXS");

// Gives the type manager of the feature store format, from which conversions to a target start. It
// is null when the document has no parent, and callers then use the target's default type.
VEXDataTypeMgr* genericTypes(DovDoc* document)
{
  DovSuperDoc* super = document ? document->parent() : nullptr;
  return super ? super->vexDataTypeMgr(kFeatureStoreFormat, true) : nullptr;
}

} // namespace

// Both caches own their types, so the values are deleted before the tables are emptied. Pointers
// handed out by getAttributeType() and getInputAttributeType() are invalid after this.
void DovTransformerUIContext::clearTypeCaches() const
{
  qDeleteAll(m_attributeTypeCache);
  m_attributeTypeCache.clear();
  for (const TypeTable& table : std::as_const(m_inputAttributeTypeCache))
    qDeleteAll(table);
  m_inputAttributeTypeCache.clear();
}

QList<vxw::AttributeDef> DovTransformerUIContext::getInputAttributeList(const QString& inputTag) const
{
  const TransformerCfg* definition = getTransformerCfg();
  return definition ? definition->getInputAttributes().value(inputTag) : QList<vxw::AttributeDef>();
}

QList<vxw::AttributeDef> DovTransformerUIContext::getTypedAttributeList(VEXDataTypeMgr* target) const
{
  const QList<vxw::AttributeDef> list = ui::xform::view::UIContext::getAttributeList();
  // Conversion happens only while this cache is empty; otherwise the types already held stay and
  // only the list is returned.
  if (!m_attributeTypeCache.isEmpty() || !transformerNode() || !target)
    return list;
  VEXDataTypeMgr* generic = genericTypes(m_document);
  for (const vxw::AttributeDef& a : list) {
    AttributeType* converted = nullptr;
    if (generic) {
      // The type parsed from the string is just a stepping stone and is deleted here; the
      // converted one goes into the cache.
      AttributeType* own = generic->createAttributeTypeFromString(a.type, 1);
      converted = own ? generic->convert(own, target) : nullptr;
      delete own;
    }
    if (!converted)
      converted = target->defaultAttributeType();
    // If a name occurs twice, the earlier type is freed before the later one replaces it. For a
    // new name take() yields null, and deleting null does nothing.
    delete m_attributeTypeCache.take(a.name);
    m_attributeTypeCache.insert(a.name, converted);
  }
  return list;
}

QList<vxw::AttributeDef> DovTransformerUIContext::getTypedInputAttributeList(const QString& inputTag,
                                                                             VEXDataTypeMgr* target) const
{
  // The encoded tag is both the lookup key for the attributes and the cache key, so
  // getInputAttributeType() has to encode its tag in the same way.
  const QString key = ui::core::vexParsableTextEncode(inputTag);
  const QList<vxw::AttributeDef> list = getInputAttributeList(key);
  if (!target)
    return list;
  const QString format = target->format();
  // Must come before the lookup below, or types converted for the former format would be served
  // for the new one. It empties both caches.
  if (format != m_typeCacheFormat)
    clearTypeCaches();
  if (m_inputAttributeTypeCache.contains(key))
    return list;
  if (transformerNode()) {
    VEXDataTypeMgr* generic = genericTypes(m_document);
    TypeTable table;
    for (const vxw::AttributeDef& a : list) {
      AttributeType* type = nullptr;
      // An attribute that already carries a type of the target format keeps that type. Others have
      // their generic type name converted first, and a failed conversion ends in the default type
      // below.
      if (a.formatName == format) {
        type = target->createAttributeTypeFromString(a.formatType, 1);
      } else {
        const QString name = generic ? generic->convert(a.type, target) : QString();
        type = target->createAttributeTypeFromString(name, 1);
      }
      if (!type)
        type = target->defaultAttributeType();
      delete table.take(a.name);
      table.insert(a.name, type);
    }
    m_inputAttributeTypeCache.insert(key, table);
  }
  m_typeCacheFormat = format;
  return list;
}

const AttributeType* DovTransformerUIContext::getAttributeType(const QString& name) const
{
  // Null for a name that getTypedAttributeList() has not cached. The cache keeps ownership of the
  // type.
  return m_attributeTypeCache.value(name);
}

const AttributeType* DovTransformerUIContext::getInputAttributeType(const QString& inputTag,
                                                                    const QString& name) const
{
  const auto table = m_inputAttributeTypeCache.constFind(ui::core::vexParsableTextEncode(inputTag));
  return table == m_inputAttributeTypeCache.cend() ? nullptr : table->value(name);
}
