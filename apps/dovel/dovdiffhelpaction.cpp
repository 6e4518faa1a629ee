/*
 * Sets up a tool button with an icon, a caption and a list of five help topics, and installs it as
 * the action's default widget; later style changes are passed on to that same button.
 */
#include "dovdiffhelpaction.h"

#include "qvexext/qvexhelpbuttoncontroller.h"
#include "qvexext/qvexhelpengine.h"
#include "qvexres/qvexresourcemanager.h"

#include <QToolButton>

DovDiffHelpAction::DovDiffHelpAction(QObject* parent) : QVEXWidgetAction(QStringLiteral("DiffHelp"), parent)
{
  setIcon(QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/help.svg")));
  setText(tr("Help"));
  setToolTip(tr("Open Help"));
  auto* button = new QToolButton();
  button->setObjectName(QStringLiteral("DiffHelpButton"));
  // Icon, text and tool tip are copied from the action, so the action's own have to be set before
  // this point.
  button->setIcon(icon());
  button->setIconSize(QSize(32, 32));
  button->setText(text());
  button->setToolTip(toolTip());
  button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
  button->setContentsMargins(0, 0, 0, 15);
  connect(button, &QToolButton::clicked, button, &QToolButton::showMenu);
  auto* controller = new QVEXHelpButtonController(button);
  // The engine's link where it knows the page; otherwise the keyword,
  // which the help viewer looks up itself.
  auto link = [](const QString& keyword) {
    const QString data = QVEXHelpEngine::instance()->keywordData(keyword, false, true);
    return data.isEmpty() ? keyword : data;
  };
  // Three entries open this same page and differ only in their captions.
  const QString essentials = QStringLiteral("dov_compare_ws_essentials");
  controller->setHelpContexts({
      {link(essentials), tr("How does Compare work?")},
      {link(essentials), tr("What do the highlight colors mean?")},
      {link(essentials), tr("What does \"Copy to Left\" do?")},
      {link(QStringLiteral("dov_compare_workspaces")), tr("Full Compare Workspace Help")},
      {link(QStringLiteral("dov_compare_ws_git_integration")), tr("Git Integration Help")},
  });
  m_button = button;
  setDefaultWidget(button);
}

void DovDiffHelpAction::setToolButtonStyle(Qt::ToolButtonStyle style)
{
  // The QPointer reads null once the button has been destroyed, and the call then does nothing.
  if (m_button)
    m_button->setToolButtonStyle(style);
}
