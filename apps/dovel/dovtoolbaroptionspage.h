#pragma once
// The "Toolbar" page of the options: the commands that may sit on the main
// tool bar, by category, and the tool bar's own list, which the user fills,
// orders and splits with separators. Applying shows the new arrangement
// and keeps it for the next start.

#include "qvexext/qvexoptionspage.h"

#include <QPointer>

class DovToolBarManager;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTreeWidget;

class DovToolBarOptionsPage : public QVEXOptionsPage
{
  Q_OBJECT
public:
  DovToolBarOptionsPage(DovToolBarManager* manager, QWidget* parent = nullptr);

  // Makes the page the options' "Toolbar" page for the main window's
  // tool bar.
  static void registerPage();

  void apply() override;

  // The arrangement as the page shows it ("" a separator).
  QStringList layout() const;

  QTreeWidget* availableTree() const { return m_available; }
  QListWidget* layoutList() const { return m_layout; }

private slots:
  void addChosen();
  void removeChosen();
  void addSeparator();
  void moveUp();
  void moveDown();
  void resetToDefault();
  void updateButtons();

private:
  void showLayout(const QStringList& layout);
  QListWidgetItem* makeItem(const QString& id) const;
  void moveCurrent(int by);

  QPointer<DovToolBarManager> m_manager;
  QTreeWidget* m_available = nullptr;
  QListWidget* m_layout = nullptr;
  QPushButton* m_add = nullptr;
  QPushButton* m_remove = nullptr;
  QPushButton* m_separator = nullptr;
  QPushButton* m_up = nullptr;
  QPushButton* m_down = nullptr;
  QPushButton* m_reset = nullptr;
};
