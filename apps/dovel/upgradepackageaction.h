#pragma once
// "Upgrade Package": downloads the newest version of an installed package
// from the exchange and installs it over the old one. Disabled while the
// current canvas is locked.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovDoc;
class QUrl;

class UpgradePackageAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  UpgradePackageAction(DovDoc* document, const QString& packageName, QObject* parent = nullptr);

  // Runs the upgrade a "vex://upgrade?package=<name>" link of a
  // description asks for; false for any other link.
  static bool handleUpgradeLink(const QUrl& url, DovDoc* document);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovDoc* m_document = nullptr;
  QString m_packageName;
};
