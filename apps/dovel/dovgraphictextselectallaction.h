#pragma once
// Selects the whole text.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextSelectAllAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextSelectAllAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
