#pragma once
// A notifier for model tests: records every report in order and answers the
// canvas-side queries from its document.

#include "dovdocappnotifier.h"

#include <QStringList>

class DovDoc;

class RecordingNotifier : public DovDocAppNotifier
{
  Q_OBJECT
public:
  explicit RecordingNotifier(DovDoc* doc, QObject* parent = nullptr);

  // "cleared", "added <id>", "removed <id> <true|false>", "modified <id> 0x<flags>",
  // "select <ids> <mode>".
  QStringList events() const { return m_events; }
  QStringList takeEvents();

  QList<qulonglong> objectIDsInOrder(int kindMask) override;
  QList<qulonglong> objectAndChildIDs(DovObjectID id) override;
  int objectType(DovObjectID id) override;
  bool isObjectDisplayed(DovObjectID id) override;
  bool forwardToObject(DovObjectID id, DovObjPropsSetter* setter) override;
  void onGraphCleared() override;
  void onObjectAdded(DovObject* object) override;
  void onObjectRemoved(DovObject* object, bool reportToParent) override;
  void onObjectModified(DovObject* object, QFlags<DovObjProps::Modification> flags) override;
  void discardPendingChanges() override {}
  void addPopupAction(QAction*) override {}
  void selectObjects(const QList<qulonglong>& ids, int mode) override;
  void selectObject(DovObjectID id, int mode) override { selectObjects({id}, mode); }
  void requestScrollTo(DovObjectID) override {}
  void endUpdates(DovSuperDocOperation*) override {}
  void updateObject(DovObjectID, int, const QVariant&) override {}
  void startUpdates() override {}

private:
  DovDoc* m_doc;
  QStringList m_events;
};
