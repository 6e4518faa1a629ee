#pragma once
// Presents the gallery's item tree to a tree view: rows, icons, tool tips,
// fonts, the drag payload for the canvas ("Transformer Gallery Drag and Drop
// Item"), the per-folder refreshes and the hand-off of activations to the
// rows. Owns the tree and the gallery's search.

#include "qvextgitem.h"

#include <QAbstractItemModel>

class QVEXTgSearch;

class QVEXTgItemModel : public QAbstractItemModel
{
  Q_OBJECT
public:
  static const QString kMimeFormat;

  explicit QVEXTgItemModel(const QVEXTgItem::OptCatAddFunc& addToCategory, QObject* parent = nullptr);
  ~QVEXTgItemModel() override;

  Q_INVOKABLE QVEXTgItem* item(const QModelIndex& index) const;
  QModelIndex indexForItem(const QVEXTgItem* item) const;
  QList<QAction*> actions(const QModelIndex& index) const;
  QModelIndex searchFolderIndex() const;
  QVEXTgRootItem* rootItem() const { return m_root; }
  QVEXTgSearch* searchObject() const { return m_search; }

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QStringList mimeTypes() const override;
  QMimeData* mimeData(const QModelIndexList& indexes) const override;
  Qt::DropActions supportedDropActions() const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The tool tip of a row as the view shows it: Markdown turned into HTML,
  // cut after its eleventh line break.
  static QString shortenedToolTip(const QString& html);

signals:
  void searchUpdated();

public slots:
  void rebuild(const QVEXTgItem::OptCatAddFunc& addToCategory);
  void rebuild();
  void search(const QString& query);
  void onActionTriggered(const QModelIndex& index, QVEXTgItem::Action action);
  void onCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
  void rebuildEmbeddedFolder();
  void rebuildRecentFolder();
  void rebuildSearchFolder();
  void rebuildBrelkFolder();

private slots:
  void onSearchResultsAvailable();

private:
  void beginResetChildren(const QModelIndex& parent);
  void endResetChildren(const QModelIndex& parent);
  QVariant dataForItem(const QVEXTgItem* item, int role) const;

  QVEXTgRootItem* m_root = nullptr;
  QVEXTgSearch* m_search = nullptr;
};
