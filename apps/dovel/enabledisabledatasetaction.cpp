#include "enabledisabledatasetaction.h"

#include "datasetenableoperation.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "objectcommandstate.h"
#include "readerwriterprompts.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexuicore/safetextdocument.h"

#include <QMenu>

EnableDisableDatasetAction::EnableDisableDatasetAction(DovMainDoc* mainDoc, DovObjectID featureTypeNode,
                                                       QObject* parent)
    : QVEXAbstractToggledAction(QStringLiteral("EnableDisableDataset"), parent), m_mainDoc(mainDoc),
      m_objectId(featureTypeNode)
{
  finishConstruction(parent);
}

EnableDisableDatasetAction::EnableDisableDatasetAction(DovMainDoc* mainDoc, const QString& keyword,
                                                       QObject* parent)
    : QVEXAbstractToggledAction(QStringLiteral("EnableDisableDataset"), parent), m_mainDoc(mainDoc),
      m_keyword(keyword)
{
  finishConstruction(parent);
}

void EnableDisableDatasetAction::finishConstruction(QObject* parent)
{
  setCheckable(true);
  updateState();
  if (qobject_cast<QMenu*>(parent)) {
    // In a menu the entry says what it does rather than showing a state.
    const bool blocked = blockSignals(true);
    setCheckable(false);
    connect(this, &QAction::triggered, this, &EnableDisableDatasetAction::onTriggered);
    blockSignals(blocked);
  }
}

void EnableDisableDatasetAction::updateState()
{
  if (!m_mainDoc)
    return;
  if (m_objectId != DovObject::INVALID_ID) {
    // The node's dataset is read afresh: the node may have moved to another.
    auto* node = dynamic_cast<DovRecordNode*>(m_mainDoc->nodeWithID(m_objectId));
    if (node && node->objectType() == DovObjProps::RecordNode)
      m_keyword = node->keyword();
  }
  const bool enabled = m_mainDoc->datasetEnabled(m_keyword);
  const bool reader = m_mainDoc->isReader(m_keyword);
  const QString label = enabled ? tr("Disable '%0'") : tr("Enable '%0'");
  setText(QString(label).replace(QLatin1String("%0"), m_mainDoc->keywordDescription(m_keyword, true, 50)));
  setIcon(QVEXResourceManager::getResourceIcon(!enabled ? qvexres::Icon::kDatasetDisabled
                                               : reader ? qvexres::Icon::kReader
                                                        : qvexres::Icon::kWriter));
  // The dataset's name comes from the workspace: shown as written.
  setToolTip(ui::core::plainToolTip(text()));
  if (isCheckable())
    setCheckedSilently(!enabled);
  // The primary reader of a data-virtualization workspace stays on.
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked() &&
                                                !m_mainDoc->isDatasetToggleLocked(m_keyword));
}

void EnableDisableDatasetAction::onTriggered() { onToggled(true); }

void EnableDisableDatasetAction::onToggled(bool)
{
  if (!m_mainDoc || m_keyword.isEmpty() || objectcommands::currentCanvasLocked() ||
      m_mainDoc->isDatasetToggleLocked(m_keyword))
    return;
  const bool enabled = m_mainDoc->datasetEnabled(m_keyword);
  const bool reader = m_mainDoc->isReader(m_keyword);
  const QString undoText = reader ? (enabled ? tr("Disable Reader") : tr("Enable Reader"))
                                  : (enabled ? tr("Disable Writer") : tr("Enable Writer"));
  if (reader && enabled) {
    const QHash<QString, QStringList> dependents =
        m_mainDoc->featureTypesWhereReaderUsedAsSchemaSource(m_keyword);
    if (!dependents.isEmpty() && confirmDisableReader(m_mainDoc, m_keyword, dependents, true,
                                                      DovApp::mainWindow()) == QMessageBox::No) {
      updateState();
      return;
    }
  }
  (new DatasetEnableOperation(m_mainDoc, m_keyword, !enabled))->execute(undoText);
  updateState();
}
