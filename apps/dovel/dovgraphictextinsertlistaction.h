#pragma once
// Makes the paragraph at the cursor a list of one style (bullets, numbers,
// letters); inside a list the whole list takes the style.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextInsertListAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextInsertListAction(DovGraphicsTextItem* item, int style, QObject* parent);

public slots:
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
  int m_style;
};
