#pragma once
// Pastes the clipboard's text at the cursor without formatting.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextPlainPasteAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextPlainPasteAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
