/*
 * Answers a parameter form's questions about one transformer node by looking the node and its
 * document up at call time. Each node question goes through transformerNode(), which searches the
 * document by id, so a deleted node gives an empty or null answer. Parameter questions go through
 * the document's GlobalParameterMgr instead and work without the node. Parameters defined in the
 * dialog gather in m_createdParameters until takeCreatedParameters() hands them over.
 */
#include "dovtransformeruicontext.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "qvexext/qvexformatprompt.h"
#include "qvexext/qvexparameterformatprompt.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexuserparamdefinitiondlg.h"
#include "tmk/encoding.h"
#include "transformercfg.h"
#include "ui/param/model/form.h"
#include "vexuicore/text.h"

#include <QSet>

// The node must not be null, since its id and document are read here. The document is kept as a
// plain pointer that is not owned, so it has to outlive this context.
DovTransformerUIContext::DovTransformerUIContext(DovTransformerNode* node)
    : ui::xform::view::UIContext(nullptr), m_nodeId(node->id()), m_document(node->document())
{}

// The type caches hold raw pointers that this object owns, so they are deleted here rather than by
// the containers.
DovTransformerUIContext::~DovTransformerUIContext() { clearTypeCaches(); }

DovTransformerNode* DovTransformerUIContext::transformerNode() const
{
  // The cast also gives null when the id now belongs to a node of another kind, so callers need
  // only the one null check.
  return m_document ? dynamic_cast<DovTransformerNode*>(m_document->nodeWithID(m_nodeId)) : nullptr;
}

const TransformerCfg* DovTransformerUIContext::getTransformerCfg() const
{
  DovTransformerNode* node = transformerNode();
  return node ? node->transformerCfg() : nullptr;
}

namespace {

// The first format prompt up the parent chain: one itself, or a form whose
// "FORMAT_PROMPT" field holds one.
const QVEXFormatPrompt* enclosingFormatPrompt(const QWidget* widget)
{
  for (; widget; widget = widget->parentWidget()) {
    if (auto* prompt = qobject_cast<const QVEXFormatPrompt*>(widget))
      return prompt;
    // A view without that field, or whose field has no prompt yet, does not end the search; the
    // climb goes on to its parent.
    if (auto* view = qobject_cast<const QVEXQueryView*>(widget))
      if (auto* field =
              dynamic_cast<QVEXParameterFormatPrompt*>(view->parameterNamed(QStringLiteral("FORMAT_PROMPT"))))
        if (field->formatPrompt())
          return field->formatPrompt();
  }
  return nullptr;
}

} // namespace

// Returns true only when the dialog is accepted. The definition then stands in the caller's
// parameter and a copy is queued for takeCreatedParameters(); nothing is added to the document
// here. On cancel nothing is queued, though clearDynamicProperties() has already run on the
// caller's object.
bool DovTransformerUIContext::createUserParameter(QWidget* parent, ui::param::def::Parameter& parameter,
                                                  const QStringList& reservedNames) const
{
  GlobalParameterMgr* manager = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!manager)
    return false;
  ui::param::def::clearDynamicProperties(parameter);
  QSet<QString> invalid =
      manager->getInvalidNames(QSet<QString>(reservedNames.cbegin(), reservedNames.cend()));
  // A format prompt the field sits in hands its runtime macros to the
  // translation: a user parameter may not take one of their names.
  if (const QVEXFormatPrompt* prompt = enclosingFormatPrompt(parent)) {
    // The macros come as a flat list of alternating names and values: "A,1,B,2" blocks A and B. A
    // last name without a value is passed over.
    const QStringList pairs = ui::core::sdfStringToList(prompt->runtimeMacros(), QLatin1Char(','));
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
      invalid.insert(pairs.at(i));
  }
  // This has to follow the macro loop, so that the proposed name is checked against the macro
  // names too.
  manager->validateName(parameter.name, invalid);
  QVEXUserParamDefinitionDlg dialog(parent, parameter, invalid, this);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  dialog.getDefinition(parameter);
  m_createdParameters.append(parameter);
  return true;
}

QList<ui::param::def::Parameter> DovTransformerUIContext::takeCreatedParameters() const
{
  QList<ui::param::def::Parameter> created;
  // Swapping with an empty list hands each parameter over once; a second call without a new
  // definition returns nothing.
  created.swap(m_createdParameters);
  return created;
}

const ui::param::def::Form* DovTransformerUIContext::getUserParameterForm() const
{
  GlobalParameterMgr* manager = m_document ? m_document->globalParameterMgr() : nullptr;
  ui::param::model::Form* form = manager ? manager->getQuery(0) : nullptr;
  // The pointer leads into the manager's own form, so the caller must not delete it.
  return form ? &form->definition() : nullptr;
}

QStringList DovTransformerUIContext::getDeploymentParameterNames() const
{
  GlobalParameterMgr* manager = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!manager)
    return {};
  QStringList names = manager->getParameters(2);
  names.removeDuplicates();
  ui::core::sortStringList(names, 0);
  return names;
}

QString DovTransformerUIContext::windowTitle() const
{
  DovTransformerNode* node = transformerNode();
  return node ? node->name() : QString();
}

int DovTransformerUIContext::queryTransformerParameter(const QString& name, int argument, bool flag) const
{
  // No definition class of the catalogue answers this query.
  Q_UNUSED(name);
  Q_UNUSED(argument);
  Q_UNUSED(flag);
  return 0;
}

void DovTransformerUIContext::getConnectionParameters(QString&, QString&, QString&) const
{
  // No definition class of the catalogue describes a connection.
}

bool DovTransformerUIContext::isTransformerContext() const { return true; }

QString DovTransformerUIContext::getTransformerChangeLog() const
{
  const TransformerCfg* definition = getTransformerCfg();
  return definition ? TransformerCfg::transformerChangeLog(definition) : QString();
}

void DovTransformerUIContext::logMessage(const QString&, int) const {}

QString DovTransformerUIContext::getNamesEncoding() const
{
  DovTransformerNode* node = transformerNode();
  // The document is reached through the node, so the answer is empty once the node is gone, even
  // if the document is still there.
  return node ? node->document()->vexNamesEncoding() : QString();
}

QString DovTransformerUIContext::getOmbrelmapCompatibility() const
{
  DovTransformerNode* node = transformerNode();
  return node ? node->document()->parameterValue(QStringLiteral("OMBRELMAP_COMPATIBILITY"), 2) : QString();
}

bool DovTransformerUIContext::usesOmbrelReprojectionEngine() const
{
  DovTransformerNode* node = transformerNode();
  return node && node->document()->parameterValue(QStringLiteral("VEX_REPROJECTION_ENGINE"), 2) ==
                     QLatin1String("OMBREL");
}

// Fetches the value first and then resolves the references inside it. The requested encoding is
// ignored. Without a manager the name itself comes back, not an empty string.
QString DovTransformerUIContext::getResolvedParameterValue(const QString& name,
                                                           ui::param::def::ParamValueEncoding) const
{
  GlobalParameterMgr* manager = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!manager)
    return name;
  const tmk::ex::Encoding encoding;
  const QString value = manager->getParameterValueForMappingFile(name, encoding, encoding, 1);
  return manager->resolveParameterReferences(value, true);
}

bool DovTransformerUIContext::isParameterReference(const QString& parameterName,
                                                   QString& referencedName) const
{
  const TransformerCfg* definition = getTransformerCfg();
  const QString value = definition ? definition->parameterValue(parameterName, 0) : QString();
  GlobalParameterMgr* manager = m_document ? m_document->globalParameterMgr() : nullptr;
  // Without a manager the result is false and referencedName keeps what the caller put in it.
  return manager && manager->getIsParameterReference(value, &referencedName);
}
