/*
 * Edits a script or statement in a code editor, decoding the stored value for display and encoding
 * it again when the type asks for it.
 */
#include "qvexparametercode.h"

#include "qvexext/qvexcodeeditor.h"
#include "ui/param/def/guitype.h"
#include "ui/param/model/parameter.h"
#include "vexuicore/text.h"

#include <QFontDatabase>

QVEXParameterCode::QVEXParameterCode(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  createLabel();
  m_code = new QVEXCodeEditor(0, this);
  m_code->setObjectName(name());
  m_code->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_code->setTabChangesFocus(true);
  // Room for eight lines plus the frame and 8 pixels: with a line spacing of 15 and a frame of 1
  // this is 120 + 2 + 8 = 130.
  m_code->setMinimumHeight(m_code->fontMetrics().lineSpacing() * 8 + 2 * m_code->frameWidth() + 8);
  setEditorWidget(m_code);
  refreshFromModel();
  connect(m_code, &QVEXCodeEditor::textChanged, this, [this] { editorChanged(); });
}

QList<QPair<QWidget*, std::function<void(const QString&, const QColor&)>>>
QVEXParameterCode::customEditors() const
{
  return {{m_code, {}}};
}

bool QVEXParameterCode::encoded() const { return parameter() && parameter()->guiType().valueIsEncoded(); }

QString QVEXParameterCode::editorValue() const
{
  const QString text = m_code->text();
  return encoded() ? ui::core::vexParsableTextEncode(text) : text;
}

void QVEXParameterCode::showValue(const QString& value)
{
  const QString text = encoded() ? ui::core::vexParsableTextDecode(value) : value;
  // Equal text is not set again, so refreshing with the value just typed does not replace the text
  // being edited.
  if (m_code->text() != text)
    m_code->setText(text);
}

void QVEXParameterCode::applyReadOnly(bool readOnly)
{
  // A type marked as not editable stays read-only even when the field as a whole is writable.
  m_code->setReadOnly(readOnly || (parameter() && parameter()->guiType().isNoEdit()));
}
