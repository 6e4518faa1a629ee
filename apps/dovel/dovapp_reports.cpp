// What the outside libraries changed or failed to do, told through the log,
// and the partner-GIS compatibility check of the active workspace.

#include "dovapp.h"

#include "dovconsttransformerkeywords.h"
#include "dovmainwindow.h"

#include "dovplatform.h"
#include "ui/cmd/ombrelmapcompat.h"
#include "vexformat.h"
#include "vexuicore/text.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QUuid>
#include <memory>

namespace {

// Every line of the load report goes to the main window's translation log
// at the information level; without a main window there is nowhere to show it.
void logLoadReportLine(const QString& line)
{
  if (DovMainWindow* window = DovApp::mainWindow()) {
    if (QVEXLogFileWidget* log = window->logWidget()) {
      log->message(line, ui::core::LogLevel(4));
      return;
    }
  }
  DovApp::logInformation(line);
}

void reportRenameTable(const VEXFormat::RenameTable& table, const QString& kindWord)
{
  QStringList writers = table.keys();
  ui::core::sortStringList(writers, 0);
  for (const QString& writer : std::as_const(writers)) {
    DovApp::logWarning(QObject::tr("%1 Writer: Following %2 name(s) were renamed based on format "
                                   "constraints for invalid characters, length and case")
                           .arg(writer, kindWord));
    const QHash<QString, QString> renames = table.value(writer);
    QStringList oldNames = renames.keys();
    ui::core::sortStringList(oldNames, 0);
    for (const QString& oldName : std::as_const(oldNames))
      DovApp::logWarning(QObject::tr("- Renamed '%1' to '%2'").arg(oldName, renames.value(oldName)));
  }
}

} // namespace

QStringList DovApp::loadErrorReportLines(const TransformerReadError& error)
{
  QString prefix = QObject::tr("File %1: ").arg(error.file);
  if (!error.name.isEmpty()) {
    QString transformer = QObject::tr("Transformer %1").arg(error.name);
    if (error.version >= 0)
      transformer += QStringLiteral("[%1]").arg(error.version);
    prefix = transformer + QStringLiteral(" - ") + prefix;
  }
  if (error.messages.isEmpty())
    return {prefix + QObject::tr("unable to read ")};
  if (error.messages.size() == 1)
    return {prefix + error.messages.first()};
  QStringList lines{prefix};
  for (const QString& message : error.messages)
    lines << QStringLiteral("    ") + message;
  return lines;
}

void DovApp::reportLoadErrors()
{
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  const QList<TransformerReadError> errors = catalogue->transformerReadErrors();
  for (const TransformerReadError& error : errors)
    for (const QString& line : loadErrorReportLines(error))
      logLoadReportLine(line);
  catalogue->clearTransformerReadErrors();
}

void DovApp::reportRenamedNames()
{
  const auto attributes = VEXFormat::renamedAttributes();
  if (attributes && !attributes->isEmpty())
    reportRenameTable(*attributes, QObject::tr("Attribute"));
  const auto featureTypes = VEXFormat::renamedFeatureTypes();
  if (featureTypes && !featureTypes->isEmpty())
    reportRenameTable(*featureTypes, QObject::tr("Feature Type"));
  VEXFormat::endItemRenameTracking();
}

void DovApp::applyOmbrelmapCompatibility()
{
  QString workspaceValue;
  if (isDocumentReady()) {
    if (DovDoc* primary = activeDocument()->primaryDocument())
      workspaceValue = primary->parameterValue(dovconst::kXformKwOmbrelmapCompatibility, 2);
  }

  // The command goes when its last holder lets go. The dispatcher lets go
  // on the command thread after running it: the command is then deleted on
  // its own (GUI) thread, after its queued finished handler read the result.
  // Released on its own thread, or once the application is gone (nothing
  // may be posted then), it is deleted at once.
  std::shared_ptr<ui::cmd::OmbrelmapCompat> command(
      new ui::cmd::OmbrelmapCompat(QString()), [](ui::cmd::OmbrelmapCompat* released) {
        if (QCoreApplication::instance() && QThread::currentThread() != released->thread())
          released->deleteLater();
        else
          delete released;
      });

  // The handler runs queued on the GUI thread, with the main window as its
  // context, and holds the value the workspace had when the check was posted.
  QObject* context = mainWindow() ? static_cast<QObject*>(mainWindow())
                                  : static_cast<QObject*>(QCoreApplication::instance());
  QPointer<ui::cmd::OmbrelmapCompat> answered(command.get());
  QObject::connect(command.get(), &ui::cmd::Command::finished, context,
                   [answered, workspaceValue](ui::cmd::VEX_Status, const QUuid&) {
                     if (answered && answered->result() != workspaceValue)
                       ui::cmd::Dispatcher::instance()->notifyGlobalStateChanged();
                   });
  ui::cmd::Dispatcher::instance()->postCommand(
      std::static_pointer_cast<ui::cmd::Command>(command),
      QUuid(QStringLiteral("{00000000-0000-0000-0000-000000000001}")));
}
