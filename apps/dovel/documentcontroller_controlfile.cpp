// DocumentController: the two ways of the document model into the
// control-file reader.

#include "documentcontroller.h"

#include "controlfile.h"
#include "dovapp.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "workspaceloaderexception.h"

#include "qvexext/qvexmessagebox.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The lines a box names at most; the log holds them all.
constexpr int kShownLines = 12;

// What the read left out goes into the log with the read's other warnings,
// and into one box before the workspace shows: a file that was cut short
// or holds lines the reader cannot take is not opened as if it were whole.
void reportDroppedLines(DocumentController* controller, const QString& path, const QStringList& dropped)
{
  if (dropped.isEmpty())
    return;
  for (const QString& line : dropped)
    controller->logWarning(QFileInfo(path).fileName() + QStringLiteral(": ") + line);
  QStringList shown = dropped.mid(0, kShownLines);
  if (dropped.size() > kShownLines)
    shown << DocumentController::tr("... and %n more, listed in the translation log.", nullptr,
                                    int(dropped.size() - kShownLines));
  bool checked = false;
  QVEXMessageBox::showMessageBox(
      DovApp::dialogParent(), QMessageBox::Warning, DovApp::applicationDisplayName(),
      DocumentController::tr("%1 was opened without what these lines hold; saving it keeps only what was "
                             "read.")
          .arg(QDir::toNativeSeparators(path)),
      shown.join(QLatin1Char('\n')), QString(), QMessageBox::Ok, QMessageBox::Ok, 0, checked);
}

} // namespace

bool DocumentController::readControlFile(DovDoc* doc, const QString& path,
                                         QHash<QString, QString>* keywordMap, QSet<QString>* addedKeywords,
                                         bool* flag)
{
  auto* main = dynamic_cast<DovMainDoc*>(doc);
  if (!main)
    return false;
  m_controlFileFailureLine = 0;
  ControlFile reader(main, path);
  try {
    if (!reader.read(flag))
      return false;
  } catch (const WorkspaceLoaderException& e) {
    m_controlFileFailureLine = reader.failureLine();
    // The model shows a box of its own for these (an abort by the user, a
    // file that cannot be opened): the open must not add a second one, and
    // a user who declined the question needs no box telling him so.
    if (e.firstFlag)
      m_loadDeclined = true;
    if (e.firstFlag && e.secondFlag && reader.declinedByUser())
      m_silencedLoadMessage = e.message;
    throw;
  }
  reportDroppedLines(this, path, reader.droppedLines());
  if (keywordMap)
    *keywordMap = reader.keywordMap();
  if (addedKeywords)
    *addedKeywords = reader.addedKeywords();
  if (reader.isDataVirtualization())
    if (DovSuperDoc* super = main->parent())
      super->setDocumentType(5);
  return true;
}

bool DocumentController::readControlFilePart(DovDoc* doc, const QString& path, bool isSource,
                                             const QString& readerName, bool readFeatureTypes,
                                             QHash<QString, QString>* keywordMap,
                                             QSet<QString>* addedKeywords, const QString& schemaNamesEncoding)
{
  auto* main = dynamic_cast<DovMainDoc*>(doc);
  if (!main)
    return false;
  m_controlFileFailureLine = 0;
  ControlFile reader(main, path);
  try {
    if (!reader.readDefinitions(isSource, readerName, schemaNamesEncoding, readFeatureTypes))
      return false;
  } catch (const WorkspaceLoaderException& e) {
    m_controlFileFailureLine = reader.failureLine();
    // The model shows the reason itself (an abort by the user among them):
    // the dataset read adds no box of its own.
    if (e.firstFlag)
      m_loadDeclined = true;
    throw;
  }
  if (keywordMap)
    *keywordMap = reader.keywordMap();
  if (addedKeywords)
    *addedKeywords = reader.addedKeywords();
  return true;
}
