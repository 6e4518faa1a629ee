/*
 * Colours the tabs of a compared document pair by how each document differs. setComparison reduces
 * the comparison to a map from title to kind plus one flag for the main document. tabColour and
 * tabTextColour then look tabs up by their text, so a tab whose text differs from the noted title
 * gets no colour.
 */
#include "dovdifftabbar.h"

#include "dovdiffchanges.h"
#include "dovsubdoc.h"
#include "qvexext/qvexthemesettings.h"
#include "ui/wksp/diff/workspace.h"

DovDiffTabBar::DovDiffTabBar(QWidget* parent) : QVEXTabBar(false, parent)
{
  setElideMode(Qt::ElideRight);
  setFocusPolicy(Qt::NoFocus);
  setUsesScrollButtons(true);
  setExpanding(false);
}

// Keeps only titles and kinds, not the pointer; null clears the previous colours.
void DovDiffTabBar::setComparison(const ui::wksp::diff::Workspace* comparison)
{
  // Worked out once: the colours are asked for at every paint.
  m_kinds.clear();
  m_mainDiffers = false;
  if (comparison) {
    // A one-sided entry holds an empty stand-in for its missing side: the
    // title is the one of the side that has the custom transformer.
    auto note = [this](const std::vector<ui::wksp::diff::SubDocumentEntry>& entries, int kind) {
      for (const ui::wksp::diff::SubDocumentEntry& entry : entries) {
        const DovSubDoc* named = kind == Deleted ? entry.before : entry.after;
        if (named)
          m_kinds.insert(named->title(), kind);
      }
    };
    // A title noted twice keeps the last kind: deleted wins over added, added over modified.
    note(comparison->modifiedSubDocuments(), Modified);
    note(comparison->addedSubDocuments(), Added);
    note(comparison->deletedSubDocuments(), Deleted);
    if (const auto& main = comparison->mainDocument())
      m_mainDiffers = !dovDiffChangesOf(&*main).isEmpty();
  }
  update();
}

std::optional<QColor> DovDiffTabBar::tabColour(int index) const
{
  if (index < 0)
    return std::nullopt;
  const QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  // Unlisted titles read as 0, so no kind may have that value.
  switch (m_kinds.value(tabText(index), 0)) {
  case Deleted:
    return theme->diffDeletedTabColour().toQColor();
  case Added:
    return theme->diffAddedTabColour().toQColor();
  case Modified:
    return theme->diffModifiedTabColour().toQColor();
  default:
    break;
  }
  if (index == 0 && m_mainDiffers)
    return theme->diffModifiedTabColour().toQColor();
  return std::nullopt;
}

std::optional<QColor> DovDiffTabBar::tabTextColour(int index) const
{
  if (index < 0)
    return std::nullopt;
  // Must match the cases in which tabColour returns a colour.
  if (m_kinds.contains(tabText(index)) || (index == 0 && m_mainDiffers))
    return QVEXThemeSettings::instance()->diffCardTextColour().toQColor();
  return std::nullopt;
}
