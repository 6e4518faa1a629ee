#pragma once
// The modal "Create Workspace from Template" dialog: the template sources
// on the left (the recent templates, after the entries that start a blank
// or generated workspace, and the online exchange's categories), the
// templates of the chosen source as a list on the right with their details
// below, a filter over the templates' properties, and the last choice
// selected again in the next dialog. The dialog only chooses.

#include "qvexext/qvexdialog.h"
#include "vex/brelk_rest_api/templateinfo.h"

#include <QLabel>
#include <QModelIndex>

class DovTemplateBrowserFilterProxyModel;
class DovTemplateBrowserTreeModel;
class QLineEdit;
class QListView;
class QMovie;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QStandardItemModel;
class QTextEdit;
class QTimer;
class QTreeView;
class QVEXDocumentPropertiesTabWidget;
class QVEXPushButton;

namespace ui::ext {
class SearchBar;
}
namespace vex::brelk_rest_api {
class TemplateLists;
}

// A label that reports left clicks.
class QVEXLabelButton : public QLabel
{
  Q_OBJECT
public:
  explicit QVEXLabelButton(QWidget* parent = nullptr) : QLabel(parent) {}
signals:
  void clicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

// The reload button on the exchange's row: the refresh image, or the busy
// animation while a fetch runs.
class DovTemplateOverlayReloadButton : public QWidget
{
  Q_OBJECT
public:
  DovTemplateOverlayReloadButton(const QString& imagePath, const QString& moviePath, QWidget* parent);
  QVEXLabelButton* label() const { return m_label; }
  bool isBusy() const { return m_busy; }

signals:
  void buttonClicked();

public slots:
  void setPixmap();
  void setMovie();
  void setToolTip(const QString& text);

private:
  QPixmap m_pixmap;
  QVEXLabelButton* m_label;
  QMovie* m_movie;
  bool m_busy = false;
};

class DovTemplateBrowser : public QVEXDialog
{
  Q_OBJECT
public:
  explicit DovTemplateBrowser(QWidget* parent);
  ~DovTemplateBrowser() override;

  // Remembers the selection for the next dialog and returns the record of
  // the list's current row (the empty record when there is none).
  vex::brelk_rest_api::TemplateInfo selectedTemplate();
  // True once after the exchange's templates were reloaded.
  bool takeRemoteItemsReloaded();

  // Makes the first list row whose record has this kind and path current,
  // searching every source and category; false when none.
  bool selectTemplate(int kind, const QString& path);

  QTreeView* treeView() const { return m_tree; }
  QListView* listView() const { return m_list; }
  QLineEdit* filterField() const;
  QPushButton* chooseButton() const;
  DovTemplateOverlayReloadButton* reloadButton() const { return m_reload; }
  QStackedWidget* detailsStack() const { return m_details; }
  QTextEdit* descriptionView() const { return m_description; }
  QVEXDocumentPropertiesTabWidget* propertiesView() const { return m_properties; }
  DovTemplateBrowserFilterProxyModel* filterProxy() const { return m_proxy; }

  // The last choice, kept for the whole process.
  static void forgetLastSelection();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void loadSettings() override;
  void saveSettings() override;

private slots:
  void setupTreeViewData();
  void restoreTreeSelection();
  void restoreListSelection();
  void updateTemplateListView(const QModelIndex& index);
  void setTemplateDetailView(const QModelIndex& index);
  void clearListView();
  void reloadRemoteItems();
  void applyFilter();
  void updateSearchIndex();
  void updateChooseButton();

private:
  void rememberSelection();
  void restoreLayoutSettings();
  void saveLayoutSettings();
  void fillList(const QModelIndex& proxyIndex);

  vex::brelk_rest_api::TemplateLists* m_catalogue = nullptr;
  DovTemplateBrowserTreeModel* m_treeModel = nullptr;
  DovTemplateBrowserFilterProxyModel* m_proxy = nullptr;
  QTreeView* m_tree = nullptr;
  QStandardItemModel* m_listModel = nullptr;
  QListView* m_list = nullptr;
  QTextEdit* m_description = nullptr;
  QVEXDocumentPropertiesTabWidget* m_properties = nullptr;
  QStackedWidget* m_details = nullptr;
  QSplitter* m_vertical = nullptr;
  QSplitter* m_horizontal = nullptr;
  ui::ext::SearchBar* m_searchBar = nullptr;
  QTimer* m_filterTimer = nullptr;
  DovTemplateOverlayReloadButton* m_reload = nullptr;
  QVEXPushButton* m_choose = nullptr;
  int m_recentLimit = 10;
  bool m_focusListOnNextFill = true;
  bool m_remoteItemsReloaded = false;
};
