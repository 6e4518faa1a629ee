#pragma once
// Pastes the clipboard at the cursor: its HTML when it has some, else its
// text. Pasted links open by the annotation's link rule and pasted remote
// or local images are not loaded (see DovGraphicsTextItem).

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextPasteAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextPasteAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
