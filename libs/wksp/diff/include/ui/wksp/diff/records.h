/*
 * Holds the outcome of comparing two lists of record nodes. collectRecordNodes splits a document's
 * nodes by kind, and a Records built from two such lists sorts them into one-sided nodes,
 * identical pairs and changes. A change carries both nodes and their differences, an empty
 * optional standing for an aspect without any. Nodes are held by reference, so the documents must
 * outlive the result.
 */
#pragma once
// Reader or writer feature types of two main documents, matched by
// persistent identifier and compared by parameters, attributes, enabled
// state and their general properties.

#include "ui/wksp/diff/attributes.h"
#include "ui/wksp/diff/matching.h"
#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/valuechange.h"

#include <QList>
#include <optional>
#include <vector>

class DovMainDoc;
class DovRecordNode;

namespace ui::wksp::diff {

enum class ReaderFeatureTypeProperty : qint32
{
  NameWithoutQualifier = 0,
  DatasetDescription = 1,
  Geometry = 2,
  MergeFeatureType = 3,
  MergeFilter = 4,
  MergeFilterType = 5,
  MergeFilterCaseSensitive = 6,
  NameQualifier = 7
};

// Numbered differently from the reader enumeration: 1 is NameQualifier here but DatasetDescription
// there, so a code can only be read together with its `kind`.
enum class WriterFeatureTypeProperty : qint32
{
  NameWithoutQualifier = 0,
  NameQualifier = 1,
  DatasetDescription = 2,
  DynamicGeometry = 3,
  DynamicSchemaEnabled = 4,
  SchemaSources = 5,
  SchemaDefinitionName = 6,
  AttributesToRemove = 7
};

struct RecordPropertyChanges
{
  qint32 kind = 0; // 1 readers, 2 writers
  std::optional<QList<qint32>> attributeDefinition;
  std::optional<QList<qint32>> attributesToRead;
  QList<qint32> codes;

  // `kind` does not count: with kind 2 and nothing else set this is false, while an engaged but
  // empty list makes it true.
  bool isPresent() const { return attributeDefinition || attributesToRead || !codes.isEmpty(); }
};

struct ModifiedRecordProperties
{
  std::optional<RegularParameters> parameters;
  std::optional<Attributes> attributes;
  ValueChange<bool> enabled;
  std::optional<RecordPropertyChanges> properties;

  // Tests whether `properties` is engaged, not its isPresent(), so an empty record must be left as
  // nullopt or the pair counts as modified.
  bool hasDifferences() const { return parameters || attributes || enabled || properties; }
  std::uint32_t changeCount(std::uint32_t mask) const;
};

class Records
{
public:
  using Node = ItemRef<DovRecordNode>;
  struct Change
  {
    Node before;
    Node after;
    ModifiedRecordProperties properties;
  };

  Records(const QList<DovRecordNode*>& before, const QList<DovRecordNode*>& after);

  std::vector<std::pair<Node, Node>> identical;
  std::vector<Node> deleted;
  std::vector<Node> added;
  std::vector<Change> modified;
};

// Appends the document's record nodes, in its order, to `readers` (source
// nodes) or `writers`.
void collectRecordNodes(const DovMainDoc& document, QList<DovRecordNode*>& readers,
                        QList<DovRecordNode*>& writers);

RecordPropertyChanges compareWriterProperties(const DovRecordNode& before, const DovRecordNode& after);
void compareAttributeHandling(RecordPropertyChanges& changes, const DovRecordNode& before,
                              const DovRecordNode& after);

} // namespace ui::wksp::diff
