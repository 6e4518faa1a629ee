/*
 * Two constructors give one action its tool bar and card forms; a trigger does no merging but
 * emits copy() with the stored index.
 */
#include "dovdiffcopytoleftaction.h"

#include "qvexres/qvexresourcemanager.h"

namespace {
QIcon copyIcon() { return QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/copy_to_left.svg")); }
} // namespace

DovDiffCopyToLeftAction::DovDiffCopyToLeftAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Copy\nto Left"), QStringLiteral("DiffCopy"), parent)
{
  setIcon(copyIcon());
}

DovDiffCopyToLeftAction::DovDiffCopyToLeftAction(const QModelIndex& diffSummaryModelIndex, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Copy to Left"), QStringLiteral("DiffCopy"), parent),
      m_diffSummaryModelIndex(diffSummaryModelIndex)
{
  setIcon(copyIcon());
}

// An action built without an index emits an invalid QModelIndex, which tells the receiver that no
// single card was meant.
void DovDiffCopyToLeftAction::onTriggered() { emit copy(m_diffSummaryModelIndex); }
