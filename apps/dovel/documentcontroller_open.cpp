// Opening files into the session's super document: workspaces and custom
// formats with the recovery check and the questions after loading, and
// workspace templates (run-only ones are unpacked into a folder instead).

#include "documentcontroller.h"

#include "attributedeleteoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "qdovstatusbar.h"
#include "qvextgnotifier.h"
#include "runparameterdialog.h"
#include "runvexcommand.h"
#include "viewcontroller.h"

#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovfeaturetype.h"
#include "dovloadprogress.h"
#include "dovnodes.h"
#include "dovplatform.h"
#include "qvexlog/qvexlogevent.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "seams/calls.h"
#include "transformercfg.h"
#include "ui/xform/def/vxtfile.h"
#include "vex_archive/vexarchive.h"
#include "vexformat.h"
#include "vexsafepath.h"
#include "vexuicore/files.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <utility>

namespace {
// Where the upgrade instructions for Python 3 live.
const QString kPythonUpgradeLink = QStringLiteral("https://docs.invalid/vex/python-version-support");
const QString kTemplateFolderKey = QStringLiteral("__ProtectedTemplateSelectedFolder__");

// What the window shows while a workspace file is read. The read lets the
// window paint between objects (user input waits until it ends): the canvas
// the file is read into keeps its empty-canvas hint hidden (the workspace is
// not empty, only not drawn yet), and a read that lasts over half a second
// says so in the status bar with the busy indicator.
class ReadIndication
{
public:
  explicit ReadIndication(const QString& path) : m_name(QFileInfo(path).fileName()) { m_clock.start(); }
  ~ReadIndication()
  {
    if (m_canvas)
      m_canvas->sceneController()->setBlankCanvasHintVisible(true);
    if (m_bar) {
      m_bar->enableBusyIndicator(false);
      if (m_bar->leftMessage() == m_message)
        m_bar->setLeftMessage(QString());
    }
  }
  ReadIndication(const ReadIndication&) = delete;
  ReadIndication& operator=(const ReadIndication&) = delete;

  // Between two objects of the read.
  void tick()
  {
    DovMainWindow* window = DovApp::mainWindow();
    if (window && !m_hintHidden) {
      m_hintHidden = true;
      if (DovCanvas* canvas = window->currentCanvas(); canvas && canvas->sceneController()) {
        m_canvas = canvas;
        canvas->sceneController()->setBlankCanvasHintVisible(false);
      }
    }
    if (window && !m_bar && m_clock.elapsed() >= 500) {
      m_bar = window->dovStatusBar();
      if (m_bar) {
        m_message = QCoreApplication::translate("DocumentController", "Reading %1...").arg(m_name);
        m_bar->setLeftMessage(m_message);
        m_bar->enableBusyIndicator(true);
      }
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

private:
  QString m_name;
  QString m_message;
  QElapsedTimer m_clock;
  bool m_hintHidden = false;
  QPointer<DovCanvas> m_canvas;
  QPointer<QDovStatusBar> m_bar;
};

} // namespace

bool DocumentController::chooseContainerVersion(const QString& path, int& version)
{
  if (version > 0 || QFileInfo(path).suffix().compare(QLatin1String("vxt"), Qt::CaseInsensitive) != 0)
    return true;
  ui::xform::def::VxtFile container;
  QStringList errors;
  // A file that cannot be read is reported by the load itself.
  if (!ui::xform::def::readVxtFile(path, container, errors) || container.versions.size() < 2)
    return true;
  QList<int> numbers;
  for (const ui::xform::def::VxtVersion& v : std::as_const(container.versions))
    numbers << v.number;
  const QString name = container.header.value(QStringLiteral("TITLE"), container.name);
  int chosen = -1;
  if (!selectTransformerVersion(name.isEmpty() ? QFileInfo(path).completeBaseName() : name, numbers, true,
                                chosen))
    return false;
  // A new version starts from the newest; saving it asks how it is kept.
  version = numbers.contains(chosen) ? chosen : -1;
  return true;
}

void DocumentController::openFile(const QString& path, int version)
{
  // Recorded so the routes that end here (command line, drops, templates)
  // can be followed in tests.
  platform::seams::Calls::record(QStringLiteral("DocumentController"), QStringLiteral("openFile"),
                                 {path, version});
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  if (m_readingFile) {
    // Another file is half read into the super document: this one is opened
    // (through the usual questions) once that read has ended.
    runAfterRead([this, path, version] {
      if (DovSuperDocHolder* holder = DovApp::superDocHolder())
        holder->openFile(path, version);
      else
        openFile(path, version);
    });
    return;
  }
  if (!path.isEmpty())
    ui::core::setMostRecentPath(QDir::toNativeSeparators(path), 0);
  const QString suffix = QFileInfo(path).suffix().toLower();
  bool opened = false;
  if (suffix == QStringLiteral("vex")) {
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("Error: VEX Dovel does not work with existing .vex mapping files.\n"
                                 "Start a new workspace using File->New"),
                              QString(), DovApp::applicationDisplayName());
    return;
  }
  if (suffix == QStringLiteral("vxtj")) {
    // A definition of the transformer design program is designed there, not
    // edited as a workspace.
    if (!RunVEXCommand(kVEXDesignProgram, {path}))
      QVEXMessageBox::showError(DovApp::dialogParent(),
                                tr("VEX Mendrel could not be started to open %1.").arg(path), QString(),
                                DovApp::applicationDisplayName());
    return;
  }
  if (suffix == QStringLiteral("vxwt") && VEXArchive(VEXFile(path)).isReadable()) {
    opened = openTemplate(path);
  } else {
    // A plain workspace saved under the template suffix is read as the
    // workspace it is.
    QString failure;
    if (!chooseContainerVersion(path, version))
      return;
    opened = loadWorkspace(path, version, &failure);
    if (!opened && !failure.isEmpty())
      reportOpenFailure(path, failure);
  }
  if (!opened)
    return;
  resolveFormerlyDisabledAttributes();
  m_viewController->refreshDocumentPanels();
  m_viewController->updateFrameTitle();
  // The canvases take the new workspace now rather than at the next turn of
  // the event loop: the window painted during the read, and whoever opened
  // the file finds the canvas filling (a large one in slices).
  for (DovDoc* document : doc->documents()) {
    auto* notifier = qobject_cast<DovDocCanvasNotifier*>(document->appNotifier());
    if (!notifier || !notifier->isBatchPending())
      continue;
    // Bound anew, each canvas takes every object at once (in slices when there
    // are many) instead of the additions stage by stage.
    for (DovCanvas* canvas : notifier->canvases())
      if (DovCanvasSceneController* controller = canvas->sceneController();
          controller && controller->notifier() == notifier) {
        controller->setNotifier(nullptr);
        controller->setNotifier(notifier);
      }
  }
}

bool DocumentController::loadWorkspace(const QString& path, int loadOption, QString* failure)
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return false;
  if (m_readingFile) {
    if (failure)
      *failure = tr("Another workspace is still being read.");
    return false;
  }
  VEXFormat::beginItemRenameTracking();
  auto report = qScopeGuard([] { DovApp::reportRenamedNames(); });
  // Only this load's attributes may be offered for deletion afterwards.
  m_formerlyDisabledAttributes.clear();

  QString recoveryPath;
  const int status = doc->recoveryManager ? doc->recoveryManager->checkRecoveryFile(path, recoveryPath) : 0;
  if (status == 3 || status == 4)
    return false;
  int fileBuild = 12000;
  if (status != 1) {
    // The loader reads the whole file before it replaces anything: a file
    // that cannot be read leaves the open workspace as it was.
    WorkspaceLoader loader(doc, path);
    m_loadDeclined = false;
    m_controlFileFailureLine = 0;
    m_readWarnings.clear();
    bool read = false;
    {
      // Between objects of a long read the window paints and runs its timers
      // (the status bar tells of a read over half a second); user input
      // waits in the queue until the read ends, and what must not run on a
      // half-read workspace (open, close, the end of a run) waits for the
      // read's end through runAfterRead. The model refuses to save it.
      m_readingFile = true;
      auto endRead = qScopeGuard([this] { endOfRead(); });
      ReadIndication indication(path);
      DovLoadProgress::Scope progress([&indication] { indication.tick(); });
      read = loader.loadFile(true, true, loadOption);
    }
    if (!read) {
      if (doc->recoveryManager)
        doc->recoveryManager->releasePendingLock();
      // The attributes a failed load collected belong to documents it dropped.
      m_formerlyDisabledAttributes.clear();
      if (failure && !m_loadDeclined) {
        *failure = loader.errorText();
        if (m_controlFileFailureLine > 0)
          *failure += tr(" (line %1)").arg(m_controlFileFailureLine);
      }
      m_controlFileFailureLine = 0;
      return false;
    }
    fileBuild = loader.buildNumber();
  }
  // The file has replaced the workspace that was open: what belonged to
  // that one goes now, as closing it would have done.
  if (doc->recoveryManager)
    doc->recoveryManager->unlink();
  DovApp::adoptLeftoverTempDirs(doc->leftoverTempDirs);
  doc->clearLeftoverTempDirs();
  // So do the folders of its runs. A run still going (its stop was not
  // asked for on this route) keeps its own.
  if (DovTransWndMgr* runner = DovApp::translationRunner(); runner && !runner->isRunning())
    runner->purgeTemporaryFiles(false);
  emit QVEXTgNotifier::instance()->embeddedTransformersChanged();
  forgetOneRunAnswers();

  bool answer = true;
  if (status != 2) {
    DovMainWindow* window = DovApp::mainWindow();
    if (window) {
      clearLog();
      // Lines posted during the read and not yet shown go with the rest.
      if (QVEXLogFileWidget* logWidget = window->logWidget())
        QCoreApplication::removePostedEvents(logWidget, QVEXLogEvent::eventType());
      window->setLogWindowVisible(false);
      // Nor does the outcome of its last run stay in the status bar.
      window->setStatus(QString());
      // What the read left out or changed stays in the log, shown: the
      // user learns it before a save writes the file without it.
      const QStringList warnings = std::exchange(m_readWarnings, {});
      for (const QString& warning : warnings)
        log(warning, 6);
      if (!warnings.isEmpty()) {
        // Once the canvas has taken the place of the start page, whose
        // layout puts an empty log away.
        QTimer::singleShot(0, window, [window] { window->setLogWindowVisible(true); });
        window->setStatus(tr("%1 was read with %n warning(s), listed in the translation log.", nullptr,
                             int(warnings.size()))
                              .arg(QFileInfo(path).fileName()));
      }
    }
    m_readWarnings.clear();
    answer = doc->openDocument(path);

    DovDoc* primary = doc->primaryDocument();
    if (primary &&
        primary->parameterValue(QStringLiteral("PYTHON_COMPATIBILITY"), 2) == QStringLiteral("27") &&
        doc->containsUserDefinedPython()) {
      const bool workspace = doc->mainDocument() != nullptr;
      const QString text =
          (workspace ? tr("The Python Compatibility setting for this workspace is Python 2.7. ")
                     : tr("The Python Compatibility setting for this transformer is Python 2.7. ")) +
          tr(" Tellmark recommends being Python 3 compatible. ") +
          tr("Support for Python 2.7 is no longer available on this platform.");
      const QString informative =
          (workspace
               ? tr("Please follow these instructions to update your workspace: %0Python Version Support%1.")
               : tr("Please follow these instructions to update your transformer: %0Python Version "
                    "Support%1."))
              .replace(QStringLiteral("%0"), QStringLiteral("<a href=\"%1\">").arg(kPythonUpgradeLink))
              .replace(QStringLiteral("%1"), QStringLiteral("</a>"));
      QVEXMessageBox::showWarning(DovApp::dialogParent(), text, informative, QString(),
                                  tr("Python 2.7 Deprecation Warning"), QString(), false, true, QString());
    }
  }

  doc->setDelegate(this);
  notifyPropertiesChanged(doc);
  notifyActiveDocChanged(doc->primaryDocument());

  if (DovDoc* primary = doc->primaryDocument()) {
    const QString workspaceValue = primary->parameterValue(QStringLiteral("OMBRELMAP_COMPATIBILITY"), 2);
    if (workspaceValue !=
        ui::core::SettingsManager::instance()->getOmbrelOmbrelmapCompatibilityAndVersion().first)
      ui::cmd::Dispatcher::instance()->notifyGlobalStateChanged();
  }
  DovApp::applyOmbrelmapCompatibility();

  checkMissingAttributeReferences(fileBuild);
  doc->operationStack->reset();
  // Recovered edits are not in the file yet: closing must still ask to save.
  if (status == 1)
    doc->operationStack->setModified(true);
  if (status != 2 && doc->recoveryManager) {
    doc->recoveryManager->save(recoveryPath);
    doc->recoveryManager->resetRecoveryTimer();
  }
  return answer;
}

void DocumentController::runAfterRead(std::function<void()> work)
{
  if (!work)
    return;
  if (m_readingFile)
    m_afterRead.append(std::move(work));
  else
    work();
}

void DocumentController::endOfRead()
{
  m_readingFile = false;
  // From the event loop: the caller of the read finishes its own work on the
  // new workspace first.
  for (std::function<void()>& work : std::exchange(m_afterRead, {}))
    QTimer::singleShot(0, this, std::move(work));
}

void DocumentController::checkMissingAttributeReferences(int fileBuild)
{
  DovSuperDoc* doc = superDoc();
  if (!doc || fileBuild >= 12000 || !doc->getDoStrictValidation())
    return;
  bool found = false;
  for (DovDoc* document : doc->documents()) {
    for (DovTransformerNode* node : document->sortedTransformerNodes()) {
      // A reference to an attribute the inputs lack is what makes such a
      // transformer invalid under strict validation.
      TransformerCfg* definition = node->transformerCfg();
      if (!definition)
        continue;
      // What the node's inputs offer.
      QList<vxw::AttributeDef> available;
      for (DovFeatureType* input : node->featureTypes(DovObjProps::InputPort))
        for (DovAttribute* attribute : input->attributes())
          available << attribute->attributeDef();
      if (!definition->parametersWithMissingAttributeReferences(available).isEmpty()) {
        found = true;
        break;
      }
    }
    if (found)
      break;
  }
  if (!found)
    return;
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::mainWindow(), QMessageBox::Question, tr("Missing Attribute References Detected"),
      tr("Missing attribute references detected in pre-2012 workspace"),
      tr("VEX 2012 and later has improved transformer parameter validation and will detect attribute "
         "references that were missed in prior releases.\n\nThis workspace contains transformer "
         "parameters that refer to missing attributes.  These transformers will be shown as 'invalid' "
         "unless attribute reference detection is turned off.\n\nDo you wish to have VEX continue "
         "to check this workspace for missing attributes?"),
      QString(), QString(), QStringLiteral("dov_warn_incomplete_transformers"), QString(),
      QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, 0, checked);
  doc->setDoStrictValidation(answer != QMessageBox::No);
}

void DocumentController::resolveFormerlyDisabledAttributes()
{
  if (m_formerlyDisabledAttributes.isEmpty())
    return;
  const QList<DovAttribute*> attributes = m_formerlyDisabledAttributes;
  m_formerlyDisabledAttributes.clear();

  // Grouped by feature type ("<node>_<feature type>"), at most five groups
  // and three names each.
  QStringList keys;
  QHash<QString, QStringList> names;
  bool moreKeys = false;
  for (DovAttribute* attribute : attributes) {
    DovFeatureType* owner = attribute->featureType();
    const QString key =
        owner ? (owner->owner() ? owner->owner()->name() : QString()) + QLatin1Char('_') + owner->name()
              : QString();
    if (!keys.contains(key)) {
      if (keys.size() == 5) {
        moreKeys = true;
        continue;
      }
      keys << key;
    }
    QStringList& list = names[key];
    if (list.size() < 3)
      list << attribute->name();
    else if (list.size() == 3)
      list << QStringLiteral("...");
  }
  QStringList lines;
  for (const QString& key : keys) {
    const QStringList& list = names[key];
    lines << (list.isEmpty() ? key : key + QStringLiteral(": ") + list.join(QStringLiteral(", ")));
  }
  if (moreKeys)
    lines << QStringLiteral("...");

  setModified();
  static const QString title = tr("Disabled Attributes Unsupported");
  static const QString text = tr(
      "This workspace contains disabled attributes, which are no longer supported. These have been enabled.");
  QVEXButtonLabels labels;
  labels.insert(QMessageBox::Yes, tr("Delete"));
  labels.insert(QMessageBox::No, tr("Leave Enabled"));
  bool checked = false;
  const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, title, text,
      lines.join(QStringLiteral("\n")) + QStringLiteral("\n\n") + tr("Delete attributes or leave enabled?"),
      QString(), QString(), QString(), QString(), QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 0,
      &checked, labels);
  if (answer != QMessageBox::Yes)
    return;
  DovSuperDoc* doc = superDoc();
  auto* compound = new DovSuperDocCompoundOperation(doc);
  for (int i = attributes.size() - 1; i >= 0; --i)
    if (DovFeatureType* owner = attributes.at(i)->featureType())
      compound->addOperation(new AttributeDeleteOperation(owner, attributes.at(i)->id()));
  compound->execute(tr("Delete Formerly Disabled Attributes"));
}

QString DocumentController::proposedTemplateFolder(const QString& templatePath)
{
  QString base = QFileInfo(templatePath).completeBaseName();
  // The folder is named after the template file, and must be one folder name.
  if (!VEXSafePath::checkName(base).ok())
    base = QStringLiteral("Template");
  const QString parent = QDir::toNativeSeparators(ui::core::userHome() + QStringLiteral("/VEX/Workspaces"));
  QString folder = parent + QLatin1Char('/') + base;
  for (int n = 1; QFileInfo::exists(folder); ++n)
    folder = parent + QLatin1Char('/') + base + QString::number(n);
  return folder;
}

int DocumentController::extractTemplateContents(const QString& templatePath, const QString& folder)
{
  VEXArchive archive{VEXFile(templatePath)};
  const int written = archive.extractAll(VEXDirectory(folder));
  const QStringList refused = archive.skippedEntries();
  if (!refused.isEmpty()) {
    // A hostile template must never write outside the chosen folder; the
    // user learns which entries were left out.
    for (const QString& entry : refused)
      DovApp::log(tr("Template entry refused: %1").arg(entry), 6);
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("Some template contents were not extracted."),
                              refused.join(QStringLiteral("\n")), DovApp::applicationDisplayName(), QString(),
                              QString());
  }
  return written;
}

bool DocumentController::openTemplate(const QString& path)
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return false;
  const auto [workspacePath, issue] = doc->openTemplate(path);
  if (workspacePath.isEmpty()) {
    QVEXMessageBox::showError(DovApp::dialogParent(), issue, QString(), DovApp::applicationDisplayName());
    return false;
  }
  QStringList issues;
  if (!issue.isEmpty())
    issues << issue;
  QString failure;
  if (loadWorkspace(workspacePath, -1, &failure)) {
    // A document made from a template is a new, unnamed one: Save asks
    // where it goes rather than writing into the template's unpacked copy.
    doc->setPathName(QString(), true);
    // A document made from a template counts as unsaved.
    doc->operationStack->setModified(true);
    if (DovFeatureCacheManager* caches = doc->featureCacheManager) {
      if (const std::optional<DovFeatureCacheInfo> info = caches->loadCacheInfo()) {
        if (info->vxsVersion > DovFeatureCacheInfo::latestVxsVersion) {
          issues << QStringLiteral("%1\n%2").arg(
              tr("Failed to restore feature caches."),
              tr("The feature caches stored in the template were generated with a newer "
                 "version of VEX in "
                 "a format not supported by this version of VEX."));
          caches->resetCache();
        } else {
          // Cache names the template gives that would lead out of the cache
          // folder are refused and listed; the others are restored.
          const QStringList refused = caches->updateCacheFilesFromTemplate(*info);
          if (!refused.isEmpty()) {
            QStringList lines;
            for (const QString& line : refused) {
              DovApp::log(line, 6);
              lines << line;
            }
            issues << QStringLiteral("%1\n%2").arg(tr("Failed to restore feature caches."),
                                                   lines.join(QStringLiteral("\n")));
          }
        }
      }
    }
    if (!issues.isEmpty())
      QVEXMessageBox::showWarning(DovApp::dialogParent(),
                                  tr("The following issues occurred while loading the template."),
                                  issues.join(QStringLiteral("\n\n")), QString(),
                                  DovApp::applicationDisplayName(), QString(), false, true, QString());
    return true;
  }
  if (!doc->runOnlyTemplate) {
    if (!failure.isEmpty())
      reportOpenFailure(path, failure);
    return false;
  }

  // Run-only: the contents go to a folder the user picks, nothing opens.
  QHash<QString, QString> values;
  const bool accepted = runParameterDialog(
      tr("Select Folder"),
      {QStringLiteral("DEFAULT_MACRO ") + kTemplateFolderKey + QLatin1Char(' ') +
       proposedTemplateFolder(path)},
      {QStringLiteral("GUI MESSAGE ") +
           tr("Selected Template is 'Run Only'.   Please specify where workspace and other template contents "
              "are to be stored.<br>"),
       QStringLiteral("GUI DIRNAME ") + kTemplateFolderKey + QLatin1Char(' ') + tr("Template Folder:")},
      values);
  if (!accepted)
    return false;
  const QString folder = values.value(kTemplateFolderKey);
  const int written = folder.isEmpty() ? 0 : extractTemplateContents(path, folder);
  DovApp::log(written > 0 ? tr("Template contents saved in: %1").arg(folder)
                          : tr("Failed to uncompress the template file"),
              4);
  return false;
}

void DocumentController::recoverUntitledWorkspace()
{
  DovSuperDoc* doc = superDoc();
  if (!doc || !doc->recoveryManager || !doc->recoveryManager->recoverUntitledCopy())
    return;
  doc->setDelegate(this);
  notifyPropertiesChanged(doc);
  notifyActiveDocChanged(doc->primaryDocument());
  doc->operationStack->reset();
  // The recovered workspace was never saved: closing it must ask to.
  doc->operationStack->setModified(true);
}
