#pragma once
// The label definitions of the map text labeller: one entry per layer,
// "%"-joined, each "enc(layer),enc(attr1 attr2),YES|NO,enc(text)".

#include <QString>
#include <QStringList>

namespace ui::xform::view {

struct MapTextLabellerConfig
{
  QString layerName;
  QStringList attributeNames;
  bool flag = true;
  QString text;
};

class MapTextLabelManager
{
public:
  // Entries that do not have four fields are kept as they are but give no
  // summary.
  explicit MapTextLabelManager(const QString& definition);

  void addLayer(const MapTextLabellerConfig& config);
  QString data() const;
  // Three texts per label definition: layer, attributes (blank-separated),
  // YES or NO.
  QStringList summaryData() const;

private:
  QStringList m_entries;
};

} // namespace ui::xform::view
