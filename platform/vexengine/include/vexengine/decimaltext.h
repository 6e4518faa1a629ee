#pragma once
// A real number read as a text of its own that its shortest form is not
// ("40.70", "-0.50", "1e3"): the same decimal, written otherwise. Writers of
// text keep the text, the others the number. It travels in a QVariant and
// converts to double and QString as a number does.

#include <QDataStream>
#include <QMetaType>
#include <QString>
#include <QVariant>

class DecimalText
{
public:
  double value = 0;
  QString text;

  // The value to carry: DecimalText only when text is not the double's
  // shortest form (the converters are registered before the first one).
  static QVariant variant(double value, const QString& text);
  static bool holds(const QVariant& v)
  {
    const int type = v.typeId();
    return type >= QMetaType::User && type == typeId();
  }
  static int typeId();

  bool operator==(const DecimalText& other) const { return value == other.value && text == other.text; }
};

QDataStream& operator<<(QDataStream& out, const DecimalText& number);
QDataStream& operator>>(QDataStream& in, DecimalText& number);

Q_DECLARE_METATYPE(DecimalText)
