#include "dovnewuserdialog.h"

#include "dovplatform.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

QPointer<DovNewUserDialog> DovNewUserDialog::s_dialog;

DovNewUserDialog::DovNewUserDialog(QWidget* parent) : QVEXDialog(parent)
{
  setObjectName("NewUserDialog");
  setWindowTitle(tr("Dovel Essentials"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  auto* text = new QLabel(tr("<h2>Welcome</h2><p>A workspace reads data with readers, changes it with "
                             "transformers and writes it with writers. Add a reader to begin, then connect "
                             "transformers and a writer, and run the workspace.</p>"),
                          this);
  text->setWordWrap(true);
  text->setObjectName("NewUserText");
  layout->addWidget(text);
  auto* hide = new QCheckBox(tr("Do not show this again"), this);
  hide->setObjectName("HideTourCheckBox");
  layout->addWidget(hide);
  connect(hide, &QCheckBox::toggled, this, [](bool on) { DovSettingsMgr::setHideTour(on); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
}

DovNewUserDialog* DovNewUserDialog::current() { return s_dialog; }

void DovNewUserDialog::showDialog(QWidget* parent, const QPoint& displacement)
{
  if (s_dialog) {
    s_dialog->raise();
    s_dialog->activateWindow();
    return;
  }
  s_dialog = new DovNewUserDialog(parent);
  if (platform::seams::DialogScript::isScripted()) {
    // Scripted runs answer the tour like any other dialog, without a window.
    s_dialog->exec();
    s_dialog->deleteLater();
    return;
  }
  // Shown first, the dialog takes its own place over the parent; only the
  // coordinates the displacement names are then taken from the parent, so
  // at start-up it stands beside the window's left edge at its own height,
  // clear of the menu bar.
  s_dialog->show();
  if (parent && !displacement.isNull()) {
    QPoint pos = s_dialog->pos();
    if (displacement.x() != 0)
      pos.setX(parent->x() + displacement.x());
    if (displacement.y() != 0)
      pos.setY(parent->y() + displacement.y());
    s_dialog->move(pos);
  }
  s_dialog->raise();
  s_dialog->activateWindow();
}
