/*
 * Ties a checkable action to a dialog in both directions: onToggled() shows or accepts the dialog,
 * and the dialog's finished signal runs updateState() to bring the check mark back in line.
 */
#include "dovdifffilteraction.h"

#include "qvexres/qvexresourcemanager.h"

#include <QDialog>
#include <QSignalBlocker>

namespace {
QIcon plainIcon()
{
  return QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/filter_default.svg"));
}

QIcon filteredIcon()
{
  return QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/filter_on.svg"));
}
} // namespace

DovDiffFilterAction::DovDiffFilterAction(QDialog* dialog, QObject* parent)
    : QVEXAbstractToggledAction(tr("Filter"), QStringLiteral("DiffFilter"), parent), m_dialog(dialog)
{
  setIcon(plainIcon());
  setToolTip(tr("Filter Out Changes"));
  if (dialog)
    connect(dialog, &QDialog::finished, this, &DovDiffFilterAction::updateState);
}

void DovDiffFilterAction::updateState()
{
  const bool shown = m_dialog && m_dialog->isVisible();
  if (isChecked() != shown) {
    // setChecked() would otherwise emit toggled, as if the user had pressed the button.
    const QSignalBlocker quiet(this);
    setChecked(shown);
  }
}

void DovDiffFilterAction::onToggled(bool checked)
{
  if (!m_dialog)
    return;
  if (checked) {
    m_dialog->show();
    m_dialog->raise();
  } else if (m_dialog->isVisible()) {
    // Accepting emits finished, which leads back to updateState(); the action is already unchecked
    // by then, so nothing more happens.
    m_dialog->accept();
  }
}

void DovDiffFilterAction::updateIcon(int numSelectedFilters)
{
  // Any count other than kNothingFiltered, such as 10, gives the filtered icon.
  setIcon(numSelectedFilters == kNothingFiltered ? plainIcon() : filteredIcon());
}
