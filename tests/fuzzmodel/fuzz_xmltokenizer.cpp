// Fuzz entry of the fast workspace tokenizer: whatever it takes must be
// well-formed to QXmlStreamReader and give exactly the same tokens, with
// namespace processing off and on.
#include "dovxmltokenizer.h"
#include "fuzzlimits.h"

#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <cstdio>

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

QStringList qtTokens(const QByteArray& xml, bool namespaces, bool& ok)
{
  QXmlStreamReader r(xml);
  r.setNamespaceProcessing(namespaces);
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
  const QStringList fast = fastTokens(xml);
  // The workspace reader falls back to Qt without namespace processing, the
  // element tree (clips, templates) with it: both must read the same.
  for (const bool namespaces : {false, true}) {
    bool ok = false;
    const QStringList qt = qtTokens(xml, namespaces, ok);
    if (ok && qt == fast)
      continue;
    // Say where the two readings part before stopping.
    qsizetype i = 0;
    while (i < qt.size() && i < fast.size() && qt[i] == fast[i])
      ++i;
    std::fprintf(stderr, "Qt (namespaces %s) %s, token %lld:\n  Qt:   %s\n  fast: %s\n",
                 namespaces ? "on" : "off", ok ? "reads it" : "refuses it", static_cast<long long>(i),
                 i < qt.size() ? qPrintable(qt[i]) : "(end)",
                 i < fast.size() ? qPrintable(fast[i]) : "(end)");
    __builtin_trap();
  }
  return 0;
}
