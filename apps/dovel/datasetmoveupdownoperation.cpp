#include "datasetmoveupdownoperation.h"

DatasetMoveUpDownOperation::DatasetMoveUpDownOperation(DovMainDoc* doc, const QString& keyword, bool up,
                                                       int position)
    : DovDocOperation<DovMainDoc>(doc), m_up(up), m_keyword(keyword), m_position(position)
{}

void DatasetMoveUpDownOperation::doIt(DovMainDoc* doc)
{
  m_indexBefore = doc->keywordIdx(m_keyword);
  doc->moveDataset(m_keyword, m_up, m_position, true);
}

void DatasetMoveUpDownOperation::undoIt(DovMainDoc* doc)
{
  // Back to where it was, not one step the other way: a drop may have
  // moved it several rows.
  doc->moveDataset(m_keyword, !m_up, m_indexBefore, true);
}
