/*
 * Base dialog that adds help, remembered settings and scripted answers to QDialog. Settings are
 * loaded once, before the first showing or scripted run, and saved in done(), through which
 * accepting and rejecting both pass. A scripted exec() records the call, lets a callback work on
 * the dialog and then closes it through done() as well. Help uses the first of the help contexts,
 * and the help button follows whether there is one.
 */
#include "qvexext/qvexdialog.h"

#include "qvexext/qvexhelpassistant.h"
#include "scripting.h"
#include "vexuicore/settingsmanager.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <memory>

QVEXDialog::QVEXDialog(const QVEXStringPairList& helpContexts, QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), helpContexts_(helpContexts)
{}

QVEXDialog::QVEXDialog(const QString& helpTopic, QWidget* parent) : QDialog(parent)
{
  if (!helpTopic.isEmpty())
    helpContexts_ = {{helpTopic, QString()}};
}

QVEXDialog::QVEXDialog(QWidget* parent) : QDialog(parent) {}

void QVEXDialog::ensureSettingsLoaded()
{
  if (settingsLoaded_)
    return;
  // Set before loading, so that a nested call during loadSettings() does not start a second load.
  settingsLoaded_ = true;
  loadSettings();
}

void QVEXDialog::showEvent(QShowEvent* event)
{
  ensureSettingsLoaded();
  QDialog::showEvent(event);
}

int QVEXDialog::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QDialog::exec();

  // No window is shown on this route, so showEvent() cannot be relied on to load the settings.
  ensureSettingsLoaded();
  platform::seams::DialogRecord record =
      qvexext::detail::makeRecord(QStringLiteral("dialog"), parentWidget(), windowTitle(),
                                  {QString::fromLatin1(metaObject()->className()), objectName()});
  record.helpKey = helpContexts_.isEmpty() ? QString() : helpContexts_.first().first;
  record.extra.insert(QStringLiteral("className"), QString::fromLatin1(metaObject()->className()));
  record.extra.insert(QStringLiteral("objectName"), objectName());
  // Runs after the common fields are filled, so it can add to them or change them.
  describeScriptedCall(record);
  const platform::seams::DialogAnswer answer = DialogScript::take(record, 0);

  // Clears what an earlier run left behind, so doneCalled_ tells whether this callback closed the
  // dialog.
  doneCalled_ = false;
  setResult(0);
  QVariant value = answer.value;
  if (answer.callback) {
    const QVariant fromCallback = answer.callback(this);
    // A valid return value decides even if the callback has already closed the dialog. Without
    // one, a closed dialog keeps its own result, and an open one gets the prepared answer.
    if (fromCallback.isValid())
      value = fromCallback;
    else if (doneCalled_)
      return result(); // the callback accepted or rejected the dialog itself
  }
  const int wanted = scriptedResultCode(value);
  // Closing through done() lets the dialog validate, save its settings and
  // emit accepted/rejected/finished as it would on screen.
  doneCalled_ = false;
  done(wanted);
  // A derived done() that refuses to close does not reach the base version, so the flag stays
  // false and the run returns 0.
  return doneCalled_ ? result() : 0;
}

void QVEXDialog::describeScriptedCall(platform::seams::DialogRecord& record) const { Q_UNUSED(record); }

int QVEXDialog::scriptedResultCode(const QVariant& answer)
{
  // True gives 1, the number 2 gives 2, and an invalid answer or text that is no number gives 0.
  return answer.typeId() == QMetaType::Bool ? (answer.toBool() ? 1 : 0) : answer.toInt();
}

void QVEXDialog::done(int result)
{
  doneCalled_ = true;
  // Settings are saved for a rejected dialog too.
  saveSettings();
  QDialog::done(result);
}

void QVEXDialog::keyPressEvent(QKeyEvent* event)
{
  if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
    showHelp();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void QVEXDialog::showHelp()
{
  if (!helpContexts_.isEmpty())
    QVEXHelpAssistant::instance()->showHelp(helpContexts_.first().first, false);
}

QPushButton* QVEXDialog::ensureButtonRow(QPushButton* button)
{
  // Into the dialog's button box when it has one, else at the bottom.
  if (auto* box = findChild<QDialogButtonBox*>()) {
    // findChild() searches all levels, so a button box inside a nested widget is used as well.
    // Without a box or a layout the button is left unplaced.
    box->addButton(button, QDialogButtonBox::HelpRole);
  } else if (layout()) {
    layout()->addWidget(button);
  }
  return button;
}

QPushButton* QVEXDialog::addHelpButton()
{
  // Repeated calls return the same button instead of adding another.
  if (helpButton_)
    return helpButton_;
  helpButton_ = new QPushButton(tr("&Help"), this);
  helpButton_->setObjectName(QStringLiteral("helpButton"));
  // Push buttons in a dialog are auto-default, and Enter could otherwise open the help instead of
  // confirming.
  helpButton_->setAutoDefault(false);
  helpButton_->setEnabled(!helpContexts_.isEmpty());
  connect(helpButton_, &QPushButton::clicked, this, &QVEXDialog::showHelp);
  return ensureButtonRow(helpButton_);
}

QPushButton* QVEXDialog::addShowChangesButton(const QString& text)
{
  auto* button = new QPushButton(text, this);
  button->setObjectName(QStringLiteral("showChangesButton"));
  button->setAutoDefault(false);
  return ensureButtonRow(button);
}

void QVEXDialog::setHelpContext(const QString& topic)
{
  setHelpContexts(topic.isEmpty() ? QVEXStringPairList() : QVEXStringPairList{{topic, QString()}});
}

void QVEXDialog::setHelpContexts(const QVEXStringPairList& contexts)
{
  helpContexts_ = contexts;
  if (helpButton_)
    helpButton_->setEnabled(!helpContexts_.isEmpty());
}

void QVEXDialog::setResizable(bool resizable)
{
  setSizeGripEnabled(resizable);
  // SetFixedSize ties the dialog to its size hint. Without a layout just the size grip changes, so
  // call this once the layout is in place.
  if (layout())
    layout()->setSizeConstraint(resizable ? QLayout::SetDefaultConstraint : QLayout::SetFixedSize);
}

void QVEXDialog::loadSizeSettings(const QString& key)
{
  // The settings object is owned here and freed on return.
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  // A missing entry gives an invalid size, and the dialog keeps the size it has.
  const QSize size = settings->value(QStringLiteral("Window States/") + key).toSize();
  // Limited to the present screen, as the size may have been saved on a larger one.
  if (size.isValid())
    resize(size.boundedTo(maximumVexDialogSize(pos())));
}

void QVEXDialog::saveSizeSettings(const QString& key)
{
  std::unique_ptr<QSettings> settings(ui::core::SettingsManager::instance()->getDovelSettings());
  settings->setValue(QStringLiteral("Window States/") + key, size());
}

QSize QVEXDialog::maximumVexDialogSize(const QPoint& globalPosition, bool flag)
{
  Q_UNUSED(flag);
  // A position outside every screen gives null, hence the fall back to the primary screen and then
  // to no practical limit.
  QScreen* screen = QGuiApplication::screenAt(globalPosition);
  if (!screen)
    screen = QGuiApplication::primaryScreen();
  if (!screen)
    return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Nine tenths of the area free of task bars: 1920 x 1040 allows 1728 x 936.
  return screen->availableGeometry().size() * 0.9;
}
