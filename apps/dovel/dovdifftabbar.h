#pragma once
// The tab bar of a side of a comparison: a custom transformer's tab in the
// colour of its change (added, deleted, modified), the main tab marked
// while the main documents differ.

#include "qvexext/qvextabbar.h"

#include <QHash>

namespace ui::wksp::diff {
class Workspace;
}

class DovDiffTabBar : public QVEXTabBar
{
  Q_OBJECT
public:
  explicit DovDiffTabBar(QWidget* parent = nullptr);
  void setComparison(const ui::wksp::diff::Workspace* comparison);

  std::optional<QColor> tabColour(int index) const override;
  std::optional<QColor> tabTextColour(int index) const override;

private:
  enum Kind
  {
    Added = 1,
    Deleted,
    Modified
  };
  // Each changed custom transformer's kind of change, by title.
  QHash<QString, int> m_kinds;
  bool m_mainDiffers = false;
};
