/*
 * Decides at construction whether this process is the running instance of its id, and links later
 * processes to it. start() takes the lock file in the private folder; the winner listens on a
 * socket beside it and turns received bodies into messageReceived. A process that loses the lock
 * creates no server and can only send.
 */
#include "qtsingleapplication.h"

#include "vexlocalchannel.h"

#include <QFileInfo>
#include <QLocalServer>
#include <QLockFile>
#include <QWidget>

namespace {
QString idFromArguments(int argc, char** argv)
{
  // The folder is cut off, so "/usr/bin/viewer" gives the id "viewer".
  const QString name = argc > 0 && argv && argv[0] ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName()
                                                   : QStringLiteral("application");
  return name.isEmpty() ? QStringLiteral("application") : name;
}
} // namespace

QtSingleApplication::QtSingleApplication(int& argc, char** argv, bool GUIenabled)
    : QApplication(argc, argv), id_(idFromArguments(argc, argv))
{
  Q_UNUSED(GUIenabled);
  start();
}

QtSingleApplication::QtSingleApplication(const QString& appId, int& argc, char** argv)
    : QApplication(argc, argv), id_(appId)
{
  start();
}

QtSingleApplication::~QtSingleApplication()
{
  // The server closes before the lock is released, so a successor that gets the lock does not meet
  // a server still listening here.
  if (server_)
    server_->close();
  if (lock_)
    lock_->unlock();
}

QString QtSingleApplication::serverName() const
{
  return folder_.isEmpty() ? QString() : folder_ + "/" + id_ + ".socket";
}

void QtSingleApplication::start()
{
  folder_ = vexipc::privateFolder();
  if (folder_.isEmpty())
    return;
  lock_ = std::make_unique<QLockFile>(folder_ + "/" + id_ + ".lock");
  // A lock whose process is gone is taken over; a live one is never stale.
  lock_->setStaleLockTime(0);
  // A wait of 0 makes this a single attempt, so a second process starts without delay.
  primary_ = lock_->tryLock(0);
  if (!primary_)
    return;
  server_ = new QLocalServer(this);
  vexipc::listenPrivately(server_, serverName());
  auto* receiver = new vexipc::FramedReceiver(server_, 2000, vexipc::kMaxMessageBytes, true, this);
  connect(receiver, &vexipc::FramedReceiver::messageReceived, this, [this](const QByteArray& body) {
    if (activateOnMessage_)
      activateWindow();
    emit messageReceived(QString::fromUtf8(body));
  });
}

bool QtSingleApplication::isRunning()
{
  // Without a private folder there is no channel: every start runs alone.
  return !folder_.isEmpty() && !primary_;
}

bool QtSingleApplication::sendMessage(const QString& message, int timeout)
{
  if (!isRunning())
    return false;
  // The time-out applies once to connecting and again to writing plus the answer, so the default
  // of 5000 ms can add up to about 10 seconds.
  return vexipc::send(serverName(), message.toUtf8(), timeout, timeout, true) == vexipc::SendResult::Written;
}

void QtSingleApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
  window_ = window;
  activateOnMessage_ = activateOnMessage;
}

void QtSingleApplication::activateWindow()
{
  if (!window_)
    return;
  // Only the minimized bit is cleared, so a maximized window comes back maximized.
  window_->setWindowState(window_->windowState() & ~Qt::WindowMinimized);
  window_->raise();
  window_->activateWindow();
}
