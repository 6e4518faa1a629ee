#pragma once
// The item model over the quick-add catalogue tree, and the popularity
// ranks it gives the items after each rebuild. The ranks file is read off
// the window's thread: quick add works by name order until the ranks come,
// and a read that does not come back in time is logged and forgotten.

#include "dovtranslationcomponentitem.h"
#include "dovtranslationcomponentranks.h"

#include <QAbstractItemModel>
#include <QHash>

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
    AliasesRole = 262,
    // 3 official, 2 verified, 1 community, 0 none (custom transformers,
    // groups): how far the publisher is trusted.
    TrustOrderRole = 317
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

  // Writes the held ranks into the items; the model's first call starts
  // the read of the popularity database.
  void assignRanks();
  // The chosen component moves up: its rank shrinks, in the held table and,
  // when the database could be read, in the database as well.
  void raiseRank(DovTranslationComponentItem* item);

  // How long a read of the ranks file may take before it is given up.
  static int ranksReadBound();
  static void setRanksReadBound(int milliseconds);

  // name -> rank (smaller sorts first) per kind, as read from the database.
  QHash<QString, int> transformerRanks, readerRanks, writerRanks;
  // Whether the read has ended: with the ranks, a problem or out of time.
  bool ranksLoaded = false;
  // Whether the database could be read (and so may be written).
  bool ranksUsable = false;

signals:
  // The read of the ranks has ended; the items carry what it gave.
  void ranksSettled();

private:
  void startRanksRead();
  void takeRanks(const TranslationComponentRanks& ranks);
  void giveUpRanks();
  QHash<QString, int>* rankTableOf(int typeFlags);
  void assignNameOrder();

  std::unique_ptr<DovTranslationComponentItem> m_root;
  bool m_ranksRequested = false;
};
