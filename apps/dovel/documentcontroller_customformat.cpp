// Custom formats: exporting the workspace as one through a second copy of
// the program, and that copy's conversion through the worker.

#include "documentcontroller.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstchildargs.h"
#include "dovmainwindow.h"
#include "runparameterdialog.h"
#include "viewcontroller.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovrecovery.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "runvexcommand.h"
#include "vexobj/formatregistry.h"
#include "vexobj/isession.h"
#include "vexobj/vexobj.h"
#include "vexuicore/files.h"
#include "vexuicore/text.h"
#include "vexutil/vexutil.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace {

const QString kFormatKey = QStringLiteral("FORMAT");
const QString kTitleKey = QStringLiteral("TITLE");
const QString kVdsFormat = QStringLiteral("VDS");
// The format lists are refreshed once the second copy has had time to
// write the new format.
constexpr int kFormatRefreshMs = 30000;

bool formatExists(const QString& name)
{
  return vex::FormatRegistry::instance().contains(name) ||
         VEX_doesVDSExist(name.toLocal8Bit().constData(), "");
}

bool sameFile(const QString& a, const QString& b)
{
  const QString ca = QFileInfo(a).canonicalFilePath();
  const QString cb = QFileInfo(b).canonicalFilePath();
  return !ca.isEmpty() && ca == cb;
}

} // namespace

bool DocumentController::askCustomFormatNameAndDescription(const QString& title, QString& name,
                                                           QString& description, bool descriptionMustChange)
{
  static const QStringList definitions = {QStringLiteral("GUI TEXT ") + kFormatKey + QLatin1Char(' ') +
                                              tr("New Custom Format Name:"),
                                          QStringLiteral("GUI OPTIONAL TEXT ") + kTitleKey +
                                              QLatin1Char(' ') + tr("New Custom Format Description:")};
  for (;;) {
    const QStringList defaults = {QStringLiteral("DEFAULT_MACRO ") + kFormatKey + QLatin1Char(' ') + name,
                                  QStringLiteral("DEFAULT_MACRO ") + kTitleKey + QLatin1Char(' ') +
                                      description};
    QHash<QString, QString> values;
    if (!runParameterDialog(title, defaults, definitions, values))
      return false;
    QString newName = values.value(kFormatKey);
    for (const QChar c : QStringLiteral("<>:\"/\\|?*"))
      newName = ui::core::replaceChar(newName, c, QLatin1Char('_'));
    newName = newName.toUpper();
    const QString newDescription = values.value(kTitleKey);
    if (formatExists(newName)) {
      QVEXMessageBox::showError(
          DovApp::dialogParent(),
          tr("A format with the given name already exists.  Please pick another name for the Custom Format."),
          QString(), DovApp::applicationDisplayName(), QString(), QString());
      continue;
    }
    if (descriptionMustChange && newDescription == description) {
      QVEXMessageBox::showError(DovApp::dialogParent(), tr("The Custom Format description must be changed."),
                                QString(), DovApp::applicationDisplayName(), QString(), QString());
      continue;
    }
    name = newName;
    description = ui::core::replaceChar(newDescription, QLatin1Char('|'), QLatin1Char('_'));
    return true;
  }
}

void DocumentController::exportCustomFormat()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  QString name;
  QString description;
  if (!askCustomFormatNameAndDescription(tr("Set Custom Format Name and Description"), name, description,
                                         false))
    return;
  const QString path = vexutil::tempFileName(QString(), QString(), QStringLiteral(".vxw"));
  if (path.isEmpty() || !doc->saveAsVDS(path)) {
    QFile::remove(path);
    QVEXMessageBox::showError(
        DovApp::dialogParent(), tr("Failed to save file %0.  ").replace("%0", path),
        tr("Failure to save the VDS file indicates saving the workspace will also fail.  To "
           "avoid data loss, please check disk space and network connectivity."),
        tr("Save VDS Error"), QString(), QString());
    return;
  }
  // The second copy reads every argument that begins with "-" as an
  // option: a name or description like that is refused, not passed on.
  QString refusal;
  const QStringList arguments = dovconst::childCommandLine(path,
                                                           {{QStringLiteral("CONVERT-TO-VDS"), QString()},
                                                            {QStringLiteral("VDS-FORMAT-NAME"), name},
                                                            {QStringLiteral("VDS-DESCRIPTION"), description},
                                                            {QStringLiteral("FORCE_OPEN"), QString()}},
                                                           &refusal);
  if (arguments.isEmpty()) {
    QFile::remove(path);
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("The workspace could not be exported as a custom format."), refusal,
                              DovApp::applicationDisplayName(), QString(), QString());
    return;
  }
  if (!RunCommandline(ui::core::vexHome() + QStringLiteral("vexdovel"), arguments)) {
    QFile::remove(path);
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("The workspace could not be exported as a custom format."),
                              tr("The program that converts it could not be started."),
                              DovApp::applicationDisplayName(), QString(), QString());
    return;
  }
  QTimer::singleShot(kFormatRefreshMs, Qt::CoarseTimer, DovApp::mainWindow(), [] {
    vex::FormatRegistry::instance().reload();
    if (DovMainWindow* window = DovApp::mainWindow()) {
      if (DovCanvas* canvas = window->currentCanvas())
        canvas->invalidateQuickAdd();
    }
  });
}

void DocumentController::convertToCustomFormat(const QString& formatName, const QString& description)
{
  DovSuperDoc* doc = superDoc();
  DovMainDoc* main = doc ? doc->mainDocument() : nullptr;
  if (!main || doc->documentType() == DovSuperDoc::CustomTransformerType)
    return;
  const QStringList writers = main->writers();
  if (writers.size() > 1)
    return;
  const QString oldWriter = writers.isEmpty() ? QString() : writers.first();
  const QString startPath = doc->filePath;

  const QString generated = vexutil::tempFileName(QString(), QString(), QStringLiteral(".vxw"));
  const QByteArray command =
      QByteArrayLiteral("GENERATE NULL VDS nul \"") + generated.toLocal8Bit() + "\"  LOG_STANDARDOUT YES";
  const QString parameterFile = writePrivateEngineFile(QString(), QString(), command);

  if (vex::v1_1::ISession* session = DovApp::session())
    session->prepareWorkerRun();
  // The conversion runs before the user is served: the worker is waited
  // for here, without an event loop.
  {
    QProcess worker;
    worker.start(ui::core::vexHome() + QStringLiteral("vexworker"), parameterFileArguments(parameterFile),
                 QIODevice::ReadWrite);
    while (worker.state() != QProcess::NotRunning)
      worker.waitForFinished(500);
  }

  readInDataset(main, generated, QString(), {}, QString(), false, false);
  QFile::remove(parameterFile);
  QFile::remove(generated);

  QString vdsWriter;
  for (const QString& writer : main->writers())
    if (main->keywordFormat(writer) == kVdsFormat)
      vdsWriter = writer;
  if (vdsWriter.isEmpty())
    return;

  if (!oldWriter.isEmpty()) {
    RecordNodeMgr* records = main->recordNodeMgr();
    for (DovRecordNode* node : records->getList(false)) {
      records->changeNodeKeyword(node, vdsWriter, true);
      for (const QString& key : node->geometryNames())
        if (node->geomString(key, false).isEmpty())
          node->setGeomString(key, QStringLiteral("vex_any"));
    }
    deleteDataset(main, oldWriter, false, true);
    if (main->isWriter(oldWriter))
      main->removeDatasetWithKeyword(oldWriter, true);
  }
  doc->setDocumentType(DovSuperDoc::CustomFormatType);
  const QStringList readers = main->readers();
  if (main->primaryReader().isEmpty() && !readers.isEmpty())
    main->setPrimaryReader(readers.first());
  if (doc->recoveryManager)
    doc->recoveryManager->unlink();
  doc->setVDSFormatName(formatName);
  doc->setTitle(description);
  doc->operationStack->reset();

  // The workspace the conversion started from goes only once the custom
  // format has been written to a file of its own.
  const bool saved = save();
  const QString savedPath = doc->filePath;
  if (saved && !startPath.isEmpty() && !savedPath.isEmpty() && QFileInfo::exists(savedPath) &&
      !sameFile(savedPath, startPath))
    QFile::remove(startPath);
  else if (!startPath.isEmpty())
    DovApp::logWarning(
        tr("The custom format was not saved to a file of its own; %1 is kept.").arg(startPath));
  if (doc->recoveryManager)
    doc->recoveryManager->save(QString());
  m_viewController->refreshDocumentPanels();
}
