/*
 * Ties a menu action to one dataset keyword: updateState decides whether it can be used, and
 * onTriggered hands the removal to the document's delegate.
 */
#include "removedatasetaction.h"

#include "dovfileactions.h"
#include "objectcommandstate.h"

#include "dovmaindoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

// The label is chosen once, here; a null document gives the writer's text.
RemoveDatasetAction::RemoveDatasetAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent)
    : QVEXAbstractTriggeredAction(mainDoc && mainDoc->isReader(keyword) ? tr("&Delete Reader")
                                                                        : tr("&Delete Writer"),
                                  QStringLiteral("RemoveDataset"), parent),
      m_mainDoc(mainDoc), m_keyword(keyword)
{
  updateState();
}

void RemoveDatasetAction::updateState()
{
  // The null check stands before canRemoveDataset, so an action without a document is merely
  // disabled.
  objectcommands::setEnabledIfChanged(this, !dovfileactions::isTranslationRunning() && m_mainDoc &&
                                                m_mainDoc->canRemoveDataset(m_keyword, nullptr) &&
                                                !objectcommands::currentCanvasLocked());
}

void RemoveDatasetAction::onTriggered()
{
  // Without a parent document or a delegate nothing happens.
  DovSuperDoc* superDoc = m_mainDoc ? m_mainDoc->parent() : nullptr;
  if (DovSuperDocDelegate* delegate = superDoc ? superDoc->delegate() : nullptr)
    delegate->deleteDataset(m_mainDoc, m_keyword, true, true);
}
