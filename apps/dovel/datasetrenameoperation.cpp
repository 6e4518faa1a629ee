/*
 * Sets a dataset's display name by its keyword, which the rename leaves alone, so undo can find
 * the dataset the same way.
 */
#include "datasetrenameoperation.h"

DatasetRenameOperation::DatasetRenameOperation(DovMainDoc* doc, const QString& keyword,
                                               const QString& newName, const QString& oldName)
    : DovDocOperation<DovMainDoc>(doc), m_keyword(keyword), m_newName(newName), m_oldName(oldName)
{}

void DatasetRenameOperation::doIt(DovMainDoc* doc) { doc->setDatasetName(m_keyword, m_newName); }

// The old name is the caller's; the document is not asked for it.
void DatasetRenameOperation::undoIt(DovMainDoc* doc) { doc->setDatasetName(m_keyword, m_oldName); }
