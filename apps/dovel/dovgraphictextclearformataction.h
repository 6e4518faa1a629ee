#pragma once
// Takes the formatting off the selected text: the document's default font,
// no colours. Enabled while text is selected.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextClearFormatAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovGraphicTextClearFormatAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
