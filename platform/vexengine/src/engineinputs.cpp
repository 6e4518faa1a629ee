#include "engineinputs.h"

#include "vexuicore/text.h"
#include "vexutil/vexutil.h"

#include <tmk/encoding.h>
#include <tmk/ustring.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace {

const QString kParameterFile = QStringLiteral("PARAMETER_FILE");
const QString kDeleteAfterLoad = QStringLiteral("DELETE_FILE_AFTER_LOAD");
const QString kEncodingLine = QStringLiteral("#! encoding=\"");

// The bytes in the named encoding: the string toolkit's names first, then
// Qt's; UTF-8 when neither knows the name.
QString decodeAs(const QByteArray& bytes, const QString& name)
{
  const tmk::ex::Encoding encoding = tmk::ex::Encoding::fromName(name.toLatin1(), std::nothrow);
  if (encoding.type() != tmk::ex::EncodingType::Unknown)
    return tmk::ex::codec::decode(bytes, encoding.evaluate().type());
  QStringDecoder decoder(name.toLatin1().constData());
  return decoder.isValid() ? decoder.decode(bytes) : QString::fromUtf8(bytes);
}

int indexOfGenerate(const QStringList& tokens)
{
  for (int i = 0; i < tokens.size(); ++i)
    if (tokens.at(i).compare(QLatin1String("GENERATE"), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QJsonArray toArray(const QStringList& list) { return QJsonArray::fromStringList(list); }

} // namespace

EngineInputs::Program EngineInputs::programFromPath(const QString& path)
{
  return QFileInfo(path).fileName().startsWith(QLatin1String("vexworker")) ? Program::VexWorker
                                                                           : Program::Vex;
}

bool EngineInputs::read(const QStringList& commandLine, QString* error)
{
  argv = commandLine;
  program = programFromPath(argv.value(0));
  QStringList args = argv.mid(1);
  if (args.size() >= 2 && args.first() == kParameterFile) {
    if (!readParameterFile(args.at(1), error))
      return false;
    args = args.mid(2);
    QStringList content;
    for (const QString& line : std::as_const(parameterFile.lines)) {
      if (!line.isEmpty())
        content << line;
    }
    // A worker's file holds one GENERATE command; every other file one
    // argument per line in the mapping-file quoting.
    const QStringList tokens = tokenize(content.join(QLatin1Char(' ')));
    if (program == Program::VexWorker && indexOfGenerate(tokens) >= 0) {
      arguments = tokens + args;
    } else {
      QStringList fromFile;
      for (const QString& line : std::as_const(content))
        fromFile << vexutil::rawUnquotifyFromMappingFile(line);
      arguments = fromFile + args;
    }
  } else {
    arguments = args;
  }

  if (program == Program::Vex) {
    translationFile = arguments.value(0);
    takePairs(arguments.mid(1));
  } else if (indexOfGenerate(arguments) >= 0) {
    takeGenerate(arguments.mid(indexOfGenerate(arguments)));
  } else if (arguments.size() == 1) {
    executeFile = arguments.first();
  } else {
    takePairs(arguments);
  }
  return true;
}

bool EngineInputs::readParameterFile(const QString& path, QString* error)
{
  parameterFile.given = true;
  parameterFile.path = path;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error)
      *error = QStringLiteral("Cannot read the parameter file %1: %2").arg(path, file.errorString());
    return false;
  }
  QByteArray bytes = file.readAll();
  file.close();

  // The encoding line names the encoding of the rest; without it the file
  // is in the local 8-bit encoding.
  QString text;
  if (bytes.startsWith("#!")) {
    const qsizetype end = bytes.indexOf('\n');
    const QString first = QString::fromLatin1(end < 0 ? bytes : bytes.left(end)).trimmed();
    if (first.startsWith(kEncodingLine) && first.endsWith(QLatin1Char('"'))) {
      parameterFile.encoding = first.mid(kEncodingLine.size(), first.size() - kEncodingLine.size() - 1);
      bytes = end < 0 ? QByteArray() : bytes.mid(end + 1);
    }
  }
  text = parameterFile.encoding.isEmpty() ? QString::fromLocal8Bit(bytes)
                                          : decodeAs(bytes, parameterFile.encoding);

  QStringList lines = text.split(QLatin1Char('\n'));
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast(); // the line end of the last line
  for (QString& line : lines) {
    if (line.endsWith(QLatin1Char('\r')))
      line.chop(1);
  }
  if (!lines.isEmpty() && lines.first() == kDeleteAfterLoad) {
    lines.removeFirst();
    parameterFile.deletedAfterLoad = QFile::remove(path);
  }
  parameterFile.lines = lines;
  return true;
}

void EngineInputs::takePairs(const QStringList& tokens)
{
  for (int i = 0; i < tokens.size(); i += 2)
    pairs.append({tokens.at(i), tokens.value(i + 1)});
}

void EngineInputs::takeGenerate(const QStringList& tokens)
{
  generate.present = true;
  generate.sourceFormat = tokens.value(1);
  generate.destinationFormat = tokens.value(2);
  generate.dataset = tokens.value(3);
  generate.outputWorkspace = tokens.value(4);
  const QStringList rest = tokens.mid(5);
  for (int i = 0; i < rest.size(); i += 2)
    generate.pairs.append({rest.at(i), rest.value(i + 1)});
  pairs = generate.pairs;
}

bool EngineInputs::isEngineKeyword(const QString& keyword)
{
  static const QStringList keywords{QStringLiteral("LOG_STANDARDOUT"),    QStringLiteral("LOG_TIMINGS"),
                                    QStringLiteral("LOG_FILENAME"),       QStringLiteral("LOG_DEBUG"),
                                    QStringLiteral("LogCountServerName"), QStringLiteral("DEBUG_PORT"),
                                    QStringLiteral("DOVEL_LOG_SERVER"),   QStringLiteral("-XML_PARAMETER"),
                                    QStringLiteral("INSPECTOR_FOLDER")};
  return keywords.contains(keyword);
}

QList<QPair<QString, QString>>
EngineInputs::parameterValues(const std::function<bool(const QString&)>& isParameter, QString* error) const
{
  QList<QPair<QString, QString>> values;
  for (const auto& [keyword, value] : pairs) {
    if (keyword == QLatin1String("-XML_PARAMETER")) {
      // The request's parameters are values like any other: an unknown
      // name is refused where the others are.
      QXmlStreamReader xml(value);
      while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("TRANSFORMATION_REQUEST"))
          continue;
        if (xml.name() == QLatin1String("DEPLOYMENT_PARAMETER")) {
          const QString name = xml.attributes().value(QLatin1String("name")).toString();
          const QString text = xml.readElementText();
          if (!xml.hasError())
            values.append({name, text});
        } else {
          xml.skipCurrentElement();
        }
      }
      if (xml.hasError() && error && error->isEmpty())
        *error = QStringLiteral("The deployment parameter request cannot be read: %1 (line %2, column %3)")
                     .arg(xml.errorString())
                     .arg(xml.lineNumber())
                     .arg(xml.columnNumber());
    } else if (keyword.startsWith(QLatin1String("--")))
      values.append({keyword.mid(2), value});
    else if (!isEngineKeyword(keyword) && isParameter(keyword))
      values.append({keyword, value});
  }
  return values;
}

QString EngineInputs::value(const QString& keyword) const
{
  for (auto it = pairs.crbegin(); it != pairs.crend(); ++it)
    if (it->first == keyword)
      return it->second;
  return {};
}

bool EngineInputs::has(const QString& keyword) const
{
  return std::any_of(pairs.cbegin(), pairs.cend(), [&](const auto& p) { return p.first == keyword; });
}

QStringList EngineInputs::tokenize(const QString& text)
{
  // The program's own reader of parameter files, so that both read one text.
  return ui::core::tokenizeParameterLine(text);
}

QJsonObject EngineInputs::toRecord() const
{
  QJsonObject record;
  record.insert(QStringLiteral("program"),
                program == Program::Vex ? QStringLiteral("vex") : QStringLiteral("vexworker"));
  record.insert(QStringLiteral("argv"), toArray(argv));
  record.insert(QStringLiteral("arguments"), toArray(arguments));
  if (parameterFile.given) {
    record.insert(QStringLiteral("parameterFile"),
                  QJsonObject{{QStringLiteral("path"), parameterFile.path},
                              {QStringLiteral("encoding"), parameterFile.encoding},
                              {QStringLiteral("lines"), toArray(parameterFile.lines)},
                              {QStringLiteral("deletedAfterLoad"), parameterFile.deletedAfterLoad}});
  }
  QJsonObject pairObject;
  for (const auto& pair : pairs)
    pairObject.insert(pair.first, pair.second); // the last one wins
  record.insert(QStringLiteral("pairs"), pairObject);
  if (!translationFile.isEmpty())
    record.insert(QStringLiteral("translationFile"), translationFile);
  if (!executeFile.isEmpty())
    record.insert(QStringLiteral("executeFile"), executeFile);
  if (generate.present) {
    record.insert(QStringLiteral("generate"),
                  QJsonObject{{QStringLiteral("sourceFormat"), generate.sourceFormat},
                              {QStringLiteral("destinationFormat"), generate.destinationFormat},
                              {QStringLiteral("dataset"), generate.dataset},
                              {QStringLiteral("outputWorkspace"), generate.outputWorkspace}});
  }
  return record;
}
