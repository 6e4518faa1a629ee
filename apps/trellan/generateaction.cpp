/*
 * Defines the action that asks for a mapping file's inputs in a dialog and passes them on in its
 * executed() signal.
 */
#include "generateaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

#include <QWidget>

GenerateAction::GenerateAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  TrellanActionSupport::setTexts(this, tr("&Generate..."), tr("&Generate"), tr("Generate a mapping file"),
                                 QKeySequence(tr("Ctrl+G")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenerateMappingFile));
  connect(this, &QAction::triggered, this, &GenerateAction::execute);
}
// The dialog fills the three strings by reference. A return value other than 1 emits nothing, so
// listeners hear of accepted input only; second is not passed on. Without a parent widget the
// window id is 0.
void GenerateAction::execute()
{
  QVEXString parameterFile;
  QVEXString second;
  QVEXString sourceFolder;
  QWidget* window = TrellanActionSupport::widgetOf(parent());
  if (showGenerateDialog(0, parameterFile, second, sourceFolder, window ? window->winId() : 0) == 1)
    emit executed(parameterFile.toQString(), sourceFolder.toQString());
}
