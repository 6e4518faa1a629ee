/*
 * An entry works from one of three sources, depending on its constructor: a ready path, a dataset
 * keyword or the id of a canvas object. updateState starts from visible and enabled and tries the
 * object id first, then the keyword, then the targets already set. The dataset and transformer
 * rules fill in the targets and hide or disable the entry where there is no folder to open. A
 * feature type node joins the dataset route by storing its keyword first.
 */
#include "openworkspacefolderaction.h"

#include "dovapp.h"
#include "dovcanvas.h"

#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovobjprops.h"
#include "transformercfg.h"
#include "vexobj/formatregistry.h"
#include "vexuicore/text.h"

#include <QFileInfo>

OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(const QString& workspacePath, QObject* parent)
    : QVEXOpenFolderAction(QStringLiteral("OpenContainingFolder"), tr("Open Containing Folder"), parent)
{
  setDialogParent(DovApp::dialogParent());
  // One path, blanks and all (a dataset string would split it at blanks);
  // an unsaved workspace leaves an empty target, which disables the entry.
  setTargets({workspacePath.isEmpty() ? QString() : QFileInfo(workspacePath).absolutePath()});
}

OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(DovMainDoc* mainDoc, const QString& keyword,
                                                     QObject* parent)
    : QVEXOpenFolderAction(QStringLiteral("OpenContainingFolder"), tr("Open Containing Folder"), parent),
      m_mainDoc(mainDoc), m_keyword(keyword)
{
  setDialogParent(DovApp::dialogParent());
  updateState();
}

// The main document stays null when the canvas shows another kind of document; a record node then
// fails the first test in updateState and the entry is hidden.
OpenWorkspaceFolderAction::OpenWorkspaceFolderAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXOpenFolderAction(QStringLiteral("OpenContainingFolder"), tr("Open Containing Folder"), parent),
      m_mainDoc(canvas ? dynamic_cast<DovMainDoc*>(canvas->document()) : nullptr),
      m_document(canvas ? canvas->document() : nullptr), m_objectId(id)
{
  setDialogParent(DovApp::dialogParent());
  updateState();
}

void OpenWorkspaceFolderAction::updateState()
{
  // An earlier run may have hidden or disabled the entry, so each run starts afresh and the
  // branches take away what does not apply.
  setVisible(true);
  setEnabled(true);
  if (m_objectId != DovObject::INVALID_ID) {
    DovNode* node = m_document ? m_document->nodeWithID(m_objectId) : nullptr;
    if (auto* record = dynamic_cast<DovRecordNode*>(node);
        record && m_mainDoc && record->objectType() == DovObjProps::RecordNode) {
      // The keyword is read from the node on each update, so a node that has moved to another
      // dataset is followed.
      m_keyword = record->keyword();
      applyDatasetRule();
      return;
    }
    DovObject* object = m_document ? m_document->objectWithID(m_objectId) : nullptr;
    // A feature type inside a transformer has no configuration of its own here: the parent
    // transformer supplies it, and the name says which feature type is meant.
    if (object && object->objectType() == DovObjProps::FeatureType) {
      if (auto* transformer = dynamic_cast<DovTransformerNode*>(object->parentObject());
          transformer && transformer->objectType() == DovObjProps::Transformer)
        applyTransformerRule(transformer, object->name());
      return;
    }
    if (auto* transformer = dynamic_cast<DovTransformerNode*>(node);
        transformer && transformer->objectType() == DovObjProps::Transformer) {
      // The empty name asks about the transformer as a whole.
      applyTransformerRule(transformer, QString());
      return;
    }
    setVisible(false);
    return;
  }
  if (!m_keyword.isEmpty()) {
    applyDatasetRule();
    return;
  }
  // No target at all hides the entry, while a single empty target, as an unsaved workspace leaves,
  // keeps it visible but disabled.
  if (targets().isEmpty()) {
    setVisible(false);
    return;
  }
  setEnabled(!targets().constFirst().isEmpty());
}

void OpenWorkspaceFolderAction::applyDatasetRule()
{
  if (!m_mainDoc || m_keyword.isEmpty()) {
    setVisible(false);
    return;
  }
  setTargets(m_mainDoc->resolveDatasetList(m_keyword));
  // The joined text serves only the tests for emptiness and for "://"; the targets themselves stay
  // separate paths. One URL among several files therefore clears the whole list.
  const QString joined = ui::core::pathJoiner(targets(), QStringLiteral(" "), QLatin1Char('"'));
  if (joined.isEmpty())
    setEnabled(false);
  switch (m_mainDoc->keywordType(m_keyword)) {
  case 2:
    // A database connection has no folder.
    setTargets({});
    setVisible(false);
    break;
  case 4: {
    // Only a file-based format has a folder (NULL and VISUALIZER have
    // none); a file given as a URL has no local one to open.
    QString datasetType;
    // A format the registry does not know leaves the type empty, which fails the prefix test below
    // and hides the entry.
    if (const auto format = vex::FormatRegistry::instance().find(m_mainDoc->keywordFormat(m_keyword)))
      datasetType = format->datasetType;
    if (!datasetType.startsWith(QLatin1String("FILE"))) {
      setVisible(false);
      break;
    }
    setVisible(true);
    if (joined.contains(QLatin1String("://")))
      setTargets({});
    break;
  }
  // Other keyword types keep the targets and the state set above.
  default:
    break;
  }
}

void OpenWorkspaceFolderAction::applyTransformerRule(DovTransformerNode* transformer,
                                                     const QString& featureType)
{
  const TransformerCfg* cfg = transformer->transformerCfg();
  // The feature type decides only whether the entry is offered; the target comes from the
  // transformer's dataset path in both cases.
  const bool offered = cfg && (featureType.isEmpty() ? cfg->supportsOpenFolder()
                                                     : cfg->featureTypeFolder(featureType).has_value());
  if (!offered) {
    setVisible(false);
    return;
  }
  const QHash<QString, QString> description = cfg->datasetDescription();
  const QString path = description.value(QStringLiteral("PATH"));
  // PATH is handled as a dataset string and may name several files, unlike the workspace path,
  // which is passed on as one piece.
  setTargetsFromDatasetString(path);
  if (path.isEmpty())
    setEnabled(false);
  // Databases and services have no folder.
  QString datasetType;
  if (const auto format = vex::FormatRegistry::instance().find(description.value(QStringLiteral("FORMAT"))))
    datasetType = format->datasetType;
  // This list names what is excluded, so an unknown format, with its type left empty, keeps its
  // entry here, the opposite of the dataset rule.
  if (datasetType == QLatin1String("DATABASE") || datasetType == QLatin1String("ODBC") ||
      datasetType == QLatin1String("NONE")) {
    setTargets({});
    setVisible(false);
  }
}
