// What feeds the transformer: the reader upstream, the upstream feature
// types and their attributes, every attribute name of the workspace and the
// formats of the readers.

#include "dovtransformeruicontext.h"

#include "dovfeaturewriterattributes.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "dovtraversal.h"
#include "dovvexformat.h"
#include "vexuicore/text.h"

#include <QSet>

#include <algorithm>

namespace {

// Leaves out format attributes, which collectAttributeNames() gets from the record node manager by
// keyword instead. A node without a feature type adds no names.
QStringList userAttributeNames(const DovRecordNode* node)
{
  QStringList names;
  if (const DovFeatureType* featureType = node->featureType())
    for (const DovAttribute* attribute : featureType->attributes())
      if (!attribute->isFormatAttribute())
        names << attribute->name();
  return names;
}

} // namespace

// Climbs from the document to its parent and on to the main document. The result is null if either
// step fails, so callers have to check it.
DovMainDoc* DovTransformerUIContext::mainDocument() const
{
  DovSuperDoc* super = m_document ? m_document->parent() : nullptr;
  return super ? super->mainDocument() : nullptr;
}

QStringList DovTransformerUIContext::collectAttributeNames(const QList<DovRecordNode*>& nodes,
                                                           bool userAttributes, bool formatAttributes) const
{
  DovMainDoc* main = mainDocument();
  if (!main)
    return {};
  // The set removes names that several nodes share. Its order is unspecified, which is why the
  // result is sorted at the end.
  QSet<QString> names;
  for (const DovRecordNode* node : nodes) {
    if (formatAttributes)
      for (const QString& name : main->recordNodeMgr()->getFormatAttributes(node->keyword()))
        names.insert(name);
    if (userAttributes)
      for (const QString& name : userAttributeNames(node))
        names.insert(name);
  }
  // These names are added whatever the two flags say. Without the node the step is left out, and
  // the names collected from the record nodes still stand.
  if (DovTransformerNode* transformer = transformerNode()) {
    DovFeatureWriterAttributes writers;
    writers.traverseNetwork(transformer);
    names.unite(writers.attributeNames);
  }
  QStringList sorted(names.cbegin(), names.cend());
  // Sorts by character code, so capitals come before small letters: "Zone" precedes "area".
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}

QStringList DovTransformerUIContext::getSourceAttributeNames() const
{
  return getSourceAttributeNames(true, true);
}

QStringList DovTransformerUIContext::getSourceAttributeNames(bool userAttributes, bool formatAttributes) const
{
  DovTransformerNode* node = transformerNode();
  if (!node)
    return {};
  return collectAttributeNames(DovSourceFeatureTypes(node).list(), userAttributes, formatAttributes);
}

QStringList DovTransformerUIContext::getAllAttributeNames(bool userAttributes, bool formatAttributes) const
{
  DovMainDoc* main = mainDocument();
  if (!main)
    return {};
  // Joins both of the manager's lists, so unlike getSourceAttributeNames() this also works when
  // the transformer node is gone.
  return collectAttributeNames(main->recordNodeMgr()->getList(false) + main->recordNodeMgr()->getList(true),
                               userAttributes, formatAttributes);
}

QHash<QString, QList<vxw::AttributeDef>> DovTransformerUIContext::getSourceFeatureTypeAttributes() const
{
  QHash<QString, QList<vxw::AttributeDef>> table;
  DovTransformerNode* node = transformerNode();
  if (!mainDocument() || !node)
    return table;
  QHash<QString, QSet<QString>> seen;
  for (const DovRecordNode* source : DovSourceFeatureTypes(node).list()) {
    // Sources with the same name share one entry, and the first definition of an attribute wins:
    // {id, name} and {name, width} under one name give id, name, width. A source without a feature
    // type still gets an entry, with an empty list.
    QList<vxw::AttributeDef>& list = table[source->name()];
    QSet<QString>& listed = seen[source->name()];
    if (const DovFeatureType* featureType = source->featureType())
      for (const DovAttribute* attribute : featureType->attributes())
        if (!listed.contains(attribute->name())) {
          listed.insert(attribute->name());
          list << attribute->attributeDef();
        }
  }
  return table;
}

// Fills the caller's variables and leaves them as they were when the main document or the node is
// missing. featureTypes and parameters are appended to, not cleared, so the caller should pass
// them empty.
void DovTransformerUIContext::getSourceReaderInfo(QString& format, QString& dataset,
                                                  QStringList& featureTypes, QStringList& parameters,
                                                  bool& flag) const
{
  DovMainDoc* main = mainDocument();
  DovTransformerNode* node = transformerNode();
  if (!main || !node)
    return;
  const QList<DovRecordNode*> sources = DovSourceFeatureTypes(node).list();
  QSet<QString> appended;
  for (const DovRecordNode* source : sources)
    if (!appended.contains(source->name())) {
      appended.insert(source->name());
      featureTypes << source->name();
    }
  // Without a source there is no keyword to ask about, so the remaining outputs keep the caller's
  // values.
  if (sources.isEmpty())
    return;
  // With several sources, the first one alone decides format, dataset, parameters and flag; the
  // others contribute only their names.
  const QString keyword = sources.first()->keyword();
  format = main->keywordFormat(keyword);
  QStringList datasets = main->keywordDataset(keyword);
  if (!datasets.isEmpty()) {
    // The first dataset becomes the main one and the rest travel as one parameter: from a, b and
    // c, dataset is a, and b and c are joined with commas under "_EXTRA_DATASETS".
    dataset = datasets.takeFirst();
    if (!datasets.isEmpty())
      parameters << QStringLiteral("_EXTRA_DATASETS")
                 << ui::core::listToSdfString(datasets, QStringLiteral(","), 0, nullptr,
                                              QStringLiteral("\""));
  }
  // Parameters are appended as name and value in turn, the name in its generic form. Those naming
  // a source or destination dataset are left out.
  if (DatasetMgr* manager = main->datasetMgr(keyword))
    for (const QString& name : manager->getFormatParameters())
      if (!name.contains(QLatin1String("SourceDataset")) && !name.contains(QLatin1String("DestDataset")))
        parameters << manager->getGenericParameterName(name, false) << manager->parameterValue(name, 2);
  flag = main->keywordType(keyword) == 2;
}

// Each call creates new format objects, and this context keeps no pointer to them.
QList<DovVEXFormat*> DovTransformerUIContext::getDatasetFormats() const
{
  QList<DovVEXFormat*> formats;
  if (DovMainDoc* main = mainDocument())
    for (const QString& keyword : main->keywords(true, false))
      formats << new DovVEXFormat(main, keyword);
  return formats;
}
