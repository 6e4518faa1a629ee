/*
 * Switches a dataset and then its feature types, with doIt() and undoIt() passing opposite flags
 * to the same helper. The saved states are taken at construction and again at each disabling, and
 * are read at each enabling.
 */
#include "datasetenableoperation.h"

#include "dovmanagers.h"

DatasetEnableOperation::DatasetEnableOperation(DovMainDoc* doc, const QString& keyword, bool enable)
    : DovDocOperation<DovMainDoc>(doc), m_enable(enable), m_keyword(keyword),
      m_savedStates(doc ? doc->recordNodeState(keyword) : nullptr)
{}

void DatasetEnableOperation::doIt(DovMainDoc* doc)
{
  doc->setDatasetEnabled(m_keyword, m_enable);
  applyToFeatureTypes(doc, m_enable);
}

void DatasetEnableOperation::undoIt(DovMainDoc* doc)
{
  doc->setDatasetEnabled(m_keyword, !m_enable);
  applyToFeatureTypes(doc, !m_enable);
}

void DatasetEnableOperation::applyToFeatureTypes(DovMainDoc* doc, bool enable)
{
  const QList<DovRecordNode*> nodes = doc->recordNodeMgr()->getIterator(m_keyword);
  if (enable) {
    for (DovRecordNode* node : nodes) {
      // With A on and B off in the record, A comes back on and B off, while an unrecorded C comes
      // back on.
      const bool known = m_savedStates && m_savedStates->contains(node->name());
      node->setEnabled(known ? m_savedStates->value(node->name()) : true);
    }
    return;
  }
  // The states as they are just before this disabling step.
  m_savedStates = doc->recordNodeState(m_keyword);
  for (DovRecordNode* node : nodes)
    node->setEnabled(false);
}
