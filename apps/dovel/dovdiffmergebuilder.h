#pragma once
// Copy to Left: turns chosen cards of a compared document pair into one
// undoable edit of the editable (left) document. Components only on the
// left are removed; the chosen components of the right side are pasted in
// merge mode, which replaces their left counterparts and brings the
// datasets and parameters they need. Everything is one compound, executed
// once as "Merged %0 changes".

#include "dovobjprops.h"

#include <QList>
#include <QModelIndex>
#include <QSet>
#include <QString>
#include <memory>
#include <optional>

class DovDiffSummaryItem;
class DovDiffSummaryModel;
class DovDoc;
class DovMainDoc;
class DovSuperDocCompoundOperation;

class DovDiffMergeBuilder
{
public:
  DovDiffMergeBuilder() = default;
  ~DovDiffMergeBuilder();
  DovDiffMergeBuilder(const DovDiffMergeBuilder&) = delete;
  DovDiffMergeBuilder& operator=(const DovDiffMergeBuilder&) = delete;

  // The one summary item of `index`.
  void mergeIndex(DovDiffSummaryModel* model, const QModelIndex& index, DovDoc* leftDocument,
                  DovDoc* rightDocument);
  // Every ticked card of the model (group cards left out).
  void mergeCheckedItems(DovDiffSummaryModel* model, DovDoc* leftDocument, DovDoc* rightDocument);
  void mergeItems(const QList<DovDiffSummaryItem*>& items, DovDoc* leftDocument, DovDoc* rightDocument);
  // Executes the compound the last merge built; false when there was none,
  // or when it failed (its paste did not load): then nothing of it stays,
  // the history gets no entry and the user is told why.
  // The operation stack owns it from then on.
  bool execute();

  int count() const { return m_count; }
  const DovSuperDocCompoundOperation* operation() const { return m_operation; }
  // Why the last execute failed ("" when it did not, or gave no reason).
  QString failureReason() const { return m_failureReason; }

private:
  int m_count = 0;
  DovSuperDocCompoundOperation* m_operation = nullptr;
  // Set by the compound when a run of it failed.
  std::shared_ptr<std::optional<QString>> m_failure;
  QString m_failureReason;
};

// The object ids in `document` of the items' components, in item order;
// items without an object there are left out.
QList<DovObjectID> objectIdsOf(const QList<DovDiffSummaryItem*>& items, DovDoc* document);
// The dataset keywords of dataset items: the added one's, the deleted one's
// (through the main document's comparison keyword when one is given), the
// right record's of a modified one.
QSet<QString> datasetKeywordsOf(const QList<DovDiffSummaryItem*>& items, const DovMainDoc* mainDocument);
// `name` and the parameters it needs in the source that the target lacks.
QSet<QString> parameterDependencies(const QString& name, DovDoc* sourceDocument, DovDoc* targetDocument);
// Fills the source's queue of parameters to merge; true when at least one
// item was a parameter item it handled.
bool queueParametersToMerge(const QList<DovDiffSummaryItem*>& items, DovDoc* sourceDocument,
                            DovDoc* targetDocument);
