#pragma once
// The crash-recovery copy of one super document.

#include <QObject>
#include <QString>

class DovSuperDoc;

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
  void save(const QString& recoveryPath);
  void clear();
  void unlink();
  void resetRecoveryTimer();
  // 3 (disabled) while the workspace has no permanent path.
  int state() const;

private:
  DovSuperDoc* m_superDoc;
};
