/*
 * Publishes an owner parameter as a user parameter: a definition is proposed from the owner,
 * edited in a dialog, and then apply adds it and replaces the owner's value by a reference to it.
 * proposedDefinition and apply do not depend on the dialog, which onTriggered puts between them. A
 * dataset change pending in the dialog travels to apply as a callback, so that it can run inside
 * the same undo entry.
 */
#include "createuserparameteraction.h"

#include "dovapp.h"
#include "dovdialogeditor.h"
#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocscopedoperation.h"
#include "objectcommandstate.h"
#include "publishedparamaddoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "ui/param/def/parameter.h"
#include "vexuicore/localizer.h"
#include "vxw/attributedef.h"

#include <QWidget>

// Owner and document are held as plain pointers, so both must outlive the action.
CreateUserParameterAction::CreateUserParameterAction(DovDoc* document, DovParameterOwner* owner,
                                                     const QString& parameterName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Create User Parameter..."), QStringLiteral("CreateUserParameter"),
                                  parent),
      m_owner(owner), m_parameterName(parameterName), m_document(document)
{
  setToolTip(tr("Create a new user parameter"));
  setStatusTip(tr("Create a new published or private parameter"));
  updateState();
}

void CreateUserParameterAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::startPageShown() &&
                                                !objectcommands::currentCanvasLocked());
}

std::optional<ui::param::def::Parameter> CreateUserParameterAction::proposedDefinition() const
{
  if (!m_owner)
    return std::nullopt;
  std::optional<ui::param::def::Parameter> definition = m_owner->parameterDefinition(m_parameterName);
  GlobalParameterMgr* parameters = m_owner->globalParameterMgr();
  if (!definition || !parameters)
    return std::nullopt;
  // Prompts of transformer parameters are translated per transformer type
  // and version ("Tester:3").
  QString context;
  // For other owners the context stays empty.
  if (auto* node = dynamic_cast<DovTransformerNode*>(m_owner))
    context = node->transformerTypeName() + QLatin1Char(':') + QString::number(node->version());
  definition->prompt = ui::core::Localizer::localize(definition->prompt, context);
  definition->name = m_owner->suggestedUserParameterName(m_parameterName);
  definition->defaultValue = QVariant(m_owner->parameterValue(m_parameterName, 1));
  parameters->validateName(*definition, QSet<QString>());
  return definition;
}

DatasetMgr* CreateUserParameterAction::datasetForDialog() const
{
  // The cast also gives null when the owner is not a dataset.
  if (m_parameterName == QLatin1String("FEATURE_TYPES"))
    return dynamic_cast<DatasetMgr*>(m_owner);
  return nullptr;
}

void CreateUserParameterAction::apply(const ui::param::def::Parameter& definition) const
{
  apply(definition, {});
}

void CreateUserParameterAction::apply(const ui::param::def::Parameter& definition,
                                      const std::function<void()>& datasetChange) const
{
  GlobalParameterMgr* parameters = m_owner ? m_owner->globalParameterMgr() : nullptr;
  if (!parameters || !m_document)
    return;
  // Undo entries go to the active document where there is one, otherwise to the parent of this
  // document.
  DovSuperDoc* superDoc = DovApp::activeDocument() ? DovApp::activeDocument() : m_document->parent();
  // A reader's feature types to read change with the parameter that
  // publishes them: one entry.
  std::optional<DovSuperDocScopedOperation> scope;
  // The scope is declared outside this block so that it stays open until the function returns and
  // takes in the compound below. Without a callback the compound makes the entry alone.
  if (datasetChange) {
    scope.emplace(superDoc, m_document, tr("Create User Parameter"));
    datasetChange();
  }
  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  // The parameter is added before the owner is linked, so the reference has something to point to.
  // The old value is read after the dataset change has run.
  compound->addOperation(new PublishedParamAddOperation(m_document, {definition}, false));
  compound->addOperation(new DovParameterEditOperation(
      m_document, m_owner, m_parameterName, m_owner->parameterValue(m_parameterName, 0),
      parameters->getParameterReference(definition.name), false));
  compound->execute(tr("Create User Parameter"));
}

void CreateUserParameterAction::onTriggered()
{
  std::optional<ui::param::def::Parameter> definition = proposedDefinition();
  if (!definition)
    return;
  // The dialog takes another attribute type, so the fields are copied over one by one.
  QList<ftprops::AttributeDef> attributes;
  for (const vxw::AttributeDef& attribute : m_owner->attributeDefinitions(m_parameterName))
    attributes.append({attribute.name, attribute.type, QString(), attribute.formatName});
  DovDialogEditor editor(DovApp::dialogParent());
  if (!editor.defineUserParameter(m_owner->globalParameterMgr(), m_parameterName, attributes,
                                  datasetForDialog(), *definition, nullptr))
    return;
  // The callback refers to the local editor; this holds because apply calls it before returning
  // and does not keep it.
  if (editor.hasPendingDatasetChange())
    apply(*definition, [&editor] { editor.applyPendingDatasetChange(); });
  else
    apply(*definition);
}
