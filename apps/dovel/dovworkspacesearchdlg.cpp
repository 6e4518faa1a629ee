#include "dovworkspacesearchdlg.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

const QString kWildcardPrefix = QStringLiteral("**");
const QString kAdvancedPrefix = QStringLiteral("''");

} // namespace

DovWorkspaceSearchDlg::DovWorkspaceSearchDlg(const QString& text, const QStringList& lastSearches, int mode,
                                             QWidget* parent)
    : QDialog(parent)
{
  setObjectName(QStringLiteral("WorkspaceSearchDialog"));
  setWindowTitle(tr("Workspace Search"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(tr("Search for:"), this));
  m_text = new QComboBox(this);
  m_text->setObjectName(QStringLiteral("searchText"));
  m_text->setEditable(true);
  m_text->setInsertPolicy(QComboBox::NoInsert);
  m_text->addItems(lastSearches);
  QString shown = text;
  if (shown.startsWith(kWildcardPrefix)) {
    mode = 1;
    shown = shown.mid(2);
  } else if (shown.startsWith(kAdvancedPrefix)) {
    mode = 2;
    shown = shown.mid(2);
  }
  m_text->setEditText(shown);
  layout->addWidget(m_text);
  auto* box = new QGroupBox(tr("Mode"), this);
  auto* modes = new QVBoxLayout(box);
  m_exact = new QRadioButton(tr("&Exact Substring"), box);
  m_wildcard = new QRadioButton(tr("&Wildcard"), box);
  m_advanced = new QRadioButton(tr("&Advanced"), box);
  for (QRadioButton* b : {m_exact, m_wildcard, m_advanced})
    modes->addWidget(b);
  (mode == 1 ? m_wildcard : mode == 2 ? m_advanced : m_exact)->setChecked(true);
  layout->addWidget(box);
  m_error = new QLabel(this);
  m_error->setObjectName(QStringLiteral("patternError"));
  m_error->setTextFormat(Qt::PlainText);
  m_error->setWordWrap(true);
  m_error->hide();
  layout->addWidget(m_error);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &DovWorkspaceSearchDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

int DovWorkspaceSearchDlg::mode() const
{
  return m_wildcard->isChecked() ? 1 : m_advanced->isChecked() ? 2 : 0;
}

QString DovWorkspaceSearchDlg::searchText() const
{
  const QString text = m_text->currentText();
  switch (mode()) {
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
  if (mode != 2)
    return {};
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  for (const QString& term : text.split(blanks, Qt::SkipEmptyParts)) {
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
  const QString error = patternError(m_text->currentText(), mode());
  if (!error.isEmpty()) {
    m_error->setText(error);
    m_error->show();
    return;
  }
  QDialog::accept();
}
