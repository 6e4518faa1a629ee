#pragma once
// Shows help topics. Every request is recorded; outside tests it would go to
// the help viewer (not yet connected: logged as a stub, and viewerUnavailable
// tells the program so that it can tell the user).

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

signals:
  // A request that reached no help viewer.
  void viewerUnavailable(const QStringList& request);

private:
  QVEXHelpAssistant() = default;
  QList<QStringList> requests_;
};
