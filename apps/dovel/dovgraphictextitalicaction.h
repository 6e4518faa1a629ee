#pragma once
// Makes the text at the cursor italic or upright.
// Checked while the text at the cursor is so.

#include "qvexext/qvexabstracttoggledaction.h"

#include <QPointer>

class DovGraphicsTextItem;

class DovGraphicTextItalicAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovGraphicTextItalicAction(DovGraphicsTextItem* item, QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QPointer<DovGraphicsTextItem> m_item;
};
