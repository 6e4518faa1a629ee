#include "qvexext/qvexprogressdialog.h"

#include <QLabel>
#include <QLayout>

QVEXProgressDialog::QVEXProgressDialog(const QString& title, const QString& label, int minimum, int maximum,
                                       QWidget* parent)
    : QProgressDialog(label, tr("Cancel"), minimum, maximum, parent)
{
  setUp(title);
}

QVEXProgressDialog::QVEXProgressDialog(const QString& title, const QString& label, QWidget* parent)
    : QProgressDialog(label, tr("Cancel"), 0, 0, parent)
{
  setUp(title);
}

QVEXProgressDialog::QVEXProgressDialog(const QString& title, QWidget* labelWidget, QWidget* parent)
    : QProgressDialog(QString(), tr("Cancel"), 0, 0, parent), labelWidget_(labelWidget)
{
  setUp(title);
  if (auto* label = qobject_cast<QLabel*>(labelWidget)) {
    setLabel(label);
  } else if (labelWidget) {
    // Not a label: shown above the bar in place of the text.
    labelWidget->setParent(this);
    labelWidget->move(10, 10);
  }
}

void QVEXProgressDialog::setUp(const QString& title)
{
  setWindowTitle(title);
  setObjectName(QStringLiteral("progressDialog"));
  // Shown when the caller shows it, not after the built-in delay.
  setMinimumDuration(0);
  setAutoClose(false);
  setAutoReset(false);
  // A freshly built QProgressDialog starts a timer that shows it by itself;
  // callers decide when it appears.
  reset();
}

void QVEXProgressDialog::removeCancelButton()
{
  setCancelButton(nullptr);
  hasCancelButton_ = false;
}

void QVEXProgressDialog::accept()
{
  QProgressDialog::reset();
  QDialog::accept();
}
