#pragma once
// Makes the text at the cursor bold (weight 700) or normal (400).
// Checked while the text at the cursor is so.

#include "qvexext/qvexabstracttoggledaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextBoldAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovGraphicTextBoldAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
