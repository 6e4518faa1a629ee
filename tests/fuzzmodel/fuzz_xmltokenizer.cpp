// Fuzz entry of the fast workspace tokenizer: whatever it takes must be
// well-formed to QXmlStreamReader and give exactly the same tokens.
#include "dovxmltokenizer.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace {
QStringList fastTokens(const QByteArray& xml)
{
  DovXmlTokenizer r(xml);
  QStringList out;
  while (!r.atEnd()) {
    const auto token = r.readNext();
    if (token == QXmlStreamReader::StartElement) {
      QString s = QStringLiteral("S ") + r.name();
      for (int i = 0; i < r.attributeCount(); ++i)
        s += QLatin1Char(' ') + r.attributeName(i) + QLatin1Char('=') + r.attributeValue(i);
      out << s << QString::number(r.lineNumber());
    } else if (token == QXmlStreamReader::EndElement) {
      out << QStringLiteral("E ") + r.name() << QString::number(r.lineNumber());
    } else if (token == QXmlStreamReader::Characters) {
      out << QStringLiteral("C%1 ").arg(int(r.isWhitespace())) + r.text();
    }
  }
  return out;
}

QStringList qtTokens(const QByteArray& xml, bool& ok)
{
  QXmlStreamReader r(xml);
  r.setNamespaceProcessing(false);
  QStringList out;
  while (!r.atEnd()) {
    const auto token = r.readNext();
    if (token == QXmlStreamReader::StartElement) {
      QString s = QStringLiteral("S ") + r.name().toString();
      for (const QXmlStreamAttribute& a : r.attributes())
        s += QLatin1Char(' ') + a.name().toString() + QLatin1Char('=') + a.value().toString();
      out << s << QString::number(r.lineNumber());
    } else if (token == QXmlStreamReader::EndElement) {
      out << QStringLiteral("E ") + r.name().toString() << QString::number(r.lineNumber());
    } else if (token == QXmlStreamReader::Characters) {
      out << QStringLiteral("C%1 ").arg(int(r.isWhitespace())) + r.text().toString();
    }
  }
  ok = !r.hasError();
  return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  QByteArray xml(reinterpret_cast<const char*>(data), qsizetype(size));
  // Workspace files: the XML after the first line.
  if (xml.startsWith("VXW0001\n"))
    xml.remove(0, 8);
  if (!DovXmlTokenizer::accepts(xml))
    return 0;
  bool ok = false;
  const QStringList qt = qtTokens(xml, ok);
  if (!ok || qt != fastTokens(xml))
    __builtin_trap();
  return 0;
}
