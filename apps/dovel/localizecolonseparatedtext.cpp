/*
 * Takes a text apart at ": ", looks up a translation for the value and joins the two again.
 */
#include "localizecolonseparatedtext.h"

#include "vexuicore/localizer.h"

#include <QStringList>

QString localizeColonSeparatedText(const QString& text)
{
  static const QString separator = QStringLiteral(": ");
  const QStringList parts = text.split(separator);
  if (parts.size() < 2)
    return text;
  const QString label = parts.first();
  // Later separators belong to the value: "Mode: A: B" gives "Mode" and "A: B".
  const QString value = parts.mid(1).join(separator);
  const QString rest = value.trimmed();
  const QString translated = ui::core::Localizer::localize(rest, QString());
  if (translated == rest)
    return label + separator + value;
  return label + separator + translated;
}
