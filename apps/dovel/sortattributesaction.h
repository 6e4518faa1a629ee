#pragma once
// "&Sort Attributes" on a writer feature type node whose dataset defines
// its attributes, or on a feature type listed inside a node: the movable
// attributes in natural name order, as one history entry.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovCanvas;
class DovFeatureType;

class SortAttributesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  SortAttributesAction(DovCanvas* canvas, DovObjectID id, QObject* parent);
  ~SortAttributesAction() override;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  // Whether some neighbouring pair of attributes may change places.
  bool sortingPossible() const;

  QPointer<DovCanvas> m_canvas;
  DovFeatureType* m_featureType = nullptr;
  DovObjectID m_featureTypeId = 0;
};
