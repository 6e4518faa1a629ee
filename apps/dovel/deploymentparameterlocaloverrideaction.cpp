/*
 * Asks for a local value in a dialog and stores it through an undoable override operation.
 * dialogForm builds the form from a copy of the parameter's definition, with
 * serverValueDescription as the text above it; onTriggered fills in the present value, runs the
 * dialog and reads the answer back under a fixed key. The parameter is looked up by name on each
 * call, so one that has gone yields an empty result.
 */
#include "deploymentparameterlocaloverrideaction.h"

#include "deploymentparameteroverrideoperation.h"
#include "dovapp.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "qvexext/qvexquerydialog.h"
#include "ui/param/def/form.h"
#include "ui/param/def/parameter.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

namespace {

const QString kLocalValue = QStringLiteral("LocalValue");

// Keeps a text on one line in the dialog's rich-text description.
QString unbreakable(const QString& text)
{
  // Escaping has to come first: done after the replacements, it would turn their ampersands into
  // visible text. Slashes get a word joiner on both sides, and spaces and hyphens become their
  // non-breaking forms.
  QString result = text.toHtmlEscaped();
  result.replace(QLatin1Char(' '), QLatin1String("&nbsp;"));
  result.replace(QLatin1Char('/'), QLatin1String("&#8288;/&#8288;"));
  result.replace(QLatin1Char('-'), QLatin1String("&#8209;"));
  return result;
}

} // namespace

DeploymentParameterLocalOverrideAction::DeploymentParameterLocalOverrideAction(DovDoc* document,
                                                                               const QString& parameterName,
                                                                               QObject* parent)
    : DeploymentParameterLocalValueAction(
          tr("&Set Local Value..."), QStringLiteral("deployParamOverride"), document,
          tr("Set a value to use within Dovel instead of what is set on Vessen"),
          tr("Sets a local override on parameter \"%1\", which will not affect the deployment value "
             "configured on Vessen")
              .replace(QLatin1String("%1"), parameterName),
          parent),
      m_parameterName(parameterName)
{}

QString DeploymentParameterLocalOverrideAction::serverValueDescription() const
{
  const ui::param::model::Parameter* parameter = deploymentParameter(m_document, m_parameterName);
  GlobalParameterMgr* parameters = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!parameter || !parameters)
    return QString();
  // Values are text, never markup.
  QString serverValue;
  // The two placeholders are in italics and a real value is in bold, so a value that happens to
  // read "Empty Value" can still be told from an empty one.
  if (parameters->isMissingDeploymentParameter(m_parameterName)) {
    serverValue = QStringLiteral("<i>%1</i>").arg(unbreakable(tr("Missing Parameter")));
  } else {
    const QString value =
        parameter->definition().defaultValue ? parameter->definition().defaultValue->toString() : QString();
    serverValue = value.isEmpty() ? QStringLiteral("<i>%1</i>").arg(unbreakable(tr("Empty Value")))
                                  : QStringLiteral("<b>%1</b>").arg(unbreakable(value));
  }
  // The blank after the prompt goes through unbreakable as well; otherwise the line could break
  // between the prompt and the value.
  const QString line =
      unbreakable(ui::core::makePrompt(tr("Current Vessen Value")) + QLatin1Char(' ')) + serverValue;
  return tr("Local values are saved with a workspace, and will take precedence over the Vessen Deployment "
            "Parameter value when running in Pendra.") +
         QStringLiteral("<br><br>") + line;
}

ui::param::def::Form DeploymentParameterLocalOverrideAction::dialogForm() const
{
  ui::param::def::Form form;
  const ui::param::model::Parameter* parameter = deploymentParameter(m_document, m_parameterName);
  if (!parameter)
    return form;
  form.title = tr("Set Local Value for \"%1\"").replace(QLatin1String("%1"), m_parameterName);
  ui::param::def::Parameter description(QStringLiteral("LocalValueDescription"), serverValueDescription(), 10,
                                        ui::param::def::MessageSettings{serverValueDescription()});
  // The copy stands on its own: no condition on other parameters.
  ui::param::def::Parameter value = parameter->definition();
  // The fixed name is the key under which onTriggered sets and reads the value, whatever the
  // parameter itself is called.
  value.name = kLocalValue;
  value.condition.reset();
  value.visibility.reset();
  ui::param::def::GroupSettings group;
  group.members.append(value);
  ui::param::def::Parameter config(QStringLiteral("ConfigGroup"), tr("Pendra Value"), 7, group);
  form.parameters.append(description);
  form.parameters.append(config);
  return form;
}

void DeploymentParameterLocalOverrideAction::onTriggered()
{
  const ui::param::model::Parameter* parameter = deploymentParameter(m_document, m_parameterName);
  GlobalParameterMgr* parameters = m_document ? m_document->globalParameterMgr() : nullptr;
  if (!parameter || !parameters)
    return;
  const bool missing = parameters->isMissingDeploymentParameter(m_parameterName);
  const QString current = parameter->value();
  const QString defaultText =
      parameter->definition().defaultValue ? parameter->definition().defaultValue->toString() : QString();
  // A missing parameter that merely shows its default starts with an empty field. With value "a"
  // and default "a" the field is empty; with value "b" and default "a" it starts with "b". A
  // parameter that is not missing starts with its value.
  const QString start = missing && current == defaultText ? QString() : current;

  ui::param::model::Form form(dialogForm(), nullptr);
  form.setValues({{kLocalValue, start}});
  QVEXQueryDialog dialog(&form, DovApp::dialogParent());
  dialog.setWindowTitle(form.title());
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QString chosen = form.toDict(false).value(kLocalValue);
  // Accepting the dialog unchanged makes no undo step, except for a missing parameter: there even
  // an unchanged or empty answer is stored as its local value.
  if (!missing && chosen == start)
    return;
  (new DeploymentParameterOverrideOperation(m_document, m_parameterName, chosen))
      ->execute(tr("Set value override on deployment parameter \"%1\"")
                    .replace(QLatin1String("%1"), m_parameterName));
}
