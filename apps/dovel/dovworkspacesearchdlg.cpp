/*
 * Turns a stored search, whose first two characters may name its mode, into a combo box text and a
 * radio button choice, and back into a prefixed string when the caller asks. The constructor
 * strips prefixes from what it shows, and searchText() puts back the one that fits the checked
 * button, so text and mode travel in one string. On OK, accept() passes the current text and mode
 * through patternError() and closes the dialog only when that returns an empty string.
 */
#include "dovworkspacesearchdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// Both prefixes must stay two characters long, because withoutPrefix() cuts a fixed count.
const QString kWildcardPrefix = QStringLiteral("**");
const QString kAdvancedPrefix = QStringLiteral("''");

} // namespace

QString DovWorkspaceSearchDlg::withoutPrefix(const QString& text)
{
  // At most one prefix is removed: "**s*tcl" gives "s*tcl", and a text with neither prefix comes
  // back unchanged.
  if (text.startsWith(kWildcardPrefix) || text.startsWith(kAdvancedPrefix))
    return text.mid(2);
  return text;
}

DovWorkspaceSearchDlg::DovWorkspaceSearchDlg(const QString& text, const QStringList& lastSearches, int mode,
                                             QWidget* parent)
    : QVEXDialog(QVEXStringPairList{{QStringLiteral("dov_ws_search"), QString()}}, parent)
{
  setObjectName(QStringLiteral("WorkspaceSearchDialog"));
  auto* label = new QLabel(tr("&Find:"), this);
  label->setObjectName(QStringLiteral("lblWorkspaceFind"));
  m_text = new QComboBox(this);
  m_text->setObjectName(QStringLiteral("cmbSearchText"));
  m_text->setEditable(true);
  // Text typed and confirmed with Enter is not added to the list, which holds just the earlier
  // searches.
  m_text->setInsertPolicy(QComboBox::NoInsert);
  label->setBuddy(m_text);
  // An entry that is empty once its prefix is gone is left out of the list.
  for (const QString& search : lastSearches)
    if (const QString shown = withoutPrefix(search); !shown.isEmpty())
      m_text->addItem(shown);
  // The current search is shown only when it is among the earlier ones.
  const int current = m_text->findText(withoutPrefix(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
  // Adding the first item to an empty combo box makes it current, so the index is set even when it
  // is -1; otherwise an unrelated earlier search would show as the current one.
  m_text->setCurrentIndex(current);
  if (current < 0)
    m_text->setEditText(QString());
  auto* textBox = new QGroupBox(this);
  auto* form = new QFormLayout(textBox);
  form->addRow(label, m_text);

  // A mode other than 1 or 2 checks this button, just as searchMode() falls back to 0.
  m_exact = new QRadioButton(tr("&Exact Substring"), this);
  m_exact->setObjectName(QStringLiteral("rbDefaultOption"));
  m_exact->setToolTip(tr("<p style='white-space:pre'>Exact substring match. '<b>ce re</b>' will find "
                         "Sour<b><big>ce Re</big></b>direct:"));
  m_wildcard = new QRadioButton(tr("&Wildcard"), this);
  m_wildcard->setObjectName(QStringLiteral("rbWildcardOption"));
  m_wildcard->setToolTip(
      tr("<p style='white-space:pre'><b>s*tcl</b> will find <b>S</b>tartup <b>T</b>cl Script:"));
  m_advanced = new QRadioButton(tr("&Advanced"), this);
  m_advanced->setObjectName(QStringLiteral("rbExtendedOption"));
  m_advanced->setToolTip(tr("<p style='white-space:pre'>Allows use of <b>AND</b>, <b>OR</b> and <b>NOT</b> "
                            "operators between search terms. See help for more information."));
  (mode == 1 ? m_wildcard : mode == 2 ? m_advanced : m_exact)->setChecked(true);
  auto* options = new QGroupBox(tr("Options"), this);
  auto* modes = new QHBoxLayout(options);
  // The layout moves the buttons into the options box; sharing that parent makes them exclusive,
  // which searchMode() relies on.
  for (QRadioButton* b : {m_exact, m_wildcard, m_advanced})
    modes->addWidget(b);
  modes->addStretch(0);

  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("patternError"));
  m_error->setTextFormat(Qt::PlainText);
  m_error->setWordWrap(true);
  m_error->hide();

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &DovWorkspaceSearchDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(addHelpButton());
  bottom->addSpacing(15);
  bottom->addStretch(1);
  bottom->addWidget(buttons);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(textBox);
  layout->addWidget(options);
  layout->addWidget(m_error);
  layout->addStretch(0);
  layout->addLayout(bottom);
  setWindowTitle(tr("Workspace Search"));
  // Needs the finished layout. The hidden error label takes no space in the size hint, so accept()
  // has to compute the limit again once it is shown.
  setMaximumHeight(sizeHint().height());
  m_text->setFocus();
}

int DovWorkspaceSearchDlg::searchMode() const
{
  return m_wildcard->isChecked() ? 1 : m_advanced->isChecked() ? 2 : 0;
}

QString DovWorkspaceSearchDlg::searchText() const
{
  const QString text = m_text->currentText();
  switch (searchMode()) {
  case 1:
    return kWildcardPrefix + text;
  case 2:
    return kAdvancedPrefix + text;
  default:
    return text;
  }
}

QString DovWorkspaceSearchDlg::patternError(const QString& text, int mode)
{
  // Exact and wildcard texts are never compiled as regular expressions here, so they always pass.
  if (mode != 2)
    return {};
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString& term : text.split(blanks, Qt::SkipEmptyParts)) {
    // Operators count in upper case only. In "foo AND b(" the terms foo and b( are compiled, and
    // b( is reported for its open parenthesis; the first bad term ends the check.
    if (term == QLatin1String("AND") || term == QLatin1String("OR") || term == QLatin1String("NOT"))
      continue;
    const QRegularExpression re(term);
    if (!re.isValid())
      return tr("The search term '%1' is not a valid pattern: %2").arg(term, re.errorString());
  }
  return {};
}

void DovWorkspaceSearchDlg::accept()
{
  const QString error = patternError(m_text->currentText(), searchMode());
  if (!error.isEmpty()) {
    // The message grows the dialog: its height limit follows.
    m_error->setText(error);
    // Shown before the size is measured, since layouts ignore hidden widgets.
    m_error->show();
    setMaximumHeight(QWIDGETSIZE_MAX);
    setMaximumHeight(sizeHint().height());
    return;
  }
  QVEXDialog::accept();
}
