/*
 * Runs a schema read in stages: work out the starting format, dataset and settings, optionally let
 * the user change them in the formats dialog, post a ReadAllSchema command, wait in a progress
 * dialog, then check and hand over the results. Settings travel as flat lists of names and values,
 * nested by quoting, which sdf builds and sdfStringToList takes apart.
 * takeExposedGeometryAttribute edits the prompt's meta macros before they become directives, and
 * its answer decides whether vex_geometry is added to the results at the end.
 */
#include "readfeaturetypesfromdataset.h"

#include "datasetpromptmacros.h"
#include "dovapp.h"

#include "dovdoc.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodelfunctions.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexprogressdialog.h"
#include "qvexlog/qvexlogmanager.h"
#include "tmk/encoding.h"
#include "ui/cmd/dispatcher.h"
#include "ui/cmd/readallschema.h"
#include "ui/prompter/encodingwarning.h"
#include "ui/prompter/formatsdialog.h"
#include "vexuicore/text.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSharedPointer>

namespace {

const QString& directionKey()
{
  static const QString text = QStringLiteral("VEX_DIRECTION");
  return text;
}

// Makes a path fit for a comma-separated list. A path with a comma, quote or space is wrapped in
// quotes and its inner quotes are doubled: a"b becomes "a""b", while a plain path comes back
// unchanged.
QString quoted(const QString& path)
{
  static const QRegularExpression needsQuotes(QStringLiteral("[,\" ]"));
  if (!path.contains(needsQuotes))
    return path;
  QString inner = path;
  inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString sdf(const QStringList& list, const QString& separator)
{
  return ui::core::listToSdfString(list, separator, 0, nullptr, QStringLiteral("\""));
}

// Restores the "vexobj" log setting on every way out.
class VexobjLogLevel
{
public:
  // The old level is read in the initializer, before the body replaces it.
  VexobjLogLevel() : m_saved(QVEXLogManager::instance()->logLevel(QStringLiteral("vexobj")))
  {
    QVEXLogManager::instance()->setLogLevel(QStringLiteral("vexobj"), 6);
  }
  ~VexobjLogLevel() { QVEXLogManager::instance()->setLogLevel(QStringLiteral("vexobj"), m_saved); }
  // A copy would restore the saved level a second time, at the wrong moment.
  VexobjLogLevel(const VexobjLogLevel&) = delete;
  VexobjLogLevel& operator=(const VexobjLogLevel&) = delete;

private:
  int m_saved;
};

} // namespace

bool takeExposedGeometryAttribute(const QString& format, QString& metaMacros)
{
  QStringList pairs = ui::core::sdfStringToList(metaMacros, QLatin1Char(','));
  // The format is upper-cased within the key: shape gives SourceSHAPE_EXPOSE_FORMAT_ATTRS.
  const QString key = QStringLiteral("Source") + format.toUpper() + QStringLiteral("_EXPOSE_FORMAT_ATTRS");
  bool found = false;
  // Names sit at even places and their values right after them. Stepping by two keeps a value from
  // being taken for a name, and the bound skips a last name without a value.
  for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
    if (pairs.at(i) == key) {
      found = removeAttributeFromExposedList(QStringLiteral("vex_geometry"), pairs[i + 1]);
      break;
    }
  // The list is joined again whether or not the attribute was found, so the caller's string is
  // rewritten either way.
  metaMacros = sdf(pairs, QStringLiteral(","));
  return found;
}

bool confirmNamesEncoding(DovDoc* document, const QList<ui::cmd::SchemaResult>& results,
                          const QSet<QString>& onlyThese)
{
  // Without a document the names are checked against UTF-8.
  const tmk::ex::Encoding encoding = tmk::ex::Encoding::fromName(
      document ? document->vexNamesEncoding().toLatin1() : QByteArray("UTF-8"), std::nothrow);
  for (const ui::cmd::SchemaResult& result : results) {
    if (!onlyThese.isEmpty() && !onlyThese.contains(result.name))
      continue;
    // The first misfit ends the check: later names aren't looked at, and the user is asked at most
    // once.
    if (!ui::core::validateEncoding(result.name, encoding))
      return ui::prompter::ignoreEncodingMismatchWarning(encoding, result.name, true, nullptr);
    for (const QString& attribute : result.attributeNames)
      if (!ui::core::validateEncoding(attribute, encoding))
        return ui::prompter::ignoreEncodingMismatchWarning(encoding, attribute, false, nullptr);
  }
  return true;
}

bool readFeatureTypesFromDataset(DovMainDoc* document, const QString& format, const QString& dataset,
                                 const QString& keyword, bool reader, const QString& promptTitle,
                                 const QString& helpKey, QList<ui::cmd::SchemaResult>& results,
                                 QString& formatOut, QString& datasetOut, bool askUser, int mode,
                                 bool checkEncoding)
{
  const QString direction = reader ? QStringLiteral("SOURCE") : QStringLiteral("DESTINATION");
  const QStringList parameters = {directionKey(), direction};
  QString settings = sdf(parameters, QStringLiteral(","));
  QString readFormat = format;
  QString readDataset = dataset;
  // Keeps the format the prompt starts from, to compare with the user's choice when the command is
  // set up.
  QString startFormat = format;
  QString chosenFormat;
  QStringList directives;
  bool geometryExposed = false;

  if (askUser) {
    QString startDataset = dataset;
    QStringList tableList;
    QString chosen = keyword;
    // The workspace is consulted only when the caller names neither format nor dataset; otherwise
    // the given values start the prompt as they are.
    if (format.isEmpty() && dataset.isEmpty() && document) {
      if (chosen.isEmpty())
        chosen = document->keywords(reader, !reader).value(0);
      if (!chosen.isEmpty()) {
        startFormat = document->defaultReader(chosen);
        QStringList datasets = document->keywordDataset(chosen);
        if (DatasetMgr* manager = document->datasetMgr(chosen)) {
          QString first;
          QString second;
          QString third;
          manager->getConnectionParameters(first, second, third, false, false, false);
          if (!third.isEmpty()) {
            // A writer's settings carry the _OUT_ prefix, but its dataset is about to be read, so
            // they are renamed to _IN_. With ABC as the first value, ABC_OUT_ becomes ABC_IN_.
            if (!document->isReader(chosen))
              third.replace(first + QStringLiteral("_OUT_"), first + QStringLiteral("_IN_"));
            // A table list already in the connection's settings wins over the workspace's feature
            // types.
            if (!third.contains(QLatin1String("TABLELIST,")))
              tableList = document->workspaceFeatureTypesList(chosen);
            // The dataset's own settings start the prompt and its settings
            // box, and read the dataset again as it is read in runs.
            settings += QLatin1Char(',') + sdf({QStringLiteral("RUNTIME_MACROS"),
                                                DatasetPromptMacros::fromConnection(third, chosen)},
                                               QStringLiteral(","));
          }
        }
        // Here the writer's dataset is a folder, so the prompt gets one file for each of its
        // record nodes: folder out, node roads and extension shp give out/roads.shp.
        if (document->isWriter(chosen) && document->keywordType(startFormat, false) == 0 &&
            document->keywordType(startFormat, true) == 1) {
          const QString folder = datasets.value(0);
          const QString extension = document->keywordExtension(startFormat, true);
          datasets.clear();
          for (const DovRecordNode* node : document->recordNodeMgr()->getIterator(chosen))
            datasets << folder + QLatin1Char('/') + node->name() +
                            (extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
        }
        // Paths are joined with commas, so one containing a comma has to be quoted first to stay a
        // single entry.
        QStringList shown;
        for (const QString& path : std::as_const(datasets))
          shown << quoted(path);
        startDataset = shown.join(QLatin1Char(','));
      }
    }
    // Split and joined again rather than appended to, so that each new value gets the quoting its
    // content needs.
    QStringList list = ui::core::sdfStringToList(settings, QLatin1Char(','));
    DovSuperDoc* super = document ? document->parent() : nullptr;
    if (super && super->documentType() == 2)
      list << QStringLiteral("USE_OMBREL_COORDSYS_DLG") << QStringLiteral("YES");
    list << QStringLiteral("HELP") << helpKey;
    if (mode != 1)
      list << QStringLiteral("TABLELIST") << sdf(tableList, QStringLiteral(" "));
    settings = sdf(list, QStringLiteral(","));
    const QString title = promptTitle.isEmpty()
                              ? QCoreApplication::translate("VEXPrompter", "Specify Data Source")
                              : promptTitle;
    QString metafile;
    QString chosenDataset;
    QString coordsys;
    QString metaMacros;
    QString idList;
    QWidget* parent = DovApp::dialogParent();
    const int accepted =
        showFormatsDialog(startFormat, startDataset, title, chosenFormat, metafile, chosenDataset, coordsys,
                          settings, metaMacros, idList, 0, parent ? parent->winId() : 0, 0, 0);
    // A cancelled prompt changes nothing, the document's flags included.
    if (accepted != 1)
      return false;
    // The settings are passed on as they stand after the prompt. Without a prompt the directives
    // stay empty.
    directives = {QStringLiteral("RUNTIME_MACROS"), settings};
    // Has to come before the meta macros are put into the directives, or the reader would still be
    // told to expose the attribute.
    geometryExposed = takeExposedGeometryAttribute(chosenFormat, metaMacros);
    directives << QStringLiteral("META_MACROS") << metaMacros << QStringLiteral("METAFILE") << metafile
               << QStringLiteral("COORDSYS") << coordsys << QStringLiteral("IDLIST") << idList;
    if (!idList.isEmpty() && document)
      document->featureTypesToReadFlag = false;
    readFormat = chosenFormat;
    readDataset = chosenDataset;
    formatOut = readFormat;
    datasetOut = readDataset;
  }

  // Lives until the function returns, so every return below puts the log level back.
  const VexobjLogLevel logLevel;
  QSharedPointer<ui::cmd::ReadAllSchema> command(new ui::cmd::ReadAllSchema(7));
  command->setFormatName(readFormat);
  command->setDatasetName(readDataset);
  command->setDirectives(directives);
  command->setParameters(parameters);
  command->setOpenDatasetEnabled(true);
  command->setKeepReaderAliveEnabled(true);
  // A start format of SHAPE gives @Transform(VEX_GENERIC,SHAPE,SCHEMA). Keeping the prompt's start
  // format sets no function; without a prompt the chosen format is empty, so a non-empty format
  // sets it.
  if (!startFormat.isEmpty() && startFormat != chosenFormat)
    command->setVexFunction(
        QStringLiteral("@Transform(%1,%2,SCHEMA)").arg(QStringLiteral("VEX_GENERIC"), startFormat));

  QVEXProgressDialog progress(QCoreApplication::translate("DovReadFeatureTypes", "Loading"),
                              QCoreApplication::translate("DovReadFeatureTypes", "Loading..."),
                              DovApp::dialogParent());
  progress.setObjectName(QStringLiteral("readSchemaProgress"));
  // Connected before the command is posted, so the end can't be missed. Being queued, an end that
  // falls between the isFinished check and exec is delivered inside exec and still closes the
  // dialog.
  QObject::connect(command.get(), &ui::cmd::Command::finished, &progress, &QDialog::accept,
                   Qt::QueuedConnection);
  // Cancel stops the reading at once; the answer then counts as aborted.
  QObject::connect(
      &progress, &QProgressDialog::canceled, command.get(), [command] { command->abort(); },
      Qt::DirectConnection);
  ui::cmd::Dispatcher::instance()->postCommand(command.staticCast<ui::cmd::Command>(), QUuid());
  if (!command->isFinished())
    progress.exec();
  else
    progress.accept();

  // After a cancel the command may still be running, so its results are read only once it has
  // finished.
  const QList<ui::cmd::SchemaResult> read =
      command->isFinished() ? command->results() : QList<ui::cmd::SchemaResult>();
  if (command->isAborted() || command->failed() || read.isEmpty()) {
    // The reader's reason (a damaged file, a setting it cannot apply) is
    // the user's to read.
    const QString reason = command->isAborted() ? QString() : command->errorText();
    // The reason was fetched first, so it doesn't depend on what abort does to the command. An
    // aborted reading, or one without a reason, ends without a message.
    command->abort();
    if (!reason.isEmpty())
      QVEXMessageBox::showError(
          DovApp::dialogParent(),
          QCoreApplication::translate("DovReadFeatureTypes", "The feature types could not be read."), reason,
          DovApp::applicationDisplayName(), QString(), QString());
    return false;
  }
  // The empty set means that all names are checked. A refusal returns before the caller's results
  // are touched.
  if (checkEncoding && !confirmNamesEncoding(document, read, {}))
    return false;
  QList<ui::cmd::SchemaResult> answer = read;
  // The attribute taken out of the exposed list comes back as a plain vex_char(50) one, unless the
  // schema already has it.
  if (geometryExposed)
    for (ui::cmd::SchemaResult& result : answer)
      if (!result.typeMap.contains(QStringLiteral("vex_geometry")))
        result.typeMap.insert(QStringLiteral("vex_geometry"), QStringLiteral("vex_char(50)"));
  results = answer;
  return true;
}
