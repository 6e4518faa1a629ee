#pragma once
// The crash-recovery copy of one super document.

#include <QObject>
#include <QString>
#include <memory>

class DovSuperDoc;
class QLockFile;
class QThreadPool;
class QTimer;

class DovSuperDocRecoveryManager : public QObject
{
  Q_OBJECT
public:
  enum State
  {
    Idle = 0,
    Saving = 1,
    Saved = 2,
    Disabled = 3
  };

  explicit DovSuperDocRecoveryManager(DovSuperDoc* superDoc);
  ~DovSuperDocRecoveryManager() override;

  // 0 no recovery copy (normal load), 1 copy loaded, 2 opened as an untitled
  // copy, 3 cancelled, 4 check failed.
  int checkRecoveryFile(const QString& path, QString& recoveryPath);
  bool checkWorkspaceIsOpenRemote(const QString& path) const;
  // A workspace that checkRecoveryFile let open but that was not read: the
  // lock it took for that workspace is given back.
  void releasePendingLock();
  void save(const QString& recoveryPath);
  void clear();
  void unlink();
  void resetRecoveryTimer();
  // 3 (disabled) while the workspace has no permanent path.
  int state() const;

  // Where the copy of `path` lives ("" : the untitled copy of this process).
  static QString copyPathFor(const QString& path);
  // The lock file that marks `path` open in a session.
  static QString lockPathFor(const QString& path);
  // The workspace a copy was written for ("" for an untitled one); false
  // when the copy cannot be read.
  static bool readCopyOrigin(const QString& copyPath, QString& origin);
  // Offers the newest untitled copy left by a session that ended without
  // cleaning up; Yes loads it into the (untitled) super document and makes it
  // this session's copy, No deletes it. True when a copy was loaded.
  bool recoverUntitledCopy();
  // Untitled copies left behind by sessions that ended without cleaning up.
  static QStringList orphanedUntitledCopies();

private:
  void periodicSave();
  bool takeLock(const QString& path);
  void releaseLock();
  // Serialises the workspace now and writes it in the background.
  bool writeCopy(const QString& copyPath, QString& error);
  void removeCopy();
  // Moves an unreadable copy aside so that it neither blocks the next open
  // nor gets lost; answers where it went.
  static QString setAside(const QString& copyPath);

  DovSuperDoc* m_superDoc;
  QTimer* m_timer = nullptr;
  // Writes the serialised copies one after the other, off the window's
  // thread: a large workspace takes long to write.
  std::unique_ptr<QThreadPool> m_writer;
  std::unique_ptr<QLockFile> m_lock;
  QString m_lockedPath;
  // The lock of the workspace being opened, taken when it is checked and
  // made this session's lock once it has been read: two sessions opening
  // it at the same moment cannot both find it free.
  std::unique_ptr<QLockFile> m_pendingLock;
  QString m_pendingPath;
  // The copy this session wrote last; never offered back to this session.
  QString m_copyPath;
  State m_state = Idle;
};
