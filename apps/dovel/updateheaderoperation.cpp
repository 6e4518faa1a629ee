#include "updateheaderoperation.h"

#include "dovapp.h"
#include "dovmainwindow.h"

#include "dovmanagers.h"

UpdateHeaderOperation::UpdateHeaderOperation(DovMainDoc* doc, const QString& newHeader,
                                             const QString& oldHeader)
    : DovDocOperation<DovMainDoc>(doc), m_newHeader(newHeader), m_oldHeader(oldHeader)
{}

void UpdateHeaderOperation::applyHeaderText(DovMainDoc* doc, const QString& text)
{
  if (!doc)
    return;
  QStringList lines = text.split(QLatin1Char('\n'));
  while (lines.size() > 1 && lines.last().isEmpty())
    lines.removeLast();
  HeaderMgr* header = doc->headerMgr();
  header->clearAll();
  header->parseText(lines, {}, nullptr, {}, true, false);
  doc->parseHeaderMacros();
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
}
