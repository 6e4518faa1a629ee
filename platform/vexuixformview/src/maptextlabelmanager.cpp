/*
 * Holds the label definitions as encoded entries: they are split once on construction, appended to
 * by addLayer, joined again by data and decoded only for the summary.
 */
#include "ui/xform/view/maptextlabelmanager.h"

#include "vexuicore/text.h"

namespace ui::xform::view {

MapTextLabelManager::MapTextLabelManager(const QString& definition)
{
  // Splitting an empty string would give one empty entry, and data would then start with "%" after
  // the first addLayer.
  if (!definition.isEmpty())
    m_entries = definition.split(QLatin1Char('%'));
}

void MapTextLabelManager::addLayer(const MapTextLabellerConfig& config)
{
  m_entries.append(ui::core::vexParsableTextEncode(config.layerName) + QLatin1Char(',') +
                   ui::core::vexParsableTextEncode(config.attributeNames.join(QLatin1Char(' '))) +
                   QLatin1Char(',') + (config.flag ? QStringLiteral("YES") : QStringLiteral("NO")) +
                   QLatin1Char(',') + ui::core::vexParsableTextEncode(config.text));
}

QString MapTextLabelManager::data() const { return m_entries.join(QLatin1Char('%')); }

QStringList MapTextLabelManager::summaryData() const
{
  QStringList summary;
  for (const QString& entry : m_entries) {
    // The split comes before the decoding, so a comma that decoding brings back does not add a
    // field.
    const QStringList fields = entry.split(QLatin1Char(','));
    if (fields.size() != 4)
      continue;
    summary << ui::core::vexParsableTextDecode(fields.at(0)) << ui::core::vexParsableTextDecode(fields.at(1))
            << fields.at(2);
  }
  return summary;
}

} // namespace ui::xform::view
