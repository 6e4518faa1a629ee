#pragma once
// "Enable Onl&y Selected Feature Type(s)": enables the chosen feature types
// and disables every other enabled feature type on the same side (reader
// or writer) of the workspace, as one undo step.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QList>
#include <QPointer>
#include <QSet>

class DovCanvas;
class DovObjProps;

class EnableThisFeatureTypeOnlyAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  EnableThisFeatureTypeOnlyAction(DovCanvas* canvas, const QList<const DovObjProps*>& records,
                                  QObject* parent);
  ~EnableThisFeatureTypeOnlyAction() override;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QPointer<DovCanvas> m_canvas;
  QSet<DovObjectID> m_chosen;
};
