/*
 * Holds a bookmark's saved port names as one flat list, inputs first, with a count marking where
 * the outputs begin. setFromBookmark fills the list from a bookmark's saved properties, and
 * applyToBookmarkNode writes it back under the names given by a mapping. The two constructor flags
 * choose which sides take part; saved properties of a side that is off pass through untouched.
 */
#include "dovbookmarksavedfeaturetypeinfo.h"

#include "dovlinks.h"
#include "dovports.h"

DovBookmarkSavedFeatureTypeInfo::DovBookmarkSavedFeatureTypeInfo(bool inputs, bool outputs)
    : m_inputs(inputs), m_outputs(outputs)
{}

void DovBookmarkSavedFeatureTypeInfo::setSavedFeatureTypes(const QStringList& names, int inputCount)
{
  m_names = names;
  // A negative count makes every name an input, and a count past the end is cut to the list's
  // length: 5 with three names gives 3.
  m_inputCount = inputCount < 0 ? int(names.size()) : qMin(inputCount, int(names.size()));
}

QStringList DovBookmarkSavedFeatureTypeInfo::edgeNames(const DovBookmarkNode::ExternalLinks& links)
{
  QStringList names;
  // A link without a port still adds an empty name, so that later names keep their positions.
  for (DovFeatLink* link : links.incoming)
    names << (link->toPort() ? link->toPort()->name() : QString());
  for (DovFeatLink* link : links.outgoing)
    names << (link->fromPort() ? link->fromPort()->name() : QString());
  return names;
}

bool DovBookmarkSavedFeatureTypeInfo::determineWhetherFeatureTypesAreInDefaultOrder(
    const DovBookmarkNode::ExternalLinks& links, int n) const
{
  const QStringList names = edgeNames(links);
  const int inputs = int(links.incoming.size());
  if (n != inputs)
    return false;
  return names == m_names;
}

void DovBookmarkSavedFeatureTypeInfo::applyToBookmarkNode(DovBookmarkNode* bookmark,
                                                          const FTMappingPair& mapping) const
{
  if (!bookmark)
    return;
  QList<std::pair<QString, QString>> kept;
  for (const auto& property : std::as_const(bookmark->savedProperties)) {
    const bool input = property.first == inputKey();
    const bool output = property.first == outputKey();
    // Old entries of a handled side are dropped because the loop below appends their replacements;
    // otherwise repeated calls would pile up duplicates.
    if ((input && m_inputs) || (output && m_outputs))
      continue;
    kept << property;
  }
  for (int i = 0; i < m_names.size(); ++i) {
    const bool input = i < m_inputCount;
    if ((input && !m_inputs) || (!input && !m_outputs))
      continue;
    const QHash<QString, QString>& renames = input ? mapping.first : mapping.second;
    const QString name = renames.value(m_names.at(i), m_names.at(i));
    kept.append({input ? inputKey() : outputKey(), name});
  }
  bookmark->savedProperties = kept;
}

void DovBookmarkSavedFeatureTypeInfo::setFromBookmark(const DovBookmarkNode* bookmark)
{
  QStringList inputs;
  QStringList outputs;
  if (bookmark) {
    for (const auto& property : bookmark->savedProperties) {
      if (property.first == inputKey() && m_inputs)
        inputs << property.second;
      else if (property.first == outputKey() && m_outputs)
        outputs << property.second;
    }
  }
  setSavedFeatureTypes(inputs + outputs, int(inputs.size()));
}
