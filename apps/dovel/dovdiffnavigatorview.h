#pragma once
// The navigator of one side of a workspace comparison: the ordinary
// navigator trees, with every entry coloured by what the comparison found
// for it (added, deleted, modified), and the groups that hold changed
// entries shown in the modified colour with their names underlined. The
// first time a tree is shown, the comparison's results are also written
// onto its document's parameters and datasets as change marks.

#include "dovnavigatorview.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QSet>
#include <optional>

class DovDiffSuperDocView;
class DovMainDoc;
class DovWorkspaceDocumentItem;
class DovWorkspaceDocumentModel;
class DovWorkspaceDocumentRootItem;
namespace ui::wksp::diff {
class Datasets;
class RegularParameters;
class UserParameters;
class Workspace;
} // namespace ui::wksp::diff

// The change marks (1 added, 2 deleted, 3 modified, 4 identical datasets)
// that a comparison writes onto a document for its navigator.
void markDatasetDiffTypes(DovMainDoc& document, const ui::wksp::diff::Datasets& datasets);
void markServerParameterDiffTypes(DovMainDoc& document, const ui::wksp::diff::RegularParameters& parameters);
void markParameterDiffTypes(DovDoc& document, const ui::wksp::diff::UserParameters& parameters);
void markMetaParameterDiffTypes(DovDoc& document, const ui::wksp::diff::RegularParameters& parameters);

class DovDiffNavigatorView : public DovNavigatorView
{
  Q_OBJECT
public:
  struct ItemDiffMark
  {
    int diffType = 0;
    bool descendantChanged = false;
  };

  DovDiffNavigatorView(DovDiffSuperDocView* view, const ui::wksp::diff::Workspace* comparison, bool readOnly,
                       QWidget* parent);
  // Showing a tree built beforehand for the current canvas's document.
  DovDiffNavigatorView(DovDiffSuperDocView* view, const ui::wksp::diff::Workspace* comparison, bool readOnly,
                       QWidget* parent, std::unique_ptr<DovWorkspaceDocumentRootItem> tree);

  // A new comparison of the same workspaces (after an edit): the trees
  // are marked again from it.
  void setComparison(const ui::wksp::diff::Workspace* comparison);
  // The canvases' marks changed: the colours are worked out again.
  void invalidateMarks();
  bool isPrepared(const DovWorkspaceDocumentModel* model) const { return m_preparedModels.contains(model); }
  ItemDiffMark diffMark(const DovWorkspaceDocumentItem& item, const DovDoc* document);

  Q_INVOKABLE void onActiveViewChanged(DovWorkspaceDocumentView* view);

protected:
  // A three-way comparison shows the editable document in two tabs, each
  // with its own comparison: the marks on the document are those of the
  // tab last shown, so a navigator marks again whenever it is shown.
  void showEvent(QShowEvent* event) override;

private:
  void markShownDocuments();

  void followCanvasSelection(DovWorkspaceDocumentView* view);
  int itemDiffType(const DovWorkspaceDocumentItem& item, const DovDoc* document) const;
  // Marks are worked out per entry when it is first shown: its own type,
  // and whether something below it changed (the search stops at the first
  // changed entry, so a large unchanged tree is walked only when shown).
  struct CachedMark
  {
    int diffType = 0;
    int descendantChanged = -1; // -1 not known yet
  };
  using MarkCache = QHash<QString, CachedMark>;
  MarkCache& marksOf(const DovDoc* document);
  int ownDiffType(DovWorkspaceDocumentItem& item, const DovDoc* document, MarkCache& marks);
  bool descendantChanged(DovWorkspaceDocumentItem& item, const DovDoc* document, MarkCache& marks);
  QBrush itemBackground(const DovWorkspaceDocumentItem& item, const DovDoc* document);
  QBrush itemForeground(const DovWorkspaceDocumentItem& item, const DovDoc* document);
  QFont itemFont(const DovWorkspaceDocumentItem& item, const DovDoc* document);

  DovDiffSuperDocView* m_view = nullptr;
  const ui::wksp::diff::Workspace* m_comparison = nullptr;
  bool m_readOnly = false;
  QSet<const DovWorkspaceDocumentModel*> m_preparedModels;
  QSet<const DovWorkspaceDocumentView*> m_followedTrees;
  std::optional<QHash<QString, MarkCache>> m_diffMarks;
};
