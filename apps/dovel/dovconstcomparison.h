#pragma once

// Kinds of a workspace comparison and the reserved format attribute names.

#include <QString>
#include <string>

namespace dovconst {

// Component kinds and change kinds of a workspace comparison; one object each for the
// whole program.
inline const QString kDiffComponentTransformer = QStringLiteral("Transformer");
inline const QString kDiffComponentJunction = QStringLiteral("Junction");
inline const QString kDiffComponentFeatureType = QStringLiteral("FeatureType");
inline const QString kDiffComponentReaderFeatureType = QStringLiteral("ReaderFeatureType");
inline const QString kDiffComponentWriterFeatureType = QStringLiteral("WriterFeatureType");
inline const QString kDiffComponentIONode = QStringLiteral("IONode");
inline const QString kDiffComponentLink = QStringLiteral("Link");
inline const QString kDiffComponentDataset = QStringLiteral("Dataset");
inline const QString kDiffComponentReaderDataset = QStringLiteral("ReaderDataset");
inline const QString kDiffComponentWriterDataset = QStringLiteral("WriterDataset");
inline const QString kDiffComponentUserParameter = QStringLiteral("UserParameter");
inline const QString kDiffComponentServerParameter = QStringLiteral("ServerParameter");
inline const QString kDiffComponentMetaParameter = QStringLiteral("MetaParameter");
inline const QString kDiffChangeAdd = QStringLiteral("Add");
inline const QString kDiffChangeModify = QStringLiteral("Modify");
inline const QString kDiffChangeDelete = QStringLiteral("Delete");

// Negative look-ahead that succeeds, at the start of a text, exactly when the whole
// text is none of the reserved format attribute names.
static const std::string kFormatAttributeExclusionPattern =
    std::string(
        "^(vex_feature_type|vex_geometry|vex_type|vex_text_size|vex_text_string|vex_rotation|vex_primary_"
        "axis|vex_secondary_axis|vex_start_angle|vex_sweep_angle|vex_basename|vex_color|vex_fill_color|vex_"
        "dataset|vex_dimension|vex_template_feature_type|vex_db_operation|vex_search_type|vex_sql_statement|"
        "vex_schema_handling|vex_schema_name|vex_feature_type_name|vex_data_type|vex_trim_keys|vex_"
        "geometry\\{\\}|vex_geometry\\{0\\}|vex_geometry\\{1\\}|vex_geometry\\{2\\}|vex_geometry\\{3\\}|vex_"
        "geometry\\{4\\}|vex_geometry\\{5\\}|vex_geometry\\{6\\}|vex_geometry\\{7\\}|vex_geometry\\{8\\}|vex_"
        "geometry\\{9\\}|vex_geometry\\{10\\}|vex_geometry\\{11\\})$")
        .insert(0, "(?!") +
    ")";

} // namespace dovconst
