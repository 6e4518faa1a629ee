#pragma once
// The order of the feature types a collapsed bookmark shows on its edge.
// Bookmark expansion records it before the box opens, and a later collapse
// (or the undo of the expansion) writes it back, so that the box shows its
// feature types as the user arranged them.

#include "dovnodes.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

class DovBookmarkSavedFeatureTypeInfo
{
public:
  // Old to new names of inputs (first) and outputs (second), applied while
  // writing the order back.
  using FTMappingPair = QPair<QHash<QString, QString>, QHash<QString, QString>>;

  // Which sides are recorded and written back.
  explicit DovBookmarkSavedFeatureTypeInfo(bool inputs = true, bool outputs = true);

  // The names in edge order, inputs first; `inputCount` of them are inputs
  // (all of them when negative).
  void setSavedFeatureTypes(const QStringList& names, int inputCount = -1);
  QStringList savedFeatureTypes() const { return m_names; }
  int inputCount() const { return m_inputCount; }
  int count() const { return int(m_names.size()); }
  bool recordsInputs() const { return m_inputs; }
  bool recordsOutputs() const { return m_outputs; }

  // Whether the recorded names follow the order the crossing connections
  // give on their own (`n` inputs first): then nothing needs writing back.
  bool determineWhetherFeatureTypesAreInDefaultOrder(const DovBookmarkNode::ExternalLinks& links,
                                                     int n) const;
  // Writes the recorded order into the bookmark's saved properties, renamed
  // through `mapping`; the bookmark's other saved properties stay.
  void applyToBookmarkNode(DovBookmarkNode* bookmark, const FTMappingPair& mapping) const;
  // Reads the order a bookmark keeps.
  void setFromBookmark(const DovBookmarkNode* bookmark);

  // The names the crossing connections give: for an incoming connection
  // the port inside, for an outgoing one the port it leaves from.
  static QStringList edgeNames(const DovBookmarkNode::ExternalLinks& links);

  static QString inputKey() { return QStringLiteral("BOOKMARK_INPUT_ORDER"); }
  static QString outputKey() { return QStringLiteral("BOOKMARK_OUTPUT_ORDER"); }

private:
  bool m_inputs;
  bool m_outputs;
  QStringList m_names;
  int m_inputCount = 0;
};
