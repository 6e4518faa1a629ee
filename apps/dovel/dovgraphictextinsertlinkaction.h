#pragma once
// Asks for a link and inserts it at the cursor (in place of the selection),
// followed by a blank that is not part of it.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextInsertLinkAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextInsertLinkAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
