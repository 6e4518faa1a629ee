#pragma once
// "Unexpected Input": the feature types a translation read that match no
// reader feature type of the workspace, with their counts. The document
// controller shows it at the end of such a run unless the user turned the
// report off here.

#include "qvexext/qvexdialog.h"

#include <QHash>
#include <QString>

class QVEXCheckBox;
class QVEXTableView;

class QVEXUnexpectedInputDlg : public QVEXDialog
{
  Q_OBJECT
public:
  // `unexpected`: feature type name to its feature count as decimal text.
  QVEXUnexpectedInputDlg(const QHash<QString, QString>& unexpected, QWidget* parent);

  QVEXCheckBox* doNotShowAgainBox() const { return m_doNotShowAgain; }
  QVEXTableView* table() const { return m_table; }

  // Stores whether the report is shown again and accepts the dialog (OK).
  Q_INVOKABLE void setDoNotShowAgain();

protected:
  void loadSettings() override;
  void saveSettings() override;

private:
  QVEXCheckBox* m_doNotShowAgain = nullptr;
  QVEXTableView* m_table = nullptr;
};
