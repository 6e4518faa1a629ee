/*
 * Edits a format's settings as a string of runtime macros, for the format and dataset held by two
 * other parameters of the same form. The configuration string names those two, and followSources
 * copies their values into the prompt at the start and whenever one of them changes. Edits in the
 * prompt travel back through runtimeMacrosChanged.
 */
#include "qvexext/qvexparameterformatprompt.h"

#include "qvexext/qvexformatprompt.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

using ui::param::def::guitype::Type;

QVEXParameterFormatPrompt::QVEXParameterFormatPrompt(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  m_prompt = new QVEXFormatPrompt(this);
  m_prompt->setObjectName(name());
  if (parameter) {
    m_prompt->setReader(parameter->guiType().typeCode() != Type::kWriterPrompt);
    // The configuration is two parameter names parted by '%': "FMT%DATA" follows FMT for the
    // format and DATA for the dataset. A missing name is left empty.
    const QStringList sources = parameter->configString().split(QLatin1Char('%'));
    m_formatSource = sources.value(0);
    m_datasetSource = sources.value(1);
    if (ui::param::model::Form* form = parameter->form())
      connect(form, &ui::param::model::Form::parameterValueChanged, this, [this](const QString& changed) {
        if (changed == m_formatSource || changed == m_datasetSource)
          followSources();
      });
  }
  setEditorWidget(m_prompt);
  // Format and datasets are set before the stored macros are shown, and edits are connected last,
  // so this first filling does not count as an edit.
  followSources();
  refreshFromModel();
  connect(m_prompt, &QVEXFormatPrompt::runtimeMacrosChanged, this, [this] { editorChanged(); });
}

// A source that is unnamed or not in the form gives an empty string, so the prompt drops an
// earlier format or dataset instead of keeping it.
void QVEXParameterFormatPrompt::followSources()
{
  ui::param::model::Form* form = parameter() ? parameter()->form() : nullptr;
  auto valueOf = [form](const QString& name) {
    const ui::param::model::Parameter* p = form && !name.isEmpty() ? form->parameterByName(name) : nullptr;
    return p ? p->value() : QString();
  };
  m_prompt->setFormat(valueOf(m_formatSource));
  m_prompt->setDatasets(valueOf(m_datasetSource));
}

QString QVEXParameterFormatPrompt::editorValue() const { return m_prompt->runtimeMacros(); }

void QVEXParameterFormatPrompt::showValue(const QString& value) { m_prompt->setRuntimeMacros(value); }

void QVEXParameterFormatPrompt::applyReadOnly(bool readOnly) { m_prompt->setReadOnly(readOnly); }
