// Renaming a reader or writer, and asking for a new or updated one: the
// format prompt, then the worker's GENERATE run whose result the end of
// the run reads in (datasetRunFinished).

#include "documentcontroller.h"

#include "datasetpromptmacros.h"
#include "datasetrenameoperation.h"
#include "dovapp.h"
#include "dovconstworkspacedoc.h"
#include "dovmainwindow.h"
#include "dovtranswndmgr.h"
#include "runparameterdialog.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodelfunctions.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexformatdialog.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "seams/calls.h"
#include "ui/prompter/formatsdialog.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"
#include "vexutil/vexutil.h"

#include <QDir>
#include <QFile>

namespace {

const QString kNameParameter = QStringLiteral("NAME");
const QString kSchemaReaderRole = QStringLiteral("SCHEMA_READER");
const QString kMaskedValue = QStringLiteral("********");

bool isPasswordName(const QString& name)
{
  return name.contains(QLatin1String("password"), Qt::CaseInsensitive);
}

// One token of the GENERATE line, always in double quotes: the parameter
// file's quoting, which the worker reads back to the same text.
QString quotedPath(const QString& path)
{
  const QString quoted = QVEXQuotifyForVexParameterFile(path);
  return quoted.startsWith(QLatin1Char('"')) ? quoted : QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The value of a key of an option list read as (key, value) pairs.
QString optionValue(const QStringList& options, const QString& key)
{
  for (qsizetype i = 0; i + 1 < options.size(); i += 2)
    if (options.at(i) == key)
      return options.at(i + 1);
  return QString();
}

// The GENERATE arguments built from the prompt's answers: the line's own
// text and the same text with password-like values masked, for the log.
struct GenerateArguments
{
  QString text;
  QString masked;
  void append(const QString& piece)
  {
    text += piece;
    masked += piece;
  }
  void appendPair(const QString& prefix, const QString& name, const QString& value)
  {
    text += prefix + name + QLatin1Char(' ') + value;
    masked += prefix + name + QLatin1Char(' ') + (isPasswordName(name) ? kMaskedValue : value);
  }
};

} // namespace

void DocumentController::renameDataset(DovMainDoc* mainDoc, const QString& keyword)
{
  if (!mainDoc)
    return;
  QString title = tr("Rename Dataset");
  QString prompt = tr("New Dataset Name:");
  if (mainDoc->isSchemaReader(keyword)) {
    title = tr("Rename schema reader");
    prompt = tr("New name:");
  }
  QString current = mainDoc->datasetName(keyword);
  if (current.isEmpty())
    current = mainDoc->keywordDescription(keyword, true, -1);
  const QStringList leading{QStringLiteral("DEFAULT_MACRO ") + kNameParameter + QLatin1Char(' ') + current};
  const QStringList definition{QStringLiteral("GUI TEXT ") + kNameParameter + QLatin1Char(' ') + prompt};
  QHash<QString, QString> values;
  if (!runParameterDialog(title, leading, definition, values, QString(), nullptr))
    return;
  // OK on the name as it was shown is no edit: nothing to undo, nothing unsaved.
  const QString wanted = values.value(kNameParameter);
  if (wanted == current)
    return;
  // Undo gives back the name the dataset had, also when it had none of its
  // own (the form started with its description).
  auto* operation = new DatasetRenameOperation(mainDoc, keyword, wanted, mainDoc->datasetName(keyword));
  operation->execute(title, false);
}

void DocumentController::addDataset(DovMainDoc* mainDoc, const QString& dataset, const QString& role,
                                    bool isReader)
{
  DovSuperDoc* doc = superDoc();
  if (!doc || !mainDoc)
    return;
  doc->isUpdate = false;
  doc->updatedDatasetName.clear();
  doc->updatedFeatureTypeNames.clear();
  doc->updateFeatureTypes = true;
  QString format;
  QString chosenDataset;
  QStringList options;
  addOrUpdateDataset(mainDoc, dataset, role, isReader, format, chosenDataset, options);
}

void DocumentController::updateDataset(DovMainDoc* mainDoc, const QString& keyword, bool updateFeatureTypes)
{
  DovSuperDoc* doc = superDoc();
  if (!doc || !mainDoc)
    return;
  const QString role = mainDoc->datasetRole(keyword);
  const bool isReader = mainDoc->isReader(keyword);
  QString format;
  QString dataset;
  QStringList options;
  if (DatasetMgr* manager = mainDoc->datasetMgr(keyword)) {
    QString runtimeMacros;
    manager->getConnectionParameters(format, dataset, runtimeMacros, false, true, true);
    options << QStringLiteral("RUNTIME_MACROS")
            << DatasetPromptMacros::fromConnection(runtimeMacros, keyword);
    const QString replacement = replacementFormat(mainDoc, format, isReader);
    if (!replacement.isEmpty())
      format = replacement;
    // Pieces with a comma, quote or blank are quoted (quotes doubled) so
    // that the prompt reads every path back whole.
    dataset = DovApp::datasetListText(ui::core::pathSplitter(dataset, QLatin1Char(' '), QLatin1Char('"')));

    const GlobalParameterMgr* parameters = mainDoc->globalParameterMgr();
    QStringList names;
    for (const DovRecordNode* node : mainDoc->recordNodeMgr()->getList(keyword)) {
      const QString qualified = node->nameWithQualifier();
      const QString resolved =
          parameters ? parameters->resolveParameterReferences(qualified, false) : qualified;
      names << (resolved.isEmpty() ? node->name() : resolved);
    }
    doc->updatedFeatureTypeNames = names;
    const QString quote = QStringLiteral("\"");
    const QString tableList = ui::core::listToSdfString(names, QStringLiteral(" "), 0, nullptr, quote);
    if (!tableList.isEmpty())
      options << QStringLiteral("TABLELIST") << tableList;
  }
  doc->isUpdate = true;
  doc->updatedDatasetName = keyword;
  doc->updateFeatureTypes = updateFeatureTypes;
  QString chosenDataset = dataset;
  addOrUpdateDataset(mainDoc, dataset, role, isReader, format, chosenDataset, options);
}

void DocumentController::addOrUpdateDataset(DovMainDoc* mainDoc, const QString& dataset, const QString& role,
                                            bool isReader, QString& format, QString& chosenDataset,
                                            QStringList& options)
{
  // Recorded as asked, for the callers' tests.
  platform::seams::Calls::record(QStringLiteral("DocumentController"), QStringLiteral("addOrUpdateDataset"),
                                 {QVariant::fromValue(static_cast<void*>(mainDoc)), dataset, role, isReader,
                                  format, chosenDataset, options});
  DovSuperDoc* doc = superDoc();
  if (!doc || !mainDoc)
    return;
  DovMainWindow* window = DovApp::mainWindow();
  if (window && window->logWidget())
    window->logWidget()->publicFlag = true;
  doc->resourceFeatureTypeIds.clear();

  if (format.isEmpty()) {
    const QString guessed = guessFormatFromDataset(dataset);
    if (!guessed.isEmpty())
      format = guessed;
  }
  doc->geometryExposed = false;
  if (doc->documentType() == 2)
    options << QStringLiteral("USE_OMBREL_COORDSYS_DLG") << QStringLiteral("YES");
  else if (doc->documentType() == 1)
    options << QStringLiteral("EXCLUDE_FORMATS") << doc->vdsFormatName();

  QString title;
  bool forceFormat = true;
  const QString yes = QStringLiteral("yes");
  if (isReader && role == kSchemaReaderRole) {
    title = tr("Add Reader as Resource");
    options << QStringLiteral("TITLE") << title << QStringLiteral("HELP")
            << QStringLiteral("dov_format_prompt_reader_schema");
  } else if (isReader && !doc->isUpdate) {
    title = tr("Add Reader");
    options << QStringLiteral("TITLE") << title << QStringLiteral("HELP")
            << QStringLiteral("dov_format_prompt_reader") << QStringLiteral("SHOW_DYNAMIC_CHECKBOX") << yes;
  } else if (isReader) {
    title = tr("Update Reader");
    options << QStringLiteral("_VEX_UPDATE_DATASET_") << QStringLiteral("YES")
            << QStringLiteral("_VEX_UPDATE_FEATURE_TYPES_")
            << (doc->updateFeatureTypes ? QStringLiteral("YES") : QStringLiteral("NO"))
            << QStringLiteral("TITLE") << title << QStringLiteral("HELP")
            << QStringLiteral("dov_format_prompt_update_reader_writer")
            << QStringLiteral("SHOW_DYNAMIC_CHECKBOX") << yes;
  } else {
    forceFormat = false;
    title = doc->isUpdate ? tr("Update Writer") : tr("Add Writer");
    if (doc->isUpdate)
      options << QStringLiteral("_VEX_UPDATE_DATASET_") << QStringLiteral("YES");
    const bool readerFeatureTypes = !mainDoc->recordNodeMgr()->getUniqueNameDict(true, false).isEmpty();
    options << QStringLiteral("TITLE") << title << QStringLiteral("HELP")
            << (doc->isUpdate ? QStringLiteral("dov_format_prompt_update_reader_writer")
                              : QStringLiteral("dov_format_prompt_writer"))
            << QStringLiteral("SHOW_DYNAMIC_CHECKBOX") << yes << QStringLiteral("SHOW_ZIP_BUTTON") << yes
            << QStringLiteral("READER_FEATURE_TYPES") << (readerFeatureTypes ? yes : QStringLiteral("no"));
  }

  // The option list reaches the prompt as its starting runtime macros and
  // coordinate system.
  mainDoc->initializeForceFormat();
  mainDoc->initializeRuntimeMacros();
  QString runtimeMacros = ui::core::listToSdfString(options, QStringLiteral(","));
  QString coordinateSystem = optionValue(options, QStringLiteral("COORDSYS"));
  QString metafile;
  QString metaMacros;
  QString idList;
  const QString startFormat = format;
  const WId parent = window ? window->winId() : 0;
  if (showFormatsDialog(startFormat, dataset, title, format, metafile, chosenDataset, coordinateSystem,
                        runtimeMacros, metaMacros, idList, forceFormat ? 1 : 0, parent, isReader ? 0 : 1,
                        0) == 0) {
    doc->generatedWorkspacePath.clear();
    doc->parameterFilePath.clear();
    doc->datasetPath.clear();
    doc->datasetRole.clear();
    doc->schemaChoice.clear();
    doc->updatedDatasetName.clear();
    doc->macroValues.clear();
    doc->updatedFeatureTypeNames.clear();
    doc->resourceFeatureTypeIds.clear();
    doc->isReader = false;
    doc->geometryExposed = false;
    doc->isUpdate = false;
    doc->newDatasetProperties = false;
    doc->updateFeatureTypes = true;
    return;
  }

  // The prompt's browse button quotes a path with a blank as one entry of a
  // dataset list; a writer writes one dataset, so its path goes on without
  // the list's quotes (else they end up in the writer's name and folder).
  if (!isReader && chosenDataset.startsWith(QLatin1Char('"'))) {
    const QStringList entries = ui::core::pathSplitter(chosenDataset, QLatin1Char(','), QLatin1Char('"'));
    if (entries.size() == 1 && !entries.first().trimmed().isEmpty())
      chosenDataset = entries.first().trimmed();
  }

  options = QStringList{
      QStringLiteral("RUNTIME_MACROS"), runtimeMacros, QStringLiteral("META_MACROS"), metaMacros,
      QStringLiteral("METAFILE"),       metafile,      QStringLiteral("COORDSYS"),    coordinateSystem};
  if (isReader || !idList.isEmpty())
    options << QStringLiteral("IDLIST") << idList;
  notifyActiveDocChanged(mainDoc);

  doc->macroValues.clear();
  doc->updateFeatureTypes = true;
  // The user chooses among the new feature types unless the prompt named
  // the ones to read (below).
  mainDoc->featureTypeChoice = true;
  GenerateArguments arguments;
  QString commandFormat = format;
  const QString exposeName =
      QStringLiteral("Source") + format.toUpper() + QStringLiteral("_EXPOSE_FORMAT_ATTRS");
  for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
    const QString& key = options.at(i);
    const QString& value = options.at(i + 1);
    if (key == QLatin1String("META_MACROS")) {
      const QStringList pairs = ui::core::sdfStringToList(value, QLatin1Char(','));
      for (qsizetype k = 0; k + 1 < pairs.size(); k += 2) {
        const QString& name = pairs.at(k);
        QString macro = pairs.at(k + 1);
        if (isReader && name == exposeName)
          doc->geometryExposed = removeAttributeFromExposedList(QStringLiteral("vex_geometry"), macro);
        arguments.appendPair(QStringLiteral(" --"), name,
                             macro.isEmpty() ? QStringLiteral("\"\"")
                                             : QVEXQuotifyForVexParameterFile(macro));
      }
    } else if (key == QLatin1String("RUNTIME_MACROS")) {
      const QStringList pairs = ui::core::sdfStringToList(value, QLatin1Char(','));
      for (qsizetype k = 0; k + 1 < pairs.size(); k += 2) {
        const QString& name = pairs.at(k);
        const QString& macro = pairs.at(k + 1);
        if (name == QLatin1String("_EXTRA_DATASETS")) {
          const QStringList extra = ui::core::sdfStringToList(macro, QLatin1Char(','));
          for (const QString& item : extra)
            arguments.append(QStringLiteral(" +DATASET ") + ui::core::quotifyStringForMF(item));
          if (!extra.isEmpty())
            arguments.append(QStringLiteral(" +MERGE_SCHEMAS YES"));
          continue;
        }
        if (name == QLatin1String("_MERGE_SCHEMAS")) {
          arguments.append(QStringLiteral(" +MERGE_SCHEMAS ") + macro);
          continue;
        }
        if (name == QLatin1String("DYNAMIC_WORKFLOW") &&
            macro.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0) {
          arguments.append(QStringLiteral(" DYNAMIC_WORKFLOW YES"));
          continue;
        }
        if (name == QVEXFormatDialog::kSchemaChoiceParameter)
          doc->schemaChoice = macro;
        if (name == QLatin1String("UPDATE_FEATURE_TYPES") &&
            macro.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
          doc->updateFeatureTypes = false;
        // A password is never kept with the request.
        if (name.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0)
          continue;
        doc->macroValues.insert(name, macro);
        // The reader's settings box values (separator, lines to skip, ...)
        // shape the feature types read: the engine takes them as its pairs.
        if (isReader && name.startsWith(format.toUpper() + QLatin1Char('_')) && !macro.isEmpty())
          arguments.appendPair(QStringLiteral(" --"), name, QVEXQuotifyForVexParameterFile(macro));
      }
    } else if (key == QLatin1String("METAFILE")) {
      // A prompt that names no metafile leaves the format as the command's.
      if (!value.isEmpty())
        commandFormat = value;
    } else if (key == QLatin1String("IDLIST")) {
      const QStringList ids = ui::core::sdfStringToList(value, QLatin1Char(','));
      if (!ids.isEmpty())
        mainDoc->featureTypeChoice = false;
      for (const QString& id : ids) {
        arguments.append(QStringLiteral(" +ID ") + ui::core::rawQuotifyForMappingFile(id, QString()));
        if (role == kSchemaReaderRole)
          doc->resourceFeatureTypeIds << id;
      }
    } else if (key == QLatin1String("COORDSYS")) {
      doc->macroValues.insert(QStringLiteral("COORDSYS"), value);
    }
  }

  const QString generated =
      vexutil::tempFileName(QString(), QStringLiteral("dov_dataset_XXXXXX"), QStringLiteral(".vxw"));
  const QString source = isReader ? commandFormat : QStringLiteral("NULL");
  const QString destination = isReader ? QStringLiteral("NULL") : commandFormat;
  DovDoc* primary = doc->primaryDocument();
  const QString python =
      primary ? primary->parameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), 2) : QString();
  const QString partner =
      primary ? primary->parameterValue(QStringLiteral("OMBRELMAP_COMPATIBILITY"), 2) : QString();
  const QString head = QStringLiteral("GENERATE ") + source + QLatin1Char(' ') + destination +
                       QLatin1Char(' ') + quotedPath(chosenDataset) + QLatin1Char(' ') +
                       quotedPath(generated) + QLatin1Char(' ');
  const QString tail = QStringLiteral(" VEX_PYTHON_VERSION ") + python +
                       QStringLiteral(" OMBRELMAP_COMPATIBILITY ") + partner +
                       QStringLiteral(" LOG_STANDARDOUT YES");
  QString line = head + arguments.text + tail;
  if (ui::core::SettingsManager::instance()->getLogDebugInformation()) {
    line += QStringLiteral(" VEX_DEBUG ALL\n");
    // Password-like values stay out of the log.
    DovApp::logWarning(QStringLiteral("Generate command line: ") + head + arguments.masked + tail +
                       QStringLiteral(" VEX_DEBUG ALL"));
  }
  const QByteArray bytes = QByteArrayLiteral("#! encoding=\"utf-8\"\n") + line.toUtf8();
  // The file may hold private values: owner-only, and the end of the run
  // removes it.
  const QString parameterFile =
      generated.isEmpty() ? QString()
                          : writePrivateEngineFile(QString(), QStringLiteral("dov_generate_XXXXXX"), bytes);
  if (parameterFile.isEmpty()) {
    if (!generated.isEmpty())
      QFile::remove(generated);
    const QString what = isReader ? tr("reader") : tr("writer");
    QVEXMessageBox::showError(
        DovApp::dialogParent(),
        tr("The %1 could not be added: its generation file could not be written in %2.")
            .arg(what, QDir::toNativeSeparators(vexutil::vexTempDir())),
        tr("Check that the temporary folder exists and can be written. The workspace is "
           "unchanged."),
        DovApp::applicationDisplayName(), QString(), QString());
    return;
  }

  DovTransWndMgr* runner = DovApp::translationRunner();
  if (!runner || runner->isRunning()) {
    QFile::remove(parameterFile);
    QFile::remove(generated);
    QVEXMessageBox::showInformation(DovApp::dialogParent(),
                                    tr("A reader or writer cannot be added while a translation runs."),
                                    QString(), DovApp::applicationDisplayName());
    return;
  }
  runner->startTranslation(parameterFileArguments(parameterFile), QString(), DovTransWndMgr::DatasetRun,
                           false, true, false);
  doc->datasetPath = chosenDataset;
  doc->parameterFilePath = parameterFile;
  doc->generatedWorkspacePath = generated;
  doc->isReader = isReader;
  doc->datasetRole = role;
}
