/*
 * Binds the standard paste and copy keys and Ctrl+D to the navigator pane, each action passing its
 * trigger on to the view's method. The constructors only set keys and scope; the view puts the
 * actions on itself with addAction(), which gives the shortcuts their widget.
 */
#include "dovnavigatoractions.h"

#include "clipboardtransfer.h"
#include "dovnavigatorview.h"

#include <QKeySequence>

DovNavigatorPasteAction::DovNavigatorPasteAction(DovNavigatorView* navigator)
    : QVEXAbstractTriggeredAction(QStringLiteral("NavbarDialogPasteAction"), navigator),
      m_navigator(navigator)
{
  setShortcuts(QKeySequence::keyBindings(QKeySequence::Paste));
  // With this context the keys work while the view or a child of it has focus, leaving the same
  // keys free elsewhere in the window.
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

// A hidden QAction does not answer its shortcut either.
void DovNavigatorPasteAction::updateState() { setVisible(clipboardHasPasteableContent()); }

void DovNavigatorPasteAction::onTriggered()
{
  if (m_navigator)
    m_navigator->paste();
}

DovNavigatorCopyAction::DovNavigatorCopyAction(DovNavigatorView* navigator)
    : QVEXAbstractTriggeredAction(QStringLiteral("NavbarDialogCopyAction"), navigator), m_navigator(navigator)
{
  setShortcuts(QKeySequence::keyBindings(QKeySequence::Copy));
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void DovNavigatorCopyAction::onTriggered()
{
  if (m_navigator)
    m_navigator->copy();
}

DovNavigatorDuplicateAction::DovNavigatorDuplicateAction(DovNavigatorView* navigator)
    : QVEXAbstractTriggeredAction(QStringLiteral("NavbarDialogDuplicateAction"), navigator),
      m_navigator(navigator)
{
  setShortcut(QKeySequence(tr("Ctrl+D"), QKeySequence::PortableText));
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
}

void DovNavigatorDuplicateAction::onTriggered()
{
  if (m_navigator)
    m_navigator->duplicate();
}
