#pragma once
// "Show Changes" for an installed package that the exchange offers in a
// newer version: the history section of the package's exchange page in the
// help viewer.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;

class ShowPackageChangesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  ShowPackageChangesAction(DovDoc* document, const QString& packageName, QObject* parent = nullptr);

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  DovDoc* m_document = nullptr;
  QString m_packageName;
};
