#pragma once
// Shows help topics in the help viewer. Every request is recorded, then
// handed to the running viewer over its local socket, or the viewer program
// is started with the request as its command line (which hands it on when a
// viewer came up meanwhile). viewerUnavailable tells the program when neither
// worked, so that it can tell the user. Tests see the start as a recorded
// launch and never start a real viewer.

#include <QList>
#include <QObject>
#include <QStringList>

class QVEXHelpAssistant : public QObject
{
  Q_OBJECT
public:
  static QVEXHelpAssistant* instance();

  bool hasKeyword(const QString& keyword) const;
  virtual void showHelp(const QString& topic, bool flag = false);
  // Requests such as ["VEX_KEYWORD", key], ["VEX_URL", url], ["BRING_TO_FRONT"].
  void showHelp(const QStringList& request, bool flag = false);

  // Test seams.
  QList<QStringList> requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }
  // Hands one request to the viewer; false when it reached none.
  static bool deliver(const QStringList& request);

signals:
  // A request that reached no help viewer.
  void viewerUnavailable(const QStringList& request);

private:
  QVEXHelpAssistant() = default;
  QList<QStringList> requests_;
};
