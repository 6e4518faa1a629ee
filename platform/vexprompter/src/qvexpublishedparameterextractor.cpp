/*
 * Builds a parameter form from a workspace file, which is either XML behind a "VXW0001" marker
 * line or plain text lines. A file that cannot be opened or broken XML gives null; otherwise the
 * form is newly allocated.
 */
#include "qvexpublishedparameterextractor.h"

#include <ui/param/model/form.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextStream>
#include <QXmlStreamReader>

ui::param::model::Form*
QVEXPublishedParameterExtractor::getParameterModelFromFile(const QString& file, bool flag,
                                                           const ui::param::def::IUIContext* context)
{
  Q_UNUSED(flag);
  QFile in(file);
  if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
    return nullptr;
  QStringList lines;
  QHash<QString, QString> defaults;
  QHash<QString, QString> values;
  // Peeking leaves the read position at the start, so the text branch misses nothing; the XML
  // branch skips the marker line itself.
  const QByteArray head = in.peek(16);
  if (head.startsWith("VXW0001")) {
    in.readLine();
    QXmlStreamReader xml(&in);
    while (!xml.atEnd()) {
      if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("GLOBAL_PARAMETER"))
        continue;
      const auto a = xml.attributes();
      if (a.value("KIND").toString() != QLatin1String("0") || a.value("GUI_LINE").isEmpty())
        continue;
      const QString name = a.value("NAME").toString();
      lines << a.value("GUI_LINE").toString();
      defaults.insert(name, a.value("DEFAULT_VALUE").toString());
      if (a.hasAttribute("VALUE"))
        values.insert(name, a.value("VALUE").toString());
    }
    if (xml.hasError())
      return nullptr;
  } else {
    QTextStream text(&in);
    while (!text.atEnd()) {
      const QString line = text.readLine().trimmed();
      if (line.startsWith(QLatin1String("GUI ")))
        lines << line;
      else if (line.startsWith(QLatin1String("DEFAULT_MACRO "))) {
        // 14 is the length of "DEFAULT_MACRO " with its blank. "DEFAULT_MACRO Dest /tmp/a b" gives
        // the name Dest and the value "/tmp/a b".
        const QString rest = line.mid(14);
        defaults.insert(rest.section(QLatin1Char(' '), 0, 0), rest.section(QLatin1Char(' '), 1));
      } else if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')) && !lines.isEmpty())
        break;
    }
  }
  auto* form = new ui::param::model::Form(lines, context);
  for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
    form->setDefaultValue(it.key(), it.value());
  // Only the XML branch collects values, and they are applied after the defaults.
  if (!values.isEmpty())
    form->setValues(values);
  return form;
}
