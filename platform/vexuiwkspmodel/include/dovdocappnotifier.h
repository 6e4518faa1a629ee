/*
 * Separates what the model reports from what listeners receive. Model code calls the virtual
 * report methods with object pointers or ids, and an implementation passes changes on through the
 * four signals, which carry ids or nothing. The same interface also takes queries and selection,
 * scroll and popup requests, so a caller needs no view type. A second class implements the
 * interface for use where no real notifier is present.
 */
#pragma once
// The model's change-report interface, one per document, created through the
// delegate's createDocNotifier and owned by the document. Its signals are the
// road from the model to the views.

#include "dovobjprops.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVariant>

// These types appear here only as pointers, so declarations are enough; a source file that uses
// their members must include their headers.
class DovObject;
class DovSuperDocOperation;
class QAction;

class DovDocAppNotifier : public QObject
{
  Q_OBJECT
public:
  using ModificationSet = QHash<qulonglong, QFlags<DovObjProps::Modification>>;

  explicit DovDocAppNotifier(QObject* parent = nullptr);
  ~DovDocAppNotifier() override;

  // Canvas side (1-5) and model side (6-9) queries and reports.
  /* 1*/ virtual QList<qulonglong> objectIDsInOrder(int kindMask) = 0;
  /* 2*/ virtual QList<qulonglong> objectAndChildIDs(DovObjectID id) = 0;
  /* 3*/ virtual int objectType(DovObjectID id) = 0;
  /* 4*/ virtual bool isObjectDisplayed(DovObjectID id) = 0;
  /* 5*/ virtual bool forwardToObject(DovObjectID id, DovObjPropsSetter* setter) = 0;
  /* 6*/ virtual void onGraphCleared() = 0;
  /* 7*/ virtual void onObjectAdded(DovObject* object) = 0;
  /* 8*/ virtual void onObjectRemoved(DovObject* object, bool reportToParent) = 0;
  /* 9*/ virtual void onObjectModified(DovObject* object, QFlags<DovObjProps::Modification> flags) = 0;
  /*10*/ virtual void discardPendingChanges() = 0;
  /*11*/ virtual void addPopupAction(QAction* action) = 0;
  /*12*/ virtual void selectObjects(const QList<qulonglong>& ids, int mode) = 0;
  /*13*/ virtual void selectObject(DovObjectID id, int mode) = 0;
  /*14*/ virtual void requestScrollTo(DovObjectID id) = 0;
  /*15*/ virtual void endUpdates(DovSuperDocOperation* owner) = 0;
  /*16*/ virtual void updateObject(DovObjectID id, int modification, const QVariant& value) = 0;
  /*17*/ virtual void startUpdates() = 0;

signals:
  // The list holds ids, not pointers, so a receiver that handles it late holds no pointer to an
  // object deleted meanwhile.
  void objectsAdded(QList<qulonglong> ids);
  void objectsRemoved(QList<qulonglong> ids);
  // A hash has one entry per id, so two kinds of change to object 7 can share one entry as
  // combined flags. Iteration order is unspecified. The type is written with its class name
  // because string-based connections compare signatures as text.
  void objectsModified(DovDocAppNotifier::ModificationSet modifications);
  void graphCleared();
};

// The default notifier of the delegate: ignores every report and answers
// every query with nothing.
class DovNullDocNotifier : public DovDocAppNotifier
{
  Q_OBJECT
public:
  explicit DovNullDocNotifier(QObject* parent = nullptr);

  // Every pure virtual of the base is overridden from here on. One added to the base needs an
  // override here too, or this class becomes abstract and can no longer be created.
  QList<qulonglong> objectIDsInOrder(int kindMask) override;
  QList<qulonglong> objectAndChildIDs(DovObjectID id) override;
  int objectType(DovObjectID id) override;
  bool isObjectDisplayed(DovObjectID id) override;
  bool forwardToObject(DovObjectID id, DovObjPropsSetter* setter) override;
  void onGraphCleared() override;
  void onObjectAdded(DovObject* object) override;
  void onObjectRemoved(DovObject* object, bool reportToParent) override;
  void onObjectModified(DovObject* object, QFlags<DovObjProps::Modification> flags) override;
  void discardPendingChanges() override;
  void addPopupAction(QAction* action) override;
  void selectObjects(const QList<qulonglong>& ids, int mode) override;
  void selectObject(DovObjectID id, int mode) override;
  void requestScrollTo(DovObjectID id) override;
  void endUpdates(DovSuperDocOperation* owner) override;
  void updateObject(DovObjectID id, int modification, const QVariant& value) override;
  void startUpdates() override;
};

// Lets the set travel in a QVariant. The macro has to stay outside any class or namespace and
// after the full definition of the type.
Q_DECLARE_METATYPE(DovDocAppNotifier::ModificationSet)
