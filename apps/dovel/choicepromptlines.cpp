/*
 * Builds the text lines that define a prompt with one choice, keeping default lines and GUI lines
 * in two parallel lists.
 */
#include "choicepromptlines.h"

#include "vexuicore/text.h"

const QString& choicePromptMacro()
{
  static const QString name = QStringLiteral("CHOICEMAC");
  return name;
}

// With choices "a" and "b", value "b" and prompt "Pick", and an encoding that leaves plain letters
// alone, the lines are "DEFAULT_MACRO CHOICEMAC b" and "GUI CHOICE_ENCODED CHOICEMAC a%b  Pick",
// with two blanks before the prompt.
QPair<QStringList, QStringList> choicePromptLines(const QString& prompt, const QStringList& choices,
                                                  const QString& value, const QStringList& extraLines)
{
  QStringList lines = {QStringLiteral("DEFAULT_MACRO ") + choicePromptMacro() + QLatin1Char(' ') +
                       ui::core::vexParsableTextEncode(value)};
  QString gui = QStringLiteral("GUI CHOICE_ENCODED ") + choicePromptMacro() + QLatin1Char(' ');
  for (const QString& choice : choices)
    gui += ui::core::vexParsableTextEncode(choice) + QLatin1Char('%');
  // The last "%" (or the blank after the macro) becomes a blank.
  gui[gui.size() - 1] = QLatin1Char(' ');
  gui += QLatin1Char(' ') + prompt;
  QStringList moreLines = {gui};
  if (!extraLines.isEmpty() && extraLines.size() % 2 == 0)
    for (qsizetype i = 0; i < extraLines.size(); i += 2) {
      // Even positions hold default lines and odd ones GUI lines, so entry i of both results
      // describes the same parameter.
      lines << extraLines.at(i);
      moreLines << extraLines.at(i + 1);
    }
  return {lines, moreLines};
}
