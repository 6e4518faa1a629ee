#pragma once
// "Paste User Parameter": inserts the user parameters on the system
// clipboard after a given one (empty: at the start), one undo step. Built
// by the navigator for user parameter items and the user parameter group.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;

class PasteGlobalParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  PasteGlobalParameterAction(DovDoc* document, const QString& insertAfter, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document;
  QString m_insertAfter;
};
