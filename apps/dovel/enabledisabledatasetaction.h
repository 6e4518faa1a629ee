#pragma once
// Enables or disables a reader or writer, one undo step. In a menu (the
// navigator's dataset item) a plain entry naming what it will do; on a
// feature type node's pop-up tool bar a checkable button, checked while
// the dataset is disabled.

#include "qvexext/qvexabstracttoggledaction.h"

#include "dovobject.h"

class DovMainDoc;

class EnableDisableDatasetAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  // The dataset of a reader or writer feature type node (the canvas).
  EnableDisableDatasetAction(DovMainDoc* mainDoc, DovObjectID featureTypeNode, QObject* parent);
  // One dataset by keyword (the navigator).
  EnableDisableDatasetAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent);

  QString keyword() const { return m_keyword; }

public slots:
  void updateState() override;
  void onToggled(bool checked) override;
  void onTriggered();

private:
  void finishConstruction(QObject* parent);

  DovMainDoc* m_mainDoc;
  QString m_keyword;
  DovObjectID m_objectId = DovObject::INVALID_ID;
};
