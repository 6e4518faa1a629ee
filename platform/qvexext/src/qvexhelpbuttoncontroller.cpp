#include "qvexext/qvexhelpbuttoncontroller.h"

#include "qvexext/qvexhelpassistant.h"

#include <QMenu>
#include <QToolButton>

QVEXHelpButtonController::QVEXHelpButtonController(QToolButton* button) : QObject(button), m_button(button)
{
  if (button)
    connect(button, &QToolButton::clicked, this, &QVEXHelpButtonController::showFirst);
}

QVEXHelpButtonController::~QVEXHelpButtonController() = default;

void QVEXHelpButtonController::setHelpContexts(const QVEXStringPairList& contexts)
{
  m_contexts = contexts;
  if (!m_button)
    return;
  QMenu* old = m_button->menu();
  m_button->setMenu(nullptr);
  delete old;
  m_button->setEnabled(!contexts.isEmpty());
  if (contexts.size() < 2)
    return;
  auto* menu = new QMenu(m_button);
  for (const auto& [topic, label] : contexts) {
    QAction* entry = menu->addAction(label.isEmpty() ? topic : label);
    const QString shown = topic;
    connect(entry, &QAction::triggered, this, [shown] { QVEXHelpAssistant::instance()->showHelp(shown); });
  }
  m_button->setMenu(menu);
}

void QVEXHelpButtonController::showFirst()
{
  // With a menu the button opens it instead.
  if (m_contexts.size() == 1 && !m_contexts.first().first.isEmpty())
    QVEXHelpAssistant::instance()->showHelp(m_contexts.first().first);
}
