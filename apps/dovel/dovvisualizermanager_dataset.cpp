/*
 * Turns datasets and reader parameters into something a viewer can open, either the embedded one
 * or a separately started data-inspection program. visualizeDataset closes the open caches first
 * and then asks previewInUse(): if true, the controller opens the datasets in place, otherwise
 * they are written to a viewspace file whose path goes to the program. extraParameters supplies
 * part of what is stored in that file, and lookrinArguments builds the command line. The file is
 * not removed automatically, so a failed save or a failed start removes it explicitly.
 */
#include "dovvisualizermanager.h"

#include "dovapp.h"
#include "dovmainwindow.h"

#include <qvexext/qvexmessagebox.h>
#include <qvexjsonviewspacesaver.h>
#include <qvexlkcontroller.h>
#include <qvexviewspace.h>
#include <runvexcommand.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/files.h>
#include <vexuicore/settingsmanager.h>
#include <vexuicore/text.h>

#include <QDir>

// Reads the value after RUNTIME_MACROS as a comma-separated list of alternating names and values,
// and skips what formatParameters already names itself. With RUNTIME_MACROS followed by
// "METAFILE,a.xml,TABLELIST,x y" the result starts with METAFILE, a.xml and IDLIST, then one
// string built from x and y.
QStringList DovVisualizerManager::extraParameters(const QStringList& formatParameters, bool showSourcePrompt)
{
  QStringList extra;
  if (!formatParameters.isEmpty()) {
    const bool hasMetafile = formatParameters.contains(QStringLiteral("METAFILE"));
    const bool hasIdList = formatParameters.contains(QStringLiteral("IDLIST"));
    const int macros = int(formatParameters.indexOf(QStringLiteral("RUNTIME_MACROS")));
    // indexOf gives -1 when there are no macros, and a RUNTIME_MACROS in last place has no value
    // to read; neither adds anything.
    if (!(hasMetafile && hasIdList) && macros >= 0 && macros + 1 < formatParameters.size()) {
      const QStringList pairs = ui::core::sdfStringToList(formatParameters.at(macros + 1), QLatin1Char(','));
      // The bound i + 1 skips a last name that has no value, as in a list of odd length.
      for (int i = 0; i + 1 < pairs.size(); i += 2) {
        const QString& name = pairs.at(i);
        const QString& value = pairs.at(i + 1);
        if (!hasMetafile && name == QLatin1String("METAFILE") && !value.isEmpty()) {
          extra << QStringLiteral("METAFILE") << value;
        } else if (!hasIdList && name == QLatin1String("TABLELIST") && !value.isEmpty()) {
          extra << QStringLiteral("IDLIST")
                << ui::core::listToSdfString(ui::core::sdfStringToList(value, QLatin1Char(' ')),
                                             QStringLiteral(","), 0, nullptr, QStringLiteral("\""));
        }
      }
    }
  }
  if (showSourcePrompt)
    extra << QStringLiteral("SKIP_PROMPT_IF_VALID") << QStringLiteral("yes");
  return extra;
}

QStringList DovVisualizerManager::lookrinArguments(const QStringList& formatParameters, bool showSourcePrompt,
                                                   const QString& viewspacePath)
{
  QStringList arguments{QStringLiteral("--single-application")};
  if (!showSourcePrompt)
    arguments << QStringLiteral("--no-source-prompt");
  arguments << QStringLiteral("--delete-on-close");
  // An empty parameter list adds no -p option at all.
  if (!formatParameters.isEmpty())
    arguments << QStringLiteral("-p") << QStringLiteral("__dov_run_with_full_inspection__=yes");
  arguments << viewspacePath;
  return arguments;
}

void DovVisualizerManager::visualizeDataset(QString format, QStringList datasetList,
                                            QStringList formatParameters, bool showSourcePrompt,
                                            bool shouldLKCleanupDataset)
{
  closeAllCaches();
  m_showingOtherData = true;
  if (previewInUse()) {
    for (const QString& dataset : datasetList)
      m_controller->openDataset(format, dataset, formatParameters,
                                showSourcePrompt ? QVEXLKController::SourcePromptIfNeeded
                                                 : QVEXLKController::NoSourcePrompt,
                                QString());
    if (!datasetList.isEmpty())
      m_mainWindow->showVisualPreview();
    return;
  }

  // The extra parameters go only into the viewspace; the embedded branch above passes
  // formatParameters on unchanged.
  const QStringList parameters = formatParameters + extraParameters(formatParameters, showSourcePrompt);
  // The name is reserved on disk and the viewspace written into that very
  // file; the data-inspection program deletes it when it closes.
  ui::core::TemporaryFile reserved(QStringLiteral("dov-viewspace-XXXXXX.vjv"));
  // Otherwise the file would be deleted when reserved goes out of scope, while the started program
  // still needs it.
  reserved.setAutoRemove(false);
  if (!reserved.open()) {
    DovApp::logError(
        tr("No temporary file can be made for the data-inspection program: %1").arg(reserved.errorString()));
    return;
  }
  const QString path = QDir::toNativeSeparators(reserved.fileName());
  reserved.close();

  QVEXViewspace viewspace;
  viewspace.setWorkingDirectory(QDir::currentPath());
  // Read before the append, so it is the index of the view added next: size 0 gives view 0.
  const int view = int(viewspace.views().size());
  viewspace.views().append(QVEXViewspace::View());
  for (const QString& dataset : datasetList)
    viewspace.addDataset(view, format, dataset, parameters);
  viewspace.setCleanUp(shouldLKCleanupDataset);
  QVEXJsonViewspaceSaver saver(this);
  if (!saver.saveToFile(QUrl::fromLocalFile(path), viewspace)) {
    QFile::remove(path);
    DovApp::logError(
        tr("The datasets could not be handed to the data-inspection program: %1").arg(saver.errorString()));
    return;
  }
  if (ui::core::SettingsManager::instance()->testEnvironment)
    return;
  // The program deletes the viewspace when it closes; one that never
  // started leaves nothing behind, and the user hears of it.
  if (RunVEXCommand(kVEXInspectionProgram, lookrinArguments(formatParameters, showSourcePrompt, path)))
    return;
  QFile::remove(path);
  QVEXMessageBox::showError(
      DovApp::dialogParent(), tr("VEX Lookrin could not be started."),
      tr("The program '%1' is missing or cannot run.").arg(VEXCommandProgramPath(kVEXInspectionProgram)),
      DovApp::applicationDisplayName());
}
