#pragma once
// "Set Creator Runtime Order...": the order in which transformers without
// inputs run, within their group (before or after the readers). Built by
// the canvas menu of a transformer and the navigator's transformers
// folder; hidden when no group holds two creators.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;

class SetCreatorOrderAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  SetCreatorOrderAction(DovDoc* document, QObject* parent);

  // The creators' names by group: before the readers, after them.
  static QList<QStringList> groups(const DovDoc* document);

public slots:
  void onTriggered() override;

private:
  DovDoc* m_document;
};
