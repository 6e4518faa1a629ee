// Removing a reader or writer with all of its feature types. The model asks
// for it through the delegate: interactively (a question, then one undoable
// history entry) or silently (no question, no entry; the object delete
// removes datasets this way at every redo).

#include "documentcontroller.h"

#include "datasetdeleteoperation.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

#include <QCoreApplication>

void DocumentController::deleteDataset(DovMainDoc* mainDoc, const QString& keyword, bool interactive,
                                       bool removalFlag)
{
  if (!mainDoc)
    return;
  DovSuperDoc* superDoc = mainDoc->parent();
  // The writer of a custom format is not removed here.
  if (superDoc && superDoc->documentType() == DovSuperDoc::CustomFormatType && mainDoc->isWriter(keyword))
    return;

  RecordNodeMgr* records = mainDoc->recordNodeMgr();
  const int featureTypeCount = records->getCount(keyword);
  const bool schemaReader = mainDoc->isSchemaReader(keyword);
  const bool reader = mainDoc->isReader(keyword);

  if (interactive && (featureTypeCount > 0 || schemaReader)) {
    QString question;
    if (featureTypeCount > 0 && reader)
      question = QCoreApplication::translate("DocumentController",
                                             "Deleting this reader will remove all of its feature types.\n"
                                             "Continue?");
    else if (featureTypeCount > 0)
      question = QCoreApplication::translate("DocumentController",
                                             "Deleting this writer will remove all of its feature types.\n"
                                             "Continue?");
    else
      question = QCoreApplication::translate(
          "DocumentController", "Deleting this schema reader will remove all of its references in "
                                "feature types of other writers.\nContinue?");
    // A declined question leaves the document exactly as it was.
    if (!showWarningMessage(question, QString(), QString(), applicationName(), QString(), true))
      return;
  }

  if (!mainDoc->keywordTable.isEmpty())
    mainDoc->keywordTable.remove(keyword);

  const QList<DovRecordNode*> featureTypes = records->getIterator(keyword);
  // Built before anything goes: it captures the dataset for undo.
  DatasetDeleteOperation* operation =
      interactive ? new DatasetDeleteOperation(mainDoc, featureTypes, keyword) : nullptr;
  for (DovRecordNode* node : featureTypes)
    delete node;
  mainDoc->removeDatasetWithKeyword(keyword, removalFlag);
  if (operation)
    operation->execute(reader ? QCoreApplication::translate("DocumentController", "Delete Reader")
                              : QCoreApplication::translate("DocumentController", "Delete Writer"),
                       false);
  mainDoc->updateRecordNodeState(keyword);
  notifyTitleChanged(superDoc);
}
