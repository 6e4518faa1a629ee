/*
 * Declares five actions with the same shape: a constructor that sets up the texts, and an
 * onTriggered override that does the command's work when the base class reports a trigger. They
 * add no data members, so one can be created wherever a menu needs it.
 */
#pragma once
// The authoring program's own Help menu commands; always enabled.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovHelpContactTellmarkSupportAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // The parent has no default, so a caller has to state the owner.
  explicit DovHelpContactTellmarkSupportAction(QObject* parent);
  void onTriggered() override;
};

class DovHelpCheckForUpdatesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovHelpCheckForUpdatesAction(QObject* parent);
  void onTriggered() override;
};

class DovHelpAboutVEXDovelAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovHelpAboutVEXDovelAction(QObject* parent);
  void onTriggered() override;
};

class DovHelpGettingStartedTutorialAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovHelpGettingStartedTutorialAction(QObject* parent);
  void onTriggered() override;
};

class DovHelpTrainingResourcesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovHelpTrainingResourcesAction(QObject* parent);
  void onTriggered() override;
};
