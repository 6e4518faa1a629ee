#pragma once

#include <QEvent>
#include <QObject>
#include <QString>

namespace vex::v1_1 {
class ISession;
}

// Install mode: tries the file named on the command line as a custom
// transformer, a custom format, a transformer list and finally a package,
// reports the outcome over the install progress dialog and quits the event
// loop. Started by one posted event of installEventType().
class CommandLineInstaller : public QObject {
  Q_OBJECT
public:
  CommandLineInstaller(vex::v1_1::ISession* session, const QString& file, bool query);

  static QEvent::Type installEventType();

protected:
  bool event(QEvent* event) override;

private:
  void install();

  vex::v1_1::ISession* m_session = nullptr;
  QString m_file;
  bool m_query = true;
};
