#include "dovtextmetrics.h"

#include <QFontMetricsF>
#include <QHash>

#include <tuple>

namespace {

// Past this many entries a table starts again: a large workspace's names
// fit, and memory stays bounded whatever is measured.
constexpr qsizetype kLargestTable = 100'000;

using TextKey = std::pair<QFont, QString>;

struct ElideKey
{
  QFont font;
  QString text;
  int mode = 0;
  qreal width = 0;
  bool operator==(const ElideKey& other) const
  {
    return mode == other.mode && width == other.width && text == other.text && font == other.font;
  }
};

size_t qHash(const ElideKey& key, size_t seed = 0)
{
  return qHashMulti(seed, key.font, key.text, key.mode, key.width);
}

QHash<TextKey, qreal>& advances()
{
  static QHash<TextKey, qreal> table;
  return table;
}

QHash<TextKey, QSizeF>& sizes()
{
  static QHash<TextKey, QSizeF> table;
  return table;
}

QHash<ElideKey, QString>& elisions()
{
  static QHash<ElideKey, QString> table;
  return table;
}

template <typename Table, typename Key, typename Make>
auto remembered(Table& table, Key&& key, Make make)
{
  if (const auto found = table.constFind(key); found != table.constEnd())
    return found.value();
  if (table.size() >= kLargestTable)
    table.clear();
  const auto value = make();
  table.insert(std::forward<Key>(key), value);
  return value;
}

// Qt's elision measures with the text's width in 1/64 pixel: a text this
// far within the width is never cut.
constexpr qreal kFixedStep = 1.0 / 64;

} // namespace

namespace dovtext {

qreal advance(const QFont& font, const QString& text)
{
  if (text.isEmpty())
    return 0;
  return remembered(advances(), TextKey(font, text),
                    [&] { return QFontMetricsF(font).horizontalAdvance(text); });
}

QSizeF singleLineSize(const QFont& font, const QString& text)
{
  return remembered(sizes(), TextKey(font, text),
                    [&] { return QFontMetricsF(font).size(Qt::TextSingleLine, text); });
}

QString elided(const QFont& font, const QString& text, Qt::TextElideMode mode, qreal width)
{
  // Most titles fit their box: the text as it is, from the measure its
  // bounds need anyway. (A text with variants, separated by U+009C, is
  // measured by its first variant; Qt's elision is left to those.)
  if (mode == Qt::ElideNone || text.isEmpty() ||
      (!text.contains(QChar(0x9c)) && advance(font, text) + kFixedStep <= width))
    return text;
  return remembered(elisions(), ElideKey{font, text, int(mode), width},
                    [&] { return QFontMetricsF(font).elidedText(text, mode, width); });
}

void clear()
{
  advances().clear();
  sizes().clear();
  elisions().clear();
}

} // namespace dovtext
