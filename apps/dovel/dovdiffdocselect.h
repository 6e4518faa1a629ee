#pragma once
// The dialog in which the two workspace files of a comparison are chosen:
// the editable one on the left, the read-only one on the right.

#include "qvexext/qvexdialog.h"

#include <QString>

class QComboBox;
class QDialogButtonBox;
class QToolButton;

class DovDiffDocSelect : public QVEXDialog
{
  Q_OBJECT
public:
  explicit DovDiffDocSelect(QWidget* parent = nullptr);
  void setDocs(const QString& left, const QString& right);
  void docs(QString& left, QString& right) const;
  QComboBox* leftField() const { return m_left; }
  QComboBox* rightField() const { return m_right; }
  QToolButton* swapButton() const { return m_swap; }
  QDialogButtonBox* buttons() const { return m_buttons; }
  // Why the choice cannot be compared; empty when OK may be pressed.
  QString problem() const;

public slots:
  void swapDocs();
  void updateSwapButtonState();

private:
  QComboBox* makeField(const QString& name);
  void browse(QComboBox* field);
  void updateOkState();

  QComboBox* m_left = nullptr;
  QComboBox* m_right = nullptr;
  QToolButton* m_swap = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
  class QLabel* m_problem = nullptr;
};
