/*
 * Puts off the update of a document's feature types while batch objects for it exist: they raise a
 * shared depth per document, and the last one destroyed runs updateFeatureTypesToRead once.
 * Meanwhile takenNames keeps the names in use per keyword, until renamed drops them.
 */
#include "dovfeaturetypebatch.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"

#include <QHash>

namespace {

struct Batch
{
  int depth = 0;
  QHash<QString, QSet<QString>> names; // per keyword
};

// The model lives on one thread at a time; batches are keyed by document.
QHash<const DovMainDoc*, Batch>& batches()
{
  static QHash<const DovMainDoc*, Batch> all;
  return all;
}

} // namespace

DovFeatureTypeBatch::DovFeatureTypeBatch(DovMainDoc* document) : document_(document)
{
  if (document_)
    ++batches()[document_].depth;
}

DovFeatureTypeBatch::~DovFeatureTypeBatch()
{
  if (!document_)
    return;
  auto it = batches().find(document_);
  if (it == batches().end() || --it->depth > 0)
    return;
  // Erased before the update, which therefore runs with isActive false.
  batches().erase(it);
  document_->updateFeatureTypesToRead();
}

bool DovFeatureTypeBatch::isActive(const DovMainDoc* document) { return batches().contains(document); }

QSet<QString>* DovFeatureTypeBatch::takenNames(const DovMainDoc* document, const QString& keyword)
{
  auto it = batches().find(document);
  if (it == batches().end())
    return nullptr;
  auto names = it->names.find(keyword);
  if (names == it->names.end()) {
    QSet<QString> taken;
    for (DovRecordNode* n : document->recordNodeMgr()->getList(keyword))
      taken.insert(n->featureTypeName());
    names = it->names.insert(keyword, taken);
  }
  // Points into the batch's own set, so names the caller adds are seen by the next call.
  return &names.value();
}

void DovFeatureTypeBatch::renamed(const DovMainDoc* document, const QString& keyword)
{
  auto it = batches().find(document);
  if (it != batches().end())
    it->names.remove(keyword);
}
