// DocumentController: the two ways of the document model into the
// control-file reader.

#include "documentcontroller.h"

#include "controlfile.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "workspaceloaderexception.h"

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
