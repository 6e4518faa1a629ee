#include "writersourcecheck.h"

#include "enginetransformer.h"

#include "vexengine/datasetwriter.h"

#include "vexuicore/text.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct Source
{
  QString path;      // as the user named it
  QString canonical; // as the file system resolves it
  bool folder = false;
};

} // namespace

bool WriterSourceCheck::check(const TranslationFile& file, const EngineRunContext& run,
                              const std::function<QString(const TranslationFile::Dataset&)>& pathOf,
                              QString* error)
{
  QList<Source> sources;
  for (const TranslationFile::Dataset& dataset : file.datasets) {
    if (!dataset.enabled || dataset.role == QLatin1String("WRITER"))
      continue;
    // A list of quoted files reads each in turn (as the run reads it).
    const QString path = pathOf(dataset);
    QStringList paths{path};
    if (path.startsWith(QLatin1Char('"')) && !QFileInfo::exists(run.resolvePath(path)))
      paths = ui::core::tokenizeParameterLine(path);
    for (const QString& one : std::as_const(paths)) {
      const QFileInfo info(run.resolvePath(one));
      if (info.exists())
        sources.append({info.filePath(), info.canonicalFilePath(), info.isDir()});
    }
  }
  if (sources.isEmpty())
    return true;
  for (const TranslationFile::Dataset& dataset : file.datasets) {
    if (!dataset.enabled || dataset.role != QLatin1String("WRITER"))
      continue;
    QStringList featureTypes;
    for (const TranslationFile::Node& node : file.nodes)
      if (node.featureType && !node.source && node.keyword == dataset.keyword)
        featureTypes.append(node.name);
    const QString destination = run.resolvePath(pathOf(dataset));
    for (const QString& target : DatasetWriter::targets(dataset.format, destination, featureTypes)) {
      const QFileInfo info(target);
      if (!info.exists())
        continue;
      const QString canonical = info.canonicalFilePath();
      for (const Source& source : std::as_const(sources)) {
        const bool same = canonical == source.canonical;
        // A folder read whole reads a file written into it too.
        const bool inside = source.folder && QFileInfo(canonical).absolutePath() == source.canonical;
        if (same || inside) {
          *error = QStringLiteral("The writer %1 would replace %2, which the run reads as %3: choose another "
                                  "destination")
                       .arg(dataset.keyword, target, source.path);
          return false;
        }
      }
    }
  }
  return true;
}
