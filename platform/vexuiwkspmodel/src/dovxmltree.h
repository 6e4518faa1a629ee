#pragma once
// A small element tree of the stand-in file form. Readers parse the bytes
// into it first and build the model from it, writers build it from the
// model and serialize it; attribute order is kept so that a file written
// twice from the same model is identical byte for byte.

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

class QXmlStreamWriter;

struct DovXmlElement {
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

// Parses one XML document; null with an error text for damaged input.
// Nesting deeper than a sane limit counts as damaged.
std::unique_ptr<DovXmlElement> dovParseXml(const QByteArray& bytes, QString& error);
// The declaration line, optional comments, then the tree.
QByteArray dovSerializeXml(const DovXmlElement& root, const QStringList& leadingComments = {});
