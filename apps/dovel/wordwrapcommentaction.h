#pragma once
// "Word Wrap" of one annotation: checked while its text wraps (size policy
// 10); toggling it is one undoable step. Hidden for anything else.

#include "qvexext/qvexabstracttoggledaction.h"

#include "dovobjprops.h"

#include <QPointer>

class DovCanvas;

class WordWrapCommentAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  WordWrapCommentAction(DovCanvas* canvas, const DovObjProps* object, QObject* parent);

public slots:
  void updateState() override;
  void onToggled(bool checked) override;

private:
  QPointer<DovCanvas> m_canvas;
  DovObjectID m_id = 0;
};
