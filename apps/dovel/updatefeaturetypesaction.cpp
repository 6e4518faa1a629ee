#include "updatefeaturetypesaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "readerwriterprompts.h"
#include "readfeaturetypesfromdataset.h"
#include "runparameterdialog.h"
#include "schemaupdateoperation.h"

#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"

#include <QHash>
#include <algorithm>

namespace {
DovMainDoc* mainDocument()
{
  DovSuperDoc* superDoc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  return superDoc ? superDoc->mainDocument() : nullptr;
}
} // namespace

UpdateFeatureTypesAction::UpdateFeatureTypesAction(bool reader, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("UpdateFeatureTypes"), parent), m_reader(reader)
{
  setText(tr("&Update Feature Types..."));
  setToolTip(reader ? tr("Update Reader Feature Types") : tr("Update Writer Feature Types"));
  setStatusTip(QString());
  updateState();
}

UpdateFeatureTypesAction::UpdateFeatureTypesAction(const QList<DovObjectID>& ids, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("UpdateFeatureTypes"), parent), m_ids(ids)
{
  setText(tr("Update Feature Types..."));
  updateState();
}

UpdateFeatureTypesAction::~UpdateFeatureTypesAction() = default;

void UpdateFeatureTypesAction::updateState()
{
  DovMainDoc* doc = mainDocument();
  DovMainWindow* window = DovApp::mainWindow();
  const bool locked = window && window->tabWidget() && window->tabWidget()->isCurrentCanvasLocked();
  setEnabled(doc && !doc->recordNodeMgr()->getList(m_reader).isEmpty() && window &&
             !window->isTranslationRunning() && !locked);
}

void UpdateFeatureTypesAction::onTriggered()
{
  DovMainDoc* doc = mainDocument();
  if (!doc)
    return;
  QList<DovRecordNode*> targets;
  for (DovObjectID id : std::as_const(m_ids))
    if (DovNode* node = doc->nodeWithID(id); node && node->objectType() == DovObjProps::RecordNode)
      targets << static_cast<DovRecordNode*>(node);
  if (targets.size() == 1)
    m_reader = targets.first()->isSourceNode();
  const bool fromMenu = targets.isEmpty();

  QString keyword = targets.isEmpty() ? QString() : targets.first()->keyword();
  if (keyword.isEmpty()) {
    keyword = selectReaderOrWriter(m_reader ? QObject::tr("Update Reader Feature Types")
                                            : QObject::tr("Update Writer Feature Types"),
                                   m_reader);
    if (keyword.isEmpty())
      return;
  }
  QList<ui::cmd::SchemaResult> definitions;
  QString format;
  QString dataset;
  if (!readFeatureTypesFromDataset(doc, QString(), QString(), keyword, m_reader,
                                   QObject::tr("Select Dataset to Update Feature Types From"),
                                   QStringLiteral("dov_ft_update"), definitions, format, dataset, true, 2,
                                   true))
    return;
  QHash<QString, ui::cmd::SchemaResult> byName;
  for (const ui::cmd::SchemaResult& definition : std::as_const(definitions))
    byName.insert(definition.name, definition);

  if (fromMenu)
    targets = doc->recordNodeMgr()->getList(m_reader);
  targets.erase(std::remove_if(targets.begin(), targets.end(),
                               [&byName](DovRecordNode* node) { return !byName.contains(node->name()); }),
                targets.end());
  if (targets.isEmpty()) {
    QVEXMessageBox::showInformation(DovApp::dialogParent(),
                                    QObject::tr("No matching feature type(s) found in the selected dataset."),
                                    QString(), DovApp::applicationDisplayName());
    return;
  }
  if (fromMenu) {
    QStringList names;
    QHash<QString, DovRecordNode*> byDisplayName;
    for (DovRecordNode* node : std::as_const(targets)) {
      names << node->displayName();
      byDisplayName.insert(node->displayName(), node);
    }
    QStringList chosen = names;
    if (!runSelectionDialog(QObject::tr("Select Feature Types to Update"), names, chosen, QString()))
      return;
    targets.clear();
    for (const QString& name : std::as_const(chosen))
      if (DovRecordNode* node = byDisplayName.value(name))
        targets << node;
    if (targets.isEmpty())
      return;
  }
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  for (DovRecordNode* node : std::as_const(targets))
    compound->addOperation(new SchemaUpdateOperation(node, byName.value(node->name())));
  compound->execute(tr("Update Feature Types"));
}
