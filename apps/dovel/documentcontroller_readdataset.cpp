// Reading the dataset of a generated workspace into the main document as
// one undoable step, and the update summary of a dataset update.

#include "documentcontroller.h"
#include "dovimportfeaturetypesaction.h"
#include "dovschemanamesencodingcheck.h"

#include "datasetaddoperation.h"
#include "datasetsettingssnapshot.h"
#include "datasetupdateoperation.h"
#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovvexschema.h"
#include "duplicateondestinationoperation.h"
#include "featuretypepropertiesdlg.h"
#include "qveximportfeattypedlg.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexselectiondialog.h"
#include "qvexformatdialog.h"
#include "tmk/exceptions.h"
#include "ui/param/model/formatutil.h"
#include "vexformat.h"
#include "vexuicore/names.h"
#include "vexuicore/services.h"
#include "vexuicore/text.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <utility>

namespace {

constexpr int kOwnBuildNumber = 24627;
constexpr int kSummaryLevel = 9;
constexpr int kSummaryWidth = 78;
constexpr int kNamesLineWidth = 77;

const QString kCoordSys = QStringLiteral("COORDSYS");
const QString kIgnoreCannedSchema = QStringLiteral("IGNORE_CANNED_SCHEMA");

// The reader's settings the new dataset holds (a parameter per setting of
// the format's settings box, named for the dataset: "CSV_SEPARATOR_CSV_2")
// get the box's own definition lines under that name, so that they are the
// reader's parameters: shown and edited with it, handed to the viewer and
// to the prompt of an update.
void defineReaderSettings(DatasetMgr* manager, const QString& format, const QString& keyword)
{
  const QStringList lines = ui::param::model::FormatUtil::instance()->settingsBoxLines(format, true);
  const QString suffix = QLatin1Char('_') + keyword;
  for (DatasetParameterRecord& parameter : manager->parameters) {
    if (!parameter.guiLine.isEmpty() || !parameter.name.endsWith(suffix))
      continue;
    const QString generic = parameter.name.chopped(suffix.size());
    for (const QString& line : lines) {
      QStringList words = line.split(QLatin1Char(' '));
      if (words.value(0) != QLatin1String("GUI"))
        continue;
      const qsizetype at = words.indexOf(generic, 1);
      if (at < 0)
        continue;
      words[at] = parameter.name;
      parameter.guiLine = words.join(QLatin1Char(' '));
      break;
    }
  }
}

// The build that wrote a workspace file, read from its root element; -1
// when the head of the file does not name one.
int generatedBuildNumber(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  static const QRegularExpression build(QStringLiteral("VEX_BUILD_NUM=\"(\\d+)\""));
  const QRegularExpressionMatch m = build.match(QString::fromUtf8(file.read(4096)));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QSet<QString> toSet(const QStringList& list) { return QSet<QString>(list.cbegin(), list.cend()); }

QString doubleRule() { return QStringLiteral("=-").repeated(kSummaryWidth / 2); }
QString singleRule() { return QString(kSummaryWidth, QLatin1Char('-')); }

void summaryLine(const QString& text) { DovApp::log(text, kSummaryLevel); }

// The names joined by ", " in lines of at most 77 characters; a broken
// line ends with ", ".
void logListInLines(const QStringList& names)
{
  QString line;
  for (qsizetype i = 0; i < names.size(); ++i) {
    line += names.at(i);
    if (i + 1 == names.size())
      break;
    const QString& next = names.at(i + 1);
    if (line.size() + 2 + next.size() > kNamesLineWidth) {
      summaryLine(line + QStringLiteral(", "));
      line.clear();
    } else {
      line += QStringLiteral(", ");
    }
  }
  if (!names.isEmpty())
    summaryLine(line);
}

// The user names the new feature type and its attributes before it is
// recorded.
bool editNewFeatureType(DovMainDoc* mainDoc, DovRecordNode* node)
{
  DovVEXSchema schema(node);
  FeatureTypePropertiesDlg dialog(nullptr, &schema, {}, {}, {}, false, nullptr, DovApp::dialogParent());
  if (dialog.exec() != QDialog::Accepted)
    return false;
  const QList<FeatureTypeChangeInfo*> changes = dialog.getChanges();
  for (FeatureTypeChangeInfo* change : changes) {
    if (change->general && (change->general->changeMask & 0x01) && !change->general->newName.isEmpty())
      schema.rename(change->general->newName);
    if (DovFeatureType* featureType = node->featureType(); featureType && change->userAttributes) {
      for (const QString& name : std::as_const(change->userAttributes->names)) {
        if (featureType->attribute(name))
          continue;
        vxw::AttributeDef def;
        def.name = name;
        if (const QStringList* definition = change->userAttributes->definitions.value(name))
          def.type = definition->value(0);
        featureType->addAttribute(def);
      }
    }
    // The records are read here, not handed to an operation: their parts
    // are this caller's to free.
    if (change->userAttributes)
      qDeleteAll(change->userAttributes->definitions);
    delete change->general;
    delete change->userAttributes;
    delete change->formatAttributes;
    delete change->parameterEdits;
    delete change;
  }
  mainDoc->recordNodeMgr()->updateNode(node);
  return true;
}

// A new writer without feature types gets one named after its format, set
// up for the schema choice; false when the user cancelled its editor (the
// writer is then gone).
bool addDefaultWriterFeatureType(DocumentController* controller, DovMainDoc* mainDoc, const QString& keyword,
                                 const QString& choice)
{
  DovRecordNode* node =
      mainDoc->addFeatureType(ui::core::formatFeatureTypeDefaultName(mainDoc->keywordFormat(keyword)), false,
                              keyword, true, DovObject::INVALID_ID);
  if (!node)
    return true;
  mainDoc->setAutoFanout(node);
  mainDoc->setAutoExpose(node);
  mainDoc->recordNodeMgr()->updateNode(node);
  if (choice == QVEXFormatDialog::kSchemaChoiceDynamic) {
    // The schema comes from whatever the readers deliver at run time.
    QStringList sources = mainDoc->readers();
    if (sources.isEmpty())
      sources << QStringLiteral("SCHEMA_FROM_FIRST_FEATURE");
    node->dynamicSchema = true;
    node->dynamicMode = 2;
    node->schemaSources = sources;
    return true;
  }
  mainDoc->setDefaultGeometry(node);
  if (choice == QVEXFormatDialog::kSchemaChoiceAutomatic) {
    node->setAttributeDefinition(0);
    node->refresh(false);
  }
  // The user names the feature type and its attributes before it is
  // recorded; what the editor changes belongs to the new writer's step.
  DovSuperDocOperationStack* stack = controller->superDoc()->operationStack;
  stack->freezeStack();
  const bool accepted = editNewFeatureType(mainDoc, node);
  stack->thawStack();
  QString stashedText;
  delete stack->takeStashedOps(stashedText);
  if (accepted)
    return true;
  controller->deleteDataset(mainDoc, keyword, false, true);
  return false;
}

} // namespace

bool DocumentController::chooseImportedFeatureTypes(DovMainDoc* mainDoc, const QString& keyword,
                                                    const QStringList& names, QList<DovRecordNode*>& nodes,
                                                    QStringList& targetWriters)
{
  DovSuperDoc* doc = superDoc();
  const bool isUpdate = doc && doc->isUpdate;
  // A new reader's feature types may also be copied onto the writers the
  // workspace has.
  QStringList writerNames;
  if (mainDoc->isReader(keyword)) {
    targetWriters = mainDoc->writers();
    if (!isUpdate)
      for (const QString& writer : std::as_const(targetWriters))
        writerNames << mainDoc->keywordDescription(writer, true, -1);
  }
  // Nothing of the dataset stays on a cancel: its feature types and then the
  // dataset itself go, without a history entry.
  auto dropDataset = [&] {
    qDeleteAll(nodes);
    nodes.clear();
    targetWriters.clear();
    deleteDataset(mainDoc, keyword, false, true);
    return false;
  };
  QStringList chosenNames = names;
  bool sort = false;
  if (targetWriters.isEmpty() && !isUpdate) {
    // No writers to offer and nothing marked: the model's question which
    // feature types to import, with the dataset named in its heading.
    const QString heading =
        QCoreApplication::translate("DocumentController", "Choose the feature types of %1 to add:")
            .arg(mainDoc->keywordDescription(keyword, true, 80));
    int option = 0;
    if (!selectFeatureTypes(mainDoc->keywordFormat(keyword), heading, chosenNames, option))
      return dropDataset();
    sort = option != 0;
  } else {
    const QStringList preselected = isUpdate ? doc->updatedFeatureTypeNames : names;
    QVEXImportFeatTypeDlg dialog(names, targetWriters, writerNames, mainDoc->keywordFormat(keyword),
                                 preselected, !isUpdate, DovApp::dialogParent());
    if (dialog.exec() != QDialog::Accepted)
      return dropDataset();
    chosenNames = dialog.selectedFeatureTypes();
    targetWriters = dialog.selectedWriters();
    sort = dialog.selectionOption();
  }
  const QSet<QString> chosen(chosenNames.cbegin(), chosenNames.cend());
  for (auto it = nodes.begin(); it != nodes.end();) {
    if (chosen.contains((*it)->name())) {
      ++it;
      continue;
    }
    delete *it;
    it = nodes.erase(it);
  }
  if (sort) {
    mainDoc->recordNodeMgr()->sortRecordNodeList(keyword);
    nodes = mainDoc->recordNodeMgr()->getList(keyword);
  }
  return true;
}

bool DocumentController::copyReaderFeatureTypesToWriter(DovMainDoc* mainDoc, const QString& writer,
                                                        DovSuperDocCompoundOperation* compound)
{
  const QHash<QString, DovRecordNode*> dict = mainDoc->recordNodeMgr()->getUniqueNameDict(true, false);
  const QStringList names = dict.keys();
  if (names.isEmpty()) {
    QVEXMessageBox::showInformation(
        DovApp::dialogParent(),
        QCoreApplication::translate("DocumentController", "No Reader Feature Types in Document"), QString(),
        DovApp::applicationDisplayName());
    return false;
  }
  QStringList chosen = names;
  if (names.size() > 1 &&
      !QVEXSelectionDialog(names, {}, {},
                           QCoreApplication::translate("DocumentController", "Select Feature Type"), false,
                           true, true, true, chosen, DovApp::dialogParent()))
    return false;
  for (const QString& name : std::as_const(chosen)) {
    const DovRecordNode* node = dict.value(name);
    if (!node)
      continue;
    auto* copy =
        new DuplicateOnDestinationOperation(mainDoc, node->id(), writer, QString(), DovObject::INVALID_ID);
    copy->setConnectToSource(false);
    compound->addOperation(copy);
  }
  return true;
}

void DocumentController::replaceUpdatedDataset(DovMainDoc* mainDoc, const QString& keyword,
                                               const QString& text)
{
  DovSuperDoc* doc = superDoc();
  const QString old = doc->updatedDatasetName;
  if (old.isEmpty() || !mainDoc->datasetMgr(old)) {
    logUpdateSummary(!mainDoc->isWriter(keyword), doc->updateFeatureTypes, 0, old, {}, {});
    return;
  }
  QStringList previousNames;
  for (const DovRecordNode* node : mainDoc->recordNodeMgr()->getList(old))
    previousNames << node->nameWithQualifier();
  const int previousBuild = mainDoc->generateBuildNum(old);
  const QList<DovRecordNode*> kept = mainDoc->recordNodeMgr()->getList(keyword);
  // The old dataset goes; its connections and settings follow the new one.
  auto* update = new DatasetUpdateOperation(mainDoc, old, mainDoc->isWriter(keyword) && !kept.isEmpty(),
                                            doc->updateFeatureTypes);
  update->prepare(mainDoc, keyword, kept, DatasetSettingsSnapshot::CarryOver);
  update->execute(text);
  QStringList newNames;
  for (const DovRecordNode* node : mainDoc->recordNodeMgr()->getList(keyword))
    newNames << node->nameWithQualifier();
  logUpdateSummary(!mainDoc->isWriter(keyword), doc->updateFeatureTypes, previousBuild, old, previousNames,
                   newNames);
}

void DocumentController::datasetRunFinished(DovMainDoc* mainDoc)
{
  DovSuperDoc* doc = superDoc();
  if (!doc || !mainDoc)
    return;
  const QFileInfo generated(doc->generatedWorkspacePath);
  if (doc->generatedWorkspacePath.isEmpty() || !generated.isFile() || generated.size() < 1) {
    if (doc->isUpdate)
      DovApp::logError(tr("Update %1 Failed.  Parameter file was %2.")
                           .arg(doc->isReader ? tr("Reader") : tr("Writer"), doc->parameterFilePath));
    else
      DovApp::logError(
          tr("Workspace generation failed.  Parameter file was %1.").arg(doc->parameterFilePath));
  }
  readInDataset(mainDoc, doc->generatedWorkspacePath, doc->datasetPath, doc->macroValues, doc->datasetRole,
                doc->isReader, mainDoc->featureTypeChoice);
  doc->macroValues.clear();
  doc->isUpdate = false;
  doc->updatedFeatureTypeNames.clear();
  // The parameter file may hold private values: it goes after a failed run
  // too (the log names it).
  if (!doc->generatedWorkspacePath.isEmpty())
    QFile::remove(doc->generatedWorkspacePath);
  if (!doc->parameterFilePath.isEmpty())
    QFile::remove(doc->parameterFilePath);
  notifyTitleChanged(doc);
}

namespace {
// A control file starts with its "#!" line naming its encoding.
bool isControlFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.readLine().startsWith("#!");
}
} // namespace

QString DocumentController::readInDataset(DovMainDoc* mainDoc, const QString& generatedWorkspace,
                                          const QString& dataset, const QHash<QString, QString>& macroValues,
                                          const QString& role, bool isReader, bool offerChoice)
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return {};
  auto reportFailure = [&] {
    const QString text =
        doc->isUpdate
            ? tr("An error occurred while updating the %1.\nCheck the log window for more information.")
                  .arg(isReader ? tr("reader") : tr("writer"))
            : tr("An error occurred while creating the workspace.\nCheck the log window for more "
                 "information.");
    QVEXMessageBox::showError(DovApp::dialogParent(), text, QString(), DovApp::applicationDisplayName(),
                              QString(), QString());
  };
  const QFileInfo generated(generatedWorkspace);
  if (generatedWorkspace.isEmpty() || !generated.isFile() || generated.size() < 1) {
    reportFailure();
    return {};
  }
  // The dataset is read without the questions of an open: a workspace of a
  // newer build asks here, and declining leaves the document as it was.
  const int build = generatedBuildNumber(generatedWorkspace);
  const int systemBuild = ui::core::programBuildNumber();
  if (build > systemBuild && !confirmBuildCompatibility(doc, build, systemBuild, QString::number(build)))
    return {};

  VEXFormat::beginItemRenameTracking();
  const QSet<QString> writersBefore = toSet(mainDoc->writers());
  const QSet<QString> readersBefore = toSet(mainDoc->readers());
  if (macroValues.value(kIgnoreCannedSchema).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
    doc->updateFeatureTypes = false;
  if (doc->mainDocument() != mainDoc)
    throw tmk::ex::FatalError(QStringLiteral("Internal error running translation"),
                              QStringLiteral("Expression: document()->mainDocument() == mainDoc"));

  // The loader puts the dataset into the model; the step recorded below
  // takes it out on undo and brings it back under the same ids on redo.
  WorkspaceLoader loader(doc, generatedWorkspace);
  m_loadDeclined = false;
  const bool loaded = loader.loadDataset(isReader, role, doc->updateFeatureTypes);
  // A reason the model showed already (the user's abort) needs no second box.
  const bool reported = !loaded && std::exchange(m_loadDeclined, false);

  QStringList added;
  for (const QString& reader : mainDoc->readers())
    if (!readersBefore.contains(reader))
      added << reader;
  for (const QString& writer : mainDoc->writers()) {
    if (writersBefore.contains(writer))
      continue;
    added << writer;
    if (DatasetMgr* manager = mainDoc->datasetMgr(writer))
      manager->setParameterValue(mainDoc->keywordDatasetMacro(writer), dataset, true);
  }
  // A generated workspace file holds its schema names in Unicode: names
  // the workspace's names encoding cannot hold are asked about as the
  // control-file reader asks (it has asked already when the file was one).
  if (loaded && !added.isEmpty() && !isControlFile(generatedWorkspace)) {
    DovSchemaNamesEncodingCheck check(mainDoc, QStringLiteral("UTF-8"));
    for (const QString& each : std::as_const(added)) {
      if (check.checkDataset(each))
        continue;
      // Aborted: nothing the read put in stays (none of it is recorded).
      for (const QString& other : std::as_const(added))
        if (mainDoc->datasetMgr(other))
          DovSchemaNamesEncodingCheck::removeDataset(mainDoc, other);
      mainDoc->featureTypeChoice = true;
      DovApp::reportRenamedNames();
      QVEXMessageBox::showError(DovApp::dialogParent(), DovSchemaNamesEncodingCheck::abortMessage(),
                                QString(), DovApp::applicationDisplayName(), QString(), QString());
      return {};
    }
  }
  const QString keyword = added.isEmpty() ? QString() : added.last();
  const QString text = isReader ? tr("Create Readers") : tr("Create Writers");

  if (added.size() == 1) {
    mainDoc->setNewDatasetProperties(keyword, doc->geometryExposed);
    DatasetMgr* manager = mainDoc->datasetMgr(keyword);
    QStringList directives;
    for (auto it = macroValues.cbegin(); it != macroValues.cend(); ++it) {
      if (it.key() == kCoordSys) {
        if (manager)
          manager->setParameterValue(kCoordSys, it.value(), true);
        continue;
      }
      if (manager)
        manager->setParameterValue(it.key() + QLatin1Char('_') + keyword, it.value(), true);
      directives << it.key() << it.value();
    }
    if (manager && mainDoc->isReader(keyword))
      defineReaderSettings(manager, mainDoc->keywordFormat(keyword), keyword);
    const QString joined = ui::core::vexParsableTextEncodedJoin(directives, QStringLiteral(","));
    if (mainDoc->isReader(keyword))
      mainDoc->setReaderGenDirectives(keyword, joined);
    else
      mainDoc->setWriterGenDirectives(keyword, joined);

    QList<DovRecordNode*> nodes = mainDoc->recordNodeMgr()->getList(keyword);
    QStringList names;
    for (const DovRecordNode* node : std::as_const(nodes))
      names << node->name();
    const bool newIsWriter = mainDoc->isWriter(keyword);
    QStringList targetWriters;
    // With several feature types the user keeps those wanted; a cancel
    // takes the whole dataset out again.
    const bool cancelled = offerChoice && names.size() >= 2 &&
                           !chooseImportedFeatureTypes(mainDoc, keyword, names, nodes, targetWriters);
    if (cancelled) {
      if (doc->isUpdate)
        logUpdateSummary(!newIsWriter, doc->updateFeatureTypes, 0, doc->updatedDatasetName, {}, {});
    } else {
      for (DovRecordNode* node : nodes)
        node->refresh(true);
      if (role == QLatin1String("SCHEMA_READER") && manager) {
        QList<DovObjectID> ids;
        QStringList encoded;
        for (const QString& id : std::as_const(doc->resourceFeatureTypeIds)) {
          ids << id.toULongLong();
          encoded << ui::core::vexParsableTextEncode(id);
        }
        mainDoc->setModifiedFeatureTypesList(keyword, ids);
        manager->setParameterValue(QStringLiteral("FEATURE_TYPES"), encoded.join(QLatin1Char(' ')), true);
      }
      mainDoc->updateFeatureTypesToRead();
      const bool isWriter = mainDoc->isWriter(keyword);
      const QString& choice = doc->schemaChoice;
      QList<DovRecordNode*> kept = nodes;
      bool datasetGone = false;
      if (isWriter && offerChoice && nodes.isEmpty() &&
          (choice == QVEXFormatDialog::kSchemaChoiceAutomatic ||
           choice == QVEXFormatDialog::kSchemaChoiceDynamic ||
           choice == QVEXFormatDialog::kSchemaChoiceManual)) {
        datasetGone = !addDefaultWriterFeatureType(this, mainDoc, keyword, choice);
        if (!datasetGone)
          kept = mainDoc->recordNodeMgr()->getList(keyword);
      }
      const bool replacesOld =
          !doc->updatedDatasetName.isEmpty() && mainDoc->datasetMgr(doc->updatedDatasetName);
      if (doc->isUpdate && replacesOld) {
        // The update records the new dataset and the old one's removal as
        // one step of its own.
        replaceUpdatedDataset(mainDoc, keyword, text);
      } else {
        if (doc->isUpdate)
          logUpdateSummary(!mainDoc->isWriter(keyword), doc->updateFeatureTypes, 0, doc->updatedDatasetName,
                           {}, {});
        // Whatever the loader put in is recorded, even when it then failed:
        // undo must be able to take it out again.
        if (manager && !datasetGone) {
          auto* compound = new DovSuperDocCompoundOperation(doc);
          compound->addOperation(
              new DatasetAddOperation(mainDoc, kept, keyword, targetWriters, QSet<QString>()));
          // A writer whose schema comes from the reader feature types gets
          // copies of them; without any the writer is taken out again.
          if (isWriter && choice == QVEXFormatDialog::kSchemaChoiceCopyFromReader &&
              !copyReaderFeatureTypesToWriter(mainDoc, keyword, compound)) {
            compound->clear();
            deleteDataset(mainDoc, keyword, false, true);
          }
          // A writer whose schema is imported from an existing dataset: the
          // import asks for the source and joins this step; cancelled, the
          // writer is taken out again.
          if (isWriter && choice == QVEXFormatDialog::kSchemaChoiceImport) {
            DovImportFeatureTypesAction import(false, true, DovApp::dialogParent());
            import.setImportSource(QString(), QString(), keyword);
            import.parentOperation = compound;
            import.onTriggered();
            if (!import.imported) {
              compound->clear();
              deleteDataset(mainDoc, keyword, false, true);
            }
          }
          if (compound->operationCount() > 0)
            compound->execute(text);
          else
            delete compound;
        }
      }
    }
  } else if (!added.isEmpty()) {
    // Several new datasets get none of the dialog's settings, but each is
    // still recorded, so that undo takes back all the read put in.
    auto* compound = new DovSuperDocCompoundOperation(doc);
    for (const QString& each : std::as_const(added))
      if (mainDoc->datasetMgr(each))
        compound->addOperation(new DatasetAddOperation(mainDoc, mainDoc->recordNodeMgr()->getList(each), each,
                                                       QStringList(), QSet<QString>()));
    if (compound->operationCount() > 0)
      compound->execute(text);
    else
      delete compound;
  }

  mainDoc->featureTypeChoice = true;
  mainDoc->updateRecordNodeState(keyword);
  DovApp::reportRenamedNames();
  // A workspace the loader could not read adds nothing; say so. A load that
  // brought no new dataset would otherwise look like success.
  if (loaded && added.isEmpty())
    DovApp::logError(tr("The generated workspace %1 added no new reader or writer.").arg(generatedWorkspace));
  if ((!loaded && !reported) || (loaded && added.isEmpty()))
    reportFailure();
  return keyword;
}

void DocumentController::logUpdateSummary(bool isReader, bool featureTypesUpdated, int previousBuild,
                                          const QString& datasetName, const QStringList& previousNames,
                                          const QStringList& newNames)
{
  const QString kind = isReader ? tr("Reader") : tr("Writer");
  const QString title = tr("Update %1 Summary").arg(kind);
  summaryLine(doubleRule());
  summaryLine(QString(qMax<qsizetype>(0, (kSummaryWidth - title.size()) / 2), QLatin1Char(' ')) + title);
  summaryLine(doubleRule());
  summaryLine(tr("Updated '%1' %2 build number from %3 to %4")
                  .arg(datasetName, kind)
                  .arg(previousBuild)
                  .arg(kOwnBuildNumber));
  summaryLine(QString());
  if (!isReader || !featureTypesUpdated) {
    summaryLine(tr("Updated %1 only. Feature types and schema were not changed.").arg(kind));
    summaryLine(doubleRule());
    return;
  }
  const QSet<QString> before = toSet(previousNames);
  const QSet<QString> after = toSet(newNames);
  QStringList dropped;
  for (const QString& name : previousNames)
    if (!after.contains(name))
      dropped << name;
  QStringList added;
  for (const QString& name : newNames)
    if (!before.contains(name))
      added << name;
  const auto group = [](const QString& heading, qsizetype count, const QStringList* names) {
    summaryLine(singleRule());
    summaryLine(heading.leftJustified(68, QLatin1Char(' ')) + QString::number(count));
    if (names)
      logListInLines(*names);
    summaryLine(QString());
  };
  group(tr("Feature Types Updated"), previousNames.size() - dropped.size(), nullptr);
  group(tr("Feature Types Dropped"), dropped.size(), &dropped);
  group(tr("Feature Types Added"), added.size(), &added);
  summaryLine(doubleRule());
}
