#pragma once
// A checkable action bound to one pane: toggling shows or hides the pane,
// and the pane's own show and hide events set the check state silently.
// The wanted-visible flag remembers the user's last choice, which the
// visual preview saves and consults.

#include <qvexext/qvexabstracttoggledaction.h>

#include <QPointer>

class DovToggleViewAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  DovToggleViewAction(QWidget* pane, qvexres::Icon iconKey, const QString& text, const QString& id,
                      QObject* parent);

  bool wantedVisible = false;

public slots:
  void onToggled(bool checked) override;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QPointer<QWidget> m_pane;
};
