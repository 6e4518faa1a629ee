/*
 * Opens the parameter editor for one dataset, which is named either by a fixed keyword or through
 * a feature type that belongs to it. For a feature type, the keyword is read from the node each
 * time it is needed, so the action follows a node whose keyword changes. updateState uses the
 * keyword for the menu text, and onTriggered uses it to find the dataset manager.
 */
#include "editdatasetparametersaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "qvexres/qvexresourcemanager.h"

namespace {

DovRecordNode* featureTypeNode(DovMainDoc* mainDoc, DovObjectID id)
{
  if (!mainDoc || id == DovObject::INVALID_ID)
    return nullptr;
  DovNode* node = mainDoc->nodeWithID(id);
  return node && node->objectType() == DovObjProps::RecordNode ? dynamic_cast<DovRecordNode*>(node) : nullptr;
}

} // namespace

EditDataSetParametersAction::EditDataSetParametersAction(DovMainDoc* mainDoc, const QString& keyword,
                                                         QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("editds"), parent), m_mainDoc(mainDoc), m_keyword(keyword)
{
  updateState();
}

EditDataSetParametersAction::EditDataSetParametersAction(DovCanvas* canvas, DovObjectID featureTypeId,
                                                         QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("editds"), parent),
      m_mainDoc(canvas ? dynamic_cast<DovMainDoc*>(canvas->document()) : nullptr),
      m_featureTypeId(featureTypeId)
{
  updateState();
}

EditDataSetParametersAction::~EditDataSetParametersAction() = default;

QString EditDataSetParametersAction::datasetKeyword() const
{
  // A feature type that can be found takes precedence; the stored keyword serves otherwise.
  if (DovRecordNode* node = featureTypeNode(m_mainDoc, m_featureTypeId))
    return node->keyword();
  return m_keyword;
}

void EditDataSetParametersAction::updateState()
{
  QString keyword = m_keyword;
  if (m_featureTypeId != DovObject::INVALID_ID) {
    DovRecordNode* node = featureTypeNode(m_mainDoc, m_featureTypeId);
    setVisible(node != nullptr);
    // A missing feature type hides the action and ends the update here, so text, icon and enabled
    // state keep their earlier values.
    if (!node)
      return;
    keyword = node->keyword();
  }
  // Without a document there is no description to look up, and the bare keyword takes its place in
  // the text.
  const QString description = m_mainDoc ? m_mainDoc->keywordDescription(keyword, true, 50) : keyword;
  // The dataset's own description stays as it is; only the frame is text.
  setText(QStringLiteral("Edit '%0' Parameters").replace(QStringLiteral("%0"), description) +
          QStringLiteral("..."));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kDatasetParameters));
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  // Only a canvas known to be locked disables the action; with no window or no tab view it stays
  // enabled.
  setEnabled(!(view && view->isCurrentCanvasLocked()));
}

void EditDataSetParametersAction::onTriggered()
{
  // The dataset is looked up again at the trigger, and nothing opens if the keyword no longer
  // leads to one.
  DatasetMgr* dataset = m_mainDoc ? m_mainDoc->datasetMgr(datasetKeyword()) : nullptr;
  if (!dataset)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  editor.editDatasetParameters(dataset, QString());
}
