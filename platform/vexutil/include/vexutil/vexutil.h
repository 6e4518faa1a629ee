#pragma once
// Folders and names of the engine's temporary files.

#include <QByteArray>
#include <QString>

namespace vexutil {

// Sets the temporary folder (the "VEX-TEMP" option); an empty text keeps
// the default. Every call is recorded ("vexutil", "initializeVexTempDir").
void initializeVexTempDir(const QString& folder);

// The temporary folder, created on demand.
QString vexTempDir();
// The cache folder, created on demand.
QString vexCacheDir();

// Creates a new empty file named after the template, its "XXXXXX" replaced
// by six random characters, plus the suffix, in the folder (the temporary
// folder when empty). Returns its path, or "" when it could not be created
// (also under the failure switch "tempFileName").
QString tempFileName(const QString& folder, const QString& nameTemplate, const QString& suffix = {});

// Creates a new folder named after the template in base (the temporary
// folder when empty); its path as local 8-bit bytes, empty on failure.
QByteArray tempDirName(const QString& base,
                       const QString& nameTemplate = QStringLiteral("dov_publish_XXXXXX"));

// The argument as one token of a mapping/parameter file, on one line; the
// same quoting as ui::core::rawQuotifyForMappingFile (vexuicore/text.h),
// which holds the rules.
QString rawQuotifyForMappingFile(const QString& argument, const QString& extra = {});

// The inverse of rawQuotifyForMappingFile for one token.
QString rawUnquotifyFromMappingFile(const QString& token);

} // namespace vexutil
