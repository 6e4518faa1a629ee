#pragma once
// Comparison names of user parameters. Parameters that hold a source or
// destination dataset path ("SourceDataset_..." / "DestDataset_...") are
// named after the path relative to the workspace, so that dataset
// parameters of two workspaces that point at the same data meet whatever
// their keywords; every comparison name of a document is valid and
// distinct. The user-parameter comparison matches on these names through
// parameterNamesByKey (userparameters.h).

#include <QHash>
#include <QString>

class DovMainDoc;

namespace ui::wksp::diff {

// Adds name -> comparison name to `renameMap` for every user parameter of
// the document whose comparison name differs from its name.
void renameDatasetParameters(const DovMainDoc& document, QHash<QString, QString>* renameMap);

// The two dataset-parameter prefixes, made once.
const QString& sourceDatasetPrefix();
const QString& destDatasetPrefix();

// `path` relative to the folder of the document's workspace file when it
// lies below it; otherwise unchanged.
QString datasetRelativePath(const QString& path, const DovMainDoc& document);

} // namespace ui::wksp::diff
