#pragma once
// Writers > Add Feature Type... (and a canvas's "Insert Writer Feature
// Type..."): a new, empty feature type named after the writer format's
// default, opened at once in its property dialog; recorded as one
// "Add Writer Feature Type" step when the user confirms, gone without a
// trace when the user cancels.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

class DovWritersAddFeatureTypeAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovWritersAddFeatureTypeAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;
};
