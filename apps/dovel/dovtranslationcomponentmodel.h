#pragma once
// The item model over the quick-add catalogue tree, and the popularity
// ranks it gives the items after each rebuild.

#include "dovtranslationcomponentitem.h"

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

  // name -> rank (1 the most chosen) per kind; filled from the usage
  // counts by rebuild().
  QHash<QString, int> transformerRanks, readerRanks, writerRanks;

private:
  std::unique_ptr<DovTranslationComponentItem> m_root;
};

// Gives each installed leaf the rank its kind's table holds for its name
// and sets the per-kind maxima the items fall back to.
void applyTranslationComponentRanks(DovTranslationComponentModel* model);

// The usage counts behind the popularity order: how often each component
// was added through quick add, kept in the settings.
namespace dovquickaddranks {
// Loads the three tables (ranks by descending count, ties by name).
void load(QHash<QString, int>& transformers, QHash<QString, int>& readers, QHash<QString, int>& writers);
// One more use of the component of that kind bit (0x100, 0x200, 0x400).
void raise(int kindBit, const QString& name);
} // namespace dovquickaddranks
