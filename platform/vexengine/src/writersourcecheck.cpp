/*
 * Compares the files a run will write with those it will read, and with each other where a
 * FeatureWriter is involved, and refuses the run at the first clash. check() gathers the sources
 * from datasets and FeatureReaders, then the targets from writer datasets and FeatureWriters, and
 * compares the two lists last. It changes nothing on disk, and reads *error's target as non-null
 * when it refuses.
 */
#include "writersourcecheck.h"

#include "enginetransformer.h"

#include "vexengine/datasetwriter.h"

#include "vexuicore/text.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A dataset that is read, recorded just when it exists. The canonical path is used for comparing,
// the other one for the message.
struct Source
{
  QString path;      // as the user named it
  QString canonical; // as the file system resolves it
  bool folder = false;
  QString reader; // what reads it, as the log names it
};

// One file the run writes, and what writes it.
struct Target
{
  QString path;
  QString writer;
};

// canonicalFilePath() is empty for a file that does not exist, which would make any two missing
// files look equal. Those are compared by their cleaned absolute path instead.
QString absoluteOf(const QFileInfo& info)
{
  return info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
}

// True for an enabled transformer of the given type. Feature types are nodes in the same list and
// are ruled out here.
bool isNode(const TranslationFile::Node& node, const char* type)
{
  return node.enabled && !node.featureType && node.type == QLatin1String(type);
}

} // namespace

bool WriterSourceCheck::check(const TranslationFile& file, const EngineRunContext& run,
                              const std::function<QString(const TranslationFile::Dataset&)>& pathOf,
                              QString* error)
{
  QList<Source> sources;
  const auto addSource = [&](const QString& path, const QString& reader) {
    // A list of quoted files reads each in turn (as the run reads it).
    QStringList paths{path};
    // The text is split just when no file has that exact name, so a file whose name really starts
    // with a quote is still read as one path.
    if (path.startsWith(QLatin1Char('"')) && !QFileInfo::exists(run.resolvePath(path)))
      paths = ui::core::tokenizeParameterLine(path);
    for (const QString& one : std::as_const(paths)) {
      const QFileInfo info(run.resolvePath(one));
      // A source that is not there cannot be overwritten, so it is left out.
      if (info.exists())
        sources.append({info.filePath(), info.canonicalFilePath(), info.isDir(), reader});
    }
  };
  // Any enabled dataset whose role is not WRITER counts as read.
  for (const TranslationFile::Dataset& dataset : file.datasets)
    if (dataset.enabled && dataset.role != QLatin1String("WRITER"))
      addSource(pathOf(dataset), QStringLiteral("the run"));
  for (const TranslationFile::Node& node : file.nodes)
    if (isNode(node, "FeatureReader") && !node.parameters.value(QStringLiteral("DATASET")).isEmpty())
      addSource(node.parameters.value(QStringLiteral("DATASET")),
                QStringLiteral("the FeatureReader %1").arg(node.name));

  QList<Target> targets;
  for (const TranslationFile::Dataset& dataset : file.datasets) {
    if (!dataset.enabled || dataset.role != QLatin1String("WRITER"))
      continue;
    // The names of the feature types belonging to this writer, matched by keyword. They go to
    // DatasetWriter::targets(), which returns the paths to check.
    QStringList featureTypes;
    for (const TranslationFile::Node& node : file.nodes)
      if (node.featureType && !node.source && node.keyword == dataset.keyword)
        featureTypes.append(node.name);
    const QString destination = run.resolvePath(pathOf(dataset));
    for (const QString& target : DatasetWriter::targets(dataset.format, destination, featureTypes))
      targets.append({target, QStringLiteral("The writer %1").arg(dataset.keyword)});
  }
  // This loop must come after the one for the writer datasets: each FeatureWriter target is
  // compared with the targets already listed, so those have to be there first.
  for (const TranslationFile::Node& node : file.nodes)
    if (isNode(node, "FeatureWriter"))
      for (const QString& target :
           DatasetWriter::targets(node.parameters.value(QStringLiteral("FORMAT")),
                                  run.resolvePath(node.parameters.value(QStringLiteral("DATASET"))), {})) {
        // The name starts a sentence, hence the capital. Where another writer is named in
        // mid-sentence, its first letter is lowered: "The writer CSV_1" becomes "the writer
        // CSV_1".
        const QString writer = QStringLiteral("The FeatureWriter %1").arg(node.name);
        // Two writers onto one file: the last to finish replaces the other's.
        for (const Target& other : std::as_const(targets))
          if (absoluteOf(QFileInfo(other.path)) == absoluteOf(QFileInfo(target))) {
            *error = QStringLiteral("%1 would write %2, which %3 writes too: choose another destination")
                         .arg(writer, target, other.writer.at(0).toLower() + other.writer.mid(1));
            return false;
          }
        targets.append({target, writer});
      }

  // Now every target, from datasets and FeatureWriters alike, is held against every source.
  for (const Target& target : std::as_const(targets)) {
    const QFileInfo info(target.path);
    if (!info.exists())
      continue;
    const QString canonical = info.canonicalFilePath();
    for (const Source& source : std::as_const(sources)) {
      // The inside test below looks at the direct parent alone: with the folder /data as source,
      // /data/out.csv clashes but /data/sub/out.csv does not.
      const bool same = canonical == source.canonical;
      // A folder read whole reads a file written into it too.
      const bool inside = source.folder && QFileInfo(canonical).absolutePath() == source.canonical;
      if (same || inside) {
        *error = QStringLiteral("%1 would replace %2, which %3 reads as %4: choose another destination")
                     .arg(target.writer, target.path, source.reader, source.path);
        return false;
      }
    }
  }
  return true;
}
