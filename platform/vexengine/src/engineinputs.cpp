#include "engineinputs.h"

#include "runbounds.h"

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
  static const QStringList keywords =
      QStringList{QStringLiteral("LOG_STANDARDOUT"),    QStringLiteral("LOG_TIMINGS"),
                  QStringLiteral("LOG_FILENAME"),       QStringLiteral("LOG_DEBUG"),
                  QStringLiteral("LogCountServerName"), QStringLiteral("DEBUG_PORT"),
                  QStringLiteral("DOVEL_LOG_SERVER"),   QStringLiteral("-XML_PARAMETER"),
                  QStringLiteral("INSPECTOR_FOLDER")} +
      RunBounds::settingNames();
  return keywords.contains(keyword);
}

namespace {

// The parameters of a "-XML_PARAMETER" request. An entity the request
// declares outside itself is never read: the request is refused naming it
// rather than a value taken as empty.
bool readRequest(const QString& request, QList<QPair<QString, QString>>* values, QString* error)
{
  QXmlStreamReader xml(request);
  QString name;
  QString text;
  bool inParameter = false;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
    case QXmlStreamReader::StartElement:
      if (inParameter) {
        xml.raiseError(QStringLiteral("a DEPLOYMENT_PARAMETER holds the element %1").arg(xml.name()));
      } else if (xml.name() == QLatin1String("DEPLOYMENT_PARAMETER")) {
        inParameter = true;
        name = xml.attributes().value(QLatin1String("name")).toString();
        text.clear();
      }
      break;
    case QXmlStreamReader::Characters:
      if (inParameter)
        text += xml.text();
      break;
    case QXmlStreamReader::DTD:
      // Qt passes over a reference to such an entity as if it were empty.
      for (const QXmlStreamEntityDeclaration& entity : xml.entityDeclarations())
        if (!entity.systemId().isEmpty() || !entity.publicId().isEmpty()) {
          *error =
              QStringLiteral("The deployment parameter request is refused: it declares the entity \"%1\" "
                             "outside itself (%2), which is not read")
                  .arg(entity.name(), entity.systemId().isEmpty() ? entity.publicId() : entity.systemId());
          return false;
        }
      break;
    case QXmlStreamReader::EndElement:
      if (inParameter && xml.name() == QLatin1String("DEPLOYMENT_PARAMETER")) {
        values->append({name, text});
        inParameter = false;
      }
      break;
    default:
      break;
    }
  }
  if (!xml.hasError())
    return true;
  *error = QStringLiteral("The deployment parameter request cannot be read: %1 (line %2, column %3)")
               .arg(xml.errorString())
               .arg(xml.lineNumber())
               .arg(xml.columnNumber());
  return false;
}

} // namespace

QList<QPair<QString, QString>>
EngineInputs::parameterValues(const std::function<bool(const QString&)>& isParameter, QString* error) const
{
  QList<QPair<QString, QString>> values;
  QString problem;
  for (const auto& [keyword, value] : pairs) {
    if (keyword == QLatin1String("-XML_PARAMETER")) {
      // The request's parameters are values like any other: an unknown
      // name is refused where the others are.
      QString requestError;
      if (!readRequest(value, &values, &requestError) && problem.isEmpty())
        problem = requestError;
    } else if (keyword.startsWith(QLatin1String("--"))) {
      values.append({keyword.mid(2), value});
    } else if (keyword.startsWith(QLatin1Char('-'))) {
      // One dash is taken as two, as the runners' users type it; an option
      // that names no parameter is refused, not passed over.
      const QString name = keyword.mid(1);
      if (!name.isEmpty() && isParameter(name))
        values.append({name, value});
      else if (problem.isEmpty())
        problem = QStringLiteral("The option \"%1\" is refused: it is no option of the engine and names no "
                                 "published parameter of the workspace")
                      .arg(keyword);
    } else if (!isEngineKeyword(keyword) && isParameter(keyword)) {
      values.append({keyword, value});
    }
  }
  if (error && error->isEmpty())
    *error = problem;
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
