// The argument lists and parameter files of the engine runs.

#include "documentcontroller.h"

#include "vexuicore/text.h"
#include "vexutil/vexutil.h"

#include <QFile>
#include <QSaveFile>
#include <QXmlStreamWriter>

QStringList DocumentController::translationRunArguments(const QString& translationFile,
                                                        const EngineRunOptions& options,
                                                        bool* useParameterFile)
{
  QStringList arguments{translationFile};
  const bool withDeployment = !options.deploymentParameters.isEmpty();
  // The request can hold private values: it travels in the runner's
  // parameter file, never on the process's command line.
  if (withDeployment)
    arguments << QStringLiteral("-XML_PARAMETER") << deploymentParameterRequest(options.deploymentParameters);
  arguments << QStringLiteral("LOG_STANDARDOUT") << QStringLiteral("YES") << QStringLiteral("LOG_TIMINGS")
            << QStringLiteral("YES");
  if (!options.logFileName.isEmpty())
    arguments << QStringLiteral("LOG_FILENAME") << options.logFileName;
  if (!options.countServerName.isEmpty())
    arguments << QStringLiteral("LogCountServerName") << options.countServerName;
  if (options.debugPort > 0)
    arguments << QStringLiteral("DEBUG_PORT") << QString::number(options.debugPort);
  // The folders a run writes to come from here, never from the workspace.
  if (!options.inspectorFolder.isEmpty())
    arguments << QStringLiteral("INSPECTOR_FOLDER") << options.inspectorFolder;
  if (useParameterFile)
    *useParameterFile = withDeployment;
  return arguments;
}

QString DocumentController::deploymentParameterRequest(const QHash<QString, QString>& values)
{
  QString text;
  QXmlStreamWriter writer(&text);
  writer.setAutoFormatting(false);
  writer.writeStartDocument();
  writer.writeStartElement(QStringLiteral("TRANSFORMATION_REQUEST"));
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    writer.writeStartElement(QStringLiteral("DEPLOYMENT_PARAMETER"));
    writer.writeAttribute(QStringLiteral("name"), it.key());
    // A reader turns a raw carriage return into a line feed: it goes as a
    // character reference, so the value arrives as it was.
    const QStringList pieces = it.value().split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
      if (i > 0)
        writer.writeEntityReference(QStringLiteral("#13"));
      if (!pieces.at(i).isEmpty())
        writer.writeCharacters(pieces.at(i));
    }
    writer.writeEndElement();
  }
  writer.writeEndElement();
  writer.writeEndDocument();
  // One line: nothing after the request element.
  while (text.endsWith(QLatin1Char('\n')))
    text.chop(1);
  return text;
}

QStringList DocumentController::parameterFileArguments(const QString& parameterFile)
{
  return {QStringLiteral("PARAMETER_FILE"), parameterFile};
}

QStringList DocumentController::batchDeployArguments(const QString& executeFile) { return {executeFile}; }

QByteArray DocumentController::generationParameterFileBytes(const QStringList& tokens)
{
  QStringList quoted;
  quoted.reserve(tokens.size());
  for (const QString& token : tokens)
    quoted << ui::core::rawQuotifyForMappingFile(token);
  return QByteArrayLiteral("#! encoding=\"utf-8\"\n") + quoted.join(QLatin1Char(' ')).toUtf8();
}

QString DocumentController::writePrivateEngineFile(const QString& folder, const QString& nameTemplate,
                                                   const QByteArray& bytes, const QString& suffix)
{
  // The new name is made as an empty owner-only file; the content replaces
  // it with the same permissions.
  const QString path = vexutil::tempFileName(folder, nameTemplate, suffix);
  if (path.isEmpty())
    return {};
  if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      !writeOwnerOnlyFile(path, bytes)) {
    QFile::remove(path);
    return {};
  }
  return path;
}

bool DocumentController::writeOwnerOnlyFile(const QString& path, const QByteArray& bytes)
{
  QSaveFile file(path);
  if (file.open(QIODevice::WriteOnly) &&
      file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
      file.write(bytes) == bytes.size() && file.commit())
    return true;
  file.cancelWriting();
  return false;
}
