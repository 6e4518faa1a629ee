#include "qvexext/qvexabout.h"

#include "qvexext/qvexapplication.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>

QVEXAbout::QVEXAbout(QWidget* parent, bool modal) : QVEXDialog(parent)
{
  setObjectName(QStringLiteral("about"));
  setModal(modal);
  const QString name = QGuiApplication::applicationDisplayName();
  setWindowTitle(tr("About %1").arg(name));
  text_ = tr("%1\nVersion %2").arg(name, QVEXVersionForTitleBar());
  auto* label = new QLabel(text_, this);
  label->setObjectName(QStringLiteral("aboutText"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(buttons);
}
