/*
 * Compares the record nodes of two documents, which stand for the feature types of readers and
 * writers. The Records constructor lets matchItems() sort out deleted and added nodes; those
 * present on both sides go through handleExistsBoth(), which pairs them by key, and
 * compareProperties(), which files each pair as identical or modified. A modified pair carries its
 * differences in parameters, attributes, enabled state and feature type properties. Reader and
 * writer properties have separate comparisons that share compareAttributeHandling().
 */
#include "ui/wksp/diff/records.h"

#include "ui/wksp/diff/changekind.h"
#include "ui/wksp/diff/internalcheck.h"

#include "dovmaindoc.h"
#include "dovnodes.h"

namespace ui::wksp::diff {

namespace {

// A code is listed once however many differences lead to it, so the size of the list counts
// distinct properties.
void appendCode(RecordPropertyChanges& changes, bool differs, qint32 code)
{
  if (differs && !changes.codes.contains(code))
    changes.codes << code;
}

// A node without a document gets an empty text, so two such nodes do not differ here.
QString datasetDescription(const DovRecordNode& node)
{
  const DovMainDoc* doc = node.mainDocument();
  return doc ? doc->keywordDescription(node.keyword(), true, -1) : QString();
}

// Goes by what the document says of the keyword, whereas collectRecordNodes() goes by
// isSourceNode(). A node without a document counts as no reader.
bool isReaderNode(const DovRecordNode& node)
{
  const DovMainDoc* doc = node.mainDocument();
  return doc && doc->isReader(node.keyword());
}

// For filter type 1 an empty filter is read as "*", so going from empty to "*" is no difference.
// For other types an empty filter stays empty.
QString effectiveMergeFilter(const DovRecordNode& node)
{
  if (node.mergeFilterType() == 1 && node.mergeFilter().isEmpty())
    return QStringLiteral("*");
  return node.mergeFilter();
}

RecordPropertyChanges compareReaderProperties(const DovRecordNode& before, const DovRecordNode& after)
{
  RecordPropertyChanges changes;
  changes.kind = 1;
  appendCode(changes, after.nameWithoutQualifier() != before.nameWithoutQualifier(),
             qint32(ReaderFeatureTypeProperty::NameWithoutQualifier));
  appendCode(changes, datasetDescription(before) != datasetDescription(after),
             qint32(ReaderFeatureTypeProperty::DatasetDescription));
  for (const QString& geometry : after.geometryNames())
    if (after.geomDescription(geometry) != before.geomDescription(geometry)) {
      appendCode(changes, true, qint32(ReaderFeatureTypeProperty::Geometry));
      break;
    }
  appendCode(changes, before.mergeFeatureTypes() != after.mergeFeatureTypes(),
             qint32(ReaderFeatureTypeProperty::MergeFeatureType));
  appendCode(changes, effectiveMergeFilter(before) != effectiveMergeFilter(after),
             qint32(ReaderFeatureTypeProperty::MergeFilter));
  appendCode(changes, before.mergeFilterType() != after.mergeFilterType(),
             qint32(ReaderFeatureTypeProperty::MergeFilterType));
  appendCode(changes, before.mergeFilterCaseSensitive() != after.mergeFilterCaseSensitive(),
             qint32(ReaderFeatureTypeProperty::MergeFilterCaseSensitive));
  appendCode(changes, before.nameQualifier() != after.nameQualifier(),
             qint32(ReaderFeatureTypeProperty::NameQualifier));
  compareAttributeHandling(changes, before, after);
  return changes;
}

// Joins the schema sources into one text for comparison, in which their order counts. Sources that
// are neither a reader of the document nor the first-feature marker are dropped. A dynamic node
// without sources stands for the marker followed by all readers: with readers A and B it equals a
// node that lists the marker, A and B.
QString schemaSourcesText(const DovRecordNode& node)
{
  static const QString fromFirstFeature = QStringLiteral("SCHEMA_FROM_FIRST_FEATURE");
  const DovMainDoc* doc = node.mainDocument();
  const QStringList readers = doc ? doc->readers() : QStringList();
  QString text;
  if (!node.dynamicSchema || !node.schemaSources.isEmpty()) {
    for (const QString& source : node.schemaSources)
      if (readers.contains(source) || source == fromFirstFeature)
        text += source;
  } else {
    text = fromFirstFeature;
    for (const QString& reader : readers)
      text += reader;
  }
  return text;
}

// Gives nothing for a reader node, which keeps the definition out of reader comparisons. A stored
// definition of 0 wins over the rest. The value 2 needs a dynamic schema, listed sources and a
// keyword that supports feature type fanout; if one of these is lacking, the value is 1.
std::optional<qint32> attributeDefinitionValue(const DovRecordNode& node)
{
  if (isReaderNode(node))
    return std::nullopt;
  if (node.attributeDefinition() == 0)
    return 0;
  if (node.dynamicSchema && !node.schemaSources.isEmpty() && node.mainDocument() &&
      node.mainDocument()->supportsFeatureTypeFanout(node.keyword()))
    return 2;
  return 1;
}

// A writer node, or a reader that does not honor these attributes, has no value here, and
// compareAttributeHandling() then skips the pair.
std::optional<qint32> attributesToReadValue(const DovRecordNode& node)
{
  if (!isReaderNode(node) || !node.readerHonorsDeflineAttributes())
    return std::nullopt;
  return node.readSelectedAttributes() ? 1 : 0;
}

void handleExistsBoth(Records& records,
                      const std::vector<std::reference_wrapper<const DovRecordNode>>& before,
                      const std::vector<std::reference_wrapper<const DovRecordNode>>& after,
                      bool alignedByKey);

void compareProperties(Records& records, const std::reference_wrapper<const DovRecordNode>& beforeNode,
                       const std::reference_wrapper<const DovRecordNode>& afterNode)
{
  const DovRecordNode& before = beforeNode.get();
  const DovRecordNode& after = afterNode.get();
  ModifiedRecordProperties p;
  RegularParameters parameters(before.diffForm(), after.diffForm(), false, false);
  if (parameters.hasDifferences())
    p.parameters.emplace(std::move(parameters));

  // Both nodes need a feature type: a missing one is an internal error, not a difference.
  const DovFeatureType* beforeFeatType = before.featureType();
  VEX_DIFF_CHECK(beforeFeatType != nullptr);
  const DovFeatureType* afterFeatType = after.featureType();
  VEX_DIFF_CHECK(afterFeatType != nullptr);
  Attributes attributes = compareAttributes(beforeFeatType, afterFeatType);
  if (attributes.hasDifferences())
    p.attributes.emplace(std::move(attributes));

  const bool afterEnabled = after.isEnabled();
  const bool beforeEnabled = before.isEnabled();
  p.enabled = ValueChange<bool>(beforeEnabled, afterEnabled);

  // If just one side counts as a reader, the two have no common set of property codes and the
  // properties are left out. Parameters, attributes and the enabled state still decide.
  const bool beforeReader = isReaderNode(before);
  const bool afterReader = isReaderNode(after);
  std::optional<RecordPropertyChanges> properties;
  if (beforeReader && afterReader)
    properties = compareReaderProperties(before, after);
  else if (!beforeReader && !afterReader)
    properties = compareWriterProperties(before, after);
  if (properties && properties->isPresent())
    p.properties = std::move(properties);

  if (p.hasDifferences())
    records.modified.push_back(Records::Change{beforeNode, afterNode, std::move(p)});
  else
    records.identical.emplace_back(beforeNode, afterNode);
}

// Expects both groups to be equally long and every node to find a partner. Both checks come before
// the loop, so no pair of a group that fails them is filed.
void handleExistsBoth(Records& records,
                      const std::vector<std::reference_wrapper<const DovRecordNode>>& before,
                      const std::vector<std::reference_wrapper<const DovRecordNode>>& after,
                      bool alignedByKey)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  const auto pairs = pairByKey(before, after, persistentKeyOf<DovRecordNode>, alignedByKey);
  // Equal totals can still hide a key that stands for more items on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  for (const auto& [b, a] : pairs)
    compareProperties(records, b, a);
}

} // namespace

Records::Records(const QList<DovRecordNode*>& before, const QList<DovRecordNode*>& after)
{
  matchItems<DovRecordNode>(
      itemRefs(before), itemRefs(after), persistentKeyOf<DovRecordNode>, nameOf<DovRecordNode>,
      [this](const ItemList<DovRecordNode>& b, const ItemList<DovRecordNode>& a, bool aligned) {
        handleExistsBoth(*this, b, a, aligned);
      },
      deleted, added);
}

// Appends to both lists without clearing them, and keeps the document's order within each.
void collectRecordNodes(const DovMainDoc& document, QList<DovRecordNode*>& readers,
                        QList<DovRecordNode*>& writers)
{
  for (DovRecordNode* node : document.recordNodes()) {
    if (node->isSourceNode())
      readers << node;
    else
      writers << node;
  }
}

RecordPropertyChanges compareWriterProperties(const DovRecordNode& before, const DovRecordNode& after)
{
  RecordPropertyChanges changes;
  changes.kind = 2;
  const DynamicSchemaInfo dynBefore = before.dynamicSchemaInfo();
  const DynamicSchemaInfo dynAfter = after.dynamicSchemaInfo();
  // The text counts only while the first member is 1. Otherwise it is taken as empty, so a
  // leftover text makes no difference.
  auto geometryText = [](const DynamicSchemaInfo& s) {
    return s.geometry.first == 1 ? s.geometry.second : QString();
  };
  // Here the text counts for 1 and for 2, so a move from 1 to 2 with the same text is no
  // difference.
  auto definitionText = [](const DynamicSchemaInfo& s) {
    return s.definition.first == 1 || s.definition.first == 2 ? s.definition.second : QString();
  };
  appendCode(changes, before.nameWithoutQualifier() != after.nameWithoutQualifier(),
             qint32(WriterFeatureTypeProperty::NameWithoutQualifier));
  appendCode(changes, before.nameQualifier() != after.nameQualifier(),
             qint32(WriterFeatureTypeProperty::NameQualifier));
  appendCode(changes, datasetDescription(before) != datasetDescription(after),
             qint32(WriterFeatureTypeProperty::DatasetDescription));
  appendCode(changes, geometryText(dynBefore) != geometryText(dynAfter),
             qint32(WriterFeatureTypeProperty::DynamicGeometry));
  appendCode(changes, before.dynamicSchema != after.dynamicSchema,
             qint32(WriterFeatureTypeProperty::DynamicSchemaEnabled));
  appendCode(changes, schemaSourcesText(before) != schemaSourcesText(after),
             qint32(WriterFeatureTypeProperty::SchemaSources));
  appendCode(changes, definitionText(dynBefore) != definitionText(dynAfter),
             qint32(WriterFeatureTypeProperty::SchemaDefinitionName));
  appendCode(changes, dynBefore.attributesToRemove != dynAfter.attributesToRemove,
             qint32(WriterFeatureTypeProperty::AttributesToRemove));
  compareAttributeHandling(changes, before, after);
  return changes;
}

// A value is compared only if both sides have one. A definition that goes from 0 to 2 is stored as
// the list {0, 2}, before side first. These lists are kept apart from the codes.
void compareAttributeHandling(RecordPropertyChanges& changes, const DovRecordNode& before,
                              const DovRecordNode& after)
{
  const auto definitionBefore = attributeDefinitionValue(before);
  const auto definitionAfter = attributeDefinitionValue(after);
  if (definitionBefore && definitionAfter && *definitionBefore != *definitionAfter)
    changes.attributeDefinition = QList<qint32>{*definitionBefore, *definitionAfter};
  const auto readBefore = attributesToReadValue(before);
  const auto readAfter = attributesToReadValue(after);
  if (readBefore && readAfter && *readBefore != *readAfter)
    changes.attributesToRead = QList<qint32>{*readBefore, *readAfter};
}

// The mask is applied to parameters and attributes only; the enabled state and the properties
// count whatever it selects. With 3 selected parameter changes, a changed enabled state, a changed
// attribute definition and 2 codes, the sum is 3 + 1 + 1 + 2 = 7.
std::uint32_t ModifiedRecordProperties::changeCount(std::uint32_t mask) const
{
  std::uint32_t count = 0;
  if (parameters)
    count += parameters->changeCount(mask);
  if (attributes)
    count += attributes->changeCount(mask);
  if (enabled)
    ++count;
  if (properties) {
    count += properties->attributeDefinition ? 1u : 0u;
    count += properties->attributesToRead ? 1u : 0u;
    count += static_cast<std::uint32_t>(properties->codes.size());
  }
  return count;
}

} // namespace ui::wksp::diff
