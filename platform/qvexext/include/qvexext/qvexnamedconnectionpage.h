#pragma once
// An options page listing the named connections of one kind: 1 database
// connections, 30 web connections (web services, tokens, sign-ins). The
// connections are edited where they are made; the page shows what exists
// and renames a connection in place (F2 or a double click on its name).

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

class QVEXNamedConnectionPage : public QWidget
{
  Q_OBJECT
public:
  QVEXNamedConnectionPage(int kind, QWidget* parent = nullptr);

  int kind() const { return kind_; }
  QTreeWidget* list() const { return list_; }
  // Reads the connections again (a connection made or removed elsewhere).
  void reload();

private:
  void onItemChanged(QTreeWidgetItem* item, int column);

  int kind_ = 1;
  QTreeWidget* list_ = nullptr;
};
