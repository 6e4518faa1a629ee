#include "vexobj/obsoletestrings.h"

#include <tmk/ustring.h>

#include <QRegularExpression>
#include <cstring>

namespace {

QByteArray cString(const char* text) { return text ? QByteArray(text) : QByteArray(); }

// The bytes of a string up to its first zero byte.
QByteArray untilZero(const vex::v1_1::IString& s) { return QByteArray(s.data()); }

// The text's form in encoding `from`, read as encoding `to` (both toolkit types).
template <tmk::ex::EncodingType From, tmk::ex::EncodingType To>
QByteArray recode(const QByteArray& local8Bit)
{
  if (local8Bit.isEmpty())
    return local8Bit;
  const QString text = QString::fromLocal8Bit(local8Bit);
  const tmk::ex::UString<From> first(text.utf16(), size_t(text.size()) * 2,
                                     tmk::ex::Encoding(tmk::ex::EncodingType::UTF16),
                                     tmk::ex::TranscodingMethod::ReplaceWithQuestionMark);
  const tmk::ex::UString<To> second(first.rawBytes(), first.byteCount(), tmk::ex::Encoding(To),
                                    tmk::ex::TranscodingMethod::ReplaceWithQuestionMark);
  return second.toQString().toLocal8Bit();
}

} // namespace

vex::v1_1::IString& VEXObsoleteStringImp::assignCString(const char* text)
{
  bytes_ = cString(text);
  return *this;
}

vex::v1_1::IString& VEXObsoleteStringImp::assignBuffer(const char* data, uint32_t byteCount)
{
  bytes_ = data ? QByteArray(data, qsizetype(byteCount)) : QByteArray();
  return *this;
}

void VEXObsoleteStringImp::recodeThirtyAsOne()
{
  bytes_ = recode<tmk::ex::EncodingType::EngineUTF8, tmk::ex::EncodingType::Latin1>(bytes_);
}

void VEXObsoleteStringImp::recodeOneAsThirty()
{
  bytes_ = recode<tmk::ex::EncodingType::Latin1, tmk::ex::EncodingType::EngineUTF8>(bytes_);
}

VEXObsoleteStringArrayImp::VEXObsoleteStringArrayImp(const QStringList& texts)
{
  for (const QString& t : texts)
    elements_.append(VEXObsoleteStringImp(t.toLocal8Bit()));
}

void VEXObsoleteStringArrayImp::appendCString(const char* text)
{
  elements_.append(VEXObsoleteStringImp(cString(text)));
}

void VEXObsoleteStringArrayImp::appendIString(const vex::v1_1::IString& text)
{
  // The whole reported length, embedded zeros included.
  elements_.append(VEXObsoleteStringImp(QByteArray(text.data(), qsizetype(text.length()))));
}

int VEXObsoleteStringArrayImp::getElement(uint32_t index, vex::v1_1::IString& out) const
{
  if (index >= uint32_t(elements_.size()))
    return 1;
  const VEXObsoleteStringImp& e = elements_.at(index);
  out.assignBuffer(e.data(), e.length());
  return 0;
}

int VEXObsoleteStringArrayImp::setElement(uint32_t index, const vex::v1_1::IString& text)
{
  if (index >= uint32_t(elements_.size()))
    return 1;
  elements_[index] = VEXObsoleteStringImp(untilZero(text));
  return 0;
}

bool VEXObsoleteStringArrayImp::containsCString(const char* text) const
{
  const QByteArray probe = cString(text);
  for (const VEXObsoleteStringImp& e : elements_)
    if (e.bytes() == probe)
      return true;
  return false;
}

bool VEXObsoleteStringArrayImp::containsIString(const vex::v1_1::IString& text) const
{
  return containsCString(text.data());
}

void VEXObsoleteStringArrayImp::appendTokens(const char* text, const char* separator)
{
  const QString t = QString::fromLocal8Bit(cString(text));
  const QString sep = QString::fromLocal8Bit(cString(separator));
  const QStringList pieces = sep.isEmpty() ? QStringList{t} : t.split(sep, Qt::KeepEmptyParts);
  for (const QString& p : pieces)
    elements_.append(VEXObsoleteStringImp(p.toLocal8Bit()));
}

void VEXObsoleteStringArrayImp::appendTokensAtAnyOf(const char* text, const char* separators)
{
  const QString seps = QString::fromLocal8Bit(cString(separators));
  if (seps.isEmpty())
    return; // no separator characters: nothing to split at, nothing appended
  const QRegularExpression rx(QStringLiteral("[%1]").arg(QRegularExpression::escape(seps)));
  const QString t = QString::fromLocal8Bit(cString(text));
  for (const QString& p : t.split(rx, Qt::KeepEmptyParts))
    elements_.append(VEXObsoleteStringImp(p.toLocal8Bit()));
}

int VEXObsoleteStringArrayImp::removeAllCString(const char* text)
{
  const QByteArray probe = cString(text);
  const qsizetype before = elements_.size();
  elements_.removeIf([&](const VEXObsoleteStringImp& e) { return e.bytes() == probe; });
  return int(before - elements_.size());
}

int VEXObsoleteStringArrayImp::removeAllIString(const vex::v1_1::IString& text)
{
  return removeAllCString(text.data());
}

vex::v1_1::IString& VEXObsoleteStringArrayImp::elementAt(uint32_t index) { return elements_[index]; }

QStringList VEXObsoleteStringArrayImp::toStringList() const
{
  QStringList out;
  for (const VEXObsoleteStringImp& e : elements_)
    out << e.toQString();
  return out;
}

QList<QByteArray> VEXObsoleteStringArrayImp::byteList() const
{
  QList<QByteArray> out;
  for (const VEXObsoleteStringImp& e : elements_)
    out << e.bytes();
  return out;
}
