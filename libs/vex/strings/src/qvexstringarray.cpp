#include "qvexstringarray.h"

#include <QRegularExpression>

QVEXStringArray::QVEXStringArray(const QStringList& texts, QTextCodec* codec) : m_codec(codec)
{
  reserve(texts.size());
  for (const QString& text : texts)
    appendIString(QVEXString(text, m_codec));
}

void QVEXStringArray::appendCString(const char* text) { append(QVEXString(text, m_codec)); }

void QVEXStringArray::appendIString(const vex::v1_1::IString& text)
{
  if (const auto* own = dynamic_cast<const QVEXString*>(&text)) {
    append(*own); // shares the bytes, keeps the source's codec
    return;
  }
  const uint32_t count = text.length();
  const char* source = text.data();
  QVEXString element(m_codec);
  element.assignBuffer(source, count);
  append(element);
}

int QVEXStringArray::getElement(uint32_t index, vex::v1_1::IString& out) const
{
  const QVEXString& element = at(qsizetype(index));
  out.assignBuffer(element.data(), element.length());
  return 0;
}

int QVEXStringArray::setElement(uint32_t index, const vex::v1_1::IString& text)
{
  // Built first: text may be the element itself.
  const QVEXString replacement(text.data(), m_codec);
  (*this)[qsizetype(index)].assignVexString(replacement);
  return 0;
}

uint32_t QVEXStringArray::elementCount() const { return uint32_t(quint64(size()) & 0xffffffffu); }

void QVEXStringArray::clearElements() { clear(); }

bool QVEXStringArray::containsCString(const char* text) const
{
  for (const QVEXString& element : *this) {
    if (element.equalsCString(text))
      return true;
  }
  return false;
}

bool QVEXStringArray::containsIString(const vex::v1_1::IString& text) const
{
  return containsCString(text.data());
}

void QVEXStringArray::appendPieces(const QStringList& pieces)
{
  // The pieces carry no codec: their bytes are their local 8-bit form.
  const QVEXStringArray converted(pieces, nullptr);
  for (const QVEXString& element : converted)
    append(element);
}

void QVEXStringArray::appendTokens(const char* text, const char* separator)
{
  const QString decodedText = QVEXString(text, m_codec).toQString();
  const QString decodedSeparator = QVEXString(separator, m_codec).toQString();
  if (decodedSeparator.isEmpty()) {
    // No separator to split at: the whole text is the one piece.
    appendPieces(QStringList{decodedText});
    return;
  }
  appendPieces(decodedText.split(decodedSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive));
}

void QVEXStringArray::appendTokensAtAnyOf(const char* text, const char* separators)
{
  const QString decodedText = QVEXString(text, m_codec).toQString();
  const QString decodedSeparators = QVEXString(separators, m_codec).toQString();
  const QRegularExpression anyOf(QStringLiteral("[%1]").arg(QRegularExpression::escape(decodedSeparators)));
  // No separator characters make an empty class, which does not compile: no pieces.
  if (!anyOf.isValid())
    return;
  appendPieces(decodedText.split(anyOf, Qt::KeepEmptyParts));
}

int QVEXStringArray::removeAllCString(const char* text)
{
  // Element equality is byte equality with the text up to its zero; codecs play no part.
  const QVEXString probe(text, m_codec);
  int removed = 0;
  qsizetype index = 0;
  while (index < size()) {
    qsizetype found = -1;
    for (qsizetype i = index; i < size() && found < 0; ++i) {
      if (at(i).equalsCString(probe.data()))
        found = i;
    }
    if (found < 0)
      break;
    removeAt(found);
    ++removed;
    index = found;
  }
  return removed;
}

int QVEXStringArray::removeAllIString(const vex::v1_1::IString& text)
{
  return removeAllCString(text.data());
}

vex::v1_1::IString& QVEXStringArray::elementAt(uint32_t index)
{
  // Unshared first, so that a write through the reference cannot reach a copy
  // of this list that still shares its storage.
  return (*this)[qsizetype(index)];
}
