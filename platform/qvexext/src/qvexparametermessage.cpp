/*
 * Shows a message in a word-wrapped label. The text comes from the definition and can be replaced
 * through updateMessage.
 */
#include "qvexext/qvexparametermessage.h"

#include "ui/param/model/parameter.h"
#include "vexuicore/safetextdocument.h"

#include <QHBoxLayout>
#include <QLabel>

QVEXParameterMessage::QVEXParameterMessage(ui::param::model::Parameter* parameter, QWidget* parent)
    : QVEXParameter(parameter, parent)
{
  // The prompt is the fallback: a missing or empty text in the settings leaves it in place.
  QString text = parameter->definition().prompt;
  if (const auto* settings = std::get_if<ui::param::def::MessageSettings>(&parameter->definition().settings))
    if (settings->text && !settings->text->isEmpty())
      text = *settings->text;
  m_text = new QLabel(this);
  m_text->setObjectName(QStringLiteral("message_text_") + name());
  m_text->setWordWrap(true);
  m_text->setTextFormat(Qt::RichText);
  updateMessage(text);
  // With this off, a click on a link emits linkActivated instead of opening it.
  m_text->setOpenExternalLinks(false);
  setEditorWidget(m_text);
}

void QVEXParameterMessage::updateMessage(const QString& text)
{
  // Kept as given, so message() does not return the filtered text.
  m_message = text;
  // A message is rich text from a definition: it shows, but names no file
  // the label would read.
  m_text->setText(ui::core::richTextWithoutOutsideResources(text));
}

QString QVEXParameterMessage::message() const { return m_message; }
