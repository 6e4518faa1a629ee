#pragma once
// Lets the user choose the colour of the text at the cursor (of the text
// typed next when nothing is selected). A cancelled dialog changes nothing.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextChooseColorAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextChooseColorAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
