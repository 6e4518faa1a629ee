/*
 * Adds a read-only state, a "value required" check and a single change signal to a combo box.
 * Index and edit-text changes both end in reportText(), which updates the validator first and then
 * emits if the text is new. The input handlers consult the read-only flag before they pass events
 * to the base class.
 */
#include "qvexext/qvexcombobox.h"

#include "ui/param/model/validatefields.h"
#include "ui/param/model/validator.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>

QVEXComboBox::QVEXComboBox(const QString& name, QWidget* parent) : QComboBox(parent)
{
  setObjectName(name);
  // A new index also changes the edit text of an editable box: one signal
  // for each new text.
  connect(this, &QComboBox::currentIndexChanged, this, [this] { reportText(currentText()); });
  connect(this, &QComboBox::editTextChanged, this, &QVEXComboBox::reportText);
}

void QVEXComboBox::reportText(const QString& text)
{
  revalidate();
  // Picking "B" in an editable box can arrive here twice, by edit text and by index; the second
  // call stops here.
  if (text == reportedText_)
    return;
  reportedText_ = text;
  emit textOrIndexChanged(text);
}

void QVEXComboBox::setLineEdit(QLineEdit* edit)
{
  QComboBox::setLineEdit(edit);
  if (edit)
    edit->setReadOnly(readOnly_);
}

void QVEXComboBox::registerValidator(ui::param::model::ValidateFields& fields)
{
  if (!validator_)
    validator_ = new ui::param::model::Validator(this);
  fields.add(validator_);
  revalidate();
}

void QVEXComboBox::revalidate()
{
  if (!validator_)
    return;
  // A box without free text is valid even with nothing selected; an editable one holding just
  // blanks is not.
  const bool valid = !isEditable() || !currentText().trimmed().isEmpty();
  validator_->setMessage(valid ? QString() : tr("A value is required."));
  validator_->setValid(valid);
}

void QVEXComboBox::setReadOnly(bool readOnly)
{
  readOnly_ = readOnly;
  if (QLineEdit* edit = lineEdit())
    edit->setReadOnly(readOnly);
  setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
}

void QVEXComboBox::recomputeMinimumPopupWidth()
{
  int width = 0;
  const QFontMetrics metrics(font());
  for (int i = 0; i < count(); ++i)
    width = std::max(width, metrics.horizontalAdvance(itemText(i)));
  view()->setMinimumWidth(width + 40);
}

void QVEXComboBox::keyPressEvent(QKeyEvent* event)
{
  if (readOnly_) {
    // Ignoring the event passes it on to the parent, so dialog keys such as Escape still work.
    event->ignore();
    return;
  }
  QComboBox::keyPressEvent(event);
}

void QVEXComboBox::mousePressEvent(QMouseEvent* event)
{
  if (!readOnly_)
    QComboBox::mousePressEvent(event);
}

void QVEXComboBox::wheelEvent(QWheelEvent* event)
{
  if (readOnly_)
    return;
  QComboBox::wheelEvent(event);
}

void QVEXComboBox::showPopup()
{
  if (!readOnly_)
    QComboBox::showPopup();
}
