/*
 * Offers a menu to save a receiver's current values as the user's defaults and to go back to those
 * or to the built-in ones. The receiver supplies and applies the values and may keep the saved set
 * itself; otherwise the set is stored as JSON text in the settings under the receiver's key. The
 * receiver is used through a plain pointer and has to outlive the button's use of it.
 */
#include "qvexext/qvexdefaultsbutton.h"

#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QSet>

namespace {

QString settingsKey(const QString& key) { return QStringLiteral("Defaults/") + key; }

} // namespace

QVEXDefaultsButton::QVEXDefaultsButton(QVEXIDefaultsReceiver* receiver, QWidget* parent)
    : QToolButton(parent), m_receiver(receiver)
{
  setObjectName(QStringLiteral("DefaultsButton"));
  setText(tr("Defaults"));
  setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(this);
  m_save = menu->addAction(tr("Save as My Defaults"));
  m_save->setObjectName(QStringLiteral("SaveDefaults"));
  m_resetToSaved = menu->addAction(tr("Reset to My Defaults"));
  m_resetToSaved->setObjectName(QStringLiteral("ResetToMyDefaults"));
  m_resetToBuiltIn = menu->addAction(tr("Reset to System Defaults"));
  m_resetToBuiltIn->setObjectName(QStringLiteral("ResetToSystemDefaults"));
  setMenu(menu);
  connect(m_save, &QAction::triggered, this, &QVEXDefaultsButton::save);
  connect(m_resetToSaved, &QAction::triggered, this, [this] {
    // Read again at each click, so the latest saved set is applied; an empty one changes nothing.
    if (const QHash<QString, QString> saved = savedDefaults(); !saved.isEmpty())
      m_receiver->setDefaults(saved);
  });
  connect(m_resetToBuiltIn, &QAction::triggered, this, [this] { m_receiver->setDefaults(m_builtIn); });
  connect(menu, &QMenu::aboutToShow, this, &QVEXDefaultsButton::updateActions);
  updateActions();
}

QHash<QString, QString> QVEXDefaultsButton::savedDefaults() const
{
  // A set from the receiver wins, even an empty one; the settings are consulted only when it
  // returns no set at all.
  if (const std::optional<QHash<QString, QString>> own = m_receiver->storedDefaults())
    return *own;
  const QString key = settingsKey(m_receiver->defaultsKey());
  const QString text =
      ui::core::SettingsManager::instance()->getSettingString(ui::core::kUntracked, key, QString());
  if (text.isEmpty())
    return {};
  QJsonParseError error;
  const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
  QHash<QString, QString> defaults;
  bool damaged = error.error != QJsonParseError::NoError || !document.isObject();
  if (!damaged) {
    const QJsonObject object = document.object();
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
      // One value that is not a string spoils the whole set: {"a":"1","b":2} gives no defaults,
      // not just "a". This avoids applying half a set.
      if (!it.value().isString()) {
        damaged = true;
        break;
      }
      defaults.insert(it.key(), it.value().toString());
    }
  }
  if (damaged) {
    // One line per damaged text, however often it is read again.
    static QSet<QString> reported;
    // The text is part of the entry, so different damage under the same key is reported again.
    if (!reported.contains(key + QLatin1Char('\n') + text)) {
      reported.insert(key + QLatin1Char('\n') + text);
      qWarning(
          "Remembered defaults \"%s\" in the settings are damaged; the built-in defaults are used instead.",
          qPrintable(m_receiver->defaultsKey()));
    }
    return {};
  }
  return defaults;
}

void QVEXDefaultsButton::setToPrimaryDefaultSet()
{
  const QHash<QString, QString> saved = savedDefaults();
  // An empty saved set counts as none, so the built-in values apply.
  m_receiver->setDefaults(saved.isEmpty() ? m_builtIn : saved);
}

void QVEXDefaultsButton::save()
{
  QJsonObject object;
  const QHash<QString, QString> defaults = m_receiver->getDefaults();
  // True means the receiver has stored the set itself, and the settings are left alone.
  if (m_receiver->storeDefaults(defaults)) {
    updateActions();
    return;
  }
  for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
    object.insert(it.key(), it.value());
  ui::core::SettingsManager::instance()->setValue(
      ui::core::kUntracked, settingsKey(m_receiver->defaultsKey()),
      QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
  updateActions();
}

// Called after saving and whenever the menu opens, so a set stored elsewhere meanwhile is noticed.
void QVEXDefaultsButton::updateActions() { m_resetToSaved->setEnabled(hasSavedDefaults()); }
