#include "dovsuperdocholder.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovdesignfile.h"
#include "dovdiffmanager.h"
#include "dovmainwindow.h"

#include "dovplatform.h"

#include <QFileInfo>

DovSuperDocHolder::DovSuperDocHolder(DocumentController* controller)
{
  m_superDoc = new DovSuperDoc(controller);
  m_superDoc->setDelegate(controller);
}

DovSuperDocHolder::~DovSuperDocHolder() { deleteSuperDoc(); }

void DovSuperDocHolder::deleteSuperDoc()
{
  delete m_superDoc;
  m_superDoc = nullptr;
}

DovSuperDoc* DovSuperDocHolder::activeDocument() const
{
  if (DovMainWindow* window = DovApp::mainWindow()) {
    DovDiffManager* diff = window->diffManager();
    if (diff && diff->isCompareActive())
      return diff->activeDocument();
  }
  return m_superDoc;
}

DocumentController* DovSuperDocHolder::activeDocumentController() const
{
  DovSuperDoc* doc = activeDocument();
  return doc ? qobject_cast<DocumentController*>(doc->delegate()) : nullptr;
}

void DovSuperDocHolder::openFile(const QString& path, int version)
{
  QVEXScopedCursor wait(Qt::WaitCursor);
  if (!QFileInfo::exists(path)) {
    askRemoveMissingRecentFile(path);
    return;
  }
  if (QFileInfo(path).suffix().toLower() == QLatin1String("vpkg")) {
    DovApp::installPackage(path);
    return;
  }
  if (dovIsDesignFile(path)) {
    // Designed in the transformer design program: the open workspace stays,
    // so nothing is asked about it.
    if (DocumentController* controller = activeDocumentController())
      controller->openFile(path, version);
    return;
  }
  // The questions of closing come first, but the open workspace is only
  // replaced once the file has been read: one that cannot be read leaves it.
  DocumentController* controller = activeDocumentController();
  if (controller && controller->isReadingFile()) {
    // The questions come when the file being read has been read.
    controller->openFile(path, version);
    return;
  }
  if (!controller || !controller->confirmClose(false))
    return;
  if (DocumentController* current = activeDocumentController())
    current->openFile(path, version);
}

void DovSuperDocHolder::generateWorkspace(const QString& source)
{
  // Nothing closes the open workspace before its replacement exists.
  if (DocumentController* controller = activeDocumentController())
    controller->generateWorkspace(source);
}
