#pragma once
// The results of a transformer upgrade: the transformers that were
// upgraded, a warning naming the types that could not be, and the choice
// to export the upgrade report.

#include "transformerupgradeitem.h"

#include "qvexext/qvexdialog.h"

#include <vector>

class QStandardItemModel;
class QVEXCheckBox;

namespace detail {

class PostUpgradeDialog : public QVEXDialog
{
  Q_OBJECT
public:
  explicit PostUpgradeDialog(const std::vector<TransformerUpgradeItem>& items);
  ~PostUpgradeDialog() override;

  bool exportRequested() const;
  QStandardItemModel* model() const { return m_model; }

private:
  std::vector<TransformerUpgradeItem> m_items;
  QStandardItemModel* m_model = nullptr;
  QVEXCheckBox* m_export = nullptr;
};

} // namespace detail
