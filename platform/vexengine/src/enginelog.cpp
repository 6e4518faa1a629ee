#include "enginelog.h"

#include "engineinputs.h"

#include <QFile>
#include <QLocalSocket>

#include <cstdio>

EngineLog::EngineLog(const EngineInputs& inputs)
{
  standardOutput_ =
      inputs.value(QStringLiteral("LOG_STANDARDOUT")).compare(QLatin1String("No"), Qt::CaseInsensitive) != 0;
  logFile_ = inputs.value(QStringLiteral("LOG_FILENAME"));
  const QString serverName = inputs.value(QStringLiteral("DOVEL_LOG_SERVER"));
  if (!serverName.isEmpty()) {
    server_ = std::make_unique<QLocalSocket>();
    server_->connectToServer(serverName, QIODevice::WriteOnly);
    if (!server_->waitForConnected(5000)) {
      problems_ << QStringLiteral("The log server %1 cannot be reached: %2")
                       .arg(serverName, server_->errorString());
      server_.reset();
    }
  }
}

EngineLog::~EngineLog()
{
  if (server_) {
    server_->flush();
    server_->disconnectFromServer();
    if (server_->state() != QLocalSocket::UnconnectedState)
      server_->waitForDisconnected(2000);
  }
}

void EngineLog::write(const QString& line)
{
  const QByteArray bytes = line.toUtf8() + '\n';
  if (standardOutput_) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
  }
  if (server_) {
    server_->write(bytes);
    while (server_->bytesToWrite() > 0 && server_->waitForBytesWritten(5000)) {
    }
  }
  if (!logFile_.isEmpty()) {
    // A running log: appended line by line, as it is written.
    QFile file(logFile_);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
      file.write(bytes);
  }
}
