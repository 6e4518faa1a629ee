/*
 * Parses XML bytes into a tree of elements, answers lookups on that tree and writes elements back
 * out, from the tree or straight to a stream. Parsing checks the bytes with the fast tokenizer and
 * falls back to QXmlStreamReader; one template builds the tree from either, so the depth limit and
 * error wording are shared. Both ways of writing send text through dovWriteText. An element owns
 * its children, so pointers from lookups die with the tree.
 */
#include "dovxmltree.h"

#include "dovloadlimits.h"
#include "dovxmltokenizer.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {
constexpr int kMaxDepth = DovLoadLimits::kMaxDepth;
}

DovXmlElement* DovXmlElement::add(const QString& childTag)
{
  children.push_back(std::make_unique<DovXmlElement>(childTag));
  // Stays valid when later children make the vector grow, because the element itself lives on the
  // heap; parseWith keeps such pointers on its stack.
  return children.back().get();
}

bool DovXmlElement::has(const QString& name) const
{
  for (const auto& a : attributes)
    if (a.first == name)
      return true;
  return false;
}

QString DovXmlElement::attr(const QString& name, const QString& fallback) const
{
  // With duplicate names the first wins, since set() appends without looking. An attribute that is
  // present but empty yields the empty string, not the fallback.
  for (const auto& a : attributes)
    if (a.first == name)
      return a.second;
  return fallback;
}

bool DovXmlElement::boolAttr(const QString& name, bool fallback) const
{
  if (!has(name))
    return fallback;
  // Once the attribute exists the fallback no longer counts: "TRUE" gives true, while "1", "yes"
  // or an empty value give false.
  return attr(name).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

int DovXmlElement::intAttr(const QString& name, int fallback) const
{
  bool ok = false;
  // A missing attribute reads as an empty string, which fails to convert like "12px" does, so both
  // end at the fallback.
  const int v = attr(name).toInt(&ok);
  return ok ? v : fallback;
}

double DovXmlElement::doubleAttr(const QString& name, double fallback) const
{
  bool ok = false;
  const double v = attr(name).toDouble(&ok);
  return ok && qIsFinite(v) ? v : fallback;
}

const DovXmlElement* DovXmlElement::child(const QString& childTag) const
{
  for (const auto& c : children)
    if (c->tag == childTag)
      return c.get();
  return nullptr;
}

QList<const DovXmlElement*> DovXmlElement::childrenNamed(const QString& childTag) const
{
  QList<const DovXmlElement*> list;
  for (const auto& c : children)
    if (c->tag == childTag)
      list << c.get();
  return list;
}

void DovXmlElement::write(QXmlStreamWriter& w) const
{
  // writeEmptyElement still takes attributes afterwards but needs no matching writeEndElement, so
  // this branch must return before the one below.
  if (children.empty() && text.isEmpty()) {
    w.writeEmptyElement(tag);
    for (const auto& a : attributes)
      w.writeAttribute(a.first, a.second);
    return;
  }
  w.writeStartElement(tag);
  for (const auto& a : attributes)
    w.writeAttribute(a.first, a.second);
  // Text goes out before the children, wherever it stood in the input: <p>a<b/>c</p> is held as
  // text "ac" plus child b, and b is written after "ac".
  dovWriteText(w, text);
  for (const auto& c : children)
    c->write(w);
  w.writeEndElement();
}

void dovWriteText(QXmlStreamWriter& w, const QString& text)
{
  if (text.isEmpty())
    return;
  if (!text.contains(QLatin1Char('\r'))) {
    w.writeCharacters(text);
    return;
  }
  // A parser turns a raw CR LF into LF, so every CR is a character reference.
  const QStringList parts = text.split(QLatin1Char('\r'));
  // "a\r\nb" splits into "a" and "\nb" and comes out as a, &#13;, then the line feed and b. A lone
  // CR gives two empty parts and one reference.
  for (int i = 0; i < parts.size(); ++i) {
    if (i > 0)
      w.writeEntityReference(QStringLiteral("#13"));
    if (!parts[i].isEmpty())
      w.writeCharacters(parts[i]);
  }
}

void DovXmlOut::property(const QString& tag, const QString& name, const QString& value)
{
  start(tag);
  attr(QStringLiteral("NAME"), name);
  attr(QStringLiteral("VALUE"), value);
  end();
}

void DovXmlStreamOut::start(const QString& tag) { m_writer.writeStartElement(tag); }
void DovXmlStreamOut::attr(const QString& name, const QString& value)
{
  m_writer.writeAttribute(name, value);
}
void DovXmlStreamOut::text(const QString& text) { dovWriteText(m_writer, text); }
void DovXmlStreamOut::end() { m_writer.writeEndElement(); }

namespace {
// The two token sources of dovParseXml behind one interface (see
// dovxmltokenizer.h for when which one reads).
struct QtSource
{
  QXmlStreamReader& r;
  QString name() const { return r.name().toString(); }
  void attributes(DovXmlElement* e) const
  {
    // Both name() calls give the local name, so a prefix is dropped: x:id becomes id.
    for (const QXmlStreamAttribute& a : r.attributes())
      e->attributes.append({a.name().toString(), a.value().toString()});
  }
  QString text() const { return r.text().toString(); }
};

struct FastSource
{
  DovXmlTokenizer& r;
  const QString& name() const { return r.name(); }
  void attributes(DovXmlElement* e) const
  {
    e->attributes.reserve(r.attributeCount());
    for (int i = 0; i < r.attributeCount(); ++i)
      e->attributes.append({r.attributeName(i), r.attributeValue(i)});
  }
  QString text() const { return r.text(); }
};

// The stack holds the open elements, its top being the parent of whatever comes next, while root
// owns the whole tree. An early return therefore frees what was built. `error` is written on
// failure and left untouched on success.
template <class Reader, class Source>
std::unique_ptr<DovXmlElement> parseWith(Reader& r, const Source& source, QString& error)
{
  std::unique_ptr<DovXmlElement> root;
  std::vector<DovXmlElement*> stack;
  while (!r.atEnd()) {
    const QXmlStreamReader::TokenType token = r.readNext();
    if (token == QXmlStreamReader::StartElement) {
      // Tested before the element is added, so the tree never gets deeper than kMaxDepth. That
      // also bounds the recursion in write() and in the destruction of nested elements.
      if (stack.size() >= size_t(kMaxDepth)) {
        error =
            QStringLiteral("The file is damaged: elements nested too deeply (line %1)").arg(r.lineNumber());
        return nullptr;
      }
      DovXmlElement* e;
      if (stack.empty()) {
        if (root) {
          error = QStringLiteral("The file is damaged: more than one root element");
          return nullptr;
        }
        root = std::make_unique<DovXmlElement>(source.name());
        e = root.get();
      } else {
        e = stack.back()->add(source.name());
      }
      source.attributes(e);
      stack.push_back(e);
    } else if (token == QXmlStreamReader::EndElement) {
      if (!stack.empty())
        stack.pop_back();
    } else if (token == QXmlStreamReader::Characters && !stack.empty() &&
               (!r.isWhitespace() || !stack.back()->text.isEmpty())) {
      // Whitespace between elements is layout; inside a text it is content.
      stack.back()->text += source.text();
    }
  }
  // atEnd() is true after an error as well as at a proper end, so the two are told apart here and
  // a partial tree is discarded.
  if (r.hasError()) {
    error = QStringLiteral("The file is damaged: %1 (line %2)").arg(r.errorString()).arg(r.lineNumber());
    return nullptr;
  }
  if (!root) {
    error = QStringLiteral("The file is damaged: no element");
    return nullptr;
  }
  return root;
}
} // namespace

std::unique_ptr<DovXmlElement> dovParseXml(const QByteArray& bytes, QString& error)
{
  if (DovXmlTokenizer::accepts(bytes)) {
    DovXmlTokenizer r(bytes);
    return parseWith(r, FastSource{r}, error);
  }
  QXmlStreamReader r(bytes);
  return parseWith(r, QtSource{r}, error);
}

QByteArray dovSerializeXml(const DovXmlElement& root, const QStringList& leadingComments)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QXmlStreamWriter w(&buffer);
  // In elements without text, the added indentation is whitespace that parseWith drops when the
  // bytes are read back.
  w.setAutoFormatting(true);
  w.setAutoFormattingIndent(2);
  w.writeStartDocument();
  for (const QString& c : leadingComments)
    w.writeComment(c);
  root.write(w);
  w.writeEndDocument();
  buffer.close();
  return bytes;
}
