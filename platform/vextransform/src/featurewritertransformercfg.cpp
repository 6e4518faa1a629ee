/*
 * Collects the user attributes of a writer's feature types from one encoded parameter into a
 * single list without repeated names, relying on the base class for parameter storage.
 */
#include "featurewritertransformercfg.h"

#include "vexuicore/text.h"

FeatureWriterTransformerCfg::FeatureWriterTransformerCfg() = default;
FeatureWriterTransformerCfg::FeatureWriterTransformerCfg(const TransformerCfg& base) : TransformerCfg(base) {}

// "WRITER_FEATURE_TYPE_PARAMS" holds ";"-separated entries; a feature type
// entry is "N:N,key,value,key,value,..." and its "ftp_user_attributes"
// value is the encoded ","-join of alternating attribute names and types.
QList<vxw::AttributeDef> FeatureWriterTransformerCfg::allUserAttributes() const
{
  QList<vxw::AttributeDef> out;
  const QString params = parameterValue(QStringLiteral("WRITER_FEATURE_TYPE_PARAMS"));
  for (const QString& entry : params.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (entry.startsWith(QLatin1String("WRITER_METAFILE_INFO")))
      continue;
    const QStringList fields = entry.split(QLatin1Char(','));
    // Field 0 is the "N:N" part, so keys sit at 1, 3, 5; a last key without a value is not read.
    for (int i = 1; i + 1 < fields.size(); i += 2) {
      if (fields[i] != QLatin1String("ftp_user_attributes"))
        continue;
      // Decoding first brings out the commas that the encoding kept hidden from the split into
      // fields above.
      const QStringList pairs = ui::core::vexParsableTextDecodedSplit(
          ui::core::vexParsableTextDecode(fields[i + 1]), QStringLiteral(","));
      // The first type seen for a name wins: "id,int,id,text" yields only id with int.
      for (int j = 0; j + 1 < pairs.size(); j += 2)
        if (!std::any_of(out.begin(), out.end(),
                         [&](const vxw::AttributeDef& a) { return a.name == pairs[j]; }))
          out.append({pairs[j], pairs[j + 1], QString(), QString()});
    }
  }
  return out;
}

TransformerCfg* FeatureWriterTransformerCfg::copy() const { return new FeatureWriterTransformerCfg(*this); }
