#include "commandlineinstaller.h"

#include "dovapp.h"

#include "dovplatform.h"

#include <QCoreApplication>
#include <QFileInfo>

CommandLineInstaller::CommandLineInstaller(vex::v1_1::ISession* session, const QString& file,
                                           bool query)
    : m_session(session), m_file(file), m_query(query) {}

QEvent::Type CommandLineInstaller::installEventType() {
  static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
  return type;
}

bool CommandLineInstaller::event(QEvent* event) {
  if (event->type() == installEventType()) {
    install();
    QCoreApplication::quit();
    return true;
  }
  return QObject::event(event);
}

void CommandLineInstaller::install() {
  const QString suffix = QFileInfo(m_file).suffix();
  if (suffix == QLatin1String("vxtlist")) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("VXT list is no longer supported."),
                              QString(), DovApp::applicationDisplayName(), QString(), QString());
    return;
  }
  if (suffix == QLatin1String("vpkg")) {
    DovApp::installPackage(m_file);
    return;
  }
  QVEXMessageBox::showError(DovApp::dialogParent(),
                            tr("Installing '%1' is not supported by this build.").arg(m_file),
                            QString(), DovApp::applicationDisplayName(), QString(), QString());
}
