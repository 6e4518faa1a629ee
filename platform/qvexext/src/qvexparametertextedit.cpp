#include "qvexparametertextedit.h"

#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QFontMetrics>
#include <QPlainTextEdit>

QVEXParameterTextEdit::QVEXParameterTextEdit(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  m_edit = new QPlainTextEdit(this);
  m_edit->setTabChangesFocus(true);
  // Room for a few lines; the editor scrolls beyond them.
  m_edit->setMinimumHeight(m_edit->fontMetrics().lineSpacing() * 4 + 2 * m_edit->frameWidth() + 8);
  setEditorWidget(m_edit);
  if (parameter && parameter->guiType().isNoEdit())
    m_edit->setReadOnly(true);
  refreshFromModel();
  connect(m_edit, &QPlainTextEdit::textChanged, this, [this] { editorChanged(); });
}

bool QVEXParameterTextEdit::wantsSeveralLines(const ui::param::model::Parameter* parameter)
{
  if (!parameter)
    return false;
  const auto* text = std::get_if<ui::param::def::TextSettings>(&parameter->definition().settings);
  return text && text->multiLine.value_or(false);
}

bool QVEXParameterTextEdit::encoded() const { return parameter() && parameter()->guiType().valueIsEncoded(); }

QString QVEXParameterTextEdit::editorValue() const
{
  const QString text = m_edit->toPlainText();
  return encoded() ? ui::core::vexParsableTextEncode(text) : text;
}

void QVEXParameterTextEdit::showValue(const QString& value)
{
  const QString text = encoded() ? ui::core::vexParsableTextDecode(value) : value;
  if (m_edit->toPlainText() != text)
    m_edit->setPlainText(text);
}

void QVEXParameterTextEdit::applyReadOnly(bool readOnly)
{
  m_edit->setReadOnly(readOnly || (parameter() && parameter()->guiType().isNoEdit()));
}
