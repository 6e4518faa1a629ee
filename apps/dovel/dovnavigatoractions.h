/*
 * Declares three actions that hold nothing but a guarded pointer to their view, which is also
 * handed to the base class. Paste alone adjusts itself to outside state, in updateState().
 */
#pragma once
// The navigator pane's keyboard commands: paste, copy and duplicate while
// the focus is on the pane or inside it.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovNavigatorView;

class DovNavigatorPasteAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovNavigatorPasteAction(DovNavigatorView* navigator);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  // Becomes null when the view is destroyed, which onTriggered() tests before calling it.
  QPointer<DovNavigatorView> m_navigator;
};

class DovNavigatorCopyAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovNavigatorCopyAction(DovNavigatorView* navigator);
  // Left empty: copy stays visible whatever the clipboard holds.
  void updateState() override {}

public slots:
  void onTriggered() override;

private:
  QPointer<DovNavigatorView> m_navigator;
};

class DovNavigatorDuplicateAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovNavigatorDuplicateAction(DovNavigatorView* navigator);
  void updateState() override {}

public slots:
  void onTriggered() override;

private:
  QPointer<DovNavigatorView> m_navigator;
};
