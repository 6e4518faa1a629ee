// Fuzz entry of the engine's dataset readers: the input's first byte
// chooses the format (and, for CSV, the settings), the rest is the file.
// Whatever the bytes, a reader opens and reads or refuses with a reason;
// every feature it gives has the attributes its feature type names.
#include "fuzzlimits.h"
#include "vexengine/datasetreader.h"
#include "vexengine/decimaltext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char* what)
{
  if (!condition) {
    std::fprintf(stderr, "dataset reader: %s\n", what);
    std::abort();
  }
}

const QTemporaryDir& folder()
{
  static const QTemporaryDir dir;
  return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (size == 0 || !folder().isValid())
    return 0;
  static const char* const formats[] = {"CSV", "FEATJSON", "SQLITE3", "LINEFILE", "VXS", "PACKSTORE"};
  static const char* const extensions[] = {"csv", "json", "sqlite", "txt", "vxs", "pks"};
  const int choice = data[0] % 6;
  const QString path = QDir(folder().path()).filePath(QStringLiteral("input.") + extensions[choice]);
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
      return 0;
    file.write(reinterpret_cast<const char*>(data + 1), qint64(size - 1));
  }
  DatasetReader reader;
  if (choice == 0) {
    static const char* const separators[] = {"", "COMMA", "SEMICOLON", "TAB"};
    reader.setSettings({{QStringLiteral("CSV_SEPARATOR"), QString::fromLatin1(separators[(data[0] / 6) % 4])},
                        {QStringLiteral("CSV_FIELD_NAMES"),
                         (data[0] / 24) % 2 ? QStringLiteral("NO") : QStringLiteral("YES")},
                        {QStringLiteral("CSV_SKIP_LINES"), QString::number((data[0] / 48) % 3)}});
  }
  if (choice == 3)
    reader.setLineAttributes({QStringLiteral("code"), QStringLiteral("rest")});
  QString error;
  if (!reader.open(QString::fromLatin1(formats[choice]), path, &error) || !reader.select(QString(), &error)) {
    check(!error.isEmpty(), "a refused dataset gives no reason");
    return 0;
  }
  EngineFeature feature;
  for (int read = 0; read < 100000 && reader.next(&feature, &error); ++read) {
    // A real read with a text of its own is the number that text writes.
    for (const auto& attribute : std::as_const(feature.attributes))
      if (DecimalText::holds(attribute.second)) {
        const auto* number = static_cast<const DecimalText*>(attribute.second.constData());
        check(std::strtod(number->text.toUtf8().constData(), nullptr) == number->value,
              "a real's own text is another number");
      }
    if (choice != 0)
      continue;
    // A CSV feature holds its feature type's columns, in order.
    const QList<FeatureTypeSchema> schemas = reader.schemas();
    check(!schemas.isEmpty(), "a feature of no feature type");
    const auto& attributes = schemas.constFirst().attributes;
    check(feature.attributes.size() == attributes.size(), "a feature's attributes differ from its columns");
    for (qsizetype i = 0; i < attributes.size(); ++i)
      check(feature.attributes.at(i).first == attributes.at(i).first,
            "an attribute out of its column's place");
  }
  QFile::remove(path);
  return 0;
}
