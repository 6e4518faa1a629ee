#pragma once
// One running instance per program and user. The first process of an id
// takes the instance lock in the private channel folder and listens; a later
// one sees isRunning() and can hand the running one a message, which arrives
// there as messageReceived.

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLocalServer;
class QLockFile;

class QtSingleApplication : public QApplication
{
  Q_OBJECT
public:
  // The id is the program's file name; appId names another one.
  QtSingleApplication(int& argc, char** argv, bool GUIenabled = true);
  QtSingleApplication(const QString& appId, int& argc, char** argv);
  ~QtSingleApplication() override;

  // True when another process of the same id and user is the running instance.
  bool isRunning();
  QString id() const { return id_; }
  // The socket the running instance listens on.
  QString serverName() const;

  void setActivationWindow(QWidget* window, bool activateOnMessage = true);
  QWidget* activationWindow() const { return window_; }

public slots:
  // True when the running instance took the message within the time-out.
  bool sendMessage(const QString& message, int timeout = 5000);
  void activateWindow();

signals:
  void messageReceived(const QString& message);

private:
  void start();

  QString id_;
  QString folder_;
  std::unique_ptr<QLockFile> lock_;
  bool primary_ = false;
  QLocalServer* server_ = nullptr;
  QPointer<QWidget> window_;
  bool activateOnMessage_ = false;
};
