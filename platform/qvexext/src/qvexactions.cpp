// The action bases of the family.

#include "qvexext/qvexabstracttoggledaction.h"
#include "qvexext/qvexabstracttriggeredaction.h"
#include "qvexext/qvexaction.h"
#include "qvexext/qvexcommandbasedaction.h"
#include "qvexext/qvexwidgetaction.h"
#include "qvexres/qvexresourcemanager.h"

#include <QSignalBlocker>
#include <QWidget>

QVEXAction::QVEXAction(const QString& id, QObject* parent) : QAction(parent) { setObjectName(id); }

QVEXAction::QVEXAction(const QString& text, const QString& id, QObject* parent) : QAction(text, parent)
{
  setObjectName(id);
}

QVEXAction::QVEXAction(qvexres::Icon iconKey, const QString& text, const QString& id, QObject* parent)
    : QAction(text, parent), iconKey_(iconKey)
{
  setObjectName(id);
  refreshIcon();
}

QVEXAction::QVEXAction(const QString& themeIconName, qvexres::Icon iconKey, const QString& text,
                       const QString& id, QObject* parent)
    : QAction(text, parent), iconKey_(iconKey), themeIconName_(themeIconName)
{
  setObjectName(id);
  refreshIcon();
}

QString QVEXAction::plainText() const
{
  QString t = text();
  // "&&" is a literal ampersand; a single "&" marks the mnemonic.
  t.replace(QLatin1String("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  if (t.endsWith(QLatin1String("...")))
    t.chop(3);
  else if (t.endsWith(QChar(0x2026)))
    t.chop(1);
  return t;
}

void QVEXAction::setHidden(bool hidden) { setVisible(!hidden); }

void QVEXAction::updateState() {}

void QVEXAction::setCheckedSilently(bool checked)
{
  const QSignalBlocker blocker(this);
  setChecked(checked);
}

void QVEXAction::addShortcutToTooltip()
{
  const QKeySequence key = shortcut();
  if (key.isEmpty())
    return;
  const QString keyText = key.toString(QKeySequence::NativeText);
  QString tip = toolTip();
  if (tip.contains(keyText))
    return;
  setToolTip(tip + QStringLiteral(" (") + keyText + QLatin1Char(')'));
}

void QVEXAction::setToolTipAndStatusTip(const QString& tip)
{
  setToolTip(tip);
  setStatusTip(tip);
}

void QVEXAction::refreshIcon()
{
  if (!iconKey_)
    return;
  if (!themeIconName_.isEmpty())
    setIcon(QVEXResourceManager::getThemeIcon(themeIconName_, *iconKey_));
  else
    setIcon(QVEXResourceManager::getResourceIcon(*iconKey_));
}

void QVEXAction::setIconKey(qvexres::Icon iconKey)
{
  iconKey_ = iconKey;
  refreshIcon();
}

// Triggered actions.

QVEXAbstractTriggeredAction::QVEXAbstractTriggeredAction(const QString& id, QObject* parent)
    : QVEXAction(id, parent)
{
  connectTrigger();
}

QVEXAbstractTriggeredAction::QVEXAbstractTriggeredAction(const QString& text, const QString& id,
                                                         QObject* parent)
    : QVEXAction(text, id, parent)
{
  connectTrigger();
}

QVEXAbstractTriggeredAction::QVEXAbstractTriggeredAction(qvexres::Icon iconKey, const QString& text,
                                                         const QString& id, QObject* parent)
    : QVEXAction(iconKey, text, id, parent)
{
  connectTrigger();
}

QVEXAbstractTriggeredAction::QVEXAbstractTriggeredAction(const QString& themeIconName, qvexres::Icon iconKey,
                                                         const QString& text, const QString& id,
                                                         QObject* parent)
    : QVEXAction(themeIconName, iconKey, text, id, parent)
{
  connectTrigger();
}

void QVEXAbstractTriggeredAction::connectTrigger()
{
  // Dispatched through the virtual slot, so the subclass's onTriggered runs.
  connect(this, &QAction::triggered, this, [this] { onTriggered(); });
}

QWidget* QVEXAbstractTriggeredAction::ownerWidget() const
{
  for (QObject* o = parent(); o; o = o->parent())
    if (o->isWidgetType())
      return static_cast<QWidget*>(o);
  return nullptr;
}

void QVEXAbstractTriggeredAction::updateState() { QVEXAction::updateState(); }

// Toggled actions.

QVEXAbstractToggledAction::QVEXAbstractToggledAction(const QString& id, QObject* parent)
    : QVEXAction(id, parent)
{
  connectToggle();
}

QVEXAbstractToggledAction::QVEXAbstractToggledAction(const QString& text, const QString& id, QObject* parent)
    : QVEXAction(text, id, parent)
{
  connectToggle();
}

QVEXAbstractToggledAction::QVEXAbstractToggledAction(qvexres::Icon iconKey, const QString& text,
                                                     const QString& id, QObject* parent)
    : QVEXAction(iconKey, text, id, parent)
{
  connectToggle();
}

QVEXAbstractToggledAction::QVEXAbstractToggledAction(const QString& themeIconName, qvexres::Icon iconKey,
                                                     const QString& text, const QString& id, QObject* parent)
    : QVEXAction(themeIconName, iconKey, text, id, parent)
{
  connectToggle();
}

void QVEXAbstractToggledAction::connectToggle()
{
  setCheckable(true);
  connect(this, &QAction::toggled, this, [this](bool checked) { onToggled(checked); });
}

void QVEXAbstractToggledAction::updateState() { QVEXAction::updateState(); }

// Widget actions.

QVEXWidgetAction::QVEXWidgetAction(QObject* parent) : QWidgetAction(parent) {}

QVEXWidgetAction::QVEXWidgetAction(const QString& id, QObject* parent) : QWidgetAction(parent)
{
  setObjectName(id);
}

QWidget* QVEXWidgetAction::createWidget(QWidget* parent) { return QWidgetAction::createWidget(parent); }

void QVEXWidgetAction::deleteWidget(QWidget* widget) { QWidgetAction::deleteWidget(widget); }

// Command-based actions.

QVEXCommandBasedAction::QVEXCommandBasedAction(QObject* parent) : QAction(parent)
{
  connect(this, &QAction::triggered, this, &QVEXCommandBasedAction::onTriggered);
}

void QVEXCommandBasedAction::onTriggered()
{
  if (query())
    execute();
}
