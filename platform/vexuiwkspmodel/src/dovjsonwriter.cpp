// The JSON mirror of the workspace form (test dumps, document comparison).

#include "dovio.h"
#include "dovxmltree.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

JSONComponentWriter::JSONComponentWriter(QIODevice* device, int documentType, bool compact)
    : m_device(device), m_documentType(documentType), m_compact(compact)
{
  if (m_device && !m_device->isOpen())
    m_device->open(QIODevice::WriteOnly);
}

namespace {
QJsonObject toJson(const DovXmlElement& e)
{
  QJsonObject o;
  o.insert(QStringLiteral("tag"), e.tag);
  for (const auto& a : e.attributes)
    // The three keys of the mirror itself win over attributes of that name.
    if (a.first != QLatin1String("tag") && a.first != QLatin1String("text") &&
        a.first != QLatin1String("children"))
      o.insert(a.first, a.second);
  if (!e.text.isEmpty())
    o.insert(QStringLiteral("text"), e.text);
  if (!e.children.empty()) {
    QJsonArray children;
    for (const auto& c : e.children)
      children.append(toJson(*c));
    o.insert(QStringLiteral("children"), children);
  }
  return o;
}
} // namespace

bool JSONComponentWriter::writeFromXml(const QByteArray& xml, QString* error)
{
  QByteArray body = xml;
  if (body.startsWith("VXW0001"))
    body = body.mid(body.indexOf('\n') + 1);
  QString parseError;
  const std::unique_ptr<DovXmlElement> root = dovParseXml(body, parseError);
  if (!root) {
    if (error)
      *error = parseError;
    return false;
  }
  if (!m_device || !m_device->isWritable()) {
    if (error)
      *error = QStringLiteral("Nothing to write the JSON form to");
    return false;
  }
  QByteArray bytes =
      QJsonDocument(toJson(*root)).toJson(m_compact ? QJsonDocument::Compact : QJsonDocument::Indented);
  if (!m_compact) {
    // Indentation 2 (the JSON writer indents by 4; strings hold no raw
    // line breaks, so every leading run of blanks is indentation).
    QByteArray narrowed;
    narrowed.reserve(bytes.size());
    for (const QByteArray& line : bytes.split('\n')) {
      int blanks = 0;
      while (blanks < line.size() && line.at(blanks) == ' ')
        ++blanks;
      narrowed += QByteArray(blanks / 2, ' ') + line.mid(blanks) + '\n';
    }
    narrowed.chop(1);
    bytes = narrowed;
  }
  if (m_device->write(bytes) != bytes.size()) {
    if (error)
      *error = m_device->errorString();
    return false;
  }
  return true;
}
