/*
 * Edits a value in a line edit, decoding it to show and encoding it to read when the parameter's
 * type asks for that. Both directions ask encoded(), so they agree on the form of the value.
 */
#include "qvexparametertext.h"

#include "qvexext/qvexlineedit.h"

#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QLineEdit>
#include <QToolButton>

QVEXParameterText::QVEXParameterText(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  m_edit = new QVEXLineEdit(this); // callers may give it a default text
  setEditorWidget(m_edit);
  addUserParameterButtonIfAccepted();
  if (parameter && parameter->guiType().isNoEdit())
    m_edit->setReadOnly(true);
  refreshFromModel();
  // Connected after the first fill, so loading is not reported as an edit.
  connect(m_edit, &QLineEdit::textChanged, this, [this] { editorChanged(); });
}

bool QVEXParameterText::encoded() const { return parameter() && parameter()->guiType().valueIsEncoded(); }

QString QVEXParameterText::editorValue() const
{
  return encoded() ? ui::core::vexParsableTextEncode(m_edit->text()) : m_edit->text();
}

void QVEXParameterText::showValue(const QString& value)
{
  m_edit->setText(encoded() ? ui::core::vexParsableTextDecode(value) : value);
}

void QVEXParameterText::applyReadOnly(bool readOnly)
{
  // The type's own no-edit mark is tested again, or leaving read-only mode would unlock such a
  // field.
  m_edit->setReadOnly(readOnly || (parameter() && parameter()->guiType().isNoEdit()));
  if (userParameterButton())
    userParameterButton()->setEnabled(!readOnly);
}
