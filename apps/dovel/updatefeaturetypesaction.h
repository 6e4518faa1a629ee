#pragma once
// "&Update Feature Types...": reads the schema of a dataset and replaces
// the attribute schema of the workspace's feature types of the same name
// with it (no feature type is added or removed). From the Readers or
// Writers menu it works on every feature type of that side, with a choice
// of which; from a feature type's menu on the chosen ones.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

#include <QList>

class UpdateFeatureTypesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // Menu form: the reader side (true) or the writer side.
  UpdateFeatureTypesAction(bool reader, QObject* parent);
  // List form: the feature types of a menu (reader side by default).
  explicit UpdateFeatureTypesAction(const QList<DovObjectID>& ids = {}, QObject* parent = nullptr);
  ~UpdateFeatureTypesAction() override;

  bool readerSide() const { return m_reader; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  QList<DovObjectID> m_ids;
  bool m_reader = true;
};
