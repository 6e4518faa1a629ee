#include "qvexext/optionsdialog.h"

#include "qvexext/qvexoptionspage.h"
#include "scripting.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

OptionsDialog::OptionsDialog(QWidget* parent) : QVEXDialog(parent)
{
  setObjectName(QStringLiteral("optionsDialog"));
  setWindowTitle(tr("VEX Options"));
  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("optionsPages"));
  auto* buttons =
      new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, this);
  connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &OptionsDialog::applyPages);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    applyPages();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
  // Room for every tab's title and a connection list's columns.
  resize(640, 420);
}

void OptionsDialog::addPage(QWidget* page, const QString& title)
{
  if (!page)
    return;
  tabs_->addTab(page, title.isEmpty() ? page->windowTitle() : title);
  if (auto* writable = qobject_cast<QVEXOptionsPage*>(page))
    writable_.append(writable);
}

void OptionsDialog::applyPages()
{
  for (QVEXOptionsPage* page : std::as_const(writable_))
    page->apply();
}

int OptionsDialog::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QVEXDialog::exec();
  QStringList titles;
  for (int i = 0; i < tabs_->count(); ++i)
    titles << tabs_->tabText(i);
  const platform::seams::DialogAnswer answer = DialogScript::take(
      qvexext::detail::makeRecord(QStringLiteral("options"), parentWidget(), windowTitle(), titles), 0);
  QVariant value = answer.value;
  // A test fills the pages in "in the dialog" from the callback.
  if (answer.callback) {
    const QVariant fromCallback = answer.callback(this);
    if (fromCallback.isValid())
      value = fromCallback;
  }
  const int applies = value.toInt();
  for (int i = 0; i < applies; ++i)
    applyPages();
  return applies > 0 ? QDialog::Accepted : QDialog::Rejected;
}
