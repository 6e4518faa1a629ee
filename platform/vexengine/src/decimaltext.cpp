/*
 * Lets a number travel with its own text inside a QVariant: the type and its conversions to double
 * and QString are registered on first use, and the stream operators carry the value first, then
 * the text.
 */
#include "vexengine/decimaltext.h"

namespace {

int registered()
{
  const int id = qRegisterMetaType<DecimalText>("DecimalText");
  QMetaType::registerConverter<DecimalText, double>([](const DecimalText& n) { return n.value; });
  QMetaType::registerConverter<DecimalText, QString>([](const DecimalText& n) { return n.text; });
  return id;
}

} // namespace

int DecimalText::typeId()
{
  // Initialised once even when threads race here, so the converters are registered a single time.
  static const int id = registered();
  return id;
}

QVariant DecimalText::variant(double value, const QString& text)
{
  typeId();
  return QVariant::fromValue(DecimalText{value, text});
}

QDataStream& operator<<(QDataStream& out, const DecimalText& number)
{
  return out << number.value << number.text;
}

QDataStream& operator>>(QDataStream& in, DecimalText& number) { return in >> number.value >> number.text; }
