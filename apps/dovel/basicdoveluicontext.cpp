/*
 * Supplies a parameter form with what can be known from a title and an optional parameter manager.
 * createUserParameter() runs the definition dialog and collects accepted definitions in
 * m_createdParameters, where they stay until takeCreatedParameters() removes them; nothing here
 * adds them to the manager. The parameter form, the deployment names and logging go through the
 * manager and cope with its absence. Much of the rest returns fixed answers that derived contexts
 * can override.
 */
#include "basicdoveluicontext.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "qvexext/qvexuserparamdefinitiondlg.h"
#include "ui/param/model/form.h"
#include "vexuicore/text.h"

#include <QSet>

// The manager is kept as a plain pointer and used by later calls, so it must outlive the context.
BasicDovelUIContext::BasicDovelUIContext(const QString& title, GlobalParameterMgr* parameterManager)
    : m_parameterManager(parameterManager), m_title(title), m_contextFlags(parameterManager ? 5 : 1)
{}

BasicDovelUIContext::~BasicDovelUIContext() = default;

// Const, yet it records the result through a mutable member. It returns false without a manager or
// when the dialog is not accepted, and in both cases keeps no definition.
bool BasicDovelUIContext::createUserParameter(QWidget* parent, ui::param::def::Parameter& parameter,
                                              const QStringList& reservedNames) const
{
  // Without a workspace there is nowhere to put the new parameter.
  if (!m_parameterManager)
    return false;
  // Works on the caller's own object before the dialog opens, so the parameter may have changed
  // even when the user cancels.
  ui::param::def::clearDynamicProperties(parameter);
  // The caller's reserved names go through the manager, and the one resulting set serves both the
  // name check and the dialog, so the two agree on what is refused.
  const QSet<QString> invalid =
      m_parameterManager->getInvalidNames(QSet<QString>(reservedNames.cbegin(), reservedNames.cend()));
  m_parameterManager->validateName(parameter.name, invalid);
  QVEXUserParamDefinitionDlg dialog(parent, parameter, invalid, this);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  // Must come before the append, so that the kept copy holds what the user accepted and not the
  // initial proposal.
  dialog.getDefinition(parameter);
  m_createdParameters.append(parameter);
  return true;
}

QList<ui::param::def::Parameter> BasicDovelUIContext::takeCreatedParameters() const
{
  QList<ui::param::def::Parameter> created;
  // The swap leaves the member empty: after A and B were accepted, the first call returns A, B and
  // a second returns an empty list.
  created.swap(m_createdParameters);
  return created;
}

const ui::param::def::Form* BasicDovelUIContext::getUserParameterForm() const
{
  if (!m_parameterManager)
    return nullptr;
  ui::param::model::Form* form = m_parameterManager->getQuery(0);
  // The pointer refers to the definition inside the manager's form, so the caller must not delete
  // it. It is null without a manager or when the manager has no such form.
  return form ? &form->definition() : nullptr;
}

QStringList BasicDovelUIContext::getDeploymentParameterNames() const
{
  if (!m_parameterManager)
    return {};
  QStringList names = m_parameterManager->getParameters(2);
  // Sorted here so that the order shown does not depend on the order the manager returns.
  ui::core::sortStringList(names, 0);
  return names;
}

int BasicDovelUIContext::getContextFlags() const { return m_contextFlags; }

int BasicDovelUIContext::getSupportedValueTypes(const QString&) const { return 0; }

QString BasicDovelUIContext::windowTitle() const { return m_title; }

QString BasicDovelUIContext::filename() const { return QString(); }

QMap<QString, QStringList> BasicDovelUIContext::getSqliteFeatureTypeSchemas() const { return {}; }

QList<vxw::AttributeDef> BasicDovelUIContext::getAttributeList() const { return {}; }

QList<vxw::AttributeDef> BasicDovelUIContext::getInputAttributeList(const QString&) const { return {}; }

std::vector<ui::param::def::InputFeatureCache> BasicDovelUIContext::getInputFeatureCaches() const
{
  return {};
}

QPair<QStringList, QStringList> BasicDovelUIContext::getInputCacheFileLists() const { return {}; }

QPair<QStringList, QStringList>
BasicDovelUIContext::getCacheFileLists(const std::vector<ui::param::def::InputFeatureCache>&) const
{
  return {};
}

std::array<QStringList, 4>
BasicDovelUIContext::splitCacheFiles(const std::vector<ui::param::def::InputFeatureCache>&) const
{
  // Value initialisation gives four empty lists, so a caller can index all four without a check.
  return {};
}

QList<vxw::AttributeDef> BasicDovelUIContext::getTypedAttributeList(VEXDataTypeMgr*) const { return {}; }

QList<vxw::AttributeDef> BasicDovelUIContext::getTypedInputAttributeList(const QString&,
                                                                         VEXDataTypeMgr*) const
{
  return {};
}

// Null for every name, so callers have to test the result before using it.
const AttributeType* BasicDovelUIContext::getAttributeType(const QString&) const { return nullptr; }

const AttributeType* BasicDovelUIContext::getInputAttributeType(const QString&, const QString&) const
{
  return nullptr;
}

int BasicDovelUIContext::queryTransformerParameter(const QString&, int, bool) const { return 0; }

// The three strings are left as they came in; a caller sees its own initial values.
void BasicDovelUIContext::getConnectionParameters(QString&, QString&, QString&) const {}

bool BasicDovelUIContext::getAttributeList(const QString&, const ui::param::def::Parameter&,
                                           QList<vxw::AttributeDef>&) const
{
  // False goes with an untouched output list, so anything the caller had in it remains.
  return false;
}

QStringList BasicDovelUIContext::getInputTags() const { return {}; }

// Nothing is written, the flag included, so the caller has to initialise every argument
// beforehand.
void BasicDovelUIContext::getSourceReaderInfo(QString&, QString&, QStringList&, QStringList&, bool&) const {}

bool BasicDovelUIContext::reservedQuery() const { return false; }

bool BasicDovelUIContext::isTransformerContext() const { return false; }

QString BasicDovelUIContext::transformerName() const { return QString(); }

QStringList BasicDovelUIContext::getSourceAttributeNames() const { return {}; }

QStringList BasicDovelUIContext::getSourceAttributeNames(bool, bool) const { return {}; }

QHash<QString, QList<vxw::AttributeDef>> BasicDovelUIContext::getSourceFeatureTypeAttributes() const
{
  return {};
}

QStringList BasicDovelUIContext::getAllAttributeNames(bool, bool) const { return {}; }

// Passes the value through unchanged, so a packed value stays packed in this context.
QString BasicDovelUIContext::unpackValue(const QString& value) const { return value; }

int BasicDovelUIContext::getVersion() const { return -1; }

QList<DovVEXFormat*> BasicDovelUIContext::getDatasetFormats() const { return {}; }

QString BasicDovelUIContext::getTransformerChangeLog() const { return QString(); }

// Unlike the other fixed yes or no answers here, the two localization questions default to true.
bool BasicDovelUIContext::supportsLocalization(const QString&) const { return true; }

bool BasicDovelUIContext::localizeWindowTitle() const { return true; }

// Reaches the log through manager, document, super document and delegate. If any of them is null,
// the message is dropped without an error.
void BasicDovelUIContext::logMessage(const QString& message, int severity) const
{
  DovDoc* document = m_parameterManager ? m_parameterManager->document() : nullptr;
  DovSuperDoc* super = document ? document->parent() : nullptr;
  if (DovSuperDocDelegate* delegate = super ? super->delegate() : nullptr)
    delegate->log(message, severity);
}

QString BasicDovelUIContext::getNamesEncoding() const { return QString(); }

QString BasicDovelUIContext::getOmbrelmapCompatibility() const { return QString(); }

bool BasicDovelUIContext::usesOmbrelReprojectionEngine() const { return false; }

QString BasicDovelUIContext::getResolvedParameterValue(const QString& name,
                                                       ui::param::def::ParamValueEncoding) const
{
  // Nothing is resolved: the name itself comes back whatever the encoding, so asking for WIDTH
  // gives the text WIDTH and not an empty string.
  return name;
}

bool BasicDovelUIContext::supportsWebSelectDisplayValue() const { return false; }
