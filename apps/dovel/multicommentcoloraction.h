#pragma once
// "Set Annotation Background" of several annotations: a colour dialog whose
// every Apply (and its OK) sets the chosen colour on the annotations that
// do not have it yet, one history entry each time something changes.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobjprops.h"

#include <vexuicore/colour.h>

#include <QColor>
#include <QList>
#include <QMap>
#include <QPointer>

class DovCanvas;

class MultiCommentColorAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  MultiCommentColorAction(DovCanvas* canvas, const QList<const DovObjProps*>& objects, QObject* parent);

  QMap<DovObjectID, ui::core::Colour<int>> colours() const { return m_colours; }

public slots:
  void updateState() override;
  void onTriggered() override;
  void onApplyColor(const QColor& colour);

private:
  QPointer<DovCanvas> m_canvas;
  QMap<DovObjectID, ui::core::Colour<int>> m_colours;
};
