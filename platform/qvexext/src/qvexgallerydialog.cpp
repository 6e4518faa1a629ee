/*
 * A searchable list of names in a dialog that can only be closed. Typing in the search field hides
 * the rows that do not contain the text. Under a dialog script exec() reports the dialog as a
 * record and returns the scripted result without showing a window.
 */
#include "qvexext/qvexgallerydialog.h"

#include "scripting.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

QVEXGalleryDialog::QVEXGalleryDialog(int mode, const QString& title, const QStringList& names,
                                     QWidget* parent)
    : QVEXDialog(parent), mode_(mode), names_(names)
{
  setWindowTitle(title);
  filter_ = new QLineEdit(this);
  filter_->setObjectName(QStringLiteral("filter"));
  filter_->setPlaceholderText(tr("Search"));
  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("names"));
  list_->addItems(names_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(filter_, &QLineEdit::textChanged, this, &QVEXGalleryDialog::applyFilter);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(filter_);
  layout->addWidget(list_);
  layout->addWidget(buttons);
}

void QVEXGalleryDialog::showEvent(QShowEvent* event)
{
  QVEXDialog::showEvent(event);
  // Typing at once filters the list.
  filter_->setFocus(Qt::OtherFocusReason);
  // Selecting the old search text lets the first key typed replace it when the dialog is shown
  // again.
  filter_->selectAll();
}

void QVEXGalleryDialog::applyFilter(const QString& text)
{
  // Rows are hidden, not removed, so shortening the text brings them back; an empty text shows the
  // full list.
  for (int i = 0; i < list_->count(); ++i)
    list_->item(i)->setHidden(!list_->item(i)->text().contains(text, Qt::CaseInsensitive));
}

int QVEXGalleryDialog::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QDialog::exec();
  platform::seams::DialogRecord record =
      qvexext::detail::makeRecord(QStringLiteral("gallery"), parentWidget(), windowTitle(),
                                  {QString::fromLatin1(metaObject()->className())});
  record.extra.insert(QStringLiteral("className"), QString::fromLatin1(metaObject()->className()));
  record.extra.insert(QStringLiteral("mode"), mode_);
  record.extra.insert(QStringLiteral("names"), names_);
  // Without a scripted answer the result is 0, the same as a rejected dialog.
  return DialogScript::take(record, 0).value.toInt();
}
