#pragma once
// The start page: a column of action buttons and the recent files of a
// recent-file manager. Choosing a recent file emits its 1-based position.

#include <QPointer>
#include <QWidget>
#include <functional>

class QIcon;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;
class QVEXRecentFileManager;

class QVEXStartPage : public QWidget
{
  Q_OBJECT
public:
  static const QString kImageUrlPrefix; // "data:image/png;base64,"

  QVEXStartPage(QVEXRecentFileManager* recentFiles, QWidget* parent = nullptr);

  QPushButton* addActionButton(const QString& label, const QIcon& icon, std::function<void()> callback);
  void addActionButtonSeparator();

  // Rebuilds the recent list from the manager.
  void load();

  QListWidget* recentFileList() const { return recentList_; }
  QList<QPushButton*> actionButtons() const { return buttons_; }

signals:
  void recentFileSelected(int index);
  void showHelpContent();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void select(QListWidgetItem* item);

  QPointer<QVEXRecentFileManager> recentFiles_;
  QVBoxLayout* buttonColumn_;
  QListWidget* recentList_;
  QLabel* emptyLabel_;
  QList<QPushButton*> buttons_;
};
