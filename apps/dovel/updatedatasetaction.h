#pragma once
// "Update Reader..." / "Update Writer...": regenerates a dataset's
// definition (and its feature types, unless they lie in a collapsed
// bookmark and the user chose to update the dataset alone) through the
// document controller. Built by the navigator for a dataset item's menu;
// `beginUpdate` and `endUpdate` follow the engine run it starts.

#include "qvexext/qvexabstracttriggeredaction.h"

class UpdateDatasetAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // An empty keyword asks which dataset to update.
  UpdateDatasetAction(bool reader, const QString& keyword, QObject* parent);

signals:
  void beginUpdate();
  void endUpdate();

public slots:
  void updateState() override;
  void onTriggered() override;
  void onTranslationStateChanged();

private:
  QString m_keyword;
  bool m_reader;
};
