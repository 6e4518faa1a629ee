#pragma once
// Help on the canvas tool bar: a button whose menu offers the help pages
// of compare mode.

#include "qvexext/qvexwidgetaction.h"

#include <QPointer>
#include <QToolButton>

class DovDiffHelpAction : public QVEXWidgetAction
{
  Q_OBJECT
public:
  explicit DovDiffHelpAction(QObject* parent);
  QToolButton* button() const { return m_button; }

public slots:
  void setToolButtonStyle(Qt::ToolButtonStyle style);

private:
  QPointer<QToolButton> m_button;
};
