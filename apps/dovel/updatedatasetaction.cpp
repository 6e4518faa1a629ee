#include "updatedatasetaction.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "objectcommandstate.h"
#include "readerwriterprompts.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"

#include <QCoreApplication>

UpdateDatasetAction::UpdateDatasetAction(bool reader, const QString& keyword, QObject* parent)
    : QVEXAbstractTriggeredAction(reader ? tr("&Update Reader...") : tr("&Update Writer..."),
                                  QStringLiteral("UpdateDataset"), parent),
      m_keyword(keyword), m_reader(reader)
{
  setStatusTip(reader ? tr("Update existing reader") : tr("Update existing writer"));
  updateState();
}

void UpdateDatasetAction::updateState()
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  DovMainDoc* mainDoc = superDoc ? superDoc->mainDocument() : nullptr;
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  objectcommands::setEnabledIfChanged(
      this, mainDoc && !dovfileactions::isTranslationRunning() && view && view->isMainDocumentCurrent() &&
                mainDoc->canUpdateDataset(m_keyword) && !objectcommands::currentCanvasLocked());
}

void UpdateDatasetAction::onTriggered()
{
  QString keyword = m_keyword;
  if (keyword.isEmpty()) {
    keyword = selectReaderOrWriter(m_reader ? QCoreApplication::translate("", "Update Reader")
                                            : QCoreApplication::translate("", "Update Writer"),
                                   m_reader);
    if (keyword.isEmpty())
      return;
  }
  DovSuperDoc* superDoc = DovApp::activeDocument();
  DovMainDoc* mainDoc = superDoc ? superDoc->mainDocument() : nullptr;
  DocumentController* controller = DovApp::activeDocumentController();
  if (!mainDoc || !controller)
    return;
  bool updateFeatureTypes = true;
  if (m_reader && mainDoc->featureTypeInCollapsedBookmark(keyword)) {
    if (!QVEXMessageBox::showQuestion(
            DovApp::mainWindow(), tr("Update only the Reader not its associated Feature Types"),
            tr("Reason: One or more Feature Types from the selected Reader are part of a collapsed "
               "bookmark. The Bookmark must be expanded to allow for updating of Feature "
               "Types.\n- Continue "
               "with just updating the Reader?\n- Cancel and try again after expanding the "
               "Bookmark?\n"),
            tr("Update Reader"), tr("Continue")))
      return;
    updateFeatureTypes = false;
  }
  if (DovMainWindow* window = DovApp::mainWindow())
    connect(window, &DovMainWindow::translationStateChanged, this,
            &UpdateDatasetAction::onTranslationStateChanged, Qt::UniqueConnection);
  controller->updateDataset(mainDoc, keyword, updateFeatureTypes);
}

void UpdateDatasetAction::onTranslationStateChanged()
{
  DovMainWindow* window = DovApp::mainWindow();
  if (window && window->isTranslationRunning()) {
    emit beginUpdate();
    return;
  }
  emit endUpdate();
  if (window)
    disconnect(window, &DovMainWindow::translationStateChanged, this,
               &UpdateDatasetAction::onTranslationStateChanged);
}
