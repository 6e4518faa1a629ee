#pragma once
// "Workspace Search": a search text with the earlier searches to choose
// from and its mode (exact substring, wildcard, advanced). The text it
// answers carries the mode's prefix; the texts it shows never do. An
// advanced pattern that does not compile is refused here with its error,
// before anything is searched. Opened by the navigator's search item.

#include "qvexext/qvexdialog.h"

class QComboBox;
class QRadioButton;
class QLabel;

class DovWorkspaceSearchDlg : public QVEXDialog
{
  Q_OBJECT
public:
  // `text` and `lastSearches` as stored, with their prefixes; `mode` 0
  // exact, 1 wildcard, 2 advanced.
  DovWorkspaceSearchDlg(const QString& text, const QStringList& lastSearches, int mode, QWidget* parent);

  // The text with its mode's prefix ("**" wildcard, "''" advanced).
  QString searchText() const;
  int searchMode() const;
  int mode() const { return searchMode(); }
  // Why a text cannot be searched in a mode, empty when it can.
  static QString patternError(const QString& text, int mode);
  // The text without a mode prefix.
  static QString withoutPrefix(const QString& text);

  QComboBox* textChoice() const { return m_text; }
  QRadioButton* exactChoice() const { return m_exact; }
  QRadioButton* wildcardChoice() const { return m_wildcard; }
  QRadioButton* advancedChoice() const { return m_advanced; }
  QLabel* errorLabel() const { return m_error; }

public slots:
  void accept() override;

private:
  QComboBox* m_text;
  QRadioButton* m_exact;
  QRadioButton* m_wildcard;
  QRadioButton* m_advanced;
  QLabel* m_error;
};
