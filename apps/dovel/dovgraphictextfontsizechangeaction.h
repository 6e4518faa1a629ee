#pragma once
// Makes the font at the cursor one point larger or smaller, in whole points
// between 0 and 500 (a font sized in pixels is left alone).

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextFontSizeChangeAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextFontSizeChangeAction(DovGraphicsTextItem* item, bool increase, QObject* parent);

public slots:
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
  bool m_increase;
};
