/*
 * Goes once through the attribute names of a schema result and gives each the first type that can
 * be built from its native, generic or fallback entry. A name whose native entry holds a parameter
 * definition goes into one joined text instead of the two lists. With no target manager no type
 * can be built, so that text is all the call can produce.
 */
#include "convertfeaturetypeattributetypes.h"

#include "ui/cmd/schemaresult.h"
#include "vexobj/datatypes.h"
#include "vexuicore/text.h"

#include <memory>

void convertFeatureTypeAttributeTypes(const ui::cmd::SchemaResult& result, VEXDataTypeMgr* target,
                                      FeatureTypeAttributeRecord& out, const QSet<QString>& alsoKeep)
{
  static const QString kNative = QStringLiteral("*");
  static const QString kFormatPrefix = QStringLiteral("vex_");
  static const QString kParameterDefinition = QStringLiteral("DEF_PARAM:");
  const QSet<QString> keep(result.keptNames.cbegin(), result.keptNames.cend());
  QString text;
  for (const QString& name : result.attributeNames) {
    if (name.startsWith(kNative))
      continue;
    if (!alsoKeep.contains(name) && !keep.contains(name) && name.startsWith(kFormatPrefix))
      continue;
    std::unique_ptr<AttributeType> type;
    // Native entries are keyed by the name with "*" in front: for "width" the key is "*width".
    const auto native = result.typeMap.constFind(kNative + name);
    if (native != result.typeMap.cend()) {
      // An entry "DEF_PARAM:abc" for "depth" adds "depth," and the encoded "abc"; whatever stands
      // before the marker is dropped.
      const int at = native->indexOf(kParameterDefinition);
      if (at >= 0) {
        if (!text.isEmpty())
          text += QLatin1Char(';');
        text += name + QLatin1Char(',') +
                ui::core::vexParsableTextEncode(native->mid(at + kParameterDefinition.size()));
        continue;
      }
      // A native type is written in the target format's own terms.
      if (target)
        type.reset(target->createAttributeTypeFromString(*native, 1));
    }
    if (!type && target) {
      const auto generic = result.typeMap.constFind(name);
      if (generic != result.typeMap.cend()) {
        // The generic type is parsed first, then its text is turned into a type of the target
        // format; if parsing fails, the fallback map gets its turn.
        const std::unique_ptr<AttributeType> read(target->createAttributeTypeFromString(*generic, 0));
        if (read)
          type.reset(target->makeFormatSpecific(read->getAsString(0)));
      }
    }
    if (!type && target) {
      const auto fallback = result.fallbackTypeMap.constFind(name);
      if (fallback != result.fallbackTypeMap.cend())
        type.reset(target->createAttributeTypeFromString(*fallback, 0));
    }
    if (!type)
      continue;
    // Both lists grow together, so that a name and its type share an index.
    out.attributeNames << name;
    out.attributeTypes << type->getAsString(1, 0);
  }
  out.parameterAttributes = text;
}
