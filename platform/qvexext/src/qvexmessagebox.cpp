#include "qvexext/qvexmessagebox.h"

#include "qvexext/qvexplainmessagebox.h"

#include "scripting.h"
#include "seams/calls.h"
#include "seams/dialogscript.h"
#include "vexuicore/settingsmanager.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QMetaEnum>
#include <QPushButton>
#include <memory>

using Button = QMessageBox::StandardButton;
using Buttons = QMessageBox::StandardButtons;

const QString QVEXMessageBox::kSkipSettingKey = QStringLiteral("Dialog IDs to Skip");

namespace {

struct BoxSetup
{
  QWidget* parent = nullptr;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString title;
  QString text;
  QString informative;
  QString detail;
  QStringList texts; // every text argument, in argument order
  Buttons buttons = QMessageBox::Ok;
  Button defaultButton = QMessageBox::NoButton;
  QString helpKey;
  QString checkBoxText;
  QVEXButtonLabels labels;
  QVariantMap extra;
};

const Button kPositiveOrder[] = {QMessageBox::Yes,      QMessageBox::Ok,    QMessageBox::Save,
                                 QMessageBox::YesToAll, QMessageBox::Apply, QMessageBox::Retry,
                                 QMessageBox::Open};
const Button kNegativeOrder[] = {QMessageBox::Cancel, QMessageBox::No,     QMessageBox::Close,
                                 QMessageBox::Abort,  QMessageBox::Ignore, QMessageBox::NoToAll};

Button firstButton(Buttons buttons)
{
  for (int bit = 0; bit < 32; ++bit)
    if (buttons.testFlag(Button(1u << bit)))
      return Button(1u << bit);
  return QMessageBox::NoButton;
}

Button positiveButton(const BoxSetup& setup)
{
  for (Button b : kPositiveOrder)
    if (setup.buttons.testFlag(b))
      return b;
  return setup.defaultButton != QMessageBox::NoButton ? setup.defaultButton : firstButton(setup.buttons);
}

// The answer a box gives when nobody chose: its escape button.
Button negativeButton(const BoxSetup& setup)
{
  for (Button b : kNegativeOrder)
    if (setup.buttons.testFlag(b))
      return b;
  return setup.defaultButton != QMessageBox::NoButton ? setup.defaultButton : firstButton(setup.buttons);
}

// A scripted answer: a bool (positive or negative), a button value, or a
// button name such as "Yes".
Button toButton(const QVariant& value, const BoxSetup& setup)
{
  if (!value.isValid() || value.isNull())
    return negativeButton(setup);
  if (value.typeId() == QMetaType::Bool)
    return value.toBool() ? positiveButton(setup) : negativeButton(setup);
  if (value.typeId() == QMetaType::QString) {
    const QString name = value.toString().trimmed();
    bool isNumber = false;
    const int number = name.toInt(&isNumber);
    if (isNumber)
      return Button(number);
    const QMetaObject& meta = QDialogButtonBox::staticMetaObject;
    // QDialogButtonBox names the same button values as QMessageBox.
    const QMetaEnum buttonEnum = meta.enumerator(meta.indexOfEnumerator("StandardButtons"));
    for (int i = 0; i < buttonEnum.keyCount(); ++i)
      if (name.compare(QLatin1String(buttonEnum.key(i)), Qt::CaseInsensitive) == 0)
        return Button(buttonEnum.value(i));
    if (name.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
      return positiveButton(setup);
    return negativeButton(setup);
  }
  return Button(value.toInt());
}

QString titleOrDefault(const QString& title)
{
  return title.isEmpty() ? QGuiApplication::applicationDisplayName() : title;
}

Button runBox(const BoxSetup& setup, bool* checked)
{
  using platform::seams::DialogScript;
  const QString title = titleOrDefault(setup.title);
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record =
        qvexext::detail::makeRecord(QStringLiteral("messagebox"), setup.parent, title, setup.texts);
    record.buttons = int(setup.buttons.toInt());
    record.defaultButton = int(setup.defaultButton);
    record.helpKey = setup.helpKey;
    record.checkBoxText = setup.checkBoxText;
    record.extra = setup.extra;
    record.extra.insert(QStringLiteral("icon"), int(setup.icon));
    if (!setup.labels.isEmpty()) {
      QVariantMap labels;
      for (auto it = setup.labels.cbegin(); it != setup.labels.cend(); ++it)
        labels.insert(QString::number(int(it.key())), it.value());
      record.extra.insert(QStringLiteral("labels"), labels);
    }
    platform::seams::DialogAnswer answer = DialogScript::take(record, int(negativeButton(setup)));
    // A box has no dialog object: the callback runs while the box would be
    // up, so a test can look at the program's state during the question.
    if (answer.callback) {
      const QVariant value = answer.callback(nullptr);
      if (value.isValid())
        answer.value = value;
    }
    if (checked)
      *checked = answer.checked;
    return toButton(answer.value, setup);
  }

  std::unique_ptr<QMessageBox> shown(
      createPlainMessageBox(setup.parent, setup.icon, title, setup.text, setup.informative, setup.buttons));
  QMessageBox& box = *shown;
  if (!setup.detail.isEmpty())
    box.setDetailedText(setup.detail);
  if (setup.defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(setup.defaultButton);
  for (auto it = setup.labels.cbegin(); it != setup.labels.cend(); ++it)
    if (QAbstractButton* b = box.button(it.key()))
      b->setText(it.value());
  QCheckBox* check = nullptr;
  if (!setup.checkBoxText.isEmpty()) {
    check = new QCheckBox(setup.checkBoxText, &box);
    if (checked)
      check->setChecked(*checked);
    box.setCheckBox(check);
  }
  const int result = box.exec();
  if (checked)
    *checked = check && check->isChecked();
  Button chosen = box.standardButton(box.clickedButton());
  if (chosen == QMessageBox::NoButton)
    chosen = result >= 0 && result != QMessageBox::NoButton ? Button(result) : negativeButton(setup);
  return chosen;
}

} // namespace

void QVEXMessageBox::showError(QWidget* parent, const QString& text, const QString& informative,
                               const QString& title, const QString& detail, const QString& extra)
{
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = QMessageBox::Critical;
  setup.title = title;
  setup.text = text;
  setup.informative = informative;
  setup.detail = extra.isEmpty() ? detail : detail + QLatin1Char('\n') + extra;
  setup.texts = {text, informative, detail, extra};
  setup.buttons = QMessageBox::Ok;
  setup.defaultButton = QMessageBox::Ok;
  runBox(setup, nullptr);
}

void QVEXMessageBox::showInformation(QWidget* parent, const QString& text, const QString& informative,
                                     const QString& title)
{
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = QMessageBox::Information;
  setup.title = title;
  setup.text = text;
  setup.informative = informative;
  setup.texts = {text, informative};
  setup.buttons = QMessageBox::Ok;
  setup.defaultButton = QMessageBox::Ok;
  runBox(setup, nullptr);
}

bool QVEXMessageBox::showQuestion(QWidget* parent, const QString& text, const QString& informative,
                                  const QString& title, const QString& acceptText)
{
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = QMessageBox::Question;
  setup.title = title;
  setup.text = text;
  setup.informative = informative;
  setup.texts = {text, informative, acceptText};
  setup.buttons = QMessageBox::Yes | QMessageBox::No;
  setup.defaultButton = QMessageBox::Yes;
  if (!acceptText.isEmpty())
    setup.labels.insert(QMessageBox::Yes, acceptText);
  return runBox(setup, nullptr) == QMessageBox::Yes;
}

bool QVEXMessageBox::showOkCancel(QWidget* parent, const QString& text, const QString& informative,
                                  const QString& title)
{
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = QMessageBox::Question;
  setup.title = title;
  setup.text = text;
  setup.informative = informative;
  setup.texts = {text, informative};
  setup.buttons = QMessageBox::Ok | QMessageBox::Cancel;
  setup.defaultButton = QMessageBox::Ok;
  return runBox(setup, nullptr) == QMessageBox::Ok;
}

bool QVEXMessageBox::showWarning(QWidget* parent, const QString& text, const QString& informative,
                                 const QString& helpKey, const QString& title, const QString& extra,
                                 bool flag1, bool flag2, const QString& question)
{
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = QMessageBox::Warning;
  setup.title = title;
  setup.text = text;
  setup.informative = question.isEmpty() ? informative : informative + QLatin1Char('\n') + question;
  setup.detail = extra;
  setup.texts = {text, informative, extra, question};
  setup.helpKey = helpKey;
  setup.buttons =
      question.isEmpty() ? (QMessageBox::Ok | QMessageBox::Cancel) : (QMessageBox::Yes | QMessageBox::No);
  setup.defaultButton = question.isEmpty() ? QMessageBox::Ok : QMessageBox::Yes;
  setup.extra = {{QStringLiteral("flag1"), flag1}, {QStringLiteral("flag2"), flag2}};
  const Button b = runBox(setup, nullptr);
  return b == QMessageBox::Ok || b == QMessageBox::Yes;
}

bool QVEXMessageBox::showWarning(QWidget* parent, const QString& text, const QString& informative,
                                 const QString& detail, const QString& title, bool flag1, bool flag2,
                                 const QString& question)
{
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = QMessageBox::Warning;
  setup.title = title;
  setup.text = text;
  setup.informative = question.isEmpty() ? informative : informative + QLatin1Char('\n') + question;
  setup.detail = detail;
  setup.texts = {text, informative, detail, question};
  setup.buttons =
      question.isEmpty() ? (QMessageBox::Ok | QMessageBox::Cancel) : (QMessageBox::Yes | QMessageBox::No);
  setup.defaultButton = question.isEmpty() ? QMessageBox::Ok : QMessageBox::Yes;
  setup.extra = {{QStringLiteral("flag1"), flag1}, {QStringLiteral("flag2"), flag2}};
  const Button b = runBox(setup, nullptr);
  return b == QMessageBox::Ok || b == QMessageBox::Yes;
}

QMessageBox::StandardButton QVEXMessageBox::showYesNoCancelQuestion(QWidget* parent, const QString& text,
                                                                    const QString& informative,
                                                                    const QString& title,
                                                                    const QVEXButtonLabels& buttonTexts)
{
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = QMessageBox::Question;
  setup.title = title;
  setup.text = text;
  setup.informative = informative;
  setup.texts = {text, informative};
  setup.buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  setup.defaultButton = QMessageBox::Yes;
  setup.labels = buttonTexts;
  return runBox(setup, nullptr);
}

QMessageBox::StandardButton QVEXMessageBox::showMessageBox(QWidget* parent, QMessageBox::Icon icon,
                                                           const QString& title, const QString& text,
                                                           const QString& informative, const QString& detail,
                                                           QMessageBox::StandardButtons buttons,
                                                           QMessageBox::StandardButton defaultButton,
                                                           int option, bool& checked)
{
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = icon;
  setup.title = title;
  setup.text = text;
  setup.informative = informative;
  setup.detail = detail;
  setup.texts = {text, informative, detail};
  setup.buttons = buttons;
  setup.defaultButton = defaultButton;
  setup.extra = {{QStringLiteral("option"), option}};
  return runBox(setup, &checked);
}

QMessageBox::StandardButton QVEXMessageBox::showMessageBox(
    QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    const QString& informative, const QString& detail, const QString& checkBoxText, const QString& helpKey,
    const QString& skipId, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
    int option, bool* checked, const QVEXButtonLabels& labels, bool flag1, bool flag2)
{
  if (!skipId.isEmpty()) {
    const auto skipped = skippedDialogs();
    const auto it = skipped.constFind(skipId);
    if (it != skipped.constEnd()) {
      // Answered before with "do not ask again": no box, the stored answer.
      platform::seams::DialogRecord record;
      record.kind = QStringLiteral("skipped");
      record.parentObjectName = parent ? parent->objectName() : QString();
      record.title = title;
      record.texts = {text, informative, detail};
      record.defaultButton = int(it.value());
      record.extra.insert(QStringLiteral("skipId"), skipId);
      platform::seams::DialogScript::note(record);
      if (checked)
        *checked = true;
      return it.value();
    }
  }
  BoxSetup setup;
  setup.parent = parent;
  setup.icon = icon;
  setup.title = title;
  setup.text = text;
  setup.informative = informative;
  setup.detail = detail;
  setup.texts = {text, informative, detail};
  setup.buttons = buttons;
  setup.defaultButton = defaultButton;
  setup.helpKey = helpKey;
  setup.checkBoxText = checkBoxText;
  setup.labels = labels;
  setup.extra = {{QStringLiteral("option"), option},
                 {QStringLiteral("skipId"), skipId},
                 {QStringLiteral("flag1"), flag1},
                 {QStringLiteral("flag2"), flag2}};
  bool ticked = checked ? *checked : false;
  const Button chosen = runBox(setup, &ticked);
  if (checked)
    *checked = ticked;
  if (ticked && !skipId.isEmpty())
    rememberSkippedDialog(skipId, chosen);
  return chosen;
}

QMessageBox::StandardButton QVEXMessageBox::showMessageBox(
    QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    const QString& informative, const QString& detail, const QString& checkBoxText, const QString& helpKey,
    const QString& skipId, QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton,
    int option, bool& checked, const QVEXButtonLabels& labels, bool flag1, bool flag2)
{
  return showMessageBox(parent, icon, title, text, informative, detail, checkBoxText, helpKey, skipId,
                        buttons, defaultButton, option, &checked, labels, flag1, flag2);
}

QHash<QString, QMessageBox::StandardButton> QVEXMessageBox::skippedDialogs()
{
  QHash<QString, QMessageBox::StandardButton> result;
  const QStringList entries = ui::core::SettingsManager::instance()
                                  ->value(ui::core::kValue, kSkipSettingKey, QStringList())
                                  .toStringList();
  for (const QString& entry : entries) {
    const int eq = entry.lastIndexOf(QLatin1Char('='));
    if (eq <= 0)
      continue;
    bool ok = false;
    const int button = entry.mid(eq + 1).toInt(&ok);
    if (ok)
      result.insert(entry.left(eq), Button(button));
  }
  return result;
}

void QVEXMessageBox::rememberSkippedDialog(const QString& skipId, QMessageBox::StandardButton button)
{
  auto* settings = ui::core::SettingsManager::instance();
  QStringList entries = settings->value(ui::core::kValue, kSkipSettingKey, QStringList()).toStringList();
  const QString prefix = skipId + QLatin1Char('=');
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [&](const QString& e) { return e.startsWith(prefix); }),
      entries.end());
  entries << prefix + QString::number(int(button));
  settings->setValue(ui::core::kValue, kSkipSettingKey, entries);
}

void QVEXMessageBox::forgetSkippedDialog(const QString& skipId)
{
  auto* settings = ui::core::SettingsManager::instance();
  QStringList entries = settings->value(ui::core::kValue, kSkipSettingKey, QStringList()).toStringList();
  const QString prefix = skipId + QLatin1Char('=');
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [&](const QString& e) { return e.startsWith(prefix); }),
      entries.end());
  settings->setValue(ui::core::kValue, kSkipSettingKey, entries);
}

void QVEXMessageBox::clearSkippedDialogs()
{
  ui::core::SettingsManager::instance()->unsetValue(kSkipSettingKey, ui::core::kValue);
}
