#pragma once
// Knows the actions that may sit on a tool bar, by category and identifier
// (the action's object name), and fills the tool bar from a layout: a list
// of identifiers in order where "" stands for a separator. Identifiers it
// does not know are skipped. Popup menus of tool buttons are given as
// identifier lists too ("" a separator, "Title|id" an entry of submenu
// "Title").

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAction;
class QMenu;
#include "qvexext/qvextoolbar.h"

class QVEXToolBarManager : public QObject
{
  Q_OBJECT
public:
  static const QChar kToolbarMenuSeparatorChar; // '|'

  explicit QVEXToolBarManager(QObject* parent = nullptr);
  ~QVEXToolBarManager() override;

  // The layout restoreLayout applies when nothing is saved; the base has
  // none (the tool bar is then left as it is).
  virtual QStringList defaultToolBarLayout() const;

  void setToolBar(QVEXToolBar* toolBar);
  QVEXToolBar* toolBar() const { return toolBar_; }

  // Registers the action under the category, at the position within it
  // (-1 appends). The first action registered for an identifier is the one
  // the layouts use.
  void addAction(const QString& category, QAction* action, int position = -1);
  void addPopupMenu(const QString& id, const QStringList& ids);

  QStringList toolBarLayout() const;
  // Leading, trailing and doubled separators (also those left by skipped
  // identifiers) are dropped.
  void setToolBarLayout(const QStringList& layout);

  // The layout as a list of texts under the key (settings scope 1).
  void saveLayout(const QString& key);
  // Applies the layout saved under the key, or else the default layout when
  // there is one; true when a saved layout was found.
  bool restoreLayout(const QString& key);

  QStringList categories() const;
  QList<QAction*> actions(const QString& category) const;
  QAction* action(const QString& id) const;
  // The popup menu built for a tool button, null when none.
  QMenu* popupMenu(const QString& id) const;

signals:
  void toolBarLayoutChanged();

private:
  QAction* findAction(const QString& id) const;
  void buildPopupMenu(const QString& id);
  void buildPopupMenus();

  QPointer<QVEXToolBar> toolBar_;
  QStringList categories_;
  QMap<QString, QList<QPointer<QAction>>> byCategory_;
  QMap<QString, QPointer<QAction>> byId_;
  QMap<QString, QStringList> popupIds_;
  QMap<QString, QPointer<QMenu>> popupMenus_;
};
