/*
 * An options page with one folder field, filled from DovSettingsMgr when the page is built;
 * browsing or typing changes only the field, and the setting is written when apply() runs.
 */
#include "qvexext/dovsettingspaths.h"

#include "vexuicore/dovsettingsmgr.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

DovSettingsPaths::DovSettingsPaths(QWidget* parent) : QVEXOptionsPage(parent)
{
  setObjectName(QStringLiteral("settingsPaths"));
  setWindowTitle(tr("Default Paths"));
  sharedResources_ = new QLineEdit(DovSettingsMgr::getSharedResourcesPath(), this);
  sharedResources_->setObjectName(QStringLiteral("sharedResourcesPath"));
  sharedResources_->setPlaceholderText(tr("No shared folder"));
  auto* browse = new QToolButton(this);
  browse->setObjectName(QStringLiteral("browseSharedResources"));
  browse->setText(tr("..."));
  browse->setToolTip(tr("Choose the shared resources folder"));
  connect(browse, &QToolButton::clicked, this, [this] {
    const QString folder =
        QFileDialog::getExistingDirectory(this, tr("Shared Resources Folder"), sharedResources_->text());
    // A cancelled folder dialog returns an empty string, so the field keeps its text.
    if (!folder.isEmpty())
      sharedResources_->setText(QDir::toNativeSeparators(folder));
  });
  auto* row = new QHBoxLayout;
  row->addWidget(sharedResources_, 1);
  row->addWidget(browse);
  auto* form = new QFormLayout(this);
  form->addRow(tr("Shared Resources Folder:"), row);
}

void DovSettingsPaths::apply()
{
  // Browsing shows native separators, so on Windows C:/res appears as C:\res; converting back
  // gives the setter forward slashes and lets an unchanged folder compare equal, which skips the
  // write.
  const QString folder = QDir::fromNativeSeparators(sharedResources_->text().trimmed());
  if (folder != DovSettingsMgr::getSharedResourcesPath())
    DovSettingsMgr::setSharedResourcesPath(folder);
}
