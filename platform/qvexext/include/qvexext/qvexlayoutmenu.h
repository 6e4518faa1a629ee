#pragma once
// The menu of the user's saved window layouts: one entry per layout that
// applies it, "Save Layout..." (asks for a name, scripted kind "text") and
// a "Remove Layout" submenu. Rebuilt each time it opens.

#include <QMenu>
#include <QPointer>
#include <QStringList>

class QVEXMainWindow;

class QVEXLayoutMenu : public QMenu
{
  Q_OBJECT
public:
  // kind 0: the application's layouts. The names are the layout groups.
  QVEXLayoutMenu(int kind, QVEXMainWindow* window, const QStringList& groups);
  QVEXLayoutMenu(int kind, QVEXMainWindow* window, const QString& group);

  int kind() const { return kind_; }
  // Rebuilds the entries (also done on every opening).
  void rebuild();
  // Asks for a name and saves the current arrangement under it in the first
  // group; false when cancelled or the name is empty.
  bool saveCurrentLayout();

private:
  int kind_;
  QPointer<QVEXMainWindow> window_;
  QStringList groups_;
};
