#include "qvextgnotifier.h"

#include <QCoreApplication>

QVEXTgNotifier::QVEXTgNotifier() { setObjectName("QVEXTgNotifier"); }

QVEXTgNotifier* QVEXTgNotifier::instance()
{
  // Parented to the application object when there is one, so it goes with it.
  static QVEXTgNotifier* notifier = [] {
    auto* created = new QVEXTgNotifier();
    if (QCoreApplication* app = QCoreApplication::instance())
      created->setParent(app);
    return created;
  }();
  return notifier;
}
