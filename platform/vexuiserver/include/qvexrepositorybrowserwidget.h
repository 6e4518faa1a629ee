#pragma once
// Chooses one item of one server repository: the repositories in a list,
// the items of the chosen one below it.

#include <QWidget>

class QComboBox;
class QListWidget;

class QVEXRepositoryBrowserWidget : public QWidget
{
  Q_OBJECT
public:
  explicit QVEXRepositoryBrowserWidget(int itemType, QWidget* parent = nullptr);

  void init();
  void setRepositories(const QStringList& repositories);
  // Selects the item of that name in the current repository ("" clears).
  void setCurrentItem(const QString& name);
  QString currentRepository() const;
  QString selectedItemName() const;

private:
  void showItems();

  int itemType_;
  QComboBox* repositories_;
  QListWidget* items_;
};

// The browser as the program sets it up for plain repository items.
using QVEXBasicRepoBrowserWidget = QVEXRepositoryBrowserWidget;
