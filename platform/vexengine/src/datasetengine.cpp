/*
 * Forwards the dataset calls to the plugin vexdatasets, which is looked for at the first call that
 * needs it. functions() finds the plugin's table of function pointers and keeps it for the rest of
 * the process; the public methods call through that table. Without a plugin, canRead() and
 * canWrite() answer false, and the other operations reset their results and give a translated
 * error.
 */
#include "vexengine/datasetengine.h"

#include "vexengine/datasetenginefunctions.h"

#include <seams/folders.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace {

bool s_tried = false;
const DatasetEngineFunctions* s_functions = nullptr;

// The plugin, loaded once; null when it is not there, does not load or is of
// another version.
const DatasetEngineFunctions* functions()
{
  if (s_tried)
    return s_functions;
  // Set before the search, so a failed search is remembered as well: later calls return null at
  // once and do not look through the folders again.
  s_tried = true;
  QStringList folders;
  // The install folder's plugins first, then where the build put it.
  folders << platform::seams::Folders::installFolder() + QStringLiteral("plugins");
#ifdef VEX_DATASETS_PLUGIN_DIR
  folders << QStringLiteral(VEX_DATASETS_PLUGIN_DIR);
#endif
  for (const QString& folder : std::as_const(folders)) {
    // The QLibrary object is local, but its destructor does not unload the plugin, so the pointers
    // kept in s_functions stay valid after the return.
    QLibrary library(QDir(folder).filePath(QStringLiteral("vexdatasets")));
    if (!library.load())
      continue;
    if (auto entry = reinterpret_cast<DatasetEngineEntry>(library.resolve(kDatasetEngineEntry))) {
      const DatasetEngineFunctions* found = entry();
      // The version is compared before the function pointers are looked at: && stops there, and a
      // table of another version may be laid out differently.
      if (found && found->version == DatasetEngineFunctions::kVersion && found->canRead && found->canWrite &&
          found->convert && found->toStore && found->schemas) {
        s_functions = found;
        break;
      }
    }
    library.unload();
  }
  return s_functions;
}

} // namespace

bool DatasetEngine::canRead(const QString& format)
{
  const DatasetEngineFunctions* f = functions();
  return f && f->canRead(format);
}

bool DatasetEngine::canWrite(const QString& format)
{
  const DatasetEngineFunctions* f = functions();
  return f && f->canWrite(format);
}

bool DatasetEngine::convert(const QString& sourceFormat, const QStringList& sources,
                            const QString& destinationFormat, const QString& destination, qint64* written,
                            QString* error)
{
  // When there is no plugin, written and error may be null here; toStore() and schemas() write to
  // theirs without a test.
  if (const DatasetEngineFunctions* f = functions())
    return f->convert(sourceFormat, sources, destinationFormat, destination, written, error);
  if (written)
    *written = 0;
  if (error)
    *error = QCoreApplication::translate(
        "DatasetEngine", "The dataset readers and writers (the plugin vexdatasets) cannot be loaded");
  return false;
}

bool DatasetEngine::toStore(const QString& format, const QString& source,
                            const QList<QPair<QString, QString>>& settings, const QString& store,
                            qint64 maxFeatures, qint64* written, bool* more, QString* error)
{
  if (const DatasetEngineFunctions* f = functions())
    return f->toStore(format, source, settings, store, maxFeatures, written, more, error);
  *written = 0;
  *more = false;
  *error = QCoreApplication::translate(
      "DatasetEngine", "The dataset readers and writers (the plugin vexdatasets) cannot be loaded");
  return false;
}

bool DatasetEngine::schemas(const QString& format, const QString& source,
                            const QList<QPair<QString, QString>>& settings, QList<FeatureTypeSchema>* schemas,
                            QString* error)
{
  if (const DatasetEngineFunctions* f = functions())
    return f->schemas(format, source, settings, schemas, error);
  schemas->clear();
  *error = QCoreApplication::translate(
      "DatasetEngine", "The dataset readers and writers (the plugin vexdatasets) cannot be loaded");
  return false;
}

// Does not start a load: false until another call has made functions() find the plugin.
bool DatasetEngine::isLoaded() { return s_functions != nullptr; }
