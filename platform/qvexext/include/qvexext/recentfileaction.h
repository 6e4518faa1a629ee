#pragma once
// One entry of a recent-file menu.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class QVEXRecentFileManager;
class QWidget;

class RecentFileAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // id is the 1-based entry of the manager.
  RecentFileAction(QWidget* window, QVEXRecentFileManager* manager, unsigned id);

  // Text and visibility from the manager's entry.
  void refresh();
  unsigned entryId() const { return id_; }
  void updateState() override { refresh(); }
  void onTriggered() override;

signals:
  void executed(const QString& path, const QString& format);

private:
  QPointer<QVEXRecentFileManager> manager_;
  unsigned id_;
};
