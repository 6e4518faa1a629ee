#pragma once
// Lets the user choose the font of the text at the cursor.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextChooseFontAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextChooseFontAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
