#pragma once
// "&Help..." of a gallery row: the transformer's description page, the
// exchange's for an exchange row.

#include "qvexext/qvexabstracttriggeredaction.h"

class TransformerGalleryHelpAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  TransformerGalleryHelpAction(const QString& name, int type, QObject* parent);

public slots:
  void onTriggered() override;

private:
  QString m_name;
  int m_type;
};
