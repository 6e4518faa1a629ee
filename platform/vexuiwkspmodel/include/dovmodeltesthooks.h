#pragma once
// Test hooks of the workspace model; inert unless a test sets them.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class DovModelTestHooks
{
public:
  // Restores every hook's default (also run by platform::seams::resetAll()).
  static void reset();

  static void setDeterministicKeys(bool on);
  static bool deterministicKeys();

  static void setClock(std::function<QDateTime()> clock);
  static QDateTime now();

  // Recovery copies: default user resource folder + "/recovery".
  static void setRecoveryFolder(const QString& folder);
  static QString recoveryFolder();
  // 0 disables the recovery timer; default 5 minutes.
  static void setRecoveryInterval(int ms);
  static int recoveryInterval();

  // Base of feature cache folders; default the seams' cache folder.
  static void setCacheRoot(const QString& folder);
  static QString cacheRoot();

  // The next save (or every save under the folder) fails with the reason;
  // nothing is written.
  static void failNextSave(const QString& reason);
  static void failSavesUnder(const QString& folder);
  // Consumes a pending save failure for `path`; true (and the reason) when it fails.
  static bool takeSaveFailure(const QString& path, QString& reason);

  static void setWritable(std::function<bool(QString)> writable);
  static bool isWritable(const QString& path);

  static void failNextLoad(const QString& reason);
  static void failNextClipLoad();
  static bool takeLoadFailure(QString& reason);
  static bool takeClipLoadFailure();

  // Refusals recorded by the model.
  static QStringList errors();
  static void clearErrors();
  static void addError(const QString& text);

  // Recorded no-op members and executes.
  static QStringList calls();
  static void clearCalls();
  static void recordCall(const QString& text);

  static void setThreadChecks(bool on);
  static bool threadChecks();

  static void setPasswordCipher(std::function<QString(QString)> encrypt,
                                std::function<QString(QString)> decrypt);
  static bool hasPasswordCipher();
  static QString encryptPassword(const QString& plain);
  static QString decryptPassword(const QString& stored);
};
