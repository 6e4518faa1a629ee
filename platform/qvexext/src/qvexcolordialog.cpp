/*
 * Lets a colour dialog be answered by a script instead of a user. exec() runs the normal Qt dialog
 * unless DialogScript is scripted; then it describes the call in a record, takes the answer and
 * stores the colour and result code on the dialog. getColor() goes through this exec(), so it
 * works the same way on both routes.
 */
#include "qvexext/qvexcolordialog.h"

#include "scripting.h"

namespace {

// A scripted answer as a colour; invalid for a cancel.
QColor colourOf(const QVariant& value)
{
  if (value.typeId() == QMetaType::QColor)
    return value.value<QColor>();
  // A name that cannot be parsed gives an invalid colour, which exec() treats as a cancel.
  if (value.typeId() == QMetaType::QString)
    return QColor::fromString(value.toString());
  return QColor();
}

} // namespace

QVEXColorDialog::QVEXColorDialog(QWidget* parent) : QColorDialog(parent)
{
  setObjectName(QStringLiteral("QVEXColorDialog"));
}

QVEXColorDialog::QVEXColorDialog(const QColor& initial, QWidget* parent) : QColorDialog(initial, parent)
{
  setObjectName(QStringLiteral("QVEXColorDialog"));
}

int QVEXColorDialog::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QColorDialog::exec();
  platform::seams::DialogRecord record = qvexext::detail::makeRecord(
      QStringLiteral("color"), parentWidget(), windowTitle(), {currentColor().name(QColor::HexArgb)});
  record.extra.insert(QStringLiteral("alpha"), testOption(QColorDialog::ShowAlphaChannel));
  const platform::seams::DialogAnswer answer = DialogScript::take(record, false);
  QVariant value = answer.value;
  if (answer.callback) {
    // The callback gets the live dialog. A valid return value replaces the prepared answer; an
    // invalid one leaves it in force.
    const QVariant replaced = answer.callback(this);
    if (replaced.isValid())
      value = replaced;
  }
  const QColor chosen = colourOf(value);
  if (!chosen.isValid()) {
    setResult(QDialog::Rejected);
    return QDialog::Rejected;
  }
  // Needed before returning: getColor() reads currentColor() after an accepted run.
  setCurrentColor(chosen);
  setResult(QDialog::Accepted);
  return QDialog::Accepted;
}

QColor QVEXColorDialog::getColor(const QColor& initial, QWidget* parent, const QString& title,
                                 QColorDialog::ColorDialogOptions options)
{
  QVEXColorDialog dialog(initial, parent);
  if (!title.isEmpty())
    dialog.setWindowTitle(title);
  dialog.setOptions(options);
  if (dialog.exec() != QDialog::Accepted)
    return QColor();
  return dialog.currentColor();
}
