#include "qvexext/showdoveloptions.h"

#include "qvexext/qvexdialog.h"
#include "scripting.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMetaObject>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// "1onApplySettings()" -> "onApplySettings"; "" for anything else.
QByteArray methodName(const char* member)
{
  QByteArray name(member ? member : "");
  if (name.isEmpty() || (name.at(0) != '1' && name.at(0) != '2'))
    return QByteArray();
  name.remove(0, 1);
  const int paren = name.indexOf('(');
  return paren < 0 ? name : name.left(paren);
}

void apply(QObject* receiver, const QByteArray& name)
{
  if (receiver && !name.isEmpty())
    QMetaObject::invokeMethod(receiver, name.constData(), Qt::DirectConnection);
}

} // namespace

void showDovelOptions(QWidget* parent, int page, int flags, QObject* receiver, const char* member)
{
  Q_UNUSED(flags);
  const QByteArray name = methodName(member);
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record = qvexext::detail::makeRecord(
        QStringLiteral("options"), parent, QObject::tr("VEX Options"), {QString::number(page)});
    record.extra.insert(QStringLiteral("page"), page);
    const platform::seams::DialogAnswer answer = DialogScript::take(record, 0);
    QVariant value = answer.value;
    // A test changes settings "in the dialog" from the callback.
    if (answer.callback) {
      const QVariant fromCallback = answer.callback(nullptr);
      if (fromCallback.isValid())
        value = fromCallback;
    }
    const int applies = value.toInt();
    for (int i = 0; i < applies; ++i)
      apply(receiver, name);
    return;
  }
  // The settings pages themselves live in the settings store; the dialog
  // offers the apply cycle the program relies on.
  QVEXDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("optionsDialog"));
  dialog.setWindowTitle(QObject::tr("VEX Options"));
  auto* tabs = new QTabWidget(&dialog);
  for (const QString& title : {QObject::tr("General"), QObject::tr("Translation"), QObject::tr("Toolbar")})
    tabs->addTab(new QLabel(QObject::tr("Settings are read from the settings store."), tabs), title);
  tabs->setCurrentIndex(qBound(0, page, tabs->count() - 1));
  auto* buttons = new QDialogButtonBox(
      QDialogButtonBox::Ok | QDialogButtonBox::Apply | QDialogButtonBox::Cancel, &dialog);
  QObject::connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, &dialog,
                   [&] { apply(receiver, name); });
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
    apply(receiver, name);
    dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
  dialog.QDialog::exec();
}
