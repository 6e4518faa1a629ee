#pragma once
// F2: starts in-place editing of an object's name (or an annotation's
// text); the rename itself is made when editing ends (DovRenameCommitter).

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsItem;

class RenameObjectAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  RenameObjectAction(DovGraphicsItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovGraphicsItem> m_item;
};
