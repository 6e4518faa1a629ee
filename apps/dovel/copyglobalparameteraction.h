#pragma once
// "Copy" of user parameters in the navigator: puts them, with every user
// parameter their values refer to, on the system clipboard, so that
// another workspace (or another running copy of the program) can paste
// them. Copying changes nothing in the workspace.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QStringList>

class DovDoc;

class CopyGlobalParameterAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  CopyGlobalParameterAction(DovDoc* document, const QStringList& userParameterNames, QObject* parent);

  // The selected names first, in order, then the parameters they refer to,
  // each once.
  QStringList names() const { return m_names; }

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document;
  QStringList m_names;
};
