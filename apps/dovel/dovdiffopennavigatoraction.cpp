/*
 * Keeps two navigator panes and the toggle's icon in step with the checked state. Both a click and
 * a newly given pane lead to onToggled.
 */
#include "dovdiffopennavigatoraction.h"

#include "qvexres/qvexresourcemanager.h"

#include <QWidget>

namespace {
QIcon navigatorIcon(bool shown)
{
  return QVEXResourceManager::getResourceIcon(shown ? QStringLiteral(":/images/navigator_default.svg")
                                                    : QStringLiteral(":/images/navigator_hidden.svg"));
}
} // namespace

DovDiffOpenNavigatorAction::DovDiffOpenNavigatorAction(QObject* parent)
    : QVEXAbstractToggledAction(tr("Nav"), QStringLiteral("DiffNavigator"), parent)
{
  setIcon(navigatorIcon(false));
  setToolTip(tr("Open Navigators"));
}

void DovDiffOpenNavigatorAction::setNavigators(QWidget* left, QWidget* right)
{
  m_left = left;
  m_right = right;
  // No toggled signal comes when panes are handed over, so the handler is run by hand.
  onToggled(isChecked());
}

void DovDiffOpenNavigatorAction::onToggled(bool checked)
{
  setIcon(navigatorIcon(checked));
  // A QPointer turns null once its widget is destroyed, so an absent side is skipped.
  for (QWidget* navigator : {m_left.data(), m_right.data()})
    if (navigator)
      navigator->setVisible(checked);
}
