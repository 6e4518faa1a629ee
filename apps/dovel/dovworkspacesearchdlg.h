#pragma once
// The workspace search dialog: a search text with the earlier searches to
// choose from and its mode (exact substring, wildcard, advanced). The text
// it answers carries the mode's prefix. An advanced pattern that does not
// compile is refused here with its error, before anything is searched.

#include <QDialog>

class QComboBox;
class QRadioButton;
class QLabel;

class DovWorkspaceSearchDlg : public QDialog
{
  Q_OBJECT
public:
  DovWorkspaceSearchDlg(const QString& text, const QStringList& lastSearches, int mode, QWidget* parent);

  // The text with its mode's prefix ("**" wildcard, "''" advanced).
  QString searchText() const;
  int mode() const;
  // Why a text cannot be searched in a mode, empty when it can.
  static QString patternError(const QString& text, int mode);

public slots:
  void accept() override;

private:
  QComboBox* m_text;
  QRadioButton* m_exact;
  QRadioButton* m_wildcard;
  QRadioButton* m_advanced;
  QLabel* m_error;
};
