#pragma once
// Base action of the family. The identifier is the object name; an icon
// given by key can be reloaded after a theme change.

#include "qvexres/qvexres.h"

#include <QAction>
#include <optional>

class QVEXAction : public QAction
{
  Q_OBJECT
public:
  QVEXAction(const QString& id, QObject* parent);
  QVEXAction(const QString& text, const QString& id, QObject* parent);
  QVEXAction(qvexres::Icon iconKey, const QString& text, const QString& id, QObject* parent);
  QVEXAction(const QString& themeIconName, qvexres::Icon iconKey, const QString& text, const QString& id,
             QObject* parent);

  // The text without "&" and without a trailing "...".
  virtual QString plainText() const;
  virtual void setHidden(bool hidden);
  virtual void updateState();
  // Changes the check state without emitting toggled or triggered.
  void setCheckedSilently(bool checked);
  // Appends the shortcut, when there is one, to the tool tip.
  void addShortcutToTooltip();
  void setToolTipAndStatusTip(const QString& tip);
  virtual void refreshIcon();
  // Sets the icon by key (reloaded with the others after a theme change),
  // for actions whose icon depends on a kind given after construction.
  void setIconKey(qvexres::Icon iconKey);

  std::optional<qvexres::Icon> iconKey() const { return iconKey_; }
  QString themeIconName() const { return themeIconName_; }

private:
  std::optional<qvexres::Icon> iconKey_;
  QString themeIconName_;
};
