#pragma once
// A small element tree of the stand-in file form: clips and snapshots are
// parsed into it whole; the streaming workspace reader builds one per
// object element. Attribute order is kept so that a file written twice from
// the same model is identical byte for byte.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class QXmlStreamWriter;

struct DovXmlElement
{
  QString tag;
  QList<QPair<QString, QString>> attributes;
  QString text;
  std::vector<std::unique_ptr<DovXmlElement>> children;

  explicit DovXmlElement(const QString& tag = {}) : tag(tag) {}

  DovXmlElement* add(const QString& childTag);
  void set(const QString& name, const QString& value) { attributes.append({name, value}); }
  void setIfNotEmpty(const QString& name, const QString& value)
  {
    if (!value.isEmpty())
      attributes.append({name, value});
  }
  bool has(const QString& name) const;
  QString attr(const QString& name, const QString& fallback = {}) const;
  bool boolAttr(const QString& name, bool fallback) const;
  int intAttr(const QString& name, int fallback) const;
  double doubleAttr(const QString& name, double fallback) const;
  const DovXmlElement* child(const QString& childTag) const;
  QList<const DovXmlElement*> childrenNamed(const QString& childTag) const;

  // Serializes with auto-formatting (indent 2). Texts keep CR as "&#13;".
  void write(QXmlStreamWriter& writer) const;
};

// Where the model's writers put elements: a tree (clips, small) or straight
// into a QXmlStreamWriter (whole workspaces). Both give the same bytes: an
// element without text and children is written as an empty element, a CR in
// a text as "&#13;". Attributes come before text, text before children.
class DovXmlOut
{
public:
  virtual ~DovXmlOut() = default;
  virtual void start(const QString& tag) = 0;
  virtual void attr(const QString& name, const QString& value) = 0;
  virtual void text(const QString& text) = 0;
  virtual void end() = 0;

  void attrIfNotEmpty(const QString& name, const QString& value)
  {
    if (!value.isEmpty())
      attr(name, value);
  }
  // <tag>text</tag>
  void textElement(const QString& tag, const QString& content)
  {
    start(tag);
    text(content);
    end();
  }
  // <tag NAME="name" VALUE="value"/>, the form of every PROPERTY.
  void property(const QString& tag, const QString& name, const QString& value);
};

// Builds children of an existing element (or a new root).
class DovXmlTreeOut : public DovXmlOut
{
public:
  // Elements started at the outermost level become children of `parent`.
  explicit DovXmlTreeOut(DovXmlElement* parent) { m_stack.push_back(parent); }
  void start(const QString& tag) override { m_stack.push_back(m_stack.back()->add(tag)); }
  void attr(const QString& name, const QString& value) override { m_stack.back()->set(name, value); }
  void text(const QString& text) override { m_stack.back()->text += text; }
  void end() override { m_stack.pop_back(); }

private:
  std::vector<DovXmlElement*> m_stack;
};

class DovXmlStreamOut : public DovXmlOut
{
public:
  explicit DovXmlStreamOut(QXmlStreamWriter& writer) : m_writer(writer) {}
  void start(const QString& tag) override;
  void attr(const QString& name, const QString& value) override;
  void text(const QString& text) override;
  void end() override;

private:
  QXmlStreamWriter& m_writer;
};

// Writes a text with every CR as a character reference (a parser turns a
// raw CR LF into LF).
void dovWriteText(QXmlStreamWriter& writer, const QString& text);

// Parses one XML document; null with an error text for damaged input.
// Nesting deeper than a sane limit counts as damaged.
std::unique_ptr<DovXmlElement> dovParseXml(const QByteArray& bytes, QString& error);
// The declaration line, optional comments, then the tree.
QByteArray dovSerializeXml(const DovXmlElement& root, const QStringList& leadingComments = {});
