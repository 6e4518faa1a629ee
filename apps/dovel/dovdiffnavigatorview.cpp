#include "dovdiffnavigatorview.h"

#include "dovcanvasscenecontroller.h"
#include "dovdiffcanvas.h"
#include "dovmaindoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "dovworkspacedocumentitem.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentrootitem.h"
#include "dovworkspacedocumentview.h"
#include "qvexext/qvexthemesettings.h"
#include "ui/param/model/parameter.h"
#include "ui/wksp/diff/datasets.h"
#include "ui/wksp/diff/documentutil.h"
#include "ui/wksp/diff/maindocument.h"
#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/userparameters.h"
#include "ui/wksp/diff/workspace.h"

#include <QApplication>
#include <QPalette>

namespace {
bool isChange(int diffType) { return diffType == 1 || diffType == 2 || diffType == 3; }

// The canvas marks an object with a highlight kind; the navigator speaks in
// the model's change marks.
int diffTypeOfHighlight(int highlight)
{
  switch (highlight) {
  case DovObjProps::DiffAddition:
  case DovObjProps::DiffAdditionFiltered:
    return 1;
  case DovObjProps::DiffDeletion:
  case DovObjProps::DiffDeletionFiltered:
    return 2;
  case DovObjProps::DiffModification:
  case DovObjProps::DiffModificationFiltered:
    return 3;
  default:
    return 0;
  }
}
} // namespace

// --- Marking -------------------------------------------------------------------

void markDatasetDiffTypes(DovMainDoc& document, const ui::wksp::diff::Datasets& datasets)
{
  for (const auto& dataset : datasets.added)
    document.setDatasetDiffType(dataset.get().keyword, 1);
  for (const auto& change : datasets.modified)
    document.setDatasetDiffType(change.after.get().keyword, 3);
  for (const auto& pair : datasets.identical)
    document.setDatasetDiffType(pair.second.get().keyword, 4);
}

void markServerParameterDiffTypes(DovMainDoc& document, const ui::wksp::diff::RegularParameters& parameters)
{
  GlobalParameterMgr* manager = document.globalParameterMgr();
  if (!manager)
    return;
  for (const auto& change : parameters.modified)
    if (const auto* parameter = change.after ? change.after : change.before)
      manager->setParameterDiffType(parameter->name(), 3);
}

void markParameterDiffTypes(DovDoc& document, const ui::wksp::diff::UserParameters& parameters)
{
  GlobalParameterMgr* manager = document.globalParameterMgr();
  if (!manager)
    return;
  for (const auto* parameter : parameters.deleted)
    manager->setParameterDiffType(parameter->name(), 2);
  for (const auto* parameter : parameters.added)
    manager->setParameterDiffType(parameter->name(), 1);
  for (const auto& change : parameters.modified)
    if (const auto* parameter = change.after ? change.after : change.before)
      manager->setParameterDiffType(parameter->name(), 3);
}

void markMetaParameterDiffTypes(DovDoc& document, const ui::wksp::diff::RegularParameters& parameters)
{
  for (const auto& change : parameters.modified)
    if (const auto* parameter = change.after ? change.after : change.before)
      document.setParameterDiffType(parameter->name(), 3);
}

// --- Navigator -----------------------------------------------------------------

DovDiffNavigatorView::DovDiffNavigatorView(DovDiffSuperDocView* view,
                                           const ui::wksp::diff::Workspace* comparison, bool readOnly,
                                           QWidget* parent)
    : DovDiffNavigatorView(view, comparison, readOnly, parent, nullptr)
{}

DovDiffNavigatorView::DovDiffNavigatorView(DovDiffSuperDocView* view,
                                           const ui::wksp::diff::Workspace* comparison, bool readOnly,
                                           QWidget* parent,
                                           std::unique_ptr<DovWorkspaceDocumentRootItem> tree)
    : DovNavigatorView(view, readOnly, parent, std::move(tree)), m_view(view), m_comparison(comparison),
      m_readOnly(readOnly)
{
  connect(this, &DovNavigatorView::activeViewChanged, this, &DovDiffNavigatorView::onActiveViewChanged);
  // The base shows the current canvas's tree while it is constructed,
  // before the connection above exists.
  if (DovWorkspaceDocumentView* current = existingView(view ? view->currentCanvas() : nullptr))
    onActiveViewChanged(current);
}

void DovDiffNavigatorView::setComparison(const ui::wksp::diff::Workspace* comparison)
{
  m_comparison = comparison;
  // A hidden navigator marks when it is shown: the documents may be shown
  // in another tab meanwhile, with marks of its own comparison.
  if (isVisible())
    markShownDocuments();
  else
    m_preparedModels.clear();
  // An editable side may have been edited since (a re-comparison follows
  // every edit): its shown tree is built again. A read-only side's
  // document never changes.
  if (!m_readOnly)
    refresh();
}

void DovDiffNavigatorView::showEvent(QShowEvent* event)
{
  DovNavigatorView::showEvent(event);
  if (m_comparison)
    markShownDocuments();
}

void DovDiffNavigatorView::markShownDocuments()
{
  // The marks the last comparison wrote on the documents go first: a
  // change merged or edited away since must not stay coloured.
  if (DovSuperDoc* superDoc = m_view ? m_view->superDocument() : nullptr)
    for (DovDoc* document : superDoc->documents()) {
      document->resetParameterDiffTypes();
      if (GlobalParameterMgr* parameters = document->globalParameterMgr())
        parameters->clearParameterDiffTypes();
    }
  // The models keep their display functions, which read the marks below:
  // forgetting the marks and the prepared models is enough to mark again.
  m_preparedModels.clear();
  m_diffMarks.reset();
  if (DovWorkspaceDocumentView* current = existingView(m_view ? m_view->currentCanvas() : nullptr))
    onActiveViewChanged(current);
}

void DovDiffNavigatorView::invalidateMarks()
{
  m_diffMarks.reset();
  if (DovWorkspaceDocumentView* current = existingView(m_view ? m_view->currentCanvas() : nullptr))
    current->viewport()->update();
}

void DovDiffNavigatorView::followCanvasSelection(DovWorkspaceDocumentView* view)
{
  DovCanvas* canvas = view ? view->canvas() : nullptr;
  if (!canvas || m_followedTrees.contains(view))
    return;
  m_followedTrees.insert(view);
  connect(view, &QObject::destroyed, this, [this, view] { m_followedTrees.remove(view); });
  // The tree shows the canvas's selection, also one made from the cards
  // or the other side, unless the user is working in the tree.
  auto follow = [canvas, view] {
    if (view->hasFocus())
      return;
    const QList<const DovObjProps*> selected = canvas->selectedObjects();
    if (selected.isEmpty())
      view->clearSelection();
    else
      view->selectObjectId(selected.first()->objectId());
  };
  connect(canvas->sceneController(), &DovCanvasSceneController::selectionChanged, view, follow);
  // A card chosen while the tree was still being built selected its object
  // before the tree came.
  if (canvas->hasSelection())
    follow();
}

void DovDiffNavigatorView::onActiveViewChanged(DovWorkspaceDocumentView* view)
{
  followCanvasSelection(view);
  DovWorkspaceDocumentModel* model = view ? view->documentModel() : nullptr;
  if (!model || m_preparedModels.contains(model) || !m_comparison)
    return;
  DovDoc* document = model->document();
  if (!document)
    return;
  const std::optional<ui::wksp::diff::DocumentRef> reference = m_comparison->findDocument(*document);
  // A custom transformer of one side only keeps the ordinary look; it is
  // looked up again the next time its tree is shown.
  if (!reference || ui::wksp::diff::isOneSidedDocument(*reference))
    return;
  if (auto* main = dynamic_cast<DovMainDoc*>(document)) {
    const auto& mainResult = m_comparison->mainDocument();
    if (mainResult && main != mainResult->before()) {
      markDatasetDiffTypes(*main, mainResult->readerDatasets());
      markDatasetDiffTypes(*main, mainResult->writerDatasets());
    }
    if (std::holds_alternative<const ui::wksp::diff::MainDocument*>(*reference))
      if (const auto* result = std::get<const ui::wksp::diff::MainDocument*>(*reference))
        markServerParameterDiffTypes(*main, result->serverGlobalParameters());
  }
  markParameterDiffTypes(*document, ui::wksp::diff::userParametersOf(*reference));
  markMetaParameterDiffTypes(*document, ui::wksp::diff::metaParametersOf(*reference));

  const DovDoc* shown = document;
  model->setBackgroundFunction(
      [this, shown](const DovWorkspaceDocumentItem& item) { return itemBackground(item, shown); });
  model->setForegroundFunction(
      [this, shown](const DovWorkspaceDocumentItem& item) { return itemForeground(item, shown); });
  model->setFontFunction(
      [this, shown](const DovWorkspaceDocumentItem& item) { return itemFont(item, shown); });
  m_preparedModels.insert(model);
  // Marks worked out before this document was marked would be stale.
  if (m_diffMarks)
    m_diffMarks->remove(document->title());
  view->viewport()->update();
}

int DovDiffNavigatorView::itemDiffType(const DovWorkspaceDocumentItem& item, const DovDoc* document) const
{
  const DovObjectID id = item.objectId();
  if (id != DovObject::INVALID_ID && document->objectWithID(id)) {
    DovDiffCanvas* canvas = m_view ? m_view->diffCanvasOf(const_cast<DovDoc*>(document)) : nullptr;
    return canvas ? diffTypeOfHighlight(canvas->changes().value(id)) : 0;
  }
  const QString keyword = item.datasetKeyword();
  if (!keyword.isEmpty()) {
    const auto* main = dynamic_cast<const DovMainDoc*>(document);
    DatasetMgr* dataset = main ? main->datasetMgr(keyword) : nullptr;
    if (dataset && m_comparison && m_comparison->mainDocument())
      return ui::wksp::diff::toModelDiffType(
          ui::wksp::diff::datasetChangeKind(dataset->diffComparisonKey(), *m_comparison->mainDocument()));
    return 0;
  }
  const QString parameter = item.parameterName();
  if (!parameter.isEmpty()) {
    const GlobalParameterMgr* manager = document->globalParameterMgr();
    const int type = manager ? manager->getParameterDiffType(parameter) : 0;
    return type != 0 ? type : document->parameterDiffType(parameter);
  }
  return 0;
}

DovDiffNavigatorView::MarkCache& DovDiffNavigatorView::marksOf(const DovDoc* document)
{
  if (!m_diffMarks)
    m_diffMarks.emplace();
  return (*m_diffMarks)[document->title()];
}

int DovDiffNavigatorView::ownDiffType(DovWorkspaceDocumentItem& item, const DovDoc* document,
                                      MarkCache& marks)
{
  const QString path = item.pathFromRoot();
  const auto it = marks.constFind(path);
  if (it != marks.cend())
    return it->diffType;
  const int type = itemDiffType(item, document);
  marks.insert(path, {type, -1});
  return type;
}

bool DovDiffNavigatorView::descendantChanged(DovWorkspaceDocumentItem& item, const DovDoc* document,
                                             MarkCache& marks)
{
  const QString path = item.pathFromRoot();
  ownDiffType(item, document, marks);
  if (const int known = marks.value(path).descendantChanged; known >= 0)
    return known == 1;
  bool changed = false;
  // An object's entries below it (ports, attributes, its parameters) are
  // parts of it: a change of them is the object's own change. Not walking
  // them keeps a tree of thousands of transformers from being built whole.
  const int count = item.objectId() != DovObject::INVALID_ID ? 0 : item.childCount();
  // The children's own marks first: a changed child ends the search before
  // any unchanged subtree is walked.
  for (int row = 0; row < count && !changed; ++row)
    if (DovWorkspaceDocumentItem* child = item.child(row))
      changed = isChange(ownDiffType(*child, document, marks));
  for (int row = 0; row < count && !changed; ++row)
    if (DovWorkspaceDocumentItem* child = item.child(row))
      changed = descendantChanged(*child, document, marks);
  marks[path].descendantChanged = changed ? 1 : 0;
  return changed;
}

DovDiffNavigatorView::ItemDiffMark DovDiffNavigatorView::diffMark(const DovWorkspaceDocumentItem& item,
                                                                  const DovDoc* document)
{
  if (!document)
    return {};
  MarkCache& marks = marksOf(document);
  // Working the marks out may build the entry's children, which the tree
  // builds on demand anyway; the entry itself is not changed.
  auto& entry = const_cast<DovWorkspaceDocumentItem&>(item);
  const int type = ownDiffType(entry, document, marks);
  return {type, descendantChanged(entry, document, marks)};
}

QBrush DovDiffNavigatorView::itemBackground(const DovWorkspaceDocumentItem& item, const DovDoc* document)
{
  const ItemDiffMark mark = diffMark(item, document);
  const QVEXThemeSettings* theme = QVEXThemeSettings::instance();
  switch (mark.diffType) {
  case 1:
    return QBrush(theme->diffAddedHighlightColour().toQColor());
  case 2:
    return QBrush(theme->diffDeletedHighlightColour().toQColor());
  case 3:
    return QBrush(theme->diffModifiedHighlightColour().toQColor());
  default:
    return mark.descendantChanged ? QBrush(theme->diffModifiedHighlightColour().toQColor()) : QBrush();
  }
}

QBrush DovDiffNavigatorView::itemForeground(const DovWorkspaceDocumentItem& item, const DovDoc* document)
{
  const ItemDiffMark mark = diffMark(item, document);
  if (isChange(mark.diffType) || mark.descendantChanged)
    return QBrush(QVEXThemeSettings::instance()->diffCardTextColour().toQColor());
  return QApplication::palette().brush(QPalette::Text);
}

QFont DovDiffNavigatorView::itemFont(const DovWorkspaceDocumentItem& item, const DovDoc* document)
{
  const ItemDiffMark mark = diffMark(item, document);
  QFont font = item.font();
  if (!isChange(mark.diffType) && mark.descendantChanged)
    font.setUnderline(true);
  return font;
}
