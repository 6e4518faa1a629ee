#pragma once
// The widget of the "Transformer Gallery" dock: the gallery tree, a search
// field with the history of earlier searches, and a button that reloads
// every transformer. Activation inserts, Delete deletes a custom transformer
// definition, the context menu offers a row's actions, F1 shows help. Writes
// the recent-transformer list the "Recent" folder shows.

#include <QModelIndex>
#include <QStringList>
#include <QWidget>

class QTreeView;
class QVEXComboBox;
class QVEXTgItemModel;
class QVEXToolButton;

class QVEXTransformerGallery : public QWidget
{
  Q_OBJECT
  Q_PROPERTY(bool refreshing READ isRefreshing)
public:
  explicit QVEXTransformerGallery(QWidget* parent = nullptr);

  QTreeView* treeView() const { return m_treeView; }
  QVEXTgItemModel* model() const { return m_model; }
  QVEXComboBox* searchCombo() const { return m_searchCombo; }
  QVEXToolButton* refreshButton() const { return m_refreshButton; }
  bool isRefreshing() const;

  static QStringList recentTransformerHistory();
  static QStringList searchHistory();
  static void addRecentTransformer(const QString& name);
  static void addSearchText(const QString& text);

public slots:
  void onTextChanged();
  void onRefreshClicked();
  void onItemClicked(const QModelIndex& i);
  void onContextMenuRequested(const QPoint& pos, const QPoint& globalPos);
  void onActivated(const QModelIndex& index);
  void onDeleteKeyPressed();
  void onTransformerDefinitionDeleted(const QString& name);
  void onTransformerUsed(const QString& name);
  void onTransformerReloadRequested();
  void onTransformersReloaded();
  void onReloadBrelkTransformers();
  void onSearchUpdated();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void showCurrentItemHelp();
  void recordSearchText();
  bool isCurrentCanvasLocked() const;
  // Undo and redo change the custom transformers without telling anyone;
  // the idle tick notices and refreshes the embedded folder.
  void checkEmbeddedTransformers();

  QTreeView* m_treeView = nullptr;
  QVEXTgItemModel* m_model = nullptr;
  QVEXComboBox* m_searchCombo = nullptr;
  QVEXToolButton* m_refreshButton = nullptr;
  bool m_searchActive = false;
  QStringList m_embeddedSeen;
};
