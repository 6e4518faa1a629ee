#pragma once
// Gives a tool button its help topics: with one topic a click shows it; with
// several the button's menu lists them by label. Used by the panels' help
// buttons, which follow the shown form's topics.

#include "vexuicore/valuetypes.h"

#include <QObject>
#include <QPointer>

class QToolButton;

class QVEXHelpButtonController : public QObject
{
  Q_OBJECT
public:
  // A child of the button.
  explicit QVEXHelpButtonController(QToolButton* button);
  ~QVEXHelpButtonController() override;

  QVEXStringPairList helpContexts() const { return m_contexts; }

public slots:
  // Pairs of a help topic and its menu label.
  void setHelpContexts(const QVEXStringPairList& contexts);

private:
  void showFirst();

  QPointer<QToolButton> m_button;
  QVEXStringPairList m_contexts;
};
