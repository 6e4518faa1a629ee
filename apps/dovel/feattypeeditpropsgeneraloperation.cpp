/*
 * Writes the dataset keyword, name and qualifier that readers and writers share, and keeps the
 * node's size across a rename. A null record makes both directions do nothing.
 */
#include "feattypeeditpropsgeneraloperation.h"

#include "dovvexschema.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "featuretypeeditrecords.h"
#include "vexuicore/dovsettingsmgr.h"

FeatTypeEditPropsGeneralOperation::FeatTypeEditPropsGeneralOperation(FeatureTypeGeneralInfo* record)
    : m_record(record)
{}

FeatTypeEditPropsGeneralOperation::~FeatTypeEditPropsGeneralOperation() { delete m_record; }

void FeatTypeEditPropsGeneralOperation::apply(DovVEXSchema& schema)
{
  if (!m_record)
    return;
  DovRecordNode* node = schema.recordNode();
  // Null means no change, so a null keyword or name is skipped while an empty one that is not null
  // is still written. The qualifier has no such test.
  if (!m_record->newKeyword.isNull())
    schema.changeKeyword(m_record->newKeyword);
  // Read after the keyword change, so only the qualifier and the rename below can trigger the
  // resize.
  const QString nameBefore = node->name();
  schema.setNameQualifier(m_record->newQualifier);
  if (!m_record->newName.isNull())
    schema.rename(m_record->newName);
  // A renamed node whose size follows its text gets its size recomputed;
  // the size it had comes back on undo.
  if (DovSettingsMgr::defaultNodeSizeToTextSize() && node->name() != nameBefore) {
    m_storedWidth = node->size().width();
    m_storedHeight = node->size().height();
    node->setSize(QSizeF(-1.0, -1.0), true);
  }
}

void FeatTypeEditPropsGeneralOperation::revert(DovVEXSchema& schema)
{
  if (!m_record)
    return;
  DovRecordNode* node = schema.recordNode();
  if (!m_record->oldKeyword.isNull())
    schema.changeKeyword(m_record->oldKeyword);
  if (!m_record->oldName.isNull())
    schema.rename(m_record->oldName);
  // Both stay at -1 until an apply has resized the node, so an edit that never did so leaves the
  // size alone.
  if (m_storedWidth >= 0 && m_storedHeight >= 0)
    node->setSize(QSizeF(m_storedWidth, m_storedHeight), true);
  schema.setNameQualifier(m_record->oldQualifier);
}

void FeatTypeEditPropsGeneralOperation::updateNode(DovVEXSchema& schema)
{
  if (DovMainDoc* main = schema.mainDocument())
    main->recordNodeMgr()->updateNode(schema.recordNode());
}
