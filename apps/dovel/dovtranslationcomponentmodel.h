#pragma once
// The item model over the quick-add catalogue tree, and the popularity
// ranks it gives the items after each rebuild.

#include "dovtranslationcomponentitem.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSqlDatabase>

#include <memory>

class DovTranslationComponentModel : public QAbstractItemModel
{
  Q_OBJECT
public:
  enum Roles
  {
    SearchTextRole = 258,
    NameRole = 259,
    TypeFlagsRole = 260,
    AliasesRole = 262
  };

  explicit DovTranslationComponentModel(QObject* parent = nullptr);
  ~DovTranslationComponentModel() override;

  QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex& index) const override;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  DovTranslationComponentItem* itemFromIndex(const QModelIndex& index) const;
  DovTranslationComponentItem* root() const { return m_root.get(); }

  // Builds the catalogue anew from what the program has loaded.
  void rebuild();

  // Writes the ranks of the popularity database into the items; the
  // database is read at the model's first call only.
  void assignRanks();
  // The chosen component moves up: its rank shrinks, in the held table and,
  // when the database could be read, in the database as well.
  void raiseRank(DovTranslationComponentItem* item);

  // name -> rank (smaller sorts first) per kind, as read from the database.
  QHash<QString, int> transformerRanks, readerRanks, writerRanks;
  QSqlDatabase rankDatabase;
  bool ranksLoaded = false;
  // Whether the database could be read (and so may be written).
  bool ranksUsable = false;

private:
  QHash<QString, int>* rankTableOf(int typeFlags);
  void assignNameOrder();

  std::unique_ptr<DovTranslationComponentItem> m_root;
};
