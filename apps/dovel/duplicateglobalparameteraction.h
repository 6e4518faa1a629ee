#pragma once
// "Duplicate" (Ctrl+D) of user parameters in the navigator: adds copies
// under unique names in one undo step, then opens each copy's edit dialog
// (cancelling one skips the later dialogs; the copies stay).

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QStringList>

class DovDoc;

class DuplicateGlobalParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DuplicateGlobalParameterAction(DovDoc* document, const QStringList& userParameterNames, QObject* parent);

  // The names of the copies the last trigger added.
  QStringList addedNames() const { return m_added; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document;
  QStringList m_names;
  QStringList m_added;
};
