#pragma once
// Filter on the canvas tool bar: checked while the filter dialog is open,
// whichever way that dialog is closed; its icon says whether any change
// is filtered out.

#include "qvexext/qvexabstracttoggledaction.h"

#include <QPointer>

class QDialog;

class DovDiffFilterAction : public QVEXAbstractToggledAction
{
  Q_OBJECT
public:
  // The number of selected filters when nothing is filtered out: every
  // component type and an empty name filter.
  static constexpr int kNothingFiltered = 11;

  DovDiffFilterAction(QDialog* dialog, QObject* parent);

public slots:
  // Checked, silently, exactly while the dialog is shown.
  void updateState() override;
  void onToggled(bool checked) override;
  void updateIcon(int numSelectedFilters);

private:
  QPointer<QDialog> m_dialog;
};
