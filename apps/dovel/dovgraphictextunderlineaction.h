#pragma once
// Underlines the text at the cursor, or takes the underline off.
// Checked while the text at the cursor is so.

#include "qvexext/qvexabstracttoggledaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextUnderlineAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovGraphicTextUnderlineAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
